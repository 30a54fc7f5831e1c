// The kind sheet on paper: every tile (each element kind and its variants:
// dashes, ticks, shadows, arrows, fills, hatches, rotations, markup,
// vertical writing) drawn on the printer and on the print view at the
// sheet window's scale, a pixel every ten sheet units, and compared with
// the sheet window's picture tile by tile. What one output draws that the
// other does not, or draws elsewhere, shows as ink without a like pixel
// near it.
#include "print_fixture.h"

#include "free/render/element_render.h"
#include "free/render/kind_sheet.h"
#include "model/text_table.h"
#include "print/preview_render.h"
#include "print/printer_pens.h"
#include "support/test_env.h"
#include "tables/cell_text_support.h"
#include "text/free_text.h"
#include "text/text_hooks.h"

#include <map>
#include <string>

namespace printtest {
namespace {

// Ink: a pixel clearly off the paper (antialiased fringes of the printer's
// glyphs are left out).
bool Ink(QRgb c) { return qRed(c) < 128 || qGreen(c) < 128 || qBlue(c) < 128; }
bool Like(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 100 && std::abs(qGreen(a) - qGreen(b)) <= 100 &&
         std::abs(qBlue(a) - qBlue(b)) <= 100;
}

// Share of the ink of `a` in `box` that has ink of a like colour in `b`
// within two pixels.
double Covered(const QImage& a, const QImage& b, const QRect& box, int* ink) {
  int n = 0, hit = 0;
  for (int y = std::max(0, box.top()); y <= box.bottom() && y < a.height(); ++y)
    for (int x = std::max(0, box.left()); x <= box.right() && x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      if (!Ink(p)) continue;
      ++n;
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy)
        for (int dx = -2; dx <= 2 && !found; ++dx) {
          const QPoint q(x + dx, y + dy);
          found = b.valid(q) && Ink(b.pixel(q)) && Like(p, b.pixel(q));
        }
      hit += found;
    }
  *ink = n;
  return n ? static_cast<double>(hit) / n : 1.0;
}

// Tiles an output draws by rules of its own, with the reason: left out
// whole, or checked one way only (the sheet window's ink is found on
// paper).
enum class Rule { Whole, ScreenInkOnPaper };
struct Apart {
  Rule rule;
  const char* why;
};
const std::map<std::string, Apart>& PrinterApart() {
  static const std::map<std::string, Apart> m = {
      {"line vertical dotted", {Rule::Whole, "dash lengths in the printer's own steps"}},
      {"circle ticks", {Rule::Whole, "ticks on the printer's own arc steps"}},
      {"horizontal dimension", {Rule::Whole, "value text in dots of a 600-dot printer, extension lines 40 dots past"}},
      {"vertical dimension", {Rule::Whole, "value text in dots of a 600-dot printer, extension lines 40 dots past"}},
      {"aligned dimension", {Rule::Whole, "value text in dots of a 600-dot printer, extension lines 40 dots past"}},
      {"radius dimension", {Rule::Whole, "value text in dots of a 600-dot printer"}},
      {"character", {Rule::ScreenInkOnPaper, "the radius dimension's printed value reaches into it"}},
  };
  return m;
}
const std::map<std::string, Apart>& PreviewApart() {
  static const std::map<std::string, Apart> m = {
      {"line vertical dotted", {Rule::Whole, "the print view's dotted pen"}},
      {"circle ticks", {Rule::Whole, "ticks on the print view's own arc steps"}},
  };
  return m;
}

class KindSheetOnPaper : public PrintTest {
 protected:
  static constexpr int kZoom = 10;
  void SetUp() override {
    PrintTest::SetUp();
    // A 305-dot printer: its scale is 1000, a pixel every ten units, as
    // the print view at factor 10,000 and the sheet window at zoom 10.
    printrender::PrintPens.PrinterDpi = 305;
    sheets::Doc(1).PrintRatio = 100;
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::View(6).ZoomDivisor = 1;  // the print job's set-up
    parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY = 10000;
    parts::PrintMapping.PrinterColorMode = 2;
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    text::Hooks.DrawMarkupTextRun = tables::DrawMarkupTextRun;  // as the program installs it
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < 1000; ++i) st.At(1, i) = freedata::BlankElement();
    st.ElementCount[1] = 1;
    tiles = kindsheet::BuildKindSheet(
        [&](int kind) -> freedata::FreeDataElement& {
          freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
          e = freedata::BlankElement();
          e.Kind = static_cast<uint8_t>(kind);
          return e;
        },
        1);
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).Kind == 51) text::MeasureFreeText(1, i);
    const int rows = (static_cast<int>(tiles.size()) + kindsheet::kColumns - 1) / kindsheet::kColumns;
    W = kindsheet::kColumns * kindsheet::kTile / kZoom;
    H = rows * kindsheet::kTile / kZoom;
  }
  void TearDown() override {
    text::Hooks = text::TextHooks{};
    parts::TargetCanvases.PrintView = nullptr;
    PrintTest::TearDown();
  }

  QImage Screen() {
    gdi::ImageCanvas c(W, H, 0xFFFFFF);
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = kZoom;
    v.BlockPixels = 1200 / kZoom;
    v.ClientWidth = W;
    v.ClientHeight = H;
    parts::TargetCanvases.Sheet[1] = &c;
    freerender::DrawFreeElements(1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    return c.Image().copy();
  }
  QImage Printer() {
    UsePage(W, H);
    printrender::BeginPrinterPage(1);
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) Print(i);
    return Page().copy();
  }
  QImage PrintView() {
    gdi::ImageCanvas c(W, H, 0xFFFFFF);
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    parts::TargetCanvases.PrintView = &c;
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) printrender::DrawFreeElementPreview(i, 1);
    parts::TargetCanvases.PrintView = nullptr;
    return c.Image().copy();
  }

  // The tiles whose pictures differ, one line each.
  std::string Differ(const QImage& screen, const QImage& paper, const std::map<std::string, Apart>& apart) const {
    std::string out;
    for (const kindsheet::Tile& t : tiles) {
      const auto it = apart.find(t.name);
      if (it != apart.end() && it->second.rule == Rule::Whole) continue;
      const QRect box(t.x0 / kZoom, t.y0 / kZoom, kindsheet::kTile / kZoom, kindsheet::kTile / kZoom);
      int inkScreen = 0, inkPaper = 0;
      const double a = Covered(screen, paper, box, &inkScreen), b = Covered(paper, screen, box, &inkPaper);
      const bool oneWay = it != apart.end();
      if (inkScreen > 0 && a >= 0.8 && (oneWay || b >= 0.8)) continue;
      out += "  " + t.name + " (kind " + std::to_string(t.kind) + "): screen ink " + std::to_string(inkScreen) +
             " found " + std::to_string(a) + ", paper ink " + std::to_string(inkPaper) + " found " + std::to_string(b) +
             "\n";
    }
    return out;
  }

  std::vector<kindsheet::Tile> tiles;
  int W = 0, H = 0;
};

