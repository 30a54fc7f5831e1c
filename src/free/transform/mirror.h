#pragma once
// Mirroring the selection of a sheet window about the centre line of its
// bounding box, and the flips of a door or window fitting about its wall.
#include <cstdint>

namespace freetransform {

// Mode 0 left for right, mode 1 top for bottom; surface 1 .. 4.
void MirrorSelection(int s, int mode);

// Mode 0 mirrors the last dropped fitting across the wall it was snapped
// to (inside out), mode 1 across the wall's normal through the snap point
// (left and right).
void FlipInsideOut(int s, int mode);

// The mirror image of Q about the line through P1 and P2, and about the
// line through C perpendicular to P1 P2 (feet rounded halves to even).
int32_t ReflectPointX(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy);
int32_t ReflectPointY(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy);
int32_t ReflectPointXAcrossNormal(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy, int32_t cx,
                                  int32_t cy);
int32_t ReflectPointYAcrossNormal(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t qx, int32_t qy, int32_t cx,
                                  int32_t cy);

}  // namespace freetransform
