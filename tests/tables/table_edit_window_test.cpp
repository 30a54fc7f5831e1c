// A table edited in its sheet window as a user does it: the press on a
// selected table starts the edit, clicks and drags select, typing goes
// through the cell editor, the popup merges and Ctrl+Z takes it back; what
// the window shows after the events have run.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "model/block_state.h"
#include "free/render/render_hooks.h"
#include "model/grid_hold.h"
#include "model/live_settings.h"
#include "free/input/input_hooks.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "tables/table_autoscroll.h"
#include "tables/cell_editor.h"
#include "tables/table_edit.h"
#include "tables/table_structure.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0), kBand = qRgb(236, 255, 255),
               kLitHeader = qRgb(196, 255, 255), kSilver = qRgb(192, 192, 192);

class TableEditWindow : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    const QString path = scratch + "/plan.kv2";
    testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    app::App.UndoWorkFolder = scratch;
    form = app::SheetWindow(1);
    form->show();
    form->resize(640, 480);  // earlier tests may leave the window smaller
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    screentest::Settle();
    const sheets::SheetView& v = sheets::View(1);
    z = v.ZoomDivisor;
    // Three columns of 100 pixels and three rows of 40 at pixel (120, 80).
    const int index = tables::Tables.NextTableIndex++;
    tables::Table& t = tables::TableModel.Ensure(index);
    t.Resize(3, 3);
    for (int c = 0; c <= 3; ++c)
      for (int r = 0; r <= 3; ++r) t.Cell(c, r) = tables::BlankCell();
    for (int c = 0; c <= 3; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 100 * z;
    for (int r = 0; r <= 3; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 40 * z;
    freedata::Store& st = freedata::FreeDataStore;
    element = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, element);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = 120 * z + v.OriginX, e.Y1 = 80 * z + v.OriginY;
    e.X2 = e.X1 + 300 * z, e.Y2 = e.Y1 + 120 * z;
    e.Param1 = 300003;
    e.Param2 = index;
    e.Param4 = 80301;
    e.WidthIndex = 1;
    table = index;
    screentest::Settle();
    // Picked alone in Free Mode: the press opens it for editing (with the
    // editor window there, which the edit needs to be ended).
    tables::Hook.ShowTableEditor = [] {};
    tables::Tables.TableMode = 4;
    tables::Tables.CurrentTable = index;
    tables::Tables.CurrentTableElement = element;
    freeinput::InHooks.BeginTableEdit(1, 120, 80);
    screentest::Settle();
  }
  void TearDown() override {
    if (tables::Tables.TableMode == 4) tables::EndTableEdit(1);
    tables::Hook.ShowTableEditor = nullptr;
    OpenDrawingFixture::TearDown();
  }
  tables::Table& T() { return tables::TableModel.At(table); }
  // The pixel centre of a cell.
  static QPoint Cell(int c, int r) { return {120 + 100 * c + 50, 80 + 40 * r + 20}; }
  void Press(QPoint p, Qt::KeyboardModifiers m = {}) {
    QTest::mousePress(form, Qt::LeftButton, m, p);
    QCoreApplication::processEvents();
  }
  void Release(QPoint p, Qt::KeyboardModifiers m = {}) {
    QTest::mouseRelease(form, Qt::LeftButton, m, p);
    QCoreApplication::processEvents();
  }
  void Drag(QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), form->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(form, &move);
    QCoreApplication::processEvents();
  }
  void Key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    // The key goes where the keyboard focus is, as a typed key does.
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != form) to = form;
    QTest::keyClick(to, k, m);
    QCoreApplication::processEvents();
  }

  // A double click as the window system gives it: press, release, the
  // second press, the double click, the release.
  void DoubleClick(QPoint p) {
    Press(p);
    Release(p);
    Press(p);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), form->mapToGlobal(QPointF(p)), Qt::LeftButton,
                    Qt::LeftButton, {});
    QApplication::sendEvent(form, &dbl);
    QCoreApplication::processEvents();
    Release(p);
  }
  // Where the keyboard and the input method deliver: the focus widget.
  QWidget* Focus() const {
    QWidget* to = QApplication::focusWidget();
    return to && to->window() == form ? to : form;
  }
  // Typed with key events, one a character; a character without a key of
  // its own (kana, kanji) comes as its text alone, as the platform sends it.
  void KeyText(const QString& text) {
    for (const QChar ch : text) {
      const char c = ch.toLatin1();
      if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        Key(static_cast<Qt::Key>(c >= 'a' ? Qt::Key_A + (c - 'a') : Qt::Key_0 + (c - '0')));
        continue;
      }
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Focus(), &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Focus(), &release);
      QCoreApplication::processEvents();
    }
  }
  // Through the input method: composed (shown as a preedit) and committed,
  // or committed at once.
  void Compose(const QString& preedit) {
    imtest::Compose(Focus(), preedit);
    QCoreApplication::processEvents();
  }
  void Commit(const QString& text) {
    imtest::Commit(Focus(), text);
    QCoreApplication::processEvents();
  }
  // The text of a cell as the document holds it, in Unicode.
  QString CellText(int c, int r) { return sjis::ToUnicode(T().Cell(c, r).CellText); }
  // The screen shows the table as a repaint of the document draws it.
  void ExpectScreenIsTheRepaint() {
    const QImage shown = screentest::Shown(form);
    tables::RepaintTableWindow(1);
    EXPECT_TRUE(screentest::ShowsImage(form, shown)) << "the screen is not what the document draws";
  }
  static QRect CellRect(int c, int r) { return {120 + 100 * c + 4, 80 + 40 * r + 4, 92, 32}; }

  sheets::TActForm* form = nullptr;
  int z = 1, element = 0, table = 0;
};

