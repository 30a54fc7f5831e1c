#include "exchange/metafile_copy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "model/basic_colors.h"
#include "exchange/dxf_export/dxf_table.h"
#include "exchange/paste_buffer.h"
#include "block/sheet_pens.h"
#include "model/free_edit_state.h"
#include "free/edit/slots.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/transform/block_to_free.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "free/render/curve_ticks.h"
#include "free/render/device_scale.h"
#include "free/render/element_render.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "tables/target_primitives.h"

namespace exchange {
namespace {

using freedata::FreeDataElement;
constexpr int kAuxLayer = 248;

freedata::Store& St() { return freedata::FreeDataStore; }
int EndOf(int s) { return std::min(St().ElementCount[static_cast<size_t>(s)], St().MaxFreeData + 1); }

// Everything the sheet window's renderer reads that the picture borrows,
// put back on every way out.
class Borrowed {
 public:
  Borrowed(int s, gdi::Canvas* c) : s_(s), view_(sheets::View(s)), sheet_(parts::TargetCanvases.Sheet[static_cast<size_t>(s)]),
        metafile_(parts::TargetCanvases.Metafile), preset_(freerender::Render.PenColorPreset),
        drawMode_(freeedit::Edit.SelectionDrawMode), zoomed_(app::Live.ZoomedLineWidth), pens_(block::SheetPens) {
    parts::TargetCanvases.Sheet[static_cast<size_t>(s)] = c;
    parts::TargetCanvases.Metafile = c;
    freerender::Render.PenColorPreset = false;
    freeedit::Edit.SelectionDrawMode = 0;
    app::Live.ZoomedLineWidth = false;
  }
  ~Borrowed() {
    sheets::View(s_) = view_;
    parts::TargetCanvases.Sheet[static_cast<size_t>(s_)] = sheet_;
    parts::TargetCanvases.Metafile = metafile_;
    freerender::Render.PenColorPreset = preset_;
    freeedit::Edit.SelectionDrawMode = drawMode_;
    app::Live.ZoomedLineWidth = zoomed_;
    block::SheetPens = pens_;
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

 private:
  int s_;
  sheets::SheetView view_;
  gdi::Canvas *sheet_, *metafile_;
  bool preset_;
  uint8_t drawMode_;
  bool zoomed_;
  block::SheetPenRecord pens_;
};

// The export colour rule on pens: 0 their own colours, 1 black, 2 the
// print colour table for the basic colours and the fixed pens.
std::function<gdi::ColorRef(gdi::ColorRef)> PenRule() {
  const int mode = app::Environment.FMPCM;
  if (mode == 1) return [](gdi::ColorRef) { return gdi::ColorRef{0}; };
  if (mode != 2) return {};
  return [](gdi::ColorRef c) {
    const int k = RGBToColorIndex(c);
    if (k < 16) return static_cast<gdi::ColorRef>(app::Environment.FPPC[static_cast<size_t>(k)]) & 0xFFFFFF;
    for (int p = 0; p < 8; ++p)
      if ((static_cast<gdi::ColorRef>(app::Environment.ExMPEN[static_cast<size_t>(p)]) & 0xFFFFFF) == c)
        return static_cast<gdi::ColorRef>(app::Environment.FPPC[static_cast<size_t>(16 + p)]) & 0xFFFFFF;
    return c;
  };
}

gdi::PenStyle DashPen(int kind, gdi::PenStyle kept) {
  switch (kind) {
    case 0: return gdi::PenStyle::Solid;
    case 1: return gdi::PenStyle::Dash;
    case 2: return gdi::PenStyle::Dot;
    case 3: return gdi::PenStyle::DashDot;
    case 4: return gdi::PenStyle::DashDotDot;
    default: return kept;
  }
}

// The table drawers' lines on the metafile (MetafileMoveTo and
// MetafileLineTo): sheet points to metafile points of the selection's
// corner, the canvas then taking metafile units as they are.
class TableLines final : public tables::TableEmitter {
 public:
  TableLines(gdi::Canvas& c, int64_t left, int64_t top) : c_(c), left_(left), top_(top) {}
  void MoveTo(int x, int y) override { c_.MoveTo(X(x), Y(y)); }
  void LineTo(int x, int y) override { c_.LineTo(X(x), Y(y)); }
  // The canvas's own pen takes the widths and colours (the target setters).
  void SetPenWidth(int) override {}
  void SetPenColor(uint32_t) override {}
  void SetFillColor(uint32_t) override {}
  void FillRect(int x1, int y1, int x2, int y2, uint32_t color) override {
    c_.SetBrushStyle(gdi::BrushStyle::Solid);
    c_.SetBrushColor(color & 0xFFFFFF);
    c_.Rectangle(X(x1), Y(y1), X(x2) + 1, Y(y2) + 1);
  }
  // A broken border in the pen style of its kind: dots, dashes, dash-dot,
  // dash-dot-dot.
  void BrokenLine(const tables::BrokenBorder& b, int x1, int y1, int x2, int y2) override {
    const gdi::PenStyle kept = c_.GetPen().style;
    c_.SetPenStyle(tables::BrokenPen(b.kind));
    MoveTo(x1, y1);
    LineTo(x2, y2);
    c_.SetPenStyle(kept);
  }

