// The frame of a printed element: refusals, the printer frame, the element
// context of the shared routines, the print pen and the kind switch.
#include "print/printer_frame.h"

#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <limits>
#include <optional>

namespace printrender {

using freerender::ArmDevice;
using freerender::ArmOutput;

// Built anew for each element, so the mapping, ratio and canvas are those in force when that
// element is drawn. A surface number that is not valid falls back to a ratio of 100, and a missing
// canvas gives a size of 0 by 0.
ArmDevice PrinterDevice(int s) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  ArmDevice d;
  d.output = ArmOutput::Printer;
  d.c = parts::TargetCanvases.Printer;
  d.target = parts::OutputTarget::Printer;
  d.originX = m.PrintRangeOriginX;
  d.originY = m.PrintRangeOriginY;
  d.ratio = sheets::ValidSurface(s) ? sheets::Doc(s).PrintRatio : 100;
  d.factorX = m.PrinterFactorX;
  d.factorY = m.PrinterFactorY;
  d.farCorner = 1;
  d.W = d.c ? d.c->Width() : 0;
  d.H = d.c ? d.c->Height() : 0;
  d.penWidth = SetPrinterPenWidth;
  d.penColour = SetPrinterPenColor;
  d.dashes = freerender::StyledLineOutput::Printer;
  d.rotatedShape = d.chain = d.hatch = d.dimension = d.paths = 6;
  return d;
}

namespace {

// A Y2 of exactly kSpecialY2 is let through the limit test although it lies far above kLimit.
constexpr int32_t kLimit = 900000, kSpecialY2 = 123456789;

// A corner in printer pixels, or nothing when it does not fit 32 bits.
std::optional<int> Corner(int64_t v, int64_t origin, const ArmDevice& d, double factor) {
  // The ratio is applied in 64-bit whole numbers, so fractions of a unit are dropped before the
  // factor is applied. With v - origin = 333, ratio 50 and factor 20000, 166.5 becomes 166 and the
  // result is 332.
  const double r = static_cast<double>((v - origin) * d.ratio / 100) * factor / 10000;
  // The range is tested on the double, because converting a value that does not fit an int is
  // undefined.
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int>(r);
}

// Kinds whose Param1 and Param2 are mapped as a point. For other kinds these words can mean
// something else (kind 2 keeps its wall type in Param1), so a kind belongs here only if both are
// sheet coordinates.
bool ThirdPointKind(int k) {
  switch (k) {
    case 4: case 15: case 19: case 22: case 23: case 24: case 25: case 26: case 28: case 29: case 32:
    case 42: case 43: case 44: case 45: case 46: case 49: case 54: case 60: case 61: case 62:
    case 104: case 106: case 107: case 108: case 113: case 119: case 124: case 125: case 151: case 154:
    case 160: case 164: case 166: case 167: case 168: case 169:
      return true;
    default:
      return (k >= 64 && k <= 79);
  }
}

// Kinds whose Param3 and Param4 are a point as well. Each of them also passes ThirdPointKind, 79
// through the range 64 to 79.
bool FourthPointKind(int k) {
  switch (k) {
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 79: case 108: case 119: case 124: case 125:
    case 151: case 160: case 166: case 168:
      return true;
    default:
      return false;
  }
}

// The printer frame; false when the element is not printed.
bool MakeFrame(const freedata::FreeDataElement& e, const ArmDevice& d, PrinterFrame& f) {
  // f is written only after all corners have passed, so a refused element leaves the previous
  // frame in place. The 64-bit origins keep the subtraction in Corner from overflowing.
  const int64_t ox = d.originX, oy = d.originY;
  auto cx = [&](int64_t v) { return Corner(v, ox, d, d.factorX); };
  auto cy = [&](int64_t v) { return Corner(v, oy, d, d.factorY); };
  const std::optional<int> x1 = cx(e.X1), y1 = cy(e.Y1);
  // y2 starts at 0 because kinds 6 and 7 never set it and would otherwise be refused below. x2
  // starts empty, which tells the line branch that neither direction has matched.
  std::optional<int> x2, y2 = 0;
  const int k = e.Kind;
  if (k == 1 || k == 81) {
    // A vertical line grows by one unit along its length only. From (500, 100) to (500, 300) the
    // end maps from (500, 301), so both x stay equal and LinePrinterArm still sees an axis line.
    if (e.X1 == e.X2) {
      x2 = cx(e.X2);
      y2 = cy(int64_t{e.Y2} + 1);
    }
    // When both ends coincide this branch overrides the one above, and the point becomes a
    // horizontal line one unit long.
    if (e.Y1 == e.Y2) {
      x2 = cx(int64_t{e.X2} + 1);
      y2 = cy(e.Y2);
    }
    if (!x2) {
      // Neither vertical nor horizontal: the arm skips it; the corners
      // still have to be valid.
      x2 = cx(int64_t{e.X2} + 1);
      y2 = cy(int64_t{e.Y2} + 1);
    }
  } else if (k == 6 || k == 7) {
    // Y2 is not mapped for these kinds, so no value in it can get the element refused.
    x2 = cx(int64_t{e.X2} + 1);
  } else {
    x2 = cx(int64_t{e.X2} + 1);
    y2 = cy(int64_t{e.Y2} + 1);
  }
  if (!x1 || !y1 || !x2 || !y2) return false;
  // Clears the third and fourth points, which would otherwise stay from the element before.
  f = PrinterFrame{};
  f.X1 = *x1;
  f.Y1 = *y1;
  f.X2 = *x2;
  f.Y2 = *y2;
  if (ThirdPointKind(k)) {
    f.X3 = static_cast<int>(d.X(e.Param1));
    f.Y3 = static_cast<int>(d.Y(e.Param2));
  }
  if (FourthPointKind(k)) {
    f.X4 = static_cast<int>(d.X(e.Param3));
    f.Y4 = static_cast<int>(d.Y(e.Param4));
  }
  return true;
}

// The arms take their corners from the shared Frame and start with the pen and brush set by
// DrawFreeElementPrinter, so both must be ready first. Where kinds share an arm, the arm itself
// looks at Kind again, as LinePrinterArm does for 81.
void Switch(Arm& a) {
  switch (a.e->Kind) {
    case 1: case 81: LinePrinterArm(a); break;
    case 2: FreeLinePrinterArm(a); break;
    case 82: ArrowLinePrinterArm(a); break;
    case 3: case 103: case 105: RectanglePrinterArm(a); break;
    case 6: case 7: PolylinePrinterArm(a); break;
    case 109: case 113: FilledPolylinePrinterArm(a); break;
    case 4: case 104: case 106: RoundRectPrinterArm(a); break;
    case 10: case 20: case 21: case 110: case 111: case 120: case 121: case 122: case 123: CirclePrinterArm(a); break;
    case 27: RotatedEllipsePrinterArm(a); break;
    case 15: case 25: ArcPrinterArm(a); break;
    case 19: case 26: case 22: case 23: ChordPrinterArm(a); break;
    // An older drawing's code for the chord, which the sheet window draws as one.
    case 32: ChordPrinterArm(a); break;
    case 24: case 28: case 29: RotatedArcPrinterArm(a); break;
    case 107: case 108: case 119: case 124: case 125: FragmentPrinterArm(a); break;
    case 151: case 160: case 166: case 168: FilledArcPrinterArm(a); break;
    case 167: case 169: FilledRotatedArcPrinterArm(a); break;
    case 50: CharacterPrinterArm(a); break;
    case 51: ParagraphPrinterArm(a); break;
    case 59: case 99: ImagePrinterArm(a); break;
    case 85: OlePrinterArm(a); break;
    case 152: case 153: case 154: case 155: case 156: HatchedBoxPrinterArm(a); break;
    case 157: case 170: HatchedPolylinePrinterArm(a); break;
    case 163: case 164: case 165: HatchedRotatedPrinterArm(a); break;
    case 8: SplinePrinterArm(a); break;
    case 9: CloudPrinterArm(a); break;
    case 12: BezierPrinterArm(a); break;
    case 158: case 159: case 171: HatchedCurvePrinterArm(a); break;
    case 180: RegionPrinterArm(a); break;
    // These arms serve the screen and paper alike.
    case 5: freerender::detail::PointArm(a); break;
    case 43: case 44: case 45: case 46: case 47: case 49: freerender::detail::SolidArm(a); break;
    case 54: freerender::detail::CuboidArm(a); break;
    case 42: freerender::detail::CylinderArm(a); break;
    case 61: freerender::detail::CuboidArm(a); break;
    case 60: case 63: case 64: case 65: case 66: case 67: case 68: case 69: freerender::detail::RotatedShapeArm(a); break;
    case 70: case 73: case 76: case 79: freerender::detail::DimensionArm(a); break;
    default: break;  // kinds without a printed figure, and families not in this build
  }
}

}  // namespace

