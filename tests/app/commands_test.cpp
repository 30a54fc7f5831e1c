// The main window's commands driven through its real menus, buttons and keys.
#include "model/app_state.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "app/document/close_document.h"
#include "model/environment.h"
#include "app/window/help_menu.h"
#include "app/commands/input_form.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "app/window/main_window.h"
#include "app/settings/setting_switches.h"
#include "app/window/windows.h"
#include "app/window/window_places.h"
#include "model/block_state.h"
#include "block/ui/parts_box.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "free/geometry/snap_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "repaint_probe.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "undo/undo_services.h"
#include "model/basic_colors.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using app::App;
using app::Commands;
using app::Live;

class Commands_ : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualPrinter(true);
    plat::Registry::Reload();
    App.SplashMilliseconds = 0;
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();  // the first showing runs the show sequence
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  QAction* Item(const char* name) {
    QAction* a = form->Item(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  QToolButton* Button(const char* name) {
    QToolButton* b = form->Button(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  void Open(int s, const char* file) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).FileName = file;
  }

  app::TForm1* form = nullptr;
  std::vector<QString> messages;
};

TEST_F(Commands_, ShortcutsReachTheirCommandsFromASheetWindowButNotFromAnEditor) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[2] = 2;
  freedata::FreeDataElement line = freedata::BlankElement();
  line.Kind = 2;
  line.X2 = 500;
  line.State = 1;
  st.At(2, 1) = line;
  sheets::TActForm* sheet = app::SheetWindow(2);
  auto* lay = new QVBoxLayout(sheet);
  auto* editor = new QLineEdit(sheet);
  lay->addWidget(editor);
  ASSERT_TRUE(screentest::ShowActive(sheet));
  sheets::Surfaces.CurrentSurface = 2;
  sheet->setFocus();

  freeinput::Free.SelectedCount = 1;
  QTest::keyClick(sheet, Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(sheet, Qt::Key_F5);
  EXPECT_TRUE(st.At(2, 1).Deleted());
  st.At(2, 1) = line;  // selected again for the keys below
  EXPECT_TRUE(block::BlockMode.ZoomInMode);
  QTest::keyClick(sheet, Qt::Key_F6);
  EXPECT_TRUE(block::BlockMode.ZoomOutMode);
  EXPECT_FALSE(block::BlockMode.ZoomInMode);
  EXPECT_TRUE(messages.empty());

  // Ctrl+R reaches the arrange command, which refuses more than a hundred
  // selected rectangles with its message.
  st.At(2, 1).X1 = 1000000;
  for (int k = 0; k < 101; ++k) {
    freedata::FreeDataElement& r = st.At(2, st.ElementCount[2]++);
    r = freedata::BlankElement();
    r.Kind = 3;
    r.X1 = 100 * k, r.X2 = 100 * k + 50, r.Y2 = 50;
    r.State = 1;
  }
  QTest::keyClick(sheet, Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QString::fromUtf8("100個まで")));

  // In a focused editor the keys edit the text and reach no command.
  editor->setFocus();
  QTest::keyClicks(editor, "abc");
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "");
  editor->setText("xyz");
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "");
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "xyz");
  QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(st.At(2, 1).Deleted());
  EXPECT_EQ(st.At(2, 1).State, 1);  // not locked
  EXPECT_EQ(messages.size(), 1u);   // Ctrl+X and Ctrl+V did not reach the commands either
  // Back on the sheet the lock key locks.
  sheet->setFocus();
  QTest::keyClick(sheet, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(st.At(2, 1).State, 10);
  st.ElementCount[2] = 2;  // the rectangles go again
}

// F5 and F6 from a sheet window switch between the zoom tools as the zoom
// buttons do: the buttons of the other zoom go up in the drawing-tool
// palette and in the parts box alike.
TEST_F(Commands_, ZoomKeysReleaseTheOtherZoomButtonsEverywhere) {
  Open(1, "plan.kv2");
  sheets::TActForm* sheet = app::SheetWindow(1);
  ASSERT_TRUE(screentest::ShowActive(sheet));
  sheets::Surfaces.CurrentSurface = 1;
  sheet->setFocus();
  QWidget* palette = app::Windows.Form4;
  auto* box = static_cast<block::TForm2*>(app::Windows.Form2);
  ASSERT_NE(palette, nullptr);
  ASSERT_NE(box, nullptr);
  palette->show();
  box->show();
  struct Case {
    const char* pressed;  // the palette's button clicked first
    Qt::Key key;
    bool zoomIn;          // the tool the key chooses
  };
  for (const Case& c : {Case{"ReduceButton", Qt::Key_F5, true}, Case{"MagnifyButton", Qt::Key_F6, false}}) {
    SCOPED_TRACE(c.pressed);
    auto* first = palette->findChild<QToolButton*>(QString::fromLatin1(c.pressed));
    ASSERT_NE(first, nullptr);
    first->click();
    QToolButton* blockFirst = c.zoomIn ? box->BlockReduce : box->BlockMagnify;
    blockFirst->setChecked(true);
    ASSERT_TRUE(first->isChecked());
    sheet->activateWindow();
    sheet->setFocus();
    QTest::keyClick(sheet, c.key);
    EXPECT_EQ(block::BlockMode.ZoomInMode, c.zoomIn);
    EXPECT_EQ(block::BlockMode.ZoomOutMode, !c.zoomIn);
    EXPECT_FALSE(first->isChecked()) << "the palette's button stays down";
    EXPECT_FALSE(blockFirst->isChecked()) << "the parts box's button stays down";
  }
}

