/*
 * Turns an element's layer, colour and line style into DXF groups and writes LINE, CIRCLE and
 * SOLID entities with them. An entity starts with its name, then come the style groups, then the
 * coordinates. Callers either name an element by index and surface and pass finished coordinate
 * texts, or pass a record with integer sheet points, whose y is flipped with Dxf.FlipHeight; that
 * height must be set first. LINE and CIRCLE share one cached style block, while SOLID writes its
 * own layer and colour.
 */
#include "exchange/dxf_export/dxf_style.h"

#include "exchange/dxf_export/dxf_file.h"
#include "tables/target_primitives.h"

namespace dxfout {

// Layer byte 1 becomes "0", the default layer of a DXF drawing.
std::string DxfLayerName(const freedata::FreeDataElement& e) { return std::to_string(int{e.Layer} - 1); }

std::string DxfColorToAci(int32_t colour) { return tables::DxfColorToAci(colour); }
std::string DxfFillColorToAci(int32_t colour) { return tables::DxfFillColorToAci(colour); }
bool DxfFillLeftOut(int32_t colour) { return colour == 0xFFFFFF; }

const char* DxfLinetypeOf(int32_t lineStyle) {
  // The remainder keeps its sign: 12 gives DOT, while -1 matches no case and gives CONTINUOUS.
  switch (lineStyle % 10) {
    case 1: return "DASHED";
    case 2: return "DOT";
    case 3: return "DASHDOT";
    case 4: return "DIVIDE";
    default: return "CONTINUOUS";
  }
}

const freedata::FreeDataElement& DxfElementAt(int element, int surface) {
  return freedata::FreeDataStore.At(surface, element);
}

namespace {

// The three style groups of the last element written, kept as their bytes:
// neighbouring elements and the pieces of one element mostly share them.
struct StyleBytes {
  bool valid = false, fill = false;
  uint8_t layer = 0;
  int32_t colour = 0, lineStyle = 0;
  std::string bytes;
};

// The block is rebuilt only when a value it depends on changes, so anything new that shapes the
// bytes must join this comparison. fill is part of it because the same colour can map to another
// index in a fill.
void Style(const freedata::FreeDataElement& e, int32_t colour, bool fill) {
  static StyleBytes last;
  if (!last.valid || last.fill != fill || last.layer != e.Layer || last.colour != colour ||
      last.lineStyle != e.LineStyle) {
    last.valid = true;
    last.fill = fill;
    last.layer = e.Layer;
    last.colour = colour;
    last.lineStyle = e.LineStyle;
    last.bytes = "  8\r\n" + DxfLayerName(e) + "\r\n 62\r\n" + (fill ? DxfFillColorToAci(colour) : DxfColorToAci(colour)) +
                 "\r\n  6\r\n" + DxfLinetypeOf(e.LineStyle) + "\r\n";
  }
  DxfWriteLines(last.bytes);
}

}  // namespace

void DxfStyleOf(const freedata::FreeDataElement& e) { Style(e, e.Color, false); }
// A fill takes its colour from Param3, not from the outline's Color.
void DxfFillStyleOf(const freedata::FreeDataElement& e) { Style(e, e.Param3, true); }
void DxfElementStyle(int element, int surface) { DxfStyleOf(DxfElementAt(element, surface)); }
void DxfElementFillStyle(int element, int surface) { DxfFillStyleOf(DxfElementAt(element, surface)); }

void DxfElementLine(int element, int surface, std::string_view x1, std::string_view y1, std::string_view x2,
                    std::string_view y2) {
  DxfGroup("0", "LINE");
  DxfElementStyle(element, surface);
  DxfGroup(" 10", x1);
  DxfGroup(" 20", y1);
  DxfGroup(" 30", "0.0");
  DxfGroup(" 11", x2);
  DxfGroup(" 21", y2);
  DxfGroup(" 31", "0.0");
}

void DxfLineOf(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  DxfGroup("0", "LINE");
  DxfStyleOf(e);
  // DXF y grows upwards: with a flip height of 34400, sheet y 400 is written as 34000.
  const int64_t flip = Dxf.FlipHeight;
  DxfGroupInt(" 10", x1);
  DxfGroupInt(" 20", flip - y1);
  DxfGroup(" 30", "0.0");
  DxfGroupInt(" 11", x2);
  DxfGroupInt(" 21", flip - y2);
  DxfGroup(" 31", "0.0");
}

void DxfElementCircle(int element, int surface, std::string_view cx, std::string_view cy, std::string_view radius) {
  DxfGroup("0", "CIRCLE");
  DxfElementStyle(element, surface);
  DxfGroup(" 10", cx);
  DxfGroup(" 20", cy);
  DxfGroup(" 30", "0.0");
  DxfGroup(" 40", radius);
}

void DxfElementSolid(int element, int surface, std::string_view x1, std::string_view y1, std::string_view x2,
                     std::string_view y2, std::string_view x3, std::string_view y3) {
  const freedata::FreeDataElement& e = DxfElementAt(element, surface);
  DxfGroup("0", "SOLID");
  DxfGroup("  8", DxfLayerName(e));
  DxfGroup(" 62", DxfColorToAci(e.Color));
  DxfGroup(" 10", x1);
  DxfGroup(" 20", y1);
  DxfGroup(" 30", "0.0");
  DxfGroup(" 11", x2);
  DxfGroup(" 21", y2);
  DxfGroup(" 31", "0.0");
  DxfGroup(" 12", x3);
  DxfGroup(" 22", y3);
  DxfGroup(" 32", "0.0");
  // A SOLID has four corners; repeating the third as the fourth makes it a triangle.
  DxfGroup(" 13", x3);
  DxfGroup(" 23", y3);
  DxfGroup(" 33", "0.0");
}

}  // namespace dxfout
