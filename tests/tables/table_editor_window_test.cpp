// The table editor window "表編集" driven as a user drives it: picking a
// table opens it beside the main window, its toolbar and formula bar change
// the selected cells and what the sheet window shows, its end button and
// close box end the edit; the new-table command asks for a size and the
// dropped table opens in the editor.
#include "app/commands/cell_format_dialog.h"
#include "app/commands/input_form.h"
#include "app/window/main_window.h"
#include "app/window/main_form.h"
#include "app/commands/table_editor_window.h"
#include "app/window/windows.h"
#include "free/input/free_input.h"
#include "free/input/input_hooks.h"
#include "model/app_state.h"
#include "model/sheet_reset.h"
#include "sheets/sheet_hooks.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "tables/table_edit.h"
#include "tables/table_undo.h"
#include "tables/cell_format.h"
#include "model/font_codes.h"
#include "text/table_palettes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {


class TableEditorWindow : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    const QString path = scratch + "/plan.kv2";
    testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    app::App.UndoWorkFolder = scratch;
    plat::SetMessageResponder([this](const plat::MessageRequest& m) {
      messages.push_back(m.text.toStdString());
      return plat::MbAnswer::Ok;
    });
    form = app::SheetWindow(1);
    form->show();
    form->resize(640, 480);
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    screentest::Settle();
    editor = static_cast<app::THyoEditForm*>(app::Windows.HyoEditForm);
    ASSERT_TRUE(editor);
  }
  void TearDown() override {
    if (tables::Tables.TableMode == 4) tables::EndTableEdit(1);
    tables::Hook.RecalcCellRefs = nullptr;
    OpenDrawingFixture::TearDown();
  }
  // A 3 x 3 table of 100 x 40 pixel cells at pixel (120, 80), opened for
  // editing as the press on a table picked alone does.
  void EditTable() {
    const sheets::SheetView& v = sheets::View(1);
    z = v.ZoomDivisor;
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
    tables::Tables.TableMode = 4;
    tables::Tables.CurrentTable = index;
    tables::Tables.CurrentTableElement = element;
    freeinput::InHooks.BeginTableEdit(1, 120, 80);
    screentest::Settle();
  }
  tables::Table& T() { return tables::TableModel.At(table); }
  static QPoint Cell(int c, int r) { return {120 + 100 * c + 50, 80 + 40 * r + 20}; }
  void ClickCell(int c, int r) {
    QTest::mousePress(form, Qt::LeftButton, {}, Cell(c, r));
    QTest::mouseRelease(form, Qt::LeftButton, {}, Cell(c, r));
    screentest::Settle();
  }
  QToolButton* Button(const char* name) { return editor->findChild<QToolButton*>(QString::fromLatin1(name)); }
  void Click(const char* name) {
    QToolButton* b = Button(name);
    ASSERT_TRUE(b) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
    screentest::Settle();
  }
  QRect CellRect(int c, int r) const { return {120 + 100 * c + 2, 80 + 40 * r + 2, 96, 36}; }

  sheets::TActForm* form = nullptr;
  app::THyoEditForm* editor = nullptr;
  std::vector<std::string> messages;
  int z = 1, element = 0, table = 0;
};

TEST_F(TableEditorWindow, OpensWithTheNewTableDefaultsAndItsEndButtonEndsTheEdit) {
  app::App.Hyo2 = 96, app::App.Hyo3 = 11;
  EditTable();
  ASSERT_EQ(tables::Tables.TableMode, 4) << "the editor window lets the edit start";
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("表編集"));
  EXPECT_EQ(editor->ComboBox4->currentText(), QStringLiteral("11"));
  EXPECT_EQ(editor->ComboBox3->currentText(), sjis::ToUnicode(text::FontNameFromCode(96)));
  EXPECT_FALSE(app::Windows.Form1->isEnabled()) << "the main window waits while the table is edited";
  EXPECT_FALSE(editor->HyoUndoBtn->isEnabled()) << "nothing to undo yet";
  Click("HyoToolEnd");
  EXPECT_EQ(tables::Tables.TableMode, 0);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(app::Windows.Form1->isEnabled());
}

TEST_F(TableEditorWindow, ItsCloseBoxEndsTheEditAndGivesTheMenusBack) {
  EditTable();
  editor->N1Click();  // the settings panel takes the menus away
  EXPECT_FALSE(editor->Edit1->isEnabled());
  editor->close();
  screentest::Settle();
  EXPECT_EQ(tables::Tables.TableMode, 0);
  EXPECT_TRUE(editor->Edit1->isEnabled());
  EXPECT_TRUE(editor->N5->isEnabled());
  EXPECT_TRUE(editor->Panel2->isEnabled());
  EXPECT_TRUE(app::Windows.Form1->isEnabled());
}

