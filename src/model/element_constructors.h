#pragma once
// Element constructors for exploded parts: the part primitives drawing on
// the explode target call these with points already in sheet units, and
// each appends the element (or chain of elements) that reproduces the
// figure to the slot of ReceivingSurface, on that surface's write layer.
// They push no undo record and draw nothing.
//
// Every constructor returns true when it appended its element(s). It
// returns false and appends nothing when ReceivingSurface is not a work
// surface (1..4), when the store is not allocated, or when the slot has no
// room for all of its elements; the last case also counts in
// RefusedElements, which the caller of an explosion reads to tell the user.
#include "model/element_store.h"

#include <cstdint>

namespace freedata {

struct ConstructorState {
  // Set by the parts box while it places a part as Free Mode figures:
  // horizontal and vertical lines then stay kind 2.
  bool KeepLineKind = false;
  // Set while the detail panel of a placed symbol runs the block-to-free
  // conversion: lines and dots get Param2 = 1, arcs Param5 = 360.
  bool ExplodeFlag = false;
  // Elements refused because the slot was full, since the caller last
  // cleared it.
  int RefusedElements = 0;
};

inline ConstructorState Constructors;

bool AddFreeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t lineStyle, int32_t color, int width);
bool AddFreeTriangleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t color,
                         int width);
bool AddFreeQuadFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                     int32_t color, int width);
bool AddFreeQuadFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                       int32_t y4, int32_t fillColor, int32_t lineColor, int width);
bool AddFreeRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int width);
// A closed chain of the first n (1..7) points of `pts` (x1, y1 .. x7, y7):
// n + 1 vertices, the last repeating the first; kind 113 when filled.
bool AddFreePolygon(const int32_t pts[14], int32_t lineColor, int32_t fillColor, int width, int filled, int n);
bool AddFreeRectangleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
bool AddFreeRectangleFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColor, int32_t lineColor,
                            int width);
bool AddFreeRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry, int32_t color,
                      int width);
bool AddFreeRoundRectFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry, int32_t color);
bool AddFreeRoundRectFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry,
                            int32_t fillColor, int32_t lineColor, int width);
bool AddFreeCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int width);
bool AddFreeCircleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
bool AddFreeCircleFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColor, int32_t lineColor,
                         int width);
bool AddFreeEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int width);
bool AddFreeEllipseFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
bool AddFreeEllipseFillEx(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColor, int32_t lineColor,
                          int width);
bool AddFreePointFigure(int32_t x, int32_t y, int32_t a, int32_t shapeCode, int32_t size, int32_t color, int width);
bool AddFreeArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                int32_t color, int width);
bool AddFreeElementOfKind(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1, int32_t p2, int32_t p3,
                          int32_t p4, int32_t color, int32_t lineStyle, int width, int32_t p5, int kind);
bool AddFreePieFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                    int32_t color, int width);
bool AddFreeChordFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                      int32_t ye, int32_t color, int width);
// One block text character at (x, y), in the block text font of the
// receiving surface: a one-byte character in a 240 x 400 cell, a two-byte
// one (lead byte not 0) whole in the two cells it takes, 480 x 400.
bool AddFreeBlockChar(int32_t x, int32_t y, int32_t color, int character, int lead = 0);
bool AddFreeSymbolChar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p4, int32_t p3, int32_t p5,
                       int32_t font, int leadByte, int character);
// An open chain of the first n (1..9) points of `pts` (x1, y1 .. x9, y9).
bool AddFreeSpline(const int32_t pts[18], int32_t color, int width, int n);

}  // namespace freedata
