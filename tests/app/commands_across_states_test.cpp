// The commands of the main window's menus, tool bars and shortcut keys
// (and the table editor window's, while a table is edited) run while
// another state holds what the user has put in: an in-place editor (the
// text tool's line and memo, a table cell's editor), block text, a
// placement, a drag, part making, the print-range setting, a table being
// edited, a modal window. Each command the state leaves reachable runs
// once, as the user reaches it; afterwards the state goes on with its
// content, or its content is in the drawing, or it ended leaving nothing
// behind, or the command is one that ends it by its nature (another tool or
// mode, Undo). The table of outcomes goes to $KORVAL2_COMMAND_TABLE when
// set. Also the paste of the F edit menu into the open text editor, the
// table's own copy keys on selected cells, and Cut and Delete during a drag.
#include "app/commands/table_editor_window.h"
#include "app/document/close_document.h"
#include "app/install/print_install.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "block/ui/parts_box.h"
#include "exchange/paste_buffer.h"
#include "free/block_mode/block_tool_commands.h"
#include "free/edit/element_commit.h"
#include "free/edit/selection_clear.h"
#include "free/sheet/sheet_repaint.h"
#include "free/input/free_input.h"
#include "free/input/input_hooks.h"
#include "free/input/input_state.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/free_edit_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/table_on_sheet.h"
#include "support/test_env.h"
#include "tables/cell_clipboard.h"
#include "tables/table_edit.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using freedata::FreeDataStore;

std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }

// The characters (kind 50) of surface 1 from element `first` on, as CP932.
std::string CharactersFrom(int first) {
  std::string out;
  for (int i = first; i < FreeDataStore.ElementCount[1]; ++i) {
    const freedata::FreeDataElement& e = FreeDataStore.At(1, i);
    if (e.Kind != 50 || static_cast<uint8_t>(e.State) == 255) continue;
    if (e.Param1 & 0xFF) out += static_cast<char>(e.Param1 & 0xFF);
    out += static_cast<char>(e.Param2 & 0xFF);
  }
  return out;
}

// Closes every modal window and drop-down menu a command opens, as the user
// who looks and cancels: Escape on a menu, the dialog's cancel.
class Closer {
 public:
  Closer() {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (QWidget* p = QApplication::activePopupWidget()) p->close();
      if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) {
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

class CommandsAcrossStates : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    // Questions are answered as by a user who goes on with the state: no
    // (Cancel where there is one); the desktop opens nothing.
    plat::SetMessageResponder([](const plat::MessageRequest& r) {
      switch (r.buttons) {
        case plat::MbButtons::Ok: return plat::MbAnswer::Ok;
        case plat::MbButtons::OkCancel:
        case plat::MbButtons::YesNoCancel: return plat::MbAnswer::Cancel;
        case plat::MbButtons::YesNo: return plat::MbAnswer::No;
      }
      return plat::MbAnswer::Ok;
    });
    plat::SetShellHook([](const plat::ShellCall&) { return true; });
    path = scratch + "/plan.kv2";
    testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    app::App.UndoWorkFolder = scratch;
    form = app::Windows.Form1;
    sheet = sheets::SheetForm(1);
    TurnToSheet();
  }
  void TearDown() override {
    plat::SetShellHook({});
    if (tables::Tables.TableMode == 4) tables::EndTableEdit(1);
    freeinput::FreeToolCode = 0;
    OpenDrawingFixture::TearDown();
  }

  void TurnToSheet() {
    sheet->setGeometry(300, 200, 900, 700);
    sheet->show();
    sheet->activateWindow();
    QApplication::setActiveWindow(sheet);
    screentest::Settle();
    ASSERT_EQ(QApplication::activeWindow(), sheet);
    sheet->setFocus();
    sheets::Surfaces.CurrentSurface = 1;
    screentest::Settle();
  }

  // The user's press on the main window's bar (where the menu buttons are),
  // the window system then making it the active window.
  void TurnToMainWindow() {
    QToolBar* bar = form->ToolBar[12];
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, 3));
    QApplication::setActiveWindow(form);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, 3));
    screentest::Settle();
  }

  // The F edit menu dropped down by a click on its button, and the item
  // clicked in it.
  void ChooseFromMenu(int menu, const char* item) {
    QAction* a = form->Item(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    bool chosen = false;
    QMenu* dropped = nullptr;
    QTimer poll;
    poll.setInterval(20);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup && ++tries < 100) return;
      poll.stop();
      dropped = popup;
      if (popup != form->PopupMenu[static_cast<size_t>(menu)]) {
        if (popup) popup->close();
        return;
      }
      QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
      chosen = true;
      if (popup->isVisible()) popup->close();
    });
    poll.start();
    QToolButton* b = form->MenuButton[static_cast<size_t>(menu)];
    QApplication::setActiveWindow(form);  // the window system's, at the press
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    screentest::Settle();
    poll.stop();
    EXPECT_EQ(dropped, form->PopupMenu[static_cast<size_t>(menu)]);
    EXPECT_TRUE(chosen) << "the menu did not drop down";
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
  }

  // The text tool's box drawn by two clicks; its editor opens.
  void OpenTextEditor(bool multiLine) {
    freeinput::FreeModeFlag = 1;
    freeinput::SelectTextTool(multiLine);
    freeinput::Free.MultiLineText = multiLine;
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(240, 240));
    screentest::Settle();
  }

  // A 3 x 3 table of 100 x 40 pixel cells at pixel (120, 80), being edited
  // with A1 selected; A1 holds "A1", B1 "B1".
  void EditTable() {
    table = screentest::PickTableOnSheetOne();
    tables::Table& t = tables::TableModel.At(table);
    t.Cell(0, 0).CellText = "A1";
    t.Cell(1, 0).CellText = "B1";
    freeinput::InHooks.BeginTableEdit(1, 120, 80);
    sheet->activateWindow();
    sheet->setFocus();
    screentest::Settle();
  }
  // Keys typed where the keyboard is, as the user types them: the first on
  // a selected cell opens its editor, which takes the rest.
  static void TypeOnSheet(const char* text) {
    for (const char* c = text; *c; ++c) {
      QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*c)));
      screentest::Settle();
    }
  }
  tables::Table& Table() { return tables::TableModel.At(table); }
  std::string CellText(int c, int r) { return Table().Cell(c, r).CellText; }
  // A click on the middle of cell (c, r).
  void ClickCell(int c, int r) {
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(120 + c * 100 + 50, 80 + r * 40 + 20));
    screentest::Settle();
  }

  QString path;
  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  int table = 0;
};

