#include "print_job_fixture.h"

#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_sheet.h"
#include "files/sheet_data.h"
#include "platform/sjis.h"
#include "print/job/print_sheets.h"
#include "print/view/header_footer.h"
#include "support/test_env.h"
#include "exchange/pdf_fixture.h"

#include <QFile>
#include <QImageReader>

#include <climits>

using namespace jobtest;
using namespace printview;

namespace {

std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }

class HeaderFooterTest : public PrintJobFixture {
 protected:
  void SetUp() override {
    PrintJobFixture::SetUp();
    HeaderFooterClock = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); };
  }
  void TearDown() override {
    HeaderFooterClock = nullptr;
    PrintJobFixture::TearDown();
  }
};

TEST_F(HeaderFooterTest, FieldsTakeTheSheetBeingPrintedOrShown) {
  sheets::Doc(1).SheetTabs = {"A", "B", "C", "D", "E"};
  sheets::Doc(1).SheetTabIndex = 3;
  printjob::Job.OutputSheetIndex = 1;
  const std::string pages = Cp("＆[シート番号]/＆[総シート数]");
  EXPECT_EQ(ExpandHeaderFooterFields(pages, 6), "2/5");
  EXPECT_EQ(ExpandHeaderFooterFields(pages, 7), "4/5");
  EXPECT_EQ(ExpandHeaderFooterFields(Cp("＆[シート名] ＆[ファイル名]  \r\n"), 6), "B plan");
  EXPECT_EQ(ExpandHeaderFooterFields(Cp("＆[日付] ＆[時刻]"), 7), "2026/03/04 9:05:07");
  // The half-width form is no field; any other target leaves number and name empty.
  EXPECT_EQ(ExpandHeaderFooterFields("&[x]", 6), "&[x]");
  EXPECT_EQ(ExpandHeaderFooterFields(Cp("[＆[シート番号]]"), 0), "[]");
  sheets::Doc(1).FileOpen = false;
  EXPECT_EQ(ExpandHeaderFooterFields(pages, 6), "");
}

TEST_F(HeaderFooterTest, SlotPlacementTable) {
  // W 1000, C 500; lw 30, bw 40, h 20.
  struct Case {
    int slot, alignment, x;
  } cases[] = {
      {0, 0, 0},   {0, 1, 5},   {0, 2, 10},  {1, 0, 480}, {1, 1, 485},
      {1, 2, 490}, {2, 0, 960}, {2, 1, 965}, {2, 2, 968}, {5, 2, 968},
  };
  for (const Case& c : cases) EXPECT_EQ(SlotLineX(c.slot, c.alignment, 30, 40, 1000, 20), c.x) << c.slot << c.alignment;
  // Two lines of four and two half-width characters, h 20, c 0.
  HeaderFooterMetrics m{20, 0, 0};
  EXPECT_EQ(LineWidth("abcd", m), 40);
  EXPECT_EQ(LineWidth("ab", m), 20);
  EXPECT_EQ(LineWidth("", m), 10);
  EXPECT_EQ(LineWidth(Cp("あa"), m), 30);
  EXPECT_EQ(LineWidth("abcd", HeaderFooterMetrics{20, 0, 3}), 49);
  EXPECT_EQ(SlotLineX(0, 2, 20, 40, 1000, 20), 20);
}

TEST_F(HeaderFooterTest, MetricsFollowPitchCodes) {
  sheets::HeaderFooterData hf;  // size 700, line pitch 1, character pitch 2
  const HeaderFooterMetrics m = MetricsOf(hf, 19670);
  EXPECT_EQ(m.h, 82);
  EXPECT_EQ(m.g, -9);  // pitch 1 overlaps the lines
  EXPECT_EQ(m.c, 11);
  hf.LinePitch = 2;
  EXPECT_EQ(MetricsOf(hf, 19670).g, 0);
  hf.Size = 1;
  EXPECT_EQ(MetricsOf(hf, 19670).h, 1);
}

