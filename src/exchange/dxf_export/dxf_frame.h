#pragma once
// The fixed frame of an exported DXF file: the HEADER section, the LTYPE,
// LAYER and STYLE tables, the empty BLOCKS section and the opening of the
// ENTITIES section; and its close.
#include <string>

namespace dxfout {

// extX, extY: the drawing extent texts ("24300.000000").
void DxfWriteFrameHead(const std::string& extX, const std::string& extY);
void DxfWriteFrameTail();

}  // namespace dxfout
