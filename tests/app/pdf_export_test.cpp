// The PDF commands of the main window driven as a user does: the tool
// button and the file-utility menu, the save dialog answered, the files
// read back by qpdf.
#include "app/document/pdf_export.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_settings.h"
#include "exchange/pdf/pdf_sheet.h"
#include "model/element_store.h"
#include "model/text_table.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "sheets/long_lived_windows.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "sheets/view_math.h"
#include "text/ui/dot_form.h"
#include "support/open_drawing_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <charconv>
#include <regex>

namespace {

int Pages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), path});
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << "qpdf is not installed";
    return -1;
  }
  p.waitForFinished(60000);
  return p.exitCode() == 0 ? p.readAllStandardOutput().trimmed().toInt() : -1;
}

int Check(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  if (!p.waitForStarted(10000)) return -1;
  p.waitForFinished(60000);
  return p.exitCode();
}

// Writes the tab index of the loaded sheet as a text, so each page says
// which sheet it came from; fails on the sheet named "Sheet2" when asked.
bool g_failSecond = false;
void NamedConverter(int window, int pass) {
  if (pass != 2) return;
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  if (g_failSecond && d.SheetTabIndex == 1) throw std::runtime_error("failed");
  pdf::Pdf.Content += "BT\n/F0 12.00 Tf\n1 0 0 1 50.00 700.00 Tm\n(page" + std::to_string(d.SheetTabIndex) +
                      ") Tj\nET\n";
}

class PdfCommands : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages << r.text;
      return plat::MbAnswer::Ok;
    });
    files::SetFileDialogResponder([this](const files::FileDialogRequest& r) {
      titles << r.title;
      names << r.fileName;
      files::FileDialogResult out;
      if (choice.isEmpty()) return out;
      out.accepted = true;
      out.files = {choice};
      return out;
    });
    files::NewDocument();
    g_failSecond = false;
  }
  void TearDown() override {
    pdf::PdfEmitSheetContent = nullptr;
    pdf::ChooseExportFolder = nullptr;
    OpenDrawingFixture::TearDown();
  }
  void Trigger(const char* name) {
    if (QAction* a = app::Windows.Form1->findChild<QAction*>(QString::fromLatin1(name))) a->trigger();
    else if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) b->click();
    else ADD_FAILURE() << name << " not found";
  }
  QStringList messages, titles, names;
};

// The three commands run with the program's own converter: the page holds
// the sheet's elements (a line and a text here), read back by the readers.
TEST_F(PdfCommands, TheCommandsWriteTheSheetsElements) {
  pdf::InstallPdfSheetConverter();
  freedata::Store& st = freedata::FreeDataStore;
  const int first = st.ElementCount[1];
  freedata::FreeDataElement& line = st.At(1, st.ElementCount[1]++);
  line = freedata::BlankElement();
  line.Kind = 1, line.Layer = 1, line.WidthIndex = 4;
  line.X1 = st.At(1, 0).X1 + 1000, line.Y1 = st.At(1, 0).Y1 + 1000;
  line.X2 = line.X1 + 8000, line.Y2 = line.Y1;
  freedata::FreeDataElement& text = st.At(1, st.ElementCount[1]++);
  text = freedata::BlankElement();
  text.Kind = 51, text.Layer = 1;
  text.X1 = line.X1, text.Y1 = line.Y1 + 1000;
  text.Param1 = 4999, text.Param2 = 96, text.Param3 = 845, text.Param4 = 2;
  freedata::TextTable.At(4999, 1) = sjis::FromUtf8("配線図ABC");
  sheets::Doc(1).LayerVisible[1] = 1;
  messages.clear();
  choice = scratch + QStringLiteral("/elements.pdf");
  Trigger("PDFhozon");
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
  const QString out = scratch + QStringLiteral("/elements.pdf");
  ASSERT_TRUE(QFileInfo::exists(out));
  EXPECT_EQ(Check(out), 0);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), out, QStringLiteral("-")});
  p.waitForFinished(60000);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("配線図ABC")));
  // The line: ink along its page row, 1000 units (23.6 pt) in from the margin.
  QProcess r;
  const QString png = scratch + QStringLiteral("/elements");
  r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), out, png});
  r.waitForFinished(60000);
  const QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  const double ratio = sheets::Doc(1).PrintRatio / 100.0;
  const int y = static_cast<int>(18 + 1000 * pdf::kPdfUnit * ratio), x = static_cast<int>(18 + 5000 * pdf::kPdfUnit * ratio);
  bool ink = false;
  for (int dy = -1; dy <= 1; ++dy) ink = ink || qGray(page.pixel(x, y + dy)) < 128;
  EXPECT_TRUE(ink) << "no line at " << x << "," << y;
  // Every command now runs: none says it is not available.
  pdf::ChooseExportFolder = [&](int, QString& folder) {
    folder = scratch;
    return true;
  };
  for (const char* c : {"PDF1", "SHEETPDF1"}) {
    messages.clear();
    choice = scratch + QStringLiteral("/all_") + QString::fromLatin1(c) + QStringLiteral(".pdf");
    Trigger(c);
    for (const QString& m : messages) EXPECT_FALSE(m.contains(QStringLiteral("まだ使えません"))) << c;
  }
  st.ElementCount[1] = first;
}

