// The detail panel of a placed single-line symbol in the running program:
// a click with the place tool opens the panel of the part's kind beside
// the symbol with its captions and remembered choices; its OK writes the
// ratings onto the sheet, which the window then shows, and one undo takes
// them back.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/block_cell.h"
#include "free/block_mode/detail_panel.h"
#include "block/part_bridge.h"
#include "parts/parts_box_state.h"
#include "free/block_mode/placement.h"
#include "model/undo_store.h"
#include "block/ui/parts_box.h"
#include "model/circuit_schedule.h"
#include "generators/ui/grid_dialog.h"
#include "model/free_mode_state.h"
#include "model/block_grid.h"
#include "model/command_state.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <tuple>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class DetailPanelWindow : public screentest::OpenDrawingFixture {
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
    screentest::Settle();
    bp = sheets::View(1).BlockPixels;
    app::Live.DrawingAid = true;
    app::Commands.OriginMoveMode = 0;  // a click places rather than moves the origin
    block::DeviceKind.clear();
    block::Choices = block::DetailChoices{};
    block::CancelBlockTools();
  }
  void TearDown() override {
    block::CancelBlockTools();
    OpenDrawingFixture::TearDown();
  }
  // The place tool with `part`, clicked in cell (column, row).
  void Click(int part, int column, int row) {
    block::PartsBox.CurrentPart = part;
    block::ClearUnknownPart();
    block::BlockMode.BlockToolMode = 0;
    const sheets::SheetView& v = sheets::View(1);
    const QPoint at((column - v.ScrollColumn) * bp - v.OriginFracX + bp / 2,
                    (row - v.ScrollRow) * bp - v.OriginFracY + bp / 2);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    screentest::Settle();
  }
  // The pixel corner of a cell in the window.
  QPoint Corner(int column, int row) const {
    const sheets::SheetView& v = sheets::View(1);
    return {(column - v.ScrollColumn) * bp - v.OriginFracX, (row - v.ScrollRow) * bp - v.OriginFracY};
  }
  QStringList Items(int group) const {
    QStringList out;
    const sheets::RadioGroup* g = w->Panel11Groups[static_cast<size_t>(group)];
    for (int i = 0; i < g->Count(); ++i) out << g->Button(i)->text();
    return out;
  }
  QStringList Checks() const {
    QStringList out;
    for (int i = 0; i < w->CheckListBox1->count(); ++i) out << w->CheckListBox1->item(i)->text();
    return out;
  }
  std::vector<std::string> SheetTexts() const {
    std::vector<std::string> out;
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).Kind == 51)
        out.push_back(sjis::ToUnicode(freedata::TextTable.At(st.At(1, i).Param1, 1)).toStdString());
    return out;
  }

  // Free Mode on and every element of the load table's group selected, as
  // a click on the table selects it.
  static ::testing::AssertionResult SelectTheLoadTable() {
    freeinput::FreeModeFlag = 1;
    freedata::Store& st = freedata::FreeDataStore;
    int group = 0;
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).Kind == 255 && st.At(1, i).State >= 0) group = st.At(1, i).GroupNo;
    if (group <= 0) return ::testing::AssertionFailure() << "no load table";
    int selected = 0;
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).GroupNo == group && st.At(1, i).State >= 0) st.At(1, i).State = 1, ++selected;
    // As a window selection over the table counts them.
    freeinput::Free.SelectedCount = selected;
    return ::testing::AssertionSuccess();
  }

  QString path;
  sheets::TActForm* w = nullptr;
  int bp = 40;
};

// Every shown radio group of the panel holds its items inside its frame,
// one below the other without overlapping, and stands inside the panel.
::testing::AssertionResult ItemsStandApart(const sheets::TActForm* w) {
  const QRect panel = w->Panel11->rect();
  for (int k = 1; k <= 10; ++k) {
    const sheets::RadioGroup* g = w->Panel11Groups[static_cast<size_t>(k)];
    if (g->isHidden()) continue;
    if (!panel.contains(g->geometry()))
      return ::testing::AssertionFailure() << "RadioGroup" << k << " sticks out of the panel";
    const QRect inside = g->contentsRect();
    for (int i = 0; i < g->Count(); ++i) {
      const QRect b = g->Button(i)->geometry();
      if (!inside.contains(b))
        return ::testing::AssertionFailure() << "RadioGroup" << k << " item " << i << " is cut by the frame";
      if (b.height() < g->Button(i)->sizeHint().height())
        return ::testing::AssertionFailure() << "RadioGroup" << k << " item " << i << " is squeezed";
      for (int j = 0; j < i; ++j)
        if (b.intersects(g->Button(j)->geometry()))
          return ::testing::AssertionFailure() << "RadioGroup" << k << " items " << j << " and " << i << " overlap";
    }
  }
  return ::testing::AssertionSuccess();
}

