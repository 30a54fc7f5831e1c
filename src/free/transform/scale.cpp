#include "free/transform/scale.h"

#include <limits>
#include <vector>

#include "free/edit/edit_common.h"
#include "free/edit/groups.h"
#include "free/edit/wall_joins.h"
#include "free/transform/transform_common.h"
#include "free/transform/transform_draw.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"
#include "platform/message_box.h"

namespace freetransform {
namespace {

using freedata::FreeDataElement;

bool Scaled(const FreeDataElement& e) { return e.State >= 1 && e.State != 10 && !IsTable(e); }

// The element scaled about its first corner, in 64 bits; false when a
// result does not fit a word.
class Scaler {
 public:
  Scaler(int64_t n, int64_t d) : n_(n), d_(d) {}
  bool Apply(FreeDataElement& e) const {
    ok_ = true;
    const int64_t ax = e.X1, ay = e.Y1;
    const int32_t keep3 = e.Y2;
    e.X2 = X(e.X2, ax);
    e.Y2 = X(e.Y2, ay);
    switch (e.Kind) {
      case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 37: case 38: case 107: case 108:
      case 119: case 124: case 125: case 151: case 160: case 166: case 168:
        e.Param1 = X(e.Param1, ax);
        e.Param2 = X(e.Param2, ay);
        e.Param3 = X(e.Param3, ax);
        e.Param4 = X(e.Param4, ay);
        break;
      case 42: case 43: case 44: case 45: case 48: case 49: case 53: case 60: case 65: case 68: case 69: case 70:
      case 73: case 76:
        e.Param1 = X(e.Param1, ax);
        e.Param2 = X(e.Param2, ay);
        break;
      case 79:
        e.Y2 = keep3;  // the measured value, not a coordinate
        e.Param1 = X(e.Param1, ax);
        e.Param2 = X(e.Param2, ay);
        e.Param3 = Fit(static_cast<int64_t>(e.Param1) - 1200);
        break;
      case 46: case 66:
        e.Param1 = e.X2;
        e.Param2 = X(e.Param2, ay);
        break;
      case 54: case 61:
        e.Param2 = X(e.Param2, ay);
        break;
      case 82:
        e.Param2 = Fit(static_cast<int64_t>(e.Param2) / 10 * n_ / d_ * 10 + e.Param2 % 10);
        break;
      case 5:
        e.Param4 = Fit(static_cast<int64_t>(e.Param4) * n_ / d_);
        break;
      default:
        break;
    }
    return ok_;
  }

 private:
  int32_t X(int64_t p, int64_t a) const { return Fit(a + (p - a) * n_ / d_); }
  int32_t Fit(int64_t v) const {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      ok_ = false;
      return 0;
    }
    return static_cast<int32_t>(v);
  }
  int64_t n_, d_;
  mutable bool ok_ = true;
};

}  // namespace

bool ScaleSelection(int numerator, int denominator) {
  const int w = sheets::CurrentSurface();
  if (w < 1 || w > 4 || !freedata::FreeDataStore.Allocated() || numerator < 1 || denominator < 1) return false;
  const int end = ElementEnd(w);
  const Scaler scale(numerator, denominator);

  // Every result is worked out first: a ratio that would overflow a word
  // changes nothing. The members of the selected groups are selected once
  // the groups come apart, so they are checked too.
  const GroupFamilies fam(w);
  std::vector<char> inSelectedGroup(freedata::GroupLimit, 0);
  for (int g : fam.Selected()) inSelectedGroup[static_cast<size_t>(g)] = 1;
  int count = 0, scaled = 0;
  for (int i = 1; i < end; ++i) {
    const FreeDataElement& e = El(w, i);
    const bool member = e.GroupNo > 0 && e.GroupNo < freedata::GroupLimit && e.State != 10 && !IsTable(e) &&
                        inSelectedGroup[static_cast<size_t>(e.GroupNo)];
    if (!Scaled(e) && !member) continue;
    FreeDataElement trial = e;
    if (!scale.Apply(trial)) {
      plat::Beep();
      return false;
    }
    ++scaled;
    if (!freedata::IsVertexChainKind(e.Kind) || e.Param1 == 1) ++count;
  }
  const int ungroupRecords = static_cast<int>(fam.Selected().size());
  CommandUndo rec(w, count, 2 * scaled + ungroupRecords);
  rec.Before();
  // The selected groups come apart by one level inside this undo step.
  freeedit::UngroupSelection(w, false);
  for (int i = 1; i < end; ++i) {
    FreeDataElement& e = El(w, i);
    if (!Scaled(e)) continue;
    rec.ElementBefore(i);
    scale.Apply(e);
    rec.ElementAfter(i);
  }
  rec.Finish();
  // Scaled walls meet the walls they now come near; the windows are painted below.
  freeedit::JoinWallsAfterEdit(w);
  for (int s = 1; s <= 4; ++s) {
    if (s != w && !sheets::ShowsSameDrawing(s, w)) continue;
    sheets::CurrentSurface() = s;
    RepaintWindow(s);
    sheets::Doc(s).Modified = true;
    sheets::CurrentSurface() = w;
  }
  sheets::Doc(w).Modified = true;
  return true;
}

}  // namespace freetransform
