#pragma once
// The user's own parts: rearranging the parts box slots, and part making:
// a figure drawn on a spare sheet window registered as a custom part
// 7201..8000 with its shape records.
#include "parts/parts_box_state.h"
#include "model/element_store.h"

#include <array>
#include <string>

namespace block {

// The part name typed on each part-making sheet (CP932), read and emptied
// by the registration.
inline std::array<std::string, 5> PartNameBox;

void StartRearrangement();
// Ends the rearrangement; eraseFrame also erases the blue frame of the
// first slot picked.
void EndRearrangement(bool eraseFrame);

// Starts part making on the first work surface without a drawing.
void StartPartMaking();
// A custom part placed on the part-making sheet becomes the part being
// edited: the registration then offers to overwrite it, and the sheet's
// name box shows its name.
void EditUserPart(int surface, int part);
void RegisterUserPart(int surface);
void EndPartMaking(int surface);
// Builds the records of part p from the elements of the surface (index 2
// upward) and writes the records file.
bool WritePartsData(int part, int surface, bool newPart);

// The record of one element of a part-making sheet; element index e of
// surface s (a spline reads the vertices after it).
CustomPartRecord ElementRecord(int surface, int element);

}  // namespace block