TEST_F(Commands_, EveryMenuItemOfTheFileMenuIsPresentInOrder) {
  QStringList names;
  for (QAction* a : form->PopupMenu[1]->actions()) names << a->objectName();
  EXPECT_EQ(names, QStringList({"NewItem", "OpenItem", "SaveItem", "ASaveItem", "N84", "N117", "ExcelSheet1", "N157", "N116",
                                "PrinterItem", "Parea", "PrintPreView", "PrintItem", "N63", "K36", "K10", "N11", "FileH1",
                                "FileH2", "FileH3", "FileH4", "FileH5", "N13", "DelH", "N12", "ExitItem"}));
  EXPECT_EQ(Item("NewItem")->text(), QString::fromUtf8("新規作成(&N)\tCtrl+N"));
  EXPECT_EQ(form->MenuForShortCut->actions().size(), 42 + 5);
}

TEST_F(Commands_, FileHistoryShowsFiveEntriesShortened) {
  App.FileHistory.fill("nonnon");
  App.FileHistory[0] = "/home/user/very/long/folder/names/that/go/on/and/on/and/on/plan.kv2";
  App.FileHistory[1] = "/d/two.kv2";
  App.FileHistory[3] = "/d/four.kv2";
  App.FileHistory[5] = "/d/six.kv2";
  form->ToolButton33MouseMove();
  EXPECT_TRUE(form->FileH[1]->isVisible());
  const QString first = form->FileH[1]->text();
  EXPECT_TRUE(first.startsWith("&1 ")) << first.toStdString();
  EXPECT_TRUE(first.endsWith("/plan")) << first.toStdString();  // extension gone, file name kept
  EXPECT_TRUE(first.contains("...")) << first.toStdString();
  EXPECT_LE(QFontMetrics(form->font()).horizontalAdvance(first.mid(3)), 200);
  EXPECT_EQ(form->FileH[2]->text(), "&2 /d/two");
  EXPECT_FALSE(form->FileH[3]->isVisible());
  EXPECT_TRUE(form->FileH[4]->isVisible());
  EXPECT_TRUE(Item("DelH")->isVisible());
  EXPECT_FALSE(Item("SaveItem")->isEnabled());  // no document open

  // The entry opens without a dialog; a file that has gone is reported.
  form->FileH[4]->trigger();
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.back().contains("four")) << messages.back().toStdString();

  // An empty first entry hides the whole block; emptying hides everything.
  App.FileHistory[0] = "nonnon";
  form->ToolButton33MouseMove();
  EXPECT_FALSE(form->FileH[1]->isVisible());
  EXPECT_FALSE(Item("DelH")->isVisible());
  EXPECT_TRUE(form->FileH[2]->isVisible());
  Item("DelH")->trigger();
  for (const std::string& e : App.FileHistory) EXPECT_EQ(e, "nonnon");
  Open(1, "/d/a.kv2");
  form->ToolButton33MouseMove();
  EXPECT_FALSE(form->FileH[2]->isVisible());
  EXPECT_TRUE(Item("SaveItem")->isEnabled());
}

TEST_F(Commands_, GuardedCommandsDoNothingWithoutADocument) {
  Item("ExcelSheet1")->trigger();    // no document: nothing at all
  Button("PDFhozon")->click();      // likewise
  Item("BlockToFreeF2")->trigger();  // likewise
  Button("ToolButton30")->click();  // the filter button likewise
  EXPECT_TRUE(messages.empty());
  Open(1, "/d/a.kv2");
  Item("K10")->trigger();  // continuous printing refuses while a file is open
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("開かれているファイルを一旦全て閉じて再度実施してください。"));
  Item("ShortCut_LineProperty")->trigger();  // Ctrl+Alt+K has no action
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Commands_, ToolBarSwitches) {
  QAction* sw = Item("FileToolBar");
  EXPECT_TRUE(sw->isChecked());
  sw->trigger();
  EXPECT_TRUE(form->ToolBar[1]->isHidden());
  sw->trigger();
  EXPECT_FALSE(form->ToolBar[1]->isHidden());
  // A bar the user closed loses its check at the next look at the view menu.
  form->ToolBar[10]->hide();
  form->ToolButton38MouseMove();
  EXPECT_FALSE(Item("FilterToolBar")->isChecked());
  EXPECT_TRUE(Item("LockToolBar")->isChecked());
}

