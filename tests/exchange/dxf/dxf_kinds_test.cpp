// The sheet's DXF file against the screen: the kind sheet exported through
// the real writer, drawn by an independent reader (ezdxf's drawing add-on)
// over the screen's window at the screen's scale, and compared tile by tile
// with the screen renderer's picture of the same sheet.
#include "exchange/dxf_export/dxf_sheet.h"
#include "free/dims/dimension_painter.h"
#include "model/free_edit_state.h"
#include "free/render/element_render.h"
#include "free/render/render_hooks.h"
#include "free/render/render_state.h"
#include "model/free_mode_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "support/test_env.h"
#include "tables/target_primitives.h"
#include "text/free_text.h"

#include "exchange/dxf/dxf_fixture.h"
#include "free/render/kind_sheet.h"

#include <QImage>

#include <algorithm>
#include <map>

namespace {

constexpr int kZoom = 20;  // sheet units per pixel, on both pictures

bool Ink(QRgb c) { return qRed(c) < 248 || qGreen(c) < 248 || qBlue(c) < 248; }

// The colour a reader shows for a screen colour: the file carries the
// palette number of the colour (7, black on white paper, for any colour
// the palette does not hold).
QRgb ShownAs(QRgb screen) {
  static const std::map<std::string, QRgb> palette = {
      {"1", qRgb(255, 0, 0)},   {"2", qRgb(255, 255, 0)}, {"3", qRgb(0, 255, 0)},     {"4", qRgb(0, 255, 255)},
      {"5", qRgb(0, 0, 255)},   {"6", qRgb(255, 0, 255)}, {"7", qRgb(0, 0, 0)},       {"10", qRgb(255, 0, 0)},
      {"11", qRgb(255, 127, 127)}, {"12", qRgb(204, 0, 0)}, {"13", qRgb(204, 102, 102)}, {"14", qRgb(153, 0, 0)},
      {"15", qRgb(153, 76, 76)},
  };
  const int32_t word = qRed(screen) | qGreen(screen) << 8 | qBlue(screen) << 16;
  const auto it = palette.find(tables::DxfColorToAci(word));
  return it == palette.end() ? qRgb(0, 0, 0) : it->second;
}

bool Near(QRgb a, QRgb b, int tol) {
  return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
         std::abs(qBlue(a) - qBlue(b)) <= tol;
}

// Whether the reader shows a screen colour as the file has it. The sheet's
// green (0, 192, 0) is no basic colour and only fills have it: a fill takes
// the nearest colour of the index palette, a green of another shade.
bool ReadAsShown(QRgb screen, QRgb read) {
  if (screen == qRgb(0, 192, 0)) return qGreen(read) >= 96 && qRed(read) < 64 && qBlue(read) < 64;
  return Near(ShownAs(screen), read, 8);
}

// Share of the ink of `a` in the box that has ink in `b` within `reach`
// pixels, of the colour `a`'s pixel stands for there (`colour` maps it).
template <class Colour>
double Covered(const QImage& a, const QImage& b, QRect box, int reach, Colour colour, int* inkCount) {
  int ink = 0, hit = 0;
  for (int y = std::max(0, box.top()); y <= box.bottom() && y < a.height(); ++y)
    for (int x = std::max(0, box.left()); x <= box.right() && x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      if (!Ink(p)) continue;
      ++ink;
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          if (!b.valid(x + dx, y + dy)) continue;
          const QRgb q = b.pixel(x + dx, y + dy);
          found = Ink(q) && colour(p, q);
        }
      hit += found;
    }
  *inkCount = ink;
  return ink ? static_cast<double>(hit) / ink : 1.0;
}

