#pragma once
// The ghost of a moved or copied selection and of the paste buffer: the
// outline of every selected element where the drop would put it, drawn in
// XOR on a sheet window; the same call again erases it. Above 200
// selected elements only the dotted selection box is drawn. Each call
// leaves for the drop the size factor, the grid-snap correction, the axis
// of a Shift or Alt move and the Alt key it used; the drop lands every
// point through the same rule (free/edit/move_offset.h).
namespace freeghost {

// (x, y): the mouse in window pixels of sheet window `surface` (grid
// snapped by the caller when grid snap is on); 100000000 in either means
// no ghost point.
void DrawMoveGhost(int surface, int x, int y);

// The ghost of the paste buffer or of the moved selection taken off where
// it stands: in the window the pointer carried it to, which need not be
// window `w` that ends it. A ghost already erased is left alone, as an
// erase would draw it anew. (A repaint's note is not asked: a command's
// repaint of the window has been seen to leave the ghost standing.)
void EraseMoveGhost(int w);

// The selected rows are collected once when a move starts; the next call
// collects them again after this (a new selection, a drop, a cancel).
void ForgetMoveGhostRows();

}  // namespace freeghost
