#include "model/element_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "model/element_store.h"
#include "model/vertex_chain.h"

namespace freedata {

namespace {

constexpr int kCellShift = 11;  // 2,048 sheet units a cell side
constexpr int kCells = 128;     // over 0 .. 262,143 each way; beyond falls in the edge cells
constexpr int kMaxSpan = 64;    // a box over more cells than this is kept with the rows of any place
constexpr std::size_t kAhead = 24;  // rows fetched ahead while comparing

// A reach box in 32 bits a side, cut to that range (the cut keeps every
// meeting: a box and a query cut alike still meet). A row of any place
// spans the whole range.
struct Box32 {
  int32_t minX = INT32_MIN, minY = INT32_MIN, maxX = INT32_MAX, maxY = INT32_MAX;
  bool operator==(const Box32&) const = default;
  bool Meets(const Box32& q) const { return maxX >= q.minX && minX <= q.maxX && maxY >= q.minY && minY <= q.maxY; }
};

int32_t Cut32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
Box32 Cut32(const SheetBox& b) { return {Cut32(b.minX), Cut32(b.minY), Cut32(b.maxX), Cut32(b.maxY)}; }

// The entry carries its row's box, so that a query passes over the rows
// of its edge cells that lie beside it without reading them from the store.
struct Entry {
  int32_t row;
  uint32_t stamp;  // the row's stamp when the entry was made; older entries are dropped when met
  Box32 box;
};

// The entries of a cell, field by field: a query over a cell that lies
// inside its box takes every row and reads their numbers alone, a sixth
// of the entries' bytes.
struct EntryList {
  std::vector<int32_t> row;
  std::vector<uint32_t> stamp;
  std::vector<Box32> box;

  std::size_t size() const { return row.size(); }
  bool empty() const { return row.empty(); }
  void push_back(const Entry& e) {
    row.push_back(e.row);
    stamp.push_back(e.stamp);
    box.push_back(e.box);
  }
  void clear() {
    row.clear();
    stamp.clear();
    box.clear();
  }
  void resize(std::size_t n) {
    row.resize(n);
    stamp.resize(n);
    box.resize(n);
  }
};

// Where a row's entries are: nowhere, in a block of cells, or with the wide
// rows, and the box they carry.
struct Spot {
  enum Where : uint8_t { Nowhere, Cells, Wide } where = Nowhere;
  int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box32 box;
  bool operator==(const Spot&) const = default;
};

// The cells of one set of reaches.
struct Grid {
  ReachRule reach = nullptr;      // none: not kept
  std::vector<uint32_t> stamp;    // per row: one up whenever its entries move
  std::vector<uint32_t> entries;  // per row: its live entries
  std::vector<Spot> spot;         // per row: where they are
  std::vector<EntryList> cells;
  EntryList wide;                 // rows of any place, and boxes over many cells
  int64_t live = 0, stale = 0;
};

struct SlotIndex {
  bool built = false;
  uint64_t generation = 0;
  uint64_t fills = 0;             // the store's fills of the surface it was built with
  int capacity = 0;               // the MaxFreeData it was built for
  // The rows the per-row arrays reach: as far as the count and the rows
  // written, grown as those go further (not the capacity).
  int rows = 0;
  int count = 1;                  // the element count the index was brought up to date with
  // Rows past the count keep the entries they were last placed with, and
  // the queries pass over them: a count that falls and rises again (a
  // trace, or any addition, undone and redone) places again only the rows
  // last placed for another count, and the row at its lower end.
  std::vector<int32_t> placedFor; // per row: the count it was last placed for; 0 none
  std::vector<uint32_t> placedIn; // per row: the update that last placed it
  uint32_t update = 0;
  std::vector<int32_t> owner;     // per row: the chain head whose run holds it, 0 none
  std::vector<int32_t> run;       // per chain head: the length of the run it owns
  std::array<Grid, 3> grids;      // the repaint's reaches, and further sets asked for by name
  // The rows noted at the last update: looked at once more at the next, so
  // that a write through a reference taken just before an update is seen.
  std::vector<int> previous;
  std::vector<int> noted;
  std::vector<StateWrite> states;  // rows whose state alone was written since the last update
  std::vector<int> changed;
  std::vector<FreeDataElement> copy;  // per row: what it held when last looked at
  std::vector<uint32_t> lookedIn;     // per row: the update that last compared it with its copy
  uint32_t look = 0;
};

std::array<SlotIndex, kIndexedSlots + 1> Slots;

// A row as it was when last looked at: its bytes compared at once (the
// element is words and bytes without a gap, so this is its ==).
bool SameRow(const FreeDataElement& a, const FreeDataElement& b) {
  static_assert(std::has_unique_object_representations_v<FreeDataElement>);
  return std::memcmp(&a, &b, sizeof(FreeDataElement)) == 0;
}

int CellOf(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v >> kCellShift, 0, kCells - 1)); }

