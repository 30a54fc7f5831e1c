// The dimension tool on the real windows: a button of the palette's page
// "寸法線", clicks in a sheet window through the Free Mode input, the
// dimensions stored, and what the window then shows.
#include "app/commands/commands.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "free/dims/dimension_settings.h"
#include "free/dims/paint_settings.h"
#include "free/input/input_state.h"
#include "free/input/ui/tool_palette.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class DimensionTool : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();
    screentest::OpenEmptyFreeModeSheets();
    freedims::Paint = freedims::PaintSettings{};
    freedims::Dimension = freedims::DimensionStyle{};
    app::Live = app::LiveSettings{};
    app::Environment.KA[22] = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(screentest::ShowActive(sheet));
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  int Count(int s = 1) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  freedata::FreeDataElement& El(int i, int s = 1) { return freedata::FreeDataStore.At(s, i); }
  std::vector<int> Words(int i) {
    std::vector<int> w;
    for (int k = 0; k < 8; ++k) w.push_back(El(i).Word(k));
    return w;
  }
  void Click(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(sheet, b, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     {});
    QApplication::sendEvent(sheet, &move);
    QCoreApplication::processEvents();
  }
  // Moves there in a few steps, then clicks.
  void MoveClick(int x, int y) {
    for (int k = 3; k >= 1; --k) Move(x - 4 * k, y - 3 * k);
    Move(x, y);
    Click(x, y);
  }
  void Choose(const char* button) {
    auto* palette = dynamic_cast<freeinput::TForm4*>(app::Windows.Form4);
    ASSERT_TRUE(palette);
    QToolButton* b = palette->Button(QString::fromLatin1(button));
    ASSERT_TRUE(b) << button;
    b->click();
    QCoreApplication::processEvents();
  }
  void PutCircle(int x1, int y1, int x2, int y2) {
    freedata::FreeDataElement& e = El(Count());
    e = freedata::BlankElement();
    e.Kind = 10;
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.Layer = 1;
    freedata::FreeDataStore.ElementCount[1] += 1;
  }

  // A circle 2,405 units across (120 pixels at zoom 20, scale 1/100) and
  // its dimension by the palette's circle dimension, three clicks.
  void DimensionACircle() {
    PutCircle(1000, 1000, 3405, 3405);
    sheets::View(1).ZoomDivisor = 20;
    sheets::Doc(1).ScaleDenominator = 100;
    Choose("SpeedButton3");
    MoveClick(170, 110);
    MoveClick(200, 75);
    MoveClick(250, 75);
  }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
};

// The three clicks of a horizontal dimension, as the window receives them:
// the element's words, one undo step, nothing left selected.
TEST_F(DimensionTool, HorizontalDimensionFromThePalette) {
  Choose("SpeedButton82");
  EXPECT_EQ(freeinput::FreeToolCode, 70);
  EXPECT_TRUE(freeinput::Free.DimensionTool);
  const int group = undo::UndoStore.UndoGroupId;
  MoveClick(10, 50);
  MoveClick(130, 50);
  MoveClick(70, 20);
  ASSERT_EQ(Count(), 2);
  // 1,200 units at 1/1 are 10 mm; nothing caught, so the extension lines
  // start 300 units from the clicked points toward the line.
  EXPECT_EQ(El(1).Kind, 70);
  EXPECT_EQ(Words(1), (std::vector<int>{100, 200, 1300, 200, 700, 200, 10, 0}));
  EXPECT_EQ(El(1).State, 0);
  EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
  EXPECT_EQ(freeinput::Free.InputStep, 0);

  // A scale numerator of 0 measures nothing: the dimension stands with value 0.
  sheets::Doc(1).ScaleNumerator = 0;
  MoveClick(10, 100);
  MoveClick(130, 100);
  MoveClick(70, 120);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(El(2).Param3, 0);
  EXPECT_EQ(El(2).Param4, 0);
}

