#include "tables/target_primitives.h"

#include "parts/part_draw.h"
#include "parts/part_hooks.h"
#include "tables/table_palette.h"

namespace tables {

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

void ResetBrushCache() { Caches.BrushColorCache = kUnsetColor; }
void ResetPenCaches() {
  Caches.PenColorCache = kUnsetPen;
  Caches.PenWidthCache = kUnsetPen;
}
void ResetPenRgbCache() { Caches.PenRgbColorCache = kUnsetColor; }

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
    if (TableEmitter* e = Emitters.Pdf) {
      if (code == 1) e->SetPenWidth(2 * p.thin);
      if (code == 2) e->SetPenWidth(2 * p.medium);
      if (code == 3) e->SetPenWidth(3 * p.thick);
    }
  }
  Caches.PenWidthCache = static_cast<uint8_t>(code);
}

namespace {

void ApplyPenColor(int t, uint32_t color, bool paletteRequest) {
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
  if (color != 0) TargetSetBrushColor(t, color);
  if ((t >= 1 && t <= 4) || t == 6 || t == 7 || t == 10) {
    if (gdi::Canvas* c = TableCanvas(t)) c->Rectangle(x1, y1, x2 + 1, y2 + 1);
  } else if (t == 9 || t == 11) {
    if (TableEmitter* e = EmitterOf(t)) e->FillRect(x1, y1, x2, y2, static_cast<uint32_t>(color));
  }
}

}  // namespace tables
