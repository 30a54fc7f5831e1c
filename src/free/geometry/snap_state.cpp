/*
 * Rejects an out-of-range mode before any write, so the mode and both flags change together.
 */
#include "free/geometry/snap_state.h"

namespace freegeom {

bool ApplySnapMode(int mode) {
  if (mode < 0 || mode > 6) return false;
  Snap.SnapMode = mode;
  Snap.GridSnapOn = mode == 1 ? 1 : 0;
  Snap.ObjectSnapOn = mode >= 2 ? 1 : 0;
  return true;
}

}  // namespace freegeom
