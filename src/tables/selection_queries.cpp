/*
 * Tells what the selected cells of the current table have in common: a reading gives the first
 * cell's value, or a marker such as 255, 200 or 127 once another cell disagrees. The selection and
 * the cells come from the shared Tables and TableModel, and nothing is cached, so a call sees
 * their present state. Single readings walk the ranges on their own and can stop at the first
 * difference. ReadSelection gathers most of them in one walk and must give the same answers, so a
 * change to a reading has to be made in both places. Inner border lines have a separate walk,
 * steered by the merge state.
 */
#include "tables/selection_queries.h"

#include "model/table_model.h"
#include "model/table_state.h"
#include "tables/table_edit.h"

#include <algorithm>

namespace tables {

namespace {

template <typename Field>
int Reading(Field field, int mixed, int none) {
  // No selection, an invalid table and a table without cells all give `none`. Past these checks
  // the clamps below have a valid span, and at least one cell is read.
  if (Tables.RangeCount <= 0 || !TableModel.Valid(Tables.CurrentTable)) return none;
  const Table& t = TableModel.At(Tables.CurrentTable);
  if (t.ColumnCount <= 0 || t.RowCount <= 0) return none;
  bool first = true;
  int reference = none;
  for (int i = 0; i < std::min(Tables.RangeCount, kMaxCellRanges); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    // The lower bound for the last column is c0, so a range never becomes empty. In a table of 5
    // columns, 3 to 9 is cut to 3 to 4, and a reversed 4 to 1 is read as column 4 alone.
    const int c0 = std::clamp(r.FirstColumn, 0, t.ColumnCount - 1), c1 = std::clamp(r.LastColumn, c0, t.ColumnCount - 1);
    const int r0 = std::clamp(r.FirstRow, 0, t.RowCount - 1), r1 = std::clamp(r.LastRow, r0, t.RowCount - 1);
    for (int row = r0; row <= r1; ++row)
      for (int c = c0; c <= c1; ++c) {
        // The reference is kept across ranges, so cells of different ranges must agree too.
        // Overlapping ranges read a cell twice without changing the result.
        const int v = field(t.Cell(c, row));
        if (first) reference = v, first = false;
        else if (v != reference) return mixed;
      }
  }
  return reference;
}

// The pointer doubles as the check for a usable selection. CutRange depends on it, since clamping
// against a last index of -1 would have its bounds the wrong way round.
const Table* Current() {
  if (Tables.RangeCount <= 0 || !TableModel.Valid(Tables.CurrentTable)) return nullptr;
  const Table& t = TableModel.At(Tables.CurrentTable);
  return t.ColumnCount > 0 && t.RowCount > 0 ? &t : nullptr;
}

// A range cut to the table.
struct Cut {
  int c0, c1, r0, r1;
};
Cut CutRange(const Table& t, const CellRange& r) {
  const int c0 = std::clamp(r.FirstColumn, 0, t.ColumnCount - 1), c1 = std::clamp(r.LastColumn, c0, t.ColumnCount - 1);
  const int r0 = std::clamp(r.FirstRow, 0, t.RowCount - 1), r1 = std::clamp(r.LastRow, r0, t.RowCount - 1);
  return {c0, c1, r0, r1};
}
// Entries beyond kMaxCellRanges are ignored, which also bounds the index into Tables.Ranges.
int RangeCountNow() { return std::min(Tables.RangeCount, kMaxCellRanges); }

// The walks read a few bytes of each cell in storage order, too sparsely
// for the processor to fetch ahead on its own: the cell 16 on is asked for.
// (Only an address: a prefetch past the table's end reads nothing.)
inline void Prefetch(const THyoData* c) {
  // The sum is made on an integer because pointer arithmetic beyond the array is undefined in C++,
  // whereas the prefetch is only a hint and does not fault on a bad address.
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(c) + 16 * sizeof(THyoData)));
}

