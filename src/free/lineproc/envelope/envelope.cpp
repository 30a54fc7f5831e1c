#include "free/lineproc/envelope/envelope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/input/free_input.h"
#include "free/lineproc/envelope/envelope_patterns.h"
#include "free/lineproc/line_common.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

namespace lineproc {
namespace {

using envelope::Input;
using envelope::Line;
using envelope::Plan;
using freedata::FreeDataElement;
using freeedit::Count;
using freeedit::El;

constexpr size_t kStraightLines = 9;
constexpr size_t kSlantedLines = 4;
// The farthest a written or appended coordinate may lie: what the store takes.
constexpr int64_t kReach = 900000;

Line Take(int row, const FreeDataElement& e) {
  Line l;
  l.row = row;
  l.x1 = e.X1, l.y1 = e.Y1, l.x2 = e.X2, l.y2 = e.Y2;
  return l;
}
void Reverse(Line& l) {
  std::swap(l.x1, l.x2);
  std::swap(l.y1, l.y2);
  l.reversed = !l.reversed;
}
void Seal(Line& l) {
  l.taken[0] = l.x1, l.taken[1] = l.y1, l.taken[2] = l.x2, l.taken[3] = l.y2;
}

bool Straight(const FreeDataElement& e) { return e.Kind == 1 || e.Kind == 81; }
bool Slanted(const FreeDataElement& e) { return e.Kind == 2 || e.Kind == 82; }

// The selected lines and the rectangle, as local copies: the store keeps
// its records, their order and their words until the plan is applied.
Input Collect(int s) {
  Input in;
  const freeinput::MeasureBox& box = freeinput::Free.WindowSelectRect;
  in.w = {box.MinX, box.MaxX, box.MinY, box.MaxY};
  const int n = std::min(Count(s), freedata::FreeDataStore.MaxFreeData);
  std::set<int> firstSlanted;
  for (int i = 1; i < n; ++i) {
    const FreeDataElement& e = El(s, i);
    if (e.State != 1) continue;
    if (Straight(e) && e.Y1 == e.Y2 && in.H.size() < kStraightLines) in.H.push_back(Take(i, e));
    if (Straight(e) && e.X1 == e.X2 && in.V.size() < kStraightLines) in.V.push_back(Take(i, e));
    if (Slanted(e) && in.S.size() < kSlantedLines) {
      Line l = Take(i, e);
      if (l.y2 < l.y1) Reverse(l);
      in.S.push_back(l);
      firstSlanted.insert(i);
    }
    if (e.Kind == 3 && in.rectRow == 0) {
      in.rectRow = i;
      in.rx1 = std::min(e.X1, e.X2), in.rx2 = std::max(e.X1, e.X2);
      in.ry1 = std::min(e.Y1, e.Y2), in.ry2 = std::max(e.Y1, e.Y2);
    }
  }
  // A straight double line takes only plain slanted lines (no walls, no
  // arrows with heads), read along it.
  const size_t nH = in.H.size(), nV = in.V.size();
  const bool alongH = nH >= 2 && nV == 0, alongV = nH == 0 && nV >= 2;
  if (alongH || alongV) {
    in.S.clear();
    for (int i = 1; i < n && in.S.size() < kSlantedLines; ++i) {
      const FreeDataElement& e = El(s, i);
      if (e.State != 1 || !Slanted(e) || e.Param1 != 0) continue;
      Line l = Take(i, e);
      if (alongH || firstSlanted.count(i)) {
        if (l.y2 < l.y1) Reverse(l);
      }
      if (alongV && l.x2 < l.x1) Reverse(l);
      in.S.push_back(l);
    }
  }
  // Order: the sort keys are read from the copies; equal keys keep the
  // collection order.
  auto by = [](int64_t Line::*key) { return [key](const Line& a, const Line& b) { return a.*key < b.*key; }; };
  std::stable_sort(in.H.begin(), in.H.end(), by(&Line::y1));
  std::stable_sort(in.V.begin(), in.V.end(), by(&Line::x1));
  if (alongH) std::stable_sort(in.S.begin(), in.S.end(), by(&Line::x1));
  if (alongV) std::stable_sort(in.S.begin(), in.S.end(), by(&Line::y1));
  // Pairs of four horizontal or vertical lines.
  auto pick = [](const std::vector<Line>& list, auto holds, int& first, int& second, auto lower) {
    int a = -1, b = -1;
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
      if (!holds(list[static_cast<size_t>(k)])) continue;
      if (a < 0) a = k;
      else if (b < 0) b = k;
    }
    first = std::max(a, 0), second = std::max(b, 0);
    if (lower(list[static_cast<size_t>(second)]) < lower(list[static_cast<size_t>(first)])) std::swap(first, second);
  };
  const envelope::Window& w = in.w;
  auto y = [](const Line& l) { return l.y1; };
  auto x = [](const Line& l) { return l.x1; };
  if (in.H.size() == 4) {
    pick(in.H, [&](const Line& l) { return w.InX(l.x2); }, in.HL1, in.HL2, y);
    pick(in.H, [&](const Line& l) { return w.InX(l.x1); }, in.HR1, in.HR2, y);
  }
  if (in.V.size() == 4) {
    pick(in.V, [&](const Line& l) { return w.InY(l.y2); }, in.VU1, in.VU2, x);
    pick(in.V, [&](const Line& l) { return w.InY(l.y1); }, in.VD1, in.VD2, x);
  }
  // Four slanted lines, in the order they cross the sheet's top edge; one
  // that hardly rises turns the slanted families off.
  if (in.S.size() == 4) {
    bool flat = false;
    for (const Line& l : in.S) flat = flat || std::llabs(l.y1 - l.y2) < 10;
    if (flat) {
      in.S.clear();
    } else {
      std::vector<std::pair<int64_t, Line>> keyed;
      for (const Line& l : in.S)
        keyed.push_back({l.x1 + freeedit::Nearest(static_cast<double>((l.x1 - l.x2) * (-l.y1)) /
                                                  static_cast<double>(l.y1 - l.y2)),
                         l});
      std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (size_t k = 0; k < 4; ++k) in.S[k] = keyed[k].second;
    }
  }
  for (std::vector<Line>* list : {&in.H, &in.V, &in.S})
    for (Line& l : *list) Seal(l);
  return in;
}

// The pattern code, 0 for none or kStop when a family ends the command.
int Classify(const Input& in) {
  using namespace envelope;
  if (in.rectRow) return RectangleCode(in);
  const size_t nH = in.H.size(), nV = in.V.size(), nS = in.S.size();
  int code = CollinearCode(in);
  if (nH == 1 && nV == 1) code = CornerCode(in, code);
  if ((nH == 1 && nV == 2) || (nH == 2 && nV == 1)) code = DoubleWithSingleCode(in, code);
  if (nH == 2 && nV == 2) {
    if (const int final = CrossLinesCode(in)) return final;
    code = DoubleCornerCode(in, code);
  }
  if (nH == 2 && nS == 2) code = StraightDoubleSlantedCode(in, code, true);
  if (code == kStop) return kStop;
  if (nV == 2 && nS == 2) code = StraightDoubleSlantedCode(in, code, false);
  if (code == kStop) return kStop;
  if (nS == 4) code = FourSlantedCode(in);
  if (nH == 1 && nS == 1) code = StraightSlantedCode(in, code, true);
  if (code == kStop) return kStop;
  if (nV == 1 && nS == 1) code = StraightSlantedCode(in, code, false);
  if (code == kStop) return kStop;
  if (nS == 2 && nH == 0 && nV == 0) {
    if (const int c = TwoSlantedCode(in)) code = c;
  }
  return code;
}

bool Outline(int code, Input& in, Plan& plan) {
  return envelope::StraightOutline(code, in, plan) || envelope::SlantedOutline(code, in, plan) ||
         envelope::RectangleOutline(code, in, plan);
}

bool Reachable(int64_t v) { return v >= -kReach && v <= kReach; }

// Every coordinate the plan writes or appends lies where the store takes it.
bool Fits(const Input& in, const Plan& plan) {
  for (const std::vector<Line>* list : {&in.H, &in.V, &in.S})
    for (const Line& l : *list) {
      const int64_t now[4] = {l.x1, l.y1, l.x2, l.y2};
      for (int k = 0; k < 4; ++k)
        if (now[k] != l.taken[k] && !Reachable(now[k])) return false;
    }
  for (const envelope::Append& a : plan.appends)
    if (!Reachable(a.x1) || !Reachable(a.y1) || !Reachable(a.x2) || !Reachable(a.y2)) return false;
  return true;
}

std::vector<int> ListedRows(const Input& in) {
  std::vector<int> rows;
  for (const std::vector<Line>* list : {&in.H, &in.V, &in.S})
    for (const Line& l : *list) rows.push_back(l.row);
  return rows;
}

// Writes the ends an outline moved into the line's row, in the row's own
// order: the other words, and the ends it did not move, stay as they were.
void WriteBack(int s, const Line& l) {
  FreeDataElement& e = El(s, l.row);
  const int64_t now[4] = {l.x1, l.y1, l.x2, l.y2};
  int32_t* words[4] = {&e.X1, &e.Y1, &e.X2, &e.Y2};
  for (int k = 0; k < 4; ++k) {
    if (now[k] == l.taken[k]) continue;
    const int stored = l.reversed ? (k + 2) % 4 : k;
    *words[stored] = static_cast<int32_t>(now[k]);
  }
}

// Appends one planned line as every new line of the envelope is made: in
// the colour, line style and width of new elements on the write layer (a
// piece that continues a cut line is a new line, not a copy of it), stored
// as the element commit stores its kind, drawn, not selected.
bool AppendPlanned(int s, const envelope::Append& a) {
  if (!CommitInStep(s, a.kind, static_cast<int>(a.x1), static_cast<int>(a.y1), static_cast<int>(a.x2),
                    static_cast<int>(a.y2), 0, 0, 0, 0))
    return false;
  const int n = Count(s) - 1;
  freeedit::Draw(s, n, 10, 1);
  freeedit::Current(s) = 0;
  El(s, n).State = 0;
  return true;
}

int SelectedOn(int s) {
  int n = 0;
  for (int i = 1; i < Count(s); ++i) n += El(s, i).State == 1;
  return n;
}

}  // namespace

