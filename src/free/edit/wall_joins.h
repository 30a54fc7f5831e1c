#pragma once
// Walls moved, copied, reshaped or mirrored meet the other walls of their
// sheet at once, as the sheet's reading joins them: what the window shows
// after the edit is what the drawing shows when it is opened again.

namespace freeedit {

// Joins every vertical wall of surface s to the horizontal walls it comes
// near, in element order, as a sheet read does. The walls this changes are
// recorded in the undo step of the edit that just ended (undo puts them
// back with it). True when a coordinate changed: the window is to be
// painted afresh.
bool JoinWallsAfterEdit(int s);
// The same, and the window of s is painted afresh when a wall changed (a
// joined wall may have drawn beyond its new ends).
bool JoinWallsAndRepaint(int s);

}  // namespace freeedit
