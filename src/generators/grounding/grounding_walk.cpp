// The grounding run over the block grid of the current sheet, the eraser
// and the joins of a new wire to the wires drawn before it.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "free/select/select_hooks.h"
#include "generators/grounding/grounding.h"
#include "generators/grounding/grounding_elements.h"
#include "generators/grounding/grounding_run.h"
#include "block/grounding_routers.h"
#include "model/undo_copies.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "platform/sjis.h"
#include "undo/undo_snapshot.h"

namespace generators {

using grounding::Count;
using grounding::El;
using grounding::IsMarkedLine;

namespace grounding {
namespace {

// The insertions of the run going on: the column and which part levels
// were locked (their parts stay where they are).
struct Insertion {
  int column;
  std::array<bool, 4> locked;
};
std::vector<Insertion>* RunInsertions = nullptr;

// The wires the joins of a run look for, so that each join need not read
// the whole sheet: the live plain lines of the equipment or neutral style
// at the run's start, and every element appended since.
struct RunWires {
  std::vector<int> atStart;
  int firstNew = 1;
};
const RunWires* RunWireIndex = nullptr;

// Calls visit(i) for the elements 1..last a join may take, in index order,
// until visit returns true.
template <class Visit>
void ForEachJoinCandidate(int last, Visit&& visit) {
  if (!RunWireIndex) {
    for (int i = 1; i <= last; ++i)
      if (visit(i)) return;
    return;
  }
  for (int i : RunWireIndex->atStart) {
    if (i > last) return;
    if (visit(i)) return;
  }
  for (int i = RunWireIndex->firstNew; i <= last; ++i)
    if (visit(i)) return;
}

}  // namespace

void InsertColumn(int column, int fromPixel, int surface) {
  if (!GroundingWindows.InsertBlockColumn) return;
  Insertion ins{column, {}};
  for (int l = 0; l < 4; ++l) ins.locked[static_cast<size_t>(l)] = block::BlockMode.BlockLevelLocked[l] != 0;
  // The insertion's records join the undo step of the drawing around it.
  const int group = undo::UndoStore.UndoGroupId;
  GroundingWindows.InsertBlockColumn(column, fromPixel, surface);
  if (undo::UndoStore.UndoGroupId > group) undo::UndoStore.UndoGroupId = group;
  // The elements the insertion moved stay selected: the wires drawn next
  // record their undo one by one again.
  freeedit::ClearSelection(surface);
  if (RunInsertions) RunInsertions->push_back(ins);
}

}  // namespace grounding

namespace {

constexpr int kLevels = block::PartLevelCount;

bool Between(int p, int a, int b) { return p >= a && p <= b; }
bool In(int p, std::initializer_list<int> list) {
  for (int v : list)
    if (p == v) return true;
  return false;
}

// The grid as the run found it (levels 0 to 3).
struct GridCopy {
  std::vector<block::BlockCell> cells;  // [level][column][row]
  block::BlockExtent extent;
  block::BlockCell At(int level, int c, int r) const {
    if (level < 0 || level >= kLevels || !block::ValidCell(c, r)) return {};
    return cells[(static_cast<size_t>(level) * block::kColumns + static_cast<size_t>(c)) * block::kRows +
                 static_cast<size_t>(r)];
  }
  int Part(int level, int c, int r) const { return At(level, c, r).Part; }
};

GridCopy CopyGrid(int s) {
  GridCopy g;
  g.cells.resize(static_cast<size_t>(kLevels) * block::kColumns * block::kRows);
  for (int l = 0; l < kLevels; ++l)
    for (int c = 0; c < block::kColumns; ++c)
      for (int r = 0; r < block::kRows; ++r)
        g.cells[(static_cast<size_t>(l) * block::kColumns + static_cast<size_t>(c)) * block::kRows +
                static_cast<size_t>(r)] = block::BlockGrid().Cell(s, l, c, r);
  g.extent = block::UsedExtent(s);
  return g;
}

// Another part level of the cell holds a part, or (from column 2 on) the
// cell left or right on the same level does.
bool Crowded(const GridCopy& g, int level, int c, int r) {
  for (int l = 0; l < kLevels; ++l)
    if (l != level && g.Part(l, c, r)) return true;
  return c > 1 && (g.Part(level, c - 1, r) || g.Part(level, c + 1, r));
}

bool IsTransformerPart(int p) {
  return Between(p, 81, 88) || Between(p, 97, 104) || Between(p, 129, 134) || Between(p, 145, 160) ||
         Between(p, 825, 829);
}

bool UnderTransformer(const GridCopy& g, int level, int c, int r) {
  if (r <= 5) return false;
  for (int k = 2; k <= 5; ++k)
    if (IsTransformerPart(g.Part(level, c, r - k))) return true;
  return false;
}

void SetVariant(int v) { Grounding.GroundingRouterVariant = v; }

// First walk: the router of one device of the starting grid, at its
// current column c.
void RouteDevice(const GridCopy& g, int s, int level, int c0, int r, int c) {
  const block::BlockCell cell = g.At(level, c0, r);
  const int p = cell.Part;
  const bool option = sheets::Ctl.CableEndGroundOnReceivingSide;
  const int turn = cell.OrientationCode;
  auto switching = [&](int variant) {
    if (Crowded(g, level, c0, r)) return;
    SetVariant(variant);
    GroundSwitchingDevice(s, c, r);
  };
  if (In(p, {1, 33, 881})) return switching(3);
  if (In(p, {2, 4, 886})) return switching(1);
  if (In(p, {41, 809, 42, 810})) return switching(2);
  if (In(p, {3, 6, 17, 35, 887})) return GroundFusedSwitch(s, c, r);
  auto three = [&](int variant) {
    SetVariant(variant);
    GroundThreePhaseTransformer(s, c, r);
  };
  auto single = [&](int variant) {
    SetVariant(variant);
    GroundSinglePhaseTransformer(s, c, r);
  };
  if (In(p, {81, 84, 97, 100})) return three(1);
  if (In(p, {82, 83, 98, 99})) return three(2);
  if (p == 132) return three(4);
  if (p == 129) return three(5);
  if (In(p, {104, 133, 134, 145, 146, 148, 149, 825, 826, 828, 829})) return three(0);
  if (In(p, {85, 86, 87, 88, 147, 827})) return single(0);
  if (In(p, {101, 102, 103})) return single(6);
  if (p == 131) return single(3);
  if (In(p, {153, 833})) return GroundTransformerWinding(s, c, r, 1);
  if (In(p, {154, 834})) return GroundTransformerWinding(s, c, r, 2);
  if (In(p, {155, 835})) return GroundTransformerWinding(s, c, r, 3);
  if (In(p, {156, 836})) return GroundTransformerWinding(s, c, r, 4);
  if (In(p, {157, 837})) return GroundTransformerWinding(s, c, r, 5);
  if (In(p, {185, 186, 187, 188, 832, 913, 916})) {
    if (!option && turn == 2) GroundCableHead(s, c, r, 1);
    if (option && turn == 0) GroundCableHead(s, c, r, 4);
    return;
  }
  if (In(p, {189, 190, 191, 192, 840, 917, 918})) return GroundCableHead(s, c, r, option ? 5 : 2);
  if (In(p, {197, 914})) {
    if (!option && turn == 2) GroundCableHead(s, c, r, 2);
    if (option && turn == 0) GroundCableHead(s, c, r, 5);
    return;
  }
  if (In(p, {198, 915})) {
    if (!option && turn == 2) GroundCableHead(s, c, r, 3);
    if (option && turn == 0) GroundCableHead(s, c, r, 6);
    return;
  }
  if (In(p, {241, 245})) return GroundVtCircleSymbol(s, c, r);
  if (In(p, {249, 250, 251, 257, 258, 259, 817, 818, 911, 912})) return GroundVtWindingSymbol(s, c, r);
  if (In(p, {255, 263, 264, 266, 831})) return GroundGvt(s, c, r);
  if (Between(p, 273, 278) || In(p, {297, 298, 995, 996})) {
    if (!UnderTransformer(g, level, c0, r)) GroundCtCircleSymbol(s, c, r);
    return;
  }
  if (Between(p, 281, 284) || Between(p, 289, 292) || In(p, {819, 897, 898}) || Between(p, 889, 892)) {
    if (!UnderTransformer(g, level, c0, r)) GroundCtWindingSymbol(s, c, r);
    return;
  }
  if (In(p, {353, 356, 359})) return GroundVctWithMeter(s, c, r);
  if (In(p, {369, 370, 371, 1037})) return GroundVct(s, c, r);
  if (p == 372) return GroundVctVariant(s, c, r);
  if (Between(p, 401, 472)) return GroundZctSet(s, c, r, 0);
  if (Between(p, 8001, 8072)) return GroundZctSet(s, c, r, 1);
}

// The column a device of the starting grid stands in now, or -1 when it
// left the grid or its cell no longer holds it.
int CurrentColumn(const std::vector<grounding::Insertion>& ins, const GridCopy& g, int s, int level, int c0, int r) {
  int c = c0;
  for (const grounding::Insertion& i : ins)
    if (!i.locked[static_cast<size_t>(level)] && c >= i.column) ++c;
  if (c > block::LastBlockColumn) return -1;
  return block::BlockGrid().Cell(s, level, c, r).Part == g.Part(level, c0, r) ? c : -1;
}

void Repaint(int s) { block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth); }

int ReceivingSurface() {
  int& s = sheets::CurrentSurface();
  if (s < 1 || s > 4) s = 1;
  return s;
}

bool IsLegendLabel(int s, const freedata::FreeDataElement& e) {
  if (e.Kind != 51 || e.Param1 < 0 || e.Param1 > freedata::LastTextSlot || freedata::TextTable.text.empty())
    return false;
  const std::string& t = freedata::TextTable.At(e.Param1, s);
  return t == "EA" || t == "EB" || t == "ED";
}

}  // namespace

