// Block text typed into a sheet window of the running program, by key text
// and by input-method commits: two-byte characters stay whole in the grid,
// on the screen, through the caret keys, Backspace and a save and reopen;
// Escape types nothing; the typing of an entry is one undo step.
#include "app/document/close_document.h"
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/block_cell.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/ui/parts_box.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "sheets/char_keyboard.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <QInputMethodQueryEvent>

#include <functional>

#include <gtest/gtest.h>

namespace {

class BlockTextWindow : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    path = scratch + "/plan.kv2";
    testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    w = sheets::SheetForm(1);
    w->setGeometry(300, 200, 900, 700);
    w->show();
    w->activateWindow();
    if (w->windowHandle()) w->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->setFocus();
    screentest::Settle();
    bp = sheets::View(1).BlockPixels;
  }
  void TearDown() override {
    block::CancelBlockTools();
    OpenDrawingFixture::TearDown();
  }

  // A click on character position `index` of cell (column, row), scrolled
  // view at its origin.
  void ClickText(int column, int row, int index) {
    const sheets::SheetView& v = sheets::View(1);
    const int w5 = block::CaretStepWidth(v.ZoomDivisor), h3 = (1200 / v.ZoomDivisor) / 3;
    const QPoint at((column - v.ScrollColumn) * bp - v.OriginFracX + (index % 5) * w5 + 1,
                    (row - v.ScrollRow) * bp - v.OriginFracY + (index / 5) * h3 + 1);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
  }
  // Typed as the keyboard gives it: one key event per character.
  void KeyText(const QString& text) {
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &release);
    }
  }
  // Typed as an input method gives it: the whole text in one commit.
  void Commit(const QString& text) { imtest::Commit(w, text); }
  // The main window's undo button, as the user clicks it.
  static void Undo() { QTest::mouseClick(app::Windows.Form1->UndoToolButton, Qt::LeftButton); }
  static std::string Cell(int column, int row) {
    const block::CellText& t = block::BlockGrid().Text(1, column, row);
    return std::string(t.data(), t.size());
  }
  // The screen, the caret taken away, equals a full repaint of the sheet.
  void ExpectScreenIsTheRepaint(const std::string& what) {
    SCOPED_TRACE(what);
    if (block::Caret.CaretShown) block::DrawBlockTextCaret(block::BlockMode.RegionSurface, false);
    w->update();
    const QImage typed = screentest::Shown(w);
    EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    w->update();
    const QImage fresh = screentest::Shown(w);
    // A typed character is drawn on a paper box that covers the cell's grid
    // mark until the cell is repainted; every other pixel is the repaint's.
    const QRgb grid = gdi::ToQColor(block::GridColor()).rgb() | 0xFF000000u;
    const QRgb paper = gdi::ToQColor(block::PaperColor()).rgb() | 0xFF000000u;
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x) {
        const QRgb a = typed.pixel(x, y) | 0xFF000000u, b = fresh.pixel(x, y) | 0xFF000000u;
        if (a == b || (a == paper && b == grid)) continue;
        if (differ++ == 0) first = QPoint(x, y);
      }
    EXPECT_EQ(differ, 0) << "first at " << first.x() << "," << first.y();
    if (block::Caret.CaretShown) block::DrawBlockTextCaret(block::BlockMode.RegionSurface, true);
  }

  QString path;
  sheets::TActForm* w = nullptr;
  int bp = 40;
};

std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }
std::string Padded(const std::string& s) { return s + std::string(15 - s.size(), ' '); }

// What is typed at which position, and what the cell and the next one hold.
struct TypedCase {
  const char* name;
  const char* text;  // UTF-8
  int index;         // caret position clicked
  const char* cell;  // the cell's first line(s), UTF-8, before the padding
  const char* next;  // the next cell
};
const TypedCase kTyped[] = {
    {"all kanji", "電灯盤", 0, "電灯 ", "盤"},
    {"mixed", "A電B灯", 0, "A電B ", "灯"},
    {"trail bytes 0x5C and 0x7C", "表ポソ", 0, "表ポ ", "ソ"},
    {"line ends at the last position", "電灯x", 1, " 電灯", "x"},
    {"second line", "配線", 5, "     配線", ""},
};

