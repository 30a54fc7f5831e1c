// The grid-line wizard's generator: the table checked as a whole, the lines
// with their symbols and dimensions, the replacement of the previous run.
#include "generators/building/grid_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "free/edit/slots.h"
#include "free/geometry/appenders.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

namespace generators {

namespace {

struct Entry {
  int32_t pos;
  std::string sym;
};

// S is the symbol circle's diameter and R its radius; v, B and w place and size the symbol in it.
// C is half the width allowed for one character of a dimension, D a shift of its text toward the
// dimension line.
struct Metrics {
  int32_t S, R, v, B, w, C, D;
};

Metrics MetricsOf(const GridLineWizard& g) {
  Metrics m{};
  m.S = g.GridSymbolSize == 800 || g.GridSymbolSize == 1200 ? g.GridSymbolSize : 1000;
  m.R = m.S / 2;
  m.v = m.S == 800 ? 0 : m.S == 1000 ? -30 : -60;
  m.B = m.S == 800 ? 180 : m.S == 1000 ? 250 : 320;
  m.w = m.S == 800 ? 0 : m.S == 1000 ? 1 : 2;
  const int t = g.GridDimSize;
  m.C = t == 4 ? 60 : t == 6 ? 93 : 76;
  m.D = t == 4 ? 100 : t == 6 ? 0 : 50;
  return m;
}

// Appends the elements of one run into a list, with the settings' attributes.
struct Planner {
  const GridLineWizard& g;
  Metrics m;
  ChartItems& out;

