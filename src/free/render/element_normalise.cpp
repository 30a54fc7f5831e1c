#include "free/render/element_normalise.h"

#include "free/geometry/geometry_helpers.h"
#include "free/render/walls.h"
#include "parts/target_pens.h"
#include "model/element_store.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace freerender {

void NormaliseElement(int s, int index, int count, bool read) {
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated() || !st.ValidIndex(index)) return;
  if (count <= 0) count = st.ElementCount[static_cast<size_t>(s)];
  count = std::min(count, st.MaxFreeData + 1);
  freedata::FreeDataElement& e = st.At(s, index);
  if (e.State < 0) return;
  switch (e.Kind) {
    case 21: e.Kind = 20; break;
    case 121: e.Kind = 120; break;
    case 15: case 25:
      if (std::llabs(int64_t{e.X2} - e.X1) < 100) e.LineStyle = (e.LineStyle / 10) * 10;
      break;
    case 2:
      if (e.Param1 != 0) {
        JoinWall(s, index, count);
        // A sheet just read joins every vertical wall in its own turn.
        if (!read) JoinWallsToNewWall(s, index, count);
      }
      break;
    case 6:
      if (e.Param1 == 1 && (e.Param3 == 16 || e.Param3 == 17)) {
        const int n = freedata::ChainRunLength(s, index, count);
        for (int k = 0; k < n; ++k) st.At(s, index + k).Kind = 7;
      }
      break;
    case 8: case 9: case 12:
      if (e.Param1 == 1 && e.Param3 == 1) {
        const int n = freedata::ChainRunLength(s, index, count);
        if (n < 3) e.Param3 = 0;
      }
      break;
    case 43:
      if (e.Param5 != 0) {
        // The angle is folded into the corners, about their centroid.
        const int32_t cx = static_cast<int32_t>((int64_t{e.X1} + e.X2 + e.Param1) / 3);
        const int32_t cy = static_cast<int32_t>((int64_t{e.Y1} + e.Y2 + e.Param2) / 3);
        const double t = e.Param5 * std::numbers::pi / 180;
        int32_t* xs[3] = {&e.X1, &e.X2, &e.Param1};
        int32_t* ys[3] = {&e.Y1, &e.Y2, &e.Param2};
        for (int k = 0; k < 3; ++k) {
          const int32_t x = *xs[k], y = *ys[k];
          *xs[k] = freegeom::RotatePointX(x, y, cx, cy, t);
          *ys[k] = freegeom::RotatePointY(x, y, cx, cy, t);
        }
        e.Param5 = 0;
      }
      break;
    case 4: case 104: case 106:
      // The corner ellipse of a rounded box is at most 10,000 units each way.
      e.Param1 = std::min(e.Param1, 10000);
      e.Param2 = std::min(e.Param2, 10000);
      break;
    case 59: case 99:
      if (e.Param3 < 100) e.Param3 += 100;
      break;
    case 119: case 124: case 125: case 151: case 160: case 166: case 167: case 168: case 169:
      if (e.Kind == 119 || e.Kind == 124) e.Kind = 151;
      else if (e.Kind == 125) e.Kind = 160;
      // Fill words of the older form: a basic colour number in the top digits.
      if (e.LineStyle > 0xFFFFFF && e.LineStyle != 20000000) {
        const int c = e.LineStyle / 10000000;
        if (c <= 15) e.LineStyle = c == 13 ? 0x808040 : parts::SetterIndexColour(c);  // this table's teal
        else if (c == 16) e.LineStyle = 20000000;
      }
      break;
    case 93:
      e.Param3 %= 360;
      if (e.Param3 < 0) e.Param3 += 360;
      break;
    case 51:
      // A fresh text gets its slot after the commit; only a text read
      // without one is retired.
      if (read && e.Param1 == 0) e.State = -1;
      break;
    default:
      break;
  }
}

void NormaliseSurface(int s) {
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated()) return;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  // One walk over the rows: the horizontal walls' ends are indexed and
  // every other element is set right, while the walls wait and are joined
  // after it, in element order. That joins as joining each in its turn
  // does: a join reads walls alone, and nothing but a join changes a wall.
  std::vector<int> walls;
  StartSheetWallJoins(s);
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.Get(s, i);
    OfferSheetWall(i, e);
    if (e.Kind != 2) {
      NormaliseElement(s, i, count, true);
    } else if (e.State >= 0 && e.Param1 != 0) {
      walls.push_back(i);
    }
  }
  for (const int i : walls) JoinWall(s, i, count);
  EndSheetWallJoins();
  ForgetSheetWallJoins(s);
}

}  // namespace freerender
