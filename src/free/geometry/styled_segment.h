#pragma once
// The geometry routines' one way to a dashed, dotted or dash-dotted line:
// the arguments of the shared styled-line routine (two points, four
// further arc points, a spare word, the dash kind and the shape: 1 a
// straight segment of a chain, 2 a line of any direction, 4 an arc in its
// box). The styled-line routine is not in this build yet, so this draws
// nothing; the solid and canvas-pen branches of the callers are unaffected.
#include <cstdint>

namespace freegeom {

void StyledSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p5, int32_t p6, int32_t p7, int32_t p8,
                   int32_t p9, int dashKind, int shape);

}  // namespace freegeom