// Printed: the header at the top left, a three-line footer ending at the
// page bottom; blank slots print nothing.
TEST_F(HeaderFooterTest, HeaderAndFooterPrintAtThePageEdges) {
  sheets::HeaderFooterData& hf = sheets::Doc(1).HeaderFooter;
  hf.Text[0] = "TOP";
  hf.Text[1] = "   ";
  hf.Text[5] = "x\r\ny\r\nEND";
  hf.LinePitch = 2;
  SetBlockText(1, 40, 40, "Z");  // something to print, away from the edges
  printjob::PrintToolButtonClick();
  ASSERT_EQ(plat::FakePrintedPages().size(), 1u);
  const QImage& page = plat::FakePrintedPages()[0];
  const int W = page.width(), H = page.height();
  EXPECT_GT(DarkPixels(page, 0, 0, 150, 82), 50);
  EXPECT_EQ(DarkPixels(page, W / 2 - 200, 0, W / 2 + 200, 82), 0);
  // Footer right, alignment 2: lines end h div 10 before the edge, the last one at the bottom.
  EXPECT_GT(DarkPixels(page, W - 140, H - 82, W, H), 50);
  EXPECT_GT(DarkPixels(page, W - 60, H - 3 * 82, W, H - 2 * 82), 10);
  // "END" is 3 x 41 + 2 x 11 = 145 wide and ends 8 pixels before the edge.
  EXPECT_EQ(DarkPixels(page, W - 175, H - 82, W - 155, H), 0);
}

// The ink box of a picture's region (left, top, right, bottom; empty when
// nothing is dark there).
QRect InkBox(const QImage& img, const QRect& region) {
  int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
  for (int y = std::max(0, region.top()); y <= std::min(region.bottom(), img.height() - 1); ++y)
    for (int x = std::max(0, region.left()); x <= std::min(region.right(), img.width() - 1); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) >= 128 || qGreen(p) >= 128 || qBlue(p) >= 128) continue;
      l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    }
  return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// The six slots of an A4 landscape sheet, printed and exported as PDF at
// print ratios 100 and 15: the PDF's slots have the printed size and lie
// where the printer puts them, inside the page's margins of 18 points
// (the left and top ones 18 points in, the centre ones at the middle, the
// right and bottom ones 18 points in from their edge), and say what the
// paper says.
TEST_F(HeaderFooterTest, ThePdfPlacesHeadersAndFootersAsThePrinterDoes) {
  pdf::InstallPdfSheetConverter();
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PaperCode = 9;
  d.Orientation = 2;
  sheets::HeaderFooterData& hf = d.HeaderFooter;
  hf.FontCode = 96;
  hf.Text = {"LEFT", Cp("中央"), "RIGHT", Cp("左下"), "CENTRE", Cp("右下 ＆[シート番号]/＆[総シート数]")};
  SetBlockText(1, 40, 30, "Z");  // something to print, away from the edges
  const QString dir = testenv::ScratchDir("hf-pdf");
  for (int ratio : {100, 15}) {
    d.PrintRatio = ratio;
    plat::ClearFakePrintedPages();
    printjob::PrintToolButtonClick();
    ASSERT_EQ(plat::FakePrintedPages().size(), 1u);
    const QImage paper = plat::FakePrintedPages()[0];
    const QString path = dir + QStringLiteral("/hf%1.pdf").arg(ratio);
    ASSERT_TRUE(pdf::PdfWriteSheetFile(1, path).written);
    pdftest::ExpectQpdfClean(path);
    // One printer pixel a pixel of the page picture.
    const double pt = 235.3 / sheets::Surfaces.PrinterScale, margin = 18 / pt;
    ASSERT_EQ(pdftest::Run("pdftoppm", {"-r", QString::number(72 / pt, 'f', 4), "-aa", "no", "-gray", "-png", "-singlefile",
                                        path, dir + QStringLiteral("/page")}),
              0);
    // A page at the printer's resolution is larger than Qt reads by default.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const QImage page(dir + QStringLiteral("/page.png"));
    QImageReader::setAllocationLimit(limit);
    ASSERT_FALSE(page.isNull());
    for (int slot = 0; slot < 6; ++slot) {
      const int column = slot % 3;
      const bool footer = slot >= 3;
      auto region = [&](const QImage& img) {
        const int w = img.width(), h = img.height();
        return QRect(QPoint(column * w / 3, footer ? 3 * h / 4 : 0), QPoint((column + 1) * w / 3 - 1, footer ? h - 1 : h / 4));
      };
      const QRect printed = InkBox(paper, region(paper)), exported = InkBox(page, region(page));
      ASSERT_FALSE(printed.isNull()) << "slot " << slot;
      ASSERT_FALSE(exported.isNull()) << "slot " << slot << " at ratio " << ratio;
      const std::string where = "slot " + std::to_string(slot) + " at ratio " + std::to_string(ratio);
      EXPECT_NEAR(exported.height(), printed.height(), printed.height() / 6 + 2) << where;
      EXPECT_NEAR(exported.width(), printed.width(), printed.width() / 8 + 4) << where;
      // Left and centre columns by their left end, the right one by its right end.
      const double x = column == 0   ? exported.left() - (printed.left() + margin)
                       : column == 1 ? exported.center().x() - page.width() / 2.0 -
                                           (printed.center().x() - paper.width() / 2.0)
                                     : (page.width() - exported.right()) - (paper.width() - printed.right() + margin);
      const double y = footer ? (page.height() - exported.bottom()) - (paper.height() - printed.bottom() + margin)
                              : exported.top() - (printed.top() + margin);
      EXPECT_NEAR(x, 0, 12) << where;
      EXPECT_NEAR(y, 0, 12) << where;
    }
    std::string text;
    ASSERT_EQ(pdftest::Run("pdftotext", {"-layout", path, "-"}, &text), 0);
    for (const char* t : {"LEFT", "中央", "RIGHT", "左下", "CENTRE", "右下 1/3"})
      EXPECT_NE(text.find(t), std::string::npos) << t << " at ratio " << ratio << ":\n" << text;
  }
}

