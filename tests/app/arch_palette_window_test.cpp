// The architectural palette on the running windows: opened from the menu,
// its wall picture arms the wall tool whose lines become walls at the
// drawing scale, a door picked in the fitting picture is dropped onto the
// wall and cuts its opening on the screen, the hatch button hatches the
// window-selected wall on the screen, and the size and scale fields keep
// one value.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "exchange/paste_buffer.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/geometry_helpers.h"
#include "free/input/free_input.h"
#include "model/fitting_settings.h"
#include "model/generator_state.h"
#include "generators/ui/arch_palette.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"

#include <cmath>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ArchPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();
    screentest::OpenEmptyFreeModeSheets();
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::Doc(1).ScaleDenominator = 100;  // 1/100, zoom 10: 1 mm is 0.12 pixel
    app::Environment.KA[22] = 0;
    sheets::Surfaces.CurrentSurface = 1;
    generators::Fittings = generators::FittingSettings{};
    generators::Generators.FittingTemplatePlacement = 0;
    generators::Generators.ColumnPaletteActive = 0;
    undo::ResetUndoHistory();
    freeedit::Edit.PasteCount = 0;
    sheet = app::SheetWindow(1);
    sheet->resize(800, 500);
    ASSERT_TRUE(screentest::ShowActive(sheet));
  }
  void TearDown() override {
    freeinput::ResetFreeTool();
    freeedit::ClearSelection(1);
    if (generators::TTateguForm1* p = generators::TateguForm1()) p->hide();
    plat::SetMessageResponder({});
  }
  int Count() { return freedata::FreeDataStore.ElementCount[1]; }
  const freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }
  generators::TTateguForm1* Open() {
    form->Item(QStringLiteral("N114"))->trigger();
    QCoreApplication::processEvents();
    return generators::TateguForm1();
  }
  void Click(QWidget* w, int x, int y) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, {});
    QApplication::sendEvent(sheet, &move);
    QCoreApplication::processEvents();
  }
  // An outlined wall from window (100, 200) to (500, 200), drawn with the wall tool.
  void DrawWall(generators::TTateguForm1* p) {
    Click(p->Image23, 16, 8);
    Click(sheet, 100, 200);
    Click(sheet, 500, 200);
    QCoreApplication::processEvents();
  }
  QRgb Pixel(int x, int y) { return sheet->Canvas().Image().pixel(x, y); }
  static bool Ink(QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
};

TEST_F(ArchPalette, WallToolDrawsWallsAtTheDrawingScaleUntilTheLineButton) {
  generators::TTateguForm1* p = Open();
  ASSERT_TRUE(p->isVisible());
  EXPECT_EQ(p->windowTitle(), QStringLiteral("建築図の作成"));
  EXPECT_EQ(p->ComboBox10->currentText(), QStringLiteral("100"));
  DrawWall(p);
  ASSERT_EQ(Count(), 2);
  const freedata::FreeDataElement& wall = El(1);
  EXPECT_EQ(wall.Kind, 2);
  EXPECT_EQ(wall.Param1, 1);
  EXPECT_EQ(wall.Param2, 60);  // 100 mm at 1/100 is 120 units: half of it
  EXPECT_EQ(wall.WidthIndex, 4);
  // The band shows its two faces 6 pixels either side of the centre line.
  EXPECT_TRUE(Ink(Pixel(300, 194)));
  EXPECT_TRUE(Ink(Pixel(300, 206)));
  EXPECT_FALSE(Ink(Pixel(300, 200)));
  // The line button of the drawing-tool palette draws ordinary lines again.
  auto* line = app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("FreeLineSpeedButton"));
  ASSERT_NE(line, nullptr);
  line->click();
  Click(sheet, 100, 300);
  Click(sheet, 500, 300);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(El(2).Param1, 0);
  EXPECT_EQ(generators::Fittings.WallToolMode, 0);
}

