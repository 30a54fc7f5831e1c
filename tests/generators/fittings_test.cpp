// The door, window and column templates: the element lists they build from
// the palette settings, the unit conversion at the drawing scale, and what
// running one leaves in the paste buffer for the placement.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "exchange/paste_buffer.h"
#include "free/edit/edit_fixture.h"
#include "generators/building/fittings.h"
#include "model/generator_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"

namespace {

using generators::BuildColumnTemplate;
using generators::BuildFittingTemplate;
using generators::FittingSettings;
using generators::TemplateElement;
using generators::TemplateFigure;
using generators::TemplateScale;

constexpr int32_t kBg = 0xFFFFFF;
constexpr TemplateScale kHundredth{1, 100, kBg};

TemplateElement Mask(int64_t l, int64_t t, int64_t r, int64_t b) {
  return {103, l, t, r, b, kBg, 1, 0, 0, kBg, 0, 1, 0};
}
TemplateElement Jamb(int64_t x, int64_t h, int width = 4) { return {2, x, -h, x, h, 0, 1, 0, 0, 0, 0, width, 0}; }
TemplateElement Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t colour = 0, int width = 4) {
  return {2, x1, y1, x2, y2, 0, 0, 0, 0, colour, 0, width, 0};
}
TemplateElement Arc(int64_t l, int64_t t, int64_t r, int64_t b, int64_t sx, int64_t sy, int64_t ex, int64_t ey) {
  return {15, l, t, r, b, sx, sy, ex, ey, 0, 0, 4, 0};
}

TemplateFigure Build(int cell, const FittingSettings& fs = {}, const TemplateScale& sc = kHundredth) {
  const std::optional<TemplateFigure> f = BuildFittingTemplate(cell, fs, sc);
  EXPECT_TRUE(f.has_value()) << "cell " << cell;
  return f.value_or(TemplateFigure{});
}

TEST(FittingTemplates, SwingDoorWorkedValuesAtOneHundredth) {
  FittingSettings fs;  // W 900, D 70, K 0, T 100
  const TemplateFigure v0 = Build(0, fs);
  const std::vector<TemplateElement> expected{
      Mask(-1080, -110, 0, 110),
      Line(-1080, -1080, -1080, -60),
      Arc(-2160, -1080, 0, 1080, 0, 0, -1080, -1080),
      Jamb(-1080, 60),
      Jamb(0, 60),
  };
  EXPECT_EQ(v0.rows, expected);
  EXPECT_EQ(v0.catchX, 540);
  EXPECT_EQ(v0.catchY, 110);
  // Variant 1 adds a sill on the fitting line, variant 2 a frame of depth D.
  const TemplateFigure v1 = Build(1, fs), v2 = Build(2, fs);
  ASSERT_EQ(v1.rows.size(), 6u);
  EXPECT_EQ(v1.rows[5], Line(-1080, 0, 0, 0));
  ASSERT_EQ(v2.rows.size(), 7u);
  EXPECT_EQ(v2.rows[5], Line(-1080, -42, 0, -42));
  EXPECT_EQ(v2.rows[6], Line(-1080, 42, 0, 42));
}

TEST(FittingTemplates, ScaleOffsetAndOddWidthsFollowTheConversionOrder) {
  FittingSettings fs;
  // At 1/50 everything doubles except the mask's 50-unit overhang and the
  // +50 of the catch point.
  const TemplateFigure half = Build(0, fs, {1, 50, kBg});
  EXPECT_EQ(half.rows[0], Mask(-2160, -170, 0, 170));
  EXPECT_EQ(half.catchY, 120 + 50);
  // W 901: the opening is converted whole, the catch point from the halved width.
  fs.OpeningWidth = 901;
  const TemplateFigure odd = Build(0, fs);
  EXPECT_EQ(odd.rows[0].x1, -1081);
  EXPECT_EQ(odd.catchX, 540);
  // K -50: the fitting line lies 60 units below the centre line.
  fs.OpeningWidth = 900;
  fs.CenterOffset = -50;
  const TemplateFigure low = Build(0, fs);
  EXPECT_EQ(low.rows[1].y1, -1020);
  EXPECT_EQ(low.rows[2].y2, 1140);
  EXPECT_EQ(low.rows[2].w5, 60);
  // T 0: zero-length jambs, the mask spans -50..50.
  fs.CenterOffset = 0;
  fs.FitWallThickness = 0;
  const TemplateFigure thin = Build(17, fs);
  EXPECT_EQ(thin.rows, (std::vector<TemplateElement>{Mask(-1080, -50, 0, 50), Jamb(-1080, 0), Jamb(0, 0)}));
}