void BeginPrinterPage(int /*s*/) {
  ForgetPageWalls();
  freerender::LastDimensionEnd = {};
}

void DrawFreeElementPrinter(int index, int s) {
  if (s < 1 || s > 4) return;
  freedata::Store& st = freedata::FreeDataStore;
  // ElementCount is one past the last element, so a count of 1 means an empty surface.
  if (!st.Allocated() || index < 1 || index > st.MaxFreeData || index >= st.ElementCount[static_cast<size_t>(s)])
    return;
  gdi::Canvas* c = parts::TargetCanvases.Printer;
  if (!c) return;
  freedata::FreeDataElement& e = st.At(s, index);
  if (e.X1 > kLimit || e.Y1 > kLimit || e.X2 > kLimit || (e.Y2 > kLimit && e.Y2 != kSpecialY2)) return;
  if (e.Kind > 180) return;

  freerender::RenderState& r = freerender::Render;
  r.CurrentDrawElement = index;
  // Must be set before the pen width: PrinterPenPixels finds the print ratio through this surface.
  st.ReceivingSurface = s;
  r.StyledLineDevice = freerender::StyledLineOutput::Printer;

  Arm a;
  // Fills only the device part of the arm; the element's own fields follow.
  static_cast<ArmDevice&>(a) = PrinterDevice(s);
  a.s = s;
  a.index = index;
  a.mode = 1;
  a.flag = 1;
  a.e = &e;
  if (!MakeFrame(e, a, Frame)) return;
  r.ScreenX1 = Frame.X1;
  r.ScreenY1 = Frame.Y1;
  r.ScreenX2 = Frame.X2;
  r.ScreenY2 = Frame.Y2;
  r.ScreenX3 = Frame.X3;
  r.ScreenY3 = Frame.Y3;
  r.ScreenX4 = Frame.X4;
  r.ScreenY4 = Frame.Y4;

  // Every element starts from a solid pen and a clear brush, whatever the
  // last one left.
  c->SetPenMode(gdi::PenMode::Copy);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  SetPrinterPenColor(e.Color);
  // Colour codes 30000001 to 30000008 choose their own pen width and WidthIndex is ignored:
  // 30000003 takes FixedPenWidth[3].
  if (e.Color > 30000000 && e.Color <= 30000008) SetPrinterPenWidth(app::Live.FixedPenWidth[e.Color - 30000000]);
  else SetPrinterPenWidth(e.WidthIndex);
  Switch(a);
}

}  // namespace printrender