// A command of the window gives the keyboard back to the sheet window:
// the Space and the letters typed after it go into the table, not to the
// window's buttons (its "終了" would end the edit).
TEST_F(TableEditorWindow, KeysAfterAToolbarCommandGoToTheTable) {
  for (const char* button : {"SpeedButton3", "SpeedButton5"}) {  // 結合, ≡中
    SCOPED_TRACE(button);
    EditTable();
    QTest::mousePress(form, Qt::LeftButton, {}, Cell(0, 2));
    QTest::mouseMove(form, Cell(1, 2));
    QTest::mouseRelease(form, Qt::LeftButton, {}, Cell(1, 2));
    screentest::Settle();
    // The click on the window activates it, as the window manager does.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    QTest::mouseClick(Button(button), Qt::LeftButton);
    screentest::Settle();
    EXPECT_EQ(QApplication::activeWindow(), form);
    for (const QString& typed : {QStringLiteral(" "), QStringLiteral("ab")}) {
      QWidget* to = QApplication::focusWidget();
      ASSERT_NE(to, nullptr);
      ASSERT_EQ(to->window(), form) << "the keys go to " << to->objectName().toStdString();
      QTest::keyClicks(to, typed);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    screentest::Settle();
    EXPECT_EQ(tables::Tables.TableMode, 4) << "the edit goes on";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(T().Cell(0, 2).CellText, "ab") << "the Space opened the cell for typing";
    tables::EndTableEdit(1);
    screentest::Settle();
  }
}

// Cells copied or cut through the sheet window's popup are offered by the
// editor window's paste item and button as well as by the popup, and
// pasting from either writes them where the selection is.
TEST_F(TableEditorWindow, CellsCopiedInTheSheetWindowArePastedFromTheEditorWindow) {
  struct Case {
    const char* item;
    QPoint byButton, byMenu;  // the cells pasted into (each case's table lies over the last one's)
  };
  for (const Case& c : {Case{"Copy2", {2, 1}, {1, 2}}, Case{"Cut2", {2, 2}, {0, 2}}}) {
    SCOPED_TRACE(c.item);
    EditTable();
    QAction* paste1 = editor->findChild<QAction*>(QStringLiteral("Paste1"));
    ASSERT_TRUE(paste1);
    paste1->setEnabled(false);
    Button("SpeedButton14")->setEnabled(false);
    T().Cell(0, 0).CellText = "Copied";
    ClickCell(0, 0);
    ASSERT_TRUE(form->Item(QString::fromLatin1(c.item)));
    form->Item(QString::fromLatin1(c.item))->trigger();
    screentest::Settle();
    EXPECT_TRUE(paste1->isEnabled());
    EXPECT_TRUE(Button("SpeedButton14")->isEnabled());
    EXPECT_TRUE(form->Item(QStringLiteral("Paste3"))->isEnabled());
    const QImage before = screentest::Shown(form);
    ClickCell(c.byButton.x(), c.byButton.y());
    Click("SpeedButton14");
    EXPECT_EQ(T().Cell(c.byButton.x(), c.byButton.y()).CellText, "Copied");
    ClickCell(c.byMenu.x(), c.byMenu.y());
    paste1->trigger();
    screentest::Settle();
    EXPECT_EQ(T().Cell(c.byMenu.x(), c.byMenu.y()).CellText, "Copied");
    const QImage after = screentest::Shown(form);
    EXPECT_GT(screentest::ChangedPixels(before, after, CellRect(c.byButton.x(), c.byButton.y())), 10)
        << "the pasted text is drawn";
    EXPECT_GT(screentest::ChangedPixels(before, after, CellRect(c.byMenu.x(), c.byMenu.y())), 10);
    EXPECT_TRUE(messages.empty());
    tables::EndTableEdit(1);
    screentest::Settle();
  }
}

// A command that changes cells leaves the editor window's bar showing the
// active cell as it now is, not the text the cell held before.
TEST_F(TableEditorWindow, TheFormulaBarShowsTheActiveCellAsACommandLeftIt) {
  auto popup = [this](const char* name) {
    QAction* a = form->Item(QString::fromLatin1(name));
    ASSERT_TRUE(a) << name;
    a->trigger();
    screentest::Settle();
  };
  auto key = [this](Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, k);
    screentest::Settle();
  };
  struct Case {
    const char* name;
    const char* a1;  // UTF-8
    std::function<void()> run;
    const char* shown;
  };
  const Case cases[] = {
      {"cut", "abc", [&] { ClickCell(0, 0), popup("Cut2"); }, ""},
      {"delete", "abc", [&] { ClickCell(0, 0), key(Qt::Key_Delete); }, ""},
      {"paste", "abc", [&] { ClickCell(1, 0), popup("Copy2"), ClickCell(0, 0), popup("Paste3"); }, "b"},
      {"to full width", "abc", [&] { ClickCell(0, 0), popup("hantozen1"); }, "ａｂｃ"},
      {"merge", "",
       [&] {
         QTest::mousePress(form, Qt::LeftButton, {}, Cell(0, 0));
         QTest::mouseMove(form, Cell(1, 0));
         QTest::mouseRelease(form, Qt::LeftButton, {}, Cell(1, 0));
         screentest::Settle();
         popup("N200");
       },
       "b"},
      {"undo and redo", "abc",
       [&] { ClickCell(0, 0), key(Qt::Key_Delete), Click("HyoUndoBtn"), ClickCell(1, 0), ClickCell(0, 0), Click("HyoRedoBtn"); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditTable();
    T().Cell(0, 0).CellText = sjis::FromUtf8(c.a1);
    T().Cell(1, 0).CellText = "b";
    tables::SaveTableUndoSnapshot(1);  // the texts as one undo step holds them
    tables::RepaintTableWindow(1);
    c.run();
    EXPECT_EQ(sjis::ToUnicode(T().Cell(0, 0).CellText), QString::fromUtf8(c.shown)) << "the cell";
    EXPECT_EQ(editor->Memo1->toPlainText(), QString::fromUtf8(c.shown)) << "the bar";
    tables::EndTableEdit(1);
    screentest::Settle();
  }
}

TEST_F(TableEditorWindow, StyleButtonsFollowTheActiveCellAndSwitchTheSelection) {
  EditTable();
  T().Cell(1, 0).CellText = "Bold";
  T().Cell(1, 0).FontStyle = 112;  // bold, underlined, struck out
  ClickCell(1, 0);
  EXPECT_TRUE(Button("SpeedButton20")->isChecked()) << "bold shown for the bold active cell";
  EXPECT_TRUE(Button("SpeedButton22")->isChecked());
  const QImage before = screentest::Shown(form);
  Click("SpeedButton20");  // bold off
  EXPECT_EQ(T().Cell(1, 0).FontStyle, 110) << "the other digits stay";
  Click("SpeedButton21");  // italic on
  EXPECT_EQ(T().Cell(1, 0).FontStyle, 111);
  EXPECT_GT(screentest::ChangedPixels(before, screentest::Shown(form), CellRect(1, 0)), 5) << "the sheet shows the new style";
  EXPECT_TRUE(editor->HyoUndoBtn->isEnabled());
  Click("HyoUndoBtn");
  EXPECT_EQ(T().Cell(1, 0).FontStyle, 110);
}

TEST_F(TableEditorWindow, TheRuledLineButtonAppliesTheLastChoiceAgain) {
  EditTable();
  tables::Tables.Ranges[0] = {0, 1, 0, 1};
  text::TablePalette.BorderChoice = 2;  // the outer borders
  text::TablePalette.BorderStyleCode = 3;
  const QImage before = screentest::Shown(form);
  QTest::mousePress(editor->Image1, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(editor->Image1->pixmap().toImage().pixel(0, 0), qRgb(0, 0, 0)) << "drawn pressed";
  QTest::mouseRelease(editor->Image1, Qt::LeftButton, {}, QPoint(12, 12));
  screentest::Settle();
  EXPECT_EQ(editor->Image1->pixmap().toImage().pixel(0, 0), qRgb(255, 255, 255)) << "raised again";
  EXPECT_NE(T().Cell(0, 0).BorderLeft, 0);
  EXPECT_NE(T().Cell(1, 1).BorderBottom, 0);
  EXPECT_EQ(T().Cell(0, 0).BorderRight, 0) << "no inner line";
  EXPECT_GT(screentest::ChangedPixels(before, screentest::Shown(form), QRect(118, 78, 6, 84)), 20)
      << "the thick left border is on the sheet";
}

TEST_F(TableEditorWindow, TheSizeBoxRaisesLowRowsAndRefusesSizesACellCannotHold) {
  EditTable();
  T().Cell(0, 0).CellText = "two\r\nlines";
  tables::Tables.Ranges[0] = {0, 1, 0, 1};
  struct Case {
    const char* typed;
    bool refused;
  };
  for (const Case& c : {Case{"300", true}, Case{"0", true}, Case{"abc", true}, Case{"20", false}}) {
    messages.clear();
    const int before = T().RowEdges[1];
    editor->ComboBox4->setCurrentText(QString::fromLatin1(c.typed));
    editor->ComboBox4Click();
    screentest::Settle();
    if (c.refused) {
      ASSERT_EQ(messages.size(), 1u) << c.typed;
      EXPECT_EQ(messages[0], "文字のサイズは1～254で指定してください。");
      EXPECT_EQ(T().Cell(0, 0).FontSize, 11) << c.typed << " leaves the cells";
      EXPECT_EQ(T().RowEdges[1], before);
    } else {
      EXPECT_TRUE(messages.empty());
      for (int col : {0, 1})
        for (int row : {0, 1}) EXPECT_EQ(T().Cell(col, row).FontSize, 20);
      EXPECT_EQ(T().Cell(2, 0).FontSize, 11) << "outside the selection";
      // Two lines of 20 points need 2 x 20 x 45 units; the one-line row 1 is high enough.
      EXPECT_EQ(T().RowEdges[1] - T().RowEdges[0], 1800);
      EXPECT_EQ(T().RowEdges[2] - T().RowEdges[1], std::max(40 * z, 900));
    }
  }
}

TEST_F(TableEditorWindow, TheFormulaBarShowsTheActiveCellAndTypingGoesIntoIt) {
  EditTable();
  T().Cell(0, 1).CellText = "abc";
  T().Cell(1, 1).CellFormula = "A1+A2";
  T().Cell(1, 1).CellText = "3";
  // Typing in the sheet window edits the cell in place; Enter stores it and
  // the bar follows the new active cell.
  ClickCell(0, 0);
  QWidget* to = QApplication::focusWidget();
  QTest::keyClick(to && to->window() == form ? to : form, Qt::Key_X);
  ASSERT_TRUE(form->Memo1->isVisible());
  QTest::keyClicks(form->Memo1, QStringLiteral("y"));
  QTest::keyClick(form->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(T().Cell(0, 0).CellText, "xy");
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("abc"));
  ClickCell(0, 1);
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("abc"));
  ClickCell(1, 1);
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("=A1+A2"));
  // The change of A1 re-evaluated B2's formula: "xy" and "abc" are no numbers.
  EXPECT_EQ(T().Cell(1, 1).CellText, "ERROR");
  // Typing into a bar that was loaded with a formula and not clicked changes nothing.
  editor->Memo1->setFocus();
  QTest::keyClicks(editor->Memo1, QStringLiteral("9"));
  EXPECT_EQ(T().Cell(1, 1).CellText, "ERROR");
  EXPECT_EQ(T().Cell(1, 1).CellFormula, "A1+A2");

  ClickCell(0, 0);
  const QImage before = screentest::Shown(form);
  QTest::mouseClick(editor->Memo1->viewport(), Qt::LeftButton, {}, QPoint(editor->Memo1->viewport()->width() - 5, 5));
  QTest::keyClicks(editor->Memo1, QStringLiteral("Hi"));
  screentest::Settle();
  EXPECT_EQ(T().Cell(0, 0).CellText, "xyHi") << "each change reaches the cell";
  EXPECT_GT(screentest::ChangedPixels(before, screentest::Shown(form), CellRect(0, 0)), 5);
  QTest::keyClick(editor->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(tables::Tables.Ranges[0].FirstRow, 1) << "Enter moves the active cell down";
  EXPECT_EQ(T().Cell(0, 0).CellText, "xyHi") << "Enter adds no line to the cell";
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("abc"));
}

// Japanese typed into the formula bar through the input method: what is
// being composed reaches no cell, the committed text reaches the active cell
// and is drawn there, as typed keys are; Enter moves on.
TEST_F(TableEditorWindow, TheFormulaBarTakesTheInputMethodsText) {
  EditTable();
  T().Cell(0, 0).CellText = sjis::FromUtf8("盤");
  T().Cell(0, 1).CellText = sjis::FromUtf8("次");
  ClickCell(0, 0);
  EXPECT_EQ(editor->Memo1->toPlainText(), QString::fromUtf8("盤"));
  const QImage before = screentest::Shown(form);
  QTest::mouseClick(editor->Memo1->viewport(), Qt::LeftButton, {}, QPoint(editor->Memo1->viewport()->width() - 5, 5));
  imtest::Compose(editor->Memo1, QString::fromUtf8("かいろ"));
  screentest::Settle();
  EXPECT_EQ(T().Cell(0, 0).CellText, sjis::FromUtf8("盤")) << "a composition reaches no cell";
  imtest::Commit(editor->Memo1, QString::fromUtf8("回路"));
  screentest::Settle();
  EXPECT_EQ(editor->Memo1->toPlainText(), QString::fromUtf8("盤回路"));
  EXPECT_EQ(T().Cell(0, 0).CellText, sjis::FromUtf8("盤回路"));
  EXPECT_GT(screentest::ChangedPixels(before, screentest::Shown(form), CellRect(0, 0)), 5) << "the cell shows it";
  QTest::keyClick(editor->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(tables::Tables.Ranges[0].FirstRow, 1);
  EXPECT_EQ(T().Cell(0, 0).CellText, sjis::FromUtf8("盤回路"));
  EXPECT_EQ(editor->Memo1->toPlainText(), QString::fromUtf8("次")) << "the bar shows the next cell";
}

TEST_F(TableEditorWindow, FormulaEntryLocksTheToolbarStoresTheFormulaAndRecalculates) {
  EditTable();
  std::vector<std::pair<int, int>> recalcs;
  bool activeDuringRecalc = false;
  tables::Hook.RecalcCellRefs = [&](int c, int r) {
    recalcs.push_back({c, r});
    activeDuringRecalc = tables::Tables.FormulaEntryActive;
    T().Cell(c, r).CellText = "42";  // what an evaluator would leave
  };
  ClickCell(0, 2);
  Click("SpeedButton15");
  EXPECT_TRUE(tables::Tables.FormulaEntryActive);
  EXPECT_FALSE(Button("SpeedButton20")->isEnabled()) << "the toolbar is locked";
  EXPECT_FALSE(editor->Edit1->isEnabled());
  EXPECT_TRUE(Button("SpeedButton25")->isVisible());
  EXPECT_TRUE(app::Windows.DotForm->isVisible()) << "the function list and keypad";
  editor->close();
  screentest::Settle();
  EXPECT_EQ(tables::Tables.TableMode, 4) << "the window cannot be closed during formula entry";
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("="));
  // A click on a cell names it at the caret; a merged area by its top-left cell.
  T().Cell(1, 0).MergeKey = T().Cell(2, 0).MergeKey = T().Cell(1, 1).MergeKey = T().Cell(2, 1).MergeKey = 5;
  QTest::keyClicks(editor->Memo1, QStringLiteral(" "));
  ClickCell(2, 1);
  EXPECT_EQ(tables::Tables.Ranges[0].FirstColumn, 0) << "the click selects nothing";
  QTest::keyClicks(editor->Memo1, QStringLiteral("+A2 "));
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("= B1+A2 "));
  // Pressed on one cell and released on another: a range of cells.
  QTest::keyClicks(editor->Memo1, QStringLiteral("+"));
  QTest::mousePress(form, Qt::LeftButton, {}, Cell(0, 1));
  QTest::mouseRelease(form, Qt::LeftButton, {}, Cell(0, 2));
  screentest::Settle();
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("= B1+A2 +A2:A3"));
  QTest::keyClicks(editor->Memo1, QStringLiteral(" "));
  // Released on the merged area it was pressed on: one name.
  QTest::mousePress(form, Qt::LeftButton, {}, Cell(1, 1));
  QTest::mouseRelease(form, Qt::LeftButton, {}, Cell(2, 0));
  screentest::Settle();
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("= B1+A2 +A2:A3 B1"));
  for (int k = 0; k < 9; ++k) QTest::keyClick(editor->Memo1, Qt::Key_Backspace);
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("= B1+A2 "));
  EXPECT_EQ(T().Cell(0, 2).CellText, "") << "the typed formula reaches no cell";
  QTest::keyClick(editor->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(T().Cell(0, 2).CellFormula, "B1+A2");
  ASSERT_EQ(recalcs.size(), 1u);
  EXPECT_EQ(recalcs[0], std::make_pair(0, 2));
  EXPECT_TRUE(activeDuringRecalc) << "the whole table is recalculated";
  EXPECT_FALSE(tables::Tables.FormulaEntryActive);
  EXPECT_TRUE(Button("SpeedButton20")->isEnabled());
  EXPECT_FALSE(Button("SpeedButton25")->isVisible());
  EXPECT_EQ(tables::Tables.Ranges[0].FirstRow, 2) << "the last row: the active cell stays";

  // "中止" keeps the formula and the text.
  Click("SpeedButton15");
  EXPECT_EQ(editor->Memo1->toPlainText(), QStringLiteral("=B1+A2"));
  QTest::keyClicks(editor->Memo1, QStringLiteral("*2"));
  Click("SpeedButton26");
  EXPECT_EQ(T().Cell(0, 2).CellFormula, "B1+A2");
  EXPECT_EQ(T().Cell(0, 2).CellText, "42");
  EXPECT_FALSE(tables::Tables.FormulaEntryActive);
  EXPECT_EQ(recalcs.size(), 1u);
}