QStringList Q(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}

TEST_F(DetailPanelWindow, EachKindOpensItsLayoutBesideTheSymbol) {
  struct Case {
    int part;
    int width, height;
    int group;  // one radio group checked in full
    const char* caption;
    QStringList items;
    int selected;
    QStringList checks;  // CheckListBox1 (empty: hidden)
  };
  const std::vector<Case> cases = {
      {273, 190, 235, 2, "CT一次倍数", Q({"×1", "×10", "×100"}), 0,
       Q({"CTT", "OCR", "Trip Coil", "力率計", "W計", "WH計", "var計", "A/TD", "AS+電流計"})},
      {279, 120, 188, 4, "保護継電器", Q({"", "LGR", "HGR", "DGR"}), 3, {}},
      {249, 210, 225, 3, "VTの個数文字", Q({"", "×1", "×2"}), 2,
       Q({"引出形", "VTT", "UVR", "OVR", "Hz計", "V/TD", "VS+電圧計"})},
      {263, 230, 220, 2, "三次電圧", Q({"110V", "190V"}), 1,
       Q({"引出形", "VTT", "UVR", "OVR", "Hz計", "V/TD", "VS+電圧計", "", "OVGR", "電流制限抵抗器", "Vo計"})},
      {3, 265, 213, 4, "定格電圧", Q({"", "3.6kV", "7.2kV", "12kV", "24kV", "26kV"}), 0, {}},
      {5, 156, 190, 1, "FUSE:定格電流", Q({"", "1A", "2A", "3A", "5A", "10A", "15A", "20A", "30A"}), 0, {}},
      {1, 160, 233, 4, "断路器", Q({"", "DS", "LS"}), 1, {}},
      {2, 170, 170, 4, "遮断器", Q({"", "VCB", "GCB", "OCB", "MBB"}), 1, {}},
      {42, 170, 164, 4, "開閉器", Q({"", "VS", "GS", "AS", "OS", "LDS"}), 1, {}},
      {169, 198, 216, 4, "機器名", Q({"", "LA", "ZLA", "SA", "SD"}), 2, {}},
      {161, 200, 235, 1, "定格電圧", Q({"", "3300V", "3510V", "3790V", "6600V", "7020V", "7590V"}), 4, {}},
      {175, 196, 210, 2, "周波数", Q({"", "50Hz", "60Hz"}), 0, {}},
      {81, 220, 370, 9, "LGR", Q({"無", "有"}), 0, {}},
      {85, 220, 370, 2, "２次電圧", Q({"", "210-105V", "105V", "210V", ""}), 1, {}},
  };
  int row = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Click(c.part, 6, row);
    ASSERT_TRUE(w->Panel11->isVisible());
    // The layout's size, wider and taller where our fonts need more room.
    EXPECT_GE(w->Panel11->width(), c.width);
    EXPECT_GE(w->Panel11->height(), c.height);
    EXPECT_TRUE(ItemsStandApart(w));
    // Its corner on the lower right corner of the symbol, moved above it
    // when it would stick out below the window.
    const QPoint anchor = Corner(7, row + 1);
    const int height = w->Panel11->height();
    const int top = anchor.y() + height > w->height() ? std::max(0, anchor.y() - 40 - height) : anchor.y();
    EXPECT_EQ(w->Panel11->pos(), QPoint(anchor.x(), top)) << "window height " << w->height();
    const sheets::RadioGroup* g = w->Panel11Groups[static_cast<size_t>(c.group)];
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->findChild<QLabel*>()->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(Items(c.group), c.items);
    EXPECT_EQ(g->ItemIndex(), c.selected);
    EXPECT_EQ(w->CheckListBox1->isVisible(), !c.checks.isEmpty());
    if (!c.checks.isEmpty()) {
      EXPECT_EQ(Checks(), c.checks);
    }
    // The screen shows the panel where it stands.
    const QImage shown = screentest::Shown(w);
    const QImage panel = w->Panel11->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect seen = QRect(w->Panel11->pos(), w->Panel11->size()) & w->rect();
    const screentest::Diff d = screentest::Compare(shown.copy(seen), panel.copy(seen.translated(-w->Panel11->pos())));
    EXPECT_EQ(d.count, 0) << d.Describe() << " panel " << w->Panel11->x() << "," << w->Panel11->y();
    row += 6;
    if (row > 14) {
      row = 4;
      block::InitBlockGrids();
    }
  }
}