TEST_F(BlockTextWindow, TwoByteCharactersStayWholeByKeysAndInputMethod) {
  block::StartBlockText();
  int row = 1;
  enum class Way { Keys, Commit, Compose };
  for (const Way way : {Way::Keys, Way::Commit, Way::Compose}) {
    for (const TypedCase& c : kTyped) {
      const std::string what = std::string(c.name) + (way == Way::Keys     ? " (keys)"
                                                      : way == Way::Commit ? " (input method)"
                                                                           : " (composed, then committed)");
      SCOPED_TRACE(what);
      ClickText(2, row, c.index);
      if (way == Way::Keys) {
        KeyText(QString::fromUtf8(c.text));
      } else {
        if (way == Way::Compose) {
          // What is being composed types nothing yet.
          const std::string before = Cell(2, row);
          imtest::Compose(w, QString::fromUtf8("へんかんちゅう"));
          EXPECT_EQ(Cell(2, row), before);
        }
        Commit(QString::fromUtf8(c.text));
      }
      EXPECT_EQ(Cell(2, row), Padded(Cp(c.cell)));
      EXPECT_EQ(Cell(3, row), Padded(Cp(c.next)));
      ExpectScreenIsTheRepaint(what);
      row += 1;
    }
  }
  block::CancelBlockTools();

  // Saved and opened again, the cells hold the same bytes.
  std::vector<std::string> before;
  for (int r = 1; r < row; ++r) before.push_back(Cell(2, r) + Cell(3, r));
  files::SaveDocument();
  ASSERT_FALSE(sheets::Doc(1).Modified);
  app::CloseDocument(1);
  ASSERT_FALSE(sheets::Doc(1).FileOpen);
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  for (int r = 1, k = 0; r < row; ++r, ++k) EXPECT_EQ(Cell(2, r) + Cell(3, r), before[static_cast<size_t>(k)]) << r;
  w->update();
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
}

// What the input method is composing shows where the text goes: over the
// caret, until it is committed; the cell and the sheet's own image stay as
// they were meanwhile. The candidate list is asked to open at the caret. A
// composition after a commit shows at the caret's new place; a click or the
// keyboard going elsewhere takes it away.
TEST_F(BlockTextWindow, TheCompositionShowsAtTheCaretUntilItIsCommitted) {
  block::StartBlockText();
  ClickText(2, 1, 0);
  screentest::Settle();
  const std::string cellBefore = Cell(2, 1);
  const QImage image = w->Canvas().Image().copy();
  const int zd = sheets::View(1).ZoomDivisor;
  const auto composing = [&](const char* utf8) {
    SCOPED_TRACE(utf8);
    const QPoint caret(block::Caret.CaretPixelX, block::Caret.CaretPixelY);
    const QImage was = screentest::Shown(w);
    imtest::Compose(w, QString::fromUtf8(utf8));
    screentest::Settle();
    auto* shown = w->findChild<QLabel*>(QStringLiteral("BlockPreedit"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), QString::fromUtf8(utf8));
    EXPECT_EQ(shown->pos(), caret);
    // Three characters' boxes from the caret on show the composition.
    const QRect boxes(caret, QSize(3 * 2 * block::CaretStepWidth(zd), (1200 / zd) / 3));
    EXPECT_GT(screentest::ChangedPixels(was, screentest::Shown(w), boxes), 10);
    EXPECT_EQ(static_cast<QWidget*>(w)->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft(), caret);
  };
  composing("でんき");
  EXPECT_EQ(Cell(2, 1), cellBefore) << "nothing is typed yet";
  EXPECT_EQ(w->Canvas().Image(), image) << "the sheet's image is untouched";

  Commit(QString::fromUtf8("電気"));
  screentest::Settle();
  EXPECT_EQ(Cell(2, 1), Padded(Cp("電気")));
  EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("BlockPreedit"))->isVisible());
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));

  composing("こうじ");
  ClickText(2, 3, 0);
  screentest::Settle();
  EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("BlockPreedit"))->isVisible()) << "a click";
  composing("ばん");
  w->clearFocus();
  screentest::Settle();
  EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("BlockPreedit"))->isVisible()) << "the keyboard elsewhere";
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
}

