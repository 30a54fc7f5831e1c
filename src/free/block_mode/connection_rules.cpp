/*
 * Completes the drawing around the part at the block cursor by writing connecting parts into empty
 * neighbouring cells. ApplyConnectionRules copies the cursor into a Run and hands it to the rules
 * in a fixed order: companions below, table-driven joins, bus duct, then vertical runs. A rule
 * reads the grid as the earlier ones left it and adds parts through Run::Fill, which leaves
 * occupied cells alone, so the first rule to claim a cell keeps it. A cable join on surface 1 also
 * stores its geometry in CableRun and raises cablePanel, which becomes the return value.
 */
#include "free/block_mode/connection_rules.h"

#include "free/block_mode/block_tools.h"
#include "free/block_mode/detail_panel.h"
#include "block/part_bridge.h"
#include "free/block_mode/placement.h"
#include "model/element_store.h"
#include "model/block_grid.h"
#include "model/undo_store.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace block {

namespace {

using List = std::vector<int>;

bool In(int p, const List& l) { return std::find(l.begin(), l.end(), p) != l.end(); }

List Range(int lo, int hi) {
  List l;
  for (int p = lo; p <= hi; ++p) l.push_back(p);
  return l;
}

List Join(std::initializer_list<List> lists) {
  List out;
  for (const List& l : lists) out.insert(out.end(), l.begin(), l.end());
  return out;
}

struct Run {
  int s, c, r, level;
  bool cablePanel = false;

  BlockCell& At(int column, int row) const { return BlockGrid().Cell(s, level, column, row); }
  // A cell outside the grid reads as part 0, like an empty one, so a search may probe past the
  // edge. At has no such check and needs a valid cell.
  int Part(int column, int row) const { return ValidCell(column, row) ? At(column, row).Part : 0; }
  int Orientation(int column, int row) const { return ValidCell(column, row) ? At(column, row).OrientationCode : 0; }

