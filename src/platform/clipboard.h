#pragma once
// The system clipboard as the program uses it: CP932 text, a picture made
// of Windows metafile records (offered as WMF, with SVG and PNG made only
// when a reader asks for them) and a bitmap; and the picture a paste reads.
#include <QByteArray>
#include <QImage>

#include <functional>
#include <string>
#include <string_view>

namespace plat {

class Clipboard {
 public:
  // The MIME types of the metafile picture.
  static constexpr const char* kWmfMime = "image/x-wmf";
  static constexpr const char* kOfficeWmfMime = "application/x-openoffice-wmf;windows_formatname=\"Image WMF\"";
  static constexpr const char* kSvgMime = "image/svg+xml";
  static constexpr const char* kPngMime = "image/png";

  // CP932 text (an empty text empties the clipboard).
  static void SetText(std::string_view cp932);
  static std::string Text();  // CP932
  // The metafile bytes; svg and png are called at most once, when a reader
  // asks for that type.
  static void SetMetafile(const QByteArray& wmf, std::function<QByteArray()> svg, std::function<QImage()> png);
  static void SetImage(const QImage& image);
  static void Clear();
  // 1 a bitmap, 2 another picture Qt can read (a metafile or a picture
  // file's bytes), 0 none.
  static int PictureKind();
  // The clipboard's picture as an image; null when there is none or it
  // cannot be read.
  static QImage Picture();
};

}  // namespace plat