TEST_F(TableEditorWindow, AnEnteredFormulaShowsItsResultAndFollowsTheCellsItNames) {
  EditTable();
  T().Cell(0, 0).CellText = "3";
  T().Cell(0, 1).CellText = "4";
  ClickCell(0, 2);
  const QImage before = screentest::Shown(form);
  Click("SpeedButton15");
  QTest::keyClicks(editor->Memo1, QStringLiteral("A1*A2+SUM(A1:A2)"));
  QTest::keyClick(editor->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(T().Cell(0, 2).CellFormula, "A1*A2+SUM(A1:A2)");
  EXPECT_EQ(T().Cell(0, 2).CellText, "19");
  EXPECT_GT(screentest::ChangedPixels(before, screentest::Shown(form), CellRect(0, 2)), 5) << "the result is shown";
  // A1 typed anew: the formula follows; a text that is no number gives ERROR.
  ClickCell(0, 0);
  QWidget* to = QApplication::focusWidget();
  QTest::keyClick(to && to->window() == form ? to : form, Qt::Key_5);
  QTest::keyClick(form->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(T().Cell(0, 0).CellText, "5");
  EXPECT_EQ(T().Cell(0, 2).CellText, "29");
  ClickCell(0, 1);
  to = QApplication::focusWidget();
  QTest::keyClick(to && to->window() == form ? to : form, Qt::Key_X);
  QTest::keyClick(form->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(T().Cell(0, 2).CellText, "ERROR");
}

TEST_F(TableEditorWindow, SettingsPanelStoresTheNewTableFormat) {
  EditTable();
  app::App.Hyo4 = 1;  // centred
  app::App.NewTableRows = 7, app::App.NewTableColumns = 4;
  editor->N1Click();
  EXPECT_EQ(editor->height(), 260);
  EXPECT_FALSE(editor->Panel2->isEnabled());
  EXPECT_EQ(editor->ComboBox5->currentText(), QStringLiteral("中央揃え"));
  EXPECT_EQ(app::App.Hyo0, 7) << "loading the panel makes the last size the dialog's default";
  EXPECT_EQ(app::App.Hyo1, 4);
  editor->ComboBox2->setCurrentText(QStringLiteral("14"));
  editor->ComboBox6->setCurrentIndex(2);
  editor->SpeedButton1Click();
  EXPECT_EQ(app::App.Hyo3, 14);
  EXPECT_EQ(app::App.Hyo4, 1) << "the untouched list keeps its code";
  EXPECT_EQ(app::App.Hyo5, 2);
  EXPECT_EQ(editor->height(), 130);
  EXPECT_TRUE(editor->Panel2->isEnabled());
}

// The settings panel left by each way out: its two buttons, Escape, the
// window's close box, and an end of the edit from elsewhere (a sheet reset).
// Afterwards the sheet window follows the mouse again: while the table is
// still edited a drag selects cells; once the edit is over a move shows the
// pointer's block in the main window's readout. The next edit opens the
// editor without the panel.
TEST_F(TableEditorWindow, EveryWayOutOfTheSettingsPanelGivesTheSheetItsMouseBack) {
  struct Way {
    const char* name;
    std::function<void()> leave;
    bool editGoesOn;
  };
  const Way ways[] = {
      {"設定して閉じる", [this] { editor->SpeedButton[1]->click(); }, true},
      {"キャンセル", [this] { editor->SpeedButton[2]->click(); }, true},
      {"Escape", [this] { QTest::keyClick(editor->SpinEdit1, Qt::Key_Escape); }, true},
      {"the close box", [this] { editor->close(); }, false},
      {"a sheet reset", [] { sheets::ResetHook.EndTableEdit(1); }, false},
  };
  const auto dragSelects = [this] {
    QTest::mousePress(form, Qt::LeftButton, {}, Cell(0, 0));
    QTest::mouseMove(form, Cell(1, 1));
    QTest::mouseRelease(form, Qt::LeftButton, {}, Cell(1, 1));
    screentest::Settle();
    const tables::CellRange& q = tables::Tables.Ranges[0];
    EXPECT_EQ(q.FirstColumn, 0);
    EXPECT_EQ(q.LastColumn, 1) << "the drag reached the sheet";
    EXPECT_EQ(q.FirstRow, 0);
    EXPECT_EQ(q.LastRow, 1);
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    if (tables::Tables.TableMode != 4) EditTable();
    ASSERT_EQ(tables::Tables.TableMode, 4);
    ClickCell(0, 0);
    editor->N1->trigger();
    screentest::Settle();
    ASSERT_TRUE(editor->SettingsPanel->isVisible());
    way.leave();
    screentest::Settle();
    EXPECT_TRUE(editor->SettingsPanel->isHidden());
    EXPECT_TRUE(editor->Panel2->isEnabled());
    EXPECT_TRUE(editor->Edit1->isEnabled());
    if (way.editGoesOn) {
      ASSERT_EQ(tables::Tables.TableMode, 4);
      EXPECT_TRUE(editor->isVisible());
      dragSelects();
      continue;
    }
    ASSERT_EQ(tables::Tables.TableMode, 0);
    EXPECT_FALSE(editor->isVisible());
    QLabel* readout = app::Windows.Form1->StatusPanel[1];
    // The pointer over the sheet window, which is on top.
    form->raise();
    QApplication::setActiveWindow(form);
    QTest::mouseMove(form, QPoint(450, 350));
    screentest::Settle();
    const QString there = readout->text();
    QTest::mouseMove(form, QPoint(300, 300));
    screentest::Settle();
    EXPECT_NE(readout->text(), there) << "the readout follows the pointer";
    EditTable();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->SettingsPanel->isHidden()) << "the next edit opens without the panel";
    EXPECT_TRUE(editor->Panel2->isEnabled());
    ClickCell(0, 0);
    dragSelects();
  }
}

// The modal new-table dialog answered by a timer once it is shown.
void AnswerNewTable(int rows, int columns, bool ok) {
  QTimer::singleShot(0, [=] {
    auto* dlg = dynamic_cast<app::TInputForm*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("表の新規作成"));
    EXPECT_EQ(tables::Tables.TableMode, 1);
    dlg->SpinEdit1->setValue(rows);
    dlg->SpinEdit2->setValue(columns);
    (ok ? dlg->Button1 : dlg->Button2)->click();
  });
}

TEST_F(TableEditorWindow, NewTableCommandPlacesATableThatOpensInTheEditor) {
  QAction* item = app::Windows.Form1->findChild<QAction*>(QStringLiteral("N173"));
  ASSERT_TRUE(item);
  AnswerNewTable(3, 7, false);
  item->trigger();
  EXPECT_EQ(tables::Tables.TableMode, 0) << "cancelled";

  app::App.Hyo0 = 10, app::App.Hyo1 = 5;
  // The fields stop at 999 rows and 255 columns.
  AnswerNewTable(5000, 300, true);
  item->trigger();
  EXPECT_EQ(app::App.NewTableRows, 999);
  EXPECT_EQ(app::App.NewTableColumns, 255);
  EXPECT_EQ(tables::Tables.TableMode, 3);
  // Escape ends the template placement: a later click places nothing, and
  // a later paste is an ordinary one.
  const int count = freedata::FreeDataStore.ElementCount[1];
  QTest::mouseMove(form, QPoint(300, 300));
  QTest::keyClick(form, Qt::Key_Escape);
  screentest::Settle();
  EXPECT_EQ(tables::Tables.TableMode, 0);
  QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(300, 300));
  screentest::Settle();
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
  EXPECT_FALSE(editor->isVisible());
  freeinput::ResetFreeTool();

  AnswerNewTable(2, 3, true);
  item->trigger();
  ASSERT_EQ(tables::Tables.TableMode, 3);
  const int before = freedata::FreeDataStore.ElementCount[1];
  const QImage empty = screentest::Shown(form);
  QTest::mouseMove(form, QPoint(300, 300));
  QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(300, 300));
  screentest::Settle();
  EXPECT_EQ(tables::Tables.TableMode, 4);
  EXPECT_TRUE(editor->isVisible()) << "the dropped table is edited at once";
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], before + 1);
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, before);
  EXPECT_EQ(e.Param1, 200003);
  EXPECT_GT(screentest::ChangedPixels(empty, screentest::Shown(form)), 200) << "the table is drawn";
}