TEST(FittingTemplates, RowCountsAndTheCommonFrameOfEveryCell) {
  // Rows of each cell's figure: the mask first, the jamb pair left first,
  // jambs and faces black, every other line in the palette's line colour.
  const int counts[32] = {5, 6, 7, 7, 8, 9, 7, 8, 7, 4, 4, 6, 9, 7, 19, 8,
                          10, 3, 17, 5, 6, 7, 8, 19, 9, 7, 0, 0, 0, 5, 6, 7};
  FittingSettings fs;
  fs.TateguLineColor = 0x0000FF;
  for (int cell = 0; cell < 32; ++cell) {
    SCOPED_TRACE(cell);
    const TemplateFigure f = Build(cell, fs);
    ASSERT_EQ(static_cast<int>(f.rows.size()), counts[cell]);
    if (f.rows.empty()) continue;
    EXPECT_EQ(f.rows[0], Mask(-1080, -110, 0, 110));
    int jambPairs = 0;
    for (size_t k = 1; k < f.rows.size(); ++k) {
      const TemplateElement& e = f.rows[k];
      const bool closes = e.kind == 2 && e.w5 == 1;
      EXPECT_EQ(e.color, closes ? 0 : 0x0000FF) << "row " << k + 1;
      if (e == Jamb(-1080, 60)) {
        ASSERT_LT(k + 1, f.rows.size());
        EXPECT_EQ(f.rows[k + 1], Jamb(0, 60));
        ++jambPairs;
      }
    }
    EXPECT_EQ(jambPairs, 1);
  }
}

TEST(FittingTemplates, WorkedPointsOfTheWaveDashesAndAngledLeaf) {
  // Accordion: the wave points step by 36 units from -1080, the last
  // segment goes back to the fitting line at -522.
  const TemplateFigure acc = Build(14);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(acc.rows[static_cast<size_t>(i) + 1].x1, -1080 + 36 * i) << i;
  EXPECT_EQ(acc.rows[1].y1, -42);
  EXPECT_EQ(acc.rows[2].y2, 42);
  EXPECT_EQ(acc.rows[16], Line(-540, acc.rows[16].y1, -522, 0));
  // Dashed: five dashes on the fitting line.
  const TemplateFigure dash = Build(15);
  const std::vector<std::pair<int64_t, int64_t>> dashes{{-1080, -926}, {-849, -694}, {-618, -463}, {-386, -231},
                                                        {-154, 0}};
  for (size_t k = 0; k < dashes.size(); ++k)
    EXPECT_EQ(dash.rows[k + 1], Line(dashes[k].first, 0, dashes[k].second, 0)) << k;
  // Angled swing door: the leaf's free end at (-800, -1042).
  const TemplateFigure ang = Build(29);
  EXPECT_EQ(ang.rows[1], Line(-800, -1042, -1080, 0));
  EXPECT_EQ(ang.rows[2], Arc(-2160, -1080, 0, 1080, 0, 0, -800, -1042));
  // Double-acting doors: the catch point follows the lower ends of the leaves.
  EXPECT_EQ(Build(8).catchY, 540);
}

