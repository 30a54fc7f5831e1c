#include "platform/canvas.h"

namespace gdi {

struct ImageCanvas::Impl {
  QImage img;
};

ImageCanvas::ImageCanvas(int width, int height, ColorRef fill) : d_(std::make_unique<Impl>()) { Resize(width, height, fill); }
ImageCanvas::~ImageCanvas() = default;
const QImage& ImageCanvas::Image() const { return d_->img; }
void ImageCanvas::Resize(int width, int height, ColorRef fill) {
  d_->img = QImage(width, height, QImage::Format_RGB32);
  d_->img.fill(ToQRgb(fill));
}
int ImageCanvas::Width() const { return d_->img.width(); }
int ImageCanvas::Height() const { return d_->img.height(); }
void ImageCanvas::MoveTo(int x, int y) { (void)x; (void)y;  }
void ImageCanvas::LineTo(int x, int y) { (void)x; (void)y;  }
void ImageCanvas::Polyline(std::span<const Point> pts) { (void)pts;  }
void ImageCanvas::PolyBezier(std::span<const Point> pts) { (void)pts;  }
void ImageCanvas::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void ImageCanvas::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void ImageCanvas::Polygon(std::span<const Point> pts) { (void)pts;  }
void ImageCanvas::Rectangle(int l, int t, int r, int b) { (void)l; (void)t; (void)r; (void)b;  }
void ImageCanvas::RoundRect(int l, int t, int r, int b, int ew, int eh) { (void)l; (void)t; (void)r; (void)b; (void)ew; (void)eh;  }
void ImageCanvas::Ellipse(int l, int t, int r, int b) { (void)l; (void)t; (void)r; (void)b;  }
void ImageCanvas::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void ImageCanvas::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void ImageCanvas::FillRect(const Rect& rc) { (void)rc;  }
void ImageCanvas::FrameRect(const Rect& rc) { (void)rc;  }
void ImageCanvas::SetPixel(int x, int y, ColorRef c) { (void)x; (void)y; (void)c;  }
ColorRef ImageCanvas::GetPixel(int x, int y) const { (void)x; (void)y; return kInvalidColor; }
void ImageCanvas::TextOut(int x, int y, std::string_view cp932) { (void)x; (void)y; (void)cp932;  }
Size ImageCanvas::TextExtent(std::string_view cp932) { (void)cp932; return {}; }
TextMetric ImageCanvas::GetTextMetrics() { return {}; }
int ImageCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) { (void)cp932; (void)rc; (void)flags; return 0; }
void ImageCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent) { (void)rc; (void)image; (void)transparent;  }
void ImageCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) { (void)dst; (void)image; (void)src;  }
void ImageCanvas::SelectClipRgn(const Region& rgn, RegionOp op) { (void)rgn; (void)op;  }
void ImageCanvas::ClearClip() {  }
Rect ImageCanvas::GetClipBox() const { return {}; }
void ImageCanvas::BeginPath() {  }
void ImageCanvas::CloseFigure() {  }
void ImageCanvas::EndPath() {  }
void ImageCanvas::AbortPath() {  }
void ImageCanvas::FillPath() {  }
void ImageCanvas::StrokePath() {  }
void ImageCanvas::StrokeAndFillPath() {  }
Region ImageCanvas::PathToRegion() { return {}; }
void ImageCanvas::SelectClipPath(RegionOp op) { (void)op;  }

}  // namespace gdi