void DrawGroundingWires() {
  const int s = ReceivingSurface();
  if (!freedata::FreeDataStore.Allocated()) return;
  sheets::SheetView& view = sheets::View(s);
  view.OriginX = view.OriginY = 0;
  view.ScrollColumn = view.ScrollRow = 0;
  view.OriginFracX = view.OriginFracY = 0;
  view.HScrollPos = view.VScrollPos = 0;
  // Every new element records its own undo under the run's one group id
  // (the column insertions clear the selection anyway).
  freeedit::ClearSelection(s);
  const int top = undo::UndoStore.UndoTop;
  block::FindUsedBlockExtent(s);
  // The walk routes the grid as it found it: a device that a column
  // insertion moves is routed once, where it stands when its turn comes.
  const GridCopy g = CopyGrid(s);
  std::vector<grounding::Insertion> insertions;
  grounding::RunInsertions = &insertions;
  grounding::RunWires wires;
  for (int i = 1; i < Count(s); ++i) {
    const freedata::FreeDataElement& e = El(s, i);
    if (!e.Deleted() && e.Kind == 1 && (e.LineStyle == kEquipmentWire || e.LineStyle == kNeutralWire))
      wires.atStart.push_back(i);
  }
  wires.firstNew = std::max(Count(s), 1);
  grounding::RunWireIndex = &wires;
  const int lastLevel = std::min(g.extent.Level, kLevels - 1);
  const int lastColumn = std::min(g.extent.Column, block::LastBlockColumn);
  const int lastRow = std::min(g.extent.Row, block::LastBlockRow);
  auto walk = [&](const std::function<void(int level, int c0, int r, int c)>& visit) {
    for (int level = 0; level <= lastLevel; ++level)
      for (int c0 = 0; c0 <= lastColumn; ++c0)
        for (int r = 0; r <= lastRow; ++r) {
          if (!g.Part(level, c0, r)) continue;
          const int c = CurrentColumn(insertions, g, s, level, c0, r);
          if (c >= 0) visit(level, c0, r, c);
        }
  };
  walk([&](int level, int c0, int r, int c) { RouteDevice(g, s, level, c0, r, c); });
  walk([&](int level, int c0, int r, int c) {
    const int p = g.Part(level, c0, r);
    if (In(p, {161, 162, 163, 841, 1006, 1015})) GroundCapacitor(s, c, r, level);
    else if (In(p, {164, 165, 166, 842, 843, 1467})) GroundReactor(s, c, r);
  });
  grounding::RunInsertions = nullptr;
  grounding::RunWireIndex = nullptr;
  RefreshAddedCopies(top);
  undo::EndUndoGroup();
  if (undo::UndoStore.UndoTop != top) undo::EnableUndoUi();
  Repaint(s);
}

