// The parts box's block tool buttons as the Block Mode tool commands set
// them: which one is down, which ones are off, the B-layer buttons.
#include "block/ui/parts_box.h"

#include "model/block_state.h"

#include <QToolButton>

#include <array>

namespace block {

namespace {

// Sets both properties at once. Leaving out the third argument also enables the button, so a
// caller that wants to change only the checked state must not use this. A null button is passed
// over.
void SetButton(QToolButton* b, bool down, bool enabled = true) {
  if (!b) return;
  b->setChecked(down);
  b->setEnabled(enabled);
}
void Enable(QToolButton* b, bool on) {
  if (b) b->setEnabled(on);
}

// The order is a contract: CellToolDown picks from this array with which - 1, so 1 is RotButton
// and 6 is DShiftButton.
std::array<QToolButton*, 6> CellToolButtons(TForm2* f) {
  return {f->RotButton, f->MirrorButton, f->LShiftButton, f->RShiftButton, f->UShiftButton, f->DShiftButton};
}

// Levels count from 0 here but are shown from 1: level 2 reads "3" in navy, or "LOCK" in red while
// its BlockLevelLocked entry is not zero. Other levels are ignored.
void ShowLevelCaption(TForm2* f, int level) {
  if (level < 0 || level > 3) return;
  QToolButton* b = f->BcellButton[static_cast<size_t>(level)];
  if (!b) return;
  const bool locked = BlockMode.BlockLevelLocked[static_cast<size_t>(level)] != 0;
  b->setText(locked ? QStringLiteral("LOCK") : QString::number(level + 1));
  b->setStyleSheet(locked ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
}

}  // namespace

// The meaning of which depends on the command: an index from 0 for RegionTool, BlockLayer and
// LevelCaption, a number from 1 for RowColumnTool and CellToolDown, and an on/off flag for the two
// Enabled commands. The remaining commands ignore it. Without a parts box form nothing happens.
void ShowToolButtons(ToolButtons what, int which) {
  TForm2* f = PartsBoxForm();
  if (!f) return;
  switch (what) {
    case ToolButtons::RegionTool: {
      QToolButton* region[5] = {f->BlockCopyButton, f->BlockTransButton, f->BlockEraseButton, f->BlockColorButton,
                                f->BlockWidthButton};
      // The chosen tool goes down; the other four are disabled but keep their checked state, which
      // Released clears later.
      for (int i = 0; i < 5; ++i) {
        if (i == which) SetButton(region[i], true, true);
        else Enable(region[i], false);
      }
      Enable(f->MojiButton, false);
      for (QToolButton* b : CellToolButtons(f)) Enable(b, false);
      for (int i = 1; i <= 4; ++i) Enable(f->RowColumnButton[static_cast<size_t>(i)], false);
      break;
    }
    case ToolButtons::RowColumnTool:
      // Entries 1..4 are used, matching the numbering of which. All four stay enabled, so the user
      // can go straight from one row or column tool to another.
      for (int i = 1; i <= 4; ++i) SetButton(f->RowColumnButton[static_cast<size_t>(i)], i == which, true);
      for (QToolButton* b : {f->BlockCopyButton, f->BlockTransButton, f->BlockEraseButton, f->BlockColorButton,
                             f->BlockWidthButton, f->MojiButton})
        Enable(b, false);
      for (QToolButton* b : CellToolButtons(f)) Enable(b, false);
      break;
    case ToolButtons::ZoomIn:
      // The two zoom buttons exclude each other, so one is raised before the other goes down. Both
      // end enabled.
      SetButton(f->BlockReduce, false);
      SetButton(f->BlockMagnify, true);
      break;
    case ToolButtons::ZoomOut:
      SetButton(f->BlockMagnify, false);
      SetButton(f->BlockReduce, true);
      break;
    case ToolButtons::ZoomUp:
      // Uses setChecked directly because SetButton would enable the buttons as well.
      if (f->BlockMagnify) f->BlockMagnify->setChecked(false);
      if (f->BlockReduce) f->BlockReduce->setChecked(false);
      break;
    case ToolButtons::BlockToFree:
      for (QToolButton* b : {f->BlockCopyButton, f->BlockTransButton, f->BlockEraseButton, f->BlockColorButton,
                             f->BlockWidthButton, f->MojiButton})
        Enable(b, false);
      for (QToolButton* b : CellToolButtons(f)) Enable(b, false);
      break;
    case ToolButtons::BlockText:
      SetButton(f->MojiButton, true);
      for (QToolButton* b : {f->BlockCopyButton, f->BlockTransButton, f->BlockEraseButton, f->BlockColorButton,
                             f->BlockWidthButton})
        Enable(b, false);
      for (QToolButton* b : CellToolButtons(f)) Enable(b, false);
      for (int i = 1; i <= 4; ++i) Enable(f->RowColumnButton[static_cast<size_t>(i)], false);
      break;
    case ToolButtons::FocusBox:
      f->setFocus();
      break;
    case ToolButtons::CellToolsUp:
      // Raising the cell tools this way also enables all six.
      for (QToolButton* b : CellToolButtons(f)) SetButton(b, false);
      break;
    case ToolButtons::CellToolDown:
      // Puts one cell tool down and leaves the other five alone; CellToolsUp is the command that
      // raises them.
      if (which >= 1 && which <= 6) SetButton(CellToolButtons(f)[static_cast<size_t>(which - 1)], true);
      break;
    case ToolButtons::Released:
      // Undoes what the tool commands disabled, except for the cell tools: those come back through
      // CellToolsEnabled or CellToolsUp.
      for (QToolButton* btn : {f->BlockCopyButton, f->BlockTransButton, f->BlockEraseButton, f->BlockColorButton,
                               f->BlockWidthButton, f->MojiButton})
        SetButton(btn, false, true);
      SetButton(f->BlockMagnify, false);
      SetButton(f->BlockReduce, false);
      for (int i = 1; i <= 4; ++i) SetButton(f->RowColumnButton[static_cast<size_t>(i)], false, true);
      break;
    case ToolButtons::CellToolsEnabled:
      for (QToolButton* b : CellToolButtons(f)) Enable(b, which != 0);
      break;
    case ToolButtons::RegionToolsEnabled:
      for (QToolButton* b : {f->BlockCopyButton, f->BlockTransButton, f->BlockEraseButton, f->BlockColorButton,
                             f->BlockWidthButton})
        Enable(b, which != 0);
      break;
    case ToolButtons::BlockLayer:
      // A value of which outside 0..3 leaves all four layer buttons up.
      for (int i = 0; i < 4; ++i) SetButton(f->BcellButton[static_cast<size_t>(i)], i == which);
      break;
    case ToolButtons::LevelCaption:
      ShowLevelCaption(f, which);
      break;
  }
}

}  // namespace block
