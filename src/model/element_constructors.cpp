/*
 * Appends lines, shapes, arcs and characters as element rows to the receiving surface of
 * FreeDataStore. Each constructor asks ReceivingSlot for room, takes a blank row from Next, fills
 * it in and calls Count, which makes the row part of the sheet. A false result means that nothing
 * was appended. Which field holds a fill colour, a radius or a point depends on the element's
 * kind, so the assignments here define the layout for each kind.
 */
#include "model/element_constructors.h"

#include "model/surface_state.h"

#include <algorithm>
#include <cstdlib>

namespace freedata {

namespace {

// Room for `count` counted elements in the receiving slot, or 0 when the
// slot is not a work surface or the store is not there.
int ReceivingSlot(int count) {
  Store& st = FreeDataStore;
  const int s = st.ReceivingSurface;
  // Slot 0 doubles as the failure value, which is why callers test the result with !s.
  if (s < 1 || s > LastWritableSlot || !st.Allocated()) return 0;
  // An element at index i is counted while i < MaxFreeData.
  if (st.ElementCount[static_cast<size_t>(s)] + count > st.MaxFreeData) {
    // Counts elements, not calls: a refused four-point polygon adds 5. With MaxFreeData 100 and 99
    // elements stored, one more fits but two are refused. A missing store or a slot out of range
    // is not counted here.
    Constructors.RefusedElements += count;
    return 0;
  }
  return s;
}

// Returns the row just past the counted ones without counting it, so a second call before Count
// returns the same row again. The row is reset first because it may still hold old data;
// constructors therefore set only the fields their kind uses.
FreeDataElement& Next(int slot) {
  Store& st = FreeDataStore;
  FreeDataElement& e = st.At(slot, st.ElementCount[static_cast<size_t>(slot)]);
  e = FreeDataElement{};
  e.State = 0;
  // The layer is stored in one byte; without the clamp a WriteLayer of 256 would wrap to 0.
  e.Layer = static_cast<uint8_t>(std::clamp(sheets::Doc(slot).WriteLayer, 1, 255));
  return e;
}

void Count(int slot) { ++FreeDataStore.ElementCount[static_cast<size_t>(slot)]; }

// Limits the width to what the signed byte holds: 200 becomes 127 instead of wrapping to a
// negative number.
int8_t Width(int w) { return static_cast<int8_t>(std::clamp(w, -128, 127)); }
int WidthNotZero(int w) { return w == 0 ? 1 : w; }
// Replaces 0 and anything above 20 by 1; negative widths pass through unchanged.
int WidthUpTo20(int w) { return (w == 0 || w > 20) ? 1 : w; }

// Sorts each axis on its own, so (10,5)-(2,8) becomes (2,5)-(10,8): the same box, now with its
// smallest corner first.
void OrderCorners(FreeDataElement& e) {
  if (e.X1 > e.X2) std::swap(e.X1, e.X2);
  if (e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
}

// Shared by the kinds defined by a bounding box. The row is already counted on return, and callers
// use `out` to add the parameters of their kind afterwards. `out` is left untouched on failure.
bool Box(uint8_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int width,
         FreeDataElement** out = nullptr) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  e.Kind = kind;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Color = color;
  e.WidthIndex = Width(width);
  if (out) *out = &e;
  OrderCorners(e);
  Count(s);
  return true;
}

// Only the box corners are sorted; the start point (xs, ys) and end point (xe, ye) are stored as
// given. With fillWord set, the colour goes into LineStyle as well as Color.
bool ArcLike(uint8_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
             int32_t ye, int32_t color, int width, bool fillWord) {
  FreeDataElement* e = nullptr;
  if (!Box(kind, x1, y1, x2, y2, color, width, &e)) return false;
  e->Param1 = xs;
  e->Param2 = ys;
  e->Param3 = xe;
  e->Param4 = ye;
  if (fillWord) e->LineStyle = color;
  return true;
}

}  // namespace

bool AddFreeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t lineStyle, int32_t color, int width) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  // Kind 1 is a horizontal or vertical line, such as (0,5)-(9,5), and kind 2 any other.
  // KeepLineKind makes every line kind 2. The end points keep their order, unlike the corners of a
  // box.
  e.Kind = ((x1 == x2 || y1 == y2) && !Constructors.KeepLineKind) ? 1 : 2;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.LineStyle = lineStyle;
  e.Color = color;
  e.WidthIndex = Width(width);
  if (Constructors.ExplodeFlag) e.Param2 = 1;
  Count(s);
  return true;
}

// The third corner goes into Param1 and Param2. The corners must not be sorted as in Box, because
// swapping single coordinates would change the triangle.
bool AddFreeTriangleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t color,
                         int width) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  e.Kind = 107;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Param1 = x3;
  e.Param2 = y3;
  e.LineStyle = color;
  e.Color = color;
  e.WidthIndex = Width(width);
  Count(s);
  return true;
}

