// Font slots of a page, the base-name table and the width and descriptor
// rows, and what a reader makes of a page's texts.
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_objects.h"
#include "pdf_fixture.h"
#include "platform/sjis.h"
#include "support/test_env.h"

#include <regex>
#include <sstream>

namespace {

using namespace pdf;
using pdftest::PdfTest;

const std::string kMsPGothic = "#82l#82r#82o#83S#83V#83b#83N";
const std::string kMsGothic = "#82l#82r#83S#83V#83b#83N";
const std::string kMsMincho = "#82l#82r#96#BE#92#A9";

TEST(PdfFontTable, BaseNamesAndKindsByCode) {
  const struct {
    int code;
    std::string name;
    bool cid, supported;
  } cases[] = {{97, kMsMincho, true, true},      {96, kMsGothic, true, true},     {92, kMsPGothic, true, true},
               {30, kMsPGothic, true, true},     {50, "Arial", false, true},      {154, "Arial", false, true},
               {113, "TimesNewRoman", false, true}, {300, "TimesNewRoman", false, true},
               {121, "@Batang", false, true},    {141, "MingLiU", false, true},   {54, kMsPGothic, true, true},
               {173, kMsPGothic, true, true},    {309, kMsPGothic, true, true},   {0, kMsGothic, true, false},
               {170, kMsGothic, true, false},    {401, kMsGothic, true, false},   {-1, kMsGothic, true, false},
               {100000, kMsGothic, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(PdfFontBaseName(c.code), c.name) << c.code;
    EXPECT_EQ(PdfFontIsCid(c.code), c.cid) << c.code;
    EXPECT_EQ(PdfFontSupported(c.code), c.supported) << c.code;
  }
}

std::vector<int> Numbers(const std::string& s) {
  std::vector<int> v;
  std::istringstream in(std::regex_replace(s.substr(s.find('[') == std::string::npos ? 0 : s.find('[')),
                                          std::regex("[\\[\\]]"), " "));
  int n;
  while (in >> n) v.push_back(n);
  return v;
}

int Key(const std::string& d, const std::string& key) {
  const size_t i = d.find("/" + key + " ");
  return i == std::string::npos ? -99999 : std::atoi(d.c_str() + i + key.size() + 2);
}

TEST(PdfFontTable, RowsKeepTheirShapesAndDerivedKeys) {
  for (int code = 0; code < 616; ++code) {
    std::string w, d;
    PdfWriteFontWidths(w, code);
    PdfWriteFontDescriptor(d, code);
    ASSERT_FALSE(w.empty()) << code;
    const int asc = Key(d, "Ascent"), maxw = Key(d, "MaxWidth");
    EXPECT_EQ(Key(d, "CapHeight"), asc) << code;
    EXPECT_EQ(Key(d, "StemH"), Key(d, "StemV")) << code;
    EXPECT_EQ(Key(d, "XHeight"), (asc + 1) / 2) << code;
    const std::vector<int> box = Numbers(d.substr(d.find("/FontBBox"), d.find('\n', d.find("/FontBBox")) - d.find("/FontBBox")));
    ASSERT_EQ(box.size(), 4u) << code;
    EXPECT_EQ(box[1], Key(d, "Descent"));
    EXPECT_EQ(box[3], std::max(1000, asc));
    if (PdfFontIsCid(code)) {
      EXPECT_EQ(box[0], -100);
      EXPECT_EQ(box[2], maxw + 100);
      EXPECT_NE(d.find("/Style\n<< /Panose <"), std::string::npos);
    } else {
      EXPECT_EQ(box[0], -250);
      EXPECT_EQ(box[2], static_cast<int>(std::floor(1.2 * maxw + 0.5))) << code;
      EXPECT_EQ(d.find("/Style"), std::string::npos);
      EXPECT_EQ(Numbers(w).size(), static_cast<size_t>(256 - PdfFontFirstChar(code))) << code;
    }
  }
  // Rows fixed by the product.
  std::string gothic, mincho, arial, times, symbol, mingliu;
  PdfWriteFontWidths(gothic, 96);
  PdfWriteFontWidths(mincho, 97);
  EXPECT_EQ(gothic, "231 389 500\n631 631 500\n");
  EXPECT_EQ(mincho, gothic);
  PdfWriteFontWidths(arial, 154);
  EXPECT_EQ(arial.substr(0, 64), "278 278 355 556 556 889 667 191 333 333 389 584 278 333 278 278\n");
  EXPECT_EQ(arial.substr(arial.size() - 64), "556 556 556 556 556 556 556 549 611 556 556 556 556 500 556 500\n");
  PdfWriteFontWidths(times, 300);
  EXPECT_EQ(times.substr(0, 31), "250 333 408 500 500 833 778 180");
  PdfWriteFontWidths(symbol, 291);
  EXPECT_EQ(PdfFontFirstChar(291), 30);
  EXPECT_EQ(symbol.substr(0, 19), "600 600 250 333 713");
  PdfWriteFontWidths(mingliu, 141);
  const std::vector<int> m = Numbers(mingliu);
  EXPECT_EQ(m[127], 1000);  // code 128
  EXPECT_EQ(m[0], 500);
  std::string pg;
  PdfWriteFontWidths(pg, 92);
  EXPECT_EQ(pg.substr(0, 20), "1 [ 305 219 500 500 ");
  EXPECT_NE(pg.find("]\n631 631 414\n"), std::string::npos);
  std::string d96, d97, darial;
  PdfWriteFontDescriptor(d96, 96);
  PdfWriteFontDescriptor(d97, 97);
  EXPECT_EQ(d96.substr(0, d96.find("/Style")), d97.substr(0, d97.find("/Style")));
  EXPECT_NE(d96, d97);
  PdfWriteFontDescriptor(darial, 50);
  EXPECT_EQ(darial,
            "/Flags 32\n/FontBBox [ -250 -212 1208 1000 ]\n/MissingWidth 276\n/StemV 80\n/StemH 80\n/ItalicAngle 0\n"
            "/CapHeight 905\n/XHeight 453\n/Ascent 905\n/Descent -212\n/Leading 150\n/MaxWidth 1007\n/AvgWidth 441\n");
}

freedata::FreeDataElement& Text(int font) {
  freedata::FreeDataElement& e = PdfTest::Add(51);
  e.Param2 = font;
  return e;
}

TEST_F(PdfTest, GatheringGivesSlotsInOrderAndNeverChangesElements) {
  Text(50);
  Text(92);
  Text(50).State = -1;  // deleted: no font
  Text(97);
  Text(401);            // unsupported: set in ＭＳ ゴシック
  freedata::FreeDataElement& ch = Add(50);
  ch.Color = 113;       // a character keeps its font in the colour word
  ch.Layer = 200;
  sheets::Doc(1).LayerVisible[200] = 0;  // hidden layers count
  sheets::Doc(1).BlockTextFontCode = 96;
  const std::string notice = GatherPdfFonts(1);
  ASSERT_EQ(Pdf.FontCount, 5);
  const int want[] = {97, 50, 92, 96, 113};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Pdf.Fonts[static_cast<size_t>(k)].FontCode, want[k]);
  EXPECT_EQ(notice.rfind(sjis::FromUtf8("PDFファイル作成にKORVAL2でサポートしていないフォントが使用\n\r"), 0), 0u);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 5).Param2, 401);
  EXPECT_EQ(PdfFontSlotOf(401), 3);
  EXPECT_EQ(PdfFontSlotOf(97), 0);
  EXPECT_EQ(PdfFontSlotOf(52), 0);

  std::string file;
  TPDFObjMemManager objects(1000, 1000);
  objects.Count = 7;
  Pdf.File = &file;
  Pdf.Objects = &objects;
  WritePdfFontObjects();
  std::string res;
  PdfWriteFontResources(res);
  EXPECT_EQ(res, "/Font <<\n/F0 8 0 R\n/F1 11 0 R\n/F2 13 0 R\n/F3 16 0 R\n/F4 19 0 R\n>>\n");
  EXPECT_NE(file.find("11 0 obj\n<<\n/Type /Font\n/Subtype /TrueType\n/Name /F1\n/BaseFont /Arial\n/FirstChar 32\n"
                      "/LastChar 255\n/Widths [ \n278 278"),
            std::string::npos);
  EXPECT_NE(file.find("/Encoding /WinAnsiEncoding\n/FontDescriptor 12 0 R\n>>\nendobj\n"), std::string::npos);
  Pdf.File = nullptr;
  Pdf.Objects = nullptr;
}

