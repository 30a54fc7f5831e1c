/*
 * Puts text, metafile pictures and bitmaps on the Qt clipboard and reads text and pictures back.
 * Each call goes through Board: without a GUI application the writers do nothing and the readers
 * return an empty result. A metafile goes out as a MetafileMime, which has its WMF bytes ready and
 * runs the two callbacks on first demand. PictureKind and Picture both try Qt's ready image first
 * and then the MIME types, the former by type name alone, the latter by decoding.
 */
#include "platform/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

#include <utility>

#include "platform/sjis.h"

namespace plat {
namespace {

// The cast gives null when there is no application object or only a plain QCoreApplication, so the
// clipboard is not touched then.
QClipboard* Board() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }

// The metafile picture: the WMF bytes at once, SVG and PNG made when a
// reader first asks for them.
class MetafileMime final : public QMimeData {
 public:
  MetafileMime(QByteArray wmf, std::function<QByteArray()> svg, std::function<QImage()> png)
      : wmf_(std::move(wmf)), svg_(std::move(svg)), png_(std::move(png)) {}
  QStringList formats() const override {
    QStringList f{QString::fromLatin1(Clipboard::kWmfMime), QString::fromLatin1(Clipboard::kOfficeWmfMime)};
    // A type is offered only when its callback is set; calling an empty std::function would throw.
    if (svg_) f << QString::fromLatin1(Clipboard::kSvgMime);
    if (png_) f << QString::fromLatin1(Clipboard::kPngMime) << QStringLiteral("application/x-qt-image");
    return f;
  }
  bool hasFormat(const QString& m) const override { return formats().contains(m); }

 protected:
  QVariant retrieveData(const QString& m, QMetaType type) const override {
    if (m == QLatin1String(Clipboard::kWmfMime) || m == QLatin1String(Clipboard::kOfficeWmfMime)) return wmf_;
    if (m == QLatin1String(Clipboard::kSvgMime) && svg_) {
      // The flag, not the content, marks the call as done, so a callback that returns nothing
      // useful is not run again.
      if (!svgMade_) svgBytes_ = svg_(), svgMade_ = true;
      return svgBytes_;
    }
    if ((m == QLatin1String(Clipboard::kPngMime) || m == QLatin1String("application/x-qt-image")) && png_) {
      if (!pngMade_) pngImage_ = png_(), pngMade_ = true;
      if (m == QLatin1String("application/x-qt-image") || type.id() == QMetaType::QImage) return pngImage_;
      QByteArray bytes;
      QBuffer buf(&bytes);
      buf.open(QIODevice::WriteOnly);
      pngImage_.save(&buf, "PNG");
      return bytes;
    }
    return QMimeData::retrieveData(m, type);
  }

 private:
  QByteArray wmf_;
  std::function<QByteArray()> svg_;
  std::function<QImage()> png_;
  mutable bool svgMade_ = false, pngMade_ = false;
  mutable QByteArray svgBytes_;
  mutable QImage pngImage_;
};

QImage ReadBytes(const QByteArray& bytes) {
  QBuffer buf;
  buf.setData(bytes);
  buf.open(QIODevice::ReadOnly);
  QImageReader r(&buf);
  r.setDecideFormatFromContent(true);
  return r.read();
}

}  // namespace

void Clipboard::SetText(std::string_view cp932) {
  if (QClipboard* b = Board()) {
    if (cp932.empty()) b->clear();
    else b->setText(sjis::ToUnicode(cp932));
  }
}

std::string Clipboard::Text() {
  std::string out;
  if (QClipboard* b = Board()) sjis::FromUnicode(b->text(), out);
  return out;
}

void Clipboard::SetMetafile(const QByteArray& wmf, std::function<QByteArray()> svg, std::function<QImage()> png) {
  // The clipboard takes ownership of the object, which is created only when there is a clipboard
  // to take it.
  if (QClipboard* b = Board()) b->setMimeData(new MetafileMime(wmf, std::move(svg), std::move(png)));
}

void Clipboard::SetImage(const QImage& image) {
  if (QClipboard* b = Board()) b->setImage(image);
}

void Clipboard::Clear() {
  if (QClipboard* b = Board()) b->clear();
}

int Clipboard::PictureKind() {
  QClipboard* b = Board();
  const QMimeData* m = b ? b->mimeData() : nullptr;
  if (!m) return 0;
  // A MetafileMime with a png callback lists application/x-qt-image and so counts as 1; without
  // one its WMF type gives 2.
  if (m->hasImage()) return 1;
  for (const QString& f : m->formats())
    if (f.startsWith(QLatin1String("image/")) || f == QLatin1String(kOfficeWmfMime)) return 2;
  return 0;
}

QImage Clipboard::Picture() {
  QClipboard* b = Board();
  const QMimeData* m = b ? b->mimeData() : nullptr;
  if (!m) return {};
  if (m->hasImage()) {
    const QImage i = qvariant_cast<QImage>(m->imageData());
    if (!i.isNull()) return i;
  }
  for (const QString& f : m->formats()) {
    if (!f.startsWith(QLatin1String("image/"))) continue;
    const QImage i = ReadBytes(m->data(f));
    if (!i.isNull()) return i;
  }
  return {};
}

}  // namespace plat