// Corners three and four fill Param1 to Param4, which leaves LineStyle to carry the fill colour
// while Color holds the outline.
static bool Quad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                 int32_t fill, int32_t line, int width) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  e.Kind = 108;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Param1 = x3;
  e.Param2 = y3;
  e.Param3 = x4;
  e.Param4 = y4;
  e.LineStyle = fill;
  e.Color = line;
  e.WidthIndex = Width(width);
  Count(s);
  return true;
}

bool AddFreeQuadFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                     int32_t color, int width) {
  return Quad(x1, y1, x2, y2, x3, y3, x4, y4, color, color, width);
}

// Width 0 or above 20 becomes 1 here, whereas AddFreeQuadFill passes its width on as it is.
bool AddFreeQuadFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                       int32_t y4, int32_t fillColor, int32_t lineColor, int width) {
  return Quad(x1, y1, x2, y2, x3, y3, x4, y4, fillColor, lineColor, WidthUpTo20(width));
}

bool AddFreeRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int width) {
  return Box(3, x1, y1, x2, y2, color, width);
}

// Stores one row per corner plus a closing row that repeats the first. For n = 3 there are four
// rows, with Param1 running from 1 to 4 and Param2 always 4; row 4 takes pts[0] and pts[1] again.
// A larger n is cut to 7, the number of pairs pts holds.
bool AddFreePolygon(const int32_t pts[14], int32_t lineColor, int32_t fillColor, int width, int filled, int n) {
  n = std::clamp(n, 0, 7);
  if (n < 1) return false;
  // Room for all rows is claimed at once, so a polygon is never stored in part.
  const int s = ReceivingSlot(n + 1);
  if (!s) return false;
  const uint8_t kind = filled ? 113 : 7;
  for (int v = 1; v <= n + 1; ++v) {
    const int p = v <= n ? v - 1 : 0;
    FreeDataElement& e = Next(s);
    e.Kind = kind;
    e.X1 = pts[2 * p];
    e.Y1 = pts[2 * p + 1];
    e.Param1 = v;
    e.Param2 = n + 1;
    // The fill colour travels in the second row only; that row exists even for n = 1, thanks to
    // the closing row.
    e.Param3 = v == 2 ? fillColor : 0;
    e.Color = lineColor;
    e.WidthIndex = Width(WidthUpTo20(width));
    Count(s);
  }
  return true;
}

bool AddFreeRectangleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  FreeDataElement* e = nullptr;
  if (!Box(103, x1, y1, x2, y2, color, 1, &e)) return false;
  // A rectangle keeps its fill colour in Param1; rounded rectangles, circles and ellipses keep
  // theirs in Param3.
  e->Param1 = color;
  return true;
}

bool AddFreeRectangleFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColor, int32_t lineColor,
                            int width) {
  FreeDataElement* e = nullptr;
  // Color is the outline here, and width 0 is raised to 1.
  if (!Box(103, x1, y1, x2, y2, lineColor, WidthNotZero(width), &e)) return false;
  e->Param1 = fillColor;
  return true;
}

bool AddFreeRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry, int32_t color,
                      int width) {
  FreeDataElement* e = nullptr;
  if (!Box(4, x1, y1, x2, y2, color, width, &e)) return false;
  // The radii are stored as given, with no check against the size of the box.
  e->Param1 = rx;
  e->Param2 = ry;
  return true;
}

bool AddFreeRoundRectFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry, int32_t color) {
  FreeDataElement* e = nullptr;
  if (!Box(104, x1, y1, x2, y2, color, 1, &e)) return false;
  e->Param1 = rx;
  e->Param2 = ry;
  e->Param3 = color;
  return true;
}

bool AddFreeRoundRectFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry,
                            int32_t fillColor, int32_t lineColor, int width) {
  FreeDataElement* e = nullptr;
  if (!Box(104, x1, y1, x2, y2, lineColor, WidthNotZero(width), &e)) return false;
  e->Param1 = rx;
  e->Param2 = ry;
  e->Param3 = fillColor;
  return true;
}

bool AddFreeCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int width) {
  return Box(10, x1, y1, x2, y2, color, width);
}

bool AddFreeCircleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  FreeDataElement* e = nullptr;
  if (!Box(110, x1, y1, x2, y2, color, 1, &e)) return false;
  e->Param3 = color;
  // Marks the circle while ExplodeFlag is set; the variant with a separate line colour sets no
  // such mark.
  if (Constructors.ExplodeFlag) e->Param2 = 1;
  return true;
}

bool AddFreeCircleFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColor, int32_t lineColor,
                         int width) {
  FreeDataElement* e = nullptr;
  if (!Box(110, x1, y1, x2, y2, lineColor, WidthNotZero(width), &e)) return false;
  e->Param3 = fillColor;
  return true;
}

bool AddFreeEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int width) {
  return Box(20, x1, y1, x2, y2, color, width);
}

bool AddFreeEllipseFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  FreeDataElement* e = nullptr;
  if (!Box(120, x1, y1, x2, y2, color, 1, &e)) return false;
  e->Param3 = color;
  return true;
}

bool AddFreeEllipseFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColor, int32_t lineColor,
                          int width) {
  FreeDataElement* e = nullptr;
  if (!Box(120, x1, y1, x2, y2, lineColor, WidthNotZero(width), &e)) return false;
  e->Param3 = fillColor;
  return true;
}

