#pragma once
// The picture of a sheet window, bottom to top: paper, block grid, rulers,
// Free Mode elements and block cells (in the order FreeBeforeCells gives),
// the found-text mark, the paper outline and the XOR frames of the block
// tools. Everything draws into the surface's backing canvas
// (target_canvases.h); sizes are client pixels, height before width.
namespace block {

void RepaintSheet(int surface, int clientHeight, int clientWidth);
// The same picture, for a window repainted a moment ago: the paper is laid
// again only where anything was drawn since.
void RepaintSheetAgain(int surface, int clientHeight, int clientWidth);
void RepaintSheetRect(int surface, int x1, int y1, int x2, int y2);
// Redraw without clearing; once after a user part was registered it is a
// full repaint.
void RedrawSheet(int surface, int clientHeight, int clientWidth);
void RepaintVisibleBlocks(int surface);  // cells and elements only
void RedrawSheetAfterScroll(int surface);

void DrawGridDots(int surface, int clientHeight, int clientWidth);
void DrawGridMesh(int surface, int clientHeight, int clientWidth);
void DrawPaperOutline(int surface, int show);  // show 1 draw, 0 erase

// XOR frames on CurrentSurface, erased by drawing again with the same
// arguments: 1 first corner, 2 band to cell (column, row), 3 fixed region,
// 4 move or copy target at (column, row), 5 region to be cleared (copy
// mode), 6 the block cursor (the current part in XOR at the cell).
void DrawBlockRegionFrame(int column, int row, int kind);
// The parts of one cell of sourceSurface at the current transform origin.
void DrawRegionGhostParts(int column, int row, int sourceSurface);

// Whether Free Mode elements are drawn before the block cells (the default).
bool FreeBeforeCells();

// On (the default), a full repaint of a window's image lays the paper and
// grid from a kept picture of them; off, they are drawn call by call as on
// every other canvas: the same pixels, for comparing the two.
void KeepGridPicture(bool on);

}  // namespace block