// ---------------------------------------------------------------- paste

// F図形編集 → 貼り付け with the text tool's editor open puts the clipboard's
// text into the editor at its caret, starts no placing, and the typing goes
// on in the editor; Enter stores all of it. The memo of the multi-line text
// tool takes it the same way.
TEST_F(CommandsAcrossStates, PasteOfTheFEditMenuGoesIntoTheOpenTextEditor) {
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "memo" : "one line");
    const int before = FreeDataStore.ElementCount[1];
    OpenTextEditor(multi);
    QWidget* editor = multi ? static_cast<QWidget*>(sheet->Memo1) : sheet->Edit1;
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClicks(editor, QStringLiteral("AB"));
    plat::Clipboard::SetText(Cp("電気"));
    exchange::Paste.EnablePaste();  // as after a copy: the item is offered

    ChooseFromMenu(4, "Paste1");

    ASSERT_TRUE(editor->isVisible()) << "the menu closed the editor";
    const QString shown = multi ? sheet->Memo1->toPlainText() : sheet->Edit1->text();
    EXPECT_EQ(shown, QString::fromUtf8("AB電気"));
    EXPECT_FALSE(freeinput::Free.PasteDrag) << "nothing is placed";
    EXPECT_EQ(QApplication::focusWidget(), editor)
        << "the typing goes on in the editor, not in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none") << " of "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C"));
    if (multi) QTest::mouseClick(sheet->SpeedButton3, Qt::LeftButton);
    else QTest::keyClick(sheet->Edit1, Qt::Key_Return);
    screentest::Settle();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(CharactersFrom(before), Cp("AB電気C"));
    freeinput::BackToSelectTool();
  }
}