// Printed with no printer, into a file (600 dpi, 18 points in from each
// edge): every slot's word stands where a printer of the same resolution
// and margins puts it on its page, as long and as high, for each size,
// bold and italic. (A printer of another resolution lays the slots out in
// its own whole pixels, so that it differs from the file by their
// rounding; that is why both here are at 600 dpi.)
TEST_F(HeaderFooterTest, APrintedFileShowsTheSlotsAsAPrinterOfItsResolution) {
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PaperCode = 11;  // A5 portrait
  d.Orientation = 1;
  sheets::HeaderFooterData& hf = d.HeaderFooter;
  // The left slots after blanks, which step like characters.
  hf.Text = {"    KORVAL", "Rev3", "SHEET", "    PLAN", Cp("日本"), "Ab12"};
  SetBlockText(1, 10, 10, "Z");  // something to print, away from the edges
  const QString dir = testenv::ScratchDir("hf-file");
  constexpr int kDpi = 600;
  const int margin = plat::kPageMarginPoints * kDpi / 72;
  struct Case {
    int size, bold, italic;
  } cases[] = {{500, 0, 0}, {600, 1, 0}, {700, 0, 1}, {800, 1, 1}};
  for (const Case& c : cases) {
    const std::string what = "size " + std::to_string(c.size) + (c.bold ? " bold" : "") + (c.italic ? " italic" : "");
    hf.Size = c.size, hf.Bold = c.bold, hf.Italic = c.italic;
    // The printer's page, the sheet measured for it.
    plat::UseFakePrinter(FakePrinter(kDpi, kDpi, plat::kPageMarginPoints));
    sheets::Surfaces.PrinterScale = plat::PrinterScaleOf(kDpi);
    plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
    plat::ClearFakePrintedPages();
    printjob::PrintToolButtonClick();
    ASSERT_EQ(plat::FakePrintedPages().size(), 1u) << what;
    const QImage paper = plat::FakePrintedPages()[0];
    // The same sheet printed with no printer.
    const QString pdf = dir + QStringLiteral("/hf%1.pdf").arg(c.size);
    plat::UseFakePrinter(plat::PrinterDescription{});
    plat::UseVirtualPrinter(true);
    printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, false}; };
    printjob::Hook.AskPdfFile = [&] { return pdf; };
    printjob::PrintToolButtonClick();
    plat::UseVirtualPrinter(false);
    printjob::Hook = printjob::PrintHooks{};
    ASSERT_TRUE(QFile::exists(pdf)) << what;
    // Its printable area at the printer's resolution, a pixel a pixel.
    ASSERT_EQ(pdftest::Run("pdftoppm", {"-r", QString::number(kDpi), "-aa", "no", "-gray", "-png", "-singlefile", "-x",
                                        QString::number(margin), "-y", QString::number(margin), "-W",
                                        QString::number(paper.width()), "-H", QString::number(paper.height()), pdf,
                                        dir + QStringLiteral("/file")}),
              0);
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const QImage file(dir + QStringLiteral("/file.png"));
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(file.size(), paper.size()) << what;
    const int w = paper.width(), h = paper.height();
    for (int slot = 0; slot < 6; ++slot) {
      const int column = slot % 3;
      const QRect region(QPoint(column * w / 3, slot >= 3 ? 3 * h / 4 : 0), QPoint((column + 1) * w / 3 - 1, slot >= 3 ? h - 1 : h / 4));
      const QRect printed = InkBox(paper, region), filed = InkBox(file, region);
      const std::string where = what + ", slot " + std::to_string(slot);
      ASSERT_FALSE(printed.isNull()) << where;
      ASSERT_FALSE(filed.isNull()) << where;
      // A few pixels (0.15 mm) for the two rasterizers' edges.
      EXPECT_NEAR(filed.left(), printed.left(), 4) << where;
      EXPECT_NEAR(filed.right(), printed.right(), 4) << where;
      EXPECT_NEAR(filed.top(), printed.top(), 4) << where;
      EXPECT_NEAR(filed.bottom(), printed.bottom(), 4) << where;
    }
  }
}

