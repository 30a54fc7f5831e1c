#include "tables/selection_queries.h"

#include "model/table_model.h"
#include "model/table_state.h"
#include "tables/table_edit.h"

#include <algorithm>

namespace tables {

namespace {

template <typename Field>
int Reading(Field field, int mixed, int none) {
  if (Tables.RangeCount <= 0 || !TableModel.Valid(Tables.CurrentTable)) return none;
  const Table& t = TableModel.At(Tables.CurrentTable);
  if (t.ColumnCount <= 0 || t.RowCount <= 0) return none;
  bool first = true;
  int reference = none;
  for (int i = 0; i < std::min(Tables.RangeCount, kMaxCellRanges); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    const int c0 = std::clamp(r.FirstColumn, 0, t.ColumnCount - 1), c1 = std::clamp(r.LastColumn, c0, t.ColumnCount - 1);
    const int r0 = std::clamp(r.FirstRow, 0, t.RowCount - 1), r1 = std::clamp(r.LastRow, r0, t.RowCount - 1);
    for (int row = r0; row <= r1; ++row)
      for (int c = c0; c <= c1; ++c) {
        const int v = field(t.Cell(c, row));
        if (first) reference = v, first = false;
        else if (v != reference) return mixed;
      }
  }
  return reference;
}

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
int RangeCountNow() { return std::min(Tables.RangeCount, kMaxCellRanges); }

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
// bottom/top along columns; `colour` reads the colour bytes.
int InnerReading(bool vertical, bool colour, int mergeState) {
  if (mergeState == 3) return 0;
  const Table* t = Current();
  if (!t) return 0;
  const int nearSide = vertical ? 2 : 3, farSide = vertical ? 0 : 1;  // right (bottom), left (top)
  auto value = [&](const THyoData& c, int side) { return colour ? ColourAt(c, side) : StyleAt(c, side); };
  auto cell = [&](int along, int across) -> const THyoData& {
    return vertical ? t->Cell(along, across) : t->Cell(across, along);
  };
  bool haveReference = false, fromNear = true;
  int reference = 0;
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    const int a0 = vertical ? g.c0 : g.r0, a1 = vertical ? g.c1 : g.r1;  // along the line's crossing direction
    const int b0 = vertical ? g.r0 : g.c0, b1 = vertical ? g.r1 : g.c1;
    if (a0 == a1) return 0;
    if (!haveReference) {
      const int v = value(cell(a0, b0), nearSide);
      fromNear = v != 0;
      reference = fromNear ? v : value(cell(a0 + 1, b0), farSide);
      haveReference = true;
    }
    if (a1 - a0 == 1) {
      for (int b = b0; b <= b1; ++b) {
        const THyoData& l = cell(a0, b);
        const THyoData& r = cell(a1, b);
        if (l.MergeKey != 0 || r.MergeKey != 0) return 0;
        if ((fromNear ? value(l, nearSide) : value(r, farSide)) != reference) return 255;
      }
      continue;
    }
    // Any cell that does not match makes the reading mixed, so the cells
    // are visited in the order they are stored (columns of rows).
    auto matches = [&](int a, int b) {
      const THyoData& c = cell(a, b);
      if (c.MergeKey != 0 || (a < a1 && cell(a + 1, b).MergeKey != 0)) return true;
      if (a == a0) return value(c, nearSide) == reference;
      if (a == a1) return value(c, farSide) == reference;
      return value(c, nearSide) == reference || value(c, farSide) == reference;
    };
    if (vertical) {
      for (int a = a0; a <= a1; ++a)
        for (int b = b0; b <= b1; ++b)
          if (!matches(a, b)) return 255;
    } else {
      for (int b = b0; b <= b1; ++b)
        for (int a = a0; a <= a1; ++a)
          if (!matches(a, b)) return 255;
    }
  }
  return reference;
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
int GetSelectionUnderline() {
  return Reading([](const THyoData& c) { return c.FontStyle % 100 / 10 * 10; }, 200, 0);
}
int GetSelectionStrikeout() { return Reading([](const THyoData& c) { return c.FontStyle / 100 * 100; }, 255, 0); }
int GetSelectionFontStyle() { return Reading([](const THyoData& c) { return c.FontStyle % 10; }, 200, 0); }
int GetSelectionIndent() { return Reading([](const THyoData& c) { return c.IndentAndSlant % 100; }, 200, 0); }
int GetSelectionTiltBorders() { return Reading([](const THyoData& c) { return c.IndentAndSlant / 100; }, 200, 0); }
int GetSelectionPaintColor() { return Reading([](const THyoData& c) { return int{c.PaintColor}; }, 20000000, 0); }
int GetSelectionFrameShape() { return Reading([](const THyoData& c) { return int{c.CellShape}; }, 255, 0); }
int GetSelectionFrameColor() { return Reading([](const THyoData& c) { return int{c.CellShapeColor}; }, 20000000, 0); }
int GetSelectionFrameOutline() { return Reading([](const THyoData& c) { return int{c.CellShapeLineColor}; }, 255, 0); }
int GetSelectionFrameWeight() { return Reading([](const THyoData& c) { return c.CellShapeLine % 10; }, 200, 0); }
int GetSelectionFrameInset() { return Reading([](const THyoData& c) { return c.CellShapeLine / 10 % 10; }, 200, 0); }
int GetSelectionPatternKind() { return Reading([](const THyoData& c) { return c.HatchCode % 10; }, 200, 0); }
int GetSelectionPatternWeight() { return Reading([](const THyoData& c) { return c.HatchCode % 30 / 10; }, 200, 0); }
int GetSelectionPatternPitch() { return Reading([](const THyoData& c) { return c.HatchCode / 30; }, 200, 0); }
int GetSelectionPatternColor() { return Reading([](const THyoData& c) { return int{c.HatchColor}; }, 20000000, 0); }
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
        if (reference >= 10 && reference <= 12 && v < 10) return 255;
        if (reference >= 0 && reference <= 2 && v >= 10) return 255;
      }
  }
  return reference;
}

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

