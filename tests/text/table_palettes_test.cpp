// The table editor's palettes: border lines, font and paint colours written
// into the selected cells, the swatch and style pickers, the formula
// keypad, and what the sheet window shows after a colour is clicked.
#include "app/window/windows.h"
#include "model/app_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "tables/table_palette.h"
#include "text/table_palettes.h"
#include "text/text_hooks.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"
#include "text_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace texttest {
namespace {

using text::TablePalette;

class TablePaletteTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    screentest::PrepareProgram(plat::MbAnswer::Ok);  // every message answered OK
    ASSERT_TRUE(app::CreateLongLivedWindows());
    sheetCanvas = block::TargetCanvases.Sheet[1];
    block::TargetCanvases.Sheet[1] = &rec;
    sheets::CurrentSurface() = 1;
    TablePalette = text::TablePaletteState{};
    tables::TableModel = tables::TableArrays{};
    tables::Table& t = tables::TableModel.Ensure(0);
    t.Resize(4, 4);
    for (int c = 0; c <= 4; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 1000;
    for (int r = 0; r <= 4; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 500;
    tables::Tables.CurrentTable = 0;
    saved = text::Hooks;
    snapshots = 0;
    text::Hooks.SaveTableUndoSnapshot = [this](int) { ++snapshots; };
  }
  void TearDown() override {
    text::Hooks = saved;
    tables::Tables.RangeCount = 0;
    tables::Tables.CurrentTable = -1;
    TextTest::TearDown();
  }
  void Range(int c0, int c1, int r0, int r1) {
    tables::Tables.RangeCount = 1;
    tables::Tables.Ranges[0] = {c0, c1, r0, r1};
  }
  tables::THyoData& Cell(int c, int r) { return tables::TableModel.At(0).Cell(c, r); }
  // "LTRB\\/" style digits of a cell, "." for none.
  std::string Borders(int c, int r) {
    const tables::THyoData& x = Cell(c, r);
    std::string s;
    for (uint8_t b : {x.BorderLeft, x.BorderTop, x.BorderRight, x.BorderBottom, x.BorderDiagDown, x.BorderDiagUp})
      s += b ? static_cast<char>('0' + b) : '.';
    return s;
  }
  text::TextHooks saved;
  int snapshots = 0;
  static inline gdi::Canvas* sheetCanvas = nullptr;
};

TEST_F(TablePaletteTest, OuterEdgesAreHeldByOneCell) {
  Cell(0, 1).BorderRight = 3;
  Cell(2, 0).BorderBottom = 3;
  Cell(3, 1).BorderLeft = 3;
  Cell(2, 3).BorderTop = 3;
  Range(1, 2, 1, 2);
  TablePalette.BorderStyleCode = 2;
  text::ChooseBorder(2);
  EXPECT_EQ(Borders(1, 1), "22....");
  EXPECT_EQ(Borders(2, 1), ".22...");
  EXPECT_EQ(Borders(1, 2), "2..2..");
  EXPECT_EQ(Borders(2, 2), "..22..");
  EXPECT_EQ(Borders(0, 1), "......");
  EXPECT_EQ(Borders(2, 0), "......");
  EXPECT_EQ(Borders(3, 1), "......");
  EXPECT_EQ(Borders(2, 3), "......");
  EXPECT_EQ(TablePalette.BorderChoice, 2);
  EXPECT_EQ(TablePalette.BorderEdgeFlags, (std::array<uint8_t, 8>{}));
  EXPECT_EQ(snapshots, 1);
}

TEST_F(TablePaletteTest, InnerLinesDiagonalsAndMergedAreas) {
  // Inner verticals on one column change nothing but still save a snapshot.
  Range(1, 1, 0, 3);
  text::ChooseBorder(10);
  for (int r = 0; r <= 3; ++r) EXPECT_EQ(Borders(1, r), "......");
  EXPECT_EQ(snapshots, 1);
  // A merged 2 x 2 area filling the range: no inner lines, one diagonal each way.
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) Cell(c, r).MergeKey = 7;
  Range(1, 2, 1, 2);
  text::ChooseBorder(3);
  text::ChooseBorder(4);
  text::ChooseBorder(5);
  EXPECT_EQ(Borders(1, 1), "....1.");
  EXPECT_EQ(Borders(2, 1), "......");
  EXPECT_EQ(Borders(1, 2), ".....1");
  EXPECT_EQ(Borders(2, 2), "......");
  // Unmerged cells: inner lines between all of them.
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) Cell(c, r).MergeKey = 0;
  text::ChooseBorder(1);
  EXPECT_EQ(Borders(1, 1), "11111.");
  EXPECT_EQ(Borders(2, 2), "1111..");
  // Erase: all six of every selected cell, the neighbours kept.
  Cell(0, 1).BorderRight = 3;
  text::ChooseBorder(6);
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(Borders(c, r), "......");
  EXPECT_EQ(Cell(0, 1).BorderRight, 3);
  // A range reaching beyond the table writes only inside it.
  Range(3, 40, 3, 40);
  text::ChooseBorder(2);
  EXPECT_EQ(Borders(3, 3), "1111..");
}

