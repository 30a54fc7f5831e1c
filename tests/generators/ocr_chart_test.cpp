// The coordination chart as drawn: the conversions against the grid, the
// settings table's texts, the curves of one and of several times, the
// instantaneous element, the label stepping, the re-edit, the room check
// and the picture on a sheet window.
#include "chart_fixture.h"

#include "generators/chart/ocr_chart.h"
#include "model/generator_state.h"
#include "platform/sjis.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

using generators::ChartItem;
using generators::ChartItems;
using generators::OcrChartData;

// A relay row: voltage, CT primary, tap, instantaneous current and time
// as typed (the table stores them x 1000) and the times of 150 % .. 1000 %.
void Row(OcrChartData& c, int r, double v, double ct, double tap, double inst, double instTime,
         std::vector<double> times) {
  auto set = [&](int col, double x) { c.Value(col, r) = static_cast<int32_t>(x * 1000 + 0.5); };
  set(3, v), set(4, ct), set(5, tap), set(7, inst), set(8, instTime);
  for (size_t k = 0; k < times.size(); ++k) set(9 + static_cast<int>(k), times[k]);
}

std::vector<ChartItem> OfKind(const ChartItems& items, int kind) {
  std::vector<ChartItem> out;
  std::copy_if(items.begin(), items.end(), std::back_inserter(out), [kind](const ChartItem& e) { return e.kind == kind; });
  return out;
}

const ChartItem* TextItem(const ChartItems& items, const std::string& text) {
  for (const ChartItem& e : items)
    if (e.kind == 51 && e.text == text) return &e;
  return nullptr;
}

TEST(OcrConversions, MatchTheGridsOfBothFormats) {
  // 1 A primary: V = Vb, CT 5/5 A, I = 1 A secondary.
  EXPECT_EQ(generators::OcrCurrentToX(6600, 5000, 1000, 6.6), 500);
  EXPECT_EQ(generators::OcrMultipleToX(6600, 5000, 1000, 1, 6.6), 500);
  EXPECT_EQ(generators::OcrMultipleToX(6600, 5000, 2000, 1, 6.6), 3699);     // 2 A, the left edge L
  EXPECT_EQ(generators::OcrMultipleToX(6600, 5000000, 30000, 1, 6.6), 48083);  // 30,000 A, W
  EXPECT_EQ(generators::OcrTimeToY(10), 64768);                              // 0.01 s, the bottom
  EXPECT_EQ(generators::OcrTimeToY(50), 57339);
  EXPECT_EQ(generators::OcrTimeToY(10000000), 1000);  // 10,000 s, the top
  // Standard: 10 A at the left edge, 0.01 s at the bottom (plus the offset).
  EXPECT_EQ(generators::OcrStdCurrentToX(6600, 5000, 10000, 6.6), 6000);
  EXPECT_EQ(generators::OcrStdMultipleToX(6600, 5000, 1000, 10, 6.6), 6000 - 10000 + 3010);
  EXPECT_EQ(generators::OcrStdTimeToY(10) + 1600, 43600);
  EXPECT_EQ(generators::OcrStdTimeToY(100000) + 1600, 3600);
  // A circuit of half the base voltage draws its currents half as large.
  EXPECT_EQ(generators::OcrCurrentToX(3300, 5000, 2000, 6.6), 500);
}

