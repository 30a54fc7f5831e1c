// The Photoshop reader: small files made here, one per colour mode, depth
// and coding, read back pixel by pixel; damaged and unsupported files give
// a null picture with a reason and never read past their end; the import
// takes a Photoshop file as any other picture.
#include "exchange/image_import.h"
#include "exchange/psd_reader.h"
#include "model/free_mode_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "undo/undo_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The casts cut each half to its low byte, so only the lower 16 bits of v are written, high byte
// first: 0x0104 becomes 01 04.
void Be16(QByteArray& b, unsigned v) { b.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF)); }
void Be32(QByteArray& b, uint32_t v) {
  Be16(b, v >> 16);
  Be16(b, v & 0xFFFF);
}

// PackBits as the format codes it: runs of 2+ equal bytes, literals between.
QByteArray PackBits(const QByteArray& row) {
  QByteArray out;
  for (qsizetype i = 0; i < row.size();) {
    qsizetype j = i;
    while (j + 1 < row.size() && row[j + 1] == row[i] && j - i < 127) ++j;
    if (j > i) {
      // The count byte of a run is one less than its length, negated. With j - i held to 127 the
      // longest run is 128 bytes, coded as -127, so -128, which PackBits keeps as a no-op, never
      // comes out.
      out.append(static_cast<char>(-(j - i))).append(row[i]);
      i = j + 1;
      continue;
    }
    // Only neighbours are compared, so a literal also swallows the first byte of the run that
    // follows it: 1 2 2 is coded as 01 01 02, then 00 02. It decodes to the same row, just less
    // tightly.
    qsizetype k = i;
    while (k + 1 < row.size() && row[k + 1] != row[k] && k - i < 127) ++k;
    out.append(static_cast<char>(k - i)).append(row.mid(i, k - i + 1));
    i = k + 1;
  }
  return out;
}

// Writes a whole file from a few fields. Nothing ties the header fields to the planes, so a test
// can change one of them and get a header that contradicts the data. The cases fill the members by
// position, so their order matters.
struct Psd {
  uint32_t w = 1, h = 1;
  unsigned mode = 3, depth = 8, version = 1;
  std::vector<QByteArray> planes;  // one per channel, rows of w samples
  bool rle = false;
  QByteArray resources = "8BIM";   // skipped by its length
  QByteArray Bytes() const {
    QByteArray b("8BPS");
    Be16(b, version);
    b.append(6, '\0');
    // The channel count comes from the planes themselves; dropping a plane therefore changes the
    // header too.
    Be16(b, static_cast<unsigned>(planes.size()));
    Be32(b, h), Be32(b, w);
    Be16(b, depth), Be16(b, mode);
    Be32(b, 0);
    Be32(b, static_cast<uint32_t>(resources.size()));
    b.append(resources);
    // The section holds no valid layer data, so a reader gets past it only by trusting this length
    // of 6.
    Be32(b, 6);
    b.append("layers");
    const qsizetype rowBytes = w * depth / 8;
    if (!rle) {
      Be16(b, 0);
      for (const QByteArray& p : planes) b.append(p);
      return b;
    }
    Be16(b, 1);
    std::vector<QByteArray> coded;
    // Rows go channel by channel, not pixel by pixel, and the lengths of all rows stand before the
    // first coded row. Where the header claims more than a plane holds, mid() gives a shorter or
    // empty row, so a false width or height still yields a file.
    for (const QByteArray& p : planes)
      for (uint32_t y = 0; y < h; ++y) coded.push_back(PackBits(p.mid(y * rowBytes, rowBytes)));
    for (const QByteArray& c : coded) Be16(b, static_cast<unsigned>(c.size()));
    for (const QByteArray& c : coded) b.append(c);
    return b;
  }
};

QByteArray Plane(std::initializer_list<int> v) {
  QByteArray b;
  for (int x : v) b.append(static_cast<char>(x));
  return b;
}

