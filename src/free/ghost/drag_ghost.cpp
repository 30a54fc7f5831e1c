/*
 * Draws the outline of one dragged element at the place where the drop would land it.
 * DrawElementDragGhost checks the surface and the element, sets the feedback pen, transforms a
 * copy of the element and keeps its points as window pixels in a Drag; FamilyOf then picks the
 * painter that strokes them. Painters take positions from the Drag, options and angles from the
 * stored element, and a few sizes such as corner radii from the transformed copy. The shared Free
 * state receives the ghost box and, for some kinds, a drag offset or a repaint request. The
 * KeptPen has to live until the painter returns, because its destructor ends the XOR mode.
 */
#include "free/ghost/drag_ghost.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "block/sheet_pens.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "free/edit/selection_transfer.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/rotated_shapes.h"
#include "free/ghost/ghost_common.h"
#include "free/ghost/ghost_dimensions.h"
#include "model/environment.h"
#include "model/selection_state.h"
#include "platform/canvas.h"
#include "model/font_codes.h"
#include "text/free_text.h"

namespace freeghost {
namespace {

using freedata::FreeDataElement;
using freeedit::El;

// In world units: each use divides it by the zoom, so at zoom 10 it makes 40 pixels.
constexpr int kOvershoot = 400;

freeinput::FreeModeState& F() { return freeinput::Free; }
int64_t R(double v) { return freeedit::Nearest(v); }

// What one call hands to its painters. T is the surface drawn on and S the one whose slot holds
// the element; they differ once the drag has crossed into another window. World lengths are
// divided by z, the zoom of T. The painters use c without testing it, so none may run before the
// null check in DrawElementDragGhost.
struct Drag {
  int T = 0, S = 0, e = 0;
  int z = 1;
  gdi::Canvas* c = nullptr;
  freegeom::RotatedShapeDevice dev = freegeom::RotatedShapeDevice::Surface1;
  // Pixels on T: P1 and P2 come from the element's two coordinate pairs, P3 from Param1 and
  // Param2, P4 from Param3 and Param4. The last two are filled for every kind, but they are points
  // only where the kind stores coordinates in those words.
  Px P1, P2, P3, P4;
  int64_t x = 0, y = 0;
};

// Strokes the straight kinds from the pixel points. Kinds 81 and 82 draw their line in the switch
// and get their arrowheads after it, with Param1 to Param4 of the stored element.
void LinesAndDimensions(const Drag& d, const FreeDataElement& e) {
  gdi::Canvas& c = *d.c;
  const Px p1 = d.P1, p2 = d.P2, p3 = d.P3;
  const int64_t W = sheets::View(d.T).ClientWidth, H = sheets::View(d.T).ClientHeight;
  switch (e.Kind) {
    case 1: case 81:
      c.MoveTo(N(p1.x), N(p1.y));
      // The longer extent decides the direction, and the line is flattened onto the row or column
      // of p1. With p1 (10, 10) and p2 (50, 12) it runs to (51, 10). Equal extents pass neither
      // test, so no line is drawn.
      if (std::llabs(p2.y - p1.y) < std::llabs(p2.x - p1.x)) c.LineTo(N(p2.x + 1), N(p1.y));
      if (std::llabs(p2.x - p1.x) < std::llabs(p2.y - p1.y)) c.LineTo(N(p1.x), N(p2.y + 1));
      break;
    case 2: case 82:
      Outline(c, {p1, p2});
      break;
    case 70: {
      // The sign follows the side of p1 on which p3 lies, so both extension lines run past the
      // dimension line and away from the start. With p1.y 100, p3.y 60 and zoom 10, o is -40 and
      // the lines end at 20.
      const int64_t o = (p3.y > p1.y ? kOvershoot : -kOvershoot) / d.z;
      Outline(c, {p1, {p1.x, p3.y + o}});
      Outline(c, {p2, {p2.x, p3.y + o}});
      Outline(c, {{p1.x, p3.y}, {p2.x, p3.y}});
      break;
    }
    case 73: {
      // Kind 70 with the axes exchanged: p3.x places the dimension line and the overshoot runs
      // sideways.
      const int64_t o = (p3.x > p1.x ? kOvershoot : -kOvershoot) / d.z;
      Outline(c, {p1, {p3.x + o, p1.y}});
      Outline(c, {p2, {p3.x + o, p2.y}});
      Outline(c, {{p3.x, p1.y}, {p3.x, p2.y}});
      break;
    }
    case 76: {
      const double th = std::atan2(static_cast<double>(p2.y - p1.y), static_cast<double>(p2.x - p1.x)) -
                        std::numbers::pi / 2;
      const int s = p3.y < p1.y ? (p2.x > p1.x ? 1 : -1) : (p2.x < p1.x ? 1 : -1);
      const int64_t o = (s * kOvershoot) / d.z;
      // The shift from p1 to p3, applied to p2 as well. It gives the far end of the dimension
      // line, for which the element stores no point, and keeps that line parallel to the measured
      // one.
      const Px dd{p3.x - p1.x, p3.y - p1.y};
      const int64_t cc = R(std::cos(th) * static_cast<double>(o)), n = R(std::sin(th) * static_cast<double>(o));
      Outline(c, {p1, {p3.x + cc, p3.y - n}});
      Outline(c, {p2, {p2.x + dd.x + cc, p2.y + dd.y - n}});
      Outline(c, {p3, {p2.x + dd.x, p2.y + dd.y}});
      break;
    }
    case 79:
      // The bend takes its column from p2 and its row from p3, so p2.y is not used here.
      Outline(c, {p1, {p2.x, p3.y}, p3});
      break;
    case 90:
      // Only the row of p1 counts; the line spans the client width of the target window, wherever
      // the element's x lies.
      Outline(c, {{0, p1.y}, {W, p1.y}});
      break;
    case 91:
      Outline(c, {{p1.x, 0}, {p1.x, H}});
      break;
    case 93: {
      // Normalised for the drawing only: the ghost leaves the document alone.
      int a = e.Param3 % 360;
      // The remainder keeps the sign of Param3: -30 stays -30 and becomes 330 here, which the
      // range tests below rely on.
      if (a < 0) a += 360;
      const double x1 = static_cast<double>(p1.x), y1 = static_cast<double>(p1.y);
      // Steep lines are solved for x at the top and bottom edges, flat ones for y at the left and
      // right edges. The tangent thus stays between -1 and 1 and never comes near its pole. At 90
      // degrees u is 0 and the line is vertical through x1; at 45 degrees u is -1 and the line
      // meets the top edge at x1 + y1.
      if ((a >= 45 && a <= 135) || (a >= 225 && a <= 315)) {
        const double u = -std::tan((90 - a) * std::numbers::pi / 180);
        Outline(c, {{R(x1 + (0 - y1) * u), 0}, {R(x1 + (static_cast<double>(H) - y1) * u), H}});
      } else {
        const double t = -std::tan(a * std::numbers::pi / 180);
        Outline(c, {{0, R(y1 + (0 - x1) * t)}, {W, R(y1 + (static_cast<double>(W) - x1) * t)}});
      }
      break;
    }
    case 190:
      c.Rectangle(N(p1.x - 3), N(p1.y - 3), N(p1.x + 3), N(p1.y + 3));
      break;
    default:
      break;
  }
  if (e.Kind == 81)
    PaintDimensionPlain(d.T, N(p1.x), N(p1.y), N(p2.x), N(p2.y), e.Param1, e.Param2, e.Param3, e.Param4, 0, 0, 0, 0);
  else if (e.Kind == 82)
    PaintDimension(d.T, N(p1.x), N(p1.y), N(p2.x), N(p2.y), e.Param1, e.Param2, e.Param3, e.Param4, 0, 0, 0, 0, 0);
}

// Frames the picture found by the last image hit, for boxes and ellipses whose Param3 is 11. The
// picture keeps its distance from P1: with P1.x 200 and an offset of 30 the left edge is 170. The
// hit sizes are taken as pixels, without any division by the zoom.
void PictureFrame(const Drag& d) {
  if (!freeselect::Selection.ImageHit) return;
  const int64_t l = d.P1.x - freeselect::Selection.ImageHitOffsetX, t = d.P1.y - freeselect::Selection.ImageHitOffsetY;
  d.c->Rectangle(N(l), N(t), N(l + freeselect::Selection.ImageHitWidth), N(t + freeselect::Selection.ImageHitHeight));
}

// Strokes the box kinds. The angle and the options are read from e, while the corner sizes come
// from L, the landed copy.
void Boxes(const Drag& d, const FreeDataElement& e, const FreeDataElement& L) {
  gdi::Canvas& c = *d.c;
  const Px p1 = d.P1, p2 = d.P2;
  const int cx = N((p1.x + p2.x) / 2), cy = N((p1.y + p2.y) / 2);
  // For kinds 3 and 4 these two values override Param5: the ghost is drawn upright even when an
  // angle is stored.
  const bool clip = e.Param3 == 16 || e.Param3 == 17;
  switch (e.Kind) {
    case 3: case 33: case 59: case 85: case 103: case 105: case 153:
      if (e.Param5 != 0 && !(e.Kind == 3 && clip)) {
        freegeom::DrawRotatedRoundRect(N(p1.x), N(p1.y), N(p2.x), N(p2.y), 0, 0, cx, cy, e.Param5, d.dev);
        return;
      }
      Outline(c, {p1, {p2.x, p1.y}, p2, {p1.x, p2.y}, p1});
      if (e.Kind == 3 && e.Param3 == 11) PictureFrame(d);
      // The rotated branch has returned by now, so only an upright box gets here. A large Param1
      // makes it leave the world distance from the press point to the mouse in the shared state.
      if (e.Param1 > 100000) {
        F().DragOffsetX = freeedit::Word32(freeedit::WorldX(d.T, d.x) - freeedit::Edit.DragPressX);
        F().DragOffsetY = freeedit::Word32(freeedit::WorldY(d.T, d.y) - freeedit::Edit.DragPressY);
      }
      break;
    case 4: case 36: case 104: case 106: case 154:
      if (e.Param5 != 0 && !(e.Kind == 4 && clip))
        freegeom::DrawRotatedRoundRect(N(p1.x), N(p1.y), N(p2.x), N(p2.y), 0, 0, cx, cy, e.Param5, d.dev);
      else
        c.RoundRect(N(p1.x), N(p1.y), N(p2.x + 1), N(p2.y + 1), N(L.Param1 / d.z), N(L.Param2 / d.z));
      break;
    case 63: case 163:
      // Unlike kinds 3 and 4, these go through the rotating routine even at angle 0.
      freegeom::DrawRotatedRoundRect(N(p1.x), N(p1.y), N(p2.x), N(p2.y), 0, 0, cx, cy, e.Param5, d.dev);
      break;
    case 39: case 40: case 64: case 164:
      // The rotating routine is given half of what RoundRect gets for the same parameters: 400
      // world units at zoom 10 are 40 pixels, passed as 20.
      freegeom::DrawRotatedRoundRect(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(L.Param1 / d.z / 2), N(L.Param2 / d.z / 2),
                                     cx, cy, e.Param5, d.dev);
      break;
    case 107:
      Outline(c, {p1, p2, d.P3, p1});
      break;
    case 108:
      Outline(c, {p1, p2, d.P3, d.P4, p1});
      break;
    default:
      break;
  }
}

// Strokes the figures that need a third point. Most of the rotating routines turn them about the
// middle of p1 and p2, by the angle in Param5. The row number index serves the point figure alone,
// whose size comes from the landed copy.
void Solids(const Drag& d, const FreeDataElement& e, const FreeDataElement& L, int index) {
  gdi::Canvas& c = *d.c;
  const Px p1 = d.P1, p2 = d.P2, p3 = d.P3;
  const Px C{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  const int cx = N(C.x), cy = N(C.y), ang = e.Param5;
  const int64_t hw = (p2.x - p1.x) / 2, hh = (p2.y - p1.y) / 2;
  switch (e.Kind) {
    case 5:
      freegeom::DrawPointFigure(N(p1.x), N(p1.y), e.Param3, N(L.Param4 / d.z), index, d.dev);
      break;
    case 43:
      freegeom::DrawTriangleOutline(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.x), N(p3.y), d.dev);
      break;
    case 45:
      freegeom::DrawBlockArrow(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.x), N(p3.y), e.Param3 % 10, d.dev);
      break;
    case 54:
      freegeom::DrawCuboid(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.y), d.dev);
      break;
    case 60:
      freegeom::DrawRotatedCylinder(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.x), N(p3.y), cx, cy, e.Param3, ang, d.dev);
      break;
    case 61:
      freegeom::DrawRotatedCuboid(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.y), cx, cy, ang, d.dev);
      break;
    case 65:
      freegeom::DrawRotatedArrow(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.x), N(p3.y), e.Param3, cx, cy, ang, d.dev);
      break;
    case 66:
      freegeom::DrawRotatedHexagon(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.y), cx, cy, ang, d.dev);
      break;
    case 67:
      freegeom::DrawRotatedRhombus(N(p1.x), N(p1.y), N(p2.x), N(p2.y), cx, cy, ang, d.dev);
      break;
    case 68:
      // The pivot here is the middle of p1 and p3, not of p1 and p2 as in the kinds around it.
      freegeom::DrawRotatedParallelogram(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.x), N(p3.y), N((p1.x + p3.x) / 2),
                                         N((p1.y + p3.y) / 2), ang, d.dev);
      break;
    case 69:
      freegeom::DrawRotatedTrapezoid(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.x), cx, cy, ang, d.dev);
      break;
    case 44:
      // The fourth corner is not stored. It lies on the row of p1, moved back from p3.x by the
      // slant of the first side: with p1.x 0, p2.x 10 and p3.x 110 it is at x 100.
      Outline(c, {p1, p2, {p3.x, p2.y}, {p3.x - (p2.x - p1.x), p1.y}, p1});
      break;
    case 46: {
      // The height of the side corners above the middle, mirrored below it. With C.y 50 and p3.y
      // 20, dd is 30 and the side corners lie at 20 and 80.
      const int64_t dd = C.y - p3.y;
      Outline(c, {{C.x, p1.y}, {p2.x, C.y - dd}, {p2.x, C.y + dd}, {C.x, p2.y}, {p1.x, C.y + dd}, {p1.x, C.y - dd},
                  {C.x, p1.y}});
      break;
    }
    case 47:
      Outline(c, {{C.x, p1.y}, {p2.x, C.y}, {C.x, p2.y}, {p1.x, C.y}, {C.x, p1.y}});
      break;
    case 49: {
      // The inset of the upper left corner, repeated on the right: with p1.x 0, p2.x 100 and p3.x
      // 20 the upper edge runs from 20 to 80.
      const int64_t i = p3.x - p1.x;
      Outline(c, {{p1.x, p2.y}, p3, {p2.x - i, p1.y}, p2, {p1.x, p2.y}});
      break;
    }
    case 42: {
      // Param3 tells which way the body runs from the ellipse: 0 and 1 along x to p3.x, 2 and 3
      // along y to p3.y. Any other value leaves the ellipse alone.
      const int o = e.Param3;
      c.Ellipse(N(p1.x), N(p1.y), N(p2.x), N(p2.y));
      if (o == 0 || o == 1) {
        Outline(c, {{C.x, p2.y}, {p3.x, p2.y}});
        Outline(c, {{C.x, p1.y}, {p3.x, p1.y}});
        // Both calls use the same box around p3.x; exchanging the start and end points selects the
        // other half of the ellipse.
        if (o == 0) c.Arc(N(p3.x - hw), N(p1.y), N(p3.x + hw), N(p2.y), N(p3.x), N(p2.y), N(p3.x), N(p1.y));
        else c.Arc(N(p3.x - hw), N(p1.y), N(p3.x + hw), N(p2.y), N(p3.x), N(p1.y), N(p3.x), N(p2.y));
      } else if (o == 2 || o == 3) {
        Outline(c, {{p1.x, C.y}, {p1.x, p3.y}});
        Outline(c, {{p2.x, C.y}, {p2.x, p3.y}});
        if (o == 2) c.Arc(N(p1.x), N(p3.y - hh), N(p2.x), N(p3.y + hh), N(p1.x), N(p3.y), N(p2.x), N(p3.y));
        else c.Arc(N(p1.x), N(p3.y - hh), N(p2.x), N(p3.y + hh), N(p2.x), N(p3.y), N(p1.x), N(p3.y));
      }
      break;
    }
    default:
      break;
  }
}