// The outer-edge readings visit only the cells on that edge of each range.
template <typename Field>
int EdgeReading(int edge, Field field) {
  const Table* t = Current();
  if (!t) return 0;
  bool first = true;
  int reference = 0;
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    // Only the cells on that edge, in the order of the whole walk.
    const int rFirst = edge == 3 ? g.r1 : g.r0, rLast = edge == 1 ? g.r0 : g.r1;
    // Edges are numbered 0 left, 1 top, 2 right, 3 bottom, as in StyleAt. For edge 2 and columns 1
    // to 3 both bounds become 3, so only column 3 is read, over all rows of the cut range.
    const int cFirst = edge == 2 ? g.c1 : g.c0, cLast = edge == 0 ? g.c0 : g.c1;
    for (int row = rFirst; row <= rLast; ++row)
      for (int c = cFirst; c <= cLast; ++c) {
        const int v = field(t->Cell(c, row), edge);
        if (first) reference = v, first = false;
        else if (v != reference) return 255;
      }
  }
  return reference;
}

// Side must be 0 to 5, as the index is not checked. Sides 0 to 3 serve the outer and inner lines,
// 4 and 5 the diagonals.
uint8_t StyleAt(const THyoData& c, int side) {
  const uint8_t v[6] = {c.BorderLeft, c.BorderTop, c.BorderRight, c.BorderBottom, c.BorderDiagDown, c.BorderDiagUp};
  return v[side];
}
uint8_t ColourAt(const THyoData& c, int side) {
  const uint8_t v[6] = {c.BorderLeftColor,   c.BorderTopColor,      c.BorderRightColor,
                        c.BorderBottomColor, c.BorderDiagDownColor, c.BorderDiagUpColor};
  return v[side];
}

// Inner lines: `vertical` compares right/left borders along rows, else
// bottom/top along columns; `colour` reads the colour bytes. The four
// readings (vertical or horizontal, style or colour) are taken together:
// each keeps its own reference and ends at its own first decision, and
// where a range needs the walk over all its cells, the readings still
// open share one walk in storage order (any cell that does not match makes
// a reading mixed, whichever comes first).
struct InnerState {
  bool vertical = false, colour = false;
  // These last over all ranges: a decided reading is skipped from then on, and later ranges are
  // compared with the reference of the first. fromNear records which side of the line gave that
  // reference.
  bool decided = false, haveReference = false, fromNear = true;
  int result = 0, reference = 0;
};

