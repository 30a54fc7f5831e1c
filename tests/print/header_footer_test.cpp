#include "print_job_fixture.h"

#include "files/sheet_data.h"
#include "platform/sjis.h"
#include "print/job/print_sheets.h"
#include "print/view/header_footer.h"
#include "support/test_env.h"

#include <QFile>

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