TEST_F(DetailPanelWindow, TransformerPanelSuggestsTheSecondaryCtAndWritesItsRating) {
  Click(81, 6, 2);
  ASSERT_TRUE(w->Panel11->isVisible());
  EXPECT_TRUE(w->Edit6->isVisible());
  EXPECT_EQ(w->Edit6->text(), QStringLiteral("400"));  // 100kVA at 210V
  // The user picks 300kVA and 440V.
  QTest::mouseClick(w->Panel11Groups[4]->Button(10), Qt::LeftButton);
  QTest::mouseClick(w->Panel11Groups[2]->Button(3), Qt::LeftButton);
  EXPECT_EQ(w->Edit6->text(), QStringLiteral("600"));
  // The two LGR items stand side by side.
  EXPECT_EQ(w->Panel11Groups[9]->Button(0)->y(), w->Panel11Groups[9]->Button(1)->y());
  QTest::mouseClick(w->Button(QStringLiteral("SpeedButton78")), Qt::LeftButton);
  screentest::Settle();
  EXPECT_FALSE(w->Panel11->isVisible());
  ASSERT_FALSE(SheetTexts().empty());
  EXPECT_EQ(SheetTexts().back(), "TR3φ300kVA\r\n6600V/440V");
  w->update();
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
}

// Acts in the grid dialog once it is up (it runs its own event loop).
void InDialog(const std::function<void(generators::TAboutBox*)>& act) {
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<generators::TAboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    act(box);
    QTest::mouseClick(box->OKButton, Qt::LeftButton);
  });
}

TEST_F(DetailPanelWindow, SecondaryCircuitsComeFromTheGridDialogAndAClickEditsThemAgain) {
  Click(81, 20, 2);
  ASSERT_TRUE(w->Panel11->isVisible());
  QTest::mouseClick(w->Panel11Groups[5]->Button(1), Qt::LeftButton);  // MCCB
  EXPECT_TRUE(w->SpinEdit1->isEnabled());
  w->SpinEdit1->setValue(3);
  int rows = 0;
  InDialog([&rows](generators::TAboutBox* box) {
    rows = box->StringGrid1->rowCount();
    box->StringGrid1->item(1, 0)->setText(QStringLiteral("LIGHT"));
  });
  QTest::mouseClick(w->Button(QStringLiteral("SpeedButton78")), Qt::LeftButton);
  screentest::Settle();
  EXPECT_EQ(rows, 4);  // the headings and three circuits
  EXPECT_FALSE(w->Panel11->isVisible());
  const std::vector<std::string> texts = SheetTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "LIGHT"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "400/5A"), texts.end());
  // Bring the table into view.
  w->ScrollBar1->triggerAction(QAbstractSlider::SliderPageStepAdd);
  w->ScrollBar2->triggerAction(QAbstractSlider::SliderPageStepAdd);
  screentest::Settle();
  w->update();
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
  const QImage drawn = screentest::Shown(w);

  // Select the table and right-click it in Free Mode: the dialog again;
  // circuit 2 gets a WH meter.
  ASSERT_TRUE(SelectTheLoadTable());
  int mode = 0;
  InDialog([&mode](generators::TAboutBox* box) {
    mode = generators::Schedule.AboutBoxMode;
    EXPECT_EQ(box->StringGrid1->item(1, 0)->text(), QStringLiteral("LIGHT"));
    box->PopupRow = 3;
    box->findChild<QAction*>(QStringLiteral("WH1"))->trigger();
  });
  QTest::mouseClick(w, Qt::RightButton, {}, Corner(20, 12));
  screentest::Settle();
  freeinput::FreeModeFlag = 0;
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(generators::Schedule.AboutBoxMode, 99);
  const std::vector<std::string> after = SheetTexts();
  EXPECT_NE(std::find(after.begin(), after.end(), "WH"), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "LIGHT"), after.end());
  w->update();
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
  EXPECT_GT(screentest::ChangedPixels(drawn, screentest::Shown(w)), 0);  // the meter is drawn
}

