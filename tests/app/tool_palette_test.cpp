// The drawing-tool palette on the real windows: the point palette opening
// beside it, the text buttons' pop-up menu, the hints that follow the
// pointer, the dimension page's style controls, the auxiliary-line colour,
// and the sheet feedback the palette's tools leave (the readout's radius,
// the ghost after a repaint). What the windows show is taken from grabs of
// their top-level windows.
#include "app/settings/pen_picker.h"
#include "app/window/windows.h"
#include "app/window/main_window.h"
#include "free/sheet/sheet_repaint.h"
#include "free/dims/dimension_settings.h"
#include "free/dims/paint_settings.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "free/input/ui/tool_palette.h"
#include "free/render/render_state.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"
#include "model/font_codes.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"
#include "text/ui/font_form.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabBar>
#include <QDialog>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ToolPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    screentest::OpenEmptyFreeModeSheets();
    freedims::Dimension = freedims::DimensionStyle{};
    sheets::Ctl.PointerElsewhere = 0;
    sheets::Surfaces.CurrentSurface = 1;
    palette = dynamic_cast<freeinput::TForm4*>(app::Windows.Form4);
    ASSERT_NE(palette, nullptr);
    palette->move(400, 120);
    palette->show();
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(screentest::ShowActive(sheet));
  }
  void TearDown() override {
    freeinput::Free.SelectionState = 0;
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
    plat::SetMessageResponder({});
  }
  QToolButton* Button(const char* name) { return palette->Button(QString::fromLatin1(name)); }
  std::vector<QString> messages;
  void MoveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &move);
    QCoreApplication::processEvents();
  }
  void Move(sheets::TActForm* w, int x, int y) { MoveOver(w, QPoint(x, y)); }
  // What the screen shows of a window equals what it paints afresh. The
  // fresh painting is taken once the events pending for the window have
  // run, as the screen is read then.
  ::testing::AssertionResult ShowsItsOwnPainting(QWidget* w) {
    screentest::Settle();
    return screentest::ShowsImage(w, w->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }
  QWidget* ToolTipWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel") && w->isVisible()) return w;
    return nullptr;
  }

  freeinput::TForm4* palette = nullptr;
  sheets::TActForm* sheet = nullptr;
};

// The palette is 191 pixels wide, and the figure pages fit it: every
// button lies inside the visible page and shows its whole caption.
TEST_F(ToolPalette, FigurePagesFitTheNarrowPalette) {
  QCoreApplication::processEvents();
  EXPECT_EQ(palette->width(), 191);
  for (int index : {0, 1}) {
    palette->PageControl1->setCurrentIndex(index);
    QCoreApplication::processEvents();
    QWidget* page = palette->PageControl1->widget(index);
    const QRect shownPage(page->mapTo(palette, QPoint(0, 0)), page->size());
    EXPECT_TRUE(palette->rect().contains(shownPage)) << index;
    int buttons = 0;
    for (QToolButton* b : page->findChildren<QToolButton*>()) {
      if (b->isHidden()) continue;
      ++buttons;
      const QString name = b->objectName();
      EXPECT_TRUE(page->rect().contains(b->geometry())) << name.toStdString();
      EXPECT_GE(b->width(), 50) << name.toStdString();  // a third of the page
      const QFontMetrics m(b->font());
      for (const QString& line : b->text().split(QLatin1Char('\n')))
        EXPECT_LE(m.horizontalAdvance(line), b->width() - 4) << name.toStdString();
    }
    EXPECT_GE(buttons, 18) << index;
  }
  palette->PageControl1->setCurrentIndex(0);
}

// The main window's point sub-menu: a shape item takes the point tool with
// that shape, "点の設定" then shows the point palette with that shape's
// button pressed.
TEST_F(ToolPalette, PointItemsOfTheDrawMenuAgreeWithThePointPalette) {
  app::TForm1* f = app::Windows.Form1;
  ASSERT_NE(f, nullptr);
  for (const auto& [item, shape] : {std::pair{"N93", 11}, std::pair{"N89", 6}}) {
    SCOPED_TRACE(item);
    if (textui::TDotForm* d = textui::DotForm()) d->hide();
    f->Item(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(text::PointShape, shape);
    EXPECT_EQ(freeinput::FreeToolCode, 5);
    EXPECT_TRUE(Button("SpeedButton48")->isChecked());
    f->Item(QStringLiteral("N112"))->trigger();
    QCoreApplication::processEvents();
    textui::TDotForm* dot = textui::DotForm();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible()) << "the point palette is not shown";
    EXPECT_EQ(dot->windowTitle(), U("点の設定"));
    ASSERT_NE(dot->ShapeButton[shape], nullptr);
    EXPECT_TRUE(dot->ShapeButton[shape]->isChecked());
    EXPECT_EQ(text::PointShape, shape) << "the settings item keeps the shape";
  }
}