// Strokes ellipses, arcs, chords and pies. Where p3 and p4 are passed they are the start and end
// points of the curve. The canvas calls get a box one pixel larger to the right and below, the
// geometry routines the plain corners.
void Curves(const Drag& d, const FreeDataElement& e) {
  gdi::Canvas& c = *d.c;
  const Px p1 = d.P1, p2 = d.P2, p3 = d.P3, p4 = d.P4;
  const int cx = N((p1.x + p2.x) / 2), cy = N((p1.y + p2.y) / 2);
  switch (e.Kind) {
    case 10: case 20: case 21: case 34: case 35: case 98: case 110: case 111: case 120: case 121: case 122: case 123:
    case 152: case 155: case 156:
      c.Ellipse(N(p1.x), N(p1.y), N(p2.x + 1), N(p2.y + 1));
      if ((e.Kind == 10 || e.Kind == 20) && e.Param3 == 11) PictureFrame(d);
      break;
    case 15: case 25:
      c.Arc(N(p1.x), N(p1.y), N(p2.x + 1), N(p2.y + 1), N(p3.x), N(p3.y), N(p4.x), N(p4.y));
      break;
    case 19: case 26: case 32: case 119: case 124: case 151:
      c.Chord(N(p1.x), N(p1.y), N(p2.x + 1), N(p2.y + 1), N(p3.x), N(p3.y), N(p4.x), N(p4.y));
      break;
    case 22: case 23: case 125: case 160:
      c.Pie(N(p1.x), N(p1.y), N(p2.x + 1), N(p2.y + 1), N(p3.x), N(p3.y), N(p4.x), N(p4.y));
      break;
    case 27: case 41: case 165:
      freegeom::DrawRotatedEllipse(N(p1.x), N(p1.y), N(p2.x), N(p2.y), cx, cy, e.Param5, d.dev);
      break;
    case 24: case 28: case 29:
      // Param1 and Param2 go in unconverted, since these kinds do not keep a point there; P3 has
      // no meaning for them.
      freegeom::DrawRotatedEllipticArc(N(p1.x), N(p1.y), N(p2.x), N(p2.y), e.Param1, e.Param2, cx, cy, e.Param5, d.dev,
                                       e.Kind, e.LineStyle % 10);
      break;
    case 167: case 169:
      freegeom::DrawRotatedEllipticArc(N(p1.x), N(p1.y), N(p2.x), N(p2.y), e.Param1, e.Param2, cx, cy, e.Param5, d.dev,
                                       e.Kind, 0);
      break;
    case 166: case 168:
      freegeom::DrawEllipticArcPolyline(N(p1.x), N(p1.y), N(p2.x), N(p2.y), N(p3.x), N(p3.y), N(p4.x), N(p4.y), d.dev,
                                        e.Kind);
      break;
    default:
      break;
  }
}

