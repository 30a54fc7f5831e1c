// The PDF writer's numbers, object table, mapping, colour and width cache,
// and the document structure of a sheet.
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_merge.h"
#include "exchange/pdf/pdf_objects.h"
#include "platform/c_numbers.h"
#include "platform/text_file.h"
#include "pdf_fixture.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <regex>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace pdf;
using pdftest::PdfTest;

TEST(PdfFormat, FixedFormatsGiveThePrintfBytes) {
  const double values[] = {0, -0.0, 0.005, 0.015, 1.5, -1.5, -0.004, 12.345, 842, -842.125, 1e9, 0.0049999};
  const struct {
    int width, prec;
    const char* fmt;
  } formats[] = {{1, 2, "%1.2f"}, {1, 3, "%1.3f"}, {1, 4, "%1.4f"}, {4, 2, "%4.2f"}, {4, 3, "%4.3f"}, {5, 2, "%5.2f"}};
  for (const auto& f : formats)
    for (double v : values) {
      EXPECT_EQ(Fixed(v, f.width, f.prec), plat::CFormat(f.fmt, v)) << f.fmt << " " << v;
    }
  // A value that is not a number never reaches the file.
  EXPECT_EQ(F42(std::numeric_limits<double>::quiet_NaN()), "0.00");
  std::string s;
  AppendInt10(s, 15);
  AppendInt10(s, int64_t{5'000'000'000});
  EXPECT_EQ(s, "00000000155000000000");
}

TEST(PdfObjects, CrossReferenceEntriesAreTwentyBytes) {
  std::string x;
  std::vector<int64_t> offsets = {15, 100, 200, 300, 400, 500, 600, 700, 800};
  PdfWriteXref(x, offsets, 9);
  EXPECT_EQ(x.substr(0, 50), "xref\n0 10\n0000000000 65535 f \n0000000015 00000 n \n");
  EXPECT_EQ(x.size(), 10u + 20u * 10u);
  // The largest offset ten digits hold, and one beyond: a clean error.
  x.clear();
  PdfWriteXref(x, {9'999'999'999}, 1);
  EXPECT_NE(x.find("9999999999 00000 n \n"), std::string::npos);
  EXPECT_THROW(PdfWriteXref(x, {10'000'000'000}, 1), PdfError);
}

TEST(PdfObjects, TableGrowsKeepsOffsetsAndStopsCleanlyAtItsLimit) {
  EXPECT_THROW(TPDFObjMemManager(0, 1000), PdfError);
  EXPECT_THROW(TPDFObjMemManager(1000, 0), PdfError);
  try {
    TPDFObjMemManager t(0, 1);
  } catch (const PdfError& e) {
    EXPECT_STREQ(e.what(), "初期サイズは0にはできません。");
  }
  TPDFObjMemManager t(1000, 1000);
  t.Count = 5;
  while (t.Count < 1000) {
    t.Begin(int64_t{t.Count} * 3'000'000'000);  // offsets beyond 32 bits
    t.End();
  }
  EXPECT_EQ(t.Capacity(), 2000u);
  EXPECT_EQ(t.Item(999), int64_t{999} * 3'000'000'000);
  while (t.Count < TPDFObjMemManager::kMaxObjects) {
    t.Begin(1);
    t.End();
  }
  t.Begin(1);  // the cross-reference offset in the last slot
  t.End();
  EXPECT_THROW(t.Begin(1), PdfError);
}

TEST_F(PdfTest, MappingScalesByThePrintRatioAndNeverOverflows) {
  Pdf.PageHeight = 842;
  EXPECT_DOUBLE_EQ(PdfX(0), 18);
  EXPECT_DOUBLE_EQ(PdfY(0), 842 - 18);
  EXPECT_EQ(F13(PdfX(1200) - PdfX(0)), "28.346");
  sheets::Doc(1).PrintRatio = 50;
  EXPECT_EQ(F13(PdfX(1200) - PdfX(0)), "14.173");
  // The difference to the frame origin and its product with the ratio
  // would overflow 32 bits.
  freedata::FreeDataStore.At(1, 0).X1 = -2'000'000'000;
  sheets::Doc(1).PrintRatio = 500;
  EXPECT_GT(PdfX(2'000'000'000), 1e8);
  // A ratio of 0 from a damaged file is read as the smallest ratio.
  sheets::Doc(1).PrintRatio = 0;
  freedata::FreeDataStore.At(1, 0).X1 = 0;
  EXPECT_EQ(F13(PdfX(1200) - PdfX(0)), "2.835");
}

TEST_F(PdfTest, SettersWriteOnlyChanges) {
  struct Case {
    int32_t color;
    const char* line;
  } cases[] = {{0, "0.000 0.000 0.000 rg\n"}, {0xFFFFFF, "1.000 1.000 1.000 rg\n"},
               {0xFF0000, "0.000 0.000 1.000 rg\n"}, {0x0000FF, "1.000 0.000 0.000 rg\n"}};
  for (const Case& c : cases) {
    Pdf.Content.clear();
    PdfColorOperator(c.color, "rg");
    EXPECT_EQ(Pdf.Content, c.line);
  }
  Pdf.Content.clear();
  PdfBeginPass();
  PdfSetLineWidth(4);
  PdfSetFillColor(0x00FF00);
  PdfSetFillColor(0x00FF00);
  PdfSetStrokeColor(0x00FF00);
  PdfSetStrokeColor(0x00FF00);
  PdfSetLineWidth(20);
  EXPECT_EQ(Pdf.Content,
            "0.44 w\n0 J\n0 j\n0 0 0 RG\n0 0 0 rg\n0.44 w\n0.000 1.000 0.000 rg\n0.000 1.000 0.000 RG\n2.20 w\n");
}

TEST_F(PdfTest, PageSizeFollowsPaperCodeAndOrientation) {
  const struct {
    int code, orientation, w, h;
  } cases[] = {{9, 1, 596, 842}, {9, 2, 842, 596}, {5, 2, 596, 842}, {8, 1, 842, 1191}, {12, 2, 1032, 729},
               {13, 1, 516, 729}, {1, 2, 792, 612}};
  for (const auto& c : cases) {
    int w = 0, h = 0;
    PdfPageSize(c.code, c.orientation, w, h);
    EXPECT_EQ(w, c.w) << c.code;
    EXPECT_EQ(h, c.h) << c.code;
  }
}

std::string Between(const std::string& s, const std::string& a, const std::string& b) {
  const size_t i = s.find(a);
  if (i == std::string::npos) return {};
  const size_t j = s.find(b, i + a.size());
  return s.substr(i + a.size(), j == std::string::npos ? std::string::npos : j - i - a.size());
}

TEST_F(PdfTest, EmptySheetIsTheCommittedFileAndReadsClean) {
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  const QString fixture = testenv::Fixture(QStringLiteral("pdf/empty_sheet.pdf"));
  if (qEnvironmentVariableIsSet("KORVAL2_WRITE_FIXTURES")) testenv::WriteBytes(fixture, bytes);
  EXPECT_EQ(bytes, testenv::ReadBytes(fixture));
  const QString path = testenv::ScratchDir(QStringLiteral("pdf-empty")) + QStringLiteral("/empty.pdf");
  testenv::WriteBytes(path, bytes);
  pdftest::ExpectQpdfClean(path);
  // Structure: F0 as objects 8..10 naming its ToUnicode CMap (11, its
  // length 12), two content streams, empty resources.
  EXPECT_NE(bytes.find("/F0 8 0 R\n"), std::string::npos);
  EXPECT_NE(bytes.find("/XObject <<\n>>\n/Pattern <<\n>>\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Encoding /90ms-RKSJ-H\n/ToUnicode 11 0 R\n>>\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Contents [6 0 R \n13 0 R \n]\n"), std::string::npos);
  EXPECT_NE(bytes.find("2 0 obj\n[/PDF /Text /ImageB /ImageC /ImageI]\nendobj\n"), std::string::npos);
  EXPECT_NE(bytes.find("/MediaBox [ 0 0 596 842 ]"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "%%EOF");
  const int64_t startxref = std::stoll(Between(bytes, "startxref\n", "\n"));
  EXPECT_EQ(bytes.substr(static_cast<size_t>(startxref), 5), "xref\n");
  EXPECT_EQ(Between(bytes, "/Size ", "\n"), "15");
  std::string fonts;
  pdftest::Run(QStringLiteral("pdffonts"), {path}, &fonts);
  EXPECT_NE(fonts.find("CID TrueType      90ms-RKSJ-H      no  no  yes      8  0"), std::string::npos) << fonts;
}

TEST_F(PdfTest, LandscapeBlockFontAndFailedWriteKeepTheOldFile) {
  sheets::Doc(1).Orientation = 2;
  sheets::Doc(1).BlockTextFontCode = 96;
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  EXPECT_NE(bytes.find("/MediaBox [ 0 0 842 596 ]"), std::string::npos);
  EXPECT_NE(bytes.find("/F0 8 0 R\n/F1 11 0 R\n"), std::string::npos);
  EXPECT_EQ(sheets::Doc(1).Orientation, 2);

  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-fail"));
  const QString path = dir + QStringLiteral("/old.pdf");
  testenv::WriteBytes(path, "old");
  // A writer that fails half-way: the old file stays, nothing else is left.
  PdfEmitSheetContent = [](int, int pass) {
    if (pass == 2) throw PdfError("途中で失敗しました。");
  };
  const PdfWriteResult r = PdfWriteSheetFile(1, path);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.error, QStringLiteral("途中で失敗しました。"));
  EXPECT_EQ(testenv::ReadBytes(path), "old");
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);
  PdfEmitSheetContent = nullptr;
  // Nor does a folder in the way of the file.
  const QString blocked = dir + QStringLiteral("/blocked.pdf");
  QDir().mkpath(blocked);
  EXPECT_FALSE(PdfWriteSheetFile(1, blocked).written);
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_TRUE(PdfWriteSheetFile(1, path).written);
  pdftest::ExpectQpdfClean(path);
}

// The merged file holds every sheet's page with its streams as the sheet's
// file has them (the deflated content and the plain pattern streams alike);
// an unreadable file stops the merge with its name and leaves no file.
TEST_F(PdfTest, MergingKeepsEveryStreamAsTheSheetsFilesHaveIt) {
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-merge"));
  freedata::FreeDataElement& h = Add(153);
  h.X2 = 2400;
  h.Y2 = 1200;
  h.Param3 = 3 + 20 * 100 + 4 * 10000;
  // Each sheet's page says its number.
  static int sheet;
  PdfEmitSheetContent = [](int, int pass) {
    if (pass == 2)
      Pdf.Content += "BT\n/F0 12.00 Tf\n1 0 0 1 100.00 700.00 Tm\n(sheet" + std::to_string(sheet) + ") Tj\nET\n";
  };
  QStringList files;
  for (sheet = 0; sheet < 3; ++sheet) {
    files << dir + QStringLiteral("/s%1.pdf").arg(sheet);
    ASSERT_TRUE(PdfWriteSheetFile(1, files.back()).written);
  }
  const QString merged = dir + QStringLiteral("/all.pdf");
  QString error;
  // All files held in memory, and only the first (the others read from disk).
  const int64_t budgets[] = {kMergeInMemoryBytes, QFileInfo(files[0]).size()};
  for (const int64_t budget : budgets) {
    SCOPED_TRACE(budget);
    ASSERT_TRUE(CombinePDFEx(files, merged, &error, budget)) << error.toStdString();
    pdftest::ExpectQpdfClean(merged);
    std::string out;
    pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), merged}, &out);
    EXPECT_EQ(out, "3\n");
    const std::string m = testenv::ReadBytes(merged), one = testenv::ReadBytes(files[2]);
    // Every stream of a sheet's file, byte for byte.
    std::vector<std::string> streams;
    for (size_t at = one.find(">>\nstream\n"); at != std::string::npos; at = one.find(">>\nstream\n", at + 1)) {
      const size_t begin = at + 10;
      // The line feed before "endstream" is not the stream's.
      streams.push_back(one.substr(begin, one.find("\nendstream", begin) - begin));
  }
  ASSERT_GE(streams.size(), 3u);
  bool plainFill = false;
  for (const std::string& st : streams) {
    plainFill = plainFill || st.find("/Pattern cs") != std::string::npos;
    EXPECT_NE(m.find(st), std::string::npos) << "a stream was decoded or compressed: " << st.substr(0, 40);
  }
  EXPECT_TRUE(plainFill);
  std::string text;
  pdftest::Run(QStringLiteral("pdftotext"), {merged, QStringLiteral("-")}, &text);
  // One page per sheet, in the list's order.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
  EXPECT_LT(text.find("sheet0"), text.find("sheet1"));
  EXPECT_LT(text.find("sheet1"), text.find("sheet2"));
  EXPECT_NE(text.find("sheet2"), std::string::npos);
  }

  // A sheet's file whose content stream has too short a length is read as
  // the parser recovers it: the stream is whole in the merged file, held
  // in memory or read from disk.
  {
    std::string damaged = testenv::ReadBytes(files[0]);
    std::smatch head;
    ASSERT_TRUE(std::regex_search(damaged, head, std::regex("<< /Length (\\d+) 0 R\n/Filter /FlateDecode >>\nstream\n")));
    const size_t data = static_cast<size_t>(head.position(0) + head.length(0));
    const std::string lengthObject = "\n" + head.str(1) + " 0 obj\n";
    const size_t at = damaged.find(lengthObject);
    ASSERT_NE(at, std::string::npos);
    const size_t digits = at + lengthObject.size(), width = damaged.find('\n', digits) - digits;
    const size_t length = std::stoul(damaged.substr(digits, width));
    const std::string stream = damaged.substr(data, length);
    // Half the length in as many digits: every offset stays right.
    std::string shorter = std::to_string(length / 2);
    shorter.insert(shorter.begin(), width - shorter.size(), '0');
    damaged.replace(digits, width, shorter);
    const QString path = dir + QStringLiteral("/short.pdf");
    testenv::WriteBytes(path, damaged);
    for (const int64_t budget : {kMergeInMemoryBytes, int64_t{0}}) {
      SCOPED_TRACE(budget);
      ASSERT_TRUE(CombinePDFEx({path, files[1]}, merged, &error, budget)) << error.toStdString();
      pdftest::ExpectQpdfClean(merged);
      EXPECT_NE(testenv::ReadBytes(merged).find(stream), std::string::npos);
      std::string text;
      pdftest::Run(QStringLiteral("pdftotext"), {merged, QStringLiteral("-")}, &text);
      EXPECT_LT(text.find("sheet0"), text.find("sheet1"));
    }
  }

  // An output that cannot be written, or cannot replace what stands in its
  // place: the reason is told and no temporary file is left.
  {
    const QString folder = dir + QStringLiteral("/taken.pdf");
    QDir().mkpath(folder);
    const struct {
      QString output;
      QString message;
    } unwritable[] = {
        {dir + QStringLiteral("/no-folder/all.pdf"), QStringLiteral("結合したPDFファイルを書き込めませんでした。")},
        {folder, QStringLiteral("結合したPDFファイルを %1 に保存できませんでした。").arg(folder)},
    };
    for (const auto& c : unwritable) {
      SCOPED_TRACE(c.output.toStdString());
      EXPECT_FALSE(CombinePDFEx(files, c.output, &error));
      EXPECT_TRUE(error.startsWith(c.message)) << error.toStdString();
      EXPECT_FALSE(QFileInfo::exists(textfile::TemporaryPathFor(c.output)));
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
  }

  // A damaged or missing file anywhere in the list: the first such file in
  // list order is named, and no merged file is made.
  testenv::WriteBytes(dir + QStringLiteral("/bad.pdf"), "%PDF-1.2\nnot a file\n");
  testenv::WriteBytes(dir + QStringLiteral("/bad2.pdf"), "%PDF-1.2\n");
  const QString bad = dir + QStringLiteral("/bad.pdf"), bad2 = dir + QStringLiteral("/bad2.pdf"),
                missing = dir + QStringLiteral("/missing.pdf");
  const struct {
    QStringList list;
    const char* named;
  } broken[] = {
      {{bad, files[0], files[1], files[2]}, "bad.pdf"},
      {{files[0], bad, files[1], files[2]}, "bad.pdf"},
      {{files[0], files[1], files[2], bad}, "bad.pdf"},
      {{files[0], files[1], bad2, files[2], bad}, "bad2.pdf"},
      {{files[0], missing, files[1], bad}, "missing.pdf"},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.list.join(' ').toStdString());
    QFile::remove(merged);
    EXPECT_FALSE(CombinePDFEx(c.list, merged, &error));
    EXPECT_EQ(error, QStringLiteral("PDFファイル %1 を読み込めませんでした。").arg(QString::fromUtf8(c.named)));
    EXPECT_FALSE(QFileInfo::exists(merged));
  }
}

}  // namespace

namespace {

// A file of the given objects (numbered from 1; object 1 the catalogue),
// with its cross-reference table.
std::string PdfOfObjects(const std::vector<std::string>& objects) {
  std::string f = "%PDF-1.4\n";
  std::vector<size_t> at;
  for (size_t i = 0; i < objects.size(); ++i) {
    at.push_back(f.size());
    f += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = f.size();
  f += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t a : at) {
    const std::string n = std::to_string(a);
    f += std::string(10 - n.size(), '0') + n + " 00000 n \n";
  }
  f += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
       std::to_string(xref) + "\n%%EOF\n";
  return f;
}

// A one-page file of the given content streams, each with a direct length
// and no line feed of its own before "endstream".
std::string HandMadePdf(const std::vector<std::string>& contents) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"};
  std::string refs;
  for (size_t i = 0; i < contents.size(); ++i) refs += std::to_string(4 + i) + " 0 R ";
  objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [" + refs + "] >>");
  for (const std::string& c : contents)
    objects.push_back("<< /Length " + std::to_string(c.size()) + " >>\nstream\n" + c + "\nendstream");
  return PdfOfObjects(objects);
}

// One page of a file drawn by an independent reader, as image bytes.
std::string PagePicture(const QString& file, int page, const QString& scratch) {
  const QString n = QString::number(page);
  const QStringList args = {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), n,
                            QStringLiteral("-l"), n, QStringLiteral("-singlefile"), file, scratch};
  EXPECT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), args), 0);
  return testenv::ReadBytes(scratch + QStringLiteral(".ppm"));
}

// Merges `files` into `merged`, which qpdf finds clean and whose page i + 1
// draws as the first page of wants[i].
void MergeAndCompare(const QStringList& files, const QStringList& wants, const QString& merged, const QString& dir) {
  QString error;
  ASSERT_TRUE(CombinePDFEx(files, merged, &error)) << error.toStdString();
  pdftest::ExpectQpdfClean(merged);
  for (int i = 0; i < wants.size(); ++i) {
    SCOPED_TRACE(wants[i].toStdString());
    const std::string want = PagePicture(wants[i], 1, dir + QStringLiteral("/want"));
    ASSERT_FALSE(want.empty());
    EXPECT_TRUE(PagePicture(merged, i + 1, dir + QStringLiteral("/got")) == want);
  }
}

// The number of content streams of each page of a file, as qpdf lists
// them; `listing` gets the list.
std::vector<int> ContentStreams(const QString& file, std::string& listing) {
  pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-pages"), file}, &listing);
  std::vector<int> streams;
  for (size_t at = listing.find("content:"); at != std::string::npos; at = listing.find("content:", at + 1)) {
    const size_t end = listing.find("page ", at);
    const std::string list = listing.substr(at, end == std::string::npos ? std::string::npos : end - at);
    streams.push_back(static_cast<int>(std::count(list.begin(), list.end(), 'R')));
  }
  return streams;
}

// A temporary of a write that still runs: open and locked, as the writers
// hold theirs.
struct HeldTemporary {
  int fd = -1;
  explicit HeldTemporary(const QString& path) {
    testenv::WriteBytes(path, "running");
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ::flock(fd, LOCK_EX);
  }
  ~HeldTemporary() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// The merge joins each page's runs of plain content streams (a sheet's
// pattern fill streams) into one stream: every merged page draws as its
// file's page does, with shapes hatched alike and unlike overlapping in
// their order, with one shape and none, and for a hand-made page whose
// streams end without white space (their tokens must not run together).
TEST_F(PdfTest, MergedPagesDrawAsTheirFilesDo) {
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-merge-join"));
  struct Shape {
    int x, y, code;
    int32_t colour;
  };
  const std::vector<std::vector<Shape>> sheets = {
      {},
      {{2000, 30000, 3 + 20 * 100 + 4 * 10000, 0x0000FF}},
      {{2000, 30000, 3 + 20 * 100 + 4 * 10000, 0x0000FF},
       {3000, 30500, 4 + 20 * 100 + 4 * 10000, 0x00C000},
       {4000, 31000, 3 + 20 * 100 + 4 * 10000, 0x0000FF},
       {2500, 31500, 8 + 30 * 100 + 6 * 10000 + 1000000, 0xFF0000},
       {3500, 29500, 5 + 10 * 100 + 2 * 10000, 0x808000},
       {2200, 30200, 3 + 20 * 100 + 4 * 10000, 0x0000FF}},
  };
  QStringList files;
  for (size_t k = 0; k < sheets.size(); ++k) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    for (const Shape& sh : sheets[k]) {
      freedata::FreeDataElement& h = Add(153);
      h.X1 = sh.x, h.Y1 = sh.y, h.X2 = sh.x + 3000, h.Y2 = sh.y + 2000;
      h.Param3 = sh.code;
      h.Color = sh.colour;
    }
    files << dir + QStringLiteral("/s%1.pdf").arg(k);
    ASSERT_TRUE(PdfWriteSheetFile(1, files.back()).written);
  }
  files << dir + QStringLiteral("/hand.pdf");
  testenv::WriteBytes(files.back(), HandMadePdf({"0 0 1 rg", "20 20 100 100 re", "f", "1 0 0 rg 50 50 30 30 re f"}));
  const QString merged = dir + QStringLiteral("/all.pdf");
  MergeAndCompare(files, files, merged, dir);
  if (HasFatalFailure()) return;
  // The runs were joined: the page of six shapes lists pass 1, one stream
  // for the six fills and pass 2; the hand-made page one stream.
  std::string pages;
  const std::vector<int> streams = ContentStreams(merged, pages);
  EXPECT_EQ(streams, (std::vector<int>{2, 3, 3, 1})) << pages;
}

// The content streams the merge joins are read from the file's bytes where
// they are written plainly, and by the parser otherwise; either way every
// merged page draws as a page of the same content written plainly does:
// lengths direct and by reference, "stream" ending in CR LF, a length the
// parser has to correct, a comment inside a stream's dictionary, a stream
// with a key of its own (not joined), a stream two pages share, and boxes
// inherited through a tree of pages nodes (a page's own box kept).
TEST_F(PdfTest, JoinedContentsDrawAsWrittenWhateverTheirSpelling) {
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-merge-spelling"));
  const std::string blue = "0 0 1 rg 20 20 100 100 re f", red = "1 0 0 rg 50 50 30 30 re f",
                    green = "0 1 0 rg 10 60 150 20 re f";
  auto stream = [](const std::string& dict, const std::string& body, const char* eol = "\n") {
    return dict + "\nstream" + eol + body + "\nendstream";
  };
  auto len = [](const std::string& body) { return "<< /Length " + std::to_string(body.size()) + " >>"; };
  auto onePage = [](const std::string& contents, std::vector<std::string> streams) {
    std::vector<std::string> o = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [" + contents + "] >>"};
    o.insert(o.end(), streams.begin(), streams.end());
    return o;
  };
  struct Case {
    const char* name;
    std::vector<std::string> objects;
    std::vector<std::string> want;  // each page's content, written plainly
    std::vector<int> streams;       // each merged page's content streams after the joining
  };
  const std::vector<Case> cases = {
      {"lengths by reference, CR LF",
       onePage("4 0 R 6 0 R 8 0 R",
               {stream("<< /Length 5 0 R >>", blue, "\r\n"), std::to_string(blue.size()),
                stream("<</Length 7 0 R>>", red, "\r\n"), std::to_string(red.size()), stream(len(green), green)}),
       {blue + "\n" + red + "\n" + green},
       {1}},
      {"a length the parser corrects, a comment",
       onePage("4 0 R 5 0 R 6 0 R",
               {stream("<< /Length 5 >>", blue), stream("<< /Length %" " a note\n" + std::to_string(red.size()) + " >>", red),
                stream(len(green), green)}),
       {blue + "\n" + red + "\n" + green},
       {1}},
      {"a key of its own",
       onePage("4 0 R 5 0 R 6 0 R 7 0 R",
               {stream(len(blue), blue), stream(len(red), red),
                stream("<< /Length " + std::to_string(green.size()) + " /Note (mine) >>", green), stream(len(blue), blue)}),
       {blue + "\n" + red + "\n" + green + "\n" + blue},
       {3}},
      {"a stream two pages share",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [5 0 R 6 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [5 0 R 7 0 R] >>", stream(len(blue), blue),
        stream(len(red), red), stream(len(green), green)},
       {blue + "\n" + red, blue + "\n" + green},
       {1, 1}},
      {"boxes inherited",
       {"<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox [0 0 200 200] >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /MediaBox [0 0 300 150] /CropBox [0 0 250 150] >>",
        "<< /Type /Page /Parent 2 0 R /Contents [7 0 R 8 0 R] >>",
        "<< /Type /Page /Parent 3 0 R /Contents [7 0 R 8 0 R] >>",
        "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 120 220] /Contents [7 0 R 8 0 R] >>", stream(len(blue), blue),
        stream(len(green), green)},
       {blue + "\n" + green, blue + "\n" + green, blue + "\n" + green},
       {1, 1, 1}},
  };
  // The boxes each page of the last case has, as a viewer reads them (the
  // inner node's pages come first).
  const std::vector<std::string> boxes = {"0 0 300 150", "0 0 120 220", "0 0 200 200"};
  const std::vector<std::string> crops = {"0 0 250 150", "0 0 250 150", ""};
  QStringList files, wants;
  for (size_t k = 0; k < cases.size(); ++k) {
    files << dir + QStringLiteral("/in%1.pdf").arg(k);
    testenv::WriteBytes(files.back(), PdfOfObjects(cases[k].objects));
    for (size_t p = 0; p < cases[k].want.size(); ++p) {
      wants << dir + QStringLiteral("/want%1-%2.pdf").arg(k).arg(p);
      std::vector<std::string> o = onePage("4 0 R", {stream(len(cases[k].want[p]), cases[k].want[p])});
      if (k + 1 == cases.size()) {
        o[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [" + boxes[p] + "]" +
               (crops[p].empty() ? std::string() : " /CropBox [" + crops[p] + "]") + " /Contents [4 0 R] >>";
      }
      testenv::WriteBytes(wants.back(), PdfOfObjects(o));
    }
  }
  const QString merged = dir + QStringLiteral("/all.pdf");
  MergeAndCompare(files, wants, merged, dir);
  if (HasFatalFailure()) return;
  std::string pages;
  const std::vector<int> streams = ContentStreams(merged, pages);
  std::vector<int> expected;
  for (const Case& c : cases) expected.insert(expected.end(), c.streams.begin(), c.streams.end());
  EXPECT_EQ(streams, expected) << pages;
}

// Files written plainly are merged by their bytes, each value as written
// with only its references renumbered; files written otherwise by the
// parser. Either way each merged page draws as its file's page does: what
// a page inherits from its pages nodes (resources by reference, a box, a
// rotation) is written into it, strings, names and comments that look like
// references stay as they are, and a file of object streams is read whole.
TEST_F(PdfTest, MergedFilesDrawAsTheirPagesHoweverTheyAreWritten) {
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-merge-bytes"));
  auto stream = [](const std::string& dict, const std::string& body) {
    return "<< " + dict + (dict.empty() ? "" : " ") + "/Length " + std::to_string(body.size()) + " >>\nstream\n" +
           body + "\nendstream";
  };
  const std::string form = stream("/Type /XObject /Subtype /Form /BBox [0 0 200 100]", "0 1 0 rg 100 20 60 30 re f");
  const std::string drawn = stream("", "0 0 1 rg 10 10 50 50 re f /X1 Do");
  // Object 6 is a string whose number the odd spellings name.
  const std::string odd =
      "<< /Type /Page /Parent 2 0 R % not 6 0 R\n/MediaBox [0 0 200.0 +100] /Note (a \\) 6 0 R (b)) "
      "/Hex <36 30 52> /Odd /A#206 /Neg -0.5 /Resources << /XObject << /X1 5 0 R >> >> /Contents [4 0 R] >>";
  const struct {
    const char* name;
    std::vector<std::string> objects, want;
  } cases[] = {
      {"inherited through the pages node",
       {"<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources 5 0 R /Rotate 90 /MediaBox [0 0 200 100] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>", drawn, "<< /XObject << /X1 6 0 R >> >>", form},
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /Rotate 90 /MediaBox [0 0 200 100] /Resources << /XObject << /X1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        drawn, form}},
      {"spellings that look like references",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", odd, drawn, form,
        "(six)"},
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /XObject << /X1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        drawn, form}},
  };
  QStringList files, wants;
  for (size_t k = 0; k < std::size(cases); ++k) {
    files << dir + QStringLiteral("/in%1.pdf").arg(k);
    testenv::WriteBytes(files.back(), PdfOfObjects(cases[k].objects));
    wants << dir + QStringLiteral("/want%1.pdf").arg(k);
    testenv::WriteBytes(wants.back(), PdfOfObjects(cases[k].want));
  }
  const QString merged = dir + QStringLiteral("/all.pdf");
  MergeAndCompare(files, wants, merged, dir);
  if (HasFatalFailure()) return;
  const std::string bytes = testenv::ReadBytes(merged);
  for (const char* spelt : {"/Note (a \\) 6 0 R (b))", "/Hex <36 30 52>", "/Odd /A#206", "[0 0 200.0 +100]"})
    EXPECT_NE(bytes.find(spelt), std::string::npos) << "as written: " << spelt;
  std::string out;
  pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), merged}, &out);
  EXPECT_EQ(out, "2\n");

  // The same files with their objects in object streams, before, between
  // and after the plain ones: the parser reads them.
  const QString packed = dir + QStringLiteral("/packed.pdf");
  ASSERT_EQ(pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), files[0], packed}), 0);
  ASSERT_EQ(testenv::ReadBytes(packed).find("\nxref\n"), std::string::npos) << "no table of its own";
  MergeAndCompare({packed, files[0], files[1], packed}, {wants[0], wants[0], wants[1], wants[0]}, merged, dir);
}

