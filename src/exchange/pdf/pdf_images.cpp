/*
 * Turns a sheet's bitmap elements into PDF objects in two passes that share Pdf.Images. The first
 * pass lists the elements whose files can be placed, keeping only their indexes. The second reads
 * each file again, converts it to RGB rows, deflates them and appends image and placement to
 * Pdf.File. Converting and deflating may run on other threads, while file reading, element access
 * and output stay on the calling thread. The elements must keep their indexes between the passes.
 */
#include "exchange/pdf/pdf_images.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_objects.h"
#include "free/render/image_cutout.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace pdf {
namespace {

// Little-endian, as bitmap headers store numbers: bytes 36 00 00 00 (hex) give 54. The caller
// makes sure that at + 3 lies inside b.
uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(k)]);
  return v;
}

// The bitmap file of an image element, read within the work folders and
// the size cap the screen uses; empty when it cannot be read.
std::string BitmapBytes(int window, const freedata::FreeDataElement& e) {
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  const int n = e.Param4;
  if (n < 0 || n > 99 || !d.ImageUsed[n]) return {};
  const QFileInfo fi(sjis::ToUnicode(d.ImageName[n]));
  if (!fi.isFile() || fi.size() > freerender::kImageFileCap) return {};
  // Links and relative parts are resolved first, so the folder test judges the very path that is
  // read.
  const QString canonical = fi.canonicalFilePath();
  if (canonical.isEmpty() || !freerender::InsideImageFolders(canonical)) return {};
  std::string bytes;
  if (!textfile::ReadAll(canonical, bytes)) return {};
  return bytes;
}

// Where the rows of a bitmap file lie; false when the file is not a bitmap
// this export places.
struct BitmapShape {
  uint64_t offset = 0, stride = 0, rows = 0;
  int32_t width = 0, height = 0;
  int bits = 0;
};

bool ShapeOf(const std::string& b, BitmapShape& s) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  s.offset = U32(b, 10);
  s.width = static_cast<int32_t>(U32(b, 18));
  s.height = static_cast<int32_t>(U32(b, 22));
  s.bits = static_cast<unsigned char>(b[28]) | (static_cast<unsigned char>(b[29]) << 8);
  // A height of INT32_MIN would mean 2^31 rows, more than the int height given to callers can
  // hold.
  if (s.width <= 0 || s.height == 0 || s.height == INT32_MIN || (s.bits != 24 && s.bits != 32)) return false;
  s.rows = static_cast<uint64_t>(s.height < 0 ? -int64_t{s.height} : s.height);
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, rounded up to 12
  // bytes.
  s.stride = ((static_cast<uint64_t>(s.width) * static_cast<uint64_t>(s.bits) + 31) / 32) * 4;
  // The offset is tested first so that the subtraction cannot wrap. Width and rows are below 2^31,
  // so their product with the pixel size stays within 64 bits.
  return s.offset <= b.size() && s.stride * s.rows <= b.size() - s.offset;
}

// Param3 holds the treatment in its hundreds and the mirroring in its last digit; a value below
// 100 counts as treatment 1. So 402 gives 4, while 2 becomes 102 and gives 1.
int Treatment(const freedata::FreeDataElement& e) { return (e.Param3 < 100 ? e.Param3 + 100 : e.Param3) / 100; }

// Whether the element's file can be placed (its pixels not decoded).
bool Placeable(int window, const freedata::FreeDataElement& e) {
  const std::string bytes = BitmapBytes(window, e);
  BitmapShape s;
  return !bytes.empty() && ShapeOf(bytes, s);
}

// The pixels of a bitmap file, treated and deflated. Pure work on bytes the
// caller read, so it may run beside the writer.
struct PackedImage {
  bool read = false;
  int width = 0, height = 0;
  std::string packed;
};

