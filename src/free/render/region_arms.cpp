// Closed-region fills: an area traced from the sheet's pixels when it was
// made, stored as a chain of point records behind the kind-180 header.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/render/handle_marks.h"
#include "free/render/hatching.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "free/render/target_paths.h"
#include "model/surface_state.h"
#include "parts/target_pens.h"

#include <algorithm>

namespace freerender::detail {

namespace {

constexpr int kMaxHoles = 63;

// Traces the region into the current path. The walk stops at the header's
// record count, at the surface's element count, at any record whose kind is
// not a continuation kind and after 63 holes, so a damaged chain never
// reads past its own records.
void TraceRegion(const Arm& a) {
  const freedata::Store& st = freedata::FreeDataStore;
  const freedata::FreeDataElement& h = *a.e;
  const int count = st.ElementCount[static_cast<size_t>(a.s)];
  const int64_t records = h.Param5 > 0 ? h.Param5 : int64_t{count} - a.index;
  const int last = static_cast<int>(std::min<int64_t>(int64_t{a.index} + records - 1, count - 1));
  RenderState& r = Render;
  auto kindAt = [&](int i) { return i <= last ? st.At(a.s, i).Kind : 0; };
  auto lineTo = [&](int64_t x, int64_t y) {
    r.ScreenX2 = a.WX(x), r.ScreenY2 = a.WY(y);
    a.c->LineTo(N(r.ScreenX2), N(r.ScreenY2));
  };
  auto run = [&](const freedata::FreeDataElement& q) {
    const int32_t p[4][2] = {{q.X1, q.Y1}, {q.X2, q.Y2}, {q.Param1, q.Param2}, {q.Param3, q.Param4}};
    for (const auto& pt : p)
      if (pt[0] != 0 || pt[1] != 0) lineTo(pt[0], pt[1]);
  };
  auto continuation = [&](int i) { const int k = kindAt(i); return k >= 181 && k <= 185; };
  a.c->MoveTo(N(r.ScreenX1), N(r.ScreenY1));
  int i = a.index + 1;
  while (continuation(i)) {
    if (kindAt(i) == 182) {
      ++i;
      break;
    }
    run(st.At(a.s, i));
    ++i;
  }
  for (int holes = 0; holes < kMaxHoles && kindAt(i) == 183; ++holes) {
    const freedata::FreeDataElement& q = st.At(a.s, i);
    r.ScreenX2 = a.WX(q.X1), r.ScreenY2 = a.WY(q.Y1);
    a.c->MoveTo(N(r.ScreenX2), N(r.ScreenY2));
    ++i;
    while (continuation(i)) {
      if (kindAt(i) == 185) {
        ++i;
        break;
      }
      run(st.At(a.s, i));
      ++i;
    }
  }
}

// The image of an image pattern at 30 sheet units a pixel; a null image
// when it cannot be had.
QImage PatternTile(const Arm& a, int imageNumber) {
  const sheets::SurfaceDocument& d = sheets::Doc(a.s);
  if (imageNumber < 0 || imageNumber > 99 || !d.ImageUsed[imageNumber]) return {};
  const QImage src = LoadDocumentImage(d.ImageName[imageNumber]);
  if (src.isNull()) return {};
  const int64_t w = int64_t{src.width()} * 30 / a.zoom, h = int64_t{src.height()} * 30 / a.zoom;
  // Tiles larger than the window are never needed whole.
  if (w < 2 || h < 2 || w > 8192 || h > 8192) return {};
  if (!Hook.ResampleBitmap) return {};
  return Hook.ResampleBitmap(src, static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

void RegionArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[static_cast<size_t>(a.s)];
  const int64_t seedX = a.WX(e.Param3), seedY = a.WY(e.Param4);
  if (e.State == 0 && e.GroupNo <= 0) DrawHandleMark(a.s, N(seedX), N(seedY), 0);
  const bool attrs = a.index + 1 < count;
  const int32_t code = attrs ? st.At(a.s, a.index + 1).LineStyle : 0;
  const int P = code % 100;
  if (e.LineStyle != 20000000) {
    SetBrushStyleOnTarget(a.s, 1);
    parts::SetTargetPenColorCode(0xFFFFFF, a.Target());
    parts::SetTargetBrushColor(e.LineStyle, a.Target());
    if (a.mode == 0) parts::SetTargetBrushColorIndex(7, a.Target());
    if (P == 25) {
      // A pattern that cannot be loaded or scaled ends this element's
      // drawing quietly: no fill, no hatch, no mark; the brush goes back to clear.
      const QImage tile = PatternTile(a, st.At(a.s, a.index + 1).Color);
      if (tile.isNull()) {
        SetBrushStyleOnTarget(a.s, 0);
        return;
      }
      const int32_t ox = a.index + 2 < count ? st.At(a.s, a.index + 2).Color : 0;
      const int32_t oy = a.index + 3 < count ? st.At(a.s, a.index + 3).Color : 0;
      a.c->SetBrushPattern(tile);
      a.c->SetBrushOrg(N(a.WX(int64_t{e.X2} + ox)), N(a.WY(int64_t{e.Y2} + oy)));
    }
    BeginPathOnTarget(a.s);
    TraceRegion(a);
    FillPathOnTarget(a.s);
    if (P == 25) a.c->SetBrushStyle(gdi::BrushStyle::Solid);
  }
  SetBrushStyleOnTarget(a.s, 0);
  if (P != 25) {
    parts::SetTargetPenColorCode(e.Color, a.Target());
    Render.HatchPatternColor = e.Color;
    if (a.mode == 0) block::SetSheetPenColor(7);
    a.c->BeginPath();
    TraceRegion(a);
    a.c->CloseFigure();
    a.c->EndPath();
    a.c->SelectClipRgn(a.c->PathToRegion());
    const HatchFields h = DecodeHatchCode(code);
    if (h.pattern == 1) parts::SetTargetPenColorCode(e.LineStyle, a.Target());
    int64_t l = a.WX(e.X2), t = a.WY(e.Y2), r = a.WX(e.Param1), b = a.WY(e.Param2);
    if (h.rotation != 0) {
      const int64_t hw = (r - l) / 2;
      if (r - l >= b - t) l -= hw, t -= 2 * hw, r += hw, b += 2 * hw;
      else l -= 2 * hw, t -= hw, r += 2 * hw, b += hw;
    }
    if (Hook.PaintHatchPattern)
      Hook.PaintHatchPattern(a.s, a.s, h.pattern, h.spacing, h.width, h.rotation, N(l), N(t), N(r), N(b));
    a.c->SelectClipRgn(gdi::Region::FromRect(0, 0, a.W, a.H));
    SetBrushStyleOnTarget(a.s, 0);
  }
  if (e.State == 1 && e.GroupNo <= 0) DrawHandleMark(a.s, N(seedX), N(seedY), 1);
}

}  // namespace freerender::detail
