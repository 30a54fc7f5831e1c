// Layout and drawing of the text of one table cell on a sheet window or
// the print view.
#include "free/render/device_scale.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/sjis.h"
#include "tables/table_cells.h"
#include "tables/table_draw.h"
#include "tables/table_palette.h"
#include "tables/table_view.h"
#include "tables/target_primitives.h"
#include "tables/cell_text_support.h"
#include "text/free_text.h"
#include "model/font_codes.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tables {

namespace {

int CharCount(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += sjis::CharLength(s, i)) ++n;
  return n;
}

// Font height in device pixels for a size in points (96 pixels per inch).
int PointsToHeight(int points) { return -(points * 96 / 72); }

void ApplyFontSize(gdi::Canvas& c, int points) {
  gdi::Font f = c.GetFont();
  f.height = PointsToHeight(points);
  c.SetFont(f);
}

void ApplyStyle(gdi::Canvas& c, int code) {
  static const int codes[] = {0, 1, 2, 3, 10, 11, 12, 13, 100, 101, 102, 103, 110, 111, 112, 113};
  if (std::find(std::begin(codes), std::end(codes), code) == std::end(codes)) return;
  gdi::Font f = c.GetFont();
  const int units = code % 10;
  f.italic = units == 1 || units == 3;
  f.weight = units >= 2 ? 700 : 400;
  f.underline = code % 100 / 10 == 1;
  f.strikeOut = code / 100 == 1;
  c.SetFont(f);
}

void WritePlain(gdi::Canvas& c, int x, int y, std::string_view line, int spacing) {
  c.SetBkMode(gdi::BkMode::Transparent);
  if (spacing != 0) c.SetTextCharacterExtra(spacing);
  c.TextOut(x, y, line);
  if (spacing != 0) c.SetTextCharacterExtra(0);
}

// Writes a line: a line holding a marked run goes to the markup drawing
// unless `plain` is set.
void WriteLine(gdi::Canvas& c, int target, int w, int x, int y, std::string_view line, int spacing, bool plain) {
  if (!plain && line.find('^') != std::string_view::npos) {
    if (spacing != 0) c.SetTextCharacterExtra(spacing);
    DrawMarkupTextRun(target, w, x, y, 0, line);
    if (spacing != 0) c.SetTextCharacterExtra(0);
    return;
  }
  WritePlain(c, x, y, line, spacing);
}

std::string NumberFormat(std::string text, int d) {
  const size_t dot = text.find('.');
  if (d > 0) {
    text += dot != std::string::npos ? "000000000000000" : ".000000000000000";
    const size_t p = text.find('.') + 1;  // counted from 1
    text.resize(std::min(text.size(), p + static_cast<size_t>(d)));
  } else if (dot != std::string::npos) {
    text.resize(dot);
  }
  return text;
}

int DistributedSpacing(int available, int width, int chars) { return chars > 1 ? (available - width) / (chars - 1) : 0; }

}  // namespace

std::string DrawnCellText(std::string_view s) { return text::WithBlanksForControls(s, false); }

std::string WithoutLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      ++i;
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

std::vector<std::string> SplitAtLineBreaks(std::string_view s) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < s.size() && lines.size() < kMaxCellLines) {
    const size_t p = s.find("\r\n", start);
    if (p == std::string_view::npos) {
      lines.emplace_back(s.substr(start));
      break;
    }
    lines.emplace_back(s.substr(start, p - start));
    start = p + 2;
  }
  return lines;
}

std::vector<std::string> WrapText(std::string_view s, int limit, bool strictlyLess,
                                  const std::function<int(std::string_view)>& length) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < s.size() && lines.size() < kMaxCellLines) {
    size_t end = i + sjis::CharLength(s, i);  // at least one character
    while (end < s.size()) {
      const size_t next = end + sjis::CharLength(s, end);
      const int len = length(s.substr(i, next - i));
      if (strictlyLess ? len >= limit : len > limit) break;
      end = next;
    }
    lines.emplace_back(s.substr(i, end - i));
    i = end;
  }
  return lines;
}

