#include "free/transform/draw_order.h"

#include <vector>

#include "free/edit/edit_common.h"
#include "free/transform/transform_common.h"
#include "free/transform/transform_draw.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/vertex_chain.h"

namespace freetransform {
namespace {

constexpr int kMostTaken = 20;

// The rows a taken figure occupies: a chain its vertices, a closed-region
// fill its run, anything else itself.
int Rows(int s, int first) {
  const freedata::FreeDataElement& e = El(s, first);
  if (freedata::IsVertexChainKind(e.Kind)) return ChainLength(s, first);
  if (e.Kind == 180) return freeedit::FillRunEnd(s, first) - first;
  return 1;
}

}  // namespace

bool SwapDrawOrder(int s) {
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return false;
  const int end = ElementEnd(s);
  std::vector<int> taken;
  int moved = 0;
  for (int i = 1; i < end && static_cast<int>(taken.size()) < kMostTaken;) {
    const freedata::FreeDataElement& e = El(s, i);
    const int rows = freedata::IsVertexChainKind(e.Kind) && e.Param1 != 1 ? 1 : Rows(s, i);
    if (!(freedata::IsVertexChainKind(e.Kind) && e.Param1 != 1) && e.State == 1 && e.GroupNo <= 0) taken.push_back(i);
    i += freedata::IsVertexChainKind(e.Kind) && e.Param1 == 1 ? rows : 1;
  }
  if (taken.size() < 2) return false;
  for (size_t t = 0; t + 1 < taken.size(); ++t) moved += Rows(s, taken[t]);
  // Room for every copy and both records of every moved row, or nothing moves.
  if (!freeedit::RoomFor(s, moved)) {
    freeedit::ReportElementLimit();
    return false;
  }
  // Records that the history cannot hold refuse the command the same way.
  if (!undo::ReserveUndo(2 * moved)) return false;
  const bool recorded = true;
  int& count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
  for (size_t t = 0; t + 1 < taken.size(); ++t) {
    const int first = taken[t];
    const int rows = Rows(s, first);
    const int newFirst = count;
    const bool fill = El(s, first).Kind == 180;
    for (int v = 0; v < rows; ++v) {
      const int from = first + v;
      if (recorded) undo::PushElement(undo::OpElementDeleted, s, from);
      El(s, count) = El(s, from);
      count += 1;
      El(s, from).State = static_cast<int8_t>(-1);  // 255: deleted
      if (fill && v == 0) El(s, newFirst).Param5 = rows;
      // A fill's run is added back by its head: one added record for the run.
      if (recorded && (!fill || v == rows - 1)) {
        freedata::FreeDataElement copy = El(s, fill ? newFirst : count - 1);
        copy.State = 0;
        undo::PushElementCopy(undo::OpElementAdded, s, fill ? newFirst : count - 1, copy);
      }
    }
    DrawElement(s, newFirst, 1, 1);
    OverviewElement(s, newFirst, 1);
    sheets::Doc(s).Modified = true;
  }
  if (recorded) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  return true;
}

}  // namespace freetransform
