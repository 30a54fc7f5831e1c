/*
 * Runs the parts box window with real mouse, key and hover events and checks what they leave in
 * the shared PartsBox state. A click on the page grid becomes a slot number from category, page,
 * column and row, the slot gives the current part, and PlaceBlockPart puts that part on a sheet.
 * Further tests call the functions behind the window directly: PAS part numbers, the device
 * chooser, JIS conversion with its undo records, and the line colour commands. The form must be
 * registered in app::Windows while a test runs, and state set by one step is often the input of
 * the next.
 */
#include "app/window/windows.h"
#include "model/command_state.h"
#include "app/settings/pen_picker.h"
#include "block/ui/device_chooser.h"
#include "free/block_mode/jis_conversion.h"
#include "block/ui/parts_box.h"
#include "sheets/block_colour_commands.h"
#include "free/block_mode/placement.h"
#include "parts/part_state.h"
#include "block_fixture.h"
#include "model/free_mode_state.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace block;
using blocktest::BlockTest;

namespace {

class PartsBoxWindow : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    form = new TForm2;
    app::Windows.Form2 = form;
    form->show();
  }
  void TearDown() override {
    // The global pointer is cleared before the form is deleted, so that code reaching the form
    // through app::Windows never finds a destroyed window.
    app::Windows.Form2 = nullptr;
    delete form;
    BlockTest::TearDown();
  }
  // Client point of cell (column, row) of the page grid.
  QPoint CellPoint(int column, int row) const { return {4 + 22 * column + 10, 152 + 22 * row + 10}; }
  void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(form, b, mods, p);
  }
  TForm2* form = nullptr;
};

}  // namespace

TEST_F(PartsBoxWindow, ClickPicksThePartAndASheetClickPlacesIt) {
  Click(CellPoint(1, 0));
  EXPECT_EQ(PartsBox.CurrentPart, 2);
  EXPECT_EQ(PartsBox.FramedSlot, 2);
  // The red frame of the picked cell.
  EXPECT_EQ(form->Canvas().GetPixel(4 + 22, 152 + 5), gdi::Rgb(255, 0, 0));
  sheets::Doc(1).FileOpen = true;
  EXPECT_FALSE(parts::Parts.UnknownPart);  // the page drawing leaves it clear
  // Blocks are 40 pixels wide here, so 3 * 40 + 5 and 2 * 40 + 5 fall just inside column 3, row 2.
  PlaceBlockPart(1, 3 * 40 + 5, 2 * 40 + 5, BlockMode.CurrentBlockLevel);
  EXPECT_EQ(Cell(3, 2).Part, 2);

  // A cell of a symbol drawn across cells picks its anchor: slot 90 gives 82.
  QTest::mouseClick(form->PageButton[2], Qt::LeftButton);
  // A page has eight columns and ten rows, 80 slots. Column 1, row 1 of page 2 is therefore 80 + 8
  // + 1 + 1 = 90.
  EXPECT_EQ(PartsBox.PartsPage, 2);
  Click(CellPoint(1, 1));  // slot 80 + 10 = 90
  EXPECT_EQ(PartsBox.CurrentPart, 82);
  EXPECT_EQ(PartsBox.FramedSlot, 82);

  // Right of the eighth column nothing is picked.
  Click({4 + 22 * 8 + 3, 160});
  EXPECT_EQ(PartsBox.CurrentPart, 82);
}

TEST_F(PartsBoxWindow, UsersPartsBoxCopiesAndEmptiesWithKeys) {
  Click(CellPoint(4, 0));  // part 5
  QTest::mouseClick(form->CategoryButton[9], Qt::LeftButton);
  EXPECT_EQ(PartsBox.PartsCategory, 9);
  // With Ctrl the click stores the current part, 5, in the slot instead of picking from it.
  // Category 9 starts after slot 6400, so column 2 of the first row is 6403.
  Click(CellPoint(2, 0), Qt::ControlModifier);  // slot 6403
  EXPECT_EQ(PartsBox.MyParts[6403], 5);
  // A click picks the stored part (remapped) and frames the clicked cell.
  PartsBox.MyParts[6404] = 90;
  Click(CellPoint(3, 0));
  EXPECT_EQ(PartsBox.CurrentPart, 82);
  EXPECT_EQ(PartsBox.FramedMyPartsSlot, 6404);
  QTest::mouseMove(form, CellPoint(2, 0));
  // Delete acts on the slot under the mouse, 6403, although the framed slot is still 6404.
  EXPECT_EQ(PartsBox.HoverSlotRaw, 6403);
  QTest::keyClick(form, Qt::Key_Delete);
  EXPECT_EQ(PartsBox.MyParts[6403], 0);
}

