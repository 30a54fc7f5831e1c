/*
 * Moves blocks of whole cell records between the selected range and the CellClipboard block, and
 * brings separated text from the system clipboard into cell texts. CopyTableCells fills the block
 * and notes its size and the mouse state; PasteTableCells compares these with the present
 * selection, picks a way to place the block and writes it with fresh merge keys from the
 * document's counter. PasteDelimitedText does not use the block: DelimitedRows splits the text,
 * and the items replace cell texts from the first selected cell on. A changed table is repainted
 * before its undo snapshot is saved.
 */
#include "tables/cell_clipboard.h"

#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "tables/cell_editor.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_limits.h"
#include "tables/table_sizes.h"
#include "tables/table_undo.h"

#include <QString>

#include <algorithm>
#include <map>

namespace tables {

namespace {

void Warn(const QString& text) { plat::MessageBox(text, plat::MbButtons::Ok, plat::MbIcon::Warning); }

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// A merged area crossing the border of the block c0..c1 x r0..r1.
bool MergedAreaCut(const Table& t, int c0, int c1, int r0, int r1) {
  // Positions outside the table read as key 0, which means unmerged, so the table's own edge is no
  // cut. Equal nonzero keys in a border cell and the cell just beyond it mean one area lies on
  // both sides.
  auto key = [&](int c, int r) -> uint16_t {
    return c >= 0 && r >= 0 && c < t.ColumnCount && r < t.RowCount ? t.Cell(c, r).MergeKey : 0;
  };
  for (int r = r0; r <= r1; ++r) {
    if (key(c0, r) && key(c0, r) == key(c0 - 1, r)) return true;
    if (key(c1, r) && key(c1, r) == key(c1 + 1, r)) return true;
  }
  for (int c = c0; c <= c1; ++c) {
    if (key(c, r0) && key(c, r0) == key(c, r0 - 1)) return true;
    if (key(c, r1) && key(c, r1) == key(c, r1 + 1)) return true;
  }
  return false;
}

void Refuse() {
  Warn(QString::fromUtf8(CellClipboard.WasCut ? "切り取り" : "コピー") +
       QString::fromUtf8("領域と貼り付け領域の形が違うため貼り付けることができません。"));
}

}  // namespace

void CopyTableCells(int mode, int s) {
  Table* t = EditedTable(s);
  if (!t) return;
  const char* word = mode == 1 ? "切り取り" : "コピー";
  if (Tables.RangeCount != 1) {
    Warn(QString::fromUtf8("選択範囲が複数の場合、") + QString::fromUtf8(word) +
         QString::fromUtf8("はできません。\r\n選択範囲を１つにして実行してください。"));
    return;
  }
  // c1 is clamped from c0 and r1 from r0, so the block has at least one cell even when the range
  // reaches outside the table.
  const CellRange& r = Tables.Ranges[0];
  const int c0 = std::clamp(r.FirstColumn, 0, t->ColumnCount - 1), c1 = std::clamp(r.LastColumn, c0, t->ColumnCount - 1);
  const int r0 = std::clamp(r.FirstRow, 0, t->RowCount - 1), r1 = std::clamp(r.LastRow, r0, t->RowCount - 1);
  const int w = c1 - c0 + 1, h = r1 - r0 + 1;
  CellClipboard.WasCut = mode == 1;
  CellClipboard.Cells.assign(static_cast<size_t>(w) * static_cast<size_t>(h), THyoData{});
  CellClipboard.Columns = w;
  CellClipboard.Rows = h;
  std::string text;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The order is column-major: in a block 3 rows high, cell (1, 0) is at 1 * 3 + 0 = 3.
      // CellClipboardState::At relies on it.
      CellClipboard.Cells[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y)] = t->Cell(c0 + x, r0 + y);
      if (x) text += '\t';
      text += t->Cell(c0 + x, r0 + y).CellText;
    }
    text += "\r\n";
  }
  if (mode == 1)
    for (int y = r0; y <= r1; ++y)
      for (int x = c0; x <= c1; ++x) t->Cell(x, y) = BlankCell();
  if (Hook.SetClipboardText) Hook.SetClipboardText(text);
  const int state = Tables.TableMouseState;
  if (state == 4 || state == 11 || state == 21 || state == 30) CellClipboard.Kind = state;
  if (mode == 1) RepaintTableAndEditor(s);
  SaveTableUndoSnapshot(s);
}