// A press on the point button opens the point palette in its point mode at
// the palette's left + 188 and its top; the click then takes the point tool.
TEST_F(ToolPalette, PointPaletteOpensBesideThePalette) {
  QToolButton* point = Button("SpeedButton48");
  ASSERT_NE(point, nullptr);
  QTest::mousePress(point, Qt::LeftButton);
  QCoreApplication::processEvents();
  textui::TDotForm* dot = textui::DotForm();
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->isVisible());
  EXPECT_EQ(dot->windowTitle(), U("点の設定"));
  // Beside the palette: 188 to the right for a palette 191 wide, its right edge less 3 for a wider one.
  EXPECT_EQ(dot->pos(), palette->pos() + QPoint(std::max(188, palette->frameGeometry().width() - 3), 0));
  EXPECT_FALSE(dot->frameGeometry().intersects(palette->frameGeometry().adjusted(0, 0, -4, 0)));
  // 142 x 153, wider where the screen's font needs room for the radius or the title.
  EXPECT_EQ(dot->height(), 153);
  EXPECT_GE(dot->width(), 142);
  EXPECT_TRUE(dot->Label1->isVisible());
  EXPECT_EQ(dot->Label1->text(), U("点の形状"));
  EXPECT_FALSE(dot->ProgressBar1->isVisible());
  EXPECT_TRUE(ShowsItsOwnPainting(dot));
  QTest::mouseRelease(point, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(freeinput::FreeToolCode, 5);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  dot->hide();
}

// With the point tool armed (it starts one step in), the text button takes
// over: the next click of the sheet places a text, not a point.
TEST_F(ToolPalette, TheTextButtonTakesOverFromThePointTool) {
  QToolButton* point = Button("SpeedButton48");
  QToolButton* text = Button("SpeedButton4");
  ASSERT_NE(point, nullptr);
  ASSERT_NE(text, nullptr);
  QTest::mouseClick(point, Qt::LeftButton);
  QCoreApplication::processEvents();
  if (textui::TDotForm* dot = textui::DotForm()) dot->close();
  ASSERT_EQ(freeinput::FreeToolCode, 5);
  QTest::mouseClick(text, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(text->isChecked());
  EXPECT_EQ(freeinput::FreeToolCode, 51);
  EXPECT_EQ(freeinput::Free.InputStep, 0);
}

// A right click on either text button shows the pop-up menu with its two
// items; the first shows the font palette with the screen's faces.
TEST_F(ToolPalette, TextButtonsPopUpTheFontMenu) {
  for (const char* name : {"FreeMojiSpeedButton", "SpeedButton23"}) {
    QToolButton* b = Button(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mousePress(b, Qt::RightButton);
    QCoreApplication::processEvents();
    QMenu* menu = palette->PopupMenu1;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible()) << name;
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), U("フォント・サイズの設定、変更"));
    EXPECT_EQ(menu->actions()[1]->text(), U("このメニューの終了"));
    EXPECT_TRUE(ShowsItsOwnPainting(menu)) << name;
    EXPECT_EQ(freeinput::FreeToolCode, 0) << "a right click chooses no tool";
    menu->close();
  }
  palette->PopupMenu1->actions()[0]->trigger();
  textui::TFontForm0* font = textui::FontForm0();
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->isVisible());
  // Every installed family is offered, beside the drawings' faces that
  // draw in one of them.
  for (const QString& f : QFontDatabase::families()) EXPECT_GE(font->FontComboBox1->findText(f), 0) << f.toStdString();
  EXPECT_GE(font->FontComboBox1->findText(QString::fromUtf8("ＭＳ ゴシック")), 0);
  font->hide();
}

