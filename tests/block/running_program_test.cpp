// Block Mode on the running program: the road from a parts-box click to a
// part placed and drawn in a sheet window, and the panels of part making.
#include "model/app_state.h"
#include "model/command_state.h"
#include "app/settings/pen_picker.h"
#include "app/window/windows.h"
#include "app/window/main_form.h"
#include "free/input/free_input.h"
#include "free/input/ui/tool_palette.h"
#include "sheets/main_window_hooks.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "sheets/char_keyboard.h"
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include "model/free_mode_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "parts/custom_parts.h"
#include <QLineEdit>
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "support/screen_grab.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Pixels of the image that changed, inside and outside the 3 x 3 cells
// around cell (column, row) of a 30-pixel grid.
struct Changed {
  int near = 0, far = 0;
};
Changed Compare(const std::vector<gdi::ColorRef>& before, const gdi::ImageCanvas& c, int column, int row) {
  Changed out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      if (before[static_cast<size_t>(y * c.Width() + x)] == c.GetPixel(x, y)) continue;
      const bool near = x >= (column - 1) * 30 && x < (column + 2) * 30 && y >= (row - 1) * 30 && y < (row + 2) * 30;
      ++(near ? out.near : out.far);
    }
  return out;
}

std::vector<gdi::ColorRef> Pixels(const gdi::ImageCanvas& c) {
  std::vector<gdi::ColorRef> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) out.push_back(c.GetPixel(x, y));
  return out;
}

}  // namespace

TEST(PartPlacement, APartsBoxClickAndASheetClickPlaceAndDrawThePart) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(1).FileName = "w1.KV2";
  sheets::TActForm* w = sheets::SheetForm(1);
  w->setGeometry(0, 0, 640, 480);
  w->show();
  QCoreApplication::processEvents();
  sheets::View(1).ZoomDivisor = 40;
  sheets::View(1).BlockPixels = 30;
  QWidget* box = app::Windows.Form2;
  ASSERT_NE(box, nullptr);
  box->show();
  QCoreApplication::processEvents();

  // The detail panels of the windows describe the part placed before: a
  // pick and a placement both hide them.
  sheets::TActForm* w2 = sheets::SheetForm(2);
  w2->setGeometry(650, 0, 300, 300);
  w2->show();
  w2->Panel11->show();
  ASSERT_TRUE(w2->Panel11->isVisible());

  // Group A page 1, second cell of the first row: part 2.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 22 + 10, 152 + 10));
  ASSERT_EQ(block::PartsBox.CurrentPart, 2);
  EXPECT_EQ(freeinput::FreeModeFlag, 0);
  EXPECT_FALSE(w2->Panel11->isVisible());
  w2->Panel11->show();
  block::RepaintSheet(1, 480, 640);
  const std::vector<gdi::ColorRef> before = Pixels(w->Canvas());
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3 * 30 + 12, 2 * 30 + 17));
  const int level = block::BlockMode.CurrentBlockLevel;
  EXPECT_EQ(block::BlockGrid().Cell(1, level, 3, 2).Part, 2);
  EXPECT_EQ(block::BlockGrid().Cell(1, level, 3, 2).OrientationCode, 0);
  const Changed changed = Compare(before, w->Canvas(), 3, 2);
  EXPECT_GT(changed.near, 20);
  EXPECT_EQ(changed.far, 0);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_FALSE(w2->Panel11->isVisible());

  // A second click on the same cell turns the part a quarter.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3 * 30 + 12, 2 * 30 + 17));
  EXPECT_EQ(block::BlockGrid().Cell(1, level, 3, 2).OrientationCode, 1);
  plat::SetMessageResponder({});
}

