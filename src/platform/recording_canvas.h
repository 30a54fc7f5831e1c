#pragma once
// A canvas that draws nothing and records every call with its arguments, so
// that tests can assert on the exact primitive calls a drawing makes.
//
// The state a call uses is logged as its own entry just before the call,
// whenever it differs from what was last logged: lines log the pen, closed
// figures the pen, brush and fill mode, text the font, text colour,
// background and character extra. Text() prints one entry per line:
//   Pen 0x0000FF 1 Solid Copy        (colour is the COLORREF, hex BBGGRR)
//   MoveTo 0,0
//   LineTo 10,20
//   TextOut 5,5 "漢字"               (text shown as UTF-8)
// Paths are recorded as geometry too, so PathToRegion and clip regions work.
#include "platform/canvas.h"

#include <string>
#include <vector>

namespace gdi {

struct RecordedCall {
  std::string name;       // "LineTo", "Pen", ...
  std::vector<int> args;  // integer arguments in call order
  std::string text;       // CP932 text of TextOut/DrawText, or the words of a state entry
  std::string Line() const;
  friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
};

struct CallLog {
  std::vector<RecordedCall> calls;
  std::string Text() const;  // one call per line, each ending in '\n'
  size_t Count(std::string_view name) const;
  friend bool operator==(const CallLog&, const CallLog&) = default;
};

class RecordingCanvas final : public Canvas {
 public:
  explicit RecordingCanvas(int width = 1920, int height = 1080);
  ~RecordingCanvas() override;

  const CallLog& Log() const { return log_; }
  std::string Text() const { return log_.Text(); }
  // Forgets the log and what was last logged, so the next call logs its state again.
  void Clear();

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(std::span<const Point> pts) override;
  void PolyBezier(std::span<const Point> pts) override;
  void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Polygon(std::span<const Point> pts) override;
  void Rectangle(int l, int t, int r, int b) override;
  void RoundRect(int l, int t, int r, int b, int ew, int eh) override;
  void Ellipse(int l, int t, int r, int b) override;
  void Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void FillRect(const Rect& rc) override;
  void FrameRect(const Rect& rc) override;
  void SetPixel(int x, int y, ColorRef c) override;
  ColorRef GetPixel(int x, int y) const override;  // kInvalidColor
  void TextOut(int x, int y, std::string_view cp932) override;
  Size TextExtent(std::string_view cp932) override;  // real font metrics; not logged
  TextMetric GetTextMetrics() override;              // not logged
  int DrawText(std::string_view cp932, Rect& rc, unsigned flags) override;
  void StretchDraw(const Rect& rc, const QImage& image,
                   std::optional<ColorRef> transparent = std::nullopt) override;
  void CopyRect(const Rect& dst, const QImage& image, const Rect& src) override;
  void SelectClipRgn(const Region& rgn, RegionOp op = RegionOp::Copy) override;
  void ClearClip() override;
  Rect GetClipBox() const override;  // not logged
  void BeginPath() override;
  void CloseFigure() override;
  void EndPath() override;
  void AbortPath() override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  Region PathToRegion() override;
  void SelectClipPath(RegionOp op = RegionOp::Copy) override;

 private:
  enum Uses : unsigned { kPen = 1, kBrush = 2, kText = 4 };
  void Add(std::string name, std::initializer_list<int> args, std::string text = {});
  void Add(std::string name, std::vector<int> args, std::string text = {});
  void State(unsigned uses);

  int width_;
  int height_;
  CallLog log_;
  std::optional<Region> clip_;
  // What was last logged.
  std::optional<Pen> loggedPen_;
  std::optional<Brush> loggedBrush_;
  std::optional<Point> loggedBrushOrg_;
  std::optional<FillMode> loggedFill_;
  std::optional<Font> loggedFont_;
  std::optional<ColorRef> loggedTextColor_;
  std::optional<std::pair<BkMode, ColorRef>> loggedBk_;
  std::optional<int> loggedExtra_;
};

}  // namespace gdi
