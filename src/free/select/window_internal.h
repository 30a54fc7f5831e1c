#pragma once
// The frame's view of one element under a window test, handed to the arm
// of its kind (sheet units).
#include "free/select/select_internal.h"

namespace freeselect {

enum class Catch { No, Yes, PassOver };  // PassOver: not caught, and the common tail is skipped

struct WindowTest {
  int s = 1, i = 0;
  const Element* e = nullptr;
  int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;        // the element's test points
  int64_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;  // its box, which the arm may change
  int64_t WMinX = 0, WMaxX = 0, WMinY = 0, WMaxY = 0;
  Pt first, second;  // the window's corners as the caller set them
  // Line candidates of the crossing shape found by this call.
  bool foundVertical = false, foundHorizontal = false;

  bool Inside(int64_t px, int64_t py) const { return WMinX <= px && px <= WMaxX && WMinY <= py && py <= WMaxY; }
  bool StrictlyInside(int64_t px, int64_t py) const { return WMinX < px && px < WMaxX && WMinY < py && py < WMaxY; }
  bool Segment(const Pt& a, const Pt& b) const;
  bool BoxMissesWindow() const { return WMaxX < MinX || WMinX > MaxX || WMaxY < MinY || WMinY > MaxY; }
};

Catch WindowArm(WindowTest& w);
// Starts a new window selection for the arms' per-call caches.
void NewWindowPass();

}  // namespace freeselect
