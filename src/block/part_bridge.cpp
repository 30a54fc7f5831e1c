/*
 * Passes the block engine's settings to the part drawing through the shared state in parts::Parts,
 * which the next part drawn picks up. A caller loads transform, origin and line specifications
 * first and then draws; the name and unknown-part flag are read back from the same state
 * afterwards.
 */
#include "block/part_bridge.h"

#include "block/block_codes.h"
#include "model/block_grid.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"

namespace block {

namespace {
parts::TransformRecord& T() { return parts::Parts.PartTransform; }
}  // namespace

// Both codes index fixed tables, so they are brought into range before use.
void LoadCellTransform(int o, int f) {
  // A damaged code draws as code 0, not with the transform of the cell before.
  if (o < 0 || o > kLastOrientationCode) o = 0;
  if (f < 0 || f > kLastOffsetCode) f = 0;
  T().SetOrientation(o);
  T().SetOffset(f);
}

void ResetCellTransform() { T().ResetTurn(); }

void SetTransformOrigin(int x, int y) {
  T().OriginX = x;
  T().OriginY = y;
}
gdi::Point TransformOrigin() { return {T().OriginX, T().OriginY}; }
void SetTransformCenter(int c) { T().Centre = c; }
int TransformCenter() { return T().Centre; }
void SetCellOverrides(int c, int w) {
  parts::Parts.CellColorOverride = c;
  parts::Parts.CellWidthOverride = w;
}
void SetLineSpecs(int32_t m, int32_t s) {
  parts::Parts.MainLineSpec = m;
  parts::Parts.SubLineSpec = s;
}
int32_t MainSpec() { return parts::Parts.MainLineSpec; }
int32_t SubSpec() { return parts::Parts.SubLineSpec; }

void DrawPartOn(int part, int target) { parts::DrawPart(part, target); }

// The cell record at level PartLevelCount holds no part here: its OffsetCode is read as the colour
// override and its OrientationCode as the width override.
void DrawCellPartOn(int s, int column, int row, int part, int target) {
  const BlockCell& over = BlockGrid().Cell(s, PartLevelCount, column, row);
  // A part that fails mid-drawing (a printer error) leaves no override for
  // whatever draws next.
  struct Clear {
    // Resets to 0 rather than to earlier values, so overrides set by a caller do not outlast this
    // call.
    ~Clear() { SetCellOverrides(0, 0); }
  } clear;
  SetCellOverrides(over.OffsetCode, over.OrientationCode);
  DrawPartOn(part, target);
}

std::string LastPartName() { return parts::Parts.PartName; }
bool LastPartUnknown() { return parts::Parts.UnknownPart; }
void ClearUnknownPart() { parts::Parts.UnknownPart = false; }
void SetFreePlacement(bool on) { parts::Parts.FreePlacement = on; }
void SetRegionGhost(bool on) { parts::BlockTool.RegionGhostFlag = on; }

}  // namespace block
