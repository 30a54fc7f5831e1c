// The fixed drawing of the coordination chart: the JEA-format grid with its
// time scales and notes box, the standard-format grid with its labels, the
// outer frame with the title block and the settings table.
#include "generators/chart/ocr_chart.h"

#include <cmath>

#include "platform/c_numbers.h"
#include "platform/sjis.h"

namespace generators {
namespace {

// Rounds by the current floating-point mode, by default halves to even (2.5 gives 2); a bare cast
// would cut towards zero and shift lines by up to a unit.
int32_t Rnd(long double v) { return static_cast<int32_t>(std::nearbyint(v)); }
long double Lg(long double v) { return std::log10(v); }

// JEA format: one decade D, 1 A at N, 10,000 s at T, 0.01 s at M.
constexpr int32_t D = 10628, N = 500, T = 1000, M = T + 6 * D;
// The left edge stands at 2 A: log10(2) * 10628 rounds to 3199, so L is 3699.
const int32_t L = N + Rnd(Lg(2) * D);
// The right edge stands at 30,000 A, four decades and log10(3) right of 1 A: 500 + 5071 + 42512 =
// 48083.
const int32_t W = N + Rnd(Lg(3) * D) + 4 * D;
constexpr int32_t J = M - 250;
constexpr int32_t R = 1600;  // the standard format's shift downwards

// Time grows upwards, so the logarithm is taken off M. 60 s gives 64768 - 40154 = 24614, and
// 10,000 s gives T exactly. The argument must be above zero, as the logarithm has no finite value
// there.
int32_t YJ(long double seconds) { return M - Rnd(Lg(100 * seconds) * D); }
int32_t XJ(long double amperes) { return N + Rnd(Lg(amperes) * D); }

std::string Sj(const char* utf8) { return sjis::FromUtf8(utf8); }

// Appends items of one layer and one set of line attributes.
struct Pen {
  // A reference, so the pen must not outlive the list it appends to.
  ChartItems& out;
  int layer;
  int32_t color;
  int width;
  int32_t decadeColor = 0;