// Clicks without any mouse move between them measure where they are, not
// where the last band was (the input may deliver clicks only).
TEST_F(DimensionTool, ClicksWithoutMovesTakeTheirOwnGeometry) {
  Choose("SpeedButton88");
  Click(10, 50);
  Click(110, 50);
  Click(80, 30);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(El(1).Kind, 76);
  // 1,000 units at 1/1 round to 8 mm; the line runs through the third click.
  EXPECT_EQ(Words(1), (std::vector<int>{100, 500, 1100, 500, 100, 300, 8, 0}));
  // The text point: 600 units left of the click, 300 above the line.
  EXPECT_EQ(El(1).Param5, 200);
  EXPECT_EQ(El(1).LineStyle, 0);

  Choose("SpeedButton85");
  Click(50, 10);
  Click(50, 70);
  Click(20, 40);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Words(2), (std::vector<int>{200, 100, 200, 700, 200, 400, 5, 0}));
}

// A chain stores one dimension per further pair of clicks on the line of
// the first; a series measures every one from the first point.
TEST_F(DimensionTool, ChainsAndSeries) {
  Choose("SpeedButton83");
  MoveClick(10, 60);
  MoveClick(40, 60);
  MoveClick(20, 30);
  MoveClick(70, 60);
  MoveClick(50, 30);
  MoveClick(130, 60);
  MoveClick(90, 30);
  ASSERT_EQ(Count(), 4);
  struct W {
    int x1, x2, text, value;
  };
  const W chain[3] = {{100, 400, 200, 3}, {400, 700, 500, 3}, {700, 1300, 900, 5}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(El(i + 1).Kind, 70);
    EXPECT_EQ(El(i + 1).X1, chain[i].x1);
    EXPECT_EQ(El(i + 1).X2, chain[i].x2);
    EXPECT_EQ(El(i + 1).Param1, chain[i].text);
    EXPECT_EQ(El(i + 1).Param2, 300);
    EXPECT_EQ(El(i + 1).Param3, chain[i].value);
  }
  Click(200, 100, Qt::RightButton);
  EXPECT_FALSE(freeinput::Free.DimensionTool);

  Choose("SpeedButton84");
  MoveClick(10, 100);
  MoveClick(40, 100);
  MoveClick(20, 80);
  MoveClick(70, 100);
  MoveClick(40, 70);
  ASSERT_EQ(Count(), 6);
  EXPECT_EQ(std::vector<int>({El(4).X1, El(4).X2, El(5).X1, El(5).X2}), std::vector<int>({100, 400, 100, 700}));
  EXPECT_EQ(El(5).Param2, 700);
}

// The circle dimension: the diameter measured in sheet units; a value
// above the commit's coordinate limit is stored too (it is no coordinate).
TEST_F(DimensionTool, DiameterOfACircle) {
  DimensionACircle();
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(El(2).Kind, 79);
  EXPECT_EQ(Words(2), (std::vector<int>{3400, 2200, 4000, 2004, 5000, 1500, 3800, 10}));

  sheets::Doc(1).ScaleDenominator = 500000;
  freedims::Dimension.RadiusMode = 0;
  MoveClick(170, 110);
  MoveClick(100, 75);
  MoveClick(50, 75);
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(El(3).Y2, 10020833);
  EXPECT_EQ(El(3).Param3, 1100);  // left of the circle: the text x is beyond the shoulder's end
  EXPECT_EQ(El(3).Param4, 0);
}