// The uncompressed content of a file, as qpdf writes it out.
std::string Uncompressed(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), path,
                                   QStringLiteral("-")});
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// A number the file writes, read whatever the locale.
double Number(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Lines that stand for 1,000 mm and 40,000 mm on a 1:100 sheet, exported by
// the tool button onto A3, measure 10 and 400 mm on the page: in the points
// the file writes and in the raster a reader makes of it.
TEST_F(PdfCommands, AScaleDrawingMeasuresTrueOnThePage) {
  pdf::InstallPdfSheetConverter();
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PaperCode = 8, d.Orientation = 2, d.PrintRatio = 100;
  d.ScaleNumerator = 1, d.ScaleDenominator = 100;
  d.LayerVisible[1] = 1;
  freedata::Store& st = freedata::FreeDataStore;
  const int first = st.ElementCount[1];
  const int ox = st.At(1, 0).X1, oy = st.At(1, 0).Y1;
  constexpr double kMm = 72 / 25.4;  // points
  const struct {
    double drawnMm, pageMm;
  } cases[] = {{1000, 10}, {40000, 400}};
  std::vector<int> rows;
  for (const auto& c : cases) {
    freedata::FreeDataElement& line = st.At(1, st.ElementCount[1]++);
    line = freedata::BlankElement();
    line.Kind = 1, line.Layer = 1, line.WidthIndex = 4;
    line.X1 = ox + 1200, line.Y1 = oy + 2400 + 2400 * static_cast<int>(rows.size());
    line.X2 = line.X1 + static_cast<int>(c.drawnMm * 1.2), line.Y2 = line.Y1;
    double readout = 0;
    ASSERT_TRUE(sheets::ScaledReadout(line.X2, line.X1, d.ScaleNumerator, d.ScaleDenominator, readout));
    ASSERT_DOUBLE_EQ(readout, c.drawnMm);
    rows.push_back(line.Y1 - oy);
  }
  const QString out = scratch + QStringLiteral("/scale.pdf");
  choice = out;
  Trigger("PDFhozon");
  ASSERT_EQ(Check(out), 0);
  const double pageHeight = 297 * kMm;
  // The segments the file draws: "x y m" and "x y l" on one row.
  const std::string content = Uncompressed(out);
  const std::regex segment(R"(([0-9.]+) ([0-9.]+) m\n([0-9.]+) ([0-9.]+) l\n)");
  for (size_t i = 0; i < std::size(cases); ++i) {
    // 18 points below the paper's top is the print range's corner.
    const double y = pageHeight - 18 - rows[i] / 120.0 * kMm;
    double length = -1;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), segment); it != std::sregex_iterator(); ++it) {
      const double y1 = Number((*it)[2]), y2 = Number((*it)[4]);
      if (std::abs(y1 - y) < 1.5 && std::abs(y2 - y) < 1.5) length = Number((*it)[3]) - Number((*it)[1]);
    }
    EXPECT_NEAR(length / kMm, cases[i].pageMm, 0.05) << cases[i].drawnMm << " mm in the file's points";
  }
  // The raster at 1200 dpi: the ink along each line's row.
  constexpr int kDpi = 1200;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int row = static_cast<int>((18 / kMm + rows[i] / 120.0) / 25.4 * kDpi);
    const QString png = scratch + QStringLiteral("/scale%1").arg(i);
    QProcess r;
    r.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"), QString::number(row - 12),
             QStringLiteral("-W"), QString::number(static_cast<int>(420 * kDpi / 25.4) + 1), QStringLiteral("-H"), QStringLiteral("25"),
             QStringLiteral("-singlefile"), out, png});
    r.waitForFinished(60000);
    const QImage strip(png + QStringLiteral(".png"));
    ASSERT_FALSE(strip.isNull());
    int left = strip.width(), right = -1;
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x)
        if (qGray(strip.pixel(x, y)) < 128) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, left) << "no ink on the row of line " << i;
    EXPECT_NEAR((right - left + 1) * 25.4 / kDpi, cases[i].pageMm, 0.05) << cases[i].drawnMm << " mm in the raster";
  }
  st.ElementCount[1] = first;
}