class Updater {
 public:
  Updater(SlotIndex& x, int s, int count) : x_(x), s_(s), count_(count) {}

  void Place(int i) {
    const Store& st = FreeDataStore;
    if (i < 1 || i >= x_.rows) return;
    const auto u = static_cast<std::size_t>(i);
    // The rows do not change during an update: once placed is enough.
    if (x_.placedIn[u] == x_.update) return;
    x_.placedIn[u] = x_.update;
    x_.placedFor[u] = count_;
    if (x_.run[u] > 0) {
      for (int k = 1; k < x_.run[u] && i + k < x_.rows; ++k)
        if (x_.owner[u + static_cast<std::size_t>(k)] == i) x_.owner[u + static_cast<std::size_t>(k)] = 0;
      x_.run[u] = 0;
    }
    if (i < count_) {
      const FreeDataElement& e = st.Get(s_, i);
      if (IsVertexChainKind(e.Kind) && e.Param1 == 1) {
        const int n = ChainRunLength(s_, i, count_);
        x_.run[u] = n;
        for (int k = 1; k < n; ++k) x_.owner[u + static_cast<std::size_t>(k)] = i;
      }
    }
    for (Grid& g : x_.grids)
      if (g.reach) PlaceIn(g, i);
  }

  // Row i's entries in one grid.
  void PlaceIn(Grid& g, int i) {
    const auto u = static_cast<std::size_t>(i);
    Spot now;
    if (i < count_) {
      const Reach r = g.reach(s_, i, count_);
      if (r.kind == Reach::Anywhere) now.where = Spot::Wide;
      if (r.kind == Reach::Box) {
        now = {Spot::Cells, static_cast<int16_t>(CellOf(r.box.minX)), static_cast<int16_t>(CellOf(r.box.minY)),
               static_cast<int16_t>(CellOf(r.box.maxX)), static_cast<int16_t>(CellOf(r.box.maxY)), Cut32(r.box)};
        if ((now.x1 - now.x0 + 1) * (now.y1 - now.y0 + 1) > kMaxSpan) now = {Spot::Wide, 0, 0, 0, 0, now.box};
      }
    }
    // Most rows handed out writable were only read: their entries stay as
    // they are.
    if (now == g.spot[u]) return;
    g.spot[u] = now;
    g.live -= g.entries[u];
    g.stale += g.entries[u];
    g.entries[u] = 0;
    const uint32_t stamp = ++g.stamp[u];
    if (now.where == Spot::Cells) {
      for (int cy = now.y0; cy <= now.y1; ++cy)
        for (int cx = now.x0; cx <= now.x1; ++cx)
          g.cells[static_cast<std::size_t>(cy * kCells + cx)].push_back({i, stamp, now.box});
      g.entries[u] = static_cast<uint32_t>((now.x1 - now.x0 + 1) * (now.y1 - now.y0 + 1));
    } else if (now.where == Spot::Wide) {
      g.wide.push_back({i, stamp, now.box});
      g.entries[u] = 1;
    }
    g.live += g.entries[u];
  }

  // Row i and the chain heads whose box it may be part of, before and after.
  void Renew(int i) {
    const Store& st = FreeDataStore;
    if (i < 1 || i >= x_.rows) return;
    const int oldHead = x_.owner[static_cast<std::size_t>(i)];
    Place(i);
    if (oldHead > 0) Place(oldHead);
    // A reach may run to the row after its own (a polyline's segment ends
    // at the next vertex).
    if (i > 1) Place(i - 1);
    const FreeDataElement& e = st.Get(s_, i);
    if (IsVertexChainKind(e.Kind) && e.Param1 > 1) {
      const int64_t head = int64_t{i} - (int64_t{e.Param1} - 1);
      if (head >= 1 && head != oldHead) Place(static_cast<int>(head));
    }
  }

 private:
  SlotIndex& x_;
  int s_;
  int count_;
};

