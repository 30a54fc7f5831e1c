#include "print_job_fixture.h"

#include "free/render/device_scale.h"
#include "platform/canvas.h"
#include "print/job/print_sheets.h"
#include "print/job/printer_setup.h"
#include "print/view/print_result.h"
#include "platform/recording_canvas.h"
#include "platform/sjis.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "support/test_env.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>

#include <stdexcept>

using namespace jobtest;

namespace {

class PrintJobTest : public PrintJobFixture {
 protected:
  // A sheet whose content tells which tab it is: one element (kind 1) and
  // the tab's letter as block text.
  void FillSheet(int index) {
    freedata::FreeDataStore.ElementCount[1] = 2;
    freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
    e = freedata::FreeDataElement{};
    e.Kind = 1;
    e.Layer = 1;
    SetBlockText(1, 0, 0, std::string(1, static_cast<char>('A' + index)));
  }

  struct Run {
    std::vector<int> stored, loaded, printed;
    std::vector<bool> progress;
  };
  // Installs hooks that record what the job asks of the windows.
  void Install(Run& run, plat::JobSettings settings, bool selection = false, bool accept = true,
               bool storeOk = true, int failLoadAt = -1) {
    printjob::PrintHooks& h = printjob::Hook;
    h.PrintDialog = [=](plat::PrintJob& job, bool) {
      job.Configure(settings);
      return printjob::PrintDialogResult{accept, selection};
    };
    h.StoreSheet = [&run, storeOk](int, int index) {
      run.stored.push_back(index);
      return storeOk;
    };
    h.LoadSheet = [this, &run, failLoadAt](int, int index) {
      run.loaded.push_back(index);
      if (index == failLoadAt) return false;
      FillSheet(index);
      return true;
    };
    h.DrawFreeElementPrinter = [&run](int, int) { run.printed.push_back(printjob::Job.OutputSheetIndex); };
    h.ShowProgress = [&run](bool on) { run.progress.push_back(on); };
  }
};

TEST_F(PrintJobTest, BothScalesTakeTheSmallerResolution) {
  // 10,000 sheet units are 83 1/3 mm: that many 25.4 mm inches of dots.
  struct Case {
    int dpiX, dpiY;
    double scale;
  } cases[] = {{600, 600, 1968.5039}, {1200, 600, 1968.5039}, {600, 1200, 1968.5039}, {300, 300, 984.2520}};
  for (const Case& c : cases) {
    printjob::MeasurePrinter(c.dpiX, c.dpiY);
    EXPECT_NEAR(sheets::Surfaces.PrinterScale, c.scale, 1e-4) << c.dpiX << "x" << c.dpiY;
    EXPECT_EQ(parts::PrintMapping.PrinterFactorX, sheets::Surfaces.PrinterScale);
    EXPECT_EQ(parts::PrintMapping.PrinterFactorY, sheets::Surfaces.PrinterScale);
    EXPECT_EQ(printjob::Job.PrinterDpi, std::min(c.dpiX, c.dpiY));
  }
  // A change of the ratio keeps the square scale of a 1200 x 600 printer.
  printjob::MeasurePrinter(1200, 600);
  EXPECT_EQ(printjob::ChangePrintRatio(1, "150"), 150);
  EXPECT_EQ(sheets::Doc(1).PrintRatio, 150);
  EXPECT_EQ(parts::PrintMapping.PrinterFactorX, parts::PrintMapping.PrinterFactorY);
}

TEST_F(PrintJobTest, RatioBoxRule) {
  struct Case {
    const char* text;
    int ratio;
  } cases[] = {{"100", 100}, {"0", 100}, {"-5", 1}, {"abc", 100}, {"", 100}, {"750", 750}, {" 42 ", 42}, {"12x", 100}};
  for (const Case& c : cases) EXPECT_EQ(printjob::RatioOfText(c.text), c.ratio) << c.text;
  EXPECT_EQ(printjob::StepPrintRatio(100, 1), 101);
  EXPECT_EQ(printjob::StepPrintRatio(500, 1), 500);
  EXPECT_EQ(printjob::StepPrintRatio(10, -1), 10);
  EXPECT_EQ(printjob::StepPrintRatio(750, 1), 500);
}

TEST_F(PrintJobTest, PrinterNameKeepsWholeCharactersWithinThirtyOneBytes) {
  EXPECT_EQ(printjob::KeptPrinterName("short"), "short");
  EXPECT_EQ(printjob::KeptPrinterName(std::string(40, 'p')), std::string(31, 'p'));
  // 30 bytes and a two-byte character: the character does not fit.
  EXPECT_EQ(printjob::KeptPrinterName(std::string(30, 'p') + "\x88\x9f"), std::string(30, 'p'));
}

TEST_F(PrintJobTest, PagesComeInSheetAndCopyOrder) {
  struct Case {
    int copies;
    bool collate, reverse;
    std::vector<int> printed;
  } cases[] = {
      {1, false, false, {0, 1, 2}},
      {1, false, true, {2, 1, 0}},
      {3, true, false, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
      {3, false, false, {0, 0, 0, 1, 1, 1, 2, 2, 2}},
      {2, false, true, {2, 2, 1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    app::Environment.KA[12] = c.reverse ? 1 : 0;
    sheets::Doc(1).SheetTabIndex = 1;
    Run run;
    plat::JobSettings js;
    js.copies = c.copies;
    js.collate = c.collate;
    Install(run, js);
    printjob::PrintItemClick();
    EXPECT_EQ(run.printed, c.printed) << c.copies << c.collate << c.reverse;
    EXPECT_EQ(plat::FakePrintedPages().size(), c.printed.size());
    // The edited sheet was stored first and is loaded again last.
    EXPECT_EQ(run.stored, std::vector<int>{1});
    ASSERT_FALSE(run.loaded.empty());
    EXPECT_EQ(run.loaded.back(), 1);
    EXPECT_FALSE(parts::Parts.PrintingInProgress);
  }
}

TEST_F(PrintJobTest, EveryWayOutRestoresTheEditedSheet) {
  struct Case {
    const char* what;
    bool accept, storeOk;
    int failLoadAt;
    std::vector<int> loaded;
    size_t pages;
  } cases[] = {
      {"cancel", false, true, -1, {}, 0},
      {"store fails", true, false, -1, {}, 0},
      {"second sheet fails", true, true, 1, {0, 1, 2}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    sheets::Doc(1).SheetTabIndex = 2;
    Run run;
    Install(run, plat::JobSettings{}, false, c.accept, c.storeOk, c.failLoadAt);
    printjob::PrintItemClick();
    EXPECT_EQ(run.loaded, c.loaded) << c.what;
    EXPECT_EQ(plat::FakePrintedPages().size(), c.pages) << c.what;
    EXPECT_EQ(sheets::CurrentSurface(), 1) << c.what;
    EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 2) << c.what;
    EXPECT_FALSE(parts::Parts.PrintingInProgress) << c.what;
    EXPECT_FALSE(printjob::Job.Running) << c.what;
    EXPECT_EQ(parts::TargetCanvases.Printer, nullptr) << c.what;
    // A progress window that was shown is closed again.
    if (!run.progress.empty()) {
      EXPECT_FALSE(run.progress.back()) << c.what;
    }
  }
}

TEST_F(PrintJobTest, SelectionWithoutChosenSheetsWarnsAndPrintsNothing) {
  Run run;
  Install(run, plat::JobSettings{}, true);
  printjob::Hook.PrintTabChosen = [](int, int) { return false; };
  printjob::PrintItemClick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("選択されたシートがありません。")));
  EXPECT_TRUE(run.stored.empty());
  EXPECT_TRUE(plat::FakePrintedPages().empty());
  // With the second tab chosen only that sheet prints.
  messages.clear();
  printjob::Hook.PrintTabChosen = [](int, int i) { return i == 1; };
  printjob::PrintItemClick();
  EXPECT_EQ(run.printed, std::vector<int>{1});
}

// The progress bar stands at the tab being printed among all the tabs of
// the window, in the order they are gone through, chosen or not.
TEST_F(PrintJobTest, ProgressCountsEveryTabPassed) {
  struct Case {
    bool reverse, selection;
    std::vector<int> positions;
  } cases[] = {
      {false, false, {1, 2, 3}},
      {true, false, {1, 2, 3}},
      {false, true, {2, 3}},  // tabs 2 and 3 chosen
      {true, true, {1, 2}},
  };
  for (const Case& c : cases) {
    SetUp();
    app::Environment.KA[12] = c.reverse ? 1 : 0;
    Run run;
    Install(run, plat::JobSettings{}, c.selection);
    printjob::Hook.PrintTabChosen = [](int, int i) { return i >= 1; };
    std::vector<int> positions;
    printjob::Hook.UpdateProgress = [&positions](int max, int position, const std::string&) {
      EXPECT_EQ(max, 3);
      positions.push_back(position);
    };
    printjob::PrintItemClick();
    EXPECT_EQ(positions, c.positions) << c.reverse << c.selection;
  }
}

TEST_F(PrintJobTest, ToolbarPrintUsesTheSheetInMemoryWithoutWorkFiles) {
  Run run;
  Install(run, plat::JobSettings{});
  bool asked = false;
  printjob::Hook.PrintDialog = [&](plat::PrintJob&, bool) {
    asked = true;
    return printjob::PrintDialogResult{true, true};
  };
  sheets::Doc(1).SheetTabIndex = 2;
  FillSheet(2);
  printjob::PrintToolButtonClick();
  EXPECT_FALSE(asked);
  EXPECT_TRUE(run.stored.empty());
  EXPECT_TRUE(run.loaded.empty());
  EXPECT_EQ(run.printed, std::vector<int>{2});
  EXPECT_FALSE(printjob::Job.PrintCurrentSheetOnly);
}

TEST_F(PrintJobTest, ElementThatCannotBeDrawnIsSkipped) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 6;
  for (int i = 1; i <= 5; ++i) {
    st.At(1, i) = freedata::FreeDataElement{};
    st.At(1, i).Kind = 1;
    st.At(1, i).Layer = 1;
  }
  st.At(1, 3).Layer = 248;   // auxiliary line
  st.At(1, 4).State = -1;    // deleted
  st.At(1, 5).Layer = 7;
  sheets::Doc(1).LayerVisible[7] = 0;
  std::vector<int> drawn;
  printjob::Hook.DrawFreeElementPrinter = [&](int i, int) {
    if (i == 1) throw std::runtime_error("missing image");
    drawn.push_back(i);
  };
  printjob::PrintToolButtonClick();
  EXPECT_EQ(drawn, std::vector<int>{2});
  EXPECT_EQ(plat::FakePrintedPages().size(), 1u);
}

// An empty sheet makes no page, and the user is told so (with no PDF made
// when printing into a file) instead of the run ending as if it had printed.
TEST_F(PrintJobTest, EmptySheetGivesNoPageAndSaysSoButOneCharacterPrints) {
  plat::UseFakePrinter(plat::PrinterDescription{});
  plat::UseVirtualPrinter(true);
  const QString pdf = testenv::ScratchDir("pdfempty") + "/empty.pdf";
  int asked = 0;
  printjob::Hook.AskPdfFile = [&] {
    ++asked;
    return pdf;
  };
  // The toolbar's sheet in memory: told at once, no file asked for.
  printjob::PrintToolButtonClick();
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("印刷するページがありません")));
  // Every sheet of the window empty: the named file is not made, and the message says so.
  Run run;
  Install(run, plat::JobSettings{});
  printjob::Hook.LoadSheet = [](int, int) { return true; };
  printjob::PrintItemClick();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(QFile::exists(pdf));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[1].contains(QString::fromUtf8("PDFファイルは作成されていません")));
  plat::UseVirtualPrinter(false);
  plat::UseFakePrinter(FakePrinter());
  SetBlockText(1, 0, 0, "X");
  printjob::PrintToolButtonClick();
  EXPECT_EQ(plat::FakePrintedPages().size(), 1u);
  EXPECT_EQ(messages.size(), 2u);
}

