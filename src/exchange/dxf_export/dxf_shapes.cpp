#include "exchange/dxf_export/dxf_shapes.h"

#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_style.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace dxfout {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr double kDeg = std::numbers::pi / 180;

// One fan of SOLIDs about (cx, cy) in DXF coordinates; `style` writes the
// groups between "SOLID" and the corners.
template <class Style>
void Fan(double cx, double cy, double rx, double ry, int n, int step, Style style) {
  const std::string cxs = DxfReal(cx), cys = DxfReal(cy);
  std::string px = DxfReal(cx + rx), py = DxfReal(cy);
  for (int k = 1; k <= n; ++k) {
    std::string nx = DxfReal(cx + rx * std::cos(k * step * kDeg)), ny = DxfReal(cy + ry * std::sin(k * step * kDeg));
    DxfWriteLine(" 0");
    DxfWriteLine("SOLID");
    style();
    DxfGroup(" 10", cxs);
    DxfGroup(" 20", cys);
    DxfGroup(" 30", "0.0");
    DxfGroup(" 11", px);
    DxfGroup(" 21", py);
    DxfGroup(" 31", "0.0");
    DxfGroup(" 12", nx);
    DxfGroup(" 22", ny);
    DxfGroup(" 32", "0.0");
    DxfGroup(" 13", nx);
    DxfGroup(" 23", ny);
    DxfGroup(" 33", "0.0");
    px = std::move(nx);
    py = std::move(ny);
  }
}

void CircleFanSteps(int64_t d, int& n, int& s) {
  if (d <= 120) n = 8, s = 45;
  else if (d <= 400) n = 12, s = 30;
  else if (d <= 600) n = 24, s = 15;
  else if (d <= 1200) n = 36, s = 10;
  else n = 72, s = 5;
}

}  // namespace

void DxfRectangleOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  if (e.Color == kWhite) return;
  DxfLineOf(e, e.X1, e.Y1, e.X2, e.Y1);
  DxfLineOf(e, e.X2, e.Y2, e.X2, e.Y1);
  DxfLineOf(e, e.X2, e.Y2, e.X1, e.Y2);
  DxfLineOf(e, e.X1, e.Y1, e.X1, e.Y2);
}

void DxfCircleOf(const DxfElementRef& r, int kind) {
  const freedata::FreeDataElement& e = r.e;
  const double F = Dxf.FlipHeight;
  if (kind == 110) {
    int n = 8, s = 45;
    const int64_t d = std::llabs(int64_t{e.X2} - e.X1);
    CircleFanSteps(d, n, s);
    Fan((double(e.X1) + e.X2) / 2, F - (double(e.Y1) + e.Y2) / 2, double(d) / 2, double(d) / 2, n, s,
        [&] { DxfFillStyleOf(e); });
  }
  DxfWriteLine("0");
  DxfWriteLine("CIRCLE");
  DxfStyleOf(e);
  DxfGroup(" 10", DxfIntText((int64_t{e.X1} + e.X2) / 2));
  DxfGroup(" 20", DxfYText((int64_t{e.Y1} + e.Y2) / 2));
  DxfGroup(" 30", "0.0");
  DxfGroup(" 40", DxfIntText(std::llabs(int64_t{e.Y2} - e.Y1) / 2));
}

void DxfPolygonShapeOf(const DxfElementRef& r, int kind) {
  const freedata::FreeDataElement& e = r.e;
  const int64_t W0 = e.X1, W1 = e.Y1, W2 = e.X2, W3 = e.Y2, W4 = e.Param1, W5 = e.Param2;
  const int64_t MX = (W0 + W2) / 2, MY = (W1 + W3) / 2;
  auto L = [&](int64_t a, int64_t b, int64_t c, int64_t d) { DxfLineOf(e, a, b, c, d); };
  switch (kind) {
    case 5:
      L(W0, W1, W2, W3);
      L(W4, W5, W2, W3);
      break;
    case 43:
      L(W0, W1, W2, W3);
      L(W4, W5, W2, W3);
      L(W4, W5, W0, W1);
      break;
    case 47:
      L(MX, W1, W2, MY);
      L(MX, W3, W2, MY);
      L(MX, W3, W0, MY);
      L(MX, W1, W0, MY);
      break;
    default: break;
  }
}

void DxfFilledCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int layer, int32_t colour) {
  if (colour == kWhite) return;
  const std::string aci = DxfColorToAci(colour), layerText = std::to_string(layer);
  const int64_t d = std::llabs(x2 - x1);
  int n = 8, s = 45;
  CircleFanSteps(d, n, s);
  Fan((double(x1) + x2) / 2, double(Dxf.FlipHeight) - (double(y1) + y2) / 2, double(d) / 2, double(d) / 2, n, s, [&] {
    DxfGroup("  8", layerText);
    DxfGroup(" 62", aci);
  });
}

}  // namespace dxfout
