// Splitting a paragraph text into character elements, and the text slots.
#include "text/text_hooks.h"
#include "model/app_state.h"
#include "platform/message_box.h"
#include "support/test_env.h"
#include "model/undo_store.h"
#include "free/text_edit/text_editor.h"
#include "free/text_edit/text_splitting.h"
#include "model/free_mode_state.h"
#include "text_fixture.h"

namespace texttest {
namespace {

class SplitTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // The undo store is shared by the tests and kept once allocated; splitting writes its records
    // into it.
    if (undo::UndoStore.records.empty()) undo::AllocateUndoStore(freedata::kMinFreeData);
    app::App.UndoWorkFolder = testenv::ScratchDir("text_undo");
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).WriteLayer = 1;
  }
};

TEST_F(SplitTest, CellsOfHalfWidthCharactersAndBlanks) {
  // Size 10: H = 704 x 60 div 100 = 422.
  AddText("ab", 1000, 2000, 704);
  // Each half-width cell is half as wide as it is high: 422 / 2 = 211, so the cells run from 1000
  // to 1211 and from 1211 to 1422.
  std::vector<text::SplitCharacter> c = text::SplitCells(1, 1);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(std::vector<int>({c[0].left, c[0].right, c[0].top, c[0].bottom}), std::vector<int>({1000, 1211, 2000, 2422}));
  EXPECT_EQ(std::vector<int>({c[1].left, c[1].right}), std::vector<int>({1211, 1422}));
  AddText("a b", 1000, 2000, 704);
  c = text::SplitCells(1, 1);
  ASSERT_EQ(c.size(), 2u) << "a blank makes no element";
  // The blank still takes up its 211 units: b starts at 1000 + 2 x 211 = 1422.
  EXPECT_EQ(c[1].left, 1422);
}

TEST_F(SplitTest, SplitMakesCharactersDeletesTheTextAndOneUndoRecord) {
  // Whatever was selected when the editor opened (nothing, or the text
  // counted with another element), the text alone goes.
  for (int style : {0, 1}) {
    freeinput::Free.SelectedCount = style == 0 ? 0 : 2;
    // AddText sets the count back to 2 on each pass, so the two characters land in rows 2 and 3
    // both times and the count ends at 4.
    freedata::FreeDataElement& e = AddText(S("（a"), 1000, 2000, 704, 3, style + 110);
    e.Color = 0x00FF00;
    freeedit::Edit.EditedTextElement = 1;
    const int top = undo::UndoStore.UndoTop;
    ASSERT_TRUE(text::SplitEditedText());
    freedata::Store& st = freedata::FreeDataStore;
    EXPECT_TRUE(st.At(1, 1).Deleted());
    ASSERT_EQ(st.ElementCount[1], 4);
    const freedata::FreeDataElement& k = st.At(1, 2);
    EXPECT_EQ(k.Kind, 50);
    // The two bytes of the full-width bracket, lead byte first.
    EXPECT_EQ(k.Param1, 0x81);
    EXPECT_EQ(k.Param2, 0x69);
    EXPECT_EQ(k.Param4, 270) << "turned in horizontal as in vertical text";
    EXPECT_EQ(k.Param3, 11);
    // Color holds 96, the number AddText put in the text's Param2, and the text's own colour is
    // found in Param5.
    EXPECT_EQ(k.Color, 96);
    EXPECT_EQ(k.Param5, 0x00FF00);
    EXPECT_EQ(st.At(1, 3).Param4, 0);
    EXPECT_EQ(st.At(1, 3).State, 0);
    // The text's delete record, then one record for all the characters.
    ASSERT_EQ(undo::UndoStore.UndoTop, top + 2);
    // UndoTop is the next free record, so the first new one is at `top`. The deletion comes first;
    // undoing backwards takes the characters away before the text returns.
    EXPECT_EQ(undo::UndoStore.Record(top).Op, 10);
    EXPECT_EQ(undo::UndoStore.Record(top + 1).Op, undo::OpSnapAppended);
  }
}

TEST_F(SplitTest, RefusedWhenTheCellsPassTheLimitsAndTheTextKept) {
  // The cells would end at 899900 + 211 = 900111 and at 900322, past the limit. A refusal must
  // leave the text in place and add no row.
  freedata::FreeDataElement& e = AddText("ab", 899900, 2000, 704);
  freeedit::Edit.EditedTextElement = 1;
  EXPECT_FALSE(text::SplitEditedText());
  EXPECT_FALSE(e.Deleted());
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], 2);
}

TEST_F(SplitTest, CopyTextEntryTakesTheFirstFreeSlotOrRefuses) {
  AddText("abc");
  freedata::Store& st = freedata::FreeDataStore;
  // Slot 1 of surface 2 is taken, so the copy goes to slot 2 and the target element's Param1 is
  // changed to match; the source keeps its own slot.
  freedata::TextTable.Used(1, 2) = 1;
  st.At(2, 5).Kind = 51;
  ASSERT_TRUE(text::CopyTextEntryToWindow(1, 2, 1, 5));
  EXPECT_EQ(st.At(2, 5).Param1, 2);
  EXPECT_EQ(freedata::TextTable.At(2, 2), "abc");
  EXPECT_EQ(st.At(1, 1).Param1, 1);
  EXPECT_EQ(freedata::TextTable.At(1, 1), "abc");
  EXPECT_EQ(freedata::TextTable.UsedCount[2], 2);
  for (int k = 1; k <= freedata::LastTextSlot; ++k) freedata::TextTable.Used(k, 3) = 1;
  int asked = 0;
  plat::SetMessageResponder([&](const plat::MessageRequest&) { return ++asked, plat::MbAnswer::Ok; });
  EXPECT_FALSE(text::CopyTextEntryToWindow(1, 3, 1, 5));
  EXPECT_EQ(asked, 1);
  plat::SetMessageResponder({});
  // SetUp clears only slots 0 to 20, so any filled beyond that would stay taken for later tests.
  for (int k = 1; k <= freedata::LastTextSlot; ++k) freedata::TextTable.Used(k, 3) = 0;
}

// The paragraph text tool is taken as the palette takes a tool: a figure
// half entered with another tool is given up first.
TEST_F(SplitTest, TheParagraphToolGivesUpAFigureHalfEntered) {
  struct Case {
    int tool, step;
  } cases[] = {{2, 1}, {10, 1}, {51, 0}};
  for (const Case& c : cases) {
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = c.tool;
    freeinput::Free.InputStep = c.step;
    ASSERT_TRUE(text::BeginFreeTextTool()) << c.tool;
    EXPECT_EQ(freeinput::Free.InputStep, 0) << c.tool;
    EXPECT_EQ(freeinput::FreeToolCode, 51) << c.tool;
    EXPECT_TRUE(freeinput::Free.ParagraphText) << c.tool;
    text::EndTextEdit();
  }
  // SetUp renews Free but not these two globals, so they are put back here.
  freeinput::FreeModeFlag = 0;
  freeinput::FreeToolCode = 0;
  freeinput::Free = freeinput::FreeModeState{};
}

}  // namespace
}  // namespace texttest
