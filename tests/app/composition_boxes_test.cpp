// Japanese typed through an input method into the text boxes of the
// program, each opened as the user opens it: what is being composed shows
// in the box the text goes to, where the box is seen, and the candidate
// list is asked to open at that box's caret; the commit lands there.
#include "app/commands/table_editor_window.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/input/free_input.h"
#include "free/input/input_hooks.h"
#include "free/input/input_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/sjis.h"
#include "print/ui/figure_library_window.h"
#include "print/ui/header_footer_dialog.h"
#include "sheets/sheet_tab_commands.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/table_on_sheet.h"
#include "support/test_env.h"
#include "tables/table_edit.h"
#include "text/ui/dot_form.h"
#include "text/ui/free_text_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>
#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class CompositionBoxes : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    const QString path = scratch + "/plan.kv2";
    testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    app::App.UndoWorkFolder = scratch;
    sheet = sheets::SheetForm(1);
    sheet->setGeometry(300, 200, 900, 700);
    ASSERT_TRUE(screentest::ShowActive(sheet));
    sheet->setFocus();
    screentest::Settle();
  }
  void TearDown() override {
    if (tables::Tables.TableMode == 4) tables::EndTableEdit(1);
    freeinput::FreeToolCode = 0;
    OpenDrawingFixture::TearDown();
  }

  // The widget the keyboard is at, where the input method sends its text.
  static QWidget* KeyboardAt() { return QApplication::focusWidget(); }

  // A composition sent where the keyboard is: it shows inside `box`, which
  // lies where its window shows it, and the input method's caret (where
  // its candidate list opens) lies in the box on the screen. The commit
  // then leaves `committed` in the box.
  static void ExpectCompositionIn(QWidget* box, const std::function<QString()>& text, const QString& committed) {
    QWidget* to = KeyboardAt();
    ASSERT_NE(to, nullptr);
    QInputMethodQueryEvent enabled(Qt::ImEnabled);
    QApplication::sendEvent(to, &enabled);
    EXPECT_TRUE(enabled.value(Qt::ImEnabled).toBool()) << "the input method reaches " << to->objectName().toStdString();
    QWidget* window = box->window();
    screentest::Settle();
    const QImage before = screentest::Shown(window);
    imtest::Compose(to, QString::fromUtf8("でんき"));
    screentest::Settle();
    ASSERT_TRUE(box->isVisible());
    const QRect inWindow(box->mapTo(window, QPoint()), box->size());
    EXPECT_TRUE(window->rect().contains(inWindow.center()))
        << "the box is out of view at " << inWindow.x() << "," << inWindow.y();
    EXPECT_GT(screentest::ChangedPixels(before, screentest::Shown(window), inWindow), 20)
        << "the composition shows in the box; the keyboard is at " << to->objectName().toStdString();
    QRect caret = QGuiApplication::inputMethod()->cursorRectangle().toRect();
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
    caret.moveTopLeft(QGuiApplication::focusWindow()->mapToGlobal(caret.topLeft()));
    const QRect onScreen(box->mapToGlobal(QPoint()), box->size());
    EXPECT_TRUE(onScreen.adjusted(-2, -2, 2, 2).contains(caret.center()))
        << "the candidates open at " << caret.x() << "," << caret.y() << ", the box is at " << onScreen.x() << ","
        << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height();
    imtest::Commit(KeyboardAt(), committed);
    screentest::Settle();
    EXPECT_TRUE(text().endsWith(committed)) << text().toStdString();
  }

  // A 3 x 3 table of 100 x 40 pixel cells at pixel (120, 80), picked for
  // editing (EditTable: being edited as the press on a table picked alone
  // starts it; cell A1 selected).
  void PrepareTable() {
    table = screentest::PickTableOnSheetOne();
  }
  void EditTable() {
    PrepareTable();
    freeinput::InHooks.BeginTableEdit(1, 120, 80);
    sheet->activateWindow();
    sheet->setFocus();
    screentest::Settle();
  }

  sheets::TActForm* sheet = nullptr;
  int table = 0;
};

