// A rectangle (a column) inside the window with the walls that meet it:
// the walls' lines end on its edges or are cut at it, and its edges are
// drawn again as lines, opened wherever a wall comes in.
#include <cstddef>

#include "free/lineproc/envelope/envelope_patterns.h"

namespace lineproc::envelope {
namespace {

// Sorts the walls around a rectangle into a configuration code and turns that code into moved line
// ends and edge pieces. RectangleCode asks Terms where the wall ends lie relative to the window
// and the rectangle, and RectangleOutline then moves those ends in the copies held by Input and
// lets Pieces list the edges in the plan. The outline relies on the line counts and order that the
// code was chosen from, so both must be given the same Input, unchanged in between. Terms itself
// checks no counts: a test may be asked only when the lines it reads were collected.
struct Terms {
  const Input& in;
  const Line& H1() const { return in.H[0]; }
  const Line& H2() const { return in.H[1]; }
  const Line& V1() const { return in.V[0]; }
  const Line& V2() const { return in.V[1]; }
  // A wall comes from the right when the left ends (x1) of both lines stop inside the window; one
  // line alone is not enough.
  bool HFromRight() const { return in.w.InX(H1().x1) && in.w.InX(H2().x1); }
  bool HFromLeft() const { return in.w.InX(H1().x2) && in.w.InX(H2().x2); }
  // Both lines must overshoot the window on both sides. The comparisons are strict, as in Window:
  // with a window from 0 to 1000, an x1 of 0 counts neither as inside nor as passing.
  bool HPasses() const {
    const Window& w = in.w;
    return H1().x1 < w.left && H1().x2 > w.right && H2().x1 < w.left && H2().x2 > w.right;
  }
  bool VFromBelow() const { return in.w.InY(V1().y1) && in.w.InY(V2().y1); }
  bool VFromAbove() const { return in.w.InY(V1().y2) && in.w.InY(V2().y2); }
  bool VPasses() const {
    const Window& w = in.w;
    return V1().y1 < w.top && V1().y2 > w.bottom && V2().y1 < w.top && V2().y2 > w.bottom;
  }
  // Tells whether a height lies inside the wall's thickness. It relies on H being sorted upper
  // first; a rectangle edge exactly on a wall line is not between.
  bool BetweenH(int64_t a) const { return H1().y1 < a && a < H2().y1; }
  bool BetweenV(int64_t a) const { return V1().x1 < a && a < V2().x1; }
  // Collect leaves a position at 0 when it finds no line for it, so the ends are tested here again
  // before a code may rely on the pairs.
  bool SidePairsEnd() const {
    const Window& w = in.w;
    return w.InX(in.H[in.HL1].x2) && w.InX(in.H[in.HL2].x2) && w.InX(in.H[in.HR1].x1) && w.InX(in.H[in.HR2].x1);
  }
  bool EndPairsEnd() const {
    const Window& w = in.w;
    return w.InY(in.V[in.VU1].y2) && w.InY(in.V[in.VU2].y2) && w.InY(in.V[in.VD1].y1) && w.InY(in.V[in.VD2].y1);
  }
};

// The rectangle's edges as pieces, each edge opened for the pair of lines
// that meets it: top and bottom pairs are vertical lines, left and right
// pairs horizontal ones (the upper or left line first).
struct Pieces {
  const Input& in;
  Plan& plan;
  // Null means no wall was assigned to that edge. The A and B pieces dereference these pointers
  // without a test, so an outline must set the pair before it calls them; the whole-edge pieces
  // need none.
  const Line *top1 = nullptr, *top2 = nullptr, *bottom1 = nullptr, *bottom2 = nullptr;
  const Line *left1 = nullptr, *left2 = nullptr, *right1 = nullptr, *right2 = nullptr;

