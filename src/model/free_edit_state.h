#pragma once
// State of the Free Mode editing operations (owner: free/edit): the
// selection measure, the picked element, groups, the table and paste
// flags of a move or drop, and the image being dragged. The Free Mode
// input, the ghosts, the hit test and the table and import commands read
// and set some of these; the state of input and feedback that the editing
// operations only read is in free/free_mode_state.h.
#include <array>
#include <cstdint>
#include <string>

#include "model/free_mode_state.h"

namespace freeedit {

constexpr int kEmptyBox = 100000000;
constexpr int kSnapshotThreshold = 10;  // selections of this size are recorded by snapshots

struct EditState {
  // Selection measure of the surface last measured by SelectionBounds.
  freeinput::MeasureBox SelectionBox;
  // The element shown with the picked-element look, one for all windows; 0 none.
  int LastPickedElement = 0;
  uint8_t TextCulling = 0;        // texts outside the view are skipped by the repaint
  uint8_t SelectionDrawMode = 0;  // the renderer draws with the pen the caller preset

  // The body drag of one picked element.
  int32_t DragPressX = 0, DragPressY = 0;  // world press point
  std::array<int32_t, 8> GrabOffsets{};    // press minus P1 x, P1 y, P2 x, P2 y, P3 x, P3 y, P4 x, P4 y
  int EditedTextSlot = 0, EditedTextElement = 0;
  uint8_t ContinuousTextCreation = 0;  // the text editor starts the text tool again when it closes
  // A modal window runs inside an edit that a sheet click started: the
  // sheet windows take no further clicks until it has closed.
  uint8_t ModalBusy = 0;

  // Groups.
  int CurrentGroup = 0;       // the group last selected by a click
  int CornerDragGroup = 0;    // the group whose corner the group hit test found
  uint8_t GroupCornerRefused = 0;
  int LastGroupNumber = 0, FlipGroupNumber = 0;
  uint8_t DropInProgress = 0;    // a paste-buffer drop runs: grouping writes no undo record
  uint8_t ImportInProgress = 0;  // a drawing or figure import runs: the same

  // Selection move.
  uint8_t RunGrabbed = 0;                    // the move began on a vertex run
  uint8_t ContinuousCopyCrossed = 0;
  int32_t ContinuousCopySavedStartX = 0, ContinuousCopySavedStartY = 0;
  int32_t CrossWindowOffsetX = 0, CrossWindowOffsetY = 0;

  // Tables moved with their contents.
  uint8_t TableMovedFlag = 0;
  uint8_t TableMoveWithContents = 0;
  uint8_t MovingTableContents = 0;
  int32_t TableMoveOffsetX = 0, TableMoveOffsetY = 0;
  int MovedTableIndex = 0;
  uint8_t TableContentsCall = 0;  // the selection move runs for a dragged table's contents

  // Paste buffer (slot 6): its rows 1 .. PasteCount and the drawing scale it
  // was filled from.
  int PasteCount = 0;
  int PasteScaleNum = 0, PasteScaleDen = 100;  // 0: no Cut yet, the buffer is never scaled
  uint8_t TextCopyFlag = 1;       // the buffer's texts and image names are in column 5
  uint8_t FreePlacement = 0;      // a part of the parts box is placed in Free Mode
  uint8_t PartsBoxDrop = 0;
  uint8_t GroupFigureOnDrop = 0;  // the figure library's figure becomes one group
  uint8_t FigureTablesReady = 0;  // the figure library made the tables of the buffer
  // The folder (CP932, ending in a separator) of the figure in the buffer,
  // where its images are found as "<number>.BMP" (TextCopyFlag 0).
  std::string FigureImageFolder;
  int FirstDroppedElement = 0, LastDroppedElement = 0;
  std::array<std::string, 101> PasteImageNames;  // the buffer's image files by slot

  // Image processing of the main window's "画像処理" menu: 0 off,
  // 1 "画像から切取り", 2 "画像の一部を切抜く"; the image being clipped.
  int ImageClipMode = 0;
  int ClipSourceImage = 0;
};

inline EditState Edit;

}  // namespace freeedit
