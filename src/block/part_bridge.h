#pragma once
// The block engine's way to the part drawing: it loads the part transform
// of a cell from its codes, sets the cell overrides and line
// specifications, and draws a part number on an output target.
#include "platform/canvas.h"

#include <cstdint>
#include <string>

namespace block {

// Matrix, shift and mirror sign of the codes; an orientation above 7 or an
// offset above 24 (possible in a damaged file) is taken as code 0.
void LoadCellTransform(int orientationCode, int offsetCode);
void ResetCellTransform();  // identity, no shift, mirror sign 1
void SetTransformOrigin(int x, int y);
gdi::Point TransformOrigin();
void SetTransformCenter(int center);
int TransformCenter();
void SetCellOverrides(int colorOverride, int widthOverride);
void SetLineSpecs(int32_t mainSpec, int32_t subSpec);
int32_t MainSpec();
int32_t SubSpec();

void DrawPartOn(int part, int target);
// One part of the block cell (column, row) of surface s on a target, the
// cell's colour and width overrides (its level 4) in force while it draws
// and only then: the step every output of the block grid takes per part.
// The caller has loaded the part transform of the cell.
void DrawCellPartOn(int s, int column, int row, int part, int target);
std::string LastPartName();  // CP932
bool LastPartUnknown();
void ClearUnknownPart();
void SetFreePlacement(bool on);
// Parts of a moved or copied region, or the block cursor, are being drawn.
void SetRegionGhost(bool on);

}  // namespace block