// Ways text arrives in a cell: key events, an input method's commit, and a
// composition shown first and committed afterwards.
enum class Way { Keys, Commit, Compose };
struct TypedCase {
  const char* name;
  Way way;
  const char* text;     // UTF-8
  const char* preedit;  // the composition shown before the commit
};
const TypedCase kTypedCases[] = {
    {"ascii keys", Way::Keys, "abc", ""},
    {"kanji and a digit as keys", Way::Keys, "電灯1", ""},
    {"committed at once", Way::Commit, "試験", ""},
    {"composed, then committed", Way::Compose, "回路名", "かいろめい"},
};

TEST_F(TableEditWindow, WithoutTheEditorWindowTheTableIsNotOpenedForEditing) {
  tables::EndTableEdit(1);
  tables::Hook.ShowTableEditor = nullptr;
  screentest::Settle();
  tables::Tables.TableMode = 4;
  tables::Tables.CurrentTable = table;
  tables::Tables.CurrentTableElement = element;
  freeinput::InHooks.BeginTableEdit(1, 120, 80);
  screentest::Settle();
  EXPECT_EQ(tables::Tables.TableMode, 0);
  EXPECT_TRUE(app::Windows.Form1->isEnabled()) << "the other windows stay usable";
}

TEST_F(TableEditWindow, EditingShowsTheBandsAndTheFirstCellSelected) {
  const QImage shot = screentest::Shown(form);
  EXPECT_EQ(shot.pixel(120 + 250, 80 - 3), kBand);         // the column band over column C
  EXPECT_EQ(shot.pixel(120 + 50 + 30, 80 - 3), kLitHeader);  // column A's header lit by the selection
  EXPECT_EQ(shot.pixel(121, 100), kBlack);                  // the frame round A1
  EXPECT_EQ(shot.pixel(120 + 250, 100), kWhite);            // C1 unselected
  // The fill handle: a black square at A1's bottom-right corner.
  EXPECT_EQ(shot.pixel(120 + 100 - 3, 80 + 40 - 3), kBlack);
  EXPECT_TRUE(screentest::ShowsOwnImage(form, form->Canvas().Image()));
}

// The sheet window closed by its close box while a table is edited, the
// changes thrown away: the edit ends and the grid it hid comes back, on the
// next drawing as well.
TEST_F(TableEditWindow, ClosingTheWindowMidEditGivesTheGridBack) {
  const int shownKind = app::ChosenGridKind();
  ASSERT_NE(shownKind, 0) << "the fixture's sheet shows a grid before the edit";
  ASSERT_EQ(app::Live.BlockSeparatorStyle, 0) << "hidden while the table is edited";
  Key(Qt::Key_Q);  // an open cell edit, so the drawing is changed
  plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::No; });
  form->close();
  screentest::Settle();
  plat::SetMessageResponder({});
  EXPECT_EQ(tables::Tables.TableMode, 0);
  EXPECT_TRUE(app::Windows.Form1->isEnabled());
  EXPECT_EQ(app::Live.BlockSeparatorStyle, shownKind);

  // The drawing opened again shows its grid: the screen differs from the
  // same sheet repainted without one.
  Open(scratch + "/plan.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  form = app::SheetWindow(1);
  form->show();
  screentest::Settle();
  const QImage withGrid = screentest::Shown(form);
  app::Live.BlockSeparatorStyle = 0;
  tables::RepaintTableWindow(1);
  screentest::Settle();
  const QImage without = screentest::Shown(form);
  app::Live.BlockSeparatorStyle = shownKind;
  EXPECT_GT(screentest::ChangedPixels(withGrid, without, withGrid.rect()), 100);
}

TEST_F(TableEditWindow, ClickTypeAndEnterStoreTheTextAndMoveDown) {
  Press(Cell(1, 0));
  Release(Cell(1, 0));
  EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 1);
  const QImage before = screentest::Shown(form);
  EXPECT_EQ(before.pixel(120 + 100 + 1, 100), kBlack);  // the frame moved to B1
  Key(Qt::Key_H);
  ASSERT_TRUE(form->Memo1->isVisible());
  EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("h"));
  QTest::keyClicks(form->Memo1, QStringLiteral("ello"));
  Key(Qt::Key_Return);
  EXPECT_FALSE(form->Memo1->isVisible());
  EXPECT_EQ(T().Cell(1, 0).CellText, "hello");
  EXPECT_EQ(tables::Tables.Ranges[0].FirstRow, 1);
  const QImage after = screentest::Shown(form);
  // The text is drawn in B1 and the frame is on B2 now.
  EXPECT_GT(screentest::ChangedPixels(before, after, QRect(221, 81, 98, 38)), 20);
  EXPECT_EQ(after.pixel(120 + 100 + 1, 80 + 40 + 20), kBlack);
  EXPECT_TRUE(screentest::ShowsOwnImage(form, form->Canvas().Image()));
}

