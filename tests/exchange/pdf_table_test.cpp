// Table elements on the page: the order of the layers, merged areas, the
// cell texts and their number form, and a file that reads back.
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_sheet.h"
#include "exchange/pdf/pdf_table.h"
#include "model/table_model.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/c_numbers.h"
#include "tables/table_draw.h"
#include "pdf_fixture.h"
#include "support/test_env.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

namespace {

using namespace pdf;
using pdftest::PdfTest;

int Count(const std::string& s, const std::string& op) {
  int n = 0;
  for (size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) ++n;
  return n;
}

// A number of the page content; the content is written with a point.
double Real(const std::string& t) {
  double v = 0;
  EXPECT_TRUE(plat::ParseReal(t, v)) << t;
  return v;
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
    savedView = sheets::View(1);
    savedScale = sheets::Surfaces.PrinterScale;
  }
  void TearDown() override {
    tables::TableModel = saved;
    parts::TargetCanvases.Sheet[1] = nullptr;
    sheets::View(1) = savedView;
    sheets::Surfaces.PrinterScale = savedScale;
    PdfTest::TearDown();
  }
  static tables::THyoData& Cell(int c, int r) { return tables::TableModel.At(0).Cell(c, r); }
  tables::TableArrays saved;
  sheets::SheetView savedView;
  int savedScale = 0;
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
    EXPECT_EQ(std::abs(Real(v[1].empty() ? "0" : v[1]) - left) < 0.6, c.atLeft) << c.text << " " << v[1];
    EXPECT_EQ(v[3], c.tc) << c.text;
    EXPECT_EQ(Count(Pdf.Content, " Tf\n"), c.control == 1 ? 2 : 1);
  }
  // A one-line text shows its line breaks as nothing, as the sheet window does.
  Cell(1, 1).CellText = "ab\r\ncd";
  Cell(1, 1).TextControl = 0;
  Cell(1, 1).HAlign = 0;
  Cell(1, 1).FontStyle = 0;
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  EXPECT_NE(Pdf.Content.find("(b) Tj\n(c) Tj"), std::string::npos) << Pdf.Content;
  EXPECT_EQ(Pdf.Content.find('\r'), std::string::npos);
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
    std::vector<std::string> expect;  // the size of each line written: 42.5 sheet units a point
  } cases[] = {
      {"abc", 3, 11, {"11.04"}},                            // fits: keeps its size
      {std::string(200, 'W'), 3, 11, {"1.00"}},             // never fits: ends at 1
      {"ab", 2, 11, {"11.04"}},                             // one short line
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
    out.push_back({(*it)[1], Real((*it)[2]), Real((*it)[3])});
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
    // The text box's left edge, in whole printer pixels.
    const double left = PdfPrinterX(std::trunc(((1200 + 2400 + 50) * 100 / 100) * PdfPrinterScale() / 10000));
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

// Texts with formatting codes (one line and lines at CR LF) go to the sheet
// converter as paragraph texts after the other cell texts and before the
// borders; the sheet window's view, picture and elements stay as they were.
TEST_F(PdfTable, FormattedTextsComeAfterTheOtherTextsAndLeaveTheWindowAlone) {
  pdf::InstallPdfSheetConverter();
  sheets::Doc(1).LayerVisible.fill(1);
  gdi::ImageCanvas window(40, 30, 0xFFFFFF);
  parts::TargetCanvases.Sheet[1] = &window;
  sheets::SheetView& v = sheets::View(1);
  v.ZoomDivisor = 7;
  v.OriginX = 300;
  v.OriginY = -200;
  const sheets::SheetView before = v;
  const int count = freedata::FreeDataStore.ElementCount[1];
  const struct {
    const char* text;
    int control;
    const char* shown;  // the run's first character, in the run's colour
  } cases[] = {{"A^C2^red^B", 0, "(r) Tj"}, {"x\r\ny^c2^zz^", 1, "(z) Tj"}};
  for (const auto& c : cases) {
    Cell(1, 1).CellText = c.text;
    Cell(1, 1).TextControl = static_cast<uint8_t>(c.control);
    Cell(0, 0).CellText = "plain";
    Pdf.Content.clear();
    PdfWriteTable(1, 1);
    const std::string& o = Pdf.Content;
    const size_t bt = o.find("BT\n"), et = o.find("ET\n", bt);
    ASSERT_NE(et, std::string::npos) << o;
    // The plain text in the table's text object, the formatted one after it.
    EXPECT_NE(o.substr(bt, et - bt).find("(p) Tj"), std::string::npos) << o;
    EXPECT_EQ(o.substr(bt, et - bt).find("(A) Tj"), std::string::npos) << o;
    const size_t run = o.find(c.shown, et);
    ASSERT_NE(run, std::string::npos) << o;
    EXPECT_NE(o.rfind("1.000 0.000 0.000 rg\n", run), std::string::npos) << o;
    EXPECT_LT(o.rfind("1.000 0.000 0.000 rg\n", run), run);
    EXPECT_EQ(o.find("(^) Tj"), std::string::npos) << o;  // codes are never shown
    // Borders last, over the formatted text.
    EXPECT_GT(o.find(" l\nS\n", run), run);
    EXPECT_EQ(o.find(" l\nS\n", bt), o.find(" l\nS\n", run)) << o;
    EXPECT_TRUE(Pdf.TempTexts.empty());
  }
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
  EXPECT_EQ(v.ZoomDivisor, before.ZoomDivisor);
  EXPECT_EQ(v.OriginX, before.OriginX);
  EXPECT_EQ(v.OriginY, before.OriginY);
  EXPECT_EQ(parts::TargetCanvases.Sheet[1], &window);
  for (int y = 0; y < window.Height(); ++y)
    for (int x = 0; x < window.Width(); ++x) ASSERT_EQ(window.Image().pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
  parts::TargetCanvases.Sheet[1] = nullptr;

  // Wrapped texts show their carets, as the window does.
  Cell(1, 1).TextControl = 2;
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  EXPECT_NE(Pdf.Content.find("(^) Tj"), std::string::npos);
  // Without a converter the formatted text is counted, never passed off.
  PdfEmitSheetContent = nullptr;
  Cell(1, 1).TextControl = 0;
  PdfTableTextsLeftOut = 0;
  Pdf.Content.clear();
  PdfWriteTable(1, 1);
  EXPECT_EQ(Pdf.Content.find("(r) Tj"), std::string::npos);
  EXPECT_EQ(PdfTableTextsLeftOut, 1);
}

// The box around the pixels of `img` inside `area` that `pick` accepts.
QRect InkBox(const QImage& img, const QRect& area, bool (*pick)(QRgb)) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (pick(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// The page, read back by poppler at the window's scale, shows the formatted
// texts where the window shows them, their runs in the runs' colour; the
// words come back as text.
TEST_F(PdfTable, FormattedTextsOnThePageWhereTheWindowShowsThem) {
  // At zoom 8 a 12-point cell font is 64 pixels high, as it is 512 at zoom
  // 1 where the anchors are laid out: the window's picture carries no
  // rounding of its own.
  constexpr int kZoom = 8;
  tables::Table& t = tables::TableModel.At(0);
  for (int i = 0; i <= 3; ++i) t.RowEdges[static_cast<size_t>(i)] = i * 1000;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) Cell(c, r).FontSize = 12;
  Cell(1, 0).CellText = "Ab^C2^red^cD";
  Cell(1, 0).HAlign = 1;  // centred
  Cell(1, 0).VAlign = 1;
  Cell(0, 2).CellText = "xyz^C4^green^";
  Cell(0, 2).TextControl = 1;
  Cell(0, 2).VAlign = 2;  // top
  Cell(2, 1).CellText = "12^C14^34^";
  Cell(2, 1).HAlign = 2;  // right
  sheets::Doc(1).LayerVisible.fill(1);
  sheets::Surfaces.PrinterScale = 1000;

  // The window at kZoom, its origin at the sheet's.
  const int w = (1200 + 3 * 2400) / kZoom + 20, h = (1200 + 3 * 1000) / kZoom + 20;
  gdi::ImageCanvas canvas(w, h, 0xFFFFFF);
  sheets::SheetView& v = sheets::View(1);
  v = sheets::SheetView{};
  v.ZoomDivisor = kZoom;
  v.ClientWidth = w;
  v.ClientHeight = h;
  parts::TargetCanvases.Sheet[1] = &canvas;
  tables::ResetTextCaches();
  tables::DrawTableElement(1, 1);
  parts::TargetCanvases.Sheet[1] = nullptr;
  const QImage screen = canvas.Image().copy();

  pdf::InstallPdfSheetConverter();
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-table-markup"));
  ASSERT_TRUE(PdfWriteSheetFile(1, dir + "/m.pdf").written);
  pdftest::ExpectQpdfClean(dir + "/m.pdf");
  const double dpi = 72.0 / (pdf::kPdfUnit * kZoom);
  const int margin = static_cast<int>(std::lround(18 * dpi / 72));
  ASSERT_EQ(pdftest::Run("pdftoppm", {"-r", QString::number(dpi, 'f', 4), "-aa", "no", "-aaVector", "no", "-png",
                                      "-singlefile", "-x", QString::number(margin), "-y", QString::number(margin), "-W",
                                      QString::number(w), "-H", QString::number(h), dir + "/m.pdf", dir + "/m"}),
            0);
  const QImage page = QImage(dir + "/m.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(page.size(), screen.size());

  // Inside each cell (its ruled lines left out): the run's colour and the
  // dark text around it, box against box.
  const auto cellArea = [&](int c, int r) {
    return QRect((1200 + c * 2400) / kZoom + 3, (1200 + r * 1000) / kZoom + 3, 2400 / kZoom - 6, 1000 / kZoom - 6);
  };
  const auto red = [](QRgb p) { return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90; };
  const auto green = [](QRgb p) { return qGreen(p) > 160 && qRed(p) < 90 && qBlue(p) < 90; };
  const auto navy = [](QRgb p) { return qBlue(p) > 90 && qRed(p) < 60 && qGreen(p) < 60; };
  const auto dark = [](QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; };
  const struct {
    int c, r;
    bool (*run)(QRgb);
  } cells[] = {{1, 0, red}, {0, 2, green}, {2, 1, navy}};
  for (const auto& cell : cells) {
    const QRect area = cellArea(cell.c, cell.r);
    for (auto pick : {cell.run, +dark}) {
      const QRect a = InkBox(screen, area, pick), b = InkBox(page, area, pick);
      ASSERT_FALSE(a.isEmpty()) << cell.c << "," << cell.r;
      ASSERT_FALSE(b.isEmpty()) << cell.c << "," << cell.r;
      // Where a text starts is the anchor's: 2 pixels. Where it ends also
      // holds the faces' widths (the page's size code rounds the size down,
      // poppler sets the fonts it finds): 2 pixels and 3 % of the extent.
      const auto near = [](int p, int q, int extent) { return std::abs(p - q) <= 2 + extent * 3 / 100; };
      const std::string where = std::to_string(cell.c) + "," + std::to_string(cell.r) + (pick == +dark ? " text" : " run");
      EXPECT_TRUE(near(a.left(), b.left(), 0)) << where << " left " << a.left() << " " << b.left();
      EXPECT_TRUE(near(a.top(), b.top(), 0)) << where << " top " << a.top() << " " << b.top();
      EXPECT_TRUE(near(a.right(), b.right(), a.width())) << where << " right " << a.right() << " " << b.right();
      EXPECT_TRUE(near(a.bottom(), b.bottom(), a.height())) << where << " bottom " << a.bottom() << " " << b.bottom();
    }
  }
  std::string text;
  pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), dir + "/m.pdf", "-"},
               &text);
  for (const char* word : {"red", "green", "34"}) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  EXPECT_EQ(text.find('^'), std::string::npos) << text;
}

// The ink runs of a broken line as a reader sees it: its class by the
// lengths of its dashes, and its longest dash.
struct LineClass {
  std::string kind;  // "solid", "dotted", "dashed", "dash-dot", "dash-dot-dot"
  double dash = 0;   // the longest dash, in the unit of `unit`
};
LineClass ClassOf(const std::vector<bool>& ink, double unit) {
  std::vector<int> dashes;
  int run = 0;
  bool started = false;  // the first run may be cut: it is left out
  for (size_t i = 0; i < ink.size(); ++i) {
    if (ink[i]) {
      ++run;
      continue;
    }
    if (run > 0 && started) dashes.push_back(run);
    if (run > 0 || i > 0) started = true;
    run = 0;
  }
  if (dashes.empty()) return {run > 0 ? "solid" : "none", run * unit};
  const int longest = *std::max_element(dashes.begin(), dashes.end());
  const int shortest = *std::min_element(dashes.begin(), dashes.end());
  LineClass out{"", longest * unit};
  if (shortest * 10 > longest * 6) {
    out.kind = longest * unit < 1.2 ? "dotted" : "dashed";
    return out;
  }
  // Short dashes between two long ones: one is a dash-dot, two a dash-dot-dot.
  int shorts = 0, most = 0;
  for (int d : dashes) {
    if (d * 10 > longest * 6) {
      most = std::max(most, shorts);
      shorts = 0;
    } else {
      ++shorts;
    }
  }
  out.kind = most == 1 ? "dash-dot" : most == 2 ? "dash-dot-dot" : "irregular";
  return out;
}

// Every broken border code keeps its kind on the page, read back by poppler
// at the window's scale, as the window draws it: 6 to 8 dotted, 9 to 11
// dashed, 12 dash-dot, 13 dash-dot-dot, the dashes as long.
TEST_F(PdfTable, BrokenBordersOfEveryCodeOnThePageAsOnTheWindow) {
  constexpr int kZoom = 4, kRows = 8, kWidth = 4800, kHeight = 600;
  tables::Table& t = tables::TableModel.At(0);
  t.Resize(kRows, 1);
  t.ColumnEdges[0] = 0, t.ColumnEdges[1] = kWidth;
  for (int r = 0; r <= kRows; ++r) t.RowEdges[static_cast<size_t>(r)] = r * kHeight;
  for (int c = 0; c <= 1; ++c)
    for (int r = 0; r <= kRows; ++r) Cell(c, r) = tables::BlankCell();
  for (int r = 0; r < kRows; ++r) Cell(0, r).BorderTop = static_cast<uint8_t>(6 + r);
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  e.Param1 = kRows * 100000 + 1;
  e.X2 = e.X1 + kWidth, e.Y2 = e.Y1 + kRows * kHeight;
  sheets::Doc(1).LayerVisible.fill(1);
  sheets::Surfaces.PrinterScale = 1000;

  const int w = (1200 + kWidth) / kZoom + 20, h = (1200 + kRows * kHeight) / kZoom + 20;
  gdi::ImageCanvas canvas(w, h, 0xFFFFFF);
  sheets::SheetView& v = sheets::View(1);
  v = sheets::SheetView{};
  v.ZoomDivisor = kZoom;
  v.ClientWidth = w;
  v.ClientHeight = h;
  parts::TargetCanvases.Sheet[1] = &canvas;
  tables::DrawTableElement(1, 1);
  parts::TargetCanvases.Sheet[1] = nullptr;
  const QImage screen = canvas.Image().copy();

  PdfEmitSheetContent = [](int window, int pass) {
    if (pass == 2) PdfWriteTable(window, 1);
  };
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-table-borders"));
  ASSERT_TRUE(PdfWriteSheetFile(1, dir + "/b.pdf").written);
  pdftest::ExpectQpdfClean(dir + "/b.pdf");
  const double dpi = 72.0 / (pdf::kPdfUnit * kZoom);
  const int margin = static_cast<int>(std::lround(18 * dpi / 72));
  ASSERT_EQ(pdftest::Run("pdftoppm", {"-r", QString::number(dpi, 'f', 4), "-aa", "no", "-aaVector", "no", "-png",
                                      "-singlefile", "-x", QString::number(margin), "-y", QString::number(margin), "-W",
                                      QString::number(w), "-H", QString::number(h), dir + "/b.pdf", dir + "/b"}),
            0);
  const QImage page = QImage(dir + "/b.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(page.size(), screen.size());

  // The dark pixels along a border's row (the window's silver grid is no ink).
  const auto along = [&](const QImage& img, int y) {
    std::vector<bool> ink;
    for (int x = 1200 / kZoom + 2; x < (1200 + kWidth) / kZoom - 2; ++x) {
      bool any = false;
      for (int dy = -3; dy <= 3; ++dy) any = any || qGray(img.pixel(x, y + dy)) < 128;
      ink.push_back(any);
    }
    return ink;
  };
  const char* expected[] = {"dotted", "dotted", "dotted", "dashed", "dashed", "dashed", "dash-dot", "dash-dot-dot"};
  const double mm = kZoom / 120.0;  // millimetres a pixel
  for (int r = 0; r < kRows; ++r) {
    const int y = (1200 + r * kHeight) / kZoom;
    const LineClass a = ClassOf(along(screen, y), mm), b = ClassOf(along(page, y), mm);
    EXPECT_EQ(a.kind, expected[r]) << "code " << 6 + r << " on the window";
    EXPECT_EQ(b.kind, expected[r]) << "code " << 6 + r << " on the page";
    // The pens' ends round the window's dashes a little: 0.25 mm.
    EXPECT_NEAR(a.dash, b.dash, 0.25) << "code " << 6 + r;
  }
}

// A bold cell text (style 2, and 3 bold italic) is as heavy on the page as
// the printer writes it, written plainly, wrapped, down a column or with a
// marked run; a regular one stays as it was.
TEST_F(PdfTable, BoldCellTextsAreAsHeavyAsThePrintersBold) {
  const double printer = pdftest::PrinterBoldGain();
  ASSERT_GT(printer, 0.1) << "the printer writes no bold to compare with";
  tables::Table& t = tables::TableModel.At(0);
  for (int i = 0; i <= 3; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * 4800, t.RowEdges[static_cast<size_t>(i)] = i * 3000;
  for (int c = 0; c <= 3; ++c)
    for (int r = 0; r <= 3; ++r) Cell(c, r).BorderLeft = Cell(c, r).BorderTop = Cell(c, r).BorderRight = Cell(c, r).BorderBottom = 0;
  const struct {
    const char* name;
    const char* text;
    int control, regular, bold;
  } cases[] = {
      {"one line", "III", 0, 0, 2}, {"bold italic", "III", 0, 1, 3}, {"wrapped", "III", 2, 0, 2},
      {"vertical", "III", 10, 0, 2}, {"marked run", "I^C0^I^I", 0, 0, 2},
  };
  sheets::Doc(1).LayerVisible.fill(1);
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-table-bold"));
  for (const auto& c : cases) {
    double stem[2] = {0, 0};
    for (int bold = 0; bold < 2; ++bold) {
      tables::THyoData& cell = Cell(0, 0);
      cell.CellText = c.text;
      cell.TextControl = static_cast<uint8_t>(c.control);
      cell.FontSize = 40;
      cell.FontStyle = static_cast<uint8_t>(bold ? c.bold : c.regular);
      pdf::InstallPdfSheetConverter();
      const QString path = dir + QStringLiteral("/%1.pdf").arg(bold);
      ASSERT_TRUE(PdfWriteSheetFile(1, path).written);
      pdftest::ExpectQpdfClean(path);
      stem[bold] = pdftest::MeanStemPoints(path);
      ASSERT_GT(stem[bold], 0) << c.name;
    }
    EXPECT_NEAR((stem[1] - stem[0]) / stem[0], printer, 0.12)
        << c.name << ": stems of " << stem[0] << " and " << stem[1] << " points";
  }
}

}  // namespace
