/*
 * Loads the images a document names and paints one of them through the outline of an element on a
 * sheet window. A draw call checks window and element, builds the window's device and pixel box,
 * and hands DrawPictureFill a callback that turns a slot number into an image through
 * LoadDocumentImage. That loader takes only files under the work folders and keeps the decoded
 * images in one cache for every window. An entry stays until its file changes or ClearImageCache
 * runs.
 */
#include "free/render/image_cutout.h"

#include "free/render/device_scale.h"
#include "free/render/picture_fill.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/sjis.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <map>

namespace freerender {

namespace {

struct Cached {
  // No file has size -1, so a slot that operator[] has just created never matches and is read from
  // disk.
  qint64 size = -1;
  QDateTime modified;
  QImage image;
};
std::map<QString, Cached>& Cache() {
  static std::map<QString, Cached> c;
  return c;
}

// Inside one of the folders the program keeps its work files in.
QString& FigureFolder() {
  static QString folder;
  return folder;
}

// The slash is added before the prefix test, so a folder /work takes /work/a.bmp but not
// /work2/a.bmp. Expects a canonical path, with links and dots already resolved; an empty or
// nonexistent root is skipped.
bool InsideWorkFolders(const QString& canonical) {
  const app::AppState& a = app::App;
  if (!FigureFolder().isEmpty() && canonical.startsWith(FigureFolder() + QLatin1Char('/'))) return true;
  for (const QString& root : {a.AppDataFolder, a.ImageWorkFolder, a.DataFolder}) {
    if (root.isEmpty()) continue;
    const QString r = QFileInfo(root).canonicalFilePath();
    if (!r.isEmpty() && canonical.startsWith(r + QLatin1Char('/'))) return true;
  }
  return false;
}

void DrawCutout(int s, int shape, int index, bool outside) {
  if (s < 1 || s > 4) return;
  freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)];
  if (!c || !st.Allocated() || !st.ValidIndex(index)) return;
  const freedata::FreeDataElement& e = st.At(s, index);
  const ArmDevice d = ScreenDevice(s);
  // The window box reaches the pixel of the far corner.
  const gdi::Rect box{Narrow(WindowX(s, e.X1)), Narrow(WindowY(s, e.Y1)), Narrow(WindowX(s, e.X2)) + 1,
                      Narrow(WindowY(s, e.Y2)) + 1};
  const sheets::SurfaceDocument& doc = sheets::Doc(s);
  auto picture = [&doc](int n) {
    return n < 0 || n > 99 || !doc.ImageUsed[n] ? QImage() : LoadDocumentImage(doc.ImageName[n]);
  };
  // Codes that are no PictureShape value end here, before the cast, with the path dropped and the
  // clip removed.
  if (shape != 0 && shape != 3 && shape != 4 && shape != 10) {
    if (c->PathOpen() || !c->CurrentPath().isEmpty()) c->AbortPath();
    c->ClearClip();
    return;
  }
  DrawPictureFill(d, static_cast<PictureShape>(shape), e, box, outside, picture);
}

}  // namespace

QImage LoadDocumentImage(const std::string& cp932Path) {
  if (cp932Path.empty()) return {};
  const QFileInfo fi(sjis::ToUnicode(cp932Path));
  if (!fi.exists() || !fi.isFile() || fi.size() > kImageFileCap) return {};
  const QString canonical = fi.canonicalFilePath();
  if (canonical.isEmpty() || !InsideWorkFolders(canonical)) return {};
  Cached& slot = Cache()[canonical];
  if (slot.size == fi.size() && slot.modified == fi.lastModified()) return slot.image;
  QImageReader reader(canonical);
  reader.setAllocationLimit(kImageDecodeCapMb);
  QImage img = reader.read();
  slot.size = fi.size();
  slot.modified = fi.lastModified();
  // A failed decode is stored as well, so a damaged file is not decoded again at each draw until
  // its size or time changes.
  slot.image = img.isNull() ? QImage() : img.convertToFormat(QImage::Format_RGB32);
  return slot.image;
}

void ClearImageCache() { Cache().clear(); }

void SetFigureImageFolder(const QString& folder) {
  FigureFolder() = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

bool InsideImageFolders(const QString& canonicalPath) { return InsideWorkFolders(canonicalPath); }

void DrawImageInShape(int s, int shape, int index) { DrawCutout(s, shape, index, false); }
void DrawImageOutsideShape(int s, int shape, int index) { DrawCutout(s, shape, index, true); }

}  // namespace freerender