void PasteTableCells(int s) {
  Table* t = EditedTable(s);
  if (!t) return;
  // A cell being typed into takes the clipboard's text where its caret
  // is, as its own paste does; its cell stays the user's to store.
  if (CellEditRunning()) {
    if (CellEditorPort.PasteText) CellEditorPort.PasteText(s);
    return;
  }
  const int CW = CellClipboard.Columns, CH = CellClipboard.Rows;
  // Nothing copied yet: there is no block to paste.
  if (CW <= 0 || CH <= 0 || CellClipboard.Cells.size() != static_cast<size_t>(CW) * static_cast<size_t>(CH)) {
    Warn(QString::fromUtf8("貼り付けるセルがありません。先にコピーしてください。"));
    return;
  }
  CellRange& r = Tables.Ranges[0];
  const int C = t->ColumnCount, R = t->RowCount;
  const int c0 = std::clamp(r.FirstColumn, 0, C - 1), r0 = std::clamp(r.FirstRow, 0, R - 1);
  const int W = std::max(1, r.LastColumn - r.FirstColumn + 1), H = std::max(1, r.LastRow - r.FirstRow + 1);
  const int K = CellClipboard.Kind, S = Tables.TableMouseState;
  // Copy and selection must be of the same kind, but the rules below can lift this refusal, and a
  // later rule that applies replaces the mode of an earlier one.
  bool refuse = K != S;
  int mode = 0;
  const bool single = W == 1 && H == 1;
  if (!single) refuse = refuse || CW != W || CH != H;
  else refuse = refuse || C - c0 < CW || R - r0 < CH;
  // A selection that is a whole multiple of the block is filled with tiles, even when the kinds
  // differ: a 2 x 1 block goes into a 4 x 3 selection 2 times across and 3 times down, as mode 10.
  // An equal size is mode 3.
  if (CW <= W && W % CW == 0 && CH <= H && H % CH == 0) {
    refuse = false;
    mode = CW == W && CH == H ? 3 : 10;
  }
  // Copied columns go onto one selected column, which then widens to the block's width, or tile
  // over a multiple of that width. The rows case below mirrors this.
  if (K == 4 && S == 4) {
    if (W == 1 && C - c0 >= CW) refuse = false, mode = 1;
    if (W % CW == 0 && C - c0 >= CW) refuse = false, mode = CW == W ? 4 : 10;
  }
  if (K == 11 && S == 11) {
    if (H == 1 && R - r0 >= CH) refuse = false, mode = 2;
    if (H % CH == 0 && R - r0 >= CH) refuse = false, mode = CH == H ? 5 : 10;
  }
  // The block is written only where the table has cells.
  const int bw = std::min(CW, C - c0), bh = std::min(CH, R - r0);
  if (!refuse && MergedAreaCut(*t, c0, c0 + bw - 1, r0, r0 + bh - 1)) refuse = true;
  if (refuse) return Refuse();
  // New merge keys, one per distinct key of the block (and per tile).
  std::map<uint16_t, int> keys;
  for (int y = 0; y < CH; ++y)
    for (int x = 0; x < CW; ++x) {
      const uint16_t k = CellClipboard.At(x, y).MergeKey;
      if (k != 0 && !keys.count(k)) keys.emplace(k, static_cast<int>(keys.size()));
    }
  const int n = static_cast<int>(keys.size());
  int& counter = sheets::Doc(s).MergeKeyCounter;
  int lastColumn = r.LastColumn, lastRow = r.LastRow;
  if (single) lastColumn = c0 + CW - 1, lastRow = r0 + CH - 1;
  if (mode == 1) lastColumn = c0 + CW - 1;
  if (mode == 2) lastRow = r0 + CH - 1;
  lastColumn = std::min(lastColumn, C - 1);
  lastRow = std::min(lastRow, R - 1);
  // Rounded up, so that a tile cut off by the edge still counts: 5 columns under a block 2 wide
  // take 3 tiles.
  const int tx = mode == 10 ? (lastColumn - c0 + 1 + CW - 1) / CW : 1;
  const int ty = mode == 10 ? (lastRow - r0 + 1 + CH - 1) / CH : 1;
  // The highest key about to be handed out is counter + n * tx * ty - 1. Testing it before the
  // first write leaves the table unchanged on refusal, and 64 bits keep the sum from overflowing.
  if (n > 0 && static_cast<int64_t>(counter) + static_cast<int64_t>(n) * tx * ty - 1 > kMaxMergeKey) {
    Warn(QString::fromUtf8("これ以上セルを結合することはできません。"));
    return;
  }
  auto place = [&](int i, int j, int x, int y, int tile) {
    THyoData cell = CellClipboard.At(x, y);
    // With counter 40, two keys in the block and two tiles, tile 0 gets 40 and 41 and tile 1 gets
    // 42 and 43, so neighbouring copies do not merge into one area.
    if (cell.MergeKey != 0) cell.MergeKey = static_cast<uint16_t>(counter + keys[cell.MergeKey] + n * tile);
    t->Cell(i, j) = std::move(cell);
  };
  if (mode == 10) {
    for (int j = r0; j <= lastRow; ++j)
      for (int i = c0; i <= lastColumn; ++i)
        place(i, j, (i - c0) % CW, (j - r0) % CH, (i - c0) / CW + tx * ((j - r0) / CH));
  } else {
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) place(c0 + x, r0 + y, x, y, 0);
    // r refers to the live selection, so the selection grows here to the block just written; after
    // tiling it keeps its size.
    r.LastColumn = lastColumn;
    r.LastRow = lastRow;
  }
  // The clipboard takes the keys just written.
  for (int y = 0; y < std::min(CH, R - r0); ++y)
    for (int x = 0; x < std::min(CW, C - c0); ++x)
      CellClipboard.Cells[static_cast<size_t>(x) * static_cast<size_t>(CH) + static_cast<size_t>(y)] = t->Cell(c0 + x, r0 + y);
  // place reads counter by reference, so it may advance only once the cells are written.
  counter += n * tx * ty;
  Edit.DragRange = r;
  RepaintTableAndEditor(s);
  SaveTableUndoSnapshot(s);
}

