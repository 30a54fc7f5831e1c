// Arrange and distribute the selected elements of the reference element's
// kind in a row to the right or a column downwards.
#include <array>
#include <vector>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/arrange/align.h"
#include "free/arrange/arrange_common.h"
#include "free/edit/element_drag.h"
#include "free/edit/wall_joins.h"
#include "free/transform/char_width.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/vertex_chain.h"
#include "platform/message_box.h"
#include "undo/undo_snapshot.h"

namespace freearrange {

namespace {

// The limit is tested on all candidates of the kind, before lines of the other direction are left
// out: 60 vertical and 50 horizontal lines are refused, though fewer would take part.
constexpr int kMostMembers = 100;

// For these kinds Param1 to Param4 hold two points in sheet coordinates, so they have to move
// together with the box.
bool TwoPointKind(int k) {
  switch (k) {
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 119: case 124: case 125: case 151:
    case 160: case 166: case 168:
      return true;
    default:
      return false;
  }
}
// Here only Param3 and Param4 are a point that follows the box; Param1 and Param2 are left as
// Restyle set them.
bool OnePointKind(int k) { return k == 24 || k == 28 || k == 29 || k == 167 || k == 169; }

// Tables, closed-region fills and linked-file boxes own what their record
// points to: a copy of another record over them, or of theirs over
// another, would make two elements share it. They take no part.
bool Excluded(const FreeDataElement& e) {
  return freeedit::IsTable(e) || e.Kind == 180 || freeedit::IsFillRunRecord(e.Kind) || e.Kind == 85;
}

// Grouped elements stay out, so an arrangement never pulls one member away from its group.
bool Candidate(const FreeDataElement& e) { return e.State == 1 && e.GroupNo <= 0 && !Excluded(e); }

enum class WidthClass { None, Half, Full };
// Reads Param1 as lead byte and Param2 as trail byte. A code outside the listed ranges, such as
// 0x82 with 0x9F, gives None, and Restyle then leaves that character as it is.
WidthClass WidthOf(const FreeDataElement& e) {
  if (e.Param1 == 0 && e.Param2 <= 164) return WidthClass::Half;
  if ((e.Param1 == 0x81 && e.Param2 >= 0x40 && e.Param2 <= 0x97) ||
      (e.Param1 == 0x82 && e.Param2 >= 0x4F && e.Param2 <= 0x9A))
    return WidthClass::Full;
  return WidthClass::None;
}

struct Reference {
  int index = 0;
  // A copy, not a reference into the store, so the values stay fixed while members are rewritten.
  FreeDataElement rec;
  int64_t W = 0, H = 0, cross = 0;
  bool axisLine = false;  // kind 1: vertical for the row, horizontal for the column
  WidthClass width = WidthClass::None;
  // The points as x, y, x, y, relative to X1 and Y1 of the reference.
  std::array<int64_t, 4> offsets{};
};

// Along the row (x1) or the column (y1).
int64_t Along(const FreeDataElement& e, bool right) { return right ? e.X1 : e.Y1; }

// A member takes the reference's record, keeping what identifies it.
void Restyle(FreeDataElement& m, const Reference& r) {
  // These two kinds keep their own record; only Place changes them.
  if (m.Kind == 51 || m.Kind == 99) return;
  const int32_t w4 = m.Param1, w5 = m.Param2;
  // The whole record is copied, coordinates included, so Place must follow or the member would lie
  // exactly on the reference.
  m = r.rec;
  if (m.Kind != 50) return;
  m.Param1 = w4;
  m.Param2 = w5;
  // Judged only after the member's own character is back; before that it would be the reference's
  // width.
  const WidthClass own = WidthOf(m);
  if (r.width == WidthClass::Full && own == WidthClass::Half) {
    const freetransform::CharCode c = freetransform::ToFullWidthChar(w5);
    m.Param1 = c.lead, m.Param2 = c.trail;
  } else if (r.width == WidthClass::Half && own == WidthClass::Full) {
    const freetransform::CharCode c = freetransform::ToHalfWidthChar(w4, w5);
    m.Param1 = c.lead, m.Param2 = c.trail;
  }
}

// Gives the member the reference's size and its line across the row or column. With a reference at
// X1 = 100, W = 40 and a point at 110, a member placed along 160 spans 160 to 200 and has its
// point at 170.
void Place(FreeDataElement& m, const Reference& r, int64_t along, bool right, bool distribute) {
  if (m.Kind == 51) {
    // Kind 51 keeps its own size, measured before X1 or Y1 changes. Arranging only aligns it
    // across; distributing also moves it along.
    const int64_t w = int64_t{m.X2} - m.X1, h = int64_t{m.Y2} - m.Y1;
    if (right) {
      m.Y1 = r.rec.Y1, m.Y2 = Clamp32(m.Y1 + h);
      if (distribute) m.X1 = Clamp32(along), m.X2 = Clamp32(along + w);
    } else {
      m.X1 = r.rec.X1, m.X2 = Clamp32(m.X1 + w);
      if (distribute) m.Y1 = Clamp32(along), m.Y2 = Clamp32(along + h);
    }
    return;
  }
  const int64_t x1 = right ? along : r.cross, y1 = right ? r.cross : along;
  m.X1 = Clamp32(x1), m.Y1 = Clamp32(y1);
  m.X2 = Clamp32(x1 + r.W), m.Y2 = Clamp32(y1 + r.H);
  if (TwoPointKind(m.Kind)) {
    m.Param1 = Clamp32(x1 + r.offsets[0]), m.Param2 = Clamp32(y1 + r.offsets[1]);
    m.Param3 = Clamp32(x1 + r.offsets[2]), m.Param4 = Clamp32(y1 + r.offsets[3]);
  } else if (OnePointKind(m.Kind)) {
    m.Param3 = Clamp32(x1 + r.offsets[2]), m.Param4 = Clamp32(y1 + r.offsets[3]);
  }
}

// Each way out after the members were erased comes through here, else they would stay invisible.
void RedrawMembers(int s, const std::vector<int>& members) {
  block::SetSheetPenColor(2);
  for (int i : members) freeedit::Draw(s, i, El(s, i).Kind == 50 ? 10 : 2, 1);
}

void SameKind(int s, bool right, bool distribute) {
  if (!CommandSurface(s)) return;
  freeedit::SavedSheetPen pens;
  const int undoTop = undo::UndoStore.UndoTop;
  const int n = ScanEnd(s);
  Reference r;
  int64_t best = 100000000;
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& e = El(s, i);
    // The leftmost or topmost candidate of any kind becomes the reference and so decides the kind;
    // on a tie the lower index wins. Index 0 means none was found.
    if (Candidate(e) && Along(e, right) < best) best = Along(e, right), r.index = i;
  }
  if (r.index == 0) return;
  r.rec = El(s, r.index);
  const int kind = r.rec.Kind;
  int count = 0;
  for (int i = 1; i < n; ++i) count += Candidate(El(s, i)) && El(s, i).Kind == kind;
  if (count < 2) return;
  if (count > kMostMembers) {
    plat::MessageBox(QString::fromUtf8(kTooManyToArrange), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  if (freedata::IsVertexChainKind(kind)) return;

  const FreeDataElement& R = r.rec;
  if (kind == 1) r.axisLine = right ? R.X1 == R.X2 : R.Y1 == R.Y2;
  if (kind == 50) r.width = WidthOf(R);
  r.W = int64_t{R.X2} - R.X1;
  r.H = int64_t{R.Y2} - R.Y1;
  r.cross = right ? R.Y1 : R.X1;
  if (TwoPointKind(kind))
    r.offsets = {int64_t{R.Param1} - R.X1, int64_t{R.Param2} - R.Y1, int64_t{R.Param3} - R.X1, int64_t{R.Param4} - R.Y1};
  else if (OnePointKind(kind))
    r.offsets = {0, 0, int64_t{R.Param3} - R.X1, int64_t{R.Param4} - R.Y1};

  // The members, erased on every window of the drawing.
  std::vector<int> members;
  int refPos = 0;
  const std::vector<int> sharing = SurfacesSharingFile(s);
  for (int i = 1; i < n && static_cast<int>(members.size()) < kMostMembers; ++i) {
    const FreeDataElement& e = El(s, i);
    if (!Candidate(e) || e.Kind != kind) continue;
    if (kind == 1 && i != r.index) {
      const bool horizontal = e.Y1 == e.Y2, vertical = e.X1 == e.X2;
      // A row of vertical lines skips horizontal ones, and any other row skips vertical ones; for
      // a column it is the reverse. Slanted lines pass in both cases.
      if (right ? (r.axisLine ? horizontal : vertical) : (r.axisLine ? vertical : horizontal)) continue;
    }
    if (i == r.index) refPos = static_cast<int>(members.size());
    members.push_back(i);
    for (int m : sharing) {
      if (kind == 50) freeedit::EraseElementBox(m, i, 1);
      else freeedit::Draw(m, i, 0, 1);
    }
  }
  const int nm = static_cast<int>(members.size());
  std::vector<uint8_t> placed(static_cast<size_t>(nm), 0);
  // The reference counts as placed from the start: it stays where it is and the others line up
  // from it.
  placed[static_cast<size_t>(refPos)] = 1;
  const int64_t refAlong = Along(R, right);

  // The pitch of the row: to the second element, or the even step up to
  // where the farthest one ended.
  int64_t pitch = 0;
  if (!distribute) {
    // Starts at 100, 160 and 400 give a pitch of 60, so the members end up at 100, 160 and 220.
    int64_t low = 100000000;
    for (int k = 0; k < nm; ++k)
      if (!placed[static_cast<size_t>(k)] && Along(El(s, members[static_cast<size_t>(k)]), right) < low)
        low = Along(El(s, members[static_cast<size_t>(k)]), right);
    if (nm > 1) pitch = low - refAlong;
  } else if (nm >= 2) {
    int far = 0;
    int64_t high = 1;
    for (int k = 0; k < nm; ++k)
      if (!placed[static_cast<size_t>(k)] && Along(El(s, members[static_cast<size_t>(k)]), right) > high)
        high = Along(El(s, members[static_cast<size_t>(k)]), right), far = k;
    const FreeDataElement& f = El(s, members[static_cast<size_t>(far)]);
    const int64_t end = right ? f.X2 : f.Y2;
    // With the reference at 100, W = 40, three members and a far end of 500, the pitch is (500 -
    // 100 - 40) / 2 = 180: starts 100, 280 and 460, the last ending at 500. The division drops any
    // remainder.
    pitch = (end - refAlong - (right ? r.W : r.H)) / (nm - 1);
  }
  // No record has changed yet, so drawing the members again is enough to back out.
  if (pitch == 0) {
    RedrawMembers(s, members);
    pens.Restore();
    plat::MessageBox(QString::fromUtf8(kAllInOnePlace), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }

  // Room for both snapshots is reserved before the first change; on refusal the elements keep
  // their places.
  if (!undo::ReserveUndo(2) || !undo::PushUndo(s, undo::OpSnapBefore)) {
    RedrawMembers(s, members);
    return;
  }
  // Takes the nearest member not yet placed, so the old order is kept. Placed ones are skipped
  // because their coordinates are already new.
  for (int k = 1; k < nm; ++k) {
    int pick = -1;
    int64_t low = 100000000;
    for (int q = 0; q < nm; ++q) {
      if (placed[static_cast<size_t>(q)]) continue;
      const int64_t v = Along(El(s, members[static_cast<size_t>(q)]), right);
      if (pick < 0 || v < low) low = v, pick = q;
    }
    if (pick < 0) break;
    placed[static_cast<size_t>(pick)] = 1;
    FreeDataElement& m = El(s, members[static_cast<size_t>(pick)]);
    Restyle(m, r);
    Place(m, r, refAlong + k * pitch, right, distribute);
  }
  RedrawMembers(s, members);
  if (kind == 51) {
    const sheets::SheetView& v = sheets::View(s);
    block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  }
  undo::PushUndo(s, undo::OpSnapAfter);
  if (undo::UndoStore.UndoTop != undoTop) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  MarkModified(s);
  // Walls brought into line meet the walls they now come near.
  freeedit::JoinWallsAndRepaint(s);
}

}  // namespace

void ArrangeSameKindRight(int s) { SameKind(s, true, false); }
void ArrangeSameKindDown(int s) { SameKind(s, false, false); }
void DistributeSameKindRight(int s) { SameKind(s, true, true); }
void DistributeSameKindDown(int s) { SameKind(s, false, true); }

}  // namespace freearrange
