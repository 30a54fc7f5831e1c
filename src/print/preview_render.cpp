// The print view's drawing of one Free Mode element: the mapping from sheet
// units to preview pixels, the copy of the element being drawn, its
// pictures, the pen the element asks for, and the entry that hands the
// element to its family's arm. The arms are in preview_render_boxes.cpp,
// preview_render_lines.cpp, preview_render_curves.cpp and
// preview_render_figures.cpp; the shadow strokes and hatch fills they
// share are in preview_render_strokes.cpp.
#include "print/preview_render.h"
#include "print/preview_render_internal.h"
#include "free/geometry/polyline_chains.h"
#include "free/geometry/rotated_shapes.h"
#include "free/paint/hatch_painter.h"
#include "free/render/arm_support.h"
#include "free/render/hatching.h"
#include "free/render/image_cutout.h"
#include "free/render/picture_fill.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "print/print_pen_colour.h"
#include "print/printer_arms.h"
#include "print/printer_frame.h"
#include "text/free_text.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstdint>
#include <limits>
#include <string>

namespace printrender {

void PreviewPenColour(int32_t code) {
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  gdi::ColorRef colour = 0;
  if (c && FreePrintPenColour(code, colour)) c->SetPenColor(colour);
}

freerender::ArmDevice PreviewDevice(int w) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  freerender::ArmDevice d;
  d.output = freerender::ArmOutput::Preview;
  d.c = parts::TargetCanvases.PrintView;
  d.target = parts::OutputTarget::PrintPreview;
  d.originX = m.PrintRangeOriginX;
  d.originY = m.PrintRangeOriginY;
  d.ratio = sheets::ValidSurface(w) ? sheets::Doc(w).PrintRatio : 100;
  d.ratioDivisor = 1000;
  d.factorX = m.PreviewFactorX;
  d.factorY = m.PreviewFactorY;
  d.offsetX = m.PreviewOffsetX;
  d.offsetY = m.PreviewOffsetY;
  d.W = d.c ? d.c->Width() : 0;
  d.H = d.c ? d.c->Height() : 0;
  d.penColour = PreviewPenColour;
  d.rotatedShape = static_cast<int>(freegeom::RotatedShapeDevice::PrintPreview);
  d.chain = static_cast<int>(freegeom::ChainDevice::PrintPreview);
  d.hatch = d.dimension = d.paths = 7;
  return d;
}

namespace {

constexpr int32_t kCoordinateLimit = 900000;

}  // namespace

int Fit(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw OutOfRange{};
  return static_cast<int>(v);
}

int64_t RatioOf(int w) { return sheets::Doc(w).PrintRatio; }

// Preview pixels of a sheet coordinate: the difference from the print
// range origin must fit 32 bits, the rest is 64-bit in this order.
int64_t PreviewX(int w, int64_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t d = Fit(v - m.PrintRangeOriginX);
  return m.PreviewOffsetX + d * RatioOf(w) * 10 / 10000 * m.PreviewFactorX / 10000;
}
int64_t PreviewY(int w, int64_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  const int64_t d = Fit(v - m.PrintRangeOriginY);
  return m.PreviewOffsetY + d * RatioOf(w) * 10 / 10000 * m.PreviewFactorY / 10000;
}

// Preview lengths of a sheet length.
int LengthX(int w, int64_t d) { return Fit(d * RatioOf(w) * 10 / 10000 * parts::PrintMapping.PreviewFactorX / 10000); }
int LengthY(int w, int64_t d) { return Fit(d * RatioOf(w) * 10 / 10000 * parts::PrintMapping.PreviewFactorY / 10000); }

namespace {

// The kinds of a list as a table over every kind number, made once: the
// lists are asked for every element of a pass.
template <size_t N>
std::array<bool, 256> KindTable(const std::pair<int, int> (&ranges)[N]) {
  std::array<bool, 256> t{};
  for (int k = 0; k < 256; ++k)
    for (auto [a, b] : ranges)
      if (k >= a && k <= b) t[static_cast<size_t>(k)] = true;
  return t;
}
constexpr std::pair<int, int> kPoint3Kinds[] = {{4, 4},     {15, 15},   {19, 19},   {22, 26},   {28, 29},   {32, 32},
                                                {42, 46},   {49, 49},   {54, 54},   {60, 62},   {64, 79},
                                                {104, 104}, {106, 108}, {113, 113}, {119, 119}, {124, 125},
                                                {151, 151}, {154, 154}, {160, 160}, {164, 164}, {166, 169}};
constexpr std::pair<int, int> kPoint4Kinds[] = {{15, 15},   {19, 19},   {22, 23},   {25, 26},   {32, 32},
                                                {79, 79},   {108, 108}, {119, 119}, {124, 125},
                                                {151, 151}, {160, 160}, {166, 166}, {168, 168}};
bool HasPoint3(int k) {
  static const std::array<bool, 256> t = KindTable(kPoint3Kinds);
  return k >= 0 && k < 256 && t[static_cast<size_t>(k)];
}
bool HasPoint4(int k) {
  static const std::array<bool, 256> t = KindTable(kPoint4Kinds);
  return k >= 0 && k < 256 && t[static_cast<size_t>(k)];
}

}  // namespace