namespace {

// Where a cell's text goes: the device pixels of a sheet offset from the
// table's corner, of a sheet length, and of a font size in points.
struct CellTextDevice {
  int target = 1;  // output target of the canvas and the marked runs
  int Z = 1;       // the window's zoom divisor, 1 off the windows
  std::function<int(int64_t)> X, Y, LX, LY;
  std::function<int(int)> Points;
  // The printer measures a size straight in its own pixels: a font set
  // through Points would lose up to a pixel to the whole points of the
  // 96-pixel inch. Empty on the other devices.
  std::function<int(int)> Pixels;
  // The printed page (the printer and the print view) lays out its cell
  // texts by rules of its own, which differ from the sheet windows' on
  // purpose (marked "page" below).
  bool pageRules = false;
  // The height of a turned text's font, from the cell's size in points.
  std::function<int(int)> TurnedHeight;
  // What alignment 9 keeps back of a wrapped line, from the width of two
  // blanks in the device's pixels: taken once more through the print
  // ratio and the device's factor.
  std::function<int64_t(int)> KeptBack;
};

void DrawCellText(const CellTextDevice& dev, gdi::Canvas& c, int w, const freedata::FreeDataElement& element,
                  const Table& table, int col, int row, const std::function<bool(int, int, int, int)>& outside);

// The cell font of `size` points on the device, at least 1 point when
// `least` (the shrinking steps).
void ApplyCellFontSize(const CellTextDevice& dev, gdi::Canvas& c, int size, bool least) {
  if (!dev.Pixels) {
    const int points = dev.Points(size);
    ApplyFontSize(c, least ? std::max(1, points) : points);
    return;
  }
  gdi::Font f = c.GetFont();
  const int px = dev.Pixels(size);
  f.height = -(least ? std::max(1, px) : px);
  c.SetFont(f);
}

}  // namespace

void DrawTableCellTexts(int w, int element, int t, int col, int row, int mode) {
  TableView v;
  if (!OpenTableView(element, w, v) || v.tableIndex != t) return;
  gdi::Canvas* canvas = TableCanvas(w);
  const Table& table = *v.table;
  if (!canvas || col < 0 || row < 0 || col >= table.ColumnCount || row >= table.RowCount) return;
  const int Z = v.zoom;
  CellTextDevice dev;
  dev.target = w;
  dev.Z = Z;
  dev.X = [&](int64_t off) { return static_cast<int>((off + v.dx) / Z); };
  dev.Y = [&](int64_t off) { return static_cast<int>((off + v.dy) / Z); };
  dev.LX = dev.LY = [&](int64_t d) { return static_cast<int>(d / Z); };
  dev.Points = [&](int size) { return size * 32 / Z; };
  DrawCellText(dev, *canvas, w, *v.element, table, col, row, [&](int L, int T, int R, int B) {
    return mode == 0 && v.Outside(L, T, R, B);
  });
}

