// The Block Mode tool commands as the sheet window offers them, from its
// menus and its tool panel: the running program's parts box shows the tool
// on its buttons, the main window's edit items go off in Block Mode, and
// block text entry takes the memo boxes of the sheet windows out of the
// typing until it ends.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "block/ui/parts_box.h"
#include "model/block_state.h"
#include "parts/parts_box_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BlockToolsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "tools.kv2";
    sheets::Surfaces.CurrentSurface = 1;
    freeinput::FreeModeFlag = 0;
    sheet = app::SheetWindow(1);
    sheet->setGeometry(300, 100, 800, 600);
    sheet->show();
    box = block::PartsBoxForm();
    ASSERT_NE(box, nullptr);
    box->show();
    screentest::Settle();
  }
  void TearDown() override {
    block::CancelBlockTools();
    plat::SetMessageResponder({});
  }

  // The sheet window's menu item chosen, as a click on it does.
  void Choose(const char* item) {
    QAction* a = sheet->Item(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
    screentest::Settle();
  }
  void Click(const char* button) {
    QToolButton* b = sheet->Button(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    screentest::Settle();
  }

  // The box's tool buttons as "name:down/up,on/off" for each, in one line.
  std::string ToolButtons() const {
    const std::vector<std::pair<const char*, QToolButton*>> buttons = {
        {"copy", box->BlockCopyButton},      {"move", box->BlockTransButton}, {"erase", box->BlockEraseButton},
        {"colour", box->BlockColorButton},   {"width", box->BlockWidthButton}, {"text", box->MojiButton},
        {"rotate", box->RotButton},          {"magnify", box->BlockMagnify},  {"reduce", box->BlockReduce},
        {"rowdel", box->RowColumnButton[2]}, {"colins", box->RowColumnButton[3]}};
    std::string s;
    for (const auto& [name, b] : buttons)
      s += std::string(name) + ":" + (b->isChecked() ? "down" : "up") + (b->isEnabled() ? ",on " : ",off ");
    return s;
  }

  sheets::TActForm* sheet = nullptr;
  block::TForm2* box = nullptr;
};

constexpr const char* kReleased =
    "copy:up,on move:up,on erase:up,on colour:up,on width:up,on text:up,on rotate:up,on magnify:up,on "
    "reduce:up,on rowdel:up,on colins:up,on ";

TEST_F(BlockToolsWindow, EachToolChosenInTheSheetWindowShowsOnThePartsBoxUntilCancelled) {
  // From the sheet window's Block Mode menu, or a button of its tool panel.
  struct Case {
    const char* what;
    bool menu;
    const char* name;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"menu ブロック移動", true, "K1",
       "copy:up,off move:down,on erase:up,off colour:up,off width:up,off text:up,off rotate:up,off magnify:up,on "
       "reduce:up,on rowdel:up,off colins:up,off "},
      {"menu ブロック複写", true, "K2",
       "copy:down,on move:up,off erase:up,off colour:up,off width:up,off text:up,off rotate:up,off magnify:up,on "
       "reduce:up,on rowdel:up,off colins:up,off "},
      {"menu ブロック削除", true, "K3",
       "copy:up,off move:up,off erase:down,on colour:up,off width:up,off text:up,off rotate:up,off magnify:up,on "
       "reduce:up,on rowdel:up,off colins:up,off "},
      {"menu 強制部品色 黒色", true, "Black1",
       "copy:up,off move:up,off erase:up,off colour:down,on width:up,off text:up,off rotate:up,off magnify:up,on "
       "reduce:up,on rowdel:up,off colins:up,off "},
      {"menu BLOCK TO FREE", true, "BFBLOCKTOFREE1",
       "copy:up,off move:up,off erase:up,off colour:up,off width:up,off text:up,off rotate:up,off magnify:up,on "
       "reduce:up,on rowdel:up,on colins:up,on "},
      {"panel 行削除", false, "SpeedButton18",
       "copy:up,off move:up,off erase:up,off colour:up,off width:up,off text:up,off rotate:up,off magnify:up,on "
       "reduce:up,on rowdel:down,on colins:up,on "},
      {"panel 列挿入", false, "SpeedButton21",
       "copy:up,off move:up,off erase:up,off colour:up,off width:up,off text:up,off rotate:up,off magnify:up,on "
       "reduce:up,on rowdel:up,on colins:down,on "},
  };
  for (const Case& c : cases) {
    if (c.menu) Choose(c.name);
    else Click(c.name);
    EXPECT_EQ(ToolButtons(), c.shown) << c.what;
    // The sheet window's cancel gives every button back.
    Click("SpeedButton17");
    EXPECT_EQ(ToolButtons(), kReleased) << c.what << ", cancelled";
    EXPECT_EQ(block::BlockMode.BlockToolMode, block::tool::Place) << c.what;
  }
  // The zoom tools of the panel: one down at a time.
  Click("SpeedButton12");
  EXPECT_TRUE(box->BlockMagnify->isChecked());
  Click("SpeedButton13");
  EXPECT_FALSE(box->BlockMagnify->isChecked());
  EXPECT_TRUE(box->BlockReduce->isChecked());
  // The cancel ends a zoom tool too, and gives its button back.
  for (const char* zoom : {"SpeedButton12", "SpeedButton13"}) {
    Click(zoom);
    Click("SpeedButton17");
    EXPECT_FALSE(block::BlockMode.ZoomInMode || block::BlockMode.ZoomOutMode) << zoom;
    EXPECT_EQ(ToolButtons(), kReleased) << zoom << ", cancelled";
  }
}

