// The selection-to-metafile picture against the screen: the kind sheet,
// all selected, drawn into a metafile at the screen's scale, read back by
// an independent reader (wmf2gd) and compared tile by tile with the screen
// renderer's picture of the same sheet at the same origin.
#include "exchange/metafile_copy.h"
#include "free/dims/dimension_painter.h"
#include "free/paint/bitmap_resample.h"
#include "free/paint/hatch_painter.h"
#include "model/free_edit_state.h"
#include "free/render/element_render.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "free/render/render_state.h"
#include "model/app_state.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/table_model.h"
#include "model/text_table.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/metafile_canvas.h"
#include "platform/sjis.h"
#include "support/test_env.h"
#include "tables/table_draw.h"
#include "text/free_text.h"

#include "free/render/kind_sheet.h"
#include "pdf_fixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include <map>
#include <set>

namespace {

// 50 per 1000 makes the arms' whole zoom 20 and leaves the canvas no scale
// of its own, so the picture's pixels are the screen's at zoom 20.
constexpr int kScale = 50, kZoom = 20;

bool Ink(QRgb c) { return qRed(c) < 248 || qGreen(c) < 248 || qBlue(c) < 248; }
bool Near(QRgb a, QRgb b, int tol) {
  return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
         std::abs(qBlue(a) - qBlue(b)) <= tol;
}

// Share of the ink of `a` in the box (of a colour like `only`, when given)
// that has ink of a like colour in `b` within 2 pixels.
double Covered(const QImage& a, const QImage& b, QRect box, int* inkCount, const QRgb* only = nullptr) {
  int ink = 0, hit = 0;
  for (int y = std::max(0, box.top()); y <= box.bottom() && y < a.height(); ++y)
    for (int x = std::max(0, box.left()); x <= box.right() && x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      if (!Ink(p) || (only && !Near(p, *only, 24))) continue;
      ++ink;
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy)
        for (int dx = -2; dx <= 2 && !found; ++dx)
          found = b.valid(x + dx, y + dy) && Ink(b.pixel(x + dx, y + dy)) && Near(p, b.pixel(x + dx, y + dy), 24);
      hit += found;
    }
  *inkCount = ink;
  return ink ? static_cast<double>(hit) / ink : 1.0;
}

class MetafileKinds : public pdftest::PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < 2000; ++i) st.At(1, i) = freedata::BlankElement();
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    sheets::Doc(1).LayerVisible.fill(1);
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
    PdfTest::TearDown();
  }

  // The screen's picture of the sheet at kZoom from (x0, y0), white paper.
  static QImage Screen(int x0, int y0, int w, int h) {
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = kZoom;
    v.BlockPixels = 1200 / kZoom;
    v.OriginX = x0;
    v.OriginY = y0;
    v.ClientWidth = w;
    v.ClientHeight = h;
    gdi::ImageCanvas canvas(w, h, 0xFFFFFF);
    parts::TargetCanvases.Sheet[1] = &canvas;
    freerender::DrawFreeElements(1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    return canvas.Image().copy();
  }

  // The selected elements' picture at kScale, and the screen's picture of
  // its box with every element unselected (selected ones show in the
  // selection colour).
  static std::pair<std::unique_ptr<gdi::MetafileCanvas>, QImage> PictureAndScreen() {
    std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, kScale);
    if (!c) return {};
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) st.At(1, i).State = 0;
    const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
    QImage shown = Screen(box.MinX, box.MinY, c->Width(), c->Height());
    return {std::move(c), std::move(shown)};
  }

  // wmf2gd's picture of the metafile at its own pixel size. The reader
  // sizes its picture from the extent the records reach, not from the
  // placeable header's box (a lone rectangle inside a larger header box
  // fills the reader's whole picture). An invisible rectangle (null pen,
  // hollow brush) spanning the header's box makes the reader map that box
  // onto its picture, as the header says.
  static QImage Read(gdi::MetafileCanvas& c) {
    c.ClearClip();
    c.SetPen(gdi::Pen{0, 1, gdi::PenStyle::Null});
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    const gdi::Rect all = c.GetClipBox();
    c.Rectangle(all.left, all.top, all.right, all.bottom);
    const QString folder = testenv::ScratchDir("wmf-kinds");
    const QString in = folder + "/kinds.wmf", out = folder + "/kinds.png";
    QFile f(in);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.Wmf());
    f.close();
    QProcess p;
    p.start(QStringLiteral("wmf2gd"), {QStringLiteral("--maxwidth=%1").arg(c.Width()),
                                       QStringLiteral("--maxheight=%1").arg(c.Height()), QStringLiteral("--maxsize"),
                                       QStringLiteral("-o"), out, in});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QImage img(out);
    // The reader leaves the paper transparent: put it on white.
    QImage white(img.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    {
      QPainter paint(&white);
      paint.drawImage(0, 0, img);
    }
    return white;
  }

  std::vector<kindsheet::Tile> tiles;
};

