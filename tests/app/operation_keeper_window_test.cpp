// What one step leaves running for the next, through the real main and
// sheet windows: a figure half drawn when Select All comes, text typed in a
// cell or the text tool's box when the drawing closes, 新規作成 or a menu
// comes, and a part picked for a drawing that is then closed.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "block/ui/parts_box.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/operation_keeper.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "parts/parts_box_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "app/commands/input_form.h"
#include "free/sheet/sheet_repaint.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using freedata::FreeDataStore;

std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }

class OperationKeeperWindows : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    form = app::Windows.Form1;
    Answer(plat::MbAnswer::Yes);
  }
  void TearDown() override {
    box.hide();
    freeinput::FreeToolCode = 0;
    OpenDrawingFixture::TearDown();
  }

  // Questions answered `yesNo`, "ファイルを更新します" and other messages
  // OK; what was asked is kept. Each is asked in a window of its own, as
  // the real message box is: it takes the activation from the window that
  // asks, which gets it back only once the answer has been acted on.
  void Answer(plat::MbAnswer yesNo) {
    plat::SetMessageResponder([this, yesNo](const plat::MessageRequest& r) {
      box.setWindowTitle(QStringLiteral("KORVAL2"));
      box.setGeometry(600, 400, 300, 120);
      box.show();
      QApplication::setActiveWindow(&box);
      asked.push_back(r.text);
      if (r.buttons == plat::MbButtons::Ok || r.buttons == plat::MbButtons::OkCancel) return plat::MbAnswer::Ok;
      return yesNo;
    });
  }

  // The sheet window of surface s placed and made the active one, as a
  // click on it makes it.
  sheets::TActForm* TurnTo(int s) {
    sheets::TActForm* w = sheets::SheetForm(s);
    w->setGeometry(260 + 40 * s, 180 + 30 * s, 900, 700);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    screentest::Settle();
    w->setFocus();
    sheets::Surfaces.CurrentSurface = s;
    screentest::Settle();
    return w;
  }

  QToolButton* PaletteButton(const char* name) {
    return app::Windows.Form4->findChild<QToolButton*>(QString::fromLatin1(name));
  }
  void ChooseTool(const char* button) {
    QToolButton* b = PaletteButton(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    screentest::Settle();
  }

  static void MoveTo(QWidget* w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &move);
    screentest::Settle();
  }
  static void Click(QWidget* w, QPoint p) {
    MoveTo(w, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    screentest::Settle();
  }

  // The text tool's box drawn by two clicks on w: its line editor, or in
  // multi-line mode its memo, opens there with the keyboard.
  QWidget* OpenTextBox(sheets::TActForm* w, bool multiLine, QPoint from = {200, 200}, QPoint to = {240, 236}) {
    freeinput::FreeModeFlag = 1;
    if (multiLine) {
      freeinput::SelectTextTool(true);
      freeinput::Free.MultiLineText = true;
    } else {
      ChooseTool("FreeMojiSpeedButton");
    }
    Click(w, from);
    Click(w, to);
    QWidget* editor = multiLine ? static_cast<QWidget*>(w->Memo1) : w->Edit1;
    EXPECT_TRUE(editor->isVisible()) << "the text box opens its editor";
    return editor;
  }

  // Typed as the user types: keys, then a composition of the input method
  // committed, where the keyboard is.
  static void Type(const char* keys, const char* preedit, const char* committed) {
    // Each key where the keyboard is then: the first on a selected cell
    // opens its editor, which takes the rest.
    for (const char* k = keys; *k; ++k) {
      QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*k)));
      screentest::Settle();
    }
    if (committed) imtest::ComposeAndCommit(QApplication::focusWidget(), preedit, committed);
    screentest::Settle();
  }

  // The characters (kind 50) of surface s from element `first` on, as CP932.
  static std::string CharactersFrom(int s, int first) {
    std::string out;
    for (int i = first; i < FreeDataStore.ElementCount[static_cast<size_t>(s)]; ++i) {
      const freedata::FreeDataElement& e = FreeDataStore.At(s, i);
      if (e.Kind != 50 || e.Deleted()) continue;
      if (e.Param1 & 0xFF) out += static_cast<char>(e.Param1 & 0xFF);
      out += static_cast<char>(e.Param2 & 0xFF);
    }
    return out;
  }

  // World point of a pixel of window s.
  static QPoint World(int s, QPoint p) {
    const sheets::SheetView& v = sheets::View(s);
    return {p.x() * v.ZoomDivisor + v.OriginX, p.y() * v.ZoomDivisor + v.OriginY};
  }

  std::string Said() const {
    std::string out;
    for (const QString& t : asked) out += t.toStdString() + " | ";
    return out;
  }

  app::TForm1* form = nullptr;
  std::vector<QString> asked;
  QWidget box;  // the message box's window
};