// The order of a page: with "Free Mode first" on, parts and block text lie
// over the elements; off, the elements cover them.
TEST_F(PrintJobTest, FreeModeFirstOptionDecidesWhatLiesOnTop) {
  for (int freeFirst : {1, 0}) {
    SetUp();
    app::Environment.KFB = freeFirst;
    SetBlockText(1, 0, 0, "MMMMM");
    freedata::FreeDataStore.ElementCount[1] = 2;
    freedata::FreeDataStore.At(1, 1).Kind = 3;
    freedata::FreeDataStore.At(1, 1).Layer = 1;
    printjob::Hook.DrawFreeElementPrinter = [](int, int) {
      gdi::Canvas* c = parts::TargetCanvases.Printer;
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      c->SetBrushColor(0x0000FF);
      c->SetPenColor(0x0000FF);
      c->Rectangle(0, 0, 400, 200);
    };
    printjob::PrintToolButtonClick();
    ASSERT_EQ(plat::FakePrintedPages().size(), 1u);
    const QImage& page = plat::FakePrintedPages()[0];
    // Five characters of 47 x 78 printer pixels at 100 % on a 600-dpi page.
    const int dark = DarkPixels(page, 0, 0, 240, 80);
    if (freeFirst) {
      EXPECT_GT(dark, 100) << "block text hidden under the element";
    } else {
      EXPECT_EQ(dark, 0) << "element drawn under the block text";
    }
  }
}