// The cell editor open with typed text: turning to the table editor window
// and dropping its menu down leave the edit open with its text (the window
// and its menus act on it); back on the sheet the typing goes on.
TEST_F(CommandsAcrossStates, TheCellEditorStaysOpenWhileAnotherWindowAndAMenuAreUsed) {
  EditTable();
  TypeOnSheet("xy");
  ASSERT_TRUE(sheet->Memo1->isVisible());
  ASSERT_EQ(sheet->Memo1->toPlainText(), QStringLiteral("xy"));
  auto* editor = static_cast<app::THyoEditForm*>(app::Windows.HyoEditForm);
  ASSERT_TRUE(editor->isVisible());
  QApplication::setActiveWindow(editor);
  screentest::Settle();
  EXPECT_TRUE(sheet->Memo1->isVisible()) << "turning to the table editor window ended the edit";
  QTimer::singleShot(50, [] {
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
  });
  editor->Edit1->exec(editor->mapToGlobal(QPoint(10, 10)));
  screentest::Settle();
  ASSERT_TRUE(sheet->Memo1->isVisible()) << "the menu ended the edit";
  EXPECT_EQ(sheet->Memo1->toPlainText(), QStringLiteral("xy"));
  EXPECT_EQ(CellText(0, 0), "A1");
  QApplication::setActiveWindow(sheet);
  screentest::Settle();
  ASSERT_EQ(QApplication::focusWidget(), sheet->Memo1);
  QTest::keyClicks(sheet->Memo1, QStringLiteral("z"));
  QTest::keyClick(sheet->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(CellText(0, 0), "xyz");

  // An edit still open when the table editor window ends the table's
  // editing is stored.
  ClickCell(1, 0);
  TypeOnSheet("uv");
  ASSERT_TRUE(sheet->Memo1->isVisible());
  QApplication::setActiveWindow(editor);
  QTest::mouseClick(editor->HyoToolEnd, Qt::LeftButton);
  screentest::Settle();
  EXPECT_NE(tables::Tables.TableMode, 4);
  EXPECT_FALSE(sheet->Memo1->isVisible());
  EXPECT_EQ(CellText(1, 0), "uv");
}

// ------------------------------------------------------------ cell keys

// Ctrl+C, Ctrl+X and Ctrl+V on selected cells copy, cut and paste them
// through the table's cell clipboard (its texts also on the system
// clipboard), and never open the editor with their letter.
TEST_F(CommandsAcrossStates, CopyKeysOnSelectedCellsUseTheCellClipboard) {
  EditTable();
  ASSERT_EQ(QApplication::focusWidget(), sheet);
  struct Step {
    const char* what;
    Qt::Key key;
    int c, r;  // the cell clicked first
    const char* a1;
    const char* b1;
    const char* c1;
  };
  const Step steps[] = {
      {"Ctrl+C on A1", Qt::Key_C, 0, 0, "A1", "B1", ""},
      {"Ctrl+V on C1", Qt::Key_V, 2, 0, "A1", "B1", "A1"},
      {"Ctrl+X on B1", Qt::Key_X, 1, 0, "A1", "", "A1"},
      {"Ctrl+V on A1", Qt::Key_V, 0, 0, "B1", "", "A1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ClickCell(s.c, s.r);
    QTest::keyClick(sheet, s.key, Qt::ControlModifier);
    screentest::Settle();
    EXPECT_FALSE(sheet->Memo1->isVisible()) << "the editor opened";
    EXPECT_EQ(CellText(0, 0), s.a1);
    EXPECT_EQ(CellText(1, 0), s.b1);
    EXPECT_EQ(CellText(2, 0), s.c1);
    if (s.key == Qt::Key_C) {
      EXPECT_EQ(tables::CellClipboard.Columns, 1);
      EXPECT_EQ(plat::Clipboard::Text(), "A1\r\n");
    }
  }
  // Inside the open editor the keys are the editor's own.
  ClickCell(2, 0);
  TypeOnSheet("pq");
  ASSERT_TRUE(sheet->Memo1->isVisible());
  sheet->Memo1->selectAll();
  QTest::keyClick(sheet->Memo1, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(sheet->Memo1, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(sheet->Memo1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(sheet->Memo1->toPlainText(), QStringLiteral("pqpq"));
  QTest::keyClick(sheet->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(CellText(2, 0), "pqpq");
}

// ------------------------------------------------------------ drags

// Cut (Ctrl+X) and Delete (Ctrl+E) while the picked element is dragged: it
// is cut or deleted, the drag ends with it and its ghost leaves the screen
// at once; the next click drops nothing.
TEST_F(CommandsAcrossStates, CutOrDeleteDuringADragEndsTheDragAndTakesItsGhostAway) {
  const int z = sheets::View(1).ZoomDivisor;
  freeinput::FreeModeFlag = 1;
  const auto repaint = [] { block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth); };
  for (const Qt::Key key : {Qt::Key_X, Qt::Key_E}) {
    SCOPED_TRACE(key == Qt::Key_X ? "Ctrl+X" : "Ctrl+E");
    freeedit::ClearSelection(1);
    const int line = FreeDataStore.ElementCount[1]++;
    freedata::FreeDataElement& e = FreeDataStore.At(1, line);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X1 = 400 * z, e.Y1 = 420 * z, e.X2 = 460 * z, e.Y2 = 420 * z;
    e.WidthIndex = 1;
    repaint();
    // Picked by a click, taken up by the next, carried by the mouse.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(430, 420));
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(430, 420));
    for (const int d : {5, 10, 20, 30}) {
      QMouseEvent move(QEvent::MouseMove, QPointF(430 + d, 420 + d), sheet->mapToGlobal(QPointF(430 + d, 420 + d)),
                       Qt::NoButton, Qt::NoButton, {});
      QApplication::sendEvent(sheet, &move);
    }
    screentest::Settle();
    ASSERT_TRUE(freeinput::Free.ElementDrag);
    QTest::keyClick(sheet, key, Qt::ControlModifier);
    screentest::Settle();
    EXPECT_LT(FreeDataStore.At(1, line).State, 0) << "taken away";
    EXPECT_FALSE(freeinput::Free.ElementDrag);
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(sheet, repaint, {}, "drag_cut"));
    const int count = FreeDataStore.ElementCount[1];
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(470, 460));
    screentest::Settle();
    EXPECT_EQ(FreeDataStore.ElementCount[1], count);
    EXPECT_LT(FreeDataStore.At(1, line).State, 0);
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(sheet, repaint, {}, "drag_cut_click"));
  }
}

// ------------------------------------------------------------ the hunt

// One command of the main window as the user reaches it: an item of a
// drop-down menu, a tool-bar button, or a shortcut key.
struct Command {
  enum Way { Menu, Button, Key, Other } way;  // Other: an item of another window's menu bar
  QString name, caption;
  QAction* action = nullptr;
  QToolButton* button = nullptr;
  int root = 0;  // the drop-down menu (1..8) of a menu item
  std::vector<QAction*> path;  // the submenus' items above a menu item
  QWidget* window = nullptr;   // the window of an Other item
};

// Commands not run: the end of the program (its close questions have their
// own tests) and the file history, empty here.
bool NotRun(const QString& name) {
  return name == QLatin1String("ExitItem") || name.startsWith(QLatin1String("FileH"));
}

std::vector<Command> AllCommands(app::TForm1* form) {
  std::vector<Command> out;
  std::function<void(QMenu*, int, std::vector<QAction*>)> walk = [&](QMenu* m, int root, std::vector<QAction*> path) {
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) {
        auto sub = path;
        sub.push_back(a);
        walk(a->menu(), root, sub);
        continue;
      }
      if (NotRun(a->objectName())) continue;
      out.push_back({Command::Menu, a->objectName(), a->text(), a, nullptr, root, path, nullptr});
    }
  };
  for (int m = 1; m <= 8; ++m) walk(form->PopupMenu[static_cast<size_t>(m)], m, {});
  for (int t = 1; t <= 13; ++t) {
    if (t == 12) continue;  // the menu buttons
    for (QToolButton* b : form->ToolBar[static_cast<size_t>(t)]->findChildren<QToolButton*>()) {
      if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_"))) continue;
      out.push_back({Command::Button, b->objectName(), b->toolTip(), nullptr, b, 0, {}, nullptr});
    }
  }
  for (QAction* a : form->MenuForShortCut->actions())
    if (!a->isSeparator() && !a->shortcut().isEmpty())
      out.push_back({Command::Key, a->objectName(), a->shortcut().toString(), a, nullptr, 0, {}, nullptr});
  return out;
}