 private:
  int X(int64_t v) const { return freerender::Narrow(freerender::MetafileUnits(v, left_)); }
  int Y(int64_t v) const { return freerender::Narrow(freerender::MetafileUnits(v, top_)); }
  gdi::Canvas& c_;
  int64_t left_, top_;
};

// A table is drawn by the DXF writer's table routine on the metafile target:
// paint, hatching, cell shapes, texts and ruled lines, in metafile units of
// the selection's corner, its points where the other elements' drawers at
// `zoom` put them. The silver grid and frame that show the cells on a sheet
// window are the screen's alone.
void DrawTable(gdi::MetafileCanvas& c, int s, int element, const freeinput::MeasureBox& box, int scale, int zoom) {
  // What the table routine reads of the metafile target, put back on every way out.
  struct Target {
    gdi::MetafileCanvas& c;
    int64_t num = c.ScaleNum(), den = c.ScaleDen();
    int scale = freerender::MetafileScale, zoom = freerender::MetafileZoom;
    dxfout::MetafileOrigin origin = dxfout::MetafileMapping;
    tables::TableEmitter* lines = tables::Emitters.Metafile;
    ~Target() {
      tables::Emitters.Metafile = lines;
      dxfout::MetafileMapping = origin;
      freerender::MetafileScale = scale;
      freerender::MetafileZoom = zoom;
      c.SetScale(num, den);
    }
  } kept{c};
  TableLines lines(c, box.MinX, box.MinY);
  c.SetScale(1, 1);
  freerender::MetafileScale = scale;
  freerender::MetafileZoom = zoom;
  dxfout::MetafileMapping = {box.MinX, box.MinY};
  tables::Emitters.Metafile = &lines;
  dxfout::DxfWriteTable(s, element, 10);
}

bool IsTable(const FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }

bool CharactersOnly(int s) {
  bool any = false;
  for (int i = 1; i < EndOf(s); ++i) {
    const FreeDataElement& e = St().At(s, i);
    if (e.State < 1) continue;
    if (e.Kind != 50) return false;
    any = true;
  }
  return any;
}

}  // namespace

// The longest side of a picture's bitmap rendering, about a large
// screen's width. Up to it the bitmap has a pixel per metafile unit; a
// larger picture is drawn whole at this size. A large selection
// is easily 10,000 units wide: a bitmap of hundreds of megabytes, which
// readers refuse and whose PNG takes many seconds to make when a program
// asks for it.
constexpr int kBitmapSide = 2048;

int MetafileScale(int screenWidth) { return (screenWidth > 0 ? screenWidth : 1280) * 38 / 1280; }

int PictureUnitsPerInch(int scale) {
  // 120 sheet units to the millimetre: the frame is the selection's size on paper.
  return static_cast<int>(std::clamp(std::nearbyint(std::max(1, scale) * 120 * 25.4 / 1000), 1.0, 32767.0));
}

std::unique_ptr<gdi::MetafileCanvas> DrawSelectionPicture(int s, int mode, int scale) {
  if (s < 1 || s > 4 || !St().Allocated()) return nullptr;
  const int keptCount = freeinput::Free.SelectedCount;
  freeedit::Edit.SelectionBox = {freeedit::kEmptyBox, 0, freeedit::kEmptyBox, 0};
  freeedit::SelectionBounds(s, freeedit::kElementsOnly);
  freeinput::Free.SelectedCount = keptCount;
  const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
  if (box.MinX == freeedit::kEmptyBox || box.MaxX < box.MinX) return nullptr;
  scale = std::max(1, scale);
  // The arms draw at a whole zoom near the picture's; the canvas takes
  // the rest of the scale, so dashes, marks and texts come out as on a
  // sheet window of that zoom.
  const int zoom = std::max(1, 1000 / scale);
  // One unit more than the box's extent, so that lines on its far edges
  // stay inside the picture.
  const int64_t w = (static_cast<int64_t>(box.MaxX) - box.MinX) * scale / 1000 + 1;
  const int64_t h = (static_cast<int64_t>(box.MaxY) - box.MinY) * scale / 1000 + 1;
  auto c = std::make_unique<gdi::MetafileCanvas>(static_cast<int>(std::clamp<int64_t>(w, 1, 32767)),
                                                  static_cast<int>(std::clamp<int64_t>(h, 1, 32767)),
                                                  static_cast<int64_t>(zoom) * scale, 1000);
  c->SetUnitsPerInch(PictureUnitsPerInch(scale));
  c->SetPenColourRule(PenRule());
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->SetBkMode(gdi::BkMode::Transparent);
  {
    Borrowed kept(s, c.get());
    sheets::SheetView& v = sheets::View(s);
    v.OriginX = box.MinX;
    v.OriginY = box.MinY;
    v.ZoomDivisor = zoom;
    v.ClientWidth = static_cast<int>(std::clamp<int64_t>((static_cast<int64_t>(box.MaxX) - box.MinX) / zoom + 2, 1, INT32_MAX / 2));
    v.ClientHeight = static_cast<int>(std::clamp<int64_t>((static_cast<int64_t>(box.MaxY) - box.MinY) / zoom + 2, 1, INT32_MAX / 2));
    const sheets::SurfaceDocument& doc = sheets::Doc(s);
    for (int i = 1; i < EndOf(s); ++i) {
      const FreeDataElement& e = St().At(s, i);
      if (mode == 0 ? e.State < 1 : e.State < 0) continue;
      if (e.Layer == kAuxLayer || doc.LayerVisible[e.Layer] == 0) continue;
      if (e.Kind > 180) continue;
      const int k = e.Kind;
      if (k != 50 && k != 51 && !(k >= 152 && k <= 159) && k != 170 && k != 171) {
        c->SetPenWidth(std::max(1, e.WidthIndex * scale / 1000));
        c->SetPenStyle(DashPen(e.LineStyle % 10, c->GetPen().style));
      }
      if (IsTable(e)) DrawTable(*c, s, i, box, scale, zoom);
      else freerender::DrawFreeElement(s, i, 1, 1);
    }
  }
  return c;
}

QImage RenderPicture(const gdi::MetafileCanvas& c) {
  const int side = std::max(c.Width(), c.Height());
  const double scale = side > kBitmapSide ? static_cast<double>(kBitmapSide) / side : 1.0;
  const auto px = [&](int v) { return std::max(1, static_cast<int>(std::lround(v * scale))); };
  gdi::ImageCanvas img(px(c.Width()), px(c.Height()), 0xFFFFFF);
  c.Replay(img, scale);
  QImage out = img.Image();
  // The picture's size on paper, as its header states it.
  const int perMetre = static_cast<int>(std::lround(c.UnitsPerInch() * scale / 0.0254));
  out.setDotsPerMeterX(perMetre);
  out.setDotsPerMeterY(perMetre);
  return out;
}

QByteArray PictureSvg(const gdi::MetafileCanvas& c) { return c.Svg(); }

void SetMetafilePenColor(int32_t colour) {
  if (gdi::Canvas* c = parts::TargetCanvases.Metafile) c->SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFF);
}

bool SelectionToMetafile(int mode, const QString& file) {
  const int s = sheets::CurrentSurface();
  if (s < 1 || s > 4 || !St().Allocated()) return false;
  struct Busy {
    Busy() { if (Metafile.BusyCursor) Metafile.BusyCursor(true); }
    ~Busy() { if (Metafile.BusyCursor) Metafile.BusyCursor(false); }
  } busy;
  // However it ends, the tables the buffer held before are settled.
  struct Settled {
    ~Settled() { freeedit::PasteBufferChanged(); }
  } settled;
  const int kept = freeedit::Edit.PasteCount;
  const int copied = CopySelectionRows(s);
  if (mode == 99) return copied > 0;
  if (copied == 0) {
    freeedit::Edit.PasteCount = kept;
    if (Paste.DisableCopyCommands) Paste.DisableCopyCommands();
    if (mode == 1)
      plat::MessageBox(QStringLiteral("図形が選択されていませんので、WMFファイルは保存されません。"), plat::MbButtons::Ok,
                       plat::MbIcon::Warning);
    return false;
  }
  if (Paste.EnablePaste) Paste.EnablePaste();
  const int scale = MetafileScale(Metafile.ScreenWidth ? Metafile.ScreenWidth() : 0);
  std::unique_ptr<gdi::MetafileCanvas> c = DrawSelectionPicture(s, mode, scale);
  if (!c) return false;
  if (mode == 1) {
    const QByteArray wmf = c->Wmf();
    QString why;
    if (!textfile::WriteAll(file, std::string_view(wmf.constData(), static_cast<size_t>(wmf.size())), &why)) {
      plat::MessageBox(QStringLiteral("WMFファイルを保存できませんでした。\r\n%1\r\n%2").arg(file, why),
                       plat::MbButtons::Ok, plat::MbIcon::Warning);
      return false;
    }
    return true;
  }
  if (CharactersOnly(s)) {
    plat::Clipboard::SetText(SelectedCharacters(s));
    return true;
  }
  std::shared_ptr<gdi::MetafileCanvas> shared(std::move(c));
  plat::Clipboard::SetMetafile(shared->Wmf(), [shared] { return PictureSvg(*shared); },
                               [shared] { return RenderPicture(*shared); });
  return true;
}

void CopyAreaToClipboard(int s) {
  if (s < 1 || s > 4 || !St().Allocated()) return;
  // The block cells under the two corners, in the sheet's block pitch.
  const auto cell = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v / block::BlockPitch, -1, 1000)); };
  const freeinput::Point64 p1 = freeinput::Free.FigurePoints[1], p2 = freeinput::Free.FigurePoints[2];
  block::BlockModeState& b = block::BlockMode;
  // The region is the block region frame's too: it comes back afterwards.
  const std::array<int, 4> keptRegion{b.RegionLeft, b.RegionTop, b.RegionRight, b.RegionBottom};
  b.RegionLeft = cell(p1.x), b.RegionTop = cell(p1.y), b.RegionRight = cell(p2.x), b.RegionBottom = cell(p2.y);
  const int first = St().ElementCount[static_cast<size_t>(s)];
  freetransform::AreaCopyFirstElement = first;
  freetransform::AreaCopyConversion = true;
  const int keptSurface = sheets::Surfaces.CurrentSurface;
  sheets::Surfaces.CurrentSurface = s;
  const freetransform::BlockToFreeResult r = freetransform::BlockToFree(s);
  freetransform::AreaCopyConversion = false;
  freeinput::Free.SelectedCount += r.created;
  SelectionToMetafile(0);
  // The converted parts live on only in the picture and the paste buffer.
  int& count = St().ElementCount[static_cast<size_t>(s)];
  const int from = std::min(count, freetransform::AreaCopyFirstElement);
  for (int i = from; i < count; ++i) St().At(s, i) = freedata::BlankElement();
  count = from;
  std::tie(b.RegionLeft, b.RegionTop, b.RegionRight, b.RegionBottom) =
      std::tie(keptRegion[0], keptRegion[1], keptRegion[2], keptRegion[3]);
  sheets::Surfaces.CurrentSurface = keptSurface;
  freeedit::ClearSelection(s);
}

}  // namespace exchange