int GetSelectionBorderStyle(int position, int mergeState) {
  if (position >= 0 && position <= 3) return EdgeReading(position, [](const THyoData& c, int e) { return int{StyleAt(c, e)}; });
  if (position == 4 || position == 5) return InnerReading(position == 4, false, mergeState);
  if (position == 6 || position == 7) {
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
    for (int c = g.c0; c <= g.c1; ++c)
      for (int row = g.r0; row <= g.r1; ++row)
        if (t->Cell(c, row).MergeKey != key) return 2;
    if (key == 0) return 1;
    state = 3;
  }
  return state;
}

void GetSelectionSpan(bool& singleColumn, bool& singleRow) {
  singleColumn = singleRow = true;
  for (int i = 0; i < std::clamp(Tables.RangeCount, 0, kMaxCellRanges); ++i) {
    const CellRange& r = Tables.Ranges[static_cast<size_t>(i)];
    if (r.FirstColumn != r.LastColumn) singleColumn = false;
    if (r.FirstRow != r.LastRow) singleRow = false;
  }
}

SelectionReadings ReadSelection() {
  SelectionReadings out;
  const Table* t = Current();
  if (!t) return out;
  constexpr int K = SelectionReadings::kFields;
  std::array<int, K> ref{};
  uint64_t mixed = 0;
  bool first = true;
  int wrapClass = 0, shrinkClass = 0;
  bool three = false, nine = false, notDistributed = false, verticalMixed = false;
  for (int i = 0; i < RangeCountNow(); ++i) {
    const Cut g = CutRange(*t, Tables.Ranges[static_cast<size_t>(i)]);
    // Every reading compares with the range's first cell only, so the
    // cells are visited in the order they are stored.
    for (int col = g.c0; col <= g.c1; ++col)
      for (int row = g.r0; row <= g.r1; ++row) {
        const THyoData& c = t->Cell(col, row);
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
  for (int k = 0; k < K; ++k)
    out.value[static_cast<size_t>(k)] = mixed >> k & 1 ? kMixed[static_cast<size_t>(k)] : ref[static_cast<size_t>(k)];
  if (verticalMixed) out.vertical = 255;
  out.distributed = notDistributed ? 255 : three && nine ? 254 : three ? 3 : 9;
  return out;
}

int GetSelectionFontCode() {
  return Reading([](const THyoData& c) { return static_cast<int>(c.FontCode); }, 999, 0);
}

int GetSelectionFontSize() {
  return Reading([](const THyoData& c) { return static_cast<int>(c.FontSize); }, 255, 12);
}

void ShowSelectionInEditor(int s) {
  if (Hook.ShowActiveCellInFormulaBar) Hook.ShowActiveCellInFormulaBar(s);
  if (Hook.ShowSelectionFont) Hook.ShowSelectionFont(GetSelectionFontCode(), GetSelectionFontSize());
}

}  // namespace tables
