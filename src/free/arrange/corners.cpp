// Rounded corners: rectangles, orthogonal polylines and the corner of two
// selected lines.
#include "free/arrange/corners.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "block/sheet_pens.h"
#include "free/arrange/arrange_common.h"
#include "free/arrange/arrow_keys.h"
#include "model/command_state.h"
#include "model/free_mode_state.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

namespace freearrange {

namespace {

using freeinput::Free;

// One command: a single undo reservation for everything it may record,
// one undo group, the pen colour put back and the drawing marked modified
// when it changed an element.
class CornerCommand {
 public:
  explicit CornerCommand(int s);
  ~CornerCommand();
  CornerCommand(const CornerCommand&) = delete;
  CornerCommand& operator=(const CornerCommand&) = delete;
  bool Ready() const { return ready_; }
  void Changed() { changed_ = true; }
  int Radius() const { return radius_; }

 private:
  int s_, top_, pen_, radius_;
  bool ready_ = false, changed_ = false;
};

bool PlainBoxKind(int k) { return k == 3 || k == 103 || k == 105 || k == 153; }
bool RoundBoxKind(int k) { return k == 4 || k == 104 || k == 106 || k == 154; }
// A table is a rectangle record too; it is never rounded.
bool Roundable(const FreeDataElement& e, bool plainToo) {
  return e.State == 1 && !freeedit::IsTable(e) && (RoundBoxKind(e.Kind) || (plainToo && PlainBoxKind(e.Kind)));
}

// Box records that one rounded-rectangle step records as a snapshot pair
// instead of element pairs.
constexpr int kSnapshotBoxes = 10;

int RecordBound(int s) {
  int boxes = 0, curveRows = 0;
  const int n = ScanEnd(s);
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& e = El(s, i);
    if (Roundable(e, true)) ++boxes;
    if (e.State == 1 && e.Kind == 12) ++curveRows;
  }
  const int boxRecords = boxes >= kSnapshotBoxes ? 2 : 2 * boxes;
  return 2 + boxRecords + curveRows + 8 + 6;
}

CornerCommand::CornerCommand(int s)
    : s_(s), top_(undo::UndoStore.UndoTop), pen_(block::SheetPens.SheetPenColorIndex),
      radius_(app::Commands.CornerRadius) {
  ready_ = CommandSurface(s) && undo::ReserveUndo(RecordBound(s));
  top_ = undo::UndoStore.UndoTop;
}

CornerCommand::~CornerCommand() {
  if (!ready_) return;
  if (undo::UndoStore.UndoTop != top_) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  block::SetSheetPenColor(pen_);
  if (changed_) MarkModified(s_);
}

int32_t TwiceRadius(int R) { return Clamp32(2 * int64_t{R}); }

void PushPair(int s, int i, const FreeDataElement& before) {
  undo::PushElementCopy(undo::OpElementBefore, s, i, before);
  FreeDataElement after = El(s, i);
  after.State = 0;
  undo::PushElementCopy(undo::OpElementAfter, s, i, after);
}

// The single selected orthogonal polyline takes the radius at its first
// vertex. True when it applied (the command then does nothing else).
bool PolylineStep(int s, CornerCommand& cmd) {
  if (Free.SelectedCount != 1) return false;
  const int e = ArrowKeyElement(s);
  if (e <= 0) return false;
  const int k = El(s, e).Kind;
  if (k != 6 && k != 109 && k != 170) return false;
  const int first = std::max(1, e - El(s, e).Param1 + 1);
  freeedit::Draw(s, e, 0, 1);
  const FreeDataElement before = El(s, first);
  (k == 170 ? El(s, first).Param4 : El(s, first).Param3) = cmd.Radius();
  PushPair(s, first, before);
  freeedit::Draw(s, e, 1, 1);
  cmd.Changed();
  return true;
}

// Every selected rounded rectangle takes the radius (plain rectangles are
// rounded first when plainToo); a radius of 0 makes them plain again.
void RoundedRectStep(int s, CornerCommand& cmd, bool plainToo) {
  std::vector<int> boxes;
  const int n = ScanEnd(s);
  const int R = cmd.Radius();
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& e = El(s, i);
    if (!Roundable(e, plainToo)) continue;
    // A rounded rectangle of this radius already stays as it is.
    if (RoundBoxKind(e.Kind) && R != 0 && e.Param1 == TwiceRadius(R) && e.Param2 == TwiceRadius(R)) continue;
    boxes.push_back(i);
  }
  if (boxes.empty()) return;
  const bool snapshot = static_cast<int>(boxes.size()) >= kSnapshotBoxes;
  if (snapshot && !undo::PushUndo(s, undo::OpSnapBefore)) return;
  const bool one = Free.SelectedCount == 1;
  for (int i : boxes) {
    FreeDataElement& e = El(s, i);
    const FreeDataElement before = e;
    if (one) freeedit::Draw(s, i, 10, 0);
    freeedit::Draw(s, i, 0, 1);
    if (PlainBoxKind(e.Kind)) e.Kind = static_cast<uint8_t>(e.Kind + 1);
    e.Param1 = e.Param2 = TwiceRadius(R);
    if (R == 0) e.Kind = static_cast<uint8_t>(e.Kind - 1);
    if (one) {
      freeedit::Draw(s, i, 10, 1);
    } else {
      block::SetSheetPenColor(2);
      freeedit::Draw(s, i, 2, 1);
    }
    if (!snapshot) PushPair(s, i, before);
  }
  if (snapshot) undo::PushUndo(s, undo::OpSnapAfter);
  cmd.Changed();
}

