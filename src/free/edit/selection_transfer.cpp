/*
 * Carries a selection into a window that shows another drawing, as one operation that is counted
 * first and then carried out. TransferSelection tests the target's room, leaves behind the kinds
 * that cannot go, appends a landed copy of each remaining element and records the appended rows. A
 * move then runs DeleteSelectedElements on the source, so the copies must be finished while the
 * source rows are still selected.
 */
#include "free/edit/selection_transfer.h"

#include <algorithm>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/element_shift.h"
#include "free/edit/groups.h"
#include "free/edit/slots.h"
#include "free/edit/undo_records.h"
#include "free/input/free_input.h"
#include "model/text_table.h"
#include "model/vertex_chain.h"
#include "platform/message_box.h"
#include "undo/undo_snapshot.h"

namespace freeedit {
namespace {

void WarnFillTransfer() {
  plat::MessageBox(QStringLiteral("閉領域ハッチング図形はファイル間の移動・複写はできません\r\n"
                                  "(KORVAL2内部処理用の右クリック)コピー・貼り付けで実施してください"),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

bool SameDrawing(int a, int b) { return sheets::Doc(a).FileName == sheets::Doc(b).FileName; }

// Leaves s as the current surface, so when several windows are repainted the last one stays
// current.
void Repaint(int s) {
  sheets::Surfaces.CurrentSurface = s;
  block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
}

}  // namespace

// Words not written here keep what c already holds, so c has to start as a copy of src. Values are
// read from src, which lets the landed c.X2 be reused further down.
void TransformIntoTarget(const freedata::FreeDataElement& src, freedata::FreeDataElement& c, const MoveOffset& o) {
  const int k = src.Kind;
  auto x = [&](int32_t v) { return Word32(LandedX(o, v)); };
  auto y = [&](int32_t v) { return Word32(LandedY(o, v)); };
  c.X1 = x(src.X1);
  c.Y1 = y(src.Y1);
  if (k == 5 || freedata::IsVertexChainKind(k)) {
    // For these kinds X2 and Y2 are moved as a point just when Param3 is 2; otherwise both words
    // stay untouched.
    if (src.Param3 == 2) {
      c.X2 = x(src.X2);
      c.Y2 = y(src.Y2);
    }
  } else if (k == 79) {
    c.X2 = x(src.X2);  // word 3 is the measured value
  } else {
    c.X2 = x(src.X2);
    c.Y2 = y(src.Y2);
  }
  KeepAuxLineEnds(src, c);
  if (k == 98) c.Param3 = Word32(LandedLength(o, src.Param3));  // the auxiliary circle's radius
  switch (k) {
    case 4: case 104: case 106: case 154:  // corner rounding: lengths
      c.Param1 = Word32(LandedLength(o, src.Param1));
      c.Param2 = Word32(LandedLength(o, src.Param2));
      // Leaving here keeps the switch below from moving these two lengths as if they were
      // coordinates.
      return;
    default:
      break;
  }
  switch (ExtraWordsOf(k)) {
    case ExtraWords::TwoPoints:
      c.Param1 = x(src.Param1);
      c.Param2 = y(src.Param2);
      c.Param3 = x(src.Param3);
      c.Param4 = y(src.Param4);
      break;
    case ExtraWords::EndPoint:
      c.Param3 = x(src.Param3);
      c.Param4 = y(src.Param4);
      break;
    case ExtraWords::OnePoint:
      c.Param1 = x(src.Param1);
      c.Param2 = y(src.Param2);
      break;
    case ExtraWords::Hexagon:
      // Takes the X2 that has already landed, so both words hold exactly the same x.
      c.Param1 = c.X2;
      c.Param2 = y(src.Param2);
      break;
    case ExtraWords::Cuboid:
      c.Param2 = y(src.Param2);
      break;
    case ExtraWords::Leader:
      c.Param1 = x(src.Param1);
      c.Param2 = y(src.Param2);
      c.Param5 = x(src.Param5);
      // In a leader the LineStyle word carries a y coordinate, the partner of the x in Param5.
      c.LineStyle = y(src.LineStyle);
      break;
    case ExtraWords::Radius:
      c.Param1 = x(src.Param1);
      c.Param2 = y(src.Param2);
      c.Param3 = x(src.Param3);
      break;
    case ExtraWords::None:
      break;  // kinds 27 and 165 keep words 4 to 7
  }
}

// Works in two passes: the first marks the rows to delete with State 1, the second turns them to
// -1. Rows stay in place and the count is not lowered, so element numbers held elsewhere remain
// valid.
void DeleteSelectedElements(int s) {
  if (!WorkSurface(s) || !St().Allocated()) return;
  // Count is one past the last row and rows start at 1; the same number is where TransferSelection
  // appends.
  const int n = std::min(Count(s), St().MaxFreeData);
  UngroupAllSelected(s);
  for (int i = 1; i < n; ++i)
    if (TakesPart(El(s, i))) El(s, i).State = 1;
  if (!undo::ReserveUndo(1)) return;
  // Pushed while the rows still carry State 1; after the loop they could not be told from rows
  // deleted earlier.
  undo::PushSnapshot(undo::OpSnapDeletion, s, undo::kSnapIndexes, 1, nullptr);
  for (int i = 1; i < n; ++i) {
    freedata::FreeDataElement& e = El(s, i);
    if (e.State != 1) continue;
    e.State = -1;
    // Clears just the used flag. The string stays in the table until the slot is handed out again.
    if (e.Kind == 51 && !freedata::TextTable.used.empty() && e.Param1 >= 1 && e.Param1 <= freedata::LastTextSlot)
      freedata::TextTable.Used(e.Param1, s) = 0;
    // Image slots start at 0, so 0 is a real slot here, while text slots start at 1.
    if (e.Kind == 99 && e.Param4 >= 0 && e.Param4 < kImageSlots) sheets::Doc(s).ImageUsed[e.Param4] = 0;
  }
  freeinput::Free.SelectedCount = 0;
  undo::EndUndoGroup();
}

void TransferSelection(int S, int T, MoveLanding landing, bool copy) {
  if (SameDrawing(S, T)) return;
  // Continuous copies into T go on from the last drop; the scaling keeps
  // the point the move began at in S.
  for (MoveOffset* p : {&landing.snapped, &landing.raw}) {
    // A factor of 0 stands for no scaling and becomes 1.
    if (p->factor == 0.0) p->factor = 1.0;
    // The reference point goes back by as much as the offset grows, so their sum is unchanged.
    // With refX 500, dx 200 and a stored offset of 300, they become 200 and 500, still 700
    // together.
    p->refX -= Edit.CrossWindowOffsetX;
    p->refY -= Edit.CrossWindowOffsetY;
    p->dx += Edit.CrossWindowOffsetX;
    p->dy += Edit.CrossWindowOffsetY;
  }
  const MoveOffset& o = landing.snapped;

  // Count first: what goes over, what it needs in T, and the warnings.
  const int nS = std::min(Count(S), St().MaxFreeData);
  int going = 0, texts = 0, images = 0, tablesNeeded = 0;
  for (int i = 1; i < nS; ++i) {
    const freedata::FreeDataElement& e = El(S, i);
    if (!TakesPart(e) || e.Kind == 85 || e.Kind >= 180) continue;
    ++going;
    texts += e.Kind == 51;
    images += e.Kind == 99;
    tablesNeeded += IsTable(e);
  }
  if (going > 0) {
    // These tests come before anything is changed. The results of TakeTextSlot, TakeImageSlot and
    // DuplicateTable are not looked at in the copy loop, so this is what guarantees them a free
    // place: three texts with two free slots are refused before the first row is written.
    if (!RoomFor(T, going)) return ReportElementLimit();
    if (texts > FreeTextSlots(T)) return ReportTextSlotLimit();
    if (images > FreeImageSlots(T)) return ReportImageSlotLimit();
    if (tablesNeeded > FreeTableIndexes()) return ReportTableLimit();
  }
  // Closed-region fills and OLE containers stay, deselected; one warning per fill.
  for (int i = 1; i < nS; ++i) {
    // Runs even when nothing can go over, so a selection of fills alone still gets its message.
    // Once these rows are deselected, TakesPart is enough for the copy loop, and the deletion of a
    // move passes them by.
    freedata::FreeDataElement& e = El(S, i);
    if (!TakesPart(e) || (e.Kind != 85 && e.Kind < 180)) continue;
    if (e.Kind == 180) WarnFillTransfer();
    e.State = 0;
  }
  if (going == 0) return;
  // A move asks for two records at once, so room for the source's deletion is settled before the
  // target is touched.
  if (!undo::ReserveUndo(copy ? 1 : 2)) return;

  // The first row that will be appended; the snapshot after the loop starts from it.
  const int first = Count(T);
  for (int i = 1; i < nS; ++i) {
    const freedata::FreeDataElement& e = El(S, i);
    if (!TakesPart(e)) continue;
    const int n = Count(T);
    freedata::FreeDataElement& c = El(T, n);
    // The whole row is copied first, then the words that name a slot or table are replaced. Text
    // slot 7 of S means nothing in T: the copy may get slot 2 there, while e still gives the
    // number to read from.
    c = e;
    if (c.Kind == 51) TakeTextSlot(T, c, SlotText(S, e.Param1));
    if (c.Kind == 99) {
      TakeImageSlot(T, c, SlotImage(S, e.Param4));
      // The windows that show T's drawing know the slot too.
      for (int j = 1; j <= 4; ++j) {
        // T was served by TakeImageSlot, and S shows another drawing.
        if (j == S || j == T || !sheets::Doc(j).FileOpen || !SameDrawing(j, T)) continue;
        sheets::Doc(j).ImageUsed[c.Param4] = 1;
        sheets::Doc(j).ImageName[c.Param4] = sheets::Doc(T).ImageName[c.Param4];
        RecountImageSlots(j);
      }
    }
    // Comes before the landing, so a change to the copy's table cannot reach the source's table.
    if (IsTable(c)) DuplicateTable(c);
    LandElement(landing, e, c);
    c.State = 0;
    // Group numbers belong to one surface; kept as it was, the number could name an unrelated
    // group of T.
    c.GroupNo = 0;
    Count(T) += 1;
  }
  // One record for everything that arrived.
  undo::PushSnapshot(undo::OpSnapAppended, T, undo::kSnapAll, first, nullptr);
  undo::EndUndoGroup();
  if (!copy) {
    // The move takes the selection out of S: its groups are taken apart
    // first (as a delete does), then one record lists what was deleted.
    DeleteSelectedElements(S);
  }
  undo::EnableUndoUi();
  if (ContinuousCopyOn()) {
    // o.dx already includes the earlier offset, so the drops add up: after a first drop of 200, a
    // next one arriving with 50 lands by 250, and 250 is stored. Moving the From point to the To
    // point below makes that next drop count from this one.
    Edit.CrossWindowOffsetX = Word32(o.dx);
    Edit.CrossWindowOffsetY = Word32(o.dy);
  }
  block::SetCanvasBrushStyle(7);
  Repaint(S);
  Repaint(T);
  sheets::Doc(T).Modified = true;
  if (!copy) sheets::Doc(S).Modified = true;
  freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
  if (ContinuousCopyOn()) {
    mv.FromX = mv.ToX;
    mv.FromY = mv.ToY;
    Edit.ContinuousCopyCrossed = 1;
    app::Commands.CopyCount += 1;
  }
  if (Edit.RunGrabbed && app::Commands.CopyMode) freeinput::RefreshSelectedElements(T);
  if (sheets::Ctl.OverviewShown && Hooks.RedrawOverview) Hooks.RedrawOverview();
  if (Edit.RunGrabbed && !copy) freeinput::RefreshSelectedElements(T);
}

}  // namespace freeedit
