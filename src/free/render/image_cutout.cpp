#include "free/render/image_cutout.h"

#include "free/render/device_scale.h"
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

int R(double v) { return static_cast<int>(std::nearbyint(v)); }

void DrawCutout(int s, int shape, int index, bool outside) {
  if (s < 1 || s > 4) return;
  freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)];
  if (!c || !st.Allocated() || !st.ValidIndex(index)) return;
  const freedata::FreeDataElement& e = st.At(s, index);
  const sheets::SheetView& v = sheets::View(s);
  const int zoom = ZoomOf(s);
  const int bx1 = Narrow(WindowX(s, e.X1)), by1 = Narrow(WindowY(s, e.Y1));
  const int bx2 = Narrow(WindowX(s, e.X2)), by2 = Narrow(WindowY(s, e.Y2));
  // Whatever happens below, the path a caller ended is used up and the clip
  // goes back to the whole window.
  auto finish = [&] {
    if (c->PathOpen() || !c->CurrentPath().isEmpty()) c->AbortPath();
    c->SelectClipRgn(gdi::Region::FromRect(0, 0, v.ClientWidth, v.ClientHeight));
  };
  const double sx = (e.LineStyle / 100000) / 1000.0, sy = (e.Param5 / 100000) / 1000.0;
  const int ox = e.LineStyle % 100000, oy = e.Param5 % 100000;
  const int n = e.Param4;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (sx <= 0.0 || sy <= 0.0 || n < 0 || n > 99 || !d.ImageUsed[n]) return finish();
  const QImage img = LoadDocumentImage(d.ImageName[n]);
  if (img.isNull()) return finish();
  const int L = bx1 - ox / zoom, T = by1 - oy / zoom;
  const int Rr = L + R(img.width() * 30 / sx) / zoom, B = T + R(img.height() * 30 / sy) / zoom;
  gdi::Region shapeRgn;
  switch (shape) {
    case 0: shapeRgn = c->PathToRegion(); break;
    case 3: shapeRgn = gdi::Region::FromRect(bx1, by1, bx2 + 1, by2 + 1); break;
    case 4: shapeRgn = gdi::Region::FromRoundRect(bx1, by1, bx2 + 1, by2 + 1, e.Param1 / zoom, e.Param2 / zoom); break;
    case 10: shapeRgn = gdi::Region::FromEllipse(bx1, by1, bx2 + 1, by2 + 1); break;
    default: return finish();
  }
  const gdi::Region clip =
      outside ? gdi::Region::Combine(gdi::Region::FromRect(L, T, Rr, B), shapeRgn, gdi::RegionOp::Xor) : shapeRgn;
  c->SelectClipRgn(clip);
  c->StretchDraw(gdi::Rect{L, T, Rr, B}, img);
  finish();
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
