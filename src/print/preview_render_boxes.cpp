// The print view's arms of boxes (plain, rounded, hatched, turned),
// circles, pictures and linked objects, and walls with the walls of a pass
// gathered once. Shadow strokes and hatch fills are in
// preview_render_strokes.cpp; the mapping and the entry are in
// preview_render.cpp.
#include "print/preview_render_internal.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/rotated_shapes.h"
#include "free/render/bitmap_element.h"
#include "free/render/ellipse_path.h"
#include "free/render/ole_paint.h"
#include "free/render/target_paths.h"
#include "free/render/walls.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/target_pens.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace printrender {

// ------------------------------------------------------------ boxes

namespace {

void TurnedBox(const Element& p, int rx, int ry, int angle) {
  const int cx = Fit((p.X1 + p.X2) / 2), cy = Fit((p.Y1 + p.Y2) / 2);
  freerender::BeginPathOnTarget(kViewTarget);
  freegeom::DrawRotatedRoundRect(Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), rx, ry, cx, cy, angle,
                                 freegeom::RotatedShapeDevice::PrintPreview);
  freerender::FillPathOnTarget(kViewTarget);
  freegeom::DrawRotatedRoundRect(Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2), rx, ry, cx, cy, angle,
                                 freegeom::RotatedShapeDevice::PrintPreview);
}

}  // namespace

void RectangleBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const bool table = e.Kind == 3 && e.Param1 > 100000;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  if (e.Param3 == 1 && !table) {
    const int s = LengthX(p.w, 300);
    c.SetPenColor(kSilver);
    c.SetPenStyle(gdi::PenStyle::Solid);
    c.SetBrushColor(kSilver);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.Rectangle(X2, Fit(int64_t{Y1} + s), Fit(int64_t{X2} + s), Fit(int64_t{Y2} + s));
    c.Rectangle(Fit(int64_t{X1} + s), Y2, Fit(int64_t{X2} + s), Fit(int64_t{Y2} + s));
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    SetPreviewPenColor(p.w, p.index);
  }
  if (table) {
    DrawTablePreview(p.w, p.index);
    return;
  }
  // The strokes follow the unturned box, side by side clockwise.
  auto strokes = [&] {
    if (e.Param4 <= 1) return;
    DrawEdgeShadowPreview(p, X1, X2, Y1, Y1);
    DrawEdgeShadowPreview(p, X2, X2, Y1, Y2);
    DrawEdgeShadowPreview(p, X2, X1, Y2, Y2);
    DrawEdgeShadowPreview(p, X1, X1, Y2, Y1);
  };
  if (e.Kind == 3) {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.Rectangle(X1, Y1, X2, Y2);
    strokes();
    if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::Rect, e.Param3 == 17);
    return;
  }
  // 103, 105: below 10 in word 6 the outline does not show on paper.
  if (e.Param3 < 10) c.SetPenColor(kWhite);
  c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param1) & 0xFFFFFFu);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  if (e.Param5 == 0) c.Rectangle(X1, Y1, X2, Y2);
  else TurnedBox(p, 0, 0, e.Param5);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  strokes();
  if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::Rect, e.Param3 == 17);
  if (e.Param3 >= 10) {
    // Sides crossing a wall are painted over between the wall's faces.
    const int cx = Fit((p.X1 + p.X2) / 2), cy = Fit((p.Y1 + p.Y2) / 2);
    const double t = e.Param5 * std::numbers::pi / 180;
    auto side = [&](int ax, int ay, int bx, int by) {
      freerender::DrawWalls(p.w, kViewTarget, freegeom::RotatePointX(ax, ay, cx, cy, t),
                            freegeom::RotatePointY(ax, ay, cx, cy, t), freegeom::RotatePointX(bx, by, cx, cy, t),
                            freegeom::RotatePointY(bx, by, cx, cy, t), e.Param1);
    };
    side(X1, Y1, X2, Y1);
    side(X1, Y2, X2, Y2);
    side(X1, Y1, X1, Y2);
    side(X2, Y1, X2, Y2);
  }
}

void RoundRectBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const int RX = LengthX(p.w, e.Param1), RY = LengthY(p.w, e.Param2);
  if (e.Kind == 4) {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.RoundRect(X1, Y1, X2, Y2, RX, RY);
  } else {
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    if (e.Param5 == 0) c.RoundRect(X1, Y1, X2, Y2, RX, RY);
    else TurnedBox(p, RX / 2, RY / 2, e.Param5);
    c.SetBrushStyle(gdi::BrushStyle::Clear);
  }
  // Word 6 also names a picture on the filled kinds, where it is the fill colour.
  if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::RoundRect, e.Param3 == 17);
  if (e.Param4 <= 1) return;
  // Strokes along the straight parts (whole thousands of the sides), then
  // round the four corners on the half width's radius.
  const ShadowDigits d = DigitsOf(e.Param4);
  const int64_t hx = RX / 2, hy = RY / 2;
  const int64_t nx = std::llabs(int64_t{e.X1} - e.X2) / 1000, ny = std::llabs(int64_t{e.Y1} - e.Y2) / 1000;
  DrawSegmentShadowPreview(p, nx, X1 + hx, Y1, X2 - hx, Y1, d);
  DrawSegmentShadowPreview(p, nx, X2 - hx, Y2, X1 + hx, Y2, d);
  DrawSegmentShadowPreview(p, ny, X1, Y2 - hy, X1, Y1 + hy, d);
  DrawSegmentShadowPreview(p, ny, X2, Y1 + hy, X2, Y2 - hy, d);
  const int64_t r = RX / 2 == 0 ? 1 : RX / 2;
  const int64_t step = ArcShadowStep(p, r, d.density);
  const std::array<std::array<int64_t, 2>, 4> K = {{{X1 + r, Y1 + r}, {X2 - r, Y1 + r}, {X2 - r, Y2 - r}, {X1 + r, Y2 - r}}};
  const std::array<double, 4> a0 = {std::numbers::pi, std::numbers::pi / 2, 0.0, 3 * std::numbers::pi / 2};
  for (size_t k = 0; k < 4; ++k) {
    const int64_t kx = K[k][0], ky = K[k][1];
    const double rr = static_cast<double>(r);
    ArcShadowPreview(p, d, 0, 91, step, a0[k], [&](double a) {
      return gdi::Point{Fit(kx + std::llrint(std::cos(a) * rr)), Fit(ky - std::llrint(std::sin(a) * rr))};
    });
  }
}

void HatchedBoxBranch(Element& p) {
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const bool round = p.e.Kind == 154;
  const int RX = round ? LengthX(p.w, p.e.Param1) : 0, RY = round ? LengthY(p.w, p.e.Param2) : 0;
  auto shape = [&] {
    if (round) c.RoundRect(X1, Y1, X2, Y2, RX, RY);
    else c.Rectangle(X1, Y1, X2, Y2);
  };
  HatchBackground(p, shape);
  SetPreviewPenColor(p.w, p.index);
  const gdi::Region clip =
      round ? gdi::Region::FromRoundRect(X1, Y1, X2, Y2, RX, RY) : gdi::Region::FromRect(X1, Y1, X2, Y2);
  HatchFill(p, clip, X1, Y1, X2, Y2, [&] {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    shape();
  });
}

// Hatched turned rectangles, sharp or rounded: background, the hatch inside
// the turned figure, and the outline when the hatch code asks for it.
void HatchedTurnedBoxBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const int rx = LengthX(p.w, e.Param1) / 2, ry = LengthY(p.w, e.Param2) / 2;
  const int cx = Fit((p.X1 + p.X2) / 2), cy = Fit((p.Y1 + p.Y2) / 2);
  auto trace = [&] {
    freegeom::DrawRotatedRoundRect(X1, Y1, X2, Y2, rx, ry, cx, cy, e.Param5, freegeom::RotatedShapeDevice::PrintPreview);
  };
  TracedBackground(p, trace);
  HatchTracedFigure(p, trace);
}

// ------------------------------------------------------------ circles

void EllipseBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  const bool filled = e.Kind >= 110;
  if (filled) {
    c.SetBrushColor(static_cast<gdi::ColorRef>(e.Param3) & 0xFFFFFFu);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
  }
  if (e.Param1 <= 1 || e.LineStyle % 10 != 0) {
    c.Ellipse(X1, Y1, X2, Y2);
  } else {
    // The decorated edge: filled as a path, then stroked in the element's colour.
    if (filled) freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 1);
    SetPreviewPenColor(p.w, p.index);
    freerender::DrawEllipsePath(kViewTarget, p.w, p.index, X1, Y1, X2, Y2, 0);
  }
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  if (e.Param2 > 0) {
    const int64_t H = std::llabs(p.X2 - p.X1) / 2;
    const int L = Fit(int64_t{e.Param2 % 100000 / 100} * H / 100);
    const int CX = Fit((p.X1 + p.X2) / 2), CY = Fit((p.Y1 + p.Y2) / 2);
    parts::SetTargetPenStyle(e.Param2 % 10, kView);
    c.MoveTo(Fit(int64_t{CX} - L), CY);
    c.LineTo(Fit(int64_t{CX} + L), CY);
    c.MoveTo(CX, Fit(int64_t{CY} - L));
    c.LineTo(CX, Fit(int64_t{CY} + L));
  }
  if (PictureCode(e.Param3)) PicturePreview(p, freerender::PictureShape::Ellipse, e.Param3 == 17);
  // Strokes round the edge from its leftmost point over the top, with the
  // pen the cross left.
  const bool circle = e.Kind == 10 || e.Kind == 110 || e.Kind == 111;
  const bool ellipse = e.Kind == 20 || e.Kind == 21 || (e.Kind >= 120 && e.Kind <= 122);
  if (e.Param4 > 1 && (circle || ellipse)) {
    const ShadowDigits d = DigitsOf(e.Param4);
    const int64_t RX = LengthX(p.w, std::llabs(int64_t{e.X2} - e.X1)) / 2;
    const int64_t RY = LengthY(p.w, std::llabs(int64_t{e.Y2} - e.Y1)) / 2;
    int64_t D = circle ? RX : std::llrint(std::sqrt(static_cast<double>(RX * RX + RY * RY)));
    if (D == 0) D = 1;
    const int64_t CX = (p.X1 + p.X2) / 2, CY = (p.Y1 + p.Y2) / 2;
    const double hx = static_cast<double>(circle ? D : RX), hy = static_cast<double>(circle ? D : RY);
    ArcShadowPreview(p, d, 0, 361, ArcShadowStep(p, D, d.density), std::numbers::pi, [&](double t) {
      return gdi::Point{Fit(CX + std::llrint(std::cos(t) * hx)), Fit(CY - std::llrint(std::sin(t) * hy))};
    });
  }
}

void HatchedEllipseBranch(Element& p) {
  gdi::Canvas& c = *p.c;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  HatchBackground(p, [&] { c.Ellipse(X1, Y1, X2, Y2); });
  SetPreviewPenColor(p.w, p.index);
  HatchFill(p, gdi::Region::FromEllipse(X1, Y1, X2, Y2), X1, Y1, X2, Y2, [&] {
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.Ellipse(X1, Y1, X2, Y2);
  });
}

// ------------------------------------------------------------ pictures and links

void BitmapBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const QImage img = PreviewPicture(p.w, e.Param4);
  if (img.isNull()) return;
  freerender::Render.BitmapElementWindow = p.w;
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1), X2 = Fit(p.X2), Y2 = Fit(p.Y2);
  if (e.Param5 == 0 && e.Param3 % 10 == 0 && e.Param3 / 100 == 1)
    p.c->StretchDraw(gdi::Rect{X1, Y1, X2, Y2}, img, gdi::AutoTransparentColor(img));
  else
    freerender::DrawBitmapElement(img, e.Param5, Fit((p.X1 + p.X2) / 2), Fit((p.Y1 + p.Y2) / 2), p.index, kViewTarget);
}

void OleBranch(Element& p) {
  const freedata::FreeDataElement& e = p.e;
  const int n = e.Param4;
  if (n < 1 || n > 5 || !sheets::Doc(p.w).OleUsed[n]) return;
  const int w = LengthX(p.w, int64_t{e.X2} - e.X1), h = LengthY(p.w, int64_t{e.Y2} - e.Y1);
  const int X1 = Fit(p.X1), Y1 = Fit(p.Y1);
  freerender::PaintOleContainer(p.w, n, X1, Y1, w, h, 1);
  gdi::Canvas& c = *p.c;
  const int R = Fit(int64_t{X1} + w), B = Fit(int64_t{Y1} + h);
  c.SetPenColor(kWhite);
  c.SetPenWidth(3);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.Rectangle(X1, Y1, R, B);
  c.SetPenColor(kSilver);
  c.SetPenWidth(1);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.Rectangle(X1, Y1, R, B);
  c.SetPenColor(kBlack);
}