// A second new drawing closed by its close box: the tool button exports
// the drawing still open, offering its sheet's name, where it once did
// nothing and said nothing (the closed window stayed the current one).
TEST_F(PdfCommands, AfterAWindowIsClosedTheButtonExportsTheDrawingStillOpen) {
  pdf::PdfEmitSheetContent = NamedConverter;
  files::NewDocument();
  screentest::Settle();
  ASSERT_TRUE(sheets::Doc(2).FileOpen);
  ASSERT_EQ(sheets::Surfaces.CurrentSurface, 2);
  ASSERT_TRUE(app::SheetWindow(2));
  app::SheetWindow(2)->close();
  screentest::Settle();
  ASSERT_FALSE(sheets::Doc(2).FileOpen);
  EXPECT_EQ(sheets::Surfaces.CurrentSurface, 1);
  const QString out = scratch + QStringLiteral("/after_close.pdf");
  choice = out;
  Trigger("PDFhozon");
  ASSERT_EQ(titles.size(), 1) << "no save dialog";
  EXPECT_EQ(names.value(0), QStringLiteral("Sheet1"));
  EXPECT_EQ(Check(out), 0);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
}

// The export's progress display: the converter gives the bar the element
// count less one as its maximum and moves it along the sheet in many steps,
// letting events run while it stands partway, so a long export shows its
// progress and the windows keep repainting.
TEST_F(PdfCommands, TheBarMovesAlongTheSheetWhileItIsConverted) {
  pdf::InstallPdfSheetConverter();
  freedata::Store& st = freedata::FreeDataStore;
  const int first = st.ElementCount[1];
  for (int i = 0; i < 400; ++i) {
    freedata::FreeDataElement& line = st.At(1, st.ElementCount[1]++);
    line = freedata::BlankElement();
    line.Kind = 1, line.Layer = 1, line.WidthIndex = 4;
    line.X1 = st.At(1, 0).X1 + 1000 + 20 * i, line.Y1 = st.At(1, 0).Y1 + 1000;
    line.X2 = line.X1, line.Y2 = line.Y1 + 3000;
  }
  sheets::Doc(1).LayerVisible[1] = 1;
  const int count = st.ElementCount[1];
  QProgressBar* bar = textui::CreateDotForm()->ProgressBar1;
  std::vector<int> values;
  int maximum = 0;
  const QMetaObject::Connection moved = QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
    values.push_back(v);
    maximum = std::max(maximum, bar->maximum());
  });
  // Runs whenever events do: notes a bar standing partway.
  int partway = 0;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (bar->value() > 0 && bar->value() < bar->maximum()) ++partway;
  });
  tick.start();
  choice = scratch + QStringLiteral("/progress.pdf");
  Trigger("PDFhozon");
  tick.stop();
  QObject::disconnect(moved);
  EXPECT_EQ(Check(scratch + QStringLiteral("/progress.pdf")), 0);
  EXPECT_EQ(maximum, count - 1);
  const int reached = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  EXPECT_GT(reached, (count - 1) * 9 / 10) << "the bar stopped short";
  EXPECT_GE(std::count_if(values.begin(), values.end(), [](int v) { return v > 0; }), 50) << "too few steps";
  EXPECT_GT(partway, 10) << "events did not run while the sheet was converted";
  st.ElementCount[1] = first;
}

TEST_F(PdfCommands, TheLoadedSheetBecomesOneFileByTheExtensionRule) {
  pdf::PdfEmitSheetContent = NamedConverter;
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"plan.PDF", "plan.pdf"}, {"plan2", "plan2.pdf"}, {"plan3.Pdf", "plan3.Pdf.pdf"}};
  for (const auto& c : cases) {
    choice = scratch + QStringLiteral("/") + QString::fromLatin1(c.chosen);
    Trigger("PDFhozon");
    const QString out = scratch + QStringLiteral("/") + QString::fromLatin1(c.written);
    EXPECT_TRUE(QFileInfo::exists(out)) << c.written;
    EXPECT_EQ(Check(out), 0);
  }
  EXPECT_EQ(titles.value(0), QStringLiteral("名前をつけてこのSHEETをPDFファイルとして保存、全SHEETの一括保存は「ファイル」から"));
  EXPECT_EQ(names.value(0), QStringLiteral("Sheet1"));
  EXPECT_EQ(sjis::ToUnicode(pdf::PdfFolders.LastPdfFolder), scratch);
  // The work folder is refused; an existing file is replaced only when confirmed.
  messages.clear();
  choice = app::App.SurfaceWorkFolder[1] + QStringLiteral("/korval2/korvaltemp/x");
  Trigger("PDFhozon");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("指定したフォルダはKORVAL2の作業用フォルダですので")));
}