std::vector<std::vector<std::string>> DelimitedRows(std::string_view text, int separator) {
  const char sep = separator == 0 ? '\t' : separator == 1 ? ' ' : ',';
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string item;
  // quoted marks an item that began with a quote and so keeps its trailing blanks, inQuotes that
  // the closing quote is still to come, and any that the line holds something not yet ended as a
  // row.
  bool quoted = false, inQuotes = false, any = false;
  auto endItem = [&] {
    if (!quoted)
      while (!item.empty() && IsBlank(item.back()) && (separator != 0 || item.back() != ' ')) item.pop_back();
    row.push_back(std::move(item));
    item.clear();
    quoted = false;
  };
  auto endRow = [&] {
    endItem();
    // Trailing empty items of blanks only are the line's trailing blanks.
    if (row.size() == 1 && row[0].empty()) row.clear();
    rows.push_back(std::move(row));
    row.clear();
    any = false;
  };
  size_t i = 0;
  while (i < text.size()) {
    const size_t len = sjis::CharLength(text, i);
    const char c = text[i];
    if (len == 2) {
      item.append(text.substr(i, 2));
      i += 2, any = true;
      continue;
    }
    if (inQuotes) {
      // A doubled quote stands for one. A bare line feed inside quotes becomes \r\n, the form
      // PasteDelimitedText looks for when it counts lines.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') item += '"', i += 2;
      else if (c == '"') inQuotes = false, ++i;
      else if (c == '\n' && (item.empty() || item.back() != '\r')) item += "\r\n", ++i;
      else item += c, ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      endRow();
      continue;
    }
    // Two separators in a row leave an empty item between them, and this holds for spaces too.
    if (c == sep) {
      endItem();
      ++i;
      any = true;
      continue;
    }
    if (c == '"' && item.empty()) {
      inQuotes = quoted = true;
      ++i, any = true;
      continue;
    }
    if (separator != 0 && IsBlank(c) && item.empty()) {
      ++i;
      continue;
    }
    item += c;
    ++i, any = true;
  }
  // A last line without a line break still makes a row, while text that ends in a break adds none.
  if (any || !item.empty() || !row.empty()) endRow();
  return rows;
}

void PasteDelimitedText(int s, int separator) {
  Table* t = EditedTable(s);
  if (!t || !Hook.ClipboardText) return;
  std::string text;
  bool lost = false;
  if (!Hook.ClipboardText(text, lost)) return;
  if (lost) Warn(QString::fromUtf8("クリップボードの文字列にこのプログラムで使えない文字があったため、その文字を除いて貼り付けます。"));
  const std::vector<std::vector<std::string>> rows = DelimitedRows(text, separator);
  const int C = t->ColumnCount, R = t->RowCount;
  const int c0 = std::clamp(Tables.Ranges[0].FirstColumn, 0, C - 1);
  int row = std::clamp(Tables.Ranges[0].FirstRow, 0, R - 1);
  bool overflow = false;
  for (const std::vector<std::string>& items : rows) {
    if (row >= R) {
      overflow = true;
      break;
    }
    for (size_t k = 0; k < items.size(); ++k) {
      const int c = c0 + static_cast<int>(k);
      if (c >= C) {
        overflow = true;
        break;
      }
      THyoData& cell = t->Cell(c, row);
      cell.CellText = items[k];
      if (cell.CellText.find("\r\n") != std::string::npos) {
        cell.TextControl = 1;
        int lines = 1;
        for (size_t p = cell.CellText.find("\r\n"); p != std::string::npos; p = cell.CellText.find("\r\n", p + 2)) ++lines;
        // Font size 10 and 3 lines ask for a row height of 10 * 45 * 3 = 1350 plus the gap; more
        // than 100 lines count as 100.
        lines = std::min(lines, 100);
        SetTableRowHeight(s, Tables.CurrentTableElement, row, cell.FontSize * 45 * lines + Edit.TextGapY);
      }
    }
    // An empty line has no items: it leaves its cells as they were but still uses up a table row.
    ++row;
  }
  RepaintTableAndEditor(s);
  if (overflow)
    Warn(QString::fromUtf8("KORVAL2に貼り付けられるセルの範囲から外れましたので\r\n貼り付けされない文字列がありました。"));
  SaveTableUndoSnapshot(s);
}

}  // namespace tables
