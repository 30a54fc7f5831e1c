/*
 * Writes one character, or a dimension's value text, on the canvas of a device number. Sizes are
 * first divided by the zoom, then font and colour are set on the canvas. A dimension value is
 * written at once and ends the call. Any other character is turned, converted to window pixels on
 * sheet windows, and written plainly or built from glyph paths: fill first, then stroke, then
 * hatch.
 */
#include "free/paint/hatch_painter.h"
#include "free/render/text_element.h"

#include "free/render/render_hooks.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "text/font_codes.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace freerender {

namespace {

gdi::Canvas* TextCanvas(int device) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  switch (device) {
    case 0: case 5: return t.PartsBox;
    case 1: case 2: case 3: case 4: return t.Sheet[static_cast<size_t>(device)];
    case 6: return t.Printer;
    case 7: return t.PrintView;
    case 10: return t.Metafile;
    default: return nullptr;
  }
}

// Face names by font code, looked up once: every character asks.
const std::string& FaceOf(int code) {
  // Adding faces never moves the stored strings, so references handed out earlier stay valid.
  static std::unordered_map<int, std::string> faces;
  auto it = faces.find(code);
  if (it == faces.end()) it = faces.emplace(code, text::FontNameFromCode(code)).first;
  return it->second;
}

// The result is at least 1, since the callers divide by it.
int Zoom(int device) {
  if (!sheets::Surfaces.View.InRange(device)) return 1;
  return std::max(1, sheets::View(device).ZoomDivisor);
}

}  // namespace

void DrawTextElement(int device, int kind, int x, int y, int width, int height, int style, int angle, int32_t fill,
                     int fontCode, int32_t colour, int lead, int trail) {
  if (device > 10 || device < 0) return;
  const int z = Zoom(device);
  DimensionTextState& dim = DimensionText;
  int H = height / z, W = width;
  // A double-byte cell spans two single-byte widths: 40 wide at zoom 2 gives a font width of 10.
  if (kind == 1) W = W / z;
  else if (kind == 2) W = (W / z) / 2;
  if (dim.DimensionTextFlag) W = W / z;
  // GDI takes a zero height or width as a request for a default size, so very small text is held
  // at 1.
  if (H == 0) H = 1;
  if (W == 0) W = 1;
  const int wd = style % 10;
  gdi::Font f;
  f.weight = wd == 0 ? 400 : wd == 1 ? 700 : wd;
  f.italic = (style % 100) / 10 != 0;
  int32_t C = colour;
  // A dimension value: `fill` and `colour` carry the BasicColor index of the
  // text colour, `lead` the colour flag (0 writes in white, BasicColor 7).
  if (dim.DimensionTextFlag) C = static_cast<int32_t>(parts::SetterIndexColour(lead != 0 ? colour : 7));
  f.height = H;
  f.width = W;
  // GDI counts escapement in tenths of a degree: 90 becomes 900.
  f.escapement = angle * 10;
  f.orientation = 0;
  f.charset = 1;
  f.face = FaceOf(fontCode);
  if (dim.DimensionTextFlag && (kind == 70 || kind == 73)) f.italic = dim.DimensionTextItalic != 0;
  if (dim.DimensionTextFlag && kind == 73) f.escapement = 900;
  gdi::Canvas* c = TextCanvas(device);
  if (c) {
    c->SetFont(f);
    c->SetBrushStyle(gdi::BrushStyle::Clear);
    gdi::ColorRef tc = static_cast<gdi::ColorRef>(C) & 0xFFFFFFu;
    // The print view writes in black unless the colour mode is 2.
    if (device == 7 && parts::PrintMapping.PrinterColorMode != 2) tc = 0;
    c->SetTextColor(tc);
    c->SetBkMode(gdi::BkMode::Transparent);
  }
  if (dim.DimensionTextFlag) {
    if (c && device != 0 && device != 5) c->TextOut(x, y, dim.DimensionValueText);
    // Puts an upright, unturned font back, so that the value's slant and angle do not stay on the
    // canvas.
    if (c) {
      f.italic = false;
      f.escapement = 0;
      c->SetFont(f);
    }
    return;
  }
  // GDI turns text about its starting point, so that point is shifted to keep the middle of the W
  // by H box in place. Sine and cosine are held in hundredths. With W = H = 20 and 90 degrees, dx
  // is 10 and dy is -10: x stays and y grows by 20 z, the text running upwards from there.
  if (angle != 0) {
    const double a = angle * std::numbers::pi / 180;
    const int64_t cc = static_cast<int64_t>(std::nearbyint(std::cos(a) * 100));
    const int64_t ss = static_cast<int64_t>(std::nearbyint(std::sin(a) * 100));
    const int64_t hw = W / 2, hh = H / 2;
    const int64_t dx = (cc * hw + ss * hh) / 100, dy = (-ss * hw + cc * hh) / 100;
    x = static_cast<int>(x - int64_t{z} * (dx - hw));
    y = static_cast<int>(y + int64_t{z} * (hh - dy));
  }
  if (device >= 1 && device <= 4) {
    const sheets::SheetView& v = sheets::View(device);
    x = static_cast<int>((int64_t{x} - v.OriginX) / z);
    y = static_cast<int>((int64_t{y} - v.OriginY) / z);
  }
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  const std::string_view T = lead == 0 ? std::string_view(bytes + 1, 1) : std::string_view(bytes, 2);
  if (!c) return;
  // Below 100 the style holds just weight and italic. In 102030411 the last digits give bold and
  // italic, 4, 3 and 2 go to the hatch painter in that order, and the leading 1 asks for the
  // stroke.
  if (style / 100 == 0) {
    c->TextOut(x, y, T);
    return;
  }
  if (device == 0 || device == 5) {
    // The parts box has no paths: the text is written once per step.
    if (fill != 20000000) c->TextOut(x, y, T);
    if (style / 100000000 == 1) c->TextOut(x, y, T);
    c->TextOut(x, y, T);
    return;
  }
  if (fill != 20000000) {
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->SetBrushColor(static_cast<gdi::ColorRef>(fill) & 0xFFFFFFu);
    c->BeginPath();
    c->SetBkMode(gdi::BkMode::Transparent);
    c->TextOut(x, y, T);
    c->CloseFigure();
    c->EndPath();
    c->FillPath();
  }
  c->SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
  Render.HatchPatternColor = colour;
  if (style / 100000000 == 1) {
    c->BeginPath();
    c->SetBkMode(gdi::BkMode::Transparent);
    c->TextOut(x, y, T);
    c->EndPath();
    c->StrokePath();
  }
  // Filling and stroking each use up their path, so the glyphs are traced again for the clip.
  c->BeginPath();
  c->SetBkMode(gdi::BkMode::Transparent);
  c->TextOut(x, y, T);
  c->EndPath();
  // The glyphs' outline is the clip: a metafile cuts the motif at it.
  c->SelectClipPath();
  // The hatch motif comes from the hatch painter once it is installed.
  freepaint::PaintHatchPattern(freedata::FreeDataStore.ReceivingSurface, device, (style % 10000) / 100,
                           (style % 1000000) / 10000, (style % 100000000) / 1000000, 0, x, y, x + 2 * W, y + 2 * H);
  // The glyph clip must be replaced, or later drawing on this canvas would be cut to the
  // character.
  if (device >= 1 && device <= 4) {
    const sheets::SheetView& v = sheets::View(device);
    c->SelectClipRgn(gdi::Region::FromRect(0, 0, v.ClientWidth, v.ClientHeight));
  } else {
    c->SelectClipRgn(gdi::Region::FromRect(0, 0, 32760, 32760));
  }
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace freerender