  bool Room() const { return undo::UndoStore.UndoTop < freedata::FreeDataStore.MaxFreeData; }
  void Before(int column, int row) const {
    if (Room()) undo::PushBlockCell(undo::OpBlockCell, s, column, row, level);
  }
  void After(int column, int row) const {
    if (Room()) undo::PushBlockCell(undo::OpBlockCell, s, column, row, level);
  }
  // Writes part into an empty cell; the offset code stays.
  void Fill(int column, int row, int part, int orientation = -1) const {
    // An occupied cell is left without undo records, so repeating a rule changes nothing.
    // Orientation -1 keeps the cell's present orientation code; 0 or more replaces it.
    if (!ValidCell(column, row) || At(column, row).Part != 0) return;
    Before(column, row);
    At(column, row).Part = static_cast<uint16_t>(part);
    if (orientation >= 0) At(column, row).OrientationCode = static_cast<uint8_t>(orientation);
    After(column, row);
  }
  // RotateBlockPart gets recordUndo 0, so three quarter turns still leave one before-and-after
  // pair. The transform origin is put back to its value on entry.
  void Turn(int quarters) const {
    const gdi::Point keep = TransformOrigin();
    Before(c, r);
    for (int k = 0; k < quarters; ++k) RotateBlockPart(c, r, level, s, 0);
    SetTransformOrigin(keep.x, keep.y);
    After(c, r);
  }
};

const List kCableHeads{185, 186, 187, 188, 197, 198};

// Heads 185, 197 and 198 pair with one another in any mix; 186, 187 and 188 pair with their own
// number only.
bool CablePair(int a, int b) {
  const List first{185, 197, 198};
  return (In(a, first) && In(b, first)) || (a == b && (a == 186 || a == 187 || a == 188));
}

// Example: part 857 in row 10 with part 65, distance 2 and orientation 2 puts 65 in row 12 if that
// cell is empty. From row 110 on the target would be past the last row, 111, and nothing is
// placed.
void AddCompanionBelow(Run& x, const List& triggers, int part, int distance, int orientation) {
  if (!In(x.Part(x.c, x.r), triggers) || x.r + distance >= 112) return;
  x.Fill(x.c, x.r + distance, part, orientation);
}

// Stores the column offset, row offset and direction (0 up, 1 down, 2 left, 3 right) that CableOk
// uses for its label. With k = 1 no cable row lies between the heads, so the vertical offsets move
// one row further up: -2 instead of -1, and -1 instead of 0.
void CableStep(Run& x, int p, int t, int direction, int k) {
  if (!CablePair(p, t) || x.s != 1) return;
  switch (direction) {
    case 0: CableRun = {0, k == 1 ? -2 : -k, 0}; break;
    case 1: CableRun = {0, k == 1 ? -1 : 0, 1}; break;
    case 2: CableRun = {-k, 0, 2}; break;
    default: CableRun = {0, 0, 3}; break;
  }
  x.cablePanel = true;
}

// Joins the cursor's part p to the nearest partner t within reach cells and fills the gap with f.
// With d 0 it looks up and, if nothing was joined, down; otherwise left and right are searched
// independently, so a part between two partners joins both. The partner's orientation must be a or
// b, except downwards, where 0 and 2 are fixed.
void JoinRun(Run& x, int p, int t, int f, int reach, int d, int a, int b) {
  if (x.Part(x.c, x.r) != p) return;
  const int c = x.c, r = x.r;
  const bool head = In(p, kCableHeads);
  if (d == 0) {
    // In the column, a part outside 177 to 198 ends the search, so a cable does not pass through
    // another device.
    auto blocks = [](int q) { return q != 0 && (q < 177 || q > 198); };
    for (int k = 1; k <= reach; ++k) {
      if (r - k <= 0) break;
      const int q = x.Part(c, r - k);
      if (q == t && (x.Orientation(c, r - k) == a || x.Orientation(c, r - k) == b)) {
        for (int y = r - 1; y >= r - k + 1; --y) x.Fill(c, y, f);
        CableStep(x, p, t, 0, k);
        return;
      }
      if (blocks(q)) break;
    }
    for (int k = 1; k <= reach; ++k) {
      if (r + k >= 112) break;
      const int q = x.Part(c, r + k);
      if (q == t && (x.Orientation(c, r + k) == 0 || x.Orientation(c, r + k) == 2)) {
        if (head) x.Turn(2);
        for (int y = r + 1; y <= r + k - 1; ++y) x.Fill(c, y, f);
        CableStep(x, p, t, 1, k);
        return;
      }
      if (blocks(q)) break;
    }
    return;
  }
  // In the row, just 228 or 548 in the given orientation ends the search; other parts are passed
  // over and stay as they are.
  auto stop = [&](int column, int orientation) {
    const int q = x.Part(column, r);
    return (q == 228 || q == 548) && x.Orientation(column, r) == orientation;
  };
  auto match = [&](int column) {
    return x.Part(column, r) == t && (x.Orientation(column, r) == a || x.Orientation(column, r) == b);
  };
  for (int k = 1; k <= reach && c - k > 0; ++k) {
    if (stop(c - k, 1)) break;
    if (match(c - k)) {
      if (head) x.Turn(3);
      for (int col = c - 1; col >= c - k + 1; --col) x.Fill(col, r, f);
      CableStep(x, p, t, 2, k);
      break;
    }
  }
  // Example: 227 in column 20 and 229 with orientation 0 in column 24 match at k = 4, and columns
  // 21 to 23 get part 225.
  for (int k = 1; k <= reach && c + k < 160; ++k) {
    if (stop(c + k, 0)) break;
    if (match(c + k)) {
      if (head) x.Turn(1);
      for (int col = c + 1; col <= c + k - 1; ++col) x.Fill(col, r, f);
      CableStep(x, p, t, 3, k);
      break;
    }
  }
}

void BusDuctRow(Run& x) {
  if (x.Part(x.c, x.r) != 178) return;
  for (int k = 2; k <= 10 && x.c - k > 0; ++k)
    if (x.Part(x.c - k, x.r) == 178 && x.Orientation(x.c - k, x.r) == 3) {
      for (int col = x.c - 1; col >= x.c - k + 1; --col) x.Fill(col, x.r, 179, 1);
      return;
    }
}

// Finds the nearest target 2 to 10 rows away, upwards with step -1; parts in between do not stop
// it. A trigger in row 20 and a target in row 16 match at k = 4 and fill rows 19, 18 and 17.
void FillRun(Run& x, const List& triggers, const List& targets, int step) {
  if (!In(x.Part(x.c, x.r), triggers)) return;
  for (int k = 2; k <= 10; ++k) {
    const int y = x.r + step * k;
    if (step < 0 ? y <= 0 : y >= 112) return;
    if (In(x.Part(x.c, y), targets)) {
      for (int j = 1; j <= k - 1; ++j) x.Fill(x.c, x.r + step * j, 226);
      return;
    }
  }
}

struct Pair {
  int p, t;
};

}  // namespace

