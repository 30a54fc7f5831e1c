#pragma once
// What the parts-library benchmarks share: a canvas that discards every call
// (counting the drawing ones), the sheet transform they draw with, and the
// check that a page written out in C++ issues the interpreter's calls.
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace partsbench {

class NullCanvas final : public gdi::Canvas {
 public:
  long long count = 0;  // pen moves and drawing calls (not pen, brush or clip settings)
  int Width() const override { return 1920; }
  int Height() const override { return 1080; }
  void MoveTo(int, int) override { ++count; }
  void LineTo(int, int) override { ++count; }
  void Polyline(std::span<const gdi::Point>) override { ++count; }
  void PolyBezier(std::span<const gdi::Point>) override { ++count; }
  void Arc(int, int, int, int, int, int, int, int) override { ++count; }
  void ArcTo(int, int, int, int, int, int, int, int) override { ++count; }
  void Polygon(std::span<const gdi::Point>) override { ++count; }
  void Rectangle(int, int, int, int) override { ++count; }
  void RoundRect(int, int, int, int, int, int) override { ++count; }
  void Ellipse(int, int, int, int) override { ++count; }
  void Chord(int, int, int, int, int, int, int, int) override { ++count; }
  void Pie(int, int, int, int, int, int, int, int) override { ++count; }
  void FillRect(const gdi::Rect&) override { ++count; }
  void FrameRect(const gdi::Rect&) override { ++count; }
  void SetPixel(int, int, gdi::ColorRef) override { ++count; }
  gdi::ColorRef GetPixel(int, int) const override { return gdi::kInvalidColor; }
  void TextOut(int, int, std::string_view) override { ++count; }
  gdi::Size TextExtent(std::string_view) override { return {}; }
  gdi::TextMetric GetTextMetrics() override { return {}; }
  int DrawText(std::string_view, gdi::Rect&, unsigned) override {
    ++count;
    return 0;
  }
  void StretchDraw(const gdi::Rect&, const QImage&, std::optional<gdi::ColorRef>) override { ++count; }
  void CopyRect(const gdi::Rect&, const QImage&, const gdi::Rect&) override { ++count; }
  void SelectClipRgn(const gdi::Region&, gdi::RegionOp) override {}
  void ClearClip() override {}
  gdi::Rect GetClipBox() const override { return {}; }
  void BeginPath() override {}
  void CloseFigure() override {}
  void EndPath() override {}
  void AbortPath() override {}
  void FillPath() override { ++count; }
  void StrokePath() override { ++count; }
  void StrokeAndFillPath() override { ++count; }
  gdi::Region PathToRegion() override { return {}; }
  void SelectClipPath(gdi::RegionOp) override {}
};

// Sheet window 1 at zoom 30, the block's corner at (40, 40).
inline void PrepareSheet() {
  sheets::CurrentSurface() = 1;
  sheets::View(1).ZoomDivisor = 30;
  parts::Parts.PartTransform.OriginX = 40;
  parts::Parts.PartTransform.OriginY = 40;
}

// Both ways of drawing first..last must issue the same calls, or the
// comparison means nothing: exits with `what` otherwise.
inline void CheckSameCalls(int first, int last, const std::function<void(int)>& interpreted,
                           const std::function<void(int)>& writtenOut, const char* what) {
  gdi::RecordingCanvas a, b;
  PrepareSheet();
  parts::TargetCanvases.Sheet[1] = &a;
  for (int n = first; n <= last; ++n) interpreted(n);
  parts::TargetCanvases.Sheet[1] = &b;
  for (int n = first; n <= last; ++n) writtenOut(n);
  parts::TargetCanvases.Sheet[1] = nullptr;
  if (!(a.Log() == b.Log()) || a.Log().calls.empty()) {
    std::fprintf(stderr, "%s written out does not issue the interpreter's calls\n", what);
    std::exit(1);
  }
}

}  // namespace partsbench