// A radius dimension inside a table that moves with its contents, the
// table dragged by its body plainly, with Shift down the column and then
// with Alt, which stretches at the bottom side: the dimension moves with
// the table each time and keeps its value (word 3).
TEST_F(DimensionTool, ARadiusDimensionKeepsItsValueInEveryMoveOfItsTable) {
  DimensionACircle();
  ASSERT_EQ(El(2).Kind, 79);
  const int value = El(2).Y2, y1 = El(2).Y1;
  // A 2 x 2 table round both, its objects moving with it (options digit 1).
  const int index = tables::TakeTableIndex();
  tables::Table& t = tables::TableModel.Ensure(index);
  t.Resize(2, 2);
  for (int k = 0; k <= 2; ++k) {
    t.ColumnEdges[static_cast<size_t>(k)] = k * 4000;
    t.RowEdges[static_cast<size_t>(k)] = k * 3000;
  }
  freedata::FreeDataElement& e = El(Count());
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = e.Y1 = 200;
  e.X2 = 8200, e.Y2 = 6200;
  e.Param1 = 200002, e.Param2 = index, e.Param3 = 1, e.Param4 = 80301;
  e.WidthIndex = 1, e.Layer = 1;
  const int table = Count();
  freedata::FreeDataStore.ElementCount[1] += 1;
  Choose("IndicateButton");
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);

  struct Case {
    const char* name;
    Qt::KeyboardModifiers keys;
  };
  const Case cases[] = {{"plain", Qt::NoModifier}, {"Shift", Qt::ShiftModifier}, {"Alt", Qt::AltModifier}};
  int moved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table's left edge, at pixel x 10: picked, taken by its body,
    // carried 50 pixels (1,000 units) down and dropped.
    const int top = moved / 20 + 10;
    Click(10, top + 100);
    Click(10, top + 100);
    ASSERT_TRUE(freeinput::Free.ElementDrag);
    for (int k = 1; k <= 5; ++k) {
      QMouseEvent move(QEvent::MouseMove, QPointF(10, top + 100 + 10 * k), sheet->mapToGlobal(QPointF(10, top + 100 + 10 * k)),
                       Qt::NoButton, Qt::NoButton, c.keys);
      QApplication::sendEvent(sheet, &move);
      QCoreApplication::processEvents();
    }
    QTest::mouseClick(sheet, Qt::LeftButton, c.keys, QPoint(10, top + 150));
    QCoreApplication::processEvents();
    moved += 1000;
    EXPECT_EQ(El(table).Y1, 200 + moved) << "the table moves whole";
    EXPECT_EQ(El(table).Y2 - El(table).Y1, 6000);
    EXPECT_EQ(El(2).Y1, y1 + moved);
    EXPECT_EQ(El(2).Y2, value) << "the measured value";
  }
}

// The right button ends the tool and drops a dimension half entered; a
// full store refuses the dimension and the tool stays at its step.
TEST_F(DimensionTool, CancelAndRefusal) {
  freeinput::FreeToolCode = 2;
  Choose("SpeedButton85");
  MoveClick(50, 10);
  Click(200, 100, Qt::RightButton);
  EXPECT_FALSE(freeinput::Free.DimensionTool);
  EXPECT_EQ(freeinput::FreeToolCode, 2);
  EXPECT_EQ(freeinput::Free.InputStep, 0);
  EXPECT_EQ(Count(), 1);

  Choose("SpeedButton82");
  MoveClick(10, 50);
  MoveClick(130, 50);
  const int full = freedata::FreeDataStore.MaxFreeData;
  freedata::FreeDataStore.ElementCount[1] = full;
  MoveClick(70, 20);
  EXPECT_EQ(Count(), full);
  EXPECT_EQ(freeinput::Free.InputStep, 2);
  freedata::FreeDataStore.ElementCount[1] = 1;
  MoveClick(70, 25);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(El(1).Param2, 250);
}

// What the window shows after the dimension is stored: the painted
// dimension (its line, arrowheads and value) and no trace of the band.
TEST_F(DimensionTool, TheSheetWindowShowsTheStoredDimension) {
  freedims::DimensionTextHeight() = 240;
  const QImage empty = sheet->Canvas().Image().copy();
  sheets::TActForm* second = app::SheetWindow(2);
  block::RepaintSheet(2, sheets::View(2).ClientHeight, sheets::View(2).ClientWidth);
  const QImage empty2 = second->Canvas().Image().copy();
  Choose("SpeedButton82");
  MoveClick(20, 80);
  MoveClick(220, 80);
  Move(100, 40);
  // The band stands in the other window on the same drawing as well.
  EXPECT_GT(screentest::ChangedPixels(empty2, second->Canvas().Image()), 100);
  MoveClick(100, 40);
  ASSERT_EQ(Count(), 2);
  const QImage shown = screentest::Shown(sheet);
  EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  // The dimension line at y 40 from x 20 to 220, in the line colour.
  const QRgb black = qRgb(0, 0, 0);
  EXPECT_EQ(shown.pixel(120, 40) & 0xFFFFFF, black & 0xFFFFFF);
  EXPECT_EQ(shown.pixel(21, 40) & 0xFFFFFF, black & 0xFFFFFF);
  // The open arrowhead's wing near P1: above the line, a few pixels in.
  int wing = 0;
  for (int y = 30; y < 40; ++y)
    for (int x = 22; x < 70; ++x) wing += (shown.pixel(x, y) & 0xFFFFFF) == (black & 0xFFFFFF);
  EXPECT_GT(wing, 5);
  // The value "17" written above the line from x 100.
  EXPECT_GT(screentest::ChangedPixels(empty, shown, QRect(100, 14, 40, 26)), 20);
  // Nothing of the band, here or in the second window on the same drawing,
  // where the band was drawn too: a full repaint shows the same picture.
  for (int s = 1; s <= 2; ++s) {
    SCOPED_TRACE(s);
    sheets::TActForm* w = app::SheetWindow(s);
    const QImage before = w->Canvas().Image().copy();
    block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
    EXPECT_EQ(screentest::Compare(before, w->Canvas().Image()).count, 0);
  }
}

