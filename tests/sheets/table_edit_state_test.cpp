// A new table made and edited on a new drawing's sheet window as a user
// does it: 表の作成, the size, a click to place it, then typing into its
// cells with keys and the input method, the cell clipboard and the ways out
// of the edit. What the edit sets for itself (the hidden grid) comes back on
// every way out, and what is typed reaches the cells it was typed for.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/grid_hold.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/sjis.h"
#include "sheets/sheet_tabs.h"
#include "support/input_method.h"
#include "support/new_drawing_window.h"
#include "tables/cell_clipboard.h"
#include "tables/cell_editor.h"
#include "tables/table_edit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>

namespace {

constexpr QRgb kSilver = qRgb(192, 192, 192);

class TableEditState : public NewDrawingWindow {
 protected:
  TableEditState() : NewDrawingWindow(plat::MbAnswer::No) {}
  void SetUp() override {
    NewDrawingWindow::SetUp();
    form = app::Windows.Form1;
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Free Mode with the select tool, and the mesh grid, as the user picks them.
    app::Windows.Form4->findChild<QAbstractButton*>(QStringLiteral("IndicateButton"))->click();
    Trigger("K3");
    ASSERT_EQ(app::Live.BlockSeparatorStyle, 2);
    screentest::Settle();
  }
  void TearDown() override {
    if (tables::Tables.TableMode == 4) tables::EndTableEdit(1);
    NewDrawingWindow::TearDown();
  }
  void Trigger(const char* item) {
    form->Item(QString::fromLatin1(item))->trigger();
    screentest::Settle();
  }
  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &move);
    screentest::Settle();
  }
  // The sheet window turned to, as a click on it does under a window manager.
  void Activate() {
    if (QApplication::activeWindow() == w) return;
    w->activateWindow();
    QApplication::setActiveWindow(w);
    screentest::Settle();
  }
  void Click(QPoint p) {
    Activate();
    Move(p.x(), p.y());
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    screentest::Settle();
  }
  // 表の作成 of `rows` x `columns` placed with its top-left corner at
  // pixel (100, 100); the edit of the new table begins.
  void NewTable(int rows, int columns) {
    const bool asked = screentest::WhileModal([this] { Trigger("N173"); }, [rows, columns](QWidget* dialog) {
      dialog->findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(rows);
      dialog->findChild<QSpinBox*>(QStringLiteral("SpinEdit2"))->setValue(columns);
      for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault()) b->click();
    });
    ASSERT_TRUE(asked);
    Click({100, 100});
    // 表編集 comes up; the user turns back to the sheet to type.
    Activate();
    ASSERT_EQ(tables::Tables.TableMode, 4);
    ASSERT_EQ(app::Live.BlockSeparatorStyle, 0) << "no grid while the table is edited";
    table = tables::Tables.CurrentTable;
  }
  // The pixel centre of a cell of the new table (zoom divisor z).
  QPoint Cell(int c, int r) const {
    const int z = sheets::View(1).ZoomDivisor;
    return {100 + (c * 2400 + 1200) / z, 100 + (r * 600 + 300) / z};
  }
  QString CellText(int c, int r) const {
    return sjis::ToUnicode(tables::TableModel.At(table).Cell(c, r).CellText);
  }
  // Where keys and the input method deliver.
  QWidget* Focus() const {
    QWidget* to = QApplication::focusWidget();
    return to && to->window() == w ? to : w;
  }
  void Key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(Focus(), k, m);
    screentest::Settle();
  }
  void Commit(const char* text) {
    imtest::Commit(Focus(), QString::fromUtf8(text));
    screentest::Settle();
  }
  // Letters typed as keys.
  void Letters(const char* text) {
    for (const char* c = text; *c; ++c) Key(static_cast<Qt::Key>(Qt::Key_A + (*c - 'a')));
  }
  QWidget* Editor() const { return app::Windows.HyoEditForm; }
  void ClickTab(int i) {
    QWidget* tabs = w->TabControl1;
    const QPointF at(w->TabControl1->TabRect(i).center());
    QEnterEvent enter(at, tabs->mapTo(w, at), tabs->mapToGlobal(at));
    QApplication::sendEvent(tabs, &enter);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, at.toPoint());
    screentest::Settle();
  }
  // Grid lines the window shows (the mesh is silver).
  int GridPixels() {
    const QImage shown = screentest::Shown(w);
    int n = 0;
    for (int y = 0; y < shown.height(); y += 2)
      for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) == kSilver;
    return n;
  }

  app::TForm1* form = nullptr;
  int table = 0;
};