// A horizontal wall drawn at the top end of a vertical wall joins the two at
// once: the vertical wall's end moves onto the horizontal wall's upper face,
// and the window shows the moved wall without a save and a reopening.
TEST_F(ArchPalette, AWallDrawnAtTheEndOfAnotherJoinsItOnTheScreen) {
  generators::TTateguForm1* p = Open();
  Click(p->Image23, 16, 8);
  Click(sheet, 300, 260);
  Click(sheet, 300, 450);
  ASSERT_EQ(Count(), 2);
  const freedata::FreeDataElement before = El(1);
  ASSERT_EQ(before.X1, before.X2) << "a vertical wall";
  Click(sheet, 305, 255);
  Click(sheet, 600, 255);
  ASSERT_EQ(Count(), 3);
  const freedata::FreeDataElement& horizontal = El(1);
  const freedata::FreeDataElement& vertical = El(2);
  ASSERT_EQ(horizontal.Y1, horizontal.Y2);
  // The upper end takes the end of the horizontal wall and its upper face.
  EXPECT_EQ(vertical.X1, horizontal.X2);
  EXPECT_EQ(vertical.X2, horizontal.X2);
  EXPECT_EQ(std::min(vertical.Y1, vertical.Y2), horizontal.Y2 - horizontal.Param2);
  EXPECT_EQ(std::max(vertical.Y1, vertical.Y2), std::max(before.Y1, before.Y2));
  // On the screen the vertical wall's left face lies at x 299 (305 - 6), not 294.
  EXPECT_TRUE(Ink(Pixel(299, 350)));
  EXPECT_FALSE(Ink(Pixel(294, 350)));
}

TEST_F(ArchPalette, DoorDroppedOnAWallCutsItsOpeningAndArmsTheNextCopy) {
  generators::TTateguForm1* p = Open();
  DrawWall(p);
  ASSERT_EQ(Count(), 2);
  freeinput::ResetFreeTool();
  // Cell 0: the swing door; it follows the mouse.
  Click(p->Image1, 15, 15);
  EXPECT_TRUE(generators::Fittings.FittingPaletteActive);
  EXPECT_EQ(freeedit::Edit.PasteCount, 5);
  EXPECT_TRUE(freeinput::Free.PasteDrag);
  sheet->activateWindow();
  Move(300, 201);
  Click(sheet, 300, 201);
  // Mask, leaf, swing and two jambs on the sheet.
  ASSERT_EQ(Count(), 2 + 5);
  int masks = 0, arcs = 0;
  for (int i = 2; i < Count(); ++i) {
    masks += El(i).Kind == 103 || El(i).Kind == 105;  // laid along the wall it met
    arcs += El(i).Kind == 15;
  }
  EXPECT_EQ(masks, 1);
  EXPECT_EQ(arcs, 1);
  // The opening: the wall faces are gone over the 108-pixel door, kept beside it.
  QCoreApplication::processEvents();
  EXPECT_FALSE(Ink(Pixel(300, 194)));
  EXPECT_FALSE(Ink(Pixel(300, 206)));
  EXPECT_TRUE(Ink(Pixel(150, 194)));
  EXPECT_TRUE(Ink(Pixel(450, 206)));
  // The leaf and the swing are on the screen where the sheet holds them:
  // the leaf's middle, and the swing at 45 degrees about its centre.
  auto inkNear = [&](double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Ink(Pixel(static_cast<int>(std::lround(x / 10)) + dx, static_cast<int>(std::lround(y / 10)) + dy)))
          return true;
    return false;
  };
  for (int i = 2; i < Count(); ++i) {
    const freedata::FreeDataElement& e = El(i);
    if (e.Kind == 2 && e.Param2 == 0) {
      EXPECT_TRUE(inkNear((e.X1 + e.X2) / 2.0, (e.Y1 + e.Y2) / 2.0)) << "leaf";
    }
    if (e.Kind == 15) {
      const double cx = (e.X1 + e.X2) / 2.0, cy = (e.Y1 + e.Y2) / 2.0, r = (e.X2 - e.X1) / 2.0;
      EXPECT_TRUE(inkNear(cx + r * std::sqrt(0.5), cy - r * std::sqrt(0.5))) << "swing";
    }
  }
  // It met the wall: the flip menu offers itself; once it closes the same
  // door is in the paste buffer again for the next copy.
  ASSERT_NE(sheet->FlipMenu, nullptr);
  EXPECT_TRUE(sheet->FlipMenu->isVisible());
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  sheet->FlipMenu->hide();
  QTest::qWait(20);
  EXPECT_TRUE(freeinput::Free.PasteDrag);
  EXPECT_EQ(generators::Generators.FittingTemplatePlacement, 1);
  EXPECT_EQ(freeedit::Edit.PasteCount, 5);
  // Escape-like cancel: nothing is armed any more.
  freeinput::ResetFreeTool();
  EXPECT_FALSE(generators::Fittings.FittingPaletteActive);
  EXPECT_EQ(generators::Generators.FittingTemplatePlacement, 0);
}

