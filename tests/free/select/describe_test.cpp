// The element description by table, byte for byte, and the toolbar
// readout of a selection and of the current pen.
#include "free/select/describe.h"
#include "free/select/toolbar_readout.h"
#include "select_fixture.h"

namespace {

using freeselect::DescriptionText;

// The description is Shift-JIS bytes, turned into UTF-8 here so that it can be compared with the
// literals in this source.
class Describe : public SelectModel {
 protected:
  std::string Text(int i) { return sjis::ToUnicode(DescriptionText(i, 1)).toStdString(); }
};

struct DescCase {
  const char* what;
  int kind, x1, y1, x2, y2;
  std::array<int, 7> w;  // words 4 .. 10
  int width, layer;
  const char* expect;
};

// At scale 1:1, 1200 units read as 10.00. Colours are stored with red in the low byte: 0x123456 is
// R 86, G 52, B 18. Layers are numbered in groups of 16, so 17 reads 2-1 and 255 reads 16-15.
// Angles are counter-clockwise although y grows downward, so a line from (0,1200) to (1200,0) has
// 45 degrees.
TEST_F(Describe, FormatsByTable) {
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 1;
  app::Live.FixedPenColor[3] = 0x112233;
  // Word 8 is the line style and word 9 the colour for lines and shapes; characters and texts use
  // these words differently. The rotated rectangle turns about its centre (1200,600), which takes
  // its first corner to (600,1800), shown as 5.00 and 15.00. An empty string means that the
  // element has no description.
  const DescCase cases[] = {
      {"vertical line at 1:1", 1, 1200, 0, 1200, 2400, {}, 4, 1,
       "[垂直線]  [線幅=4]  [黒色 R:0,G:0,B:0]  [実線]  [X開始点=   10.00]  [Y開始点=    0.00]  [長さ=   20.00]  "
       "[レイヤーグループ1-1]"},
      {"a point of a line is horizontal", 81, 1200, 1200, 1200, 1200, {}, 2, 16,
       "[水平線(矢印)]  [線幅=2]  [黒色 R:0,G:0,B:0]  [実線]  [X開始点=   10.00]  [Y開始点=   10.00]  [長さ=    0.00]  "
       "[レイヤーグループ1-16]"},
      {"slanted kind 1", 1, 0, 0, 100, 100, {}, 4, 1, ""},
      {"line up and right, dash", 2, 0, 1200, 1200, 0, {0, 0, 0, 0, 1, 0x808040}, 3, 17,
       "[直線]  [線幅=3]  [青緑色 R:64,G:128,B:128]  [破線]  [X開始点=    0.00]  [Y開始点=   10.00]  [X終点=   10.00]  "
       "[Y終点=    0.00]  [角度=45.0]  [レイヤーグループ2-1]"},
      {"wall left and down, arbitrary colour", 2, 1200, 0, 0, 1200, {5, 0, 0, 0, 0, 0x123456}, 3, 255,
       "[壁]  [線幅=3]  [任意色 R:86,G:52,B:18]  [実線]  [X開始点=   10.00]  [Y開始点=    0.00]  [X終点=    0.00]  "
       "[Y終点=   10.00]  [角度=-135.0]  [レイヤーグループ16-15]"},
      {"vertical free line drawn upward", 82, 0, 1200, 0, 0, {0, 0, 0, 0, 0, 20000001}, 1, 0,
       "[直線(矢印)]  [線幅=1]  [任意色 R:208,G:18,B:19]  [実線]  [X開始点=    0.00]  [Y開始点=   10.00]  [X終点=    0.00]  "
       "[Y終点=    0.00]  [角度=90.0]  [レイヤーグループ1-0]"},
      {"table", 3, 0, 0, 1200, 1200, {100001}, 4, 1, "[表] [レイヤーグループ1-1]"},
      {"rectangle with a fixed pen", 3, 0, 0, 2400, 1200, {0, 0, 0, 0, 4, 30000003}, 4, 1,
       "[矩形]  [線幅=4]  [固定PEN3 R:51,G:34,B:17]  [二点鎖線]  [X開始点=    0.00]  [Y開始点=    0.00]  [幅=   20.00]  "
       "[高さ=   10.00]  [レイヤーグループ1-1]"},
      {"white filled rectangle outline", 103, 0, 0, 1200, 1200, {0, 0, 0, 0, 0, 0xFFFFFF}, 2, 1,
       "[矩形塗りつぶし]  [外枠色=描かない R:255,G:255,B:255]  [線幅=2]  [X開始点=    0.00]  [Y開始点=    0.00]  "
       "[幅=   10.00]  [高さ=   10.00]  [レイヤーグループ1-1]"},
      {"point", 5, 1200, 1200, 0, 0, {0, 0, 0, 600}, 4, 1,
       "[点]  [線幅=4]  [黒色 R:0,G:0,B:0]  [中心X=   10.00]  [中心Y=   10.00]  [半径=    5.00]  [レイヤーグループ1-1]"},
      {"polyline on layer 17", 7, 0, 0, 0, 0, {1, 2}, 4, 17, "[連続線]  [線幅=4]  [黒色 R:0,G:0,B:0]  [レイヤー=17]"},
      {"arc start below, end above", 15, 0, 0, 2400, 2400, {1200, 2400, 1200, 0}, 4, 1,
       "円弧/線幅=4/黒色 R:0,G:0,B:0/実線/中心X=   10.00/中心Y=   10.00/半径=   10.00/開始角=270度/終了角=90度/"
       "レイヤーグループ1-1"},
      {"sector from the right", 22, 0, 0, 2400, 2400, {2400, 1200, 1200, 0}, 4, 1,
       "扇形/線幅=4/黒色 R:0,G:0,B:0/実線/中心X=   10.00/中心Y=   10.00/半径=   10.00/開始角=0度/終了角=90度/"
       "レイヤーグループ1-1"},
      {"character bold italic", 50, 0, 0, 1200, 1200, {0, 0, 0, 0, 1105, 96}, 0, 1,
       "[文字]  [ボールド  イタリック体  ＭＳ ゴシック]  [任意色 R:5,G:0,B:0]  [X開始点=    0.00]  [Y開始点=    0.00]  "
       "[幅=   10.00]  [高さ=   10.00]  [回転角=0度]  [レイヤーグループ1-1]"},
      {"text of size 10", 51, 1200, 0, 0, 0, {0, 96, 704, 3}, -2, 1,
       "[文章] [ＭＳ ゴシック] [黒色 R:0,G:0,B:0] [サイズ=10] [文字ピッチ=-2] [行ピッチ=3] [X開始点=   10.00] "
       "[Y開始点=    0.00]  [レイヤーグループ1-1]"},
      {"hatched rectangle", 153, 0, 0, 1200, 1200, {0, 0, 0, 0, 20000000, 0xFF}, 1, 1,
       "矩形ハッチング/外枠幅=1/下地色=透明 R:208,G:18,B:19/外枠・パターン色=赤色 R:255,G:0,B:0/X開始点=    0.00/"
       "Y開始点=    0.00/幅=   10.00/高さ=   10.00/レイヤーグループ1-1"},
      {"hatched spline", 158, 0, 0, 0, 0, {}, 1, 1, "スプライン ハッチング/外枠幅=1/下地色=黒色 R:0,G:0,B:0/外枠・パターン色=黒色 R:0,G:0,B:0"},
      {"image", 99, 0, 0, 1200, 600, {0, 0, 300}, 1, 1,
       "[BMP画像]  [赤色]  [開始点X=    0.00]  [開始点Y=    0.00]  [幅=      10]  [高さ=       5]  [レイヤーグループ1-1]"},
      {"OLE container", 85, 0, 0, 1200, 1200, {0, 0, 0, 2}, 1, 1,
       "[OLEコンテナ2]  [X開始点=    0.00]  [Y開始点=    0.00]  [幅=   10.00]  [高さ=   10.00]  [レイヤーグループ1-1]"},
      {"rotated rectangle at 90", 63, 0, 0, 2400, 1200, {0, 0, 0, 0, 0, 0, 90}, 1, 1,
       "回転長方形/線幅=1/黒色 R:0,G:0,B:0/実線/X開始点=    5.00/Y開始点=   15.00/幅=   20.00/高さ=   10.00/回転角=90度/"
       "レイヤーグループ1-1"},
      {"dimension has none", 70, 0, 0, 1200, 1200, {}, 1, 1, ""},
  };
  for (const DescCase& c : cases) {
    // Each case starts from an emptied model, so no element or layer carries over.
    Reset();
    const int i = AddW(1, c.kind, c.x1, c.y1, c.x2, c.y2, c.w);
    // Width and layer are not among the words AddW takes, so they are set afterwards.
    El(1, i).WidthIndex = static_cast<int8_t>(c.width);
    El(1, i).Layer = static_cast<uint8_t>(c.layer);
    EXPECT_EQ(Text(i), c.expect) << c.what;
  }
}

// The origin is subtracted before the scale is applied: (3600 - 2400) / 120 = 10 mm, times 50 is
// 500.00. The number fills eight characters, so -1000.00 fits without a blank, and a missing scale
// leaves eight blanks in its place.
TEST_F(Describe, ScaleOriginPrintRangeAndBlankValues) {
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 50;
  sheets::Doc(1).CoordOriginX = 2400;
  const int i = Add(1, 3, 3600, 0, 1200, 1200);
  EXPECT_NE(Text(i).find("[X開始点=  500.00]"), std::string::npos);
  El(1, i).X1 = 0;
  EXPECT_NE(Text(i).find("[X開始点=-1000.00]"), std::string::npos);
  sheets::Doc(1).ScaleNumerator = 0;  // no drawing scale: the values stay blank
  EXPECT_NE(Text(i).find("[X開始点=        ]  [Y開始点=        ]"), std::string::npos);
  El(1, 0) = freedata::BlankElement();
  // Element 0 of a surface is the print range, and its name replaces the usual rectangle text.
  El(1, 0).Kind = 3;
  EXPECT_EQ(Text(0), "印刷範囲");
}

// The second argument selects where the text goes. With 1 it lands on that surface's panel; with 7
// no panel changes, and the element is handed to the numeric input instead.
TEST_F(Describe, ShowsOnTheSurfacesPanelAndFollowsTheNumericInput) {
  const int i = Add(1, 1, 0, 0, 0, 1200);
  freeselect::DescribeElement(i, 1);
  EXPECT_NE(status[1].find("[垂直線]"), std::string::npos);
  int refreshed = 0;
  freeselect::Hooks.NumericInputExists = [] { return true; };
  // The hooks are set after the first call, so the count of one belongs to the second.
  freeselect::Hooks.SetupValueInput = [&] { ++refreshed; };
  status.clear();
  freeselect::DescribeElement(i, 7);
  EXPECT_TRUE(status.empty());
  EXPECT_EQ(freeselect::Selection.ValueInputElement, i);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  EXPECT_EQ(refreshed, 1);
}

// The combos use their own numbering. A width shows as its index minus one, and fixed PEN n as
// colour entry 15 + n. When the selected elements differ, the colour goes to 25, the line type to
// 5 and the width to 60.
TEST_F(Describe, ToolbarShowsWhatTheSelectionHasInCommon) {
  using freeselect::ShowSelectionInToolbar;
  const int a = Add(1, 2, 0, 0, 100, 100, 1);
  const int b = Add(1, 2, 0, 0, 100, 100, 1);
  El(1, a).Color = El(1, b).Color = 0xFF0000;  // blue
  El(1, a).LineStyle = El(1, b).LineStyle = 3;
  ShowSelectionInToolbar(1);
  EXPECT_EQ(colourCombo, 1);
  EXPECT_EQ(typeCombo, 3);
  EXPECT_EQ(widthCombo, 3);
  El(1, b).Color = 0x00FF00;
  El(1, b).LineStyle = 1;
  El(1, b).WidthIndex = 9;
  ShowSelectionInToolbar(1);
  EXPECT_EQ(colourCombo, 25);
  EXPECT_EQ(typeCombo, 5);
  EXPECT_EQ(widthCombo, 60);
  // A white filled element takes no part in the colour; a fixed pen brings its width.
  El(1, b).Kind = 103;
  El(1, b).Color = 0xFFFFFF;
  El(1, b).LineStyle = 3;
  // Pen 2 gives entry 17. Its width 7 equals the other element's own width, so the width is again
  // common and shows as 6.
  El(1, a).Color = 30000002;
  El(1, b).WidthIndex = 7;
  app::Live.FixedPenWidth[2] = 7;
  ShowSelectionInToolbar(1);
  EXPECT_EQ(colourCombo, 17);
  EXPECT_EQ(typeCombo, 3);
  EXPECT_EQ(widthCombo, 6);
  // Characters, texts and OLE containers only: black, solid, the first width.
  Reset();
  // Kinds 50 and 85 add no pen of their own, so the combos fall to their first entries and not to
  // the mixed ones.
  Add(1, 50, 0, 0, 100, 100, 1);
  Add(1, 85, 0, 0, 100, 100, 1);
  ShowSelectionInToolbar(1);
  EXPECT_EQ(colourCombo, 0);
  EXPECT_EQ(typeCombo, 0);
  EXPECT_EQ(widthCombo, 0);
  // An arbitrary colour leaves PEN1 .. PEN7 shown, not PEN8.
  Reset();
  const int c = Add(1, 2, 0, 0, 100, 100, 1);
  El(1, c).Color = 0x123456;
  // The result depends on what the combo showed before the call: 18 is PEN3 and stays, 23 is PEN8
  // and changes to 24.
  colourCombo = 18;
  ShowSelectionInToolbar(1);
  EXPECT_EQ(colourCombo, 18);
  colourCombo = 23;
  ShowSelectionInToolbar(1);
  EXPECT_EQ(colourCombo, 24);
}

// A fixed pen brings its own width, 12 shown as entry 11, so the width combo is disabled. Choosing
// a plain colour enables it again, and the width is then taken from CurrentWidth.
TEST_F(Describe, ToolbarShowsTheCurrentPenWhenNothingIsSelected) {
  app::Live.CurrentColor = 30000004;
  app::Live.FixedPenWidth[4] = 12;
  app::Live.CurrentLineStyle = 2;
  freeselect::ShowCurrentPenInToolbar();
  EXPECT_EQ(colourCombo, 19);
  EXPECT_EQ(typeCombo, 2);
  EXPECT_EQ(widthCombo, 11);
  EXPECT_FALSE(widthEnabled);
  app::Live.CurrentColor = 0x0000FF;
  app::Live.CurrentWidth = 61;
  freeselect::ShowCurrentPenInToolbar();
  EXPECT_EQ(colourCombo, 2);
  EXPECT_EQ(widthCombo, 60);
  EXPECT_TRUE(widthEnabled);
}

// These readouts follow a single picked element, and some leave a combo as it was. For this reason
// every case sets known values first: a 3 in the type combo or a 40 in the width combo afterwards
// means that it was not touched. Unlike the selection readout, PEN8 stays shown for a colour
// outside the basic ones.
TEST_F(Describe, PickedElementReadouts) {
  struct Case {
    const char* what;
    int kind;
    int32_t colour, style;
    int width;
    bool partMaking;
    int colourBefore;
    int colourAfter, typeAfter, widthAfter;  // combos before: colourBefore, 3, 40
  };
  const Case cases[] = {
      {"red line", 2, 0x0000FF, 0, 7, false, 0, 2, 0, 6},
      {"not a basic value", 2, 0x808000, 1, 1, false, 0, 24, 1, 0},
      {"not a basic value, PEN8 shown stays", 2, 0x808000, 1, 1, false, 23, 23, 1, 0},
      {"PEN8", 2, 30000008, 2, 4, false, 0, 23, 2, 3},
      {"part-making width part left out", 2, 400000255, 0, 4, true, 0, 2, 0, 3},
      {"pitch digits leave the line type", 2, 0, 12, 4, false, 5, 0, 3, 3},
      {"width 0: no width chosen", 2, 0, 0, 0, false, 0, 0, 0, 60},
      {"image: nothing changes", 99, 0x0000FF, 0, 7, false, 5, 5, 3, 40},
      {"text: nothing changes", 51, 0x0000FF, 0, 7, false, 5, 5, 3, 40},
  };
  for (const Case& c : cases) {
    Reset();
    // While a part is being made, the colour word also carries a width part: 400000255 without its
    // 400000000 is 255, red, entry 2.
    sheets::Doc(1).PartMaking = c.partMaking;
    const int i = AddW(1, c.kind, 0, 0, 100, 100, {0, 0, 0, 0, c.style, c.colour, 0}, 1);
    El(1, i).WidthIndex = static_cast<int8_t>(c.width);
    // Set after Reset and before the three calls, so the checks see only what these calls do.
    colourCombo = c.colourBefore, typeCombo = 3, widthCombo = 40;
    freeselect::ShowElementColorInToolbar(i, 1);
    freeselect::ShowElementLineTypeInToolbar(i, 1);
    freeselect::ShowElementLineWidthInToolbar(i, 1);
    EXPECT_EQ(colourCombo, c.colourAfter) << c.what;
    EXPECT_EQ(typeCombo, c.typeAfter) << c.what;
    EXPECT_EQ(widthCombo, c.widthAfter) << c.what;
  }
  // The document is shared, so the flag is put back for the tests that follow.
  sheets::Doc(1).PartMaking = false;
}

}  // namespace
