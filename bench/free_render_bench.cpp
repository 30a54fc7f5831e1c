// Repaint of a sheet of 500,000 mixed Free Mode elements (lines, boxes,
// circles, arcs, characters, polylines of 5 vertices, 1% walls, 1% hatched
// rectangles) into a 1920 x 1080 window, (a) at the zoom that shows the
// whole sheet and (b) zoomed in so that about 1% of it is visible, against
// the Block Mode repaint of an empty sheet; and one solid fill of the
// image through the canvas against QImage::fill. Goals: (b) at most 3 x the
// empty repaint, (a) at most 100 ns per element, the canvas fill at most
// 2 x QImage::fill. BM_FreeRepaintZoomedNearOnly draws the elements of (b)
// that are near the window with nothing else on the sheet: what is left of
// (b) when no time goes to the elements out of sight.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QImage>

#include "block/block_hooks.h"
#include "block/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/render/element_render.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"

namespace {

constexpr int kElements = 500000;
constexpr int kSheetW = 161 * 1200, kSheetH = 113 * 1200;

struct Sheet {
  gdi::ImageCanvas canvas{1920, 1080};
  explicit Sheet(bool filled) {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMaxFreeDataLimit);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    block::InitBlockGrids();
    block::Hook.DrawFreeElements = freerender::DrawFreeElements;
    block::Hook.DrawFreeElement = freerender::DrawFreeElement;
    sheets::Doc(1).LayerVisible.fill(1);
    freedata::Store& st = freedata::FreeDataStore;
    st.ElementCount[1] = 1;
    if (filled) Fill();
    block::TargetCanvases.Sheet[1] = &canvas;
  }
  void View(int zoom, int originX, int originY) {
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = zoom;
    v.BlockPixels = std::max(1, 1200 / zoom);
    v.OriginX = originX;
    v.OriginY = originY;
    v.ScrollColumn = originX / 1200;
    v.ScrollRow = originY / 1200;
    v.ClientWidth = 1920;
    v.ClientHeight = 1080;
  }
  static void Fill() {
    freedata::Store& st = freedata::FreeDataStore;
    uint32_t seed = 12345;
    auto rnd = [&](int n) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    int i = 1;
    auto next = [&](uint8_t kind) -> freedata::FreeDataElement& {
      freedata::FreeDataElement& e = st.At(1, i++);
      e = freedata::BlankElement();
      e.Kind = kind;
      e.WidthIndex = 1;
      e.X1 = rnd(kSheetW - 4000);
      e.Y1 = rnd(kSheetH - 4000);
      e.X2 = e.X1 + 200 + rnd(3000);
      e.Y2 = e.Y1 + 200 + rnd(3000);
      e.Color = rnd(4) == 0 ? 0x0000FF : 0;
      return e;
    };
    int n = 0;
    while (i + 5 <= kElements) {
      const int k = n++ % 100;
      if (k == 0) {
        freedata::FreeDataElement& w = next(2);  // wall
        w.Param1 = 1;
        w.Param2 = 100;
        if (rnd(2)) w.Y2 = w.Y1; else w.X2 = w.X1;
      } else if (k == 1) {
        next(153).Param3 = 1 + 20 * 100 + 1 * 10000 + 1 * 1000000;  // hatched rectangle
      } else if (k < 30) {
        next(2);  // line
      } else if (k < 45) {
        next(3);  // box
      } else if (k < 58) {
        freedata::FreeDataElement& c = next(10);  // circle
        c.Y2 = c.Y1 + (c.X2 - c.X1);
      } else if (k < 70) {
        freedata::FreeDataElement& a = next(15);  // arc
        a.Param1 = a.X2;
        a.Param2 = (a.Y1 + a.Y2) / 2;
        a.Param3 = (a.X1 + a.X2) / 2;
        a.Param4 = a.Y1;
      } else if (k < 85) {
        freedata::FreeDataElement& t = next(50);  // character
        t.X2 = t.X1 + 300;
        t.Y2 = t.Y1 + 400;
        t.Param2 = 'A' + k % 26;
        t.Param5 = 0;
      } else {
        const int x = rnd(kSheetW - 6000), y = rnd(kSheetH - 6000);
        for (int v = 1; v <= 5; ++v) {  // polyline of 5 vertices
          freedata::FreeDataElement& p = next(7);
          p.X1 = x + v * 1000;
          p.Y1 = y + (v % 2) * 800;
          p.X2 = p.Y2 = 0;
          p.Param1 = v;
          p.Param2 = 5;
        }
      }
    }
    st.ElementCount[1] = i;
  }
};

