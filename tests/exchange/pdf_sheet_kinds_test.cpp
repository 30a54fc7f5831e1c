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
    freerender::Hook.DrawFreeTextElement = [](int s, int mode, int flag, int element) {
      text::DrawFreeTextElement(s, mode, flag, element);
    };
    freerender::Hook.PaintDimension = [](int device, int x1, int y1, int x2, int y2, int ends, int terminator,
                                         int length, int angle, int textStyle, int kind, int value, int anchor,
                                         int anchorY) {
      freedims::PaintDimension(device, x1, y1, x2, y2, ends, terminator, length, angle, textStyle, kind, value,
                               anchor, anchorY);
    };
    freerender::DrawFreeElements(1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    return canvas.Image().copy();
  }
  int Rows() const { return (static_cast<int>(tiles.size()) + kindsheet::kColumns - 1) / kindsheet::kColumns; }

  // The exported page at the screen's scale, its margin cut off.
  QImage Page(const QString& pdfPath) {
    const double dpi = 72.0 / (0.02353 * kZoom);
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

TEST_F(PdfSheetKinds, EveryKnownKindHasATile) {
  std::set<int> have;
  for (const kindsheet::Tile& t : tiles) have.insert(t.kind);
  for (int k : kindsheet::KnownKinds()) {
    if (kindsheet::KindsAssertedApart().count(k)) continue;
    EXPECT_TRUE(have.count(k)) << "kind " << k << " has no tile";
  }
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
    const QRect box(t.x0 / kZoom, t.y0 / kZoom, kindsheet::kTile / kZoom, kindsheet::kTile / kZoom);
    int inkScreen = 0, inkPage = 0;
    const double a = Covered(screen, page, box, &inkScreen), b = Covered(page, screen, box, &inkPage);
    if (inkScreen == 0 || inkPage == 0 || a < 0.99 || b < 0.99)
      failed += "  " + t.name + " (kind " + std::to_string(t.kind) + "): screen ink " + std::to_string(inkScreen) +
                " covered " + std::to_string(a) + ", page ink " + std::to_string(inkPage) + " covered " +
                std::to_string(b) + "\n";
  }
  if (qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES")) {
    screen.save("/tmp/kinds_screen.png");
    page.save("/tmp/kinds_page.png");
  }
  EXPECT_TRUE(failed.empty()) << "tiles that differ:\n" << failed;
}

}  // namespace
