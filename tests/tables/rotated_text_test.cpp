// Turned cell texts: reference points of one line and of a block.
#include "table_fixture.h"

#include "tables/cell_text_support.h"

#include <cmath>
#include <sstream>

namespace {

using namespace tabletest;

struct At {
  int x, y;
};

// One cell 2000 x 1000 at (0, 0), zoom 10: text rectangle 5..195, 5..95;
// 11 points give 35 points on the window and a rotated height of 48.
class Rotated : public TableTest {
 protected:
  tables::THyoData& Cell(const std::string& text, int angle) {
    tables::Table& t = MakeTable(1, 1, 2000, 1000, 0, 0);
    tables::THyoData& c = t.Cell(0, 0);
    c.FontSize = 11;
    c.FontCode = 96;
    c.CellText = text;
    c.TextAngle = static_cast<int8_t>(angle);
    UseRecorder();
    tables::ResetTextCaches();
    return c;
  }
  std::vector<At> Draw() {
    recorder_->Clear();
    tables::DrawTableCellTexts(1, kElement, kTable, 0, 0, 0);
    std::vector<At> out;
    for (const auto& c : recorder_->Log().calls)
      if (c.name == "TextOut") out.push_back({c.args[0], c.args[1]});
    return out;
  }
};

TEST_F(Rotated, OneLineAlignsItsBoundingBox) {
  tables::THyoData& c = Cell("abc", 30);
  c.HAlign = 4;
  c.VAlign = 2;
  auto at = Draw();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(recorder_->GetFont().escapement, 300);
  const int W = recorder_->TextWidth("abc");
  EXPECT_EQ(at[0].x, 5);
  EXPECT_EQ(at[0].y, 5 + static_cast<int>(std::nearbyint(W * 0.5)));

  c.TextAngle = -30;
  tables::ResetTextCaches();
  at = Draw();
  EXPECT_EQ(at[0].x, 5 + 24);  // L - r(48 sin -30)
  EXPECT_EQ(at[0].y, 5);

  c.TextAngle = 90;
  c.HAlign = 2;
  c.VAlign = 0;
  tables::ResetTextCaches();
  at = Draw();
  EXPECT_EQ(at[0].x, 195 - 48);
  EXPECT_EQ(at[0].y, 95);
}

TEST_F(Rotated, UnknownTiltAndSlantNearAQuarterTurnUseTheCharactersOnlyPlacement) {
  tables::THyoData& c = Cell("abc", 30);
  c.HAlign = 4;
  c.VAlign = 2;
  const At plain = Draw()[0];
  c.IndentAndSlant = 200;  // tilt option 2
  tables::ResetTextCaches();
  const At two = Draw()[0];
  EXPECT_EQ(two.x, plain.x);
  EXPECT_EQ(two.y, plain.y);

  c.TextAngle = 89;
  c.IndentAndSlant = 100;  // slanted cell
  c.VAlign = 0;
  tables::ResetTextCaches();
  const At steep = Draw()[0];
  EXPECT_GT(steep.x, -1000);
  EXPECT_LT(steep.x, 1000);
  EXPECT_GT(steep.y, -1000);
  EXPECT_LT(steep.y, 1000);

  // A slanted cell with a rule lies inside the cell.
  c.TextAngle = 30;
  c.HAlign = 4;
  tables::ResetTextCaches();
  const At slant = Draw()[0];
  EXPECT_GE(slant.x, 0);
  EXPECT_LE(slant.x, 200);
  EXPECT_GE(slant.y, 0);
  EXPECT_LE(slant.y, 100);
}

TEST_F(Rotated, BlockAtAQuarterTurnSetsLinesSideBySide) {
  tables::THyoData& c = Cell("a\r\nb\r\nc", 90);
  c.TextControl = 1;
  c.HAlign = 4;
  c.VAlign = 0;
  const auto at = Draw();
  ASSERT_EQ(at.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(at[static_cast<size_t>(k)].x, 5 + 48 * k);
    EXPECT_EQ(at[static_cast<size_t>(k)].y, 95);
  }
}

// After a turned cell the next cell of the same font sets its font again:
// its text is upright, in one draw of both (each control, either order of
// turned and upright cells in a row).
TEST_F(Rotated, TheCellAfterATurnedOneIsUpright) {
  for (int control : {0, 1, 2, 3}) {
    tables::Table& t = MakeTable(1, 3, 1200, 1000, 0, 0);
    const int angles[] = {30, 0, 0};
    for (int k = 0; k < 3; ++k) {
      tables::THyoData& c = t.Cell(k, 0);
      c.FontSize = 11;
      c.FontCode = 96;
      c.CellText = "ab";
      c.TextControl = static_cast<uint8_t>(control);
      c.TextAngle = static_cast<int8_t>(angles[k]);
    }
    UseRecorder();
    tables::ResetTextCaches();
    tables::DrawTableElement(kElement, 1);
    std::vector<std::string> fonts;  // the font of each text written
    std::string font;
    for (const auto& call : recorder_->Log().calls) {
      if (call.name == "Font") font = call.text;
      if (call.name == "TextOut") fonts.push_back(font);
    }
    ASSERT_EQ(fonts.size(), 3u) << control;
    const auto escapement = [](const std::string& f) {
      std::istringstream in(f.substr(f.rfind('"') + 1));
      int height, width, esc;
      in >> height >> width >> esc;
      return esc;
    };
    EXPECT_EQ(escapement(fonts[0]), 300) << control;
    EXPECT_EQ(escapement(fonts[1]), 0) << control;
    EXPECT_EQ(escapement(fonts[2]), 0) << control;
  }
}

TEST(AngleClass, Thresholds) {
  EXPECT_EQ(tables::AngleClass(82, 80), 1);
  EXPECT_EQ(tables::AngleClass(82, 84), 0);
  EXPECT_EQ(tables::AngleClass(85, 84), 1);
  EXPECT_EQ(tables::AngleClass(-85, 80), -1);
}

}  // namespace