// A click on the value handle of a picked dimension opens the entry box,
// and what the user then types goes into it: the keys are sent to the
// window as the window system sends them, to wherever the keyboard is, and
// Return stores the typed value. (The toolbar's readout of the picked element, which
// comes after the box opens, must not take the keyboard back to the sheet.)
TEST_F(DimensionTool, TheValueBoxOpenedByAClickTakesTheTypedValue) {
  const struct {
    const char* what;
    int kind;
    std::array<int, 7> words;  // words 0 .. 6
    QPoint body, handle, box;
  } cases[] = {
      // T at pixel (70, 20): the handle 200 units below it, the box 400 below the click.
      {"horizontal", 70, {100, 200, 1300, 200, 700, 200, 0}, {40, 20}, {70, 40}, {70, 80}},
      // The shoulder at pixel y 80, the text at x 120; the value is word 3.
      {"radius", 79, {200, 200, 800, 999, 1500, 800, 1200}, {100, 80}, {120, 100}, {120, 140}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freedata::FreeDataStore.ElementCount[1] = 1;
    freedata::FreeDataElement& e = El(1);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(c.kind);
    for (int k = 0; k < 7; ++k) e.Word(k) = c.words[static_cast<size_t>(k)];
    e.Layer = 1;
    freedata::FreeDataStore.ElementCount[1] = 2;
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    Choose("IndicateButton");
    ASSERT_TRUE(screentest::ShowActive(sheet));
    MoveClick(c.body.x(), c.body.y());
    ASSERT_EQ(El(1).State, 1) << "picked";
    Move(c.handle.x(), c.handle.y());
    Click(c.handle.x(), c.handle.y());
    screentest::Settle();
    ASSERT_TRUE(sheet->Edit1->isVisible());
    EXPECT_EQ(sheet->Edit1->pos(), c.box);
    EXPECT_EQ(QApplication::focusWidget(), sheet->Edit1)
        << "the keyboard is at " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    for (const char ch : {'1', '2', '3', '4'}) QTest::keyClick(sheet->windowHandle(), ch);
    screentest::Settle();
    EXPECT_EQ(sheet->Edit1->text(), QStringLiteral("1234"));
    QTest::keyClick(sheet->windowHandle(), Qt::Key_Return);
    screentest::Settle();
    EXPECT_FALSE(sheet->Edit1->isVisible());
    EXPECT_EQ(c.kind == 79 ? El(1).Y2 : El(1).Param3, 1234);
    EXPECT_FALSE(freeinput::Free.ElementDrag);
    // The window shows the dimension with its new value, as a repaint of
    // the drawing does (around the dimension: the window's panels lie
    // over its right side).
    EXPECT_TRUE(screentest::ShowsAFreshRepaint(
        sheet, [] { block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth); },
        QRect(0, 0, 300, 200), "value_box"));
  }
}

// Changing the drawing scale converts aligned dimensions with the others.
TEST_F(DimensionTool, ScaleChangeIncludesAlignedDimensions) {
  for (int k : {70, 73, 76}) {
    freedata::FreeDataElement& e = El(Count());
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(k);
    e.Param3 = 100;
    freedata::FreeDataStore.ElementCount[1] += 1;
  }
  sheets::Doc(1).ScaleDenominator = 100;
  app::ApplyScaleToDimensions(1);
  sheets::Doc(1).ScaleDenominator = 200;
  app::RemoveScaleFromDimensions(1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(El(i).Param3, 200) << El(i).Kind;
}

}  // namespace