  void Shape(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t lineStyle) const {
    ChartItem e;
    e.kind = kind;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    e.color = g.GridLineColor;
    e.lineStyle = lineStyle;
    e.width = g.GridLineWidth;
    e.layer = g.GridLayer;
    out.push_back(e);
  }
  void Tick(int32_t a, int32_t b, int32_t lineStyle) const { Shape(2, a - 100, b + 100, a + 100, b - 100, lineStyle); }
  void Circle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const { Shape(10, x1, y1, x2, y2, 0); }
  void Text(int32_t x, int32_t y, int32_t size, int font, int32_t angle, const std::string& text, int32_t colour,
            int32_t styleWord) const {
    if (text.empty()) return;
    ChartItem e;
    e.kind = 51;
    e.x1 = x, e.y1 = y;
    e.size = size;
    e.font = font;
    e.angle = angle;
    e.text = text;
    e.color = colour;
    e.styleWord = styleWord;
    e.layer = g.GridLayer;
    out.push_back(e);
  }
  void Symbol(int32_t x, int32_t y, const std::string& sym) const {
    Text(x, y, 8 + m.w, g.GridSymbolFont, 0, sym, g.GridSymbolColor, 0);
  }
  void Dimension(int32_t x, int32_t y, int32_t angle, const std::string& text) const {
    Text(x, y, g.GridDimSize, g.GridDimFont, angle, text, g.GridDimColor, g.GridDimItalic);
  }
  // The x of a symbol text of n bytes in a circle centred at cx.
  int32_t SymbolX(int32_t cx, size_t n, bool firstOneByte) const {
    // n counts bytes, not characters. With symbol size 1000, v is -30: two bytes start at cx - 230
    // - 33, three at cx - 350 - 39. The callers let only 1 to 3 bytes through.
    if (n == 1) return firstOneByte ? cx - 120 + m.v : cx - 160;
    if (n == 2) return cx - 230 + m.v * 11 / 10;
    return cx - 350 + m.v * 13 / 10;
  }
};

// Position 0 is the top or left side, 1 the bottom or right, 2 both; another value draws on
// neither.
bool Top(int pos) { return pos == 0 || pos == 2; }
bool Bottom(int pos) { return pos == 1 || pos == 2; }

// The entered rows of one axis: position and symbol, or false when a
// position is not an integer.
bool Entries(const std::array<std::string, kGridTableRows>& pos, const std::array<std::string, kGridTableRows>& sym,
             std::vector<Entry>& out) {
  for (int i = 0; i < kGridTableRows; ++i) {
    const std::string& p = pos[static_cast<size_t>(i)];
    // A row without a position is skipped along with its symbol, so the table may have gaps.
    if (p.empty()) continue;
    int32_t v = 0;
    if (!ParseGridInteger(p, v)) return false;
    out.push_back({v, sym[static_cast<size_t>(i)]});
  }
  return true;
}

}  // namespace

// Takes spaces at either end, one sign and digits, nothing else. `out` is written only on success.
bool ParseGridInteger(const std::string& text, int32_t& out) {
  size_t a = 0, b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  if (a == b) return false;
  size_t i = a;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == b) return false;
  int64_t v = 0;
  for (; i < b; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    v = v * 10 + (text[i] - '0');
    // Tested at each digit, so v can't overflow 64 bits however long the text. The extra 1 lets
    // -2147483648 through; the same digits without the minus fail below.
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Rounds to the nearest unit, by default a half to the even one: 3 mm at 1/80 is 3600 / 80 / 10 =
// 4.5 and gives 4.
bool MmToSheetUnitsRounded(int s, int64_t mm, int32_t& out) {
  if (!sheets::ValidSurface(s)) s = 1;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  const int64_t product = mm * 1200 * d.ScaleNumerator;
  // The product must fit 32 bits even when the scaled result would be far smaller: with numerator
  // 1 the limit is 1789569 mm.
  if (product < std::numeric_limits<int32_t>::min() || product > std::numeric_limits<int32_t>::max()) return false;
  if (d.ScaleDenominator == 0) return false;
  const double v = std::nearbyint(static_cast<double>(product) / d.ScaleDenominator / 10);
  if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

GridTable GridTableFromSettings(const GridLineWizard& w) {
  GridTable t;
  t.posX = w.GridPosX, t.symX = w.GridSymX, t.posY = w.GridPosY, t.symY = w.GridSymY;
  t.spacingX = w.GridSpacingX, t.countX = w.GridCountX, t.spacingY = w.GridSpacingY, t.countY = w.GridCountY;
  return t;
}

void StoreGridTable(const GridTable& t, GridLineWizard& w) {
  w.GridPosX = t.posX, w.GridSymX = t.symX, w.GridPosY = t.posY, w.GridSymY = t.symY;
  w.GridSpacingX = t.spacingX, w.GridCountX = t.countX, w.GridSpacingY = t.spacingY, w.GridCountY = t.countY;
}

bool PlanGridLines(int s, const GridLineWizard& g, const GridTable& t, ChartItems& out, std::string& message) {
  std::vector<Entry> xs, ys;
  if (!Entries(t.posX, t.symX, xs) || !Entries(t.posY, t.symY, ys)) {
    message = "通り芯の位置には整数（mm）を入力してください。";
    return false;
  }
  // Every distance the run converts lies within the extent of its axis:
  // when the extents convert, every step does.
  auto extent = [](const std::vector<Entry>& e, int64_t& lo, int64_t& hi) {
    lo = hi = 0;
    if (e.empty()) return;
    lo = hi = e.front().pos;
    for (const Entry& x : e) lo = std::min<int64_t>(lo, x.pos), hi = std::max<int64_t>(hi, x.pos);
  };
  int64_t xmin, xmax, ymin, ymax;
  extent(xs, xmin, xmax);
  extent(ys, ymin, ymax);
  int32_t spanX = 0, spanY = 0;
  // The margins and the outermost circle are included: a shifted circle ends two diameters past
  // the line, 2400 at size 1200.
  if (!MmToSheetUnitsRounded(s, xmax - xmin, spanX) || !MmToSheetUnitsRounded(s, ymax - ymin, spanY) ||
      int64_t{spanX} + 7450 + 2400 > std::numeric_limits<int32_t>::max() ||
      int64_t{spanY} + 6250 + 2400 > std::numeric_limits<int32_t>::max()) {
    message = "通り芯の間隔が大きすぎるため、この縮尺では作図できません。";
    return false;
  }
  auto mm = [s](int64_t v) {
    int32_t r = 0;
    MmToSheetUnitsRounded(s, v, r);
    return r;
  };
  const Planner p{g, MetricsOf(g), out};
  const Metrics& m = p.m;
  // Lines run 2050 units past the last crossing one: a span of 7200 puts the last X line at 5400 +
  // 7200 = 12600 and xRight at 14650.
  const int32_t yBottom = spanY + 6250, xRight = spanX + 7450;

  // X lines, by rising position.
  std::stable_sort(xs.begin(), xs.end(), [](const Entry& a, const Entry& b) { return a.pos < b.pos; });
  int32_t x = 0, edge = 0;
  for (size_t j = 0; j < xs.size(); ++j) {
    const Entry& e = xs[j];
    const int32_t xPrev = x;
    // Steps are rounded one by one from the previous line. Equal positions give a step of 0 and a
    // dimension of 0; the stable sort keeps them in table order.
    x = j == 0 ? 5400 : xPrev + mm(int64_t{e.pos} - xs[j - 1].pos);
    p.Shape(1, x, 2200, x, yBottom, g.GridLineKind);
    const bool shifted = j > 0 && x - m.R < edge;
    const size_t n = e.sym.size();
    auto circle = [&](int32_t top) {
      p.Circle(x - m.R, top, x + m.R, top + m.S);
      if (n >= 1 && n <= 3) p.Symbol(p.SymbolX(x, n, j == 0), top + m.B, e.sym);
    };
    if (Top(g.GridSymbolPosX)) circle(shifted ? 2200 - 2 * m.S : 2200 - m.S);
    if (Bottom(g.GridSymbolPosX)) circle(shifted ? yBottom + m.S : yBottom);
    // The edge is that of the unshifted circle even when this one was shifted, so in a run of
    // close lines all shift from the second on.
    edge = j == 0 ? 5800 : x + m.R;
    // The first line has no interval before it; its ticks come from `overall`.
    if (j == 0) continue;
    const std::string d = std::to_string(int64_t{e.pos} - xs[j - 1].pos);
    // Centred by backing off C for each character: 6000 mm at 1/100 with size 5 starts at 5400 +
    // 3600 - 4 * 76 = 8696.
    const int32_t tx = xPrev + mm(int64_t{e.pos} - xs[j - 1].pos) / 2 - m.C * static_cast<int32_t>(d.size());
    if (Top(g.GridDimPosX)) {
      p.Tick(x, 2900, g.GridLineKind);
      p.Dimension(tx, 2550 + m.D, 0, d);
    }
    if (Bottom(g.GridDimPosX)) {
      p.Tick(x, yBottom - 400, g.GridLineKind);
      p.Dimension(tx, yBottom - 750 + m.D, 0, d);
    }
  }
  if (xs.size() >= 2) {
    const std::string d = std::to_string(int64_t{xs.back().pos} - xs.front().pos);
    const int32_t tx = (5400 + x) / 2 - m.C * static_cast<int32_t>(d.size());
    auto overall = [&](int32_t first, int32_t total, int32_t textY) {
      // The row of intervals gets just its first tick here, as the loop has drawn the others; the
      // row of the total gets both.
      p.Shape(1, 5400, first, x, first, 0);
      p.Tick(5400, first, 0);
      p.Shape(1, 5400, total, x, total, 0);
      p.Tick(5400, total, 0);
      p.Tick(x, total, 0);
      p.Dimension(tx, textY, 0, d);
    };
    if (Top(g.GridDimPosX)) overall(2900, 3400, 3050 + m.D);
    if (Bottom(g.GridDimPosX)) overall(yBottom - 400, yBottom - 900, yBottom - 1250 + m.D);
  }

  // Y lines, by falling position.
  std::stable_sort(ys.begin(), ys.end(), [](const Entry& a, const Entry& b) { return a.pos > b.pos; });
  // y grows downward, so the greatest position comes first and lies at the top, at 4200.
  int32_t y = 0;
  edge = 0;
  for (size_t j = 0; j < ys.size(); ++j) {
    const Entry& e = ys[j];
    const int32_t yPrev = y;
    y = j == 0 ? 4200 : yPrev + mm(int64_t{ys[j - 1].pos} - e.pos);
    p.Shape(1, 3400, y, xRight, y, g.GridLineKind);
    const bool shifted = j > 0 && y - 400 < edge;
    const size_t n = e.sym.size();
    auto circle = [&](int32_t left) {
      p.Circle(left, y - m.R, left + m.S, y + m.R);
      if (n >= 1 && n <= 3) p.Symbol(p.SymbolX(left + m.R, n, true), y - m.R + m.B, e.sym);
    };
    if (Top(g.GridSymbolPosY)) circle(shifted ? 3400 - 2 * m.S : 3400 - m.S);
    if (Bottom(g.GridSymbolPosY)) circle(shifted ? xRight + m.S : xRight);
    edge = j == 0 ? 4600 : y + m.R;
    if (j == 0) continue;
    const std::string d = std::to_string(int64_t{ys[j - 1].pos} - e.pos);
    // C is added here, not taken off: the text is turned by 90 degrees, and its start lies below
    // the middle.
    const int32_t ty = yPrev + mm(int64_t{ys[j - 1].pos} - e.pos) / 2 + m.C * static_cast<int32_t>(d.size());
    if (Top(g.GridDimPosY)) {
      p.Tick(4100, y, g.GridLineKind);
      p.Dimension(3750 + m.D, ty, 90, d);
    }
    if (Bottom(g.GridDimPosY)) {
      p.Tick(xRight - 400, y, g.GridLineKind);
      p.Dimension(xRight - 750 + m.D, ty, 90, d);
    }
  }
  if (ys.size() >= 2) {
    const std::string d = std::to_string(int64_t{ys.front().pos} - ys.back().pos);
    const int32_t ty = (4200 + y) / 2 + m.C * static_cast<int32_t>(d.size());
    auto overall = [&](int32_t first, int32_t total, int32_t textX) {
      p.Shape(1, first, 4200, first, y, 0);
      p.Tick(first, 4200, 0);
      p.Shape(1, total, 4200, total, y, 0);
      p.Tick(total, 4200, 0);
      p.Tick(total, y, 0);
      p.Dimension(textX, ty, 90, d);
    };
    if (Top(g.GridDimPosY)) overall(4100, 4600, 4250 + m.D);
    if (Bottom(g.GridDimPosY)) overall(xRight - 400, xRight - 900, xRight - 1250 + m.D);
  }
  return true;
}

// Plans, finds the previous run and checks the room before anything is changed, so a refused run
// leaves the old lines and the settings as they were. A surface that isn't valid returns false
// without a message.
bool BuildGridLines(int s, const GridTable& t, std::string& message) {
  if (!sheets::ValidSurface(s) || !sheets::ValidSurface(sheets::CurrentSurface())) return false;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return false;
  GridLineWizard& g = Generators.GridLines;
  ChartItems items;
  if (!PlanGridLines(s, g, t, items, message)) return false;
  // The previous run: the first live start mark and the next live end mark.
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
  int first = 0, last = 0;
  // Takes the first start mark and the first end mark after it; an end mark ahead of the start is
  // passed over. Without a full pair nothing is removed.
  for (int i = 1; i < count && !last; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    if (e.Deleted()) continue;
    if (!first && e.Kind == kGridLinesStart) first = i;
    else if (first && e.Kind == kGridLinesEnd) last = i;
  }
  // The old run's texts give their slots back before the new ones are made, so they count as free.
  int freedTexts = 0;
  if (first && last)
    for (int i = first; i <= last; ++i) freedTexts += st.At(s, i).Kind == 51;
  // Deleted elements keep their places, so the old run frees no room; the 2 are the new marks.
  // With 10 places left, 8 items fit.
  const int64_t room = int64_t{st.MaxFreeData} - st.ElementCount[static_cast<size_t>(s)];
  if (room < static_cast<int64_t>(items.size()) + 2 || freeedit::FreeTextSlots(s) + freedTexts < CountTexts(items)) {
    message = "図形または文字の数が上限に達するため、通り芯を作成できません。";
    return false;
  }
  if (first && last)
    for (int i = first; i <= last; ++i) {
      freedata::FreeDataElement& e = st.At(s, i);
      if (e.Kind == 51 && e.Param1 >= 1 && e.Param1 <= freedata::LastTextSlot) freedata::TextTable.Used(e.Param1, s) = 0;
      e.State = -1;
    }
  // AppendFreeShape takes no surface, so the current one has to be s. It stays s afterwards.
  sheets::CurrentSurface() = s;
  freegeom::AppendFreeShape(kGridLinesStart, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0);
  const int runFirst = st.ElementCount[static_cast<size_t>(s)];
  AppendChartItems(s, items);
  freegeom::AppendFreeShape(kGridLinesEnd, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0);
  StoreGridTable(t, g);
  if (g.GridLayerLock && g.GridLayer >= 0 && g.GridLayer <= 255) sheets::Doc(s).LayerLocked[g.GridLayer] = 1;
  // With many figures selected the appenders record nothing: the run is one snapshot.
  if (freeinput::Free.SelectedCount >= undo::UndoStore.SnapshotThreshold) {
    const int end = st.ElementCount[static_cast<size_t>(s)];
    std::vector<int8_t> kept;
    // The snapshot picks selected elements, so the run is marked selected just for that call;
    // `kept` gives each element its own state back.
    for (int i = runFirst; i < end; ++i) kept.push_back(st.At(s, i).State), st.At(s, i).State = 1;
    undo::PushSnapshot(undo::OpSnapAppended, s, undo::kSnapSelected, runFirst, nullptr);
    for (int i = runFirst; i < end; ++i) st.At(s, i).State = kept[static_cast<size_t>(i - runFirst)];
  }
  undo::EndUndoGroup();
  undo::EnableUndoUi();
  sheets::Doc(s).Modified = true;
  return true;
}

// Adds i to the end of f: two trailing digits count as one number, else the last digit, else the
// last byte. An empty f stays empty.
std::string NextGridSymbol(const std::string& f, int i) {
  const size_t n = f.size();
  auto digit = [&f](size_t k) { return std::isdigit(static_cast<unsigned char>(f[k])) != 0; };
  if (n == 0) return {};
  if (n >= 2 && digit(n - 1) && digit(n - 2)) {
    // "X08" and 1 give "X09", the zero put back; "X99" and 1 grow to "X100".
    std::string text = std::to_string((f[n - 2] - '0') * 10 + (f[n - 1] - '0') + i);
    if (text.size() == 1) text = "0" + text;
    return f.substr(0, n - 2) + text;
  }
  // "X0" and 10 give "X10".
  if (digit(n - 1)) return f.substr(0, n - 1) + std::to_string((f[n - 1] - '0') + i);
  // Counts in byte values: "A" and 2 give "C", "Z" and 1 give "[".
  const char next = static_cast<char>((static_cast<unsigned char>(f[n - 1]) + i) % 256);
  return f.substr(0, n - 1) + std::string(1, next);
}

bool FillEqualSpacing(const std::string& spacingText, const std::string& countText, char axis,
                      std::array<std::string, kGridTableRows>& positions,
                      std::array<std::string, kGridTableRows>& symbols) {
  if (spacingText.empty() || countText.empty()) return true;
  // Set before the numbers are read, so it stays even when one of them is refused.
  if (symbols[0].empty()) symbols[0] = std::string(1, axis) + "0";
  int32_t spacing = 0, count = 0;
  if (!ParseGridInteger(spacingText, spacing) || !ParseGridInteger(countText, count)) return false;
  count = std::min(count, kGridTableRows);
  if (spacing <= 0 || count <= 0) return true;
  // Spacing 6000 and count 3 give 0, 6000 and 12000; rows past the count keep their old text. The
  // product is 64-bit, as it can pass 32 bits.
  for (int i = 1; i <= count; ++i) positions[static_cast<size_t>(i - 1)] = std::to_string(int64_t{i - 1} * spacing);
  const std::string first = symbols[0];
  for (int i = 1; i < count; ++i) symbols[static_cast<size_t>(i)] = NextGridSymbol(first, i);
  return true;
}

}  // namespace generators