// A grid with no entries, for `rows` rows.
void Empty(Grid& g, std::size_t rows) {
  g.stamp.assign(rows, 0);
  g.entries.assign(rows, 0);
  g.spot.assign(rows, Spot{});
  g.cells.assign(static_cast<std::size_t>(kCells) * kCells, {});
  g.wide.clear();
  g.live = g.stale = 0;
}

// The rows the index of surface s must reach for `count`: the counted ones
// and every row written (a noted row lies below the store's extent), within
// the rows the store gave.
int RowsGiven(int s) {
  const Store& st = FreeDataStore;
  return static_cast<int>(std::min<std::size_t>(st.ColumnSize(s), static_cast<std::size_t>(st.MaxFreeData) + 1));
}
int RowsFor(int s, int count) { return std::min(RowsGiven(s), std::max(count, FreeDataStore.Extent(s))); }

void Build(SlotIndex& x, int s, int count) {
  const Store& st = FreeDataStore;
  x.rows = RowsFor(s, count);
  const auto rows = static_cast<std::size_t>(x.rows);
  x.placedIn.assign(rows, 0);
  x.placedFor.assign(rows, 0);
  x.update = 1;
  x.copy.resize(rows);
  x.lookedIn.assign(rows, 0);
  for (std::size_t i = 0; i < rows; ++i) x.copy[i] = st.Get(s, static_cast<int>(i));
  x.owner.assign(rows, 0);
  x.run.assign(rows, 0);
  x.grids[0].reach = ElementReach;
  for (Grid& g : x.grids)
    if (g.reach) Empty(g, rows);
  Updater u(x, s, count);
  for (int i = 1; i < count; ++i) u.Place(i);
  x.built = true;
  x.generation = st.Generation();
  x.fills = st.Fills(s);
  x.capacity = st.MaxFreeData;
  x.count = count;
}

// Makes the per-row arrays reach `need` rows, in steps. The rows taken in
// lay past the store's extent when the index last looked (it reached that
// far then), so they held the fill, and were never placed.
void Cover(SlotIndex& x, int s, int need) {
  if (need <= x.rows) return;
  const int rows = std::min(RowsGiven(s), std::max(need, x.rows + x.rows / 2 + 4096));
  const auto n = static_cast<std::size_t>(rows);
  x.placedIn.resize(n, 0);
  x.placedFor.resize(n, 0);
  x.copy.resize(n, FreeDataStore.Fill(s));
  x.lookedIn.resize(n, 0);
  x.owner.resize(n, 0);
  x.run.resize(n, 0);
  for (Grid& g : x.grids) {
    if (!g.reach) continue;
    g.stamp.resize(n, 0);
    g.entries.resize(n, 0);
    g.spot.resize(n, Spot{});
  }
  x.rows = rows;
}

// The grid kept for a set of reaches other than the repaint's; one not
// kept yet takes a free grid (or the last) and is built with the rest.
Grid& GridFor(SlotIndex& x, ReachRule reach, bool& fresh) {
  for (std::size_t k = 1; k < x.grids.size(); ++k)
    if (x.grids[k].reach == reach) return x.grids[k];
  Grid* g = &x.grids.back();
  for (std::size_t k = 1; k < x.grids.size(); ++k)
    if (!x.grids[k].reach) {
      g = &x.grids[k];
      break;
    }
  g->reach = reach;
  fresh = true;
  return *g;
}