// Merge state 3, as GetSelectionMergeState reports it, means merged ranges with no inner lines to
// read, so all four results are 0 without a walk.
std::array<int, 4> InnerReadings(int mergeState) {
  if (mergeState == 3) return {0, 0, 0, 0};
  const Table* t = Current();
  if (!t) return {0, 0, 0, 0};
  // In the order vertical style, vertical colour, horizontal style, horizontal colour.
  std::array<InnerState, 4> rs;
  // k = 2, for example, is the horizontal style. InnerReading computes its index from the same
  // order, so the two must change together.
  for (int k = 0; k < 4; ++k) rs[static_cast<size_t>(k)].vertical = k < 2, rs[static_cast<size_t>(k)].colour = k % 2 == 1;
  auto value = [](const InnerState& r, const THyoData& c, int side) { return r.colour ? ColourAt(c, side) : StyleAt(c, side); };
  auto nearOf = [](const InnerState& r) { return r.vertical ? 2 : 3; };  // right (bottom)
  auto farOf = [](const InnerState& r) { return r.vertical ? 0 : 1; };   // left (top)
  // Lets one piece of code serve both directions: `along` crosses the inner lines and `across`
  // follows them, so for vertical lines they are column and row, for horizontal lines row and
  // column.
  auto cell = [t](const InnerState& r, int along, int across) -> const THyoData& {
    return r.vertical ? t->Cell(along, across) : t->Cell(across, along);
  };
  auto decide = [](InnerState& r, int v) { r.decided = true, r.result = v; };
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    bool walk = false;
    std::array<bool, 4> inWalk{};
    for (int k = 0; k < 4; ++k) {
      InnerState& r = rs[static_cast<size_t>(k)];
      if (r.decided) continue;
      const int a0 = r.vertical ? g.c0 : g.r0, a1 = r.vertical ? g.c1 : g.r1;
      const int b0 = r.vertical ? g.r0 : g.c0, b1 = r.vertical ? g.r1 : g.c1;
      // A range one column wide has no vertical inner line, and one row high no horizontal one. A
      // single such range settles the reading at 0, whatever the other ranges hold.
      if (a0 == a1) {
        decide(r, 0);
        continue;
      }
      if (!r.haveReference) {
        const int v = value(r, cell(r, a0, b0), nearOf(r));
        // A line may be stored on either of the two cells that share it. If the first cell's right
        // side is 0 and its neighbour's left side is 2, the reference becomes 2 and fromNear
        // false. The neighbour exists, since a0 < a1 here.
        r.fromNear = v != 0;
        r.reference = r.fromNear ? v : value(r, cell(r, a0 + 1, b0), farOf(r));
        r.haveReference = true;
      }
      // Two columns or rows share a single inner line, so only the pairs along it are checked. The
      // first finding wins: a merged cell gives 0, a differing side 255, and only the side that
      // supplied the reference is compared.
      if (a1 - a0 == 1) {
        for (int b = b0; b <= b1; ++b) {
          const THyoData& l = cell(r, a0, b);
          const THyoData& rr = cell(r, a1, b);
          if (l.MergeKey != 0 || rr.MergeKey != 0) {
            decide(r, 0);
            break;
          }
          if ((r.fromNear ? value(r, l, nearOf(r)) : value(r, rr, farOf(r))) != r.reference) {
            decide(r, 255);
            break;
          }
        }
        continue;
      }
      // Three or more columns or rows have cells with lines on both sides; these readings wait for
      // the shared walk below.
      inWalk[static_cast<size_t>(k)] = walk = true;
    }
    if (!walk) continue;
    // The sides each open reading compares, as members.
    struct Open {
      InnerState* r;
      uint8_t THyoData::*nearSide;
      uint8_t THyoData::*farSide;
    };
    // The first openCount entries are the readings still undecided in this range, kept without
    // gaps; the walk ends early when none is left.
    std::array<Open, 4> open{};
    int openCount = 0;
    for (int k = 0; k < 4; ++k) {
      if (!inWalk[static_cast<size_t>(k)]) continue;
      InnerState& r = rs[static_cast<size_t>(k)];
      uint8_t THyoData::*nearSide = r.vertical ? (r.colour ? &THyoData::BorderRightColor : &THyoData::BorderRight)
                                               : (r.colour ? &THyoData::BorderBottomColor : &THyoData::BorderBottom);
      uint8_t THyoData::*farSide = r.vertical ? (r.colour ? &THyoData::BorderLeftColor : &THyoData::BorderLeft)
                                              : (r.colour ? &THyoData::BorderTopColor : &THyoData::BorderTop);
      open[static_cast<size_t>(openCount++)] = {&r, nearSide, farSide};
    }
    // A cell short of the range's last column and row whose right and
    // bottom sides equal the open readings' references matches them all
    // (the near side decides, merged or not): the four bytes are compared
    // at once, and only the other cells are looked at reading by reading.
    uint32_t mask = 0, expect = 0;
    // The byte places must agree with the shifts in openBytes. An open horizontal colour reading
    // with reference 5 has shift 24, which gives mask 0xFF000000 and expect 0x05000000.
    auto nearBytes = [](const THyoData& c) {
      return uint32_t{c.BorderRight} | uint32_t{c.BorderRightColor} << 8 | uint32_t{c.BorderBottom} << 16 |
             uint32_t{c.BorderBottomColor} << 24;
    };
    auto openBytes = [&] {
      mask = expect = 0;
      for (int k = 0; k < openCount; ++k) {
        const InnerState& r = *open[static_cast<size_t>(k)].r;
        const int shift = (r.vertical ? 0 : 16) + (r.colour ? 8 : 0);
        mask |= uint32_t{0xFF} << shift;
        expect |= static_cast<uint32_t>(r.reference & 0xFF) << shift;
      }
    };
    openBytes();
    for (int col = g.c0; col <= g.c1 && openCount > 0; ++col) {
      // A column's cells lie one after another; the next column's a column's
      // length further on (the cut range keeps col + 1 and row + 1 inside).
      const THyoData* column = &t->Cell(col, g.r0);
      const THyoData* right = &t->Cell(col + 1, g.r0);
      for (int row = g.r0; row <= g.r1 && openCount > 0; ++row) {
        const THyoData& c = column[row - g.r0];
        Prefetch(&c);
        // The last column and row are left out because there the left or top side is compared,
        // which these bytes do not hold.
        if (col < g.c1 && row < g.r1 && (nearBytes(c) & mask) == expect) continue;
        for (int k = 0; k < openCount;) {
          InnerState& r = *open[static_cast<size_t>(k)].r;
          const int a = r.vertical ? col : row, a0 = r.vertical ? g.c0 : g.r0, a1 = r.vertical ? g.c1 : g.r1;
          bool matches = true;
          // A merged cell, or one whose next neighbour is merged, counts as matching. The test a <
          // a1 comes first, so the neighbour is read only while it lies inside the range.
          if (c.MergeKey == 0 && !(a < a1 && (r.vertical ? right[row - g.r0] : column[row - g.r0 + 1]).MergeKey != 0)) {
            const int n = c.*open[static_cast<size_t>(k)].nearSide, f = c.*open[static_cast<size_t>(k)].farSide;
            // The outer cells are judged by their inward side only, those between by either side.
            // For columns 1 to 3 and reference 2, column 1 needs right 2, column 3 needs left 2,
            // and column 2 passes with one of them.
            if (a == a0) matches = n == r.reference;
            else if (a == a1) matches = f == r.reference;
            else matches = n == r.reference || f == r.reference;
          }
          if (matches) {
            ++k;
            continue;
          }
          decide(r, 255);
          // The last open reading moves into the freed place and k stays put, so the moved one is
          // still tested on this cell. The mask is then rebuilt, or the closed reading would go on
          // forcing cells through the slow path.
          open[static_cast<size_t>(k)] = open[static_cast<size_t>(--openCount)];
          openBytes();
        }
      }
    }
  }
  std::array<int, 4> out{};
  for (int k = 0; k < 4; ++k) {
    const InnerState& r = rs[static_cast<size_t>(k)];
    // A reading that no range decided had no mismatch, so its reference is the common value.
    out[static_cast<size_t>(k)] = r.decided ? r.result : r.reference;
  }
  return out;
}

