// The plain arrow key: the selection moves by one screen pixel, with the
// boxes of its groups and the contents of its tables; and the undo run that
// all arrow keys share.
#include <string>
#include <vector>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/arrange/arrange_common.h"
#include "free/arrange/arrow_keys.h"
#include "model/operation_keeper.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/edit/wall_joins.h"
#include "free/select/describe.h"
#include "free/select/window_select.h"
#include "model/command_state.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/vertex_chain.h"
#include "undo/undo_snapshot.h"

namespace freearrange {

namespace {

using freeinput::Free;

bool IsContentsTable(const FreeDataElement& e) { return freeedit::IsTable(e) && e.Param3 % 10 == 1; }

// The run's records are still the newest of the history (a sheet switch
// empties it; another command may have pushed its own since).
bool RunOnTop(const ArrowKeyRun& r) {
  undo::History& h = undo::UndoStore;
  return h.UndoTop > 1 && h.UndoTop - 1 <= h.Capacity() && h.Record(h.UndoTop - 1).GroupId == r.GroupId;
}

// The records after the change of what the run recorded before it; none
// when the records before it are gone or buried (undo then takes the
// change back from them alone).
void PushAfter(const ArrowKeyRun& r) {
  if (!RunOnTop(r)) return;
  if (r.Element > 0) {
    FreeDataElement copy = El(r.Surface, r.Element);
    copy.State = 0;
    undo::PushElementCopy(undo::OpElementAfter, r.Surface, r.Element, copy, r.GroupId);
  } else if (r.SnapshotKind >= 0) {
    undo::PushSnapshot(undo::OpSnapAfter, r.Surface, r.SnapshotKind, 1, nullptr, r.GroupId);
  }
}

bool PushBefore(int s, int element, int snapshotKind, int32_t group) {
  if (element > 0) return undo::PushElement(undo::OpElementBefore, s, element, group);
  return undo::PushSnapshot(undo::OpSnapBefore, s, snapshotKind, 1, nullptr, group);
}

}  // namespace

// Records what the key-down is about to change (element, or the selection
// as a snapshot of that kind), once per run; a key-down that changes
// something else than the run recorded so far closes that record first, in
// the same undo group. False when nothing can be recorded: the key-down
// then changes nothing.
bool RecordArrowKeyChange(int s, int element, int snapshotKind) {
  if (Run.Open && Run.Surface != s) CloseArrowKeyRun();
  if (Run.Open) {
    if (Run.Element == element && Run.SnapshotKind == snapshotKind) return true;
    if (!undo::ReserveUndo(3)) return false;
    PushAfter(Run);
    Run.Element = 0;
    Run.SnapshotKind = -1;
    if (!PushBefore(s, element, snapshotKind, Run.GroupId)) return false;
    Run.Element = element;
    Run.SnapshotKind = element > 0 ? -1 : snapshotKind;
    return true;
  }
  if (!undo::ReserveUndo(2)) return false;
  const int32_t group = undo::UndoStore.UndoGroupId;
  if (!PushBefore(s, element, snapshotKind, group)) return false;
  Run = ArrowKeyRun{true, s, group, element, element > 0 ? -1 : snapshotKind};
  undo::EndUndoGroup();
  undo::EnableUndoUi();
  return true;
}

void CloseArrowKeyRun() {
  if (Run.Open && CommandSurface(Run.Surface)) PushAfter(Run);
  Run = ArrowKeyRun{};
  Free.NudgePending = false;
  Free.EndNudgePending = false;
  Free.NudgeUndoKind = 0;
}

void RegisterArrowKeyRun() {
  keeper::Operation op;
  op.Name = "arrow-key-run";
  op.On = [] { return Run.Open; };
  op.Window = [] { return Run.Surface; };
  op.End = [](keeper::Command, int) { CloseArrowKeyRun(); };
  op.EndedBy = keeper::EveryCommand;
  op.Order = keeper::Stage::Typed;
  keeper::Register(std::move(op));
}

// The element the arrow keys act on when one is selected: the picked one,
// or else the selected one (a chain at its first vertex); 0 when none.
int ArrowKeyElement(int s) {
  const int n = ScanEnd(s);
  const int e = freeedit::Edit.LastPickedElement;
  if (e >= 1 && e < n && Selected(El(s, e))) return e;
  if (Free.SelectedCount != 1) return 0;
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& x = El(s, i);
    if (!Selected(x)) continue;
    if (freedata::IsVertexChainKind(x.Kind) && x.Param1 > 1) return std::max(1, i - x.Param1 + 1);
    return i;
  }
  return 0;
}