// A cell's text stored with Enter is a change of the drawing: closing the
// window then asks whether to save.
TEST_F(TableEditWindow, AStoredCellTextAsksToSaveOnClose) {
  sheets::Doc(1).Modified = false;  // as saved
  Press(Cell(0, 1));
  Release(Cell(0, 1));
  Key(Qt::Key_H);
  Key(Qt::Key_Return);
  ASSERT_EQ(T().Cell(0, 1).CellText, "h");
  Key(Qt::Key_Escape);
  std::vector<QString> asked;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked.push_back(r.text);
    return plat::MbAnswer::Cancel;
  });
  form->close();
  screentest::Settle();
  plat::SetMessageResponder({});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QString::fromUtf8("ファイルが変更されています"))) << asked[0].toStdString();
  EXPECT_TRUE(form->isVisible());
}

// Text typed into a cell, whichever way it comes, is what the cell holds and
// shows after Enter: typed onto the selected cell, where its first character
// opens the editor, and typed after a double click opened the editor.
TEST_F(TableEditWindow, TypedTextReachesTheCellByKeysAndTheInputMethod) {
  for (const bool doubleClick : {false, true})
    for (const TypedCase& c : kTypedCases) {
      SCOPED_TRACE(std::string(c.name) + (doubleClick ? ", after a double click" : ", onto the selected cell"));
      T().Cell(1, 1).CellText.clear();
      tables::RepaintTableWindow(1);
      Press(Cell(1, 1));
      Release(Cell(1, 1));
      if (doubleClick) {
        DoubleClick(Cell(1, 1));
        ASSERT_TRUE(form->Memo1->isVisible()) << "the double click opens the editor";
      }
      const QImage before = screentest::Shown(form);
      if (c.way == Way::Keys) {
        KeyText(QString::fromUtf8(c.text));
      } else {
        if (c.way == Way::Compose) {
          Compose(QString::fromUtf8(c.preedit));
          ASSERT_TRUE(form->Memo1->isVisible()) << "a composition opens the editor";
          // Moving the keyboard would make the input method drop what it
          // holds: a composition begun on the window stays there until it
          // is committed.
          if (!doubleClick) {
            EXPECT_EQ(QApplication::focusWidget(), form);
          }
        }
        Commit(QString::fromUtf8(c.text));
        EXPECT_EQ(QApplication::focusWidget(), form->Memo1) << "the editor has the keyboard for what follows";
      }
      ASSERT_TRUE(form->Memo1->isVisible());
      EXPECT_EQ(form->Memo1->toPlainText(), QString::fromUtf8(c.text)) << "the editor holds what was typed, once";
      Key(Qt::Key_Return);
      EXPECT_FALSE(form->Memo1->isVisible());
      EXPECT_EQ(CellText(1, 1), QString::fromUtf8(c.text));
      EXPECT_EQ(tables::Tables.Ranges[0].FirstRow, 2) << "Enter moves down";
      EXPECT_GT(screentest::ChangedPixels(before, screentest::Shown(form), CellRect(1, 1)), 20)
          << "the text is drawn in the cell";
      ExpectScreenIsTheRepaint();
    }
}

