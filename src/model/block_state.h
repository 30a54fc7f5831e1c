#pragma once
// Block Mode state shared by the block engine, the parts box and the sheet
// controller: the active block tool, the block region being selected, the
// B-layer and its locks, the flags the repaints read, and the used extent
// of each surface's grid.
#include "platform/canvas.h"

#include <array>
#include <cstdint>

namespace block {

// What a click in a sheet window does in Block Mode.
namespace tool {
inline constexpr int Placed = -1;       // a part was just placed (drag repeat armed)
inline constexpr int Place = 0;
inline constexpr int Rotate = 1;
inline constexpr int Mirror = 2;
inline constexpr int ShiftLeft = 3;
inline constexpr int ShiftRight = 4;
inline constexpr int ShiftUp = 5;
inline constexpr int ShiftDown = 6;
inline constexpr int RegionCopy = 11;
inline constexpr int RegionMove = 12;
inline constexpr int RegionErase = 13;
inline constexpr int RegionToFree = 14;
inline constexpr int RegionColor = 15;
inline constexpr int RegionWidth = 16;
inline constexpr int RowInsert = 21;
inline constexpr int RowDelete = 22;
inline constexpr int ColumnInsert = 23;
inline constexpr int ColumnDelete = 24;
}  // namespace tool

// Highest column, row and level that hold content on a surface.
struct BlockExtent {
  int Column = 0;
  int Row = 0;
  int Level = 0;
};

struct BlockModeState {
  int BlockToolMode = tool::Place;
  int CurrentBlockLevel = 0;                // 0..3 (4 from the fifth-layer shortcut)
  std::array<uint8_t, 5> BlockLevelLocked{};  // per B-layer, all surfaces
  bool ZoomInMode = false;
  bool ZoomOutMode = false;
  bool BlockTextMode = false;
  // The on-screen character keyboard was opened from the block text menu:
  // the text tool shows it again each time it starts.
  bool CharacterKeyboardOn = false;

  // Block region selection: 0 none, 1 first corner awaited, 2 second corner
  // awaited (band), 3 fixed region (destination awaited for copy and move).
  int RegionState = 0;
  int RegionLeft = 0, RegionTop = 0, RegionRight = 0, RegionBottom = 0;
  int DestLeft = 0, DestTop = 0, DestRight = 0, DestBottom = 0;
  int RegionSurface = 1;       // surface of the region (and of the block text caret)
  int PrevRegionSurface = 1;
  int RegionToolSurface = 1;   // surface of the last block operation
  int SourceSurface = 1;       // surface whose cells a move or copy ghost shows
  int TargetSurface = 1;
  int FrameColumn = 0, FrameRow = 0;  // cell of the band, frame or block cursor drawn last
  int GhostCorrectionX = 0, GhostCorrectionY = 0;  // grip offset of the element ghost
  std::array<uint8_t, 4> RowColumnToolFlags{};      // row insert, column insert, row delete, column delete
  bool SavedFreeMode = false;  // Free Mode was on when a block tool took over
  int BlockColorChoice = 0;  // 0 remove, 1..15 basic colour, 16 black, 21..28 main pens
  int BlockWidthChoice = 0;  // 0 remove, 1..20 width index

  bool BlockCursorOn = true;
  int BlockCursorCovered = 0;
  bool PanMode = false;
  int ViewMoved = 0;

  // Flags the repaints read.
  // The paper outline is shown (set when a document is opened or created);
  // not the print-range setting, which is app::Commands.PrintRangeEdit.
  bool PrintRangeShown = false;
  bool OutlineSuppressed = false;
  bool RegionFrameSuppressed = false;
  bool FullRepaintPending = false;
  bool ProgramEnding = false;
  // Written by the repaints.
  int FullRepaintFlag = 0;
  int32_t BlockTextColorInUse = 0;
  // Area (window pixels) in which a mode-2 cell redraw redraws Free Mode elements.
  gdi::Rect FreeRedrawRect;

  // Free placement of a part through the paste machinery.
  bool FreePartConversion = false;
  bool FreePartPaste = false;

  std::array<BlockExtent, 5> UsedBlockExtent{};  // [1..4]
};

inline BlockModeState BlockMode;

inline BlockExtent& UsedExtent(int s) { return BlockMode.UsedBlockExtent.at(static_cast<size_t>(s)); }

// Recomputes the used extent of a surface from its grid and block text.
void FindUsedBlockExtent(int surface);

}  // namespace block