TEST_F(PrintJobTest, BlockTextMarksShiftTheCharacters) {
  // "@AB": the two letters half a character to the right of their boxes.
  SetBlockText(1, 0, 0, "@AB");
  freedata::FreeDataStore.ElementCount[1] = 1;
  printjob::PrintToolButtonClick();
  ASSERT_EQ(plat::FakePrintedPages().size(), 1u);
  const QImage& page = plat::FakePrintedPages()[0];
  // Character cell 47 px wide: A at 47 + 23 = 70, B at 117; nothing in the first half cell.
  EXPECT_EQ(DarkPixels(page, 0, 0, 60, 80), 0);
  EXPECT_GT(DarkPixels(page, 70, 0, 117, 80), 20);
  EXPECT_GT(DarkPixels(page, 117, 0, 164, 80), 20);
}

// Without a printer the run goes into one PDF: every page of the run, in
// order, checked by independent readers.
TEST_F(PrintJobTest, RunWithoutPrinterWritesAllPagesIntoOnePdf) {
  plat::UseFakePrinter(plat::PrinterDescription{});
  plat::UseVirtualPrinter(true);
  const QString dir = testenv::ScratchDir("pdfrun");
  const QString pdf = dir + "/out.pdf";
  Run run;
  Install(run, plat::JobSettings{});
  printjob::Hook.AskPdfFile = [&] { return pdf; };
  printjob::PrintItemClick();
  plat::UseVirtualPrinter(false);
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_FALSE(QFile::exists(pdf + ".part"));
  QProcess check;
  check.start("qpdf", {"--check", pdf});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
  QProcess info;
  info.start("pdfinfo", {pdf});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_NE(QString::fromUtf8(info.readAllStandardOutput()).indexOf(QRegularExpression("Pages:\\s+3\\b")), -1);
  // Page 2 at 600 dpi: the block text letter "B" in the first character
  // cell, at the corner of the printable area 18 points (150 dots) in.
  QProcess ras;
  ras.start("pdftoppm", {"-r", "600", "-f", "2", "-l", "2", "-x", "150", "-y", "150", "-W", "200", "-H", "100", "-gray",
                         "-png", pdf, dir + "/p"});
  ASSERT_TRUE(ras.waitForFinished(60000));
  QImage img(dir + "/p-2.png");
  ASSERT_FALSE(img.isNull());
  EXPECT_GT(DarkPixels(img, 0, 0, 47, 80), 20);
  EXPECT_EQ(DarkPixels(img, 60, 0, 200, 100), 0);
}

