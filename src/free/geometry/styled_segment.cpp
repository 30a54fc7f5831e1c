#include "free/geometry/styled_segment.h"

namespace freegeom {

// Waits for the styled-line routine of the renderers; until it is there a
// dashed rotated edge or chain segment is left out rather than drawn solid.
void StyledSegment(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int, int) {}

}  // namespace freegeom
