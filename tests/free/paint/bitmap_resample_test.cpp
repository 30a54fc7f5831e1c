// Tile scaling by area averaging: exact values of a small case, uniform
// sources, the refusals, and the size cap.
#include "free/paint/bitmap_resample.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using freepaint::ResampleBitmap;

QImage Grey(int w, int h, int v) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(qRgb(v, v, v));
  return img;
}

TEST(ResampleBitmap, SameSizeSpreadsAnEighthToEachNeighbour) {
  QImage src = Grey(4, 4, 0);
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 2; ++x) src.setPixel(x, y, qRgb(80, 80, 80));
  const QImage out = ResampleBitmap(src, 4, 4);
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(out.format(), QImage::Format_RGB888);
  EXPECT_EQ(qRed(out.pixel(1, 1)), 61);
  EXPECT_EQ(qRed(out.pixel(2, 2)), 61);
  EXPECT_EQ(qRed(out.pixel(0, 1)), 9);
  EXPECT_EQ(qRed(out.pixel(1, 0)), 9);
  EXPECT_EQ(qRed(out.pixel(0, 0)), 1);
  EXPECT_EQ(qRed(out.pixel(3, 3)), 1);
  EXPECT_EQ(src.pixel(1, 1), qRgb(80, 80, 80));  // the source is left alone
}

TEST(ResampleBitmap, UniformSourceStaysUniformAtAnyAcceptedSize) {
  const QImage src = Grey(37, 23, 200);
  for (QSize size : {QSize(5, 3), QSize(37, 23), QSize(100, 61), QSize(4, 3)}) {
    const QImage out = ResampleBitmap(src, size.width(), size.height());
    ASSERT_FALSE(out.isNull()) << size.width();
    ASSERT_EQ(out.size(), size);
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) ASSERT_EQ(out.pixel(x, y), qRgb(200, 200, 200)) << x << "," << y;
  }
}

TEST(ResampleBitmap, EnlargementInterpolatesBetweenPixelCentres) {
  QImage src(2, 2, QImage::Format_RGB32);
  src.setPixel(0, 0, qRgb(0, 0, 0));
  src.setPixel(1, 0, qRgb(200, 0, 0));
  src.setPixel(0, 1, qRgb(0, 0, 0));
  src.setPixel(1, 1, qRgb(200, 0, 0));
  const QImage out = ResampleBitmap(src, 8, 2);
  ASSERT_FALSE(out.isNull());
  // The outer half pixels repeat the edge; between the centres it ramps.
  EXPECT_EQ(qRed(out.pixel(0, 0)), 0);
  EXPECT_EQ(qRed(out.pixel(7, 0)), 200);
  for (int x = 1; x < 8; ++x) EXPECT_GE(qRed(out.pixel(x, 0)), qRed(out.pixel(x - 1, 0)));
}

TEST(ResampleBitmap, Refusals) {
  struct Case {
    int W, H, w, h;
    bool accepted;
  };
  const Case cases[] = {
      {100, 100, 10, 10, true},   // ratio exactly 100
      {101, 101, 10, 10, false},  // ratio 102.01
      {10, 10, 1, 5, false},  {10, 10, 5, 0, false}, {1, 10, 5, 5, false}, {10, 1, 5, 5, false},
      {4, 4, 4097, 4097, false},  // above 16 megapixels
      {4, 4, 20000, 1000, false},
      {4, 4, 2, 250001, false},   // a side beyond the row tables
      {4, 4, 2000, 500, true},
  };
  for (const Case& c : cases) {
    const QImage out = ResampleBitmap(Grey(c.W, c.H, 7), c.w, c.h);
    EXPECT_EQ(!out.isNull(), c.accepted) << c.W << "x" << c.H << " to " << c.w << "x" << c.h;
  }
}

// A part of the result holds the very pixels of the whole result there,
// so that an output showing a piece of a large tile computes only it; the
// cap applies to the part, so a piece of a result too large to make whole
// is still made.
TEST(ResampleBitmap, PartsAreCutsOfTheWholeResult) {
  QImage src(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) src.setPixel(x, y, qRgb(30 * x, 50 * y, (x * y * 37) % 256));
  struct Case {
    int w, h, x0, y0, pw, ph;
  };
  const Case cases[] = {{23, 17, 0, 0, 23, 17}, {23, 17, 5, 3, 7, 9}, {23, 17, 22, 16, 1, 1}, {4, 3, 1, 1, 3, 2},
                        {40, 12, 13, 0, 27, 12}};
  for (const Case& c : cases) {
    const QImage whole = ResampleBitmap(src, c.w, c.h);
    const QImage part = freepaint::ResampleBitmapPart(src, c.w, c.h, c.x0, c.y0, c.pw, c.ph);
    ASSERT_FALSE(part.isNull()) << c.w << "x" << c.h << " part at " << c.x0 << "," << c.y0;
    EXPECT_EQ(part, whole.copy(c.x0, c.y0, c.pw, c.ph)) << c.w << "x" << c.h << " part at " << c.x0 << "," << c.y0;
  }
  // Parts reaching past the result are refused; a window-sized piece of a
  // 20,000 x 20,000 result is made.
  EXPECT_TRUE(freepaint::ResampleBitmapPart(src, 23, 17, 20, 0, 4, 1).isNull());
  EXPECT_TRUE(freepaint::ResampleBitmapPart(src, 23, 17, -1, 0, 4, 1).isNull());
  EXPECT_TRUE(ResampleBitmap(src, 20000, 20000).isNull());
  EXPECT_EQ(freepaint::ResampleBitmapPart(src, 20000, 20000, 9000, 9000, 1920, 1080).size(), QSize(1920, 1080));
}

}  // namespace