class DxfKinds : public dxftest::DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < 2000; ++i) st.At(1, i) = freedata::BlankElement();
    const app::LiveSettings fresh;
    std::copy(std::begin(fresh.ElementDrawSettings), std::end(fresh.ElementDrawSettings),
              std::begin(app::Live.ElementDrawSettings));
    freerender::Render = freerender::RenderState{};
    freeinput::Free = freeinput::FreeModeState{};
    freeedit::Edit = freeedit::EditState{};
    tiles = kindsheet::BuildKindSheet([](int kind) -> freedata::FreeDataElement& { return Add(kind); }, 1);
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).Kind == 51) text::MeasureFreeText(1, i);
  }
  void TearDown() override {
    freerender::Hook = freerender::RenderHooks{};
    parts::TargetCanvases.Sheet[1] = nullptr;
  }

  int Width() const { return kindsheet::kColumns * kindsheet::kTile / kZoom; }
  int Height() const {
    const int rows = (static_cast<int>(tiles.size()) + kindsheet::kColumns - 1) / kindsheet::kColumns;
    return rows * kindsheet::kTile / kZoom;
  }

  // The screen's picture of the sheet at kZoom from its origin, white paper.
  QImage Screen() {
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = kZoom;
    v.BlockPixels = 1200 / kZoom;
    v.ClientWidth = Width();
    v.ClientHeight = Height();
    gdi::ImageCanvas canvas(v.ClientWidth, v.ClientHeight, 0xFFFFFF);
    parts::TargetCanvases.Sheet[1] = &canvas;
    freerender::DrawFreeElements(1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    return canvas.Image().convertToFormat(QImage::Format_RGB32);
  }

  // ezdxf's picture of the file over the screen's window: the sheet's
  // (0, 0) is the file's (0, flip), y up.
  QImage Read(const QString& dxf, int32_t flip) { return Read(dxf, flip, Width(), Height()); }
  static QImage Read(const QString& dxf, int32_t flip, int width, int height) {
    const QString png = testenv::ScratchDir("dxf-kinds-read") + "/kinds.png";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KORVAL_FIXTURES "/../exchange/dxf/dxf_render.py"), dxf, png, QString::number(width),
             QString::number(height), "0", QString::number(flip - height * kZoom), QString::number(width * kZoom),
             QString::number(flip)});
    EXPECT_TRUE(p.waitForStarted(10000)) << "/usr/bin/python3 is not installed";
    EXPECT_TRUE(p.waitForFinished(180000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
  }

  std::vector<kindsheet::Tile> tiles;
};

