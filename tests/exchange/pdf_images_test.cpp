// Image elements as image objects, checked by their bytes and by a
// reader's pixels.
#include "exchange/pdf/pdf_images.h"
#include "model/app_state.h"
#include "pdf_fixture.h"
#include "platform/sjis.h"
#include "support/test_env.h"

#include <QDir>
#include <QImage>

namespace {

using namespace pdf;
using pdftest::PdfTest;

void Put32(std::string& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A bitmap file: pixels given top row first as 0xRRGGBB.
std::string Bmp(int w, int h, const std::vector<uint32_t>& topDown, int bits = 24, bool storeTopDown = false) {
  const int stride = ((w * bits + 31) / 32) * 4;
  std::string b(54 + static_cast<size_t>(stride) * h, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(w));
  Put32(b, 22, static_cast<uint32_t>(storeTopDown ? -h : h));
  b[26] = 1;
  b[28] = static_cast<char>(bits);
  for (int y = 0; y < h; ++y) {
    const int fileRow = storeTopDown ? y : h - 1 - y;
    for (int x = 0; x < w; ++x) {
      const uint32_t c = topDown[static_cast<size_t>(y * w + x)];
      char* p = b.data() + 54 + fileRow * stride + x * (bits / 8);
      p[0] = static_cast<char>(c & 0xFF);
      p[1] = static_cast<char>((c >> 8) & 0xFF);
      p[2] = static_cast<char>((c >> 16) & 0xFF);
    }
  }
  return b;
}

TEST(PdfBitmap, RowsBottomFirstWithTreatmentsAndSoundHeaders) {
  const std::string b = Bmp(3, 2, {0x0A141E, 0xFF141E, 0xFFFFFF, 0x010203, 0x040506, 0x070809});
  EXPECT_EQ(b.size(), 78u);
  int w = 0, h = 0;
  std::string rgb;
  ASSERT_TRUE(ReadBitmapRows(b, 1, w, h, rgb));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(rgb, std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x14\x1E\xFF\x14\x1E\xFF\xFF\xFF", 18));
  ASSERT_TRUE(ReadBitmapRows(b, 2, w, h, rgb));
  EXPECT_EQ(rgb.substr(15, 3), std::string("\xFF\xFF\xFF", 3));
  EXPECT_EQ(static_cast<unsigned char>(rgb[9]), (10 + 20 + 30) / 3);
  ASSERT_TRUE(ReadBitmapRows(b, 3, w, h, rgb));
  EXPECT_EQ(rgb.substr(9, 9), std::string("\xFF\x00\x00\xFF\x14\x1E\xFF\xFF\xFF", 9));
  // A top-down file reads the same; a 32-bit one drops the fourth byte.
  std::string td;
  ASSERT_TRUE(ReadBitmapRows(Bmp(3, 2, {0x0A141E, 0xFF141E, 0xFFFFFF, 0x010203, 0x040506, 0x070809}, 24, true), 1,
                             w, h, td));
  ReadBitmapRows(b, 1, w, h, rgb);
  EXPECT_EQ(td, rgb);
  ASSERT_TRUE(ReadBitmapRows(Bmp(3, 2, {0x0A141E, 0xFF141E, 0xFFFFFF, 0x010203, 0x040506, 0x070809}, 32), 3, w, h, td));
  EXPECT_EQ(td, rgb);
  // Headers that do not describe the data are refused.
  std::string bad = b;
  Put32(bad, 18, 0);
  EXPECT_FALSE(ReadBitmapRows(bad, 1, w, h, rgb));
  bad = b;
  Put32(bad, 22, 3);  // more rows than the file holds
  EXPECT_FALSE(ReadBitmapRows(bad, 1, w, h, rgb));
  bad = b;
  Put32(bad, 10, 0xFFFFFFF0u);
  EXPECT_FALSE(ReadBitmapRows(bad, 1, w, h, rgb));
  bad = b;
  bad[28] = 8;
  EXPECT_FALSE(ReadBitmapRows(bad, 1, w, h, rgb));
  // Any width: a 2,000-pixel row.
  std::vector<uint32_t> wide(2000, 0x112233);
  ASSERT_TRUE(ReadBitmapRows(Bmp(2000, 1, wide), 1, w, h, rgb));
  EXPECT_EQ(rgb.size(), 6000u);
}

class ImagesTest : public PdfTest {
 protected:
  void SetUp() override {
    PdfTest::SetUp();
    dir = testenv::ScratchDir(QStringLiteral("pdf-images"));
    app::App.DataFolder = dir;
  }
  void Image(int slot, const std::string& bytes, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int w6 = 100) {
    const QString path = dir + QStringLiteral("/img%1.bmp").arg(slot);
    testenv::WriteBytes(path, bytes);
    sheets::Doc(1).ImageName[slot] = sjis::FromUtf8(path.toStdString());
    sheets::Doc(1).ImageUsed[slot] = 1;
    freedata::FreeDataElement& e = Add(99);
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Param3 = w6;
    e.Param4 = slot;
  }
  QString dir;
};

TEST_F(ImagesTest, ImagesArePlacedBetweenThePassesAndShowUpright) {
  // Top half red, bottom half blue, 1,200 x 1,200 units at (1200, 1200).
  std::vector<uint32_t> px(16 * 16);
  for (int i = 0; i < 256; ++i) px[static_cast<size_t>(i)] = i < 128 ? 0xFF0000 : 0x0000FF;
  Image(0, Bmp(16, 16, px), 1200, 1200, 2400, 2400);
  Image(1, Bmp(16, 16, px), 3600, 1200, 4800, 2400, 102);  // mirrored top to bottom
  Image(2, "not a bitmap", 0, 0, 100, 100);                  // left out
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  EXPECT_NE(bytes.find("/Im1 13 0 R\n/Im2 17 0 R\n>>"), std::string::npos);
  EXPECT_NE(bytes.find("/Contents [6 0 R \n15 0 R \n19 0 R \n21 0 R \n]"), std::string::npos);
  EXPECT_NE(bytes.find("q\n28.35 0 0 -28.35 46.35 795.65 cm\n/Im1 Do\nQ\n"), std::string::npos);
  const QString path = dir + QStringLiteral("/page.pdf");
  testenv::WriteBytes(path, bytes);
  pdftest::ExpectQpdfClean(path);
  ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                       path, dir + QStringLiteral("/p")}),
            0);
  const QImage img(dir + QStringLiteral("/p-1.png"));
  ASSERT_FALSE(img.isNull());
  // 18 + 28.24 .. 18 + 56.47 points both ways.
  EXPECT_EQ(img.pixelColor(60, 50).rgb() & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixelColor(60, 70).rgb() & 0xFFFFFF, 0x0000FFu);
  const int mx = 18 + 28 * 3 + 14;  // the mirrored copy
  EXPECT_EQ(img.pixelColor(mx, 50).rgb() & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(img.pixelColor(mx, 70).rgb() & 0xFFFFFF, 0xFF0000u);
}

// Images are packed side by side in batches: each object still holds its
// own element's pixels, in the elements' order.
TEST_F(ImagesTest, ManyImagesKeepTheirOwnPixelsInTheirOrder) {
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
                              0x00FFFF, 0x800000, 0x008000, 0x000080};
  for (int k = 0; k < 9; ++k)  // k + 1 pixels wide, one colour
    Image(k, Bmp(k + 1, 2, std::vector<uint32_t>(static_cast<size_t>(2 * (k + 1)), colours[k])), 1200 * k, 1200,
          1200 * k + 1200, 2400);
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  size_t at = 0;
  for (int k = 0; k < 9; ++k) {
    at = bytes.find("/Width ", at);
    ASSERT_NE(at, std::string::npos);
    at += 7;
    EXPECT_EQ(bytes.compare(at, std::to_string(k + 1).size() + 1, std::to_string(k + 1) + "\n"), 0) << k;
  }
  const QString path = dir + QStringLiteral("/nine.pdf");
  testenv::WriteBytes(path, bytes);
  pdftest::ExpectQpdfClean(path);
  ASSERT_EQ(pdftest::Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                       path, dir + QStringLiteral("/n")}),
            0);
  const QImage img(dir + QStringLiteral("/n-1.png"));
  ASSERT_FALSE(img.isNull());
  for (int k = 0; k < 9; ++k)  // the middle of image k: 18 + 28.24 k + 14 points across
    EXPECT_EQ(img.pixelColor(32 + static_cast<int>(28.24 * k), 60).rgb() & 0xFFFFFF, colours[k]) << k;
}

TEST_F(ImagesTest, MoreThanAHundredImagesStillMakeAValidFile) {
  const std::string b = Bmp(1, 1, {0x00FF00});
  for (int k = 0; k < 101; ++k) Image(k % 100, b, 100 * k, 0, 100 * k + 100, 100);
  const std::string bytes = PdfBuildSheet(1, "20260101120000");
  EXPECT_NE(bytes.find("/Im101 "), std::string::npos);
  const QString path = dir + QStringLiteral("/many.pdf");
  testenv::WriteBytes(path, bytes);
  pdftest::ExpectQpdfClean(path);
}

}  // namespace
