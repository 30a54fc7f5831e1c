/*
 * Steps the zoom through its table, splits a view's origin into scroll block and pixel remainder,
 * and prepares the pointer readout. The scroll fields are derived, so recompute them after
 * changing OriginX, OriginY, ZoomDivisor or BlockPixels.
 */
#include "sheets/view_math.h"

#include "platform/c_numbers.h"

#include <algorithm>
#include <cstdio>

namespace sheets {

int NextZoomDivisor(int divisor, int direction) {
  const auto it = std::find(kZoomTable.begin(), kZoomTable.end(), divisor);
  if (it == kZoomTable.end()) return 10;
  const int i = static_cast<int>(it - kZoomTable.begin());
  const int last = static_cast<int>(kZoomTable.size()) - 1;
  if (direction == 1) return kZoomTable[static_cast<size_t>(std::max(0, i - 1))];
  if (direction == 2) return kZoomTable[static_cast<size_t>(std::min(last, i + 1))];
  return divisor;
}

void RecomputeScrollX(SheetView& v) {
  const int px = v.OriginX / v.ZoomDivisor;
  // With divisor 30 and 40-pixel blocks, origin 4000 is pixel 133: column 3, fraction 13. A
  // negative origin never gives a positive fraction.
  v.ScrollColumn = px / v.BlockPixels;
  v.OriginFracX = px % v.BlockPixels;
}

void RecomputeScrollY(SheetView& v) {
  const int py = v.OriginY / v.ZoomDivisor;
  v.ScrollRow = py / v.BlockPixels;
  v.OriginFracY = py % v.BlockPixels;
}

void RecomputeScroll(SheetView& v) {
  RecomputeScrollX(v);
  RecomputeScrollY(v);
}

bool ScaledReadout(int sheet, int origin, int numerator, int denominator, double& value) {
  if (numerator == 0) return false;
  // Widening before the subtraction keeps the whole product in 64 bits; 1200 units at 1:100 read
  // 1000.
  const int64_t product = (static_cast<int64_t>(sheet) - origin) * 10 * denominator;
  value = static_cast<double>(product) / numerator / kBlockUnits;
  return true;
}

std::string CoordinateText(double x, double y) {
  return plat::CFormat("X=%8.2f , Y=%8.2f", x, y);
}

std::string BlockText(int column, int row) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "BX=%3d , BY=%3d", column, row);
  return buf;
}

}  // namespace sheets