// The cell-format dialog opened from the editor's menu, driven while it is
// shown: what OK writes reaches the sheet window.
void WhileCellFormatShows(std::function<void(app::TCellFormatForm*)> act) {
  QTimer::singleShot(0, [act] {
    auto* dlg = dynamic_cast<app::TCellFormatForm*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    act(dlg);
  });
}

TEST_F(TableEditorWindow, CellFormatDialogShowsTheSelectionAndOkPaintsTheSheet) {
  EditTable();
  T().Cell(0, 0).FontSize = 33;
  T().Cell(1, 0).FontSize = 33;
  tables::Tables.Ranges[0] = {0, 1, 0, 0};
  const QImage before = screentest::Shown(form);
  bool shown = false;
  WhileCellFormatShows([&](app::TCellFormatForm* dlg) {
    shown = true;
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("セルの書式設定"));
    EXPECT_EQ(tables::Tables.TableMode, 10);
    EXPECT_EQ(dlg->Edit2->text(), QStringLiteral("33")) << "a size not in the list is shown in the field";
    EXPECT_TRUE(dlg->ListBoxSize->selectedItems().isEmpty());
    EXPECT_EQ(dlg->CheckBox4->checkState(), Qt::Unchecked);
    // A typed size the cells cannot hold is refused.
    dlg->PageControl1->setCurrentIndex(2);
    dlg->Edit2->clear();
    QTest::keyClicks(dlg->Edit2, QStringLiteral("300"));
    EXPECT_EQ(dlg->Edit2->text(), QStringLiteral("12"));
    // Red from the paint palette (index 12: column 11 of the first row).
    dlg->PageControl1->setCurrentIndex(4);
    QTest::mouseClick(dlg->Image2, Qt::LeftButton, {}, QPoint(11 * 16 + 8, 7));
    EXPECT_EQ(dlg->LabelR->text(), QStringLiteral(" R:FF"));
    EXPECT_EQ(dlg->PreviewImage().pixel(40, 13), qRgb(255, 0, 0)) << "the preview cell shows the paint";
    dlg->SpeedButton1->click();
  });
  ASSERT_TRUE(editor->N6);
  editor->N6->trigger();
  screentest::Settle();
  ASSERT_TRUE(shown);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "文字のサイズは1～254で指定してください。");
  EXPECT_EQ(tables::Tables.TableMode, 4);
  EXPECT_EQ(T().Cell(0, 0).PaintColor, 0x0000FF);
  EXPECT_EQ(T().Cell(1, 0).PaintColor, 0x0000FF);
  EXPECT_EQ(T().Cell(2, 0).PaintColor, 0);
  EXPECT_EQ(T().Cell(0, 0).FontSize, 12) << "the field's reset size was taken";
  const QImage after = screentest::Shown(form);
  EXPECT_EQ(after.pixel(120 + 150, 80 + 30), qRgb(255, 0, 0)) << "B1 is painted on the sheet";
  EXPECT_EQ(after.pixel(120 + 250, 80 + 30), before.pixel(120 + 250, 80 + 30)) << "C1 is not";
}