TEST(PartMakingWindow, TheRegisterPanelShowsAndTheToolPanelsMakeWay) {
  plat::UseVirtualPrinter(true);
  plat::Registry::Reload();
  app::App.SplashMilliseconds = 0;
  std::vector<QString> messages;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    messages.push_back(r.text);
    return plat::MbAnswer::Ok;
  });
  ASSERT_TRUE(app::CreateLongLivedWindows());
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(1).FileName = "w1.KV2";
  sheets::TActForm* w1 = sheets::SheetForm(1);
  w1->show();
  w1->Panel3->show();
  w1->Panel5->show();

  block::StartPartMaking();
  sheets::TActForm* w2 = sheets::SheetForm(2);
  ASSERT_TRUE(block::PartsBox.PartMakingSurface[2]);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w2->isVisible());
  EXPECT_TRUE(w2->Panel1->isVisible());
  EXPECT_TRUE(w2->Button(QStringLiteral("SpeedButton1"))->isVisible());
  EXPECT_TRUE(w2->PanelOCR->isVisible());
  EXPECT_EQ(w2->PanelOCR->geometry(), QRect(100, 50, 400, 130));
  EXPECT_TRUE(w2->LineKindButtons[0]->isVisible());
  EXPECT_TRUE(w2->LineKindButtons[0]->isChecked());
  EXPECT_FALSE(w1->Panel3->isVisible());
  EXPECT_FALSE(w1->Panel5->isVisible());

  // Nothing drawn yet: the register button refuses.
  QTest::mouseClick(w2->Button(QStringLiteral("SpeedButton1")), Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("作製された図形がありませんので登録できません。"));
  EXPECT_EQ(block::PartsBox.LastUserPart, 7200);

  // A custom part placed on the part-making sheet is the part being
  // edited: its name shows, and the registration asks whether to
  // overwrite it.
  block::PartsBox.LastUserPart = 7201;
  parts::UserParts.UserPartNames[1] = sjis::FromUtf8("制御盤");
  block::PartsBox.CurrentPart = 7201;
  sheets::View(2).BlockPixels = 30;
  QTest::mouseClick(w2, Qt::LeftButton, {}, QPoint(4 * 30 + 10, 4 * 30 + 10));
  EXPECT_EQ(block::PartsBox.EditedUserPart, 7201);
  EXPECT_FALSE(block::PartsBox.NewUserPart);
  EXPECT_EQ(w2->Edit2->text(), QString::fromUtf8("制御盤"));
  w2->Edit2->setText(QString::fromUtf8("制御盤2"));
  EXPECT_EQ(block::PartNameBox[2], sjis::FromUtf8("制御盤2"));
  messages.clear();
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    messages.push_back(r.text);
    return plat::MbAnswer::Cancel;
  });
  QTest::mouseClick(w2->Button(QStringLiteral("SpeedButton1")), Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("登録された部品が変更されています。上書き登録しますか")));
  EXPECT_EQ(block::PartsBox.LastUserPart, 7201);

  block::EndPartMaking(2);
  EXPECT_TRUE(w1->Panel3->isVisible());
  EXPECT_TRUE(w1->Panel5->isVisible());
  plat::SetMessageResponder({});
}

