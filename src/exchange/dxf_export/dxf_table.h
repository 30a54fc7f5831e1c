#pragma once
// Tables into DXF (target 9) and onto the metafile canvas (target 10): the
// paint, hatching, cell shapes, texts and ruled lines of one table element,
// through the shared table drawing routines and the DXF emitters here.
#include <cstdint>
#include <string>

namespace dxfout {

// The origin of the metafile mapping of target 10: a sheet value v becomes
// freerender::MetafileUnits(v, Left) (y with Top). The selection export
// sets it before it draws.
struct MetafileOrigin {
  int32_t Left = 0, Top = 0;
};
inline MetafileOrigin MetafileMapping;

// slot 1 .. 4; the caller has checked that the element is a table (kind 3,
// word 4 above 100,000). Target 9 only while a DXF file is being written.
void DxfWriteTable(int slot, int element, int target);

// The emitters, in sheet units with y down.
void DxfFillPolygonSolid(int x1, int y1, int x2, int y2, uint32_t colour);
// linetype 0 CONTINUOUS, 1 DOT, 2 DASHED, 3 DASHDOT, 4 DIVIDE.
void DxfLineStart(int x, int y, int linetype);
void DxfLineEnd(int x, int y);
// kind 0 opens a closed POLYLINE, 3 an open one, 1 a further vertex, 2 the last.
void DxfPolylineRecord(int x, int y, int kind);
void DxfArcEntity(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye);
// One TEXT a line; justify and align are DXF justification numbers.
void DxfTextLines(int x, int y, int justify, int align, int size, uint32_t colour, int angle, int vertical,
                  const std::string& text);

}  // namespace dxfout
