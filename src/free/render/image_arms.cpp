// Bitmap images and linked-file (OLE) boxes.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "model/free_edit_state.h"
#include "free/render/bitmap_element.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"


namespace freerender {

void EraseSheetRect(int x1, int y1, int x2, int y2, int s) {
  const int color = block::SheetPens.SheetPenColorIndex, style = block::SheetPens.SheetPenStyleCode;
  if (s >= 1 && s <= 4)
    if (gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)]) {
      const gdi::ColorRef bg = static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor) & 0xFFFFFFu;
      c->SetPenMode(gdi::PenMode::Copy);
      c->SetPenStyle(gdi::PenStyle::Solid);
      c->SetPenColor(bg);
      c->SetBrushColor(bg);
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      c->Rectangle(x1, y1, x2, y2);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
    }
  parts::SetTargetPenColorIndex(color, parts::SurfaceTarget(s));
  parts::SetTargetPenStyle(style, parts::SurfaceTarget(s));
}

}  // namespace freerender

namespace freerender::detail {

namespace {

void EightMarks(const Arm& a, int64_t grow) {
  const RenderState& r = Render;
  (void)grow;
  const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1, X2 = r.ScreenX2, Y2 = r.ScreenY2;
  const int64_t mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
  const int64_t pts[8][2] = {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}, {mx, Y1}, {mx, Y2}, {X1, my}, {X2, my}};
  for (const auto& p : pts) Mark(a, p[0], p[1]);
}

bool SelectionRed() { return Render.PenColorPreset && block::SheetPens.SheetPenColorIndex == 2; }

}  // namespace

void BitmapArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  // The picked image being moved is not drawn at its old place; with Ctrl
  // held the drag copies it, and the original stays. (Only in the window it
  // is dragged from: the same number in another window is another element,
  // the one dropped there among them.)
  if (freeinput::Free.ElementDrag && a.s == freeinput::Free.MoveVector.SourceSurface &&
      a.index == freeedit::Edit.LastPickedElement && !sheets::Ctl.CtrlHeld)
    return;
  const sheets::SurfaceDocument& d = sheets::Doc(a.s);
  const int n = e.Param4;
  // The slot number comes from the file: only the slots the document holds.
  const bool old = e.Kind == 59;
  if (n < 0 || n > (old ? 9 : 99) || !d.ImageUsed[n]) return;
  // Codes below 100 are stored + 100 since the sheet was read.
  const int w6 = e.Param3 < 100 ? e.Param3 + 100 : e.Param3;
  if (a.flag == 1) {
    const QImage img = LoadDocumentImage(old ? d.LogoName[n] : d.ImageName[n]);
    if (!img.isNull()) {
      if (e.Param5 == 0 && w6 == 100) {
        a.c->StretchDraw(gdi::Rect{N(r.ScreenX1), N(r.ScreenY1), N(r.ScreenX2), N(r.ScreenY2)}, img,
                         gdi::AutoTransparentColor(img));
      } else {
        // Turned, recoloured or mirrored: the bitmap routine every device shares.
        freerender::DrawBitmapElement(img, e.Param5, N((r.ScreenX1 + r.ScreenX2) / 2), N((r.ScreenY1 + r.ScreenY2) / 2),
                               a.index, a.s);
      }
    }
  }
  if (a.mode == 0) EraseSheetRect(N(r.ScreenX1), N(r.ScreenY1), N(r.ScreenX2 + 1), N(r.ScreenY2 + 1), a.s);
  if (SelectionRed()) {
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
    a.c->Rectangle(N(r.ScreenX1), N(r.ScreenY1), N(r.ScreenX2), N(r.ScreenY2));
  }
  if (a.Marks()) EightMarks(a, 0);
}

void OleArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  const sheets::SurfaceDocument& d = sheets::Doc(a.s);
  const int n = e.Param4;
  const bool loaded = n >= 1 && n <= 5 && d.OleUsed[n];
  const int X1 = N(r.ScreenX1), Y1 = N(r.ScreenY1), X2 = N(r.ScreenX2), Y2 = N(r.ScreenY2);
  if (a.flag == 1) {
    if (loaded && Hook.PlaceOleContainer) Hook.PlaceOleContainer(a.s, n, X1, Y1, X2 - X1, Y2 - Y1, true);
    const int kept = block::SheetPens.SheetPenColorIndex;
    a.c->SetPenColor(static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor) & 0xFFFFFFu);
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
    a.c->Rectangle(X1 - 1, Y1 - 1, X2 + 1, Y2 + 1);
    block::SetSheetPenColor(kept);
  }
  if (a.mode == 0 && loaded && Hook.PlaceOleContainer) Hook.PlaceOleContainer(a.s, n, X1, Y1, X2 - X1, Y2 - Y1, false);
  if (SelectionRed()) {
    a.c->SetBrushStyle(gdi::BrushStyle::Clear);
    a.c->Rectangle(X1 - 1, Y1 - 1, X2 + 1, Y2 + 1);
  }
  if (a.Marks()) EightMarks(a, 0);
}

}  // namespace freerender::detail
