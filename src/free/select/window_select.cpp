#include "free/select/window_select.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "block/sheet_pens.h"
#include "free/edit/edit_common.h"
#include "free/edit/selection_bounds.h"
#include "free/select/chain_geometry.h"
#include "free/select/describe.h"
#include "free/select/select_hooks.h"
#include "free/select/toolbar_readout.h"
#include "free/select/window_internal.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/selection_state.h"
#include "parts/target_pens.h"
#include "model/vertex_chain.h"

namespace freeselect {

int SegmentInWindow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t wx1, int64_t wy1, int64_t wx2,
                    int64_t wy2) {
  const int64_t bx1 = Min64(x1, x2), bx2 = Max64(x1, x2), by1 = Min64(y1, y2), by2 = Max64(y1, y2);
  if (wx1 < bx1 && wx2 > bx2 && wy1 < by1 && wy2 > by2) return 1;
  if (y1 != y2) {
    for (const int64_t Y : {wy1, wy2}) {
      const int64_t X = x1 + Rnd(static_cast<double>((Y - y1) * (x1 - x2)) / static_cast<double>(y1 - y2));
      if (wx1 <= X && X <= wx2 && by1 <= Y && Y <= by2) return 1;
    }
  } else if (wy1 <= y1 && y1 <= wy2 && bx2 >= wx1 && bx1 <= wx2) {
    return 1;
  }
  if (x1 != x2) {
    for (const int64_t X : {wx1, wx2}) {
      const int64_t Y = y1 + Rnd(static_cast<double>((X - x1) * (y1 - y2)) / static_cast<double>(x1 - x2));
      if (bx1 <= X && X <= bx2 && wy1 <= Y && Y <= wy2) return 1;
    }
  } else if (wx1 <= x1 && x1 <= wx2 && by2 >= wy1 && by1 <= wy2) {
    return 1;
  }
  return 0;
}

bool WindowTest::Segment(const Pt& a, const Pt& b) const {
  return SegmentInWindow(a.x, a.y, b.x, b.y, WMinX, WMinY, WMaxX, WMaxY) != 0;
}

int SelectedElementCount(int s) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return 0;
  int n = 0;
  for (int i = 1; i < CountOf(s); ++i)
    if (El(s, i).State == 1) ++n;
  return n;
}

namespace {

using freedata::FreeDataElement;
using freeinput::Free;

// Selecting writes the state byte alone, which the spatial index sees
// without comparing the whole row.
void SetState(int s, int i, int8_t state) { freedata::FreeDataStore.SetState(s, i, state); }

// Once for each element selected: kept in the walk's loop.
[[gnu::always_inline]] inline void Widen(freeinput::MeasureBox& b, int64_t minX, int64_t maxX, int64_t minY,
                                         int64_t maxY) {
  auto c32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  b.MinX = std::min(b.MinX, c32(minX));
  b.MaxX = std::max(b.MaxX, c32(maxX));
  b.MinY = std::min(b.MinY, c32(minY));
  b.MaxY = std::max(b.MaxY, c32(maxY));
}

int NormalAngle(int a) {
  const int r = a % 360;
  return r < 0 ? r + 360 : r;
}

// The members of each group number, built once per call when a group needs them.
struct GroupMembers {
  bool built = false;
  std::vector<std::vector<int>> of;
  const std::vector<int>& Of(int s, int g) {
    if (!built) {
      built = true;
      of.assign(freedata::GroupLimit, {});
      for (int e = 1; e < CountOf(s); ++e) {
        const Element& el = El(s, e);
        if (!el.Deleted() && el.GroupNo > 0 && el.GroupNo < freedata::GroupLimit)
          of[static_cast<size_t>(el.GroupNo)].push_back(e);
      }
    }
    static const std::vector<int> none;
    return g > 0 && g < freedata::GroupLimit ? of[static_cast<size_t>(g)] : none;
  }
};

bool GroupBoxHit(const freedata::TPdata& g, const WindowTest& w) {
  if (g.CornerX == g.MaxX && g.CornerY == g.MinY)
    return w.WMaxX >= g.MinX && w.WMinX <= g.MaxX && w.WMaxY >= g.MinY && w.WMinY <= g.MaxY;
  const Pt A{g.MinX, g.MinY}, B{g.CornerX, g.CornerY}, C{g.MaxX, g.MaxY}, D{A.x + C.x - B.x, A.y + C.y - B.y};
  return w.Segment(A, B) || w.Segment(C, B) || w.Segment(C, D) || w.Segment(A, D);
}

void Marks(int s, const freedata::TPdata& g) {
  freeedit::DrawBoxCornerMarks(s, g.MinX, g.MinY, g.MaxX, g.MaxY, g.CornerX, g.CornerY);
}

void EnableCommands() {
  if (Hooks.EnableEditCommands) Hooks.EnableEditCommands(true);
}

// The rows the index gives for the window, the chains' rows a selection
// reached beyond them, and both together (kept between calls for their room).
std::vector<int> near, chained, looked;
constexpr std::size_t kAhead = 24;
constexpr std::size_t kChainAhead = 8;
constexpr int kChainRowsAhead = 16;

}  // namespace