// The dialog opens where the sheet window was last pressed, wherever the
// pointer went since (onto a menu, say).
TEST_F(TableEditorWindow, CellFormatDialogOpensAtTheLastPressInTheSheet) {
  form->move(0, form->y());  // room for the dialog right of the presses
  screentest::Settle();
  EditTable();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  std::vector<QPoint> opened, pressed;
  for (const QPoint press : {Cell(0, 0) - QPoint(30, 0), Cell(0, 0)}) {
    QTest::mouseClick(form, Qt::LeftButton, {}, press);
    screentest::Settle();
    QCursor::setPos(screen.bottomRight() - QPoint(20, 20));
    QPoint at;
    int width = 0;
    WhileCellFormatShows([&](app::TCellFormatForm* dlg) {
      at = dlg->pos();
      width = dlg->width();
      dlg->SpeedButton2->click();
    });
    editor->N6->trigger();
    screentest::Settle();
    const QPoint global = form->mapToGlobal(press);
    ASSERT_LE(global.x() + width, screen.width()) << "the dialog fits right of the press";
    EXPECT_LE(std::abs(at.x() - global.x()), 2) << "at the press, give or take the window frame";
    opened.push_back(at);
    pressed.push_back(global);
  }
  EXPECT_EQ(opened[1].x() - opened[0].x(), pressed[1].x() - pressed[0].x());
}