TEST_F(Commands_, SnapMarksStayInStepAcrossWindows) {
  // What a sheet window registers: a popup item and its snap radio group.
  QMenu sheetMenu;
  QAction* sheetS1 = sheetMenu.addAction("S1");
  app::RegisterMark(app::Mark::SnapMode, 1, sheetS1);
  QWidget group;
  std::map<int, QRadioButton*> radio;
  for (int m : {0, 1, 2, 3, 5}) {
    radio[m] = new QRadioButton(&group);
    app::RegisterMark(app::Mark::SnapMode, m, radio[m]);
  }
  radio[0]->setChecked(true);

  Item("S2")->trigger();
  EXPECT_EQ(freegeom::Snap.SnapMode, 2);
  EXPECT_EQ(freegeom::Snap.GridSnapOn, 0);
  EXPECT_EQ(freegeom::Snap.ObjectSnapOn, 1);
  EXPECT_TRUE(Item("S2")->isChecked());
  EXPECT_FALSE(Item("S0")->isChecked());
  EXPECT_TRUE(radio[2]->isChecked());
  Item("S4")->trigger();  // centre point: the radio group stays where it was
  EXPECT_EQ(freegeom::Snap.ObjectSnapOn, 1);
  EXPECT_TRUE(radio[2]->isChecked());
  Item("S5")->trigger();
  EXPECT_TRUE(radio[5]->isChecked());
  // Grid snap also aligns the current view to whole blocks.
  sheets::Surfaces.CurrentSurface = 1;
  sheets::View(1).ScrollColumn = 3;
  sheets::View(1).OriginX = 3700;
  sheets::View(1).OriginFracX = 7;
  Item("S1")->trigger();
  EXPECT_TRUE(sheetS1->isChecked());
  EXPECT_EQ(sheets::View(1).OriginX, 3600);
  EXPECT_EQ(sheets::View(1).OriginFracX, 0);
  Item("N212")->trigger();  // " 4分割"
  EXPECT_EQ(freegeom::Snap.SnapMode, 6);
  EXPECT_EQ(freegeom::Snap.DivideCount, 4);
  EXPECT_TRUE(Item("N113")->isChecked());
  EXPECT_FALSE(sheetS1->isChecked());
  app::ShowSnapMode(9);  // beyond 6: nothing
  EXPECT_TRUE(Item("N113")->isChecked());
}

// Runs `answer` on the shared input form once it is shown modally.
void AnswerInputForm(std::function<void(app::TInputForm&)> answer) {
  QTimer::singleShot(0, [answer] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<app::TInputForm*>(w); f && f->isVisible()) return answer(*f);
    ADD_FAILURE() << "no input form";
  });
}

