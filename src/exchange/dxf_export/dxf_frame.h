#pragma once
// The fixed frame of an exported DXF file: the HEADER section, the LTYPE,
// LAYER and STYLE tables, the empty BLOCKS section and the opening of the
// ENTITIES section; and its close.
#include <string>

namespace dxfout {

// extX, extY: the drawing extent texts ("24300.000000"); lastLayer: the
// highest layer name an entity of the file carries (layers "0" to it are
// declared).
void DxfWriteFrameHead(const std::string& extX, const std::string& extY, int lastLayer = 1);
void DxfWriteFrameTail();

}  // namespace dxfout