// The phase decides what a text shows: 0 writes it in the paper colour to wipe the previous ghost,
// 1 writes it visibly and requests a repaint, 2 strokes only its frame. Any other phase draws
// nothing, except that the frame-only setting ignores the phase for paragraph texts.
void Texts(const Drag& d, const FreeDataElement& e) {
  gdi::Canvas& c = *d.c;
  const Px p1 = d.P1, p2 = d.P2;
  const int phase = F().GhostPhase;
  if (e.Kind == 50) {
    // The weight and the slant are the element's own style word's: its
    // hundreds digit bold, its thousands digit italic.
    const bool bold = (e.LineStyle / 100) % 10 == 1, italic = (e.LineStyle / 1000) % 10 == 1;
    // World sizes of the stored element, because DrawTextElementGhost divides by the zoom itself.
    // In its calls the Color field goes in as the font code, Param4 as the angle, and Param1 and
    // Param2 as the lead and character bytes.
    const int w = e.X2 - e.X1, h = e.Y2 - e.Y1;
    if (phase == 0) {
      DrawTextElementGhost(d.T, N(p1.x), N(p1.y), w, h, bold, italic, e.Param4, e.Color, block::PaperColor(),
                           e.Param1, e.Param2);
    } else if (phase == 1) {
      DrawTextElementGhost(d.T, N(p1.x), N(p1.y), w, h, bold, italic, e.Param4, e.Color, gdi::Rgb(128, 128, 128),
                           e.Param1, e.Param2);
      F().GhostRepaintRequest = 1;
    } else if (phase == 2) {
      c.Rectangle(N(p1.x), N(p1.y), N(p2.x + 1), N(p2.y + 1));
    }
    return;
  }
  // 0 shows the paragraph according to the phase, 1 shows a frame in every phase; with another
  // value nothing is drawn.
  const int frameOnly = app::Environment.KA[17];
  if (frameOnly == 0) {
    if (phase == 0) {
      // Wiping at the point and at its four diagonal neighbours also covers a margin of one pixel
      // around the glyphs.
      const Px at[] = {p1, {p1.x + 1, p1.y + 1}, {p1.x - 1, p1.y - 1}, {p1.x + 1, p1.y - 1}, {p1.x - 1, p1.y + 1}};
      for (const Px& q : at) text::DrawFreeText(d.T, N(q.x), N(q.y), 0, 1, d.e);
    } else if (phase == 1) {
      text::DrawFreeText(d.T, N(p1.x), N(p1.y), 1, 8, d.e);
      F().GhostRepaintRequest = 1;
    } else if (phase == 2) {
      c.Rectangle(N(p1.x), N(p1.y), N(p2.x), N(p2.y));
    }
  } else if (frameOnly == 1) {
    const int a = e.LineStyle;
    if (a == 0) {
      c.Rectangle(N(p1.x), N(p1.y), N(p2.x), N(p2.y));
    } else if (a == 90) {
      // At 90 degrees width and height change places and the box stands on p1. With p1 (100, 200)
      // and p2 (160, 220) it reaches from (100, 140) to (120, 200).
      c.Rectangle(N(p1.x), N(p1.y - std::llabs(p2.x - p1.x)), N(p1.x + std::llabs(p2.y - p1.y)), N(p1.y));
    } else {
      // A paragraph turns about its start point p1, not about the middle of its box.
      freegeom::DrawRotatedRoundRect(N(p1.x), N(p1.y), N(p2.x), N(p2.y), 0, 0, N(p1.x), N(p1.y), a, d.dev);
    }
  }
}

