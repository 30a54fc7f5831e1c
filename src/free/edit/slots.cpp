/*
 * Hands out the text slots, image slots and table indexes that arriving elements need. The
 * counting functions let a caller refuse before it changes anything; the taking functions then
 * claim a place and write its number into the element, in Param1 for a text, Param4 for an image
 * and Param2 for a table. Text and image slots are counted per window, table indexes without
 * regard to a window.
 */
#include "free/edit/slots.h"

#include <algorithm>

#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/table_state.h"

namespace freeedit {

int FreeTextSlots(int s) {
  freedata::Texts& t = freedata::TextTable;
  // With no text table allocated there is no room, so an operation that needs a text slot is
  // refused.
  if (t.used.empty()) return 0;
  int n = 0;
  for (int slot = 1; slot <= freedata::LastTextSlot; ++slot) n += t.Used(slot, s) == 0;
  return n;
}

int FreeImageSlots(int s) {
  int n = 0;
  for (int slot = 0; slot < kImageSlots; ++slot) n += sheets::Doc(s).ImageUsed[slot] == 0;
  return n;
}

int FreeTableIndexes() { return tables::AvailableTableIndexes(kLastTableIndex); }

std::string SlotText(int column, int slot) {
  freedata::Texts& t = freedata::TextTable;
  if (t.text.empty() || slot < 0 || slot > freedata::LastTextSlot || column < 1 || column > freedata::kTextColumns)
    return {};
  return t.At(slot, column);
}

// Takes the lowest free slot. On failure the element keeps its old Param1.
bool TakeTextSlot(int s, freedata::FreeDataElement& e, const std::string& text) {
  freedata::Texts& t = freedata::TextTable;
  if (t.used.empty()) return false;
  for (int slot = 1; slot <= freedata::LastTextSlot; ++slot) {
    if (t.Used(slot, s)) continue;
    t.Used(slot, s) = 1;
    t.At(slot, s) = text;
    // UsedCount is the highest slot number taken, not a tally: with slots 1 and 5 in use, taking 2
    // leaves it at 5.
    t.UsedCount[static_cast<size_t>(s)] = std::max(t.UsedCount[static_cast<size_t>(s)], slot);
    e.Param1 = slot;
    return true;
  }
  return false;
}

std::string SlotImage(int column, int slot) {
  if (slot < 0 || slot > 100) return {};
  // Column 5 is the paste buffer, whose names are kept apart from the windows' documents.
  if (column == 5) return Edit.PasteImageNames[static_cast<size_t>(slot)];
  if (!WorkSurface(column)) return {};
  return sheets::Doc(column).ImageName[slot];
}

void RecountImageSlots(int s) {
  sheets::SurfaceDocument& d = sheets::Doc(s);
  d.ImageCount = 0;
  // The last used slot met wins, so slots 2 and 7 give 7. A result of 0 can mean no slot or slot 0
  // alone.
  for (int slot = 0; slot <= 100; ++slot)
    if (d.ImageUsed[slot]) d.ImageCount = slot;
}

bool TakeImageSlot(int s, freedata::FreeDataElement& e, const std::string& file) {
  sheets::SurfaceDocument& d = sheets::Doc(s);
  for (int slot = 0; slot < kImageSlots; ++slot) {
    if (d.ImageUsed[slot]) continue;
    d.ImageUsed[slot] = 1;
    d.ImageName[slot] = file;
    e.Param4 = slot;
    RecountImageSlots(s);
    return true;
  }
  return false;
}

void CopyImageSlotToWindow(int a, int b, int c, int d) {
  if (!WorkSurface(a) || !WorkSurface(b) || !St().ValidIndex(c) || !St().ValidIndex(d)) return;
  const std::string file = SlotImage(a, El(a, c).Param4);
  // Window b gives its lowest free slot, whose number may differ from the one used in a; the file
  // name is what carries over.
  TakeImageSlot(b, El(b, d), file);
}

bool DuplicateTable(freedata::FreeDataElement& e) {
  tables::TableArrays& model = tables::TableModel;
  if (FreeTableIndexes() < 1) return false;
  const int source = e.Param2;
  tables::Table copy;
  if (model.Valid(source)) {
    // Copied out by value before the new index is taken, so growing the table store cannot disturb
    // the source while it is read.
    copy = model.At(source);
  } else {
    // Without a valid source the copy is an empty table sized from Param1, which packs two counts:
    // 300005 gives 3 and 5.
    copy.Resize(e.Param1 / 100000, e.Param1 % 100000);
  }
  const int next = tables::TakeTableIndex(kLastTableIndex);
  model.Ensure(next) = std::move(copy);
  e.Param2 = next;
  return true;
}

void PasteBufferChanged() { tables::PasteBufferHolds(Edit.PasteCount); }

void PasteBufferTakenFrom(int s) {
  const bool window = s >= 1 && s <= 4;
  // A numerator of 0 over 100 marks contents that have no drawing scale.
  Edit.PasteScaleNum = window ? sheets::Doc(s).ScaleNumerator : 0;
  Edit.PasteScaleDen = window ? sheets::Doc(s).ScaleDenominator : 100;
}

void FitTableFrame(freedata::FreeDataElement& e) {
  if (!IsTable(e) || !tables::TableModel.Valid(e.Param2)) return;
  const tables::Table& t = tables::TableModel.At(e.Param2);
  // Edges are measured from the table's own corner: X1 1000 with a last edge of 4500 gives X2
  // 5500. An empty edge list leaves that side as it was.
  if (!t.ColumnEdges.empty()) e.X2 = Word32(static_cast<int64_t>(e.X1) + t.ColumnEdges.back());
  if (!t.RowEdges.empty()) e.Y2 = Word32(static_cast<int64_t>(e.Y1) + t.RowEdges.back());
}

void ReportTextSlotLimit() {
  plat::MessageBox(QStringLiteral("文章の数が１シートの上限（%1個）を超えるため、この操作はできません。").arg(freedata::LastTextSlot),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

void ReportImageSlotLimit() {
  plat::MessageBox(QStringLiteral("画像の数が１シートの上限（%1個）を超えるため、この操作はできません。").arg(kImageSlots),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

void ReportTableLimit() {
  plat::MessageBox(QStringLiteral("これ以上表を作成できません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
}

}  // namespace freeedit