// Brings the index of surface s up to date with the live rows, and gives
// the grid of `second` (the repaint's without it).
Grid& Refresh(int s, ReachRule second) {
  Store& st = FreeDataStore;
  SlotIndex& x = Slots[static_cast<std::size_t>(s)];
  const int count = std::clamp(st.ElementCount[static_cast<std::size_t>(s)], 1, st.MaxFreeData + 1);
  st.TakeTouchedRows(s, x.noted, x.states);
  bool rebuild = !x.built || x.generation != st.Generation() || std::abs(count - x.count) > count / 2 + 4096;
  for (const Grid& g : x.grids) rebuild = rebuild || g.stale > g.live + 65536;
  // A capacity set apart from an allocation is met by building afresh, not
  // by reading past the rows; so are rows past the extent that read as
  // another fill since (a sheet reset), of which no note tells.
  rebuild = rebuild || x.capacity != st.MaxFreeData || x.fills != st.Fills(s);
  if (!rebuild) Cover(x, s, RowsFor(s, count));
  bool fresh = false;
  Grid& asked = second ? GridFor(x, second, fresh) : x.grids[0];
  // A grid taken for a set of reaches not kept yet starts empty and is
  // filled after the others are brought up to date: building them all
  // again would double the first click's (or window's) wait on a large
  // sheet.
  // Its rows past the count have no entries: they are placed again when
  // the count rises over them.
  if (fresh && !rebuild) {
    Empty(asked, static_cast<std::size_t>(x.rows));
    const int from = std::min(count, x.count);
    std::fill(x.placedFor.begin() + from, x.placedFor.end(), 0);
  }
  // Of the rows handed out writable, most were only read: those that hold
  // what they held when last looked at are passed over.
  x.changed.clear();
  if (!rebuild) {
    const RowView rows = st.Rows(s);
    ++x.look;
    for (const std::vector<int>* list : {&x.previous, &x.noted})
      for (std::size_t k = 0; k < list->size(); ++k) {
        const int i = (*list)[k];
        // The rows lie spread over the column: ask for the coming ones early.
        // A row already compared at this update is passed over unread, so
        // it is not asked for again: on a large sheet written whole twice
        // in a row (a sheet read again) that would fetch every row and its
        // copy a second time.
        // Its mark is asked for further ahead still, to be at hand here.
        if (k + 2 * kAhead < list->size()) {
          const int later = (*list)[k + 2 * kAhead];
          if (later >= 1 && later < x.rows) __builtin_prefetch(&x.lookedIn[static_cast<std::size_t>(later)]);
        }
        if (k + kAhead < list->size()) {
          const int next = (*list)[k + kAhead];
          if (next >= 1 && next < x.rows && x.lookedIn[static_cast<std::size_t>(next)] != x.look) {
            PrefetchRow(rows[next]);
            PrefetchRow(x.copy[static_cast<std::size_t>(next)]);
          }
        }
        if (i < 1 || i >= x.rows) continue;
        // A row noted at both updates is compared once.
        uint32_t& looked = x.lookedIn[static_cast<std::size_t>(i)];
        if (looked == x.look) continue;
        looked = x.look;
        FreeDataElement& kept = x.copy[static_cast<std::size_t>(i)];
        const FreeDataElement& now = rows[i];
        if (SameRow(now, kept)) continue;
        kept = now;
        x.changed.push_back(i);
      }
    // A row whose state alone was written, and not handed out writable, is
    // as it was when last looked at but for its state: if that is back to
    // what it was before the first write, nothing changed (a selection
    // cleared again). Otherwise it is compared as a noted row is.
    for (std::size_t k = 0; k < x.states.size(); ++k) {
      const StateWrite w = x.states[k];
      if (k + kAhead < x.states.size() && x.states[k + kAhead].row < x.rows) PrefetchRow(rows[x.states[k + kAhead].row]);
      if (w.row < 1 || w.row >= x.rows) continue;
      const FreeDataElement& now = rows[w.row];
      if (now.State == w.before) continue;
      uint32_t& looked = x.lookedIn[static_cast<std::size_t>(w.row)];
      if (looked == x.look) continue;
      looked = x.look;
      FreeDataElement& kept = x.copy[static_cast<std::size_t>(w.row)];
      if (SameRow(now, kept)) continue;
      kept = now;
      x.changed.push_back(w.row);
    }
  }
  // Building afresh is cheaper than moving most of the rows one by one.
  rebuild = rebuild || x.changed.size() > static_cast<std::size_t>(count / 4 + 4096);
  if (rebuild) {
    Build(x, s, count);
  } else {
    ++x.update;
    Updater u(x, s, count);
    // A reach may read up to the count (the last row's, a chain's run
    // across it): the row at the lower end is placed again. Of the rows a
    // rising count takes in, those placed for this count since they last
    // changed are as they were.
    if (count < x.count) {
      u.Renew(count - 1);
    } else if (count > x.count) {
      u.Renew(x.count - 1);
      for (int i = x.count; i < count; ++i)
        if (x.placedFor[static_cast<std::size_t>(i)] != count) u.Renew(i);
    }
    x.count = count;
    for (int i : x.changed) u.Renew(i);
    if (fresh)
      for (int i = 1; i < count; ++i) u.PlaceIn(asked, i);
  }
  x.previous.swap(x.noted);
  x.noted.clear();
  return asked;
}

