/*
 * Turns typed millimetres and degrees into figure geometry and back again. SetupValueInput picks
 * draw or convert mode from the selection, works out the figure kind and its row layout, and fills
 * or empties the boxes; ValueInputOk runs that setup again, checks the typed texts and hands the
 * numbers to DrawMode or ConvertMode. The two sides share Input.ValueInputMode,
 * Input.ValueInputKind and FreeToolCode, so the setup has to run before a conversion. Row numbers
 * are a contract between Rows, Fill and the two modes: a row must mean the same quantity in each
 * of them. The conversion functions at the end hold the scale and origin arithmetic.
 */
#include "free/input/value_input.h"

#include <cmath>
#include <limits>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/input/number_text.h"
#include "free/select/describe.h"
#include "model/selection_state.h"
#include "undo/undo_snapshot.h"

namespace freeinput {
namespace {

using freeedit::Count;
using freeedit::El;

int Cur() { return sheets::Surfaces.CurrentSurface; }

bool Among(int k, std::initializer_list<int> list) {
  for (int v : list)
    if (v == k) return true;
  return false;
}

// The name and availability words end up in the ValueSetup as they stand; layout None is what
// marks a kind as having no numeric input.
struct KindInfo {
  const char* name;
  const char* availability;
  ValueLayout layout;
};

// Kind 0 stands for no tool and no selection. A kind that is not listed falls to the default: no
// name, no rows, and the words for "cannot be entered numerically".
KindInfo InfoOf(int k) {
  const char* ok = "について";
  const char* no = "は数値入力不可";
  switch (k) {
    case 0: return {"", "の選択なし", ValueLayout::None};
    case 1: case 2: return {"直線", ok, ValueLayout::Points};
    case 3: return {"長方形", ok, ValueLayout::Points};
    case 4: return {"角丸長方形", ok, ValueLayout::PointsCorners};
    case 6: case 7: return {"ポリライン", no, ValueLayout::None};
    case 8: return {"スプライン", no, ValueLayout::None};
    case 9: return {"雲形", no, ValueLayout::None};
    case 10: return {"円", ok, ValueLayout::Circle};
    case 11: return {"３点円", no, ValueLayout::None};
    case 12: return {"ベジェ曲線", no, ValueLayout::None};
    case 15: case 17: case 18: return {"円弧", ok, ValueLayout::CircleAngles};
    case 16: return {"３点円弧", no, ValueLayout::None};
    case 19: return {"弦", ok, ValueLayout::CircleAngles};
    case 20: case 21: return {"楕円", ok, ValueLayout::Ellipse};
    case 22: return {"扇形", ok, ValueLayout::CircleAngles};
    case 23: return {"楕円扇", ok, ValueLayout::EllipseAngles};
    case 25: return {"楕円弧", ok, ValueLayout::EllipseAngles};
    case 26: return {"楕円弦", ok, ValueLayout::EllipseAngles};
    case 42: return {"円柱", no, ValueLayout::None};
    case 43: return {"三角形", no, ValueLayout::None};
    case 44: return {"平行四辺形", no, ValueLayout::None};
    case 45: return {"矢印", no, ValueLayout::None};
    case 46: return {"六角形", no, ValueLayout::None};
    case 47: return {"菱形", no, ValueLayout::None};
    case 49: return {"台形", no, ValueLayout::None};
    case 50: return {"文字", no, ValueLayout::None};
    case 51: return {"文章", no, ValueLayout::None};
    case 54: return {"直方体", no, ValueLayout::None};
    case 81: case 82: return {"矢印線", ok, ValueLayout::Points};
    case 103: return {"長方形べた塗り", ok, ValueLayout::Points};
    case 104: return {"角丸長方形べた塗り", ok, ValueLayout::PointsCorners};
    case 109: case 113: return {"ポリラインべた塗り", no, ValueLayout::None};
    case 110: return {"円べた塗り", ok, ValueLayout::Circle};
    case 120: case 121: return {"楕円べた塗り", ok, ValueLayout::Ellipse};
    case 151: return {"弦べた塗り;//ハッチング", ok, ValueLayout::CircleAngles};
    case 152: case 156: return {"楕円ハッチング", ok, ValueLayout::Ellipse};
    case 153: return {"長方形ハッチング", ok, ValueLayout::Points};
    case 154: return {"角丸長方形ハッチング", ok, ValueLayout::PointsCorners};
    case 155: return {"円ハッチング", ok, ValueLayout::Circle};
    case 157: case 170: return {"ポリラインハッチング", no, ValueLayout::None};
    case 158: return {"スプラインハッチング", no, ValueLayout::None};
    case 159: return {"雲形ハッチング", no, ValueLayout::None};
    case 160: return {"扇形べた塗り", ok, ValueLayout::CircleAngles};
    case 166: return {"楕円弦べた塗り;//ハッチング", ok, ValueLayout::EllipseAngles};
    case 168: return {"楕円扇べた塗り;//ハッチング", ok, ValueLayout::EllipseAngles};
    case 171: return {"ベジェハッチング", no, ValueLayout::None};
    default: return {"", no, ValueLayout::None};
  }
}

// Raises a plain layout to its version with corners or angles when the kind or the current tool is
// listed. InfoOf already gives the listed kinds the richer layout, so the difference comes from
// the tool: a selected kind 3 has layout Points, but with tool 4 active it gets PointsCorners. The
// family never changes; a circle layout cannot become an ellipse layout.
ValueLayout WithExtras(ValueLayout l, int kind) {
  const int t = FreeToolCode;
  auto either = [&](std::initializer_list<int> list) { return Among(kind, list) || Among(t, list); };
  if (l == ValueLayout::Points && either({4, 104, 154})) return ValueLayout::PointsCorners;
  if (l == ValueLayout::Circle && either({15, 17, 18, 19, 22, 151, 160})) return ValueLayout::CircleAngles;
  if (l == ValueLayout::Ellipse && either({23, 25, 26, 166, 168})) return ValueLayout::EllipseAngles;
  return l;
}

// Angles sit in rows 3 and 4 for circles but in rows 4 and 5 for ellipses, because an ellipse
// needs row 3 for its second size. Fill, DrawMode and ConvertMode index the rows by the same
// numbers, so a row moved here must be moved there too.
void Rows(ValueSetup& v) {
  auto set = [&](int r, const char* label, const char* unit) { v.rows[static_cast<size_t>(r)] = {true, label, unit}; };
  // Rows the layout does not set stay disabled, and ValueInputOk then ignores whatever text they
  // hold.
  for (ValueRow& r : v.rows) r = {false, "nothing", ""};
  switch (v.layout) {
    case ValueLayout::PointsCorners:
      set(4, "角の幅 Ｘ＝", "mm");
      set(5, "角の幅 Ｙ＝", "mm");
      // The corner rows come on top of the four point rows, so this case must run on into the next
      // one.
      [[fallthrough]];
    case ValueLayout::Points:
      set(0, "開始点 Ｘ＝", "mm");
      set(1, "開始点 Ｙ＝", "mm");
      set(2, "終点    Ｘ＝", "mm");
      set(3, "終点    Ｙ＝", "mm");
      break;
    case ValueLayout::CircleAngles:
      set(3, "開始角 Ｓ＝", "度");
      set(4, "終了角 Ｅ＝", "度");
      [[fallthrough]];
    case ValueLayout::Circle:
      set(0, "中心点 Ｘ＝", "mm");
      set(1, "中心点 Ｙ＝", "mm");
      set(2, "半径    Ｒ＝", "mm");
      break;
    case ValueLayout::Ellipse:
      set(0, "中心点 Ｘ＝", "mm");
      set(1, "中心点 Ｙ＝", "mm");
      set(2, "Ｘ半径  Ｒ＝", "mm");
      set(3, "Ｙ半径  Ｒ＝", "mm");
      break;
    case ValueLayout::EllipseAngles:
      set(0, "中心点 Ｘ＝", "mm");
      set(1, "中心点 Ｙ＝", "mm");
      set(2, "Ｘ径  　Ｒ＝", "mm");
      set(3, "Ｙ径  　Ｒ＝", "mm");
      set(4, "開始角 Ｓ＝", "度");
      set(5, "終了角 Ｅ＝", "度");
      break;
    case ValueLayout::None: break;
  }
}

// The angle of a stored point about a centre, both in millimetres: whole
// degrees 0 .. 360.
int AngleAbout(double cx, double cy, double px, double py) {
  // Sheet Y grows downwards, hence cy - py: a point straight above the centre gives 90, not 270.
  double a = std::atan2(cy - py, px - cx) * 180.0 / M_PI;
  // The shift comes before rounding, so -0.4 becomes 359.6 and is returned as 360, not 0.
  if (a < 0) a += 360;
  return static_cast<int>(Round(a));
}

// Writes the geometry of one element into the box texts, using the row order of Rows. The centre
// is the middle of the bounding box, since circles and ellipses are stored as X1, Y1, X2, Y2 and
// not as centre and radius.
void Fill(ValueSetup& v, int s, const freedata::FreeDataElement& e) {
  auto put = [&](int r, double value) { v.values[static_cast<size_t>(r)] = Format82(value); };
  auto angle = [&](int r, int a) { v.values[static_cast<size_t>(r)] = std::to_string(a); };
  const double x1 = PositionMm(s, e.X1, false), y1 = PositionMm(s, e.Y1, true);
  const double x2 = PositionMm(s, e.X2, false), y2 = PositionMm(s, e.Y2, true);
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  switch (v.layout) {
    case ValueLayout::PointsCorners:
      // Param1 and Param2 hold twice the corner width, so they are halved here and doubled again
      // when typed values are stored.
      put(4, LengthMm(s, e.Param1) / 2);
      put(5, LengthMm(s, e.Param2) / 2);
      [[fallthrough]];
    case ValueLayout::Points:
      put(0, x1);
      put(1, y1);
      put(2, x2);
      put(3, y2);
      break;
    case ValueLayout::CircleAngles:
      // An arc keeps its ends as points, the start in Param1 and Param2 and the end in Param3 and
      // Param4; the angles are derived from them about the centre.
      angle(3, AngleAbout(cx, cy, PositionMm(s, e.Param1, false), PositionMm(s, e.Param2, true)));
      angle(4, AngleAbout(cx, cy, PositionMm(s, e.Param3, false), PositionMm(s, e.Param4, true)));
      [[fallthrough]];
    case ValueLayout::Circle:
      put(0, cx);
      put(1, cy);
      put(2, std::fabs(x2 - x1) / 2);
      break;
    case ValueLayout::EllipseAngles:
      angle(4, AngleAbout(cx, cy, PositionMm(s, e.Param1, false), PositionMm(s, e.Param2, true)));
      angle(5, AngleAbout(cx, cy, PositionMm(s, e.Param3, false), PositionMm(s, e.Param4, true)));
      [[fallthrough]];
    case ValueLayout::Ellipse:
      put(0, cx);
      put(1, cy);
      // These rows show the full extent of the bounding box; ConvertMode reads them the same way
      // and halves them around the centre.
      put(2, std::fabs(x2 - x1));
      put(3, std::fabs(y2 - y1));
      break;
    case ValueLayout::None: break;
  }
}

// The angle rule: beyond 360 reduced (and written back); radians, minus
// 2 pi above 180.
double AngleRadians(std::string& text, double deg) {
  // Exactly 360 is not reduced, and negative angles pass through unchanged.
  if (deg > 360) {
    while (deg > 360) deg -= 360;
    // The text gets the rounded angle while the calculation keeps the fraction: 400.6 is written
    // back as 41 but computed as 40.6.
    text = std::to_string(Round(deg));
  }
  // Worked values: 450 has become 90 and gives pi / 2, 270 gives -pi / 2, and 360 gives 0, the
  // same as a typed 0.
  double th = deg * M_PI / 180.0;
  if (deg > 180) th -= 2 * M_PI;
  return th;
}

// Sixty-four bits wide, so a centre plus a radius cannot overflow before Fits or Narrow deals with
// the result.
struct Point2 {
  int64_t x, y;
};

// The sine is subtracted because Y grows downwards: with r = 100 and th = pi / 2 the point is (cx,
// cy - 100).
Point2 OnCircle(int64_t cx, int64_t cy, int64_t r, double th) {
  return {cx + Round(std::cos(th) * static_cast<double>(r)), cy - Round(std::sin(th) * static_cast<double>(r))};
}

// The end point of an elliptic arc at angle degrees / radians th.
Point2 OnEllipse(int64_t cx, int64_t cy, int64_t a, int64_t b, double deg, double th, bool convert) {
  // The point on a circle of radius a fixes the direction of the ray from the centre; the rest of
  // the function finds where that ray meets the ellipse. With convert set, th alone decides and
  // deg is ignored.
  Point2 p = OnCircle(cx, cy, a, th);
  const int64_t n = Round(convert ? th * 180.0 / M_PI : deg);
  // A vertical ray has no finite slope, so 90 and 270 degrees are answered directly with the top
  // and bottom of the ellipse. In convert mode an angle within one degree of them, after rounding,
  // counts as vertical too.
  if (convert ? std::llabs(n - 90) <= 1 : n == 90) p = {cx, cy - b};
  else if (convert ? std::llabs(n - 270) <= 1 : n == 270) p = {cx, cy + b};
  const bool axis = convert ? (th == M_PI / 2 || th == M_PI || th == 3 * M_PI / 2 || th == 2 * M_PI)
                            : (n == 90 || n == 180 || n == 270 || n == 360);
  // This also keeps the slope below from dividing by zero.
  if (axis || p.x == cx) return p;
  const double m = static_cast<double>(p.y - cy) / static_cast<double>(p.x - cx);
  const double k = static_cast<double>(cy) - m * static_cast<double>(cx);
  const double A2 = static_cast<double>(a) * static_cast<double>(a), B2 = static_cast<double>(b) * static_cast<double>(b);
  const double dcx = static_cast<double>(cx), dcy = static_cast<double>(cy);
  // Putting y = m x + k into the ellipse equation gives A x² - 2 B x + K = 0, so x = (B ± sqrt(B²
  // - A K)) / A. Example with centre (0, 0), a = 200, b = 100 at 45 degrees: m = -1, k = 0, A =
  // 50000, B = 0, K = -400000000, so x is 89 and y is -89.
  const double A = m * m * A2 + B2;
  const double B = B2 * dcx + A2 * m * (dcy - k);
  const double K = B2 * dcx * dcx + A2 * (k - dcy) * (k - dcy) - A2 * B2;
  const double D = B * B - A * K;
  // Without a real root, or with A zero, the circle point is returned and the square root and
  // division are never reached.
  if (D < 0 || A == 0) return p;
  bool plus = false, minus = false;
  if (convert) {
    // The line meets the ellipse twice; the larger root belongs to angles in the right half, the
    // smaller one to the left half.
    plus = (th > 3 * M_PI / 2 && th < 2 * M_PI) || (th > 0 && th < M_PI / 2) || (th > -M_PI / 2 && th < 0);
    minus = (th > M_PI / 2 && th < 3 * M_PI / 2) || (th > -3 * M_PI / 2 && th < -M_PI / 2);
  } else {
    plus = (n > 270 && n < 360) || (n > 0 && n < 90) || (n > -90 && n < 0);
    minus = (n > 90 && n < 270) || (n > -270 && n < -90);
  }
  // Angle 0 lies in neither range, and its circle point (cx + a, cy) is already on the ellipse.
  if (!plus && !minus) return p;
  const int64_t x = Round((B + (plus ? std::sqrt(D) : -std::sqrt(D))) / A);
  return {x, Round(m * static_cast<double>(x) + k)};
}

// The range is symmetric, so the lowest 32-bit value, -2147483648, is refused as well.
bool Fits(int64_t v) { return v >= 0 - 2147483647LL && v <= 2147483647LL; }

// Adds one new element of the current tool's kind from the typed rows. Input that describes no
// figure, such as a zero radius or two equal corners, adds nothing and is not reported.
void DrawMode(std::array<std::string, 6>& t, const std::array<std::optional<double>, 6>& v) {
  const int s = Cur();
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  // A zero on either side of the scale leaves no usable conversion between millimetres and units.
  if (d.ScaleDenominator == 0 || d.ScaleNumerator == 0) return;
  if (Free.InputStep > 0) {
    ToggleBandEverywhere();
    Free.InputStep = 0;
    ClearSheetHint(s);
  }
  // An empty row counts as 0 here, whereas in ConvertMode it means that the quantity stays as it
  // is.
  auto num = [&](int r) { return v[static_cast<size_t>(r)].value_or(0.0); };
  auto pos = [&](int r, bool y) { return PositionUnits(s, num(r), y); };
  auto len = [&](int r) { return LengthUnits(s, num(r)); };
  const int tool = FreeToolCode;
  auto commit = [&](int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p1, int64_t p2, int64_t p3,
                    int64_t p4) {
    // Centre and radius may each fit in 32 bits while their sum does not, so the finished
    // coordinates are checked again. This happens before the selection is cleared, so a refused
    // figure leaves the selection alone.
    for (int64_t w : {x1, y1, x2, y2, p1, p2, p3, p4})
      if (!Fits(w)) return;
    freeedit::ClearSelection(s);
    Commit(s, kind, x1, y1, x2, y2, p1, p2, p3, p4);
  };
  if (Among(tool, {1, 2, 81, 82})) {
    const auto ax = pos(0, false), ay = pos(1, true), bx = pos(2, false), by = pos(3, true);
    if (ax && ay && bx && by) {
      // Tools 1 and 81 demand an exactly horizontal or vertical line: (0, 0) to (50, 0) passes,
      // (0, 0) to (50, 20) and a single point do not. The other two tools refuse just the single
      // point.
      const bool ok = (tool == 1 || tool == 81) ? ((*ax == *bx) != (*ay == *by)) : (*ax != *bx || *ay != *by);
      const bool arrow = tool == 81 || tool == 82;
      // For arrows the second parameter packs two settings: shape 2 with balloon radius 5 is
      // stored as 52.
      if (ok)
        commit(tool, *ax, *ay, *bx, *by, arrow ? Input.ArrowKind : 0,
               arrow ? Input.ArrowShape + 10 * Input.BalloonRadius : 0, arrow ? Input.ArrowLength : 0,
               arrow ? Input.ArrowAngle : 0);
    }
  } else if (Among(tool, {3, 4, 103, 104, 153, 154})) {
    auto ax = pos(0, false), ay = pos(1, true), bx = pos(2, false), by = pos(3, true);
    // Zero width or height is refused before the corners are sorted.
    if (ax && ay && bx && by && *ax != *bx && *ay != *by) {
      // Corners in order, whichever way they were typed.
      if (*ax > *bx) std::swap(ax, bx);
      if (*ay > *by) std::swap(ay, by);
      int64_t c1 = 0, c2 = 0;
      if (Among(tool, {4, 104, 154})) {
        const auto l5 = len(4), l6 = len(5);
        if (!l5 || !l6) return;
        // Doubled in 64 bits, since twice a valid 32-bit length may no longer fit; commit then
        // checks the result.
        c1 = 2 * static_cast<int64_t>(*l5);
        c2 = 2 * static_cast<int64_t>(*l6);
      }
      commit(tool, *ax, *ay, *bx, *by, c1, c2, 0, 0);
    }
  } else if (Among(tool, {10, 15, 17, 18, 19, 22, 110, 151, 155, 160})) {
    const auto cx = pos(0, false), cy = pos(1, true), r = len(2);
    if (cx && cy && r && *r > 0) {
      if (Among(tool, {10, 110, 155})) {
        commit(tool, int64_t{*cx} - *r, int64_t{*cy} - *r, int64_t{*cx} + *r, int64_t{*cy} + *r, 0, 0, 0, 0);
      } else {
        const double s1 = AngleRadians(t[3], num(3)), s2 = AngleRadians(t[4], num(4));
        // Equal angles would leave an arc without extent. The comparison is made after reduction,
        // so 0 with 360, or 90 with 450, is refused too.
        if (s1 != s2) {
          const Point2 a = OnCircle(*cx, *cy, *r, s1), b = OnCircle(*cx, *cy, *r, s2);
          // Tools 17 and 18 produce elements of kind 15; the others store their own code as the
          // kind.
          commit(tool == 17 || tool == 18 ? 15 : tool, int64_t{*cx} - *r, int64_t{*cy} - *r, int64_t{*cx} + *r,
                 int64_t{*cy} + *r, a.x, a.y, b.x, b.y);
        }
      }
    }
  } else if (Among(tool, {20, 21, 23, 25, 26, 120, 152, 156, 166, 168})) {
    const auto cx = pos(0, false), cy = pos(1, true), a = len(2), b = len(3);
    if (cx && cy && a && b && *a > 0 && *b > 0) {
      const int64_t x1 = int64_t{*cx} - *a, y1 = int64_t{*cy} - *b, x2 = int64_t{*cx} + *a, y2 = int64_t{*cy} + *b;
      if (Among(tool, {20, 21, 120, 152, 156})) {
        const int kind = tool == 21 ? 20 : tool == 152 ? 156 : tool;
        // The current tool changes along with the stored kind, while the local copy in tool keeps
        // the old code for the rest of this call.
        if (tool == 21) FreeToolCode = 20;
        commit(kind, x1, y1, x2, y2, 0, 0, 0, 0);
      } else {
        // OnEllipse compares whole degrees with 90, 180, 270 and 360, so it needs the reduced
        // angle: 450 has to arrive as 90.
        auto reduced = [](double deg) {
          while (deg > 360) deg -= 360;
          return deg;
        };
        const double d1 = reduced(num(4)), d2 = reduced(num(5));
        const double s1 = AngleRadians(t[4], num(4)), s2 = AngleRadians(t[5], num(5));
        if (s1 != s2) {
          const Point2 p = OnEllipse(*cx, *cy, *a, *b, d1, s1, false);
          const Point2 q = OnEllipse(*cx, *cy, *a, *b, d2, s2, false);
          commit(tool, x1, y1, x2, y2, p.x, p.y, q.x, q.y);
        }
      }
    }
  }
  // The last element is described, which is the new one if something was committed. Element 0 is
  // never described here, hence the test for more than one.
  if (Count(s) > 1) freeselect::DescribeElement(Count(s) - 1, s);
  Free.InputStep = 0;
}

// Applies the typed rows to the selected elements whose kind is Input.ValueInputKind, leaving the
// quantities of empty rows unchanged. Angle texts above 360 are rewritten in t.
void ConvertMode(std::array<std::string, 6>& t, const std::array<std::optional<double>, 6>& v) {
  const int s = Cur();
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleDenominator == 0 || d.ScaleNumerator == 0) return;
  const int K = Input.ValueInputKind;
  const ValueLayout layout = WithExtras(InfoOf(K).layout, K);
  auto given = [&](int r) { return v[static_cast<size_t>(r)].has_value(); };
  auto pos = [&](int r, bool y) { return given(r) ? PositionUnits(s, *v[static_cast<size_t>(r)], y) : std::nullopt; };
  auto len = [&](int r) { return given(r) ? LengthUnits(s, *v[static_cast<size_t>(r)]) : std::nullopt; };
  // A typed value beyond 32 bits changes nothing.
  for (int r = 0; r < 6; ++r)
    if (given(r) && !pos(r, false) && !pos(r, true) && !len(r)) return;
  const bool snapshot = Free.SelectedCount >= freeedit::kSnapshotThreshold;
  // From the threshold on, one pair of snapshots around the whole loop replaces the before and
  // after records of single elements.
  if (snapshot) undo::PushSnapshot(undo::OpSnapBefore, s, undo::kSnapSelected, 1, nullptr);
  if (K == 21) FreeToolCode = FreeToolCode == 21 ? 20 : FreeToolCode;
  for (int i = 1; i < Count(s); ++i) {
    freedata::FreeDataElement& e = El(s, i);
    if (e.Kind != K || K == 50 || e.State <= 0 || e.State == 10) continue;
    if (!snapshot && undo::ReserveUndo(2)) undo::PushElement(undo::OpElementBefore, s, i);
    if (layout == ValueLayout::Points || layout == ValueLayout::PointsCorners) {
      const auto ax = pos(0, false), ay = pos(1, true), bx = pos(2, false), by = pos(3, true);
      if (K == 1 || K == 81) {
        // A vertical line must stay vertical, so row 0 sets the X of both ends. Two different X
        // values, or two equal Y values that would shrink the line to a point, leave the element
        // untouched.
        if (e.X1 == e.X2) {
          const bool refused = (ax && bx && *ax != *bx) || (ay && by && *ay == *by);
          if (!refused) {
            if (ax) e.X1 = e.X2 = *ax;
            if (ay) e.Y1 = *ay;
            if (by) e.Y2 = *by;
          }
        } else if (e.Y1 == e.Y2) {
          // The same rule with the axes exchanged, for a horizontal line.
          const bool refused = (ay && by && *ay != *by) || (ax && bx && *ax == *bx);
          if (!refused) {
            if (ay) e.Y1 = e.Y2 = *ay;
            if (ax) e.X1 = *ax;
            if (bx) e.X2 = *bx;
          }
        }
      } else if (!(ax && ay && bx && by && *ax == *bx && *ay == *by)) {
        // Reached unless all four values are typed and name one single point. Each given
        // coordinate is stored on its own, so typing just the end X moves that side alone.
        if (ax) e.X1 = *ax;
        if (ay) e.Y1 = *ay;
        if (bx) e.X2 = *bx;
        if (by) e.Y2 = *by;
        if (Among(K, {3, 4, 103, 104, 153, 154})) {
          // Rectangle corners are kept in order.
          if (e.X1 > e.X2) std::swap(e.X1, e.X2);
          if (e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
        }
        if (layout == ValueLayout::PointsCorners) {
          if (const auto c = len(4)) e.Param1 = Narrow(2 * static_cast<int64_t>(*c));
          if (const auto c = len(5)) e.Param2 = Narrow(2 * static_cast<int64_t>(*c));
        }
      }
    } else if (layout == ValueLayout::Circle || layout == ValueLayout::CircleAngles) {
      const bool arc = layout == ValueLayout::CircleAngles;
      if (const auto cx = pos(0, false)) {
        // The offset is old centre minus new centre, and it is subtracted: from centre 500 to a
        // typed 800 it is -300, so an X1 of 400 becomes 700. Arc end points shift by the same
        // amount, which keeps their angles.
        const int64_t dx = (static_cast<int64_t>(e.X1) + e.X2) / 2 - *cx;
        e.X1 = Narrow(e.X1 - dx);
        e.X2 = Narrow(e.X2 - dx);
        if (arc) {
          e.Param1 = Narrow(e.Param1 - dx);
          e.Param3 = Narrow(e.Param3 - dx);
        }
      }
      if (const auto cy = pos(1, true)) {
        const int64_t dy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2 - *cy;
        e.Y1 = Narrow(e.Y1 - dy);
        e.Y2 = Narrow(e.Y2 - dy);
        if (arc) {
          e.Param2 = Narrow(e.Param2 - dy);
          e.Param4 = Narrow(e.Param4 - dy);
        }
      }
      // Computed again after the move, so that a typed radius is laid out around the new centre.
      const int64_t cx = (static_cast<int64_t>(e.X1) + e.X2) / 2, cy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
      if (const auto r = len(2)) {
        e.X1 = Narrow(cx - *r);
        e.Y1 = Narrow(cy - *r);
        e.X2 = Narrow(cx + *r);
        e.Y2 = Narrow(cy + *r);
      }
      if (arc) {
        // Taken from the box as it now stands, so typed angles land on the circle with its new
        // radius.
        const int64_t r2 = (static_cast<int64_t>(e.X2) - e.X1) / 2;
        if (given(3)) {
          const Point2 p = OnCircle(cx, cy, r2, AngleRadians(t[3], *v[3]));
          e.Param1 = Narrow(p.x);
          e.Param2 = Narrow(p.y);
        }
        if (given(4)) {
          const Point2 p = OnCircle(cx, cy, r2, AngleRadians(t[4], *v[4]));
          e.Param3 = Narrow(p.x);
          e.Param4 = Narrow(p.y);
        }
      }
    } else if (layout == ValueLayout::Ellipse || layout == ValueLayout::EllipseAngles) {
      const bool arc = layout == ValueLayout::EllipseAngles;
      // The old centre has to be kept before the box is moved or resized, because the stored arc
      // ends still refer to it.
      const double ocx = (static_cast<double>(e.X1) + e.X2) / 2, ocy = (static_cast<double>(e.Y1) + e.Y2) / 2;
      double th1 = 0, th2 = 0;
      if (arc) {
        // An angle that was not typed is recovered from its stored end point, so that it survives
        // a change of centre or size.
        th1 = given(4) ? AngleRadians(t[4], *v[4]) : std::atan2(ocy - e.Param2, e.Param1 - ocx);
        th2 = given(5) ? AngleRadians(t[5], *v[5]) : std::atan2(ocy - e.Param4, e.Param3 - ocx);
      }
      if (const auto cx = pos(0, false)) {
        const int64_t dx = (static_cast<int64_t>(e.X1) + e.X2) / 2 - *cx;
        e.X1 = Narrow(e.X1 - dx);
        e.X2 = Narrow(e.X2 - dx);
      }
      if (const auto cy = pos(1, true)) {
        const int64_t dy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2 - *cy;
        e.Y1 = Narrow(e.Y1 - dy);
        e.Y2 = Narrow(e.Y2 - dy);
      }
      if (const auto w3 = len(2)) {
        // The typed length is the full width: 400 units reach 200 to either side of the centre.
        const int64_t hx = Round(*w3 / 2.0), cx = (static_cast<int64_t>(e.X1) + e.X2) / 2;
        e.X1 = Narrow(cx - hx);
        e.X2 = Narrow(cx + hx);
      }
      if (const auto w4 = len(3)) {
        const int64_t hy = Round(*w4 / 2.0), cy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
        e.Y1 = Narrow(cy - hy);
        e.Y2 = Narrow(cy + hy);
      }
      if (arc) {
        const int64_t cx = (static_cast<int64_t>(e.X1) + e.X2) / 2, cy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
        const int64_t hx = std::llabs(static_cast<int64_t>(e.X2) - e.X1) / 2;
        const int64_t hy = std::llabs(static_cast<int64_t>(e.Y2) - e.Y1) / 2;
        // Both ends are recomputed even when no angle was typed, since a changed width or height
        // moves the points where the rays meet the ellipse.
        const Point2 p = OnEllipse(cx, cy, hx, hy, 0, th1, true), q = OnEllipse(cx, cy, hx, hy, 0, th2, true);
        e.Param1 = Narrow(p.x);
        e.Param2 = Narrow(p.y);
        e.Param3 = Narrow(q.x);
        e.Param4 = Narrow(q.y);
      }
    }
    sheets::Doc(s).Modified = true;
    if (!snapshot) undo::PushElement(undo::OpElementAfter, s, i);
  }
  if (snapshot) undo::PushSnapshot(undo::OpSnapAfter, s, undo::kSnapSelected, 1, nullptr);
  // Raised once after the loop and not per element, so the loop itself never splits the change
  // into several groups.
  undo::UndoStore.UndoGroupId += 1;
  const int saved = sheets::Surfaces.CurrentSurface;
  for (int i = 1; i <= 4; ++i)
    if (SameDrawing(i, s)) {
      // Each window showing this drawing is made current while it is repainted; the saved number
      // is put back afterwards, because Cur() reads this same variable.
      sheets::Surfaces.CurrentSurface = i;
      block::RepaintSheet(i, sheets::View(i).ClientHeight, sheets::View(i).ClientWidth);
    }
  sheets::Surfaces.CurrentSurface = saved;
  freeselect::DescribeElement(freeedit::Edit.LastPickedElement, s);
}

}  // namespace

// At scale 1 : 1, three times kBlockPitch units from the origin give 30 mm; at 1 : 50 the same
// distance gives 1500 mm. The product is formed in 64 bits, and a zero numerator yields 0 instead
// of a division by zero.
double PositionMm(int s, int64_t v, bool yAxis) {
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleNumerator == 0) return 0;
  const int64_t origin = yAxis ? d.CoordOriginY : d.CoordOriginX;
  return static_cast<double>((v - origin) * 10 * d.ScaleDenominator) / d.ScaleNumerator / kBlockPitch;
}

