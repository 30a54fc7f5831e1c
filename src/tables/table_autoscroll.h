#pragma once
// Scrolling the sheet while a table drag runs past the window: a cell or
// row selection dragged below the window's bottom panel scrolls down one
// step every 100 ms and grows by two rows; a block move dragged beyond any
// edge scrolls that way every 200 ms, its frame following. The steps run
// from a timer, so the window keeps taking events; they stop when the
// pointer is back inside, the button is released or the edit ends.
namespace tables {

// After each move of a drag: the pointer (window pixels) decides whether
// the scrolling starts, goes on or stops.
void FollowPointerForAutoScroll(int surface, int x, int y);
void StopTableAutoScroll();
bool TableAutoScrollRunning();

}  // namespace tables
