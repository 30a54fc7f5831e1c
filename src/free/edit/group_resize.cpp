/*
 * Scales the selected groups, the groups nested in them and the selected elements about an anchor
 * point, so that the dragged corner follows the click. The new words are first computed in 64 bits
 * into lists of boxes and members, while the stored boxes and coordinates stay as they were; they
 * are written back once the whole set is known to fit 32 bits. One Scaling value feeds both lists,
 * so boxes and members stay in step. Undo records of the state before and after enclose the write
 * phase and are reserved ahead of it.
 */
#include "free/edit/group_resize.h"

#include <algorithm>
#include <vector>

#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/undo_records.h"
#include "free/edit/wall_joins.h"
#include "free/input/free_input.h"
#include "model/group_table.h"
#include "platform/message_box.h"
#include "undo/undo_snapshot.h"
#include "model/table_model.h"
#include "model/vertex_chain.h"

namespace freeedit {
namespace {

using Scaling = GroupScaling;

// Both ends of the 32-bit range are accepted. The test has to come before the narrowing cast,
// which would lose the high bits.
bool Fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The new words of one member, or false when a value would not fit.
struct Member {
  int index;
  // A complete row, kind and unscaled words included, so that writing it back is one assignment.
  freedata::FreeDataElement after;
  std::vector<freedata::FreeDataElement> run;  // a closed-region fill's records after its head
};

// Fills m from element j without writing to the store, so the caller can drop the result when
// false comes back. The records behind a fill head are copied into m.run and scaled there.
bool Resized(int s, int j, const Scaling& c, Member& m) {
  const freedata::FreeDataElement& e = El(s, j);
  std::array<int64_t, 12> w{};
  for (int k = 0; k < 12; ++k) w[static_cast<size_t>(k)] = e.Word(k);
  freedata::FreeDataElement n = e;
  bool ok = true;
  // A value out of range leaves the old word in n and turns ok false for good: a later put that
  // fits can't set it back to true.
  auto put = [&](int word, int64_t v) {
    ok = ok && Fits(v);
    if (Fits(v)) n.Word(word) = static_cast<int32_t>(v);
  };
  if (e.Kind == 180) {
    // Every point of the run, with the height ratio; the head's box from them.
    const int end = FillRunEnd(s, j);
    int64_t minX = kEmptyBox, minY = kEmptyBox, maxX = 0, maxY = 0;
    auto scale = [&](freedata::FreeDataElement& r, bool head) {
      for (int p = 0; p < 4; ++p) {
        if (head && (p == 1 || p == 2)) continue;  // the head's words 2 to 5 are its box
        const int64_t px = r.Word(2 * p), py = r.Word(2 * p + 1);
        // A pair with a 0 in either word is an empty slot. Scaling it could turn it into a real
        // point and pull the box towards it.
        if (px == 0 || py == 0) continue;
        const int64_t nx = c.Sx(px), ny = c.Sy(py);
        ok = ok && Fits(nx) && Fits(ny);
        if (!ok) return;
        r.Word(2 * p) = static_cast<int32_t>(nx);
        r.Word(2 * p + 1) = static_cast<int32_t>(ny);
        minX = std::min(minX, nx), minY = std::min(minY, ny), maxX = std::max(maxX, nx), maxY = std::max(maxY, ny);
      }
    };
    scale(n, true);
    for (int r = j + 1; r < end; ++r) {
      m.run.push_back(El(s, r));
      scale(m.run.back(), false);
    }
    // The head's box is taken from the scaled points, so this has to follow the loop over the run.
    put(2, minX), put(3, minY), put(4, maxX), put(5, maxY);
    m.after = n;
    return ok;
  }
  // The first two points as the ghost drew them (a Shift drag scales their
  // y by the width ratio); a closed spline or cloud's closing point always
  // by the height ratio.
  const bool closingPoint = freedata::IsVertexChainKind(e.Kind) && e.Param3 == 2 &&
                            (e.Kind == 8 || e.Kind == 158 || e.Kind == 9 || e.Kind == 159);
  put(0, c.Sx(w[0]));
  put(1, freedata::IsVertexChainKind(e.Kind) ? c.Y(w[1]) : c.Y12(w[1]));
  put(2, c.Sx(w[2]));
  // Kind 79 is left out because its word 3 is a measured value and not a y.
  if (e.Kind != 79) put(3, closingPoint ? c.Sy(w[3]) : freedata::IsVertexChainKind(e.Kind) ? c.Y(w[3]) : c.Y12(w[3]));
  // A resize that is not proportional turns circles into ellipses of the same box.
  if (!c.equalRatio) n.Kind = static_cast<uint8_t>(EllipseKindOfCircle(e.Kind));
  // Dispatches on the stored kind and not on n.Kind, which may already have become an ellipse kind
  // above.
  switch (e.Kind) {
    case 15: case 19: case 22: case 151: case 160: {
      // Pairs of a kind and the kind it becomes, stepped two at a time: 15 turns into 25, 160 into
      // 168. The words are then scaled by the case below, which both kinds of a pair share.
      const int elliptic[] = {15, 25, 19, 26, 22, 23, 151, 166, 160, 168};
      for (int k = 0; k < 10; k += 2)
        if (elliptic[k] == e.Kind) n.Kind = static_cast<uint8_t>(elliptic[k + 1]);
      [[fallthrough]];
    }
    case 23: case 25: case 26: case 32: case 37: case 38: case 107: case 108: case 119: case 124: case 125: case 166:
    case 168:
      put(4, c.Sx(w[4])), put(6, c.Sx(w[6])), put(5, c.Y(w[5])), put(7, c.Y(w[7]));
      break;
    case 42: case 43: case 44: case 45: case 49: case 53: case 60: case 65: case 68: case 69: case 70: case 73: case 76:
      put(4, c.Sx(w[4])), put(5, c.Y(w[5]));
      break;
    case 79:
      put(4, c.Sx(w[4])), put(5, c.Y(w[5]));
      // Word 6 is derived from the new word 4, so put(4) has to come first: a new word 4 of 5000
      // gives 3800. The ok test skips this once a value was out of range.
      if (ok) put(6, static_cast<int64_t>(n.Param1) - 1200);
      break;
    case 46: case 66:
      // Word 4 repeats the second x. Copying the new word 2 keeps the two equal.
      n.Param1 = n.X2;
      put(5, c.Y(w[5]));
      break;
    case 54: case 61:
      put(5, c.Y(w[5]));
      break;
    case 82:
      // The units digit is kept apart from the scaling: for 357 the 35 goes through Lx and the 7
      // is put back as the last digit.
      put(5, c.Lx(w[5] / 10) * 10 + w[5] % 10);
      break;
    case 5:
      put(7, c.Lx(w[7]));
      break;
    case 51:
      // Word 6 grows with the element's width: from a width of 2000 to one of 3000, a word of 100
      // becomes 150. Multiplying before dividing keeps the precision, and equal x words are
      // skipped because they would divide by zero.
      if (app::Commands.ScaleGroupedText && w[0] != w[2]) put(6, w[6] * (static_cast<int64_t>(n.X2) - n.X1) / (w[2] - w[0]));
      break;
    default:
      break;
  }
  m.after = n;
  return ok;
}

// Brings the cell edges in the table model in line with the element's new size. It needs the
// element as it was before the write, since the factor is the new extent over the old one.
void ScaleTable(const freedata::FreeDataElement& old, const freedata::FreeDataElement& now) {
  if (!IsTable(now) || !tables::TableModel.Valid(now.Param2)) return;
  tables::Table& t = tables::TableModel.At(now.Param2);
  const int64_t ow = std::llabs(static_cast<int64_t>(old.X2) - old.X1);
  const int64_t oh = std::llabs(static_cast<int64_t>(old.Y2) - old.Y1);
  // A table without width or height keeps that axis.
  if (ow) {
    const double f = static_cast<double>(std::llabs(static_cast<int64_t>(now.X2) - now.X1)) / ow;
    // The edges are scaled in place, so a second call for the same resize would scale them again.
    // From a width of 4000 to 6000, an edge at 1000 moves to 1500.
    for (int32_t& edge : t.ColumnEdges) edge = Word32(Nearest(edge * f));
  }
  if (oh) {
    const double f = static_cast<double>(std::llabs(static_cast<int64_t>(now.Y2) - now.Y1)) / oh;
    for (int32_t& edge : t.RowEdges) edge = Word32(Nearest(edge * f));
  }
}

// The six values are min x, min y, max x, max y, corner x and corner y; the write phase reads them
// back in this order.
struct GroupBox {
  int g;
  std::array<int64_t, 6> after;
};

// Computes the new box without touching the group table. On false, out is filled but holds a value
// that must not be narrowed.
bool ResizedBox(int s, int g, const Scaling& c, GroupBox& out) {
  const freedata::TPdata& p = freedata::GroupTable.At(g, s);
  out.g = g;
  out.after = {c.Sx(p.MinX), c.Y12(p.MinY), c.Sx(p.MaxX), c.Y12(p.MaxY), c.Sx(p.CornerX), c.Y12(p.CornerY)};
  return std::all_of(out.after.begin(), out.after.end(), Fits);
}

}  // namespace

void ApplyGroupResize(int s, int x, int y) {
  if (!WorkSurface(s) || !St().Allocated() || !freedata::GroupTable.Allocated()) return;
  const freeinput::Point64 a = freeinput::Free.FigurePoints[5], g = freeinput::Free.FigurePoints[6];
  // Without this test, a corner straight above or below the anchor would make the ratio further
  // down divide by zero.
  if (a.x == g.x || a.y == g.y) return;
  SavedSheetPen pen;
  const int n = std::min(Count(s), St().MaxFreeData);
  // 3. A closed-region fill takes part with its run.
  bool fill = false;
  for (int j = 1; j < n; ++j) {
    const freedata::FreeDataElement& e = El(s, j);
    if (!TakesPart(e) || e.Kind != 180) continue;
    fill = true;
    // State 1 lets the run records count as selected for the snapshots. They have to leave the
    // selection again on both ways out, after the write and after a refusal.
    for (int r = j + 1; r < FillRunEnd(s, j); ++r) El(s, r).State = 1;
  }
  // 5.
  if (GridSnapOn()) {
    // Snapping comes before the scaling is filled in, so the members and boxes are computed from
    // the snapped point.
    x = freeinput::SnapGridX(x, s);
    y = freeinput::SnapGridY(y, s);
  }
  // 7. The scaling the ghost drew with.
  Scaling c;
  c.ax = a.x, c.ay = a.y, c.gx = g.x, c.gy = g.y;
  c.awx = WinX(s, a.x), c.awy = WinY(s, a.y);
  c.x = x, c.y = y, c.zoom = Zoom(s);
  c.equalRatio = app::Live.KeepRatio;
  c.shift = freeinput::Free.ShiftHeld;
  // Puts the click on the diagonal through anchor and corner, with x deciding. For a box 200 wide
  // and 100 high, an x 300 pixels right of the anchor gives a y 150 pixels below it.
  if (c.equalRatio || c.shift) c.y = c.awy + ((g.y - a.y) * (x - c.awx)) / (g.x - a.x);
  freeinput::Free.GhostPoints[0] = {c.awx, c.awy};
  freeinput::Free.GhostPoints[1] = {x, c.y};

  // Every new value first, in 64 bits: all of them change or none.
  std::vector<GroupBox> boxes;
  bool ok = true;
  for (int k = 1; k < freedata::GroupLimit && ok; ++k) {
    const freedata::TPdata& p = freedata::GroupTable.At(k, s);
    if (p.State != 1) continue;
    boxes.push_back({});
    ok = ResizedBox(s, k, c, boxes.back());
    const std::string own = p.Chain.substr(0, 3);
    for (int j = 1; j < freedata::GroupLimit && ok; ++j) {
      const std::string& ch = freedata::GroupTable.At(j, s).Chain;
      // A chain ends with its outermost group, so nesting at any depth is found by its last three
      // digits: 005003002 is scaled along with group 2, but not on account of group 3.
      if (j == k || ch.size() < 6 || ch.compare(ch.size() - 3, 3, own) != 0 || own == "000") continue;
      boxes.push_back({});
      ok = ResizedBox(s, j, c, boxes.back());
    }
  }
  std::vector<Member> members;
  for (int j = 1; j < n && ok; ++j) {
    const freedata::FreeDataElement& e = El(s, j);
    // Run records are carried by their head in Member::run. An entry of their own would overwrite
    // them with words scaled by the rules for ordinary elements.
    if (!TakesPart(e) || IsFillRunRecord(e.Kind)) continue;
    members.push_back({j, {}, {}});
    ok = Resized(s, j, c, members.back());
  }
  if (!ok) {
    // Nothing changes: the run records leave the selection again.
    for (int j = 1; j < n; ++j) {
      const freedata::FreeDataElement& e = El(s, j);
      if (!TakesPart(e) || e.Kind != 180) continue;
      for (int r = j + 1; r < FillRunEnd(s, j); ++r) El(s, r).State = 0;
    }
    plat::MessageBox(QStringLiteral("拡大・縮小した図形が作図できる範囲を超えるため、変形できません。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  // A fill forces the snapshot form whatever the count, because the per-member form copies the
  // member's own row and not the run behind it.
  const bool large = freeinput::Free.SelectedCount >= kSnapshotThreshold || fill;
  // Boxes and members take a record before and one after. With 3 boxes and 10 members that makes
  // 26 records, or 8 in the snapshot form.
  const int records = 2 * static_cast<int>(boxes.size()) + (large ? 2 : 2 * static_cast<int>(members.size()));
  // When the reservation fails the resize still goes ahead, and the pushes below are skipped.
  const bool recorded = undo::ReserveUndo(records);
  // 6.
  if (recorded && large) undo::PushSnapshot(undo::OpSnapBefore, s, undo::kSnapSelected, 1, nullptr);
  // 8. Group boxes.
  for (size_t b = 0; b < boxes.size(); ++b) {
    freedata::TPdata& p = freedata::GroupTable.At(boxes[b].g, s);
    // Kept for the SelectionBounds call below. With several selected groups, the last one in the
    // list stays.
    if (p.State == 1) Edit.CurrentGroup = boxes[b].g;
    if (recorded) undo::PushGroupBox(undo::OpGroupBoxBefore, s, boxes[b].g);
    const auto& v = boxes[b].after;
    p.MinX = static_cast<int32_t>(v[0]), p.MinY = static_cast<int32_t>(v[1]), p.MaxX = static_cast<int32_t>(v[2]);
    p.MaxY = static_cast<int32_t>(v[3]), p.CornerX = static_cast<int32_t>(v[4]), p.CornerY = static_cast<int32_t>(v[5]);
    if (recorded) undo::PushGroupBox(undo::OpGroupBoxAfter, s, boxes[b].g);
    if (p.State == 1) DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
  }
  // 9. Members.
  for (const Member& m : members) {
    // A copy and not a reference: the row is overwritten next, and ScaleTable still needs its old
    // size.
    const freedata::FreeDataElement old = El(s, m.index);
    // The copy before keeps its selection, so that undo brings the member
    // back selected; the copy after is stored unselected.
    if (recorded && !large) undo::PushElementCopy(undo::OpElementBefore, s, m.index, old);
    El(s, m.index) = m.after;
    for (size_t r = 0; r < m.run.size(); ++r) El(s, m.index + 1 + static_cast<int>(r)) = m.run[r];
    ScaleTable(old, m.after);
    if (recorded && !large) PushUnselected(undo::OpElementAfter, s, m.index);
  }
  // 10.
  if (recorded && large) undo::PushSnapshot(undo::OpSnapAfter, s, undo::kSnapSelected, 1, nullptr);
  // 11. The run records leave the selection again.
  for (int j = 1; j < n; ++j) {
    const freedata::FreeDataElement& e = El(s, j);
    if (!TakesPart(e) || e.Kind != 180) continue;
    // The head keeps its state, so the fill itself stays selected.
    for (int r = j + 1; r < FillRunEnd(s, j); ++r) El(s, r).State = 0;
  }
  // 12.-13.
  Edit.SelectionBox.Clear();
  SelectionBounds(s, Edit.CurrentGroup);
  block::SetSheetPenColor(2);
  for (int j = 1; j < n; ++j) {
    const freedata::FreeDataElement& e = El(s, j);
    if (!TakesPart(e) || e.Kind == 85) continue;
    Draw(s, j, 2, 1);
    if (sheets::Ctl.OverviewShown && Hooks.DrawOverviewShape)
      Hooks.DrawOverviewShape(e.Kind, j, 1, e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4, e.Param5);
  }
  // 14.
  // The resize is one step, recorded or not.
  sheets::Doc(s).Modified = true;
  undo::EndUndoGroup();
  undo::EnableUndoUi();
  // Resized walls meet the walls they now come near.
  JoinWallsAndRepaint(s);
}

}  // namespace freeedit