TEST_F(ArchPalette, HatchButtonHatchesTheWindowSelectedWall) {
  generators::TTateguForm1* p = Open();
  DrawWall(p);
  ASSERT_EQ(Count(), 2);
  freeinput::ResetFreeTool();
  // A window selection across the wall, with the select tool.
  form->Item(QStringLiteral("N46"))->trigger();
  QCoreApplication::processEvents();
  Click(sheet, 90, 150);
  Move(520, 250);
  Click(sheet, 520, 250);
  ASSERT_EQ(El(1).State, 1) << "the window selection took the wall";
  const int32_t d = El(1).Color;
  const QImage before = screentest::Shown(sheet);
  p->SpeedButton2->click();
  QCoreApplication::processEvents();
  ASSERT_GT(Count(), 2);
  // The window shows the lines: its picture is the repainted one with the
  // lines drawn in, and each line's middle, blank inside the band before,
  // is ink on the screen now.
  const QImage after = screentest::Shown(sheet);
  EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  int first = 0, second = 0;
  for (int i = 2; i < Count(); ++i) {
    const freedata::FreeDataElement& e = El(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(e.Kind, 2);
    // Upper right to lower left at 45 degrees, from outline to outline of
    // the band: its faces at y 1940 and 2060, its ends at x 1000 and 5000.
    EXPECT_EQ(e.X1 - e.X2, e.Y2 - e.Y1);
    EXPECT_GT(e.X1, e.X2);
    for (auto [x, y] : {std::pair{e.X1, e.Y1}, std::pair{e.X2, e.Y2}}) {
      const bool onFace = std::abs(y - 1940) <= 20 || std::abs(y - 2060) <= 20;
      const bool onEnd = (std::abs(x - 1000) <= 20 || std::abs(x - 5000) <= 20) && y >= 1920 && y <= 2080;
      EXPECT_TRUE(onFace || onEnd) << x << ", " << y;
    }
    const int mx = freegeom::WorldToWindowX(1, (e.X1 + e.X2) / 2), my = freegeom::WorldToWindowY(1, (e.Y1 + e.Y2) / 2);
    EXPECT_FALSE(Ink(before.pixel(mx, my))) << mx << ", " << my;
    EXPECT_TRUE(Ink(after.pixel(mx, my))) << mx << ", " << my;
    first += e.Color == d + 1;
    second += e.Color == d;
  }
  // Sets every 60 pixels along 400 pixels of wall, two lines each.
  EXPECT_GE(first, 6);
  EXPECT_GE(second, 6);
  EXPECT_LE(std::abs(first - second), 1);
  EXPECT_EQ(El(1).State, 0);
  // One undo step takes the whole hatch back.
  form->Item(QStringLiteral("UndoinMenu"))->trigger();
  QCoreApplication::processEvents();
  int left = 0;
  for (int i = 2; i < Count(); ++i) left += !El(i).Deleted();
  EXPECT_EQ(left, 0);
}

// The scale typed into the main window's boxes shows in the open palette's
// boxes, and converts the sheet's dimensions once only.
TEST_F(ArchPalette, TheMainWindowsScaleShowsInThePalette) {
  generators::TTateguForm1* p = Open();
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& dim = st.At(1, st.ElementCount[1]++);
  dim = freedata::BlankElement();
  dim.Kind = 70;
  dim.Word(6) = 3000;
  const int index = st.ElementCount[1] - 1;
  for (const auto& [box, typed, mirror] : {std::tuple{form->ComboBox9, "50", p->ComboBox10},
                                           std::tuple{form->ComboBox8, "2", p->ComboBox9}}) {
    SCOPED_TRACE(typed);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QString::fromLatin1(typed));
    QCoreApplication::processEvents();
    EXPECT_EQ(mirror->currentText(), QString::fromLatin1(typed));
  }
  EXPECT_EQ(sheets::Doc(1).ScaleNumerator, 2);
  EXPECT_EQ(sheets::Doc(1).ScaleDenominator, 50);
  // 3000 at 1/100 reads 750 at 2/50: converted by the main window alone.
  EXPECT_EQ(st.At(1, index).Word(6), 750);
}