// A two-byte character of the block text is written whole over its two
// boxes, on paper and in the print view, as the sheet window shows it; a
// first half in a line's last box is left out.
TEST_F(PrintJobTest, TwoByteBlockTextIsWrittenWhole) {
  // The first line "電気" and half of "電" in its last box, the second "A".
  const std::string text = sjis::FromUtf8("電気") + "\x93" + "A";
  plat::UseFakePrinter(plat::PrinterDescription{});
  plat::UseVirtualPrinter(true);
  const QString dir = testenv::ScratchDir("twobyte");
  const QString pdf = dir + "/out.pdf";
  Run run;
  Install(run, plat::JobSettings{});
  printjob::Hook.LoadSheet = [&](int, int) {
    SetBlockText(1, 0, 0, text);
    return true;
  };
  printjob::Hook.AskPdfFile = [&] { return pdf; };
  printjob::PrintItemClick();
  plat::UseVirtualPrinter(false);
  QProcess read;
  read.start("pdftotext", {"-enc", "UTF-8", "-f", "1", "-l", "1", pdf, "-"});
  ASSERT_TRUE(read.waitForFinished(60000));
  QString words = QString::fromUtf8(read.readAllStandardOutput());
  words.remove(QRegularExpression("\\s"));
  EXPECT_EQ(words, QStringLiteral("電気A"));

  SetBlockText(1, 0, 0, text);
  gdi::RecordingCanvas view(800, 600);
  parts::TargetCanvases.PrintView = &view;
  printview::DrawPrintResult(1, view);
  parts::TargetCanvases.PrintView = nullptr;
  std::vector<std::string> written;
  for (const gdi::RecordedCall& call : view.Log().calls)
    if (call.name == "TextOut") written.push_back(call.text);
  EXPECT_EQ(written, (std::vector<std::string>{"\"電\"", "\"気\"", "\"A\""}));
}