TEST_F(Commands_, NDivisionSnapTakesNFromTheMenusOrTheInputForm) {
  freegeom::Snap = freegeom::SnapState{};
  sheets::TActForm* sheet = app::SheetWindow(3);
  ASSERT_NE(sheet, nullptr);
  auto captions = [&] {
    return std::pair{Item("N113")->text(), sheet->Item(QStringLiteral("N62"))->text()};
  };
  Item("N212")->trigger();  // " 4分割"
  EXPECT_EQ(freegeom::Snap.SnapMode, 6);
  EXPECT_EQ(freegeom::Snap.GridSnapOn, 0);
  EXPECT_EQ(freegeom::Snap.ObjectSnapOn, 1);
  EXPECT_EQ(freegeom::Snap.DivideCount, 4);
  EXPECT_EQ(captions(), std::pair(QString::fromUtf8("4分割スナップ"), QString::fromUtf8("4分割スナップ")));

  // "10分割以上" asks; what cannot be a number and 0 become 10, more than 100 becomes 100.
  struct Case {
    const char* typed;
    const char* shown;
    int n;
  } cases[] = {{"abc", "abc", 10}, {"0", "10", 10}, {"250", "100", 100}, {"-3", "-3", -3}, {"37", "37", 37}};
  int previous = 4;
  for (const Case& c : cases) {
    QString title, before, after;
    AnswerInputForm([&](app::TInputForm& f) {
      title = f.windowTitle();
      before = f.Edit1->text();
      f.Edit1->setText(QString::fromUtf8(c.typed));
      after = f.Edit1->text();
      f.Button1->click();
    });
    Item("N1010")->trigger();
    EXPECT_EQ(title, QString::fromUtf8("分割数設定"));
    EXPECT_EQ(before, QString::number(previous));
    EXPECT_EQ(after, QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(freegeom::Snap.DivideCount, c.n) << c.typed;
    EXPECT_EQ(captions().second, QString::number(c.n) + QString::fromUtf8("分割スナップ"));
    previous = c.n;
  }
  // Cancelling keeps N-division snap with the previous N.
  freegeom::ApplySnapMode(2);
  AnswerInputForm([](app::TInputForm& f) {
    f.Edit1->setText("8");
    f.Button2->click();
  });
  sheet->Item(QStringLiteral("N102"))->trigger();  // the sheet window's "10分割以上"
  EXPECT_EQ(freegeom::Snap.SnapMode, 6);
  EXPECT_EQ(freegeom::Snap.DivideCount, 37);
  EXPECT_EQ(captions().first, QString::fromUtf8("37分割スナップ"));
  EXPECT_TRUE(Item("N113")->isChecked());
}

TEST_F(Commands_, EverySnapMenuSetsTheSameFlags) {
  sheets::TActForm* sheet = app::SheetWindow(2);
  struct Case {
    const char* mainItem;
    const char* sheetItem;
    const char* secondPopupItem;
    int mode, grid, object;
  } cases[] = {{"S0", "S0", "S50", 0, 0, 0}, {"S1", "S1", "S51", 1, 1, 0}, {"S2", "S2", "S52", 2, 0, 1},
               {"S3", "S3", "S53", 3, 0, 1}, {"S4", "S4", "S54", 4, 0, 1}, {"S5", "S5", "S55", 5, 0, 1}};
  for (const Case& c : cases) {
    for (QAction* a : {Item(c.mainItem), sheet->Item(QString::fromLatin1(c.sheetItem)),
                       sheet->Item(QString::fromLatin1(c.secondPopupItem))}) {
      freegeom::Snap = freegeom::SnapState{};
      freegeom::ApplySnapMode(c.mode == 5 ? 2 : 5);
      ASSERT_NE(a, nullptr) << c.mainItem;
      a->trigger();
      EXPECT_EQ(freegeom::Snap.SnapMode, c.mode) << a->objectName().toStdString();
      EXPECT_EQ(freegeom::Snap.GridSnapOn, c.grid) << a->objectName().toStdString();
      EXPECT_EQ(freegeom::Snap.ObjectSnapOn, c.object) << a->objectName().toStdString();
    }
  }
  // The tolerance applies to every window and checks only its own item.
  Item("K10DOT1")->trigger();
  EXPECT_EQ(freegeom::Snap.SnapRadius, 5);
  EXPECT_TRUE(Item("K10DOT1")->isChecked());
  EXPECT_FALSE(Item("K30DOT3")->isChecked());
}

TEST_F(Commands_, BlockSeparatorsRepaintOnlyWhenTheyChange) {
  RepaintProbe probe;
  EXPECT_TRUE(Item("K4")->isChecked());  // corner dots at start
  Item("K3")->trigger();
  EXPECT_EQ(Live.BlockSeparatorStyle, 2);
  EXPECT_TRUE(Item("K3")->isChecked());
  EXPECT_FALSE(Item("K4")->isChecked());
  EXPECT_EQ(probe.Count(), 4);
  probe.Reset();
  Item("K3")->trigger();
  EXPECT_EQ(probe.Count(), 0);
  Button("ToolButton44")->click();
  EXPECT_EQ(Live.BlockSeparatorStyle, 0);
  EXPECT_TRUE(Item("K5")->isChecked());
  app::ShowBlockSeparatorMark(4);  // no such style: every item unchecked
  for (const char* n : {"K3", "K4", "K5", "K32", "K37"}) EXPECT_FALSE(Item(n)->isChecked()) << n;
}

TEST_F(Commands_, CoordinateScaleFromTheMenuAndTheToolBar) {
  sheets::Surfaces.CurrentSurface = 2;
  sheets::Doc(2).CoordOriginX = 500;
  sheets::Doc(3).CoordOriginX = 700;
  Item("ON3")->trigger();
  for (int s = 1; s <= 4; ++s) EXPECT_TRUE(sheets::Doc(s).CoordOriginShown);
  EXPECT_EQ(sheets::Doc(3).CoordOriginX, 700);  // the menu keeps every origin
  EXPECT_TRUE(form->ToolButton32->isEnabled());
  EXPECT_EQ(form->ToolButton18->toolTip(), QString::fromUtf8("座標を非表示"));
  form->ToolButton18->click();  // the current sheet only
  EXPECT_FALSE(sheets::Doc(2).CoordOriginShown);
  EXPECT_TRUE(sheets::Doc(3).CoordOriginShown);
  EXPECT_TRUE(Item("OFF3")->isChecked());
  EXPECT_FALSE(form->ToolButton32->isEnabled());
  form->ToolButton18->click();
  EXPECT_TRUE(sheets::Doc(2).CoordOriginShown);
  // Turned on from the tool bar the origin is reset; the rulers drawn on the
  // window then put an origin of 0 on the first block.
  EXPECT_EQ(sheets::Doc(2).CoordOriginX, 1200);
  form->ToolButton32->click();
  EXPECT_EQ(Commands.OriginMoveMode, 1);
}

TEST_F(Commands_, LockingMarksGroupsOnceAndTheIndicatorFollowsEverySurface) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 4;
  st.ElementCount[2] = 3;
  st.At(1, 1).State = 1;
  st.At(1, 2).State = 0;
  st.At(1, 3).State = 1;
  st.At(2, 1).State = 1;
  freedata::GroupTable.At(5, 1).State = 1;
  freedata::GroupTable.At(5, 1).Chain = "005";

  app::LockSelection(1);
  EXPECT_EQ(st.At(1, 1).State, 10);
  EXPECT_EQ(st.At(1, 2).State, 0);
  EXPECT_EQ(st.At(1, 3).State, 10);
  EXPECT_EQ(freedata::GroupTable.At(5, 1).Chain, "005000");
  EXPECT_TRUE(form->Timer1->isActive());
  app::LockSelection(1);  // locking twice marks the group once
  EXPECT_EQ(freedata::GroupTable.At(5, 1).Chain, "005000");

  sheets::Surfaces.CurrentSurface = 2;
  QApplication::setActiveWindow(form);
  QTest::keyClick(form, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(st.At(2, 1).State, 10);

  app::UnlockSelection(2);
  EXPECT_EQ(st.At(2, 1).State, 0);  // normal, not selected
  EXPECT_TRUE(form->Timer1->isActive());  // surface 1 still holds locks
  form->Timer1Timer();
  EXPECT_EQ(form->BlinkPhase, 1);
  Button("ToolButton4")->click();  // unlock the current surface: still 2
  sheets::Surfaces.CurrentSurface = 1;
  Button("ToolButton4")->click();
  EXPECT_EQ(st.At(1, 1).State, 0);
  EXPECT_EQ(freedata::GroupTable.At(5, 1).Chain, "005");
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_EQ(form->BlinkPhase, 0);

  // Nothing selected or locked: nothing starts.
  app::LockSelection(3);
  EXPECT_FALSE(form->Timer1->isActive());
}

// The lock buttons blink while the pointer moves over a sheet holding
// locks, and rest over a sheet without; a closed drawing takes its locks
// along.
TEST_F(Commands_, TheLockIndicatorFollowsTheSheetUnderThePointer) {
  freedata::Store& st = freedata::FreeDataStore;
  Open(1, "locked.kv2");
  Open(2, "free.kv2");
  st.ElementCount[1] = 2;
  st.At(1, 1).State = 1;
  sheets::TActForm* one = app::SheetWindow(1);
  sheets::TActForm* two = app::SheetWindow(2);
  one->show();
  two->show();
  // A move reaches the controller for the current surface, as after a click there.
  auto move = [](sheets::TActForm* w) {
    sheets::Surfaces.CurrentSurface = w->Surface();
    const QPointF at(50, 50);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
  };
  sheets::Surfaces.CurrentSurface = 1;
  Item("N52")->trigger();
  ASSERT_EQ(st.At(1, 1).State, 10);
  move(one);
  EXPECT_TRUE(form->Timer1->isActive()) << "the pointer over the locked sheet stopped the blinking";
  form->Timer1Timer();
  ASSERT_EQ(form->BlinkPhase, 1);
  move(two);
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_EQ(form->BlinkPhase, 0) << "the lock button stays in its other picture";
  EXPECT_TRUE(form->ToolButton3->styleSheet().isEmpty());
  move(one);
  EXPECT_TRUE(form->Timer1->isActive());

  app::QueryCloseDocument(1);
  ASSERT_FALSE(sheets::Doc(1).FileOpen);
  Open(1, "next.kv2");
  one->show();
  move(one);
  EXPECT_FALSE(form->Timer1->isActive()) << "the closed drawing's locks outlived it";
}

TEST_F(Commands_, DrawingScaleConvertsDimensionsOfTheCurrentSheet) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 4;
  st.At(1, 1).Kind = 72;
  st.At(1, 1).Param3 = 3000;  // word 6
  st.At(1, 2).Kind = 79;
  st.At(1, 2).Y2 = 600;       // word 3
  st.At(1, 3).Kind = 3;
  st.At(1, 3).Param3 = 3000;
  st.ElementCount[2] = 2;
  st.At(2, 1).Kind = 72;
  st.At(2, 1).Param3 = 3000;
  sheets::Surfaces.CurrentSurface = 1;
  form->ComboBox9->setEditText("50");
  form->ComboBox9Change();
  EXPECT_EQ(sheets::Doc(1).ScaleDenominator, 50);
  EXPECT_EQ(st.At(1, 1).Param3, 1500);
  EXPECT_EQ(st.At(1, 2).Y2, 300);
  EXPECT_EQ(st.At(1, 3).Param3, 3000);  // not a dimension
  EXPECT_EQ(st.At(2, 1).Param3, 3000);  // another sheet keeps its own
  form->ComboBox8->setEditText("0");
  form->ComboBox8Change();
  EXPECT_EQ(sheets::Doc(1).ScaleNumerator, 1);
  EXPECT_EQ(form->ComboBox8->currentText(), "1");
  form->ComboBox8->setEditText("abc");
  form->ComboBox8Change();
  EXPECT_EQ(sheets::Doc(1).ScaleNumerator, 1);
  EXPECT_EQ(form->ComboBox8->currentText(), "abc");

  // The products are computed in 64 bits.
  st.At(1, 1).Param3 = 1000000;
  sheets::Doc(1).ScaleNumerator = 10;
  sheets::Doc(1).ScaleDenominator = 100;
  app::ApplyScaleToDimensions(1);
  EXPECT_EQ(st.At(1, 1).Param3, 1000000 * 10 * 1200LL / 10 / 100);
  app::RemoveScaleFromDimensions(1);
  EXPECT_EQ(st.At(1, 1).Param3, 1000000);
}