// The hints of the polygon fill and circle hatch buttons follow the pointer
// and reach the screen as the tooltip; the circle hatch's right click offers
// the ellipse hatch; the pointer over the tabs takes the sheet's hint away.
TEST_F(ToolPalette, HintsFollowThePointer) {
  palette->PageControl1->setCurrentIndex(2);
  QCoreApplication::processEvents();
  struct Case {
    const char* button;
    uint8_t partMaking;
    const char* hint;
  } cases[] = {{"SpeedButton17", 1, "四角形作成、三角形は前頁"},
               {"SpeedButton17", 0, "連続線ベタ塗り"},
               {"SpeedButton37", 0, "円ハッチング\n右クリックで楕円ハッチング"}};
  for (const Case& c : cases) {
    QToolButton* b = Button(c.button);
    ASSERT_NE(b, nullptr);
    freeinput::Input.PartMakingFlag = c.partMaking;
    MoveOver(b, QPoint(5, 5));
    EXPECT_EQ(b->toolTip(), U(c.hint)) << c.button;
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b, &help);
    QCoreApplication::processEvents();
    QWidget* tip = ToolTipWindow();
    ASSERT_NE(tip, nullptr) << c.button;
    EXPECT_EQ(static_cast<QLabel*>(tip)->text(), U(c.hint));
    EXPECT_TRUE(ShowsItsOwnPainting(tip));
  }
  QTest::mousePress(Button("SpeedButton37"), Qt::RightButton);
  QCoreApplication::processEvents();
  QAction* n8 = palette->findChild<QAction*>(QStringLiteral("N8"));
  ASSERT_NE(n8, nullptr);
  QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->actions().contains(n8));
  n8->trigger();
  menu->close();
  EXPECT_EQ(freeinput::FreeToolCode, 152);

  sheet->Label1->setText(QStringLiteral("X=   10.00,Y=    0.00"));
  sheet->Label1->show();
  MoveOver(palette->PageControl1->tabBar(), QPoint(10, 5));
  EXPECT_TRUE(sheet->Label1->text().isEmpty());
}