TEST_F(KindSheetOnPaper, ThePrinterAndThePrintViewDrawWhatTheScreenDrawsTileByTile) {
  const QImage screen = Screen(), printer = Printer(), view = PrintView();
  if (testenv::KeepingPictures()) {
    const QString kept = testenv::PictureDir(QStringLiteral("paper_kinds"));
    screen.save(kept + QStringLiteral("/screen.png"));
    printer.save(kept + QStringLiteral("/printer.png"));
    view.save(kept + QStringLiteral("/view.png"));
  }
  EXPECT_EQ(Differ(screen, printer, PrinterApart()), "") << "tiles the printer draws otherwise";
  EXPECT_EQ(Differ(screen, view, PreviewApart()), "") << "tiles the print view draws otherwise";
}

// A dimension's word 8 holds the line kind that was current when it was
// drawn (for the aligned dimension, the y of its value text): no output
// draws its lines with that dash. Each dimension line is followed pixel by
// pixel on the sheet window, the printer and the print view, all at ten
// sheet units a pixel.
TEST_F(KindSheetOnPaper, DimensionLinesAreUnbrokenOnEveryOutputWhateverTheirWordEight) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 1;
  auto add = [&](int kind, int x1, int y1, int x2, int y2) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.Layer = 1;
    e.WidthIndex = 1;
    return e;
  };
  // The pixels each dimension line covers (ends left out, where terminators
  // and extension lines meet it), one row of the picture per dash kind.
  struct Run {
    std::string name;
    QPoint from, to;
  };
  std::vector<Run> runs;
  for (int dash = 1; dash <= 4; ++dash) {
    const int y0 = (dash - 1) * 3000;
    const std::string k = " dash " + std::to_string(dash);
    {  // horizontal: measured at x 500 and 2500, its line at y 2000
      freedata::FreeDataElement& e = add(70, 500, y0 + 1000, 2500, y0 + 1000);
      e.Param1 = 1300, e.Param2 = y0 + 2000, e.Param3 = 2000, e.LineStyle = dash;
      runs.push_back({"horizontal" + k, {55, y0 / 10 + 200}, {245, y0 / 10 + 200}});
    }
    {  // vertical: its line at x 4000 from y 500 to 2500
      freedata::FreeDataElement& e = add(73, 3300, y0 + 500, 3300, y0 + 2500);
      e.Param1 = 4000, e.Param2 = y0 + 1300, e.Param3 = 2000, e.LineStyle = dash;
      runs.push_back({"vertical" + k, {400, y0 / 10 + 55}, {400, y0 / 10 + 245}});
    }
    {  // aligned, measured across: its line at y 2400, the text's y ending in the dash
      freedata::FreeDataElement& e = add(76, 5500, y0 + 1000, 7500, y0 + 1000);
      e.Param1 = 5500, e.Param2 = y0 + 2400, e.Param3 = 2000, e.Param5 = 6300, e.LineStyle = y0 + 1890 + dash;
      runs.push_back({"aligned" + k, {555, y0 / 10 + 240}, {745, y0 / 10 + 240}});
    }
    {  // radius: the leader's shoulder from x 9000 to 10600 at y 1000
      freedata::FreeDataElement& e = add(79, 8500, y0 + 2400, 9000, 300);
      e.Param1 = 10600, e.Param2 = y0 + 1000, e.Param3 = 9500, e.LineStyle = dash;
      runs.push_back({"radius" + k, {905, y0 / 10 + 100}, {1055, y0 / 10 + 100}});
    }
  }
  W = 1100, H = 1200;
  const QImage screen = Screen(), printer = Printer(), view = PrintView();
  auto gaps = [](const QImage& img, const Run& r) {
    int n = 0;
    const QPoint step = r.from.x() == r.to.x() ? QPoint(0, 1) : QPoint(1, 0);
    for (QPoint p = r.from; p != r.to + step; p += step) n += Ink(img.pixel(p)) ? 0 : 1;
    return n;
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(gaps(screen, r), 0) << "the sheet window's line";
    EXPECT_EQ(gaps(printer, r), 0) << "the printer's line";
    EXPECT_EQ(gaps(view, r), 0) << "the print view's line";
  }
}

}  // namespace
}  // namespace printtest