// All four readings are computed for the one returned; GetSelectionInnerBorders hands over the
// whole set from a single call.
int InnerReading(bool vertical, bool colour, int mergeState) {
  return InnerReadings(mergeState)[static_cast<size_t>((vertical ? 0 : 2) + (colour ? 1 : 0))];
}

// Class readings of the text-control byte: the first cell's byte unless a
// cell's class differs.
template <typename Class>
int ClassReading(Class cls) {
  const Table* t = Current();
  if (!t) return 10;
  bool first = true;
  int reference = 10, refClass = 0;
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    for (int row = g.r0; row <= g.r1; ++row)
      for (int c = g.c0; c <= g.c1; ++c) {
        const int v = t->Cell(c, row).TextControl;
        // Classes are compared but the byte is returned: for the wrap reading, cells with 2 and 12
        // give 2, while 2 and 3 give 255.
        if (first) reference = v, refClass = cls(v), first = false;
        else if (cls(v) != refClass) return 255;
      }
  }
  return reference;
}

}  // namespace

int GetSelectionDisplayFormat() { return Reading([](const THyoData& c) { return int{c.DisplayFormat}; }, 255, 0); }
int GetSelectionDecimals() { return Reading([](const THyoData& c) { return int{c.Decimals}; }, 255, 0); }
int GetSelectionHAlign() { return Reading([](const THyoData& c) { return int{c.HAlign}; }, 255, 0); }
int GetSelectionVAlign() { return Reading([](const THyoData& c) { return int{c.VAlign}; }, 255, 0); }
int GetSelectionFontColor() { return Reading([](const THyoData& c) { return int{c.FontColor}; }, 255, 0); }
int GetSelectionAngle() { return Reading([](const THyoData& c) { return int{c.TextAngle}; }, 127, 0); }
// FontStyle packs three readings into decimal digits: 113 gives 10 for underline, 100 for
// strikeout and 3 for the style. Underline and strikeout keep their place value instead of being
// cut to 0 or 1.
int GetSelectionUnderline() {
  return Reading([](const THyoData& c) { return c.FontStyle % 100 / 10 * 10; }, 200, 0);
}
int GetSelectionStrikeout() { return Reading([](const THyoData& c) { return c.FontStyle / 100 * 100; }, 255, 0); }
int GetSelectionFontStyle() { return Reading([](const THyoData& c) { return c.FontStyle % 10; }, 200, 0); }
// IndentAndSlant holds the indent in its last two digits and the tilt option above them: 105 is
// indent 5 with option 1.
int GetSelectionIndent() { return Reading([](const THyoData& c) { return c.IndentAndSlant % 100; }, 200, 0); }
int GetSelectionTiltBorders() { return Reading([](const THyoData& c) { return c.IndentAndSlant / 100; }, 200, 0); }
int GetSelectionPaintColor() { return Reading([](const THyoData& c) { return int{c.PaintColor}; }, 20000000, 0); }
int GetSelectionFrameShape() { return Reading([](const THyoData& c) { return int{c.CellShape}; }, 255, 0); }
int GetSelectionFrameColor() { return Reading([](const THyoData& c) { return int{c.CellShapeColor}; }, 20000000, 0); }
int GetSelectionFrameOutline() { return Reading([](const THyoData& c) { return int{c.CellShapeLineColor}; }, 255, 0); }
// The units of CellShapeLine are the weight and the tens the inset, so 23 reads as weight 3 and
// inset 2.
int GetSelectionFrameWeight() { return Reading([](const THyoData& c) { return c.CellShapeLine % 10; }, 200, 0); }
int GetSelectionFrameInset() { return Reading([](const THyoData& c) { return c.CellShapeLine / 10 % 10; }, 200, 0); }
// HatchCode is kind + 10 * weight + 30 * pitch, with a weight of 0 to 2. For 74 the kind is 4, the
// weight 74 % 30 / 10 = 1 and the pitch 74 / 30 = 2.
int GetSelectionPatternKind() { return Reading([](const THyoData& c) { return c.HatchCode % 10; }, 200, 0); }
int GetSelectionPatternWeight() { return Reading([](const THyoData& c) { return c.HatchCode % 30 / 10; }, 200, 0); }
int GetSelectionPatternPitch() { return Reading([](const THyoData& c) { return c.HatchCode / 30; }, 200, 0); }
int GetSelectionPatternColor() { return Reading([](const THyoData& c) { return int{c.HatchColor}; }, 20000000, 0); }
// GradientCode is split by decimal digits: 213 gives cell gradient 3, frame gradient 1 and start
// 2.
int GetSelectionCellGradient() { return Reading([](const THyoData& c) { return c.GradientCode % 10; }, 200, 0); }
int GetSelectionFrameGradient() { return Reading([](const THyoData& c) { return c.GradientCode % 100 / 10; }, 200, 0); }
int GetSelectionGradientStart() { return Reading([](const THyoData& c) { return c.GradientCode / 100; }, 200, 0); }