// ------------------------------------------------------------ Select All

// Ctrl+T (or 編集 → すべて選択) while a figure is half drawn: the figure is
// given up, its band leaves the screen, and no element is stored from the
// sheet's corner; the next two clicks draw the figure where they are (the
// text tool's box, and what is typed in it). A text being typed in its box
// when the command comes (the keyboard at the main window's bar) is stored
// there first, in the box's size.
TEST_F(OperationKeeperWindows, SelectAllInTheMiddleOfAFigureGivesItUpAndStoresTypedText) {
  files::NewDocument();
  sheets::TActForm* w = TurnTo(1);
  const auto repaint = [] { block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth); };
  enum class Way { Key, Menu, KeyAtTheMainWindow };
  struct Case {
    const char* what;
    const char* tool;  // the palette's button
    Way way;
    bool typed;  // the text box open with text typed in it
  };
  const Case cases[] = {
      {"直線, Ctrl+T", "FreeLineSpeedButton", Way::Key, false},
      {"長方形, Ctrl+T", "FreeRectSpeedButton", Way::Key, false},
      {"直線, the edit menu", "FreeLineSpeedButton", Way::Menu, false},
      {"文字, Ctrl+T", "FreeMojiSpeedButton", Way::Key, false},
      {"文字 typed, the edit menu", "FreeMojiSpeedButton", Way::Menu, true},
      {"文字 typed, Ctrl+T at the main window", "FreeMojiSpeedButton", Way::KeyAtTheMainWindow, true},
  };
  const QPoint a(300, 300), b(340, 336), c2(380, 360), d(420, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TurnTo(1);
    const int first = FreeDataStore.ElementCount[1];
    freeinput::FreeModeFlag = 1;
    ChooseTool(c.tool);
    Click(w, a);
    MoveTo(w, b);
    ASSERT_GT(freeinput::Free.InputStep, 0);
    if (c.typed) {
      Click(w, b);
      ASSERT_TRUE(w->Edit1->isVisible());
      Type("AB", "で", "電");
    }
    switch (c.way) {
      case Way::Key: QTest::keyClick(w, Qt::Key_T, Qt::ControlModifier); break;
      case Way::Menu: form->Item(QStringLiteral("SelectAll1"))->trigger(); break;
      case Way::KeyAtTheMainWindow:
        QApplication::setActiveWindow(form);
        form->FormActivate();
        QTest::keyClick(form, Qt::Key_T, Qt::ControlModifier);
        break;
    }
    screentest::Settle();
    EXPECT_EQ(freeinput::Free.InputStep, 0) << "the figure was given up";
    EXPECT_TRUE(keeper::AtRest()) << keeper::Running().front();
    if (c.typed) {
      EXPECT_FALSE(w->Edit1->isVisible());
      EXPECT_EQ(CharactersFrom(1, first), Cp("AB電")) << "the typed text is stored";
      for (int i = first; i < FreeDataStore.ElementCount[1]; ++i) {
        const freedata::FreeDataElement& e = FreeDataStore.At(1, i);
        EXPECT_EQ(e.Y1, World(1, a).y()) << "in its box, not from the sheet's corner";
        EXPECT_EQ(e.Y2, World(1, b).y());
      }
      freeinput::BackToSelectTool();
      continue;
    }
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(w, repaint, {}, "select_all_band"));
    EXPECT_EQ(FreeDataStore.ElementCount[1], first) << "nothing was stored";
    // The next two clicks draw the figure from the first of them.
    Click(w, c2);
    EXPECT_EQ(FreeDataStore.ElementCount[1], first) << "the click begins a new figure";
    Click(w, d);
    if (w->Edit1->isVisible()) {
      Type("AB", nullptr, nullptr);
      QTest::keyClick(w->Edit1, Qt::Key_Return);
      screentest::Settle();
    }
    if (FreeDataStore.ElementCount[1] <= first) {
      ADD_FAILURE() << "the two clicks stored nothing";
      freeinput::BackToSelectTool();
      continue;
    }
    const freedata::FreeDataElement& e = FreeDataStore.At(1, first);
    EXPECT_EQ(std::min(e.X1, e.X2), World(1, c2).x());
    EXPECT_EQ(std::min(e.Y1, e.Y2), World(1, c2).y());
    EXPECT_LE(std::max(e.Y1, e.Y2), World(1, d).y());
    freeinput::BackToSelectTool();
  }
}

}  // namespace