// What became of a state after a command.
// Cancelled: the state ended and nothing the user had put in is lost (a
// placement given up keeps its buffer, a range its box).
enum class Outcome { Disabled, Kept, Stored, Cancelled, Ended, Damaged };
const char* Name(Outcome o) {
  switch (o) {
    case Outcome::Disabled: return "disabled";
    case Outcome::Kept: return "kept";
    case Outcome::Stored: return "stored";
    case Outcome::Cancelled: return "cancelled";
    case Outcome::Ended: return "ended";
    case Outcome::Damaged: return "DAMAGED";
  }
  return "?";
}

class CommandHunt : public CommandsAcrossStates {
 protected:
  struct State {
    const char* name;
    std::function<void()> enter;     // the state on, with its content
    std::function<Outcome()> check;  // Kept, Stored, Ended or Damaged
    bool modal = false;              // enter() opens a modal window; the commands run inside it
    std::function<void(QWidget*)> fill = {};  // a modal window's content put in
    bool keysOnly = false;  // the mouse button is held: only the keys reach commands
  };

  void SetUp() override {
    CommandsAcrossStates::SetUp();
    if (HasFatalFailure()) return;
    commands = AllCommands(form);
    for (int t = 1; t <= 13; ++t) barShown[static_cast<size_t>(t)] = form->ToolBar[static_cast<size_t>(t)]->isVisible();
    for (QAction* a : form->findChildren<QAction*>())
      QObject::connect(a, &QAction::triggered, form, [this, a] { triggered.insert(a); });
    for (QToolButton* b : form->findChildren<QToolButton*>())
      QObject::connect(b, &QToolButton::clicked, form, [this, b] { clicked.insert(b); });
  }

