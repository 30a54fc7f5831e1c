// Drawing of one marked run in a line on the raster targets.
#include "tables/markup.h"

#include "model/basic_colors.h"
#include "free/render/device_scale.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/c_numbers.h"
#include "platform/sjis.h"
#include "tables/cell_text_support.h"
#include "tables/table_cells.h"
#include "tables/target_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tables {

namespace {

// Byte offsets of the carets of a line; a trail byte is never a caret.
std::vector<size_t> Carets(std::string_view s) {
  std::vector<size_t> out;
  for (size_t i = 0; i < s.size(); i += sjis::CharLength(s, i))
    if (s[i] == '^') out.push_back(i);
  return out;
}

int ReadNumberAfter(std::string_view codes, size_t at) {
  auto convert = [](std::string_view t) {
    if (!IsNumberText(t)) return -1000;
    double v = 0;
    plat::ScanReal(t, v);
    return std::isfinite(v) && std::abs(v) < 1e6 ? static_cast<int>(v) : -1000;
  };
  int v = -1000;
  if (at + 2 <= codes.size()) v = convert(codes.substr(at, 2));
  if (v == -1000 && at + 1 <= codes.size()) v = convert(codes.substr(at, 1));
  // No number, 99 and negative numbers change nothing.
  return v == -1000 || v < 0 ? 99 : v;
}

}  // namespace

MarkupCodes ReadMarkupCodes(std::string_view raw) {
  std::string codes(raw);
  for (char& ch : codes)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  MarkupCodes m;
  const size_t c = codes.find('C');
  if (c != std::string::npos) m.color = ReadNumberAfter(codes, c + 1);
  const size_t s = codes.find('S');
  if (s != std::string::npos) m.size = ReadNumberAfter(codes, s + 1);
  m.raised = codes.find('U') != std::string::npos;
  m.lowered = codes.find('L') != std::string::npos;
  return m;
}

int64_t MarkupColor(int n) {
  if (n == 99 || n < 0) return -1;
  if (n <= 15) return exchange::ColorIndexToRGB(n);
  if (n <= 23) return TextPenColors[static_cast<size_t>(n - 16)];
  return n & 0xFFFFFF;
}

MarkupParts SplitMarkupText(std::string_view s) {
  const std::vector<size_t> carets = Carets(s);
  MarkupParts p;
  if (carets.empty()) {
    p.withoutRun = p.plain = std::string(s);
    return p;
  }
  const std::string prefix(s.substr(0, carets.front()));
  const std::string last(s.substr(carets.back() + 1));
  if (carets.size() >= 2) {
    const size_t a = carets[carets.size() - 2] + 1;
    p.run = std::string(s.substr(a, carets.back() - a));
  }
  p.withoutRun = prefix + last;
  p.plain = prefix + p.run + last;
  return p;
}

