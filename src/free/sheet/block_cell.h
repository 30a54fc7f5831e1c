#pragma once
// Drawing of one block cell of a work surface into its sheet window: the
// paper under the cell, the parts of the four part levels, the block text
// with its special marks, the grid marks and, in mode 2, the Free Mode
// elements the cell's background covered.
#include <cstdint>

namespace block {

// Modes: 0 the whole cell; 1 parts and text over what is there; 2 as 0,
// then the Free Mode elements inside FreeRedrawRect and the group marks.
void DrawBlockCell(int column, int row, int surface, int mode);

// One special block-text mark: 0..3 arrows at the character box's top-left
// pixel; 4..6 the letters phi, mu, omega at its top-left in sheet units.
void DrawBlockTextMark(int surface, int x, int y, int mark);

// Grid marks of the cell whose origin DrawBlockCell has just set.
void DrawCellDots(int surface);
void DrawCellMesh(int surface);

// Mark of a block-text byte ('@' 0, '$' 1, '&' 2, backslash 3, '!' 4,
// '"' 5, '?' 6), or -1 for an ordinary character.
int BlockTextMarkOf(char c);

// Lattice step count and corner arm lengths of the grid marks by divisor.
int LatticeSteps(int zoomDivisor);
int CornerArm(int gridKind, int zoomDivisor);

// Loads the block line specifications and text colour from the main,
// sub and text colours of the Block Mode pens (entry 1).
void CopyBlockLineColors();

// The grid and lattice colours and the grid kind of the settings.
int GridKind();
uint32_t GridColor();
uint32_t LatticeColor();

}  // namespace block