namespace {

// The words of an element beyond its two corners that move with it.
void MoveKindWords(FreeDataElement& e, int64_t dx, int64_t dy) {
  switch (e.Kind) {
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 37: case 38: case 107: case 108:
    case 119: case 124: case 125: case 151: case 160: case 166: case 168:
    case 79:
      AddTo(e.Param1, dx), AddTo(e.Param3, dx);
      AddTo(e.Param2, dy);
      if (e.Kind != 79) AddTo(e.Param4, dy);
      break;
    case 24: case 28: case 29: case 167: case 169:
      AddTo(e.Param3, dx), AddTo(e.Param4, dy);
      break;
    case 42: case 43: case 44: case 45: case 49: case 60: case 65: case 68: case 69: case 70: case 73:
    // The hexagons and cuboids: word 4 is an x of the outline, word 5 a y.
    case 46: case 54: case 61: case 66:
      AddTo(e.Param1, dx), AddTo(e.Param2, dy);
      break;
    case 76:
      AddTo(e.Param1, dx), AddTo(e.Param5, dx);
      AddTo(e.Param2, dy), AddTo(e.LineStyle, dy);
      break;
    default:
      break;
  }
}

// One element that is not a vertex or a closed-region record.
void MovePlain(FreeDataElement& e, int64_t dx, int64_t dy) {
  AddTo(e.X1, dx), AddTo(e.Y1, dy);
  AddTo(e.X2, dx);
  if (e.Kind != 79) AddTo(e.Y2, dy);  // y2 of this dimension is its value
  MoveKindWords(e, dx, dy);
}

// A closed-region fill with the records of its run: every point pair of
// two non-zero words.
void MoveFill(int s, int head, int64_t dx, int64_t dy) {
  const int end = freeedit::FillRunEnd(s, head);
  for (int r = head; r < end; ++r) {
    FreeDataElement& e = El(s, r);
    for (int p = 0; p < 4; ++p) {
      int32_t& x = e.Word(2 * p);
      int32_t& y = e.Word(2 * p + 1);
      if (x != 0 && y != 0) AddTo(x, dx), AddTo(y, dy);
    }
  }
}

// A vertex: its point; the first vertex also the extra point its chain's
// third vertex may hold.
void MoveVertex(int s, int i, int n, int64_t dx, int64_t dy) {
  FreeDataElement& e = El(s, i);
  AddTo(e.X1, dx), AddTo(e.Y1, dy);
  if (e.Param1 == 1 && e.Param2 >= 3 && i + 2 < n) {
    FreeDataElement& third = El(s, i + 2);
    if (third.Kind == e.Kind && third.Param1 == 3 && third.Param3 == 2) AddTo(third.X2, dx), AddTo(third.Y2, dy);
  }
}

void MoveBox(freedata::TPdata& t, int64_t dx, int64_t dy) {
  t.MinX = Clamp32(int64_t{t.MinX} + dx), t.MaxX = Clamp32(int64_t{t.MaxX} + dx), t.CornerX = Clamp32(int64_t{t.CornerX} + dx);
  t.MinY = Clamp32(int64_t{t.MinY} + dy), t.MaxY = Clamp32(int64_t{t.MaxY} + dy), t.CornerY = Clamp32(int64_t{t.CornerY} + dy);
}

// A number of three digits at the start (or, with fromEnd, the end) of a chain text; -1 otherwise.
int ChainNumber(const std::string& chain, bool fromEnd) {
  if (chain.size() < 3) return -1;
  const size_t at = fromEnd ? chain.size() - 3 : 0;
  int v = 0;
  for (size_t k = at; k < at + 3; ++k) {
    if (chain[k] < '0' || chain[k] > '9') return -1;
    v = v * 10 + (chain[k] - '0');
  }
  return v;
}

// The selected groups and the groups nested in them move; their corner
// marks go off. Returns the first 50 moved groups, whose marks come back
// at the end. The nesting is looked up once per call.
std::vector<int> MoveSelectedGroups(int s, int64_t dx, int64_t dy) {
  std::vector<int> listed;
  freedata::Groups& table = freedata::GroupTable;
  if (!table.Allocated()) return listed;
  std::vector<std::vector<int>> nested;
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    freedata::TPdata& t = table.At(g, s);
    if (t.State != 1) continue;
    if (nested.empty()) {
      nested.resize(1000);
      for (int h = 1; h < freedata::GroupLimit; ++h) {
        const std::string& c = table.At(h, s).Chain;
        if (c.size() < 6) continue;
        const int outer = ChainNumber(c, true);
        if (outer >= 0) nested[static_cast<size_t>(outer)].push_back(h);
      }
    }
    freeedit::DrawBoxCornerMarks(s, t.MinX, t.MinY, t.MaxX, t.MaxY, t.CornerX, t.CornerY);
    if (listed.size() < 50) listed.push_back(g);
    MoveBox(t, dx, dy);
    const int own = ChainNumber(t.Chain, false);
    if (own < 0) continue;
    for (int h : nested[static_cast<size_t>(own)])
      if (h != g) MoveBox(table.At(h, s), dx, dy);
  }
  return listed;
}

