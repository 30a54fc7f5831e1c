#pragma once
// The click that ends a handle drag: the picked element takes the shape the
// preview showed (free/edit/reshape_input.h says what the preview leaves),
// with its undo records, redraw and status description. A value typed for a
// dimension (drag modes 7 and 8) is recorded and redrawn the same way.
namespace freeedit {

// S: the window the handle was picked in; x, y the click in its pixels.
void ReshapeElement(int S, int x, int y);

// Families of the reshape, by the kind of the element.
enum class ReshapeFamily {
  None, HorizontalDimension, VerticalDimension, AlignedDimension, RadiusDimension, AxisLine, FreeLine, Hexagon,
  PointChain, Box, RotatedBox, RotatedHexagon, ThreePoint, Cuboid, Point, Circle, FourPointFill, Arc, Ellipse,
  RotatedEllipse, EllipticPart, Parallelogram, Character
};
ReshapeFamily ReshapeFamilyOf(int kind);

}  // namespace freeedit