  void Piece(int64_t x1, int64_t y1, int64_t x2, int64_t y2) { Add(plan, 1, x1, y1, x2, y2); }
  void Top() { Piece(in.rx1, in.ry1, in.rx2, in.ry1); }
  // With a top edge from 350 to 450 and wall lines at x 380 and 420, TopA runs 350 to 380 and TopB
  // 420 to 450, leaving the wall open between them. Outlines move only the y of vertical lines and
  // the x of horizontal ones, so the x1 read here is still the collected one after the ends have
  // moved.
  void TopA() { Piece(in.rx1, in.ry1, top1->x1, in.ry1); }
  void TopB() { Piece(top2->x1, in.ry1, in.rx2, in.ry1); }
  void Bottom() { Piece(in.rx1, in.ry2, in.rx2, in.ry2); }
  void BottomA() { Piece(in.rx1, in.ry2, bottom1->x1, in.ry2); }
  void BottomB() { Piece(bottom2->x1, in.ry2, in.rx2, in.ry2); }
  void Left() { Piece(in.rx1, in.ry1, in.rx1, in.ry2); }
  void LeftA() { Piece(in.rx1, in.ry1, in.rx1, left1->y1); }
  void LeftB() { Piece(in.rx1, left2->y1, in.rx1, in.ry2); }
  void Right() { Piece(in.rx2, in.ry1, in.rx2, in.ry2); }
  void RightA() { Piece(in.rx2, in.ry1, in.rx2, right1->y1); }
  void RightB() { Piece(in.rx2, right2->y1, in.rx2, in.ry2); }
  // The part of a cut line beyond the rectangle, to the end it had.
  void RestH(const Line& h, int64_t oldX2) { Add(plan, 1, in.rx2, h.y1, oldX2, h.y1); }
  // Takes the old end as an argument because the outline has already overwritten y2 with the cut.
  void RestV(const Line& v, int64_t oldY2) { Add(plan, 1, v.x1, in.ry2, v.x1, oldY2); }
};

}  // namespace

// Picks the branch by line counts, then lets later tests overwrite earlier ones, so the order of
// the tests is the order of precedence. Slanted lines are not counted, and a combination that
// matches nothing yields 0, on which the command changes nothing.
int RectangleCode(const Input& in) {
  const Window& w = in.w;
  // The rectangle must lie strictly inside the window; touching a bound is enough to give 0.
  if (!(w.left < in.rx1 && in.rx2 < w.right && w.top < in.ry1 && in.ry2 < w.bottom)) return 0;
  const size_t nH = in.H.size(), nV = in.V.size();
  const Terms t{in};
  int code = 0;
  if (nH == 2 && nV == 0) {
    if (t.HFromRight()) code = 220;
    // Lines with both ends inside the window pass both tests, and the later one decides: 221
    // replaces 220.
    if (t.HFromLeft()) code = 221;
    if (t.HPasses()) {
      code = 224;
      // With wall lines at y 100 and 200, a rectangle from 50 to 150 has its lower edge inside the
      // wall and sticks out above it: 226. One from 150 to 250 sticks out below: 227. If both
      // edges lie inside, 227 wins.
      if (t.BetweenH(in.ry2)) code = 226;
      if (t.BetweenH(in.ry1)) code = 227;
    }
  } else if (nH == 0 && nV == 2) {
    if (t.VFromBelow()) code = 222;
    if (t.VFromAbove()) code = 223;
    if (t.VPasses()) {
      code = 225;
      // The same for a vertical wall: a left edge inside it means the rectangle sticks out to the
      // right (228), a right edge inside it, to the left (229).
      if (t.BetweenV(in.rx1)) code = 228;
      if (t.BetweenV(in.rx2)) code = 229;
    }
  } else if (nH == 2 && nV == 2) {
    if (t.HFromRight()) {
      if (t.VFromBelow()) {
        code = 200;
        // The rectangle's upper left corner lies within both walls, so the outer wall lines can
        // meet each other instead of stopping at the rectangle. 231 to 233 are the same for the
        // other three corners.
        if (t.BetweenV(in.rx1) && t.BetweenH(in.ry1)) code = 230;
      }
      if (t.VFromAbove()) {
        code = 202;
        if (t.BetweenV(in.rx1) && t.BetweenH(in.ry2)) code = 232;
      }
      if (t.VPasses()) {
        code = 206;
        if (t.BetweenV(in.rx1)) code = 211;
      }
    }
    if (t.HFromLeft()) {
      if (t.VFromBelow()) {
        code = 201;
        if (t.BetweenV(in.rx2) && t.BetweenH(in.ry1)) code = 231;
      }
      if (t.VFromAbove()) {
        code = 203;
        if (t.BetweenV(in.rx2) && t.BetweenH(in.ry2)) code = 233;
      }
      if (t.VPasses()) {
        code = 207;
        if (t.BetweenV(in.rx2)) code = 212;
      }
    }
    if (t.HPasses()) {
      if (t.VFromBelow()) {
        code = 204;
        // The upper edge is buried in the passing wall, so the wall's upper line can run on uncut.
        if (t.BetweenH(in.ry1)) code = 210;
      }
      if (t.VFromAbove()) {
        code = 205;
        if (t.BetweenH(in.ry2)) code = 209;
      }
      if (t.VPasses()) code = 208;
    }
  } else if (nH == 4 && nV == 2) {
    // Four horizontal lines count only as a left pair and a right pair that both end in the
    // window; a vertical wall that passes right through leaves the code at 0 here.
    if (t.SidePairsEnd()) {
      if (t.VFromBelow()) code = 251;
      if (t.VFromAbove()) code = 252;
    }
  } else if (nH == 2 && nV == 4) {
    if (t.EndPairsEnd()) {
      if (t.HFromRight()) code = 253;
      if (t.HFromLeft()) code = 254;
    }
  } else if (nH == 4 && nV == 4) {
    if (t.SidePairsEnd() && t.EndPairsEnd()) code = 255;
  }
  return code;
}

// Moves ends first and adds pieces after; the order of the piece calls is the order in which the
// lines are appended. Returns false for a code without an outline here, before any end has been
// moved.
bool RectangleOutline(int code, Input& in, Plan& plan) {
  if (code < 200 || code > 255) return false;
  const int64_t rx1 = in.rx1, ry1 = in.ry1, rx2 = in.rx2, ry2 = in.ry2;
  Pieces p{in, plan};
  if (code >= 251) {
    // Taking all eight addresses is harmless when one direction has only two lines: its positions
    // are then still 0, and the branches below use only the pairs their code was tested for.
    Line *hl1 = &in.H[in.HL1], *hl2 = &in.H[in.HL2], *hr1 = &in.H[in.HR1], *hr2 = &in.H[in.HR2];
    Line *vu1 = &in.V[in.VU1], *vu2 = &in.V[in.VU2], *vd1 = &in.V[in.VD1], *vd2 = &in.V[in.VD2];
    if (code == 251 || code == 252) {
      Line &V1 = in.V[0], &V2 = in.V[1];
      hl1->x2 = hl2->x2 = rx1;
      hr1->x1 = hr2->x1 = rx2;
      p.left1 = hl1, p.left2 = hl2, p.right1 = hr1, p.right2 = hr2;
      if (code == 251) {
        V1.y1 = V2.y1 = ry2;
        p.bottom1 = &V1, p.bottom2 = &V2;
        p.Top(), p.RightA(), p.RightB(), p.LeftA(), p.LeftB(), p.BottomA(), p.BottomB();
      } else {
        V1.y2 = V2.y2 = ry1;
        p.top1 = &V1, p.top2 = &V2;
        p.TopA(), p.RightA(), p.RightB(), p.LeftA(), p.LeftB(), p.Bottom(), p.TopB();
      }
      return true;
    }
    // Shared by 253 to 255, which all have a wall from above and one from below.
    vu1->y2 = vu2->y2 = ry1;
    vd1->y1 = vd2->y1 = ry2;
    p.top1 = vu1, p.top2 = vu2, p.bottom1 = vd1, p.bottom2 = vd2;
    if (code == 253 || code == 254) {
      Line &H1 = in.H[0], &H2 = in.H[1];
      if (code == 253) {
        H1.x1 = H2.x1 = rx2;
        p.right1 = &H1, p.right2 = &H2;
        p.TopA(), p.Left(), p.TopB(), p.BottomA(), p.RightA(), p.RightB(), p.BottomB();
      } else {
        H1.x2 = H2.x2 = rx1;
        p.left1 = &H1, p.left2 = &H2;
        p.TopA(), p.LeftA(), p.TopB(), p.BottomA(), p.Right(), p.LeftB(), p.BottomB();
      }
      return true;
    }
    if (code != 255) return false;
    hl1->x2 = hl2->x2 = rx1;
    hr1->x1 = hr2->x1 = rx2;
    p.left1 = hl1, p.left2 = hl2, p.right1 = hr1, p.right2 = hr2;
    p.TopA(), p.LeftA(), p.TopB(), p.BottomA(), p.RightA(), p.RightB(), p.LeftB(), p.BottomB();
    return true;
  }
  // One or two double lines: H1/H2 meet the side edges, V1/V2 the top and bottom.
  const bool hasH = in.H.size() >= 2, hasV = in.V.size() >= 2;
  // A direction without a wall leaves null pointers; codes 220 to 229 then call only whole-edge
  // pieces on the edges that wall would have opened.
  Line* H1 = hasH ? &in.H[0] : nullptr;
  Line* H2 = hasH ? &in.H[1] : nullptr;
  Line* V1 = hasV ? &in.V[0] : nullptr;
  Line* V2 = hasV ? &in.V[1] : nullptr;
  // One pair serves both opposite edges, since a passing wall opens the rectangle where it enters
  // and again where it leaves.
  p.top1 = p.bottom1 = V1, p.top2 = p.bottom2 = V2;
  p.left1 = p.right1 = H1, p.left2 = p.right2 = H2;
  // Read before the switch, which overwrites x2 and y2 when it cuts a line. For a line from -500
  // to 2000 and a rectangle from 350 to 450, the line is shortened to end at 350 and RestH adds
  // 450 to 2000, which needs the old 2000.
  const int64_t h1x2 = H1 ? H1->x2 : 0, h2x2 = H2 ? H2->x2 : 0;
  const int64_t v1y2 = V1 ? V1->y2 : 0, v2y2 = V2 ? V2->y2 : 0;
  switch (code) {
    case 200:
      H1->x1 = H2->x1 = rx2; V1->y1 = V2->y1 = ry2;
      p.Top(), p.RightA(), p.RightB(), p.Left(), p.BottomA(), p.BottomB();
      break;
    case 201:
      H1->x2 = H2->x2 = rx1; V1->y1 = V2->y1 = ry2;
      p.Top(), p.Right(), p.LeftA(), p.LeftB(), p.BottomA(), p.BottomB();
      break;
    case 202:
      H1->x1 = H2->x1 = rx2; V1->y2 = V2->y2 = ry1;
      p.TopA(), p.TopB(), p.RightA(), p.RightB(), p.Left(), p.Bottom();
      break;
    case 203:
      H1->x2 = H2->x2 = rx1; V1->y2 = V2->y2 = ry1;
      p.TopA(), p.TopB(), p.Right(), p.LeftA(), p.LeftB(), p.Bottom();
      break;
    case 204:
      H1->x2 = H2->x2 = rx1; V1->y1 = V2->y1 = ry2;
      p.Top(), p.LeftA(), p.RightA(), p.LeftB(), p.BottomA(), p.RightB(), p.BottomB();
      p.RestH(*H1, h1x2), p.RestH(*H2, h2x2);
      break;
    case 205:
      H1->x2 = H2->x2 = rx1; V1->y2 = V2->y2 = ry1;
      p.TopA(), p.LeftA(), p.TopB(), p.RightA(), p.LeftB(), p.RightB(), p.Bottom();
      p.RestH(*H1, h1x2), p.RestH(*H2, h2x2);
      break;
    case 206:
      H1->x1 = H2->x1 = rx2; V1->y2 = V2->y2 = ry1;
      p.TopA(), p.Left(), p.BottomA(), p.TopB(), p.RightA(), p.RightB(), p.BottomB();
      p.RestV(*V1, v1y2), p.RestV(*V2, v2y2);
      break;
    case 207:
      H1->x2 = H2->x2 = rx1; V1->y2 = V2->y2 = ry1;
      p.TopA(), p.LeftA(), p.LeftB(), p.BottomA(), p.TopB(), p.Right(), p.BottomB();
      p.RestV(*V1, v1y2), p.RestV(*V2, v2y2);
      break;
    case 208:
      H1->x2 = H2->x2 = rx1; V1->y2 = V2->y2 = ry1;
      p.TopA(), p.LeftA(), p.TopB(), p.RightA(), p.LeftB(), p.BottomA(), p.RightB(), p.BottomB();
      p.RestH(*H1, h1x2), p.RestH(*H2, h2x2), p.RestV(*V1, v1y2), p.RestV(*V2, v2y2);
      break;
    case 209:
      // Only the upper wall line is cut. The lower one stays whole and closes the wall below the
      // rectangle, so neither the bottom edge nor the lower side pieces are drawn.
      H1->x2 = rx1; V1->y2 = V2->y2 = ry1;
      p.TopA(), p.LeftA(), p.TopB(), p.RightA(), p.RestH(*H1, h1x2);
      break;
    case 210:
      H2->x2 = rx1; V1->y1 = V2->y1 = ry2;
      p.LeftB(), p.BottomA(), p.RightB(), p.BottomB(), p.RestH(*H2, h2x2);
      break;
    case 211:
      // V1 runs on uncut to the left of the rectangle, whose left edge lies inside the wall and is
      // not drawn.
      H1->x1 = H2->x1 = rx2; V2->y2 = ry1;
      p.TopB(), p.RightA(), p.BottomB(), p.RightB(), p.RestV(*V2, v2y2);
      break;
    case 212:
      H1->x2 = H2->x2 = rx1; V1->y2 = ry1;
      p.TopA(), p.LeftA(), p.LeftB(), p.BottomA(), p.RestV(*V1, v1y2);
      break;
    case 220:
      H1->x1 = H2->x1 = rx2;
      p.Top(), p.RightA(), p.Left(), p.Bottom(), p.RightB();
      break;
    case 221:
      H1->x2 = H2->x2 = rx1;
      p.Top(), p.Right(), p.LeftA(), p.LeftB(), p.Bottom();
      break;
    case 222:
      V1->y1 = V2->y1 = ry2;
      p.Top(), p.Right(), p.Left(), p.BottomA(), p.BottomB();
      break;
    case 223:
      V1->y2 = V2->y2 = ry1;
      p.TopA(), p.TopB(), p.Right(), p.Left(), p.Bottom();
      break;
    case 224:
      H1->x2 = H2->x2 = rx1;
      p.LeftA(), p.Top(), p.RightA(), p.LeftB(), p.Bottom(), p.RightB(), p.RestH(*H1, h1x2), p.RestH(*H2, h2x2);
      break;
    case 225:
      V1->y2 = V2->y2 = ry1;
      p.TopA(), p.Left(), p.BottomA(), p.TopB(), p.Right(), p.BottomB(), p.RestV(*V1, v1y2), p.RestV(*V2, v2y2);
      break;
    case 226:
      // The upper line detours around the part that sticks out: up the left side, along the top,
      // down the right side and on to its old end. H2 is untouched.
      H1->x2 = rx1;
      p.LeftA(), p.Top(), p.RightA(), p.RestH(*H1, h1x2);
      break;
    case 227:
      H2->x2 = rx1;
      p.LeftB(), p.Bottom(), p.RightB(), p.RestH(*H2, h2x2);
      break;
    case 228:
      V2->y2 = ry1;
      p.TopB(), p.Right(), p.BottomB(), p.RestV(*V2, v2y2);
      break;
    case 229:
      V1->y2 = ry1;
      p.TopA(), p.Left(), p.BottomA(), p.RestV(*V1, v1y2);
      break;
    case 230:
      // With H at y 100 and 200, V at x 300 and 400 and a rectangle from (350, 150) to (450, 250),
      // H1 and V1 meet at (300, 100), H2 starts at x 450 and V2 at y 250. The pieces (450, 200) to
      // (450, 250) and (400, 250) to (450, 250) draw the corner that shows on the inner side.
      H1->x1 = V1->x1; H2->x1 = rx2; V1->y1 = H1->y1; V2->y1 = ry2;
      p.RightB(), p.BottomB();
      break;
    case 231:
      H1->x2 = V2->x1; H2->x2 = rx1; V1->y1 = ry2; V2->y1 = H1->y1;
      p.LeftB(), p.BottomA();
      break;
    case 232:
      H1->x1 = rx2; H2->x1 = V1->x1; V1->y2 = H2->y1; V2->y2 = ry1;
      p.TopB(), p.RightA();
      break;
    case 233:
      // Here the lower line and the right line form the outer corner, so H2 and V2 meet while H1
      // and V1 stop at the rectangle.
      H1->x2 = rx1; H2->x2 = V2->x1; V1->y2 = ry1; V2->y2 = H2->y1;
      p.TopA(), p.LeftA();
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace lineproc::envelope