// The same scaling without the origin, for radii, widths and corner sizes, which do not depend on
// where the figure lies.
double LengthMm(int s, int64_t v) {
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleNumerator == 0) return 0;
  return static_cast<double>(v * 10 * d.ScaleDenominator) / d.ScaleNumerator / kBlockPitch;
}

// The inverse of LengthMm, rounded to whole units. No value comes back for a zero denominator or a
// result outside 32 bits.
std::optional<int32_t> LengthUnits(int s, double mm) {
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleDenominator == 0) return std::nullopt;
  const double u = std::nearbyint(mm * kBlockPitch * d.ScaleNumerator / d.ScaleDenominator / 10);
  // The test must precede the cast, as converting an out-of-range double to an integer is
  // undefined. NaN would slip through both comparisons, hence isfinite.
  if (!std::isfinite(u) || u > std::numeric_limits<int32_t>::max() || u < std::numeric_limits<int32_t>::min())
    return std::nullopt;
  return static_cast<int32_t>(u);
}

// The inverse of PositionMm. The origin is added before rounding and the range test, so a distance
// that fits can still be refused when the origin pushes it out of range.
std::optional<int32_t> PositionUnits(int s, double mm, bool yAxis) {
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleDenominator == 0) return std::nullopt;
  const double u =
      std::nearbyint(mm * kBlockPitch * d.ScaleNumerator / d.ScaleDenominator / 10 + (yAxis ? d.CoordOriginY : d.CoordOriginX));
  if (!std::isfinite(u) || u > std::numeric_limits<int32_t>::max() || u < std::numeric_limits<int32_t>::min())
    return std::nullopt;
  return static_cast<int32_t>(u);
}

