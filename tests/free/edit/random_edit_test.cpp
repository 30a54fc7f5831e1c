// Random edits with undo and redo: a seeded run of commits, window
// selections, moves, copies, deletions, groupings and ungroupings, undone
// and redone at random. After every undo the element store and the group
// table must equal what they were before the undone step, after every redo
// what they were after it. The selection is left out of the comparison
// (undo and redo clear it first; clearing also wipes the groups' state
// words), and so is the highest group number (it only ever rises).
//
// KORVAL2_RANDOM_EDIT_STEPS sets the number of steps (a few hundred by
// default), KORVAL2_RANDOM_EDIT_RUN the steps of one drawing (200), and
// KORVAL2_RANDOM_EDIT_SEED the first seed. A failing run is shrunk to the
// shortest sequence that still fails, which is printed.
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "block/block_hooks.h"
#include "free/select/select_fixture.h"
#include "free/edit/groups.h"
#include "free/edit/element_commit.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"
#include "free/input/free_input.h"
#include "free/select/window_select.h"
#include "free/edit/undo_replay.h"
#include "undo/undo_services.h"

namespace {

enum class Kind { Commit, Window, Clear, Move, Copy, Delete, Group, Ungroup, Undo, Redo };

struct Step {
  Kind kind;
  int a = 0, b = 0, c = 0, d = 0;
};

const char* Name(Kind k) {
  switch (k) {
    case Kind::Commit: return "commit";
    case Kind::Window: return "window";
    case Kind::Clear: return "clear";
    case Kind::Move: return "move";
    case Kind::Copy: return "copy";
    case Kind::Delete: return "delete";
    case Kind::Group: return "group";
    case Kind::Ungroup: return "ungroup";
    case Kind::Undo: return "undo";
    case Kind::Redo: return "redo";
  }
  return "?";
}

std::string Describe(const std::vector<Step>& steps) {
  std::ostringstream o;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    o << "  " << i << ": " << Name(s.kind);
    if (s.kind == Kind::Commit || s.kind == Kind::Window) o << ' ' << s.a << ' ' << s.b << ' ' << s.c << ' ' << s.d;
    if (s.kind == Kind::Move || s.kind == Kind::Copy) o << ' ' << s.a << ' ' << s.b;
    o << '\n';
  }
  return o.str();
}

// What undo and redo must give back: the elements and groups of surface 1
// without their selection.
struct Model {
  std::vector<freedata::FreeDataElement> elements;
  std::vector<freedata::TPdata> groups;
  bool operator==(const Model&) const = default;
};

Model Take() {
  Model m;
  const freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i < st.ElementCount[1]; ++i) {
    freedata::FreeDataElement e = st.At(1, i);
    if (e.State >= 1 && e.State != 10) e.State = 0;
    m.elements.push_back(e);
  }
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    freedata::TPdata p = freedata::GroupTable.At(g, 1);
    p.State = 0;
    // A free entry keeps its old corners; only a group in use counts.
    if (p.Chain.empty()) p = {};
    m.groups.push_back(p);
  }
  return m;
}

std::string Difference(const Model& want, const Model& got) {
  std::ostringstream o;
  if (want.elements.size() != got.elements.size())
    o << "element count " << want.elements.size() + 1 << " expected, " << got.elements.size() + 1 << " found\n";
  for (size_t i = 0; i < std::min(want.elements.size(), got.elements.size()); ++i) {
    const auto& w = want.elements[i];
    const auto& g = got.elements[i];
    if (w == g) continue;
    o << "element " << i + 1 << ": expected kind " << int(w.Kind) << " state " << int(w.State) << " group "
      << w.GroupNo << " at " << w.X1 << ',' << w.Y1 << "; found kind " << int(g.Kind) << " state " << int(g.State)
      << " group " << g.GroupNo << " at " << g.X1 << ',' << g.Y1 << '\n';
  }
  for (size_t k = 0; k < want.groups.size(); ++k) {
    const auto& w = want.groups[k];
    const auto& g = got.groups[k];
    if (w == g) continue;
    o << "group " << k + 1 << ": expected chain '" << w.Chain << "' box " << w.MinX << ',' << w.MinY << ' ' << w.MaxX
      << ',' << w.MaxY << "; found '" << g.Chain << "' box " << g.MinX << ',' << g.MinY << ' ' << g.MaxX << ','
      << g.MaxY << '\n';
  }
  return o.str();
}