// The rings of a closed-region fill, stroked as one path; the scan is
// bounded by the slot's rows.
void Region(const Drag& d, const freeedit::MoveOffset& raw) {
  gdi::Canvas& c = *d.c;
  const int S = d.S, n = freeedit::Count(S);
  F().DragOffsetX = freeedit::Word32(freeedit::WorldX(d.T, d.x) - freeedit::Edit.DragPressX);
  F().DragOffsetY = freeedit::Word32(freeedit::WorldY(d.T, d.y) - freeedit::Edit.DragPressY);
  // Lands a stored world point with the offset and turns it into a pixel of the target window.
  // Region works on the stored records this way and uses none of P1 to P4.
  auto V = [&](int64_t wx, int64_t wy) {
    return Px{freeedit::WinX(d.T, freeedit::LandedX(raw, wx)), freeedit::WinY(d.T, freeedit::LandedY(raw, wy))};
  };
  // A record holds up to four vertices in words 0 to 7. A pair with both words 0 counts as empty
  // and is skipped; (0, 5) is still drawn.
  auto lineToVertices = [&](const FreeDataElement& r) {
    for (int p = 0; p < 4; ++p) {
      const int32_t x = r.Word(2 * p), y = r.Word(2 * p + 1);
      if (x == 0 && y == 0) continue;
      const Px v = V(x, y);
      c.LineTo(N(v.x), N(v.y));
    }
  };
  const FreeDataElement& head = El(S, d.e);
  c.BeginPath();
  const Px p1 = V(head.X1, head.Y1);
  c.MoveTo(N(p1.x), N(p1.y));
  int i = d.e + 1;
  // The outer boundary up to its closing record.
  while (i < n && El(S, i).Kind != 182) lineToVertices(El(S, i++));
  // Steps over the closing record. If the rows ran out before one was found, i goes past n and the
  // loop over the holes does not start.
  ++i;
  // Holes, each from its opening record to its closing one.
  while (i < n && El(S, i).Kind == 183) {
    const Px h = V(El(S, i).X1, El(S, i).Y1);
    // A new MoveTo inside the same path, so no line joins the outer boundary to the hole.
    c.MoveTo(N(h.x), N(h.y));
    ++i;
    while (i < n && El(S, i).Kind != 185) lineToVertices(El(S, i++));
    ++i;
  }
  c.EndPath();
  c.StrokePath();
}

