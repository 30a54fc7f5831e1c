/*
 * Appends free-drawing elements through the AddFree functions and reads the stored rows back to
 * check the kind, ordered corners, parameters and width. Elements are numbered from 1 in the order
 * they were added, so a call inserted in the middle of a test shifts the later indexes. The flags
 * on Constructors and the document settings are shared state that the calls read, so a test sets
 * them before the calls they should affect. Refused calls return false and leave the element count
 * as it was.
 */
#include "model/element_constructors.h"
#include "part_test_support.h"

namespace {

using namespace freedata;

class ConstructorsTest : public parttest::PartsTest {};

TEST_F(ConstructorsTest, LineKindsAndFlags) {
  sheets::Doc(1).WriteLayer = 7;
  ASSERT_TRUE(AddFreeLine(0, 100, 500, 100, 0, 255, 3));    // horizontal
  ASSERT_TRUE(AddFreeLine(10, 10, 10, 10, 0, 255, 3));      // zero length
  ASSERT_TRUE(AddFreeLine(0, 0, 500, 100, 0, 255, 3));
  // The same horizontal line that gave kind 1 above is now stored as kind 2, the kind of a slanted
  // line.
  Constructors.KeepLineKind = true;
  ASSERT_TRUE(AddFreeLine(0, 100, 500, 100, 0, 255, 3));
  Constructors.KeepLineKind = false;
  Constructors.ExplodeFlag = true;
  ASSERT_TRUE(AddFreeLine(0, 0, 0, 100, 0, 255, 3));
  ASSERT_TRUE(AddFreeArc(0, 0, 600, 600, 0, 0, 0, 0, 0, 1));
  ASSERT_TRUE(AddFreeCircleFill(0, 0, 10, 10, 0));
  EXPECT_EQ(Element(1).Kind, 1);
  EXPECT_EQ(Element(2).Kind, 1);
  EXPECT_EQ(Element(3).Kind, 2);
  EXPECT_EQ(Element(4).Kind, 2);
  EXPECT_EQ(Element(1).Param2, 0);
  EXPECT_EQ(Element(5).Param2, 1);
  // The arc was given zeros for all values after its box, and is stored with 360 here.
  EXPECT_EQ(Element(6).Param5, 360);
  EXPECT_EQ(Element(7).Param2, 1);
  EXPECT_EQ(Element(1).Layer, 7);
  EXPECT_EQ(Element(1).State, 0);
  EXPECT_EQ(Element(1).WidthIndex, 3);
}

TEST_F(ConstructorsTest, BoxesOrderTheirCornersAndArcsTheirKind) {
  // The corners are sorted, so X1 becomes 0 and X2 600, but the four values after them keep their
  // order. Equal sides give kind 15; the next call is one unit less high and already gives 25.
  ASSERT_TRUE(AddFreeArc(600, 600, 0, 0, 1, 2, 3, 4, 9, 2));  // square, given reversed
  ASSERT_TRUE(AddFreeArc(0, 0, 600, 599, 1, 2, 3, 4, 9, 2));
  ASSERT_TRUE(AddFreeRoundRectFill(50, 40, 10, 20, 7, 8, 0x123456));
  EXPECT_EQ(Element(1).Kind, 15);
  EXPECT_EQ(Element(1).X1, 0);
  EXPECT_EQ(Element(1).X2, 600);
  EXPECT_EQ(Element(1).Param1, 1);
  EXPECT_EQ(Element(1).Param4, 4);
  EXPECT_EQ(Element(2).Kind, 25);
  const FreeDataElement& r = Element(3);
  EXPECT_EQ(r.Kind, 104);
  EXPECT_EQ(r.X1, 10);
  EXPECT_EQ(r.Y1, 20);
  EXPECT_EQ(r.Param1, 7);
  EXPECT_EQ(r.Param3, 0x123456);
  EXPECT_EQ(r.WidthIndex, 1);
}

TEST_F(ConstructorsTest, WidthRules) {
  // The Ex form turns width 25 into 1, while the plain form below keeps 25. A width of 0 also ends
  // up as 1.
  ASSERT_TRUE(AddFreeQuadFillEx(0, 0, 1, 0, 1, 1, 0, 1, 5, 6, 25));
  ASSERT_TRUE(AddFreeQuadFill(0, 0, 1, 0, 1, 1, 0, 1, 5, 25));
  ASSERT_TRUE(AddFreeRectangleFillEx(0, 0, 1, 1, 5, 6, 0));
  ASSERT_TRUE(AddFreePointFigure(5, 6, 0, 3, 50, 9, 0));
  EXPECT_EQ(Element(1).WidthIndex, 1);
  EXPECT_EQ(Element(1).LineStyle, 5);
  EXPECT_EQ(Element(1).Color, 6);
  EXPECT_EQ(Element(2).WidthIndex, 25);
  EXPECT_EQ(Element(3).WidthIndex, 1);
  EXPECT_EQ(Element(4).Kind, 5);
  EXPECT_EQ(Element(4).Param3, 3);
  EXPECT_EQ(Element(4).Param4, 50);
  EXPECT_EQ(Element(4).WidthIndex, 1);
}

TEST_F(ConstructorsTest, PolygonAndSplineChains) {
  const int32_t quad[14] = {0, 0, 10, 0, 10, 10, 0, 10};
  ASSERT_TRUE(AddFreePolygon(quad, 0xAA, 0xBB, 3, 1, 4));
  ASSERT_EQ(Elements(), 5);
  for (int v = 1; v <= 5; ++v) {
    EXPECT_EQ(Element(v).Kind, 113);
    EXPECT_EQ(Element(v).Param1, v);
    EXPECT_EQ(Element(v).Param2, 5);
    // Four corners take five rows, the last repeating the first to close the outline. The rows
    // carry their position and the total, and the second colour is found in row 2 alone.
    EXPECT_EQ(Element(v).Param3, v == 2 ? 0xBB : 0);
  }
  EXPECT_EQ(Element(5).X1, 0);
  EXPECT_EQ(Element(5).Y1, 0);
  const int32_t pts[18] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(AddFreeSpline(pts, 0xCC, 30, 3));
  EXPECT_EQ(Elements(), 8);
  EXPECT_EQ(Element(8).Kind, 8);
  EXPECT_EQ(Element(8).Param1, 3);
  EXPECT_EQ(Element(8).WidthIndex, 1);  // above 20 becomes 1
  EXPECT_FALSE(AddFreeSpline(pts, 0xCC, 1, 0));
}

TEST_F(ConstructorsTest, AFullSlotRefusesInsteadOfOverwriting) {
  Store& st = FreeDataStore;
  st.ElementCount[1] = st.MaxFreeData - 1;  // room for one more element
  ASSERT_TRUE(AddFreeLine(1, 1, 2, 2, 0, 1, 1));
  EXPECT_EQ(st.ElementCount[1], st.MaxFreeData);
  // Taken by value, so the later comparison would notice a write to the last row.
  const FreeDataElement last = st.At(1, st.MaxFreeData);
  EXPECT_FALSE(AddFreeLine(3, 3, 4, 4, 0, 1, 1));
  EXPECT_FALSE(AddFreeRectangle(3, 3, 4, 4, 1, 1));
  EXPECT_EQ(st.At(1, st.MaxFreeData), last);  // the last row is not written
  EXPECT_EQ(Constructors.RefusedElements, 2);
  // A chain that does not fit whole is refused whole.
  st.ElementCount[1] = st.MaxFreeData - 3;
  const int32_t quad[14] = {0, 0, 10, 0, 10, 10, 0, 10};
  // Five rows are needed and three are free, so storing what fits would leave a broken chain.
  EXPECT_FALSE(AddFreePolygon(quad, 1, 2, 1, 0, 4));
  EXPECT_EQ(st.ElementCount[1], st.MaxFreeData - 3);
  // Not a work surface: nothing is written and nothing counted as refused.
  st.ReceivingSurface = 5;
  EXPECT_FALSE(AddFreeLine(0, 0, 1, 1, 0, 1, 1));
  st.ReceivingSurface = 0;
  EXPECT_FALSE(AddFreeLine(0, 0, 1, 1, 0, 1, 1));
  EXPECT_EQ(Constructors.RefusedElements, 7);  // 2 lines and the 5 vertices
}

TEST_F(ConstructorsTest, Characters) {
  sheets::Doc(1).BlockTextFontCode = 96;
  ASSERT_TRUE(AddFreeBlockChar(240, 400, 0xFF0000, 'A'));
  ASSERT_TRUE(AddFreeSymbolChar(0, 0, 180, 400, 270, 1, 255, 92, 130, 113));
  EXPECT_EQ(Element(1).Kind, 50);
  // The sizes 240 and 400 come back doubled. In a character row LineStyle holds the colour and
  // Color holds the font code.
  EXPECT_EQ(Element(1).X2, 480);
  EXPECT_EQ(Element(1).Y2, 800);
  EXPECT_EQ(Element(1).Param2, 'A');
  EXPECT_EQ(Element(1).LineStyle, 0xFF0000);
  EXPECT_EQ(Element(1).Color, 96);
  EXPECT_EQ(Element(2).Param1, 130);
  EXPECT_EQ(Element(2).Param2, 113);
  EXPECT_EQ(Element(2).Param3, 1);
  EXPECT_EQ(Element(2).Param4, 270);
  EXPECT_EQ(Element(2).Param5, 255);
  EXPECT_EQ(Element(2).Color, 92);
}

}  // namespace