PassPictures Pictures;

namespace {

QImage PassPicture(const std::string& path) {
  if (Pictures.canvas != parts::TargetCanvases.PrintView) {
    Pictures.files.clear();
    Pictures.canvas = parts::TargetCanvases.PrintView;
  }
  if (auto it = Pictures.files.find(path); it != Pictures.files.end()) return it->second;
  QImage img = freerender::LoadDocumentImage(path);
  Pictures.files.emplace(path, img);
  return img;
}

}  // namespace

// A picture of the document by its number: in figure thumbnails the figure
// folder's "<number>.bmp", else the window's image table. Null when there
// is none.
QImage PreviewPicture(int w, int n) {
  if (Preview.FigureThumbnailMode) {
    // A figure file numbers its images by the time they were saved, far
    // beyond the sheet's slots; its writer names them in capitals.
    if (n < 0) return {};
    const std::string base = Preview.FigureFolder + std::to_string(n);
    const QImage lower = PassPicture(base + ".bmp");
    return lower.isNull() ? PassPicture(base + ".BMP") : lower;
  }
  const sheets::SurfaceDocument& d = sheets::Doc(w);
  if (n < 0 || n > 99 || !d.ImageUsed[n]) return {};
  return PassPicture(d.ImageName[n]);
}

// The element's picture over its figure (word 6 = 16 inside, 17 outside),
// the box being the element's preview corners; the routine the printer and
// the sheet windows share, on the print view's device.
void PicturePreview(const Element& p, freerender::PictureShape shape, bool outside) {
  const gdi::Rect box{Fit(p.X1), Fit(p.Y1), Fit(p.X2), Fit(p.Y2)};
  freerender::DrawPictureFill(PreviewDevice(p.w), shape, p.e, box, outside,
                              [w = p.w](int n) { return PreviewPicture(w, n); });
}
bool PictureCode(int32_t w6) { return w6 == 16 || w6 == 17; }

// ------------------------------------------------------------ entry

namespace {

void Dispatch(Element& p) {
  switch (p.e.Kind) {
    case 1: case 2: case 81: case 82: LineBranch(p); break;
    case 70: case 73: case 76: case 79: DimensionBranch(p); break;
    case 3: case 103: case 105: RectangleBranch(p); break;
    case 4: case 104: case 106: RoundRectBranch(p); break;
    case 153: case 154: HatchedBoxBranch(p); break;
    case 163: case 164: HatchedTurnedBoxBranch(p); break;
    case 10: case 20: case 21: case 110: case 111: case 120: case 121: case 122: case 123: EllipseBranch(p); break;
    case 152: case 155: case 156: HatchedEllipseBranch(p); break;
    case 15: case 25: case 19: case 26: case 22: case 23: case 151: case 166: case 119: case 124: case 160: case 168:
    case 125: ArcBranch(p); break;
    // An older drawing's code for the chord, which the sheet window draws as one.
    case 32: ArcBranch(p); break;
    case 107: case 108: PolygonFillBranch(p); break;
    case 6: case 7: PolylineBranch(p); break;
    case 8: SplineBranch(p); break;
    case 9: case 12: CurveBranch(p); break;
    case 158: case 159: case 171: HatchedCurveBranch(p); break;
    case 109: case 113: FilledChainBranch(p); break;
    case 157: case 170: HatchedChainBranch(p); break;
    case 180: RegionBranch(p); break;
    case 5: case 54: case 42: case 43: case 44: case 45: case 46: case 47: case 49: SolidBranch(p); break;
    case 60: case 61: case 63: case 64: case 65: case 66: case 67: case 68: case 69: TurnedFigureBranch(p); break;
    case 27: case 165: case 24: case 28: case 29: case 167: case 169: TurnedEllipseBranch(p); break;
    case 50: CharacterBranch(p); break;
    case 51: text::DrawFreeTextPreview(p.w, p.index); break;
    case 99: BitmapBranch(p); break;
    case 85: OleBranch(p); break;
    default: break;  // kinds without a preview drawing, and those not built yet
  }
}

void Draw(Element& p) {
  freedata::FreeDataElement& e = p.e;
  const int k = e.Kind;
  Preview.ActivePrintRatio = sheets::Doc(p.w).PrintRatio;
  freerender::Render.PreviewElementWindow = p.w;
  // The painters read the element being drawn (its colour, its style).
  freerender::Render.CurrentDrawElement = p.index;
  p.X1 = PreviewX(p.w, e.X1);
  p.Y1 = PreviewY(p.w, e.Y1);
  if (k == 1 || k == 81) {
    if (e.X1 == e.X2) {
      p.X2 = PreviewX(p.w, e.X2);
      p.Y2 = PreviewY(p.w, int64_t{e.Y2} + 1);
    } else if (e.Y1 == e.Y2) {
      p.X2 = PreviewX(p.w, int64_t{e.X2} + 1);
      p.Y2 = PreviewY(p.w, e.Y2);
    }
  } else if (k == 6 || k == 7) {
    p.X2 = PreviewX(p.w, int64_t{e.X2} + 1);
  } else {
    p.X2 = PreviewX(p.w, int64_t{e.X2} + 1);
    p.Y2 = PreviewY(p.w, int64_t{e.Y2} + 1);
  }
  // Corner ellipses of at most 10,000 (the store holds them so since load).
  if (k == 4 || k == 104 || k == 106) {
    e.Param1 = std::min(e.Param1, 10000);
    e.Param2 = std::min(e.Param2, 10000);
  }
  if (HasPoint3(k)) {
    p.X3 = PreviewX(p.w, e.Param1);
    p.Y3 = PreviewY(p.w, e.Param2);
  }
  if (HasPoint4(k)) {
    p.X4 = PreviewX(p.w, e.Param3);
    p.Y4 = PreviewY(p.w, e.Param4);
  }
  // A dimension is drawn solid, as on the sheet window and the printer:
  // its word 8 is the line kind current when it was drawn (kind 76 keeps a
  // coordinate there), not a dash of the dimension.
  const bool dimension = k == 70 || k == 73 || k == 76 || k == 79;
  const int style = dimension ? 0 : e.LineStyle % 10;
  if (parts::PrintMapping.PrinterColorMode == 2) {
    SetPreviewPenColor(p.w, p.index);
    parts::SetTargetPenStyle(style, kView);
  } else if (k != 50) {
    parts::SetTargetPenColorIndex(0, kView);
    parts::SetTargetPenStyle(style, kView);
  }
  Dispatch(p);
}

}  // namespace