class RandomEdits : public SelectModel {
 protected:
  void SetUp() override {
    SelectModel::SetUp();
    savedServices = undo::Services;
  }
  void TearDown() override {
    undo::Services = savedServices;
    SelectModel::TearDown();
  }

  // A fresh drawing for each run.
  void Fresh() {
    TearDown();
    SetUp();
  }

  void Apply(const Step& s) {
    switch (s.kind) {
      case Kind::Commit:
        freeedit::ClearSelection(1);
        freeedit::CommitFreeElement(1, 2, s.a, s.b, s.c, s.d, 0, 0, 0, 0);
        break;
      case Kind::Window:
        freeinput::Free.FigurePoints[1] = {std::min(s.a, s.c), std::min(s.b, s.d)};
        freeinput::Free.FigurePoints[2] = {std::max(s.a, s.c), std::max(s.b, s.d)};
        freeselect::WindowSelect(1, 1);
        break;
      case Kind::Clear:
        freeedit::ClearSelection(1);
        break;
      case Kind::Move:
      case Kind::Copy: {
        if (freeselect::SelectedElementCount(1) == 0) break;
        app::Commands.CopyMode = s.kind == Kind::Copy ? 1 : 0;
        freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
        mv.SourceSurface = mv.TargetSurface = 1;
        mv.FromX = mv.FromY = 0;
        freeedit::SelectionBounds(1, 0);
        freeedit::MoveCopySelection(1, s.a, s.b);
        app::Commands.CopyMode = 0;
        break;
      }
      case Kind::Delete:
        if (freeselect::SelectedElementCount(1) == 0) break;
        freeedit::SelectionBounds(1, 0);
        freeinput::DeleteSelection(1, 0);
        break;
      case Kind::Group:
        freeedit::GroupSelection(1);
        break;
      case Kind::Ungroup:
        freeedit::UngroupSelection(1);
        break;
      case Kind::Undo:
        undo::UndoStep();
        break;
      case Kind::Redo:
        undo::RedoStep();
        break;
    }
  }

  // Runs the steps on a fresh drawing: the index of the first step after
  // which the model is not what it must be (and why), or -1.
  int Run(const std::vector<Step>& steps, std::string* why) {
    Fresh();
    // The model at each history position a step boundary has reached.
    std::map<int, Model> at;
    at[H().UndoTop] = Take();
    for (size_t i = 0; i < steps.size(); ++i) {
      const int top = H().UndoTop;
      const bool replay = steps[i].kind == Kind::Undo || steps[i].kind == Kind::Redo;
      Apply(steps[i]);
      const int now = H().UndoTop;
      if (replay) {
        const auto it = at.find(now);
        if (now != top && it != at.end()) {
          const Model got = Take();
          if (!(got == it->second)) {
            if (why) *why = Difference(it->second, got);
            return static_cast<int>(i);
          }
        }
        continue;
      }
      if (now == top) {
        // Nothing recorded: the step changed only the selection, or it
        // was refused; the model must be what it was.
        if (at.count(now)) at[now] = Take();
        continue;
      }
      // A new step cuts off the redo history.
      at.erase(at.upper_bound(top), at.end());
      at[now] = Take();
    }
    return -1;
  }

