#include "exchange/dxf_export/dxf_style.h"

#include "exchange/dxf_export/dxf_file.h"
#include "tables/target_primitives.h"

namespace dxfout {

std::string DxfLayerName(const freedata::FreeDataElement& e) { return std::to_string(int{e.Layer} - 1); }

std::string DxfColorToAci(int32_t colour) { return tables::DxfColorToAci(colour); }

const char* DxfLinetypeOf(int32_t lineStyle) {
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

void Style(const freedata::FreeDataElement& e, int32_t colour) {
  DxfGroup("  8", DxfLayerName(e));
  DxfGroup(" 62", DxfColorToAci(colour));
  DxfGroup("  6", DxfLinetypeOf(e.LineStyle));
}

}  // namespace

void DxfStyleOf(const freedata::FreeDataElement& e) { Style(e, e.Color); }
void DxfFillStyleOf(const freedata::FreeDataElement& e) { Style(e, e.Param3); }
void DxfElementStyle(int element, int surface) { DxfStyleOf(DxfElementAt(element, surface)); }
void DxfElementFillStyle(int element, int surface) { DxfFillStyleOf(DxfElementAt(element, surface)); }

void DxfElementLine(int element, int surface, std::string_view x1, std::string_view y1, std::string_view x2,
                    std::string_view y2) {
  DxfWriteLine("0");
  DxfWriteLine("LINE");
  DxfElementStyle(element, surface);
  DxfGroup(" 10", x1);
  DxfGroup(" 20", y1);
  DxfGroup(" 30", "0.0");
  DxfGroup(" 11", x2);
  DxfGroup(" 21", y2);
  DxfGroup(" 31", "0.0");
}

void DxfLineOf(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  DxfWriteLine("0");
  DxfWriteLine("LINE");
  DxfStyleOf(e);
  DxfGroup(" 10", DxfIntText(x1));
  DxfGroup(" 20", DxfYText(y1));
  DxfGroup(" 30", "0.0");
  DxfGroup(" 11", DxfIntText(x2));
  DxfGroup(" 21", DxfYText(y2));
  DxfGroup(" 31", "0.0");
}

void DxfElementCircle(int element, int surface, std::string_view cx, std::string_view cy, std::string_view radius) {
  DxfWriteLine("0");
  DxfWriteLine("CIRCLE");
  DxfElementStyle(element, surface);
  DxfGroup(" 10", cx);
  DxfGroup(" 20", cy);
  DxfGroup(" 30", "0.0");
  DxfGroup(" 40", radius);
}

void DxfElementSolid(int element, int surface, std::string_view x1, std::string_view y1, std::string_view x2,
                     std::string_view y2, std::string_view x3, std::string_view y3) {
  const freedata::FreeDataElement& e = DxfElementAt(element, surface);
  DxfWriteLine("0");
  DxfWriteLine("SOLID");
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
  DxfGroup(" 13", x3);
  DxfGroup(" 23", y3);
  DxfGroup(" 33", "0.0");
}

}  // namespace dxfout
