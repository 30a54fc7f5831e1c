#pragma once
// The state of the dimension tool while a dimension is placed (owner: the
// dimension tool). The snap search and the rubber band read and write it
// too; the tool code, the input step and the band's free point and anchor
// are Free Mode input's (FreeToolCode, Free.InputStep, Free.Feedback).
#include <array>
#include <cstdint>

namespace freedims {

struct Point64 {
  int64_t x = 0, y = 0;
};

// World box of the object a measured point was snapped to (the point itself
// when nothing was).
struct ObjectExtent {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DimensionToolState {
  int DimensionPass = 0;  // 1 from the first click; 2 after a series has stored one
  Point64 P1, P2, P3;     // first and second measured point (knee for 79), placing point
  int64_t ChainAnchor = 0;
  // The snap search's results.
  uint8_t DimensionSnapFound = 0;
  std::array<ObjectExtent, 2> Extent{};  // first and second measured point
  int64_t SnappedCircleDiameter = 0;     // sheet units
  double MeasuredAngle = 0;              // radians, aligned dimensions
  // Window positions of the measured points of an aligned dimension.
  Point64 W1, W2;
  // What the band computed last: the extension starts (y for horizontal, x
  // for vertical dimensions) and the text point of an aligned one.
  std::array<int64_t, 2> ExtensionStart{};
  Point64 TextPoint;
};

inline DimensionToolState DimTool;

}  // namespace freedims