int EraseGroundingWires() {
  const int s = ReceivingSurface();
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return 0;
  freeedit::ClearSelection(s);
  // What goes: the marked elements whatever their kind, and the legend labels.
  std::vector<int> gone;
  for (int i = 1; i < Count(s); ++i) {
    const freedata::FreeDataElement& e = El(s, i);
    if (e.Deleted()) continue;
    const int style = e.LineStyle;
    if (style == kEquipmentWire || style == kNeutralWire || style == kLegendDrawing || style == kTransformerWire ||
        IsLegendLabel(s, e))
      gone.push_back(i);
  }
  if (!gone.empty()) {
    // One snapshot of the indexes: one undo brings every element back.
    for (int i : gone) El(s, i).State = 1;
    if (undo::ReserveUndo(1)) undo::PushSnapshot(undo::OpSnapDeletion, s, undo::kSnapIndexes, 1, nullptr);
    for (int i : gone) {
      freedata::FreeDataElement& e = El(s, i);
      if (e.Kind == 51) {
        freeinput::EraseElementArea(s, i);
        if (e.Param1 >= 0 && e.Param1 <= freedata::LastTextSlot && !freedata::TextTable.used.empty())
          freedata::TextTable.Used(e.Param1, s) = 0;
      }
      e.State = -1;
    }
    undo::EndUndoGroup();
    undo::EnableUndoUi();
    sheets::Doc(s).Modified = true;
  }
  Grounding.GroundingLegendDrawn[static_cast<size_t>(s)] = false;
  Repaint(s);
  if (freeselect::Hooks.SetStatusText) {
    const std::string text =
        sjis::FromUtf8("自動作図接地線の要素を") + std::to_string(gone.size()) + sjis::FromUtf8("個消去しました");
    freeselect::Hooks.SetStatusText(s, text);
  }
  return static_cast<int>(gone.size());
}

