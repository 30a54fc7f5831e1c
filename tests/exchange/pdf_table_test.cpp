// Table elements on the page: the order of the layers, merged areas, the
// cell texts and their number form, and a file that reads back.
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_table.h"
#include "model/table_model.h"
#include "pdf_fixture.h"
#include "support/test_env.h"

#include <regex>

namespace {

using namespace pdf;
using pdftest::PdfTest;

int Count(const std::string& s, const std::string& op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

class PdfTable : public PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    saved = tables::TableModel;
    tables::Table& t = tables::TableModel.Ensure(0);
    t.Resize(3, 3);
    for (int i = 0; i <= 3; ++i) {
      t.ColumnEdges[static_cast<size_t>(i)] = i * 2400;
      t.RowEdges[static_cast<size_t>(i)] = i * 600;
    }
    for (int c = 0; c <= 3; ++c)
      for (int r = 0; r <= 3; ++r) {
        tables::THyoData& cell = t.Cell(c, r);
        cell = tables::BlankCell();
        cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      }
    freedata::FreeDataElement& e = Add(3);
    e.X1 = 1200;
    e.Y1 = 1200;
    e.Param1 = 3 * 100000 + 3;
    e.Param2 = 0;
    e.Param4 = 80301;
    PdfTableTextsLeftOut = 0;
  }
  void TearDown() override {
    tables::TableModel = saved;
    PdfTest::TearDown();
  }
  static tables::THyoData& Cell(int c, int r) { return tables::TableModel.At(0).Cell(c, r); }
  tables::TableArrays saved;
};

TEST(PdfTableNumbers, DisplayFormatCutsAndFills) {
  const struct {
    const char* text;
    int decimals;
    const char* out;
  } cases[] = {{"12.3456", 2, "12.34"}, {"12.3456", 0, "12"}, {"5", 3, "5.000"}, {"7", 0, "7"},
               {"1.5", 20, "1.500000000000000"}, {"abc", 1, "abc.0"}};
  for (const auto& c : cases) EXPECT_EQ(PdfNumberFormat(c.text, c.decimals), c.out) << c.text;
}

TEST_F(PdfTable, LayersInOrderAndAMergedAreaPaintedOnce) {
  // No text: an empty text object between the layers, borders last.
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  std::string o = Pdf.Content;
  const size_t bt = o.find("BT\nET\n");
  ASSERT_NE(bt, std::string::npos) << o;
  EXPECT_EQ(Count(o.substr(0, bt), "S\n"), 0);
  EXPECT_GE(Count(o.substr(bt), "S\n"), 12) << o;
  // A merged 2 x 2 area with paint in every cell: one fill over the area.
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r) {
      Cell(c, r).MergeKey = 7;
      Cell(c, r).PaintColor = 0x00FF00 + c + r;
    }
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  o = Pdf.Content.substr(0, Pdf.Content.find("BT\n"));
  EXPECT_EQ(Count(o, "f\n"), 1) << o;
  EXPECT_NE(o.find(F42(PdfX(1200)) + " " + F42(PdfY(1200)) + " m\n"), std::string::npos) << o;
  EXPECT_NE(o.find(F42(PdfX(1200 + 4800)) + " " + F42(PdfY(1200 + 1200)) + " l\n"), std::string::npos) << o;
}

TEST_F(PdfTable, CellTextsByAlignmentSkewAndControl) {
  const auto tm = [](const std::string& s) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(s, m, std::regex("1 0 (0|0\\.5[68]) 1 +([-0-9.]+) +([-0-9.]+) Tm\n([-0-9. ]+) Tc")))
        << s;
    return m.size() == 5 ? std::vector<std::string>{m[1], m[2], m[3], m[4]} : std::vector<std::string>(4);
  };
  const struct {
    const char* text;
    int hAlign, control, style;
    const char* skew;
    bool atLeft;
    const char* tc;
  } cases[] = {
      {"abc", 0, 0, 0, "0", true, " 0.00"},
      {"123", 0, 0, 0, "0", false, " 0.00"},
      {"123", 4, 0, 1, "0.58", true, " 0.00"},
      {"ab\r\ncd", 4, 1, 1, "0.56", true, " 0.00"},
      {"A", 3, 0, 0, "0", true, " 0.00"},
  };
  for (const auto& c : cases) {
    tables::THyoData& cell = Cell(1, 1);
    cell.CellText = c.text;
    cell.HAlign = static_cast<uint8_t>(c.hAlign);
    cell.TextControl = static_cast<uint8_t>(c.control);
    cell.FontStyle = static_cast<uint8_t>(c.style);
    Pdf.Content.clear();
    PdfWriteTable(1, 1);
    const std::vector<std::string> v = tm(Pdf.Content);
    EXPECT_EQ(v[0], c.skew) << c.text;
    const double left = PdfX(1200 + 2400 + 50);
    EXPECT_EQ(std::abs(std::stod(v[1].empty() ? "0" : v[1]) - left) < 0.6, c.atLeft) << c.text << " " << v[1];
    EXPECT_EQ(v[3], c.tc) << c.text;
    EXPECT_EQ(Count(Pdf.Content, " Tf\n"), c.control == 1 ? 2 : 1);
  }
  // Not written here: counted, never passed off.
  Cell(1, 1).TextControl = 20;
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  EXPECT_EQ(Count(Pdf.Content, " Tj\n"), 0);
  EXPECT_EQ(PdfTableTextsLeftOut, 1);
}

