// ImageCanvas's images, clip and paths: the nearest-pixel stretch of
// StretchDraw and CopyRect, the clip region, and filling and stroking a
// path through the drawing engine. The region a path stands for is in
// image_canvas_region.cpp; the engine and the pixel store are in
// image_canvas_engine.cpp and image_canvas_internal.h.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/image_canvas_internal.h"

namespace gdi {

namespace {

// Nearest-pixel stretch of src (part sr of image) into dst, optionally
// leaving out a key colour; mirrored when dst has its corners exchanged.
void Blit(ImageCanvas::Impl& d, const Rect& dst, const QImage& image, const Rect& sr, std::optional<ColorRef> key) {
  if (image.isNull() || dst.Width() == 0 || dst.Height() == 0 || sr.Width() == 0 || sr.Height() == 0) return;
  const QImage src = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                         ? image
                         : image.convertToFormat(QImage::Format_ARGB32);
  d.Ready();
  d.dedupe = false;
  const int dl = std::min(dst.left, dst.right), dr = std::max(dst.left, dst.right);
  const int dtp = std::min(dst.top, dst.bottom), db = std::max(dst.top, dst.bottom);
  const bool mx = dst.right < dst.left, my = dst.bottom < dst.top;
  const long long dw = dr - dl, dh = db - dtp;
  const uint32_t k = key ? (ToQRgb(*key) & 0xFFFFFF) : 0;
  const int y0 = std::max(dtp, d.clipBox.top), y1 = std::min(db, d.clipBox.bottom);
  const int x0 = std::max(dl, d.clipBox.left), x1 = std::min(dr, d.clipBox.right);
  if (x0 >= x1 || y0 >= y1) return;
  d.Touch(x0, y0, x1 - 1, y1 - 1);
  // The source column of every target column, worked out once rather than
  // divided out again on every row (-1: outside the source).
  std::vector<int>& cols = d.blitColumns;
  cols.resize(static_cast<size_t>(x1 - x0));
  const int srcW = src.width(), srcH = src.height();
  for (int x = x0; x < x1; ++x) {
    long long ix = (x - dl) * (long long)sr.Width() / dw;
    if (mx) ix = sr.Width() - 1 - ix;
    const int sx = sr.left + int(ix);
    cols[static_cast<size_t>(x - x0)] = sx < 0 || sx >= srcW ? -1 : sx;
  }
  for (int y = y0; y < y1; ++y) {
    long long iy = (y - dtp) * (long long)sr.Height() / dh;
    if (my) iy = sr.Height() - 1 - iy;
    const int sy = sr.top + int(iy);
    if (sy < 0 || sy >= srcH) continue;
    const uint32_t* srow = reinterpret_cast<const uint32_t*>(src.constScanLine(sy));
    uint32_t* drow = d.bits + y * d.stride;
    for (int x = x0; x < x1; ++x) {
      const int sx = cols[static_cast<size_t>(x - x0)];
      if (sx < 0) continue;
      const uint32_t s = srow[sx];
      if (key && (s & 0xFFFFFF) == k) continue;
      if (d.clipComplex && !d.Visible(x, y)) continue;
      drow[x] = s | 0xFF000000u;
    }
  }
}

}  // namespace

void ImageCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent) {
  Blit(*d_, rc, image, Rect{0, 0, image.width(), image.height()}, transparent);
}

void ImageCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) {
  Blit(*d_, dst, image, src, std::nullopt);
}

void ImageCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  if (op == RegionOp::Copy) d_->SetClip(rgn);
  else d_->SetClip(Region::Combine(d_->hasClip ? d_->clip : Region::FromRect(0, 0, Width(), Height()), rgn, op));
}

void ImageCanvas::ClearClip() { d_->ResetClip(); }

Rect ImageCanvas::GetClipBox() const { return d_->clipBox; }

void ImageCanvas::BeginPath() { PathBegin(); }
void ImageCanvas::CloseFigure() { PathCloseFigure(); }
void ImageCanvas::EndPath() { PathEnd(); }
void ImageCanvas::AbortPath() { PathAbort(); }

void ImageCanvas::FillPath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_ENGINE(pen_.mode);
  e.FillPolys(PathPolys(path), fillMode_);
}

void ImageCanvas::StrokePath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  e.StrokePolys(PathPolys(path), path);
}

void ImageCanvas::StrokeAndFillPath() {
  const QPainterPath path = TakePath();
  if (path.isEmpty()) return;
  KV_ENGINE(pen_.mode);
  d_->dashPos = 0;
  const std::vector<Poly> polys = PathPolys(path);
  // Every figure is closed for stroking too.
  std::vector<Poly> closed = polys;
  for (Poly& p : closed)
    if (p.size() > 1 && (p.front().x != p.back().x || p.front().y != p.back().y)) p.push_back(p.front());
  if (e.dedupe()) {
    e.StrokePolys(closed, path);
    e.FillPolys(polys, fillMode_);
  } else {
    e.FillPolys(polys, fillMode_);
    e.StrokePolys(closed, path);
  }
}

}  // namespace gdi