// A sheet's export and a merge into a folder first remove the temporaries
// that killed writes left there (hidden, of our naming, held by no write,
// of any kind of file), and nothing else: not a temporary a running write
// holds, not the user's files.
TEST_F(PdfTest, AnExportRemovesTheTemporariesKilledExportsLeft) {
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-stale"));
  auto at = [&](const char* name) { return dir + QStringLiteral("/") + QString::fromUtf8(name); };
  const char* stale[] = {".old.pdf.korval2-tmp", ".図面.PDF.korval2-tmp", ".plan.kv2.korval2-tmp", ".pdf.korval2-tmp"};
  const char* kept[] = {"keep.pdf", "keep.pdf.korval2-tmp", ".korval2-tmp"};
  auto lay = [&] {
    for (const char* n : stale) testenv::WriteBytes(at(n), std::string(19000, 'x'));
    for (const char* n : kept) testenv::WriteBytes(at(n), "mine");
  };
  lay();
  {
    const HeldTemporary running(at(".held.pdf.korval2-tmp"));
    ASSERT_TRUE(PdfWriteSheetFile(1, at("new.pdf")).written);
    for (const char* n : stale) EXPECT_FALSE(QFileInfo::exists(at(n))) << n;
    for (const char* n : kept) EXPECT_TRUE(QFileInfo::exists(at(n))) << n;
    EXPECT_TRUE(QFileInfo::exists(at(".held.pdf.korval2-tmp")));
    EXPECT_FALSE(QFileInfo::exists(textfile::TemporaryPathFor(at("new.pdf"))));
    pdftest::ExpectQpdfClean(at("new.pdf"));
  }
  // The merge, into the folder its output goes to.
  lay();
  QString error;
  ASSERT_TRUE(CombinePDFEx({at("new.pdf")}, at("merged.pdf"), &error)) << error.toStdString();
  for (const char* n : stale) EXPECT_FALSE(QFileInfo::exists(at(n))) << n;
  for (const char* n : kept) EXPECT_TRUE(QFileInfo::exists(at(n))) << n;
  EXPECT_FALSE(QFileInfo::exists(at(".held.pdf.korval2-tmp"))) << "no write holds it any more";
}