TEST(PsdReader, EachModeDepthAndCodingReadsItsPixels) {
  struct Case {
    const char* name;
    Psd psd;
    std::vector<QRgb> want;  // row by row
  };
  // A 16-bit sample counts by its high byte: 0xFF00 in the CMYK case must give 255, where scaling
  // from 65535 would give 254. In its second pixel magenta and yellow are 0xFF and K is 0x80,
  // hence 128. The long grey row of 260 equal bytes has to be split into runs of 128, 128 and 4.
  const Case cases[] = {
      {"grey 8 raw", {2, 2, 1, 8, 1, {Plane({0, 64, 128, 255})}, false}, {qRgb(0, 0, 0), qRgb(64, 64, 64), qRgb(128, 128, 128), qRgb(255, 255, 255)}},
      {"rgb 8 rle with alpha left out",
       {3, 2, 3, 8, 1,
        {Plane({255, 255, 255, 0, 0, 0}), Plane({0, 0, 0, 9, 9, 9}), Plane({1, 2, 3, 4, 5, 6}), Plane({0, 0, 0, 0, 0, 0})},
        true},
       {qRgb(255, 0, 1), qRgb(255, 0, 2), qRgb(255, 0, 3), qRgb(0, 9, 4), qRgb(0, 9, 5), qRgb(0, 9, 6)}},
      // Stored inverted: 0xFF is no ink; K at half halves every colour.
      {"cmyk 16 raw", {2, 1, 4, 16, 1, {Plane({0xFF, 0, 0, 0}), Plane({0xFF, 0, 0xFF, 0}), Plane({0xFF, 0, 0xFF, 0}), Plane({0xFF, 0xFF, 0x80, 0})}, false},
       {qRgb(255, 255, 255), qRgb(0, 128, 128)}},
      {"grey 16 rle, long run", {130, 1, 1, 16, 1, {QByteArray(260, '\x7F')}, true}, std::vector<QRgb>(130, qRgb(127, 127, 127))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString why;
    const QImage img = exchange::ReadPsd(c.psd.Bytes(), &why);
    ASSERT_FALSE(img.isNull()) << why.toStdString();
    ASSERT_EQ(img.size(), QSize(static_cast<int>(c.psd.w), static_cast<int>(c.psd.h)));
    for (size_t i = 0; i < c.want.size(); ++i) {
      const int x = static_cast<int>(i % c.psd.w), y = static_cast<int>(i / c.psd.w);
      // Alpha is forced to opaque on the picture's side, so only the colours are compared and the
      // fourth channel of zeros has no say.
      EXPECT_EQ(img.pixel(x, y) | 0xFF000000u, c.want[i]) << x << "," << y;
    }
  }
}

TEST(PsdReader, DamagedAndUnsupportedFilesSayWhy) {
  // Rows of two unequal bytes code to three bytes each, as 01 01 02, which makes every offset
  // below predictable.
  const Psd good{2, 2, 3, 8, 1, {Plane({1, 2, 3, 4}), Plane({1, 2, 3, 4}), Plane({1, 2, 3, 4})}, true};
  // Works on a copy, so each case differs from the good file in one respect.
  auto with = [&](auto change) {
    Psd p = good;
    change(p);
    return p.Bytes();
  };
  // Six rows of three coded bytes, after six row lengths of two bytes.
  const qsizetype data = good.Bytes().size() - 18, lengths = data - 12;
  QByteArray zip = good.Bytes();
  zip[lengths - 1] = 2;  // the coding word's low byte
  QByteArray shortRun = good.Bytes();
  // The high byte of the first row length: 3 becomes 0x4003, or 16387, with only 18 bytes of rows
  // behind it.
  shortRun[lengths] = 0x40;  // a row length beyond the file's end
  QByteArray overrun = good.Bytes();
  // The first count byte now announces 128 literal bytes for a row of two.
  overrun[data] = 0x7F;  // a literal longer than its row
  QByteArray resourcesPastEnd = good.Bytes();
  // The header takes 26 bytes and the empty colour section's length 4 more, so byte 30 is the top
  // byte of the resource length.
  resourcesPastEnd[26 + 4] = 0x7F;  // resource length of 2 GB
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"not the format", QByteArray("GIF89a...................."), "Photoshop形式のファイルではありません。"},
      {"header cut", good.Bytes().left(20), "壊れています"},
      {"large-document version", with([](Psd& p) { p.version = 2; }), "この版"},
      {"Lab", with([](Psd& p) { p.mode = 9; }), "カラーモード"},
      {"32 bits", with([](Psd& p) { p.depth = 32; }), "ビット深度"},
      {"fewer channels than the mode", with([](Psd& p) { p.planes.resize(2); }), "壊れています"},
      {"zero width", with([](Psd& p) { p.w = 0; }), "壊れています"},
      // Refused from the header alone, before any allocation.
      {"30001 wide", with([](Psd& p) { p.w = 30001; }), "大きすぎます"},
      {"too many pixels", with([](Psd& p) { p.w = 30000, p.h = 30000; }), "大きすぎます"},
      {"zip coding", zip, "圧縮方式"},
      {"row lengths past the end", shortRun, "壊れています"},
      {"literal past its row", overrun, "壊れています"},
      {"section past the end", resourcesPastEnd, "壊れています"},
      {"raw data cut", with([](Psd& p) { p.rle = false; }).chopped(1), "壊れています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh string for each case, so a reason left by the one before can't pass for this one's.
    QString why;
    EXPECT_TRUE(exchange::ReadPsd(c.bytes, &why).isNull());
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
  }
}

