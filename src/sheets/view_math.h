#pragma once
// Arithmetic of the sheet view: the zoom table, pixel and sheet coordinate
// conversions and the status-bar readout. Integer division truncates
// toward zero, as everywhere in the controller.
#include "model/surface_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace sheets {

constexpr int kBlockUnits = 1200;  // sheet units per block
constexpr int kScrollBarStepPixels = 30;
constexpr int kScrollStepPixels = 50;

// Sheet units per pixel of the 20 zoom steps, finest first.
constexpr std::array<int, 20> kZoomTable{1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 25, 30, 40, 50, 60, 75, 100, 120, 150, 200};

// The divisor after one zoom step: direction 1 one step finer (1 stays),
// direction 2 one step coarser (200 stays); a divisor not in the table
// becomes 10 either way.
int NextZoomDivisor(int divisor, int direction);

inline int BlockPixelsFor(int divisor) { return kBlockUnits / divisor; }

// v rounded to a multiple of z toward zero.
inline int RoundToMultiple(int v, int z) { return v / z * z; }

// ScrollColumn/Row and OriginFracX/Y from the origin.
void RecomputeScroll(SheetView& v);
void RecomputeScrollX(SheetView& v);
void RecomputeScrollY(SheetView& v);

// Pixel <-> sheet coordinates.
inline int SheetXAt(const SheetView& v, int px) { return px * v.ZoomDivisor + v.OriginX; }
inline int SheetYAt(const SheetView& v, int py) { return py * v.ZoomDivisor + v.OriginY; }
inline int PixelXOf(const SheetView& v, int sx) { return (sx - v.OriginX) / v.ZoomDivisor; }
inline int PixelYOf(const SheetView& v, int sy) { return (sy - v.OriginY) / v.ZoomDivisor; }

// Block cell under a window pixel, from the scroll block and fraction.
inline int CellColumnAt(const SheetView& v, int px) { return (px + v.OriginFracX) / v.BlockPixels + v.ScrollColumn; }
inline int CellRowAt(const SheetView& v, int py) { return (py + v.OriginFracY) / v.BlockPixels + v.ScrollRow; }

// Block of a sheet coordinate, rounded toward minus infinity (-1 and
// -1200 are both in block -1).
inline int FloorBlock(int sheet) {
  return sheet >= 0 ? sheet / kBlockUnits : -((-sheet + kBlockUnits - 1) / kBlockUnits);
}

// Real-object millimetres of a sheet coordinate at the drawing scale, or
// false when the numerator is 0.
bool ScaledReadout(int sheet, int origin, int numerator, int denominator, double& value);

// The two status-bar texts of the pointer position.
std::string CoordinateText(double x, double y);  // "X=%8.2f , Y=%8.2f"
std::string BlockText(int column, int row);      // "BX=%3d , BY=%3d"

}  // namespace sheets