// From every caret position of a cell, by keys and by one commit: read in
// the caret's order (a line on through the cells to the right), the cells
// hold what was typed with nothing lost, and no two-byte character is cut
// by the end of a line; the window shows the stored text.
TEST_F(BlockTextWindow, FromEveryCaretPositionNothingTypedIsLostOrCut) {
  const QString typed = QString::fromUtf8("受電盤A配電盤B");
  block::StartBlockText();
  for (int way = 0; way < 2; ++way)
    for (int index = 0; index < 15; ++index) {
      SCOPED_TRACE(std::to_string(index) + (way == 0 ? " (keys)" : " (input method)"));
      const int row = 1 + index + way * 15;
      ClickText(2, row, index);
      if (way == 0) KeyText(typed);
      else Commit(typed);
      std::string read;
      bool cut = false;
      for (int column = 2; column < 7; ++column) {
        const std::string cell = Cell(column, row);
        const std::string line = cell.substr(static_cast<size_t>(index / 5 * 5), 5);
        for (size_t i = 0; i < 5;) {
          const size_t len = sjis::CharLength(line, i);
          cut = cut || i + len > 5;
          read += line.substr(i, len);
          i += len;
        }
        // Nothing but the typed line was written.
        for (int other = 0; other < 3; ++other) {
          if (other == index / 5) continue;
          EXPECT_EQ(cell.substr(static_cast<size_t>(other * 5), 5), "     ") << column;
        }
      }
      EXPECT_FALSE(cut);
      std::string bare;
      for (char c : read)
        if (c != ' ') bare += c;
      EXPECT_EQ(sjis::ToUnicode(bare), typed) << sjis::ToUnicode(read).toStdString();
    }
  ExpectScreenIsTheRepaint("every position");
}

TEST_F(BlockTextWindow, CaretKeysAndBackspaceTakeATwoByteCharacterWhole) {
  block::StartBlockText();
  ClickText(2, 2, 0);
  Commit(QString::fromUtf8("電灯"));
  ASSERT_EQ(Cell(2, 2), Padded(Cp("電灯")));
  ASSERT_EQ(block::Caret.CaretIndex, 4);
  struct Step {
    Qt::Key key;
    int index;  // where the caret is afterwards
    const char* cell;
  };
  const Step steps[] = {
      {Qt::Key_Left, 2, "電灯"},       {Qt::Key_Left, 0, "電灯"},   {Qt::Key_Right, 2, "電灯"},
      {Qt::Key_Right, 4, "電灯"},      {Qt::Key_Down, 9, "電灯"},   {Qt::Key_Up, 4, "電灯"},
      {Qt::Key_Left, 2, "電灯"},       {Qt::Key_Backspace, 0, "  灯"}, {Qt::Key_Right, 1, "  灯"},
      {Qt::Key_Right, 2, "  灯"},      {Qt::Key_Right, 4, "  灯"},
  };
  for (const Step& st : steps) {
    QTest::keyClick(w, st.key);
    EXPECT_EQ(block::Caret.CaretIndex, st.index) << st.key;
    EXPECT_EQ(block::Caret.CaretColumn, 2) << st.key;
    EXPECT_EQ(Cell(2, 2), Padded(Cp(st.cell))) << st.key;
  }
  // Moved into the line below a kanji, the caret takes the kanji's first
  // half: from index 8 up lands on index 3, the second half of 灯.
  ClickText(2, 2, 8);
  QTest::keyClick(w, Qt::Key_Up);
  EXPECT_EQ(block::Caret.CaretIndex, 2);
  ExpectScreenIsTheRepaint("after the caret keys");

  // A click on the second half of a character puts the caret on the
  // character; a half-width letter typed there takes the whole character.
  ClickText(2, 2, 3);
  EXPECT_EQ(block::Caret.CaretIndex, 2);
  KeyText(QStringLiteral("b"));
  EXPECT_EQ(Cell(2, 2), Padded(Cp("  b ")));
  ExpectScreenIsTheRepaint("a letter over a kanji");
  // A kanji typed over a letter and the first half of the next kanji.
  ClickText(2, 3, 0);
  Commit(QString::fromUtf8("A電灯"));
  ClickText(2, 3, 0);
  Commit(QString::fromUtf8("配"));
  EXPECT_EQ(Cell(2, 3), Padded(Cp("配 灯")));
  ExpectScreenIsTheRepaint("a kanji over two halves");
}