  // Puts the program back between two commands: every state ended, the
  // other drawings closed, window 1 with the drawing active.
  void Restore() {
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(450, 450));
    for (int i = 0; i < 20 && (QApplication::activePopupWidget() || QApplication::activeModalWidget()); ++i) {
      if (QWidget* p = QApplication::activePopupWidget()) p->close();
      if (QWidget* m = QApplication::activeModalWidget()) {
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
      }
      screentest::Settle();
    }
    if (tables::Tables.TableMode == 4) tables::EndTableEdit(sheets::Surfaces.CurrentSurface);
    if (app::Commands.PrintRangeEdit) app::EndPrintRangeSetting(sheets::Surfaces.CurrentSurface);
    for (int s = 1; s <= 4; ++s)
      if (block::PartsBox.PartMakingSurface[static_cast<size_t>(s)]) block::EndPartMaking(s);
    block::CancelBlockTools();
    for (int s = 1; s <= 4; ++s) {
      if (!sheets::Doc(s).FileOpen) continue;
      freeinput::CancelFreeModeOperation(s);
      freeedit::CancelImageProcessing(s, 0);
      freeinput::HideInPlaceEditors(s);
    }
    freeinput::Free.TextEntryOpen = 0;
    freeinput::Free.InputStep = 0;
    freeinput::FreeModeFlag = 1;
    app::Commands.OriginMoveMode = 0;  // the click it waits for is the origin's
    freeinput::BackToSelectTool();
    for (int s = 2; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen) app::CloseDocument(s);
    if (!sheets::Doc(1).FileOpen) Open(path);
    if (app::App.FullScreen) form->N164Click();
    for (int t = 1; t <= 13; ++t)
      if (barShown[static_cast<size_t>(t)]) form->ToolBar[static_cast<size_t>(t)]->show();
    form->setEnabled(true);
    TurnToSheet();
  }

  // A click as the window system delivers it: to the window under the
  // pointer, unless a modal window blocks that window.
  static void SystemClick(QWidget* w) {
    QWindow* win = w->window()->windowHandle();
    if (!win) return;
    const QPoint at = win->mapFromGlobal(w->mapToGlobal(w->rect().center()));
    QTest::mouseClick(win, Qt::LeftButton, {}, at);
    screentest::Settle();
  }

  // A click on the menu's button drops the menu down (closed at once).
  bool MenuDrops(int m) {
    bool dropped = false;
    QMetaObject::Connection c = QObject::connect(form->PopupMenu[static_cast<size_t>(m)], &QMenu::aboutToShow, form,
                                                 [&dropped] { dropped = true; });
    QTimer closer;
    closer.setInterval(15);
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* p = QApplication::activePopupWidget()) p->close();
    });
    closer.start();
    SystemClick(form->MenuButton[static_cast<size_t>(m)]);
    // The window system's activation for the press comes (not through a
    // modal window).
    if (!QApplication::activeModalWidget()) QApplication::setActiveWindow(form);
    screentest::Settle();
    QObject::disconnect(c);
    return dropped;
  }

  // Runs the command as the user reaches it; false when it cannot be reached.
  bool Run(const Command& c, const std::array<bool, 9>& drops) {
    triggered.clear();
    Closer closer;
    switch (c.way) {
      case Command::Menu: {
        if (!drops[static_cast<size_t>(c.root)]) return false;
        for (QAction* up : c.path)
          if (!up->isEnabled() || !up->isVisible()) return false;
        if (!c.action->isEnabled() || !c.action->isVisible()) return false;
        TurnToMainWindow();
        c.action->trigger();
        break;
      }
      case Command::Button: {
        if (!c.button->isVisible() || !c.button->isEnabled() || !c.button->window()->isEnabled()) return false;
        QApplication::setActiveWindow(c.button->window());
        SystemClick(c.button);
        return true;
      }
      case Command::Other: {
        QWidget* window = c.window;
        if (!window || !window->isVisible() || !window->isEnabled() || !c.action->isEnabled()) return false;
        QApplication::setActiveWindow(window);
        screentest::Settle();
        c.action->trigger();
        break;
      }
      case Command::Key: {
        const QKeyCombination k = c.action->shortcut()[0];
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : sheet;
        QTest::keyClick(to, k.key(), k.keyboardModifiers());
        screentest::Settle();
        return triggered.count(c.action) != 0;
      }
    }
    screentest::Settle();
    return true;
  }

  // Every command once in the state; the table of outcomes is written to
  // $KORVAL2_COMMAND_TABLE when set.
  void Hunt(const State& st, const std::map<QString, std::set<Outcome>>& allowed) {
    std::vector<std::string> faults;
    std::map<Outcome, std::vector<QString>> table;
    std::optional<Outcome> atTurning;  // what the drop-down of a menu did to the state
    const auto one = [&](const Command& c, const std::array<bool, 9>& drops) {
      const bool ran = Run(c, drops);
      const Outcome o = ran ? st.check() : Outcome::Disabled;
      table[o].push_back(c.name);
      const auto it = allowed.find(c.name);
      const bool fine = o == Outcome::Disabled || o == Outcome::Kept || o == Outcome::Stored || o == Outcome::Cancelled ||
                        (it != allowed.end() && it->second.count(o));
      if (!fine)
        faults.push_back(c.name.toStdString() + " (" + c.caption.toStdString() + "): " + Name(o));
    };
    if (st.modal) {
      // The commands are tried inside the modal window's loop: the modal
      // window blocks the main window, so none of them may run.
      const bool came = screentest::WhileModal(st.enter, [&](QWidget* modal) {
        if (st.fill) st.fill(modal);
        std::array<bool, 9> drops{};
        for (int m = 1; m <= 8; ++m) drops[static_cast<size_t>(m)] = MenuDrops(m);
        for (const Command& c : commands) {
          if (c.way == Command::Menu && !drops[static_cast<size_t>(c.root)]) {
            table[Outcome::Disabled].push_back(c.name);
            continue;
          }
          if (c.way == Command::Button) {
            // The click goes to the window system, which gives it to no window
            // a modal window blocks.
            clicked.clear();
            SystemClick(c.button);
            const bool ran = clicked.count(c.button) != 0;
            table[ran ? Outcome::Damaged : Outcome::Disabled].push_back(c.name);
            if (ran) faults.push_back(c.name.toStdString() + " ran under the modal window");
            continue;
          }
          if (c.way == Command::Key) {
            triggered.clear();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                            c.action->shortcut()[0].key(), c.action->shortcut()[0].keyboardModifiers());
            screentest::Settle();
            if (QApplication::activeModalWidget() != modal) {
              faults.push_back(c.name.toStdString() + " closed the modal window");
              break;
            }
            const bool ran = triggered.count(c.action) != 0;
            table[ran ? Outcome::Damaged : Outcome::Disabled].push_back(c.name);
            if (ran) faults.push_back(c.name.toStdString() + " ran under the modal window");
            continue;
          }
          one(c, drops);
        }
        EXPECT_EQ(st.check(), Outcome::Kept) << "the modal window's content";
      });
      EXPECT_TRUE(came);
    } else {
      for (const Command& c : commands) {
        Restore();
        st.enter();
        if (HasFatalFailure()) return;
        EXPECT_EQ(st.check(), Outcome::Kept) << "entering " << st.name << " before " << c.name.toStdString();
        if (st.keysOnly && c.way != Command::Key) {
          table[Outcome::Disabled].push_back(c.name);
          continue;
        }
        std::array<bool, 9> drops{};
        if (c.way == Command::Menu)
          for (int m = 1; m <= 8; ++m) drops[static_cast<size_t>(m)] = m == c.root && MenuDrops(m);
        // Turning to the main window ends what the main window's activation
        // ends: then no command of its menus meets the state.
        if (c.way == Command::Menu && drops[static_cast<size_t>(c.root)]) {
          if (const Outcome o = st.check(); o != Outcome::Kept) {
            atTurning = o;
            table[o].push_back(c.name + QStringLiteral("*"));
            if (o != Outcome::Stored && o != Outcome::Cancelled)
              faults.push_back(c.name.toStdString() + ": turning to its menu: " + Name(o));
            continue;
          }
        }
        one(c, drops);
      }
      Restore();
    }
    if (const char* file = std::getenv("KORVAL2_COMMAND_TABLE")) {
      std::ofstream out(file, std::ios::app);
      out << "## " << st.name << "\n";
      if (atTurning) out << "- turning to a menu: " << Name(*atTurning) << " (items marked *)\n";
      for (const auto& [o, names] : table) {
        out << "- " << Name(o) << " (" << names.size() << "):";
        for (const QString& n : names) out << ' ' << n.toStdString();
        out << "\n";
      }
      for (const std::string& f : faults) out << "- FAULT " << f << "\n";
    }
    for (const std::string& f : faults) ADD_FAILURE() << st.name << ": " << f;
  }

  std::vector<Command> commands;
  std::array<bool, 14> barShown{};
  std::set<QAction*> triggered;
  std::set<QToolButton*> clicked;
};