namespace {

// ------------------------------------------------------------ a closed drawing keeps what was typed

// The new-table dialog of 表の作成 answered once it is shown.
void AnswerNewTable(int rows, int columns) {
  QTimer::singleShot(0, [=] {
    auto* dlg = dynamic_cast<app::TInputForm*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    dlg->SpinEdit1->setValue(rows);
    dlg->SpinEdit2->setValue(columns);
    dlg->Button1->click();
  });
}

// The text of the first cell of the first table on surface s.
std::string FirstCellText(int s) {
  for (int i = 1; i < FreeDataStore.ElementCount[static_cast<size_t>(s)]; ++i) {
    const freedata::FreeDataElement& e = FreeDataStore.At(s, i);
    if (e.Kind == 3 && e.Param1 > 100000 && !e.Deleted()) return tables::TableModel.At(e.Param2).Cell(0, 0).CellText;
  }
  return "<no table>";
}

// A saved drawing, a table made by 表の作成 and placed, text typed into its
// first cell (the editor shows it), and the drawing closed with its save
// question answered はい: the file holds the text. Typed with keys and
// committed by the input method; closed by the window's close box and by
// the end of the program. The text tool's line typed in is saved the same way.
TEST_F(OperationKeeperWindows, TextTypedInACellIsSavedWhenTheDrawingCloses) {
  struct Case {
    const char* what;
    bool table;  // else the text tool's line
    const char* keys;
    const char* preedit;
    const char* committed;
    bool byExit;
    const char* stored;
  };
  const Case cases[] = {
      {"a cell, keys, the close box", true, "Z1", nullptr, nullptr, false, "Z1"},
      {"a cell, input method, the close box", true, "", "きき", "機器", false, "機器"},
      {"a cell, keys and input method, the program's end", true, "Z", "き", "機", true, "Z機"},
      {"the text line, the close box", false, "Q", "で", "電", false, "Q電"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = scratch + "/cell.kv2";
    testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    sheets::TActForm* w = TurnTo(1);
    const int first = FreeDataStore.ElementCount[1];
    QWidget* editor = w->Memo1;
    if (c.table) {
      AnswerNewTable(3, 4);
      form->Item(QStringLiteral("N173"))->trigger();
      ASSERT_EQ(tables::Tables.TableMode, 3);
      Click(w, {200, 200});
      ASSERT_EQ(tables::Tables.TableMode, 4) << "the placed table is edited";
      w->activateWindow();
      QApplication::setActiveWindow(w);
      w->setFocus();
      screentest::Settle();
    } else {
      editor = OpenTextBox(w, false);
    }
    Type(c.keys, c.preedit, c.committed);
    ASSERT_TRUE(editor->isVisible()) << "the editor shows what is typed";
    ASSERT_EQ(c.table ? w->Memo1->toPlainText() : w->Edit1->text(), QString::fromUtf8(c.stored));
    asked.clear();
    if (c.byExit) {
      EXPECT_TRUE(form->FormCloseQuery());
    } else {
      EXPECT_TRUE(w->close());
    }
    screentest::Settle();
    EXPECT_FALSE(sheets::Doc(1).FileOpen) << Said();
    EXPECT_FALSE(asked.empty()) << "the save question was asked";
    EXPECT_EQ(tables::Tables.TableMode, 0);
    freeinput::BackToSelectTool();
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    if (c.table) EXPECT_EQ(FirstCellText(1), Cp(c.stored));
    else EXPECT_EQ(CharactersFrom(1, first), Cp(c.stored));
    asked.clear();
    Answer(plat::MbAnswer::No);
    sheets::SheetForm(1)->close();
    Answer(plat::MbAnswer::Yes);
    screentest::Settle();
  }
}

// ------------------------------------------------------------ the keyboard after a menu

// The text tool's line or memo open with text, a menu of the main window
// dropped down by a click on its title and closed with Escape or a second
// click, with a window manager (it makes the main window the active one
// at the press) and without: the editor has the keyboard again, and what is
// typed next (keys and the input method's commit) goes into it.
TEST_F(OperationKeeperWindows, TheKeyboardGoesBackToTheOpenEditorWhenAMenuClosesWithoutACommand) {
  files::NewDocument();
  sheets::TActForm* w = TurnTo(1);
  for (const bool multi : {false, true})
    for (const int menu : {4, 2, 6})  // F図形編集, 編集, 表示
      for (const bool escape : {true, false})
        for (const bool windowManager : {true, false}) {
          SCOPED_TRACE(testing::Message() << (multi ? "memo" : "line") << ", menu " << menu
                                          << (escape ? ", Escape" : ", a second click")
                                          << (windowManager ? ", window manager" : ", bare"));
          QWidget* editor = OpenTextBox(w, multi);
          Type("AB", nullptr, nullptr);
          const auto text = [&] {
            return multi ? w->Memo1->toPlainText() : w->Edit1->text();
          };
          ASSERT_EQ(text(), QStringLiteral("AB"));
          QToolButton* title = form->MenuButton[static_cast<size_t>(menu)];
          bool dropped = false;
          QTimer poll;
          poll.setInterval(20);
          int tries = 0;
          QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup && ++tries < 100) return;
            poll.stop();
            dropped = popup == form->PopupMenu[static_cast<size_t>(menu)];
            if (!popup) return;
            if (escape) {
              QTest::keyClick(popup, Qt::Key_Escape);
            } else {
              // The press on the menu's title again reaches the menu, which
              // the press outside it closes.
              const QPoint at = popup->mapFromGlobal(title->mapToGlobal(title->rect().center()));
              QTest::mouseClick(popup, Qt::LeftButton, {}, at);
            }
          });
          poll.start();
          if (windowManager) QApplication::setActiveWindow(form);
          QTest::mousePress(title, Qt::LeftButton, {}, title->rect().center());
          QTest::mouseRelease(title, Qt::LeftButton, {}, title->rect().center());
          screentest::Settle();
          poll.stop();
          screentest::Settle();
          EXPECT_TRUE(dropped) << "the menu dropped down";
          ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
          ASSERT_TRUE(editor->isVisible()) << "the menu closed the editor";
          EXPECT_EQ(QApplication::focusWidget(), editor);
          Type("C", "で", "電");
          EXPECT_EQ(text(), QString::fromUtf8("ABC電"));
          // Stored as its own step stores it.
          const int first = FreeDataStore.ElementCount[1];
          if (multi) QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
          else QTest::keyClick(w->Edit1, Qt::Key_Return);
          screentest::Settle();
          EXPECT_EQ(CharactersFrom(1, first), Cp("ABC電"));
          freeinput::BackToSelectTool();
          TurnTo(1);
        }
}