void EnvelopeLines(int s) {
  if (!CommandSurface(s)) return;
  Input in = Collect(s);
  const int code = Classify(in);
  if (code <= 0) return;
  Plan plan;
  if (!Outline(code, in, plan) || !plan.ok || !Fits(in, plan)) return;
  const std::vector<int> rows = ListedRows(in);
  const int appends = static_cast<int>(plan.appends.size());
  // Everything the run writes must fit before anything changes: the new
  // lines in the store, and all undo records in the history.
  int deletes = 0;
  if (in.rectRow) {
    const int others = SelectedOn(s) - static_cast<int>(std::set<int>(rows.begin(), rows.end()).size());
    deletes = others >= freeedit::kSnapshotThreshold ? 1 : others;
  }
  if (!freeedit::RoomFor(s, appends)) return;
  if (!undo::ReserveUndo(2 + appends + deletes)) return;

  freeinput::Free.EnvelopeRunning = true;
  SavedDrawingAttributes saved;
  const int undoTop = undo::UndoStore.UndoTop;
  const int group = undo::UndoStore.UndoGroupId;
  undo::PushUndo(s, undo::OpSnapBefore);
  const std::vector<int> sharing = SurfacesSharingFile(s);
  for (int j : sharing)
    for (int r : rows) freeedit::Draw(j, r, 0, 1);

  if (in.rectRow) {
    // The rectangle and the other selected elements go; the listed lines
    // are kept out of the deletion (and of its redraw) and stay.
    for (int r : rows) El(s, r).State = -1;
    freeinput::Free.SelectedCount = SelectedOn(s);
    freeinput::DeleteSelection(s, 0);
    undo::UndoStore.UndoGroupId = group;
    // A table whose deletion the user declined is only deselected.
    if (El(s, in.rectRow).State == 1) El(s, in.rectRow).State = 0;
    for (int r : rows) El(s, r).State = 1;
  }

  for (const std::vector<Line>* list : {&in.H, &in.V, &in.S})
    for (const Line& l : *list) WriteBack(s, l);
  freeedit::Edit.LastPickedElement = 0;
  int added = 0;
  for (const envelope::Append& a : plan.appends) added += AppendPlanned(s, a);
  for (int k = 1; k <= added; ++k) freeedit::Draw(s, Count(s) - k, 1, 1);

  for (int j : sharing) {
    if (j != s)
      for (int r : rows) El(j, r) = El(s, r);
    for (int r : rows) freeedit::Draw(j, r, 1, 1);
    sheets::Doc(j).Modified = true;
  }
  undo::PushUndo(s, undo::OpSnapAfter);
  for (int j : sharing)
    for (int r : rows) El(j, r).State = 0;
  undo::UndoStore.UndoGroupId = group;
  if (undo::UndoStore.UndoTop != undoTop) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  freeinput::Free.SelectedCount = SelectedOn(s);
  freeedit::Edit.LastPickedElement = 0;
  // Erasing paints the removed stretches in the background colour, over the
  // grid marks beneath them; the sheet is drawn again on top, so the window
  // shows what a repaint of the new drawing shows.
  for (int j : sharing) {
    const sheets::SheetView& view = sheets::View(j);
    block::RedrawSheet(j, view.ClientHeight, view.ClientWidth);
  }
  FollowInOverview();
  freeinput::Free.EnvelopeRunning = false;
}

}  // namespace lineproc