TEST_F(PdfTest, MoreThanTwentyOneFontsFallToTheFirstSlot) {
  const int codes[] = {50, 51, 52, 53, 55, 71, 86, 110, 113, 114, 121, 122, 123, 124, 126, 127, 128, 129, 141, 147,
                       148, 150};
  for (int c : codes) Text(c);
  const std::string notice = GatherPdfFonts(1);
  EXPECT_EQ(Pdf.FontCount, 21);
  EXPECT_NE(notice.find(sjis::FromUtf8("21種類")), std::string::npos);
  EXPECT_EQ(PdfFontSlotOf(147), 20);
  EXPECT_EQ(PdfFontSlotOf(148), 0);
}

// A test converter: one line of text in F0 (the CP932 bytes of g_line)
// and one in Arial.
std::string g_line;
void TextConverter(int, int pass) {
  if (pass != 2) return;
  PdfBeginPass();
  std::string& o = Pdf.Content;
  o += "BT\n/F0 12.00 Tf\n1 0 0 1 50.00 700.00 Tm\n(";
  for (char c : g_line) {
    if (c == '(' || c == ')' || c == '\\') o += '\\';
    o += c;
  }
  o += ") Tj\nET\n";
  o += "BT\n/F" + std::to_string(PdfFontSlotOf(50)) + " 12.00 Tf\n1 0 0 1 50.00 600.00 Tm\n(Arial text) Tj\nET\n";
}

