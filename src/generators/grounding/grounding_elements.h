#pragma once
// The shapes the grounding routers append, in the grounding colour, width
// and layer, and the store reads they share.
#include <cstdint>

#include "model/element_store.h"

namespace generators::grounding {

// Element i of surface s, and the surface's next free index.
freedata::FreeDataElement& El(int s, int i);
int Count(int s);
// Part number of a block cell; a cell outside the grid reads empty.
int PartAt(int s, int level, int c, int r);

// Each returns the index of the new element, or 0 when it was not
// appended (a full sheet).
// A line: kind 1 when both ends share x or y, else kind 2.
int Wire(int x1, int y1, int x2, int y2, int style = 100);
// A junction dot: a filled circle point of size 80.
int Dot(int x, int y);
// An enclosure box (rectangle) or a circle by its bounding box.
int Box(int x1, int y1, int x2, int y2, int style = 100);
int Circle(int x1, int y1, int x2, int y2, int style);

// A live kind-1 line of line style 100.
bool IsMarkedLine(const freedata::FreeDataElement& e);

}  // namespace generators::grounding