// Ending block text entry leaves none of its panels behind: the font box
// and its menu caption, the on-screen keyboard and the disabled memos.
TEST(BlockTextWindows, EndingTextEntryLeavesNoPanelBehind) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(1).FileName = "w1.KV2";
  sheets::TActForm* w1 = sheets::SheetForm(1);
  w1->show();
  QCoreApplication::processEvents();

  // Without the keyboard setting the tool opens no keyboard.
  block::StartBlockText();
  EXPECT_EQ(sheets::MojiKeyBoard(), nullptr);
  for (int s = 1; s <= 4; ++s) EXPECT_FALSE(sheets::SheetForm(s)->Memo2->isEnabled()) << s;
  block::CancelBlockTools();
  for (int s = 1; s <= 4; ++s) EXPECT_TRUE(sheets::SheetForm(s)->Memo2->isEnabled()) << s;

  // The keyboard opened from the menu comes back with the next text entry.
  w1->Item(QStringLiteral("K16"))->trigger();
  ASSERT_TRUE(block::BlockMode.CharacterKeyboardOn);
  block::CancelBlockTools();
  EXPECT_EQ(sheets::MojiKeyBoard(), nullptr);
  block::StartBlockText();
  ASSERT_NE(sheets::MojiKeyBoard(), nullptr);
  QCoreApplication::processEvents();
  EXPECT_TRUE(sheets::MojiKeyBoard()->isVisible());
  EXPECT_TRUE(block::BlockMode.BlockTextMode);

  w1->Item(QStringLiteral("KFONT2"))->trigger();
  ASSERT_TRUE(w1->ComboBox1->isVisible());
  EXPECT_EQ(w1->Item(QStringLiteral("KFONT2"))->text(), QString::fromUtf8("FONTの変更の終了"));

  block::CancelBlockTools();
  QCoreApplication::processEvents();
  EXPECT_FALSE(block::BlockMode.BlockTextMode);
  EXPECT_EQ(sheets::MojiKeyBoard(), nullptr);
  EXPECT_FALSE(w1->ComboBox1->isVisible());
  EXPECT_FALSE(sheets::Ctl.FontComboShown);
  EXPECT_EQ(w1->Item(QStringLiteral("KFONT2"))->text(), QString::fromUtf8("FONTの変更"));
  for (int s = 1; s <= 4; ++s) EXPECT_TRUE(sheets::SheetForm(s)->Memo2->isEnabled()) << s;

  // The sheet window's "文字色の変更" opens the block text colour picker.
  QAction* colour = w1->Item(QStringLiteral("K29"));
  ASSERT_NE(colour, nullptr);
  EXPECT_TRUE(colour->isEnabled());
  colour->trigger();
  QCoreApplication::processEvents();
  ASSERT_NE(app::PenPicker(), nullptr);
  EXPECT_TRUE(app::PenPicker()->isVisible());
  EXPECT_EQ(app::PenPicker()->windowTitle(), QStringLiteral("BLOCK文字色の選択"));
  EXPECT_EQ(app::Commands.PickerMode, 3);
  app::PenPicker()->hide();
  plat::SetMessageResponder({});
}

