// The grid-line wizard's generator: the unit conversion, the lines, symbols
// and dimensions of a table, the circles moved outward, the replacement of
// the previous run, the refusals that change nothing, the equal-spacing
// fill and the picture on a sheet window.
#include "chart_fixture.h"

#include "generators/building/grid_lines.h"
#include "model/generator_state.h"
#include "platform/sjis.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

using generators::ChartItem;
using generators::ChartItems;
using generators::GridTable;

void Scale(int num, int den) {
  sheets::Doc(1).ScaleNumerator = num;
  sheets::Doc(1).ScaleDenominator = den;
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

class GridLines : public gentest::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    generators::Generators.GridLines = generators::GridLineWizard{};
    Scale(1, 100);
  }
  ChartItems Plan(const GridTable& t) {
    ChartItems out;
    std::string message;
    EXPECT_TRUE(generators::PlanGridLines(1, generators::Generators.GridLines, t, out, message)) << message;
    return out;
  }
};

TEST_F(GridLines, MillimetresFollowTheDrawingScale) {
  int32_t v = 0;
  const struct {
    int num, den;
    int64_t mm;
    bool ok;
    int32_t units;
  } cases[] = {{1, 1, 1, true, 120},          {1, 100, 6000, true, 7200},     {1, 100, 1, true, 1},
               {1, 200, 1, true, 1},          {3, 200, 1, true, 2},           {1, 1, 1789569, true, 214748280},
               {1, 1, 1789570, false, 0}, {100, 1, 20000, false, 0},      {1, 0, 5, false, 0}};
  for (const auto& c : cases) {
    Scale(c.num, c.den);
    EXPECT_EQ(generators::MmToSheetUnitsRounded(1, c.mm, v), c.ok) << c.num << "/" << c.den << " " << c.mm;
    if (c.ok) {
      EXPECT_EQ(v, c.units) << c.num << "/" << c.den << " " << c.mm;
    }
  }
}

TEST_F(GridLines, LinesSymbolsAndDimensionsOfATable) {
  GridTable t;
  t.posX[0] = "6000", t.symX[0] = "X2";  // rows in any order, with a gap
  t.posX[3] = "0", t.symX[3] = "X1";
  t.posX[5] = "12000", t.symX[5] = "X3";
  t.posY[0] = "0", t.symY[0] = "Y1";
  t.posY[1] = "4000", t.symY[1] = "Y2";
  const ChartItems out = Plan(t);
  const auto lines = OfKind(out, 1);
  const int32_t yBottom = 4800 + 6250, xRight = 14400 + 7450;
  // X lines by position, then the Y lines from the largest position down.
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> grid;
  for (const ChartItem& e : lines)
    if (e.lineStyle == 3) grid.emplace_back(e.x1, e.y1, e.x2, e.y2);
  EXPECT_EQ(grid, (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>{
                      {5400, 2200, 5400, yBottom}, {12600, 2200, 12600, yBottom}, {19800, 2200, 19800, yBottom},
                      {3400, 4200, xRight, 4200},  {3400, 9000, xRight, 9000}}));
  // Circles above the X lines and left of the Y lines, with their symbols.
  const auto circles = OfKind(out, 10);
  ASSERT_EQ(circles.size(), 5u);
  EXPECT_EQ(std::tuple(circles[0].x1, circles[0].y1, circles[0].x2, circles[0].y2), std::tuple(4900, 1200, 5900, 2200));
  EXPECT_EQ(std::tuple(circles[3].x1, circles[3].y1, circles[3].x2, circles[3].y2), std::tuple(2400, 3700, 3400, 4700));
  const ChartItem* x1 = TextItem(out, "X1");
  ASSERT_NE(x1, nullptr);
  EXPECT_EQ(std::tuple(x1->x1, x1->y1, x1->size), std::tuple(5400 - 230 - 33, 1200 + 250, 9));
  // Chained and overall dimensions on top (x) and on the left (y, turned).
  const ChartItem* chained = TextItem(out, "6000");
  ASSERT_NE(chained, nullptr);
  EXPECT_EQ(std::tuple(chained->x1, chained->y1, chained->size), std::tuple(5400 + 3600 - 304, 2600, 5));
  const ChartItem* overall = TextItem(out, "12000");
  ASSERT_NE(overall, nullptr);
  EXPECT_EQ(std::tuple(overall->x1, overall->y1), std::tuple(12600 - 380, 3100));
  const ChartItem* y = TextItem(out, "4000");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(std::tuple(y->x1, y->y1, y->angle), std::tuple(3800, 4200 + 2400 + 304, 90));
  // Every element on the wizard's layer in its colours.
  for (const ChartItem& e : out) {
    EXPECT_EQ(e.layer, 17);
    if (e.kind != 51) {
      EXPECT_EQ(e.color, 0xFF0000);
    }
  }
}