int GetSelectionWrap() {
  return ClassReading([](int v) { return v == 2 || v == 12 ? 1 : 0; });
}
int GetSelectionShrink() {
  return ClassReading([](int v) { return v == 3 || v == 13 ? 1 : 0; });
}
int GetSelectionVertical() {
  // A first value of 10 .. 12 or 0 .. 2 is mixed with the other group; any
  // other first value is never mixed.
  const Table* t = Current();
  if (!t) return 10;
  bool first = true;
  int reference = 10;
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    for (int row = g.r0; row <= g.r1; ++row)
      for (int c = g.c0; c <= g.c1; ++c) {
        const int v = t->Cell(c, row).TextControl;
        if (first) {
          reference = v, first = false;
          continue;
        }
        // Only the first cell's byte is compared against, so the order counts: 1 followed by 12
        // gives 255, but 3 followed by 13 stays 3.
        if (reference >= 10 && reference <= 12 && v < 10) return 255;
        if (reference >= 0 && reference <= 2 && v >= 10) return 255;
      }
  }
  return reference;
}

// Gives 3 or 9 when all cells share that alignment, 254 when both occur, and 255 as soon as one
// cell has another alignment or when there is no selection to read.
int GetSelectionDistributed() {
  const Table* t = Current();
  if (!t) return 255;
  bool first = true, three = false, nine = false;
  int reference = 255;
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    for (int row = g.r0; row <= g.r1; ++row)
      for (int c = g.c0; c <= g.c1; ++c) {
        const int v = t->Cell(c, row).HAlign;
        if (v != 3 && v != 9) return 255;
        if (first) reference = v, first = false;
        (v == 3 ? three : nine) = true;
      }
  }
  return three && nine ? 254 : reference;
}

