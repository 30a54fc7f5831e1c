// Turned, recoloured and mirrored pictures of bitmap elements, checked by
// the pixels they leave on the sheet, printer and preview canvases.
#include "free/render/bitmap_element.h"
#include "free/render/element_render.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "model/free_edit_state.h"
#include "model/app_state.h"
#include "parts/part_state.h"
#include "support/test_env.h"

#include "render_fixture.h"

#include <QFile>
#include <functional>
#include <vector>

namespace {

using freerender::DrawBitmapElement;
using freerender::TurnBitmap;
using rendertest::RenderTest;

constexpr gdi::ColorRef kBg = gdi::Rgb(64, 64, 64);
constexpr QRgb kWhiteRgb = qRgb(255, 255, 255);

// w x h pixels, each of its own colour (no byte 255), the bottom-left one
// white so that it is the transparent colour.
QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(10 + 20 * x, 10 + 30 * y, 100 + x + y));
  img.setPixel(0, h - 1, kWhiteRgb);
  return img;
}

class BitmapElement : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    parts::PrintMapping = parts::PrintMappingState{};
    sheet = Canvas(1);
  }
  void TearDown() override {
    parts::PrintMapping = parts::PrintMappingState{};
    RenderTest::TearDown();
  }
  // A fresh sheet canvas of surface s in the background colour.
  gdi::ImageCanvas* Canvas(int s) {
    canvases.push_back(std::make_unique<gdi::ImageCanvas>(200, 150, kBg));
    parts::TargetCanvases.Sheet[static_cast<size_t>(s)] = canvases.back().get();
    return canvases.back().get();
  }
  // Bitmap element 1 of slot s with its box in window pixels (zoom 10).
  freedata::FreeDataElement& Element(int word6, int x1, int y1, int x2, int y2, int s = 1) {
    freedata::FreeDataElement& e = Put(1, 99, s);
    e.X1 = x1 * 10, e.Y1 = y1 * 10, e.X2 = x2 * 10, e.Y2 = y2 * 10;
    e.Param3 = word6;
    return e;
  }
  static gdi::ColorRef Of(QRgb c) { return gdi::FromQRgb(c); }
  static int CountOn(const gdi::ImageCanvas& c, gdi::ColorRef colour) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) n += c.GetPixel(x, y) == colour;
    return n;
  }
  static bool Untouched(const gdi::ImageCanvas& c) { return CountOn(c, kBg) == c.Width() * c.Height(); }

  std::vector<std::unique_ptr<gdi::ImageCanvas>> canvases;
  gdi::ImageCanvas* sheet = nullptr;
};

TEST_F(BitmapElement, AngleZeroDrawsAPixelExactCopy) {
  const QImage src = Picture(8, 6);
  const QImage turned = TurnBitmap(src, 0, 1);
  ASSERT_EQ(turned.size(), src.size());
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(turned.pixel(x, y), src.pixel(x, y)) << x << "," << y;

  Element(100, 20, 10, 28, 16);
  DrawBitmapElement(src, 0, 24, 13, 1, 1);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const gdi::ColorRef want = x == 0 && y == 5 ? kBg : Of(src.pixel(x, y));  // white is transparent
      ASSERT_EQ(sheet->GetPixel(20 + x, 10 + y), want) << x << "," << y;
    }
  EXPECT_EQ(sheet->GetPixel(19, 10), kBg);
  EXPECT_EQ(sheet->GetPixel(28, 10), kBg);
  EXPECT_EQ(sheet->GetPixel(20, 16), kBg);
}

