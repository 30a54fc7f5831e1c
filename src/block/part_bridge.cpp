#include "block/part_bridge.h"

#include "block/block_codes.h"

namespace block {

namespace {
struct Transform {
  int m11 = 1, m12 = 0, m21 = 1, m22 = 0, center = 60, shiftX = 0, shiftY = 0, originX = 0, originY = 0, mirror = 1;
};
Transform T;
int colorOverride = 0, widthOverride = 0;
int32_t mainSpec = 0, subSpec = -1;
bool unknown = false;
bool freePlacement = false;
std::string partName;
}  // namespace

void LoadCellTransform(int o, int f) {
  if (o < 0 || o > kLastOrientationCode) o = 0;
  if (f < 0 || f > kLastOffsetCode) f = 0;
  const Orientation& m = kOrientations[o];
  T.m11 = m.m11;
  T.m12 = m.m12;
  T.m21 = m.m21;
  T.m22 = m.m22;
  T.mirror = m.mirror;
  T.shiftX = kOffsets[f].dx;
  T.shiftY = kOffsets[f].dy;
}

void ResetCellTransform() {
  T.m11 = T.m21 = 1;
  T.m12 = T.m22 = 0;
  T.shiftX = T.shiftY = 0;
  T.mirror = 1;
}

void SetTransformOrigin(int x, int y) {
  T.originX = x;
  T.originY = y;
}
gdi::Point TransformOrigin() { return {T.originX, T.originY}; }
void SetTransformCenter(int c) { T.center = c; }
int TransformCenter() { return T.center; }
void SetCellOverrides(int c, int w) {
  colorOverride = c;
  widthOverride = w;
}
void SetLineSpecs(int32_t m, int32_t s) {
  mainSpec = m;
  subSpec = s;
}
int32_t MainSpec() { return mainSpec; }
int32_t SubSpec() { return subSpec; }

void DrawPartOn(int part, int /*target*/) {
  partName.clear();
  unknown = part <= 0 || part > 9944;
}

std::string LastPartName() { return partName; }
bool LastPartUnknown() { return unknown; }
void ClearUnknownPart() { unknown = false; }
void SetFreePlacement(bool on) { freePlacement = on; }

}  // namespace block