TEST(FittingTemplates, SizesThatLeaveTheSheetAreRefused) {
  FittingSettings fs;
  // W x 1200 overflows 32 bits long before the result does: the products
  // are 64-bit, only coordinates beyond the sheet's 32 bits are refused.
  fs.OpeningWidth = 1789570;
  EXPECT_TRUE(BuildFittingTemplate(17, fs, {1, 1, kBg}).has_value());
  EXPECT_EQ(BuildFittingTemplate(17, fs, {1, 1, kBg})->rows[1].x1, -214748400);
  fs.OpeningWidth = 17895697;  // M(W) = 2,147,483,640
  EXPECT_TRUE(BuildFittingTemplate(17, fs, {1, 1, kBg}).has_value());
  EXPECT_FALSE(BuildFittingTemplate(0, fs, {1, 1, kBg}).has_value()) << "the swing's box reaches 2 W";
  fs.OpeningWidth = 17895698;
  EXPECT_FALSE(BuildFittingTemplate(17, fs, {1, 1, kBg}).has_value());
  EXPECT_FALSE(BuildFittingTemplate(0, FittingSettings{}, {1, 0, kBg}).has_value());
  fs.ColumnWidthX = 17895698;
  EXPECT_FALSE(BuildColumnTemplate(0, fs, {1, 1, kBg}).has_value());
}

TEST(ColumnTemplates, ElementListsOfTheFourTypes) {
  FittingSettings fs;
  fs.ColumnWidthX = fs.ColumnWidthY = 200;
  fs.WallThickness = 100;
  fs.TateguLineColor = 255;
  fs.WallColor = 0x00FF00;
  const TemplateFigure hollow = BuildColumnTemplate(0, fs, kHundredth).value();
  const std::vector<TemplateElement> hollowRows{
      {3, 0, 0, 240, 240, 0, 0, 0, 0, 256, 100000000, 1, 0},
      {103, 0, 0, 240, 240, kBg, 0, 10, 0, 256, 0, 4, 0},
      {2, -10, -10, -11, -11, 1, 0, 0, 0, 255, 0, 1, 0},
  };
  EXPECT_EQ(hollow.rows, hollowRows);
  EXPECT_EQ(hollow.catchX, 120);
  EXPECT_EQ(hollow.catchY, 120);
  const TemplateFigure filled = BuildColumnTemplate(1, fs, kHundredth).value();
  ASSERT_EQ(filled.rows.size(), 2u);
  EXPECT_EQ(filled.rows[0].w4, 1);
  EXPECT_EQ(filled.rows[1], (TemplateElement{103, 0, 0, 241, 241, 0x00FF00, 0, 11, 0, 256, 0, 4, 0}));
  const TemplateFigure crossed = BuildColumnTemplate(2, fs, kHundredth).value();
  ASSERT_EQ(crossed.rows.size(), 4u);
  EXPECT_EQ(crossed.rows[1].color, 255);
  EXPECT_EQ(crossed.rows[1].w6, 12);
  EXPECT_EQ(crossed.rows[2], Line(0, 0, 240, 240, 255));
  EXPECT_EQ(crossed.rows[3], Line(0, 240, 240, 0, 255));
  fs.ColumnWidthY = 300;
  const TemplateFigure h = BuildColumnTemplate(3, fs, kHundredth).value();
  ASSERT_EQ(h.rows.size(), 5u);
  EXPECT_EQ(h.rows[2], Line(48, 72, 48, 288, 255));
  EXPECT_EQ(h.rows[3], Line(192, 72, 192, 288, 255));
  EXPECT_EQ(h.rows[4], Line(48, 180, 192, 180, 255));
  // The stub is a wall only when the column is wider than the walls.
  fs.WallThickness = 200;
  EXPECT_EQ(BuildColumnTemplate(0, fs, kHundredth).value().rows[2].w4, 0);
}

class TemplateRun : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    generators::Fittings = FittingSettings{};
    generators::Generators.FittingTemplatePlacement = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheets::Doc(1).ScaleNumerator = 1;
    sheets::Doc(1).ScaleDenominator = 100;
    sheets::Doc(1).WriteLayer = 3;
  }
  static freedata::FreeDataElement& Buf(int row) { return freedata::FreeDataStore.At(freedata::kPasteSlot, row); }
};