TEST_F(GridLines, EdgeCasesOfTheTable) {
  // No X row: the Y lines run from 3,400 to 7,450; one line gives no dimension.
  GridTable y;
  y.posY[0] = "100";
  ChartItems out = Plan(y);
  ASSERT_EQ(OfKind(out, 1).size(), 1u);
  EXPECT_EQ(std::tuple(OfKind(out, 1)[0].x1, OfKind(out, 1)[0].x2), std::tuple(3400, 7450));
  EXPECT_TRUE(OfKind(out, 2).empty());
  // Two rows at one position: two lines at one x and a chained "0".
  GridTable same;
  same.posX[0] = same.posX[1] = "500";
  out = Plan(same);
  EXPECT_NE(TextItem(out, "0"), nullptr);
  EXPECT_EQ(OfKind(out, 1)[0].x1, OfKind(out, 1)[1].x1);
  // A symbol of four bytes: the circle without a text.
  GridTable longSym;
  longSym.posX[0] = "0", longSym.symX[0] = "ABCD";
  out = Plan(longSym);
  EXPECT_EQ(OfKind(out, 10).size(), 1u);
  EXPECT_EQ(OfKind(out, 51).size(), 0u);
}

TEST_F(GridLines, CloseLinesMoveTheirCirclesOutward) {
  generators::GridLineWizard& w = generators::Generators.GridLines;
  w.GridSymbolSize = 1200;
  w.GridSymbolPosX = 2;
  // 1 mm is 900 units at 15/2 and 1,000 units at 25/3: the second line at
  // x 6,300 (x - R = 5,700, inside the first edge 5,800) or at 6,400.
  const struct {
    int num, den;
    bool shifted;
  } cases[] = {{15, 2, true}, {25, 3, false}};
  for (const auto& c : cases) {
    Scale(c.num, c.den);
    GridTable t;
    t.posX[0] = "0", t.posX[1] = "1";
    const auto circles = OfKind(Plan(t), 10);
    ASSERT_EQ(circles.size(), 4u);
    const int32_t yBottom = 6250;
    EXPECT_EQ(circles[2].y1, c.shifted ? 2200 - 2400 : 2200 - 1200) << c.num;
    EXPECT_EQ(circles[3].y1, c.shifted ? yBottom + 1200 : yBottom) << c.num;
    EXPECT_EQ(circles[0].y1, 2200 - 1200);  // the first line's circles never move
  }
}