// Appends the live entries of a list whose box meets `box` and whose row
// lies below `count` to `out`, and drops the stale ones.
void Collect(Grid& g, EntryList& list, const Box32& box, int count, std::vector<int>& out) {
  const std::size_t n = list.size();
  // With nothing stale in the grid every entry is live.
  if (g.stale == 0) {
    for (std::size_t k = 0; k < n; ++k)
      if (list.box[k].Meets(box) && list.row[k] < count) out.push_back(list.row[k]);
    return;
  }
  std::size_t keep = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const int32_t row = list.row[k];
    if (g.stamp[static_cast<std::size_t>(row)] != list.stamp[k]) {
      --g.stale;
      continue;
    }
    list.row[keep] = row;
    list.stamp[keep] = list.stamp[k];
    list.box[keep] = list.box[k];
    ++keep;
    if (list.box[k].Meets(box) && row < count) out.push_back(row);
  }
  list.resize(keep);
}

// Whether cell c of a row (or column) of cells lies within lo .. hi: every
// box kept in it then meets that span. The edge cells hold the boxes
// beyond the grid too, so they never do.
bool CellWithin(int c, int64_t lo, int64_t hi) {
  if (c <= 0 || c >= kCells - 1) return false;
  const int64_t from = int64_t{c} << kCellShift, to = ((int64_t{c} + 1) << kCellShift) - 1;
  return lo <= from && to <= hi;
}

}  // namespace

Reach ElementReach(int s, int i, int count) {
  const Store& st = FreeDataStore;
  Reach r;
  if (!st.Allocated() || s < 1 || s > kIndexedSlots || i < 1 || i >= count || i > st.MaxFreeData) return r;
  const FreeDataElement& e = st.Get(s, i);
  if (e.State < 0) return r;
  const int k = e.Kind;
  const bool text = k == 50 || k == 51;
  const bool passTable = k == 3 && e.Param1 > 100000 && e.Param3 % 10 == 1;
  // Drawn whatever their place, or set pens of other rows.
  if ((text && e.State > 0) || (e.State != 0 && e.State != 10) || passTable) {
    r.kind = Reach::Anywhere;
    return r;
  }
  // Culled by the right and bottom edges only.
  if (k == 37 || k == 38 || k == 42 || k == 60 || k == 93 || k == 107 || k == 108) {
    r.kind = Reach::Anywhere;
    return r;
  }
  if (k == 181 || k == 182) return r;
  auto box = [&r](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    r.kind = Reach::Box;
    r.box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  };
  if (IsVertexChainKind(k)) {
    if (e.Param1 != 1) return r;
    const int n = ChainRunLength(s, i, count);
    if (n < 2) return r;
    // The frame's box of a chain starts from these corners.
    int64_t minX = 1000000, minY = 1000000, maxX = 0, maxY = 0;
    for (int j = 0; j < n; ++j) {
      const FreeDataElement& q = st.Get(s, i + j);
      minX = std::min<int64_t>(minX, q.X1);
      minY = std::min<int64_t>(minY, q.Y1);
      maxX = std::max<int64_t>(maxX, q.X1);
      maxY = std::max<int64_t>(maxY, q.Y1);
    }
    box(minX, minY, maxX, maxY);
    return r;
  }
  // A wall's sides and band lie within half its width of its axis.
  if (k == 2 && e.Param1 != 0) {
    const int64_t half = std::abs(int64_t{e.Param2});
    box(int64_t{std::min(e.X1, e.X2)} - half, int64_t{std::min(e.Y1, e.Y2)} - half,
        int64_t{std::max(e.X1, e.X2)} + half, int64_t{std::max(e.Y1, e.Y2)} + half);
    return r;
  }
  if (k == 5) {
    const int64_t size = std::abs(int64_t{e.Param4});
    box(int64_t{e.X1} - size, int64_t{e.Y1} - size, int64_t{e.X1} + size, int64_t{e.Y1} + size);
    return r;
  }
  box(e.X1, e.Y1, e.X2, e.Y2);
  if (k == 70 || k == 73 || k == 180) {
    r.box.minX = std::min<int64_t>(r.box.minX, e.Param1);
    r.box.maxX = std::max<int64_t>(r.box.maxX, e.Param1);
    r.box.minY = std::min<int64_t>(r.box.minY, e.Param2);
    r.box.maxY = std::max<int64_t>(r.box.maxY, e.Param2);
  }
  return r;
}