TEST_F(BlockToolsWindow, BlockModeFromTheSheetMenuTurnsTheEditItemsOff) {
  app::TForm1* main = app::Windows.Form1;
  for (QAction* a : {main->Cut1, main->ClipCopy, main->Paste1, main->Delete1}) a->setEnabled(true);
  freeinput::FreeModeFlag = 1;
  Choose("BLOCKMODE1");
  EXPECT_EQ(freeinput::FreeModeFlag, 0);
  for (QAction* a : {main->Cut1, main->ClipCopy, main->Paste1, main->Delete1}) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(BlockToolsWindow, BlockTextEntryTakesTheMemoBoxesUntilItsEndFromTheSheetMenu) {
  sheets::TActForm* second = app::SheetWindow(2);
  ASSERT_TRUE(sheet->Memo2 && second->Memo2);
  QTest::mouseClick(box->MojiButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_TRUE(block::BlockMode.BlockTextMode);
  EXPECT_TRUE(box->MojiButton->isChecked());
  EXPECT_FALSE(sheet->Memo2->isEnabled());
  EXPECT_FALSE(second->Memo2->isEnabled());
  Choose("K15");  // 文字入力を終了
  EXPECT_FALSE(block::BlockMode.BlockTextMode);
  EXPECT_FALSE(box->MojiButton->isChecked());
  EXPECT_TRUE(sheet->Memo2->isEnabled());
  EXPECT_TRUE(second->Memo2->isEnabled());
}

// The part buttons of the sheet window's tool panel turn the parts box:
// DS shows part 1 framed on its page, PAS opens the PAS page.
TEST_F(BlockToolsWindow, ThePartButtonsOfTheSheetPanelTurnThePartsBox) {
  block::PartsBox.PartsCategory = 4;
  block::PartsBox.PartsPage = 2;
  Click("SpeedButton24");  // DS
  EXPECT_EQ(block::PartsBox.CurrentPart, 1);
  EXPECT_EQ(block::PartsBox.FramedSlot, 1);
  EXPECT_EQ(block::PartsBox.PartsCategory, 1);
  EXPECT_EQ(block::PartsBox.PartsPage, 1);
  EXPECT_TRUE(box->CategoryButton[1]->isChecked());
  EXPECT_TRUE(box->PageButton[1]->isChecked());
  EXPECT_FALSE(box->Panel10->isVisible());

  box->hide();
  Click("SpeedButton109");  // PAS
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(block::PartsBox.PartsCategory, 1);
  EXPECT_EQ(block::PartsBox.PartsPage, 6);
  EXPECT_TRUE(box->PageButton[6]->isChecked());
  EXPECT_FALSE(box->PageButton[1]->isChecked());
  EXPECT_TRUE(box->Panel10->isVisible());
}

}  // namespace