TEST_F(BlockTextWindow, EscapeTypesNothingAndOffersTheEndOfTheEntry) {
  block::StartBlockText();
  ClickText(2, 2, 0);
  KeyText(QStringLiteral("A"));
  QTest::keyClick(w, Qt::Key_Escape);
  screentest::Settle();
  EXPECT_EQ(Cell(2, 2), Padded("A"));
  EXPECT_EQ(block::Caret.CaretIndex, 1);
  // Escape acts as the right button: the text entry menu opens.
  QMenu* menu = w->PopupMenu[3];
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  QAction* end = w->Item(QStringLiteral("K15"));
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->text(), QString::fromUtf8("文字入力を終了"));
  menu->hide();
  end->trigger();
  EXPECT_FALSE(block::BlockMode.BlockTextMode);

  // With the setting that sends Escape to Free Mode it ends the entry.
  block::StartBlockText();
  ClickText(2, 4, 0);
  KeyText(QStringLiteral("B"));
  app::Live.EscapeToFreeMode = 1;
  QTest::keyClick(w, Qt::Key_Escape);
  app::Live.EscapeToFreeMode = 0;
  EXPECT_FALSE(block::BlockMode.BlockTextMode);
  EXPECT_EQ(Cell(2, 4), Padded("B"));
  ExpectScreenIsTheRepaint("after Escape");
}

TEST_F(BlockTextWindow, TheTypingOfAnEntryIsOneUndoStep) {
  // A part placed first, then text typed into another cell.
  block::BlockGrid().Cell(1, 0, 6, 6).Part = 2;
  block::BlockGrid().Cell(1, 0, 6, 6).OrientationCode = 0;
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  const std::string cellBefore = Cell(2, 2);
  block::StartBlockText();
  ClickText(2, 2, 0);
  KeyText(QStringLiteral("AB"));
  Commit(QString::fromUtf8("電灯"));
  QTest::keyClick(w, Qt::Key_Backspace);
  ASSERT_EQ(Cell(2, 2), Padded("AB" + Cp("電")));

  // Undo during the entry ends it and takes the whole typing back; the
  // part stays.
  Undo();
  EXPECT_FALSE(block::BlockMode.BlockTextMode);
  EXPECT_EQ(Cell(2, 2), cellBefore);
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 6, 6).Part, 2);
  ExpectScreenIsTheRepaint("undone");
  // Redo brings the text back whole.
  QTest::mouseClick(app::Windows.Form1->RedoToolButton, Qt::LeftButton);
  EXPECT_EQ(Cell(2, 2), Padded("AB" + Cp("電")));
  ExpectScreenIsTheRepaint("redone");

  // Two entries, two steps: the second undo takes the first entry.
  block::StartBlockText();
  ClickText(4, 2, 0);
  KeyText(QStringLiteral("X"));
  ClickText(4, 4, 0);
  KeyText(QStringLiteral("Y"));
  block::CancelBlockTools();
  Undo();
  EXPECT_EQ(Cell(4, 4), Padded(""));
  EXPECT_EQ(Cell(4, 2), Padded("X"));
  Undo();
  EXPECT_EQ(Cell(4, 2), Padded(""));
  EXPECT_EQ(Cell(2, 2), Padded("AB" + Cp("電")));
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 6, 6).Part, 2);
}

// While the on-screen keyboard is up the sheet window types the keys as
// they come, without the input method; however the keyboard goes (its
// close box, the menu item, the end of text entry), the input method is
// back for the window's block text and tables.
TEST_F(BlockTextWindow, TheInputMethodIsBackWhenTheKeyboardGoes) {
  const auto accepts = [this] {
    QInputMethodQueryEvent q(Qt::ImEnabled);
    QApplication::sendEvent(w, &q);
    return q.value(Qt::ImEnabled).toBool();
  };
  QAction* item = w->Item(QStringLiteral("K16"));
  ASSERT_NE(item, nullptr);
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  const Way ways[] = {
      {"its close box", [] { sheets::MojiKeyBoard()->close(); }},
      {"the menu item", [item] { item->trigger(); }},
      {"the end of text entry", [] { block::CancelBlockTools(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    block::StartBlockText();
    if (!sheets::MojiKeyBoard()) item->trigger();
    ASSERT_NE(sheets::MojiKeyBoard(), nullptr);
    EXPECT_FALSE(accepts()) << "the keys as they come while the keyboard is up";
    way.close();
    screentest::Settle();
    EXPECT_EQ(sheets::MojiKeyBoard(), nullptr);
    EXPECT_TRUE(accepts());
  }
  // The keyboard setting brings it back with the next text entry, and the
  // keys go as they come again.
  block::StartBlockText();
  ASSERT_NE(sheets::MojiKeyBoard(), nullptr);
  EXPECT_FALSE(accepts());
  item->trigger();
  EXPECT_TRUE(accepts());
}

}  // namespace
