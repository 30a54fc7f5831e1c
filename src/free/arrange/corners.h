#pragma once
// Rounded corners with the current radius (app::Commands.CornerRadius,
// sheet units): rectangles become rounded rectangles, the single selected
// orthogonal polyline takes the radius, and two selected lines are cut back
// from their corner and joined by a quarter arc (a horizontal and a
// vertical line) or by a four-point curve (when a free line is among
// them). Each call is one undo step; surfaces outside 1 .. 4 do nothing.
namespace freearrange {

// Rounds what is selected.
void RoundCorners(int surface);
// Rounds the corner of two selected horizontal and vertical lines.
void RoundLineCorner(int surface);
// Gives the current radius to what is already rounded (a radius of 0 turns
// rounded rectangles back into plain ones).
void ApplyCornerRadius(int surface);
// Replaces the curve of a rounded free-line corner by one of the current radius.
void ReroundFreeCorner(int surface);

}  // namespace freearrange
