#include "free/block_mode/block_text.h"
#include "free/sheet/sheet_repaint.h"
#include "sheets/sheet_controller.h"
#include "block_fixture.h"

#include <functional>

using namespace block;
using blocktest::BlockTest;

namespace {

class BlockText : public BlockTest {
 protected:
  // Click in the character box (pos, line) of cell (col, row) at divisor 30.
  void Click(int col, int row, int pos, int line) { PlaceBlockTextCaret(1, col * 40 + pos * 8 + 1, row * 40 + line * 13 + 1); }
  void Type(const std::string& t) { TypeBlockText(1, t); }
};

}  // namespace

TEST_F(BlockText, TypingCrossesIntoTheNextCell) {
  Click(3, 4, 0, 0);
  EXPECT_EQ(Caret.CaretIndex, 0);
  EXPECT_EQ(Caret.CaretShown, 1);
  Type("ABCDEF");
  EXPECT_EQ(Text(3, 4), "ABCDE          ");
  EXPECT_EQ(Text(4, 4), "F              ");
  EXPECT_EQ(Caret.CaretColumn, 4);
  EXPECT_EQ(Caret.CaretIndex, 1);
  EXPECT_GE(UsedExtent(1).Column, 4);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  // The marks are stored as typed.
  Type("!");
  EXPECT_EQ(Text(4, 4)[1], '!');
}

TEST_F(BlockText, EnterReturnsBelowTheAnchor) {
  Click(3, 4, 2, 0);
  Type("x");
  BlockTextNewLine(1);
  EXPECT_EQ(Caret.CaretIndex, 7);
  BlockTextNewLine(1);
  EXPECT_EQ(Caret.CaretIndex, 12);
  BlockTextNewLine(1);
  EXPECT_EQ(Caret.CaretRow, 5);
  EXPECT_EQ(Caret.CaretIndex, 2);
  EXPECT_EQ(Caret.CaretPixelX, 3 * 40 + 2 * 8);
  EXPECT_EQ(Caret.CaretPixelY, 5 * 40);
}

TEST_F(BlockText, BackspaceAndArrowsStopAtTheGrid) {
  SetText(2, 0, "abcdefghij     ");
  Click(3, 0, 0, 1);  // index 5 of cell (3, 0)
  MoveBlockTextCaret(1, 5);
  EXPECT_EQ(Caret.CaretColumn, 2);
  EXPECT_EQ(Caret.CaretIndex, 9);
  EXPECT_EQ(Text(2, 0), "abcdefghi      ");
  // Backspace at the start of a line in column 0 does nothing.
  Click(0, 0, 0, 0);
  MoveBlockTextCaret(1, 5);
  EXPECT_EQ(Caret.CaretIndex, 0);
  EXPECT_EQ(Caret.CaretColumn, 0);
  // Right in column 160 does nothing, also within the cell; down in row 112 likewise.
  sheets::View(1).ScrollColumn = 155;
  sheets::View(1).ScrollRow = 110;
  Click(5, 2, 1, 2);  // cell (160, 112), index 11
  ASSERT_EQ(Caret.CaretColumn, 160);
  MoveBlockTextCaretByKey(1, 1);
  EXPECT_EQ(Caret.CaretIndex, 11);
  MoveBlockTextCaretByKey(1, 3);
  EXPECT_EQ(Caret.CaretIndex, 11);
  EXPECT_EQ(Caret.CaretRow, 112);
  MoveBlockTextCaretByKey(1, 4);
  EXPECT_EQ(Caret.CaretIndex, 6);
  // A click beyond the grid is ignored.
  Click(6, 0, 0, 0);
  EXPECT_EQ(Caret.CaretColumn, 160);
}

TEST_F(BlockText, TwoByteCharactersNeverSplitAcrossALine) {
  Click(1, 1, 3, 0);
  Type("\x8a\xbf");  // 漢 at positions 3 and 4
  EXPECT_EQ(Text(1, 1).substr(0, 5), std::string("   \x8a\xbf"));
  EXPECT_EQ(Caret.CaretColumn, 2);
  EXPECT_EQ(Caret.CaretIndex, 0);
  Click(1, 2, 4, 0);
  Type("a\x8e\x9a");  // 'a' at 4, then 字 moves on to the next cell
  EXPECT_EQ(Text(1, 2)[4], 'a');
  EXPECT_EQ(Text(2, 2).substr(0, 2), std::string("\x8e\x9a"));
  Click(1, 3, 4, 0);
  Type("\x8e\x9a");  // starts at the last position: a blank first
  EXPECT_EQ(Text(1, 3)[4], ' ');
  EXPECT_EQ(Text(2, 3).substr(0, 2), std::string("\x8e\x9a"));
  EXPECT_EQ(Caret.CaretIndex, 2);
}

