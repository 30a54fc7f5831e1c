// The sheet converter against the screen: the kind sheet exported through
// the real writer, read back by qpdf, rendered by pdftoppm at the screen's
// scale and compared tile by tile with the screen renderer's picture of
// the same sheet; texts read back by pdftotext.
#include "exchange/pdf/pdf_sheet.h"
#include "free/dims/dimension_painter.h"
#include "free/render/element_render.h"
#include "free/render/render_hooks.h"
#include "free/render/render_state.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/text_table.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "support/test_env.h"
#include "text/free_text.h"

#include "free/render/kind_sheet.h"
#include "pdf_fixture.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kZoom = 20;  // sheet units per screen pixel

class PdfSheetKinds : public pdftest::PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < 2000; ++i) st.At(1, i) = freedata::BlankElement();
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::Doc(1).PaperCode = 8;  // A3 portrait
    sheets::Doc(1).PrintRatio = 100;
    freerender::Render = freerender::RenderState{};
    freeinput::Free = freeinput::FreeModeState{};
    sheets::Surfaces.PrinterScale = 1000;
    tiles = kindsheet::BuildKindSheet([](int kind) -> freedata::FreeDataElement& { return Add(kind); }, 1);
    // Texts carry their measured extent, as a loaded sheet's do.
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).Kind == 51) text::MeasureFreeText(1, i);
    pdf::InstallPdfSheetConverter();
  }
  void TearDown() override {
    freerender::Hook = freerender::RenderHooks{};
    parts::TargetCanvases.Sheet[1] = nullptr;
    PdfTest::TearDown();
  }

  // The screen's picture of the sheet at kZoom, white paper.
  QImage Screen() {
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = kZoom;
    v.BlockPixels = 1200 / kZoom;
    v.ClientWidth = kindsheet::kColumns * kindsheet::kTile / kZoom;
    v.ClientHeight = Rows() * kindsheet::kTile / kZoom;
    gdi::ImageCanvas canvas(v.ClientWidth, v.ClientHeight, 0xFFFFFF);
    parts::TargetCanvases.Sheet[1] = &canvas;
    freerender::DrawFreeElements(1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    return canvas.Image().copy();
  }
  int Rows() const { return (static_cast<int>(tiles.size()) + kindsheet::kColumns - 1) / kindsheet::kColumns; }

  // The exported page at the screen's scale, its margin cut off.
  QImage Page(const QString& pdfPath) {
    const double dpi = 72.0 / (pdf::kPdfUnit * kZoom);
    const int margin = static_cast<int>(std::lround(18 * dpi / 72));
    const QString base = testenv::ScratchDir("kinds-page") + "/kinds";
    const int w = kindsheet::kColumns * kindsheet::kTile / kZoom, h = Rows() * kindsheet::kTile / kZoom;
    EXPECT_EQ(pdftest::Run("pdftoppm", {"-r", QString::number(dpi, 'f', 4), "-aa", "no", "-aaVector", "no", "-png",
                                        "-singlefile", "-x", QString::number(margin), "-y", QString::number(margin),
                                        "-W", QString::number(w), "-H", QString::number(h), pdfPath, base}),
              0);
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
  }

  std::vector<kindsheet::Tile> tiles;
};

bool Ink(QRgb c) { return qRed(c) < 248 || qGreen(c) < 248 || qBlue(c) < 248; }
bool Near(QRgb a, QRgb b, int tol) {
  return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
         std::abs(qBlue(a) - qBlue(b)) <= tol;
}

// Share of the ink of `a` in the box that has ink of a like colour in `b`
// within 2 pixels.
double Covered(const QImage& a, const QImage& b, QRect box, int* inkCount) {
  int ink = 0, hit = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb p = a.pixel(x, y);
      if (!Ink(p)) continue;
      ++ink;
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy)
        for (int dx = -2; dx <= 2 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= b.width() || v >= b.height()) continue;
          const QRgb q = b.pixel(u, v);
          found = Ink(q) && Near(p, q, 8);
        }
      hit += found;
    }
  if (inkCount) *inkCount = ink;
  return ink ? static_cast<double>(hit) / ink : 1.0;
}

struct Word {
  double x0, y0, x1, y1;
  std::string text;
};

// The words pdftotext finds, with their boxes in points from the top left.
std::vector<Word> Words(const QString& pdf) {
  std::string out;
  const QString html = testenv::ScratchDir("kinds-text") + "/words.html";
  EXPECT_EQ(pdftest::Run("pdftotext", {"-enc", "UTF-8", "-bbox", pdf, html}), 0);
  const QString all = QString::fromUtf8(testenv::ReadBytes(html));
  std::vector<Word> words;
  static const QRegularExpression re(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  for (auto it = re.globalMatch(all); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5).toStdString()});
  }
  return words;
}