enum class Family { None, Lines, Boxes, Solids, Curves, Texts, Region };

// Each kind that a painter handles has to be listed here too: an unlisted one yields None and
// never reaches its painter. Kind 99 is missing because DrawElementDragGhost draws it before
// asking.
Family FamilyOf(int k) {
  switch (k) {
    case 1: case 81: case 2: case 82: case 70: case 73: case 76: case 79: case 90: case 91: case 93: case 190:
      return Family::Lines;
    case 3: case 33: case 59: case 85: case 103: case 105: case 153: case 4: case 36: case 104: case 106: case 154:
    case 63: case 163: case 39: case 40: case 64: case 164: case 107: case 108:
      return Family::Boxes;
    case 5: case 42: case 43: case 44: case 45: case 46: case 47: case 49: case 54: case 60: case 61: case 65:
    case 66: case 67: case 68: case 69:
      return Family::Solids;
    case 10: case 20: case 21: case 34: case 35: case 98: case 110: case 111: case 120: case 121: case 122: case 123:
    case 152: case 155: case 156: case 27: case 41: case 165: case 24: case 28: case 29: case 167: case 169: case 15:
    case 25: case 19: case 26: case 32: case 119: case 124: case 151: case 166: case 168: case 22: case 23: case 125:
    case 160:
      return Family::Curves;
    case 50: case 51: return Family::Texts;
    case 180: return Family::Region;
    default: return Family::None;
  }
}

}  // namespace