TEST_F(BlockText, CaretIsAnXorBoxAndDivisor50StepsFivePixels) {
  RepaintSheet(1, 300, 400);
  const QImage before = canvas->Image().copy();
  Click(1, 1, 0, 0);
  EXPECT_NE(canvas->Image(), before);
  DrawBlockTextCaret(1, false);
  EXPECT_EQ(canvas->Image(), before);

  blocktest::SetView(1, 50);  // 24-pixel blocks
  PlaceBlockTextCaret(1, 24 * 2 + 1, 1);
  Caret.CaretShown = 1;
  const int x0 = Caret.CaretPixelX;
  for (int i = 0; i < 4; ++i) MoveBlockTextCaretByKey(1, 1);
  EXPECT_EQ(Caret.CaretPixelX, x0 + 20);
  MoveBlockTextCaretByKey(1, 1);
  EXPECT_EQ(Caret.CaretPixelX, x0 + 24);
  EXPECT_EQ(Caret.CaretColumn, 3);

  SetBlockTextCaretColor(gdi::Rgb(255, 0, 0));
  EXPECT_EQ(static_cast<uint32_t>(CaretColor()), gdi::Rgb(0, 255, 255));
}

// After the view moves (wheel zoom, arrow scroll, the scroll bars, Home)
// the caret is drawn afresh at its cell; the next key takes it away there,
// so typing on leaves only the caret at its new place.
TEST_F(BlockText, TypingAfterTheViewMovedLeavesOneCaret) {
  struct Case {
    const char* name;
    std::function<void()> move;
    std::function<void()> key;
  };
  const Case cases[] = {
      {"zoom, then a letter", [] { sheets::ZoomSheetAt(1, 100, 60, 1); }, [] { TypeBlockText(1, "C"); }},
      {"scroll, then a letter", [] { sheets::ScrollSheet(1, 11); }, [] { TypeBlockText(1, "C"); }},
      {"zoom, then the right arrow", [] { sheets::ZoomSheetAt(1, 100, 60, 2); },
       [] { MoveBlockTextCaretByKey(1, 1); }},
      {"zoom, then Enter", [] { sheets::ZoomSheetAt(1, 100, 60, 1); }, [] { BlockTextNewLine(1); }},
      {"zoom, then Backspace", [] { sheets::ZoomSheetAt(1, 100, 60, 1); }, [] { MoveBlockTextCaret(1, 5); }},
      {"scroll bar, then Backspace", [] { sheets::HorzScrollBarChanged(1, 2); }, [] { MoveBlockTextCaret(1, 5); }},
      // Home with the scroll bars already at 0: no bar event redraws the caret.
      {"back to the origin, then a letter", [] { sheets::ScrollSheetToOrigin(1, 1, 1, 1); },
       [] { TypeBlockText(1, "C"); }},
      // A new sheet background repaints every open sheet.
      {"every sheet repainted, then a letter",
       [] {
         sheets::Doc(1).FileOpen = true;
         sheets::RepaintOpenSheets();
         sheets::Doc(1).FileOpen = false;
       },
       [] { TypeBlockText(1, "C"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitBlockGrids();
    Caret = CaretState{};
    blocktest::SetView(1, 30);
    BlockMode.BlockTextMode = true;
    RepaintSheet(1, 300, 400);
    Click(2, 1, 0, 0);
    Type("AB");
    c.move();
    c.key();
    // What the window shows is the sheet as drawn afresh with the caret on it.
    const QImage shown = canvas->Image().copy();
    RepaintSheet(1, 300, 400);
    DrawBlockTextCaret(1, true);
    EXPECT_EQ(shown, canvas->Image());
  }
  BlockMode.BlockTextMode = false;
}

TEST_F(BlockText, UnicodeInputBecomesCp932OrIsRefused) {
  Click(1, 1, 0, 0);
  TypeBlockTextUnicode(1, QStringLiteral("a漢\U0001F600b"));
  EXPECT_EQ(Text(1, 1).substr(0, 4), std::string("a\x8a\xbf") + "b");
}