// Where the reader itself falls short (each seen with a one-record file,
// whose records the same library's SVG output reads in full):
// - an Ellipse record with a solid brush is outlined, never filled
//   (wmf2svg gives the same record "fill:red"): the filled ellipses, the
//   hatched ellipse drawn as one ellipse record and the filled round point
//   are checked one way only, that what the reader shows lies on the
//   screen's picture; so are the hatched circle and the second hatched
//   ellipse, whose white ground is such a record too (written whole, as
//   the clip the hatch before them leaves takes nothing from it);
// - a RoundRect record is drawn with square corners (wmf2svg gives rx/ry):
//   the solid rounded rectangle tile is left out;
// - dimension figures are texts in the reader's own faces, left out as the
//   text tiles are.
// And where the picture itself is drawn otherwise: a filled triangle or
// hexagon is its outline alone there, checked one way, that the outline
// lies on the screen's filled shape; a dashed or dotted line is dashed by
// its pen's style, in the pattern the reader sets, so only the other way
// is checked, that the screen's dashes lie on the picture's line.
enum class Exempt { None, OneWay, Whole, PenPattern };
Exempt ReaderLimit(const std::string& tile) {
  static const std::map<std::string, Exempt> limits = {
      {"filled circle", Exempt::OneWay},           {"filled ellipse", Exempt::OneWay},
      {"filled ellipse (second form)", Exempt::OneWay}, {"hatched ellipse", Exempt::OneWay},
      {"hatched circle", Exempt::OneWay},          {"hatched ellipse (second form)", Exempt::OneWay},
      {"points", Exempt::OneWay},                  {"rounded rectangle", Exempt::Whole},
      {"horizontal dimension", Exempt::Whole},     {"vertical dimension", Exempt::Whole},
      {"aligned dimension", Exempt::Whole},        {"radius dimension", Exempt::Whole},
      {"filled triangle", Exempt::OneWay},         {"filled hexagon", Exempt::OneWay},
      {"line dashed", Exempt::PenPattern},         {"line vertical dotted", Exempt::PenPattern},
  };
  const auto it = limits.find(tile);
  return it == limits.end() ? Exempt::None : it->second;
}

// Run with KORVAL2_KEEP_PICTURES set to keep both pictures and the file.
// The sheet as built, then with its hatched shapes ruled in rows and
// framed (the sheet's own hatch code draws no lines), drawn by the hatch
// painter: the hatch lines, grounds and frames reach the reader too.
TEST_F(MetafileKinds, TheReaderShowsWhatTheScreenShowsTileByTile) {
  constexpr int32_t kSheetHatch = 1 + 10 * 100 + 1 * 10000;     // pattern 1, spacing 10, width 1
  constexpr int32_t kRuled = 3 + 10 * 100 + 1 * 10000 + 1000000;  // rows, framed
  for (const bool ruled : {false, true}) {
    SCOPED_TRACE(ruled ? "ruled hatches" : "the sheet as built");
    freedata::Store& st = freedata::FreeDataStore;
    if (ruled) {
      int changed = 0;
      for (int i = 1; i < st.ElementCount[1]; ++i) {
        freedata::FreeDataElement& e = st.At(1, i);
        if (e.Kind >= 152 && e.Kind <= 171 && e.Param3 == kSheetHatch) e.Param3 = kRuled, ++changed;
        if (e.Kind == 181 && e.LineStyle == kSheetHatch) e.LineStyle = kRuled, ++changed;
      }
      ASSERT_GT(changed, 10);
    }
    // Everything selected for the picture; the screen's picture is taken
    // unselected after it (selected elements show in the selection colour).
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).State == 0) {
        st.At(1, i).State = 1;
        freeinput::Free.SelectedCount += 1;
      }
    std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, kScale);
    ASSERT_TRUE(c);
    const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).State == 1) st.At(1, i).State = 0;
    const QImage shown = Screen(box.MinX, box.MinY, c->Width(), c->Height());
    const QImage read = Read(*c);
    ASSERT_EQ(read.size(), shown.size());
    std::string failed;
    for (const kindsheet::Tile& t : tiles) {
      if (t.text) continue;  // the reader's faces are its own
      const Exempt limit = ReaderLimit(t.name);
      if (limit == Exempt::Whole) continue;
      const QRect r((t.x0 - box.MinX) / kZoom, (t.y0 - box.MinY) / kZoom, kindsheet::kTile / kZoom,
                    kindsheet::kTile / kZoom);
      int inkShown = 0, inkRead = 0;
      const double a = Covered(shown, read, r, &inkShown), b = Covered(read, shown, r, &inkRead);
      const bool same = limit == Exempt::OneWay       ? b >= 0.95
                        : limit == Exempt::PenPattern ? inkRead > 0 && a >= 0.95
                                                      : inkShown > 0 && inkRead > 0 && a >= 0.95 && b >= 0.95;
      if (!same)
        failed += "  " + t.name + " (kind " + std::to_string(t.kind) + ") at " + std::to_string(r.x()) + "," +
                  std::to_string(r.y()) + ": screen ink " + std::to_string(inkShown) +
                  " covered " + std::to_string(a) + ", reader ink " + std::to_string(inkRead) + " covered " +
                  std::to_string(b) + "\n";
    }
    if (testenv::KeepingPictures()) {
      const QString kept = testenv::PictureDir(QStringLiteral("wmf_kinds"));
      shown.save(kept + QStringLiteral("/wmf_kinds_screen%1.png").arg(ruled ? "_ruled" : ""));
      read.save(kept + QStringLiteral("/wmf_kinds_read%1.png").arg(ruled ? "_ruled" : ""));
      QFile keep(kept + QStringLiteral("/wmf_kinds%1.wmf").arg(ruled ? "_ruled" : ""));
      if (keep.open(QIODevice::WriteOnly)) keep.write(c->Wmf());
    }
    EXPECT_TRUE(failed.empty()) << "tiles that differ:\n" << failed;
  }
}

