#pragma once
// The frame's view of one element under a click test, handed to the arm of
// its kind.
#include "free/select/hit_test.h"
#include "free/select/select_internal.h"

namespace freeselect {

struct Click {
  int s = 1, i = 0;
  const Element* e = nullptr;
  int64_t x = 0, y = 0;  // the click, window pixels
  int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  int zoom = 1;
  int64_t ox = 0, oy = 0;
  int picked = 0;  // the element that becomes CurrentElement on a hit

  int64_t PX(int64_t world) const { return (world - ox) / zoom; }
  int64_t PY(int64_t world) const { return (world - oy) / zoom; }
  bool NearPt(int64_t px, int64_t py, int64_t n = 4) const { return Near(x, y, px, py, n); }
};

// Arms of the kinds; each returns the DragMode it picks (0 none) and may
// set c.picked.
int ClickLinesAndBoxes(Click& c);   // 1 2 3 4 5 33 36 50 51 59 81 82 85 90 91 93 99 103 104 153 154 180
int ClickDimension(Click& c);       // 70 73 76 79
int ClickBezier(Click& c);          // 12 171
int ClickPolyline(Click& c);        // 6 7 109 113 157 170
int ClickFilledPolygon(Click& c);   // 107 108
int ClickSpline(Click& c);          // 8 158
int ClickCloud(Click& c);           // 9 159
int ClickCircle(Click& c);          // 10 34 98 110 111 155
int ClickEllipse(Click& c);         // 20 21 35 120 121 122 123 152 156
int ClickRotatedEllipse(Click& c);  // 27 41 165
int ClickArc(Click& c);             // 15 19 22 23 25 26 32 119 124 125 151 160 166 168
int ClickRotatedArc(Click& c);      // 24 28 29 167 169
int ClickPolygonShape(Click& c);    // 43 44 45 46 47 49
int ClickRotatedRect(Click& c);     // 39 40 63 64 105 106 163 164
int ClickSolid(Click& c);           // 42 53 54 60 61
int ClickRotatedPolygon(Click& c);  // 65 66 67 68 69

// The attached picture test of a shape (picture offset words 8 and 10 from
// the point (wx, wy) in sheet units): true and the picture state set on a
// hit. A picture that cannot be read is no hit.
bool ClickAttachedPicture(const Click& c, int64_t wx, int64_t wy, int slot);

}  // namespace freeselect