TEST_F(PdfSheetKinds, TheExportedPageShowsWhatTheScreenShowsTileByTile) {
  const QString path = testenv::ScratchDir("kinds") + "/kinds.pdf";
  const pdf::PdfWriteResult r = pdf::PdfWriteSheetFile(1, path);
  ASSERT_TRUE(r.written) << r.error.toStdString();
  pdftest::ExpectQpdfClean(path);
  const QImage screen = Screen();
  const QImage page = Page(path);
  ASSERT_EQ(page.size(), screen.size());
  std::string failed;
  for (const kindsheet::Tile& t : tiles) {
    if (t.text) continue;  // read back as text below
    const QRect box(t.x0 / kZoom, t.y0 / kZoom, kindsheet::kTile / kZoom, kindsheet::kTile / kZoom);
    int inkScreen = 0, inkPage = 0;
    const double a = Covered(screen, page, box, &inkScreen), b = Covered(page, screen, box, &inkPage);
    // Known differences, each still drawn in the same place: the dash
    // phase of dotted and dashed curves (the page lays straight dash pieces
    // along the curve from its own start), the aligned dimension's value
    // (its place), and the vertical dimension's value, which leans on the
    // page as the printer leans it while the screen's turned italic text
    // stands upright.
    static const std::set<std::string> kLooser = {"line vertical dotted", "rounded rectangle dashed", "circle dashed",
                                                  "arc dashed",           "aligned dimension",        "vertical dimension"};
    const double need = kLooser.count(t.name) ? 0.85 : 0.99;
    if (inkScreen == 0 || inkPage == 0 || a < need || b < need)
      failed += "  " + t.name + " (kind " + std::to_string(t.kind) + ", pixels " + std::to_string(box.x()) + "," +
                std::to_string(box.y()) + "): screen ink " + std::to_string(inkScreen) +
                " covered " + std::to_string(a) + ", page ink " + std::to_string(inkPage) + " covered " +
                std::to_string(b) + "\n";
  }
  if (testenv::KeepingPictures()) {
    const QString kept = testenv::PictureDir(QStringLiteral("pdf_kinds"));
    screen.save(kept + QStringLiteral("/kinds_screen.png"));
    page.save(kept + QStringLiteral("/kinds_page.png"));
  }
  EXPECT_TRUE(failed.empty()) << "tiles that differ:\n" << failed;

  // Texts: the right characters, at the screen's place. The screen's box of
  // a text is its measured extent; a reader's word box runs from the
  // glyphs' ascent to their descent, so the left edges and the first
  // line's top are compared.
  const std::vector<Word> words = Words(path);
  const double H = pdf::Pdf.PageHeight;
  struct Expect {
    const char* tile;
    const char* text;  // words of the tile joined by blanks, in reading order
  } expected[] = {
      {"character", "あ"},          {"text", "ABCあい xyz"}, {"text markup", "H 2 O"}, {"vertical text", "あ ｜ い"},
      {"rotated text", "ABC"},       {"underlined text", "ABC"},
  };
  for (const Expect& x : expected) {
    const kindsheet::Tile* t = nullptr;
    for (const kindsheet::Tile& k : tiles)
      if (k.name == x.tile) t = &k;
    ASSERT_TRUE(t) << x.tile;
    const double left = pdf::PdfX(t->x0), right = pdf::PdfX(t->x0 + kindsheet::kTile);
    const double top = H - pdf::PdfY(t->y0), bottom = H - pdf::PdfY(t->y0 + kindsheet::kTile);
    const bool rotated = std::string(x.tile) == "rotated text";
    std::vector<const Word*> in;
    for (const Word& w : words)
      if (w.x0 >= left && w.x0 < right && w.y0 >= top && w.y0 < bottom) in.push_back(&w);
    // A reader cuts a turned line into words where its rounding falls:
    // the characters are read along the line, whatever the cuts.
    if (rotated) std::stable_sort(in.begin(), in.end(), [](const Word* a, const Word* b) { return a->x0 < b->x0; });
    std::string got;
    const Word* first = in.empty() ? nullptr : in.front();
    for (const Word* w : in) {
      if (!got.empty() && !rotated) got += ' ';
      got += w->text;
    }
    EXPECT_EQ(got, x.text) << x.tile;
    if (!first || std::string(x.tile) == "rotated text" || std::string(x.tile) == "character") continue;
    const freedata::FreeDataElement* e = nullptr;
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& c = freedata::FreeDataStore.At(1, i);
      if (c.Kind == 51 && c.X1 >= t->x0 && c.X1 < t->x0 + kindsheet::kTile && c.Y1 >= t->y0 &&
          c.Y1 < t->y0 + kindsheet::kTile)
        e = &c;
    }
    ASSERT_TRUE(e) << x.tile;
    // A vertical column stands left of its anchor, its right edge on it.
    const bool vertical = e->Param5 % 10 != 0;
    EXPECT_NEAR(vertical ? first->x1 : first->x0, pdf::PdfX(e->X1), 2.0) << x.tile;
    EXPECT_NEAR(first->y0, H - pdf::PdfY(e->Y1), 2.0) << x.tile;
  }
}