// The print view maps its window's sheet from that window's print range,
// whichever window drew its paper outline last.
TEST_F(PrintJobTest, PrintViewMapsTheSheetFromItsOwnPrintRange) {
  sheets::Doc(2) = sheets::Doc(1);
  freedata::FreeDataStore.At(2, 0).X1 = 24000;
  freedata::FreeDataStore.At(2, 0).Y1 = 12000;
  SetBlockText(1, 0, 0, "A");
  const auto shown = [] {
    gdi::RecordingCanvas view(800, 600);
    parts::TargetCanvases.PrintView = &view;
    printview::ApplyPrinterSettingsToPreview(1);
    printview::DrawPrintResult(1, view);
    parts::TargetCanvases.PrintView = nullptr;
    for (const gdi::RecordedCall& call : view.Log().calls)
      if (call.name == "TextOut") return call.args;
    return std::vector<int>{};
  };
  block::DrawPaperOutline(1, 1);
  const std::vector<int> own = shown();
  ASSERT_FALSE(own.empty());
  block::DrawPaperOutline(2, 1);  // window 2 repainted last
  EXPECT_EQ(shown(), own);
}

// The layer overview of Free Mode layers, four panels, third page of
// group 3: layers 41 to 44, each element in the panel of its layer (hidden
// layers too), nothing of other layers or of the auxiliary-line layer; on a
// screen under 1000 pixels high the pages are drawn smaller.
TEST_F(PrintJobTest, LayerOverviewPutsEachLayerInItsPanel) {
  struct Case {
    int screenHeight;
    double g;
  } cases[] = {{1080, 1.0}, {1000, 1.0}, {900, 0.8}};
  for (const Case& c : cases) {
    SetUp();
    sheets::SurfaceDocument& d = sheets::Doc(1);
    d.PageWidth = 4960;
    d.PageHeight = 3508;
    d.LayerVisible[41] = 0;
    d.LayerName[42] = "wiring";
    const int layers[] = {41, 44, 45, 248, 42};
    freedata::FreeDataStore.ElementCount[1] = 6;
    for (int i = 1; i <= 5; ++i) {
      freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
      e = freedata::FreeDataElement{};
      e.Kind = 1;
      e.Layer = static_cast<uint8_t>(layers[i - 1]);
    }
    printview::PrintViewState& v = printview::View;
    v.OverviewActive = true;
    v.FreeModeLayers = true;
    v.PanelCount = 4;
    v.Page = 2;
    v.Group = 3;
    v.ScreenHeight = c.screenHeight;
    std::vector<std::vector<int>> drawn;  // element, page offset x and y
    printjob::Hook.DrawFreeElementPreview = [&drawn](int i, int) {
      drawn.push_back({i, parts::PrintMapping.PreviewOffsetX, parts::PrintMapping.PreviewOffsetY});
    };
    gdi::RecordingCanvas view(1000, 700);
    printview::DrawPrintResult(1, view);
    const int cw = (1000 - 25) / 2, ch = (700 - 80) / 2;
    EXPECT_EQ(drawn, (std::vector<std::vector<int>>{{1, 20, 65}, {2, 20 + cw, 65 + ch}, {5, 20 + cw, 65}}))
        << c.screenHeight;
    EXPECT_DOUBLE_EQ(v.PreviewFactor, 4960 * 2.4 / (10.0 * 1000 * c.g)) << c.screenHeight;
    std::vector<std::string> labels;
    for (const gdi::RecordedCall& call : view.Log().calls)
      if (call.name == "TextOut") labels.push_back(call.text);
    for (const char* want : {"\"9\"", "\"10\"", "\"11\"", "\"12\"", "\"wiring\""})
      EXPECT_NE(std::find(labels.begin(), labels.end(), want), labels.end()) << want;
  }
  printview::View = printview::PrintViewState{};
}