bool ApplyConnectionRules(int s) {
  if (!ValidSurface(s) || !ValidCell(BlockCursor.Column, BlockCursor.Row) || BlockCursor.Level < 0 ||
      BlockCursor.Level >= kLevels)
    return false;
  Run x{s, BlockCursor.Column, BlockCursor.Row, BlockCursor.Level};

  AddCompanionBelow(x, {169, 170, 171, 172}, 173, 1, 0);
  AddCompanionBelow(x, {844, 998, 1029, 1031}, 173, 1, 0);
  AddCompanionBelow(x, {65, 857}, 65, 2, 2);
  AddCompanionBelow(x, {67, 966}, 67, 2, 2);
  AddCompanionBelow(x, {71}, 71, 2, 2);
  AddCompanionBelow(x, {72, 935}, 72, 2, 2);

  struct JoinTable {
    std::vector<Pair> pairs;
    int fill, reach, direction, a, b;
  };
  const std::vector<Pair> mainLine{{227, 227}, {227, 228}, {227, 229}, {228, 227},
                                   {228, 229}, {229, 227}, {229, 228}, {229, 229}};
  const std::vector<Pair> dotted{{547, 547}, {547, 548}, {547, 549}, {548, 547},
                                 {548, 549}, {549, 547}, {549, 548}, {549, 549}};
  const std::vector<Pair> heads185{{185, 185}, {185, 197}, {185, 198}, {186, 186}};
  const std::vector<Pair> heads197{{197, 185}, {197, 197}, {197, 198}, {198, 185}, {198, 197}, {198, 198}};
  // heads185 and heads197 stand twice: direction 0 joins them in the column with 226, direction 2
  // in the row with 225.
  const JoinTable joins[] = {
      {mainLine, 225, 7, 2, 0, 4},         {dotted, 545, 7, 2, 0, 4},
      {heads185, 226, 10, 0, 2, 2},        {{{187, 187}, {188, 188}}, 546, 10, 0, 2, 2},
      {heads197, 226, 10, 0, 2, 2},        {heads185, 225, 10, 2, 1, 3},
      {{{187, 187}}, 545, 10, 2, 1, 3},    {heads197, 225, 10, 2, 1, 3},
      {{{178, 178}}, 179, 10, 0, 0, 2},
  };
  for (const JoinTable& j : joins)
    for (const Pair& pr : j.pairs) JoinRun(x, pr.p, pr.t, j.fill, j.reach, j.direction, j.a, j.b);

  BusDuctRow(x);

  const List sa{2, 3, 4, 5, 6, 7, 34, 35, 36, 37, 41, 42};
  const List sb{802, 803, 804, 805, 809, 810, 883, 884, 885, 886, 887, 889};
  const List ct1 = Join({Range(273, 278), Range(281, 284), {289, 290}});
  const List ct2 = Join({{291, 292, 297, 298, 819}, Range(889, 892), {897, 898}});
  const List sc{161, 162, 163, 841, 1006, 1015}, sr{164, 165, 166, 842, 843};
  const List tr[6] = {Range(81, 86),
                      Join({{87, 88}, Range(97, 100)}),
                      Join({Range(101, 103), Range(129, 131)}),
                      Join({Range(132, 134), Range(145, 147)}),
                      Join({{104}, Range(148, 152)}),
                      Range(825, 830)};
  for (const List& trigger : {sc, sr})
    for (const List* target : {&sa, &sb, &ct1, &ct2}) FillRun(x, trigger, *target, -1);
  for (const List& t : tr) {
    FillRun(x, t, sa, -1);
    FillRun(x, t, sb, -1);
  }
  const List ds{1, 33, 881}, breakers{2, 3, 4, 6, 35, 41, 42};
  FillRun(x, Range(2, 7), ds, -1);
  FillRun(x, {802, 803, 804, 805, 809, 810}, ds, -1);
  FillRun(x, Range(273, 278), breakers, -1);
  FillRun(x, Join({Range(281, 284), {289, 290}}), breakers, -1);
  FillRun(x, {291, 292, 297, 298, 819, 889}, breakers, -1);
  FillRun(x, Join({Range(890, 892), {897, 898}}), breakers, -1);

  const List lowerA{34, 35, 36, 37, 41, 42}, lowerB{883, 884, 885, 886, 887, 889};
  // Counterpart of the upward rules from the tr and sc lists, so the line appears whichever end is
  // placed last. The lower list is searched again with each xs; a gap filled by one pass is left
  // alone by the next.
  for (const List* xs : {&tr[0], &tr[1], &tr[2], &tr[3], &tr[4], &tr[5], &sc}) {
    FillRun(x, Range(2, 7), Join({lowerA, *xs}), 1);
    FillRun(x, {802, 803, 804, 805, 809, 810}, Join({lowerB, *xs}), 1);
  }
  return x.cablePanel;
}

}  // namespace block