// The editor keeps its text in view while the user types: a one-line cell
// widens by whole widths of the cell, keys and input-method commits alike;
// a cell of lines (Shift+Enter) and a wrapping cell grow a line at a time,
// one line more than they hold; a wrapping cell keeps the column's width.
TEST_F(TableEditWindow, TheEditorGrowsWithItsTextWhileTyping) {
  QPlainTextEdit* m = form->Memo1;
  const auto wholeTextShown = [m] {
    QTextCursor end(m->document());
    end.movePosition(QTextCursor::End);
    const QRect last = m->cursorRect(end);
    return m->horizontalScrollBar()->value() == 0 && m->verticalScrollBar()->value() == 0 &&
           last.bottom() < m->viewport()->height();
  };
  const auto lineHeight = [this] {
    return tables::EditorLineHeight(tables::EditorPointSize(T().Cell(1, 1).FontSize, z));
  };
  const int A = (100 * z - 2 * tables::Edit.TextGapX) / z;  // the cell's room, pixels
  struct Case {
    const char* name;
    int control;
  } cases[] = {{"one line", 0}, {"lines", 1}, {"wrapped", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T().Cell(1, 1) = tables::BlankCell();
    T().Cell(1, 1).TextControl = static_cast<uint8_t>(c.control);
    T().Cell(1, 1).VAlign = 2;
    Press(Cell(1, 1));
    Release(Cell(1, 1));
    Key(Qt::Key_A);
    ASSERT_TRUE(m->isVisible());
    if (c.control == 1) {
      for (const char* line : {"bcdefghijklmnopqrstuvwxyzabcdef", "second", "third"}) {
        Key(Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(m, QString::fromLatin1(line));
      }
      EXPECT_EQ(m->toPlainText().count(QLatin1Char('\n')), 3);
      EXPECT_EQ(m->height(), 5 * lineHeight() + 2) << "four lines and one more";
      EXPECT_GT(m->width(), A) << "as wide as its longest line";
    } else {
      QTest::keyClicks(m, QStringLiteral("bcdefghijklmnopqrstuvwxyzabcdefghij"));
      Commit(QString::fromUtf8("電灯回路の試験用"));  // no key passes for these
      if (c.control == 0) {
        EXPECT_GT(m->width(), A);
        EXPECT_EQ(m->width() % A, 0) << "whole widths of the cell";
        EXPECT_EQ(m->height(), lineHeight() + 2) << "one line high";
      } else {
        EXPECT_EQ(m->width(), A) << "the first column's width";
        EXPECT_GE(m->height(), 3 * lineHeight() + 2) << "its wrapped lines and one more";
      }
    }
    EXPECT_TRUE(wholeTextShown()) << "the whole text is in view";
    const int before = T().RowEdges[2] - T().RowEdges[1];
    Key(Qt::Key_Return);
    EXPECT_FALSE(m->isVisible());
    // The row grows to the lines the text took.
    if (c.control == 1) {
      const int need = tables::Tables.EditorFontSize * 45 * 4;
      EXPECT_EQ(T().RowEdges[2] - T().RowEdges[1], std::max(before, need + tables::Edit.TextGapY));
    }
  }
}

// A double click on a wrapping cell opens the editor at the column's width
// and as high as the lines its text wraps into (four here), from its first
// line.
TEST_F(TableEditWindow, ADoubleClickOnAWrappingCellOpensAsHighAsItsWrappedLines) {
  QPlainTextEdit* m = form->Memo1;
  tables::THyoData& cell = T().Cell(1, 1);
  cell = tables::BlankCell();
  cell.TextControl = 2;
  cell.VAlign = 2;
  cell.CellText = "abcdefghij klmnopqrst uvwxyzabcd efghijklmn";
  tables::RepaintTableWindow(1);
  Press(Cell(1, 1));
  Release(Cell(1, 1));
  DoubleClick(Cell(1, 1));
  ASSERT_TRUE(m->isVisible());
  const int H = tables::EditorLineHeight(tables::EditorPointSize(cell.FontSize, z));
  EXPECT_EQ(m->width(), (100 * z - 2 * tables::Edit.TextGapX) / z);
  EXPECT_GE(m->height(), 4 * H) << "the four wrapped lines, not one";
  EXPECT_EQ(m->verticalScrollBar()->value(), 0) << "from its first line";
  Key(Qt::Key_Return);
  EXPECT_FALSE(m->isVisible());
}

// After a double click the editor holds the cell's text and takes what is
// typed; an arrow key stores it and moves, and the next key starts a new edit
// holding its own character alone.
TEST_F(TableEditWindow, AfterADoubleClickAnArrowStoresTheTextAndTheNextKeyStartsAfresh) {
  T().Cell(1, 1).CellText = sjis::FromUtf8("盤");
  tables::RepaintTableWindow(1);
  Press(Cell(1, 1));
  Release(Cell(1, 1));
  DoubleClick(Cell(1, 1));
  ASSERT_TRUE(form->Memo1->isVisible());
  EXPECT_EQ(form->Memo1->toPlainText(), QString::fromUtf8("盤"));
  Compose(QString::fromUtf8("しけん"));
  Commit(QString::fromUtf8("試験"));
  EXPECT_EQ(form->Memo1->toPlainText(), QString::fromUtf8("盤試験"));
  Key(Qt::Key_Right);
  EXPECT_EQ(CellText(1, 1), QString::fromUtf8("盤試験"));
  EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 2);
  Key(Qt::Key_5);
  EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("5"));
  Key(Qt::Key_Return);
  EXPECT_EQ(CellText(2, 1), QStringLiteral("5"));
  EXPECT_EQ(CellText(1, 1), QString::fromUtf8("盤試験"));
  ExpectScreenIsTheRepaint();
}

