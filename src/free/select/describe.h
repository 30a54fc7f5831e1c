#pragma once
// The one-line description of a Free Mode element (kind name, line width,
// colours, line style, position and size in millimetres of the drawing
// scale from the ruler origin, angles, layer group) for the status bar.
#include <string>

namespace freeselect {

// The description of element `index` of surface 1 .. 4, in CP932; empty for
// kinds without one.
std::string DescriptionText(int index, int surface);

// Shows the description in panel 0 of the status bar of the surface's sheet
// window (surfaces 1 .. 4; built and shown nowhere for others); while the
// numeric-input window exists the element also becomes the element it
// edits, with Free.SelectedCount 1.
void DescribeElement(int index, int surface);

}  // namespace freeselect