TEST_F(PartsBoxWindow, WheelWrapsPagesAndRearrangementSwapsSlots) {
  // Page 10 is the last one, so the wheel has to wrap to page 1 and back again.
  SelectPartsPage(10);
  form->FormMouseWheel(true);
  EXPECT_EQ(PartsBox.PartsPage, 1);
  form->FormMouseWheel(false);
  EXPECT_EQ(PartsBox.PartsPage, 10);
  SelectPartsPage(1);

  // State 1 waits for the first slot and state 2 for the second. After the swap the state returns
  // to 1, ready for another pair.
  PartsBox.RearrangeState = 1;
  Click(CellPoint(0, 0));
  EXPECT_EQ(PartsBox.RearrangeState, 2);
  Click(CellPoint(2, 0));
  EXPECT_EQ(PartsBox.SlotMap[1], 3);
  EXPECT_EQ(PartsBox.SlotMap[3], 1);
  EXPECT_TRUE(PartsBox.SlotMapChanged);
  EXPECT_EQ(PartsBox.RearrangeState, 1);
  // Slots of the user's parts box cannot be swapped.
  SelectPartsCategory(9);
  int asked = 0;
  plat::SetMessageResponder([&](const plat::MessageRequest&) {
    ++asked;
    return plat::MbAnswer::Ok;
  });
  Click(CellPoint(0, 0));
  plat::SetMessageResponder({});
  // The refused click asks once and must not count as the first half of a swap, so the state stays
  // 1.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(PartsBox.RearrangeState, 1);
}

TEST_F(PartsBoxWindow, PanelRulesAndDeviceChooser) {
  EXPECT_EQ(PartsBox.PasPartNumber, 467);
  PartsBox.PasRelay = 0;
  PartsBox.PasWithLa = PartsBox.PasWithVt = true;
  PartsBox.PasZctSide = 1;
  PartsBox.PasSymbolStyle = 3;
  ComputePasPartNumber();
  // ComputePasPartNumber works from the Pas fields alone, so they must all be set before it is
  // called. Turning on the compact form changes the result from 403 to 8003 while the other
  // choices stay as they are.
  EXPECT_EQ(PartsBox.PasPartNumber, 403);
  PartsBox.PasCompact = true;
  ComputePasPartNumber();
  EXPECT_EQ(PartsBox.PasPartNumber, 8003);
  // The accepted samples are multiples of four from 8 to 400, and 0 stands for a rejected text.
  // 404 lies beyond the range, 6 and 10 are not multiples of four, and x is no number.
  for (auto [text, pins] : {std::pair{"8", 8}, {"400", 400}, {"12", 12}, {"404", 0}, {"6", 0}, {"10", 0}, {"x", 0}})
    EXPECT_EQ(ValidPinCount(QString::fromLatin1(text)), pins) << text;
  EXPECT_TRUE(AlwaysPlacedFreely(1601));
  EXPECT_FALSE(AlwaysPlacedFreely(2401));
  // The anchor may lie on either side of the picked slot: 3025 goes forward to 3033, 530 back to
  // 529.
  EXPECT_EQ(RemapPickedPart(3025), 3033);
  EXPECT_EQ(RemapPickedPart(530), 529);

  const std::vector<DeviceTree>& trees = DeviceTrees();
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0].tab, QStringLiteral("電力記号"));
  EXPECT_EQ(trees[0].nodes.size(), 23u);
  EXPECT_EQ(trees[1].nodes.size(), 29u);
  TSelectTerm chooser;
  int numbered = 0;
  // The lambda calls itself for the children, so it needs a named std::function captured by
  // reference. Nodes whose user data is 0 carry no part number and are not counted.
  std::function<void(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* i) {
    numbered += i->data(0, Qt::UserRole).toInt() != 0;
    for (int k = 0; k < i->childCount(); ++k) count(i->child(k));
  };
  for (int k = 0; k < chooser.TreeView2->topLevelItemCount(); ++k) count(chooser.TreeView2->topLevelItem(k));
  EXPECT_EQ(numbered, 224);
  // Choosing "Bell  ベル" makes 1713 current and shows group C page 2.
  freeinput::FreeModeFlag = 1;
  QTreeWidgetItem* b = chooser.TreeView1->topLevelItem(1);
  QTreeWidgetItem* bell = nullptr;
  for (int k = 0; k < b->childCount(); ++k)
    if (b->child(k)->text(0) == QStringLiteral("Bell  ベル")) bell = b->child(k);
  ASSERT_TRUE(bell);
  chooser.TreeView1->setCurrentItem(bell);
  // Each category spans 800 numbers: (1713 - 1) / 800 = 2 gives category 3, and the remaining 112
  // / 80 = 1 gives page 2.
  EXPECT_EQ(PartsBox.CurrentPart, 1713);
  EXPECT_EQ(PartsBox.PartsCategory, 3);
  EXPECT_EQ(PartsBox.PartsPage, 2);
  EXPECT_EQ(freeinput::FreeModeFlag, 0);
  // A letter node leaves the current part.
  chooser.TreeView1->setCurrentItem(chooser.TreeView1->topLevelItem(0));
  EXPECT_EQ(PartsBox.CurrentPart, 1713);
  ShowPartPage(801);
  EXPECT_EQ(PartsBox.PartsCategory, 2);
  EXPECT_EQ(PartsBox.PartsPage, 1);
  ShowPartPage(2401);
  // By its number 2401 would belong to category 4, but the box stays on the category shown before.
  EXPECT_EQ(PartsBox.PartsCategory, 2);
}

