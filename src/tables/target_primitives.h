#pragma once
// The small set of primitives through which every table routine reaches its
// output target (the OutputTarget code as int): sheet windows 1..4, the
// cell-format preview image 5 and 12, printer 6, print preview 7, DXF 9,
// metafile 10, PDF 11. The pen and brush setters keep the last value they
// were given and skip a repeat; table drawers reset the caches before each
// layer.
#include "parts/part_draw.h"
#include "platform/canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tables {

inline constexpr int32_t kUnsetColor = 20000000;
inline constexpr uint8_t kUnsetPen = 254;

struct TargetCaches {
  uint8_t PenColorCache = 0;
  uint8_t PenWidthCache = 0;
  int32_t BrushColorCache = 0;
  int32_t PenRgbColorCache = 0;
  std::string DxfPenAci;  // group 62 of the next DXF entity; empty = "7"
};
inline TargetCaches Caches;

// Printed widths of the thin, medium and thick pen (codes 1, 2, 3).
struct PrintedWidths {
  uint8_t thin = 0, medium = 0, thick = 0;
};
inline PrintedWidths PrintedBorderWidths;
// Word 7 of a table element: thin mod 100, medium mod 10000 div 100,
// thick mod 1000000 div 10000.
void SetPrintedBorderWidths(int32_t word7);

// The four kinds of broken border, by border code: 6 to 8 dotted, 9 to 11
// dashed, 12 dash-dot, 13 dash-dot-dot, and what each output draws one
// with: the pattern of the styled-line drawing (sheet windows, printer and
// PDF) and the pen or linetype of the others by the kind.
enum class BrokenKind : uint8_t { Dotted, Dashed, DashDot, DashDotDot };
struct BrokenBorder {
  BrokenKind kind = BrokenKind::Dotted;
  int dashKind = 2;          // 2 dash, gap; 3 dash, gap, dot, gap; 4 with two dots
  int32_t lineStyle = 0;     // the line style word that carries the lengths
  int dash = 0, gap = 0, dot = 0;  // tenths of a millimetre at 100 %
  bool diagonal = false;     // edges 6 and 7: a slanted segment
};
// For a border code 6..13 on an edge (0..3 sides, 6 and 7 diagonals).
BrokenBorder BrokenBorderOf(int style, int edge);
// The pen of a kind on the outputs that draw broken lines with the canvas's
// own pen styles (the print preview and the metafile).
inline gdi::PenStyle BrokenPen(BrokenKind kind) {
  switch (kind) {
    case BrokenKind::Dotted: return gdi::PenStyle::Dot;
    case BrokenKind::Dashed: return gdi::PenStyle::Dash;
    case BrokenKind::DashDot: return gdi::PenStyle::DashDot;
    case BrokenKind::DashDotDot: break;
  }
  return gdi::PenStyle::DashDotDot;
}

// The writers of the DXF file (9), the metafile's sheet-unit lines (10) and
// the PDF content stream (11) implement this when they land; until one is
// installed those targets receive nothing.
class TableEmitter {
 public:
  virtual ~TableEmitter() = default;
  virtual void MoveTo(int x, int y) = 0;   // sheet units
  virtual void LineTo(int x, int y) = 0;
  virtual void SetPenWidth(int code) = 0;  // after the target's own mapping
  virtual void SetPenColor(uint32_t color) = 0;
  virtual void SetFillColor(uint32_t color) = 0;
  virtual void FillRect(int x1, int y1, int x2, int y2, uint32_t color) = 0;
  // A broken border from (x1, y1) to (x2, y2), of the kind described.
  virtual void BrokenLine(const BrokenBorder& border, int x1, int y1, int x2, int y2) = 0;
};

// The DXF writer also writes the outlines of cell shapes, in sheet units
// (it flips y itself), in the colour number of Caches.DxfPenAci.
class DxfTableEmitter : public TableEmitter {
 public:
  // One piece of a POLYLINE: kind 0 opens a closed one, 3 an open one, 1 is
  // a further vertex, 2 the last vertex (it ends the sequence).
  virtual void DxfPolylineRecord(int x, int y, int kind) = 0;
  // One ARC from the box, start and end point of a canvas arc.
  virtual void DxfArcEntity(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  // A LINE entity begun at (x, y) with a line type (0 continuous) ...
  virtual void DxfLineStart(int x, int y, int lineType) = 0;
  // ... and completed at (x, y).
  virtual void DxfLineEnd(int x, int y) = 0;
};

// The PDF writer also takes the cell shapes' path operators, which the
// shapes format themselves in page points.
class PdfTableEmitter : public TableEmitter {
 public:
  // Page points of a sheet point on the page being written.
  virtual double PdfX(int64_t x) = 0;
  virtual double PdfY(int64_t y) = 0;
  // Text appended to the page content.
  virtual void PdfAppend(std::string_view text) = 0;
  // Text written straight into the file: the content stream of the
  // gradient pattern being written.
  virtual void PdfFileStreamWrite(std::string_view text) = 0;
  // While on, PdfEllipseArcSegment writes into the file instead of the page
  // content.
  virtual void PdfDirectWrite(bool on) = 0;
  // The canvas arc with this box (page points), from the ray through
  // (x3, y3) counterclockwise to the ray through (x4, y4), as Bezier pieces;
  // flag 0 continues the current path, 1 moves and strokes each piece.
  virtual void PdfEllipseArcSegment(int flag, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4) = 0;
};

// The emitter of a target 9, 10 or 11, or null.
TableEmitter* EmitterOf(int target);
struct TableEmitters {
  DxfTableEmitter* Dxf = nullptr;
  TableEmitter* Metafile = nullptr;
  PdfTableEmitter* Pdf = nullptr;
};
inline TableEmitters Emitters;

// The cell-format dialog's preview image (targets 5 and 12): the one slot of
// the canvas table, which its owner sets while the image exists.
inline gdi::Canvas*& CellFormatPreviewCanvas = parts::TargetCanvases.CellPreview;

// The canvas of a canvas target (1..4, 5, 6, 7, 10, 12) or null.
gdi::Canvas* TableCanvas(int target);

// The AutoCAD colour index text of a colour word, by its exact value ("7"
// for any value not listed, the linked and pen codes included).
std::string DxfColorToAci(int32_t color);

// The same for the colour of a fill (a SOLID of paint or of a filled
// shape): the colours DxfColorToAci lists keep their index; any other
// colour word takes the nearest colour of the index palette (7 standing for
// black), so that a pale paint is not drawn as a black area over its own
// text, and white paint covers as white (255). Codes that are no colour
// give "7".
std::string DxfFillColorToAci(int32_t color);

// Resets to unset, as the drawers do before a layer.
void ResetBrushCache();
void ResetPenCaches();  // PenColorCache and PenWidthCache
void ResetPenRgbCache();

void TargetMoveTo(int t, int x, int y);
void TargetLineTo(int t, int x, int y);
void TargetSetPenWidth(int t, int code);
void TargetSetPenColor(int t, int index);
void TargetSetPenRgbColor(int t, int32_t color);
void TargetSetBrushColor(int t, int32_t color);
// Rectangle (x1, y1)-(x2, y2), right and bottom inclusive; colour 0 keeps
// the current brush.
void TargetFillPolygon(int t, int32_t color, int x1, int y1, int x2, int y2);

}  // namespace tables