void DrawTableCellTextsOn(int target, int w, int element, int t, int col, int row, int printerDpi) {
  if (target != 6 && target != 7) return;
  const freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* canvas = TableCanvas(target);
  if (!canvas || w < 1 || w > 4 || !st.ValidIndex(element) || !TableModel.Valid(t)) return;
  const freedata::FreeDataElement& e = st.At(w, element);
  const Table& table = TableModel.At(t);
  if (table.ColumnEdges.size() != static_cast<size_t>(table.ColumnCount) + 1 ||
      table.RowEdges.size() != static_cast<size_t>(table.RowCount) + 1 || col < 0 || row < 0 ||
      col >= table.ColumnCount || row >= table.RowCount || !table.ValidCell(col, row))
    return;
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t ratio = sheets::ValidSurface(w) ? sheets::Doc(w).PrintRatio : 100;
  CellTextDevice dev;
  dev.target = target;
  dev.Z = 1;
  if (target == 6) {
    // Printer pixels: ratio div 100 x printer scale div 10000; a font of
    // ratio x size x dpi div 7200 pixels, as points of the 96-pixel inch
    // the font routine reads.
    const double fx = m.PrinterFactorX, fy = m.PrinterFactorY;
    const int64_t dpi = printerDpi > 0 ? printerDpi : 600;
    // The mapping outlives this block: its factors are taken by value.
    dev.X = [&](int64_t off) { return freerender::WorldToPrinterX(w, freerender::Narrow(e.X1 + off)); };
    dev.Y = [&](int64_t off) { return freerender::WorldToPrinterY(w, freerender::Narrow(e.Y1 + off)); };
    dev.LX = [&, fx](int64_t d) { return freerender::Narrow(static_cast<int64_t>(static_cast<double>(d * ratio / 100) * fx / 10000)); };
    dev.LY = [&, fy](int64_t d) { return freerender::Narrow(static_cast<int64_t>(static_cast<double>(d * ratio / 100) * fy / 10000)); };
    dev.Points = [&, dpi](int size) { return freerender::Narrow(ratio * size * dpi / 9600); };
    dev.Pixels = [&, dpi](int size) { return freerender::Narrow(ratio * size * dpi / 7200); };
    dev.TurnedHeight = [&, dpi](int size) { return freerender::Narrow(ratio * size * dpi / 100 / 72); };
    dev.KeptBack = [&, fx](int blanks) { return static_cast<int64_t>(static_cast<double>(int64_t{blanks} * ratio) * fx / 100 / 10000); };
  } else {
    const int64_t fx = m.PreviewFactorX, fy = m.PreviewFactorY;
    dev.X = [&](int64_t off) { return freerender::WorldToPreviewX(w, freerender::Narrow(e.X1 + off)); };
    dev.Y = [&](int64_t off) { return freerender::WorldToPreviewY(w, freerender::Narrow(e.Y1 + off)); };
    dev.LX = [&, fx](int64_t d) { return freerender::Narrow(d * ratio * 10 / 10000 * fx / 10000); };
    dev.LY = [&, fy](int64_t d) { return freerender::Narrow(d * ratio * 10 / 10000 * fy / 10000); };
    // Sizes in points on the page: 3.2 preview units per point at 100 %.
    dev.Points = [&, fx](int size) { return freerender::Narrow(int64_t{size} * 320 * ratio / 10000 * fx / 10000); };
    dev.TurnedHeight = [&, fx](int size) {
      return freerender::Narrow(int64_t{size} * 320 * ratio * 100 / 72 / 10000 * fx / 10000);
    };
    dev.KeptBack = [&, fx](int blanks) { return int64_t{blanks} * ratio * 10 * fx / 10000 / 10000; };
  }
  dev.pageRules = true;
  DrawCellText(dev, *canvas, w, e, table, col, row, [](int, int, int, int) { return false; });
}