TEST(OcrGrids, EdgesDecadesAndTheLayersOfBothFormats) {
  OcrChartData c;
  c.OcrGraphColor = 0x123456;
  c.OcrDecadeColor = 0x654321;
  c.OcrGraphWidth = 3;
  ChartItems jea;
  generators::AddJeaGrid(jea, c);
  ASSERT_EQ(jea.back().kind, generators::kOcrJeaGridEnd);
  int32_t minX = 1 << 30, maxX = 0;
  int decades = 0;
  for (const ChartItem& e : jea) {
    EXPECT_EQ(e.layer, generators::kOcrJeaGridLayer);
    if (e.kind != 1 || e.x1 != e.x2 || e.y1 != 1000 || e.y2 != 64768) continue;  // full-height verticals
    minX = std::min(minX, e.x1), maxX = std::max(maxX, e.x1);
    if (e.styleWord == 1) {
      ++decades;
      EXPECT_EQ(e.color, 0x654321);
    } else {
      EXPECT_EQ(e.color, 0x123456);
    }
    EXPECT_EQ(e.width, 3);
  }
  EXPECT_EQ(std::tuple(minX, maxX, decades), std::tuple(3699, 48083, 4));
  ASSERT_NE(TextItem(jea, "0.05"), nullptr);
  EXPECT_EQ(TextItem(jea, "0.05")->y1, 64768 - 250 - 7429);

  ChartItems std;
  generators::AddStandardGrid(std, c);
  const auto start = std::find_if(std.begin(), std.end(), [](const ChartItem& e) { return e.kind == 252; });
  ASSERT_NE(start, std.end());
  // Labels before the start mark, only lines after it, none right of 90,000 A.
  EXPECT_TRUE(std::all_of(start + 1, std.end(), [](const ChartItem& e) { return e.kind == 1 || e.kind == 3; }));
  int32_t lastThin = 0;
  for (auto it = start + 1; it != std.end(); ++it)
    if (it->kind == 1 && it->x1 == it->x2 && it->styleWord == 0) lastThin = std::max(lastThin, it->x1);
  EXPECT_EQ(lastThin, 45542);
  const ChartItem* title = TextItem(std, sjis::FromUtf8("時\r\n \r\n \r\n間\r\n \r\n \r\n秒"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->linePitch, 3);
  EXPECT_EQ(OfKind(std, 15).size(), 2u);
}

TEST(OcrSettingsTable, WritesTheTableAsTyped) {
  OcrChartData c;
  c.OcrBaseVoltage = 6.6;
  c.OcrCircuitName[1] = "F1";
  c.OcrRelayType[2] = "IK";
  c.Value(5, 1) = 2500;     // tap 2.5
  c.Value(6, 1) = 12500;    // lever 12.5
  c.Value(7, 1) = 10;       // 0.01: not written
  c.Value(4, 1) = 100000;   // CT 100
  c.Value(7, 3) = 11;       // 0.011
  ChartItems t;
  generators::AddSettingsTable(t, c);
  const struct {
    const char* text;
    int32_t x, y;
  } expected[] = {{"F1", 51580, 30570}, {"IK", 56900, 31528}, {"2.5", 61200, 30570}, {"12.5", 62990, 30570},
                  {"100", 67700, 30570}, {"0.011", 65160, 32486}, {"6.6", 67800, 27300}};
  for (const auto& x : expected) {
    const ChartItem* e = TextItem(t, x.text);
    ASSERT_NE(e, nullptr) << x.text;
    EXPECT_EQ(std::tuple(e->x1, e->y1, e->layer), std::tuple(x.x, x.y, generators::kOcrSettingsLayer)) << x.text;
  }
  EXPECT_EQ(TextItem(t, "0.01"), nullptr);
  // Row numbers and circles for all 15 rows; "10" on its own place.
  EXPECT_EQ(OfKind(t, 10).size(), 15u);
  ASSERT_NE(TextItem(t, "10"), nullptr);
  EXPECT_EQ(std::tuple(TextItem(t, "10")->x1, TextItem(t, "10")->y1), std::tuple(50520, 1600 + 37548));
}

TEST(OcrCurves, SplinesStepsAndTheInstantaneousElement) {
  OcrChartData c;
  Row(c, 1, 6.6, 5, 1, 0, 0, {0, 0.5, 0.2});     // two times: a spline of four vertices
  Row(c, 2, 6.6, 5, 4, 0, 0, {0, 0, 0, 0.3});    // one time: straight steps
  Row(c, 3, 6.6, 5, 2, 0, 0, {});                // no time: nothing, no label
  Row(c, 4, 0, 5, 2, 0, 0, {0.5, 0.2});          // no voltage: skipped
  ChartItems out;
  generators::AddOcrCurves(out, c, true);
  ASSERT_EQ(out.front().kind, 254);
  ASSERT_EQ(out.back().kind, 254);
  const int32_t y25 = generators::OcrTimeToY(25000);
  const auto spline = OfKind(out, 8);
  ASSERT_EQ(spline.size(), 4u);
  const int32_t x100 = generators::OcrMultipleToX(6600, 5000, 1000, 1, 6.6);
  EXPECT_EQ(std::tuple(spline[0].x1, spline[0].y1), std::tuple(x100 + 100, y25));
  const int32_t y500 = generators::OcrTimeToY(500);
  EXPECT_EQ(std::tuple(spline[1].x1, spline[1].y1),
            std::tuple(generators::OcrMultipleToX(6600, 5000, 1000, 2, 6.6), y25 + (y500 - y25) / 3));
  EXPECT_EQ(std::tuple(spline[2].x1, spline[2].y1), std::tuple(generators::OcrMultipleToX(6600, 5000, 1000, 10, 6.6), y500));
  for (int j = 0; j < 4; ++j) EXPECT_EQ(std::tuple(spline[j].p1, spline[j].p2), std::tuple(j + 1, 4));
  // Row 2: up from 25 s at 100 %, then level to the right edge.
  const int32_t x2 = generators::OcrMultipleToX(6600, 5000, 4000, 1, 6.6);
  const int32_t y300 = generators::OcrTimeToY(300);
  const auto lines = OfKind(out, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::tuple(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::tuple(x2, y25, x2, y300));
  EXPECT_EQ(std::tuple(lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2), std::tuple(x2, y300, 48083, y300));
  EXPECT_EQ(OfKind(out, 82).size(), 2u);  // two labels
  EXPECT_EQ(OfKind(out, 82)[1].x1, x2);   // the single time's leader starts at 100 %

  // An instantaneous pick-up: the drop to its time (an empty time is 50 ms)
  // and the level to the edge.
  OcrChartData i;
  Row(i, 1, 6.6, 5, 1, 8, 0, {0, 0.5, 0.2});
  ChartItems inst;
  generators::AddOcrCurves(inst, i, true);
  const int32_t xi = generators::OcrCurrentToX(6600, 5000, 8000, 6.6);
  EXPECT_EQ(OfKind(inst, 8)[0].styleWord, xi);
  const auto drop = OfKind(inst, 1);
  ASSERT_EQ(drop.size(), 2u);
  EXPECT_EQ(std::tuple(drop[0].x1, drop[0].x2, drop[0].y2), std::tuple(xi, xi, 57339));
  EXPECT_EQ(std::tuple(drop[1].x1, drop[1].y1, drop[1].x2, drop[1].y2), std::tuple(xi, 57339, 48083, 57339));
}

TEST(OcrCurves, ADropLeftOfTheCurveStartsAtItsFirstPoint) {
  // Row 1 evaluates a spline that ends low on the chart; row 2's pick-up
  // lies left of its own curve, so its drop starts at its first point (25 s).
  OcrChartData c;
  Row(c, 1, 6.6, 5, 1, 3, 0.1, {0, 0.5, 0.2});
  Row(c, 2, 6.6, 5, 4, 2, 0.1, {0, 0.5, 0.2});
  ChartItems out;
  generators::AddOcrCurves(out, c, true);
  const int32_t y25 = generators::OcrTimeToY(25000);
  const int32_t xi = generators::OcrCurrentToX(6600, 5000, 2000, 6.6);
  const auto lines = OfKind(out, 1);
  const auto drop = std::find_if(lines.begin(), lines.end(), [xi](const ChartItem& e) { return e.x1 == xi && e.x2 == xi; });
  ASSERT_NE(drop, lines.end());
  EXPECT_EQ(drop->y1, y25);
  EXPECT_EQ(drop->y2, generators::OcrTimeToY(100));
}

TEST(OcrCurves, LabelsStepRightOfEachOther) {
  OcrChartData c;
  for (int r = 1; r <= 4; ++r) Row(c, r, 6.6, 5, r == 4 ? 100 : 1 + 0.01 * r, 0, 0, {0, 0, 0, 0.3});
  ChartItems out;
  generators::AddOcrCurves(out, c, true);
  std::vector<int32_t> lx;
  for (const ChartItem& e : OfKind(out, 82)) lx.push_back(e.x2);
  ASSERT_EQ(lx.size(), 4u);
  // Three starts close to 1 A: 6,600, then 1,200 apart; the fourth far right.
  const int32_t far = generators::OcrMultipleToX(6600, 5000, 100000, 1, 6.6) - 2000;
  EXPECT_EQ(lx, (std::vector<int32_t>{6600, 7800, 9000, far}));
  // Numbers from 10 on stand 200 units further left in their circles.
  OcrChartData ten;
  Row(ten, 10, 6.6, 5, 1, 0, 0, {0, 0, 0, 0.3});
  ChartItems t;
  generators::AddOcrCurves(t, ten, true);
  const ChartItem circle = OfKind(t, 110)[0];
  const ChartItem number = *TextItem(t, "10");
  EXPECT_EQ(number.x1, (circle.x1 + circle.x2) / 2 - 400);
  EXPECT_EQ(circle.p3, 16777215);
}

class OcrChartOnSheet : public gentest::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    OcrChartData& c = generators::Chart(1);
    c = OcrChartData{};
    c.OcrJeaFormat = 1;
    c.OcrRowColor[0] = 0x0000FF;
    c.OcrRowWidth[0] = 3;
    Row(c, 1, 6.6, 5, 1, 8, 0, {0, 0.5, 0.2});
    Row(c, 2, 6.6, 5, 4, 0, 0, {0, 0, 0, 0.3});
    c.OcrCircuitName[1] = "F1";
  }
  // The live elements between the first two live curve marks.
  std::vector<freedata::FreeDataElement> Curves() {
    std::vector<freedata::FreeDataElement> out;
    bool in = false;
    for (const auto& e : Live()) {
      if (e.Kind == 254) {
        if (in) break;
        in = true;
        continue;
      }
      if (in) out.push_back(e);
    }
    return out;
  }
  int UsedTextSlots() {
    int n = 0;
    for (int t = 1; t <= freedata::LastTextSlot; ++t) n += freedata::TextTable.Used(t, 1) != 0;
    return n;
  }
};