TEST_F(Commands_, FixedPenInTheColourBoxTakesItsWidth) {
  app::Environment.ExPW[2] = 9;
  form->ComboBoxEx1Change(18);  // PEN3, nothing selected
  EXPECT_EQ(Live.CurrentPenNumber, 3);
  EXPECT_EQ(Live.CurrentColor, 30000003);
  EXPECT_EQ(form->ComboBox5->currentIndex(), 8);
  EXPECT_FALSE(form->ComboBox5->isEnabled());
  Live.CurrentWidth = 6;
  form->ComboBoxEx1Change(0);  // black
  EXPECT_TRUE(form->ComboBox5->isEnabled());
  EXPECT_EQ(form->ComboBox5->currentIndex(), 5);
  EXPECT_EQ(Live.CurrentPenNumber, 0);
  EXPECT_EQ(Live.CurrentColor, 0);

  // With elements selected the colour goes to them and the pen stays.
  freedata::Store& st = freedata::FreeDataStore;
  const int s = sheets::Surfaces.CurrentSurface;
  st.ElementCount[static_cast<size_t>(s)] = 1;
  for (int k = 0; k < 2; ++k) {
    freedata::FreeDataElement& e = st.At(s, st.ElementCount[static_cast<size_t>(s)]++);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X2 = 1000 * (k + 1);
    e.State = 1;
  }
  form->ComboBoxEx1Change(2);
  EXPECT_EQ(st.At(s, 1).Color, static_cast<int32_t>(exchange::ColorIndexToRGB(2)));
  EXPECT_EQ(st.At(s, 2).Color, static_cast<int32_t>(exchange::ColorIndexToRGB(2)));
  EXPECT_EQ(Live.CurrentColor, 0);
  st.ElementCount[static_cast<size_t>(s)] = 1;
}