TEST_F(PartsBoxWindow, JisConversionOfEveryWindowOfTheDrawing) {
  // Windows 1 and 2 share a file name and so count as one drawing; window 3 shows another.
  for (int s = 1; s <= 3; ++s) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).FileName = s < 3 ? "a.KV2" : "b.KV2";
  }
  Cell(4, 4, 0, 1).Part = 38;
  Cell(4, 4, 2, 1).Part = 33;
  Cell(5, 5, 0, 2).Part = 263;
  Cell(5, 5, 1, 2).Part = 842;
  Cell(6, 6, 0, 3).Part = 38;
  BlockMode.BlockLevelLocked[1] = 1;
  sheets::CurrentSurface() = 1;
  ConvertJisSymbols(0);
  EXPECT_EQ(Cell(4, 4, 0, 1).Part, 1);
  EXPECT_EQ(Cell(4, 4, 2, 1).Part, 1);
  // The conversion reaches window 2 although window 1 is current, because both show the same
  // drawing.
  EXPECT_EQ(Cell(5, 5, 0, 2).Part, 1526);
  EXPECT_EQ(Cell(5, 5, 1, 2).Part, 842);  // locked layer
  EXPECT_EQ(Cell(6, 6, 0, 3).Part, 38);   // another drawing
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_TRUE(sheets::Doc(2).Modified);
  EXPECT_FALSE(sheets::Doc(3).Modified);
  // Two snapshot records of one group.
  const undo::History& u = undo::UndoStore;
  // UndoTop is the next free record, so 3 means that records 1 and 2 are in use. Their common
  // GroupId ties the changes in both windows together, and the next group number is already one
  // higher.
  EXPECT_EQ(u.UndoTop, 3);
  EXPECT_EQ(u.records[1].Op, 245);
  EXPECT_EQ(u.records[2].Op, 247);
  EXPECT_EQ(u.records[1].GroupId, u.records[2].GroupId);
  EXPECT_EQ(u.UndoGroupId, u.records[1].GroupId + 1);
  ConvertJisSymbols(1);
  // Converting back does not restore the earlier number: 38 became 1, and 1 now becomes 33. Part
  // 1526 has no way back here and stays.
  EXPECT_EQ(Cell(4, 4, 0, 1).Part, 33);
  EXPECT_EQ(Cell(5, 5, 0, 2).Part, 1526);
}