// The first column left without texts: the table edited again shows it
// as it was drawn, not merged into the next one.
TEST_F(DetailPanelWindow, AColumnLeftEmptyComesBackInTheEditAgain) {
  Click(81, 20, 2);
  ASSERT_TRUE(w->Panel11->isVisible());
  QTest::mouseClick(w->Panel11Groups[5]->Button(1), Qt::LeftButton);  // MCCB
  w->SpinEdit1->setValue(3);
  std::vector<int> drawn;
  InDialog([&drawn](generators::TAboutBox* box) {
    QTableWidget* g = box->StringGrid1;
    for (int c = 0; c < g->columnCount(); ++c) drawn.push_back(g->columnWidth(c));
    for (int r = 0; r < g->rowCount(); ++r) g->item(r, 0)->setText(QString());
    g->item(1, 1)->setText(QStringLiteral("1"));
  });
  QTest::mouseClick(w->Button(QStringLiteral("SpeedButton78")), Qt::LeftButton);
  screentest::Settle();
  ASSERT_EQ(drawn.size(), 6u);

  ASSERT_TRUE(SelectTheLoadTable());
  w->ScrollBar1->triggerAction(QAbstractSlider::SliderPageStepAdd);
  w->ScrollBar2->triggerAction(QAbstractSlider::SliderPageStepAdd);
  screentest::Settle();
  std::vector<int> again;
  QString number;
  InDialog([&again, &number](generators::TAboutBox* box) {
    QTableWidget* g = box->StringGrid1;
    for (int c = 0; c < g->columnCount(); ++c) again.push_back(g->columnWidth(c));
    number = g->item(1, 1)->text();
  });
  QTest::mouseClick(w, Qt::RightButton, {}, Corner(20, 12));
  screentest::Settle();
  freeinput::FreeModeFlag = 0;
  EXPECT_EQ(again, drawn);
  EXPECT_EQ(number, QStringLiteral("1")) << "the second column's text stays in the second column";
}

TEST_F(DetailPanelWindow, NoPanelWithTheAidOffNorOnATurn) {
  app::Live.DrawingAid = false;
  Click(273, 6, 4);
  EXPECT_FALSE(w->Panel11->isVisible());
  app::Live.DrawingAid = true;
  Click(273, 6, 4);  // the same part again: a turn
  EXPECT_FALSE(w->Panel11->isVisible());
  // Near the right edge the panel opens to the left of the anchor.
  const int lastColumn = sheets::View(1).ScrollColumn + w->width() / bp - 2;
  Click(273, lastColumn, 4);
  ASSERT_TRUE(w->Panel11->isVisible());
  EXPECT_EQ(w->Panel11->x(), Corner(lastColumn + 1, 5).x() - 40 - w->Panel11->width());
  // The close button leaves the part and writes nothing.
  const int top = undo::UndoStore.UndoTop;
  QTest::mouseClick(w->Button(QStringLiteral("SpeedButton113")), Qt::LeftButton);
  EXPECT_FALSE(w->Panel11->isVisible());
  EXPECT_EQ(undo::UndoStore.UndoTop, top);
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, lastColumn, 4).Part, 273);
}

TEST_F(DetailPanelWindow, OkWritesTheRatingsTheWindowShowsThemAndUndoTakesThemBack) {
  const std::vector<std::string> before = SheetTexts();
  const QImage empty = screentest::Shown(w);
  Click(2, 6, 4);
  ASSERT_TRUE(w->Panel11->isVisible());
  // The user picks 24kV and types a name.
  QTest::mouseClick(w->Panel11Groups[1]->Button(3), Qt::LeftButton);
  w->Edit4->setFocus();
  QTest::keyClicks(w->Edit4, QStringLiteral("52F"));
  QTest::mouseClick(w->Button(QStringLiteral("SpeedButton78")), Qt::LeftButton);
  screentest::Settle();
  EXPECT_FALSE(w->Panel11->isVisible());
  std::vector<std::string> now = SheetTexts();
  ASSERT_EQ(now.size(), before.size() + 1);
  EXPECT_EQ(now.back(), "52F\r\nVCB\r\n24kV\r\n400A");
  // The window shows the repaint with the text right of the breaker.
  w->update();
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
  const QImage shown = screentest::Shown(w);
  const QPoint at = Corner(7, 4);
  EXPECT_GT(screentest::ChangedPixels(empty, shown, QRect(at.x(), at.y(), 2 * bp, bp)), 0);
  // Chosen once, offered again.
  EXPECT_EQ(block::Choices.Breaker[1], 3);
  // One undo: the text; the next: the breaker.
  QTest::mouseClick(app::Windows.Form1->UndoToolButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_EQ(SheetTexts(), before);
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 6, 4).Part, 2);
  w->update();
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
  EXPECT_EQ(screentest::ChangedPixels(empty, screentest::Shown(w), QRect(at.x(), at.y(), 2 * bp, bp)), 0);
}

