// The commands of the main window's menus, tool bars and shortcut keys run
// while another state holds what the user has put in: an in-place editor
// (the text tool's line and memo, a table cell's editor), block text, a
// placement, part making, the print-range setting, a table being edited,
// a modal window. Each command the state leaves reachable runs once, as
// the user reaches it; afterwards the state goes on with its content, or
// its content is in the drawing, or the command is one that ends the state
// (another tool, another drawing ...). Nothing typed is lost by turning to
// a menu. Also the paste of the F edit menu into the open line editor and
// the table's own copy keys on selected cells.
#include "app/commands/table_editor_window.h"
#include "app/document/close_document.h"
#include "app/install/print_install.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "block/ui/parts_box.h"
#include "exchange/paste_buffer.h"
#include "free/block_mode/block_tool_commands.h"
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
#include "support/test_env.h"
#include "tables/cell_clipboard.h"
#include "tables/table_edit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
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
    ASSERT_TRUE(screentest::ShowActive(sheet));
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
    const sheets::SheetView& v = sheets::View(1);
    const int z = v.ZoomDivisor;
    const int index = tables::Tables.NextTableIndex++;
    tables::Table& t = tables::TableModel.Ensure(index);
    t.Resize(3, 3);
    for (int c = 0; c <= 3; ++c)
      for (int r = 0; r <= 3; ++r) t.Cell(c, r) = tables::BlankCell();
    t.Cell(0, 0).CellText = "A1";
    t.Cell(1, 0).CellText = "B1";
    for (int c = 0; c <= 3; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 100 * z;
    for (int r = 0; r <= 3; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 40 * z;
    freedata::Store& st = FreeDataStore;
    const int element = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, element);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = 120 * z + v.OriginX, e.Y1 = 80 * z + v.OriginY;
    e.X2 = e.X1 + 300 * z, e.Y2 = e.Y1 + 120 * z;
    e.Param1 = 300003;
    e.Param2 = index;
    e.Param4 = 80301;
    e.WidthIndex = 1;
    tables::Tables.TableMode = 4;
    tables::Tables.CurrentTable = index;
    tables::Tables.CurrentTableElement = element;
    table = index;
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

}  // namespace