TEST_F(PartsBoxWindow, ACustomPartIsPickedPlacedAndDrawn) {
  // Custom part 7201: a square on the block outline in the main line.
  PartsBox.LastUserPart = 7201;
  UserParts.UserPartIndex[1] = 1;
  UserParts.UserPartNames[1] = "box";
  UserParts.UserPartRecords.assign(10, CustomPartRecord{});
  // The record is a Kind 3 square from -50 to 50 around the block centre. Its colour 20000001
  // stands for the sheet's main line colour, so the red set below is what gets drawn.
  UserParts.UserPartRecords[1].w = {3, -50, -50, 100, 100, 0, 0, 0, 0, 20000001};
  sheets::Doc(1).MainLineColor = gdi::Rgb(255, 0, 0);
  QTest::mouseClick(form->CategoryButton[10], Qt::LeftButton);
  Click(CellPoint(0, 0));
  EXPECT_EQ(PartsBox.CurrentPart, 7201);
  EXPECT_EQ(form->StatusBar1->text(), QString());
  QTest::mouseMove(form, CellPoint(0, 0) + QPoint(1, 1));
  // The click alone leaves the status bar empty; the name appears with the next mouse move in the
  // cell.
  EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("box"));
  sheets::Doc(1).FileOpen = true;
  PlaceBlockPart(1, 3 * 40 + 5, 2 * 40 + 5, BlockMode.CurrentBlockLevel);
  EXPECT_EQ(Cell(3, 2).Part, 7201);
  // The square's left side, 10 part units inside the block: x = 120 + 3.
  EXPECT_EQ(Pixel(123, 100), gdi::Rgb(255, 0, 0));
  // A block is 120 part units on 40 pixels, three units to a pixel. The side at -50 lies (60 - 50)
  // / 3 = 3 pixels in, so pixel 121 must still be background.
  EXPECT_EQ(Pixel(121, 100), 0xFFFFFFu);
}

TEST_F(PartsBoxWindow, LineColourCommandsOpenThePenPicker) {
  KBLOCK1Click();
  ASSERT_TRUE(app::PenPicker());
  EXPECT_EQ(app::Commands.PickerMode, 1);
  app::PenPicker()->PickBasicColor(255);
  // The chosen colour goes to all four sheets, not only to the current one.
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(sheets::Doc(s).MainLineColor, 255);
  KBLOCK2Click();
  EXPECT_EQ(app::Commands.PickerMode, 2);
  app::PenPicker()->PickBasicColor(0);
  // The sub line colour is kept negated. As 0 has no negative, black is stored as -1.
  EXPECT_EQ(sheets::Doc(1).SubLineColor, -1);  // black stays negative
  ChooseBlockTextColor();
  EXPECT_EQ(app::Commands.PickerMode, 3);
  EXPECT_EQ(app::PenPicker()->windowTitle(), QStringLiteral("BLOCK文字色の選択"));
  // The caption of the main line command names the colour and width.
  sheets::Doc(1).MainLineColor = 255;
  app::Live.MainLineWidth = 4;
  EXPECT_EQ(LineColorCommandCaption(true), QStringLiteral("部品の主線の色 [現在の色：赤] と線幅 [4] の変更"));
  // The picker is held by the application, not by this test, and has to be released here.
  app::ReleasePenPicker();
}

TEST_F(PartsBoxWindow, HoverHintsAndTheFreePlacementNote) {
  // The pin-count box explains its virtual Shift once the mouse is over it.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(form->Edit1, &enter);
  EXPECT_EQ(form->Edit1->toolTip(), QString::fromUtf8("仮想Shiftを押したフリーモードの\r任意配置になります"));
  // Over the PAS panel without Shift the free-placement note goes away.
  form->Panel5->show();
  QApplication::sendEvent(form->Panel10, &enter);
  EXPECT_FALSE(form->Panel5->isVisible());
  form->Panel5->show();
  QApplication::sendEvent(form->PageButton[6], &enter);  // group A: PAS
  EXPECT_FALSE(form->Panel5->isVisible());
  // With the lock on, the same hover that hid the note above must leave it visible.
  PartsBox.FreePlacementLock = true;
  QApplication::sendEvent(form->Panel10, &enter);
  EXPECT_TRUE(form->Panel5->isVisible());
}