namespace {

void Meeting(int s, const SheetBox& box, std::vector<int>& out, ReachRule second) {
  out.clear();
  const Store& st = FreeDataStore;
  if (!st.Allocated() || s < 1 || s > kIndexedSlots) return;
  Grid& g = Refresh(s, second);
  const int count = Slots[static_cast<std::size_t>(s)].count;
  const Box32 cut = Cut32(box);
  const bool cells = box.minX <= box.maxX && box.minY <= box.maxY;
  const int cx0 = CellOf(box.minX), cx1 = CellOf(box.maxX), cy0 = CellOf(box.minY), cy1 = CellOf(box.maxY);
  // The cells the box meets, then the wide list. `within`: the cell lies
  // wholly inside the box, so every box kept in it meets the box.
  auto eachList = [&](auto&& take) {
    if (cells)
      for (int cy = cy0; cy <= cy1; ++cy) {
        const bool rowWithin = CellWithin(cy, box.minY, box.maxY);
        for (int cx = cx0; cx <= cx1; ++cx)
          take(g.cells[static_cast<std::size_t>(cy * kCells + cx)], rowWithin && CellWithin(cx, box.minX, box.maxX));
      }
    take(g.wide, false);
  };
  std::size_t entries = 0;
  eachList([&](const EntryList& list, bool) { entries += list.size(); });
  if (entries < 4096) {
    eachList([&](EntryList& list, bool) { Collect(g, list, cut, count, out); });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return;
  }
  // Many rows: a bit per row puts them in order and drops the repeats
  // faster than sorting them. With nothing stale every entry is live, and
  // goes to its bit at once.
  static std::vector<uint64_t> bits;
  const std::size_t words = static_cast<std::size_t>(Slots[static_cast<std::size_t>(s)].rows) / 64 + 1;
  if (bits.size() < words) bits.resize(words);
  std::size_t lo = bits.size(), hi = 0;
  std::size_t rows = 0;  // the bits set
  auto mark = [&](int i) {
    const auto w = static_cast<std::size_t>(i) / 64;
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(i) % 64);
    rows += (bits[w] & bit) == 0;
    bits[w] |= bit;
    lo = std::min(lo, w);
    hi = std::max(hi, w);
  };
  if (g.stale == 0) {
    // The lists lie apart in memory and are short: ask for the one after
    // next whole while this one is read. A cell within the box gives all
    // its rows, their boxes unread.
    struct Listed {
      const EntryList* list;
      bool within;
    };
    static std::vector<Listed> lists;
    lists.clear();
    eachList([&](const EntryList& list, bool within) {
      if (!list.empty()) lists.push_back({&list, within});
    });
    auto ask = [](const auto& v) {
      const char* from = reinterpret_cast<const char*>(v.data());
      const char* to = reinterpret_cast<const char*>(v.data() + v.size());
      for (const char* p = from; p < to; p += 64) __builtin_prefetch(p);
      __builtin_prefetch(to - 1);
    };
    for (std::size_t k = 0; k < lists.size(); ++k) {
      if (k + 2 < lists.size()) {
        ask(lists[k + 2].list->row);
        if (!lists[k + 2].within) ask(lists[k + 2].list->box);
      }
      const EntryList& list = *lists[k].list;
      if (lists[k].within) {
        for (const int32_t row : list.row) mark(row);
      } else {
        for (std::size_t j = 0; j < list.size(); ++j)
          if (list.box[j].Meets(cut)) mark(list.row[j]);
      }
    }
  } else {
    eachList([&](EntryList& list, bool) { Collect(g, list, cut, count, out); });
    for (const int i : out) mark(i);
    out.clear();
  }
  // The rows counted as they were marked, so that they are written in place.
  out.resize(rows);
  int* to = out.data();
  for (std::size_t w = lo; w <= hi; ++w)
    for (uint64_t b = std::exchange(bits[w], 0); b; b &= b - 1) *to++ = static_cast<int>(w * 64) + std::countr_zero(b);
  // The rows kept past the count are dropped: they come last.
  out.erase(std::lower_bound(out.begin(), out.end(), count), out.end());
}

}  // namespace

void ElementsMeeting(int s, const SheetBox& box, std::vector<int>& out) { Meeting(s, box, out, nullptr); }

void ElementsMeeting(int s, const SheetBox& box, std::vector<int>& out, ReachRule reach) {
  Meeting(s, box, out, reach == ElementReach ? nullptr : reach);
}

void ResetElementIndex() {
  for (SlotIndex& x : Slots) x = SlotIndex{};
}

}  // namespace freedata
