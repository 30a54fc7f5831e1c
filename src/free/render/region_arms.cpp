// Closed-region fills: an area traced from the sheet's pixels when it was
// made, stored as a chain of point records behind the kind-180 header.
#include "free/paint/bitmap_resample.h"
#include "free/paint/hatch_painter.h"
#include "free/render/arm_support.h"
#include "free/render/image_tiles.h"

#include "block/sheet_pens.h"
#include "free/render/handle_marks.h"
#include "free/render/hatching.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "free/render/target_paths.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"
#include "platform/figure_region.h"

#include <QPainter>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace freerender::detail {

namespace {

constexpr int kMaxHoles = 63;

}  // namespace

namespace {

// A region's figures as the trace hands them to the canvas: figure k is
// points[starts[k]] (where the canvas moves to) up to the next start.
struct RegionFigures {
  std::vector<gdi::Point> points;
  std::vector<uint32_t> starts;
};

// The walk stops at the header's record count, at the surface's element
// count, at any record whose kind is not a continuation kind and after 63
// holes, so a damaged chain never reads past its own records. Render's
// second point ends where the lines to the points leave it.
void GatherRegion(const Arm& a, RegionFigures& f) {
  const freedata::Store& st = freedata::FreeDataStore;
  const freedata::FreeDataElement& h = *a.e;
  const int count = st.ElementCount[static_cast<size_t>(a.s)];
  const int64_t records = h.Param5 > 0 ? h.Param5 : int64_t{count} - a.index;
  const int last = static_cast<int>(std::min<int64_t>(int64_t{a.index} + records - 1, count - 1));
  RenderState& r = Render;
  f.points.clear();
  f.starts.clear();
  auto kindAt = [&](int i) { return i <= last ? st.At(a.s, i).Kind : 0; };
  auto moveTo = [&](int64_t x, int64_t y) {
    f.starts.push_back(static_cast<uint32_t>(f.points.size()));
    f.points.push_back({N(x), N(y)});
  };
  auto lineTo = [&](int64_t x, int64_t y) {
    r.ScreenX2 = a.WX(x), r.ScreenY2 = a.WY(y);
    f.points.push_back({N(r.ScreenX2), N(r.ScreenY2)});
  };
  auto run = [&](const freedata::FreeDataElement& q) {
    const int32_t p[4][2] = {{q.X1, q.Y1}, {q.X2, q.Y2}, {q.Param1, q.Param2}, {q.Param3, q.Param4}};
    for (const auto& pt : p)
      if (pt[0] != 0 || pt[1] != 0) lineTo(pt[0], pt[1]);
  };
  auto continuation = [&](int i) { const int k = kindAt(i); return k >= 181 && k <= 185; };
  moveTo(r.ScreenX1, r.ScreenY1);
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
    moveTo(r.ScreenX2, r.ScreenY2);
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

std::span<const gdi::Point> Figure(const RegionFigures& f, size_t k) {
  const size_t from = f.starts[k], to = k + 1 < f.starts.size() ? f.starts[k + 1] : f.points.size();
  return std::span<const gdi::Point>(f.points).subspan(from, to - from);
}

// A figure that comes back to its start, handed to the window's image
// canvas as one polyline: the current point stays at its start.
bool WholeFigure(std::span<const gdi::Point> pts, bool whole) {
  return whole && pts.size() >= 2 && pts.back() == pts.front();
}

}  // namespace

// Traces the region into the current path.
void TraceRegion(const Arm& a) {
  thread_local RegionFigures f;
  GatherRegion(a, f);
  // The window's image canvas, recording a path, takes a figure that comes
  // back to its start in one call: the same path and the same current
  // point as a line to each point, without a call per point. Other
  // canvases, and a figure that stops short of its start, get a line to
  // each point.
  const bool whole = a.c->PathOpen() && dynamic_cast<gdi::ImageCanvas*>(a.c) != nullptr;
  for (size_t k = 0; k < f.starts.size(); ++k) {
    const std::span<const gdi::Point> pts = Figure(f, k);
    a.c->MoveTo(pts[0].x, pts[0].y);
    if (WholeFigure(pts, whole)) a.c->Polyline(pts);
    else
      for (size_t j = 1; j < pts.size(); ++j) a.c->LineTo(pts[j].x, pts[j].y);
  }
}

// The region becomes the canvas's clip. On the window's image the region
// is scanned straight from the figures, with no path built: the same
// region, current point and Render state as tracing it into a path.
void ClipToRegion(const Arm& a) {
  if (dynamic_cast<gdi::ImageCanvas*>(a.c) != nullptr) {
    thread_local RegionFigures f;
    GatherRegion(a, f);
    if (std::optional<gdi::Region> rgn = gdi::ScannedFiguresRegion(f.points, f.starts)) {
      // As the path the trace would record, consumed: none left.
      a.c->AbortPath();
      const std::span<const gdi::Point> pts = Figure(f, f.starts.size() - 1);
      const gdi::Point at = WholeFigure(pts, true) ? pts.front() : pts.back();
      a.c->MoveTo(at.x, at.y);
      a.c->SelectClipRgn(*rgn);
      return;
    }
  }
  a.c->BeginPath();
  TraceRegion(a);
  a.c->CloseFigure();
  a.c->EndPath();
  a.c->SelectClipRgn(a.c->PathToRegion());
}

namespace {

// The image of an image pattern at 30 sheet units a pixel; a null image
// when it cannot be had.
// Sides beyond this the resampler refuses anyway.
constexpr int64_t kMaxTileSide = 250000;

// The brush image of an image pattern and the brush origin it is laid from.
struct PatternBrush {
  QImage image;
  int64_t orgX = 0, orgY = 0;
};

}  // namespace

TileRuns RunsOf(int64_t period, int64_t org, int64_t extent) {
  TileRuns r;
  if (period <= extent) {
    r.count = 1, r.length[0] = period, r.whole = true;
    return r;
  }
  const int64_t s = ((-org) % period + period) % period;
  r.start[0] = s;
  r.length[0] = std::min(extent, period - s);
  r.count = 1;
  if (r.length[0] < extent) {
    r.start[1] = 0, r.length[1] = extent - r.length[0];
    r.count = 2;
  }
  return r;
}

namespace {

// The image pattern's tile at this zoom: the image scaled by 30 / zoom. A
// tile larger than the window on an axis is computed only for the part
// the window shows, at the phase of the brush origin (the brush image then
// starts at window pixel 0 on that axis); the resampler caps the pixels.
PatternBrush PatternTile(const Arm& a, int imageNumber, int64_t orgX, int64_t orgY) {
  const sheets::SurfaceDocument& d = sheets::Doc(a.s);
  if (imageNumber < 0 || imageNumber > 99 || !d.ImageUsed[imageNumber]) return {};
  const QImage src = LoadDocumentImage(d.ImageName[imageNumber]);
  if (src.isNull()) return {};
  const int64_t w = int64_t{src.width()} * 30 / a.zoom, h = int64_t{src.height()} * 30 / a.zoom;
  if (w < 2 || h < 2 || w > kMaxTileSide || h > kMaxTileSide) return {};
  const int64_t W = std::max<int64_t>(1, a.W + 1), H = std::max<int64_t>(1, a.H + 1);
  const TileRuns xs = RunsOf(w, orgX, W), ys = RunsOf(h, orgY, H);
  if (xs.whole && ys.whole) {
    return {freepaint::ResampleBitmap(src, static_cast<int>(w), static_cast<int>(h)), orgX, orgY};
  }
  const int64_t bw = xs.length[0] + xs.length[1], bh = ys.length[0] + ys.length[1];
  QImage brush(static_cast<int>(bw), static_cast<int>(bh), QImage::Format_RGB888);
  if (brush.isNull()) return {};
  QPainter p(&brush);
  int64_t y = 0;
  for (int j = 0; j < ys.count; ++j) {
    int64_t x = 0;
    for (int i = 0; i < xs.count; ++i) {
      const QImage part = freepaint::ResampleBitmapPart(src, static_cast<int>(w), static_cast<int>(h),
                                                  static_cast<int>(xs.start[i]), static_cast<int>(ys.start[j]),
                                                  static_cast<int>(xs.length[i]), static_cast<int>(ys.length[j]));
      if (part.isNull()) return {};
      p.drawImage(QPoint(static_cast<int>(x), static_cast<int>(y)), part);
      x += xs.length[i];
    }
    y += ys.length[j];
  }
  p.end();
  return {brush, xs.whole ? orgX : 0, ys.whole ? orgY : 0};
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
    SetBrushStyleOnTarget(a.paths, 1);
    parts::SetTargetPenColorCode(0xFFFFFF, a.Target());
    parts::SetTargetBrushColor(e.LineStyle, a.Target());
    if (a.mode == 0) parts::SetTargetBrushColorIndex(7, a.Target());
    if (P == 25) {
      // A pattern that cannot be loaded or scaled ends this element's
      // drawing quietly: no fill, no hatch, no mark; the brush goes back to clear.
      const int32_t ox = a.index + 2 < count ? st.At(a.s, a.index + 2).Color : 0;
      const int32_t oy = a.index + 3 < count ? st.At(a.s, a.index + 3).Color : 0;
      const PatternBrush tile =
          PatternTile(a, st.At(a.s, a.index + 1).Color, a.WX(int64_t{e.X2} + ox), a.WY(int64_t{e.Y2} + oy));
      if (tile.image.isNull()) {
        SetBrushStyleOnTarget(a.paths, 0);
        return;
      }
      a.c->SetBrushPattern(tile.image);
      a.c->SetBrushOrg(N(tile.orgX), N(tile.orgY));
    }
    BeginPathOnTarget(a.paths);
    TraceRegion(a);
    FillPathOnTarget(a.paths);
    if (P == 25) a.c->SetBrushStyle(gdi::BrushStyle::Solid);
  }
  SetBrushStyleOnTarget(a.paths, 0);
  if (P != 25) {
    parts::SetTargetPenColorCode(e.Color, a.Target());
    Render.HatchPatternColor = e.Color;
    if (a.mode == 0) block::SetSheetPenColor(7);
    ClipToRegion(a);
    const HatchFields h = DecodeHatchCode(code);
    if (h.pattern == 1) parts::SetTargetPenColorCode(e.LineStyle, a.Target());
    int64_t l = a.WX(e.X2), t = a.WY(e.Y2), r = a.WX(e.Param1), b = a.WY(e.Param2);
    if (h.rotation != 0) {
      const int64_t hw = (r - l) / 2;
      if (r - l >= b - t) l -= hw, t -= 2 * hw, r += hw, b += 2 * hw;
      else l -= 2 * hw, t -= hw, r += 2 * hw, b += hw;
    }
    freepaint::PaintHatchPattern(a.s, a.hatch, PaintedPattern(h.pattern, e.LineStyle), h.spacing, h.width, h.rotation,
                                 N(l), N(t), N(r), N(b));
    a.c->SelectClipRgn(gdi::Region::FromRect(0, 0, a.W, a.H));
    SetBrushStyleOnTarget(a.paths, 0);
  }
  // The seed's mark is the window's, never part of a copied picture.
  if (e.State == 1 && e.GroupNo <= 0 && a.c != parts::TargetCanvases.Metafile)
    DrawHandleMark(a.s, N(seedX), N(seedY), 1);
}

}  // namespace freerender::detail