// Hatched characters with the hatch painter's motifs: the glyphs filled,
// the motif (and an outline) in the text colour inside the glyphs only,
// holes and turned glyphs included, as the screen shows them.
TEST_F(MetafileKinds, HatchedCharactersShowTheirMotifInsideTheGlyphsAsOnTheScreen) {
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 1;
  freeinput::Free.SelectedCount = 0;
  // Style: weight digit, hatch pattern x 100, spacing x 10,000, outline x 10^8.
  struct Character {
    const char* name;
    int lead, trail, style, angle;
  };
  const Character characters[] = {
      {"A, rows", 0, 'A', 3 * 100 + 5 * 10000, 0},
      {"B bold, crossed diagonals", 0, 'B', 1 + 10 * 100 + 4 * 10000, 0},
      {"two-byte, grid and outline", 0x82, 0xA0, 5 * 100 + 6 * 10000 + 100000000, 0},
      {"R turned, columns", 0, 'R', 4 * 100 + 5 * 10000, 30},
  };
  constexpr int kCell = 4000, kSize = 3000;
  const int n = static_cast<int>(std::size(characters));
  for (int k = 0; k < n; ++k) {
    freedata::FreeDataElement& e = Add(50);
    e.X1 = 1000 + k * kCell, e.Y1 = 1000;
    e.X2 = e.X1 + kSize, e.Y2 = e.Y1 + kSize;
    e.Param1 = characters[k].lead, e.Param2 = characters[k].trail;
    e.Param3 = characters[k].style, e.Param4 = characters[k].angle;
    e.LineStyle = 0x00FFFF;  // yellow inside
    e.Param5 = 0xFF0000;     // blue motif
    e.Color = 96;
    e.State = 1;
    freeinput::Free.SelectedCount += 1;
  }
  auto [c, shown] = PictureAndScreen();
  ASSERT_TRUE(c);
  const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
  const QImage read = Read(*c);
  ASSERT_EQ(read.size(), shown.size());
  const QRgb blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0);
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE(characters[k].name);
    const QRect r((1000 + k * kCell - box.MinX) / kZoom - 20, (1000 - box.MinY) / kZoom - 20, kCell / kZoom + 40,
                  kCell / kZoom + 40);
    for (const QRgb colour : {blue, yellow}) {
      int inkShown = 0, inkRead = 0;
      const double a = Covered(shown, read, r, &inkShown, &colour), b = Covered(read, shown, r, &inkRead, &colour);
      EXPECT_GT(inkShown, 200);
      EXPECT_GE(a, 0.95) << "screen ink " << inkShown << " of " << std::hex << colour;
      EXPECT_GE(b, 0.95) << "reader ink " << inkRead << " of " << std::hex << colour;
    }
  }
  if (testenv::KeepingPictures()) {
    const QString kept = testenv::PictureDir(QStringLiteral("wmf_kinds"));
    shown.save(kept + QStringLiteral("/wmf_hatched_screen.png"));
    read.save(kept + QStringLiteral("/wmf_hatched_read.png"));
  }
}