// Every way out of a table edit gives the sheet its grid back, on the
// screen and in what the sheet stores: after a round over the sheet tabs
// the sheet still shows it.
TEST_F(TableEditState, EveryWayOutOfATableEditGivesTheGridBack) {
  const int shown = GridPixels();
  ASSERT_GT(shown, 5000);
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"another sheet's tab", [this] { ClickTab(1); }},
      {"表編集's 終了", [this] { Editor()->findChild<QAbstractButton*>(QStringLiteral("HyoToolEnd"))->click(); }},
      {"表編集's close box", [this] { Editor()->close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trigger("K3");
    ASSERT_NO_FATAL_FAILURE(NewTable(2, 2));
    c.leave();
    EXPECT_EQ(tables::Tables.TableMode, 0);
    // Sheet3 shows the grid it was stored with; Sheet1 the one it showed.
    ClickTab(2);
    ClickTab(0);
    ASSERT_EQ(sheets::Doc(1).SheetTabIndex, 0);
    EXPECT_EQ(app::Live.BlockSeparatorStyle, 2);
    EXPECT_GT(GridPixels(), shown / 2) << "Sheet1";
  }
}

// Part making shows its own grid in every window while it runs; a sheet
// switched meanwhile in the drawing's window stores and takes the kind the
// user chose, and part making keeps its grid until it ends.
TEST_F(TableEditState, PartMakingKeepsItsGridWhileASheetIsSwitched) {
  form->findChild<QToolButton*>(QStringLiteral("ToolButton55"))->click();
  screentest::Settle();
  sheets::TActForm* maker = app::SheetWindow(2);
  ASSERT_TRUE(maker && maker->isVisible());
  ASSERT_EQ(app::Live.BlockSeparatorStyle, 5);
  ClickTab(1);
  EXPECT_EQ(app::Live.BlockSeparatorStyle, 5) << "part making's grid";
  ClickTab(0);
  EXPECT_EQ(app::Live.BlockSeparatorStyle, 5);
  maker->Button(QStringLiteral("SpeedButton2"))->click();
  screentest::Settle();
  EXPECT_EQ(app::Live.BlockSeparatorStyle, 2) << "Sheet1's own";
  EXPECT_GT(GridPixels(), 5000);
}

// A copy of a table pasted and dropped leaves the grid as the user chose
// it after the last table edit, not as that edit found it.
TEST_F(TableEditState, PastingACopiedTableKeepsTheGrid) {
  const int mesh = GridPixels();
  ASSERT_NO_FATAL_FAILURE(NewTable(2, 2));
  Editor()->findChild<QAbstractButton*>(QStringLiteral("HyoToolEnd"))->click();
  screentest::Settle();
  Trigger("K5");  // no grid
  ASSERT_LT(GridPixels(), mesh / 4);
  Trigger("SelectAll1");
  Trigger("CutCopy1");
  Trigger("Paste1");
  ASSERT_TRUE(freeinput::Free.PasteDrag);
  Click({200, 300});
  ASSERT_FALSE(freeinput::Free.PasteDrag);
  EXPECT_EQ(app::Live.BlockSeparatorStyle, 0);
  EXPECT_LT(GridPixels(), mesh / 4);
}

