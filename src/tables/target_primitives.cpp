/*
 * Routes moves, lines, pens, brushes and filled rectangles to the canvas or emitter behind a
 * target number. TableCanvas and EmitterOf resolve the number, and a null result means that
 * nothing is drawn. The setters skip repeats by one shared set of caches that does not record the
 * target, so the caches must be reset before drawing switches to another target, or the new one
 * may keep an old pen or brush. Colours for DXF are turned into index numbers here, by exact value
 * for pens and by nearest match for fills.
 */
#include "tables/target_primitives.h"

#include "parts/part_draw.h"
#include "parts/part_hooks.h"
#include "tables/table_palette.h"

namespace tables {

// Each width takes two decimal digits, lowest pair first: 302010 gives thin 10, medium 20 and
// thick 30. A non-negative word thus yields 0 to 99, which fits uint8_t.
void SetPrintedBorderWidths(int32_t w) {
  PrintedBorderWidths.thin = static_cast<uint8_t>(w % 100);
  PrintedBorderWidths.medium = static_cast<uint8_t>(w % 10000 / 100);
  PrintedBorderWidths.thick = static_cast<uint8_t>(w % 1000000 / 10000);
}

gdi::Canvas* TableCanvas(int t) {
  auto& c = parts::TargetCanvases;
  if (t >= 1 && t <= 4) return c.Sheet[static_cast<size_t>(t)];
  switch (t) {
    case 5:
    case 12: return CellFormatPreviewCanvas;
    case 6: return c.Printer;
    case 7: return c.PrintView;
    case 10: return c.Metafile;
    default: return nullptr;
  }
}

TableEmitter* EmitterOf(int t) {
  switch (t) {
    case 9: return Emitters.Dxf;
    // Target 10 has both an emitter and a canvas: its lines go through the emitter, its fills and
    // pen widths through the canvas.
    case 10: return Emitters.Metafile;
    case 11: return Emitters.Pdf;
    default: return nullptr;
  }
}

namespace {

// Targets whose move/line calls draw on a canvas in its own pixels.
bool CanvasLineTarget(int t) { return (t >= 1 && t <= 4) || t == 6 || t == 7; }

}  // namespace

std::string DxfColorToAci(int32_t color) {
  switch (color) {
    case 0xFF0000: return "5";  // blue
    case 0x0000FF: return "1";  // red
    case 0xFF00FF: return "6";
    case 0x00FF00: return "3";
    case 0xFFFF00: return "4";
    case 0x00FFFF: return "2";
    case 0x000080: return "10";
    case 0x008080: return "11";
    case 0x008000: return "3";
    case 0x808040: return "13";
    case 0x800000: return "14";
    case 0x800080: return "15";
    default: return "7";
  }
}

namespace {

// The colour word (red + 256 x green + 65,536 x blue) of AutoCAD colour
// index 1..255 in the standard palette (7 as black, for white paper);
// black for any other index.
int32_t AciPaletteColor(int aci) {
  const auto word = [](int r, int g, int b) { return static_cast<int32_t>(r | g << 8 | b << 16); };
  static constexpr int kBasic[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                                        {0, 0, 255},   {255, 0, 255}, {0, 0, 0},     {128, 128, 128}, {192, 192, 192}};
  if (aci >= 1 && aci <= 9) return word(kBasic[aci][0], kBasic[aci][1], kBasic[aci][2]);
  if (aci >= 250 && aci <= 255) {
    static constexpr int kGreys[6] = {51, 91, 132, 173, 214, 255};
    const int v = kGreys[aci - 250];
    return word(v, v, v);
  }
  if (aci < 10 || aci > 249) return 0;
  // 24 hues 15 degrees apart, red first; in each, five values, the even
  // index saturated and the odd one half saturated.
  static constexpr int kValues[5] = {255, 204, 153, 127, 76};
  // Index 35 traced: hue 30, shade 5, v 153, m 76 (integer half), f 0.5, so `up` is 114.5 and the
  // word holds red 153, green 114, blue 76.
  const int hue = (aci - 10) / 10 * 15, shade = aci % 10;
  const double v = kValues[shade / 2], m = shade % 2 ? kValues[shade / 2] / 2 : 0;
  const double f = (hue % 60) / 60.0, up = m + (v - m) * f, down = v - (v - m) * f;
  double r = 0, g = 0, b = 0;
  switch (hue / 60) {
    case 0: r = v, g = up, b = m; break;
    case 1: r = down, g = v, b = m; break;
    case 2: r = m, g = v, b = up; break;
    case 3: r = m, g = down, b = v; break;
    case 4: r = up, g = m, b = v; break;
    default: r = v, g = m, b = down; break;
  }
  return word(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

}  // namespace

std::string DxfFillColorToAci(int32_t color) {
  std::string listed = DxfColorToAci(color);
  // Listed colours, black and values outside 24 bits end here; only a real colour that merely fell
  // to the default goes on to the search.
  if (listed != "7" || color == 0 || color < 0 || color > 0xFFFFFF) return listed;
  const auto channel = [](int32_t c, int shift) { return (c >> shift) & 0xFF; };
  int best = 7;
  int64_t nearest = INT64_MAX;
  // 7 counts as black: the paper is white, as it is on the screen.
  for (int aci = 1; aci <= 255; ++aci) {
    const int32_t p = AciPaletteColor(aci);
    int64_t d = 0;
    for (int shift : {0, 8, 16}) {
      const int64_t e = channel(color, shift) - channel(p, shift);
      d += e * e;
    }
    // The strict comparison keeps the lowest index on a tie. White, 0xFFFFFF, finds its exact
    // match only at 255, and 0xC0C0C0 finds its own at 9.
    if (d < nearest) nearest = d, best = aci;
  }
  return std::to_string(best);
}

// kUnsetColor, 20000000, lies above 0xFFFFFF (16777215), so no 24-bit colour equals it and the
// next one set is sent on.
void ResetBrushCache() { Caches.BrushColorCache = kUnsetColor; }
void ResetPenCaches() {
  Caches.PenColorCache = kUnsetPen;
  Caches.PenWidthCache = kUnsetPen;
}
void ResetPenRgbCache() { Caches.PenRgbColorCache = kUnsetColor; }

// Targets 5 and 12 have a canvas, but neither branch serves them, so moves and lines there do
// nothing.
void TargetMoveTo(int t, int x, int y) {
  if (CanvasLineTarget(t)) {
    if (gdi::Canvas* c = TableCanvas(t)) c->MoveTo(x, y);
  } else if (TableEmitter* e = EmitterOf(t)) {
    e->MoveTo(x, y);
  }
}

void TargetLineTo(int t, int x, int y) {
  if (CanvasLineTarget(t)) {
    if (gdi::Canvas* c = TableCanvas(t)) c->LineTo(x, y);
  } else if (TableEmitter* e = EmitterOf(t)) {
    e->LineTo(x, y);
  }
}

void TargetSetPenWidth(int t, int code) {
  if (code < 0 || code > 255) return;  // no width code is that large
  if (code == Caches.PenWidthCache) return;
  gdi::Canvas* c = TableCanvas(t);
  if ((t >= 1 && t <= 5) || t == 10 || t == 12) {
    if (c) c->SetPenWidth(code);
  } else if (t == 6) {
    // The three printed widths are line-width codes: they print in their
    // millimetres at the printer's resolution, as every printed line does
    // (width 1 is 0.05 mm, not one pixel of 0.04 mm at 600 dpi).
    const PrintedWidths& p = PrintedBorderWidths;
    if (c && code >= 1 && code <= 3) {
      const int width = code == 1 ? p.thin : code == 2 ? p.medium : p.thick;
      if (parts::Hook.SetPrinterPenWidth) parts::Hook.SetPrinterPenWidth(width);
      else c->SetPenWidth(width);
    }
  } else if (t == 7) {
    if (c) c->SetPenWidth(1);
  } else if (t == 11) {
    const PrintedWidths& p = PrintedBorderWidths;
    // Codes other than 1 to 3 leave the PDF pen as it is. The factors differ: a stored width of 10
    // is sent as 20 for thin or medium and as 30 for thick.
    if (TableEmitter* e = Emitters.Pdf) {
      if (code == 1) e->SetPenWidth(2 * p.thin);
      if (code == 2) e->SetPenWidth(2 * p.medium);
      if (code == 3) e->SetPenWidth(3 * p.thick);
    }
  }
  // Noted even when no canvas or emitter took the width, so one installed later needs
  // ResetPenCaches before it can receive the same code.
  Caches.PenWidthCache = static_cast<uint8_t>(code);
}

namespace {

void ApplyPenColor(int t, uint32_t color, bool paletteRequest) {
  // Target 5 takes palette colours only, while 12, which draws on the same canvas, takes RGB
  // requests too.
  if ((t >= 1 && t <= 4) || t == 6 || t == 7 || t == 12 || (t == 5 && paletteRequest)) {
    if (gdi::Canvas* c = TableCanvas(t)) c->SetPenColor(color);
  } else if (t == 9) {
    Caches.DxfPenAci = DxfColorToAci(static_cast<int32_t>(color));
    if (Emitters.Dxf) Emitters.Dxf->SetPenColor(color);
  } else if (t == 10) {
    // The metafile's pen colour is its canvas's, which the cell shapes
    // stroke with; its line writer hears of it too.
    if (gdi::Canvas* c = TableCanvas(10)) c->SetPenColor(color);
    if (Emitters.Metafile) Emitters.Metafile->SetPenColor(color);
  } else if (t == 11) {
    if (Emitters.Pdf) Emitters.Pdf->SetPenColor(color);
  }
}

}  // namespace

// The palette and RGB setters keep separate caches although both set the same pen. After palette
// 3, an RGB colour and palette 3 again, the last call is skipped unless ResetPenCaches came
// between.
void TargetSetPenColor(int t, int index) {
  const uint8_t i = static_cast<uint8_t>(index & 0xFF);
  if (i == Caches.PenColorCache) return;
  ApplyPenColor(t, PaletteColor(i), true);
  Caches.PenColorCache = i;
}

void TargetSetPenRgbColor(int t, int32_t color) {
  if (color < 0 && t != 9) return;  // not a colour value
  if (color == Caches.PenRgbColorCache) return;
  ApplyPenColor(t, static_cast<uint32_t>(color), false);
  Caches.PenRgbColorCache = color;
}

void TargetSetBrushColor(int t, int32_t color) {
  if (color == Caches.BrushColorCache) return;
  if ((t >= 1 && t <= 5) || t == 6 || t == 7 || t == 10) {
    if (gdi::Canvas* c = TableCanvas(t)) {
      c->SetBrushColor(static_cast<gdi::ColorRef>(color));
      c->SetBrushStyle(gdi::BrushStyle::Solid);
    }
  } else if (t == 11 && Emitters.Pdf) {
    Emitters.Pdf->SetFillColor(static_cast<uint32_t>(color));
  }
  Caches.BrushColorCache = color;
}

void TargetFillPolygon(int t, int32_t color, int x1, int y1, int x2, int y2) {
  // With colour 0 a canvas fills with the brush already set, while the emitters below still
  // receive 0 as their colour.
  if (color != 0) TargetSetBrushColor(t, color);
  if ((t >= 1 && t <= 4) || t == 6 || t == 7 || t == 10) {
    // The canvas rectangle leaves out its right and bottom edges, so 10 to 20 inclusive is passed
    // as 10 to 21; emitters get the inclusive corners.
    if (gdi::Canvas* c = TableCanvas(t)) c->Rectangle(x1, y1, x2 + 1, y2 + 1);
  } else if (t == 9 || t == 11) {
    if (TableEmitter* e = EmitterOf(t)) e->FillRect(x1, y1, x2, y2, static_cast<uint32_t>(color));
  }
}

}  // namespace tables