TEST_F(GridLines, ASecondRunReplacesTheFirstExactly) {
  GridTable t;
  t.posX[0] = "0", t.posX[1] = "3000", t.symX[0] = "A";
  std::string message;
  ASSERT_TRUE(generators::BuildGridLines(1, t, message));
  generators::Generators.GridLines.GridDimItalic = 100;
  t.posX[2] = "9000";
  ASSERT_TRUE(generators::BuildGridLines(1, t, message));
  const ChartItems expected = Plan(t);
  const auto live = Live();
  ASSERT_EQ(live.size(), expected.size() + 2);
  EXPECT_EQ(live.front().Kind, generators::kGridLinesStart);
  EXPECT_EQ(live.back().Kind, generators::kGridLinesEnd);
  for (size_t k = 0; k < expected.size(); ++k) {
    const auto& e = live[k + 1];
    EXPECT_EQ(std::tuple(int(e.Kind), e.X1, e.Y1, int(e.Layer)), std::tuple(expected[k].kind, expected[k].x1, expected[k].y1, 17))
        << k;
  }
  // The dimension texts are italic, the symbols not; the table was stored
  // and the layer locked.
  const auto dim = std::find_if(live.begin(), live.end(), [](const freedata::FreeDataElement& e) {
    return e.Kind == 51 && freedata::TextTable.At(e.Param1, 1) == "3000";
  });
  ASSERT_NE(dim, live.end());
  EXPECT_EQ(dim->Param5, 100);
  const auto sym = std::find_if(live.begin(), live.end(), [](const freedata::FreeDataElement& e) {
    return e.Kind == 51 && freedata::TextTable.At(e.Param1, 1) == "A";
  });
  ASSERT_NE(sym, live.end());
  EXPECT_EQ(sym->Param5, 0);
  EXPECT_EQ(generators::Generators.GridLines.GridPosX[2], "9000");
  EXPECT_EQ(sheets::Doc(1).LayerLocked[17], 1);
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

TEST_F(GridLines, ARefusedRunChangesNothing) {
  GridTable good;
  good.posX[0] = "0", good.posX[1] = "1000";
  std::string message;
  ASSERT_TRUE(generators::BuildGridLines(1, good, message));
  const int count = Count();
  sheets::Doc(1).Modified = false;
  const struct {
    const char* pos;
    int num;
  } cases[] = {{"12a", 1}, {"1.5", 1}, {"", 100}};
  for (const auto& c : cases) {
    GridTable bad = good;
    if (*c.pos) bad.posX[4] = c.pos;
    else bad.posX[4] = "20000";  // 20,000 mm x 1,200 x 100 leaves 32 bits
    Scale(c.num, 100);
    message.clear();
    EXPECT_FALSE(generators::BuildGridLines(1, bad, message)) << c.pos;
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(Count(), count);
    EXPECT_EQ(Live().size(), static_cast<size_t>(count - 1));  // the first run still stands
    EXPECT_FALSE(sheets::Doc(1).Modified);
    EXPECT_EQ(generators::Generators.GridLines.GridPosX[4], "");
  }
  // A store without room for the run.
  Scale(1, 100);
  freedata::FreeDataStore.ElementCount[1] = freedata::FreeDataStore.MaxFreeData - 5;
  EXPECT_FALSE(generators::BuildGridLines(1, good, message));
  EXPECT_EQ(Count(), freedata::FreeDataStore.MaxFreeData - 5);
}

TEST(GridSymbols, EqualSpacingCountsTheSymbolsOn) {
  const struct {
    const char* first;
    int count;
    const char* last;
  } cases[] = {{"X01", 12, "X12"}, {"A", 12, "L"}, {"X9", 2, "X10"}, {"1", 3, "3"}, {"X0", 11, "X10"}};
  for (const auto& c : cases) {
    std::array<std::string, 50> pos, sym;
    sym[0] = c.first;
    ASSERT_TRUE(generators::FillEqualSpacing("600", std::to_string(c.count), 'X', pos, sym));
    EXPECT_EQ(sym[static_cast<size_t>(c.count - 1)], c.last) << c.first;
    EXPECT_EQ(pos[static_cast<size_t>(c.count - 1)], std::to_string(600 * (c.count - 1))) << c.first;
  }
  EXPECT_EQ(generators::NextGridSymbol(sjis::FromUtf8("Ａ"), 1), sjis::FromUtf8("Ｂ"));
  // 80 lines fill 50 rows; an empty first symbol starts at Y0.
  std::array<std::string, 50> pos, sym;
  pos[49] = "keep";
  ASSERT_TRUE(generators::FillEqualSpacing("100", "80", 'Y', pos, sym));
  EXPECT_EQ(std::tuple(sym[0], sym[49], pos[49]), std::tuple(std::string("Y0"), std::string("Y49"), std::string("4900")));
  // A count that is no number: only the default symbol is written.
  std::array<std::string, 50> p2, s2;
  EXPECT_FALSE(generators::FillEqualSpacing("100", "x", 'X', p2, s2));
  EXPECT_EQ(std::tuple(s2[0], p2[0], s2[1]), std::tuple(std::string("X0"), std::string(), std::string()));
}

TEST_F(GridLines, TheGridOnTheSheetWindow) {
  generators::Generators.GridLines.GridLineKind = 0;
  GridTable t;
  t.posX[0] = "0", t.posX[1] = "5000";
  t.posY[0] = "0", t.posY[1] = "3000";
  std::string message;
  ASSERT_TRUE(generators::BuildGridLines(1, t, message));
  const auto img = Render(20, 1200, 800);
  // X lines at 5,400 and 11,400 from y 2,200 down to 3,600 + 6,250.
  EXPECT_EQ(img->GetPixel(270, 300), 0xFF0000u);
  EXPECT_EQ(img->GetPixel(570, 300), 0xFF0000u);
  EXPECT_EQ(img->GetPixel(270, 100), 0xFFFFFFu);  // above the line: the circle's inside
  EXPECT_EQ(img->GetPixel(270, 60), 0xFF0000u);   // the circle's top
  // The Y line at 4,200 across to 6,000 + 7,450.
  EXPECT_EQ(img->GetPixel(400, 210), 0xFF0000u);
  EXPECT_EQ(img->GetPixel(760, 210), 0xFFFFFFu);
}

}  // namespace