  // As used here, kind 1 is a level or upright line, 2 a slanted one, 3 a rectangle and 10 a
  // circle, the last two given by opposite corners of their box.
  void Line(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    ChartItem e;
    e.kind = kind;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    e.color = color;
    e.width = width;
    e.layer = layer;
    out.push_back(e);
  }
  void H(int32_t x1, int32_t x2, int32_t y) const { Line(1, x1, y, x2, y); }
  void V(int32_t x, int32_t y1, int32_t y2) const { Line(1, x, y1, x, y2); }
  void Decade(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    Line(1, x1, y1, x2, y2);
    // Line has just appended the item, so back() is that line; it keeps the pen's width and layer
    // but swaps the colour.
    out.back().color = decadeColor;
    out.back().styleWord = 1;
  }
  // Text leaves colour and width at the defaults of ChartItem; the pen gives it just the layer.
  void Text(int32_t x, int32_t y, int32_t size, const std::string& text, int font = 96, int32_t angle = 0) const {
    ChartItem e;
    e.kind = 51;
    e.x1 = x, e.y1 = y;
    e.size = size;
    e.font = font;
    e.angle = angle;
    e.text = text;
    e.layer = layer;
    out.push_back(e);
  }
  // A marker has no coordinates. Its meaning lies in its place in the list, so the order of the
  // calls around it matters.
  void Mark(int kind) const {
    ChartItem e;
    e.kind = kind;
    e.color = 1;
    e.layer = layer;
    out.push_back(e);
  }
};

Pen GridPen(ChartItems& out, const OcrChartData& c, int layer) {
  return Pen{out, layer, c.OcrGraphColor, c.OcrGraphWidth, c.OcrDecadeColor};
}

std::string Num(int v) { return std::to_string(v); }

// A setting in general format, up to 15 digits, no trailing zeros.
std::string FormatSetting(double v) {
  // Fifteen digits hide binary noise: 0.1 prints as 0.1, where seventeen would print
  // 0.10000000000000001.
  return plat::CFormat("%.15g", v);
}

// The hour and minute brackets at x (arrow heads 100 to each side).
void HourMinuteBrackets(const Pen& p, int32_t x) {
  // The hour bracket spans 10,000 s to 3600 s, the minute bracket 3600 s to 60 s. Each is drawn in
  // two pieces, and the gap between them (y 3206 to 3759 for hours) takes the unit text that the
  // caller places. Arrow tips stop 100 short of the scale lines.
  const int32_t h = YJ(3600), m = YJ(60);
  p.V(x, T + 100, YJ(6200));
  p.Line(2, x, T + 100, x - 100, T + 400);
  p.Line(2, x, T + 100, x + 100, T + 400);
  p.V(x, YJ(5500), h - 100);
  p.Line(2, x, h - 100, x - 100, h - 400);
  p.Line(2, x, h - 100, x + 100, h - 400);
  p.V(x, h + 100, YJ(500));
  p.Line(2, x, h + 100, x - 100, h + 400);
  p.Line(2, x, h + 100, x + 100, h + 400);
  p.V(x, YJ(450), m - 100);
  p.Line(2, x, m - 100, x - 100, m - 400);
  p.Line(2, x, m - 100, x + 100, m - 400);
}

struct ScaleTick {
  int seconds;
  const char* label;
};
// The last two labels count hours, so "1" stands for both 60 s and 3600 s; code that treats a tick
// specially has to compare seconds, not labels.
constexpr ScaleTick kMinuteScale[12] = {{60, "1"},    {120, "2"},   {240, "4"},   {360, "6"},
                                        {480, "8"},   {600, "10"},  {900, "15"},  {1200, "20"},
                                        {1800, "30"}, {2400, "40"}, {3600, "1"}, {7200, "2"}};

}  // namespace

void AddJeaGrid(ChartItems& out, const OcrChartData& c) {
  const Pen p = GridPen(out, c, kOcrJeaGridLayer);
  // A1: time labels, left and right.
  const int32_t K = W + 100;
  // k is the decade and m the leading digit, of which 1 to 5 get a label. Decade 6 is the top line
  // at 10,000 s, so it has m = 1 alone.
  for (int k = 0; k <= 6; ++k)
    for (int m = 1; m <= (k == 6 ? 1 : 5); ++m) {
      // For 0.2 s, k = 1 and m = 2 give 64518 - 10628 - 3199 = 50691, which is 250 above the grid
      // line at 50941.
      const int32_t y = J - k * D - Rnd(Lg(m) * D);
      const std::string d = Num(m);
      switch (k) {
        case 0: p.Text(L - 1000, y, 8, "0.0" + d), p.Text(K, y, 8, "0.0" + d); break;
        case 1: p.Text(L - 750, y, 8, "0." + d), p.Text(K, y, 8, "0." + d); break;
        case 2: p.Text(L - 800, y, 8, d + ".0"), p.Text(K, y, 8, d + ".0"); break;
        case 3: p.Text(L - 600, y, 8, d + "0"), p.Text(K, y, 8, d + "0"); break;
        default:
          p.Text(L - 1200, y, 8, d + "x10");
          // The small raised digit is the exponent: k = 4 starts at 100 s and reads 1x10 with a 2.
          // These decades get no label on the right, where the minute and hour scale stands.
          p.Text(L - 200, y - 100, 5, Num(k - 2));
      }
    }
  // A2: minutes and hours on the right edge.
  for (const ScaleTick& t : kMinuteScale) {
    const int32_t y = YJ(t.seconds);
    p.H(W, W + 200, y);
    p.Text(t.seconds == 60 ? W + 300 : W + 250, y - 250, 8, t.label);
  }
  // A3: the same scale on the left with its brackets.
  p.H(L - 2800, L - 1600, T);
  p.V(L - 1800, T, YJ(60));
  // The 60 s line is broken between L - 2200 and L - 2000 to leave room for its "1".
  p.H(L - 2000, L - 1400, YJ(60));
  p.H(L - 2800, L - 2200, YJ(60));
  p.Text(L - 2200, YJ(60) - 250, 8, "1");
  for (const ScaleTick& t : kMinuteScale) {
    // The 60 s tick and its label are already drawn above, with a longer line.
    if (t.seconds == 60) continue;
    const int32_t y = YJ(t.seconds);
    p.H(L - 1800, L - 1600, y);
    const bool wide = std::string(t.label).size() == 2;
    // Two-digit labels start 250 further left, to stay clear of the ticks.
    p.Text(wide ? L - 2350 : L - 2100, y - 250, 8, t.label);
  }
  p.H(L - 2800, L - 2200, YJ(3600));
  HourMinuteBrackets(p, L - 2600);
  p.Text(L - 3050, YJ(5500) - 500, 8, Sj("(時)"));
  p.Text(L - 3050, YJ(500), 8, Sj("(分)"));
  // A4: the brackets on the right, with the seconds.
  const int32_t k2 = W + 1200;
  p.H(k2 - 1000, k2 + 200, T);
  p.H(k2 - 200, k2 + 200, YJ(3600));
  p.H(k2 - 200, k2 + 200, YJ(60));
  p.H(k2 - 200, k2 + 200, M);
  HourMinuteBrackets(p, k2);
  const int32_t m60 = YJ(60), s07 = YJ(0.7L);
  // The seconds bracket is open from 550 above to 50 below the 0.7 s line, where its unit text
  // goes.
  p.V(k2, m60 + 100, s07 - 550);
  p.Line(2, k2, m60 + 100, k2 - 100, m60 + 400);
  p.Line(2, k2, m60 + 100, k2 + 100, m60 + 400);
  p.V(k2, s07 + 50, M - 100);
  p.Line(2, k2, M - 100, k2 - 100, M - 400);
  p.Line(2, k2, M - 100, k2 + 100, M - 400);
  p.Text(k2 - 450, YJ(5500) - 500, 8, Sj("(時)"));
  p.Text(k2 - 450, YJ(500), 8, Sj("(分)"));
  p.Text(k2 - 450, s07 - 500, 8, Sj("(秒)"));
  // A5: current labels.
  p.Text(L + 100, M + 150, 8, "2");
  p.Text(XJ(5) - 100, M + 150, 8, "5");
  for (int k = 1; k <= 4; ++k) {
    p.Text(N + k * D - 250, M + 150, 8, "10");
    // The exponent sits 100 higher than the "10"; at k = 1 it is left out, so 10 A reads plainly
    // as 10.
    if (k >= 2) p.Text(N + k * D + 250, M + 50, 5, Num(k));
  }
  // A6: the notes box.
  p.Text(L + 200, M + 800, 8, Sj("備考"));
  p.Line(3, L, M + 1300, W, M + 5500);
  for (int k = 1; k <= 3; ++k) p.H(L, L + 19856, M + 1300 + 800 * k);
  // The columns end at the third rule, M + 3700, so the rest of the notes box stays undivided.
  p.V(L + 7428, M + 1300, M + 3700);
  p.V(L + 19856, M + 1300, M + 3700);
  // A7: the grid.
  for (int m = 2; m <= 9; ++m)
    for (int k = 0; k <= 5; ++k) p.H(L, W, M - k * D - Rnd(Lg(m) * D));
  // This loop also draws both side edges: k = 0, m = 2 falls on L, and k = 4, m = 3 falls on W.
  // Changing the limits would lose an edge or run lines past the frame.
  for (int m = 2; m <= 9; ++m)
    for (int k = 0; k <= 4; ++k)
      if (k < 4 || m <= 3) p.V(N + k * D + Rnd(Lg(m) * D), T, M);
  p.H(L, W, M);
  p.H(L, W, T);
  for (int k = 1; k <= 5; ++k) p.Decade(L, M - k * D, W, M - k * D);
  for (int k = 1; k <= 4; ++k) p.Decade(N + k * D, T, N + k * D, M);
  // The end marker has to stay the last item this function appends.
  p.Mark(kOcrJeaGridEnd);
}

// Here a decade is 10000 units both ways: 0.01 s lies at R + 42000, 100 s at R + 2000, and 10 A at
// x = 6000. The label positions are fixed tables, so a change of scale must be made in them too.
void AddStandardGrid(ChartItems& out, const OcrChartData& c) {
  const Pen p = GridPen(out, c, kOcrStdGridLayer);
  // B1: current labels, turned.
  struct Label {
    const char* text;
    int32_t x, y;
  };
  static constexpr Label kCurrents[] = {
      {"10", 5820, 42720},     {"20", 8820, 42720},     {"30", 10590, 42720},    {"40", 11910, 42720},
      {"50", 12810, 42720},    {"60", 13560, 42720},    {"70", 14250, 42720},    {"80", 14790, 42720},
      {"90", 15330, 42720},    {"100", 15870, 42930},   {"200", 18810, 42930},   {"300", 20550, 42930},
      {"400", 21810, 42930},   {"500", 22770, 42930},   {"600", 23550, 42930},   {"700", 24210, 42930},
      {"800", 24810, 42930},   {"900", 25350, 42930},   {"1000", 25830, 43170},  {"2000", 28770, 43170},
      {"3000", 30570, 43170},  {"4000", 31770, 43170},  {"5000", 32730, 43170},  {"6000", 33570, 43170},
      {"7000", 34230, 43170},  {"8000", 34770, 43170},  {"9000", 35340, 43180},  {"10000", 35780, 43400},
      {"20000", 38780, 43400}, {"30000", 40540, 43400}, {"40000", 41780, 43400}, {"50000", 42740, 43400},
      {"60000", 43580, 43400}, {"70000", 44220, 43400}, {"80000", 44780, 43400}, {"90000", 45320, 43400},
      {"100000", 45780, 43640}};
  // The starting height grows with the digit count, from 42720 for two digits to 43640 for six, so
  // longer turned labels begin further below the bottom edge.
  for (const Label& l : kCurrents) p.Text(l.x, R + l.y, 8, l.text, 96, 90);
  // B2.
  p.Text(25890, R + 43800, 10, Sj("電   流（Ａ）"));
  // B3: time labels.
  static constexpr int32_t kTimeY[4][9] = {
      {41700, 38700, 37020, 35700, 34740, 33960, 33360, 32760, 32220},
      {31740, 28740, 27000, 25740, 24780, 23940, 23340, 22800, 22260},
      {21780, 18720, 17040, 15720, 14760, 13980, 13320, 12840, 12300},
      {11820, 8700, 6960, 5760, 4740, 3960, 3360, 2760, 2280}};
  static constexpr int32_t kTimeX[4] = {4950, 5190, 5610, 5400};
  for (int k = 0; k < 4; ++k)
    for (int m = 1; m <= 9; ++m) {
      const std::string d = Num(m);
      // The four decades read 0.01 to 0.09, 0.1 to 0.9, 1 to 9 and 10 to 90; the closing 100 is
      // added after the loop.
      const std::string text = k == 0 ? "0.0" + d : k == 1 ? "0." + d : k == 2 ? d : d + "0";
      p.Text(kTimeX[k], R + kTimeY[k][m - 1], 8, text);
    }
  p.Text(5190, R + 1800, 8, "100");
  // B4: the axis title, three lines apart.
  p.Text(3900, R + 16500, 10, Sj("時\r\n \r\n \r\n間\r\n \r\n \r\n秒"));
  // Must directly follow the title's Text call, since it changes the last item in the list.
  out.back().linePitch = 3;
  // B5: the two arcs of the bracket beside the title.
  ChartItem arc;
  arc.kind = 15;
  arc.color = 12;
  arc.width = 2;
  arc.layer = kOcrStdGridLayer;
  arc.x1 = 3740, arc.y1 = R + 20050, arc.x2 = 4700, arc.y2 = R + 21010;
  // Both points lie nearly on the circle, 280 to each side of its centre at x = 4220, near the
  // top. The second arc takes them near the bottom and in reverse order.
  arc.p1 = 4500, arc.p2 = R + 20150, arc.p3 = 3940, arc.p4 = R + 20150;
  out.push_back(arc);
  // push_back has stored a copy, so the same variable can serve again; x1, x2 and the line
  // attributes carry over.
  arc.y1 = R + 20380, arc.y2 = R + 21340;
  arc.p1 = 3940, arc.p2 = R + 21240, arc.p3 = 4500, arc.p4 = R + 21240;
  out.push_back(arc);
  // B6.
  p.Mark(kOcrStdGridStart);
  // B7: the frame; B8: the grid.
  p.Line(3, 6000, R + 2000, 49000, R + 42000);
  for (int m = 2; m <= 9; ++m)
    for (int k = 0; k <= 3; ++k) p.H(6000, 49000, R + 42000 - k * 10000 - Rnd(Lg(m) * 10000));
  // The last line of the loop is 90,000 A at x = 45542; between the 100,000 A line at 46000 and
  // the right edge there are no finer lines.
  for (int m = 2; m <= 9; ++m)
    for (int k = 0; k <= 3; ++k) p.V(6000 + k * 10000 + Rnd(Lg(m) * 10000), R + 2000, R + 42000);
  for (int32_t y : {R + 32000, R + 22000, R + 12000}) p.Decade(6000, y, 49000, y);
  for (int32_t x : {16000, 26000, 36000, 46000}) p.Decade(x, R + 2000, x, R + 42000);
}

void AddTitleBlock(ChartItems& out) {
  const Pen p{out, kOcrFrameLayer, 0, 1};
  // C1: the outer frame.
  p.Line(3, 3690, R + 880, 70520, R + 47320);
  // Widens just the frame; the lines that follow keep the pen's width of 1.
  out.back().width = 3;
  // C2: the lines of the block.
  static constexpr int32_t kLines[7][4] = {{47720, 43720, 70520, 43720}, {47720, 44320, 58120, 44320},
                                           {47720, 44920, 58120, 44920}, {47720, 45520, 62120, 45520},
                                           {47720, 46120, 70520, 46120}, {58120, 46720, 62120, 46720},
                                           {69320, 44920, 70520, 44920}};
  for (const auto& l : kLines) p.Line(1, l[0], R + l[1], l[2], R + l[3]);
  for (int32_t x : {47720, 48320, 52520, 53720, 54920, 56120, 58120}) p.V(x, R + 43720, R + 47320);
  for (int32_t x : {59120, 60120}) p.V(x, R + 45520, R + 47320);
  for (int32_t x : {62120, 69320}) p.V(x, R + 43720, R + 47320);
  // C3: revision numbers.
  for (int k = 0; k <= 3; ++k) p.Text(47920, R + 43870 + 600 * k, 6, Num(4 - k), 96, 1);
  // C4.
  struct Label {
    const char* text;
    int32_t x, y, size;
  };
  static constexpr Label kTexts[] = {
      {"図 面 来 歴", 49320, 46320, 6}, {"REVISIONS", 49670, 46910, 5}, {"訂 正", 52680, 46320, 6},
      {"REVD.", 52820, 46920, 5},       {"審 査", 53880, 46320, 6},     {"CHKD.", 54020, 46920, 5},
      {"承 認", 55080, 46320, 6},       {"APPD", 55220, 46920, 5},      {"年月日", 56520, 46320, 6},
      {"DATE", 56790, 46900, 5},        {"DWN.", 58270, 45720, 5},      {"CHKD.", 58270, 46320, 5},
      {"APPD", 58270, 46920, 5},        {"TITLE", 62270, 43820, 5},     {"DWG NO.", 62270, 46220, 5},
      {"SH NO.", 69470, 45020, 5},      {"PAGE", 69470, 46220, 5}};
  for (const Label& l : kTexts) p.Text(l.x, R + l.y, l.size, Sj(l.text));
}

void AddSettingsTable(ChartItems& out, const OcrChartData& c) {
  const Pen p{out, kOcrSettingsLayer, 0, 1};
  // D1, D2.
  p.Line(3, 50080, R + 26540, 69750, R + 43040);
  p.Line(3, 67312, R + 27758, 68277, R + 28317);
  p.Line(2, 68658, R + 27682, 68455, R + 28418);
  p.H(60609, 64164, R + 27682);
  // D3, D4: rows and columns.
  for (int k = 0; k <= 14; ++k) p.H(50080, 69750, R + 28672 + 958 * k);
  for (int32_t x : {51480, 56801, 60609, 62387, 64164, 66957})
    p.V(x, R + (x == 62387 ? 27680 : 26540), R + 43040);
  // D5, D6: the circled row numbers.
  for (int k = 0; k <= 14; ++k) p.Line(10, 50400, R + 28770 + 958 * k, 51160, R + 29530 + 958 * k);
  for (int n = 1; n <= 15; ++n) {
    if (n < 10) p.Text(50670, R + 28890 + 958 * (n - 1), 9, Num(n));
    else p.Text(50520, R + 37548 + 958 * (n - 10), 9, Num(n));
  }
  // D7: headings.
  struct Label {
    const char* text;
    int32_t x, y, size;
  };
  static constexpr Label kHeads[] = {{"回路名", 53090, 27520, 10},   {"ＲＹ形式", 57470, 27520, 10},
                                     {"No", 50430, 27520, 10},       {"限時整定", 61160, 26830, 10},
                                     {"瞬時整定", 64360, 26830, 10}, {"タップ", 60770, 27880, 8},
                                     {"レバー", 62570, 27910, 8},    {"CT比", 67250, 26830, 10},
                                     {"5A", 68820, 27730, 10},       {"ベース電圧：   kV", 64600, 25700, 10}};
  for (const Label& l : kHeads) p.Text(l.x, R + l.y, l.size, Sj(l.text), 97);
  // D8: the values of the rows, column by column.
  auto y = [](int r) { return R + 28970 + 958 * (r - 1); };
  for (int r = 1; r <= kOcrRows; ++r)
    if (!c.OcrCircuitName[static_cast<size_t>(r)].empty()) p.Text(51580, y(r), 9, c.OcrCircuitName[static_cast<size_t>(r)]);
  for (int r = 1; r <= kOcrRows; ++r)
    if (!c.OcrRelayType[static_cast<size_t>(r)].empty()) p.Text(56900, y(r), 9, c.OcrRelayType[static_cast<size_t>(r)]);
  // Pairs of value column and x. Column 4 comes last because it belongs under the CT比 heading at
  // the far right.
  static constexpr int32_t kValueColumns[4][2] = {{5, 61200}, {6, 62990}, {7, 65160}, {4, 67700}};
  for (const auto& col : kValueColumns)
    for (int r = 1; r <= kOcrRows; ++r) {
      const int32_t v = c.Value(col[0], r);
      // Values are kept in thousandths: 1250 prints as 1.25. Those of 10 or less leave the cell
      // blank, so 11 is the smallest shown, as 0.011.
      if (v > 10) p.Text(col[1], y(r), 9, FormatSetting(v / 1000.0));
    }
  // Unlike the row values this is written without a test, so a voltage of 0 shows as 0.
  p.Text(67800, R + 25700, 10, FormatSetting(c.OcrBaseVoltage), 97);
}

}  // namespace generators