void SetPreviewPenColor(int window, int index) {
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!c || !st.ValidSlot(window) || !st.ValidIndex(index)) return;
  gdi::ColorRef colour = 0;
  if (FreePrintPenColour(st.At(window, index).Color, colour)) c->SetPenColor(colour);
}

void SetPreviewPenStyle(int32_t style) {
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  if (!c) return;
  switch (style) {
    case 0: c->SetPenStyle(gdi::PenStyle::Solid); break;
    case 1: c->SetPenStyle(gdi::PenStyle::Dash); break;
    case 2: c->SetPenStyle(gdi::PenStyle::Dot); break;
    case 3: c->SetPenStyle(gdi::PenStyle::DashDot); break;
    case 4: c->SetPenStyle(gdi::PenStyle::DashDotDot); break;
    default: break;
  }
}

void DrawFreeElementPreview(int index, int window) {
  const freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* c = parts::TargetCanvases.PrintView;
  if (!c || window < 1 || window > 4 || index < 0 || !st.ValidIndex(index) ||
      index >= st.ElementCount[static_cast<size_t>(window)])
    return;
  NotePassPosition(window, index);
  Element p;
  p.w = window;
  p.index = index;
  p.e = st.At(window, index);
  p.c = c;
  const freedata::FreeDataElement& e = p.e;
  if (e.X1 > kCoordinateLimit || e.Y1 > kCoordinateLimit || e.X2 > kCoordinateLimit) return;
  if (e.Y2 > kCoordinateLimit && e.Y2 != kBulgeVertexMarker) return;
  if (e.Kind > 180) return;
  // The shared painters read the element being drawn from the receiving
  // surface: it is this window for the call, and given back afterwards.
  struct Receiving {
    int kept = freedata::FreeDataStore.ReceivingSurface;
    explicit Receiving(int w) { freedata::FreeDataStore.ReceivingSurface = w; }
    ~Receiving() { freedata::FreeDataStore.ReceivingSurface = kept; }
  } receiving(window);
  // The character writer (characters, dimension values) divides by view
  // 7's zoom: the print view's pixels are its own, so it is 1 for the call.
  struct UnitZoom {
    bool has = sheets::Surfaces.View.InRange(kViewTarget);
    int kept = has ? sheets::View(kViewTarget).ZoomDivisor : 1;
    UnitZoom() {
      if (has) sheets::View(kViewTarget).ZoomDivisor = 1;
    }
    ~UnitZoom() {
      if (has) sheets::View(kViewTarget).ZoomDivisor = kept;
    }
  } unitZoom;
  try {
    Draw(p);
  } catch (const OutOfRange&) {
    // Only this element is lost; the canvas is left as a branch leaves it.
    ++Preview.SkippedElements;
    c->ClearClip();
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
}

}  // namespace printrender