TEST_F(TablePaletteTest, PickersKeepTheirGrid) {
  struct Case {
    int x, y, font, paint;
  } cases[] = {{0, 0, 0, 1}, {16, 16, 0, 16}, {17, 0, 1, 2}, {136, 0, 7, 11}, {136, 114, 55, 123}, {177, 121, 55, 140}};
  for (const Case& c : cases) {
    EXPECT_EQ(text::FontSwatchIndex(c.x, c.y), c.font) << c.x << "," << c.y;
    EXPECT_EQ(text::PaintSwatchIndex(c.x, c.y), c.paint) << c.x << "," << c.y;
  }
  const std::pair<int, int> styles[] = {{0, 1}, {17, 1}, {18, 2}, {30, 2}, {31, 3}, {44, 4}, {56, 4}, {57, 5}, {59, 5}, {60, 0}};
  for (auto [y, code] : styles) EXPECT_EQ(text::BorderStyleAt(y), code) << y;
}

// The palettes under the table editor are strips with their own title and
// close button and no window frame; closed, the window has its single
// border with the close box again for the point settings.
TEST_F(TablePaletteTest, TablePalettesHaveNoFrameAndTheWindowGetsItBack) {
  textui::TDotForm* d = textui::CreateDotForm();
  const auto framed = [d] {
    const Qt::WindowFlags f = d->windowFlags();
    return !(f & Qt::FramelessWindowHint) && (f & Qt::WindowCloseButtonHint);
  };
  for (int mode : {5, 6, 7}) {
    SCOPED_TRACE(mode);
    if (mode == 5) d->OpenFontColorPalette();
    if (mode == 6) d->OpenPaintColorPalette();
    if (mode == 7) d->OpenBorderPalette();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
    d->close();
    EXPECT_TRUE(framed());
  }
  d->ShowPointPalette();
  EXPECT_TRUE(framed());
  d->close();
}

TEST_F(TablePaletteTest, ColourPalettesWriteTheSelectedCells) {
  Range(0, 1, 0, 0);
  textui::TDotForm* d = textui::CreateDotForm();
  d->OpenFontColorPalette();
  EXPECT_EQ(text::DotFormMode, 5);
  EXPECT_TRUE(d->Image1->isVisible());
  QTest::mouseClick(d->Image1, Qt::LeftButton, {}, QPoint(136, 2));  // the last column stays in its row
  EXPECT_EQ(Cell(0, 0).FontColor, 7);
  EXPECT_EQ(Cell(1, 0).FontColor, 7);
  EXPECT_EQ(Cell(2, 0).FontColor, 0);
  EXPECT_EQ(TablePalette.TableFontColorIndex, 7);
  d->OpenPaintColorPalette();
  EXPECT_EQ(text::DotFormMode, 6);
  EXPECT_FALSE(d->Image1->isVisible());
  QTest::mouseClick(d->Image2, Qt::LeftButton, {}, QPoint(2, 2));  // "Black"
  EXPECT_EQ(Cell(0, 0).PaintColor, 0x010101);
  QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(50, 18));  // the no-colour strip
  EXPECT_EQ(Cell(0, 0).PaintColor, 0);
  EXPECT_EQ(TablePalette.TablePaintColor, 0);
  d->OpenBorderPalette();
  QTest::mouseClick(d->Image3, Qt::LeftButton, {}, QPoint(20, 58));
  EXPECT_EQ(TablePalette.BorderStyleCode, 5);
  d->BorderButton[14]->click();
  EXPECT_EQ(Cell(0, 0).BorderTop, 5);
  EXPECT_EQ(Cell(1, 0).BorderTop, 5);
  EXPECT_EQ(snapshots, 4);
  d->CloseTablePalettes();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(text::DotFormMode, 0);
}

TEST_F(TablePaletteTest, Names) {
  EXPECT_EQ(tables::PaletteColorName(0), "黒");
  EXPECT_EQ(tables::PaletteColorName(55), "青");
  EXPECT_EQ(tables::PaletteColor(55), tables::PaletteColor(13));
  EXPECT_EQ(tables::PaletteColorName(56), "");
  EXPECT_EQ(tables::PaletteColor(255), 0u);
  EXPECT_EQ(tables::WebPaletteColor(1), 0x010101u);
  EXPECT_EQ(tables::WebPaletteColor(0), 0u);
  EXPECT_EQ(tables::WebPaletteColor(141), 0u);
  EXPECT_EQ(tables::WebPaletteColorName(128), "Pink");
  EXPECT_EQ(tables::WebPaletteColor(128), 0xCBC0FFu);
  EXPECT_EQ(tables::WebPaletteColorName(141), "");
  EXPECT_EQ(tables::WebPaletteColorName(140), "Magenta");
}

