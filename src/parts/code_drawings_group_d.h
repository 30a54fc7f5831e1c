#pragma once
// The group D drawings written in C++: the dual in-line package outline that
// the page-5 data calls with the size of each package, and the square
// package whose pin count the user types in the parts box.
#include "parts/part_library.h"

#include <cstdint>

namespace parts {

// A dual in-line package: body (xL, y0) w x h, the pin-1 circle, and n tabs
// on each side at a pitch of 30 from y0 + 10.
void DrawDualInLinePackage(int32_t n, int32_t xL, int32_t w, int32_t y0, int32_t h, OutputTarget t);

// The pin count that 2869 draws for a typed count: the panel only confirms
// multiples of 4 from 8 to 400, but the count may come from elsewhere; above
// 400 (the largest body) it draws 400, below 0 it draws 0.
int32_t TypedPinCountDrawn(int32_t typed);

void RegisterGroupDCodeDrawings(PartLibrary& library);

}  // namespace parts