// Besides returning the setup, this stores mode and kind in Input and may change FreeToolCode, so
// calling it is not a mere query.
ValueSetup SetupValueInput() {
  ValueSetup v;
  const int s = Cur();
  // Without a valid surface or allocated storage the default setup is returned, with no rows
  // enabled, and Input keeps its earlier values.
  if (!sheets::ValidSurface(s) || !freeedit::St().Allocated()) return v;
  bool sameKind = false;
  int refKind = -1;
  if (Free.SelectedCount >= 2) {
    sameKind = true;
    // Looks for a second kind among the selected elements and stops at the first mismatch. The
    // index starts at 1, as in ConvertMode, so element 0 is left out.
    for (int i = 1; i < Count(s); ++i) {
      if (El(s, i).State <= 0) continue;
      if (refKind < 0) refKind = El(s, i).Kind;
      else if (El(s, i).Kind != refKind) {
        sameKind = false;
        break;
      }
    }
    // If the count claims a selection but no selected element is found, there is no kind to
    // convert.
    if (refKind < 0) sameKind = false;
  }
  const int e = freeselect::Selection.ValueInputElement;
  // The remembered index may be out of range or name a deleted element, so it is checked before El
  // is read through it.
  const bool one = Free.SelectedCount == 1 && e > 0 && e < Count(s) && !El(s, e).Deleted();
  v.mode = one || sameKind ? 1 : 0;
  Input.ValueInputMode = v.mode;
  // The tool decides the kind unless a single element or a selection of one kind overrides it.
  v.kind = FreeToolCode >= 1 ? FreeToolCode : 0;
  if (one) v.kind = El(s, e).Kind;
  else if (sameKind) v.kind = refKind;
  Input.ValueInputKind = v.kind;
  const KindInfo info = InfoOf(v.kind);
  v.kindName = info.name;
  v.availability = info.availability;
  v.layout = WithExtras(info.layout, v.kind);
  if (FreeToolCode == 121 && v.layout != ValueLayout::None) FreeToolCode = 120;
  Rows(v);
  if (v.layout == ValueLayout::None) {
    for (auto& t : v.values) t = std::string();
  } else if (one) {
    Fill(v, s, El(s, e));
  } else if (Free.SelectedCount >= 2) {
    // Several elements have no common values to show, so the enabled boxes are emptied; disabled
    // rows stay without a value.
    for (int r = 0; r < 6; ++r)
      if (v.rows[static_cast<size_t>(r)].enabled) v.values[static_cast<size_t>(r)] = std::string();
  }
  return v;
}