  static std::vector<Step> Generate(unsigned seed, int n) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Step> steps;
    for (int i = 0; i < n; ++i) {
      const int r = pick(0, 99);
      Step s{Kind::Clear};
      if (r < 14) s = {Kind::Commit, pick(1, 15) * 100, pick(1, 12) * 100, 0, 0};
      else if (r < 28) s = {Kind::Window, pick(0, 20) * 100, pick(0, 15) * 100, pick(0, 20) * 100, pick(0, 15) * 100};
      else if (r < 34) s = {Kind::Clear};
      else if (r < 41) s = {Kind::Move, pick(-20, 20), pick(-20, 20)};
      else if (r < 47) s = {Kind::Copy, pick(-20, 20), pick(-20, 20)};
      else if (r < 53) s = {Kind::Delete};
      else if (r < 63) s = {Kind::Group};
      else if (r < 71) s = {Kind::Ungroup};
      else if (r < 88) s = {Kind::Undo};
      else s = {Kind::Redo};
      if (s.kind == Kind::Commit) {
        s.c = s.a + pick(1, 4) * 100;
        s.d = s.b + pick(-2, 2) * 100;
      }
      steps.push_back(s);
    }
    return steps;
  }

  // The shortest sequence found that still fails: chunks, then single
  // steps, are left out while the run keeps failing.
  std::vector<Step> Shrink(std::vector<Step> steps, int failedAt) {
    steps.resize(static_cast<size_t>(failedAt) + 1);
    for (size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
      for (size_t from = 0; from + chunk <= steps.size();) {
        std::vector<Step> shorter(steps.begin(), steps.begin() + static_cast<long>(from));
        shorter.insert(shorter.end(), steps.begin() + static_cast<long>(from + chunk), steps.end());
        const int f = Run(shorter, nullptr);
        if (f >= 0) {
          shorter.resize(static_cast<size_t>(f) + 1);
          steps = shorter;
        } else {
          from += chunk;
        }
      }
    }
    return steps;
  }

  undo::ReplayServices savedServices;
};

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

TEST_F(RandomEdits, UndoAndRedoGiveBackExactlyWhatEachStepChanged) {
  const int steps = std::max(1, EnvInt("KORVAL2_RANDOM_EDIT_STEPS", 400));
  const unsigned first = static_cast<unsigned>(EnvInt("KORVAL2_RANDOM_EDIT_SEED", 1));
  // A long run is many seeds, each a drawing of its own.
  const int length = std::max(1, EnvInt("KORVAL2_RANDOM_EDIT_RUN", 200));
  const int runs = std::max(1, (steps + length - 1) / length);
  for (int k = 0; k < runs; ++k) {
    const unsigned seed = first + static_cast<unsigned>(k);
    const std::vector<Step> seq = Generate(seed, std::min(length, steps));
    std::string why;
    const int failed = Run(seq, &why);
    if (failed < 0) continue;
    const std::vector<Step> small = Shrink(seq, failed);
    std::string smallWhy;
    Run(small, &smallWhy);
    ADD_FAILURE() << "seed " << seed << " fails at step " << failed << ":\n"
                  << why << "smallest failing sequence:\n"
                  << Describe(small) << smallWhy;
    return;
  }
}

// The three sequences that once went wrong, kept as fixed cases.
TEST_F(RandomEdits, GroupUndoCases) {
  const Step l1{Kind::Commit, 100, 100, 400, 100}, l2{Kind::Commit, 100, 300, 400, 300};
  const Step l3{Kind::Commit, 1000, 100, 1400, 100}, l4{Kind::Commit, 1000, 300, 1400, 300};
  const Step all{Kind::Window, 0, 0, 2000, 1500}, left{Kind::Window, 0, 0, 500, 500};
  const Step onlyL1{Kind::Window, 0, 0, 500, 200}, onlyL2{Kind::Window, 0, 200, 500, 400};
  const Step right{Kind::Window, 900, 0, 1500, 500};
  const Step group{Kind::Group}, ungroup{Kind::Ungroup}, clear{Kind::Clear}, undo{Kind::Undo}, redo{Kind::Redo};
  const Step del{Kind::Delete}, copy{Kind::Copy, 0, 60};
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"grouping a group again", {l1, l2, left, group, group, undo}},
      {"grouping copies", {l1, l2, left, group, copy, group, undo}},
      {"grouping one caught member", {l1, l2, left, group, clear, onlyL1, l3, all, group, undo}},
      {"ungroup of a reused number", {l1, l2, left, group, ungroup, clear, l3, l4, right, group, ungroup, undo, undo}},
      {"ungroup of a deleted member",
       {l1, l2, left, group, clear, undo, onlyL1, redo, del, clear, onlyL2, del, undo, undo, undo}},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(Run(c.steps, &why), -1) << c.what << '\n' << why;
  }
}

}  // namespace