TEST_F(BitmapElement, QuarterTurnsMoveEveryPixel) {
  constexpr int w = 5, h = 3;
  const QImage src = Picture(w, h);
  // For each angle: the size of the result and the source pixel of result pixel (x, y).
  struct Case {
    int angle;
    bool swapped;
    std::function<QPoint(int, int)> from;
  } cases[] = {
      {90, true, [](int x, int y) { return QPoint(y, h - 1 - x); }},
      {-270, true, [](int x, int y) { return QPoint(y, h - 1 - x); }},
      {180, false, [](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); }},
      {270, true, [](int x, int y) { return QPoint(w - 1 - y, x); }},
      {-90, true, [](int x, int y) { return QPoint(w - 1 - y, x); }},
      {360, false, [](int x, int y) { return QPoint(x, y); }},
  };
  for (const Case& c : cases) {
    const QImage turned = TurnBitmap(src, c.angle, 1);
    ASSERT_EQ(turned.size(), c.swapped ? QSize(h, w) : QSize(w, h)) << c.angle;
    for (int y = 0; y < turned.height(); ++y)
      for (int x = 0; x < turned.width(); ++x) {
        const QPoint p = c.from(x, y);
        ASSERT_EQ(turned.pixel(x, y), src.pixel(p)) << c.angle << ": " << x << "," << y;
      }
  }
  // Positive angles turn clockwise: the top-left pixel goes to the top-right.
  EXPECT_EQ(TurnBitmap(src, 90, 1).pixel(h - 1, 0), src.pixel(0, 0));
}

TEST_F(BitmapElement, TurnedPointsAreTruncatedTowardZero) {
  // Result pixels of small pictures at 45 degrees, worked out by hand:
  // source x = Trunc(0.7071 (x + y)), y = Trunc(0.7071 (y - x)) for the
  // box point (x, y); -0.7071 truncates to 0 (rounding or flooring would
  // fall outside the picture and leave white).
  struct Case {
    int w, h;
    QSize size;
    std::vector<QPoint> from;  // row by row
  } cases[] = {
      {2, 2, {1, 2}, {{0, 0}, {0, 0}}},
      {3, 3, {3, 3}, {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {1, 0}, {0, 2}, {1, 1}, {2, 0}}},
  };
  for (const Case& c : cases) {
    const QImage src = Picture(c.w, c.h);
    const QImage turned = TurnBitmap(src, 45, 1);
    ASSERT_EQ(turned.size(), c.size) << c.w;
    for (int y = 0; y < c.size.height(); ++y)
      for (int x = 0; x < c.size.width(); ++x)
        EXPECT_EQ(turned.pixel(x, y), src.pixel(c.from[static_cast<size_t>(y * c.size.width() + x)]))
            << c.w << ": " << x << "," << y;
  }
}

TEST_F(BitmapElement, FortyFiveDegreesLeavesTransparentWhiteCorners) {
  QImage src(20, 20, QImage::Format_RGB32);
  src.fill(qRgb(0, 0, 255));
  const QImage turned = TurnBitmap(src, 45, 1);
  // Corners (19, 0), (0, 19), (19, 19) go to (13, 13), (-13, 13), (0, 26).
  ASSERT_EQ(turned.size(), QSize(27, 27));
  EXPECT_EQ(turned.pixel(0, 0), kWhiteRgb);
  EXPECT_EQ(turned.pixel(0, 26), kWhiteRgb);
  EXPECT_EQ(turned.pixel(26, 0), kWhiteRgb);
  EXPECT_EQ(turned.pixel(13, 13), qRgb(0, 0, 255));
  int blue = 0;
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 27; ++x) blue += turned.pixel(x, y) == qRgb(0, 0, 255);

  Element(100, 10, 10, 37, 37);
  DrawBitmapElement(src, 45, 23, 23, 1, 1);
  EXPECT_EQ(CountOn(*sheet, 0xFFFFFF), 0) << "no white reaches the sheet";
  EXPECT_EQ(sheet->GetPixel(10, 10), kBg);
  EXPECT_EQ(sheet->GetPixel(36, 36), kBg);
  EXPECT_EQ(sheet->GetPixel(23, 23), gdi::Rgb(0, 0, 255));
  EXPECT_EQ(CountOn(*sheet, gdi::Rgb(0, 0, 255)), blue);
}