// All checks finish before a mode runs, so a refused row leaves the elements untouched.
int ValueInputOk(std::array<std::string, 6>& texts, bool& tooLong) {
  // The rows of the layout; the mode stays as the mode buttons left it.
  const int mode = Input.ValueInputMode;
  // Refreshes Input.ValueInputKind, which ConvertMode relies on, but also overwrites the mode from
  // the selection; hence the saving and restoring around it.
  const ValueSetup setup = SetupValueInput();
  Input.ValueInputMode = mode;
  tooLong = false;
  // The limit counts bytes, not characters: 12345.678 has nine and passes, -12345.678 has ten and
  // is refused. A full-width character takes two bytes in CP932.
  for (int r = 0; r < 6; ++r)
    if (setup.rows[static_cast<size_t>(r)].enabled && texts[static_cast<size_t>(r)].size() > 9) {
      tooLong = true;
      return r + 1;
    }
  std::array<std::optional<double>, 6> values;
  for (int r = 0; r < 6; ++r) {
    // An empty text stays without a value instead of becoming 0, which lets each mode give it its
    // own meaning.
    if (!setup.rows[static_cast<size_t>(r)].enabled || texts[static_cast<size_t>(r)].empty()) continue;
    values[static_cast<size_t>(r)] = ParseNumber(texts[static_cast<size_t>(r)]);
    // Text that is not a number is refused with tooLong still false, which tells this case from
    // the length check.
    if (!values[static_cast<size_t>(r)]) return r + 1;
  }
  if (Input.ValueInputMode == 1) ConvertMode(texts, values);
  else DrawMode(texts, values);
  return 0;
}

}  // namespace freeinput
