// With slanted lines: a straight double line meeting a slanted one, two
// slanted double lines, a single straight line with a slanted one, and two
// slanted lines. Meeting points are taken on the lines extended; one that
// does not exist (parallel lines) or lies off any sheet leaves the plan
// unapplied instead of moving ends to a made-up point.
#include <optional>

#include "free/geometry/line_meeting.h"
#include "free/lineproc/envelope/envelope_patterns.h"

namespace lineproc::envelope {
namespace {

// The farthest a moved end may go: what the element store takes.
constexpr int64_t kReach = 900000;

bool Usable(const std::optional<int64_t>& v) { return v && *v >= -kReach && *v <= kReach; }

// The x at which s reaches height y (the caller has made sure s is not
// horizontal); marks the plan unusable when there is none.
int64_t XAt(const Line& s, int64_t y, Plan& plan) {
  const std::optional<int64_t> x = freegeom::LineXAtY(s.x1, s.y1, s.x2, s.y2, y);
  if (!Usable(x)) {
    // The work goes on with 0 after a failure, so the caller must look at plan.ok before it uses a
    // moved end. Nothing here sets the flag back to true.
    plan.ok = false;
    return 0;
  }
  return *x;
}
// The same for the height of s at a given x, so here s must not be vertical; the vertical branches
// of StraightDoubleSlantedCode and StraightSlantedCode turn such lines away with kStop.
int64_t YAt(const Line& s, int64_t x, Plan& plan) {
  const std::optional<int64_t> y = freegeom::LineYAtX(s.x1, s.y1, s.x2, s.y2, x);
  if (!Usable(y)) {
    plan.ok = false;
    return 0;
  }
  return *y;
}

struct Point {
  int64_t x = 0, y = 0;
  bool ok = false;
};
Point Meet(const Line& a, const Line& b) {
  Point p;
  if (freegeom::LinesParallel(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2)) return p;
  const std::optional<int64_t> x = freegeom::LineIntersectionX(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
  const std::optional<int64_t> y = freegeom::LineIntersectionY(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
  // One coordinate out of reach spoils the whole point, so no caller gets a good coordinate beside
  // a bad one.
  if (!Usable(x) || !Usable(y)) return p;
  p = {*x, *y, true};
  return p;
}

void SetEnd1(Line& l, int64_t x, int64_t y) { l.x1 = x, l.y1 = y; }
void SetEnd2(Line& l, int64_t x, int64_t y) { l.x2 = x, l.y2 = y; }
void SetEnd1(Line& l, const Point& p, Plan& plan) {
  // The end is written even when p is not ok, and then becomes 0, 0; plan.ok alone tells that the
  // line is not to be used.
  if (!p.ok) plan.ok = false;
  SetEnd1(l, p.x, p.y);
}
void SetEnd2(Line& l, const Point& p, Plan& plan) {
  if (!p.ok) plan.ok = false;
  SetEnd2(l, p.x, p.y);
}
// A slanted piece from p to the line's end 2 as it was.
void AddFrom(Plan& plan, const Point& p, const Line& old) {
  // old has to be a copy made before end 2 was moved, or the piece would run to the meeting point
  // and the rest of the line would be lost.
  if (!p.ok) plan.ok = false;
  Add(plan, 2, p.x, p.y, old.x2, old.y2);
}

// End 1 has to be the left or upper one, and an end on the border is not past it: in a window from
// 0 to 50, -5 to 60 reaches across but 60 to -5 does not.
bool Reaches(const Window& w, int64_t a1, int64_t a2, bool alongX) {
  return alongX ? a1 < w.left && a2 > w.right : a1 < w.top && a2 > w.bottom;
}

}  // namespace

// The code is 80 plus 0, 1 or 2 for left ends in the window, right ends in it or lines running
// across, plus 0, 3 or 6 for the slanted pair's end 2 in it, end 1 in it or passing. Right ends
// with end 1 give 80 + 1 + 3 = 84. With no match the code handed in comes back.
int StraightDoubleSlantedCode(const Input& in, int code, bool horizontal) {
  const Window& w = in.w;
  const Line &S1 = in.S[0], &S2 = in.S[1];
  if (horizontal) {
    if (S1.y1 == S1.y2 || S2.y1 == S2.y2) return kStop;
    const Line &H1 = in.H[0], &H2 = in.H[1];
    const bool sUp = w.InY(S1.y2) && w.InY(S2.y2), sDown = w.InY(S1.y1) && w.InY(S2.y1);
    const bool sPass = Reaches(w, S1.y1, S1.y2, false) && Reaches(w, S2.y1, S2.y2, false);
    if (w.InX(H1.x1) && w.InX(H2.x1)) {
      if (sUp) code = 80;
      if (sDown) code = 83;
      if (sPass) code = 86;
    }
    if (w.InX(H1.x2) && w.InX(H2.x2)) {
      if (sUp) code = 81;
      if (sDown) code = 84;
      if (sPass) code = 87;
    }
    if (Reaches(w, H1.x1, H1.x2, true) && Reaches(w, H2.x1, H2.x2, true)) {
      if (sUp) code = 82;
      if (sDown) code = 85;
      if (sPass) code = 88;
    }
    return code;
  }
  if (S1.x1 == S1.x2 || S2.x1 == S2.x2) return kStop;
  const Line &V1 = in.V[0], &V2 = in.V[1];
  // The same layout from 90: 0, 1 or 2 for the verticals' lower ends, upper ends or running
  // across, plus 0, 3 or 6 for the slanted pair.
  const bool sLeft = w.InX(S1.x2) && w.InX(S2.x2), sRight = w.InX(S1.x1) && w.InX(S2.x1);
  const bool sPass = Reaches(w, S1.x1, S1.x2, true) && Reaches(w, S2.x1, S2.x2, true);
  if (w.InY(V1.y2) && w.InY(V2.y2)) {
    if (sLeft) code = 90;
    if (sRight) code = 93;
    if (sPass) code = 96;
  }
  if (w.InY(V1.y1) && w.InY(V2.y1)) {
    if (sLeft) code = 91;
    if (sRight) code = 94;
    if (sPass) code = 97;
  }
  if (Reaches(w, V1.y1, V1.y2, false) && Reaches(w, V2.y1, V2.y2, false)) {
    if (sLeft) code = 92;
    if (sRight) code = 95;
    if (sPass) code = 98;
  }
  return code;
}

int FourSlantedCode(const Input& in) {
  const Window& w = in.w;
  auto e1 = [&](int k) { return w.In(in.S[k].x1, in.S[k].y1); };
  auto e2 = [&](int k) { return w.In(in.S[k].x2, in.S[k].y2); };
  int code = 108;
  if (e2(0) && e2(1)) code = 100;
  if (e1(0) && e1(1)) code = 101;
  if (e1(2) && e1(3)) code = 102;
  if (e2(2) && e2(3)) code = 103;
  if (e1(0) && e1(1) && e1(2) && e1(3)) code = 104;
  if (e1(0) && e1(1) && e2(2) && e2(3)) code = 105;
  if (e2(0) && e2(1) && e2(2) && e2(3)) code = 106;
  if (e2(0) && e2(1) && e1(2) && e1(3)) code = 107;
  return code;
}

// Counts as for the double line, from 110 and 120. When both lines run across, the code handed in
// is returned. If both ends of S match, the test on its end 1 comes last and wins.
int StraightSlantedCode(const Input& in, int code, bool horizontal) {
  const Window& w = in.w;
  const Line& S = in.S[0];
  if (horizontal) {
    if (S.y1 == S.y2) return kStop;
    const Line& H = in.H[0];
    const bool sPass = Reaches(w, S.y1, S.y2, false);
    if (w.InX(H.x1)) {
      if (w.InY(S.y2)) code = 110;
      if (w.InY(S.y1)) code = 113;
      if (sPass) code = 116;
    }
    if (w.InX(H.x2)) {
      if (w.InY(S.y2)) code = 111;
      if (w.InY(S.y1)) code = 114;
      if (sPass) code = 117;
    }
    if (Reaches(w, H.x1, H.x2, true)) {
      if (w.InY(S.y2)) code = 112;
      if (w.InY(S.y1)) code = 115;
    }
    return code;
  }
  if (S.x1 == S.x2) return kStop;
  const Line& V = in.V[0];
  if (w.InY(V.y2)) {
    code = 126;
    if (w.InX(S.x2)) code = 120;
    if (w.InX(S.x1)) code = 123;
  }
  if (w.InY(V.y1)) {
    code = 127;
    if (w.InX(S.x2)) code = 121;
    if (w.InX(S.x1)) code = 124;
  }
  if (Reaches(w, V.y1, V.y2, false)) {
    if (w.InX(S.x2)) code = 122;
    if (w.InX(S.x1)) code = 125;
  }
  return code;
}

int TwoSlantedCode(const Input& in) {
  const Window& w = in.w;
  const Line &S1 = in.S[0], &S2 = in.S[1];
  const bool a1 = w.In(S1.x1, S1.y1), a2 = w.In(S1.x2, S1.y2);
  const bool b1 = w.In(S2.x1, S2.y1), b2 = w.In(S2.x2, S2.y2);
  // 0 stays when no end lies in the window. Pairs are tested after single ends so that they win:
  // a1 with b1 goes through 132 and 140 and ends as 134.
  int code = 0;
  if (a1) code = 132;
  if (b1) code = 140;
  if (a2) code = 133;
  if (b2) code = 141;
  if (a1 && b1) code = 134;
  if (a1 && b2) code = 135;
  if (a2 && b2) code = 136;
  if (a2 && b1) code = 137;
  return code;
}

// Moves the ends of in's lines in place and puts the second parts of split lines into plan. True
// means only that the code belongs here; a failed meeting point shows in plan.ok, so the caller
// needs both.
bool SlantedOutline(int code, Input& in, Plan& plan) {
  if (code >= 80 && code <= 88) {
    Line &H1 = in.H[0], &H2 = in.H[1], &S1 = in.S[0], &S2 = in.S[1];
    const Line oS1 = S1, oS2 = S2;
    const int64_t h1 = H1.y1, h2 = H2.y1, oh1x2 = H1.x2, oh2x2 = H2.x2;
    // Xij is where slanted line i crosses the height of horizontal j. All four are worked out for
    // each code, so one that the case does not use can still clear plan.ok.
    const int64_t X11 = XAt(S1, h1, plan), X12 = XAt(S1, h2, plan);
    const int64_t X21 = XAt(S2, h1, plan), X22 = XAt(S2, h2, plan);
    switch (code) {
      // The outer lines meet each other and so do the inner ones. With heights 100 and 120, X12 =
      // 50 and X21 = 70, S1 and H2 join at (50, 120), S2 and H1 at (70, 100).
      case 80: SetEnd2(S1, X12, h2); H2.x1 = X12; SetEnd2(S2, X21, h1); H1.x1 = X21; break;
      case 81: SetEnd2(S1, X11, h1); H1.x2 = X11; SetEnd2(S2, X22, h2); H2.x2 = X22; break;
      case 82:
        SetEnd2(S1, X11, h1); H1.x2 = X11; SetEnd2(S2, X21, h1);
        Add(plan, 1, X21, h1, oh1x2, h1);
        break;
      case 83: SetEnd1(S1, X11, h1); H1.x1 = X11; SetEnd1(S2, X22, h2); H2.x1 = X22; break;
      case 84: SetEnd1(S1, X12, h2); H2.x2 = X12; SetEnd1(S2, X21, h1); H1.x2 = X21; break;
      case 85:
        SetEnd1(S1, X12, h2); H2.x2 = X12; SetEnd1(S2, X22, h2);
        Add(plan, 1, X22, h2, oh2x2, h2);
        break;
      case 86:
        SetEnd2(S2, X21, h1); H1.x1 = X21; H2.x1 = X22;
        Add(plan, 2, X22, h2, oS2.x2, oS2.y2);
        break;
      case 87:
        SetEnd2(S1, X11, h1); H1.x2 = X11; H2.x2 = X12;
        Add(plan, 2, X12, h2, oS1.x2, oS1.y2);
        break;
      case 88:
        // The crossing opens all four lines: each keeps its first part in place and gets an added
        // second part. With X11 = 140 and X21 = 160, H1 stops at 140 and starts again at 160.
        SetEnd2(S1, X11, h1); H1.x2 = X11; SetEnd2(S2, X21, h1); H2.x2 = X12;
        Add(plan, 1, X21, h1, oh1x2, h1);
        Add(plan, 1, X22, h2, oh2x2, h2);
        Add(plan, 2, X12, h2, oS1.x2, oS1.y2);
        Add(plan, 2, X22, h2, oS2.x2, oS2.y2);
        break;
    }
    return true;
  }
  if (code >= 90 && code <= 98) {
    Line &V1 = in.V[0], &V2 = in.V[1], &S1 = in.S[0], &S2 = in.S[1];
    const Line oS1 = S1, oS2 = S2;
    // Yij below is the height of slanted line i at vertical j. The old lower ends are kept because
    // some cases overwrite them before the added pieces need them.
    const int64_t v1 = V1.x1, v2 = V2.x1, ov1y2 = V1.y2, ov2y2 = V2.y2;
    const int64_t Y11 = YAt(S1, v1, plan), Y12 = YAt(S1, v2, plan);
    const int64_t Y21 = YAt(S2, v1, plan), Y22 = YAt(S2, v2, plan);
    switch (code) {
      case 90: SetEnd2(S1, v1, Y11); V1.y2 = Y11; SetEnd2(S2, v2, Y22); V2.y2 = Y22; break;
      case 91: SetEnd2(S1, v2, Y12); V2.y1 = Y12; SetEnd2(S2, v1, Y21); V1.y1 = Y21; break;
      case 92:
        SetEnd2(S1, v1, Y11); SetEnd2(S2, v1, Y21); V1.y2 = Y11;
        Add(plan, 1, v1, Y21, v1, ov1y2);
        break;
      case 93: SetEnd1(S1, v2, Y12); V2.y2 = Y12; SetEnd1(S2, v1, Y21); V1.y2 = Y21; break;
      case 94: SetEnd1(S1, v1, Y11); V1.y1 = Y11; SetEnd1(S2, v2, Y22); V2.y1 = Y22; break;
      case 95:
        SetEnd1(S1, v2, Y12); SetEnd1(S2, v2, Y22); V2.y2 = Y12;
        Add(plan, 1, v2, Y22, v2, ov2y2);
        break;
      case 96:
        SetEnd2(S1, v1, Y11); V1.y2 = Y11; V2.y2 = Y12;
        Add(plan, 2, v2, Y12, oS1.x2, oS1.y2);
        break;
      case 97:
        SetEnd2(S2, v1, Y21); V1.y1 = Y21; V2.y1 = Y22;
        Add(plan, 2, v2, Y22, oS2.x2, oS2.y2);
        break;
      case 98:
        SetEnd2(S1, v1, Y11); V1.y2 = Y11; SetEnd2(S2, v1, Y21); V2.y2 = Y12;
        Add(plan, 1, v1, Y21, v1, ov1y2);
        Add(plan, 1, v2, Y22, v2, ov2y2);
        Add(plan, 2, v2, Y12, oS1.x2, oS1.y2);
        Add(plan, 2, v2, Y22, oS2.x2, oS2.y2);
        break;
    }
    return true;
  }
  if (code >= 100 && code <= 108) {
    Line &S1 = in.S[0], &S2 = in.S[1], &S3 = in.S[2], &S4 = in.S[3];
    const Line o1 = S1, o2 = S2, o3 = S3, o4 = S4;
    // Unlike XAt and YAt, Meet leaves the plan alone, so a missing point matters only in a case
    // that uses it. The unmoved copies are used because an end set to whole coordinates can tilt a
    // line a little.
    const Point A = Meet(o1, o3), B = Meet(o1, o4), C = Meet(o2, o3), D = Meet(o2, o4);
    switch (code) {
      // S3 is opened where S1 and S2 end on it: it keeps the part from end 1 to C and goes on from
      // A to its old end 2. This counts on C coming before A along S3.
      case 100: SetEnd2(S1, A, plan); SetEnd2(S2, C, plan); SetEnd2(S3, C, plan); AddFrom(plan, A, o3); break;
      case 101: SetEnd1(S1, B, plan); SetEnd1(S2, D, plan); SetEnd2(S4, D, plan); AddFrom(plan, B, o4); break;
      case 102: SetEnd1(S3, A, plan); SetEnd1(S4, B, plan); SetEnd2(S1, A, plan); AddFrom(plan, B, o1); break;
      case 103: SetEnd2(S3, C, plan); SetEnd2(S4, D, plan); SetEnd2(S2, C, plan); AddFrom(plan, D, o2); break;
      case 104: SetEnd1(S1, B, plan); SetEnd1(S2, C, plan); SetEnd1(S3, C, plan); SetEnd1(S4, B, plan); break;
      case 105: SetEnd1(S1, A, plan); SetEnd1(S2, D, plan); SetEnd2(S3, A, plan); SetEnd2(S4, D, plan); break;
      case 106: SetEnd2(S1, B, plan); SetEnd2(S2, C, plan); SetEnd2(S3, C, plan); SetEnd2(S4, B, plan); break;
      case 107: SetEnd2(S1, A, plan); SetEnd2(S2, D, plan); SetEnd1(S3, A, plan); SetEnd1(S4, D, plan); break;
      case 108:
        SetEnd2(S1, A, plan); SetEnd2(S2, C, plan); SetEnd2(S3, C, plan); SetEnd2(S4, D, plan);
        AddFrom(plan, A, o3);
        AddFrom(plan, B, o4);
        AddFrom(plan, B, o1);
        AddFrom(plan, D, o2);
        break;
    }
    return true;
  }
  if (code >= 110 && code <= 117) {
    Line &H = in.H[0], &S = in.S[0];
    const int64_t y = H.y1, X = XAt(S, y, plan);
    switch (code) {
      case 110: SetEnd2(S, X, y); H.x1 = X; break;
      case 111: SetEnd2(S, X, y); H.x2 = X; break;
      // Here and in 115 the horizontal runs through, so only the slanted line moves; in 116 and
      // 117 it is the other way round.
      case 112: SetEnd2(S, X, y); break;
      case 113: SetEnd1(S, X, y); H.x1 = X; break;
      case 114: SetEnd1(S, X, y); H.x2 = X; break;
      case 115: SetEnd1(S, X, y); break;
      case 116: H.x1 = X; break;
      case 117: H.x2 = X; break;
    }
    return true;
  }
  if (code >= 120 && code <= 127) {
    Line &V = in.V[0], &S = in.S[0];
    const int64_t x = V.x1, Y = YAt(S, x, plan);
    switch (code) {
      case 120: SetEnd2(S, x, Y); V.y2 = Y; break;
      case 121: SetEnd2(S, x, Y); V.y1 = Y; break;
      case 122: SetEnd2(S, x, Y); break;
      case 123: SetEnd1(S, x, Y); V.y2 = Y; break;
      case 124: SetEnd1(S, x, Y); V.y1 = Y; break;
      case 125: SetEnd1(S, x, Y); break;
      case 126: V.y2 = Y; break;
      case 127: V.y1 = Y; break;
    }
    return true;
  }
  if ((code >= 132 && code <= 137) || code == 140 || code == 141) {
    Line &S1 = in.S[0], &S2 = in.S[1];
    const Point P = Meet(S1, S2);
    // Each code sets at least one of these flags, so a failed P is passed on to plan.ok. Code 135
    // sets s1p1 and s2p2: end 1 of S1 and end 2 of S2 move.
    const bool s1p1 = code == 132 || code == 134 || code == 135;
    const bool s1p2 = code == 133 || code == 136 || code == 137;
    const bool s2p1 = code == 140 || code == 134 || code == 137;
    const bool s2p2 = code == 141 || code == 135 || code == 136;
    if (s1p1) SetEnd1(S1, P, plan);
    if (s1p2) SetEnd2(S1, P, plan);
    if (s2p1) SetEnd1(S2, P, plan);
    if (s2p2) SetEnd2(S2, P, plan);
    return true;
  }
  return false;
}

}  // namespace lineproc::envelope