// On a selected cell that holds a text, a composition opens the editor on
// that text and adds to it, as the input method's key does; a bare commit
// replaces it, as a typed letter does. A press on another cell stores the
// edit in its own cell.
TEST_F(TableEditWindow, TheInputMethodOnACellWithTextAndAPressElsewhere) {
  struct Case {
    bool compose;
    const char* stored;
  };
  for (const Case& c : {Case{true, "盤回路名"}, Case{false, "回路名"}}) {
    SCOPED_TRACE(c.compose ? "composed" : "bare commit");
    T().Cell(1, 1).CellText = sjis::FromUtf8("盤");
    T().Cell(2, 2).CellText.clear();
    tables::RepaintTableWindow(1);
    Press(Cell(1, 1));
    Release(Cell(1, 1));
    if (c.compose) Compose(QString::fromUtf8("かいろめい"));
    Commit(QString::fromUtf8("回路名"));
    ASSERT_TRUE(form->Memo1->isVisible());
    EXPECT_EQ(form->Memo1->toPlainText(), QString::fromUtf8(c.stored));
    EXPECT_EQ(CellText(1, 1), QString::fromUtf8("盤")) << "the cell keeps its text until the edit is stored";
    Press(Cell(2, 2));
    Release(Cell(2, 2));
    EXPECT_FALSE(form->Memo1->isVisible());
    EXPECT_EQ(CellText(1, 1), QString::fromUtf8(c.stored));
    EXPECT_EQ(CellText(2, 2), QString()) << "the pressed cell gets nothing of the edit";
    EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 2);
    EXPECT_EQ(tables::Tables.Ranges[0].FirstRow, 2);
    ExpectScreenIsTheRepaint();
  }
}

// The program's shortcut keys belong to the main window, which is disabled
// while a table is edited: Ctrl+C and Ctrl+V then reach the table keys,
// which copy and paste the selected cells through the cell clipboard, and
// the cell's editor takes them as copy and paste of its text. Once the edit ends they are the main window's
// copy and paste again.
TEST_F(TableEditWindow, CtrlCAndCtrlVAreTheTableKeysWhileTheMainWindowIsDisabled) {
  QAction* copy = app::Windows.Form1->findChild<QAction*>(QStringLiteral("ShortCut_Copy"));
  QAction* paste = app::Windows.Form1->findChild<QAction*>(QStringLiteral("ShortCut_Paste"));
  ASSERT_TRUE(copy && paste);
  // Main windows that earlier tests of this process made keep their shortcut
  // keys while shown; only this program's main window may have them.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != app::Windows.Form1 && qobject_cast<app::TForm1*>(w)) w->hide();
  int copies = 0, pastes = 0;
  QObject::connect(copy, &QAction::triggered, form, [&copies] { ++copies; });
  QObject::connect(paste, &QAction::triggered, form, [&pastes] { ++pastes; });
  ASSERT_FALSE(app::Windows.Form1->isEnabled());
  QGuiApplication::clipboard()->setText(QString::fromUtf8("配線"));
  // On a selected cell Ctrl+C and Ctrl+V copy and paste through the cell
  // clipboard: no editor opens with their letter.
  T().Cell(1, 1).CellText = "B2";
  Press(Cell(1, 1));
  Release(Cell(1, 1));
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(form->Memo1->isVisible());
  EXPECT_EQ(CellText(1, 1), QStringLiteral("B2"));
  Press(Cell(0, 2));
  Release(Cell(0, 2));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(form->Memo1->isVisible());
  EXPECT_EQ(CellText(0, 2), QStringLiteral("B2"));
  EXPECT_EQ(CellText(1, 1), QStringLiteral("B2"));
  QGuiApplication::clipboard()->setText(QString::fromUtf8("配線"));  // the cell copy put its text there
  // In the editor: Ctrl+V pastes the clipboard's text, Ctrl+C copies the
  // editor's selection.
  Press(Cell(2, 1));
  Release(Cell(2, 1));
  Key(Qt::Key_X);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->Memo1->toPlainText(), QString::fromUtf8("x配線"));
  QGuiApplication::clipboard()->clear();
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("x配線"));
  Key(Qt::Key_Return);
  EXPECT_EQ(CellText(2, 1), QString::fromUtf8("x配線"));
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(pastes, 0);
  ExpectScreenIsTheRepaint();

  tables::EndTableEdit(1);
  screentest::Settle();
  ASSERT_TRUE(app::Windows.Form1->isEnabled());
  QApplication::setActiveWindow(form);
  form->setFocus();
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies, 1) << "the main window's copy";
}

TEST_F(TableEditWindow, DragAndMergeFromThePopupThenUndo) {
  Press(Cell(0, 0));
  Drag(Cell(1, 0));
  Release(Cell(1, 0));
  EXPECT_EQ(tables::Tables.Ranges[0].LastColumn, 1);
  // The grid line between A1 and B1 inside the frame round both.
  EXPECT_EQ(screentest::Shown(form).pixel(220, 80 + 30), kSilver);
  EXPECT_EQ(screentest::Shown(form).pixel(270, 80), kBlack);
  QAction* merge = form->Item(QStringLiteral("N200"));
  ASSERT_TRUE(merge);
  ASSERT_TRUE(merge->isEnabled());
  merge->trigger();
  screentest::Settle();
  EXPECT_NE(T().Cell(0, 0).MergeKey, 0);
  EXPECT_EQ(T().Cell(0, 0).MergeKey, T().Cell(1, 0).MergeKey);
  EXPECT_NE(screentest::Shown(form).pixel(220, 80 + 30), kSilver);  // no grid inside the merged area
  const int before = tables::Tables.TableUndoCounter;
  // The program-wide undo key is a shortcut too: the table's undo takes it.
  Key(Qt::Key_Z, Qt::ControlModifier);
  screentest::Settle();
  EXPECT_EQ(tables::Tables.TableUndoCounter, before - 1);
  EXPECT_EQ(T().Cell(1, 0).MergeKey, 0);
  // The snapshot before the merge had A1 alone selected: B1's top is grid again.
  EXPECT_EQ(screentest::Shown(form).pixel(270, 80), kSilver);
}