// The table editor window's menu items and buttons, tried with the main
// window's in the table states (the main window is disabled meanwhile).
std::vector<Command> TableEditorCommands() {
  std::vector<Command> out;
  auto* editor = static_cast<app::THyoEditForm*>(app::Windows.HyoEditForm);
  std::function<void(QMenu*)> walk = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->menu()) walk(a->menu());
      else if (!a->isSeparator()) out.push_back({Command::Other, QStringLiteral("表編集.") + a->objectName(), a->text(), a, nullptr, 0, {}, editor});
    }
  };
  for (QAction* a : editor->MainMenu->actions()) {
    if (a->menu()) walk(a->menu());
    else if (!a->isSeparator()) out.push_back({Command::Other, QStringLiteral("表編集.") + a->objectName(), a->text(), a, nullptr, 0, {}, editor});
  }
  for (QToolButton* b : editor->findChildren<QToolButton*>())
    if (!b->objectName().isEmpty() && !b->objectName().startsWith(QLatin1String("qt_")))
      out.push_back({Command::Button, QStringLiteral("表編集.") + b->objectName(), b->toolTip(), nullptr, b, 0, {}, editor});
  return out;
}

// The commands that choose another tool or mode: their Parts give up what
// the tool in use holds (the tool change ends a text entry, hiding its
// editor), so the state ends with them.
std::map<QString, std::set<Outcome>> ToolAndModeCommands(app::TForm1* form) {
  std::map<QString, std::set<Outcome>> out;
  std::function<void(QMenu*)> walk = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->menu()) walk(a->menu());
      else if (!a->isSeparator()) out[a->objectName()] = {Outcome::Ended};
    }
  };
  walk(form->PopupMenu[5]);  // F作図: the drawing tools, points, generators, figures, tables
  for (const char* n : {"ExcelSheet1", "Parea", "BlockToFreeF2", "OleInsert", "N96", "N97", "N98", "N161", "BMP1",
                        "N43", "CopyOneToolButton", "ContCopyToolButton", "ToolButton26", "ToolButton55",
                        "ToolButton46"})
    out[QString::fromLatin1(n)] = {Outcome::Ended};
  return out;
}

TEST_F(CommandHunt, TheTextToolsLineEditor) {
  int first = 0;
  Hunt({"line editor",
        [&] {
          first = FreeDataStore.ElementCount[1];
          OpenTextEditor(false);
          QTest::keyClicks(sheet->Edit1, QStringLiteral("AB"));
        },
        [&] {
          if (sheet->Edit1->isVisible())
            return sheet->Edit1->text().startsWith(QLatin1String("AB")) ? Outcome::Kept : Outcome::Damaged;
          return CharactersFrom(first).find("AB") != std::string::npos ? Outcome::Stored : Outcome::Ended;
        }},
       ToolAndModeCommands(form));
}

TEST_F(CommandHunt, TheTextToolsMemo) {
  int first = 0;
  Hunt({"memo",
        [&] {
          first = FreeDataStore.ElementCount[1];
          OpenTextEditor(true);
          QTest::keyClicks(sheet->Memo1, QStringLiteral("AB"));
        },
        [&] {
          if (sheet->Memo1->isVisible())
            return sheet->Memo1->toPlainText().startsWith(QLatin1String("AB")) ? Outcome::Kept : Outcome::Damaged;
          return CharactersFrom(first).find("AB") != std::string::npos ? Outcome::Stored : Outcome::Ended;
        }},
       ToolAndModeCommands(form));
}