TEST_F(ArchPalette, FieldsKeepOneValueWithTheirSettings) {
  generators::TTateguForm1* p = Open();
  struct Case {
    QComboBox* box;
    const char* typed;
    const char* shown;
    int32_t generators::FittingSettings::*setting;
    int32_t value;
  };
  using S = generators::FittingSettings;
  const Case cases[] = {
      {p->ComboBox1, "0", "900", &S::OpeningWidth, 900},
      {p->ComboBox1, "-300", "-300", &S::OpeningWidth, -300},
      {p->ComboBox4, "0", "0", &S::CenterOffset, 0},
      {p->ComboBox8, "0", "0", &S::FitWallThickness, 0},
      {p->ComboBox8, "", "100", &S::FitWallThickness, 100},
      {p->ComboBox2, "abc", "abc", &S::FrameDepth, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    c.box->setEditText(QString::fromLatin1(c.typed));
    QCoreApplication::processEvents();
    EXPECT_EQ(c.box->currentText(), QString::fromLatin1(c.shown));
    EXPECT_EQ(generators::Fittings.*(c.setting), c.value);
  }
  // The column width along x sets both; the wall thickness also the fitting's.
  p->ComboBox6->setEditText(QStringLiteral("300"));
  EXPECT_EQ(p->ComboBox11->currentText(), QStringLiteral("300"));
  EXPECT_EQ(generators::Fittings.ColumnWidthY, 300);
  p->ComboBox11->setEditText(QStringLiteral("250"));
  EXPECT_EQ(generators::Fittings.ColumnWidthX, 300);
  EXPECT_EQ(generators::Fittings.ColumnWidthY, 250);
  p->ComboBox7->setEditText(QStringLiteral("150"));
  EXPECT_EQ(p->ComboBox8->currentText(), QStringLiteral("150"));
  EXPECT_EQ(generators::Fittings.FitWallThickness, 150);
  // A picked fitting is rebuilt when its depth changes.
  Click(p->Image1, 60, 100);  // cell 14, the accordion
  ASSERT_EQ(freeedit::Edit.PasteCount, 19);
  p->ComboBox2->setEditText(QStringLiteral("200"));
  EXPECT_EQ(freedata::FreeDataStore.At(freedata::kPasteSlot, 2).Y1, -120);  // -M(K + D div 2) at 1/100
  // Drawing scale: the palette's fields edit the current sheet's scale and
  // the main window shows it; 0 and negative values are refused.
  p->ComboBox10->setEditText(QStringLiteral("50"));
  EXPECT_EQ(sheets::Doc(1).ScaleDenominator, 50);
  EXPECT_EQ(form->ComboBox9->currentText(), QStringLiteral("50"));
  for (const char* bad : {"0", "-3"}) {
    p->ComboBox9->setEditText(QString::fromLatin1(bad));
    EXPECT_EQ(sheets::Doc(1).ScaleNumerator, 1) << bad;
    EXPECT_EQ(p->ComboBox9->currentText(), QStringLiteral("1")) << bad;
  }
  p->ComboBox9->setEditText(QStringLiteral("150"));
  EXPECT_EQ(sheets::Doc(1).ScaleNumerator, 100);
  EXPECT_EQ(p->ComboBox9->currentText(), QStringLiteral("100"));
  // Hatching elsewhere than sheet window 1 is refused with the message.
  sheets::Surfaces.CurrentSurface = 2;
  p->SpeedButton3->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QStringLiteral("この機能は第１編集画面のみ使用可能です"));
  sheets::Surfaces.CurrentSurface = 1;
}

}  // namespace