// Paragraph texts as the layouts draw them, a character at a time: every
// line (and every column between the marks a column turns) is one record,
// at the screen's scale and at the clipboard's, and the picture replays
// the screen's pixels. Run with KORVAL2_KEEP_PICTURES=1 to keep each text's
// screen picture, both files and the clipboard's renderings in /tmp.
TEST_F(MetafileKinds, ATextIsARecordALineAndShowsAsOnTheScreen) {
  freedata::Store& st = freedata::FreeDataStore;
  struct Text {
    const char* name;
    const char* utf8;
    int32_t style, angle;
    size_t records;
  };
  const Text texts[] = {
      {"across, both widths", "電気設備ABC123\r\n単線結線図", 0, 0, 2},
      {"condensed", "電源AC100V盤", 10 * 1000, 0, 3},  // 10/14 wide: full, half, full width fonts
      {"turned a right angle", "電気設備の単線結線図", 0, 90, 1},
      {"turned 30 degrees", "電気設備の単線結線図", 0, 30, 1},
      // 「, 」 and 、 turn: a record each, the column goes on after them anew.
      {"vertical", "電源「盤」、\r\n配線", 1, 0, 6},
  };
  int number = 0;
  for (const Text& t : texts) {
    SCOPED_TRACE(t.name);
    ++number;
    st.ElementCount[1] = 1;
    freeinput::Free.SelectedCount = 0;
    freedata::FreeDataElement& e = Add(51);
    e.X1 = e.Y1 = 4000;
    e.Param1 = 1;  // text slot
    e.Param2 = 96;  // ＭＳ ゴシック
    e.Param3 = 845;  // 12 points
    e.Param4 = 2;
    e.Param5 = t.style;
    e.LineStyle = t.angle;
    freedata::TextTable.At(1, 1) = sjis::FromUtf8(t.utf8);
    text::MeasureFreeText(1, 1);
    e.State = 1;
    freeinput::Free.SelectedCount = 1;
    const auto records = [](const gdi::MetafileCanvas& c) {
      size_t n = 0;
      for (const gdi::MetafileCanvas::Op& op : c.Ops()) n += op.kind == gdi::MetafileCanvas::OpKind::Text;
      return n;
    };
    std::unique_ptr<gdi::MetafileCanvas> clipboard = exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
    ASSERT_TRUE(clipboard);
    EXPECT_EQ(records(*clipboard), t.records) << "at the clipboard's scale";
    std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, kScale);
    ASSERT_TRUE(c);
    EXPECT_EQ(records(*c), t.records);
    const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
    e.State = 0;
    const QImage shown = Screen(box.MinX, box.MinY, c->Width(), c->Height());
    const QImage replay = exchange::RenderPicture(*c);
    ASSERT_EQ(replay.size(), shown.size());
    int ink = 0, unlike = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        ink += Ink(shown.pixel(x, y));
        unlike += shown.pixel(x, y) != replay.pixel(x, y);
      }
    EXPECT_GT(ink, 500);
    EXPECT_EQ(unlike, 0);
    if (qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES")) {
      const QString stem = QStringLiteral("/tmp/wmf_text_%1").arg(number);
      shown.save(stem + "_screen.png");
      exchange::RenderPicture(*clipboard).save(stem + "_clipboard.png");
      QFile svg(stem + "_clipboard.svg");
      if (svg.open(QIODevice::WriteOnly)) svg.write(exchange::PictureSvg(*clipboard));
      for (const auto& [file, picture] : {std::pair{stem + ".wmf", c.get()}, std::pair{stem + "_clipboard.wmf", clipboard.get()}}) {
        QFile keep(file);
        if (keep.open(QIODevice::WriteOnly)) keep.write(picture->Wmf());
      }
    }
  }
}

