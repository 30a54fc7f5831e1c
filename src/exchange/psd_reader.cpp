/*
 * Decodes the flattened picture of a Photoshop file held in memory into an RGB32 image. ReadPsd
 * checks the header, skips three length-prefixed sections, then copies or unpacks the channel
 * planes it needs and merges them pixel by pixel. The reading position lives in Bytes, so the
 * fields must be read in file order. A failure at any step returns a null image and, if the caller
 * gave a place for it, a message.
 */
#include "exchange/psd_reader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace exchange {
namespace {

enum ColourMode : uint16_t { kGrey = 1, kRgb = 3, kCmyk = 4 };

// Big-endian reads that fail, never run past the end.
class Bytes {
 public:
  // Keeps a pointer into the array without copying, so the array must outlive this reader and stay
  // unchanged.
  explicit Bytes(const QByteArray& b) : p_(reinterpret_cast<const uint8_t*>(b.constData())), n_(static_cast<size_t>(b.size())) {}
  // Cannot wrap below zero, because each read and skip checks the remaining length before moving
  // at_ forward.
  size_t Left() const { return n_ - at_; }
  size_t At() const { return at_; }
  bool U16(uint16_t& v) {
    if (Left() < 2) return false;
    v = static_cast<uint16_t>(p_[at_] << 8 | p_[at_ + 1]);
    at_ += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    v = static_cast<uint32_t>(p_[at_]) << 24 | static_cast<uint32_t>(p_[at_ + 1]) << 16 |
        static_cast<uint32_t>(p_[at_ + 2]) << 8 | p_[at_ + 3];
    at_ += 4;
    return true;
  }
  bool Skip(size_t k) {
    // Comparing with what is left, instead of adding k to at_, keeps a huge length from
    // overflowing the test.
    if (Left() < k) return false;
    at_ += k;
    return true;
  }
  const uint8_t* Here() const { return p_ + at_; }

 private:
  const uint8_t* p_;
  size_t n_, at_ = 0;
};

QImage Fail(QString* error, const QString& why) {
  if (error) *error = why;
  return {};
}

// One row of PackBits into exactly `out.size()` bytes; false when the row's
// bytes run out or would overfill it.
bool UnpackRow(const uint8_t* in, size_t inLen, uint8_t* out, size_t outLen) {
  size_t i = 0, o = 0;
  while (o < outLen) {
    if (i >= inLen) return false;
    // A header of 0 or more copies that many bytes plus one: 2 copies the next three. A negative
    // one repeats the next byte: 0xFE is -2 and writes 1 + 2 = 3 copies. -128 does nothing and the
    // loop moves on.
    const int8_t h = static_cast<int8_t>(in[i++]);
    if (h >= 0) {
      const size_t k = static_cast<size_t>(h) + 1;
      if (i + k > inLen || o + k > outLen) return false;
      std::copy_n(in + i, k, out + o);
      i += k, o += k;
    } else if (h != -128) {
      const size_t k = static_cast<size_t>(1 - h);
      if (i >= inLen || o + k > outLen) return false;
      std::fill_n(out + o, k, in[i++]);
      o += k;
    }
  }
  return true;
}

}  // namespace

bool LooksLikePsd(const QByteArray& head) { return head.startsWith("8BPS"); }