// Each tile converted alone, caches as a pass starts: its operators of
// both passes, byte for byte, against the fixture (the output the picture
// comparison above accepts). KORVAL2_WRITE_FIXTURES=1 rewrites the file.
TEST_F(PdfSheetKinds, EachTileWritesTheFixturesOperators) {
  const QString path = testenv::ScratchDir("kinds-ops") + "/kinds.pdf";
  ASSERT_TRUE(pdf::PdfWriteSheetFile(1, path).written);  // sets the page mapping
  // The sheet as built, without the screen's text measuring (which asks the
  // installed fonts), so the bytes do not hang on the machine's fonts.
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i < st.ElementCount[1]; ++i) st.At(1, i) = freedata::BlankElement();
  st.ElementCount[1] = 1;
  tiles = kindsheet::BuildKindSheet([](int kind) -> freedata::FreeDataElement& { return Add(kind); }, 1);
  const int n = st.ElementCount[1];
  std::vector<int> tileOf(static_cast<size_t>(n), -1), state(static_cast<size_t>(n));
  for (int i = 1; i < n; ++i) {
    const freedata::FreeDataElement& e = st.At(1, i);
    state[static_cast<size_t>(i)] = e.State;
    for (size_t t = 0; t < tiles.size(); ++t)
      if (e.X1 >= tiles[t].x0 && e.X1 < tiles[t].x0 + kindsheet::kTile && e.Y1 >= tiles[t].y0 &&
          e.Y1 < tiles[t].y0 + kindsheet::kTile)
        tileOf[static_cast<size_t>(i)] = static_cast<int>(t);
    EXPECT_GE(tileOf[static_cast<size_t>(i)], 0) << "element " << i << " lies in no tile";
  }
  std::string got;
  for (size_t t = 0; t < tiles.size(); ++t) {
    for (int i = 1; i < n; ++i)
      st.At(1, i).State = tileOf[static_cast<size_t>(i)] == static_cast<int>(t) ? state[static_cast<size_t>(i)] : -1;
    got += "## " + tiles[t].name + "\n";
    for (int pass : {1, 2}) {
      pdf::Pdf.Content.clear();
      pdf::PdfConvertSheet(1, pass);
      got += "-- pass " + std::to_string(pass) + "\n" + pdf::Pdf.Content;
    }
  }
  for (int i = 1; i < n; ++i) st.At(1, i).State = state[static_cast<size_t>(i)];
  const QString fixture = QStringLiteral(KORVAL_FIXTURES "/pdf/kind_sheet_operators.txt");
  if (qEnvironmentVariableIsSet("KORVAL2_WRITE_FIXTURES")) testenv::WriteBytes(fixture, got);
  const std::string want = testenv::ReadBytes(fixture);
  if (got == want) return;
  // Name the tiles that differ, with the first differing line of each.
  auto split = [](const std::string& all) {
    std::vector<std::pair<std::string, std::string>> parts;
    for (size_t at = 0; at < all.size();) {
      size_t end = all.find("\n## ", at);
      end = end == std::string::npos ? all.size() : end + 1;
      const std::string part = all.substr(at, end - at);
      parts.emplace_back(part.substr(0, part.find('\n')), part);
      at = end;
    }
    return parts;
  };
  const auto a = split(got), b = split(want);
  std::string report;
  for (size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
    const std::string& x = k < a.size() ? a[k].second : std::string();
    const std::string& y = k < b.size() ? b[k].second : std::string();
    if (x == y) continue;
    size_t d = 0;
    while (d < x.size() && d < y.size() && x[d] == y[d]) ++d;
    const size_t line = x.rfind('\n', d == 0 ? 0 : d - 1);
    const size_t from = line == std::string::npos ? 0 : line + 1;
    report += (k < a.size() ? a[k].first : b[k].first) + ": writes \"" + x.substr(from, x.find('\n', from) - from) +
              "\", the fixture \"" + y.substr(from, y.find('\n', from) - from) + "\"\n";
  }
  ADD_FAILURE() << "tiles whose operators differ:\n" << report;
}

}  // namespace
