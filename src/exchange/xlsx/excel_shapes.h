#pragma once
// The drawing shapes of an imported Excel sheet as Free Mode elements over
// the table: each shape's class rule turns its box (points from the table's
// top-left corner, 43 sheet units a point) into the words of one element,
// a framed text box into two.
#include "exchange/xlsx/xlsx_reader.h"
#include "model/element_store.h"

#include <cstdint>
#include <vector>

namespace xlsx {

// The elements of one shape (a top-level shape, or with inGroup an item of
// a group) over a table whose top-left corner is (x0, y0); empty when no
// rule converts it. A text element's word 4 (its text slot) is left 0 for
// the placement to fill.
std::vector<freedata::FreeDataElement> ShapeElements(const SheetShape& s, int32_t x0, int32_t y0, bool inGroup);

// The arc rule: the circle's square (words 0 to 3) and the start and end
// points (words 4 to 7) of an arc with box (left, top, width, height) in
// points, angles a1 and a2 in degrees, over a table at (x0, y0). Where the
// rule's divisors vanish, or no case of it applies, the circle is the
// box's own.
std::vector<int32_t> ArcWords(double left, double top, double width, double height, double a1, double a2, int32_t x0,
                              int32_t y0);

// What the shapes of a sheet take: elements and text slots.
struct ShapeNeeds {
  int64_t elements = 0, texts = 0;
};
ShapeNeeds NeedsOf(const std::vector<SheetShape>& shapes);

// The shapes placed on surface s after the table element j, which they
// count first; group items made one group each. Returns the surface's next
// free index. The caller has checked the room (NeedsOf).
int PlaceShapes(int s, int j, const std::vector<SheetShape>& shapes);

}  // namespace xlsx