TEST_F(BitmapElement, RepaintsKeepTheTurnOfEachAngleAndTreatmentApart) {
  // The turned picture is kept across repaints: a repaint shows the same
  // pixels, another angle or treatment of the same picture its own.
  const QImage src = Picture(5, 3);
  auto draw = [&](int word6, int angle) {
    sheet = Canvas(1);
    Element(word6, 20, 20, 23, 25);
    DrawBitmapElement(src, angle, 0, 0, 1, 1);
    return sheet->Image().copy();
  };
  const QImage first = draw(100, 90);
  EXPECT_EQ(draw(100, 90), first);
  EXPECT_EQ(sheet->GetPixel(22, 20), Of(src.pixel(0, 0)));  // clockwise: top-left to top-right
  const QImage half = draw(100, 180);
  EXPECT_NE(half, first);
  EXPECT_EQ(sheet->GetPixel(20, 20), Of(src.pixel(4, 2)));
  draw(200, 90);
  const int g = (qRed(src.pixel(0, 0)) + qGreen(src.pixel(0, 0)) + qBlue(src.pixel(0, 0))) / 3;
  EXPECT_EQ(sheet->GetPixel(22, 20), Of(qRgb(g, g, g)));
  EXPECT_EQ(draw(100, 90), first);
}

TEST_F(BitmapElement, ColourTreatmentsOfTheHundredsDigit) {
  struct Case {
    int word6;
    QRgb in, out;
  } cases[] = {
      {200, qRgb(255, 0, 0), qRgb(85, 85, 85)},       // grey: (b + g + r) div 3
      {200, qRgb(10, 20, 31), qRgb(20, 20, 20)},
      {300, qRgb(254, 254, 254), qRgb(255, 0, 0)},    // red tint
      {300, qRgb(255, 10, 10), qRgb(255, 10, 10)},    // a saturated byte: kept
      {400, qRgb(10, 20, 30), qRgb(0, 0, 255)},       // blue
      {500, qRgb(10, 20, 30), qRgb(0, 255, 0)},       // green
      {600, qRgb(10, 20, 30), qRgb(255, 255, 0)},     // yellow
      {600, qRgb(10, 255, 30), qRgb(10, 255, 30)},
      {100, qRgb(10, 20, 30), qRgb(10, 20, 30)},      // natural
      {700, qRgb(10, 20, 30), qRgb(10, 20, 30)},
      {1300, qRgb(10, 20, 30), qRgb(10, 20, 30)},     // word 6 div 100 is 13: natural
  };
  for (const Case& c : cases) {
    sheet = Canvas(1);
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(kWhiteRgb);
    src.setPixel(0, 0, c.in);
    src.setPixel(1, 0, c.in);
    Element(c.word6, 30, 30, 32, 32);
    DrawBitmapElement(src, 0, 31, 31, 1, 1);
    EXPECT_EQ(sheet->GetPixel(30, 30), Of(c.out)) << c.word6 << " " << std::hex << c.in;
    EXPECT_EQ(sheet->GetPixel(31, 30), Of(c.out)) << c.word6;
    EXPECT_EQ(sheet->GetPixel(30, 31), kBg) << c.word6 << ": white stays white and transparent";
  }
}

TEST_F(BitmapElement, IndexedPictureEndsInItsOwnPalette) {
  const QVector<QRgb> palette = {kWhiteRgb, qRgb(200, 0, 0), qRgb(0, 0, 200), qRgb(40, 40, 40)};
  QImage src(4, 2, QImage::Format_Indexed8);
  src.setColorTable(palette);
  src.fill(0);
  src.setPixel(0, 0, 3);
  src.setPixel(1, 0, 2);
  src.setPixel(2, 0, 1);
  // Turned and tinted on 24-bit data, then back to the palette: pure red
  // is not in it, so the tinted pixels take its nearest entry.
  const QImage turned = TurnBitmap(src, 90, 3);
  ASSERT_EQ(turned.format(), QImage::Format_Indexed8);
  EXPECT_EQ(turned.colorTable(), palette);
  ASSERT_EQ(turned.size(), QSize(2, 4));
  for (int y = 0; y < 3; ++y) EXPECT_EQ(turned.pixel(1, y), qRgb(200, 0, 0)) << y;
  EXPECT_EQ(turned.pixel(0, 0), kWhiteRgb);
  EXPECT_EQ(turned.pixel(1, 3), kWhiteRgb);

  Element(300, 50, 50, 54, 52);
  DrawBitmapElement(src, 0, 52, 51, 1, 1);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(sheet->GetPixel(50 + x, 50), gdi::Rgb(200, 0, 0)) << x;
  EXPECT_EQ(sheet->GetPixel(53, 50), kBg);
  EXPECT_EQ(sheet->GetPixel(50, 51), kBg);
}

