#pragma once
namespace block {
// Coordinate rulers of a sheet window: the two axes through the ruler
// origin, a tick or a full line at every block, and the distance from the
// origin in millimetres at the sheet's drawing scale.
void DrawRulers(int surface);
}  // namespace block
