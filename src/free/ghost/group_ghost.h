#pragma once
// The ghost of a group resized by one of its corner marks: every selected
// member scaled about the opposite corner so that the grabbed corner
// follows the mouse, in red XOR on the sheet window; the same call again
// erases it. Each call leaves the anchor and the grabbed corner (world, in
// FigurePoints P5 and P6) and their pixels (GhostPoints A and B) for the
// resize, which scales the members through the same rule
// (free/edit/move_offset.h, GroupScaling). The ghost never writes the
// document: the circles a resize that is not proportional turns into
// ellipses are converted by the resize itself, under undo.
namespace freeghost {

// (x, y): the mouse in window pixels of sheet window `surface` (1 .. 4).
void DrawGroupGhost(int surface, int x, int y);

// The members are collected once per drag; the next call collects them again.
void ForgetGroupGhostRows();

}  // namespace freeghost
