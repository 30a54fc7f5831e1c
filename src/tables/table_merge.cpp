/*
 * Joins the cells of each selected range into one merged area, or takes such areas apart. An area
 * is nothing but neighbouring cells with the same nonzero MergeKey, its content held by the
 * top-left cell. Merging first checks the keys and gathers the surviving contents, asking the user
 * if texts would be lost, and only then rewrites cells, so every early return before that leaves
 * the areas as they were. Keys come from the document's MergeKeyCounter, which each merged range
 * advances by one.
 */
#include "tables/table_merge.h"

#include "model/surface_state.h"
#include "platform/message_box.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_limits.h"

#include <algorithm>
#include <vector>

namespace tables {

namespace {

struct Span {
  int c0, c1, r0, r1;
};

// Clips a range to the table, both ends inclusive. False means nothing is left: columns 5 to 7 of
// a 4-column table give c0 = 5 and c1 = 3.
bool Usable(const Table& t, const CellRange& r, Span& s) {
  s = {std::max(r.FirstColumn, 0), std::min(r.LastColumn, t.ColumnCount - 1), std::max(r.FirstRow, 0),
       std::min(r.LastRow, t.RowCount - 1)};
  return s.c0 <= s.c1 && s.r0 <= s.r1;
}

// The surviving values of a merge: every field but the borders and the key.
void KeepContent(THyoData& to, const THyoData& from) {
  // Built in a local copy so that the borders and key of `to` can still be read before it is
  // overwritten.
  THyoData kept = from;
  kept.BorderLeft = to.BorderLeft, kept.BorderTop = to.BorderTop, kept.BorderRight = to.BorderRight;
  kept.BorderBottom = to.BorderBottom, kept.BorderDiagDown = to.BorderDiagDown, kept.BorderDiagUp = to.BorderDiagUp;
  kept.BorderLeftColor = to.BorderLeftColor, kept.BorderTopColor = to.BorderTopColor;
  kept.BorderRightColor = to.BorderRightColor, kept.BorderBottomColor = to.BorderBottomColor;
  kept.BorderDiagDownColor = to.BorderDiagDownColor, kept.BorderDiagUpColor = to.BorderDiagUpColor;
  kept.MergeKey = to.MergeKey;
  to = kept;
}

void Refresh(int s) { RepaintTableAndEditor(s); }

}  // namespace

void MergeSelectedCells(int s, int mode) {
  Table* t = EditedTable(s);
  if (!t) return;
  int& counter = sheets::Doc(s).MergeKeyCounter;
  // The counter holds the next key to give out. At 9998 two ranges still fit, with keys 9998 and
  // 9999, while three fail the later check: 9998 + 3 - 1 = 10000.
  if (counter > kMaxMergeKey - 1) return;
  const int n = std::clamp(Tables.RangeCount, 1, kMaxCellRanges);
  std::vector<Span> spans;
  for (int i = 0; i < n; ++i) {
    Span sp;
    if (Usable(*t, Tables.Ranges[static_cast<size_t>(i)], sp)) spans.push_back(sp);
  }
  if (spans.empty()) return;
  // A single cell uses up no key; mode 1 still centres it both ways.
  if (spans.size() == 1 && spans[0].c0 == spans[0].c1 && spans[0].r0 == spans[0].r1) {
    if (mode == 1) t->Cell(spans[0].c0, spans[0].r0).HAlign = t->Cell(spans[0].c0, spans[0].r0).VAlign = 1;
    Refresh(s);
    return;
  }
  // Every key must fit the file's four digits, or nothing is merged.
  if (counter + static_cast<int>(spans.size()) - 1 > kMaxMergeKey) {
    plat::MessageBox(QStringLiteral("これ以上セルを結合することはできません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  // Copies, not pointers, because the second pass overwrites the cells they come from. All are
  // gathered before the first change, so Cancel leaves the table untouched.
  std::vector<THyoData> sources;
  bool asked = false;
  for (const Span& sp : spans) {
    const THyoData* source = nullptr;
    int texts = 0;
    for (int r = sp.r0; r <= sp.r1; ++r)
      for (int c = sp.c0; c <= sp.c1; ++c)
        if (!t->Cell(c, r).CellText.empty()) {
          if (!source) source = &t->Cell(c, r);
          ++texts;
        }
    // The scan runs row by row, so the source is the topmost text and, within its row, the
    // leftmost. A range without text takes the content and format of its top-left cell.
    if (!source) source = &t->Cell(sp.c0, sp.r0);
    sources.push_back(*source);
    // One answer covers all ranges, so the question comes up once at most.
    if (texts > 1 && !asked) {
      asked = true;
      const plat::MbAnswer a = plat::MessageBox(
          QString::fromUtf8("選択範囲には複数のデータがあります。セルを結合すると\r\n最も左上のデータのみが残り他のデータは消去されます。"),
          plat::MbButtons::OkCancel, plat::MbIcon::Information);
      if (a != plat::MbAnswer::Ok) return;
    }
  }
  for (size_t i = 0; i < spans.size(); ++i) {
    const Span& sp = spans[i];
    // The corners are copied because the loop below replaces them while their borders are still
    // needed. An outer border survives only if style and colour are equal along the whole side:
    // left borders 1, 1, 2 over three rows leave the area with the default left border.
    const THyoData tl = t->Cell(sp.c0, sp.r0), tr = t->Cell(sp.c1, sp.r0), bl = t->Cell(sp.c0, sp.r1);
    bool left = true, top = true, right = true, bottom = true;
    for (int r = sp.r0; r <= sp.r1; ++r) {
      left = left && t->Cell(sp.c0, r).BorderLeft == tl.BorderLeft && t->Cell(sp.c0, r).BorderLeftColor == tl.BorderLeftColor;
      right = right && t->Cell(sp.c1, r).BorderRight == tr.BorderRight &&
              t->Cell(sp.c1, r).BorderRightColor == tr.BorderRightColor;
    }
    for (int c = sp.c0; c <= sp.c1; ++c) {
      top = top && t->Cell(c, sp.r0).BorderTop == tl.BorderTop && t->Cell(c, sp.r0).BorderTopColor == tl.BorderTopColor;
      bottom = bottom && t->Cell(c, sp.r1).BorderBottom == bl.BorderBottom &&
               t->Cell(c, sp.r1).BorderBottomColor == bl.BorderBottomColor;
    }
    const THyoData& src = sources[i];
    for (int r = sp.r0; r <= sp.r1; ++r)
      for (int c = sp.c0; c <= sp.c1; ++c) {
        // Starting from an empty cell drops the inner borders, texts and formulas; fill colour and
        // font go to every cell of the area.
        THyoData cell{};
        cell.MergeKey = static_cast<uint16_t>(counter);
        cell.PaintColor = src.PaintColor;
        cell.FontSize = src.FontSize;
        cell.FontCode = src.FontCode;
        if (left && c == sp.c0) cell.BorderLeft = tl.BorderLeft, cell.BorderLeftColor = tl.BorderLeftColor;
        if (top && r == sp.r0) cell.BorderTop = tl.BorderTop, cell.BorderTopColor = tl.BorderTopColor;
        if (right && c == sp.c1) cell.BorderRight = tr.BorderRight, cell.BorderRightColor = tr.BorderRightColor;
        if (bottom && r == sp.r1) cell.BorderBottom = bl.BorderBottom, cell.BorderBottomColor = bl.BorderBottomColor;
        t->Cell(c, r) = std::move(cell);
      }
    // Has to follow the loop, which has just reset the top-left cell; the key and outer borders
    // set there are kept.
    KeepContent(t->Cell(sp.c0, sp.r0), src);
    if (mode == 1) t->Cell(sp.c0, sp.r0).HAlign = t->Cell(sp.c0, sp.r0).VAlign = 1;
    ++counter;
  }
  if (Tables.TableMode != 19) Refresh(s);
}

// Only the keys are cleared. Texts dropped by the merge do not come back, the remaining content
// stays in the top-left cell, and MergeKeyCounter is not lowered, so old keys are not given out
// again here.
void UnmergeSelectedCells(int s) {
  Table* t = EditedTable(s);
  if (!t) return;
  const int n = std::clamp(Tables.RangeCount, 1, kMaxCellRanges);
  for (int i = 0; i < n; ++i) {
    Span sp;
    if (!Usable(*t, Tables.Ranges[static_cast<size_t>(i)], sp)) continue;
    for (int r = sp.r0; r <= sp.r1; ++r)
      for (int c = sp.c0; c <= sp.c1; ++c) t->Cell(c, r).MergeKey = 0;
  }
  Refresh(s);
}

}  // namespace tables