void DrawMarkupTextRun(int target, int surface, int x, int y, int d, std::string_view text) {
  if (!((target >= 1 && target <= 4) || target == 6 || target == 7 || target == 10)) return;
  if (d != 0 && d != 1 && d != -1) return;
  gdi::Canvas* c = TableCanvas(target);
  if (!c) return;
  const std::vector<size_t> k = Carets(text);
  std::string_view prefix, codes, run, suffix = text;
  if (k.size() >= 1) prefix = text.substr(0, k[0]), suffix = text.substr(k[0] + 1);
  if (k.size() >= 2) codes = text.substr(k[0] + 1, k[1] - k[0] - 1), suffix = text.substr(k[1] + 1);
  if (k.size() >= 3) run = text.substr(k[1] + 1, k[2] - k[1] - 1), suffix = text.substr(k[2] + 1);
  const MarkupCodes m = ReadMarkupCodes(codes);
  const bool sized = m.size != 99;
  const int64_t runColor = MarkupColor(m.color);

  // The run's font height in device pixels for a size number: an em
  // height (negative) for a horizontal run, and for a turned run the cell
  // height (positive) its line's turned font is made with. A size number is
  // a point size as a cell font of that size takes it on the same output,
  // so that a run of size n stands as large as a cell text of size n.
  const int S = m.size;
  const int Z = std::max(1, sheets::View(std::clamp(surface, 0, sheets::kLastViewSurface)).ZoomDivisor);
  const int64_t R = sheets::ValidSurface(surface) ? sheets::Doc(surface).PrintRatio : 100;
  auto runHeight = [&]() -> int {
    int64_t px;
    switch (target) {
      case 6: {
        // Points at the print ratio, in dots of the printer.
        const int64_t dpi = freerender::PrinterDotsPerInch();
        px = d == 0 ? R * S * dpi / 7200 : R * S * dpi / 100 / 72;
        break;
      }
      case 7: {
        // Points on the page at the view's scale, on a 96-pixel inch.
        const int64_t points = R * S * 320 / 10000 * parts::PrintMapping.PreviewFactorX / 10000;
        px = d == 0 ? points * 96 / 72 : points * 100 / 72;
        break;
      }
      case 10: px = S * 32 / Z; break;
      default:
        px = S * 32 / Z;
        px = d == 0 ? px * 96 / 72 : px * 100 / 72;
        break;
    }
    const int h = static_cast<int>(std::min<int64_t>(px, 1 << 20));
    return d == 0 ? -h : h;
  };

  auto write = [c](int px, int py, std::string_view t) {
    if (!t.empty()) c->TextOut(px, py, t);
  };
  const gdi::Font keptFont = c->GetFont();
  const gdi::ColorRef keptColor = c->TextColor();
  // A line that is neither upright nor a quarter turn (a text or cell
  // turned by 30 degrees, say) is written in a font turned by its angle:
  // the run and the suffix go on along that slant, and a run's drop is
  // across it, so the pieces stay one line as on every other output.
  const double slant = keptFont.escapement * std::numbers::pi / 1800;
  const double along = std::cos(slant), rise = std::sin(slant);
  auto at = [&](int forward, int down) {
    return gdi::Point{x + static_cast<int>(std::nearbyint(forward * along + down * rise)),
                      y + static_cast<int>(std::nearbyint(down * along - forward * rise))};
  };
  const int hP = m.lowered ? c->TextHeight(prefix) : m.raised ? 0 : sized ? c->TextHeight(prefix) : 0;
  write(x, y, prefix);
  const int wP = c->TextWidth(prefix);
  // While an element is edited or dragged the run keeps the line's colour,
  // except a horizontal run on paper, the preview or a metafile.
  const bool offScreen = target == 6 || target == 7 || target == 10;
  if (runColor >= 0 && (!freeinput::Free.ElementEdit || (d == 0 && offScreen)))
    c->SetTextColor(static_cast<gdi::ColorRef>(runColor));
  gdi::Font f = keptFont;
  int hR = 0;
  bool zeroSize = false;
  if (sized) {
    f.height = runHeight();
    zeroSize = f.height == 0;
    c->SetFont(f);
    hR = c->TextHeight(run);
  }
  if (m.raised) {
    f.height = f.height * 2 / 3;
    c->SetFont(f);
    hR = 0;
  }
  if (m.lowered) {
    f.height = f.height * 2 / 3;
    c->SetFont(f);
  }
  // A size that computes to 0 draws no run rather than the default font.
  const bool drawRun = !(zeroSize || ((m.raised || m.lowered) && f.height == 0 && keptFont.height != 0));
  int wR = 0;
  if (drawRun) {
    if (d == 0) {
      const gdi::Point p = m.lowered ? at(wP, hP / 3) : at(wP, hP - hR);
      write(p.x, p.y, run);
    } else {
      if (m.lowered) write(x + (hP * d) / 3, y - wP * d, run);
      else if (sized) write(x + (hP - hR) * d, y - wP * d, run);
      else write(x, y - wP * d, run);
    }
    wR = c->TextWidth(run);
  }
  c->SetFont(keptFont);
  c->SetTextColor(keptColor);
  if (d == 0) {
    const gdi::Point p = at(wP + wR, 0);
    write(p.x, p.y, suffix);
  } else {
    write(x, y - (wP + wR) * d, suffix);
  }
}

int MarkedWidth(gdi::Canvas& c, std::string_view line) {
  const MarkupParts p = SplitMarkupText(line);
  const bool shrinks = line.find("^U^") != std::string_view::npos || line.find("^u^") != std::string_view::npos ||
                       line.find("^L^") != std::string_view::npos || line.find("^l^") != std::string_view::npos;
  return c.TextWidth(p.withoutRun) + c.TextWidth(p.run) * (shrinks ? 2 : 3) / 3;
}

}  // namespace tables