// The print view shows the page as it prints: a drawing that runs past the
// paper's edge stops there, the margin round the page stays grey and the
// page keeps its black edge.
TEST_F(PrintJobTest, PrintViewShowsNothingBeyondThePaper) {
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PageWidth = 4960;
  d.PageHeight = 3508;
  printview::View.PreviewFactor = 1.0;
  printview::View.ZoomState = 1;
  freedata::FreeDataStore.ElementCount[1] = 2;
  freedata::FreeDataStore.At(1, 1).Kind = 1;
  freedata::FreeDataStore.At(1, 1).Layer = 1;
  // A thick red band from left of the page to past its right and bottom.
  printjob::Hook.DrawFreeElementPreview = [](int, int) {
    gdi::Canvas* v = parts::TargetCanvases.PrintView;
    v->SetPenStyle(gdi::PenStyle::Null);
    v->SetBrushStyle(gdi::BrushStyle::Solid);
    v->SetBrushColor(0x0000FF);
    v->Rectangle(0, 200, v->Width(), 240);
    v->Rectangle(300, 0, 340, v->Height());
  };
  gdi::ImageCanvas view(600, 450, 0xFFFFFF);
  printview::DrawPrintResult(1, view);
  const QImage& img = view.Image();
  const int right = 10 + 496 - 1, bottom = 35 + 350 - 1;  // the page's far edges
  EXPECT_EQ(img.pixel(200, 220) & 0xFFFFFF, 0xFF0000u) << "inside the page";
  EXPECT_EQ(img.pixel(320, 300) & 0xFFFFFF, 0xFF0000u) << "inside the page";
  for (const QPoint p : {QPoint(5, 220), QPoint(right + 20, 220), QPoint(320, 20), QPoint(320, bottom + 20)})
    EXPECT_EQ(img.pixel(p) & 0xFFFFFF, 0xF0F0F0u) << p.x() << "," << p.y();
  // The edge lies round the paper; the paper's own first and last rows and
  // columns show what is printed there.
  for (const QPoint p : {QPoint(9, 220), QPoint(right + 1, 220), QPoint(320, 34), QPoint(320, bottom + 1)})
    EXPECT_EQ(img.pixel(p) & 0xFFFFFF, 0u) << "the page's edge at " << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(10, 220), QPoint(right, 220), QPoint(320, 35), QPoint(320, bottom)})
    EXPECT_EQ(img.pixel(p) & 0xFFFFFF, 0xFF0000u) << "the paper at " << p.x() << "," << p.y();
}