// Text typed into a cell, committed by the input method at once or after
// a composition, or typed with keys, and a Tab after it: the Tab stores the
// text in its cell and moves to the next one, never into the text;
// Shift+Tab moves back.
TEST_F(TableEditState, ATabStoresTheCellAndMovesToTheNext) {
  ASSERT_NO_FATAL_FAILURE(NewTable(2, 3));
  Commit("機器名");
  ASSERT_TRUE(tables::CellEditRunning());
  Key(Qt::Key_Tab);
  EXPECT_FALSE(tables::CellEditRunning());
  EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 1);
  imtest::ComposeAndCommit(Focus(), "ていかく", "定格");
  screentest::Settle();
  Key(Qt::Key_Tab);
  Letters("memo");
  Key(Qt::Key_Return);
  EXPECT_EQ(CellText(0, 0), QString::fromUtf8("機器名"));
  EXPECT_EQ(CellText(1, 0), QString::fromUtf8("定格"));
  EXPECT_EQ(CellText(2, 0), QStringLiteral("memo"));
  // On a selected cell a Tab changes nothing, and the keyboard stays.
  Click(Cell(2, 1));
  Key(Qt::Key_Tab);
  EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 2);
  EXPECT_EQ(Focus(), w);
  // Back from C2 to B2 by Shift+Tab; a Tab the input method commits with
  // the text is a space in the cell.
  Letters("x");
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(CellText(2, 1), QStringLiteral("x"));
  EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 1);
  Commit("a\tb");
  Key(Qt::Key_Return);
  EXPECT_EQ(CellText(1, 1), QStringLiteral("a b"));
  // Nor does a Tab typed into 表編集's formula bar reach the cell's text.
  Click(Cell(0, 1));
  auto* bar = Editor()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar->viewport(), Qt::LeftButton);
  for (const Qt::Key k : {Qt::Key_C, Qt::Key_Tab, Qt::Key_D}) QTest::keyClick(bar, k);
  screentest::Settle();
  EXPECT_EQ(CellText(0, 1), QStringLiteral("c d"));
  // The screen shows the document.
  const QImage shown = screentest::Shown(w);
  tables::RepaintTableWindow(1);
  EXPECT_TRUE(screentest::ShowsImage(w, shown));
}

// 表編集's 貼り付け while a cell's editor is open puts the clipboard's text
// into the editor at its caret, as the editor's own paste (Ctrl+V) does;
// the text comes without the line break that ends a copied row, so the
// row keeps its height, and nothing typed is lost.
TEST_F(TableEditState, PasteWhileACellIsTypedInto) {
  ASSERT_NO_FATAL_FAILURE(NewTable(3, 3));
  Commit("遮断器");
  Key(Qt::Key_Return);
  Click(Cell(0, 0));
  Key(Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(tables::CellClipboard.Columns, 1);
  ASSERT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\r\n")));
  const tables::Table& t = tables::TableModel.At(table);
  const int height = t.RowEdges[2] - t.RowEdges[1];

  struct Case {
    const char* name;
    std::function<void()> paste;
  };
  const Case cases[] = {
      {"the menu's 貼り付け", [this] { Editor()->findChild<QAction*>(QStringLiteral("Paste1"))->trigger(); }},
      {"the tool bar's 貼付", [this] { Editor()->findChild<QAbstractButton*>(QStringLiteral("SpeedButton14"))->click(); }},
      {"Ctrl+V in the editor", [this] { Key(Qt::Key_V, Qt::ControlModifier); }},
  };
  int column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Cell(column, 1));
    Letters("zz");
    ASSERT_TRUE(tables::CellEditRunning());
    c.paste();
    screentest::Settle();
    ASSERT_TRUE(tables::CellEditRunning());
    auto* memo = qobject_cast<QPlainTextEdit*>(Focus());
    ASSERT_NE(memo, nullptr) << "the keyboard stays with the editor";
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("zz遮断器"));
    Letters("q");
    Key(Qt::Key_Return);
    EXPECT_EQ(CellText(column, 1), QString::fromUtf8("zz遮断器q"));
    EXPECT_EQ(t.RowEdges[2] - t.RowEdges[1], height);
    ++column;
  }
  EXPECT_EQ(CellText(0, 0), QString::fromUtf8("遮断器"));
}

}  // namespace
