// Printing and the print view after parts were placed through the parts
// box in this session: the page and the view are those of the same drawing
// saved and opened in a fresh program. A part picked for free placement
// and then given up leaves no white masks on the sheet.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/document/close_document.h"
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "block/ui/parts_box.h"
#include "free/input/free_input.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "print/job/print_hooks.h"
#include "print/ui/print_view.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/print_view_picture.h"
#include "support/screen_grab.h"

namespace {

// Set by the test that starts a fresh program: the drawing it opens and
// prints, and the folder the page and the view go to.
constexpr char kFreshDrawing[] = "KORVAL2_TEST_FRESH_DRAWING";
constexpr char kFreshOut[] = "KORVAL2_TEST_FRESH_OUT";

// "BLOCK MODEの印刷色" 全て黒色にする: a white mask prints black, so a
// mask that should not be there shows.
struct BlockPrintBlack {
  BlockPrintBlack() : keep(app::Environment.BMPCM) { app::Environment.BMPCM = 1; }
  ~BlockPrintBlack() { app::Environment.BMPCM = keep; }
  int keep;
};

QImage Raster(const QString& pdf, const QString& prefix) {
  QProcess ras;
  ras.start(QStringLiteral("pdftoppm"),
            {"-r", "100", "-f", "1", "-l", "1", "-gray", "-png", "-singlefile", pdf, prefix});
  if (!ras.waitForFinished(60000)) return {};
  return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

int Dark(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.valid(x, y) && qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

class PlacedParts : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    // Each test starts with no drawing open.
    for (int s = 1; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen) app::CloseDocument(s);
    app::Windows.Form1->FormShow({"korval2"});
    screentest::Settle();
    box = qobject_cast<block::TForm2*>(app::Windows.Form2);
    ASSERT_NE(box, nullptr);
    box->show();
  }
  void TearDown() override {
    // A placement left pending is given up, as Escape does.
    for (int s = 1; s <= 4; ++s) freeinput::CancelFreeModeOperation(s);
    block::CancelBlockTools();
    printjob::Hook.PrintDialog = nullptr;
    printjob::Hook.AskPdfFile = nullptr;
    OpenDrawingFixture::TearDown();
  }
  // The first sheet window at a size of its own, in front.
  sheets::TActForm* Sheet() {
    sheets::TActForm* w = sheets::SheetForm(1);
    w->setGeometry(200, 0, 900, 700);
    w->show();
    screentest::Settle();
    return w;
  }
  QAction* Item(const char* name) {
    app::Windows.Form1->ToolButton33MouseMove();
    return app::Windows.Form1->Item(QString::fromLatin1(name));
  }
  // A part of the parts box as the user picks it: group, page, cell.
  void Pick(int group, int page, int column, int row) {
    QTest::mouseClick(box->CategoryButton[static_cast<size_t>(group)], Qt::LeftButton);
    QTest::mouseClick(box->PageButton[static_cast<size_t>(page)], Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 22 * column + 10, 152 + 22 * row + 10));
    screentest::Settle();
  }
  static QPoint CellPoint(int column, int row, int dx, int dy) {
    const sheets::SheetView& v = sheets::View(1);
    return {(column - v.ScrollColumn) * v.BlockPixels - v.OriginFracX + dx,
            (row - v.ScrollRow) * v.BlockPixels - v.OriginFracY + dy};
  }
  static void Move(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
  }
  // The pointer comes over the sheet, then a click in the cell's middle.
  static void ClickCell(sheets::TActForm* w, int column, int row) {
    const int half = sheets::View(1).BlockPixels / 2;
    Move(w, CellPoint(column, row, 2, 2));
    Move(w, CellPoint(column, row, half, half));
    QTest::mouseClick(w, Qt::LeftButton, {}, CellPoint(column, row, half, half));
    screentest::Settle();
  }
  // File > 印刷, or the tool button 現在のSHEETを印刷, with no printer:
  // the page goes into the PDF named.
  void PrintToPdf(const QString& pdf, bool toolButton = false) {
    printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, false}; };
    printjob::Hook.AskPdfFile = [pdf] { return pdf; };
    if (toolButton)
      QTest::mouseClick(app::Windows.Form1->findChild<QToolButton*>(QStringLiteral("PrintToolButton")), Qt::LeftButton);
    else
      Item("PrintItem")->trigger();
    screentest::Settle();
  }
  // File > 印刷プレビュー: the page the view shows (and the view shows its
  // page), then 閉じる.
  QImage PrintView() {
    QImage shown;
    QTimer::singleShot(0, [&] {
      printui::TPrnViewForm* v = printui::PrintView();
      screentest::Settle();
      shown = v->Picture();
      EXPECT_TRUE(screentest::ShowsOwnImage(v, shown));
      v->SpeedButton1->click();
    });
    Item("PrintPreView")->trigger();
    screentest::Settle();
    return shown;
  }

  // The same at the view's largest zoom.
  QImage LargestPrintView() {
    return screentest::PrintViewPicture([this] { Item("PrintPreView")->trigger(); });
  }

  block::TForm2* box = nullptr;
};