// A reader gives the Japanese font's texts back as the screen shows them:
// ASCII as ASCII (the character collection alone reads the hyphen as a
// non-breaking hyphen, the backslash as the yen sign, the tilde as nothing),
// half-width kana and kanji as themselves, each word where its characters
// stand.
TEST_F(PdfTest, AReaderGivesTheTextsBackInUnicode) {
  Text(50);
  PdfEmitSheetContent = TextConverter;
  // The printable ASCII characters, in two halves that fit the page.
  std::string ascii1, ascii2;
  for (char c = '!'; c <= '~'; ++c) (c < 'P' ? ascii1 : ascii2) += c;
  const struct {
    const char* name;
    std::string line, word, box;  // the line's bytes, the word read back (UTF-8), its box when checked
  } cases[] = {
      {"a part number", "AB-1", "AB-1", ""},
      {"printable ASCII, first half", ascii1, ascii1, ""},
      {"printable ASCII, second half", ascii2, ascii2, ""},
      {"ASCII, kana and kanji", sjis::FromUtf8("\\~ｱｲ漢字"), "\\~ｱｲ漢字",
       "xMin=\"50.000000\" yMin=\"131.692000\" xMax=\"98.000000\" yMax=\"143.692000\""},
  };
  const QString dir = testenv::ScratchDir(QStringLiteral("pdf-text"));
  for (const auto& c : cases) {
    g_line = c.line;
    const QString path = dir + QStringLiteral("/t.pdf");
    ASSERT_TRUE(PdfWriteSheetFile(1, path).written);
    pdftest::ExpectQpdfClean(path);
    std::string text;
    pdftest::Run(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-bbox"), path, QStringLiteral("-")},
                 &text);
    std::string word = c.word;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"},
                                   {"\"", "&quot;"}, {"'", "&apos;"}}) {
      for (size_t at = word.find(from); at != std::string::npos; at = word.find(from, at + to.size()))
        word.replace(at, from.size(), to);
    }
    EXPECT_NE(text.find(">" + word + "</word>"), std::string::npos) << c.name << "\n" << text;
    if (!c.box.empty()) EXPECT_NE(text.find(c.box + ">" + word + "</word>"), std::string::npos) << c.name << "\n" << text;
    EXPECT_NE(text.find(">Arial</word>"), std::string::npos) << text;
  }
  std::string fonts;
  pdftest::Run(QStringLiteral("pdffonts"), {dir + QStringLiteral("/t.pdf")}, &fonts);
  EXPECT_NE(fonts.find("Arial"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("TrueType          WinAnsi"), std::string::npos) << fonts;
}

}  // namespace