TEST_F(PdfCommands, AllSheetsMergedGiveOnePagePerSheetAndTheActiveSheetBack) {
  pdf::PdfEmitSheetContent = NamedConverter;
  ASSERT_EQ(sheets::SheetTabCount(1), 3);
  sheets::SwitchSheet(1, 1);
  choice = scratch + QStringLiteral("/all.PDF");
  Trigger("PDF1");
  const QString merged = scratch + QStringLiteral("/all.pdf");
  ASSERT_TRUE(QFileInfo::exists(merged)) << messages.join(QStringLiteral("|")).toStdString();
  EXPECT_EQ(Check(merged), 0);
  EXPECT_EQ(Pages(merged), 3);
  EXPECT_EQ(titles.value(0), QStringLiteral("全SHEETをPDFファイルに変換後統合して名前を付けて保存"));
  const QString work = app::App.SurfaceWorkFolder[1];
  for (const char* n : {"Sheet1.pdf", "Sheet2.pdf", "Sheet3.pdf"}) EXPECT_TRUE(QFileInfo::exists(work + "/" + n)) << n;
  EXPECT_EQ(testenv::ReadBytes(work + QStringLiteral("/pdfpdf.txt")), "Sheet1.pdf\r\nSheet2.pdf\r\nSheet3.pdf\r\n");
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 1);
  // Each page is its own sheet, in tab order.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {merged, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_LT(text.indexOf(QStringLiteral("page0")), text.indexOf(QStringLiteral("page1")));
  EXPECT_LT(text.indexOf(QStringLiteral("page1")), text.indexOf(QStringLiteral("page2")));
}

// Both exports of every sheet put the sheet window away while its sheets
// are read into it and written, and bring it back, showing its own sheet
// and still the current window, at the end.
TEST_F(PdfCommands, TheSheetWindowIsPutAwayWhileEverySheetIsWritten) {
  sheets::TActForm* window = sheets::SheetWindow(1);
  ASSERT_NE(window, nullptr);
  static std::vector<bool> shown;
  pdf::PdfEmitSheetContent = [](int w, int pass) {
    if (pass == 2) shown.push_back(sheets::SheetWindow(w)->isVisible());
  };
  const QString folder = testenv::ScratchDir(QStringLiteral("pdf-put-away"));
  pdf::ChooseExportFolder = [folder](int, QString& f) {
    f = folder;
    return true;
  };
  for (const char* command : {"PDF1", "SHEETPDF1"}) {
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    sheets::SwitchSheet(1, 2);
    shown.clear();
    choice = scratch + QStringLiteral("/away.pdf");
    Trigger(command);
    ASSERT_EQ(shown.size(), 3u) << command;
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_FALSE(shown[i]) << command << " sheet " << i;
    EXPECT_TRUE(window->isVisible()) << command;
    EXPECT_EQ(sheets::Surfaces.CurrentSurface, 1) << command;
    EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 2) << command;
  }
}

TEST_F(PdfCommands, AFailedSheetLeavesNoMergedFileAndIsNamed) {
  pdf::PdfEmitSheetContent = NamedConverter;
  g_failSecond = true;
  choice = scratch + QStringLiteral("/all.pdf");
  Trigger("PDF1");
  EXPECT_FALSE(QFileInfo::exists(scratch + QStringLiteral("/all.pdf")));
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().contains(QStringLiteral("Sheet2"))) << messages.last().toStdString();
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 0);
}

TEST_F(PdfCommands, OneFilePerSheetGoesToTheChosenFolder) {
  pdf::PdfEmitSheetContent = NamedConverter;
  const QString folder = testenv::ScratchDir(QStringLiteral("pdf-sheets"));
  pdf::ChooseExportFolder = [folder](int, QString& f) {
    f = folder;
    return true;
  };
  Trigger("SHEETPDF1");
  for (const char* n : {"Sheet1.pdf", "Sheet2.pdf", "Sheet3.pdf"}) {
    EXPECT_EQ(Check(folder + "/" + n), 0) << n;
    EXPECT_EQ(Pages(folder + "/" + n), 1);
  }
  EXPECT_TRUE(titles.isEmpty());
}

}  // namespace
