#pragma once
// Pulling a click of the dimension tool onto the element next to it, so
// that the dimension measures the element: lines, box edges, polylines,
// circles and arcs, by the kind of dimension.
namespace freedims {

enum class DimensionSnapMode : int { Horizontal = 0, Vertical = 1, Aligned = 2, Circle = 3 };

// Window pixels of sheet window `window` (1 .. 4). Leaves DimTool's
// DimensionSnapFound, the extent of the current step, the snapped circle
// diameter and, for a slanted line in the aligned mode, the measured
// angle; a found point goes to the object snap's SnapPoint.
void FindDimensionSnapPoint(int window, int x, int y, DimensionSnapMode mode);

}  // namespace freedims
