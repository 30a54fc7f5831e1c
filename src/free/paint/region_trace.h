#pragma once
// The closed-region fill: the outline around the clicked region point (and
// the islands around the hole points) found in the pixels of the sheet
// window, stored as one run of elements 180 .. 185 that the renderers fill.

namespace freepaint {

constexpr int kTraceSteps = 10001;  // pixels of a start search, steps of a trace
constexpr int kMaxHoles = 63;
// Elements of the longest outline or hole: header, a point element per four
// points, the end element.
constexpr int kLongestTraceRun = 2 + (kTraceSteps + 3) / 4;

// Traces the region of the seed points that the closed-region tool
// collected on sheet window w (1 .. 4) and stores it, or shows
// "閉領域がありません" and changes nothing. The seed points, the hole mode
// and the point count are cleared whatever the outcome.
void TraceClosedRegion(int w);

}  // namespace freepaint