bool Vertical(const FreeDataElement& e) { return e.X1 == e.X2; }
bool Horizontal(const FreeDataElement& e) { return e.Y1 == e.Y2; }

// The first two selected elements that pass `take` and whether a third one does.
template <class Take>
void FirstTwo(int s, Take take, int& a, int& b, bool& third) {
  a = b = 0;
  third = false;
  const int n = ScanEnd(s);
  for (int i = 1; i < n; ++i) {
    if (!take(El(s, i))) continue;
    if (!a) a = i;
    else if (!b) b = i;
    else {
      third = true;
      return;
    }
  }
}

int FirstOf(int s, int kind) {
  const int n = ScanEnd(s);
  for (int i = 1; i < n; ++i)
    if (El(s, i).State == 1 && El(s, i).Kind == kind && El(s, i).GroupNo == 0) return i;
  return 0;
}

int64_t Round(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// Where the line through a meets the line through b (neither vertical
// nor horizontal, not parallel).
void Intersection(const FreeDataElement& a, const FreeDataElement& b, int64_t& X, int64_t& Y) {
  const double s1 = double(int64_t{a.Y2} - a.Y1) / double(int64_t{a.X2} - a.X1);
  const double s2 = double(int64_t{b.Y2} - b.Y1) / double(int64_t{b.X2} - b.X1);
  X = Round((s1 * a.X1 - s2 * b.X1 - a.Y1 + b.Y1) / (s1 - s2));
  const double k1 = double(int64_t{a.X2} - a.X1) / double(int64_t{a.Y2} - a.Y1);
  const double k2 = double(int64_t{b.X2} - b.X1) / double(int64_t{b.Y2} - b.Y1);
  Y = Round((k1 * a.Y1 - k2 * b.Y1 + b.X1 - a.X1) / (k1 - k2));
}

// The near end of a line moves to the radius from the corner, along the
// line; (nx, ny) is where it went, (hx, hy) the point at half the radius.
struct Cut {
  int64_t nx = 0, ny = 0, hx = 0, hy = 0;
};
Cut CutFreeLine(FreeDataElement& e, int64_t X, int64_t Y, int R) {
  const bool firstNear = std::llabs(X - e.X1) < std::llabs(X - e.X2);
  const double t = std::atan2(double(int64_t{e.Y1} - e.Y2), double(int64_t{e.X2} - e.X1));
  const int64_t c = Round(R * std::cos(t)), sn = Round(R * std::sin(t));
  const int64_t c2 = Round(R * std::cos(t) / 2), s2 = Round(R * std::sin(t) / 2);
  Cut k;
  if (firstNear) {
    k = {X + c, Y - sn, X + c2, Y - s2};
    e.X1 = Clamp32(k.nx), e.Y1 = Clamp32(k.ny);
  } else {
    k = {X - c, Y + sn, X - c2, Y + s2};
    e.X2 = Clamp32(k.nx), e.Y2 = Clamp32(k.ny);
  }
  return k;
}

// Two selected lines of which at least one is a free line: cut back and
// joined by a four-point curve.
void FreeCornerPart(int s, CornerCommand& cmd);
// Two selected horizontal and vertical lines: cut back and joined by an arc.
void LineCornerPart(int s, CornerCommand& cmd);

void FreeCornerPart(int s, CornerCommand& cmd) {
  int a = 0, b = 0;
  bool third = false;
  FirstTwo(s, [](const FreeDataElement& e) { return e.State == 1 && (e.Kind == 1 || e.Kind == 2); }, a, b, third);
  if (a && b && El(s, a).Kind == 1 && El(s, b).Kind == 1) return LineCornerPart(s, cmd);
  if (!a || !b || third) return;
  if ((Vertical(El(s, a)) && Vertical(El(s, b))) || (Horizontal(El(s, a)) && Horizontal(El(s, b)))) return;
  FreeDataElement L1 = El(s, a), L2 = El(s, b);
  const FreeDataElement before1 = L1, before2 = L2;
  for (FreeDataElement* L : {&L1, &L2}) {
    if (L->Kind == 1) L->Kind = 2;
    if (L->X1 == L->X2) L->X1 += 1;
    if (L->Y1 == L->Y2) L->Y1 += 1;
  }
  // Parallel lines have no corner: they are left as they are.
  const int64_t cross = (int64_t{L1.X2} - L1.X1) * (int64_t{L2.Y2} - L2.Y1) -
                        (int64_t{L1.Y2} - L1.Y1) * (int64_t{L2.X2} - L2.X1);
  if (cross == 0) return;
  const int R = cmd.Radius();
  const int row = Count(s);
  const bool curve = R != 0 && freeedit::RoomFor(s, 4);
  freeedit::Draw(s, a, 0, 1);
  freeedit::Draw(s, b, 0, 1);
  int64_t X = 0, Y = 0;
  Intersection(L1, L2, X, Y);
  const Cut c1 = CutFreeLine(L1, X, Y, R), c2 = CutFreeLine(L2, X, Y, R);
  El(s, a) = L1;
  El(s, b) = L2;
  PushPair(s, a, before1);
  PushPair(s, b, before2);
  if (curve) {
    // The new near ends of the two lines and the two half points between.
    const int64_t xs[4] = {c1.nx, c1.hx, c2.hx, c2.nx}, ys[4] = {c1.ny, c1.hy, c2.hy, c2.ny};
    for (int k = 0; k < 4; ++k) {
      FreeDataElement c = before1;
      c.Kind = 12;
      c.X1 = Clamp32(xs[k]), c.Y1 = Clamp32(ys[k]);
      c.X2 = c.Y2 = 0;
      c.Param1 = k + 1;
      c.Param2 = 4;
      c.Param3 = c.Param4 = 0;
      El(s, row + k) = c;
    }
    for (int k = 0; k < 4; ++k) undo::PushRecord(static_cast<uint32_t>(row), undo::OpElementAdded, s, El(s, row + k));
    Count(s) = row + 4;
  }
  block::SetSheetPenColor(2);
  freeedit::Draw(s, a, 2, 1);
  freeedit::Draw(s, b, 2, 1);
  if (curve) freeedit::Draw(s, row, 2, 1);
  cmd.Changed();
}

struct LineCorner {
  int v = 0, h = 0;  // the vertical and the horizontal line's rows after the exchange
  FreeDataElement beforeV, beforeH;
};

// Puts the corners of both lines in order and the vertical line at the
// lower row; keeps the rows as they were for the records.
LineCorner OrderLines(int s, int a, int b) {
  LineCorner lc;
  lc.beforeV = El(s, a);
  lc.beforeH = El(s, b);
  for (int i : {a, b}) {
    FreeDataElement& e = El(s, i);
    if (e.X1 > e.X2) std::swap(e.X1, e.X2);
    if (e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
  }
  if (!Vertical(El(s, a))) std::swap(El(s, a), El(s, b));
  lc.v = a;
  lc.h = b;
  return lc;
}

// Cuts the two lines back from the corner by R and sets the arc's square
// and end points.
void CutLines(FreeDataElement& V, FreeDataElement& H, FreeDataElement& arc, int R) {
  const int64_t X = V.X1, Y = H.Y1;
  const bool left = std::llabs(X - H.X1) < std::llabs(X - H.X2);
  const bool top = std::llabs(Y - V.Y1) < std::llabs(Y - V.Y2);
  const int64_t r = R;
  int64_t ax1, ay1, ax2, ay2, sx, sy, ex, ey;
  if (left) H.X1 = Clamp32(X + r);
  else H.X2 = Clamp32(X - r);
  if (top) V.Y1 = Clamp32(Y + r);
  else V.Y2 = Clamp32(Y - r);
  if (left && top) ax1 = X, ay1 = Y, ax2 = X + 2 * r, ay2 = Y + 2 * r, sx = X + r, sy = Y, ex = X, ey = Y + r;
  else if (left) ax1 = X, ay1 = Y - 2 * r, ax2 = X + 2 * r, ay2 = Y, sx = X, sy = Y - r, ex = X + r, ey = Y;
  else if (top) ax1 = X - 2 * r, ay1 = Y, ax2 = X, ay2 = Y + 2 * r, sx = X, sy = Y + r, ex = X - r, ey = Y;
  else ax1 = X - 2 * r, ay1 = Y - 2 * r, ax2 = X, ay2 = Y, sx = X - r, sy = Y, ex = X, ey = Y - r;
  arc.X1 = Clamp32(ax1), arc.Y1 = Clamp32(ay1), arc.X2 = Clamp32(ax2), arc.Y2 = Clamp32(ay2);
  arc.Param1 = Clamp32(sx), arc.Param2 = Clamp32(sy), arc.Param3 = Clamp32(ex), arc.Param4 = Clamp32(ey);
}

bool TwoAxisLines(int s, int a, int b) {
  if (!a || !b) return false;
  const FreeDataElement &A = El(s, a), &B = El(s, b);
  if ((Vertical(A) && Vertical(B)) || (Horizontal(A) && Horizontal(B))) return false;
  // One of them must be vertical and the other horizontal.
  return (Vertical(A) && Horizontal(B)) || (Horizontal(A) && Vertical(B));
}

void LineCornerPart(int s, CornerCommand& cmd) {
  int a = 0, b = 0;
  bool third = false;
  FirstTwo(s, [](const FreeDataElement& e) { return e.State == 1 && e.Kind == 1; }, a, b, third);
  if (third || !TwoAxisLines(s, a, b)) return;
  for (int m : SurfacesSharingFile(s)) {
    freeedit::Draw(m, a, 0, 1);
    freeedit::Draw(m, b, 0, 1);
  }
  const LineCorner lc = OrderLines(s, a, b);
  const int R = cmd.Radius();
  const int row = Count(s);
  const bool arc = R != 0 && freeedit::RoomFor(s, 1);
  FreeDataElement A = El(s, lc.v);
  A.Kind = 15;
  CutLines(El(s, lc.v), El(s, lc.h), A, R);
  PushPair(s, lc.v, lc.beforeV);
  PushPair(s, lc.h, lc.beforeH);
  if (arc) {
    El(s, row) = A;
    undo::PushElement(undo::OpElementAdded, s, row);
    Count(s) = row + 1;
  }
  block::SetSheetPenColor(2);
  freeedit::Draw(s, lc.v, 2, 1);
  freeedit::Draw(s, lc.h, 2, 1);
  if (arc) freeedit::Draw(s, row, 2, 1);
  cmd.Changed();
}

// The arc corner of two horizontal and vertical lines takes the radius.
void ArcCornerPart(int s, CornerCommand& cmd) {
  int others = 0;
  const int n = ScanEnd(s);
  for (int i = 1; i < n; ++i) others += El(s, i).State == 1 && !RoundBoxKind(El(s, i).Kind);
  if (others > 3) return;
  int a = 0, b = 0;
  bool third = false;
  FirstTwo(s, [](const FreeDataElement& e) { return e.State == 1 && e.Kind == 1 && e.GroupNo == 0; }, a, b, third);
  if (!TwoAxisLines(s, a, b)) return;
  const int arc = FirstOf(s, 15);
  if (!arc) return LineCornerPart(s, cmd);
  const FreeDataElement beforeArc = El(s, arc);
  const LineCorner lc = OrderLines(s, a, b);
  const int R = cmd.Radius();
  CutLines(El(s, lc.v), El(s, lc.h), El(s, arc), R);
  if (R == 0) El(s, arc).Kind = 0;  // the corner is square again: the arc is no longer drawn
  // A corner of this radius already stays as it is; otherwise the old
  // figures are erased before the new ones are drawn.
  const FreeDataElement nowV = El(s, lc.v), nowH = El(s, lc.h), nowArc = El(s, arc);
  if (nowV == lc.beforeV && nowH == lc.beforeH && nowArc == beforeArc) return;
  El(s, a) = lc.beforeV, El(s, b) = lc.beforeH, El(s, arc) = beforeArc;
  freeedit::Draw(s, a, 0, 1);
  freeedit::Draw(s, b, 0, 1);
  freeedit::Draw(s, arc, 0, 1);
  El(s, lc.v) = nowV, El(s, lc.h) = nowH, El(s, arc) = nowArc;
  PushPair(s, lc.v, lc.beforeV);
  PushPair(s, lc.h, lc.beforeH);
  PushPair(s, arc, beforeArc);
  block::SetSheetPenColor(2);
  freeedit::Draw(s, lc.v, 2, 1);
  freeedit::Draw(s, lc.h, 2, 1);
  freeedit::Draw(s, arc, 2, 1);
  cmd.Changed();
}

// A rounded free-line corner: its curve goes, a new one of the radius comes.
void RedoFreeCorner(int s, CornerCommand& cmd) {
  int a = 0, b = 0;
  bool third = false;
  FirstTwo(s, [](const FreeDataElement& e) { return e.State == 1 && e.Kind == 2 && e.GroupNo == 0; }, a, b, third);
  if (!a || !b) return;
  if ((Vertical(El(s, a)) && Vertical(El(s, b))) || (Horizontal(El(s, a)) && Horizontal(El(s, b)))) return;
  if (FirstOf(s, 12)) {
    // A corner already cut back by this radius keeps its curve.
    const FreeDataElement &L1 = El(s, a), &L2 = El(s, b);
    const bool slanted = !Vertical(L1) && !Vertical(L2) && !Horizontal(L1) && !Horizontal(L2);
    const int64_t cross = (int64_t{L1.X2} - L1.X1) * (int64_t{L2.Y2} - L2.Y1) -
                          (int64_t{L1.Y2} - L1.Y1) * (int64_t{L2.X2} - L2.X1);
    if (slanted && cross != 0 && cmd.Radius() != 0) {
      int64_t X = 0, Y = 0;
      Intersection(L1, L2, X, Y);
      auto nearDistance = [&](const FreeDataElement& e) {
        const bool first = std::llabs(X - e.X1) < std::llabs(X - e.X2);
        return std::hypot(double((first ? e.X1 : e.X2) - X), double((first ? e.Y1 : e.Y2) - Y));
      };
      if (std::fabs(nearDistance(L1) - cmd.Radius()) <= 1.5 && std::fabs(nearDistance(L2) - cmd.Radius()) <= 1.5)
        return;
    }
    const int n = ScanEnd(s);
    for (int i = 1; i < n; ++i) {
      FreeDataElement& e = El(s, i);
      if (e.State != 1 || e.Kind != 12) continue;
      if (e.Param1 == 1) freeedit::Draw(s, i, 0, 1);
      undo::PushElement(undo::OpElementDeleted, s, i);
      e.State = -1;
      cmd.Changed();
    }
  }
  FreeCornerPart(s, cmd);
}

}  // namespace

void RoundCorners(int s) {
  CornerCommand cmd(s);
  if (!cmd.Ready() || PolylineStep(s, cmd)) return;
  RoundedRectStep(s, cmd, true);
  FreeCornerPart(s, cmd);
}

void RoundLineCorner(int s) {
  CornerCommand cmd(s);
  if (!cmd.Ready() || PolylineStep(s, cmd)) return;
  RoundedRectStep(s, cmd, true);
  LineCornerPart(s, cmd);
}

void ApplyCornerRadius(int s) {
  CornerCommand cmd(s);
  if (!cmd.Ready()) return;
  RedoFreeCorner(s, cmd);
  if (PolylineStep(s, cmd)) return;
  RoundedRectStep(s, cmd, false);
  ArcCornerPart(s, cmd);
}

void ReroundFreeCorner(int s) {
  CornerCommand cmd(s);
  if (!cmd.Ready()) return;
  RedoFreeCorner(s, cmd);
}

}  // namespace freearrange