PackedImage Pack(const std::string& bytes, int treatment) {
  PackedImage img;
  std::string rgb;
  if (bytes.empty() || !ReadBitmapRows(bytes, treatment, img.width, img.height, rgb)) return img;
  uLongf size = compressBound(static_cast<uLong>(rgb.size()));
  img.packed.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(img.packed.data()), &size, reinterpret_cast<const Bytef*>(rgb.data()),
                static_cast<uLong>(rgb.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw PdfError("PDFファイルの圧縮に失敗しました。");
  img.packed.resize(size);
  img.read = true;
  return img;
}

// Packing on a thread of its own, or when it is asked for if no thread can
// be started.
std::future<PackedImage> PackAside(std::string bytes, int treatment) {
  // std::async copies the job, so the bytes sit behind a shared pointer: the copies share one
  // buffer, and it is still there for the deferred attempt when no thread starts. A PdfError
  // thrown in Pack reaches the writer through get().
  auto job = [data = std::make_shared<const std::string>(std::move(bytes)), treatment] {
    return Pack(*data, treatment);
  };
  try {
    return std::async(std::launch::async, job);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, job);
  }
}

// "a 0 0 d e f cm".
void Cm(std::string& o, double a, double d, double e, double f) {
  o += F42(a) + " 0 0 " + F42(d) + " " + F42(e) + " " + F42(f) + " cm\n";
}

}  // namespace

bool ReadBitmapRows(const std::string& b, int treatment, int& width, int& height, std::string& rgb) {
  BitmapShape s;
  if (!ShapeOf(b, s)) return false;
  const int w = s.width;
  width = w;
  height = static_cast<int>(s.rows);
  rgb.assign(static_cast<size_t>(w) * s.rows * 3, '\0');
  unsigned char* out = reinterpret_cast<unsigned char*>(rgb.data());
  const int bpp = s.bits / 8;
  // Treatments change 24-bit files only; a 32-bit file keeps its colours and loses its fourth
  // byte. For a pixel (200, 10, 30), grey gives 80 in each channel and treatment 4 gives (0, 0,
  // 255). A pixel with any channel at 255, white included, is not tinted.
  const bool grey = s.bits == 24 && treatment == 2, tinted = s.bits == 24 && treatment >= 3 && treatment <= 6;
  constexpr unsigned char kTint[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0}};
  for (uint64_t r = 0; r < s.rows; ++r) {
    // Bottom row first: a top-down file (negative height) is read backwards.
    const uint64_t fileRow = s.height < 0 ? s.rows - 1 - r : r;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data() + s.offset + fileRow * s.stride);
    for (int x = 0; x < w; ++x, p += bpp, out += 3) {
      unsigned char R = p[2], G = p[1], B = p[0];
      if (grey) {
        R = G = B = static_cast<unsigned char>((R + G + B) / 3);
      } else if (tinted && R != 255 && G != 255 && B != 255) {
        R = kTint[treatment - 3][0];
        G = kTint[treatment - 3][1];
        B = kTint[treatment - 3][2];
      }
      out[0] = R;
      out[1] = G;
      out[2] = B;
    }
  }
  return true;
}

void GatherPdfImages(int window) {
  Pdf.Images.clear();
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !sheets::ValidSurface(window)) return;
  const int count = st.ElementCount[static_cast<size_t>(window)];
  for (int i = 0; i < count && i <= st.MaxFreeData; ++i) {
    const freedata::FreeDataElement& e = st.At(window, i);
    if (e.Deleted() || e.Kind != 99) continue;
    if (Placeable(window, e)) Pdf.Images.push_back({i, 0});
  }
}