// Positions 0 to 3 are the outer edges, 4 and 5 the vertical and horizontal inner lines, 6 and 7
// the diagonals; others give 0. mergeState matters for the inner lines only and should come from
// GetSelectionMergeState for the same selection.
int GetSelectionBorderStyle(int position, int mergeState) {
  if (position >= 0 && position <= 3) return EdgeReading(position, [](const THyoData& c, int e) { return int{StyleAt(c, e)}; });
  if (position == 4 || position == 5) return InnerReading(position == 4, false, mergeState);
  if (position == 6 || position == 7) {
    // Diagonal positions 6 and 7 become sides 4 and 5 of StyleAt.
    const int side = position - 2;
    return Reading([side](const THyoData& c) { return int{StyleAt(c, side)}; }, 255, 0);
  }
  return 0;
}

int GetSelectionBorderColor(int position, int mergeState) {
  if (position >= 0 && position <= 3) return EdgeReading(position, [](const THyoData& c, int e) { return int{ColourAt(c, e)}; });
  if (position == 4 || position == 5) return InnerReading(position == 4, true, mergeState);
  if (position == 6 || position == 7) {
    const int side = position - 2;
    return Reading([side](const THyoData& c) { return int{ColourAt(c, side)}; }, 255, 0);
  }
  return 0;
}

std::array<int, 4> GetSelectionInnerBorders(int mergeState) { return InnerReadings(mergeState); }

// Results are 0 for a single cell, 1 for unmerged cells, 2 for differing merge keys and 3 for one
// shared nonzero key. 1 and 2 end the search at once, while 0 and 3 can be replaced by a later
// range: a merged range followed by a single cell gives 0.
int GetSelectionMergeState() {
  const Table* t = Current();
  if (!t) return 0;
  int state = 0;
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    if (g.c0 == g.c1 && g.r0 == g.r1) {
      state = 0;
      continue;
    }
    const int key = t->Cell(g.c0, g.r0).MergeKey;
    for (int c = g.c0; c <= g.c1; ++c) {
      const THyoData* column = &t->Cell(c, g.r0);  // a column's cells lie one after another
      for (int row = 0; row <= g.r1 - g.r0; ++row)
        if (column[row].MergeKey != key) return 2;
    }
    if (key == 0) return 1;
    state = 3;
  }
  return state;
}

// Works on the ranges as stored, neither cut to the table nor checked against it. With no range
// both flags stay true, and one wider or taller range clears its flag for the whole selection.
void GetSelectionSpan(bool& singleColumn, bool& singleRow) {
  singleColumn = singleRow = true;
  for (int i = 0; i < std::clamp(Tables.RangeCount, 0, kMaxCellRanges); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    if (r.FirstColumn != r.LastColumn) singleColumn = false;
    if (r.FirstRow != r.LastRow) singleRow = false;
  }
}