TEST_F(OcrChartOnSheet, ANewChartIsAppendedWithItsLayers) {
  ASSERT_TRUE(generators::DrawNewOcrChart(1));
  int jeaEnd = 0, stdStart = 0, marks = 0;
  for (int i = 1; i < Count(); ++i) {
    if (El(i).Kind == 253) jeaEnd = i;
    if (El(i).Kind == 252) stdStart = i;
    marks += El(i).Kind == 254;
  }
  ASSERT_TRUE(jeaEnd > 0 && stdStart > jeaEnd);
  EXPECT_EQ(marks, 2);
  for (int i = 1; i <= jeaEnd; ++i) EXPECT_EQ(El(i).Layer, 6) << i;
  EXPECT_EQ(El(stdStart).Layer, 5);
  // Texts keep the attributes the appender gives them, on their layer.
  const auto live = Live();
  const auto f1 = std::find_if(live.begin(), live.end(), [](const freedata::FreeDataElement& e) {
    return e.Kind == 51 && freedata::TextTable.At(e.Param1, 1) == "F1";
  });
  ASSERT_NE(f1, live.end());
  EXPECT_EQ(std::tuple(int(f1->Layer), f1->Param3, f1->Param2), std::tuple(2, 900, 96));
}

TEST_F(OcrChartOnSheet, AReEditReplacesTheCurvesExactly) {
  ASSERT_TRUE(generators::DrawNewOcrChart(1));
  const int usedBefore = UsedTextSlots();
  OcrChartData& c = generators::Chart(1);
  Row(c, 3, 6.6, 5, 2, 0, 0, {2, 1, 0.5});
  c.OcrGraphColor = 0x00FF00;
  ASSERT_TRUE(generators::RedrawOcrCurves(1));
  // What lies between the live marks is what a fresh run of the table draws.
  ChartItems fresh;
  generators::AddOcrCurves(fresh, c, true);
  const auto curves = Curves();
  ASSERT_EQ(curves.size(), fresh.size() - 2);
  for (size_t k = 0; k < curves.size(); ++k) {
    const ChartItem& f = fresh[k + 1];
    EXPECT_EQ(std::tuple(int(curves[k].Kind), curves[k].X1, curves[k].Y1, curves[k].Color),
              std::tuple(f.kind, f.x1, f.y1, f.color))
        << k;
  }
  // One more label, one more text slot; the old labels' slots came back.
  EXPECT_EQ(UsedTextSlots(), usedBefore + 1);
  int liveMarks = 0;
  for (const auto& e : Live()) liveMarks += e.Kind == 254;
  EXPECT_EQ(liveMarks, 2);
  // The JEA grid's lines took the new colour; its texts did not.
  for (int i = 1; El(i).Kind != 253; ++i) {
    if (El(i).Kind == 51) {
      EXPECT_EQ(El(i).Color, 0) << i;
    } else if (El(i).Param5 == 0) {
      EXPECT_EQ(El(i).Color, 0x00FF00) << i;
    }
  }
}