// The drawing as the user places it: from group A the disconnector and
// the LBS, from group C the first part (配電盤) and the eight parts of row 3
// (circles and boxes), then block text typed through the input method. It
// is printed and viewed, saved, and printed (its sheet alone, from the tool
// button) and viewed again while the next part picked for free placement
// follows the mouse; a fresh program prints and views the saved drawing.
TEST_F(PlacedParts, PaperAndPrintViewAreThoseOfTheDrawingOpenedInAFreshProgram) {
  const BlockPrintBlack black;
  files::NewDocument();
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  sheets::CurrentSurface() = 1;
  sheets::TActForm* w = Sheet();
  Pick(1, 1, 0, 0);
  ClickCell(w, 2, 2);
  Pick(1, 1, 2, 0);
  ClickCell(w, 4, 2);
  Pick(3, 1, 0, 0);
  ClickCell(w, 3, 5);
  for (int k = 0; k < 8; ++k) {
    Pick(3, 1, k, 2);
    ClickCell(w, 2 + 2 * k, 8);
  }
  ASSERT_EQ(block::BlockGrid().Cell(1, block::BlockMode.CurrentBlockLevel, 2, 2).Part, 1);
  QTest::mouseClick(box->MojiButton, Qt::LeftButton);
  QTest::mouseClick(w, Qt::LeftButton, {}, CellPoint(6, 2, 1, 1));
  QInputMethodEvent typed;
  typed.setCommitString(QString::fromUtf8("電灯盤"));
  QApplication::sendEvent(w, &typed);
  screentest::Settle();
  ASSERT_EQ(block::BlockGrid().Text(1, 6, 2)[0], sjis::FromUtf8("電")[0]);

  PrintToPdf(scratch + "/placed.pdf");
  const QImage view = PrintView();
  choice = scratch + "/placed.kv2";
  files::SaveDocumentAs();
  ASSERT_TRUE(QFile::exists(scratch + "/placed.kv2"));
  Pick(3, 1, 1, 2);
  Move(w, CellPoint(20, 12, 5, 5));
  screentest::Settle();
  PrintToPdf(scratch + "/pending.pdf", true);
  const QImage pendingView = PrintView();

  const QString out = scratch + "/fresh";
  QDir().mkpath(out);
  QProcess fresh;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kFreshDrawing), scratch + "/placed.kv2");
  env.insert(QString::fromLatin1(kFreshOut), out);
  fresh.setProcessEnvironment(env);
  fresh.setProcessChannelMode(QProcess::MergedChannels);
  fresh.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=PlacedParts.FreshProgramPrintsTheOpenedDrawing")});
  ASSERT_TRUE(fresh.waitForFinished(300000));
  const QString log = QString::fromLocal8Bit(fresh.readAll());
  ASSERT_TRUE(log.contains(QStringLiteral("[       OK ] PlacedParts.FreshProgramPrintsTheOpenedDrawing")))
      << log.toStdString();
  const QImage expected = Raster(out + "/page.pdf", out + "/page");
  const QImage expectedView = QImage(out + "/view.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull());
  ASSERT_FALSE(expectedView.isNull());
  // The board's inside is paper: its outline only.
  const QRect inside(133, 214, 9, 5);  // the middle of cell (3, 5) at 100 dpi
  EXPECT_EQ(Dark(expected, inside), 0);

  for (const char* name : {"placed", "pending"}) {
    SCOPED_TRACE(name);
    const QImage page = Raster(scratch + "/" + name + ".pdf", scratch + "/" + name);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(Dark(page, inside), 0);
    const screentest::Diff paper = screentest::Compare(page, expected);
    EXPECT_EQ(paper.count, 0) << "paper: " << paper.Describe();
    const screentest::Diff shown = screentest::Compare(std::string(name) == "placed" ? view : pendingView, expectedView);
    EXPECT_EQ(shown.count, 0) << "print view: " << shown.Describe();
  }
}

