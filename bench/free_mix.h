#pragma once
// The Free Mode element mix of the renderer benchmarks, written into
// surface 1: lines, boxes, circles, arcs, characters, polylines of 5
// vertices, 1% walls and 1% hatched rectangles, spread over the sheet.
#include "model/element_store.h"

namespace benchmix {

constexpr int kSheetW = 161 * 1200, kSheetH = 113 * 1200;

inline void FillFreeMix(int elements) {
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
  while (i + 5 <= elements) {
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

}  // namespace benchmix