// A closed region tiled with an image: the picture shows the image,
// repeated from the corner of the outline's box moved by the image's
// offset, as the screen shows it, and not the plain background colour
// under it; the reader shows the image's colours too.
TEST_F(MetafileKinds, AClosedRegionTiledWithAnImageShowsTheImageAsOnTheScreen) {
  QImage tile(20, 16, QImage::Format_RGB32);
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x) tile.setPixel(x, y, qRgb(x < 10 ? 255 : 0, y < 8 ? 0 : 160, 200));
  const QString folder = testenv::ScratchDir(QStringLiteral("wmf-image-pattern"));
  app::App.AppDataFolder = folder;
  ASSERT_TRUE(tile.save(folder + QStringLiteral("/tile.bmp")));
  sheets::Doc(1).ImageName[4] = (folder + QStringLiteral("/tile.bmp")).toStdString();
  sheets::Doc(1).ImageUsed[4] = 1;
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 1;
  freeinput::Free.SelectedCount = 0;
  // The outline 1000, 1000 .. 5000, 4000 with a notch, green under the image.
  const int x0 = 1000, y0 = 1000, x1 = 5000, y1 = 4000;
  freedata::FreeDataElement& h = Add(180);
  h.X1 = x0, h.Y1 = y0, h.X2 = x0, h.Y2 = y0, h.Param1 = x1, h.Param2 = y1;
  h.Param3 = 2000, h.Param4 = 2000;
  h.LineStyle = 0x00FF00;
  freedata::FreeDataElement& run = Add(181);
  run.X1 = x1, run.Y1 = y0, run.X2 = x1, run.Y2 = y1, run.Param1 = 3000, run.Param2 = y1, run.Param3 = 3000,
  run.Param4 = 3000;
  run.LineStyle = 25, run.Color = 4;
  freedata::FreeDataElement& last = Add(181);
  last.X1 = x0, last.Y1 = 3000;
  last.Color = 300;  // the image's offset across
  Add(182);
  // A frame round it gives the picture a margin round the region.
  freedata::FreeDataElement& frame = Add(3);
  frame.X1 = 600, frame.Y1 = 600, frame.X2 = 5400, frame.Y2 = 4400;
  for (int i = 1; i < st.ElementCount[1]; ++i) {
    st.At(1, i).State = 1;
    freeinput::Free.SelectedCount += 1;
  }
  auto [c, shown] = PictureAndScreen();
  ASSERT_TRUE(c);
  const QImage replay = exchange::RenderPicture(*c);
  ASSERT_EQ(replay.size(), shown.size());
  const QRgb green = qRgb(0, 255, 0);
  int differ = 0, image = 0, greenShown = 0, greenDrawn = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y) & 0xFFFFFF, b = replay.pixel(x, y) & 0xFFFFFF;
      greenShown += a == (green & 0xFFFFFF);
      greenDrawn += b == (green & 0xFFFFFF);
      image += qBlue(a) == 200;
      differ += a != b;
    }
  EXPECT_GT(image, 100 * 100);  // the screen shows the image over the region
  EXPECT_EQ(greenShown, 0);
  EXPECT_EQ(greenDrawn, 0) << "the background colour instead of the image";
  EXPECT_EQ(differ, 0);
  // The records hold no fill of the background colour; the reader shows
  // each of the image's four colours where the screen does.
  for (const gdi::MetafileCanvas::Op& op : c->Ops())
    EXPECT_FALSE(c->States()[op.state].brushStyle != gdi::BrushStyle::Clear &&
                 c->States()[op.state].brushColor == 0x00FF00 && op.kind != gdi::MetafileCanvas::OpKind::Image);
  const QImage read = Read(*c);
  ASSERT_EQ(read.size(), shown.size());
  const QRect all(0, 0, shown.width(), shown.height());
  for (const QRgb colour : {qRgb(255, 0, 200), qRgb(0, 0, 200), qRgb(255, 160, 200), qRgb(0, 160, 200)}) {
    int inkShown = 0, inkRead = 0;
    const double a = Covered(shown, read, all, &inkShown, &colour), b = Covered(read, shown, all, &inkRead, &colour);
    EXPECT_GT(inkShown, 1000) << std::hex << colour;
    EXPECT_GE(a, 0.95) << "screen ink " << inkShown << " of " << std::hex << colour;
    EXPECT_GE(b, 0.95) << "reader ink " << inkRead << " of " << std::hex << colour;
  }
  if (testenv::KeepingPictures()) {
    const QString kept = testenv::PictureDir(QStringLiteral("wmf_kinds"));
    shown.save(kept + QStringLiteral("/wmf_pattern_screen.png"));
    replay.save(kept + QStringLiteral("/wmf_pattern_replay.png"));
    read.save(kept + QStringLiteral("/wmf_pattern_read.png"));
    QFile keep(kept + QStringLiteral("/wmf_pattern.wmf"));
    if (keep.open(QIODevice::WriteOnly)) keep.write(c->Wmf());
  }
  // At the clipboard's scale the canvas takes the rest of the scale: the
  // image still covers the region, with all its colours and no background.
  for (int i = 1; i < st.ElementCount[1]; ++i) st.At(1, i).State = 1;
  c = exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
  ASSERT_TRUE(c);
  const QImage clip = exchange::RenderPicture(*c);
  std::map<QRgb, int> colours;
  for (int y = 0; y < clip.height(); ++y)
    for (int x = 0; x < clip.width(); ++x) ++colours[clip.pixel(x, y) | 0xFF000000u];
  EXPECT_EQ(colours.count(green), 0u);
  for (const QRgb colour : {qRgb(255, 0, 200), qRgb(0, 0, 200), qRgb(255, 160, 200), qRgb(0, 160, 200)})
    EXPECT_GT(colours[colour], 1000) << std::hex << colour;
  freerender::ClearImageCache();
  sheets::Doc(1).ImageUsed[4] = 0;
}

}  // namespace

