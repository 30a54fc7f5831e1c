#pragma once
// Part numbers of old drawings to the current numbering, applied to every
// cell of a surface's block grid by the version of the file.
namespace files {

void ConvertPartsBelow21(int surface);
void ConvertPartsBelow23(int surface);
void ConvertPartsOf22(int surface);
void ConvertPartsBelow260(int surface);
void ConvertPartsBelow297(int surface);

// The conversions a drawing of that version needs, in their order.
void ConvertPartsForVersion(int surface, int version);

// One part number through the same rules (for tables of cases).
int ConvertedPartNumber(int part, int version);

// Parts on block level 4 of drawings before version 24 become Free Mode
// elements; the level-4 cells are emptied.
void ExplodeLevel4Parts(int surface);

}  // namespace files