// The editor's OK with "all sheets" rewrites the record of each work file
// in place; what the sheet reader reads back is what was set. Files without
// the record stay byte for byte.
TEST_F(HeaderFooterTest, RecordRewriteRoundTrips) {
  const QString dir = testenv::ScratchDir("hfrewrite");
  sheets::HeaderFooterData old;
  old.Text[0] = "old";
  const std::string head = "KVT\r\nAux4End\r\n1\r\n2\r\nAux5End\r\n";
  const std::string tail = "Aux6End\r\nmore\r\nEOF\r\n";
  const std::string file = head + HeaderFooterRecordLines(old) + tail;
  testenv::WriteBytes(dir + "/A.kvt", file);
  sheets::HeaderFooterData hf;
  hf.Text[0] = "left";
  hf.Text[4] = Cp("二行\r\n<e>");
  hf.Alignment = {2, 1, 0, 0, 1, 2};
  hf.Size = 1200;
  hf.Bold = 1;
  QString error;
  ASSERT_TRUE(RewriteHeaderFooterRecord(dir + "/A.kvt", hf, &error));
  EXPECT_EQ(testenv::ReadBytes(dir + "/A.kvt"), head + HeaderFooterRecordLines(hf) + tail);
  EXPECT_NE(HeaderFooterRecordLines(hf).find("1200 0 1 2 1 0\r\n210012\r\nleft\r\n<e>\r\n\r\n<e>"), std::string::npos)
      << HeaderFooterRecordLines(hf);
  EXPECT_NE(HeaderFooterRecordLines(hf).find("<e> \r\n<e>\r\n"), std::string::npos);
  // No record, or a record without its end: untouched.
  for (const std::string& other : {std::string("KVT\r\nAux4End\r\nEOF\r\n"), head + "92 700\r\nno end\r\n"}) {
    testenv::WriteBytes(dir + "/B.kvt", other);
    ASSERT_TRUE(RewriteHeaderFooterRecord(dir + "/B.kvt", hf, &error));
    EXPECT_EQ(testenv::ReadBytes(dir + "/B.kvt"), other);
  }
  // A file that cannot be read is named.
  EXPECT_FALSE(RewriteHeaderFooterRecord(dir + "/missing.kvt", hf, &error));
  EXPECT_TRUE(error.endsWith("missing.kvt"));
}

}  // namespace
