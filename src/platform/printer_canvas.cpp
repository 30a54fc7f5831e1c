#include "platform/canvas.h"

#include <QPainter>

namespace gdi {

struct PrinterCanvas::Impl {
  QPaintDevice* dev = nullptr;
  QPainter painter;
};

PrinterCanvas::PrinterCanvas(QPaintDevice* device) : d_(std::make_unique<Impl>()) { d_->dev = device; d_->painter.begin(device); }
PrinterCanvas::~PrinterCanvas() { End(); }
bool PrinterCanvas::Active() const { return d_->painter.isActive(); }
bool PrinterCanvas::NewPage() { return false; }
void PrinterCanvas::End() { if (d_->painter.isActive()) d_->painter.end(); }
QPainter* PrinterCanvas::Painter() { return &d_->painter; }
int PrinterCanvas::Width() const { return 0; }
int PrinterCanvas::Height() const { return 0; }
void PrinterCanvas::MoveTo(int x, int y) { (void)x; (void)y;  }
void PrinterCanvas::LineTo(int x, int y) { (void)x; (void)y;  }
void PrinterCanvas::Polyline(std::span<const Point> pts) { (void)pts;  }
void PrinterCanvas::PolyBezier(std::span<const Point> pts) { (void)pts;  }
void PrinterCanvas::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void PrinterCanvas::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void PrinterCanvas::Polygon(std::span<const Point> pts) { (void)pts;  }
void PrinterCanvas::Rectangle(int l, int t, int r, int b) { (void)l; (void)t; (void)r; (void)b;  }
void PrinterCanvas::RoundRect(int l, int t, int r, int b, int ew, int eh) { (void)l; (void)t; (void)r; (void)b; (void)ew; (void)eh;  }
void PrinterCanvas::Ellipse(int l, int t, int r, int b) { (void)l; (void)t; (void)r; (void)b;  }
void PrinterCanvas::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void PrinterCanvas::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { (void)l; (void)t; (void)r; (void)b; (void)xs; (void)ys; (void)xe; (void)ye;  }
void PrinterCanvas::FillRect(const Rect& rc) { (void)rc;  }
void PrinterCanvas::FrameRect(const Rect& rc) { (void)rc;  }
void PrinterCanvas::SetPixel(int x, int y, ColorRef c) { (void)x; (void)y; (void)c;  }
ColorRef PrinterCanvas::GetPixel(int x, int y) const { (void)x; (void)y; return kInvalidColor; }
void PrinterCanvas::TextOut(int x, int y, std::string_view cp932) { (void)x; (void)y; (void)cp932;  }
Size PrinterCanvas::TextExtent(std::string_view cp932) { (void)cp932; return {}; }
TextMetric PrinterCanvas::GetTextMetrics() { return {}; }
int PrinterCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) { (void)cp932; (void)rc; (void)flags; return 0; }
void PrinterCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent) { (void)rc; (void)image; (void)transparent;  }
void PrinterCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) { (void)dst; (void)image; (void)src;  }
void PrinterCanvas::SelectClipRgn(const Region& rgn, RegionOp op) { (void)rgn; (void)op;  }
void PrinterCanvas::ClearClip() {  }
Rect PrinterCanvas::GetClipBox() const { return {}; }
void PrinterCanvas::BeginPath() {  }
void PrinterCanvas::CloseFigure() {  }
void PrinterCanvas::EndPath() {  }
void PrinterCanvas::AbortPath() {  }
void PrinterCanvas::FillPath() {  }
void PrinterCanvas::StrokePath() {  }
void PrinterCanvas::StrokeAndFillPath() {  }
Region PrinterCanvas::PathToRegion() { return {}; }
void PrinterCanvas::SelectClipPath(RegionOp op) { (void)op;  }

}  // namespace gdi