TEST_F(TablePaletteTest, FormulaKeypad) {
  QPlainTextEdit memo;
  textui::TDotForm* d = textui::CreateDotForm();
  d->SetFormulaMemo(&memo);
  d->OpenFormulaKeypad();
  EXPECT_EQ(text::DotFormMode, 10);
  // Borderless under the editor: the window manager is asked for no title
  // bar (a title hint would win over the frameless one on X11).
  EXPECT_TRUE(d->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowTitleHint));
  auto type = [&](const QString& start) {
    memo.setPlainText(start);
    QTextCursor c = memo.textCursor();
    c.movePosition(QTextCursor::End);
    memo.setTextCursor(c);
  };
  type(QStringLiteral("=1+"));
  d->ListBox1Click(13);  // SIN
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("=1+SIN()"));
  EXPECT_EQ(memo.textCursor().position(), 7);
  type(QStringLiteral("=1+"));
  d->ListBox1Click(9);  // PAI
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("=1+PAI"));
  EXPECT_EQ(memo.textCursor().position(), 6);
  type(QStringLiteral("="));
  for (QToolButton* k : d->KeyButton)
    if (k->text() == QString::fromUtf8("÷") || k->text() == QStringLiteral("7")) k->click();
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("=7/"));
  type(QStringLiteral("="));
  d->FormulaBackspace();
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("="));
  type(QStringLiteral("=12"));
  d->FormulaBackspace();
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("=1"));
  d->SetFormulaMemo(nullptr);
  d->close();
  // Put away, the palette is its own titled window again.
  EXPECT_FALSE(d->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowTitleHint));
}

// The palette window serves the Excel import as its progress view first;
// the keypad shown after it keeps its own size, however long the caption
// the progress left on the (now frameless) window.
TEST_F(TablePaletteTest, TheKeypadAfterAProgressViewKeepsItsSize) {
  QPlainTextEdit memo;
  textui::TDotForm* d = textui::CreateDotForm();
  d->SetFormulaMemo(&memo);
  d->BeginProgress(QString::fromUtf8("Excel Sheetの読込中です、しばらくお待ちください"), QStringLiteral("Book"), true);
  d->StepProgress(50);
  d->EndProgress();
  d->OpenFormulaKeypad();
  QCoreApplication::processEvents();
  EXPECT_EQ(d->size(), QSize(148, 102));
  EXPECT_EQ(d->minimumSize(), QSize(148, 102));
  d->SetFormulaMemo(nullptr);
  d->close();
}

TEST_F(TablePaletteTest, TheSheetShowsThePaintClicked) {
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_NE(w, nullptr);
  sheets::Doc(1).FileOpen = true;
  w->setGeometry(0, 0, 640, 480);
  w->show();
  QCoreApplication::processEvents();
  block::TargetCanvases.Sheet[1] = sheetCanvas;
  SetZoom(10);
  sheets::View(1).ClientWidth = w->width();
  sheets::View(1).ClientHeight = w->height();
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = 1000;
  e.Y1 = 1000;
  e.Param1 = 4 * 100000 + 4;
  e.Param2 = 0;
  e.Param4 = 80301;
  freedata::FreeDataStore.ElementCount[1] = 2;
  Range(0, 1, 0, 0);
  auto redOnScreen = [w] {
    const QImage img = w->screen()->grabWindow(w->window()->winId()).toImage();
    int n = 0;
    for (int y = 100; y < 150 && y < img.height(); ++y)
      for (int x = 100; x < 300 && x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
      }
    return n;
  };
  sheets::RepaintSurface(1);
  QTest::qWait(30);
  const int before = redOnScreen();
  textui::TDotForm* d = textui::CreateDotForm();
  d->OpenPaintColorPalette();
  // Swatch 12, "Red", in the first row.
  QTest::mouseClick(d->Image2, Qt::LeftButton, {}, QPoint(11 * 13 + 5, 5));
  // The repaint reaches the screen through the event loop; a slow build
  // (the sanitizers) needs more than one short wait.
  int after = 0;
  for (int i = 0; i < 100 && (after = redOnScreen()) <= 2000; ++i) QTest::qWait(20);
  EXPECT_EQ(Cell(0, 0).PaintColor, 0x0000FF);
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 2000);  // two cells of 100 x 50 pixels, less their grid lines
  d->close();
  w->hide();
}

}  // namespace
}  // namespace texttest