void StretchLineToMarkedLinesY(int a, int x) {
  const int s = sheets::CurrentSurface();
  grounding::ForEachJoinCandidate(Count(s) - 3, [&](int i) {
    const freedata::FreeDataElement& m = El(s, i);
    if (!IsMarkedLine(m) || m.X1 != x) return false;
    freedata::FreeDataElement& w = El(s, a);
    if (w.Y1 > m.Y2) w.Y1 = m.Y2;
    if (w.Y2 < m.Y1) w.Y2 = m.Y1;
    return true;
  });
  sheets::Doc(s).Modified = true;
}

void StretchLineToMarkedLinesX(int a, int y) {
  const int s = sheets::CurrentSurface();
  grounding::ForEachJoinCandidate(Count(s) - 3, [&](int i) {
    const freedata::FreeDataElement& m = El(s, i);
    if (!IsMarkedLine(m) || m.Y1 != y) return false;
    freedata::FreeDataElement& w = El(s, a);
    if (w.X1 > m.X2) w.X1 = m.X2;
    if (w.X2 < m.X1) w.X2 = m.X1;
    return true;
  });
  sheets::Doc(s).Modified = true;
}

void ExtendLineLeftToMarkedLine(int a, int y) {
  const int s = sheets::CurrentSurface();
  grounding::ForEachJoinCandidate(Count(s) - 2, [&](int i) {
    const freedata::FreeDataElement& m = El(s, i);
    freedata::FreeDataElement& w = El(s, a);
    if (!IsMarkedLine(m) || m.Y1 > y || y > m.Y2 || m.X1 >= w.X1) return false;
    w.X1 = m.X1;
    return true;
  });
  sheets::Doc(s).Modified = true;
}

void ExtendWireToMarkedLines(int a, int y) {
  const int s = sheets::CurrentSurface();
  const int ca = El(s, a).X1 / 1200;
  grounding::ForEachJoinCandidate(Count(s) - 3, [&](int i) {
    const freedata::FreeDataElement& m = El(s, i);
    if (m.Deleted() || m.Kind != 1 || m.Y1 != y) return false;
    const bool neutral = m.LineStyle == kNeutralWire;
    const bool vertical = IsMarkedLine(m) && m.X1 == m.X2;
    if (!neutral && !vertical) return false;
    // A part between the candidate and the wire's own column stands in the way.
    bool blocked = false;
    const int row = m.Y1 / 1200;
    for (int c = m.X1 / 1200 + 1; c < ca && !blocked; ++c) {
      const int p = grounding::PartAt(s, 0, c, row);
      blocked = p != 0 && p != 227 && p != 265 && p != 333;
    }
    if (blocked) return false;
    freedata::FreeDataElement& w = El(s, a);
    if (neutral) {
      if (w.X1 > m.X2) w.X1 = m.X2;
      if (w.X2 < m.X1) w.X2 = m.X1;
    } else if (w.X1 > m.X1) {
      w.X1 = m.X1;
    }
    return true;
  });
  sheets::Doc(s).Modified = true;
}

}  // namespace generators