namespace {

// The fields ReadSelection reads: a cell equal in all of them to the cell
// read before it changes no reading.
bool SameReadings(const THyoData& a, const THyoData& b) {
  // A field that ReadSelection starts to read must be added here as well, or a cell differing only
  // in that field would be skipped and the difference lost.
  return a.DisplayFormat == b.DisplayFormat && a.Decimals == b.Decimals && a.HAlign == b.HAlign &&
         a.VAlign == b.VAlign && a.FontSize == b.FontSize && a.FontCode == b.FontCode && a.FontColor == b.FontColor &&
         a.TextAngle == b.TextAngle && a.FontStyle == b.FontStyle && a.IndentAndSlant == b.IndentAndSlant &&
         a.PaintColor == b.PaintColor && a.CellShape == b.CellShape && a.CellShapeColor == b.CellShapeColor &&
         a.CellShapeLineColor == b.CellShapeLineColor && a.CellShapeLine == b.CellShapeLine &&
         a.HatchCode == b.HatchCode && a.HatchColor == b.HatchColor && a.GradientCode == b.GradientCode &&
         a.BorderDiagDown == b.BorderDiagDown && a.BorderDiagUp == b.BorderDiagUp &&
         a.BorderDiagDownColor == b.BorderDiagDownColor && a.BorderDiagUpColor == b.BorderDiagUpColor &&
         a.TextControl == b.TextControl && a.MergeKey == b.MergeKey;
}

}  // namespace