// Font, text colour and background mode are kept before the change and put back at the end, so
// that later text on the same canvas is unaffected.
void DrawTextElementGhost(int device, int x, int y, int width, int height, bool bold, bool italic, int angle,
                          int fontCode, uint32_t colour, int leadByte, int charByte) {
  gdi::Canvas* c = SheetCanvasOf(device);
  if (!c) return;
  const int z = freeedit::Zoom(device);
  int w = width / z;
  const int h = height / z;
  // The font width is that of a single-byte cell, and a double-byte character fills two. A cell of
  // 200 units at zoom 10 gives 20, or 10 with a lead byte.
  if (leadByte != 0) w /= 2;
  gdi::Font font;
  font.face = text::FontNameFromCode(fontCode);
  font.height = h;
  font.width = w;
  // The font takes tenths of a degree: 30 degrees become 300.
  font.escapement = angle * 10;
  font.orientation = angle * 10;
  font.weight = bold ? 700 : 400;
  font.italic = italic;
  const gdi::Font keptFont = c->GetFont();
  const gdi::ColorRef keptColour = c->TextColor();
  const gdi::BkMode keptBk = c->GetBkMode();
  c->SetFont(font);
  c->SetTextColor(colour);
  c->SetBkMode(gdi::BkMode::Transparent);
  std::string bytes;
  if (leadByte != 0) bytes.push_back(static_cast<char>(leadByte & 0xFF));
  bytes.push_back(static_cast<char>(charByte & 0xFF));
  int64_t sx = x, sy = y;
  if (angle != 0) {
    // The cell turns about its centre: the start corner moves with it.
    const double a = angle * std::numbers::pi / 180;
    // The turn uses the full cell, not the halved font width, and magnitudes, so that a negative
    // size still gives a proper centre.
    const double cw = std::abs(width) / static_cast<double>(z), ch = std::abs(height) / static_cast<double>(z);
    const double cx = x + cw / 2, cy = y + ch / 2;
    const double dx = -cw / 2, dy = -ch / 2;
    // A cell of 20 x 40 pixels at (100, 100) has its centre at (110, 120). At 90 degrees dx -10
    // and dy -20 move the start corner to (90, 130), the lower left corner of the turned cell.
    sx = R(cx + dx * std::cos(a) + dy * std::sin(a));
    sy = R(cy - dx * std::sin(a) + dy * std::cos(a));
  }
  c->TextOut(N(sx), N(sy), bytes);
  c->SetFont(keptFont);
  c->SetTextColor(keptColour);
  c->SetBkMode(keptBk);
}