void Repaint(benchmark::State& state, Sheet& sheet) {
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1] - 1;
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(freedata::FreeDataStore.ElementCount[1] - 1), benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}

void BM_FreeRepaintFullView(benchmark::State& state) {
  Sheet sheet(true);
  sheet.View(101, 0, 0);  // the whole sheet in 1920 pixels
  Repaint(state, sheet);
}
BENCHMARK(BM_FreeRepaintFullView)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FreeRepaintZoomed(benchmark::State& state) {
  Sheet sheet(true);
  sheet.View(10, kSheetW / 2, kSheetH / 2);  // a tenth of each side: 1% of the sheet
  Repaint(state, sheet);
}
BENCHMARK(BM_FreeRepaintZoomed)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The floor under (b): the same view of a sheet that holds only the
// elements whose box meets the window (chains whole), so that hardly
// anything is culled and drawing is what is left.
void BM_FreeRepaintZoomedNearOnly(benchmark::State& state) {
  Sheet sheet(true);
  sheet.View(10, kSheetW / 2, kSheetH / 2);
  freedata::Store& st = freedata::FreeDataStore;
  const int64_t l = kSheetW / 2, t = kSheetH / 2, r = l + 1921 * 10, b = t + 1081 * 10;
  const int count = st.ElementCount[1];
  int out = 1;
  for (int i = 1; i < count;) {
    const freedata::FreeDataElement& e = st.At(1, i);
    const bool chain = e.Kind == 7;
    const int n = chain ? e.Param2 : 1;
    int64_t x0 = std::min(e.X1, e.X2), x1 = std::max(e.X1, e.X2), y0 = std::min(e.Y1, e.Y2), y1 = std::max(e.Y1, e.Y2);
    if (chain) {
      x0 = x1 = e.X1;
      y0 = y1 = e.Y1;
      for (int k = 1; k < n; ++k) {
        const freedata::FreeDataElement& q = st.At(1, i + k);
        x0 = std::min<int64_t>(x0, q.X1), x1 = std::max<int64_t>(x1, q.X1);
        y0 = std::min<int64_t>(y0, q.Y1), y1 = std::max<int64_t>(y1, q.Y1);
      }
    }
    if (x1 >= l && x0 <= r && y1 >= t && y0 <= b)
      for (int k = 0; k < n; ++k) st.At(1, out++) = st.At(1, i + k);
    i += n;
  }
  st.ElementCount[1] = out;
  Repaint(state, sheet);
}
BENCHMARK(BM_FreeRepaintZoomedNearOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EmptySheetRepaint(benchmark::State& state) {
  Sheet sheet(false);
  sheet.View(10, kSheetW / 2, kSheetH / 2);
  for (auto _ : state) {
    block::RepaintSheet(1, 1080, 1920);
    benchmark::DoNotOptimize(sheet.canvas.GetPixel(5, 5));
  }
}
BENCHMARK(BM_EmptySheetRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CanvasFill(benchmark::State& state) {
  gdi::ImageCanvas c(1920, 1080);
  c.SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrush(gdi::Brush{0x80FF80, gdi::BrushStyle::Solid, {}});
  for (auto _ : state) {
    c.Rectangle(0, 0, 1920, 1080);
    benchmark::DoNotOptimize(c.GetPixel(5, 5));
  }
}
BENCHMARK(BM_CanvasFill)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_QImageFill(benchmark::State& state) {
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(qRgb(128, 255, 128));
    benchmark::DoNotOptimize(img.constBits()[5]);
  }
}
BENCHMARK(BM_QImageFill)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