// Without a usable selection the result keeps the initial values of SelectionReadings. Otherwise
// the first cell of the first range supplies the references, as in the single readings, so the
// column-wise order here does not alter the answers.
SelectionReadings ReadSelection() {
  SelectionReadings out;
  const Table* t = Current();
  if (!t) return out;
  constexpr int K = SelectionReadings::kFields;
  std::array<int, K> ref{};
  // One bit per field, set once a cell differs from the first; the 64 bits limit kFields to 64.
  uint64_t mixed = 0;
  bool first = true;
  int wrapClass = 0, shrinkClass = 0;
  bool three = false, nine = false, notDistributed = false, verticalMixed = false;
  const THyoData* last = nullptr;
  // GetSelectionMergeState's reading, from the same walk: per range, its
  // first cell's merge key and whether every cell has it.
  std::array<int, kMaxCellRanges> keys{};
  std::array<bool, kMaxCellRanges> oneKey{}, oneCell{};
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    const int key = keys[static_cast<size_t>(i)] = t->Cell(g.c0, g.r0).MergeKey;
    bool& uniform = oneKey[static_cast<size_t>(i)] = true;
    oneCell[static_cast<size_t>(i)] = g.c0 == g.c1 && g.r0 == g.r1;
    // Every reading compares with the range's first cell only, so the
    // cells are visited in the order they are stored.
    for (int col = g.c0; col <= g.c1; ++col)
      for (int row = g.r0; row <= g.r1; ++row) {
        const THyoData& c = (&t->Cell(col, g.r0))[row - g.r0];  // a column's cells lie one after another
        Prefetch(&c);
        // The skip also holds across ranges. A range's first cell either equals `last`, which then
        // has this range's key, or becomes `last` itself, so a skipped cell cannot hide a
        // differing merge key.
        if (last && SameReadings(c, *last)) continue;
        last = &c;
        if (c.MergeKey != key) uniform = false;
        // The position in this list is the field's index in out.value and in kMixed, so a new
        // entry has to go into the same place in both. FontCode, for example, is entry 5 and its
        // marker there is 999.
        const std::array<int, K> v = {c.DisplayFormat,
                                      c.Decimals,
                                      c.HAlign,
                                      c.VAlign,
                                      c.FontSize,
                                      c.FontCode,
                                      c.FontColor,
                                      c.TextAngle,
                                      c.FontStyle % 100 / 10 * 10,
                                      c.FontStyle / 100 * 100,
                                      c.FontStyle % 10,
                                      c.IndentAndSlant % 100,
                                      c.IndentAndSlant / 100,
                                      c.PaintColor,
                                      c.CellShape,
                                      c.CellShapeColor,
                                      c.CellShapeLineColor,
                                      c.CellShapeLine % 10,
                                      c.CellShapeLine / 10 % 10,
                                      c.HatchCode % 10,
                                      c.HatchCode % 30 / 10,
                                      c.HatchCode / 30,
                                      c.HatchColor,
                                      c.GradientCode % 10,
                                      c.GradientCode % 100 / 10,
                                      c.GradientCode / 100,
                                      c.BorderDiagDown,
                                      c.BorderDiagUp,
                                      c.BorderDiagDownColor,
                                      c.BorderDiagUpColor};
        const int tc = c.TextControl;
        if (first) {
          ref = v;
          out.wrap = out.shrink = out.vertical = tc;
          wrapClass = tc == 2 || tc == 12, shrinkClass = tc == 3 || tc == 13;
          first = false;
        } else {
          for (int k = 0; k < K; ++k)
            if (v[static_cast<size_t>(k)] != ref[static_cast<size_t>(k)]) mixed |= uint64_t{1} << k;
          // Compared with the stored class and not with out.wrap, which may already be 255 from an
          // earlier cell.
          if ((tc == 2 || tc == 12) != (wrapClass != 0)) out.wrap = 255;
          if ((tc == 3 || tc == 13) != (shrinkClass != 0)) out.shrink = 255;
          if ((out.vertical >= 10 && out.vertical <= 12 && tc < 10) || (out.vertical >= 0 && out.vertical <= 2 && tc >= 10))
            verticalMixed = true;
        }
        if (c.HAlign != 3 && c.HAlign != 9) notDistributed = true;
        else (c.HAlign == 3 ? three : nine) = true;
      }
  }
  if (first) return out;
  // The mixed markers of the fields, in their order.
  static constexpr std::array<int, K> kMixed = {255, 255, 255, 255, 255, 999, 255, 127, 200, 255,
                                                200, 200, 200, kMixedMarkColour, 255, kMixedMarkColour, 255, 200, 200, 200,
                                                200, 200, kMixedMarkColour, 200, 200, 200, 255, 255, 255, 255};
  // The markers go in only after the walk, so ref still holds the first cell's values for every
  // comparison.
  for (int k = 0; k < K; ++k)
    out.value[static_cast<size_t>(k)] = mixed >> k & 1 ? kMixed[static_cast<size_t>(k)] : ref[static_cast<size_t>(k)];
  if (verticalMixed) out.vertical = 255;
  // Repeats the decisions of GetSelectionMergeState from the collected keys, range by range in the
  // same order, including the early end at 1 or 2 and the later range replacing 0 or 3.
  out.mergeState = 0;
  for (int i = 0; i < RangeCountNow(); ++i) {
    if (oneCell[static_cast<size_t>(i)]) {
      out.mergeState = 0;
      continue;
    }
    if (!oneKey[static_cast<size_t>(i)]) {
      out.mergeState = 2;
      break;
    }
    if (keys[static_cast<size_t>(i)] == 0) {
      out.mergeState = 1;
      break;
    }
    out.mergeState = 3;
  }
  // One cell with another alignment outweighs the rest; otherwise at least one of the two flags is
  // set, so 9 is right when `three` is false.
  out.distributed = notDistributed ? 255 : three && nine ? 254 : three ? 3 : 9;
  return out;
}

int GetSelectionFontCode() {
  return Reading([](const THyoData& c) { return static_cast<int>(c.FontCode); }, 999, 0);
}

// Without a selection the size reads 12, not 0 as in most other readings; mixed sizes give 255.
int GetSelectionFontSize() {
  return Reading([](const THyoData& c) { return static_cast<int>(c.FontSize); }, 255, 12);
}

// Both hooks are optional and tested before the call. The font values are read afresh from the
// selection, so they may be the mixed markers 999 and 255, which the hook has to expect.
void ShowSelectionInEditor(int s) {
  if (Hook.ShowActiveCellInFormulaBar) Hook.ShowActiveCellInFormulaBar(s);
  if (Hook.ShowSelectionFont) Hook.ShowSelectionFont(GetSelectionFontCode(), GetSelectionFontSize());
}

void RepaintTableAndEditor(int s) {
  RepaintTableWindow(s);
  ShowSelectionInEditor(s);
}

}  // namespace tables