// Each control of the dimension page and the setting it writes, with the
// text the box shows afterwards.
TEST_F(ToolPalette, DimensionPageWritesTheStyle) {
  struct ButtonCase {
    const char* button;
    int& (*field)();
    int value;
  } buttons[] = {{"SpeedButton21", freedims::DimensionTerminator, 3},
                 {"SpeedButton11", freedims::DimensionTerminator, 1},
                 {"SpeedButton12", freedims::DimensionTerminator, 2},
                 {"SpeedButton10", freedims::DimensionTerminator, 0},
                 {"SpeedButton16", freedims::DimensionItalic, 0},
                 {"SpeedButton13", freedims::DimensionItalic, 1}};
  for (const ButtonCase& c : buttons) {
    QToolButton* b = Button(c.button);
    ASSERT_NE(b, nullptr) << c.button;
    b->click();
    EXPECT_EQ(c.field(), c.value) << c.button;
    EXPECT_TRUE(b->isChecked()) << c.button;
  }
  Button("SpeedButton24")->click();
  EXPECT_EQ(freedims::Dimension.RadiusMode, 0);
  Button("SpeedButton22")->click();
  EXPECT_EQ(freedims::Dimension.RadiusMode, 1);
  EXPECT_EQ(Button("SpeedButton21")->toolTip(), U("黒丸の直径は「矢の長さ」"));

  struct BoxCase {
    const char* box;
    const char* typed;
    int (*value)();
    int expected;
    const char* shown;
  } boxes[] = {
      {"ComboBox6", "120", [] { return freedims::DimensionArrowLength(); }, 1200, "99"},
      {"ComboBox6", "95", [] { return freedims::DimensionArrowLength(); }, 1140, "95"},
      {"ComboBox7", "100", [] { return freedims::DimensionArrowAngle(); }, 20, "20"},
      {"ComboBox7", "30", [] { return freedims::DimensionArrowAngle(); }, 30, "30"},
      {"ComboBox8", "abc", [] { return freedims::DimensionTextHeight(); }, 480, "40"},
      {"ComboBox9", "", [] { return freedims::DimensionTextWidth(); }, 240, "20"},
      {"ComboBox12", "5", [] { return freedims::Paint.DimensionDecimals; }, 3, "3"},
      {"ComboBox13", "12", [] { return freedims::Paint.DimensionLineWidth; }, 1, "1"},
      {"ComboBox13", "10", [] { return freedims::Paint.DimensionLineWidth; }, 10, "10"},
  };
  for (const BoxCase& c : boxes) {
    auto* box = palette->findChild<QComboBox*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    box->setEditText(QString::fromLatin1(c.typed));
    emit box->lineEdit()->editingFinished();
    EXPECT_EQ(c.value(), c.expected) << c.box << " " << c.typed;
    EXPECT_EQ(box->currentText(), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
  }

  // What each box offers in its list.
  const std::pair<const char*, const char*> lists[] = {
      {"ComboBox6", "5 10 15 20 25 30 35 40 45 50 60 70 80 90 100"},
      {"ComboBox7", "5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 22 24 26 28 30 35 40 45"},
      {"ComboBox8", "5 10 15 20 25 30 35 40 45 50 60 70 80 90"},
      {"ComboBox9", "5 10 15 20 25 30 35 40 45 50 60 70 80 90"},
      {"ComboBox12", "0 1 2 3"},
      {"ComboBox13", "1 2 3 4 5 6 7 8 9"}};
  for (const auto& [name, items] : lists) {
    auto* box = palette->findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    EXPECT_EQ(offered.join(QLatin1Char(' ')).toStdString(), std::string(items)) << name;
  }

  // The colour: sixteen swatches, the chosen index is the BasicColor.
  auto* colour = palette->findChild<QComboBox*>(QStringLiteral("ComboBox14"));
  ASSERT_NE(colour, nullptr);
  ASSERT_EQ(colour->count(), 16);
  colour->setCurrentIndex(2);
  emit colour->activated(2);
  EXPECT_EQ(freedims::DimensionTextColour(), 2);
}

// The dimension page opens showing the style every drawing starts with,
// each size as a percentage of a block.
TEST_F(ToolPalette, DimensionPageShowsTheStartingStyle) {
  const struct {
    const char* box;
    int value;
    const char* shown;
  } boxes[] = {{"ComboBox6", freedims::DimensionArrowLength(), "40"},  {"ComboBox7", freedims::DimensionArrowAngle(), "15"},
               {"ComboBox8", freedims::DimensionTextHeight(), "40"},   {"ComboBox9", freedims::DimensionTextWidth(), "20"},
               {"ComboBox12", freedims::Paint.DimensionDecimals, "0"}, {"ComboBox13", freedims::Paint.DimensionLineWidth, "1"}};
  const int starting[] = {480, 15, 480, 240, 0, 1};
  for (size_t k = 0; k < std::size(boxes); ++k) {
    auto* box = palette->findChild<QComboBox*>(QString::fromLatin1(boxes[k].box));
    ASSERT_NE(box, nullptr) << boxes[k].box;
    EXPECT_EQ(boxes[k].value, starting[k]) << boxes[k].box;
    EXPECT_EQ(box->currentText(), QString::fromLatin1(boxes[k].shown)) << boxes[k].box;
  }
}

// The arrow page's boxes: what each offers in its list and the hints of the
// boxes and their labels.
TEST_F(ToolPalette, ArrowPageBoxesOfferTheirListsAndHints) {
  struct Case {
    const char* box;
    const char* items;
    const char* hint;
    const char* label;
    const char* labelHint;
  } cases[] = {
      {"ComboBox1", "0 10 15 20 25 30 35 40 45 50 60 70 80 90 100", "1BLOCKが100%、標準は40%", "矢の長さ",
       "矢印の長さ（DOT単位）"},
      {"ComboBox2", "6 8 10 12 14 16 18 20 22 24 26 28 30 35 40 45", "標準は２0°", "矢の角度", "矢印と線の角度（°）"},
      {"ComboBox3", "10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 160 170 180 190 200",
       "1BLOCKの半径が100%、標準は50%", "風船半径", ""},
  };
  for (const Case& c : cases) {
    auto* box = palette->findChild<QComboBox*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    EXPECT_EQ(offered.join(QLatin1Char(' ')).toStdString(), std::string(c.items)) << c.box;
    EXPECT_EQ(box->toolTip().toStdString(), std::string(c.hint)) << c.box;
    const QLabel* label = nullptr;
    for (const QLabel* l : box->parentWidget()->findChildren<QLabel*>())
      if (l->text() == U(c.label)) label = l;
    ASSERT_NE(label, nullptr) << c.label;
    EXPECT_EQ(label->toolTip().toStdString(), std::string(c.labelHint)) << c.label;
  }
}

// "補助線の色": the pen colour picker beside the palette shows the colour of
// the auxiliary lines, and a colour chosen there recolours them.
TEST_F(ToolPalette, AuxiliaryLineColourPicker) {
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& aux = st.At(1, st.ElementCount[1]++);
  aux = freedata::BlankElement();
  aux.Kind = 90, aux.Y1 = aux.Y2 = 1200, aux.X2 = 900000, aux.Layer = 248, aux.Color = app::Commands.AuxLineColor;
  freedata::FreeDataElement& other = st.At(1, st.ElementCount[1]++);
  other = freedata::BlankElement();
  other.Kind = 2, other.X2 = 1200, other.Layer = 1;
  EXPECT_EQ(app::Commands.AuxLineColor, 0xFF0000) << "auxiliary lines start blue";
  QAction* k6 = palette->findChild<QAction*>(QStringLiteral("K6"));
  ASSERT_NE(k6, nullptr);
  EXPECT_EQ(k6->text(), U("補助線の色"));
  k6->trigger();
  QCoreApplication::processEvents();
  app::TRainbowForm* picker = app::PenPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->windowTitle(), U("補助線の色の選択"));
  EXPECT_EQ(picker->pos(), palette->pos() + QPoint(200, 50));
  EXPECT_EQ(app::Commands.PickerMode, 4);
  const int blue = app::BasicColorIndex(0xFF0000);
  ASSERT_GE(blue, 0);
  bool pressed = false;
  for (QToolButton* b : picker->ColorButtons)
    if (b && b->isChecked()) pressed = b->toolTip() == app::BasicColorName(0xFF0000);
  EXPECT_TRUE(pressed) << "the blue button is down";
  picker->PickBasicColor(0x0000FF);
  EXPECT_EQ(app::Commands.AuxLineColor, 0x0000FF);
  EXPECT_EQ(st.At(1, 1).Color, 0x0000FF);
  EXPECT_EQ(st.At(1, 2).Color, 0);
  app::ReleasePenPicker();
  app::Commands.AuxLineColor = 0xFF0000;
}