TEST_F(PdfTable, WrappedAndShrunkTexts) {
  const auto sizes = [](const std::string& s) {
    std::vector<std::string> out;
    const std::regex re("/F[0-9]+ +([0-9.]+) Tf\n");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
      out.push_back((*it)[1]);
    return out;
  };
  const struct {
    std::string text;
    int control, size;
    std::vector<std::string> expect;  // the size of each line written
  } cases[] = {
      {"abc", 3, 11, {"11.00"}},                            // fits: keeps its size
      {std::string(200, 'W'), 3, 11, {"1.00"}},             // never fits: ends at 1
      {"ab", 2, 11, {"11.00"}},                             // one short line
      {"", 2, 11, {}},                                      // twenty kanji, below
  };
  for (const auto& c : cases) {
    tables::THyoData& cell = Cell(1, 1);
    cell.CellText = c.text;
    cell.TextControl = static_cast<uint8_t>(c.control);
    cell.FontSize = static_cast<uint8_t>(c.size);
    if (c.expect.empty()) {
      // 20 double-byte characters (亜) wrap into as many lines as they need, no empty one.
      std::string t;
      for (int i = 0; i < 20; ++i) t += "\x88\x9F";
      cell.CellText = t;
    }
    Pdf.Content.clear();
    PdfWriteTable(1, 1);
    const std::vector<std::string> v = sizes(Pdf.Content);
    if (!c.expect.empty()) {
      EXPECT_EQ(v, c.expect) << c.text.substr(0, 5);
    } else {
      // A cell 2,300 units wide holds four or five 11-point kanji a line.
      EXPECT_GE(v.size(), 4u);
      EXPECT_LE(v.size(), 6u);
      EXPECT_EQ(Count(Pdf.Content, "<889F> Tj\n"), 20);
      EXPECT_EQ(Count(Pdf.Content, " 0 Tw \n"), 0) << Pdf.Content;
    }
  }
}

// x, y of every text matrix, and its four first operands.
struct Tm {
  std::string m;
  double x, y;
};
std::vector<Tm> Matrices(const std::string& s) {
  std::vector<Tm> out;
  const std::regex re("(-?[0-9.]+ -?[0-9.]+ -?[0-9.]+ -?[0-9.]+) +(-?[0-9.]+) +(-?[0-9.]+) Tm\n");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[1], std::stod((*it)[2]), std::stod((*it)[3])});
  return out;
}