class PsdImport : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    sheets::Doc(1).LayerVisible.fill(1);
    freeinput::Free = freeinput::FreeModeState{};
    app::App.SurfaceWorkFolder[1] = testenv::ScratchDir("temp1");
    sheets::View(1) = sheets::SheetView{};
    // Messages are collected and answered with Ok, so a refused import can be checked by its text.
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  // The responder captures this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { plat::SetMessageResponder(nullptr); }
  std::vector<QString> messages;
};

TEST_F(PsdImport, APhotoshopFileBecomesAnImageElementAndADamagedOneAMessage) {
  const QString src = testenv::ScratchDir("photos");
  const Psd psd{2, 1, 3, 8, 1, {Plane({255, 0}), Plane({0, 0}), Plane({0, 255})}, true};
  // toStdString() goes by length, so the zero bytes in the file survive.
  testenv::WriteBytes(src + "/scan.psd", psd.Bytes().toStdString());
  ASSERT_TRUE(exchange::ImportImageFile(1, src + "/scan.psd"));
  // One element was there before the import; the new one is at index 1.
  ASSERT_EQ(Count(1), 2);
  EXPECT_EQ(El(1, 1).Kind, 99);
  // The 2 to 1 proportion of the picture is kept.
  EXPECT_EQ((std::array{El(1, 1).X2, El(1, 1).Y2}), (std::array{60, 30}));
  const QImage stored(app::App.SurfaceWorkFolder[1] + "/0scan.bmp");
  ASSERT_EQ(stored.size(), QSize(2, 1));
  EXPECT_EQ(stored.pixel(0, 0) | 0xFF000000u, qRgb(255, 0, 0));
  EXPECT_EQ(stored.pixel(1, 0) | 0xFF000000u, qRgb(0, 0, 255));
  EXPECT_TRUE(messages.empty());
  // Forty bytes keep the header whole and end inside the length of the layer section, so the size
  // is known but the pixels are missing.
  testenv::WriteBytes(src + "/cut.psd", psd.Bytes().left(40).toStdString());
  EXPECT_FALSE(exchange::ImportImageFile(1, src + "/cut.psd"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("画像ファイルを読み込めません。")));
  EXPECT_TRUE(messages[0].contains(QStringLiteral("壊れています")));
  // A refused file leaves the element count as it was.
  EXPECT_EQ(Count(1), 2);
  // Named as a Photoshop file, it is read as one, whatever it holds.
  messages.clear();
  QByteArray png;
  QBuffer pngOut(&png);
  pngOut.open(QIODevice::WriteOnly);
  QImage(4, 4, QImage::Format_RGB32).save(&pngOut, "PNG");
  // A valid PNG under a capitalised extension: the name alone, in either case, picks the Photoshop
  // reader, and the contents are not used to find another one.
  testenv::WriteBytes(src + "/PHOTO.PSD", png.toStdString());
  EXPECT_FALSE(exchange::ImportImageFile(1, src + "/PHOTO.PSD"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("Photoshop形式のファイルではありません")));
  EXPECT_EQ(Count(1), 2);
}

}  // namespace