TEST_F(CommandHunt, TheCellEditor) {
  EditTable();  // the table editor window is made at the first table edit
  for (Command& c : TableEditorCommands()) commands.push_back(c);
  Hunt({"cell editor",
        [&] {
          EditTable();
          TypeOnSheet("xy");
        },
        [&] {
          // The editor keeps what was typed; a paste adds the clipboard's
          // text at the caret.
          if (tables::Tables.TableMode == 4 && sheet->Memo1->isVisible())
            return sheet->Memo1->toPlainText().startsWith(QLatin1String("xy")) ? Outcome::Kept : Outcome::Damaged;
          if (CellText(0, 0) == "xy") return Outcome::Stored;
          return CellText(0, 0) == "A1" ? Outcome::Ended : Outcome::Damaged;
        }},
       {});
}

TEST_F(CommandHunt, ATableBeingEdited) {
  EditTable();
  for (Command& c : TableEditorCommands()) commands.push_back(c);
  Hunt({"table editing", [&] { EditTable(); },
        [&] {
          // Its cells are the user's to edit with the commands: a cut A1
          // is on the cell clipboard.
          const bool cut = CellText(0, 0).empty() && tables::CellClipboard.Columns == 1 &&
                           tables::CellClipboard.At(0, 0).CellText == "A1";
          if ((CellText(0, 0) != "A1" && !cut) || CellText(1, 0) != "B1") return Outcome::Damaged;
          return tables::Tables.TableMode == 4 && tables::Tables.CurrentTable == table ? Outcome::Kept : Outcome::Stored;
        }},
       {});
}

TEST_F(CommandHunt, BlockText) {
  const auto cell = [] {
    const block::CellText& t = block::BlockGrid().Text(1, 2, 1);
    return std::string(t.data(), t.size());
  };
  Hunt({"block text",
        [&] {
          freeinput::FreeModeFlag = 0;
          block::BlockGrid().Text(1, 2, 1).fill(' ');
          block::StartBlockText();
          const sheets::SheetView& v = sheets::View(1);
          const int bp = v.BlockPixels;
          QTest::mouseClick(sheet, Qt::LeftButton, {},
                            QPoint((2 - v.ScrollColumn) * bp - v.OriginFracX + 1, (1 - v.ScrollRow) * bp - v.OriginFracY + 1));
          for (const char c : {'A', 'B'}) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(c)));
            QApplication::sendEvent(sheet, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(QLatin1Char(c)));
            QApplication::sendEvent(sheet, &release);
          }
          screentest::Settle();
        },
        [&] {
          if (cell().rfind("AB", 0) != 0) return Outcome::Ended;  // typed text taken away
          return block::BlockMode.BlockTextMode ? Outcome::Kept : Outcome::Stored;
        }},
       [this] {
         // Undo takes the typed entry back, as one step.
         auto allowed = ToolAndModeCommands(form);
         for (const char* n : {"UndoinMenu", "UndoToolButton", "ShortCut_Undo"}) allowed[QString::fromLatin1(n)] = {Outcome::Ended};
         return allowed;
       }());
}

TEST_F(CommandHunt, APlacement) {
  int count = 0;
  Hunt({"placement",
        [&] {
          const int z = sheets::View(1).ZoomDivisor;
          const int i = FreeDataStore.ElementCount[1]++;
          freedata::FreeDataElement& e = FreeDataStore.At(1, i);
          e = freedata::BlankElement();
          e.Kind = 3;
          e.X1 = 400 * z, e.Y1 = 400 * z, e.X2 = 460 * z, e.Y2 = 450 * z;
          e.WidthIndex = 1;
          freeinput::FreeModeFlag = 1;
          form->Item(QStringLiteral("SelectAll1"))->trigger();
          form->Item(QStringLiteral("CutCopy1"))->trigger();
          freeedit::ClearSelection(1);
          count = FreeDataStore.ElementCount[1];
          form->Item(QStringLiteral("Paste1"))->trigger();
          QTest::mouseMove(sheet, QPoint(300, 300));
          QMouseEvent move(QEvent::MouseMove, QPointF(300, 300), sheet->mapToGlobal(QPointF(300, 300)), Qt::NoButton,
                           Qt::NoButton, {});
          QApplication::sendEvent(sheet, &move);
          screentest::Settle();
        },
        [&] {
          if (freeedit::Edit.PasteCount < 1) return Outcome::Damaged;  // the buffer lost
          if (freeinput::Free.PasteDrag) return Outcome::Kept;
          if (FreeDataStore.ElementCount[1] != count) return Outcome::Stored;  // dropped
          // Given up: no ghost stays on the screen where it followed the
          // mouse (a block tool's frame following it now, or part making's
          // grid, are theirs).
          if (block::BlockMode.BlockToolMode > 10 || sheets::Doc(2).PartMaking) return Outcome::Cancelled;
          sheet->update();
          const QImage shown = screentest::Shown(sheet);
          const int current = sheets::Surfaces.CurrentSurface;
          sheets::Surfaces.CurrentSurface = 1;
          block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
          sheets::Surfaces.CurrentSurface = current;
          sheet->update();
          const QImage fresh = screentest::Shown(sheet);
          const int changed = screentest::ChangedPixels(shown, fresh, QRect(290, 290, 90, 80));
          return changed == 0 ? Outcome::Cancelled : Outcome::Damaged;
        }},
       {});
}

