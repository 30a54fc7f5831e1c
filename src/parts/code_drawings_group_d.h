#pragma once
// The group D drawings written in C++: the square package whose pin count
// the user types in the parts box (the package outlines that the data calls
// are sub-drawings, sub_drawings.h).
#include "parts/part_library.h"

#include <cstdint>

namespace parts {

// The pin count that 2869 draws for a typed count: the panel only confirms
// multiples of 4 from 8 to 400, but the count may come from elsewhere; above
// 400 (the largest body) it draws 400, below 0 it draws 0.
int32_t TypedPinCountDrawn(int32_t typed);

void RegisterGroupDCodeDrawings(PartLibrary& library);

}  // namespace parts