// "補助線の種類": "実線" and "破線" switch how every auxiliary line of the
// open sheets is drawn, and the sheets show it at once.
TEST_F(ToolPalette, AuxiliaryLineKindRedrawsTheLines) {
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& aux = st.At(1, st.ElementCount[1]++);
  aux = freedata::BlankElement();
  aux.Kind = 90, aux.Y1 = aux.Y2 = 1200, aux.X2 = 900000, aux.Layer = 248, aux.Color = app::Commands.AuxLineColor;
  QAction* solid = palette->findChild<QAction*>(QStringLiteral("K8"));
  QAction* dashed = palette->findChild<QAction*>(QStringLiteral("K9"));
  ASSERT_NE(solid, nullptr);
  ASSERT_NE(dashed, nullptr);
  // The most pixels of the line's colour (blue) on one row of the sheet.
  auto lineRow = [this] {
    QCoreApplication::processEvents();
    const QImage img = sheet->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int best = 0;
    for (int y = 0; y < img.height(); ++y) {
      int n = 0;
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(0, 0, 255);
      best = std::max(best, n);
    }
    return best;
  };
  const int dashedRow = lineRow();
  ASSERT_GT(dashedRow, 5) << "the auxiliary line starts dashed and is seen";
  solid->trigger();
  EXPECT_TRUE(solid->isChecked());
  EXPECT_FALSE(dashed->isChecked());
  const int solidRow = lineRow();
  EXPECT_GT(solidRow, 2 * dashedRow) << "dashes of 2 every 5 became one line";
  dashed->trigger();
  EXPECT_TRUE(dashed->isChecked());
  EXPECT_EQ(freerender::Render.AuxLineStyle, 1) << "the lines are drawn dashed again";
}