TEST_F(CommandHunt, PartMaking) {
  int surface = 0;
  Hunt({"part making",
        [&] {
          QTest::mouseClick(form->Button(QStringLiteral("ToolButton55")), Qt::LeftButton);
          screentest::Settle();
          surface = 0;
          for (int s = 1; s <= 4; ++s)
            if (block::PartsBox.PartMakingSurface[static_cast<size_t>(s)]) surface = s;
          ASSERT_GT(surface, 1);
          sheets::TActForm* p = sheets::SheetForm(surface);
          QTest::mouseClick(app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("FreeLineSpeedButton")),
                            Qt::LeftButton);
          QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(300, 400));
          QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(420, 400));
          freeinput::BackToSelectTool();
          screentest::Settle();
          sheets::Surfaces.CurrentSurface = surface;
          ASSERT_TRUE(screentest::ShowActive(p));
        },
        [&] {
          // The part sheet's content is the user's to edit with the
          // commands (Undo, Cut, Delete take the line away as they should);
          // the state is part making with its row on its sheet.
          const bool on = block::PartsBox.PartMakingSurface[static_cast<size_t>(surface)] != 0;
          const bool row = sheets::SheetForm(surface)->Panel1->isVisible();
          if (on != sheets::Doc(surface).PartMaking || on != row) return Outcome::Damaged;
          return on ? Outcome::Kept : Outcome::Ended;
        }},
       {});
}

TEST_F(CommandHunt, ThePrintRangeSetting) {
  freedata::FreeDataElement range{};
  Hunt({"print range",
        [&] {
          form->Item(QStringLiteral("Parea"))->trigger();
          screentest::Settle();
          range = FreeDataStore.At(1, 0);
        },
        [&] {
          const freedata::FreeDataElement& now = FreeDataStore.At(1, 0);
          if (now.X1 != range.X1 || now.Y1 != range.Y1 || now.X2 != range.X2 || now.Y2 != range.Y2)
            return Outcome::Damaged;
          if (!app::Commands.PrintRangeEdit) {
            // Ended: the windows it disabled are given back, its panel and
            // the range's selection are gone.
            const bool clean = form->ToolBar[12]->isEnabled() && app::Windows.Form4->isEnabled() &&
                               !sheet->Panel9->isVisible() && FreeDataStore.At(1, 0).State == 0;
            return clean ? Outcome::Cancelled : Outcome::Damaged;
          }
          return sheet->Panel9->isVisible() ? Outcome::Kept : Outcome::Damaged;
        }},
       {});
}

// The picked element carried by the mouse (taken up by a click, dropped by
// the next).
TEST_F(CommandHunt, ADrag) {
  int moved = 0;
  freedata::FreeDataElement before{};
  Hunt({"drag",
        [&] {
          const int z = sheets::View(1).ZoomDivisor;
          freeinput::FreeModeFlag = 1;
          freeedit::ClearSelection(1);
          moved = FreeDataStore.ElementCount[1]++;
          freedata::FreeDataElement& e = FreeDataStore.At(1, moved);
          e = freedata::BlankElement();
          e.Kind = 2;
          e.X1 = 400 * z, e.Y1 = 420 * z, e.X2 = 460 * z, e.Y2 = 420 * z;
          e.WidthIndex = 1;
          before = e;
          QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(430, 420));  // picked
          QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(430, 420));  // taken up
          for (const int d : {5, 10, 20, 30}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(430 + d, 420 + d), sheet->mapToGlobal(QPointF(430 + d, 420 + d)),
                             Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(sheet, &move);
          }
          screentest::Settle();
        },
        [&] {
          if (freeinput::Free.SelectionState == 3 || freeinput::Free.ElementDrag) return Outcome::Kept;
          const freedata::FreeDataElement& e = FreeDataStore.At(1, moved);
          if (e.State < 0 || static_cast<uint8_t>(e.State) == 255) return Outcome::Ended;  // cut or deleted
          if (e.X1 == before.X1 && e.Y1 == before.Y1 && e.X2 == before.X2 && e.Y2 == before.Y2) return Outcome::Cancelled;
          return Outcome::Stored;
        },
        false, {}, false},
       {});
}

// The paragraph editor and a settings dialog are modal: while they are up
// no command of the main window runs, and their content stays.
TEST_F(CommandHunt, TheParagraphEditor) {
  QPlainTextEdit* memo = nullptr;
  Hunt({"paragraph editor",
        [&] {
          freeinput::FreeModeFlag = 1;
          freeinput::FreeToolCode = 51;
          QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 200));
        },
        [&] {
          // Its own keys edit its text (Ctrl+V pastes there); it stays up.
          return memo && QApplication::activeModalWidget() == memo->window() ? Outcome::Kept : Outcome::Ended;
        },
        true,
        [&](QWidget* m) {
          memo = m->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
          ASSERT_NE(memo, nullptr);
          memo->setFocus();
          QTest::keyClicks(memo, QStringLiteral("AB"));
        }},
       {});
}

TEST_F(CommandHunt, AModalDialog) {
  QWidget* dialog = nullptr;
  Hunt({"modal dialog", [&] { form->Item(QStringLiteral("K36"))->trigger(); },
        [&] { return dialog && QApplication::activeModalWidget() == dialog ? Outcome::Kept : Outcome::Ended; }, true,
        [&](QWidget* m) { dialog = m; }},
       {});
}

}  // namespace
