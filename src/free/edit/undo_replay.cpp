#include "free/edit/undo_replay.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "free/sheet/block_cell.h"
#include "block/block_hooks.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "free/block_mode/block_tools.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/group_undo.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "model/surface_state.h"
#include "undo/undo_services.h"
#include "undo/undo_snapshot.h"
#include "model/undo_store.h"
#include "model/vertex_chain.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "free/render/element_render.h"
#include "free/select/window_select.h"

namespace undo {

namespace {

using freedata::FreeDataElement;

constexpr int kNoDirty = 100000000;

struct StepState {
  bool fullRepaint = false;
  int minColumn = kNoDirty, minRow = kNoDirty, maxColumn = 0, maxRow = 0;
  void Dirty(int c, int r) {
    minColumn = std::min(minColumn, c);
    minRow = std::min(minRow, r);
    maxColumn = std::max(maxColumn, c);
    maxRow = std::max(maxRow, r);
  }
};

enum class Outcome {
  Continue,  // the record(s) were consumed
  Stop,      // the replay failed: redraw and set the controls as if the group had ended
  Abort,     // a record without a rule: the step ends with nothing more done
};

freedata::Store& St() { return freedata::FreeDataStore; }
History& U() { return UndoStore; }
bool Open(int s) { return s >= 1 && s <= 4 && sheets::Doc(s).FileOpen; }
bool SameDrawing(int a, int b) { return Open(a) && Open(b) && sheets::Doc(a).FileName == sheets::Doc(b).FileName; }
FreeDataElement& El(int s, int e) { return St().At(s, e); }
int& Count(int s) { return St().ElementCount[static_cast<size_t>(s)]; }

bool IsTable(const FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }

// The record names something that exists in the model.
bool Sound(const UndoRecord& r) {
  if (r.Surface < 1 || r.Surface > 4) return false;
  switch (r.Op) {
    case OpElementAdded: case OpElementBefore: case OpElementAfter: case OpElementDeleted:
      return r.Subject >= 1 && St().ValidIndex(static_cast<int>(r.Subject));
    case OpGroupDissolved: case OpGroupCreated: case OpGroupBoxBefore: case OpGroupBoxAfter:
      return r.Subject >= 1 && r.Subject <= static_cast<uint32_t>(freedata::GroupLimit) && freedata::GroupTable.Allocated();
    default:
      return true;
  }
}

void Draw(int s, int e, int mode, int flag = 1) {
  freerender::DrawFreeElement(s, e, mode, flag);
}

// First vertex of a vertex chain element (word 4 is the vertex number).
int ChainStart(int s, int e) {
  const int first = e - El(s, e).Param1 + 1;
  return first >= 1 && first <= e ? first : e;
}

void EraseCharacter(int s, int e) { freeinput::EraseElementArea(s, e); }

// Erase of a changed element: characters with their area, chains whole.
void EraseChange(int s, int e) {
  const FreeDataElement& x = El(s, e);
  if (x.Kind == 50) {
    EraseCharacter(s, e);
  } else if (freedata::IsVertexChainKind(x.Kind)) {
    Draw(s, ChainStart(s, e), 0);
  } else {
    Draw(s, e, 0);
  }
}

// Erase of an added or deleted element.
void ErasePlain(int s, int e) {
  if (El(s, e).Kind == 50) {
    EraseCharacter(s, e);
  } else {
    Draw(s, e, 0);
  }
}

void Overview(int s, int e, int colourMode) {
  if (CurrentOverviewSurface() != s) {
    RememberOverviewSurface(s);
    if (block::Hook.RedrawOverview) block::Hook.RedrawOverview();
  }
  const freedata::FreeDataElement& x = El(s, e);
  if (Services.DrawOverviewShape)
    Services.DrawOverviewShape(x.Kind, e, colourMode, x.X1, x.Y1, x.X2, x.Y2, x.Param1, x.Param2, x.Param3, x.Param4,
                               x.Param5);
}

void TableCheck(StepState& st, int s, int e) {
  if (IsTable(El(s, e))) st.fullRepaint = true;
}

void SetSlots(int s, const FreeDataElement& x, bool used) {
  if (x.Kind == 51 && x.Param1 >= 0 && x.Param1 <= freedata::LastTextSlot && !freedata::TextTable.used.empty())
    freedata::TextTable.Used(x.Param1, s) = used ? 1 : 0;
  if (x.Kind == 99 && Services.SetImageSlotUsed) Services.SetImageSlotUsed(s, x.Param4, used);
}

// Element count change of an added element (a closed-region fill spans
// word 10 rows).
int AddedRows(const FreeDataElement& x) { return x.Kind == 180 ? std::max(1, x.Param5) : 1; }

// The element of record t back as it was saved, in the normal state.
void RestoreCopy(int t, bool drawChains, StepState& st) {
  const UndoRecord& r = U().Record(t);
  const int s = r.Surface, e = static_cast<int>(r.Subject);
  El(s, e) = UndoCopy(t);
  El(s, e).State = 0;
  if (freedata::IsVertexChainKind(El(s, e).Kind)) {
    if (drawChains)
      Draw(s, ChainStart(s, e), 1);
    else
      st.fullRepaint = true;
  } else {
    Draw(s, e, 1);
  }
  TableCheck(st, s, e);
  Overview(s, e, 1);
}

// A block cell record applied on every window showing the drawing.
bool ApplyCell(int t) {
  const UndoRecord& r = U().Record(t);
  const FreeDataElement& c = UndoCopy(t);
  if (!block::ValidCell(c.X1, c.Y1) || c.X2 < 0 || c.X2 >= block::kLevels || c.Y2 < 0 || c.Y2 > 65535 ||
      c.Param1 < 0 || c.Param1 > 255 || c.Param2 < 0 || c.Param2 > 255)
    return false;
  for (int s = 1; s <= 4; ++s) {
    if (!SameDrawing(r.Surface, s)) continue;
    block::BlockCell& cell = block::BlockGrid().Cell(s, c.X2, c.X1, c.Y1);
    cell.Part = static_cast<uint16_t>(c.Y2);
    cell.OrientationCode = static_cast<uint8_t>(c.Param1);
    cell.OffsetCode = static_cast<uint8_t>(c.Param2);
  }
  return true;
}

// The 3 x 3 cells around the cell of record t on every window of its drawing.
void Neighbourhood(int t) {
  const FreeDataElement& c = UndoCopy(t);
  block::RepaintBlockNeighbourhood(c.X1, c.Y1, U().Record(t).Surface);
}

void WriteGroupBox(int t) {
  const UndoRecord& r = U().Record(t);
  const FreeDataElement& c = UndoCopy(t);
  freedata::TPdata& g = freedata::GroupTable.At(static_cast<int>(r.Subject), r.Surface);
  g.MinX = c.X1;
  g.MinY = c.Y1;
  g.MaxX = c.X2;
  g.MaxY = c.Y2;
  g.CornerX = c.Param1;
  g.CornerY = c.Param2;
}

std::string Digits3(int g) {
  char b[16];
  std::snprintf(b, sizeof b, "%03d", g);
  return b;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Group g of surface s comes back from the box saved with record t: its
// members and the groups that were nested in it join it again.
void RecreateGroup(int s, int g, int t) {
  freedata::Groups& table = freedata::GroupTable;
  int& highest = table.HighestGroupNumber[static_cast<size_t>(s)];
  highest = std::max(highest, g);
  WriteGroupBox(t);
  const std::string own = Digits3(g);
  table.At(g, s).Chain = own;
  for (int i = 1; i < Count(s); ++i)
    if (El(s, i).GroupNo == -g) El(s, i).GroupNo = g;
  // The groups dissolved with g carry -g in their state word; each gets g
  // at the end of its chain once (and its state word back to 0: it is no
  // longer dissolved), and so do the groups nested in the ones that were
  // directly inside g.
  std::vector<char> target(static_cast<size_t>(freedata::GroupLimit) + 1, 0);
  std::vector<std::string> direct;  // chains of the groups that were directly inside g
  for (int l = 1; l <= freedata::GroupLimit; ++l) {
    if (l == g || table.At(l, s).State != -g) continue;
    target[static_cast<size_t>(l)] = 1;
    table.At(l, s).State = 0;
    if (table.At(l, s).Chain.size() == 3) direct.push_back(table.At(l, s).Chain);
  }
  std::sort(direct.begin(), direct.end());
  for (int x = 1; x <= freedata::GroupLimit && !direct.empty(); ++x) {
    const std::string& cx = table.At(x, s).Chain;
    if (cx.size() > 5 && std::binary_search(direct.begin(), direct.end(), cx.substr(cx.size() - 3)))
      target[static_cast<size_t>(x)] = 1;
  }
  for (int x = 1; x <= freedata::GroupLimit; ++x) {
    if (!target[static_cast<size_t>(x)]) continue;
    std::string& cx = table.At(x, s).Chain;
    if (!cx.empty() && !EndsWith(cx, own)) cx += own;
  }
}

// Group g of surface s is taken apart; the groups nested in it and its
// members remember it by -g.
void DissolveGroup(int s, int g) {
  freedata::Groups& table = freedata::GroupTable;
  const std::string own = Digits3(g);
  table.At(g, s).Chain.clear();
  for (int l = 1; l <= freedata::GroupLimit; ++l) {
    freedata::TPdata& p = table.At(l, s);
    if (p.Chain.size() > 5 && EndsWith(p.Chain, own)) {
      p.Chain.resize(p.Chain.size() - own.size());
      p.State = -g;
    }
  }
  for (int i = 1; i < Count(s); ++i)
    if (El(s, i).GroupNo == g) El(s, i).GroupNo = -g;
}

// A group record that kept its change is replayed from it: exactly the
// entries and group words the operation wrote go back (after == false) or
// forward. A record without one falls back on the group marks.
bool ReplayKeptChange(int t, bool after) {
  const freedata::GroupChange* c = freedata::FindGroupChange(freedata::GroupChangeIdWord(UndoCopy(t)));
  const UndoRecord& r = U().Record(t);
  if (!c || c->surface != r.Surface) return false;
  int& highest = freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(r.Surface)];
  highest = std::max(highest, static_cast<int>(r.Subject));
  freedata::ApplyGroupChange(*c, after);
  return true;
}

struct SnapRule {
  int op;
  int undoMode;
  int undoRepaint;  // 0 no, 1 yes, 2 only when a closed-region fill came back
  int redoMode;     // -1: not read
  bool redoRepaint;
};
constexpr SnapRule kSnapRules[] = {
    {OpSnapDeletion, 0, 1, 1, true},        {OpSnapRegionLift, 4, 1, 0, false},
    {OpSnapRegionLifted, 0, 0, 0, true},    {OpSnapCopyStart, 0, 0, -1, false},
    {OpSnapAppended, 2, 1, 3, true},        {OpSnapBefore, 3, 2, 3, false},
    {OpSnapAfter, 3, 1, 3, true},           {OpSnapOrderBefore, 5, 2, 5, true},
    {OpSnapOrderAfter, 5, 1, 5, true},      {OpSnapRegionBefore, 4, 1, 1, true},
    {OpSnapRegionTarget, 4, 0, 1, true},    {OpSnapRegionAfter, 4, 0, 3, false},
};

const SnapRule* FindSnapRule(int op) {
  for (const SnapRule& r : kSnapRules)
    if (r.op == op) return &r;
  return nullptr;
}

// How the file of a snapshot record is read, from what wrote it.
SnapshotReadOptions ReadOptionsFor(const UndoRecord& r) {
  SnapshotReadOptions o;
  switch (SnapshotOriginOf(static_cast<int>(r.Subject))) {
    case SnapshotOrigin::FreeMode:
      o.skipBlockRegion = true;
      break;
    case SnapshotOrigin::BlockRegion:
      // A block rectangle clear lists the elements selected at the time;
      // they were not deleted by it and must not be deleted by its redo.
      o.skipElementIndexes = true;
      break;
    case SnapshotOrigin::Unknown:
      o.keepPlaceholderCell = true;
      break;
  }
  return o;
}

void ReportDamagedSnapshot() {
  plat::MessageBox(QStringLiteral("元に戻すためのデータを読み込めませんでした。"), plat::MbButtons::Ok,
                   plat::MbIcon::Warning);
}

// ------------------------------------------------------------ undo rules

Outcome UndoOne(int group, StepState& st) {
  History& u = U();
  const int t = u.UndoTop - 1;
  const UndoRecord r = u.Record(t);
  if (!Sound(r)) return Outcome::Abort;
  const int s = r.Surface, e = static_cast<int>(r.Subject);
  sheets::CurrentSurface() = s;
  switch (r.Op) {
    case OpElementAdded: {
      // A chain is drawn only from its first vertex and only while the
      // count holds all of it: its vertices come off last first, so the
      // whole chain is erased while the count still holds it.
      if (freedata::IsVertexChainKind(El(s, e).Kind))
        Draw(s, ChainStart(s, e), 0);
      else
        ErasePlain(s, e);
      TableCheck(st, s, e);
      if (Count(s) > 1) Count(s) -= 1;
      if (El(s, e).Kind == 180) Count(s) = std::max(1, Count(s) - (AddedRows(El(s, e)) - 1));
      Overview(s, e, 0);
      u.UndoTop -= 1;
      // A move to another window: the source element comes back with it.
      if (t - 1 >= 1) {
        const UndoRecord& m = u.Record(t - 1);
        if (m.GroupId == group && m.Surface != s && m.Op == OpElementDeleted && Sound(m)) {
          const int ms = m.Surface, me = static_cast<int>(m.Subject);
          El(ms, me) = UndoCopy(t - 1);
          El(ms, me).State = 0;
          Draw(ms, me, 1);
          Overview(ms, me, 1);
          u.UndoTop -= 1;
        }
      }
      return Outcome::Continue;
    }
    case OpElementBefore:
      RestoreCopy(t, true, st);
      u.UndoTop -= 1;
      return Outcome::Continue;
    case OpElementAfter:
      EraseChange(s, e);
      TableCheck(st, s, e);
      Overview(s, e, 0);
      u.UndoTop -= 1;
      if (t - 1 >= 1 && u.Record(t - 1).Op == OpElementBefore && Sound(u.Record(t - 1))) {
        RestoreCopy(t - 1, false, st);
        u.UndoTop -= 1;
      }
      return Outcome::Continue;
    case OpElementDeleted:
      El(s, e).State = 0;
      Draw(s, e, 1);
      SetSlots(s, El(s, e), true);
      TableCheck(st, s, e);
      Overview(s, e, 1);
      u.UndoTop -= 1;
      return Outcome::Continue;
    case OpGroupDissolved:
      if (!ReplayKeptChange(t, false)) RecreateGroup(s, e, t);
      u.UndoTop -= 1;
      return Outcome::Continue;
    case OpGroupCreated:
      if (!ReplayKeptChange(t, false)) DissolveGroup(s, e);
      u.UndoTop -= 1;
      return Outcome::Continue;
    case OpGroupBoxAfter:
      WriteGroupBox(t);
      u.UndoTop -= 1;
      if (t - 1 >= 1 && u.Record(t - 1).Op == OpGroupBoxBefore && Sound(u.Record(t - 1))) {
        WriteGroupBox(t - 1);
        u.UndoTop -= 1;
      }
      return Outcome::Continue;
    case OpBlockCell: {
      const bool pair = t - 1 >= 1 && u.Record(t - 1).Op == OpBlockCell;
      if (!ApplyCell(t) || (pair && !ApplyCell(t - 1))) return Outcome::Stop;
      Neighbourhood(pair ? t - 1 : t);
      // A part taken back may have drawn past the cells around its own (a
      // PAS reaches several cells): the windows are drawn again at the end.
      st.fullRepaint = true;
      u.UndoTop -= pair ? 2 : 1;
      return Outcome::Continue;
    }
    case OpBlockCellErased:
      if (!ApplyCell(t)) return Outcome::Stop;
      st.Dirty(UndoCopy(t).X1, UndoCopy(t).Y1);
      u.UndoTop -= 1;
      return Outcome::Continue;
    default:
      break;
  }
  const SnapRule* rule = FindSnapRule(r.Op);
  if (!rule) return Outcome::Abort;
  const SnapshotReadResult read = ReadUndoSnapshot(s, rule->undoMode, e, ReadOptionsFor(r));
  if (!read.ok) {
    ReportDamagedSnapshot();
    return Outcome::Stop;
  }
  u.UndoTop -= 1;
  u.SnapshotGeneration -= 1;
  if (rule->undoRepaint == 1 || (rule->undoRepaint == 2 && read.fillRestored)) st.fullRepaint = true;
  return Outcome::Continue;
}

// ------------------------------------------------------------ redo rules

void RedoAdded(int t, StepState& st) {
  const UndoRecord& r = U().Record(t);
  const int s = r.Surface, e = static_cast<int>(r.Subject);
  const bool chain = freedata::IsVertexChainKind(El(s, e).Kind);
  if (!chain) Draw(s, e, 1);
  Count(s) = std::min(St().MaxFreeData, Count(s) + AddedRows(El(s, e)));
  // A chain's vertices come back first first: it is drawn from its first
  // vertex once the count holds the vertices back so far.
  if (chain) Draw(s, ChainStart(s, e), 1);
  TableCheck(st, s, e);
  Overview(s, e, 1);
}

Outcome RedoOne(StepState& st) {
  History& u = U();
  const int t = u.UndoTop;
  const UndoRecord r = u.Record(t);
  if (!Sound(r)) return Outcome::Abort;
  const int s = r.Surface, e = static_cast<int>(r.Subject);
  sheets::CurrentSurface() = s;
  const bool hasNext = t + 1 < u.RedoLimit;
  switch (r.Op) {
    case OpElementAdded:
      RedoAdded(t, st);
      u.UndoTop += 1;
      return Outcome::Continue;
    case OpElementBefore:
      EraseChange(s, e);
      TableCheck(st, s, e);
      Overview(s, e, 0);
      u.UndoTop += 1;
      if (hasNext && u.Record(t + 1).Op == OpElementAfter && Sound(u.Record(t + 1))) {
        RestoreCopy(t + 1, true, st);
        u.UndoTop += 1;
      }
      return Outcome::Continue;
    case OpElementAfter:
      RestoreCopy(t, true, st);
      u.UndoTop += 1;
      return Outcome::Continue;
    case OpElementDeleted:
      ErasePlain(s, e);
      TableCheck(st, s, e);
      El(s, e).State = static_cast<int8_t>(-1);  // 255: deleted
      // The erase draws in the paper colour, also over the edges it shares
      // with other elements: the window is drawn again at the end.
      st.fullRepaint = true;
      SetSlots(s, El(s, e), false);
      Overview(s, e, 0);
      u.UndoTop += 1;
      if (hasNext) {
        const UndoRecord& m = u.Record(t + 1);
        if (m.Op == OpElementAdded && m.Surface != s && Sound(m)) {
          sheets::CurrentSurface() = m.Surface;
          RedoAdded(t + 1, st);
          u.UndoTop += 1;
        }
      }
      return Outcome::Continue;
    case OpGroupDissolved:
      if (!ReplayKeptChange(t, true)) DissolveGroup(s, e);
      u.UndoTop += 1;
      return Outcome::Continue;
    case OpGroupCreated:
      if (!ReplayKeptChange(t, true)) RecreateGroup(s, e, t);
      u.UndoTop += 1;
      return Outcome::Continue;
    case OpGroupBoxBefore:
      WriteGroupBox(t);
      u.UndoTop += 1;
      if (hasNext && u.Record(t + 1).Op == OpGroupBoxAfter && Sound(u.Record(t + 1))) {
        WriteGroupBox(t + 1);
        u.UndoTop += 1;
      }
      return Outcome::Continue;
    case OpBlockCell: {
      const bool pair = hasNext && u.Record(t + 1).Op == OpBlockCell;
      if (!ApplyCell(t) || (pair && !ApplyCell(t + 1))) return Outcome::Stop;
      Neighbourhood(pair ? t + 1 : t);
      u.UndoTop += pair ? 2 : 1;
      return Outcome::Continue;
    }
    case OpBlockCellErased: {
      const FreeDataElement& c = UndoCopy(t);
      if (!block::ValidCell(c.X1, c.Y1) || c.X2 < 0 || c.X2 >= block::kLevels) return Outcome::Stop;
      for (int x = 1; x <= 4; ++x)
        if (SameDrawing(s, x)) block::BlockGrid().Cell(x, c.X2, c.X1, c.Y1).Part = 0;
      u.UndoTop += 1;
      st.fullRepaint = true;
      return Outcome::Continue;
    }
    default:
      break;
  }
  const SnapRule* rule = FindSnapRule(r.Op);
  if (!rule) return Outcome::Abort;
  if (rule->redoMode >= 0) {
    SnapshotReadOptions options = ReadOptionsFor(r);
    options.countAppended = r.Op == OpSnapAppended;
    const SnapshotReadResult read = ReadUndoSnapshot(s, rule->redoMode, e, options);
    if (!read.ok) {
      ReportDamagedSnapshot();
      return Outcome::Stop;
    }
  }
  u.UndoTop += 1;
  u.SnapshotGeneration += 1;
  if (rule->redoRepaint) st.fullRepaint = true;
  return Outcome::Continue;
}

// ------------------------------------------------------------ the frame

// Undo and redo wait while the print range is being set; the paper outline
// being shown does not stop them.
bool PrintRangeBeingSet() { return app::Commands.PrintRangeEdit != 0; }

void ClearSelectionFirst() {
  const int cs = sheets::CurrentSurface();
  if (freeselect::SelectedElementCount(cs) > 0)
    freeedit::ClearSelection(cs);
}

block::SheetPenRecord SavePens() { return block::SheetPens; }
void RestorePens(const block::SheetPenRecord& p) {
  block::SetSheetPenColor(p.SheetPenColorIndex);
  block::SetSheetPenStyle(p.SheetPenStyleCode);
  block::SetCanvasBrushStyle(p.BrushStyleCode);
}

// The overview is drawn afresh once the step is done: a shape erased there
// in the background colour takes away the parts of the shapes it crosses,
// which the sheet's own repaint puts back but the overview's steps do not.
void RedrawOverviewAtEnd() {
  if (!block::Hook.RedrawOverview) return;
  const int keep = sheets::CurrentSurface();
  const int s = CurrentOverviewSurface();
  if (Open(s)) sheets::CurrentSurface() = s;
  block::Hook.RedrawOverview();
  sheets::CurrentSurface() = keep;
}

void RedrawAtEnd(const StepState& st) {
  RedrawOverviewAtEnd();
  if (st.fullRepaint) {
    for (int s = 1; s <= 4; ++s) {
      if (!Open(s)) continue;
      sheets::CurrentSurface() = s;
      block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
    }
    return;
  }
  if (st.minColumn > st.maxColumn || st.minRow > st.maxRow) return;
  // The cell drawing moves CurrentSurface; the step keeps the record's.
  const int keep = sheets::CurrentSurface();
  for (int s = 1; s <= 4; ++s) {
    if (!Open(s)) continue;
    for (int c = st.minColumn; c <= st.maxColumn; ++c)
      for (int r = st.minRow; r <= st.maxRow; ++r) block::DrawBlockCell(c, r, s, 1);
  }
  sheets::CurrentSurface() = keep;
}

}  // namespace

void UndoStep() {
  if (Services.EndTypingEntry && !PrintRangeBeingSet()) Services.EndTypingEntry();
  History& u = U();
  if (PrintRangeBeingSet() || u.UndoTop <= 1 || u.UndoTop - 1 > u.Capacity() || !St().Allocated()) return;
  ClearSelectionFirst();
  const block::SheetPenRecord pens = SavePens();
  StepState st;
  const int group = u.Record(u.UndoTop - 1).GroupId;
  while (u.UndoTop > 1 && !Open(u.Record(u.UndoTop - 1).Surface)) u.UndoTop -= 1;
  if (u.UndoTop > 1) {
    while (u.UndoTop > 1 && u.Record(u.UndoTop - 1).GroupId == group) {
      const Outcome o = UndoOne(group, st);
      if (o == Outcome::Abort) return;
      if (o == Outcome::Stop) break;
    }
    RedrawAtEnd(st);
  }
  if (u.UndoTop == 1) SetUndoControls(false);
  if (u.UndoTop < u.RedoLimit) SetRedoControls(true);
  RestorePens(pens);
  if (!st.fullRepaint) {
    const int cs = sheets::CurrentSurface();
    if (cs >= 1 && cs <= 4) block::RedrawSheet(cs, sheets::View(cs).ClientHeight, sheets::View(cs).ClientWidth);
  }
}

void RedoStep() {
  if (Services.EndTypingEntry && !PrintRangeBeingSet()) Services.EndTypingEntry();
  History& u = U();
  if (PrintRangeBeingSet() || u.UndoTop <= 0 || u.UndoTop >= u.RedoLimit || u.RedoLimit - 1 > u.Capacity() ||
      !St().Allocated())
    return;
  ClearSelectionFirst();
  const block::SheetPenRecord pens = SavePens();
  const int savedSurface = sheets::CurrentSurface();
  StepState st;
  const int group = u.Record(u.UndoTop).GroupId;
  while (u.UndoTop < u.RedoLimit && !Open(u.Record(u.UndoTop).Surface)) u.UndoTop += 1;
  const bool ran = u.UndoTop < u.RedoLimit;
  if (ran) {
    while (u.UndoTop < u.RedoLimit && u.Record(u.UndoTop).GroupId == group) {
      const Outcome o = RedoOne(st);
      if (o == Outcome::Abort) return;
      if (o == Outcome::Stop) break;
    }
    RedrawAtEnd(st);
  }
  sheets::CurrentSurface() = savedSurface;
  if (ran && u.UndoTop > 1) SetUndoControls(true);
  if (u.UndoTop >= u.RedoLimit) SetRedoControls(false);
  RestorePens(pens);
}

}  // namespace undo
