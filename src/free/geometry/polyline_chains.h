#pragma once
// Orthogonal polylines (and the filled and hatched chains drawn with them)
// whose right-angle turns are rounded by quarter circles of the chain's
// corner radius, with arrowheads at the ends: on a sheet window with the
// chain's dash kind, or turned about a centre on a sheet window, the
// printer, the print preview or the metafile.
#include <cstdint>

namespace freegeom {

// The device of a turned chain: a code set of its own (7 here is the print
// preview). Other values map like sheet windows and draw nothing.
enum class ChainDevice : int {
  Surface1 = 1,
  Surface2 = 2,
  Surface3 = 3,
  Surface4 = 4,
  Printer = 6,
  PrintPreview = 7,
  Metafile = 20,
};

// How the metafile writer places a turned chain: every point, after the
// turn, becomes ((x - MinX) * Percent div 100, (y - MinY) * Percent div 100),
// MinX and MinY being the selection box's top-left.
struct MetafileChainPlacement {
  int32_t MinX = 0, MinY = 0;
  int Percent = 100;  // MetafileChainPercent
};
inline MetafileChainPlacement MetafileChain;

// Chain whose first vertex is element `element` of `surface`, on that
// sheet window, in pixels. Draws nothing unless that element is vertex 1.
void DrawPolylineChain(int surface, int element);
// The same outline turned by `angle` degrees about (cx, cy) (sheet units;
// relative to the print range's origin on the printer and the preview),
// always with the canvas pen. `surface` is the element's slot.
// `radius` in place of the corner radius of vertex 1's word 6 (sheet
// units) when it is not kOwnCornerRadius: the hatched chains keep their
// hatch code there.
inline constexpr int32_t kOwnCornerRadius = INT32_MIN;
void DrawRotatedPolylineChain(ChainDevice device, int surface, int element, int angle, int32_t cx, int32_t cy,
                              int32_t radius = kOwnCornerRadius);

}  // namespace freegeom