TEST_F(BitmapElement, MirrorDigitReversesTheBox) {
  const QImage src = Picture(5, 3);
  struct Case {
    int word6;
    bool flipX, flipY;
  } cases[] = {
      {100, false, false}, {101, true, false}, {102, false, true}, {103, true, true},
      {104, false, false}, {1, true, false},   {203, true, true},
  };
  for (const Case& c : cases) {
    sheet = Canvas(1);
    Element(c.word6, 40, 20, 45, 23);
    DrawBitmapElement(src, 0, 42, 21, 1, 1);
    // Grey (hundreds digit 2) turns the expected colours grey too.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        QRgb p = src.pixel(c.flipX ? 4 - x : x, c.flipY ? 2 - y : y);
        if (c.word6 / 100 == 2) {
          const int g = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
          p = qRgb(g, g, g);
        }
        const gdi::ColorRef want = p == kWhiteRgb ? kBg : Of(p);
        ASSERT_EQ(sheet->GetPixel(40 + x, 20 + y), want) << c.word6 << ": " << x << "," << y;
      }
  }
}

TEST_F(BitmapElement, BothMirrorsEqualAHalfTurnInTheSameBox) {
  QImage src = Picture(6, 4);
  src.setPixel(5, 0, kWhiteRgb);  // the half turn's bottom-left: transparent too
  Element(103, 30, 30, 42, 38);
  DrawBitmapElement(src, 0, 36, 34, 1, 1);
  const QImage mirrored = sheet->Image().copy();
  sheet = Canvas(1);
  Element(100, 30, 30, 42, 38);
  DrawBitmapElement(src, 180, 36, 34, 1, 1);
  EXPECT_EQ(sheet->Image(), mirrored);
  EXPECT_EQ(sheet->GetPixel(30, 30), Of(src.pixel(5, 3)));  // stretched 2 x 2
}

TEST_F(BitmapElement, PrinterAndPreviewReadTheirWindowsSlots) {
  gdi::ImageCanvas printer(200, 150, kBg), preview(200, 150, kBg);
  parts::TargetCanvases.Printer = &printer;
  parts::TargetCanvases.PrintView = &preview;
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 1000;  // sheet units / 10
  parts::PrintMapping.PreviewOffsetX = 5;                                           // preview: units / 10 + 5
  QImage src(2, 2, QImage::Format_RGB32);
  src.fill(kWhiteRgb);
  src.setPixel(0, 0, qRgb(10, 20, 30));
  src.setPixel(1, 0, qRgb(10, 20, 30));
  // The printed window's box (slot 2), the preview window's box with the
  // top-bottom mirror (slot 4), the colour treatment of slot 3, and a
  // decoy in slot 1.
  Element(0, 10, 10, 30, 30, 2);
  Element(2, 50, 10, 70, 30, 4);
  Element(300, 0, 0, 0, 0, 3);
  Element(500, 100, 100, 140, 140, 1);
  freedata::FreeDataStore.ReceivingSurface = 2;
  freerender::Render.BitmapElementWindow = 3;
  freerender::Render.PreviewElementWindow = 4;

  DrawBitmapElement(src, 0, 0, 0, 1, 6);
  EXPECT_EQ(printer.GetPixel(15, 15), gdi::Rgb(255, 0, 0));
  EXPECT_EQ(printer.GetPixel(25, 25), 0xFFFFFFu) << "paper: white is printed";
  EXPECT_EQ(printer.GetPixel(31, 15), kBg);
  EXPECT_TRUE(Untouched(preview));

  DrawBitmapElement(src, 0, 0, 0, 1, 7);
  EXPECT_EQ(preview.GetPixel(60, 25), gdi::Rgb(255, 0, 0)) << "mirrored top-bottom";
  EXPECT_EQ(preview.GetPixel(60, 15), kBg) << "white transparent";
  EXPECT_EQ(preview.GetPixel(52, 25), kBg) << "the preview offset moves the box";
  EXPECT_EQ(preview.GetPixel(56, 25), gdi::Rgb(255, 0, 0));
  EXPECT_TRUE(Untouched(*sheet));

  // Devices without a canvas of their own draw nothing anywhere.
  gdi::ImageCanvas printer2(200, 150, kBg), preview2(200, 150, kBg);
  parts::TargetCanvases.Printer = &printer2;
  parts::TargetCanvases.PrintView = &preview2;
  for (int device : {0, 5, 8, 10, 12, -1}) DrawBitmapElement(src, 30, 0, 0, 1, device);
  EXPECT_TRUE(Untouched(*sheet));
  EXPECT_TRUE(Untouched(printer2));
  EXPECT_TRUE(Untouched(preview2));
  parts::TargetCanvases.Printer = nullptr;
  parts::TargetCanvases.PrintView = nullptr;
}

