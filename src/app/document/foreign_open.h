#pragma once
// Opening a DXF, JWW or DWG drawing into the first free work surface as a
// new one-sheet document (the Open command routes these by extension).
#include <string>

namespace files {

// name: the CP932 path as the Open command has it (dialog, history or
// command line).
void DxfOpenIntoSheet(const std::string& name);
void JwwOpenIntoSheet(const std::string& name);
void DwgOpenIntoSheet(const std::string& name);

// Moves the filled solids (kinds 107 and 108) of rows 1 .. count - 1 to the
// front, keeping their order among themselves.
void MoveSolidsToFront(int surface, int count);

}  // namespace files
