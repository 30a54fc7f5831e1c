#include "exchange/paste_buffer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>

#include <algorithm>

#include "free/sheet/sheet_repaint.h"
#include "block/sheet_pens.h"
#include "free/edit/edit_common.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/edit/groups.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/slots.h"
#include "free/input/free_input.h"
#include "free/geometry/snap_state.h"
#include "free/render/element_render.h"
#include "model/generator_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/operation_keeper.h"
#include "free/input/input_state.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "model/vertex_chain.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "undo/undo_snapshot.h"

namespace exchange {
namespace {

using freedata::FreeDataElement;
constexpr int kSpareCellX = 192600, kSpareCellY = 135000;

freedata::Store& St() { return freedata::FreeDataStore; }
int EndOf(int s) { return std::min(St().ElementCount[static_cast<size_t>(s)], St().MaxFreeData + 1); }
bool Surface(int s) { return s >= 1 && s <= 4 && St().Allocated(); }

// One row more in the buffer; false when it is full.
bool PutRow(int s, int i) {
  freeedit::EditState& ed = freeedit::Edit;
  if (ed.PasteCount + 1 > St().MaxFreeData - 1) return false;
  ed.PasteCount += 1;
  const FreeDataElement& e = St().At(s, i);
  St().At(freedata::kPasteSlot, ed.PasteCount) = e;
  if (e.Kind == 51 && e.Param1 >= 0 && e.Param1 <= freedata::LastTextSlot && !freedata::TextTable.text.empty())
    freedata::TextTable.At(e.Param1, 5) = freedata::TextTable.At(e.Param1, s);
  if (e.Kind == 99 && ed.TextCopyFlag && e.Param4 >= 0 && e.Param4 <= 100)
    ed.PasteImageNames[static_cast<size_t>(e.Param4)] = freeedit::SlotImage(s, e.Param4);
  return true;
}

void Redraw(int s) {
  block::RedrawSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
  if (freeedit::Hooks.RedrawOverview) freeedit::Hooks.RedrawOverview();
}

// The selection box measured afresh, the selected count kept.
void MeasureSelection(int s) {
  const int kept = freeinput::Free.SelectedCount;
  freeedit::Edit.SelectionBox = {freeedit::kEmptyBox, 0, freeedit::kEmptyBox, 0};
  freeedit::SelectionBounds(s, freeedit::kElementsOnly);
  freeinput::Free.SelectedCount = kept;
}

}  // namespace

std::string SelectedCharacters(int s) {
  std::string out;
  if (!Surface(s)) return out;
  for (int i = 1; i < EndOf(s); ++i) {
    const FreeDataElement& e = St().At(s, i);
    if (e.State < 1 || e.Kind != 50) continue;
    // A lead byte of 0 marks a one-byte character.
    if (e.Param1 & 0xFF) out += static_cast<char>(e.Param1 & 0xFF);
    out += static_cast<char>(e.Param2 & 0xFF);
  }
  return out;
}

int CopySelectionRows(int s) {
  freeedit::Edit.PasteCount = 0;
  if (!Surface(s)) return 0;
  const int end = EndOf(s);
  for (int i = 1; i < end; ++i) {
    const FreeDataElement& e = St().At(s, i);
    if (e.State < 1 || e.State == 10) continue;
    if (e.Kind == 180) {
      // The run as far as its records really follow; its rows are copied
      // here once and not again when the walk meets them.
      const int runEnd = freeedit::FillRunEnd(s, i);
      if (freeedit::Edit.TextCopyFlag && i + 1 < runEnd) {
        const int slot = St().At(s, i + 1).Color;
        if (slot >= 0 && slot <= 100)
          freeedit::Edit.PasteImageNames[static_cast<size_t>(slot)] = freeedit::SlotImage(s, slot);
      }
      for (int k = i; k < runEnd; ++k)
        if (!PutRow(s, k)) {
          freeedit::PasteBufferTakenFrom(s);
          return freeedit::Edit.PasteCount;
        }
      i = runEnd - 1;
      continue;
    }
    if (!PutRow(s, i)) break;
  }
  if (freeedit::Edit.PasteCount > 0) freeedit::PasteBufferTakenFrom(s);
  return freeedit::Edit.PasteCount;
}

void CopySelection() {
  const int s = sheets::CurrentSurface();
  if (!Surface(s)) return;
  plat::Clipboard::SetText(SelectedCharacters(s));
  const int kept = freeedit::Edit.PasteCount;
  if (CopySelectionRows(s) > 0) {
    if (Paste.EnablePaste) Paste.EnablePaste();
    MeasureSelection(s);
  } else {
    if (Paste.DisableCopyCommands) Paste.DisableCopyCommands();
    freeedit::Edit.PasteCount = kept;
  }
  freeedit::PasteBufferChanged();
}

void CutSelection() {
  const int s = sheets::CurrentSurface();
  if (!Surface(s)) return;
  // The drag of what is cut ends first, its ghost taken off (the drag mode
  // is cleared below all the same).
  freeinput::EndDragOfSelection(s);
  freeedit::SavedSheetPen pen;
  freeedit::EditState& ed = freeedit::Edit;
  {
    const std::string chars = SelectedCharacters(s);
    if (!chars.empty()) plat::Clipboard::SetText(chars);
  }
  // A cut of nothing leaves the buffer as it was.
  bool any = false;
  for (int i = 1; i < EndOf(s) && !any; ++i) any = St().At(s, i).State == 1;
  if (!any) {
    if (Paste.DisableAfterCut) Paste.DisableAfterCut();
    return;
  }
  freeedit::UngroupAllSelected(s);
  const int keptCount = ed.PasteCount;
  ed.PasteCount = 0;
  bool cut = false;
  const int picked = ed.LastPickedElement;
  if (freeinput::Free.SelectedCount == 1 && picked > 0 && picked < EndOf(s) && St().At(s, picked).State == 1) {
    FreeDataElement& e = St().At(s, picked);
    if (e.Kind == 50) freeinput::EraseElementArea(s, picked);
    else {
      freeedit::Draw(s, picked, 10, 0);
      freeedit::Draw(s, picked, 0, 1);
    }
    if (freedata::IsVertexChainKind(e.Kind)) {
      const int n = std::max(1, freedata::ChainRunLength(s, picked, EndOf(s)));
      for (int k = picked; k < picked + n; ++k)
        if (!PutRow(s, k)) break;
    } else {
      PutRow(s, picked);
    }
    undo::PushElement(undo::OpElementDeleted, s, picked);
    undo::EndUndoGroup();
    e.State = -1;
    ed.LastPickedElement = 0;
    cut = true;
  } else {
    undo::PushSnapshot(undo::OpSnapDeletion, s, undo::kSnapIndexes, 1, nullptr);
    undo::EndUndoGroup();
    for (int j = 1; j < EndOf(s); ++j) {
      FreeDataElement& e = St().At(s, j);
      if (e.State != 1) continue;
      if (e.Kind == 50) freeinput::EraseElementArea(s, j);
      else freeedit::Draw(s, j, 0, 1);
      if (!PutRow(s, j)) break;
      if (e.Kind == 51) freeinput::EraseElementArea(s, j);
      e.State = -1;
      cut = true;
    }
  }
  if (cut) {
    freeedit::PasteBufferTakenFrom(s);
    sheets::Doc(s).Modified = true;
    sheets::Doc(s).SheetChanged = true;
    freeinput::Free.DragMode = 0;
    undo::EnableUndoUi();
  } else {
    ed.PasteCount = keptCount;
  }
  freeedit::PasteBufferChanged();
  Redraw(s);
  pen.Restore();
  sheets::CurrentSurface() = s;
  if (Paste.DisableAfterCut) Paste.DisableAfterCut();
  if (Paste.EnablePaste) Paste.EnablePaste();
}

void BeginPasteBuffer() {
  const int s = sheets::CurrentSurface();
  if (!Surface(s)) return;
  if (freeinput::FreeToolCode == 50) {
    if (Paste.PasteTextIntoEditor) Paste.PasteTextIntoEditor(s);
    return;
  }
  freeinput::FreeModeState& f = freeinput::Free;
  freeedit::EditState& ed = freeedit::Edit;
  // Whoever filled the buffer, the tables it held before are settled.
  freeedit::PasteBufferChanged();
  // An empty buffer has nothing to follow the mouse.
  if (ed.PasteCount <= 0) return;
  f.PasteDrag = true;
  f.MoveVector.SourceSurface = freedata::kPasteSlot;
  ed.PasteCount = std::clamp(ed.PasteCount, 0, St().MaxFreeData - 1);
  St().ElementCount[freedata::kPasteSlot] = ed.PasteCount + 1;
  ed.SelectionBox = {freeedit::kEmptyBox, 0, freeedit::kEmptyBox, 0};
  freeedit::SelectionBounds(freedata::kPasteSlot, 0);
  const freeinput::MeasureBox& b = ed.SelectionBox;
  const sheets::SheetView& v = sheets::View(s);
  const int64_t zoom = v.ZoomDivisor > 0 ? v.ZoomDivisor : 1;
  int64_t wx = 0, wy = 0;
  if (generators::Generators.FittingTemplatePlacement) {
    wx = b.MaxX - FittingCatchOffsetX;
    wy = b.MaxY - FittingCatchOffsetY;
  } else if (ed.FreePlacement) {
    wx = kSpareCellX, wy = kSpareCellY;
  } else {
    wx = PasteCatchCorner == 1 || PasteCatchCorner == 3 ? b.MaxX : b.MinX;
    wy = PasteCatchCorner >= 2 ? b.MaxY : b.MinY;
  }
  int64_t cx = (wx - v.OriginX) / zoom, cy = (wy - v.OriginY) / zoom;
  if (freegeom::Snap.GridSnapOn) {
    cx = freeinput::SnapGridX(static_cast<int>(cx), s);
    cy = freeinput::SnapGridY(static_cast<int>(cy), s);
  }
  const int64_t X = zoom * cx + v.OriginX, Y = zoom * cy + v.OriginY;
  f.MoveVector.FromX = static_cast<int>(std::clamp<int64_t>(X, INT32_MIN, INT32_MAX));
  f.MoveVector.FromY = static_cast<int>(std::clamp<int64_t>(Y, INT32_MIN, INT32_MAX));
  f.Feedback[2] = f.Feedback[3] = freeedit::kEmptyBox;
  f.GhostErased = true;
  if (Paste.TakeKeyboard) Paste.TakeKeyboard(s);
}

bool PasteClipboardPicture() {
  const int s = sheets::CurrentSurface();
  if (!Surface(s)) return false;
  freeinput::CancelFreeModeOperation(s);
  freeinput::FreeModeFlag = 1;
  const int kind = plat::Clipboard::PictureKind();
  if (kind == 0) return false;
  // The slot the image will take on this sheet; a full sheet is refused
  // before anything is written.
  int n = -1;
  for (int k = 0; k < freeedit::kImageSlots && n < 0; ++k)
    if (!sheets::Doc(s).ImageUsed[k]) n = k;
  if (n < 0) {
    freeedit::ReportImageSlotLimit();
    return false;
  }
  const QImage picture = plat::Clipboard::Picture();
  if (picture.isNull()) {
    plat::MessageBox(QStringLiteral("クリップボードの図を読み込めません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return false;
  }
  const sheets::SheetView& v = sheets::View(s);
  const int64_t x2 = static_cast<int64_t>(picture.width()) * 30 + v.OriginX;
  const int64_t y2 = static_cast<int64_t>(picture.height()) * 30 + v.OriginY;
  if (x2 > INT32_MAX || y2 > INT32_MAX) {
    plat::MessageBox(QStringLiteral("クリップボードの図が大きすぎて貼り付けられません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return false;
  }
  // A file of its own: an image already placed keeps the file it names.
  const QString folder = app::App.ImageWorkFolder;
  QDir().mkpath(folder);
  QTemporaryFile file(folder + QStringLiteral("/clip%1_XXXXXX.bmp").arg(s));
  file.setAutoRemove(false);
  if (folder.isEmpty() || !file.open() || !picture.save(&file, "BMP")) {
    if (file.isOpen()) file.remove();
    plat::MessageBox(QStringLiteral("クリップボードの図を作業フォルダーに保存できません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return false;
  }
  file.close();
  freeedit::EditState& ed = freeedit::Edit;
  std::string path;
  sjis::FromUnicode(QDir::toNativeSeparators(QFileInfo(file.fileName()).absoluteFilePath()), path);
  ed.PasteImageNames[static_cast<size_t>(n)] = path;
  ed.TextCopyFlag = 1;
  FreeDataElement row = freedata::BlankElement();
  row.Kind = 99;
  row.State = 1;
  row.X1 = v.OriginX;
  row.Y1 = v.OriginY;
  row.X2 = static_cast<int32_t>(x2);
  row.Y2 = static_cast<int32_t>(y2);
  row.Param4 = n;
  St().At(freedata::kPasteSlot, 1) = row;
  ed.PasteCount = 1;
  // Thirty sheet units a pixel in whichever window it is placed.
  freeedit::PasteBufferTakenFrom(0);
  BeginPasteBuffer();
  if (Paste.ProcessEvents) Paste.ProcessEvents();
  return true;
}

void PasteAtMouse() {
  if (Paste.ProcessEvents) Paste.ProcessEvents();
  PasteCatchCorner = 0;
  BeginPasteBuffer();
}

void RegisterPasteDrop() {
  using keeper::Bit;
  using keeper::Command;
  // The buffer following the mouse (a paste, a new table's template, a
  // part or a palette template placed in Free Mode) is given up whole: the
  // buffer stays for a later Paste. Select All leaves it following.
  keeper::Operation op;
  op.Name = "paste-drop";
  op.On = [] { return freeinput::Free.PasteDrag; };
  op.Window = [] { return freeinput::Input.GhostSurface; };
  op.End = [](Command, int) {
    const int g = freeinput::Input.GhostSurface;
    freeinput::CancelFreeModeOperation(sheets::ValidSurface(g) ? g : sheets::CurrentSurface());
  };
  op.EndedBy = Bit(Command::NewFile) | Bit(Command::OpenFile) | Bit(Command::CloseWindow) | Bit(Command::SheetTab) |
               Bit(Command::MenuOpened) | Bit(Command::Exit);
  op.OnlyItsWindow = true;
  keeper::Register(std::move(op));
}

}  // namespace exchange