TEST_F(BitmapElement, AbsurdTurnedBoxDrawsNothing) {
  // One pixel wide and 70,000 high: turned by 45 degrees its box would hold
  // about 2.4 billion pixels.
  QImage src(1, 70000, QImage::Format_RGB32);
  src.fill(qRgb(0, 0, 255));
  EXPECT_TRUE(TurnBitmap(src, 45, 1).isNull());
  EXPECT_EQ(TurnBitmap(src, 0, 1).size(), src.size());
  Element(100, 10, 10, 100, 100);
  DrawBitmapElement(src, 45, 55, 55, 1, 1);
  EXPECT_TRUE(Untouched(*sheet));
  // A bad index draws nothing either.
  DrawBitmapElement(src, 0, 0, 0, -1, 1);
  DrawBitmapElement(src, 0, 0, 0, freedata::FreeDataStore.MaxFreeData + 1, 1);
  EXPECT_TRUE(Untouched(*sheet));
}

// Through the element renderer: a kind-99 element whose picture file lies
// in the work folder.
TEST_F(BitmapElement, TurnedAndMirroredImagesAppearOnTheSheet) {
  const QString root = testenv::ScratchDir("bitmap_element");
  app::App.AppDataFolder = root;
  QImage img(20, 10, QImage::Format_RGB32);  // left half red, right half blue
  img.fill(qRgb(255, 0, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) img.setPixel(x, y, qRgb(0, 0, 255));
  // White corners: whichever becomes the bottom-left one is transparent.
  for (const QPoint& p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9)}) img.setPixel(p, kWhiteRgb);
  ASSERT_TRUE(img.save(root + "/turned.bmp"));
  freerender::ClearImageCache();
  sheets::Doc(1).ImageName[3] = (root + "/turned.bmp").toStdString();
  sheets::Doc(1).ImageUsed[3] = 1;
  freeedit::Edit = freeedit::EditState{};
  freerender::Hook = freerender::RenderHooks{};

  const gdi::ColorRef red = gdi::Rgb(255, 0, 0), blue = gdi::Rgb(0, 0, 255);
  struct Case {
    int angle, word6;
    int x1, y1, x2, y2;                   // box, window pixels
    QPoint redAt, blueAt;
  } cases[] = {
      {90, 100, 100, 20, 140, 100, {120, 30}, {120, 90}},   // left half on top
      {0, 101, 100, 20, 180, 60, {160, 40}, {120, 40}},     // left and right swapped
      {-90, 100, 100, 20, 140, 100, {120, 90}, {120, 30}},
  };
  for (const Case& c : cases) {
    sheet = Canvas(1);
    freedata::FreeDataElement& e = Element(c.word6, c.x1, c.y1, c.x2, c.y2);
    e.Param4 = 3;
    e.Param5 = c.angle;
    freerender::DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(sheet->GetPixel(c.redAt.x(), c.redAt.y()), red) << c.angle << " " << c.word6;
    EXPECT_EQ(sheet->GetPixel(c.blueAt.x(), c.blueAt.y()), blue) << c.angle << " " << c.word6;
  }
  freerender::Hook = freerender::RenderHooks{};
}

}  // namespace
