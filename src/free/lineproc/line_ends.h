#pragma once
// Line-end processing ("直線の端点処理"): the ends of the selected
// horizontal and vertical lines that lie in the last window selection are
// brought onto the edges of a selected rectangle, into a corner or tee of
// one horizontal and one vertical line, or onto one crossing line.
#include <functional>

#include "free/lineproc/envelope/envelope.h"

namespace lineproc {

void ProcessLineEnds(int s);

// The envelope command ("包絡"), which takes over selections with slanted
// lines; a test may watch the hand-over in its place.
struct LineProcessingHooks {
  std::function<void(int surface)> EnvelopeLines = lineproc::EnvelopeLines;
};
inline LineProcessingHooks Hooks;

}  // namespace lineproc