// The border preview's double lines: the inner line of a double left edge
// starts where the inner line of a double top edge runs, and the other way
// round; with no double edge at the bottom it runs to the corner.
TEST_F(TableEditorWindow, CellFormatBorderPreviewNestsTheInnerLinesOfDoubleEdges) {
  EditTable();
  bool shown = false;
  WhileCellFormatShows([&](app::TCellFormatForm* dlg) {
    shown = true;
    tables::CellFormat.BorderStyle = 4;
    dlg->Image6MouseDown(8, 40);  // left
    dlg->Image6MouseDown(60, 8);  // top
    const QImage b = dlg->Image6->pixmap().toImage();
    const auto ink = [&](int x, int y) { return b.pixel(x, y) != qRgb(255, 255, 255); };
    EXPECT_TRUE(ink(8, 8) && ink(8, 76) && ink(120, 8)) << "the outer lines run corner to corner";
    EXPECT_FALSE(ink(10, 9)) << "the left inner line starts 2 pixels lower";
    EXPECT_FALSE(ink(9, 10)) << "the top inner line starts 2 pixels further right";
    EXPECT_TRUE(ink(10, 10) && ink(10, 40) && ink(120, 10));
    EXPECT_TRUE(ink(10, 76)) << "no double bottom edge: the left inner line reaches the corner";
    dlg->SpeedButton2->click();
  });
  editor->N6->trigger();
  screentest::Settle();
  ASSERT_TRUE(shown);
}

