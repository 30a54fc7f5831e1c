/*
 * Measures a slot's picture in pixels and turns a point list into a closed area path. PictureSize
 * resolves the slot to a file name, checks the file's length and time against a process-wide
 * cache, and opens the image when either differs. The cache has no lock, so it relies on calls
 * coming from one thread at a time.
 */
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QString>

#include <map>
#include <string>

#include "free/edit/slots.h"
#include "free/select/select_internal.h"
#include "platform/sjis.h"

namespace freeselect {
namespace {

// Sizes by file, with the file's time and length when read: a click reads
// one file status, not the picture.
struct CachedSize {
  QDateTime modified;
  // No file has length -1, so a fresh entry fails the comparison and is read, even for a file of 0
  // bytes.
  qint64 length = -1;
  int width = 0, height = 0;
  bool ok = false;
};
std::map<std::string, CachedSize>& Cache() {
  static std::map<std::string, CachedSize> cache;
  return cache;
}

}  // namespace

bool PictureSize(int column, int slot, int& width, int& height) {
  const std::string name = freeedit::SlotImage(column, slot);
  if (name.empty()) return false;
  const QString path = sjis::ToUnicode(name);
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) return false;
  CachedSize& c = Cache()[name];
  if (c.length != info.size() || c.modified != info.lastModified()) {
    c.length = info.size();
    c.modified = info.lastModified();
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid()) size = reader.read().size();  // a format without a header size
    // A failed read is kept too: an unreadable file is not opened again until its length or time
    // changes, and the caller's width and height stay untouched.
    c.ok = size.isValid() && size.width() > 0 && size.height() > 0;
    c.width = c.ok ? size.width() : 0;
    c.height = c.ok ? size.height() : 0;
  }
  if (!c.ok) return false;
  width = c.width;
  height = c.height;
  return true;
}

QPainterPath WindingPolygon(const std::vector<Pt>& pts) {
  QPainterPath p;
  p.setFillRule(Qt::WindingFill);
  if (pts.empty()) return p;
  p.moveTo(static_cast<double>(pts[0].x), static_cast<double>(pts[0].y));
  for (size_t k = 1; k < pts.size(); ++k) p.lineTo(static_cast<double>(pts[k].x), static_cast<double>(pts[k].y));
  p.closeSubpath();
  return p;
}

}  // namespace freeselect
