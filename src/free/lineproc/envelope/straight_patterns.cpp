// Horizontal and vertical lines: two lines on one straight line, a corner
// or tee of two single lines, a double line meeting a single line, two
// double lines, and a double line with two cross lines.
#include <algorithm>
#include <cstddef>

#include "free/lineproc/envelope/envelope_patterns.h"

namespace lineproc::envelope {
namespace {

// Strict on both sides, and x1 must be the left end; a line that stops on the border does not
// pass.
bool PassesX(const Window& w, const Line& h) { return h.x1 < w.left && h.x2 > w.right; }
bool PassesY(const Window& w, const Line& v) { return v.y1 < w.top && v.y2 > w.bottom; }

}  // namespace

int CollinearCode(const Input& in) {
  const size_t nH = in.H.size(), nV = in.V.size();
  if (nH == 2 && nV == 0 && in.H[0].y1 == in.H[1].y1) return 1;
  if (nH == 0 && nV == 2 && in.V[0].x1 == in.V[1].x1) return 19;
  return 0;
}

// Later tests win, so with both lines wholly inside the window the code ends as 5, the right end
// with the lower one.
int CornerCode(const Input& in, int code) {
  const Window& w = in.w;
  const Line& H = in.H[0];
  const Line& V = in.V[0];
  if (w.InX(H.x1)) {
    if (w.InY(V.y1)) code = 2;
    if (w.InY(V.y2)) code = 4;
  }
  if (w.InX(H.x2)) {
    if (w.InY(V.y1)) code = 3;
    if (w.InY(V.y2)) code = 5;
  }
  if (PassesX(w, H) && w.InY(V.y1)) code = 6;
  if (PassesX(w, H) && w.InY(V.y2)) code = 7;
  if (PassesY(w, V) && w.InX(H.x1)) code = 8;
  if (PassesY(w, V) && w.InX(H.x2)) code = 9;
  return code;
}

// From 40 the offset is 0 or 1 for the single line's left or right end, 2 for running through and
// 3 for lying inside, plus 4 when the double line's bottom ends are in the window. Inside is
// tested last: in a window from 0 to 50, a line from 10 to 40 with top ends goes 40, 41, then 43.
int DoubleWithSingleCode(const Input& in, int code) {
  const Window& w = in.w;
  if (in.H.size() == 1 && in.V.size() == 2) {
    const Line& H = in.H[0];
    const bool up = w.InY(in.V[0].y1) && w.InY(in.V[1].y1);    // the double line's top ends in the window
    const bool down = w.InY(in.V[0].y2) && w.InY(in.V[1].y2);  // its bottom ends
    if (w.InX(H.x1) && up) code = 40;
    if (w.InX(H.x1) && down) code = 44;
    if (w.InX(H.x2) && up) code = 41;
    if (w.InX(H.x2) && down) code = 45;
    const bool through = H.x1 < w.left && H.x2 > w.right, inside = H.x1 > w.left && H.x2 < w.right;
    if (through && up) code = 42;
    if (through && down) code = 46;
    if (inside && up) code = 43;
    if (inside && down) code = 47;
  } else if (in.H.size() == 2 && in.V.size() == 1) {
    const Line& V = in.V[0];
    const bool left = w.InX(in.H[0].x1) && w.InX(in.H[1].x1);
    const bool right = w.InX(in.H[0].x2) && w.InX(in.H[1].x2);
    // Here the offset 0 stands for the single line's lower end and 1 for its upper one, and the
    // double line's right ends add 4.
    if (w.InY(V.y2) && left) code = 60;
    if (w.InY(V.y2) && right) code = 64;
    if (w.InY(V.y1) && left) code = 61;
    if (w.InY(V.y1) && right) code = 65;
    const bool through = V.y1 < w.top && V.y2 > w.bottom, inside = V.y1 > w.top && V.y2 < w.bottom;
    if (through && left) code = 62;
    if (through && right) code = 66;
    if (inside && left) code = 63;
    if (inside && right) code = 67;
  }
  return code;
}

int CrossLinesCode(const Input& in) {
  const Window& w = in.w;
  const Line &H1 = in.H[0], &H2 = in.H[1], &V1 = in.V[0], &V2 = in.V[1];
  if (PassesX(w, H1) && PassesX(w, H2)) {
    const int64_t lo = std::min(H1.y1, H2.y1), hi = std::max(H1.y1, H2.y1);
    // Tested before 300 because cross lines that end exactly on the double line can match both.
    // The exact match leads to a gap between them, not to new lengths, and lines as 300 leaves
    // them meet it.
    if (V1.y1 == lo && V1.y2 == hi && V2.y1 == lo && V2.y2 == hi) return 301;
    if (w.InY(V1.y1) && w.InY(V1.y2) && w.InY(V2.y1) && w.InY(V2.y2)) return 300;
  }
  if (PassesY(w, V1) && PassesY(w, V2)) {
    const int64_t lo = std::min(V1.x1, V2.x1), hi = std::max(V1.x1, V2.x1);
    if (H1.x1 == lo && H1.x2 == hi && H2.x1 == lo && H2.x2 == hi) return 303;
    if (w.InX(H1.x1) && w.InX(H1.x2) && w.InX(H2.x1) && w.InX(H2.x2)) return 302;
  }
  return 0;
}

int DoubleCornerCode(const Input& in, int code) {
  const Window& w = in.w;
  const Line &H1 = in.H[0], &H2 = in.H[1], &V1 = in.V[0], &V2 = in.V[1];
  const bool up = w.InY(V1.y1) && w.InY(V2.y1), down = w.InY(V1.y2) && w.InY(V2.y2);
  const bool vPass = PassesY(w, V1) && PassesY(w, V2);
  if (w.InX(H1.x1) && w.InX(H2.x1)) {
    if (up) code = 20;
    if (down) code = 22;
    if (vPass) code = 26;
  }
  if (w.InX(H1.x2) && w.InX(H2.x2)) {
    if (up) code = 21;
    if (down) code = 23;
    if (vPass) code = 27;
  }
  if (PassesX(w, H1) && PassesX(w, H2)) {
    if (up) code = 24;
    if (down) code = 25;
    if (vPass) code = 28;
  }
  return code;
}

bool StraightOutline(int code, Input& in, Plan& plan) {
  if (code == 1) {
    Line &H1 = in.H[0], &H2 = in.H[1];
    // The line that starts further left is stretched or cut to the other's start: 0 to 40 and 60
    // to 100 become 0 to 60 and 60 to 100. With equal starts neither changes.
    if (H1.x1 < H2.x1) H1.x2 = H2.x1;
    if (H2.x1 < H1.x1) H2.x2 = H1.x1;
    return true;
  }
  if (code == 19) {
    Line &V1 = in.V[0], &V2 = in.V[1];
    if (V1.y1 < V2.y1) V1.y2 = V2.y1;
    if (V2.y1 < V1.y1) V2.y2 = V1.y1;
    return true;
  }
  if (code >= 2 && code <= 9) {
    Line &H = in.H[0], &V = in.V[0];
    switch (code) {
      // Corners put one end of each line on (V.x1, H.y1); the tees from 6 to 9 move only the line
      // that ends on the other.
      case 2: H.x1 = V.x1; V.y1 = H.y1; break;
      case 4: H.x1 = V.x1; V.y2 = H.y1; break;
      case 3: H.x2 = V.x1; V.y1 = H.y1; break;
      case 5: H.x2 = V.x1; V.y2 = H.y1; break;
      case 6: V.y1 = H.y1; break;
      case 7: V.y2 = H.y1; break;
      case 8: H.x1 = V.x1; break;
      case 9: H.x2 = V.x1; break;
    }
    return true;
  }
  if (code >= 40 && code <= 47) {
    Line &H = in.H[0], &V1 = in.V[0], &V2 = in.V[1];
    const bool top = code <= 43;  // the double line's top ends go onto the single line
    if (top) V1.y1 = V2.y1 = H.y1;
    else V1.y2 = V2.y2 = H.y1;
    // Folds 44 to 47 onto 40 to 43, as the single line's ends are treated alike whether the double
    // line comes from above or below. 42 runs through and keeps both ends.
    const int c = top ? code : code - 4;
    if (c == 40 || c == 43) H.x1 = V1.x1;
    if (c == 41 || c == 43) H.x2 = V2.x1;
    return true;
  }
  if (code >= 60 && code <= 67) {
    Line &V = in.V[0], &H1 = in.H[0], &H2 = in.H[1];
    const bool left = code <= 63;  // the double line's left ends go onto the single line
    if (left) H1.x1 = H2.x1 = V.x1;
    else H1.x2 = H2.x2 = V.x1;
    const int c = left ? code : code - 4;
    // H1 has to be the upper line and H2 the lower, so that the single line covers the outside of
    // the corner; in 62 and 66 it stays as it is.
    if (c == 60) V.y2 = H2.y1;
    if (c == 61) V.y1 = H1.y1;
    if (c == 63) V.y1 = H1.y1, V.y2 = H2.y1;
    return true;
  }
  if (code >= 20 && code <= 28) {
    Line &H1 = in.H[0], &H2 = in.H[1], &V1 = in.V[0], &V2 = in.V[1];
    const int64_t h1x2 = H1.x2, h2x2 = H2.x2, v1y2 = V1.y2, v2y2 = V2.y2;
    switch (code) {
      case 20: H1.x1 = V1.x1; H2.x1 = V2.x1; V1.y1 = H1.y1; V2.y1 = H2.y1; break;
      // Which lines pair up changes with the corner's direction. With heights 100 and 120 and
      // verticals at 50 and 70, the outer corner here is (50, 120) and the inner one (70, 100).
      case 22: H1.x1 = V2.x1; H2.x1 = V1.x1; V1.y2 = H2.y1; V2.y2 = H1.y1; break;
      case 21: H1.x2 = V2.x1; H2.x2 = V1.x1; V1.y1 = H2.y1; V2.y1 = H1.y1; break;
      case 23: H1.x2 = V1.x1; H2.x2 = V2.x1; V1.y2 = H1.y1; V2.y2 = H2.y1; break;
      case 26:
        H1.x1 = V2.x1; H2.x1 = V2.x1; V2.y2 = H1.y1;
        Add(plan, 1, V2.x1, H2.y1, V2.x1, v2y2);
        break;
      case 27:
        H1.x2 = V1.x1; H2.x2 = V1.x1; V1.y2 = H1.y1;
        Add(plan, 1, V1.x1, H2.y1, V1.x1, v1y2);
        break;
      case 24:
        H2.x2 = V1.x1; V1.y1 = H2.y1; V2.y1 = H2.y1;
        Add(plan, 1, V2.x1, H2.y1, h2x2, H2.y1);
        break;
      case 25:
        H1.x2 = V1.x1; V1.y2 = H1.y1; V2.y2 = H1.y1;
        Add(plan, 1, V2.x1, H1.y1, h1x2, H1.y1);
        break;
      case 28:
        // Each line loses the stretch inside the crossing: with verticals at 50 and 70, H1 keeps
        // the part up to 50 and a new part starts at 70. The old far ends were saved above because
        // they are overwritten here.
        H1.x2 = V1.x1; H2.x2 = V1.x1; V1.y2 = H1.y1; V2.y2 = H1.y1;
        Add(plan, 1, V1.x1, H2.y1, V1.x1, v1y2);
        Add(plan, 1, V2.x1, H2.y1, V2.x1, v2y2);
        Add(plan, 1, V2.x1, H1.y1, h1x2, H1.y1);
        Add(plan, 1, V2.x1, H2.y1, h2x2, H2.y1);
        break;
    }
    return true;
  }
  if (code >= 300 && code <= 303) {
    Line &H1 = in.H[0], &H2 = in.H[1], &V1 = in.V[0], &V2 = in.V[1];
    const int64_t hlo = std::min(H1.y1, H2.y1), hhi = std::max(H1.y1, H2.y1);
    const int64_t vlo = std::min(V1.x1, V2.x1), vhi = std::max(V1.x1, V2.x1);
    if (code == 300) {
      // Both cross lines are cut or stretched to span the double line exactly, whichever of H1 and
      // H2 is the upper.
      V1.y1 = V2.y1 = hlo;
      V1.y2 = V2.y2 = hhi;
    } else if (code == 301) {
      // The old right ends are read first, since the next line overwrites them and the parts
      // beyond vhi still need them.
      const int64_t e1 = H1.x2, e2 = H2.x2;
      H1.x2 = H2.x2 = vlo;
      Add(plan, 1, vhi, H1.y1, e1, H1.y1);
      Add(plan, 1, vhi, H2.y1, e2, H2.y1);
    } else if (code == 302) {
      H1.x1 = H2.x1 = vlo;
      H1.x2 = H2.x2 = vhi;
    } else {
      const int64_t e1 = V1.y2, e2 = V2.y2;
      V1.y2 = V2.y2 = hlo;
      Add(plan, 1, V1.x1, hhi, V1.x1, e1);
      Add(plan, 1, V2.x1, hhi, V2.x1, e2);
    }
    return true;
  }
  // Reached only for a code outside the groups above, with in and plan untouched.
  return false;
}

}  // namespace lineproc::envelope