// Tiles the file cannot show as the screen does, and how each is checked
// instead:
// - Nothing: kinds the export has no writer for; the reader shows nothing.
// - OneWay: the export writes the outline of a filled shape, or the fill of
//   a filled exploded triangle without the outline the screen draws round
//   it, or leaves out a screen-only decoration (drop shadow, arrowheads of
//   arcs, rounded corners, the filled point marks): what the reader shows
//   lies on the screen's picture, in its colour.
// - OneWayInk: hatched shapes are written as their outline, in the
//   pattern colour, where the screen shows the background: the reader's
//   ink lies on the screen's, colour aside.
// - Loose: the reader draws the linetypes with the dash lengths of the
//   file's LTYPE table and the ticks come from the export's own spacing
//   rule, so dashes and ticks sit elsewhere along the same lines: 80 per
//   cent both ways.
// - Whole: left out. Dimension figures are texts in the reader's own
//   faces (as the text tiles); a wall is written as its centre line and
//   its cut as a rectangle; a polyline's bulge is written as its chord.
enum class Exempt { None, Nothing, OneWay, OneWayInk, Loose, Whole };
Exempt ReaderLimit(const std::string& tile) {
  static const std::map<std::string, Exempt> limits = {
      {"filled rotated rectangle", Exempt::Nothing},
      {"filled rotated rounded rectangle", Exempt::Nothing},
      {"filled ellipse (second form)", Exempt::Nothing},
      {"hatched rotated rectangle", Exempt::Nothing},
      {"hatched rotated rounded rectangle", Exempt::Nothing},
      {"hatched rotated ellipse", Exempt::Nothing},
      {"closed region", Exempt::Nothing},
      {"chord (older code)", Exempt::Nothing},
      {"filled chord (second older code)", Exempt::Nothing},
      {"filled sector (older code)", Exempt::Nothing},
      {"rectangle shadow", Exempt::OneWay},
      {"filled rounded rectangle", Exempt::OneWay},
      {"points", Exempt::OneWay},
      {"filled polygon", Exempt::OneWay},
      {"filled orthogonal polygon", Exempt::OneWay},
      {"spline closed filled", Exempt::OneWay},
      {"arc arrows", Exempt::OneWay},
      {"filled chord", Exempt::OneWay},
      {"filled elliptic chord", Exempt::OneWay},
      {"filled sector", Exempt::OneWay},
      {"filled elliptic sector", Exempt::OneWay},
      {"filled rotated chord", Exempt::OneWay},
      {"filled rotated sector", Exempt::OneWay},
      {"filled hexagon", Exempt::OneWay},
      {"filled triangle", Exempt::OneWay},
      {"filled triangle (parts)", Exempt::OneWay},
      {"block arrow", Exempt::OneWay},
      {"cuboid", Exempt::OneWay},
      {"filled chord (older code)", Exempt::OneWay},
      {"hatched ellipse", Exempt::OneWayInk},
      {"hatched rectangle", Exempt::OneWayInk},
      {"hatched rounded rectangle", Exempt::OneWayInk},
      {"hatched circle", Exempt::OneWayInk},
      {"hatched ellipse (second form)", Exempt::OneWayInk},
      {"hatched polygon", Exempt::OneWayInk},
      {"hatched orthogonal polygon", Exempt::OneWayInk},
      {"hatched spline", Exempt::OneWayInk},
      {"hatched cloud", Exempt::OneWayInk},
      {"hatched bezier", Exempt::OneWayInk},
      {"line dashed", Exempt::Loose},
      {"line vertical dotted", Exempt::Loose},
      {"free line dash-dot", Exempt::Loose},
      {"rectangle dashed", Exempt::Loose},
      {"arc dashed", Exempt::Loose},
      {"line ticks", Exempt::Loose},
      {"rectangle ticks", Exempt::Loose},
      {"circle ticks", Exempt::Loose},
      {"orthogonal polyline rounded", Exempt::Loose},
      {"horizontal dimension", Exempt::Whole},
      {"vertical dimension", Exempt::Whole},
      {"aligned dimension", Exempt::Whole},
      {"radius dimension", Exempt::Whole},
      {"wall and wall cut", Exempt::Whole},
      {"polyline bulge", Exempt::Whole},
  };
  const auto it = limits.find(tile);
  return it == limits.end() ? Exempt::None : it->second;
}