QImage ReadPsd(const QByteArray& bytes, QString* error) {
  Bytes in(bytes);
  const QString broken = QStringLiteral("Photoshop形式のファイルが壊れています。");
  uint32_t sig = 0, height = 0, width = 0;
  uint16_t version = 0, channels = 0, depth = 0, mode = 0;
  if (!in.U32(sig) || sig != 0x38425053u) return Fail(error, QStringLiteral("Photoshop形式のファイルではありません。"));
  if (!in.U16(version) || !in.Skip(6) || !in.U16(channels) || !in.U32(height) || !in.U32(width) || !in.U16(depth) ||
      !in.U16(mode))
    return Fail(error, broken);
  if (version != 1) return Fail(error, QStringLiteral("この版のPhotoshop形式は読めません。"));
  if (channels < 1 || channels > 56 || width < 1 || height < 1) return Fail(error, broken);
  if (mode != kGrey && mode != kRgb && mode != kCmyk)
    return Fail(error, QStringLiteral("このカラーモードのPhotoshop形式は読めません（グレー・RGB・CMYKのみ）。"));
  if (depth != 8 && depth != 16) return Fail(error, QStringLiteral("このビット深度のPhotoshop形式は読めません（8・16ビットのみ）。"));
  // Channels beyond these, such as alpha, are allowed but not drawn.
  const size_t used = mode == kGrey ? 1 : mode == kRgb ? 3 : 4;
  if (channels < used) return Fail(error, broken);
  // The limits come before any buffer is sized, and the product is taken in 64 bits so that it
  // cannot wrap.
  if (width > kPsdMaxSide || height > kPsdMaxSide || int64_t{width} * height > kPsdMaxPixels)
    return Fail(error, QStringLiteral("画像が大きすぎます（%1×%2ピクセル）。").arg(width).arg(height));
  // Colour-mode data, image resources, layers and masks: skipped whole.
  for (int section = 0; section < 3; ++section) {
    uint32_t len = 0;
    if (!in.U32(len) || !in.Skip(len)) return Fail(error, broken);
  }
  uint16_t compression = 0;
  if (!in.U16(compression)) return Fail(error, broken);
  const size_t bytesPerSample = depth / 8;
  const size_t rowBytes = size_t{width} * bytesPerSample;
  const size_t rows = size_t{channels} * height;
  // Only the channels drawn are kept: planar, one plane after the other.
  std::vector<uint8_t> planes;
  if (compression == 0) {
    // Dividing avoids overflow in the size test, and rowBytes is not zero because width is at
    // least 1. A 100 x 50 RGB image at 16 bits has 200-byte rows and needs 3 x 50 = 150 of them.
    if (in.Left() / rowBytes < used * height) return Fail(error, broken);
    planes.assign(in.Here(), in.Here() + rowBytes * used * height);
  } else if (compression == 1) {
    // Each row's coded length first, for every row of every channel.
    if (in.Left() / 2 < rows) return Fail(error, broken);
    std::vector<uint16_t> lens(rows);
    size_t total = 0;
    for (uint16_t& l : lens) {
      // The result can be ignored, since the check above ensured two bytes for each row.
      in.U16(l);
      total += l;
    }
    // With the sum of the lengths known to fit, p can advance row by row below without a bounds
    // check of its own.
    if (total > in.Left()) return Fail(error, broken);
    planes.resize(rowBytes * used * height);
    const uint8_t* p = in.Here();
    // Rows are stored channel by channel, so the first used * height rows are the ones drawn and
    // the rest are never unpacked.
    for (size_t r = 0; r < used * height; ++r) {
      if (!UnpackRow(p, lens[r], planes.data() + r * rowBytes, rowBytes)) return Fail(error, broken);
      p += lens[r];
    }
  } else {
    return Fail(error, QStringLiteral("この圧縮方式のPhotoshop形式は読めません。"));
  }
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return Fail(error, QStringLiteral("画像を読み込むメモリーが足りません。"));
  const size_t plane = rowBytes * height;
  // The high byte of a 16-bit sample (big-endian) is its 8-bit value.
  auto sample = [&](int c, size_t y, size_t x) -> unsigned {
    return planes[static_cast<size_t>(c) * plane + y * rowBytes + x * bytesPerSample];
  };
  for (size_t y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (size_t x = 0; x < width; ++x) {
      if (mode == kGrey) {
        const unsigned g = sample(0, y, x);
        line[x] = qRgb(static_cast<int>(g), static_cast<int>(g), static_cast<int>(g));
      } else if (mode == kRgb) {
        line[x] = qRgb(static_cast<int>(sample(0, y, x)), static_cast<int>(sample(1, y, x)),
                       static_cast<int>(sample(2, y, x)));
      } else {
        // Stored inverted: 255 is no ink.
        const unsigned k = sample(3, y, x);
        // Each ink value is scaled by black: 200 with k 128 gives 25600 / 255 = 100. With k 255
        // the value is unchanged, and with k 0 the pixel is black.
        line[x] = qRgb(static_cast<int>(sample(0, y, x) * k / 255), static_cast<int>(sample(1, y, x) * k / 255),
                       static_cast<int>(sample(2, y, x) * k / 255));
      }
    }
  }
  return image;
}

}  // namespace exchange
