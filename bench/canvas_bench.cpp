// Full repaint of a busy sheet: 18,000 small parts (lines, a box, a circle,
// an arc) into a 1920 x 1080 backing image. Target: within a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "platform/canvas.h"

namespace {

// The clear brush leaves boxes and circles unfilled, so a part costs its outlines alone. It stays
// set on the canvas after the return.
void DrawParts(gdi::Canvas& c, int count) {
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.SetPen(gdi::Pen{0, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  const int cols = 1920 / 12;
  for (int i = 0; i < count; ++i) {
    // Part 161 lands at x 12, y 9. 18,000 parts take 113 rows, the last at y 1008; the wrap to the
    // top would begin with part 19,200.
    const int x = (i % cols) * 12, y = (i / cols) * 9 % 1080;
    c.MoveTo(x, y + 4);
    c.LineTo(x + 3, y + 4);
    c.Rectangle(x + 3, y + 2, x + 8, y + 7);
    c.MoveTo(x + 8, y + 4);
    c.LineTo(x + 11, y + 4);
    if (i % 3 == 0) c.Ellipse(x + 4, y + 1, x + 9, y + 6);
    if (i % 5 == 0) c.Arc(x, y, x + 10, y + 8, x + 10, y + 4, x, y + 4);
  }
}

void BM_FullRepaint18000Parts(benchmark::State& state) {
  gdi::ImageCanvas c(1920, 1080);
  for (auto _ : state) {
    // DrawParts left the brush clear in the pass before, so solid white has to be set again before
    // each fill.
    c.SetBrush(gdi::Brush{0xFFFFFF, gdi::BrushStyle::Solid, {}});
    c.FillRect(gdi::Rect{0, 0, 1920, 1080});
    DrawParts(c, 18000);
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
}
BENCHMARK(BM_FullRepaint18000Parts)->Unit(benchmark::kMillisecond);

void BM_XorRubberBand(benchmark::State& state) {
  gdi::ImageCanvas c(1920, 1080);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.SetPen(gdi::Pen{0xFF, 1, gdi::PenStyle::Dot, gdi::PenMode::Xor});
  for (auto _ : state) {
    // The same rectangle drawn twice in Xor mode cancels itself, so one pass times drawing and
    // erasing the band and the next starts from an unchanged image.
    c.Rectangle(100, 100, 1500, 900);
    c.Rectangle(100, 100, 1500, 900);
  }
}
BENCHMARK(BM_XorRubberBand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