// Each cell of a table is a text record of its own, even where one-character
// cells stand one under another as a column's characters would (the first
// column's "1" and "2" became one record "12"); and texts drawn before the
// table (a condensed one, a plain one, a wide character, which leaves its
// width on the canvas's font) change nothing of its picture.
TEST_F(MetafileKinds, ATablesTextsOweNothingToTheTextsDrawnBeforeIt) {
  freedata::Store& st = freedata::FreeDataStore;
  const tables::TableArrays saved = tables::TableModel;
  tables::Table& t = tables::TableModel.Ensure(0);
  constexpr int kColumns = 3, kRows = 3, kWidth = 2400, kHeight = 900, kLeft = 4000, kTop = 4000;
  t.Resize(kRows, kColumns);
  for (int i = 0; i <= kColumns; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * kWidth;
  for (int i = 0; i <= kRows; ++i) t.RowEdges[static_cast<size_t>(i)] = i * kHeight;
  const char* texts[kRows][kColumns] = {{"v", "kVA", "A1"}, {"1", "100", "電源"}, {"2", "200", "盤"}};
  for (int c = 0; c <= kColumns; ++c)
    for (int r = 0; r <= kRows; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      if (c < kColumns && r < kRows) {
        cell.CellText = sjis::FromUtf8(texts[r][c]);
        cell.TextControl = 1;  // as typed into the table editor
      }
    }
  const auto table = [&] {
    freedata::FreeDataElement& e = Add(3);
    e.X1 = kLeft;
    e.Y1 = kTop;
    e.X2 = e.X1 + kColumns * kWidth;
    e.Y2 = e.Y1 + kRows * kHeight;
    e.Param1 = kRows * 100000 + kColumns;
    e.Param2 = 0;
    e.Param4 = 80301;
  };
  const auto text = [&](int y, int32_t style, const char* utf8, int slot) {
    freedata::FreeDataElement& e = Add(51);
    e.X1 = kLeft;
    e.Y1 = y;
    e.Param1 = slot;
    e.Param2 = 96;
    e.Param3 = 845;
    e.Param4 = 2;
    e.Param5 = style;
    freedata::TextTable.At(1, slot) = sjis::FromUtf8(utf8);
    text::MeasureFreeText(1, st.ElementCount[1] - 1);
  };
  const auto picture = [&](bool textsFirst) {
    st.ElementCount[1] = 1;
    if (!textsFirst) table();
    text(1000, 10 * 1000, "電源AC100V盤", 1);  // condensed
    text(2500, 0, "見", 2);                    // one character, just above the table's first column
    freedata::FreeDataElement& ch = Add(50);  // a wide character element: あ
    ch.X1 = 12000, ch.Y1 = 1000, ch.X2 = 14400, ch.Y2 = 2200;
    ch.Param1 = 0x82, ch.Param2 = 0xA0, ch.Color = 96;
    if (textsFirst) table();
    freeinput::Free.SelectedCount = 0;
    for (int i = 1; i < st.ElementCount[1]; ++i) st.At(1, i).State = 1, ++freeinput::Free.SelectedCount;
    return exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
  };
  std::unique_ptr<gdi::MetafileCanvas> after = picture(false), before = picture(true);
  ASSERT_TRUE(after && before);
  const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
  const int scale = exchange::MetafileScale(1280);
  const QRect area(static_cast<int>(int64_t{kLeft - box.MinX} * scale / 1000), static_cast<int>(int64_t{kTop - box.MinY} * scale / 1000),
                   kColumns * kWidth * scale / 1000, kRows * kHeight * scale / 1000);
  // The text records that start inside the table.
  const auto cellTexts = [&](const gdi::MetafileCanvas& c) {
    std::multiset<std::string> out;
    for (const gdi::MetafileCanvas::Op& op : c.Ops())
      if (op.kind == gdi::MetafileCanvas::OpKind::Text && area.contains(op.a[0], op.a[1]))
        out.insert(sjis::ToUnicode(c.Text(op)).toStdString());
    return out;
  };
  std::multiset<std::string> wanted;
  for (const auto& row : texts)
    for (const char* s : row) wanted.insert(s);
  EXPECT_EQ(cellTexts(*after), wanted);
  EXPECT_EQ(cellTexts(*before), wanted);
  const QImage a = exchange::RenderPicture(*after), b = exchange::RenderPicture(*before);
  ASSERT_EQ(a.size(), b.size());
  int unlike = 0, ink = 0;
  for (int y = area.top(); y <= area.bottom() && y < a.height(); ++y)
    for (int x = area.left(); x <= area.right() && x < a.width(); ++x) {
      ink += Ink(a.pixel(x, y));
      unlike += a.pixel(x, y) != b.pixel(x, y);
    }
  EXPECT_GT(ink, 200);
  EXPECT_EQ(unlike, 0) << "of " << ink << " pixels of ink";
  // The independent reader shows every cell of Western letters inked, and
  // as wide with the texts drawn before the table as without them (its
  // faces are its own, and it draws no kanji).
  const QImage read = Read(*before), alone = Read(*after);
  ASSERT_EQ(read.size(), b.size());
  std::string empty, wider;
  for (int r = 0; r < kRows; ++r)
    for (int col = 0; col < kColumns; ++col) {
      if (static_cast<unsigned char>(texts[r][col][0]) >= 0x80) continue;
      const QRect inside(area.left() + col * kWidth * scale / 1000 + 2, area.top() + r * kHeight * scale / 1000 + 2,
                         kWidth * scale / 1000 - 4, kHeight * scale / 1000 - 4);
      QRect inkRead, inkAlone;
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
          if (Ink(read.pixel(x, y))) inkRead |= QRect(x, y, 1, 1);
          if (Ink(alone.pixel(x, y))) inkAlone |= QRect(x, y, 1, 1);
        }
      if (inkRead.isEmpty()) empty += std::string(" ") + texts[r][col];
      else if (std::abs(inkRead.width() - inkAlone.width()) > 1)
        wider += std::string(" ") + texts[r][col] + " " + std::to_string(inkRead.width()) + " for " +
                 std::to_string(inkAlone.width());
    }
  EXPECT_EQ(empty, "") << "cells the reader shows empty";
  EXPECT_EQ(wider, "") << "cells the reader shows at another width";
  if (qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES")) {
    a.save("/tmp/wmf_table_after.png");
    b.save("/tmp/wmf_table_before.png");
    read.save("/tmp/wmf_table_read.png");
  }
  tables::TableModel = saved;
}