namespace {

void DrawCellText(const CellTextDevice& dev, gdi::Canvas& c, int w, const freedata::FreeDataElement& element,
                  const Table& table, int col, int row, const std::function<bool(int, int, int, int)>& outside) {
  const auto& ce = table.ColumnEdges;
  const auto& re = table.RowEdges;
  const auto ci = [](int i) { return static_cast<size_t>(i); };
  if (ce[ci(col)] == ce[ci(col + 1)] || re[ci(row)] == re[ci(row + 1)]) return;
  const THyoData& cell = table.Cell(col, row);
  const int Z = dev.Z;
  // The text origin the table editor reads belongs to the sheet windows.
  const bool onWindow = dev.target >= 1 && dev.target <= 4;

  // 2. The text rectangle over the merged area the cell starts.
  int c2 = col, r2 = row;
  if (cell.MergeKey != 0) {
    while (c2 + 1 < table.ColumnCount && table.Cell(c2, row).MergeKey != 0 &&
           table.Cell(c2, row).MergeKey == table.Cell(c2 + 1, row).MergeKey)
      ++c2;
    while (r2 + 1 < table.RowCount && table.Cell(col, r2).MergeKey != 0 &&
           table.Cell(col, r2).MergeKey == table.Cell(col, r2 + 1).MergeKey)
      ++r2;
  }
  // The gaps are the drawn table's own, from its element's word 6.
  const TextGaps gap = TableTextGaps(element.Param3);
  const int indent = cell.IndentAndSlant % 100;
  const int ix = cell.HAlign == 4 && cell.TextControl < 10 ? indent * kIndentStep : 0;
  const int iy = cell.VAlign == 2 && cell.TextControl >= 10 ? indent * kIndentStep : 0;
  const int L = dev.X(int64_t{ce[ci(col)]} + gap.x + ix);
  const int T = dev.Y(int64_t{re[ci(row)]} + gap.y + iy);
  const int R = dev.X(int64_t{ce[ci(c2 + 1)]} - gap.x);
  const int B = dev.Y(int64_t{re[ci(r2 + 1)]} - gap.y);
  if (outside(L, T, R, B)) return;

  // 4. The canvas font, each attribute only when it changed.
  TextCaches& tc = TextAttributeCaches;
  if (cell.FontCode != tc.fontCode) {
    gdi::Font f = c.GetFont();
    // After a turned cell (which unsets this cache) the font is upright again.
    SetCellFace(f, cell.FontCode);
    c.SetFont(f);
    tc.fontCode = cell.FontCode;
  }
  if (cell.FontColor != tc.color) {
    c.SetTextColor(PaletteColor(cell.FontColor));
    tc.color = cell.FontColor;
  }
  const int points = dev.Points(cell.FontSize);
  if (cell.FontSize != tc.size) {
    ApplyCellFontSize(dev, c, cell.FontSize, false);
    tc.size = cell.FontSize;
  }
  if (cell.FontStyle != tc.style) {
    ApplyStyle(c, cell.FontStyle);
    tc.style = cell.FontStyle;
  }
  // Zoomed out so far that the size computes to 0: no text rather than
  // the canvas's default font.
  const auto unsetFontCaches = [&] {
    tc.fontCode = 999;
    tc.color = 255;
    tc.size = 255;
  };
  if (points <= 0) return;

  // The drawing never changes the stored text: line breaks are removed on
  // the working copy.
  const std::string stored = DrawnCellText(cell.CellText);
  const int control = cell.TextControl;
  const int angle = cell.TextAngle;
  CellTextPlace place{w, L, T, R, B, Z, cell};
  place.gapY = gap.y;
  place.gapDevice = Z > 1 ? static_cast<double>(gap.y) / Z : dev.LY(gap.y);
  place.target = dev.target;
  place.H = points * 100 / 72;
  // Page: the turned font's cell height from the size in one go.
  if (dev.TurnedHeight) place.H = dev.TurnedHeight(cell.FontSize);
  place.L0 = dev.X(ce[ci(col)]);
  place.T0 = dev.Y(re[ci(row)]);
  place.R0 = dev.X(ce[ci(c2 + 1)]);
  place.B0 = dev.Y(re[ci(r2 + 1)]);

  if (control == 0) {
    std::string text = WithoutLineBreaks(stored);
    if (cell.DisplayFormat == 1) text = NumberFormat(text, std::min<int>(cell.Decimals, 15));
    if (angle != 0) {
      const gdi::Point o = DrawRotatedOneLine(c, place, text);
      if (onWindow) CellTextOrigin = {o.x * Z, o.y * Z};
      unsetFontCaches();
      return;
    }
    const gdi::Size sz = c.TextExtent(text);
    const int W = sz.cx, H = sz.cy;
    int x = L, spacing = 0, Wd = W;
    switch (cell.HAlign) {
      // The page right-aligns a number whatever its display format.
      case 0: x = cell.DisplayFormat == 2 && !dev.pageRules ? L : IsNumberText(text) ? R - W : L; break;
      case 1: x = (L + R - W) / 2; break;
      case 2: x = R - W; break;
      case 3: spacing = DistributedSpacing(R - L, W, CharCount(text)); break;
      case 9:
        Wd = c.TextWidth("  " + text);
        x = L + c.TextWidth(" ");
        spacing = DistributedSpacing(R - L, Wd, CharCount(text));
        break;
      default: break;
    }
    const int y = cell.VAlign == 0   ? B - H
                  : cell.VAlign == 2 ? T
                  : dev.pageRules    ? T + (B - T - H) / 2
                                     : (T + B - H) / 2;
    WriteLine(c, dev.target, w, x, y, text, spacing, cell.HAlign == 3 || cell.HAlign == 9);
    if (onWindow) CellTextOrigin = {x * Z, y * Z};
    unsetFontCaches();
    return;
  }

  // Page: standard alignment puts a number (the whole cell text) at the
  // right in every line of a line-break text and in the last line of a
  // wrapped or shrunk one; vertical alignment 9 spreads the lines like 3.
  const bool numberAtRight = dev.pageRules && IsNumberText(stored);
  const bool spreadLines = cell.VAlign == 3 || (dev.pageRules && cell.VAlign == 9);
  auto drawLines = [&](const std::vector<std::string>& lines, bool plain, bool wrapped) {
    const int n = static_cast<int>(lines.size());
    const int H = c.TextHeight(stored.empty() ? std::string(" ") : stored);
    const int TH = n * H;
    for (int k = 0; k < n; ++k) {
      const std::string& line = lines[static_cast<size_t>(k)];
      const int W = c.TextWidth(line);
      const bool last = k == n - 1;
      int x = L, spacing = 0;
      switch (cell.HAlign) {
        case 0: x = numberAtRight && (!wrapped || last) ? R - W : L; break;
        case 1: x = (!wrapped || last) ? L + (R - L - W) / 2 : L; break;
        case 2: x = (!wrapped || last) ? R - W : L; break;
        case 3: spacing = (!wrapped || last) ? DistributedSpacing(R - L, W, CharCount(line)) : 0; break;
        case 9: {
          const int Wd = c.TextWidth("  " + line);
          x = L + c.TextWidth(" ");
          spacing = DistributedSpacing(R - L, Wd, CharCount(line));
          break;
        }
        default: break;
      }
      int y = T + H * k;
      if (spreadLines) y = T + (H + (n > 1 ? (B - T - TH) / (n - 1) : 0)) * k;
      else if (cell.VAlign == 0) y = B - TH + H * k;
      else if (cell.VAlign == 1) y = T + (B - T - TH) / 2 + H * k;
      WriteLine(c, dev.target, w, x, y, line, spacing, plain);
      if (k == 0 && !wrapped && onWindow) CellTextOrigin = {x * Z, y * Z};
    }
  };

  if (control == 1) {
    const std::vector<std::string> lines = SplitAtLineBreaks(stored);
    if (lines.empty()) return;
    if (angle != 0) DrawRotatedBlock(c, place, lines);
    else drawLines(lines, false, false);
    unsetFontCaches();
    return;
  }

  if (control == 2 || control == 3) {
    std::vector<std::string> lines;
    if (control == 3) {
      const int A = dev.LX(int64_t{ce[ci(c2 + 1)]} - ce[ci(col)]);
      int W = c.TextWidth(stored);
      for (int d = 0; W > A && cell.FontSize > d; ++d) {
        ApplyCellFontSize(dev, c, cell.FontSize - d, true);
        W = c.TextWidth(stored);
      }
      lines.push_back(stored);
    } else if (dev.pageRules) {
      // Page: the merged width less the gaps, turned or not, with nothing
      // to spare, and for alignment 9 less what it keeps back.
      const int64_t blanks = cell.HAlign == 9 ? dev.KeptBack(c.TextWidth("  ")) : 0;
      const int A = freerender::Narrow(dev.LX(int64_t{ce[ci(c2 + 1)]} - ce[ci(col)] - 2 * gap.x) - blanks);
      lines = WrapText(stored, A, false, [&](std::string_view s) { return c.TextWidth(s); });
    } else {
      const int s2 = cell.HAlign == 9 ? c.TextWidth("  ") : 0;
      // A turned text wraps at its own column's width, without the allowance.
      const int A = angle != 0 ? dev.LX(int64_t{ce[ci(col + 1)]} - ce[ci(col)] - 2 * gap.x) - s2
                               : dev.LX(int64_t{ce[ci(c2 + 1)]} - ce[ci(col)] - 2 * gap.x) + 2 - s2;
      lines = WrapText(stored, A, false, [&](std::string_view s) { return c.TextWidth(s); });
    }
    if (angle != 0) place.H = c.TextHeight(stored);
    if (angle != 0) DrawRotatedBlock(c, place, lines);
    else drawLines(lines, true, true);
    unsetFontCaches();
    return;
  }

  if (control >= 10 && control <= 13) {
    const int AV = dev.LY(int64_t{re[ci(r2 + 1)]} - re[ci(row)] - 2 * gap.y);
    const std::string sample = sjis::FromUtf8("機");
    std::vector<std::string> lines;
    if (control == 13) {
      int H = c.TextHeight(sample);
      const int N = CharCount(stored);
      for (int d = 0; H * N > AV && cell.FontSize > d; ++d) {
        ApplyCellFontSize(dev, c, cell.FontSize - d, true);
        H = c.TextHeight(sample);
      }
    }
    if (control == 12) {
      const int H = c.TextHeight(sample);
      // The sheet windows take a column only below the height, the page up
      // to it.
      const std::vector<std::string> columns =
          WrapText(stored, AV, !dev.pageRules, [&](std::string_view s) { return H * CharCount(s); });
      std::string joined;
      for (size_t k = 0; k < columns.size(); ++k) {
        if (k) joined += "\r\n";
        joined += columns[k];
      }
      while (!joined.empty() && static_cast<unsigned char>(joined.back()) <= ' ') joined.pop_back();
      lines = SplitAtLineBreaks(joined);
    } else {
      // Control 10 writes one column on the sheet windows; the page breaks
      // its columns at the text's line breaks as for 11.
      lines = SplitAtLineBreaks(control == 10 && !dev.pageRules ? WithoutLineBreaks(stored) : stored);
    }
    const int n = static_cast<int>(lines.size());
    const gdi::Size one = c.TextExtent(sample);
    const int H = one.cy, W = one.cx;
    int C = 0;
    for (const auto& l : lines) C = std::max(C, CharCount(l));
    const bool number = IsNumberText(stored);
    int sp = 0;
    c.SetBkMode(gdi::BkMode::Transparent);
    for (int k = 0; k < n; ++k) {
      const std::string& line = lines[static_cast<size_t>(k)];
      const int m = CharCount(line);
      const bool spread = cell.VAlign == 3 || (dev.pageRules && cell.VAlign == 9);
      const int CH = spread ? H * m : H * C;
      int x;
      switch (cell.HAlign) {
        case 0: x = number ? R - (k + 1) * W : L + (n - k - 1) * W; break;
        case 4: x = L + (n - k - 1) * W; break;
        case 2: x = R - (k + 1) * W; break;
        default: x = L + (R - L - W * n) / 2 + (n - k - 1) * W; break;
      }
      // A column of one character keeps the spacing of the one before on the
      // sheet windows, and has none on the page.
      if (spread && m > 1) sp = (B - T - CH) / (m - 1);
      else if (dev.pageRules) sp = 0;
      int j = 0;
      for (size_t i = 0; i < line.size(); ++j) {
        const size_t len = sjis::CharLength(line, i);
        int y;
        if (spread) y = T + (H + sp) * j;
        else if (cell.VAlign == 0) y = B - CH + H * j;
        else if (cell.VAlign == 1) y = T + (B - T - CH) / 2 + H * j;
        else if (cell.VAlign == 2) y = T + H * j;
        else y = T + (H + sp) * j;
        c.TextOut(x, y, std::string_view(line).substr(i, len));
        i += len;
      }
    }
    unsetFontCaches();
  }
}

}  // namespace

}  // namespace tables