TEST_F(PdfTable, AngledTextsTurnAboutTheirStart) {
  const struct {
    int angle, style, hAlign;
    const char* matrix;
    int leftSide;  // -1 no check, 0 at the box's left edge, 1 to its right
  } cases[] = {
      {90, 0, 1, "0.0000 1.0000 -1.0000 0.0000", -1},
      {90, 1, 1, "0.0000 1.0000 -0.5800 0.0000", -1},
      {30, 0, 4, "0.8660 0.5000 -0.5000 0.8660", 1},
      {-30, 0, 4, "0.8660 -0.5000 0.5000 0.8660", 0},
  };
  for (const auto& c : cases) {
    tables::THyoData& cell = Cell(1, 1);
    cell.CellText = "AB";
    cell.TextAngle = static_cast<int8_t>(c.angle);
    cell.FontStyle = static_cast<uint8_t>(c.style);
    cell.HAlign = static_cast<uint8_t>(c.hAlign);
    Pdf.Content.clear();
    PdfWriteTable(1, 1);
    const std::vector<Tm> v = Matrices(Pdf.Content);
    ASSERT_EQ(v.size(), 1u) << Pdf.Content;
    EXPECT_EQ(v[0].m, c.matrix);
    EXPECT_NE(Pdf.Content.find(" Tm\n0 Tc 0 Tw (A) Tj\n"), std::string::npos) << Pdf.Content;
    const double left = PdfPrinterX(static_cast<double>(((1200 + 2400 + 50) * 100 / 100) * PdfPrinterScale() / 10000));
    if (c.leftSide == 0) {
      EXPECT_NEAR(v[0].x, left, 0.01);
    } else if (c.leftSide == 1) {
      EXPECT_GT(v[0].x, left + 1);
    }
  }
  // Wrapped and turned: one matrix a line.
  Cell(1, 1).TextControl = 2;
  Cell(1, 1).CellText = std::string(60, 'W');
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  EXPECT_GE(Matrices(Pdf.Content).size(), 3u);
}

TEST_F(PdfTable, VerticalColumnsRunRightToLeft) {
  const struct {
    const char* text;
    int control, vAlign;
    double step;  // the y step between characters, in character heights
  } cases[] = {
      {"ab\r\n(d", 10, 0, 1.0},
      {"ab\r\n(d", 10, 2, 1.05},
      {"ab\r\n(d", 11, 1, 1.0},
  };
  for (const auto& c : cases) {
    tables::THyoData& cell = Cell(1, 1);
    cell.CellText = c.text;
    cell.TextControl = static_cast<uint8_t>(c.control);
    cell.VAlign = static_cast<uint8_t>(c.vAlign);
    Pdf.Content.clear();
    PdfWriteTable(1, 1);
    const std::vector<Tm> v = Matrices(Pdf.Content);
    ASSERT_EQ(v.size(), 4u) << Pdf.Content;
    EXPECT_GT(v[0].x, v[2].x);           // the first column right of the second
    EXPECT_EQ(v[0].x, v[1].x);
    const double step = v[0].y - v[1].y;  // down the page
    const double step2 = v[2].y - v[3].y;
    EXPECT_NEAR(step, step2, 0.011);
    EXPECT_GT(step, 0);
    if (c.step > 1) {
      Cell(1, 1).VAlign = 0;
      Pdf.Content.clear();
      PdfWriteTable(1, 1);
      const std::vector<Tm> w = Matrices(Pdf.Content);
      EXPECT_NEAR(step / (w[0].y - w[1].y), 1.05, 0.01);
    }
    EXPECT_NE(Pdf.Content.find("0 Tc 0 Tw (\\() Tj\n"), std::string::npos) << Pdf.Content;
  }
  // Shrunk, never fitting: size 1.
  Cell(1, 1).CellText = std::string(300, 'x');
  Cell(1, 1).TextControl = 13;
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  EXPECT_NE(Pdf.Content.find("/F0  1.00 Tf\n"), std::string::npos);
}

TEST_F(PdfTable, AFileWithATableReadsCleanAndGivesItsTextsBack) {
  Cell(0, 0).CellText = "\x95\x5C No.1";  // 表 No.1
  Cell(2, 2).CellText = "12.5";
  Cell(2, 2).HAlign = 0;
  Cell(1, 2).CellText = "\x8F\x63(1)";  // 縦(1), vertical
  Cell(1, 2).TextControl = 10;
  Cell(2, 0).CellText = "turn";
  Cell(2, 0).TextAngle = 90;
  PdfEmitSheetContent = [](int window, int pass) {
    if (pass == 2) PdfWriteTable(window, 1);
  };
  const QString path = testenv::ScratchDir(QStringLiteral("pdf-table")) + QStringLiteral("/t.pdf");
  ASSERT_TRUE(PdfWriteSheetFile(1, path).written);
  pdftest::ExpectQpdfClean(path);
  std::string text;
  pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")},
               &text);
  EXPECT_NE(text.find("表"), std::string::npos) << text;
  EXPECT_NE(text.find("No.1"), std::string::npos) << text;
  EXPECT_NE(text.find("12.5"), std::string::npos) << text;
  EXPECT_NE(text.find("縦"), std::string::npos) << text;
  EXPECT_NE(text.find("turn"), std::string::npos) << text;
}

}  // namespace
