// The painting services of an element drag.
#include <QRegion>

#include <algorithm>
#include <cstdlib>

#include "free/edit/edit_common.h"
#include "free/edit/element_drag.h"
#include "free/edit/selection_bounds.h"
#include "free/geometry/rotated_shapes.h"
#include "parts/part_draw.h"
#include "model/pan_state.h"

namespace freeedit {
namespace {

// Half the int range is the bound so that even the difference of two clamped values, at most
// 2147483647, still fits an int.
int I(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }

}  // namespace

// Converts the element's world box to window pixels and draws it on the background canvas. Mode 0
// uses a clear brush, mode 1 a solid one, and other modes the style the surface canvas had.
void EraseElementBox(int w, int element, int mode) {
  if (!WorkSurface(w) || !St().ValidIndex(element)) return;
  const freedata::FreeDataElement& e = El(w, element);
  const int z = Zoom(w);
  const int64_t ox = sheets::View(w).OriginX, oy = sheets::View(w).OriginY;
  const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
  // The margins are added in world units before the division. With origin 0 and zoom 10, a box
  // from (1000, 1000) to (3000, 2000) becomes 100, 90, 320, 210.
  int64_t l = (x1 - ox) / z, t = (y1 - oy - 100) / z, r = (x2 - ox + 200) / z, b = (y2 - oy + 100) / z;
  if (e.Kind == 51 && e.Param5 % 10 == 1) r = (x2 - 1200 - ox) / z;
  // Text of kind 51 keeps its angle in LineStyle and turns about its first point. At 90 degrees
  // the width runs upward: a box 2000 wide and 500 high covers x1 to x1 + 500 and y1 - 2000 to y1,
  // plus margins.
  if (e.Kind == 51 && e.LineStyle != 0) {
    const int64_t wd = std::llabs(x2 - x1), h = std::llabs(y2 - y1);
    switch (e.LineStyle) {
      case 90:
        l = (x1 - ox - 100) / z, t = (y1 - wd - oy - 100) / z, r = (x1 + h - ox + 100) / z, b = (y1 - oy + 100) / z;
        break;
      case 180:
        l = (x1 - wd - ox - 100) / z, t = (y1 - h - oy - 100) / z, r = (x1 - ox + 100) / z, b = (y1 - oy + 100) / z;
        break;
      case 270:
        l = (x1 - h - ox - 100) / z, t = (y1 - oy - 100) / z, r = (x1 - ox + 100) / z, b = (y1 + wd - oy + 100) / z;
        break;
      default: {
        // At other angles a square around the first point is used, reaching the longer side plus
        // 500 each way.
        const int64_t rr = std::max(wd, h);
        l = (x1 - rr - ox - 500) / z, t = (y1 - rr - oy - 500) / z, r = (x1 + rr - ox + 500) / z,
        b = (y1 + rr - oy + 500) / z;
        break;
      }
    }
  }
  gdi::Canvas* c = parts::CanvasOf(parts::SurfaceTarget(w));
  if (!c) return;
  // Read before BackgroundCanvas is handed a style, because other modes pass this one on.
  const gdi::BrushStyle keep = c->GetBrush().style;
  c = BackgroundCanvas(w, mode == 0 ? gdi::BrushStyle::Clear : mode == 1 ? gdi::BrushStyle::Solid : keep);
  c->Rectangle(I(l), I(t), I(r), I(b));
  c->Rectangle(I(l + 1), I(t), I(r), I(b));
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

void EraseDragBox(int w, int mode) {
  if (!WorkSurface(w) || mode != 1) return;
  gdi::Canvas* c = BackgroundCanvas(w, gdi::BrushStyle::Clear);
  if (!c) return;
  // The ghost points are used as window pixels directly, without origin or zoom.
  const freeinput::Point64 a = freeinput::Free.GhostPoints[0], b = freeinput::Free.GhostPoints[1];
  const int e = Current(w);
  const int angle = St().ValidIndex(e) ? El(w, e).LineStyle : 0;
  if (angle == 0) {
    c->Rectangle(I(a.x), I(a.y), I(b.x), I(b.y));
  } else if (angle == 90) {
    // Width and height change places, rising from the first point: (100, 300) and (180, 320) give
    // the box 100, 220, 120, 300.
    c->Rectangle(I(a.x), I(a.y - std::llabs(b.x - a.x)), I(a.x + std::llabs(b.y - a.y)), I(a.y));
  } else {
    freegeom::DrawRotatedRoundRect(I(a.x), I(a.y), I(b.x), I(b.y), 0, 0, I(a.x), I(a.y), angle,
                                   static_cast<freegeom::RotatedShapeDevice>(w));
  }
}

void RepaintImageDragRegion(int w, int element, int x, int y) {
  sheets::PanState& d = sheets::Pan;
  if (!d.ImageDragActive || !WorkSurface(w)) return;
  // The old region must be taken before PanLeft and PanTop change. Moving a picture 100 wide by 10
  // pixels to the right uncovers only a strip 10 wide, and only that is repainted from the model.
  const QRegion old(d.PanLeft, d.PanTop, d.PanWidth, d.PanHeight);
  d.PanLeft = x - d.PanGrabDX;
  d.PanTop = y - d.PanGrabDY;
  const QRegion now(d.PanLeft, d.PanTop, d.PanWidth, d.PanHeight);
  const QRegion uncovered = old.subtracted(now);
  gdi::Canvas* c = parts::CanvasOf(parts::SurfaceTarget(w));
  if (c && !d.PanBitmap.isNull()) {
    // Word 6 of an image: 1 mirrored left to right, 2 top to bottom, 3 both.
    const int flip = St().ValidIndex(element) ? El(w, element).Param3 : 0;
    const gdi::Rect rc{d.PanLeft, d.PanTop, d.PanLeft + d.PanWidth, d.PanTop + d.PanHeight};
    if (flip == 1 || flip == 2 || flip == 3)
      c->StretchDraw(rc, d.PanBitmap.mirrored(flip != 2, flip != 1));
    else
      c->StretchDraw(rc, d.PanBitmap);
  }
  // What lay under the old place comes back from the model.
  if (!uncovered.isEmpty() && Hooks.RepaintRegion) Hooks.RepaintRegion(w, uncovered);
}

void LiftImageDragPicture(int w) {
  sheets::PanState& d = sheets::Pan;
  if (!d.ImageDragActive || !WorkSurface(w)) return;
  // Only the pixels are restored; the drag state and the rectangle stay as they are.
  if (Hooks.RepaintRegion) Hooks.RepaintRegion(w, QRegion(d.PanLeft, d.PanTop, d.PanWidth, d.PanHeight));
}

}  // namespace freeedit