// A point figure has one position only, so X2, Y2 and Param1 keep their blank values.
bool AddFreePointFigure(int32_t x, int32_t y, int32_t a, int32_t shapeCode, int32_t size, int32_t color, int width) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  e.Kind = 5;
  e.X1 = x;
  e.Y1 = y;
  e.Param2 = a;
  e.Param3 = shapeCode;
  e.Param4 = size;
  e.Color = color;
  e.WidthIndex = Width(WidthNotZero(width));
  Count(s);
  return true;
}

bool AddFreeArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                int32_t color, int width) {
  // Square or not is decided on the sizes before the corners are ordered.
  const uint8_t kind = std::llabs(int64_t{x2} - x1) == std::llabs(int64_t{y2} - y1) ? 15 : 25;
  if (!ArcLike(kind, x1, y1, x2, y2, xs, ys, xe, ye, color, width, false)) return false;
  // ArcLike hands back no pointer and has already counted the row, so the arc is found again at
  // ElementCount - 1.
  if (Constructors.ExplodeFlag) {
    Store& st = FreeDataStore;
    st.At(st.ReceivingSurface, st.ElementCount[static_cast<size_t>(st.ReceivingSurface)] - 1).Param5 = 360;
  }
  return true;
}

// The general form: fields are stored as passed, without sorting the corners. Only the kind is
// limited to 0..255 and width 0 raised to 1. Note that color comes before lineStyle in the
// parameters, the reverse of AddFreeLine.
bool AddFreeElementOfKind(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1, int32_t p2, int32_t p3,
                          int32_t p4, int32_t color, int32_t lineStyle, int width, int32_t p5, int kind) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  e.Kind = static_cast<uint8_t>(std::clamp(kind, 0, 255));
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Param1 = p1;
  e.Param2 = p2;
  e.Param3 = p3;
  e.Param4 = p4;
  e.Color = color;
  e.LineStyle = lineStyle;
  e.WidthIndex = Width(WidthNotZero(width));
  e.Param5 = p5;
  Count(s);
  return true;
}

// Differs from AddFreeChordFill only in the kind, 125 against 124.
bool AddFreePieFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                    int32_t color, int width) {
  return ArcLike(125, x1, y1, x2, y2, xs, ys, xe, ye, color, width, true);
}

bool AddFreeChordFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                      int32_t ye, int32_t color, int width) {
  return ArcLike(124, x1, y1, x2, y2, xs, ys, xe, ye, color, width, true);
}

bool AddFreeBlockChar(int32_t x, int32_t y, int32_t color, int character, int lead) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  e.Kind = 50;
  e.X1 = x;
  e.Y1 = y;
  // A nonzero lead byte means a two-byte character, which is twice as wide: at x = 1000 the box
  // ends at 1480, otherwise at 1240.
  e.X2 = x + ((lead & 0xFF) != 0 ? 480 : 240);
  e.Y2 = y + 400;
  e.Param1 = lead & 0xFF;
  e.Param2 = character & 0xFF;
  e.LineStyle = color;
  // For kind 50 Color holds the font code, not a colour.
  e.Color = sheets::Doc(s).BlockTextFontCode;
  // A character is drawn in the colour of its word 10: the block text
  // keeps the colour Block Mode showed it in.
  e.Param5 = color;
  e.WidthIndex = 0;
  Count(s);
  return true;
}

// The parameters arrive in the order p4, p3, p5, so callers must not pass them in numerical order.
// As in AddFreeBlockChar, Color takes the font.
bool AddFreeSymbolChar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p4, int32_t p3, int32_t p5,
                       int32_t font, int leadByte, int character) {
  const int s = ReceivingSlot(1);
  if (!s) return false;
  FreeDataElement& e = Next(s);
  e.Kind = 50;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Param1 = leadByte & 0xFF;
  e.Param2 = character & 0xFF;
  e.Param3 = p3;
  e.Param4 = p4;
  e.Param5 = p5;
  e.Color = font;
  e.LineStyle = 0;
  e.WidthIndex = 0;
  Count(s);
  return true;
}

// Stores one row per point, each with its position from 1 in Param1 and the total in Param2.
// Unlike a polygon it gets no closing row. More than 9 points are cut to 9, the pairs pts holds,
// and the total stored is the reduced one.
bool AddFreeSpline(const int32_t pts[18], int32_t color, int width, int n) {
  if (n <= 0) return false;
  n = std::min(n, 9);
  const int s = ReceivingSlot(n);
  if (!s) return false;
  for (int v = 1; v <= n; ++v) {
    FreeDataElement& e = Next(s);
    e.Kind = 8;
    e.X1 = pts[2 * (v - 1)];
    e.Y1 = pts[2 * (v - 1) + 1];
    e.Param1 = v;
    e.Param2 = n;
    e.Color = color;
    e.WidthIndex = Width(WidthUpTo20(width));
    Count(s);
  }
  return true;
}

}  // namespace freedata
