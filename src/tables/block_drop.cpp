/*
 * Puts the cells of Edit.DropSourceRange down elsewhere in the same table: mode 0 moves them, mode
 * 1 copies them, and the fill modes repeat them sideways (2, 3) or downward (4, 5), with 2 and 4
 * also advancing the texts as a series. The source is copied out first, so the target may overlap
 * it. Copies and fills draw new merge keys from the surface's MergeKeyCounter and end with the
 * RecalcCellRefs hook if it is set. MergedAreaCut is a separate test of a range's edges, which
 * DropCellBlock does not call.
 */
#include "tables/block_drop.h"

#include "model/surface_state.h"
#include "platform/message_box.h"
#include "tables/cell_refs.h"
#include "tables/fill_series.h"
#include "tables/table_edit.h"
#include "tables/table_limits.h"

#include <QString>

#include <algorithm>
#include <map>
#include <vector>

namespace tables {

// A merged area counts as cut when an edge cell shares its key with the neighbour just outside.
// For rows 2 to 4, key 7 in both row 1 and row 2 of a column answers true.
bool MergedAreaCut(int s, int c0, int c1, int r0, int r1) {
  const Table* t = EditedTable(s);
  if (!t || (c1 < c0 && r1 < r0)) return false;
  // Key 0 means unmerged; a position ValidCell rejects also reads as 0, so neither can match.
  auto key = [&](int c, int r) -> uint16_t { return t->ValidCell(c, r) ? t->Cell(c, r).MergeKey : 0; };
  for (int c = c0; c <= c1; ++c) {
    if (r0 > 0 && key(c, r0) && key(c, r0) == key(c, r0 - 1)) return true;
    if (r1 < t->RowCount && key(c, r1) && key(c, r1) == key(c, r1 + 1)) return true;
  }
  for (int r = r0; r <= r1; ++r) {
    if (c0 > 0 && key(c0, r) && key(c0, r) == key(c0 - 1, r)) return true;
    if (c1 < t->ColumnCount && key(c1, r) && key(c1, r) == key(c1 + 1, r)) return true;
  }
  return false;
}

bool DropCellBlock(int s, int mode, int c0, int c1, int r0, int r1) {
  Table* t = EditedTable(s);
  if (!t) return false;
  const CellRange& src = Edit.DropSourceRange;  // first column, last column, first row, last row
  const int C = t->ColumnCount, R = t->RowCount;
  const int sc0 = std::clamp(src.FirstColumn, 0, C - 1), sc1 = std::clamp(src.LastColumn, sc0, C - 1);
  const int sr0 = std::clamp(src.FirstRow, 0, R - 1), sr1 = std::clamp(src.LastRow, sr0, R - 1);
  c0 = std::clamp(c0, 0, C - 1), c1 = std::clamp(c1, c0, C - 1), r0 = std::clamp(r0, 0, R - 1), r1 = std::clamp(r1, r0, R - 1);
  const int bw = sc1 - sc0 + 1, bh = sr1 - sr0 + 1;
  std::vector<THyoData> block(static_cast<size_t>(bw) * static_cast<size_t>(bh));
  auto B = [&](int x, int y) -> THyoData& { return block[static_cast<size_t>(x) * static_cast<size_t>(bh) + static_cast<size_t>(y)]; };
  for (int x = 0; x < bw; ++x)
    for (int y = 0; y < bh; ++y) B(x, y) = t->Cell(sc0 + x, sr0 + y);
  int& counter = sheets::Doc(s).MergeKeyCounter;
  std::map<uint16_t, int> keys;  // old key -> index
  if (mode >= 1)
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x)
        if (const uint16_t k = B(x, y).MergeKey; k != 0 && !keys.count(k)) keys.emplace(k, static_cast<int>(keys.size()));
  const int K = static_cast<int>(keys.size());
  int repeats = 1;
  // Rounds up: a block 3 wide over 7 columns gives (6 + 3) / 3 = 3 repetitions, the last one
  // partial.
  if (mode == 2 || mode == 3) repeats = (c1 - c0 + bw) / bw;
  if (mode == 4 || mode == 5) repeats = (r1 - r0 + bh) / bh;
  // The highest key the drop could need is tested before a cell is touched, so a refusal leaves
  // table and counter unchanged.
  if (K > 0 && static_cast<int64_t>(counter) + static_cast<int64_t>(K) * repeats - 1 > kMaxMergeKey) {
    plat::MessageBox(QString::fromUtf8("これ以上セルを結合することはできません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return false;
  }
  const int base = counter;
  // Each repetition has its own run of K keys, which keeps neighbouring copies from joining into
  // one area. With base 5 and K 2, repetition 1 uses 7 and 8.
  auto newKey = [&](uint16_t k, int r) { return static_cast<uint16_t>(base + keys[k] + K * r); };
  if (mode == 0) {
    const int dc = c0 - sc0, dr = r0 - sr0;
    // One substitution over every formula: each reference to a filled cell
    // of the block follows it.
    auto map = [&](int c, int r) {
      if (c >= sc0 && c <= sc1 && r >= sr0 && r <= sr1) {
        const THyoData& cell = B(c - sc0, r - sr0);
        if (!cell.CellText.empty() || !cell.CellFormula.empty()) return RefTarget{RefTarget::Move, c + dc, r + dr};
      }
      return RefTarget{};
    };
    for (int c = 0; c < C; ++c)
      for (int r = 0; r < R; ++r)
        if (!t->Cell(c, r).CellFormula.empty()) t->Cell(c, r).CellFormula = RewriteReferences(t->Cell(c, r).CellFormula, map);
    // The moved cells keep their own entered texts as they were.
    for (int x = 0; x < bw; ++x)
      for (int y = 0; y < bh; ++y) t->Cell(sc0 + x, sr0 + y) = BlankCell();
    // The source is blanked by now; writing in the other order would wipe moved cells where the
    // two ranges overlap.
    for (int x = 0; x < bw && c0 + x < C; ++x)
      for (int y = 0; y < bh && r0 + y < R; ++y) t->Cell(c0 + x, r0 + y) = B(x, y);
    return true;
  }
  if (mode == 1) {
    const int dc = c0 - sc0, dr = r0 - sr0;
    for (int x = 0; x < bw && c0 + x < C; ++x)
      for (int y = 0; y < bh && r0 + y < R; ++y) {
        THyoData cell = B(x, y);
        if (cell.MergeKey) cell.MergeKey = newKey(cell.MergeKey, 0);
        if (!cell.CellText.empty() || !cell.CellFormula.empty()) cell.CellFormula = ShiftFormulaRefs(dc, dr, cell.CellFormula);
        t->Cell(c0 + x, r0 + y) = std::move(cell);
      }
    counter = base + K;
  } else {
    const bool sideways = mode == 2 || mode == 3, series = mode == 2 || mode == 4;
    int highest = 0;
    const int from = sideways ? c0 : r0, to = sideways ? c1 : r1, size = sideways ? bw : bh;
    // Each repetition advances the previous one by one step.
    std::vector<THyoData> previous(block);
    for (int p = from, j = 0, rep = 0; p <= to; ++p) {
      const int other = sideways ? bh : bw;
      for (int i = 0; i < other; ++i) {
        const int bx = sideways ? j : i, by = sideways ? i : j;
        // The stored cell is advanced before it is written, so the first repetition is already one
        // step past the source.
        THyoData& prev = previous[static_cast<size_t>(bx) * static_cast<size_t>(bh) + static_cast<size_t>(by)];
        if (series) prev.CellText = NextSeriesValue(prev.CellText);
        prev.CellFormula = ShiftFormulaRefs(sideways ? 1 : 0, sideways ? 0 : 1, prev.CellFormula);
        THyoData cell = prev;
        if (cell.MergeKey) {
          cell.MergeKey = newKey(B(bx, by).MergeKey, rep);
          highest = std::max<int>(highest, cell.MergeKey);
        }
        const int cx = sideways ? p : c0 + i, cy = sideways ? r0 + i : p;
        if (cx < C && cy < R) t->Cell(cx, cy) = std::move(cell);
      }
      if (++j == size) j = 0, ++rep;
    }
    // Numbering resumes after the highest key handed out, which a partial last repetition may
    // leave below its full run. Without merged cells K is 0 and the counter stays.
    counter = highest > 0 ? highest + 1 : base + K;
  }
  if (Hook.RecalcCellRefs) Hook.RecalcCellRefs(0, 0);
  return true;
}

}  // namespace tables