TEST_F(DetailPanelWindow, TheOkOfAnotherWindowWritesOnItsOwnSurface) {
  sheets::TActForm* w3 = sheets::SheetForm(3);
  ASSERT_NE(w3, nullptr);
  sheets::CurrentSurface() = 1;
  block::DeviceKind = "LA";
  block::BlockCursor = {8, 8, 0};
  w3->OpenDetailPanel();
  const int before3 = freedata::FreeDataStore.ElementCount[3];
  const int before1 = freedata::FreeDataStore.ElementCount[1];
  w3->DetailPanelOk();
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[3], before3 + 1);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], before1);
}

// A cable placed straight from the parts box is labelled where it stands:
// on a leader from the middle of its cell, not as a run between two heads.
TEST_F(DetailPanelWindow, ACablePlacedDirectlyIsLabelledOnALeaderFromItsCell) {
  const int column = 10, row = 8;
  Click(189, column, row);
  ASSERT_TRUE(w->Panel11->isVisible());
  EXPECT_EQ(Items(4), Q({"CVT", "CV"}));
  EXPECT_EQ(block::DeviceKind, "CABLE1");
  w->Edit4->setFocus();
  QTest::keyClicks(w->Edit4, QStringLiteral("120"));
  const freedata::Store& st = freedata::FreeDataStore;
  const int before = st.ElementCount[1];
  QTest::mouseClick(w->Button(QStringLiteral("SpeedButton78")), Qt::LeftButton);
  screentest::Settle();
  EXPECT_FALSE(w->Panel11->isVisible());
  ASSERT_EQ(st.ElementCount[1], before + 2) << "the leader and the label";
  const freedata::FreeDataElement& leader = st.At(1, before);
  EXPECT_EQ(leader.Kind, 1);
  EXPECT_EQ(std::tuple(leader.X1, leader.Y1, leader.X2, leader.Y2),
            std::tuple(column * 1200 + 600, row * 1200 + 600, column * 1200 + 3600, row * 1200 + 600));
  const freedata::FreeDataElement& label = st.At(1, before + 1);
  ASSERT_EQ(label.Kind, 51);
  EXPECT_EQ(sjis::ToUnicode(freedata::TextTable.At(label.Param1, 1)), QStringLiteral("6kVCVT60sq120m"));
  EXPECT_EQ(std::tuple(label.X1, label.Y1), std::tuple(column * 1200 + 1000, row * 1200 + 200));
}

}  // namespace

// Each way out of a detail panel leaves the placed symbol in its cell and
// the window usable: Escape (on the sheet or in the panel's name box), the
// "×" and a right click on the sheet close the panel and write nothing
// (the right click's menu opens and goes again); OK labels the symbol.
// After each, the next placement opens the next panel.
TEST_F(DetailPanelWindow, EveryWayOutLeavesTheSymbolAndAUsableWindow) {
  struct Exit {
    const char* how;
    std::function<void()> leave;
    size_t written;
  };
  const Exit exits[] = {
      {"Escape on the sheet", [this] { QTest::keyClick(w, Qt::Key_Escape); }, 0},
      {"Escape in the name box",
       [this] {
         w->Edit4->setFocus();
         QTest::keyClick(w->Edit4, Qt::Key_Escape);
       },
       0},
      {"the close button", [this] { QTest::mouseClick(w->Button(QStringLiteral("SpeedButton113")), Qt::LeftButton); }, 0},
      {"a right click on the sheet",
       [this] {
         QTest::mouseClick(w, Qt::RightButton, {}, Corner(20, 12) + QPoint(bp / 2, bp / 2));
         screentest::Settle();
         QWidget* menu = QApplication::activePopupWidget();
         EXPECT_NE(menu, nullptr) << "the block menu opens";
         if (menu) menu->close();
       },
       0},
      {"OK", [this] { QTest::mouseClick(w->Button(QStringLiteral("SpeedButton78")), Qt::LeftButton); }, 1},
  };
  int row = 2;
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.how);
    const std::vector<std::string> before = SheetTexts();
    Click(1, 6, row);  // a disconnector
    ASSERT_TRUE(w->Panel11->isVisible());
    ASSERT_EQ(block::DeviceKind, "DS");
    exit.leave();
    screentest::Settle();
    EXPECT_EQ(block::BlockGrid().Cell(1, 0, 6, row).Part, 1) << "the symbol stays";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(w->Panel11->isVisible());
    EXPECT_EQ(SheetTexts().size(), before.size() + exit.written);
    w->update();
    EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
    // The next placement opens its panel again.
    Click(2, 10, row);
    EXPECT_TRUE(w->Panel11->isVisible());
    EXPECT_EQ(block::DeviceKind, "CB1");
    QTest::mouseClick(w->Button(QStringLiteral("SpeedButton113")), Qt::LeftButton);
    row += 3;
  }
}