// Run by the test above in a program of its own: opens the saved drawing
// and prints it, and keeps the page and the print view.
TEST_F(PlacedParts, FreshProgramPrintsTheOpenedDrawing) {
  const QString drawing = qEnvironmentVariable(kFreshDrawing), out = qEnvironmentVariable(kFreshOut);
  if (drawing.isEmpty() || out.isEmpty()) GTEST_SKIP() << "runs in the program that the placing test starts";
  const BlockPrintBlack black;
  Open(drawing);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  sheets::CurrentSurface() = 1;
  Sheet();
  PrintToPdf(out + "/page.pdf");
  ASSERT_TRUE(QFile::exists(out + "/page.pdf"));
  ASSERT_TRUE(PrintView().save(out + "/view.png"));
}

// A free placement picked and then given up for another part: the parts
// drawn afterwards paint no white masks. The disconnector drawn over the
// LBS (levels 1 and 0 of one cell) hides none of the LBS; a mask along its
// wire would cut the LBS's circle and blade.
TEST_F(PlacedParts, APickForFreePlacementGivenUpLeavesNoMasksOnTheSheet) {
  files::NewDocument();
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  sheets::CurrentSurface() = 1;
  sheets::TActForm* w = Sheet();
  Pick(3, 1, 0, 0);  // 配電盤, placed freely
  ASSERT_EQ(block::PartsBox.CurrentPart, 1601);
  Pick(1, 1, 4, 0);  // then a part of group A instead

  const sheets::SheetView& v = sheets::View(1);
  const QRect cell(CellPoint(3, 3, 0, 0), QSize(v.BlockPixels, v.BlockPixels));
  auto shown = [&] {
    block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
    w->update();
    return screentest::Shown(w);
  };
  block::BlockGrid().Cell(1, 0, 3, 3).Part = 3;
  const QImage lbs = shown();
  block::BlockGrid().Cell(1, 1, 3, 3).Part = 1;
  const QImage both = shown();
  int inked = 0, lost = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (qGray(lbs.pixel(x, y)) >= 128) continue;
      ++inked;
      if (qGray(both.pixel(x, y)) >= 128) ++lost;
    }
  EXPECT_GT(inked, 40);
  EXPECT_EQ(lost, 0);
}

// The print view draws a part with its own solid pen whatever the Free
// Mode element drawn before it left on the view: a dotted line drawn
// first (Free Mode before Block Mode, the setting's default) left its dot
// style to the part's circle, which showed pieces of it only.
TEST_F(PlacedParts, APartInThePrintViewIsSolidAfterADottedElement) {
  files::NewDocument();
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  sheets::CurrentSurface() = 1;
  Sheet();
  ASSERT_NE(app::Environment.KFB, 0);
  const freedata::FreeDataElement& range = freedata::FreeDataStore.At(1, 0);
  // 1609, a circle with its letter, two blocks inside the print range.
  const int column = range.X1 / 1200 + 3, row = range.Y1 / 1200 + 3;
  const QImage blank = LargestPrintView();
  block::BlockGrid().Cell(1, 0, column, row).Part = 1609;
  const QImage part = LargestPrintView();
  ASSERT_FALSE(part.isNull());
  // A dotted line well away from it, drawn before the parts.
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 1, e.Layer = 1, e.LineStyle = 2, e.WidthIndex = 2;
  e.X1 = range.X1 + 12000, e.X2 = range.X1 + 24000, e.Y1 = e.Y2 = range.Y1 + 12000;
  const QImage both = LargestPrintView();
  ASSERT_EQ(both.size(), part.size());
  ASSERT_EQ(blank.size(), part.size());
  // The part in the view (what it adds to the blank page), and what
  // changed inside its box.
  QRect box;
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x)
      if (part.pixel(x, y) != blank.pixel(x, y)) box |= QRect(x, y, 1, 1);
  ASSERT_FALSE(box.isEmpty());
  box.adjust(-2, -2, 2, 2);
  int inked = 0, changed = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      inked += qGray(part.pixel(x, y)) < 128;
      changed += part.pixel(x, y) != both.pixel(x, y);
    }
  EXPECT_GT(inked, 30);
  EXPECT_EQ(changed, 0);
  block::BlockGrid().Cell(1, 0, column, row).Part = 0;
}

}  // namespace