// The cm matrix maps the image's unit square onto the element's box. The data starts with the
// bitmap's bottom row, which PDF puts at y = 1, so without mirroring that row lands on YB.
// Mirroring applies at rotation 0 only, and an angle not handled below is placed unrotated and
// unmirrored.
std::string PdfImagePlacement(int window, int element, int position, int, int) {
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(window, element);
  std::string o = "q\n";
  double XA = PdfX(e.X1), XB = PdfX(e.X2), YA = PdfY(e.Y1), YB = PdfY(e.Y2);
  const int rotation = e.Param5;
  const int w6 = e.Param3 < 100 ? e.Param3 + 100 : e.Param3;
  if (rotation == 0) {
    // Mirrored as the screen mirrors: 1 left to right, 2 top to bottom, 3 both.
    switch (w6 % 10) {
      case 1: Cm(o, XA - XB, YB - YA, XB, YA); break;
      case 2: Cm(o, XB - XA, YA - YB, XA, YB); break;
      case 3: Cm(o, XA - XB, YA - YB, XB, YB); break;
      default: Cm(o, XB - XA, YB - YA, XA, YA); break;
    }
  } else if (rotation == 90) {
    // Shifting by the box height keeps the turned image's left side at X1, within rounding. With
    // XA 10, XB 50, YA 70 and YB 40, dx is 30 and the image covers x from 40 down to 10 and y from
    // 70 down to 30. Rotation 270 covers the same area by shifting y instead.
    const double dx = std::nearbyint(std::fabs(YA - YB));
    XA += dx;
    XB += dx;
    o += "0 " + F42(-(XB - XA)) + " " + F42(-(YA - YB)) + " 0 " + F42(XA) + " " + F42(YA) + " cm\n";
  } else if (rotation == 180) {
    const double dx = std::nearbyint(std::fabs(YA - YB));
    XA += dx;
    XB += dx;
    const double dy = std::nearbyint(std::fabs(XA - XB));
    YA -= dy;
    YB -= dy;
    o += F42(-(XB - XA)) + " 0  0 " + F42(YA - YB) + " " + F42(XA) + " " + F42(YA) + " cm\n";
  } else if (rotation == 270) {
    const double dy = std::nearbyint(std::fabs(XA - XB));
    YA -= dy;
    YB -= dy;
    o += "0  " + F42(XB - XA) + "  " + F42(YA - YB) + " 0 " + F42(XA) + " " + F42(YA) + " cm\n";
  } else {
    Cm(o, XB - XA, YB - YA, XA, YA);
  }
  o += "/Im" + std::to_string(position) + " Do\nQ\n";
  return o;
}

void WritePdfImageObjects(int window) {
  std::string& f = *Pdf.File;
  // Images are decoded and deflated a few at a time side by side (the
  // bytes of each batch read here, one batch in memory at once), then
  // written in their order.
  const size_t batch = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  for (size_t first = 0; first < Pdf.Images.size(); first += batch) {
    const size_t last = std::min(Pdf.Images.size(), first + batch);
    // The batch's last image is packed on this thread.
    std::vector<std::future<PackedImage>> aside;
    PackedImage here;
    for (size_t p = first; p < last; ++p) {
      const freedata::FreeDataElement& e = freedata::FreeDataStore.At(window, Pdf.Images[p].Element);
      if (p + 1 < last)
        aside.push_back(PackAside(BitmapBytes(window, e), Treatment(e)));
      else
        here = Pack(BitmapBytes(window, e), Treatment(e));
    }
    for (size_t p = first; p < last; ++p) {
      PdfImage& img = Pdf.Images[p];
      // get() waits for this image and rethrows what its packing threw, so the output keeps the
      // list's order whichever thread finishes first.
      const PackedImage packed = p + 1 < last ? aside[p - first].get() : std::move(here);
      if (!packed.read) throw PdfError("画像ファイルを読み込めませんでした。");
      const int w = packed.width, h = packed.height;
      const std::string placement = PdfImagePlacement(window, img.Element, static_cast<int>(p + 1), w, h);
      // These objects name one another ahead by number, so no other object may begin between them.
      // If the image is 20, its length is 21, the placement stream 22 and that stream's length 23.
      const uint32_t x = PdfBeginObject();
      img.Object = x;
      f += "<< /Type /XObject\n/Subtype /Image\n/Width " + std::to_string(w) + "\n/Height " + std::to_string(h) +
           "\n/ColorSpace /DeviceRGB\n/BitsPerComponent 8\n/Length " + std::to_string(x + 1) +
           " 0 R\n/Filter /FlateDecode >>\nstream\n";
      f += packed.packed;
      f += "\nendstream\n";
      PdfEndObject();
      PdfBeginObject();
      // Counts the deflated bytes alone, without the line feed before endstream. The placement's
      // closing line feed belongs to its data and is counted.
      f += std::to_string(packed.packed.size()) + "\n";
      PdfEndObject();
      PdfBeginObject();
      f += "<< /Length " + std::to_string(x + 3) + " 0 R >>\nstream\n" + placement + "endstream\n";
      PdfEndObject();
      PdfBeginObject();
      f += std::to_string(placement.size()) + "\n";
      PdfEndObject();
    }
  }
}

}  // namespace pdf