// ------------------------------------------------------------ 新規作成 with the text tool's line open

// Text typed into the text tool's line in one drawing, then 新規作成 by its
// menu item, its tool-bar button or Ctrl+N (or the memo and 新規作成, or
// 開く of another drawing): the text is stored in the old drawing's box and
// its editor closes; in the new drawing the 文字 tool opens its box and
// takes what is typed.
TEST_F(OperationKeeperWindows, NewStoresTheOpenLineAndTheTextToolWorksInTheNewDrawing) {
  const QString other = scratch + "/other.kv2";
  testenv::WriteBytes(other, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  struct Way {
    const char* what;
    std::function<void(app::TForm1*, QWidget*)> run;
    bool memo = false;
  };
  const Way ways[] = {
      {"the file menu", [](app::TForm1* f, QWidget*) { f->Item(QStringLiteral("NewItem"))->trigger(); }},
      {"the tool bar", [](app::TForm1* f, QWidget*) {
         auto* b = f->findChild<QToolButton*>(QStringLiteral("NewFileButton"));
         ASSERT_NE(b, nullptr);
         QApplication::setActiveWindow(f);
         QTest::mouseClick(b, Qt::LeftButton);
       }},
      // The keys typed in the editor are its own: Ctrl+N comes from the
      // main window's bar turned to.
      {"Ctrl+N at the main window", [](app::TForm1* f, QWidget*) {
         QApplication::setActiveWindow(f);
         f->FormActivate();
         QTest::keyClick(f, Qt::Key_N, Qt::ControlModifier);
       }},
      {"the memo, the file menu", [](app::TForm1* f, QWidget*) { f->Item(QStringLiteral("NewItem"))->trigger(); },
       true},
      {"開く", [this, other](app::TForm1*, QWidget*) { Open(other); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    files::NewDocument();
    const int old = sheets::Surfaces.CurrentSurface;
    sheets::TActForm* w = TurnTo(old);
    const int first = FreeDataStore.ElementCount[static_cast<size_t>(old)];
    QWidget* editor = OpenTextBox(w, way.memo);
    Type("AB", "で", "電");
    way.run(form, editor);
    screentest::Settle();
    const int fresh = sheets::Surfaces.CurrentSurface;
    ASSERT_NE(fresh, old) << "a new drawing";
    EXPECT_FALSE(editor->isVisible()) << "the old drawing's editor closed";
    EXPECT_EQ(CharactersFrom(old, first), Cp("AB電")) << "what was typed is in the old drawing";
    sheets::TActForm* n = TurnTo(fresh);
    const int nfirst = FreeDataStore.ElementCount[static_cast<size_t>(fresh)];
    QWidget* newEditor = OpenTextBox(n, false);
    ASSERT_TRUE(newEditor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), newEditor);
    Type("CD", "き", "機");
    QTest::keyClick(n->Edit1, Qt::Key_Return);
    screentest::Settle();
    EXPECT_EQ(CharactersFrom(fresh, nfirst), Cp("CD機"));
    freeinput::BackToSelectTool();
    Answer(plat::MbAnswer::No);
    for (int s : {fresh, old}) sheets::SheetForm(s)->close();
    Answer(plat::MbAnswer::Yes);
    screentest::Settle();
  }
}

// ------------------------------------------------------------ a part picked for a closed drawing

// The disconnector picked in the parts box and placed once in a second
// drawing, which is then closed (its question answered いいえ): a click in
// the first drawing places nothing and opens no detail panel. The same
// with the question answered はい, and for a capacitor of group C, which
// is placed as Free Mode elements.
TEST_F(OperationKeeperWindows, APartPickedForAClosedDrawingIsLetGo) {
  struct Part {
    const char* what;
    int category;
    QPoint cell;  // in the parts box
    int part;
    bool free;
  };
  const Part parts[] = {{"the disconnector", 1, {4 + 10, 152 + 10}, 1, false},
                        {"the capacitor", 3, {4 + 22 + 10, 152 + 22 + 10}, 1610, true}};
  auto* box = static_cast<block::TForm2*>(app::Windows.Form2);
  for (const Part& part : parts)
    for (const plat::MbAnswer answer : {plat::MbAnswer::No, plat::MbAnswer::Yes}) {
      SCOPED_TRACE(testing::Message() << part.what << (answer == plat::MbAnswer::No ? ", いいえ" : ", はい"));
      files::NewDocument();
      const int first = sheets::Surfaces.CurrentSurface;
      files::NewDocument();
      const int second = sheets::Surfaces.CurrentSurface;
      ASSERT_NE(first, second);
      sheets::TActForm* w2 = TurnTo(second);
      box->show();
      screentest::Settle();
      QTest::mouseClick(box->CategoryButton[static_cast<size_t>(part.category)], Qt::LeftButton);
      QTest::mouseClick(box, Qt::LeftButton, {}, part.cell);
      screentest::Settle();
      ASSERT_EQ(block::PartsBox.CurrentPart, part.part) << "the part is picked";
      sheets::Surfaces.CurrentSurface = second;
      const int before2 = FreeDataStore.ElementCount[static_cast<size_t>(second)];
      MoveTo(w2, {195, 195});
      Click(w2, {205, 205});
      const auto partAt = [](int s, QPoint p) {
        const sheets::SheetView& v = sheets::View(s);
        const int bp = v.BlockPixels;
        return block::BlockGrid()
            .Cell(s, 0, (p.x() + v.OriginFracX) / bp + v.ScrollColumn, (p.y() + v.OriginFracY) / bp + v.ScrollRow)
            .Part;
      };
      if (part.free) EXPECT_GT(FreeDataStore.ElementCount[static_cast<size_t>(second)], before2) << "dropped once";
      else EXPECT_EQ(partAt(second, {205, 205}), 1) << "placed once in the second drawing";
      Answer(answer);
      if (answer == plat::MbAnswer::Yes) {
        // A named file to save to.
        sheets::Doc(second).FileName = sjis::FromUtf8((scratch + "/second.kv2").toUtf8().constData());
        sheets::Doc(second).Modified = true;
      }
      EXPECT_TRUE(w2->close());
      screentest::Settle();
      Answer(plat::MbAnswer::Yes);
      ASSERT_FALSE(sheets::Doc(second).FileOpen);
      EXPECT_EQ(block::PartsBox.CurrentPart, 0) << "the pick went with its drawing";
      EXPECT_FALSE(freeinput::Free.PartPlacementPending || freeinput::Free.PasteDrag);
      sheets::TActForm* w1 = TurnTo(first);
      const int elements = FreeDataStore.ElementCount[static_cast<size_t>(first)];
      MoveTo(w1, {295, 295});
      Click(w1, {305, 305});
      EXPECT_EQ(partAt(first, {305, 305}), 0) << "nothing is placed in the other drawing";
      EXPECT_EQ(FreeDataStore.ElementCount[static_cast<size_t>(first)], elements);
      EXPECT_FALSE(w1->Panel11->isVisible()) << "no detail panel";
      Answer(plat::MbAnswer::No);
      w1->close();
      Answer(plat::MbAnswer::Yes);
      screentest::Settle();
    }
}

}  // namespace
