/*
 * Turns the edited table into text and back, and steps through numbered snapshots for undo and
 * redo. Saving writes both files and then advances TableUndoCounter, so the state last saved or
 * loaded is snapshot TableUndoCounter - 1; undo reads two below the counter, redo reads at it,
 * below TableRedoLimit. Loading decodes into a separate TableSnapshot and touches the table, its
 * element and the counters after the checks pass. Encoder and decoder share a fixed line order and
 * must change together.
 */
#include "tables/table_undo.h"

#include "files/file_format.h"
#include "files/table_codec.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_limits.h"

#include <QString>

#include <charconv>
#include <exception>

namespace tables {

namespace {

// The decoder finds the merge-key counter at index 42, the last of these lines, so this count and
// that index move together if a line is added.
constexpr int kSnapshotLines = 43;

std::string JoinEdges(const std::vector<int32_t>& edges) {
  std::string out;
  for (size_t i = 0; i < edges.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(edges[i]);
  }
  return out;
}

// Trims blanks and control bytes, then wants the whole rest to be one number: "12a", an empty text
// or an overflowing value fails. The unsigned cast keeps bytes from 128 up from being trimmed as
// negative.
bool ParseInt(std::string_view s, long long& v) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end;
}

// The edges of a line: exactly `count` numbers, non-decreasing from 0.
bool ParseEdges(std::string_view line, size_t count, std::vector<int32_t>& out) {
  out.clear();
  size_t from = 0;
  // The test is <= so that an empty line or a trailing comma still yields an empty piece, which
  // ParseInt refuses. With count 3, "0,40,100" passes and "0,40," fails; `out` is thus never empty
  // when front() is read.
  while (from <= line.size()) {
    size_t comma = line.find(',', from);
    if (comma == std::string_view::npos) comma = line.size();
    long long v = 0;
    if (!ParseInt(line.substr(from, comma - from), v) || v < 0 || v > kMaxTableEdge) return false;
    if (!out.empty() && v < out.back()) return false;
    out.push_back(static_cast<int32_t>(v));
    from = comma + 1;
  }
  return out.size() == count && out.front() == 0;
}

QString WorkFile(bool rect, int number) {
  return app::App.UndoWorkFolder + "/" + QString::fromStdString(SnapshotFileName(rect, number));
}

void UpdateButtons() {
  if (Hook.SetUndoButtons)
    Hook.SetUndoButtons(Tables.TableUndoCounter != 1, Tables.TableUndoCounter != Tables.TableRedoLimit);
}

}  // namespace

std::string SnapshotFileName(bool rect, int number) {
  // Adding 99 before the second modulo keeps the result in 0 to 98 for negative numbers too: -1
  // gives 98.
  const int nn = ((number % 99) + 99) % 99;
  return std::string(rect ? "hyoRect." : "hyo.") + (nn < 10 ? "0" : "") + std::to_string(nn);
}

std::string EncodeTableSnapshot(const TableSnapshot& s) {
  return EncodeTableSnapshot(s.Cells, s.Right, s.Bottom, s.MergeKeyCounter);
}

std::string EncodeTableSnapshot(const Table& t, int32_t right, int32_t bottom, int mergeKeyCounter) {
  std::string out;
  auto line = [&](const std::string& text) {
    out += text;
    out += "\r\n";
  };
  line(std::to_string(right));
  line(std::to_string(bottom));
  line(std::to_string(t.RowCount));
  line(std::to_string(t.ColumnCount));
  line(JoinEdges(t.ColumnEdges));
  line(JoinEdges(t.RowEdges));
  files::EncodeTableLines(t, out);
  line(std::to_string(mergeKeyCounter));
  return out;
}

std::string EncodeSnapshotRange(const CellRange& r) {
  return std::to_string(r.FirstColumn) + "\r\n" + std::to_string(r.FirstRow) + "\r\n" +
         std::to_string(r.LastColumn) + "\r\n" + std::to_string(r.LastRow) + "\r\n";
}

bool DecodeTableSnapshot(std::string_view hyo, std::string_view rect, TableSnapshot& out, std::string& error) {
  const std::vector<std::string> lines = textfile::SplitLines(hyo);
  const std::vector<std::string> rl = textfile::SplitLines(rect);
  if (lines.size() < kSnapshotLines || rl.size() < 4) {
    error = "行が足りません";
    return false;
  }
  long long right = 0, bottom = 0, rows = 0, columns = 0, counter = 0;
  if (!ParseInt(lines[0], right) || !ParseInt(lines[1], bottom) || !ParseInt(lines[2], rows) ||
      !ParseInt(lines[3], columns) || !ParseInt(lines[42], counter)) {
    error = "数値ではない行があります";
    return false;
  }
  // Checked before Resize and the narrowing casts, so a damaged count can neither allocate a huge
  // table nor wrap into a plausible size.
  if (!TableSizeAllowed(rows, columns) || counter < 1 || counter > kMaxMergeKey + 1 || right < INT32_MIN ||
      right > INT32_MAX || bottom < INT32_MIN || bottom > INT32_MAX) {
    error = "表の大きさが範囲外です";
    return false;
  }
  TableSnapshot s;
  s.Right = static_cast<int32_t>(right);
  s.Bottom = static_cast<int32_t>(bottom);
  s.MergeKeyCounter = static_cast<int>(counter);
  Table& t = s.Cells;
  t.Resize(static_cast<int>(rows), static_cast<int>(columns));
  if (!ParseEdges(lines[4], static_cast<size_t>(columns) + 1, t.ColumnEdges) ||
      !ParseEdges(lines[5], static_cast<size_t>(rows) + 1, t.RowEdges)) {
    error = "列や行の位置が正しくありません";
    return false;
  }
  try {
    for (int line = 1; line <= files::kTableCodecLines; ++line)
      files::DecodeTableLine(line, t, lines[static_cast<size_t>(line + 5)]);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  long long v[4];
  for (int i = 0; i < 4; ++i)
    if (!ParseInt(rl[static_cast<size_t>(i)], v[i]) || v[i] < -1 || v[i] > kMaxTableColumns * 4096LL) {
      error = "選択範囲が正しくありません";
      return false;
    }
  // The file stores first column, first row, last column, last row, while the members take both
  // columns before both rows; hence v[2] comes ahead of v[1].
  s.Range0 = {static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3])};
  out = std::move(s);
  return true;
}