TEST_F(Commands_, CornerRadiusBox) {
  struct Case {
    const char* text;
    int radius;
    const char* shown;
  };
  for (const Case& c : {Case{"abc", 0, "abc"}, Case{"100", 1200, "100"}, Case{"2000", 10000, "10000"}, Case{"", 0, "0"}}) {
    QString shown;
    EXPECT_EQ(app::CornerRadiusFromText(QString::fromLatin1(c.text), &shown), c.radius) << c.text;
    EXPECT_EQ(shown.isEmpty() ? QString::fromLatin1(c.text) : shown, QString::fromLatin1(c.shown)) << c.text;
  }
  form->ComboBox1->setEditText("2000");
  form->ComboBox1Change();
  EXPECT_EQ(Commands.CornerRadius, 10000);
  EXPECT_EQ(form->ComboBox1->currentText(), "10000");
}

TEST_F(Commands_, WindowArrangementAndFullScreen) {
  // The table of places, in the region of a 1600 x 1000 screen below a
  // 130-pixel bar.
  const QRect part(191, 130, 1600 - 191, 1000 - 160);
  EXPECT_EQ(app::ArrangedSheetPlace(1, 1, part), part);
  EXPECT_EQ(app::ArrangedSheetPlace(1, 2, part), QRect(191, 130, 704, 840));
  EXPECT_EQ(app::ArrangedSheetPlace(2, 2, part), QRect(895, 130, 704, 840));
  EXPECT_EQ(app::ArrangedSheetPlace(2, 4, part), QRect(191, 550, 704, 420));
  EXPECT_EQ(app::ArrangedSheetPlace(3, 3, part), QRect(895, 550, 704, 420));
  Open(2, "/d/two.kv2");
  Open(4, "/d/four.kv2");
  for (int s : {2, 4}) app::SheetWindow(s)->show();
  form->Windows1Click();
  // The windows cover none of each other: the sheet windows share the
  // region below the main window's frame, right of the palette column; the
  // palettes stand below the main window, the palette under the box.
  const QRect area = app::AvailableArea(form);
  const QRect mainFrame = form->frameGeometry();
  const QRect region = app::SheetWindow1Frame(area, mainFrame, false);
  EXPECT_EQ(app::SheetWindow(2)->frameGeometry(), app::ArrangedSheetPlace(1, 2, region));
  EXPECT_EQ(app::SheetWindow(4)->frameGeometry(), app::ArrangedSheetPlace(2, 2, region));
  ASSERT_TRUE(app::Windows.Form2 && app::Windows.Form4);
  const QRect box = app::Windows.Form2->frameGeometry(), palette = app::Windows.Form4->frameGeometry();
  EXPECT_GT(box.top(), mainFrame.bottom());
  // (beside the box on a screen too short for the palette under it)
  if (box.bottom() + palette.height() <= area.bottom()) EXPECT_GT(palette.top(), box.bottom());
  else EXPECT_GT(palette.left(), box.right());
  for (int s : {2, 4}) {
    SCOPED_TRACE(s);
    const QRect w = app::SheetWindow(s)->frameGeometry();
    EXPECT_TRUE(area.contains(w));
    EXPECT_FALSE(w.intersects(mainFrame));
    EXPECT_GE(w.left(), area.left() + 192) << "right of the palette column";
  }
  EXPECT_FALSE(app::SheetWindow(2)->frameGeometry().intersects(app::SheetWindow(4)->frameGeometry()));

  // Full screen and back: sheet window 1 at left 0 and 192, below the main
  // window at its new height, its frame inside the area.
  app::SheetWindow(1)->show();
  const int normal = form->height();
  form->N164Click();
  EXPECT_TRUE(Item("N164")->isChecked());
  EXPECT_LT(form->height(), normal);
  EXPECT_EQ(app::SheetWindow(1)->frameGeometry(), app::SheetWindow1Frame(area, form->frameGeometry(), true));
  EXPECT_EQ(app::SheetWindow(1)->x(), area.left());
  form->N164Click();
  EXPECT_FALSE(Item("N164")->isChecked());
  EXPECT_EQ(form->height(), normal);
  EXPECT_EQ(app::SheetWindow(1)->frameGeometry(), app::SheetWindow1Frame(area, form->frameGeometry(), false));
  EXPECT_EQ(app::SheetWindow(1)->x(), area.left() + 192);
  EXPECT_TRUE(area.contains(app::SheetWindow(1)->frameGeometry()));
}