// The steps depend on their order: the size factor has to be settled before the landing offset is
// computed, and the points before the box is stored.
void DrawElementDragGhost(int surface, int x, int y) {
  // 1.
  if (surface < 1 || surface > 4 || !freedata::FreeDataStore.Allocated()) return;
  freeinput::FreeModeState& f = F();
  const int S = f.MoveVector.SourceSurface;
  if (S < 1 || S > 4) return;
  const int index = freeedit::Current(S);
  // The current row has to lie inside the used rows of the source slot, since El is read with it
  // next.
  if (!freedata::FreeDataStore.ValidIndex(index) || index >= freeedit::Count(S) || index < 0) return;
  const FreeDataElement& e = El(S, index);
  // 2. The size factor between the two windows' drawing scales.
  if (!f.PasteDrag) f.PasteSizeFactor = freeedit::SizeFactorBetween(S, surface, f.PasteSizeFactor);
  // 3.
  const KeptPen kept(surface);
  // The old pen has been recorded just before, so each return below puts it back.
  SetFeedbackPen(surface);
  // 4.-6. The ghost points: the element's points as the drop lands them.
  Drag d;
  d.T = surface;
  d.S = S;
  d.e = index;
  d.z = freeedit::Zoom(surface);
  d.x = x;
  d.y = y;
  d.c = SheetCanvasOf(surface);
  d.dev = freegeom::SurfaceDevice(surface);
  const freeedit::MoveOffset o = freeedit::DragLandingAt(S, surface, x, y, e, freeedit::GridSnapOn());
  // Starts as a full copy, so words the transform leaves alone keep their stored values; the
  // document's element is only read.
  FreeDataElement L = e;
  freeedit::TransformIntoTarget(e, L, o);
  auto px = [&](int64_t wx, int64_t wy) { return Px{freeedit::WinX(surface, wx), freeedit::WinY(surface, wy)}; };
  d.P1 = px(L.X1, L.Y1);
  // Kind 79 takes the row of its first point for P2 as well, which also fixes the lower edge of
  // its ghost box.
  d.P2 = px(L.X2, e.Kind == 79 ? L.Y1 : L.Y2);
  d.P3 = px(L.Param1, L.Param2);
  d.P4 = px(L.Param3, L.Param4);
  // Kind 98 stores a centre and, in Param3, a radius. A centre of (500, 500) with 200 gives the
  // world box 300 to 700. The sums are made in 64 bits so that they cannot overflow.
  if (e.Kind == 98) {
    d.P1 = px(static_cast<int64_t>(L.X1) - L.Param3, static_cast<int64_t>(L.Y1) - L.Param3);
    d.P2 = px(static_cast<int64_t>(L.X1) + L.Param3, static_cast<int64_t>(L.Y1) + L.Param3);
  }
  // 7.
  f.GhostBox = {N(d.P1.x), N(d.P1.y), N(d.P2.x), N(d.P2.y)};
  if (!d.c) return;
  // A picture drags its own image in its window; in another window, where
  // that image is not drawn, its ghost is its outline at that window's scale.
  if (e.Kind == 99) {
    if (surface != S) Outline(*d.c, {d.P1, {d.P2.x, d.P1.y}, d.P2, {d.P1.x, d.P2.y}, d.P1});
    return;
  }
  // 8.
  switch (FamilyOf(e.Kind)) {
    case Family::Lines: LinesAndDimensions(d, e); break;
    case Family::Boxes: Boxes(d, e, L); break;
    case Family::Solids: Solids(d, e, L, index); break;
    case Family::Curves: Curves(d, e); break;
    case Family::Texts: Texts(d, e); break;
    // A region gets an offset of its own, computed without grid snapping even while the grid is
    // on.
    case Family::Region: Region(d, freeedit::DragLandingAt(S, surface, x, y, e, false)); break;
    case Family::None: break;
  }
}

}  // namespace freeghost
