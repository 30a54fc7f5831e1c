// Dimensions taken apart: the writer's extension and dimension LINEs, the
// painter's terminators, and the value as one TEXT.
#include "exchange/dxf_export/dxf_elements.h"
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_style.h"
#include "free/dims/dimension_settings.h"

#include <cmath>
#include <numbers>
#include <string>

namespace dxfout {
namespace {

constexpr int64_t kOvershoot = freedims::kExtensionOvershoot;

void Text(const freedata::FreeDataElement& e, int64_t x, int64_t y, const std::string& rotation,
          const std::string& text) {
  DxfGroup("0", "TEXT");
  DxfGroup("  8", DxfLayerName(e));
  DxfGroup(" 62", DxfColorToAci(e.Color));
  DxfGroup("  6", "CONTINUOUS");
  DxfGroupInt(" 10", x);
  DxfGroupY(" 20", y);
  DxfGroup(" 30", "0.0");
  // Multiplied before the integer division, so only the final result is cut: 350 gives 233.
  DxfGroupInt(" 40", int64_t{freedims::DimensionTextHeight()} * 2 / 3);
  DxfGroup(" 41", "0.5000");
  DxfGroupTextLine("  1", text);
  DxfGroup(" 50", rotation);
  DxfGroup(" 51", "0.0");
}

void Paint(const DxfElementRef& r, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int ends, int value, int anchorX,
           int anchorY) {
  DxfPaint(r, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), ends,
           freedims::DimensionTerminator(), freedims::DimensionArrowLength(), freedims::DimensionArrowAngle(),
           100 * r.e.Param4, r.e.Kind, value, anchorX, anchorY);
}

}  // namespace

// The last digit of format places the point before that digit of the value: 1250 with format 3
// gives "12.50". Digit 0 means no point, and a position past the end is held there, so 50 with 5
// gives "50.".
std::string DxfDimensionValueText(int64_t value, int32_t format, int kind) {
  auto pointed = [&](int64_t v) {
    std::string s = std::to_string(v);
    const int64_t p = format % 10;
    if (p >= 1) s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(static_cast<size_t>(p - 1), s.size())), '.');
    return s;
  };
  if (kind != 79) return pointed(value);
  // For kind 79, formats 10 to 19 show a radius: 1250 with 13 is halved to 625 and gives "R62.5".
  // Others get %%c, the DXF code for the diameter sign.
  std::string text = format / 10 == 1 ? std::string(1, 'R') : std::string("%%c");
  text += pointed(format / 10 == 1 ? value / 2 : value);
  return text;
}

void DxfDimensionOf(const DxfElementRef& r) {
  const freedata::FreeDataElement& e = r.e;
  const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2, w4 = e.Param1, w5 = e.Param2;
  auto L = [&](int64_t a, int64_t b, int64_t c, int64_t d) { DxfLineOf(e, a, b, c, d); };
  switch (e.Kind) {
    case 70: {
      // The sign carries the extension lines past the dimension line, away from the first measured
      // point.
      const int64_t d = w5 > y1 ? kOvershoot : -kOvershoot;
      L(x1, y1, x1, w5 + d);
      L(x2, y2, x2, w5 + d);
      L(x1, w5, x2, w5);
      Paint(r, x1, w5, x2, w5, 3, e.Param3, e.Param1, 0);
      Text(e, w4, w5, "0.0", DxfDimensionValueText(e.Param3, e.Param4, 70));
      break;
    }
    // Kind 70 with the axes exchanged: the dimension line stands at x = w4 and the text is turned
    // by 90 degrees.
    case 73: {
      const int64_t d = w4 > x1 ? kOvershoot : -kOvershoot;
      L(x1, y1, w4 + d, y1);
      L(x2, y2, w4 + d, y2);
      L(w4, y1, w4, y2);
      Paint(r, w4, y1, w4, y2, 3, e.Param3, e.Param2, 0);
      Text(e, w4, w5, "90.0", DxfDimensionValueText(e.Param3, e.Param4, 73));
      break;
    }
    case 76: {
      const double th = std::atan2(double(y2 - y1), double(x2 - x1)), phi = std::numbers::pi / 2 - th;
      int64_t d = 0;
      if (w5 < y1) d = x2 > x1 ? kOvershoot : -kOvershoot;
      else d = x2 < x1 ? kOvershoot : -kOvershoot;
      // Point 2 gets the same shift that takes point 1 to (w4, w5), which keeps the dimension line
      // parallel to the measured one.
      const int64_t q2x = x2 + w4 - x1, q2y = y2 + w5 - y1;
      // For points (0,0) and (1000,0) with the line at y -500, phi is 90 degrees and d positive,
      // so the offset is (0, -d), further out.
      const int64_t ox = Rnd(std::cos(phi) * double(d)), oy = -Rnd(std::sin(phi) * double(d));
      L(x1, y1, w4 + ox, w5 + oy);
      L(x2, y2, q2x + ox, q2y + oy);
      L(w4, w5, q2x, q2y);
      Paint(r, w4, w5, q2x, q2y, 3, e.Param3, e.Param5, e.LineStyle);
      int64_t ax = x1, ay = y1, bx = x2, by = y2;
      // Swapping the ends keeps the text from standing on its head: from (1000,1000) to (0,0) the
      // angle becomes 315 instead of 135.
      if (x2 < x1 && y2 < y1) std::swap(ax, bx), std::swap(ay, by);
      int64_t angle = Rnd(std::atan2(double(ay - by), double(bx - ax)) * 180 / std::numbers::pi);
      if (angle < 0) angle += 360;
      Text(e, e.Param5, e.LineStyle, DxfIntText(angle), DxfDimensionValueText(e.Param3, e.Param4, 76));
      break;
    }
    case 79: {
      // A bent leader: a slanted leg, then a level one at w5. Its value is in Y2, and only the
      // start gets a terminator.
      L(x1, y1, x2, w5);
      L(x2, w5, w4, w5);
      Paint(r, x1, y1, x2, w5, 1, e.Y2, e.Param3, 0);
      Text(e, e.Param3, w5, "0.0", DxfDimensionValueText(e.Y2, e.Param4, 79));
      break;
    }
    default: break;
  }
}

}  // namespace dxfout