TEST_F(Commands_, SettingsMenuSwitches) {
  Item("OK1")->trigger();
  EXPECT_TRUE(Live.ZoomedLineWidth);
  EXPECT_FALSE(Item("NO1")->isChecked());
  Item("ON2")->trigger();
  EXPECT_TRUE(Live.PrintWidthFollowsRatio);
  Item("N119")->trigger();
  EXPECT_FALSE(Live.CoordOriginAnyPoint);
  EXPECT_TRUE(Item("N119")->isChecked());
  EXPECT_FALSE(Item("N118")->isChecked());
  Item("K30DOT1")->trigger();
  EXPECT_EQ(freegeom::Snap.SnapRadius, 30);
  EXPECT_FALSE(Item("K30DOT3")->isChecked());
  Item("ON4")->trigger();
  EXPECT_TRUE(Live.KeepRatio);
  EXPECT_FALSE(Item("K7")->isChecked());
  Item("GMMon")->trigger();
  EXPECT_EQ(Commands.ScaleGroupedText, 1);

  // The colour of a moved selection is stored inverted for XOR drawing.
  int32_t offered = -1;
  app::SetColorChooser([&offered](int32_t initial, int32_t* chosen) {
    offered = initial;
    *chosen = 0;
    return true;
  });
  Item("K38")->trigger();
  EXPECT_EQ(offered, 0xFF7FFF);
  EXPECT_EQ(Live.MovingColor, 0xFFFFFF);
  app::SetColorChooser({});
  EXPECT_EQ(app::InvertColor(0x12345678), 0xCBA987);
}

TEST_F(Commands_, LayerSubMenusOfTheGeneratorsAreRadioGroups) {
  Item("N169_7")->trigger();
  EXPECT_EQ(App.GroundingLayer, 7);
  EXPECT_TRUE(Item("N169_7")->isChecked());
  EXPECT_FALSE(Item("N169")->isChecked());
  EXPECT_EQ(App.TitleBlockLayer, 1);
  Item("N1611")->trigger();
  EXPECT_EQ(App.TitleBlockLayer, 16);
}