// Every element inside the table's box becomes selected.
void SelectTableContents(int s, int table) {
  const FreeDataElement& t = El(s, table);
  Free.FigurePoints[1] = {t.X1, t.Y1};
  Free.FigurePoints[2] = {t.X2, t.Y2};
  freeselect::WindowSelect(s, 1);
}

// The selection as the commands count it: each selected element once, a
// chain once.
int CountSelection(int s) {
  int c = 0;
  const int n = ScanEnd(s);
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& e = freeedit::St().Get(s, i);
    if (!Selected(e) || freeedit::IsFillRunRecord(e.Kind)) continue;
    if (freedata::IsVertexChainKind(e.Kind) && e.Param1 > 1) continue;
    ++c;
  }
  return c;
}

}  // namespace

void NudgeSelection(int w, int direction) {
  if (!CommandSurface(w) || direction < 1 || direction > 4) return;
  freeedit::SavedSheetPen pens;
  freeedit::EditState& ed = freeedit::Edit;
  int enterCount = Free.SelectedCount;
  const int64_t step = freeedit::Zoom(w);
  const int64_t dx = direction == 1 ? step : direction == 2 ? -step : 0;
  const int64_t dy = direction == 3 ? step : direction == 4 ? -step : 0;
  ed.MovingTableContents = 0;

  const int n = ScanEnd(w);
  // The selected elements, found once: the later steps walk only them.
  std::vector<int> sel;
  bool hatch = false;
  auto collect = [&] {
    sel.clear();
    freeedit::St().Rows(w).ForEach(1, n, [&](int i, const FreeDataElement& e) {
      if (!Selected(e)) return;
      sel.push_back(i);
      hatch = hatch || e.Kind == 180;
    });
  };
  collect();
  if (sel.empty()) return;  // nothing to move, nothing to record

  // Tables that carry their contents select them first.
  int picked = ArrowKeyElement(w);
  int keptTable = 0;
  bool contents = false;
  if (Free.SelectedCount > 1) {
    const std::vector<int> before = sel;
    for (int i : before)
      if (IsContentsTable(El(w, i))) {
        SelectTableContents(w, i);
        contents = true;
      }
  } else if (Free.SelectedCount == 1 && picked && El(w, picked).State == 1 && IsContentsTable(El(w, picked))) {
    ed.MovingTableContents = 1;
    keptTable = picked;
    SelectTableContents(w, picked);
    contents = true;
  }
  if (contents) {
    collect();
    // The window selection counted only its own window.
    Free.SelectedCount = CountSelection(w);
    if (!keptTable) enterCount = Free.SelectedCount;
    picked = ArrowKeyElement(w);
  }

  const bool pointList = picked && freedata::IsVertexChainKind(El(w, picked).Kind);
  const bool single = Free.SelectedCount == 1 && picked && !pointList && !hatch;
  std::vector<int> listed;
  if (single) {
    if (RecordArrowKeyChange(w, picked, -1)) {
      Free.NudgePending = true;
      Free.NudgeUndoKind = 1;
      freeedit::Draw(w, picked, 10, 0);
      EraseElement(w, picked);
      MovePlain(El(w, picked), dx, dy);
      freeedit::Draw(w, picked, 10, 1);
      MarkModified(w);
      freeselect::DescribeElement(picked, w);
    }
  } else if (RecordArrowKeyChange(w, 0, hatch || contents ? undo::kSnapAll : undo::kSnapSelected)) {
    Free.NudgePending = true;
    Free.NudgeUndoKind = 3;
    const bool onePointList = Free.SelectedCount == 1 && pointList;
    if (keptTable) freeedit::Draw(w, keptTable, 10, 0);
    listed = MoveSelectedGroups(w, dx, dy);
    if (onePointList) freeedit::Draw(w, picked, 10, 0);
    for (int i : sel)
      if (!freeedit::IsFillRunRecord(El(w, i).Kind)) EraseElement(w, i);
    for (int i : sel) {
      const FreeDataElement& e = El(w, i);
      if (freeedit::IsFillRunRecord(e.Kind)) continue;
      if (e.Kind == 180) MoveFill(w, i, dx, dy);
      else if (freedata::IsVertexChainKind(e.Kind)) MoveVertex(w, i, n, dx, dy);
      else MovePlain(El(w, i), dx, dy);
    }
    if (onePointList) freeedit::Draw(w, picked, 10, 0);
    block::SetSheetPenColor(onePointList ? 0 : 2);
    for (int i : sel) {
      const FreeDataElement& e = El(w, i);
      if (e.Kind != 50 && !freeedit::IsFillRunRecord(e.Kind)) freeedit::Draw(w, i, 2, 1);
    }
    MarkModified(w);
  }

  if (keptTable) {
    freeedit::ClearSelection(w);
    ed.LastPickedElement = keptTable;
    ed.MovingTableContents = 0;
    Free.SelectedCount = 1;
    El(w, keptTable).State = 1;
  }
  // Walls moved meet the walls they now come near, in the run's undo step.
  const sheets::SheetView& v = sheets::View(w);
  if (!freeedit::JoinWallsAndRepaint(w)) block::RedrawSheet(w, v.ClientHeight, v.ClientWidth);
  else if (single && picked) freeedit::Draw(w, picked, 10, 1);
  if (keptTable) freeedit::Draw(w, keptTable, 10, 1);
  if (app::Commands.PrintRangeEdit) freeedit::Draw(w, 0, 10, 1);
  for (int g : listed) {
    const freedata::TPdata& t = freedata::GroupTable.At(g, w);
    freeedit::DrawBoxCornerMarks(w, t.MinX, t.MinY, t.MaxX, t.MaxY, t.CornerX, t.CornerY);
  }
  Free.SelectedCount = enterCount;
}

}  // namespace freearrange