// ------------------------------------------------------------ walls

namespace {

// The band of a wall in sheet units: its centre line moved by half the
// thickness to each side along the normal.
std::array<std::array<int64_t, 2>, 4> WallBand(const freedata::FreeDataElement& e) {
  const double a = std::atan2(static_cast<double>(int64_t{e.Y2} - e.Y1), static_cast<double>(int64_t{e.X1} - e.X2));
  const int64_t sx = std::llrint(std::sin(a) * e.Param2), sy = std::llrint(std::cos(a) * e.Param2);
  return {{{e.X1 - sx, e.Y1 - sy}, {e.X2 - sx, e.Y2 - sy}, {e.X2 + sx, e.Y2 + sy}, {e.X1 + sx, e.Y1 + sy}}};
}

// The filled walls of the window being drawn, gathered once a pass (a pass
// starts again when the element index does not grow), not once a wall.
struct WallList {
  int window = 0, lastIndex = std::numeric_limits<int>::max();
  bool built = false;
  struct Wall {
    std::array<std::array<int64_t, 2>, 4> band;
    int32_t fill, colour;
  };
  std::vector<Wall> walls;
  int lastShown = 0;  // the last wall on a layer the window shows
};
WallList Walls;

}  // namespace

void NotePassPosition(int window, int index) {
  if (window != Walls.window || index <= Walls.lastIndex) {
    Walls.built = false;
    Pictures.files.clear();
  }
  Walls.window = window;
  Walls.lastIndex = index;
}

void DrawWallPreview(Element& p) {
  gdi::Canvas& c = *p.c;
  auto polygon = [&](const std::array<std::array<int64_t, 2>, 4>& band) {
    std::array<gdi::Point, 4> pts;
    for (size_t k = 0; k < 4; ++k) pts[k] = {Fit(PreviewX(p.w, band[k][0])), Fit(PreviewY(p.w, band[k][1]))};
    c.Polygon(pts);
  };
  // The outline with the caller's brush, in the stored colour as it is.
  c.SetPenColor(static_cast<gdi::ColorRef>(p.e.Color) & 0xFFFFFFu);
  c.SetPenWidth(2);
  polygon(WallBand(p.e));
  if (!Walls.built) {
    Walls.walls.clear();
    Walls.lastShown = 0;
    const freedata::Store& st = freedata::FreeDataStore;
    const sheets::SurfaceDocument& d = sheets::Doc(p.w);
    const int count = st.ElementCount[static_cast<size_t>(p.w)];
    for (int i = 1; i < count && st.ValidIndex(i); ++i) {
      const freedata::FreeDataElement& w = st.At(p.w, i);
      if (w.Deleted() || w.Kind != 2 || w.Param1 == 0) continue;
      Walls.walls.push_back({WallBand(w), w.Param1, w.Param3});
      if (w.Layer != 248 && d.LayerVisible[w.Layer] != 0) Walls.lastShown = i;
    }
    Walls.built = true;
  }
  // Each wall's refill paints what the one before it did and more: the
  // last wall shown alone leaves the same picture, one pass a sheet.
  if (p.index < Walls.lastShown) {
    c.SetPenWidth(1);
    c.SetPenColor(kBlack);
    return;
  }
  // Every wall's inside again without an outline, so joints show no lines.
  c.SetPenWidth(1);
  c.SetPenStyle(gdi::PenStyle::Null);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  for (const WallList::Wall& w : Walls.walls) {
    if (w.fill == 1) c.SetBrushColor(kWhite);
    else if (w.fill == 2) c.SetBrushColor(static_cast<gdi::ColorRef>(w.colour) & 0xFFFFFFu);
    try {
      polygon(w.band);
    } catch (const OutOfRange&) {
      // a wall far off the page is not refilled; the others are
    }
  }
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetPenMode(gdi::PenMode::Copy);
  c.SetPenColor(kBlack);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace printrender