// The readout's radius is that of the circle the rubber band drew last:
// r = 50 pixels at zoom 10 and scale 1/1.
TEST_F(ToolPalette, ReadoutRadiusIsTheDrawnCircle) {
  app::Live.ShowMoveAmount = true;
  struct Case {
    const char* button;
    int page;
    const char* caption;
  } cases[] = {{"CircleSpeedButton", 0, "R=    4.21"},  // box 101 pixels wide, halved
               {"SpeedButton56", 1, "R=    4.17"}};    // centre to corner, 50 pixels
  for (const Case& c : cases) {
    palette->PageControl1->setCurrentIndex(c.page);
    Button(c.button)->click();
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCoreApplication::processEvents();
    Move(sheet, 130, 140);
    EXPECT_EQ(sheet->Label1->text(), QString::fromLatin1(c.caption)) << c.button;
    EXPECT_TRUE(sheet->Label1->isVisible());
    const QImage shown = screentest::Shown(sheet->Label1);
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the caption is on the screen";
    freeinput::CancelFreeModeOperation(1);
  }
  app::Live.ShowMoveAmount = false;
}

// A repaint under a moving selection wipes its ghost: the next mouse move
// draws the ghost without erasing the one that is gone, so after the ghost
// is taken off at its last place the sheet is as clean as after the
// repaint. Over another sheet window the ghost goes there with the
// pointer: one ghost, in that window, and none left in the current one.
TEST_F(ToolPalette, GhostAfterARepaintLeavesNoTrace) {
  freeghost::ForgetMoveGhostRows();
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 2, e.X1 = 1000, e.Y1 = 1000, e.X2 = 3000, e.Y2 = 1000, e.WidthIndex = 4, e.State = 1;
  freeinput::FreeModeState& f = freeinput::Free;
  f.WindowSelectRect = {0, 4000, 0, 4000};
  f.SelectionState = 3;
  f.SelectedCount = 1;
  f.MoveVector.SourceSurface = f.MoveVector.TargetSurface = 1;
  f.MoveVector.FromX = f.MoveVector.FromY = 1000;
  f.Feedback = {100, 100, 100, 100};
  f.GhostErased = true;
  Move(sheet, 150, 100);
  sheets::ScrollSheet(1, 13);  // one step down: the sheet is drawn anew
  EXPECT_TRUE(f.RepaintedUnderGhost[1]);
  const QImage clean = sheet->Canvas().Image().copy();
  Move(sheet, 200, 120);
  EXPECT_FALSE(f.RepaintedUnderGhost[1]);
  EXPECT_NE(sheet->Canvas().Image(), clean) << "the ghost is drawn at the pointer";
  EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  freeghost::DrawMoveGhost(1, 200, 120);
  EXPECT_EQ(sheet->Canvas().Image(), clean);

  // Over window 2 while window 1 is current.
  sheets::TActForm* other = app::SheetWindow(2);
  ASSERT_NE(other, nullptr);
  other->move(sheet->pos() + QPoint(0, 20));
  other->show();
  QCoreApplication::processEvents();
  f.GhostErased = true;
  block::RepaintSheet(2, sheets::View(2).ClientHeight, sheets::View(2).ClientWidth);
  block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  sheets::Surfaces.CurrentSurface = 1;
  const QImage clean2 = sheet->Canvas().Image().copy(), clean2There = other->Canvas().Image().copy();
  Move(other, 220, 100);
  EXPECT_EQ(sheets::Ctl.PointerElsewhere, 1);
  Move(other, 240, 100);
  EXPECT_EQ(sheet->Canvas().Image(), clean2);
  EXPECT_NE(other->Canvas().Image(), clean2There) << "the ghost is drawn at the pointer";
  freeghost::DrawMoveGhost(2, 240, 100);
  EXPECT_EQ(other->Canvas().Image(), clean2There);
  other->hide();
}

}  // namespace

// The palette's "表の作成" asks for the size of a new table; cancelling
// leaves the table mode idle.
TEST_F(ToolPalette, NewTableButtonAsksForTheSize) {
  QString title;
  QTimer::singleShot(0, [&title] {
    if (QWidget* dlg = QApplication::activeModalWidget()) {
      title = dlg->windowTitle();
      static_cast<QDialog*>(dlg)->reject();
    }
  });
  Button("SpeedButton120")->click();
  QApplication::processEvents();
  EXPECT_EQ(title, QStringLiteral("表の新規作成"));
  EXPECT_EQ(tables::Tables.TableMode, 0);
  EXPECT_TRUE(messages.empty());
}