// The six slots of the header and footer editor, each after a click on its
// frame; and at a later opening, typed before any frame is clicked (the
// edit box then holds the current slot, out of view, with the keyboard).
TEST_F(CompositionBoxes, HeaderAndFooterSlots) {
  const auto editor = [](const std::function<void(printui::TPasswordDlg*)>& use) {
    EXPECT_TRUE(screentest::WhileModal([] { app::Windows.Form1->Item(QStringLiteral("N157"))->trigger(); },
                                       [&](QWidget* m) {
                                         auto* d = dynamic_cast<printui::TPasswordDlg*>(m);
                                         ASSERT_NE(d, nullptr);
                                         screentest::Settle();
                                         use(d);
                                         d->reject();
                                       }));
  };
  editor([](printui::TPasswordDlg* d) {
    for (int slot = 0; slot < 6; ++slot) {
      SCOPED_TRACE(slot);
      QTest::mouseClick(d->Frames[static_cast<size_t>(slot)], Qt::LeftButton, {}, QPoint(20, 10));
      screentest::Settle();
      ExpectCompositionIn(d->Memo2, [d] { return d->Memo2->toPlainText(); }, QString::fromUtf8("電気"));
      EXPECT_EQ(d->Frames[static_cast<size_t>(slot)]->text(), QString::fromUtf8("電気"));
    }
    QTest::mouseClick(d->Frames[1], Qt::LeftButton, {}, QPoint(80, 10));
  });
  editor([](printui::TPasswordDlg* d) {
    SCOPED_TRACE("before a click");
    ASSERT_EQ(d->CurrentSlot(), 1);
    d->Memo2->setFocus();  // where the keyboard comes back to at a later opening
    const QRect frame = d->Frames[1]->geometry();
    ExpectCompositionIn(d->Memo2, [d] { return d->Memo2->toPlainText(); }, QString::fromUtf8("盤"));
    EXPECT_TRUE(d->Memo2->geometry().contains(frame.center())) << "over the current slot's frame";
    EXPECT_EQ(d->Frames[1]->text(), QString::fromUtf8("盤"));
    EXPECT_EQ(d->Memo2->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter)
        << "in the slot's alignment";
  });
}

// The text tool's one-line box and its memo, after the two clicks.
TEST_F(CompositionBoxes, TheTextToolsEditors) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "memo" : "one line");
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = 50;
    freeinput::Free.MultiLineText = multi;
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(240, 240));
    screentest::Settle();
    if (multi) {
      ASSERT_EQ(KeyboardAt(), sheet->Memo1);
      ExpectCompositionIn(sheet->Memo1, [this] { return sheet->Memo1->toPlainText(); }, QString::fromUtf8("電気"));
    } else {
      ASSERT_EQ(KeyboardAt(), sheet->Edit1);
      ExpectCompositionIn(sheet->Edit1, [this] { return sheet->Edit1->text(); }, QString::fromUtf8("電気"));
    }
    freeinput::HideInPlaceEditors(1);
    freeinput::Free.TextEntryOpen = 0;
    freeinput::Input = freeinput::InputState{};
  }
  freeinput::Free.MultiLineText = false;
}

// A click or a double click on the sheet while the text tool's box is open
// belongs to the box: the box keeps the keyboard, and what is typed and composed next
// goes on into it.
TEST_F(CompositionBoxes, TheTextToolsEditorsKeepTheKeyboardThroughAClickOnTheSheet) {
  for (bool multi : {false, true})
  for (bool twice : {false, true}) {
    SCOPED_TRACE(std::string(multi ? "memo" : "one line") + (twice ? ", a double click" : ", a click"));
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = 50;
    freeinput::Free.MultiLineText = multi;
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(240, 240));
    if (twice) QTest::mouseDClick(sheet, Qt::LeftButton, {}, QPoint(500, 400));
    else QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(500, 400));
    screentest::Settle();
    QWidget* box = multi ? static_cast<QWidget*>(sheet->Memo1) : static_cast<QWidget*>(sheet->Edit1);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(KeyboardAt(), box);
    QTest::keyClicks(KeyboardAt(), QStringLiteral("ab"));
    ExpectCompositionIn(box, [&] { return multi ? sheet->Memo1->toPlainText() : sheet->Edit1->text(); },
                        QString::fromUtf8("電気"));
    EXPECT_EQ(multi ? sheet->Memo1->toPlainText() : sheet->Edit1->text(), QString::fromUtf8("ab電気"));
    freeinput::HideInPlaceEditors(1);
    freeinput::Free.TextEntryOpen = 0;
    freeinput::Input = freeinput::InputState{};
  }
  freeinput::Free.MultiLineText = false;
}