void SaveTableUndoSnapshot(int surface) {
  freedata::FreeDataElement* e = EditedElement(surface);
  if (!e) return;
  // Encoded from the table itself: a copy of a large table costs as much
  // as the encoding.
  const CellRange range = Tables.Ranges[0];
  QString error;
  const int n = Tables.TableUndoCounter;
  const std::string hyo =
      EncodeTableSnapshot(TableModel.At(Tables.CurrentTable), e->X2, e->Y2, sheets::Doc(surface).MergeKeyCounter);
  if (!textfile::WriteWorkFile(WorkFile(false, n), hyo, &error) ||
      !textfile::WriteWorkFile(WorkFile(true, n), EncodeSnapshotRange(range), &error)) {
    plat::MessageBox(QStringLiteral("表の元に戻す情報を書き込めませんでした。\n") + error, plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  // Reached only when both files were written. Moving the limit along drops the redo steps: with
  // counter 5 and limit 8, pair 5 is written and both become 6, so snapshots 6 and 7 are out of
  // reach.
  Tables.TableUndoCounter = n + 1;
  Tables.TableRedoLimit = Tables.TableUndoCounter;
  UpdateButtons();
}

void LoadTableUndoSnapshot(int surface, int direction) {
  freedata::FreeDataElement* e = EditedElement(surface);
  if (!e) return;
  int number = 0;
  if (direction == 0) {
    // Undo needs a snapshot before the current one, and the ring keeps the last 99. With limit
    // 150, pairs 51 to 149 remain, so 53 is the lowest counter that can still go back, to 51.
    if (Tables.TableUndoCounter < 2 || Tables.TableUndoCounter < Tables.TableRedoLimit - 97) return;
    number = Tables.TableUndoCounter - 2;
  } else {
    if (Tables.TableUndoCounter >= Tables.TableRedoLimit) return;
    number = Tables.TableUndoCounter;
  }
  std::string hyo, rect, reason;
  QString error;
  TableSnapshot s;
  if (!textfile::ReadAll(WorkFile(false, number), hyo, &error) ||
      !textfile::ReadAll(WorkFile(true, number), rect, &error) || !DecodeTableSnapshot(hyo, rect, s, reason)) {
    if (error.isEmpty()) error = QString::fromUtf8(reason.c_str());
    plat::MessageBox(QStringLiteral("表を元に戻せませんでした。表はそのままです。\n") + error, plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  Table& t = TableModel.At(Tables.CurrentTable);
  // The extra column and row are not in the file: keep what the table has.
  for (int c = 0; c <= s.Cells.ColumnCount; ++c)
    for (int r = 0; r <= s.Cells.RowCount; ++r)
      if ((c == s.Cells.ColumnCount || r == s.Cells.RowCount) && t.ValidCell(c, r)) s.Cells.Cell(c, r) = t.Cell(c, r);
  // The cells kept above must be copied before this move overwrites them. s.Cells is spent
  // afterwards, so the counts below come from `t`.
  t = std::move(s.Cells);
  e->X2 = s.Right;
  e->Y2 = s.Bottom;
  // Rows and columns are packed into one number: 12 rows and 7 columns give 1200007.
  e->Param1 = t.RowCount * 100000 + t.ColumnCount;
  sheets::Doc(surface).MergeKeyCounter = s.MergeKeyCounter;
  Tables.Ranges[0] = s.Range0;
  Tables.RangeCount = 1;
  Tables.CellSelectionKind = 0;
  Tables.TableMouseState = 21;
  Edit.DragRange = s.Range0;
  // The counter moves only after a successful load. Undo at counter 6 has loaded snapshot 4 and
  // leaves 5; redo then reads snapshot 5 and returns to 6.
  if (direction == 0) {
    if (Tables.TableUndoCounter > 0) --Tables.TableUndoCounter;
  } else if (Tables.TableUndoCounter < Tables.TableRedoLimit) {
    ++Tables.TableUndoCounter;
  }
  UpdateButtons();
  RepaintTableAndEditor(surface);
}

}  // namespace tables
