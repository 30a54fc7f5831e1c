/*
 * Sends each stored element to the writer of its kind and lets the dimension painter draw into the
 * DXF text. A DxfElementWriters object saves the shared painter, store and render state and
 * installs the callbacks, Write dispatches one element at a time, and the destructor restores the
 * state. The callbacks receive coordinates but no element, so they look up the owner in Dxf;
 * DxfPaint sets that owner before each painter call. Painting therefore belongs inside the
 * lifetime of such an object.
 */
#include "exchange/dxf_export/dxf_elements.h"

#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_shapes.h"
#include "exchange/dxf_export/dxf_style.h"
#include "exchange/dxf_export/dxf_text.h"
#include "free/dims/dimension_painter.h"
#include "free/render/render_state.h"

namespace dxfout {

// The shared values that the constructor, DxfPaint and DxfBalloonFill change, as they were before
// the sheet.
struct DxfElementWriters::Saved {
  freedims::DimensionDxfWriters writers;
  int receiving = 1;
  int drawElement = 0;
  uint8_t filledArrow = 0;
};

uint8_t DxfWrittenKind(const freedata::FreeDataElement& e) {
  // The turned filled rectangles are drawn by the routines of 103 and 104;
  // unturned (a drop on a rectangle makes them at angle 0) they are those.
  if ((e.Kind == 105 || e.Kind == 106) && e.Param5 % 360 == 0) return static_cast<uint8_t>(e.Kind - 2);
  return e.Kind;
}

// A new kind needs an entry here and a case in Write, which passes over unknown kinds silently.
bool DxfKindWritten(uint8_t kind) {
  switch (kind) {
    case 1: case 2: case 5: case 6: case 7: case 109: case 113: case 157: case 170:
    case 81: case 82: case 103: case 107: case 108: case 50: case 51:
    case 3: case 153: case 4: case 104: case 154: case 10: case 110: case 155:
    case 15: case 19: case 22: case 119: case 151: case 160:
    case 20: case 21: case 120: case 122: case 152: case 156:
    case 23: case 25: case 26: case 166: case 168:
    case 24: case 28: case 29: case 167: case 169:
    case 27: case 42: case 43: case 44: case 45: case 46: case 47: case 49:
    case 54: case 60: case 61: case 63: case 64: case 65: case 66: case 67: case 68: case 69:
    case 8: case 158: case 9: case 159: case 12: case 171: case 70: case 73: case 76: case 79:
      return true;
    default:
      return false;
  }
}

// The old values are copied before anything is replaced.
DxfElementWriters::DxfElementWriters(int surface) : surface_(surface), saved_(new Saved) {
  saved_->writers = freedims::DxfWriters;
  saved_->receiving = freedata::FreeDataStore.ReceivingSurface;
  saved_->drawElement = freerender::Render.CurrentDrawElement;
  saved_->filledArrow = freerender::Render.FilledArrowFlag;
  freedims::DimensionDxfWriters& w = freedims::DxfWriters;
  // Copied once, so Dxf.FlipHeight must already hold this sheet's value when the object is made.
  w.YBase = Dxf.FlipHeight;
  // Captures nothing; the owner is read when the painter calls, not when the callback is
  // installed.
  w.Line = [](const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2) {
    DxfElementLine(Dxf.OwnerElement, Dxf.OwnerSurface, x1, y1, x2, y2);
  };
  w.Solid = [](const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2,
               const std::string& x3, const std::string& y3) {
    DxfElementSolid(Dxf.OwnerElement, Dxf.OwnerSurface, x1, y1, x2, y2, x3, y3);
  };
  w.Circle = [](const std::string& cx, const std::string& cy, const std::string& radius) {
    DxfElementCircle(Dxf.OwnerElement, Dxf.OwnerSurface, cx, cy, radius);
  };
  w.FilledCircle = [](int l, int t, int r, int b, int layer, int32_t colour) {
    DxfFilledCircle(l, t, r, b, layer, colour);
  };
}

// Saved is owned by this object alone, as the class cannot be copied, so it is deleted once, after
// its values are back.
DxfElementWriters::~DxfElementWriters() {
  freedims::DxfWriters = saved_->writers;
  freedata::FreeDataStore.ReceivingSurface = saved_->receiving;
  freerender::Render.CurrentDrawElement = saved_->drawElement;
  freerender::Render.FilledArrowFlag = saved_->filledArrow;
  delete saved_;
}

void DxfPaint(const DxfElementRef& r, int x1, int y1, int x2, int y2, int ends, int terminator, int length, int angle,
              int textStyle, int kind, int value, int anchorX, int anchorY) {
  // Names the element for the callbacks, which tag each painted entity with it.
  Dxf.OwnerElement = r.index;
  Dxf.OwnerSurface = r.surface;
  // The painter reads the element it draws for (the colour of its dots).
  freedata::FreeDataStore.ReceivingSurface = r.surface;
  freerender::Render.CurrentDrawElement = r.index;
  freedims::PaintDimension(11, x1, y1, x2, y2, ends, terminator, length, angle, textStyle, kind, value, anchorX,
                           anchorY);
}

// Words from 100000000 to 199999999 mean filled. Any other word clears the flag, so no element
// inherits it from the one before.
void DxfBalloonFill(int32_t word) { freerender::Render.FilledArrowFlag = word / 100000000 == 1 ? 1 : 0; }

void DxfElementWriters::Write(int i, int end) {
  const int s = surface_;
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(s, i);
  const DxfElementRef r{e, i, s, end};
  // Chosen by the written kind, while the shape writers are handed the stored e.Kind.
  switch (DxfWrittenKind(e)) {
    case 1: case 2: DxfLineOf(r); break;
    case 5: DxfPointOf(r); break;
    case 6: case 7: case 109: case 113: case 157: case 170: DxfPolylineOf(r); break;
    case 81: case 82: DxfArrowLineOf(r); break;
    case 103:
      // The fill is written before the outline, so the outline follows it in the drawing order.
      DxfFilledRectSolidOf(r);
      DxfRectangleOf(r);
      break;
    case 107:
      // The sign of LineStyle selects the form: 0 and above is a solid, a negative value only the
      // outline. Kind 108 does the same.
      if (e.LineStyle >= 0) DxfTriangleSolidOf(r);
      else DxfTriangleOutlineOf(r);
      break;
    case 108:
      if (e.LineStyle >= 0) DxfQuadSolidOf(r);
      else DxfQuadOutlineOf(r);
      break;
    case 51: DxfParagraphText(i, s); break;
    case 3: case 153: DxfRectangleOf(r); break;
    case 4: case 104: case 154: DxfRoundRectOf(r); break;
    case 10: case 110: case 155: DxfCircleOf(r, e.Kind); break;
    case 15: case 19: case 22: case 119: case 151: case 160: DxfArcOf(r, e.Kind); break;
    case 20: case 21: case 120: case 122: case 152: case 156: DxfEllipseOf(r, e.Kind); break;
    case 23: case 25: case 26: case 166: case 168: DxfEllipticArcOf(r, e.Kind); break;
    case 24: case 28: case 29: case 167: case 169: DxfRotatedEllipticArcOf(r, e.Kind); break;
    case 27: DxfRotatedEllipseOf(r); break;
    case 42: DxfCylinderOf(r); break;
    case 43: case 44: case 45: case 46: case 47: case 49: DxfPolygonShapeOf(r, e.Kind); break;
    case 54: DxfCuboidOf(r, false); break;
    case 60: DxfRotatedCylinderOf(r); break;
    case 61: DxfCuboidOf(r, true); break;
    case 63: DxfRotatedRectOf(r); break;
    case 64: DxfRotatedRoundRectOf(r); break;
    case 65: case 66: case 67: case 68: case 69: DxfRotatedPolygonShapeOf(r, e.Kind); break;
    case 8: case 158: DxfSplineOf(r); break;
    case 9: case 159: DxfCloudLineOf(r); break;
    case 12: case 171: DxfBezierOf(r); break;
    case 70: case 73: case 76: case 79: DxfDimensionOf(r); break;
    default: break;
  }
}

}  // namespace dxfout