// The paragraph editor the paragraph tool's click opens.
TEST_F(CompositionBoxes, TheParagraphEditor) {
  freeinput::FreeModeFlag = 1;
  freeinput::FreeToolCode = 51;
  bool shown = false;
  EXPECT_TRUE(screentest::WhileModal([this] { QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(200, 200)); },
                                     [&](QWidget* m) {
                                       auto* f = dynamic_cast<textui::TFreeTextForm*>(m);
                                       ASSERT_NE(f, nullptr);
                                       ASSERT_TRUE(QTest::qWaitForWindowActive(f));
                                       f->Memo1->setFocus();
                                       ExpectCompositionIn(f->Memo1, [f] { return f->Memo1->toPlainText(); },
                                                           QString::fromUtf8("電気"));
                                       shown = true;
                                       f->reject();
                                     }));
  EXPECT_TRUE(shown);
}

// A table: the composition that starts on a selected cell opens the cell's
// editor, which shows it, and the candidates open at that editor's caret;
// later compositions go into the editor itself; the formula bar of the
// table editor window takes them too.
TEST_F(CompositionBoxes, TableCellsAndTheFormulaBar) {
  EditTable();
  ASSERT_EQ(KeyboardAt(), sheet);
  ASSERT_FALSE(sheet->Memo1->isVisible());
  ExpectCompositionIn(sheet->Memo1, [this] { return sheet->Memo1->toPlainText(); }, QString::fromUtf8("機器"));
  ASSERT_EQ(KeyboardAt(), sheet->Memo1) << "the editor has the keyboard after the commit";
  ExpectCompositionIn(sheet->Memo1, [this] { return sheet->Memo1->toPlainText(); }, QString::fromUtf8("名"));
  QTest::keyClick(sheet->Memo1, Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(tables::TableModel.At(table).Cell(0, 0).CellText, sjis::FromUtf8("機器名"));

  auto* editor = static_cast<app::THyoEditForm*>(app::Windows.HyoEditForm);
  ASSERT_TRUE(editor->isVisible());
  // The user clicks into the bar: its window takes the keyboard.
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  QTest::mouseClick(editor->Memo1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  editor->Memo1->setFocus();
  screentest::Settle();
  ASSERT_EQ(KeyboardAt(), editor->Memo1);
  ExpectCompositionIn(editor->Memo1, [editor] { return editor->Memo1->toPlainText(); }, QString::fromUtf8("定格"));
}

// The sheet tab's name, the part name of part making, a layer's name, the
// sheet's memo, the figure library's name and search boxes and the text
// search box.
TEST_F(CompositionBoxes, NameAndSearchBoxes) {
  {
    SCOPED_TRACE("sheet tab name");
    sheets::TabMenu4Click(1);
    screentest::Settle();
    auto* box = sheet->findChild<QLineEdit*>(QStringLiteral("EditRename"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(KeyboardAt(), box);
    ExpectCompositionIn(box, [box] { return box->text(); }, QString::fromUtf8("系統"));
    sheets::HideRenameEditors();
  }
  {
    SCOPED_TRACE("part name");
    sheet->Panel1->show();
    sheet->Edit2->setFocus();
    screentest::Settle();
    ExpectCompositionIn(sheet->Edit2, [this] { return sheet->Edit2->text(); }, QString::fromUtf8("遮断器"));
    sheet->Panel1->hide();
  }
  {
    SCOPED_TRACE("layer name");
    QWidget* layers = app::Windows.Layer;
    ASSERT_NE(layers, nullptr);
    layers->show();
    ASSERT_TRUE(screentest::ShowActive(layers));
    auto* box = layers->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    screentest::Settle();
    ExpectCompositionIn(box, [box] { return box->text(); }, QString::fromUtf8("照明"));
    layers->hide();
  }
  {
    SCOPED_TRACE("sheet memo");
    ASSERT_TRUE(screentest::ShowActive(sheet));
    sheets::ShowMemoPanel(1, 100, 100, -1, 0xFFFFFF);
    sheet->Memo2->setFocus();
    ExpectCompositionIn(sheet->Memo2, [this] { return sheet->Memo2->toPlainText(); }, QString::fromUtf8("点検"));
    sheet->Panel2->hide();
  }
  {
    SCOPED_TRACE("figure library: a figure's name, and the search");
    printui::TFigureLibraryForm* library = printui::FigureLibrary();
    ASSERT_NE(library, nullptr);
    for (const auto& [registering, name] : {std::pair{true, "NameEdit"}, std::pair{false, "SearchEdit"}}) {
      SCOPED_TRACE(name);
      library->ShowFor(registering);
      ASSERT_TRUE(screentest::ShowActive(library));
      QLineEdit* box = library->findChild<QLineEdit*>(QString::fromLatin1(name));
      ASSERT_NE(box, nullptr);
      box->setFocus();
      ExpectCompositionIn(box, [box] { return box->text(); }, QString::fromUtf8("分電盤"));
      library->hide();
    }
  }
  {
    SCOPED_TRACE("text search");
    textui::TDotForm* palette = textui::DotForm();
    ASSERT_NE(palette, nullptr);
    palette->OpenSearchPalette();
    ASSERT_TRUE(screentest::ShowActive(palette));
    QComboBox* combo = palette->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->lineEdit()->setFocus();
    screentest::Settle();
    ExpectCompositionIn(combo, [combo] { return combo->currentText(); }, QString::fromUtf8("分電盤"));
    palette->close();
  }
}

// Closed, the header and footer editor keeps its box as its focused
// widget. A table edit disables the main window, which owns the editor;
// Qt then clears the box and tells the input method, through the closed
// dialog's window (under X that window stays connected after it is
// hidden; the test connects it as the X platform leaves it), that the
// dialog has the keyboard. The input method let the first key of the
// table past it. While that word is given, the input method is told where
// the keyboard is: the sheet window.
TEST_F(CompositionBoxes, TheInputMethodIsToldWhereTheKeyboardIsWhenATableEditStarts) {
  // Opened from the main window's menu, as the user opens it.
  ASSERT_TRUE(screentest::ShowActive(app::Windows.Form1));
  QWindow* closed = nullptr;
  EXPECT_TRUE(screentest::WhileModal([] { app::Windows.Form1->Item(QStringLiteral("N157"))->trigger(); },
                                     [&](QWidget* m) {
                                       screentest::Settle();
                                       closed = m->windowHandle();
                                       static_cast<QDialog*>(m)->reject();
                                     }));
  ASSERT_NE(closed, nullptr);
  ASSERT_NE(printui::HeaderFooterEditor()->focusWidget(), nullptr) << "the closed editor keeps its box focused";
  QObject::connect(closed, SIGNAL(focusObjectChanged(QObject*)), qApp, SLOT(_q_updateFocusObject(QObject*)));
  ASSERT_TRUE(screentest::ShowActive(sheet));
  sheet->setFocus();
  screentest::Settle();
  std::vector<QObject*> told;
  const auto listen =
      QObject::connect(qApp, &QGuiApplication::focusObjectChanged, qApp, [&](QObject* o) { told.push_back(o); });
  PrepareTable();
  freeinput::InHooks.BeginTableEdit(1, 120, 80);
  QObject::disconnect(listen);
  QObject::disconnect(closed, SIGNAL(focusObjectChanged(QObject*)), qApp, SLOT(_q_updateFocusObject(QObject*)));
  ASSERT_NE(std::find(told.begin(), told.end(), printui::HeaderFooterEditor()), told.end())
      << "the closed editor was named";
  EXPECT_NE(std::find(told.begin(), told.end(), sheet), told.end()) << "the sheet window, with the keyboard, was not";
  EXPECT_EQ(QGuiApplication::focusObject(), sheet);
}

}  // namespace
