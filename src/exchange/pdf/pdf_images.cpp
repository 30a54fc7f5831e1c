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

#include <cmath>
#include <cstring>

namespace pdf {
namespace {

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
  const QString canonical = fi.canonicalFilePath();
  if (canonical.isEmpty() || !freerender::InsideImageFolders(canonical)) return {};
  std::string bytes;
  if (!textfile::ReadAll(canonical, bytes)) return {};
  return bytes;
}

bool Bitmap(int window, const freedata::FreeDataElement& e, int& w, int& h, std::string* rgb) {
  const std::string bytes = BitmapBytes(window, e);
  std::string ignore;
  int treatment = (e.Param3 < 100 ? e.Param3 + 100 : e.Param3) / 100;
  return !bytes.empty() && ReadBitmapRows(bytes, treatment, w, h, rgb ? *rgb : ignore);
}

std::string Compressed(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw PdfError("PDFファイルの圧縮に失敗しました。");
  out.resize(size);
  return out;
}

// "a 0 0 d e f cm".
void Cm(std::string& o, double a, double d, double e, double f) {
  o += F42(a) + " 0 0 " + F42(d) + " " + F42(e) + " " + F42(f) + " cm\n";
}

}  // namespace

bool ReadBitmapRows(const std::string& b, int treatment, int& width, int& height, std::string& rgb) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint64_t offset = U32(b, 10);
  const int32_t w = static_cast<int32_t>(U32(b, 18)), h = static_cast<int32_t>(U32(b, 22));
  const int bits = static_cast<unsigned char>(b[28]) | (static_cast<unsigned char>(b[29]) << 8);
  if (w <= 0 || h == 0 || h == INT32_MIN || (bits != 24 && bits != 32)) return false;
  const uint64_t rows = static_cast<uint64_t>(h < 0 ? -int64_t{h} : h);
  const uint64_t stride = ((static_cast<uint64_t>(w) * static_cast<uint64_t>(bits) + 31) / 32) * 4;
  if (offset > b.size() || stride * rows > b.size() - offset) return false;
  width = w;
  height = static_cast<int>(rows);
  rgb.clear();
  rgb.reserve(static_cast<size_t>(w) * rows * 3);
  const int bpp = bits / 8;
  constexpr unsigned char kTint[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0}};
  for (uint64_t r = 0; r < rows; ++r) {
    // Bottom row first: a top-down file (negative height) is read backwards.
    const uint64_t fileRow = h < 0 ? rows - 1 - r : r;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data() + offset + fileRow * stride);
    for (int x = 0; x < w; ++x, p += bpp) {
      unsigned char R = p[2], G = p[1], B = p[0];
      if (bits == 24 && treatment == 2) {
        R = G = B = static_cast<unsigned char>((R + G + B) / 3);
      } else if (bits == 24 && treatment >= 3 && treatment <= 6 && R != 255 && G != 255 && B != 255) {
        R = kTint[treatment - 3][0];
        G = kTint[treatment - 3][1];
        B = kTint[treatment - 3][2];
      }
      rgb.push_back(static_cast<char>(R));
      rgb.push_back(static_cast<char>(G));
      rgb.push_back(static_cast<char>(B));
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
    int w = 0, h = 0;
    if (Bitmap(window, e, w, h, nullptr)) Pdf.Images.push_back({i, 0});
  }
}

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
  for (size_t p = 0; p < Pdf.Images.size(); ++p) {
    PdfImage& img = Pdf.Images[p];
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(window, img.Element);
    int w = 0, h = 0;
    std::string rgb;
    if (!Bitmap(window, e, w, h, &rgb)) throw PdfError("画像ファイルを読み込めませんでした。");
    const std::string placement = PdfImagePlacement(window, img.Element, static_cast<int>(p + 1), w, h);
    const uint32_t x = PdfBeginObject();
    img.Object = x;
    f += "<< /Type /XObject\n/Subtype /Image\n/Width " + std::to_string(w) + "\n/Height " + std::to_string(h) +
         "\n/ColorSpace /DeviceRGB\n/BitsPerComponent 8\n/Length " + std::to_string(x + 1) +
         " 0 R\n/Filter /FlateDecode >>\nstream\n";
    const std::string packed = Compressed(rgb);
    f += packed;
    f += "\nendstream\n";
    PdfEndObject();
    PdfBeginObject();
    f += std::to_string(packed.size()) + "\n";
    PdfEndObject();
    PdfBeginObject();
    f += "<< /Length " + std::to_string(x + 3) + " 0 R >>\nstream\n" + placement + "endstream\n";
    PdfEndObject();
    PdfBeginObject();
    f += std::to_string(placement.size()) + "\n";
    PdfEndObject();
  }
}

}  // namespace pdf
