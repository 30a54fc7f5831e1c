#pragma once
// The click sequences of the drawing tools, by input step and tool code.
#include <cstdint>

namespace freeinput {

// One left click of a drawing tool at window pixels (x, y), already grid
// snapped. Returns whether the common tail of the mouse down follows.
bool RunToolClick(int w, int x, int y);

// The auxiliary-line series and the division lines, also used by the
// palette's numeric entry: lines of one kind at base + i * step (sheet units).
void AuxLineRuns(int w, int kind, int64_t base, int64_t step, int count, bool lowerBound);

}  // namespace freeinput