// A file that cannot be made says so as for a file a viewer holds open; a
// write that fails once the file is made says that it could not be
// written, a full disk that the disk is full, each with the system's
// reason; the old file stays and nothing is left beside it.
TEST_F(PdfTest, FailedCreateAndFailedWriteSayWhatHappened) {
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-messages"));
  const PdfWriteResult create = PdfWriteSheetFile(1, dir + QStringLiteral("/no such folder/a.pdf"));
  EXPECT_FALSE(create.written);
  EXPECT_TRUE(create.error.startsWith(QStringLiteral("指定したファイル名のファイルが開かれている可能性があります。\r\n")))
      << create.error.toStdString();
  EXPECT_TRUE(create.error.endsWith(QStringLiteral("(") + QString::fromLocal8Bit(std::strerror(ENOENT)) + ")"))
      << create.error.toStdString();

  // Files of this process may not grow beyond 1,024 bytes for a moment.
  const QString path = dir + QStringLiteral("/old.pdf");
  testenv::WriteBytes(path, "old");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1024;
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const PdfWriteResult write = PdfWriteSheetFile(1, path);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);
  EXPECT_FALSE(write.written);
  EXPECT_EQ(write.error,
            QStringLiteral("PDFファイルを書き込めませんでした。\r\n(") + QString::fromLocal8Bit(std::strerror(EFBIG)) + ")");
  EXPECT_EQ(testenv::ReadBytes(path), "old");
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);

  for (int full : {ENOSPC, EDQUOT})
    EXPECT_EQ(PdfWriteFailureMessage(full, QStringLiteral("why")),
              QStringLiteral("ディスクの空き容量が不足しているため、PDFファイルを書き込めませんでした。\r\n(why)"));
}