TEST_F(PrintJobTest, AbortedFileRunLeavesNoFile) {
  plat::UseFakePrinter(plat::PrinterDescription{});
  plat::UseVirtualPrinter(true);
  const QString pdf = testenv::ScratchDir("pdfabort") + "/out.pdf";
  {
    plat::PrintJob job;
    job.SetOutputFile(pdf);
    ASSERT_TRUE(job.BeginDoc());
    job.Canvas()->Rectangle(10, 10, 100, 100);
    job.EndDoc();
    ASSERT_TRUE(job.BeginDoc());
    job.Abort();
  }
  plat::UseVirtualPrinter(false);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(QFile::exists(pdf + ".part"));
}

// The page sizes a reader finds in a PDF, in points, page by page.
std::vector<QSizeF> PdfPageSizes(const QString& pdf, int pages) {
  QProcess info;
  info.start("pdfinfo", {"-f", "1", "-l", QString::number(pages), pdf});
  EXPECT_TRUE(info.waitForFinished(60000));
  std::vector<QSizeF> sizes;
  static const QRegularExpression re(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
  for (auto it = re.globalMatch(QString::fromUtf8(info.readAllStandardOutput())); it.hasNext();) {
    const auto m = it.next();
    sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return sizes;
}

// Each sheet brings its own paper and orientation (tab A on A3 landscape,
// B on A4 portrait, C on A4 landscape): every printed page takes the
// paper of its sheet, on a printer (one job a sheet) and in the file of a
// run without one (one page a sheet), never the first sheet's paper.
TEST_F(PrintJobTest, EverySheetPrintsOnItsOwnPaperAndOrientation) {
  const struct {
    int paper, orientation;
    double width, height;  // points
  } sheet[] = {{8, 2, 1190.55, 841.89}, {9, 1, 595.28, 841.89}, {9, 2, 841.89, 595.28}};
  for (bool toFile : {false, true}) {
    SetUp();
    if (toFile) {
      plat::UseFakePrinter(plat::PrinterDescription{});
      plat::UseVirtualPrinter(true);
    }
    const QString pdf = testenv::ScratchDir("ownpaper") + "/out.pdf";
    Run run;
    Install(run, plat::JobSettings{});
    // The dialog confirmed as it came: the edited sheet keeps its paper.
    printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, false}; };
    printjob::Hook.LoadSheet = [&](int, int index) {
      run.loaded.push_back(index);
      FillSheet(index);
      sheets::SurfaceDocument& d = sheets::Doc(1);
      d.PaperCode = sheet[index].paper, d.Orientation = sheet[index].orientation;
      plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
      return true;
    };
    printjob::Hook.AskPdfFile = [&] { return pdf; };
    sheets::Doc(1).PaperCode = sheet[0].paper, sheets::Doc(1).Orientation = sheet[0].orientation;
    FillSheet(0);
    printjob::PrintItemClick();
    plat::UseVirtualPrinter(false);
    if (toFile) {
      const std::vector<QSizeF> sizes = PdfPageSizes(pdf, 3);
      ASSERT_EQ(sizes.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(sizes[static_cast<size_t>(i)].width(), sheet[i].width, 0.5) << "file page " << i + 1;
        EXPECT_NEAR(sizes[static_cast<size_t>(i)].height(), sheet[i].height, 0.5) << "file page " << i + 1;
      }
    } else {
      const std::vector<QImage>& pages = plat::FakePrintedPages();
      ASSERT_EQ(pages.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        const plat::PagePlacement g = plat::PlacementOn(FakePrinter(), sheet[i].paper, sheet[i].orientation);
        EXPECT_EQ(pages[static_cast<size_t>(i)].width(), g.width) << "printer page " << i + 1;
        EXPECT_EQ(pages[static_cast<size_t>(i)].height(), g.height) << "printer page " << i + 1;
      }
    }
    // The edited sheet is back with its own paper.
    EXPECT_EQ(sheets::Doc(1).PaperCode, sheet[0].paper);
    EXPECT_EQ(sheets::Doc(1).Orientation, sheet[0].orientation);
  }
}

}  // namespace
