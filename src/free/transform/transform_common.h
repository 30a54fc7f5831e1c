#pragma once
// What the selection transforms share: the element and group access of a
// surface, the one undo decision of a command, the group families indexed
// once per command, and small integer helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/element_store.h"
#include "model/group_table.h"
#include "model/vertex_chain.h"

namespace freetransform {

inline freedata::FreeDataElement& El(int s, int i) { return freedata::FreeDataStore.At(s, i); }
// The index just past the last element of surface s, never past the store.
int ElementEnd(int s);

// The number of vertices of the chain whose first vertex is at `first`,
// clamped to the elements that exist (a damaged count never runs past them).
int ChainLength(int s, int first);

// A table: a kind-3 element with rows and columns in word 4.
inline bool IsTable(const freedata::FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }

// Halves to even, and the saturation of a 64-bit result into a word. They
// run for every point a transform or a reader's turn moves: below 2^51 the
// sum with 1.5 * 2^52 rounds as std::nearbyint does, without a library call.
inline int64_t RoundHalfEven(double v) {
  constexpr double kShift = 6755399441055744.0, kExact = 2251799813685248.0;
  if (v > -kExact && v < kExact) return static_cast<int64_t>((v + kShift) - kShift);
  if (!(v == v)) return 0;
  return static_cast<int64_t>(std::nearbyint(std::clamp(v, -9.0e18, 9.0e18)));
}
inline int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A group box turned by a quarter stands upright again: corners in order,
// the corner mark at the top right.
inline void MakeBoxUpright(freedata::TPdata& p) {
  const int x1 = std::min(p.MinX, p.MaxX), x2 = std::max(p.MinX, p.MaxX);
  const int y1 = std::min(p.MinY, p.MaxY), y2 = std::max(p.MinY, p.MaxY);
  p.MinX = x1;
  p.MinY = y1;
  p.MaxX = x2;
  p.MaxY = y2;
  p.CornerX = x2;
  p.CornerY = y1;
}

// Brings an angle into 0 .. 359: 360 added once when below 0, then taken
// away once when above 359.
int32_t NormaliseAngle(int64_t a);

// The groups of one surface, read once per command: which group numbers
// are selected, and for each outermost number the groups nested in it.
class GroupFamilies {
 public:
  explicit GroupFamilies(int s);
  const std::vector<int>& Selected() const { return selected_; }
  // The groups h != g whose chain ends in the own number of g.
  std::vector<int> NestedIn(int g) const;
  // The outermost group of an element's group number, 0 when it has none
  // (the chain of that group is empty).
  int Governing(int groupNo) const;

 private:
  int s_;
  std::vector<int> selected_;
  std::vector<std::vector<int>> byLast_;  // by the number the chain ends in
};

// The undo records of one command: per-element pairs while the selection is
// small, one snapshot pair from the threshold on. The form is chosen once,
// from the count the command made and the records it would need; a form
// the undo store cannot hold falls back to the snapshot pair.
class CommandUndo {
 public:
  // count: acting elements (a chain counts once); records: what the
  // per-element form would push. suspended: no records at all.
  CommandUndo(int s, int count, int records, bool suspended = false);
  bool Large() const { return large_; }
  bool PerElement() const { return perElement_; }
  void Before();  // the snapshot before any change (large form)
  void ElementBefore(int i);
  void ElementBefore(int i, const freedata::FreeDataElement& copy);
  void ElementAfter(int i);  // the element as it is now, state 0
  void GroupBefore(int g);
  void GroupAfter(int g);
  // The snapshot after the change (large form), then the end of the step:
  // the group id advances and Undo is enabled when anything was recorded.
  void Finish();

 private:
  int s_;
  int top_;
  bool large_ = false, perElement_ = false, suspended_ = false, finished_ = false;
};

}  // namespace freetransform