// A table's cell texts in the picture at the scale of a 1,280-pixel screen,
// of a 1,920-pixel one and of a larger one: as large as the screen shows
// them (a paragraph text of the same size beside them shows the same), and
// each character where the canvas measured it, so that the independent
// reader shows each text inside its cell at the screen's size; a number,
// which stands at its cell's right, does not run out of the cell.
TEST_F(MetafileKinds, TableCellTextsScaleWithThePictureAndStayInTheirCells) {
  freedata::Store& st = freedata::FreeDataStore;
  const tables::TableArrays saved = tables::TableModel;
  tables::Table& t = tables::TableModel.Ensure(0);
  constexpr int kColumns = 3, kWidth = 2400, kHeight = 1200, kLeft = 1200, kTop = 1200;
  t.Resize(1, kColumns);
  for (int i = 0; i <= kColumns; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * kWidth;
  t.RowEdges[0] = 0, t.RowEdges[1] = kHeight;
  const char* texts[kColumns] = {"kVA", "1", "2"};
  for (int c = 0; c <= kColumns; ++c)
    for (int r = 0; r <= 1; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      if (c == kColumns || r == 1) continue;
      // Red ruled lines, told from the black texts.
      cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      cell.BorderLeftColor = cell.BorderTopColor = cell.BorderRightColor = cell.BorderBottomColor = 16;
      cell.CellText = texts[c];
      cell.FontSize = 10;
      cell.VAlign = 1;
      cell.HAlign = c == 0 ? 1 : 0;  // the numbers go to the right
    }
  st.ElementCount[1] = 1;
  freedata::FreeDataElement& table = Add(3);
  table.X1 = kLeft, table.Y1 = kTop;
  table.X2 = kLeft + kColumns * kWidth, table.Y2 = kTop + kHeight;
  table.Param1 = 100000 + kColumns;
  table.Param2 = 0;
  table.Param4 = 80301;
  freedata::FreeDataElement& para = Add(51);
  para.X1 = kLeft, para.Y1 = kTop + 2 * kHeight;
  para.Param1 = 1;
  para.Param2 = 96;                // ＭＳ ゴシック
  para.Param3 = 10 * 10000 / 142;  // 10 points, as the cells
  para.Param4 = 2;
  freedata::TextTable.At(1, 1) = "kVA";
  text::MeasureFreeText(1, st.ElementCount[1] - 1);
  freerender::Hook.RedrawTableWithSelection = [](int element, int s) { tables::DrawTableElement(element, s); };

  // The box of the black ink of an image in a rectangle.
  const auto inkBox = [](const QImage& img, QRect r) {
    QRect b;
    for (int y = std::max(0, r.top()); y <= r.bottom() && y < img.height(); ++y)
      for (int x = std::max(0, r.left()); x <= r.right() && x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        if (qGray(p) < 160 && qRed(p) - qGreen(p) < 100) b |= QRect(x, y, 1, 1);
      }
    return b;
  };
  for (const int scale : {38, 57, 100}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    for (int i = 1; i < st.ElementCount[1]; ++i) st.At(1, i).State = 1;
    freeinput::Free.SelectedCount = st.ElementCount[1] - 1;
    std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, scale);
    ASSERT_TRUE(c);
    const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
    for (int i = 1; i < st.ElementCount[1]; ++i) st.At(1, i).State = 0;
    // The screen at the zoom the picture's drawers work at; the picture is
    // that times the rest of its scale.
    const int zoom = std::max(1, 1000 / scale);
    const double rest = zoom * scale / 1000.0;
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = zoom;
    v.BlockPixels = 1200 / zoom;
    v.OriginX = box.MinX;
    v.OriginY = box.MinY;
    v.ClientWidth = (box.MaxX - box.MinX) / zoom + 2;
    v.ClientHeight = (box.MaxY - box.MinY) / zoom + 2;
    gdi::ImageCanvas canvas(v.ClientWidth, v.ClientHeight, 0xFFFFFF);
    parts::TargetCanvases.Sheet[1] = &canvas;
    freerender::DrawFreeElements(1);
    parts::TargetCanvases.Sheet[1] = nullptr;
    const QImage screen = canvas.Image();
    const QImage read = Read(*c);
    const auto onScreen = [&](int x1, int y1, int x2, int y2) {
      return QRect(QPoint((x1 - box.MinX) / zoom, (y1 - box.MinY) / zoom), QPoint((x2 - box.MinX) / zoom, (y2 - box.MinY) / zoom));
    };
    // The picture's point of a sheet point: the window's at the zoom, then
    // the rest of the scale.
    const auto inPicture = [&](int x1, int y1, int x2, int y2) {
      const auto at = [&](int p, int o) { return (p - o) / zoom * zoom * scale / 1000; };
      return QRect(QPoint(at(x1, box.MinX), at(y1, box.MinY)), QPoint(at(x2, box.MinX), at(y2, box.MinY)));
    };
    struct Piece {
      std::string name;
      int x1, y1, x2, y2;  // sheet units: a cell, or the paragraph text's band
    };
    std::vector<Piece> pieces;
    for (int col = 0; col < kColumns; ++col)
      pieces.push_back({texts[col], kLeft + col * kWidth, kTop, kLeft + (col + 1) * kWidth, kTop + kHeight});
    pieces.push_back({"paragraph text", kLeft, kTop + 2 * kHeight - 200, kLeft + kWidth, kTop + 3 * kHeight});
    for (const Piece& p : pieces) {
      SCOPED_TRACE(p.name);
      // A text runs out of its cell to the right: its ink is looked for
      // up to the middle of the next cell.
      const QRect s = inkBox(screen, onScreen(p.x1, p.y1, p.x2 + kWidth / 2, p.y2));
      const QRect cell = inPicture(p.x1, p.y1, p.x2, p.y2);
      const QRect r = inkBox(read, inPicture(p.x1, p.y1, p.x2 + kWidth / 2, p.y2));
      ASSERT_FALSE(s.isEmpty());
      ASSERT_FALSE(r.isEmpty());
      // The reader's faces are its own: a tenth more or less.
      EXPECT_NEAR(r.height(), s.height() * rest, 1.5 + 0.1 * s.height() * rest);
      EXPECT_NEAR(r.width(), s.width() * rest, 3 + 0.15 * s.width() * rest);
      EXPECT_GT(r.left(), cell.left());
      EXPECT_LT(r.right(), cell.right()) << "out of the cell";
    }
  }
  tables::TableModel = saved;
}