TEST_F(Commands_, HelpFileAndTheDrawnHelpMenu) {
  Item("KH2")->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("ヘルプファイルが見つかりません。")));

  QMenu* help = form->PopupMenu[8];
  help->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  help->setActiveAction(Item("K35"));
  const QImage img = help->grab().toImage();
  help->hide();
  EXPECT_EQ(img.pixelColor(1, 1), QColor(0, 0, 255));  // the band, beside its text
  EXPECT_EQ(img.pixelColor(18, 60), QColor(0, 0, 255));
  // The product name in yellow somewhere down the band.
  bool yellow = false;
  for (int y = 0; y < app::HelpMenu::kBandHeight; ++y)
    for (int x = 2; x < 18; ++x)
      if (img.pixelColor(x, y) == QColor(255, 255, 0)) yellow = true;
  EXPECT_TRUE(yellow);
  const QRect k35 = help->actionGeometry(Item("K35"));
  EXPECT_EQ(img.pixelColor(30, k35.center().y()), help->palette().color(QPalette::Highlight));
  // The download row stays empty.
  const QRect dl = help->actionGeometry(Item("KORVAL2UpDateDownLoad1"));
  bool empty = true;
  // (up to the menu's frame at its right edge)
  for (int x = 45; x < dl.right() - 2; ++x)
    if (img.pixelColor(x, dl.center().y()) != help->palette().color(QPalette::Window)) empty = false;
  EXPECT_TRUE(empty);
}

// With the help file there, the desktop's opener is run for it; where no
// program opens it (the opener finds none and says so by its exit code)
// the user is told, and nothing is said when one does.
TEST_F(Commands_, HelpContentsTellWhenNoProgramOpensTheHelpFile) {
  const QString dir = testenv::ScratchDir(QStringLiteral("help-opener"));
  App.HelpFile = dir + QStringLiteral("/KorvalHelp2019.CHM");
  testenv::WriteBytes(App.HelpFile, "ITSF");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dir) + ":" + path);
  const struct {
    const char* what;
    int exitCode;
    bool told;
  } cases[] = {{"no program for the file", 3, true}, {"a viewer opens it", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString opener = dir + QStringLiteral("/xdg-open");
    testenv::WriteBytes(opener, "#!/bin/sh\nexit " + std::to_string(c.exitCode) + "\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    messages.clear();
    Item("KH2")->trigger();
    // The opener runs apart from the program: its end is waited for.
    QElapsedTimer t;
    t.start();
    while (!qApp->findChildren<QProcess*>().isEmpty() && t.elapsed() < 10000) QTest::qWait(20);
    screentest::Settle();
    if (c.told) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("ヘルプファイルを開くプログラムがありません。"))) << messages[0].toStdString();
    } else {
      EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    }
  }
  qputenv("PATH", path);
}

// In full screen the main window keeps its caption and its menu bar in
// view: nothing of the window lies over the menu captions and a click on
// one drops its menu down, also after the windows were arranged. Leaving
// full screen brings the status strip back.
TEST_F(Commands_, FullScreenKeepsTheMenuBarInViewAndClickable) {
  ASSERT_TRUE(screentest::ShowActive(form));
  ASSERT_TRUE(form->StatusBar1->isVisible());
  auto menusClickable = [this](const char* when) {
    QCoreApplication::processEvents();
    for (int m = 1; m <= 8; ++m) {
      QToolButton* b = form->MenuButton[static_cast<size_t>(m)];
      const QPoint centre = b->mapTo(form, b->rect().center());
      QWidget* at = form->childAt(centre);
      EXPECT_EQ(at, b) << when << ": over the caption " << b->text().toStdString() << " lies "
                       << (at ? at->metaObject()->className() + std::string(" ") + at->objectName().toStdString() : "nothing")
                       << " parent " << (at && at->parentWidget() ? at->parentWidget()->objectName().toStdString() : "");
    }
    QToolButton* file = form->MenuButton[1];
    QWidget* under = form->childAt(file->mapTo(form, file->rect().center()));
    ASSERT_NE(under, nullptr);
    QTimer::singleShot(0, [this] {
      if (QWidget* p = QApplication::activePopupWidget()) {
        EXPECT_EQ(p, form->PopupMenu[1]);
        p->close();
      }
    });
    bool dropped = false;
    QObject::connect(form->PopupMenu[1], &QMenu::aboutToShow, form, [&dropped] { dropped = true; },
                     Qt::SingleShotConnection);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(form, file->mapTo(form, file->rect().center())));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dropped) << when << ": the file menu did not drop down";
  };
  Item("N164")->trigger();
  ASSERT_TRUE(App.FullScreen);
  menusClickable("in full screen");
  Item("Windows1")->trigger();
  menusClickable("arranged in full screen");
  EXPECT_FALSE(form->StatusBar1->isVisible());
  Item("N164")->trigger();
  ASSERT_FALSE(App.FullScreen);
  menusClickable("after full screen");
  EXPECT_TRUE(form->StatusBar1->isVisible()) << "the status strip stays away";
  EXPECT_GE(form->StatusBar1->geometry().top(), form->ToolBar[12]->geometry().bottom());
}

}  // namespace
