// Click tests of lines, points, boxes, characters, texts, images, the
// closed-region fill point and the dimensions.
#include <QImage>
#include <QImageReader>

#include <cmath>

#include "free/edit/edit_common.h"
#include "free/edit/slots.h"
#include "free/select/hit_internal.h"
#include "free/select/select_hooks.h"
#include "model/pan_state.h"
#include "model/selection_state.h"
#include "platform/sjis.h"

namespace freeselect {
namespace {

// Each passing test overwrites m, so the order sets the priority: the first end (2) beats the
// second end (3), which beats the line itself (1). With X1 = X2 = 100 and y from 50 to 200, a
// click at (103, 120) is 3 pixels off and gives 1.
int ClickAxisLine(const Click& c) {
  int m = 0;
  if (c.X1 == c.X2 && Abs64(c.x - c.X1) < 5 && c.MinY < c.y && c.y < c.MaxY) m = 1;
  if (c.Y1 == c.Y2 && Abs64(c.y - c.Y1) < 5 && c.MinX < c.x && c.x < c.MaxX) m = 1;
  // Only an exactly vertical or horizontal line has a second handle; (X1, Y2) is its far end
  // because X1 equals X2 here.
  if (c.X1 == c.X2 && c.NearPt(c.X1, c.Y2)) m = 3;
  if (c.Y1 == c.Y2 && c.NearPt(c.X2, c.Y1)) m = 3;
  if (c.NearPt(c.X1, c.Y1)) m = 2;
  return m;
}

// Param4 is the radius in drawing units. With Param4 200 and zoom 10, r is 20, so a click 23
// pixels from the centre hits (20 > 19) and one 24 pixels away does not.
int ClickPoint(const Click& c) {
  int m = 0;
  const int64_t r = c.e->Param4 / c.zoom;
  const int64_t dx = c.x - c.X1, dy = c.y - c.Y1;
  const int64_t d2 = dx * dx + dy * dy;
  if (d2 > 0 && r > Rnd(std::sqrt(static_cast<double>(d2))) - 4) m = 1;
  // The size handle lies on the rim, 4 pixels inward on the right of the centre, and wins over the
  // body code.
  if (c.NearPt(c.X1 + r - 4, c.Y1)) m = 2;
  return m;
}

// Codes: 1 outline or centre, 2 to 5 corners, 6 to 9 edge middles, 10 the extra handle. Later
// tests overwrite earlier ones, so where handles overlap on a tiny box the highest-placed test in
// this order loses to the lowest.
int ClickBox(const Click& c) {
  const Element& e = *c.e;
  // Cleared before the tests so that a value left by an earlier click cannot pass for a result of
  // this one.
  Selection.ImageHit = 0;
  int m = 0;
  const int64_t mx = (c.X1 + c.X2) / 2, my = (c.Y1 + c.Y2) / 2;
  if (c.NearPt(mx, my)) m = 1;
  // Only a band of 4 pixels either side of the outline counts; the interior is left free unless a
  // rule further down claims it.
  if (((Abs64(c.x - c.X1) < 5 || Abs64(c.x - c.X2) < 5) && c.MinY < c.y && c.y < c.MaxY) ||
      ((Abs64(c.y - c.Y1) < 5 || Abs64(c.y - c.Y2) < 5) && c.MinX < c.x && c.x < c.MaxX))
    m = 1;
  if (c.NearPt(c.X1, c.Y1)) m = 2;
  if (c.NearPt(c.X2, c.Y1)) m = 4;
  if (c.NearPt(c.X2, c.Y2)) m = 3;
  if (c.NearPt(c.X1, c.Y2)) m = 5;
  if (c.NearPt(mx, c.Y1)) m = 6;
  if (c.NearPt(c.X2, my)) m = 7;
  if (c.NearPt(mx, c.Y2)) m = 8;
  if (c.NearPt(c.X1, my)) m = 9;
  const int k = e.Kind;
  // These kinds carry an inner size in Param1 and Param2, and the handle sits at half of it from
  // the first corner: Param1 400 at zoom 10 puts it 20 pixels right of X1.
  if ((k == 4 || k == 36 || k == 104 || k == 154) &&
      c.NearPt(c.X1 + (e.Param1 / c.zoom) / 2, c.Y1 + (e.Param2 / c.zoom) / 2))
    m = 10;
  // The picture is tried only when nothing else was hit, so it never hides an outline or handle
  // code.
  if ((k == 3 || k == 4) && e.Param3 == 11 && m == 0) {
    const bool table = e.Param1 > 100000;
    if (!(table && e.Param4 > 0) && ClickAttachedPicture(c, e.X1, e.Y1, e.Param4)) m = 1;
  }
  // With these two Param3 values the whole interior counts as body, and this replaces any handle
  // code found above. A click just inside a corner therefore gives 1, while one just outside it
  // can still give 2.
  if ((k == 3 || k == 4) && (e.Param3 == 16 || e.Param3 == 17) && c.MinX < c.x && c.x < c.MaxX && c.MinY < c.y &&
      c.y < c.MaxY) {
    m = 1;
    Selection.ImageHit = 0;
  }
  return m;
}

// The body test needs X1 < X2 and Y1 < Y2; with swapped corners only the handles respond.
// TextPicked is set on a hit but not cleared on a miss.
int ClickCharacter(const Click& c) {
  int m = 0;
  if (c.X1 < c.x && c.x < c.X2 && c.Y1 < c.y && c.y < c.Y2) m = 1;
  if (c.NearPt(c.X1, c.Y1)) m = 2;
  if (c.NearPt(c.X2, c.Y2)) m = 3;
  if (c.NearPt(c.X2, c.Y1)) m = 4;
  if (c.NearPt(c.X1, c.Y2)) m = 5;
  if (m > 0) Selection.TextPicked = 1;
  return m;
}

// The box rule of an unrotated text; vertical writing runs leftwards from x1.
bool InTextBox(const Click& c, int64_t px, int64_t py) {
  // The last decimal digit of Param5 selects the direction: 10 is horizontal, 11 is vertical.
  const bool vertical = c.e->Param5 % 10 != 0;
  if (!vertical) return c.X1 < px && px < c.X2 && c.Y1 < py && py < c.Y2;
  return c.X2 < px && px < c.X1 && c.Y1 < py && py < c.Y2;
}

// The priority depends on the angle: on an unrotated text a corner (2) beats the body (1), on a
// rotated one the body is tested last and wins.
int ClickText(const Click& c) {
  int m = 0;
  const int a = c.e->LineStyle;
  if (a == 0) {
    if (InTextBox(c, c.x, c.y)) m = 1;
    if (c.NearPt(c.X1, c.Y1) || c.NearPt(c.X2, c.Y2) || c.NearPt(c.X2, c.Y1) || c.NearPt(c.X1, c.Y2)) m = 2;
  } else {
    const double r = a * kDeg;
    const double w = static_cast<double>(c.X2 - c.X1), h = static_cast<double>(c.Y2 - c.Y1);
    // The corners are turned about (X1, Y1), with sine subtracted for the width edge because
    // window y grows downwards. At 90 degrees with w 40 and h 10, c1 is 40 pixels above the first
    // corner and c2 is 10 pixels to its right; c3 is opposite the first.
    const Pt c1{c.X1 + Rnd(std::cos(r) * w), c.Y1 - Rnd(std::sin(r) * w)};
    const Pt c2{c.X1 + Rnd(std::sin(r) * h), c.Y1 + Rnd(std::cos(r) * h)};
    const Pt c3{c1.x + Rnd(std::sin(r) * h), c1.y + Rnd(std::cos(r) * h)};
    if (c.NearPt(c.X1, c.Y1) || c.NearPt(c1.x, c1.y) || c.NearPt(c2.x, c2.y) || c.NearPt(c3.x, c3.y)) m = 2;
    const double dx = static_cast<double>(c.x - c.X1), dy = static_cast<double>(c.Y1 - c.y);
    const double t = std::atan2(dy, dx);
    const double d = std::sqrt(dx * dx + dy * dy);
    // Instead of turning the box, the click is turned back about the first corner so that the
    // unrotated rule applies. At 90 degrees, a click 5 right of and 20 above the corner becomes 20
    // right and 5 below.
    const int64_t px = c.X1 + Rnd(std::cos(t - r) * d), py = c.Y1 - Rnd(std::sin(t - r) * d);
    if (InTextBox(c, px, py)) m = 1;
  }
  if (m > 0) Selection.TextPicked = 1;
  return m;
}

// The picture of an image element for its drag, decoded once per file.
QImage DragPicture(int s, int slot) {
  // The cache holds one picture, keyed by name alone. A file rewritten under the same name is not
  // read again, and a failed read keeps returning a null image until another name is asked for.
  static std::string lastName;
  static QImage lastPicture;
  const std::string name = freeedit::SlotImage(s, slot);
  if (name.empty()) return {};
  if (name != lastName) {
    lastName = name;
    lastPicture = QImageReader(sjis::ToUnicode(name)).read();
  }
  return lastPicture;
}

// Unlike ClickBox, the whole interior is body here, since an image is dragged by any point of it.
int ClickImage(const Click& c) {
  int m = 0;
  const bool body = ((Abs64(c.x - c.X1) < 5 || Abs64(c.x - c.X2) < 5) && c.MinY < c.y && c.y < c.MaxY) ||
                    ((Abs64(c.y - c.Y1) < 5 || Abs64(c.y - c.Y2) < 5) && c.MinX < c.x && c.x < c.MaxX) ||
                    (c.MinX < c.x && c.x < c.MaxX && c.MinY < c.y && c.y < c.MaxY);
  if (body) {
    // The drag state is filled before the handles are tested, so it stays set even when a handle
    // code then replaces 1.
    sheets::PanState& d = sheets::Pan;
    d.PanBitmap = DragPicture(c.s, c.e->Param4);
    d.PanLeft = static_cast<int>(c.X1);
    d.PanTop = static_cast<int>(c.Y1);
    d.PanWidth = static_cast<int>(c.X2 - c.X1);
    d.PanHeight = static_cast<int>(c.Y2 - c.Y1);
    d.ImageDragActive = true;
    // Distance from the image's first corner to the click: a left edge at 100 and a click at 130
    // give 30.
    d.PanGrabDX = static_cast<int>(c.x - c.X1);
    d.PanGrabDY = static_cast<int>(c.y - c.Y1);
    m = 1;
  }
  const int64_t mx = (c.X1 + c.X2) / 2, my = (c.Y1 + c.Y2) / 2;
  if (c.NearPt(c.X1, c.Y1)) m = 2;
  if (c.NearPt(c.X2, c.Y2)) m = 3;
  if (c.NearPt(c.X2, c.Y1)) m = 4;
  if (c.NearPt(c.X1, c.Y2)) m = 5;
  if (c.NearPt(mx, c.Y1)) m = 6;
  if (c.NearPt(c.X2, my)) m = 7;
  if (c.NearPt(mx, c.Y2)) m = 8;
  if (c.NearPt(c.X1, my)) m = 9;
  return m;
}

// The outline of a closed-region fill: the outer outline from the fill's
// start point through the points of the following records, then each inner
// outline, alternate filling; the walk stays inside the fill's run.
int ClickRegionFill(const Click& c) {
  const int end = freeedit::FillRunEnd(c.s, c.i);
  QPainterPath path;
  // Odd-even filling makes the inner outlines holes: a click inside one crosses two outlines and
  // misses.
  path.setFillRule(Qt::OddEvenFill);
  path.moveTo(static_cast<double>(c.X1), static_cast<double>(c.Y1));
  auto addPoints = [&](const Element& r) {
    const int32_t w[8] = {r.X1, r.Y1, r.X2, r.Y2, r.Param1, r.Param2, r.Param3, r.Param4};
    for (int k = 0; k < 8; k += 2) {
      // A pair of zeros marks an unused slot, so a record can carry fewer than its four points.
      if (w[k] == 0 && w[k + 1] == 0) continue;
      path.lineTo(static_cast<double>(c.PX(w[k])), static_cast<double>(c.PY(w[k + 1])));
    }
  };
  int r = c.i + 1;
  while (r < end) {
    const Element& rec = El(c.s, r);
    // Kind 181 holds outline points and 182 ends the outer outline. Any other kind stops the walk
    // without being consumed, so a 183 found there still opens an inner outline below.
    if (rec.Kind == 182) {
      ++r;
      break;
    }
    if (rec.Kind != 181) break;
    addPoints(rec);
    ++r;
  }
  while (r < end && El(c.s, r).Kind == 183) {
    path.closeSubpath();
    const Element& head = El(c.s, r);
    path.moveTo(static_cast<double>(c.PX(head.X1)), static_cast<double>(c.PY(head.Y1)));
    ++r;
    while (r < end && El(c.s, r).Kind == 184) {
      addPoints(El(c.s, r));
      ++r;
    }
    if (r < end && El(c.s, r).Kind == 185) ++r;
  }
  path.closeSubpath();
  return PathContains(path, c.x, c.y) ? 1 : 0;
}

}  // namespace

// Kinds not listed are tested as boxes, so a new kind with another shape needs its own case.
int ClickLinesAndBoxes(Click& c) {
  switch (c.e->Kind) {
    case 1: case 81: case 90: case 91:
      return ClickAxisLine(c);
    case 2: case 82: case 93:
      return HitTestSegment(c.X1, c.Y1, c.X2, c.Y2, c.x, c.y);
    case 5:
      return ClickPoint(c);
    case 50:
      return ClickCharacter(c);
    case 51:
      return ClickText(c);
    case 59: case 85: case 99:
      return ClickImage(c);
    case 180:
      return ClickRegionFill(c);
    default:
      return ClickBox(c);
  }
}

int ClickDimension(Click& c) {
  const Element& e = *c.e;
  int m = 0;
  // Handle offsets are fixed in drawing units, so on screen they shrink as zoom grows: 200 is 20
  // pixels at zoom 10.
  const int64_t d200 = 200 / c.zoom, d400 = 400 / c.zoom, d600 = 600 / c.zoom;
  auto value = [&](int code) { m = code; };
  int64_t boxX = 0, boxY = 0;  // where the value entry box opens
  switch (e.Kind) {
    case 70: {
      // Y3 is the level of the dimension line, and the two side lines run to it from the measured
      // points. X3 only places the handles 6 and 7 above and below that line.
      const int64_t X3 = c.PX(e.Param1), Y3 = c.PY(e.Param2);
      if (Abs64(c.x - c.X1) < 5 && Between(c.y, c.Y1, Y3)) m = 1;
      if (Abs64(c.x - c.X2) < 5 && Between(c.y, c.Y2, Y3)) m = 1;
      if (Abs64(c.y - Y3) < 5 && Between(c.x, c.X1, c.X2)) m = 1;
      if (c.NearPt(c.X1, c.Y1)) m = 2;
      if (c.NearPt(c.X2, c.Y2)) m = 3;
      if (c.NearPt(c.X1, Y3)) m = 4;
      if (c.NearPt(c.X2, Y3)) m = 5;
      if (c.NearPt(X3, Y3 - d200)) m = 6;
      if (c.NearPt(X3, Y3 + d200)) value(7);
      boxX = c.x;
      boxY = c.y + d400;
      break;
    }
    case 73: {
      // The same layout with the axes exchanged: X3 is the dimension line and Y3 places the two
      // handles.
      const int64_t X3 = c.PX(e.Param1), Y3 = c.PY(e.Param2);
      if (Abs64(c.y - c.Y1) < 5 && Between(c.x, c.X1, X3)) m = 1;
      if (Abs64(c.y - c.Y2) < 5 && Between(c.x, c.X2, X3)) m = 1;
      if (Abs64(c.x - X3) < 5 && Between(c.y, c.Y1, c.Y2)) m = 1;
      if (c.NearPt(c.X1, c.Y1)) m = 2;
      if (c.NearPt(c.X2, c.Y2)) m = 3;
      if (c.NearPt(X3, c.Y1)) m = 4;
      if (c.NearPt(X3, c.Y2)) m = 5;
      if (c.NearPt(X3 - d200, Y3)) m = 6;
      if (c.NearPt(X3 + d200, Y3)) value(7);
      boxX = c.x + d400;
      boxY = c.y;
      break;
    }
    case 76: {
      const int64_t X3 = c.PX(e.Param1), Y3 = c.PY(e.Param2);
      // The fourth corner completes a parallelogram: (0, 0), (100, 50) and a third point (0, -30)
      // give (100, 20).
      const int64_t X4 = c.X2 + X3 - c.X1, Y4 = c.Y2 + Y3 - c.Y1;
      // For this kind LineStyle holds a y coordinate, not a style.
      const int64_t X5 = c.PX(e.Param5), Y5 = c.PY(e.LineStyle);
      const Pt edges[3][2] = {{{c.X1, c.Y1}, {X3, Y3}}, {{X4, Y4}, {c.X2, c.Y2}}, {{X4, Y4}, {X3, Y3}}};
      for (const auto& ed : edges)
        if (ClickNearEdge(ed[0].x, ed[0].y, ed[1].x, ed[1].y, 10, c.x, c.y) ||
            HorizontalStrip(ed[0].x, ed[0].y, ed[1].x, ed[1].y, c.x, c.y))
          m = 1;
      if (c.NearPt(c.X1, c.Y1)) m = 2;
      if (c.NearPt(c.X2, c.Y2)) m = 3;
      if (c.NearPt(X3, Y3)) m = 4;
      if (c.NearPt(X5, Y5)) m = 5;
      if (c.NearPt(X5, Y5 + d600)) value(7);
      boxX = c.x;
      boxY = c.y + d600;
      break;
    }
    case 79: {
      // A slanted line runs to (X2, Y3) and a level one on to X3. Y2 takes no part, and the value
      // handle is 8 instead of 7.
      const int64_t X3 = c.PX(e.Param1), Y3 = c.PY(e.Param2), X6 = c.PX(e.Param3);
      if (ClickNearEdge(c.X1, c.Y1, c.X2, Y3, 10, c.x, c.y)) m = 1;
      if (Abs64(c.y - Y3) < 5 && Between(c.x, c.X2, X3)) m = 1;
      if (c.NearPt(c.X1, c.Y1)) m = 2;
      if (c.NearPt(c.X2, Y3)) m = 3;
      if (c.NearPt(X3, Y3)) m = 4;
      if (c.NearPt(X6, Y3 - d200)) m = 6;
      if (c.NearPt(X6, Y3 + d200)) value(8);
      boxX = c.x;
      boxY = c.y + d400;
      break;
    }
    default:
      return 0;
  }
  // Only the last passing test counts: the box opens when the value handle won.
  const int valueCode = e.Kind == 79 ? 8 : 7;
  // The hook may be unset; the code is then still returned, just without a box.
  if (m == valueCode && Hooks.ShowValueEntryBox)
    Hooks.ShowValueEntryBox(c.s, static_cast<int>(boxX), static_cast<int>(boxY));
  return m;
}

}  // namespace freeselect