// What a picture of hatch lines and dots shows inside a box: full rows,
// full columns, 45-degree runs either way, or single dots; and how much ink.
struct HatchLook {
  bool rows = false, columns = false, falling = false, rising = false, dots = false;
  int ink = 0;
  bool operator==(const HatchLook& o) const {
    return rows == o.rows && columns == o.columns && falling == o.falling && rising == o.rising && dots == o.dots;
  }
};
std::ostream& operator<<(std::ostream& os, const HatchLook& h) {
  return os << (h.rows ? "rows " : "") << (h.columns ? "columns " : "") << (h.falling ? "falling " : "")
            << (h.rising ? "rising " : "") << (h.dots ? "dots" : "") << "(" << h.ink << " px)";
}
HatchLook LookOf(const QImage& img, const QRect& box) {
  auto ink = [&](int x, int y) { return box.contains(x, y) && qGray(img.pixel(x, y)) < 128; };
  HatchLook h;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    bool full = true;
    for (int x = box.left(); x <= box.right(); ++x) full = full && ink(x, y);
    h.rows = h.rows || full;
  }
  for (int x = box.left(); x <= box.right(); ++x) {
    bool full = true;
    for (int y = box.top(); y <= box.bottom(); ++y) full = full && ink(x, y);
    h.columns = h.columns || full;
  }
  bool lone = false;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!ink(x, y)) continue;
      ++h.ink;
      h.falling = h.falling || (ink(x + 1, y + 1) && ink(x + 2, y + 2) && ink(x + 3, y + 3) && !ink(x + 1, y) && !ink(x, y + 1));
      h.rising = h.rising || (ink(x - 1, y + 1) && ink(x - 2, y + 2) && ink(x - 3, y + 3) && !ink(x - 1, y) && !ink(x, y + 1));
      bool alone = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) alone = alone && ((dx == 0 && dy == 0) || !ink(x + dx, y + dy));
      lone = lone || alone;
    }
  h.dots = lone && !h.rows && !h.columns && !h.falling && !h.rising;
  return h;
}