// While a part is made, the tools whose figures the part's records cannot
// keep are off (a polyline would be registered as empty records), the
// polygon fill button draws the part's quadrilateral, and every way out of
// part making gives the tools back.
TEST(PartMakingWindow, ToolsAPartCannotHoldAreOffUntilPartMakingEnds) {
  screentest::PrepareProgram(plat::MbAnswer::No);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  auto* palette = dynamic_cast<freeinput::TForm4*>(app::Windows.Form4);
  ASSERT_NE(palette, nullptr);
  app::TMainForm* main = app::MainForm();
  ASSERT_NE(main, nullptr);
  palette->show();
  QToolButton* polyline = palette->Button(QStringLiteral("SpeedButton15"));
  QToolButton* fill = palette->Button(QStringLiteral("SpeedButton17"));
  QToolButton* freeDraw = main->MenuButton[5];
  ASSERT_TRUE(polyline && fill && freeDraw);
  const char* const off[] = {"SpeedButton4", "SpeedButton19", "SpeedButton23", "SpeedButton26", "SpeedButton27",
                             "SpeedButton44", "SpeedButton35", "SpeedButton41", "SpeedButton46"};

  struct Exit {
    const char* how;
    std::function<void(sheets::TActForm*)> leave;
  };
  const Exit exits[] = {
      {"the end button", [](sheets::TActForm* w) { QTest::mouseClick(w->Button(QStringLiteral("SpeedButton2")), Qt::LeftButton); }},
      {"the close box", [](sheets::TActForm* w) { w->close(); }},
      {"the main window's close query", [](sheets::TActForm* w) {
         sheets::Doc(w->Surface()).Modified = true;  // asks "部品を登録しますか", answered No
         sheets::MainHook.QueryCloseDocument(w->Surface());
       }},
  };
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.how);
    // A polyline armed before part making does not go on drawing.
    QTest::mouseClick(polyline, Qt::LeftButton);
    ASSERT_EQ(freeinput::FreeToolCode, 7);
    block::StartPartMaking();
    int s = 1;
    while (s <= 4 && !block::PartsBox.PartMakingSurface[static_cast<size_t>(s)]) ++s;
    ASSERT_LE(s, 4);
    sheets::TActForm* w = sheets::SheetForm(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(freeinput::FreeToolCode, 0);
    EXPECT_FALSE(polyline->isEnabled());
    QTest::mouseClick(polyline, Qt::LeftButton);
    EXPECT_EQ(freeinput::FreeToolCode, 0);
    for (const char* n : off) EXPECT_FALSE(palette->Button(QString::fromLatin1(n))->isEnabled()) << n;
    EXPECT_FALSE(freeDraw->isEnabled());
    EXPECT_FALSE(w->Item(QStringLiteral("N51"))->isEnabled());
    // The double line choice does not give the polyline back.
    QTest::mouseClick(palette->RadioButton2, Qt::LeftButton);
    QTest::mouseClick(palette->RadioButton1, Qt::LeftButton);
    EXPECT_FALSE(polyline->isEnabled());
    QTest::mouseClick(fill, Qt::LeftButton);
    EXPECT_EQ(freeinput::FreeToolCode, 108);
    EXPECT_EQ(fill->toolTip(), QString::fromUtf8("四角形作成、三角形は前頁"));
    freeinput::BackToSelectTool();

    exit.leave(w);
    QCoreApplication::processEvents();
    ASSERT_FALSE(block::PartsBox.PartMakingSurface[static_cast<size_t>(s)]);
    EXPECT_TRUE(polyline->isEnabled());
    for (const char* n : off) EXPECT_TRUE(palette->Button(QString::fromLatin1(n))->isEnabled()) << n;
    EXPECT_TRUE(freeDraw->isEnabled());
    EXPECT_TRUE(w->Item(QStringLiteral("N51"))->isEnabled());
    QTest::mouseClick(polyline, Qt::LeftButton);
    EXPECT_EQ(freeinput::FreeToolCode, 7);
    QTest::mouseClick(fill, Qt::LeftButton);
    EXPECT_EQ(freeinput::FreeToolCode, 113);
    EXPECT_EQ(fill->toolTip(), QString::fromUtf8("連続線ベタ塗り"));
    freeinput::BackToSelectTool();
  }
  plat::SetMessageResponder({});
}

// The parts box and the drawing-tool palette stay on top of every window:
// the part-making window opens beside them, where its register panel and
// line-kind choice can be seen, and not under them.
TEST(PartMakingWindow, OpensBesideThePartsBoxAndThePalette) {
  screentest::PrepareProgram(plat::MbAnswer::Ok);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  QWidget* box = app::Windows.Form2;
  QWidget* palette = app::Windows.Form4;
  ASSERT_TRUE(box && palette);
  // The user's column of palettes (moved there once shown: a palette shown
  // over the box on this short screen would open clear of it instead).
  box->show();
  palette->show();
  QCoreApplication::processEvents();
  box->move(0, 0);
  palette->move(0, box->frameGeometry().bottom() + 1);
  sheets::TActForm* w1 = sheets::SheetForm(1);
  w1->setGeometry(0, 0, 800, 600);
  QCoreApplication::processEvents();

  block::StartPartMaking();
  QCoreApplication::processEvents();
  ASSERT_TRUE(block::PartsBox.PartMakingSurface[1]);
  ASSERT_TRUE(w1->isVisible());
  EXPECT_FALSE(w1->frameGeometry().intersects(box->frameGeometry()));
  EXPECT_FALSE(w1->frameGeometry().intersects(palette->frameGeometry()));
  EXPECT_GE(w1->width(), w1->PanelOCR->geometry().right() + 1) << "the line-kind panel fits the window";
  EXPECT_TRUE(w1->PanelOCR->isVisible());
  block::EndPartMaking(1);
  sheets::Doc(1).PartMaking = false;
}