TEST_F(OcrChartOnSheet, AChartThatDoesNotFitChangesNothing) {
  freedata::FreeDataStore.ElementCount[1] = freedata::FreeDataStore.MaxFreeData - 100;
  const int before = Count();
  EXPECT_FALSE(generators::DrawNewOcrChart(1));
  EXPECT_EQ(Count(), before);
  // Text slots count too.
  freedata::FreeDataStore.ElementCount[1] = 1;
  for (int t = 1; t <= freedata::LastTextSlot - 20; ++t) freedata::TextTable.Used(t, 1) = 1;
  EXPECT_FALSE(generators::DrawNewOcrChart(1));
  EXPECT_EQ(Count(), 1);
}

TEST_F(OcrChartOnSheet, TheChartOnTheSheetWindow) {
  ASSERT_TRUE(generators::DrawNewOcrChart(1));
  sheets::Doc(1).LayerVisible[5] = sheets::Doc(1).LayerVisible[2] = sheets::Doc(1).LayerVisible[3] = 0;
  const auto img = Render(100, 720, 720);
  // The decade line of 1 s (y 43,512) in the decade colour, a thin line of
  // 2 s in the graph colour, the bottom edge and the right edge.
  const int32_t y1s = 64768 - 2 * 10628;
  EXPECT_EQ(img->GetPixel(300, y1s / 100), 0xFF0000u);
  EXPECT_EQ(img->GetPixel(300, (y1s - 3199) / 100), 0x808080u);
  EXPECT_EQ(img->GetPixel(480, 31), 0x808080u);  // x 48,083
  // Row 1's curve in its colour somewhere right of its start, and the
  // instantaneous level at 50 ms.
  int red = 0;
  for (int x = 0; x < 720; ++x)
    for (int y = 0; y < 720; ++y) red += img->GetPixel(x, y) == 0x0000FFu;
  EXPECT_GT(red, 100);
  EXPECT_EQ(img->GetPixel(470, 573), 0x0000FFu);
}

}  // namespace