namespace {

void WindowSelectRows(int s, int mode, bool nearOnly) {
  if (s > 4 || s < 1 || !freedata::FreeDataStore.Allocated()) return;
  const int savedColour = block::SheetPens.SheetPenColorIndex;
  const int savedType = block::SheetPens.SheetPenStyleCode;
  auto restorePens = [&] {
    block::SetSheetPenColor(savedColour);
    block::SetSheetPenStyle(savedType);
  };
  SelectionResult& r = Selection;
  freeinput::MeasureBox& box = freeedit::Edit.SelectionBox;
  const sheets::SurfaceDocument& doc = sheets::Doc(s);
  const bool printRange = app::Commands.PrintRangeEdit != 0;
  const parts::OutputTarget target = parts::SurfaceTarget(s);
  const int count = CountOf(s);
  WindowTest w;
  w.s = s;
  // A window that selects over the index's rows raises states only (the
  // groups' part changes no row), so the toolbar's pens are taken as the
  // walk reads the rows: those above normal when met, and those it selects.
  const bool pensOnTheWay = nearOnly && !printRange && mode == 1;
  SelectionPens pens;
  // The picked element, selected, shows its handle marks already: a window
  // adding to the selection that leaves it the only one leaves it as it is
  // (a second mode-10 drawing would take the marks off).
  const int shownPick = [&] {
    const int p = freeedit::Edit.LastPickedElement;
    return p >= 1 && p < count && El(s, p).State == 1 ? p : 0;
  }();

  if (printRange) {
    Free.SelectedCount = 1;
  } else {
    r.MultiSelectDrawFlags = {1, 1};
    r.CrossingAvailable = 0;
    r.FirstVertical = r.SecondVertical = r.FirstHorizontal = r.SecondHorizontal = 0;
    if (mode == 1) block::SetSheetPenColor(2);
    if (!(Free.ShiftAtFreeClick && mode != 0)) {
      Free.SelectedCount = 0;
      box.Clear();
    }
    const freeinput::Point64 a = Free.FigurePoints[1], b = Free.FigurePoints[2];
    w.first = {a.x, a.y};
    w.second = {b.x, b.y};
    w.WMinX = std::min(a.x, b.x);
    w.WMaxX = std::max(a.x, b.x);
    w.WMinY = std::min(a.y, b.y);
    w.WMaxY = std::max(a.y, b.y);
    auto c32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    Free.WindowSelectRect = {c32(w.WMinX), c32(w.WMaxX), c32(w.WMinY), c32(w.WMaxY)};
    if (Hooks.SetStatusText)
      for (int k = 1; k <= 4; ++k) Hooks.SetStatusText(k, std::string());

    // The elements: those the index places where the window can catch
    // them, and the selected ones, in index order. A chain selected on
    // one of its rows is drawn at once, whatever its other rows' places.
    if (nearOnly) {
      freedata::ElementsMeeting(s, {w.WMinX, w.WMinY, w.WMaxX, w.WMaxY}, near, WindowReach);
      while (!near.empty() && near.back() >= count) near.pop_back();
    }
    chained.clear();
    std::size_t q = 0;
    NewWindowPass();
    for (int i = 1; i < count; ++i) {
      if (nearOnly) {
        if (q == near.size()) break;
        // The rows lie spread over the column: ask for the coming ones early.
        if (q + kAhead < near.size()) PrefetchRow(El(s, near[q + kAhead]));
        // A chain's later vertices are read with its head, and need not be
        // candidates themselves: once the head is in, ask for them too.
        if (q + kChainAhead < near.size()) {
          const int h = near[q + kChainAhead];
          const Element& head = El(s, h);
          if (freedata::IsVertexChainKind(head.Kind) && head.Param1 == 1 && head.Param2 > 1) {
            // Rows past the store's extent are no memory of the column.
            const int last = std::min({count - 1, h + std::min(head.Param2, kChainRowsAhead) - 1,
                                       freedata::FreeDataStore.Extent(s) - 1});
            if (last > h) {
              const char* from = reinterpret_cast<const char*>(&El(s, h + 1));
              const char* to = reinterpret_cast<const char*>(&El(s, last)) + sizeof(Element);
              for (const char* p = from; p < to; p += 64) __builtin_prefetch(p);
              __builtin_prefetch(to - 1);
            }
          }
        }
        i = near[q++];
      }
      const Element& e = El(s, i);
      // Rows in the normal state, most of them, give the toolbar nothing.
      if (pensOnTheWay && e.State > 0) pens.Take(e);
      if (e.State == 10 || e.Deleted()) continue;
      if (doc.LayerVisible[e.Layer] != 1 || doc.LayerLocked[e.Layer] == 1) continue;
      w.i = i;
      w.e = &e;
      w.x1 = e.X1;
      w.y1 = e.Y1;
      w.x2 = e.X2;
      w.y2 = e.Y2;
      if (e.Kind == 93) {
        const int ang = NormalAngle(e.Param3);
        if (ang < 45 || (ang > 135 && ang < 225) || ang > 315) {
          w.x2 = w.x1 + 1000;
          w.y2 = w.y1 - Rnd(std::tan(ang * kDeg) * 1000);
          w.x1 -= 1000;
          w.y1 = 2 * w.y1 - w.y2;
        } else {
          w.y2 = w.y1 + 1000;
          w.x2 = w.x1 - Rnd(std::tan((90 - ang) * kDeg) * 1000);
          w.y1 -= 1000;
          w.x1 = 2 * w.x1 - w.x2;
        }
      } else if (e.Kind == 98) {
        const int64_t rr = e.Param3;
        w.x2 = w.x1 + rr;
        w.y2 = w.y1 + rr;
        w.x1 -= rr;
        w.y1 -= rr;
      }
      w.MinX = Min64(w.x1, w.x2);
      w.MaxX = Max64(w.x1, w.x2);
      w.MinY = Min64(w.y1, w.y2);
      w.MaxY = Max64(w.y1, w.y2);
      // A chain's row selected with its chain before it was met gives a
      // selecting window nothing more: a chain's test writes nothing, and
      // its answer would be passed over.
      if (mode == 1 && e.State == 1 && freedata::IsVertexChainKind(e.Kind)) continue;
      const Catch caught = WindowArm(w);
      if (caught == Catch::PassOver) continue;
      const int k = e.Kind;
      if (mode == 0) {
        if (caught == Catch::No) {
          if (e.State == 1) Widen(box, w.MinX, w.MaxX, w.MinY, w.MaxY);
          continue;
        }
        if (e.State != 1) continue;
        if (k == 50 || k == 51) {
          freeedit::Draw(s, i, 10, 0);
        } else {
          const bool colour = e.Color != 0, style = e.LineStyle != 0 && k < 101;
          if (colour) parts::SetTargetPenColorCode(e.Color, target);
          if (style) parts::SetTargetPenStyle(e.LineStyle, target);
          freeedit::Draw(s, i, 1, 1);
          if (colour) parts::SetTargetPenColorIndex(0, target);
          if (style) parts::SetTargetPenStyle(0, target);
        }
        SetState(s, i, 0);
        continue;
      }
      if (caught != Catch::Yes || e.State == 1) continue;
      SetState(s, i, 1);
      if (pensOnTheWay) pens.Take(e);
      if (freedata::IsVertexChainKind(k)) {
        // Every vertex of the chain, inside the counted elements, deleted records left alone.
        const int f = std::max(1, i - e.Param1 + 1);
        const int last = std::min(count - 1, f + freedata::ChainRunLength(s, f, count) - 1);
        for (int v = f; v <= last; ++v) {
          if (El(s, v).Deleted()) continue;
          // The row met was selected and its pens taken just above.
          if (v != i) {
            SetState(s, v, 1);
            if (pensOnTheWay) pens.Take(El(s, v));
          }
          freeedit::Draw(s, v, 2, 1);
          if (nearOnly) chained.push_back(v);
        }
      } else if (k == 50 || k == 51) {
        if (Free.SelectedCount == 1) {
          Free.SelectedCount = 100000;
          freeedit::Draw(s, i, 10, 0);
          Free.SelectedCount = 1;
        } else {
          freeedit::Draw(s, i, 10, 0);
        }
      } else {
        const bool style = e.LineStyle != 0 && k < 101;
        if (style) parts::SetTargetPenStyle(e.LineStyle, target);
        freeedit::Draw(s, i, 2, 1);
        if (style) parts::SetTargetPenStyle(0, target);
      }
      Widen(box, w.MinX, w.MaxX, w.MinY, w.MaxY);
      if (k == 180) freeedit::AddRegionOutlineExtent(s, i, box);
      ++Free.SelectedCount;
    }
  }

  // The groups touched by the window, through their outermost group.
  GroupMembers members;
  if (!printRange && freedata::GroupTable.Allocated()) {
    r.MultiSelectDrawFlags = {0, 0};
    r.SelectedGroupCount = 0;
    const int groups = std::min(freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)], freedata::GroupLimit - 1);
    // Top-level groups by number, and the groups by their outermost group.
    // Nothing to list on a sheet without groups.
    std::vector<std::vector<int>> topLevel(groups > 0 ? freedata::GroupLimit : 0), nested(topLevel.size());
    for (int j = 1; j <= groups; ++j) {
      const std::string& chain = freedata::GroupTable.At(j, s).Chain;
      if (chain.empty()) continue;
      if (chain.size() == 3)
        if (const int n = OwnGroupOf(chain)) topLevel[static_cast<size_t>(n)].push_back(j);
      if (const int o = OutermostGroupOf(chain)) nested[static_cast<size_t>(o)].push_back(j);
    }
    for (int g = 1; g <= groups; ++g) {
      freedata::TPdata& gd = freedata::GroupTable.At(g, s);
      if (gd.Chain.empty() || !GroupBoxHit(gd, w)) continue;
      const int key = OutermostGroupOf(gd.Chain);
      if (!key) continue;
      if (mode == 1) {
        for (const int j : topLevel[static_cast<size_t>(key)]) {
          freedata::TPdata& jd = freedata::GroupTable.At(j, s);
          if (jd.State != 0) continue;
          Marks(s, jd);
          jd.State = 1;
          Free.SelectedCount += 2;
          if (r.SelectedGroupCount < kSelectedGroupsKept) r.SelectedGroups[static_cast<size_t>(++r.SelectedGroupCount)] = j;
        }
        if (gd.CornerX == gd.MaxX && gd.CornerY == gd.MinY) {
          Widen(box, gd.MinX, gd.MaxX, gd.MinY, gd.MaxY);
        } else {
          const int64_t dx = static_cast<int64_t>(gd.MinX) + gd.MaxX - gd.CornerX;
          const int64_t dy = static_cast<int64_t>(gd.MinY) + gd.MaxY - gd.CornerY;
          Widen(box, std::min({static_cast<int64_t>(gd.MinX), static_cast<int64_t>(gd.CornerX), static_cast<int64_t>(gd.MaxX), dx}),
                std::max({static_cast<int64_t>(gd.MinX), static_cast<int64_t>(gd.CornerX), static_cast<int64_t>(gd.MaxX), dx}),
                std::min({static_cast<int64_t>(gd.MinY), static_cast<int64_t>(gd.CornerY), static_cast<int64_t>(gd.MaxY), dy}),
                std::max({static_cast<int64_t>(gd.MinY), static_cast<int64_t>(gd.CornerY), static_cast<int64_t>(gd.MaxY), dy}));
        }
      } else {
        for (const int j : topLevel[static_cast<size_t>(key)]) {
          freedata::TPdata& jd = freedata::GroupTable.At(j, s);
          if (jd.State != 1) continue;
          Marks(s, jd);
          jd.State = 0;
          const int N = OwnGroupOf(jd.Chain);
          for (const int kk : nested[static_cast<size_t>(N)]) {
            const int M = OwnGroupOf(freedata::GroupTable.At(kk, s).Chain);
            for (const int e : members.Of(s, M)) {
              if (El(s, e).State == 10) continue;  // a temporary lock outlives the group's release
              freeedit::Draw(s, e, 1, 1);
              SetState(s, e, 0);
            }
          }
        }
      }
    }
  }

  // The rows in any state but normal before the walk were all looked at;
  // outside them the walk selected only the chains' rows, and the groups'
  // deselection turns rows to normal only. So these rows hold every
  // selected, group-selected or locked one.
  const bool listed = nearOnly && !printRange;
  if (listed && (!pensOnTheWay || Free.SelectedCount == 1)) {
    if (!std::is_sorted(chained.begin(), chained.end())) std::sort(chained.begin(), chained.end());
    looked.clear();
    std::set_union(near.begin(), near.end(), chained.begin(), chained.end(), std::back_inserter(looked));
    looked.erase(std::unique(looked.begin(), looked.end()), looked.end());
  }

  // The toolbar; setting the print range leaves the pen combos alone.
  if (!printRange) {
    if (Free.SelectedCount <= 0) ShowCurrentPenInToolbar();
    else if (pensOnTheWay) pens.Show(s);
    else ShowSelectionInToolbar(s, listed ? &looked : nullptr);
  }

  // One element selected: it becomes the single selection and is described.
  if (Free.SelectedCount == 1 && !freeedit::Edit.MovingTableContents) {
    const int rows = listed ? static_cast<int>(looked.size()) : count;
    for (int at = listed || printRange ? 0 : 1; at < rows; ++at) {
      const int i = listed ? looked[static_cast<std::size_t>(at)] : at;
      if (El(s, i).State != 1) continue;
      const int k = El(s, i).Kind;
      if (k == 50 || k == 51) {
        Free.SelectedCount = 100000;
        freeedit::Draw(s, i, 10, 0);
        Free.SelectedCount = 1;
      }
      const bool marksShown = i == shownPick && k != 50 && k != 51;
      freeedit::Edit.LastPickedElement = i;
      if (!marksShown) freeedit::Draw(s, i, 10, 1);
      restorePens();
      DescribeElement(i, s);
      EnableCommands();
      return;
    }
  }

  // Several elements, groups or none.
  block::SetSheetPenColor(2);
  block::SetSheetPenStyle(0);
  r.MultiSelectDrawFlags = {1, 1};
  if (mode == 1 && !printRange && freedata::GroupTable.Allocated()) {
    const int groups = std::min(freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)], freedata::GroupLimit - 1);
    std::vector<std::vector<int>> nested(groups > 0 ? freedata::GroupLimit : 0);
    for (int j = 1; j <= groups; ++j)
      if (const int o = OutermostGroupOf(freedata::GroupTable.At(j, s).Chain)) nested[static_cast<size_t>(o)].push_back(j);
    for (int q = 1; q <= r.SelectedGroupCount; ++q) {
      const int G = r.SelectedGroups[static_cast<size_t>(q)];
      const int N = OwnGroupOf(freedata::GroupTable.At(G, s).Chain);
      for (const int J : nested[static_cast<size_t>(N)]) {
        freedata::TPdata& jd = freedata::GroupTable.At(J, s);
        const int M = OwnGroupOf(jd.Chain);
        std::vector<int> list = members.Of(s, M);
        if (J != M) {
          const std::vector<int>& byIndex = members.Of(s, J);
          std::vector<int> merged;
          std::merge(list.begin(), list.end(), byIndex.begin(), byIndex.end(), std::back_inserter(merged));
          merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
          list.swap(merged);
        }
        for (const int e : list) {
          const Element& el = El(s, e);
          if (doc.LayerLocked[el.Layer] == 1 && el.GroupNo == J && jd.State == 1) {
            Marks(s, jd);
            jd.State = 0;
          } else if (el.GroupNo == M && !el.Deleted() && el.State != 10) {
            freeedit::Draw(s, e, 2, 1);
            SetState(s, e, 2);
          }
        }
      }
    }
  }
  if (Free.SelectedCount > 0) EnableCommands();
  if (Free.SelectedCount >= 2 && w.foundVertical && w.foundHorizontal) r.CrossingAvailable = 1;
  if (Hooks.NumericInputExists && Hooks.NumericInputExists() && Hooks.SetupValueInput) Hooks.SetupValueInput();
  r.MultiSelectDrawFlags = {0, 0};
  restorePens();
}

}  // namespace

void WindowSelect(int s, int mode) { WindowSelectRows(s, mode, true); }

void WindowSelectEveryElement(int s, int mode) { WindowSelectRows(s, mode, false); }

}  // namespace freeselect
