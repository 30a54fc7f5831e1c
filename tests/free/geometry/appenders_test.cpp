// Appending elements from code: fields, text slots, fonts, the undo
// record, the drawing call, the modified flag and the refusals.
#include "free/block_mode/placement.h"
#include "block/target_canvases.h"
#include "free/render/element_render.h"
#include "platform/canvas.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "free/geometry/appenders.h"
#include "model/text_table.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using namespace freegeom;
using freedata::FreeDataStore;

// Gives a test an empty element store, text table and undo store, with surface 2 current and
// window2 as its target canvas. An append that names no surface therefore lands on surface 2, and
// its drawing can be compared pixel by pixel.
class Appenders : public ::testing::Test {
 protected:
  void SetUp() override {
    freedata::AllocateStore(100000);
    freedata::InitTextTable();
    undo::AllocateUndoStore(100000);
    freeinput::Free = freeinput::FreeModeState{};
    for (int s = 1; s <= 4; ++s) sheets::Doc(s) = sheets::SurfaceDocument{};
    sheets::Surfaces.CurrentSurface = 2;
    // Window 2 shows what is drawn on it.
    sheets::View(2) = sheets::SheetView{};
    // At ten sheet units a pixel the 200 by 150 window shows 2000 by 1500 units, so test
    // coordinates have to stay small to be visible.
    sheets::View(2).ZoomDivisor = 10;
    sheets::View(2).ClientWidth = 200;
    sheets::View(2).ClientHeight = 150;
    block::TargetCanvases.Sheet[2] = &window2;
  }
  void TearDown() override {
    // The target table is global and holds a bare pointer to window2, so it is cleared before the
    // fixture object and its canvas go away.
    block::TargetCanvases.Sheet[2] = nullptr;
    block::BlockCursor = block::BlockCursorCell{};
    sheets::Surfaces.CurrentSurface = 1;
    undo::FreeUndoStore();
    freedata::FreeStore();
  }
  // The count is the index of the next free element, as elements start at 1: an empty surface
  // gives 1, and 2 after one append.
  static int Count(int s) { return FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  static const freedata::FreeDataElement& El(int s, int i) { return FreeDataStore.At(s, i); }
  // UndoTop works the same way: 1 means no record, and the newest record is at UndoTop - 1.
  static int UndoTop() { return undo::UndoStore.UndoTop; }

  // What window 2 shows, and what it shows when only element e is drawn.
  QImage Shown() const { return window2.Image(); }
  // Puts a fresh canvas in place of window2 while e is drawn, then puts window2 back so later
  // appends still reach it. The deep copy keeps the pixels alive after the local canvas is
  // destroyed.
  QImage OnlyDrawn(int e) {
    gdi::ImageCanvas fresh(200, 150);
    block::TargetCanvases.Sheet[2] = &fresh;
    freerender::DrawFreeElement(2, e, 1, 1);
    block::TargetCanvases.Sheet[2] = &window2;
    return fresh.Image().copy();
  }
  gdi::ImageCanvas window2{200, 150};
  const QImage blank = gdi::ImageCanvas(200, 150).Image().copy();
};

TEST_F(Appenders, ShapesAreWrittenDrawnRecordedAndCounted) {
  // The append has to overwrite the whole row: the stale 5 must come out as State 0 below.
  FreeDataStore.At(2, 1).State = 5;  // whatever the row held before
  // After the kind come the two corners, Param1 to Param4, colour, Param5, line style, width
  // index, layer and group. X2 = 5 lies left of X1 = 10 on purpose, to show that corners are
  // stored as given.
  ASSERT_TRUE(AppendFreeShapeEx(81, 10, 20, 5, 40, 1, 2, 3, 4, 0x00FF00, 45, 100, 3, 7, 12));
  const freedata::FreeDataElement& e = El(2, 1);
  EXPECT_EQ(e.Kind, 81);
  EXPECT_EQ(std::tuple(e.X1, e.Y1, e.X2, e.Y2), std::tuple(10, 20, 5, 40));  // no corner ordering
  EXPECT_EQ(std::tuple(e.Param1, e.Param2, e.Param3, e.Param4), std::tuple(1, 2, 3, 4));
  EXPECT_EQ(std::tuple(e.Color, e.Param5, e.LineStyle, int(e.WidthIndex), int(e.Layer), e.GroupNo, int(e.State)),
            std::tuple(0x00FF00, 45, 100, 3, 7, 12, 0));
  EXPECT_EQ(Count(2), 2);
  EXPECT_TRUE(sheets::Doc(2).Modified);
  EXPECT_EQ(Shown(), OnlyDrawn(1));
  // Without this check the comparison above would also pass if neither canvas had been drawn on.
  EXPECT_NE(Shown(), blank);
  ASSERT_EQ(UndoTop(), 2);
  const undo::UndoRecord& r = undo::UndoStore.Record(1);
  EXPECT_EQ(std::tuple(int(r.Subject), r.GroupId, int(r.Op), int(r.Surface)),
            std::tuple(1, undo::UndoStore.UndoGroupId, int(undo::OpElementAdded), 2));
  // The record keeps a full copy of the element as it was appended.
  EXPECT_EQ(undo::UndoCopy(1), e);
  EXPECT_EQ(undo::UndoStore.UndoGroupId, 1);  // the caller decides what one undo takes back

  // The plain form leaves Param1..Param4 at 0; a surface left over from a
  // conversion becomes surface 1.
  sheets::Surfaces.CurrentSurface = 8;
  ASSERT_TRUE(AppendFreeShape(1, 0, 0, 1200, 0, 0, 0, 110, 1, 1, 0));
  EXPECT_EQ(sheets::Surfaces.CurrentSurface, 1);
  EXPECT_EQ(El(1, 1).LineStyle, 110);
  EXPECT_EQ(El(1, 1).Param1, 0);

  // With ten elements selected the append has no undo record of its own.
  freeinput::Free.SelectedCount = 10;
  ASSERT_TRUE(AppendFreeShape(1, 0, 0, 1200, 0, 0, 0, 0, 1, 1, 0));
  // The two earlier appends left UndoTop at 3, and this third one does not move it.
  EXPECT_EQ(UndoTop(), 3);
}

TEST_F(Appenders, AFullSlotOrABadByteRefusesTheAppend) {
  const int max = FreeDataStore.MaxFreeData;
  // A count equal to MaxFreeData means full. The last append that fits writes index max - 1 and
  // raises the count to max, so row max is never filled by an append.
  FreeDataStore.ElementCount[2] = max;
  // Row max is where an append without the limit check would write, so it is kept for comparison.
  const freedata::FreeDataElement before = El(2, max);
  EXPECT_FALSE(AppendFreeShape(2, 0, 0, 10, 10, 0, 0, 0, 1, 1, 0));
  EXPECT_FALSE(AppendFreeText(0, 0, 10, 96, 0, 0, "\x82\xa0"));
  EXPECT_FALSE(StoreFreeElementFields(2, 1, 3, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0));
  EXPECT_EQ(El(2, max), before);
  EXPECT_EQ(Count(2), max);
  EXPECT_EQ(Shown(), blank);
  EXPECT_EQ(UndoTop(), 1);
  EXPECT_FALSE(sheets::Doc(2).Modified);
  // One element short of full the append is still counted.
  FreeDataStore.ElementCount[2] = max - 1;
  EXPECT_TRUE(AppendFreeShape(2, 0, 0, 10, 10, 0, 0, 0, 1, 1, 0));
  EXPECT_EQ(Count(2), max);

  FreeDataStore.ElementCount[2] = 1;
  // Fields stored in a byte are checked before anything is written: kind 256, width index 128 and
  // layer -1 do not fit, and the count stays at 1.
  EXPECT_FALSE(AppendFreeShape(256, 0, 0, 10, 10, 0, 0, 0, 1, 1, 0));
  EXPECT_FALSE(AppendFreeShape(2, 0, 0, 10, 10, 0, 0, 0, 128, 1, 0));
  EXPECT_FALSE(AppendFreeShape(2, 0, 0, 10, 10, 0, 0, 0, 1, -1, 0));
  EXPECT_EQ(Count(2), 1);
}

TEST_F(Appenders, TextsTakeTheirOwnSlots) {
  // Font 1096 is split into code 96 in Param2 and style 1, vertical, in Param5. Layer 1 and colour
  // 0 are set by the append itself, as there is no argument for them.
  ASSERT_TRUE(AppendFreeText(1200, 2400, 12, 1096, 30, 4, "\x82\xa0\x82\xa2"));
  ASSERT_TRUE(AppendFreeText(0, 0, 8, 1000, 0, 0, "B"));
  const freedata::FreeDataElement& a = El(2, 1);
  const freedata::FreeDataElement& b = El(2, 2);
  EXPECT_EQ(a.Kind, 51);
  EXPECT_EQ(std::tuple(a.Param1, a.Param2, a.Param3, a.Param4, a.Param5), std::tuple(1, 96, 1200, 2, 1));
  EXPECT_EQ(std::tuple(a.LineStyle, int(a.WidthIndex), int(a.Layer), a.Color), std::tuple(30, 4, 1, 0));
  // Measured: the vertical text's column runs down from its corner and its
  // lines leftwards.
  EXPECT_EQ(std::tuple(a.X1, a.Y1, a.X2, a.Y2), std::tuple(1200, 2400, 480, 4040));
  EXPECT_EQ(freedata::TextTable.At(1, 2), "\x82\xa0\x82\xa2");
  EXPECT_EQ(b.Param1, 2);
  EXPECT_EQ(freedata::TextTable.UsedCount[2], 2);
  EXPECT_GT(b.X2, b.X1);
  EXPECT_EQ(UndoTop(), 3);
  // Font codes outside the table, 1,000 among them, become 96.
  struct Case {
    // 615 is the highest code kept and 616 falls back to 96. Above 1,000 the style is 1 and the
    // rest is the code: 1615 gives 615, while 2000 leaves 1,000, which is out of range and gives
    // 96. Exactly 1000 keeps style 0.
    int font, code, style;
  } cases[] = {{1000, 96, 0}, {615, 615, 0}, {1615, 615, 1}, {-1, 96, 0}, {616, 96, 0}, {2000, 96, 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(AppendFreeText(0, 0, 8, c.font, 0, 0, "x"));
    const freedata::FreeDataElement& e = El(2, Count(2) - 1);
    EXPECT_EQ(e.Param2, c.code) << c.font;
    EXPECT_EQ(e.Param5, c.style) << c.font;
  }
  // An empty text appends nothing and takes no slot.
  const int count = Count(2);
  EXPECT_FALSE(AppendFreeText(0, 0, 8, 96, 0, 0, ""));
  EXPECT_EQ(Count(2), count);
  // Eight texts so far fill slots 1 to 8 and elements 1 to 8, so count is 9 and also names the
  // next free text slot.
  EXPECT_EQ(freedata::TextTable.Used(count, 2), 0);
  // The surface's count of texts is its highest slot in use up to the last
  // usable one, whatever the other surfaces hold.
  for (int t = 1; t <= freedata::LastTextSlot; ++t) freedata::TextTable.Used(t, 3) = 1;
  freedata::TextTable.Used(4093, 2) = 1;
  ASSERT_TRUE(AppendFreeText(0, 0, 8, 96, 0, 0, "y"));
  EXPECT_EQ(freedata::TextTable.UsedCount[2], 4093);
  freedata::TextTable.LastUsableSlot = 4000;
  // "y" took slot 9 and "z" takes 10. With the limit at 4000 the mark at 4093 no longer counts, so
  // the used count drops to 10, which is count + 1.
  ASSERT_TRUE(AppendFreeText(0, 0, 8, 96, 0, 0, "z"));
  EXPECT_EQ(freedata::TextTable.UsedCount[2], El(2, Count(2) - 1).Param1);
  EXPECT_EQ(freedata::TextTable.UsedCount[2], count + 1);
}

TEST_F(Appenders, WithoutAFreeTextSlotTheTextIsRefused) {
  for (int t = 1; t <= freedata::LastTextSlot; ++t) freedata::TextTable.Used(t, 2) = 1;
  // One free slot far up shows that the search covers the whole table; once "a" has it, "b" finds
  // none.
  freedata::TextTable.Used(4321, 2) = 0;
  ASSERT_TRUE(AppendFreeText(0, 0, 8, 96, 0, 0, "a"));
  EXPECT_EQ(El(2, 1).Param1, 4321);
  EXPECT_FALSE(AppendFreeText(0, 0, 8, 96, 0, 0, "b"));
  EXPECT_EQ(Count(2), 2);
  // Slot 0 is not a text slot, so a failed search must leave it untouched.
  EXPECT_EQ(freedata::TextTable.At(0, 2), "");
  EXPECT_EQ(freedata::TextTable.Used(0, 2), 0);
}

TEST_F(Appenders, TextsAtTheBlockOfTheLastPlacement) {
  // The offsets are added to the block's corner at 1200 units a block: 3 * 1200 + 650 = 4250 and 5
  // * 1200 + 920 = 6920.
  block::BlockCursor = {3, 5, 0};
  ASSERT_TRUE(AppendFreeTextAtBlock(650, 920, 10, 1, 90, "T"));
  const freedata::FreeDataElement& e = El(2, 1);
  EXPECT_EQ(std::tuple(e.X1, e.Y1), std::tuple(4250, 6920));
  // The font argument here is an offset from 96, so 1 is stored as 97 and 0 as 96.
  EXPECT_EQ(std::tuple(e.Param2, e.Param5, int(e.WidthIndex), e.LineStyle), std::tuple(97, 0, 0, 90));
  ASSERT_TRUE(AppendFreeTextAtBlock(0, 0, 10, 0, 0, "U"));
  EXPECT_EQ(El(2, 2).Param2, 96);
}

TEST_F(Appenders, StoredFieldsOnlyWriteAndCount) {
  // The surface comes first, then state and kind. Layer precedes width index here, the reverse of
  // AppendFreeShapeEx, so 12 is the layer and -3 the width index, which may be negative.
  ASSERT_TRUE(StoreFreeElementFields(6, 1, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -3, 14));
  const freedata::FreeDataElement& e = El(6, 1);
  EXPECT_EQ(std::tuple(int(e.State), int(e.Kind), e.X1, e.Y2, e.Param4, e.Color, e.Param5, e.LineStyle, int(e.Layer),
                       int(e.WidthIndex), e.GroupNo),
            std::tuple(1, 3, 1, 4, 8, 9, 10, 11, 12, -3, 14));
  EXPECT_EQ(Count(6), 2);
  EXPECT_EQ(sheets::Surfaces.CurrentSurface, 2);
  EXPECT_EQ(Shown(), blank);
  EXPECT_EQ(UndoTop(), 1);
  // Surfaces 1 to 6 are the valid range, so both neighbours are refused. State 200 in the next
  // check does not fit its signed byte.
  for (int slot : {0, 7}) EXPECT_FALSE(StoreFreeElementFields(slot, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0));
  EXPECT_FALSE(StoreFreeElementFields(1, 200, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0));
  EXPECT_EQ(Count(1), 1);
}

}  // namespace