// Run with KORVAL2_KEEP_PICTURES set to keep both pictures and the file.
TEST_F(DxfKinds, TheReaderShowsWhatTheScreenShowsTileByTile) {
  const QString path = testenv::ScratchDir("dxf-kinds") + "/kinds.dxf";
  const dxfout::DxfWriteResult w = dxfout::DxfWriteSheetFile(1, path);
  ASSERT_TRUE(w.written) << w.error.toStdString();
  const int32_t flip = dxfout::Dxf.FlipHeight;
  const QImage shown = Screen();
  const QImage read = Read(path, flip);
  ASSERT_EQ(read.size(), shown.size());
  if (testenv::KeepingPictures()) {
    const QString kept = testenv::PictureDir(QStringLiteral("dxf_kinds"));
    shown.save(kept + QStringLiteral("/dxf_kinds_screen.png"));
    read.save(kept + QStringLiteral("/dxf_kinds_read.png"));
    QFile::remove(kept + QStringLiteral("/dxf_kinds.dxf"));
    QFile::copy(path, kept + QStringLiteral("/dxf_kinds.dxf"));
  }
  const auto screenToRead = [](QRgb s, QRgb r) { return ReadAsShown(s, r); };
  const auto readToScreen = [](QRgb r, QRgb s) { return ReadAsShown(s, r); };
  const auto anyInk = [](QRgb, QRgb) { return true; };
  std::string failed;
  for (const kindsheet::Tile& t : tiles) {
    if (t.text) continue;  // the reader's faces are its own
    const Exempt limit = ReaderLimit(t.name);
    if (limit == Exempt::Whole) continue;
    const QRect r(t.x0 / kZoom, t.y0 / kZoom, kindsheet::kTile / kZoom, kindsheet::kTile / kZoom);
    int inkShown = 0, inkRead = 0;
    const double a = Covered(shown, read, r, 2, screenToRead, &inkShown);
    const double b = limit == Exempt::OneWayInk ? Covered(read, shown, r, 2, anyInk, &inkRead)
                                                 : Covered(read, shown, r, 2, readToScreen, &inkRead);
    bool same = false;
    switch (limit) {
      case Exempt::Nothing: same = inkRead == 0; break;
      case Exempt::OneWay: case Exempt::OneWayInk: same = inkRead > 0 && b >= 0.95; break;
      case Exempt::Loose: same = inkShown > 0 && inkRead > 0 && a >= 0.80 && b >= 0.80; break;
      default: same = inkShown > 0 && inkRead > 0 && a >= 0.95 && b >= 0.95; break;
    }
    if (!same)
      failed += "  " + t.name + " (kind " + std::to_string(t.kind) + ") at " + std::to_string(r.x()) + "," +
                std::to_string(r.y()) + ": screen ink " + std::to_string(inkShown) + " covered " +
                std::to_string(a) + ", reader ink " + std::to_string(inkRead) + " covered " + std::to_string(b) +
                "\n";
  }
  EXPECT_TRUE(failed.empty()) << "tiles that differ:\n" << failed;
}

// The reader's limit behind the Loose tiles, on a one-entity file: it
// draws a DASHED line with the file's own pattern (8 on, 4 off, times
// $LTSCALE 25: 200 and 100 sheet units, 10 and 5 pixels), whatever
// dashes the screen's pen draws.
TEST_F(DxfKinds, TheReaderDrawsLinetypesByTheFilesOwnTable) {
  freedata::FreeDataStore.ElementCount[1] = 1;
  freedata::FreeDataElement& e = Add(1);
  e.X1 = 300, e.Y1 = 1500, e.X2 = 2700, e.Y2 = 1500, e.Layer = 1, e.LineStyle = 1;
  const QString path = testenv::ScratchDir("dxf-linetype") + "/dashed.dxf";
  ASSERT_TRUE(dxfout::DxfWriteSheetFile(1, path).written);
  const QImage read = Read(path, dxfout::Dxf.FlipHeight, 150, 150);
  ASSERT_EQ(read.size(), QSize(150, 150));
  // The runs of ink and paper along the line's row, between its ends.
  int row = -1;
  for (int y = 70; y <= 80 && row < 0; ++y)
    if (Ink(read.pixel(20, y))) row = y;
  ASSERT_GE(row, 0);
  std::vector<int> on, off;
  bool ink = true;
  int run = 0;
  for (int x = 15; x <= 135; ++x) {
    if (Ink(read.pixel(x, row)) == ink) {
      ++run;
      continue;
    }
    (ink ? on : off).push_back(run);
    ink = !ink;
    run = 1;
  }
  ASSERT_GE(on.size(), 5u);
  ASSERT_GE(off.size(), 5u);
  // The first run starts at the line's end, the last is cut by the window.
  for (size_t k = 1; k + 1 < on.size(); ++k) EXPECT_NEAR(on[k], 10, 1) << k;
  for (size_t k = 0; k + 1 < off.size(); ++k) EXPECT_NEAR(off[k], 5, 1) << k;
}

}  // namespace