TEST_F(TableEditWindow, AColumnHeaderSelectsTheWholeColumnAndDeleteEmptiesIt) {
  T().Cell(2, 0).CellText = "x";
  T().Cell(2, 2).CellText = "y";
  const QPoint header(120 + 250, 80 - 10);
  Press(header);
  Release(header);
  EXPECT_EQ(tables::Tables.CellSelectionKind, 1);
  EXPECT_EQ(tables::Tables.TableMouseState, 4);
  EXPECT_EQ(screentest::Shown(form).pixel(120 + 230, 80 - 10), kBlack);  // a pressed header
  Key(Qt::Key_Delete);
  EXPECT_EQ(T().Cell(2, 0).CellText, "");
  EXPECT_EQ(T().Cell(2, 2).CellText, "");
}

// A block dragged by its border to where it has no place (over no cell,
// or running out of the table) and released there stays where it was.
TEST_F(TableEditWindow, ABlockReleasedWhereItHasNoPlaceStaysWhereItWas) {
  struct Case {
    const char* name;
    int lastColumn;  // the block A1 .. this column of row 1
    QPoint off;      // where it is released after a valid place
  } cases[] = {
      {"over no cell, left of the table", 0, QPoint(60, 100)},
      {"running out at the right", 1, Cell(2, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int col = 0; col < 3; ++col) T().Cell(col, 0).CellText.clear();
    T().Cell(0, 0).CellText = "m";
    T().Cell(1, 0).CellText = c.lastColumn == 1 ? "n" : "";
    Press(Cell(0, 0));
    Drag(Cell(c.lastColumn, 0));
    Release(Cell(c.lastColumn, 0));
    ASSERT_EQ(tables::Tables.Ranges[0].LastColumn, c.lastColumn);
    Press(QPoint(170, 80));  // A1's top border
    ASSERT_EQ(tables::Tables.TableMouseState, 22);
    Drag(QPoint(270, 100));  // a place the block fits, one column right
    Drag(c.off);
    Release(c.off);
    EXPECT_EQ(tables::Tables.TableMouseState, 21);
    EXPECT_EQ(T().Cell(0, 0).CellText, "m");
    EXPECT_EQ(T().Cell(1, 0).CellText, c.lastColumn == 1 ? "n" : "");
    EXPECT_EQ(T().Cell(2, 0).CellText, "");
    ExpectScreenIsTheRepaint();
  }
}

// A fill handle dragged to a place and then carried out of the table before
// the release: right of or below the table the fill keeps the place it
// showed; left of a cell or column fill, or above a cell or row fill, there
// is nothing to fill to and the release fills nothing. The cells beside the
// source are looked at: both filled or both left empty.
TEST_F(TableEditWindow, AFillHandleReleasedOutsideTheTable) {
  enum Kind { CellsAlongTheRow, CellsDownTheColumn, WholeColumns, WholeRows };
  struct Case {
    const char* name;
    Kind kind;
    std::vector<QPoint> out;  // where the pointer goes after the place in the table
    bool fills;
  } cases[] = {
      {"cells along the row, then left of the table", CellsAlongTheRow, {QPoint(60, 100)}, false},
      {"cells along the row, then over the row headers", CellsAlongTheRow, {QPoint(110, 100)}, false},
      {"cells along the row, then right of the table", CellsAlongTheRow, {QPoint(480, 100)}, true},
      {"cells along the row, then below the table", CellsAlongTheRow, {QPoint(370, 260)}, true},
      {"cells along the row, then above the table", CellsAlongTheRow, {QPoint(370, 50)}, true},
      {"cells down the column, then above the table", CellsDownTheColumn, {QPoint(170, 50)}, false},
      {"cells down the column, then left of the table", CellsDownTheColumn, {QPoint(60, 180)}, true},
      {"cells down the column, then below the table", CellsDownTheColumn, {QPoint(170, 300)}, true},
      {"cells down the column, then right of the table", CellsDownTheColumn, {QPoint(480, 180)}, true},
      {"whole columns, then left of the table", WholeColumns, {QPoint(60, 100)}, false},
      {"whole columns, then below the table and back under the source",
       WholeColumns, {QPoint(370, 260), QPoint(170, 260)}, true},
      {"whole columns, then above the table", WholeColumns, {QPoint(370, 50)}, true},
      {"whole columns, then right of the table", WholeColumns, {QPoint(480, 100)}, true},
      {"whole rows, then above the table", WholeRows, {QPoint(170, 50)}, false},
      {"whole rows, then right of the table and back beside the source",
       WholeRows, {QPoint(480, 180), QPoint(480, 100)}, true},
      {"whole rows, then left of the table", WholeRows, {QPoint(60, 180)}, true},
      {"whole rows, then below the table", WholeRows, {QPoint(170, 300)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) T().Cell(col, row).CellText.clear();
    T().Cell(0, 0).CellText = "1";
    tables::RepaintTableWindow(1);
    const bool alongTheRow = c.kind == CellsAlongTheRow || c.kind == WholeColumns;
    // The source selected, and the press on its fill handle.
    QPoint handle;
    if (c.kind == WholeColumns) {
      Press(QPoint(170, 70));  // column A's header
      Release(QPoint(170, 70));
      ASSERT_EQ(tables::Tables.TableMouseState, 4);
      handle = QPoint(220, 81);
    } else if (c.kind == WholeRows) {
      Press(QPoint(110, 100));  // row 1's header
      Release(QPoint(110, 100));
      ASSERT_EQ(tables::Tables.TableMouseState, 11);
      handle = QPoint(121, 120);
    } else {
      Press(Cell(0, 0));
      Release(Cell(0, 0));
      handle = QPoint(219, 119);
    }
    Press(handle);
    ASSERT_EQ(tables::Tables.TableMouseState, c.kind == WholeColumns ? 6 : c.kind == WholeRows ? 13 : 23);
    Drag(alongTheRow ? Cell(2, 0) : Cell(0, 2));
    for (const QPoint& p : c.out) Drag(p);
    Release(c.out.back());
    const QString first = alongTheRow ? CellText(1, 0) : CellText(0, 1);
    const QString second = alongTheRow ? CellText(2, 0) : CellText(0, 2);
    if (c.fills) {
      EXPECT_FALSE(first.isEmpty());
      EXPECT_FALSE(second.isEmpty());
    } else {
      EXPECT_EQ(first, QString());
      EXPECT_EQ(second, QString());
    }
    EXPECT_EQ(CellText(0, 0), QStringLiteral("1"));
    ExpectScreenIsTheRepaint();
  }
}

TEST_F(TableEditWindow, DraggingAColumnBorderWidensTheColumn) {
  const QPoint border(120 + 100, 80 - 10);
  Press(border);
  EXPECT_EQ(tables::Tables.TableMouseState, 1);
  Drag(border + QPoint(30, 0));
  Release(border + QPoint(30, 0));
  EXPECT_EQ(T().ColumnEdges[1], 130 * z);
  EXPECT_EQ(T().ColumnEdges[3], 330 * z);
  EXPECT_EQ(freedata::FreeDataStore.At(1, element).X2 - freedata::FreeDataStore.At(1, element).X1, 330 * z);
  // The grid line of the border is drawn at its new place (row 2: below A1's frame).
  EXPECT_EQ(screentest::Shown(form).pixel(250, 80 + 60), kSilver);
}

// Drags past the window's edge scroll the sheet from a timer: the window
// takes events meanwhile, and the scrolling stops at the release or when
// the pointer comes back inside.
class TableDragScroll : public TableEditWindow {
 protected:
  // The table grown to `rows` rows of 40 pixels.
  void Grow(int rows) {
    tables::Table& t = T();
    t.Resize(rows, 3);
    for (int c = 0; c <= 3; ++c)
      for (int r = 0; r <= rows; ++r) t.Cell(c, r) = tables::BlankCell();
    for (int c = 0; c <= 3; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 100 * z;
    for (int r = 0; r <= rows; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 40 * z;
    freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, element);
    e.Param1 = rows * 100000 + 3;
    e.Y2 = e.Y1 + rows * 40 * z;
    tables::RepaintTableWindow(1);
    screentest::Settle();
  }
  int PanelTop() const { return form->PanelB->y(); }
  static int Steps(int from, int to, int z) { return (to - from) / (50 * z); }  // scroll steps of 50 pixels
};

TEST_F(TableDragScroll, ACellDragBelowTheWindowScrollsDownAndGrowsTwoRowsAStep) {
  const int rows = std::max(6, (PanelTop() - 80) / 40);  // rows end above the bottom panel
  Grow(rows);
  const int origin = sheets::View(1).OriginY;
  Press(Cell(0, 0));
  const QPoint below(170, PanelTop() + 8);
  ASSERT_EQ(tables::RowAtScreenY(below.y(), 1), -1) << "the pointer is below the rows";
  Drag(below);
  EXPECT_TRUE(tables::TableAutoScrollRunning());
  QTest::qWait(250);
  Release(below);
  EXPECT_FALSE(tables::TableAutoScrollRunning());
  const int k = Steps(origin, sheets::View(1).OriginY, z);
  ASSERT_GE(k, 2) << "one step at once, more from the timer";
  ASSERT_LE(k, 8);
  // Two rows a step while the last row lies below the row count minus 2.
  int last = 0;
  for (int step = 0; step < k; ++step)
    if (last < rows - 2) last += 2;
  EXPECT_EQ(tables::Tables.Ranges[0].LastRow, last);
  EXPECT_EQ(tables::Tables.TableMouseState, 21);
  // The frame's left side runs down to the last selected row, where the
  // scrolled view shows it, and no further.
  const QImage shot = screentest::Shown(form);
  const int bottom = 80 + 40 * (last + 1) - 50 * k;
  EXPECT_EQ(shot.pixel(121, bottom - 10), kBlack);
  EXPECT_NE(shot.pixel(121, bottom + 20), kBlack);
  // Released: the view stays.
  const int after = sheets::View(1).OriginY;
  QTest::qWait(250);
  EXPECT_EQ(sheets::View(1).OriginY, after);
}

TEST_F(TableDragScroll, ABlockMovedPastTheRightEdgeScrollsUntilThePointerIsBack) {
  T().Cell(0, 0).CellText = "m";
  const int origin = sheets::View(1).OriginX;
  Press(QPoint(170, 80));  // A1's top border
  ASSERT_EQ(tables::Tables.TableMouseState, 22);
  Drag(QPoint(form->width() - 10, 100));
  EXPECT_TRUE(tables::TableAutoScrollRunning());
  QTest::qWait(250);
  // Back inside: the next tick stops.
  const QPoint inside(300, 100);
  Drag(inside);
  QTest::qWait(300);
  EXPECT_FALSE(tables::TableAutoScrollRunning());
  const int k = Steps(origin, sheets::View(1).OriginX, z);
  ASSERT_GE(k, 1);
  ASSERT_LE(k, 3);
  const int held = sheets::View(1).OriginX;
  QTest::qWait(300);
  EXPECT_EQ(sheets::View(1).OriginX, held);
  Release(inside);
  // Dropped on the cell under the pointer in the scrolled view.
  const int column = (300 - 120 + 50 * k) / 100;
  ASSERT_LE(column, 2);
  EXPECT_EQ(T().Cell(column, 0).CellText, "m");
  if (column != 0) {
    EXPECT_EQ(T().Cell(0, 0).CellText, "");
  }
  EXPECT_EQ(screentest::Shown(form).pixel(120 - 50 * k + 100 * column + 1, 100), kBlack);  // the frame round it
}

// A table whose options carry its objects: the drawing elements lying in it
// right of a widened column border or an inserted column move with it.
TEST_F(TableEditWindow, ObjectsLyingInTheTableFollowItsColumnsWhenItCarriesThem) {
  struct Case {
    int options;
    bool follows;
  };
  freedata::Store& st = freedata::FreeDataStore;
  const sheets::SheetView& v = sheets::View(1);
  // A short line in C2 and one in A2 (pixels 330..350 and 130..150 at y 140).
  auto line = [&](int x) {
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = 1;
    e.X1 = x * z + v.OriginX, e.X2 = (x + 20) * z + v.OriginX;
    e.Y1 = e.Y2 = 140 * z + v.OriginY;
    e.WidthIndex = 1;
    return i;
  };
  const int inC = line(330), inA = line(130);
  for (const Case& c : {Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(c.options);
    st.At(1, element).Param3 = c.options;
    const int cx = st.At(1, inC).X1, ax = st.At(1, inA).X1;
    tables::RepaintTableWindow(1);
    screentest::Settle();
    const QRgb ink = screentest::Shown(form).pixel(340, 140);
    ASSERT_NE(ink, kWhite);
    // Column A's right border 30 pixels to the right.
    const QPoint border(120 + 100, 80 - 10);
    Press(border);
    Drag(border + QPoint(30, 0));
    Release(border + QPoint(30, 0));
    EXPECT_EQ(st.At(1, inC).X1 - cx, c.follows ? 30 * z : 0);
    EXPECT_EQ(st.At(1, inA).X1, ax) << "left of the border";
    EXPECT_EQ(st.At(1, element).X1, 120 * z + v.OriginX) << "the table stays";
    if (c.follows) {
      const QImage shot = screentest::Shown(form);
      EXPECT_EQ(shot.pixel(370, 140), ink);
      EXPECT_EQ(shot.pixel(335, 140), kWhite);
    }
    // Inserting a column before B through B's header: 100 pixels more.
    const int moved = st.At(1, inC).X1;
    const QPoint header(120 + 130 + 50, 80 - 10);
    Press(header);
    Release(header);
    ASSERT_EQ(tables::Tables.TableMouseState, 4);
    tables::InsertTableCells(1, 0);
    screentest::Settle();
    EXPECT_EQ(T().ColumnCount, 4);
    EXPECT_EQ(st.At(1, inC).X1 - moved, c.follows ? 130 * z : 0) << "the new column is as wide as A";
    EXPECT_EQ(st.At(1, inA).X1, ax);
    // Back to three columns of 100 for the next case.
    tables::DeleteTableCells(1, 0);
    for (int k = 0; k <= 3; ++k) T().ColumnEdges[static_cast<size_t>(k)] = k * 100 * z;
    st.At(1, element).X2 = st.At(1, element).X1 + 300 * z;
    st.At(1, inC).X1 = cx, st.At(1, inC).X2 = cx + 20 * z;
    tables::Tables.Ranges[0] = {0, 0, 0, 0};
    tables::Tables.TableMouseState = 21;
  }
}

}  // namespace