TEST_F(TemplateRun, FillsThePasteBufferWithTheSheetsScaleAndStartsPlacing) {
  // An older cut at another scale must not rescale the template.
  freeedit::Edit.PasteScaleNum = 1;
  freeedit::Edit.PasteScaleDen = 50;
  ASSERT_TRUE(generators::MakeFitting(0));
  EXPECT_EQ(freeedit::Edit.PasteCount, 5);
  EXPECT_EQ(freeedit::Edit.PasteScaleNum, 1);
  EXPECT_EQ(freeedit::Edit.PasteScaleDen, 100);
  EXPECT_EQ(generators::Generators.FittingTemplatePlacement, 1);
  EXPECT_TRUE(freeinput::Free.PasteDrag);
  EXPECT_EQ(exchange::FittingCatchOffsetX, 540);
  EXPECT_EQ(exchange::FittingCatchOffsetY, 110);
  const freedata::FreeDataElement& mask = Buf(1);
  EXPECT_EQ(mask.Kind, 103);
  EXPECT_EQ(mask.X1, -1080);
  EXPECT_EQ(mask.Y2, 110);
  EXPECT_EQ(mask.Param1, kBg);
  EXPECT_EQ(mask.Layer, 3);
  EXPECT_EQ(mask.State, 1);
  EXPECT_EQ(mask.GroupNo, 0);
  // A smaller template afterwards: only its rows count.
  ASSERT_TRUE(generators::MakeFitting(17));
  EXPECT_EQ(freeedit::Edit.PasteCount, 3);
}

TEST_F(TemplateRun, RefusedRunsLeaveTheBufferAsItWas) {
  ASSERT_TRUE(generators::MakeFitting(0));
  const freedata::FreeDataElement before = Buf(2);
  freeinput::Free.PasteDrag = false;
  generators::Generators.FittingTemplatePlacement = 0;
  // Blank cells, a surface that is no sheet window, sizes beyond the sheet.
  EXPECT_FALSE(generators::MakeFitting(27));
  sheets::Surfaces.CurrentSurface = 5;
  EXPECT_FALSE(generators::MakeFitting(0));
  EXPECT_FALSE(generators::MakeColumn(0));
  sheets::Surfaces.CurrentSurface = 1;
  EXPECT_TRUE(messages.empty());
  generators::Fittings.OpeningWidth = 2000000000;
  EXPECT_FALSE(generators::MakeFitting(3));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(freeedit::Edit.PasteCount, 5);
  EXPECT_EQ(Buf(2), before);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  EXPECT_EQ(generators::Generators.FittingTemplatePlacement, 0);
}

TEST(MmToSheetUnits, SixtyFourBitsAndOnlySheetWindows) {
  struct Case {
    int64_t mm;
    int num, den, surface;
    std::optional<int32_t> units;
  };
  const Case cases[] = {
      {900, 1, 100, 1, 1080},   {1, 1, 1, 2, 120},          {-450, 1, 100, 3, -540},
      {17895697, 1, 1, 4, 2147483640}, {17895698, 1, 1, 1, std::nullopt}, {-17895698, 1, 1, 2, std::nullopt},
      {1789570, 1, 1, 3, 214748400},    {900, 1, 0, 1, std::nullopt},
      {900, 1, 100, 0, std::nullopt}, {900, 1, 100, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.surface <= 4) {
      sheets::Doc(c.surface).ScaleNumerator = c.num;
      sheets::Doc(c.surface).ScaleDenominator = c.den;
    }
    EXPECT_EQ(generators::MmToSheetUnits(c.mm, c.surface), c.units) << c.mm << " at surface " << c.surface;
  }
  for (int s = 0; s <= 4; ++s) sheets::Doc(s) = sheets::SurfaceDocument{};
}

}  // namespace
