#pragma once
// The rubber band of the dimension tool: the measuring line, the dimension
// line with its extension lines and a box standing for the value text, and
// the leader of a circle dimension, drawn with an exclusive-or pen so that
// drawing it again removes it. It also computes what the tool stores: the
// extension starts, and the line start and text point of an aligned one.
namespace freedims {

// (x1, y1) the free point, (x2, y2) the anchor, world units, on sheet
// window `window` (1 .. 4). Equal points draw nothing.
void DrawDimensionRubberBand(int window, int x1, int y1, int x2, int y2);
// The same geometry for the free point given, leaving its values for the
// tool but drawing nothing and leaving the pens alone.
void ComputeDimensionBand(int window, int x1, int y1, int x2, int y2);

}  // namespace freedims