// Each cell of the pattern picker shows the pattern that a press on it
// picks, as the preview then draws it.
TEST_F(TableEditorWindow, ThePatternPickerShowsThePatternEachCellPicks) {
  EditTable();
  std::vector<HatchLook> picker, preview;
  WhileCellFormatShows([&](app::TCellFormatForm* dlg) {
    dlg->PageControl1->setCurrentIndex(4);
    for (int k = 0; k < 9; ++k) {
      const QPoint at(k % 3 * 38 + 19, k / 3 * 20 + 10);
      QTest::mouseClick(dlg->Image11, Qt::LeftButton, {}, at);
      const QImage cells = dlg->Image11->pixmap().toImage();
      picker.push_back(LookOf(cells, QRect(k % 3 * 38 + 3, k / 3 * 20 + 3, 32, 14)));
      preview.push_back(LookOf(dlg->PreviewImage(), QRect(2, 2, 76, 22)));
    }
    dlg->SpeedButton2->click();
  });
  editor->N6->trigger();
  screentest::Settle();
  ASSERT_EQ(picker.size(), 9u);
  EXPECT_EQ(picker[0].ink, 0) << "the first cell is empty";
  EXPECT_EQ(preview[0].ink, 0);
  for (int k = 1; k < 9; ++k) {
    EXPECT_GT(preview[static_cast<size_t>(k)].ink, 0) << k;
    EXPECT_EQ(picker[static_cast<size_t>(k)], preview[static_cast<size_t>(k)]) << "cell " << k;
  }
  EXPECT_GT(picker[2].ink, picker[1].ink) << "the dense dots are denser";
}

TEST_F(TableEditorWindow, CellFormatCancelWritesNoCellButTheSettingsTabDoes) {
  EditTable();
  sheets::Doc(1).Modified = false;
  const tables::Table before = T();
  WhileCellFormatShows([](app::TCellFormatForm* dlg) { dlg->SpeedButton2->click(); });
  editor->N6->trigger();
  screentest::Settle();
  EXPECT_FALSE(sheets::Doc(1).Modified) << "showing the dialog changes nothing";
  WhileCellFormatShows([](app::TCellFormatForm* dlg) {
    dlg->PageControl1->setCurrentIndex(1);
    dlg->ComboBox1->setCurrentIndex(2);  // "中央揃え"
    dlg->PageControl1->setCurrentIndex(5);
    dlg->Option[9]->click();  // wider gaps beside left- and right-aligned texts
    dlg->SpeedButton2->click();
  });
  editor->N6->trigger();
  screentest::Settle();
  EXPECT_EQ(T().Cells, before.Cells);
  EXPECT_EQ(freedata::FreeDataStore.At(1, element).Param3 / 1000 % 10, 2);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_EQ(tables::CellFormatLastTab, 6);
}

}  // namespace
