/*
 * Works out where the in-cell editor stands, how large it is and what it shows, and hands that to
 * the callbacks of CellEditorPort. BoxOfRange0 turns the first selected range into a box; Open
 * sizes a new editor from it for BeginCellEdit and StartTyping, and LayOutCellEditor resizes the
 * open one from its present text. Both openers clear TableNavigationMode, without which
 * CellEditRunning stays false and the layout and the two commit functions leave the editor alone.
 * LastTop carries the vertical position from one placing to the next.
 */
#include "tables/cell_editor.h"

#include "model/element_store.h"
#include "model/surface_state.h"
#include "tables/table_edit.h"
#include "tables/table_keys.h"
#include "text/font_codes.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace tables {

namespace {

struct CellBox {
  int L = 0, T = 0, R = 0, B = 0;
  int z = 1;
  int firstColumnWidth = 0;  // sheet units between the gaps
  int rangeWidth = 0;        // sheet units between the gaps, the whole range
  int firstRowHeight = 0;    // sheet units between the gaps
  // Points into the edited table, so a CellBox is for use within one call.
  const THyoData* cell = nullptr;
};

bool BoxOfRange0(int s, CellBox& box) {
  const freedata::FreeDataElement* e = EditedElement(s);
  const Table* t = EditedTable(s);
  if (!e || !t) return false;
  const sheets::SheetView& v = sheets::View(s);
  box.z = std::max(1, v.ZoomDivisor);
  const CellRange& r = Tables.Ranges[0];
  const int c0 = std::clamp(r.FirstColumn, 0, t->ColumnCount - 1), r0 = std::clamp(r.FirstRow, 0, t->RowCount - 1);
  const int c1 = std::clamp(r.LastColumn, c0, t->ColumnCount - 1), r1 = std::clamp(r.LastRow, r0, t->RowCount - 1);
  const int64_t x = static_cast<int64_t>(e->X1) - v.OriginX, y = static_cast<int64_t>(e->Y1) - v.OriginY;
  auto X = [&](int j) { return x + t->ColumnEdges[static_cast<size_t>(j)]; };
  auto Y = [&](int k) { return y + t->RowEdges[static_cast<size_t>(k)]; };
  // Origin, edge and gap are summed in sheet units and divided once: an edge at 1000 with a gap of
  // 20 gives 51 at divisor 20.
  box.L = static_cast<int>((X(c0) + Edit.TextGapX) / box.z);
  box.T = static_cast<int>((Y(r0) + Edit.TextGapY) / box.z);
  box.R = static_cast<int>((X(c1 + 1) - Edit.TextGapX) / box.z);
  box.B = static_cast<int>((Y(r1 + 1) - Edit.TextGapY) / box.z);
  box.firstColumnWidth = static_cast<int>(X(c0 + 1) - X(c0) - 2 * Edit.TextGapX);
  box.rangeWidth = static_cast<int>(X(c1 + 1) - X(c0) - 2 * Edit.TextGapX);
  box.firstRowHeight = static_cast<int>(Y(r0 + 1) - Y(r0) - 2 * Edit.TextGapY);
  box.cell = &t->Cell(c0, r0);
  return true;
}

// With T 100, B 160 and a height of 20, valign 0, 1 and 2 give 140, 120 and 100; other values keep
// the present top. A bottom-aligned editor taller than the box grows upward past T.
int TopFor(const CellBox& b, int height, int valign, int current) {
  switch (valign) {
    case 0: return b.B - height;
    case 1: return b.T + (b.B - b.T - height) / 2;
    case 2: return b.T;
    default: return current;
  }
}

std::string JoinedLines(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

int Measure(int s, const std::string& text, const std::string& face, int points) {
  return CellEditorPort.TextWidth ? CellEditorPort.TextWidth(s, text, face, points) : 0;
}

// Characters of a CP932 text (a two-byte character counts once).
int CharacterCount(const std::string& t) {
  int n = 0;
  for (size_t i = 0; i < t.size(); ++n) {
    const auto c = static_cast<unsigned char>(t[i]);
    i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < t.size() ? 2 : 1;
  }
  return n;
}

// The lines a text is broken into by characters: each line takes the most
// characters that measure less than `limit`, at least one; a line break
// of the text ends a line too; at most 100 lines.
int WrappedLineCount(const std::string& text, int limit, const std::function<int(const std::string&)>& measure) {
  // With characters 10 wide and a limit of 30, "abcdefg" breaks into ab, cd, ef and g, 4 lines,
  // because abc measures 30 and that is not less than the limit. An empty paragraph still counts
  // as a line, as the inner loop runs once before its test.
  int lines = 0;
  size_t p = 0;
  while (lines < 100) {
    const size_t q = text.find("\r\n", p);
    const std::string para = text.substr(p, q == std::string::npos ? std::string::npos : q - p);
    size_t i = 0;
    do {
      size_t k = i, taken = i;
      while (k < para.size()) {
        const auto c = static_cast<unsigned char>(para[k]);
        const size_t next = k + (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && k + 1 < para.size() ? 2 : 1);
        // The test on taken lets the first character through even when it is too wide; otherwise i
        // would stand still and the count would run up to 100.
        if (taken > i && measure(para.substr(i, next - i)) >= limit) break;
        taken = k = next;
      }
      i = taken;
      ++lines;
    } while (i < para.size() && lines < 100);
    if (q == std::string::npos) break;
    p = q + 2;
  }
  return lines;
}

// Top of the editor last placed, kept for cells whose VAlign is none of 0, 1 and 2.
int LastTop = 0;

void Open(int s, const std::string& text, int caret, bool multiLine) {
  CellBox b;
  if (!BoxOfRange0(s, b) || !CellEditorPort.Show) return;
  const THyoData& cell = *b.cell;
  EditorBox box;
  box.face = text::FontNameFromCode(cell.FontCode);
  box.pointSize = EditorPointSize(cell.FontSize, b.z);
  const int H = EditorLineHeight(box.pointSize);
  box.left = b.L;
  const int unit = std::max(1, b.R - b.L);
  box.wrap = cell.TextControl == 2 || cell.TextControl == 12;
  box.caret = caret;
  if (!multiLine) {
    box.text = JoinedLines(text);
    const int W = Measure(s, box.text, box.face, box.pointSize);
    box.height = H;
    // The width goes in whole steps of the box's width and stays above the text's own: W 130 over
    // a unit of 100 gives 200.
    box.width = (W / unit + 1) * unit;
  } else {
    box.text = text;
    int lines = 1;
    for (size_t i = 0; i + 1 < text.size(); ++i)
      if (text[i] == '\r' && text[i + 1] == '\n') ++lines;
    const int z = b.z;
    const int extra = z == 20 ? 1 : z == 10 ? 2 : z == 5 ? 3 : (z >= 2 && z <= 4) ? 4 : 0;
    const int indent = cell.HAlign == 9 ? Measure(s, "  ", box.face, box.pointSize) : 0;
    box.width = std::max(1, b.rangeWidth / z - indent);
    if (cell.TextControl == 2) {
      // The lines the first column's width breaks the text into.
      lines = std::max(1, WrappedLineCount(text, std::max(1, b.firstColumnWidth / z - indent), [&](const std::string& t) {
                         return Measure(s, t, box.face, box.pointSize);
                       }));
    } else if (cell.TextControl == 12) {
      // Written down the first row: as many columns as the row's height
      // breaks the text into, the editor as wide as that height.
      const int V = std::max(1, b.firstRowHeight / z);
      // Each character counts as one line height: H 30 and V 100 allow three to a column, as 90 is
      // under the limit and 120 is not.
      lines = std::max(1, WrappedLineCount(text, V, [&](const std::string& t) { return H * CharacterCount(t); }));
      box.width = V;
    }
    box.height = (lines + extra) * H;
  }
  box.top = TopFor(b, box.height, cell.VAlign, LastTop);
  LastTop = box.top;
  CellEditorPort.Show(s, box);
}

}  // namespace

// Font size 10 at divisor 20 gives 320 / 20 = 16 points, and the line height below then makes 1600
// / 72 = 22. The floors of 1 keep tiny fonts from giving a zero size.
int EditorPointSize(int fontSize, int zoom) { return std::max(1, fontSize * 32 / std::max(1, zoom)); }
int EditorLineHeight(int pointSize) { return std::max(1, std::abs(pointSize * 100 / 72)); }

bool CellEditRunning() { return Tables.TableMode == 4 && !NoCurrentTable() && !Edit.TableNavigationMode; }

void BeginCellEdit(int s) {
  CellBox b;
  if (!BoxOfRange0(s, b)) return;
  Edit.CellEditJustOpened = true;
  Edit.PendingCellEdit = true;
  const int control = b.cell->TextControl;
  // Controls 2 and 12 open the tall editor as well, but without this flag.
  Edit.CellEditMultiLine = control == 1 || control == 11;
  const bool one = control == 0 || control == 3 || control == 10 || control == 13;
  const bool multi = control == 1 || control == 2 || control == 11 || control == 12;
  if (!one && !multi) return;
  Open(s, b.cell->CellText, -1, multi);
  Edit.TableNavigationMode = false;
}

void LayOutCellEditor(int s) {
  if (!CellEditRunning() || !CellEditorPort.Place || !CellEditorPort.Geometry || !CellEditorPort.Text) return;
  CellBox b;
  if (!BoxOfRange0(s, b)) return;
  int left = 0, top = 0, width = 0, height = 0;
  // The present geometry is the starting point: what the branches below do not set, such as left,
  // stays as it is.
  if (!CellEditorPort.Geometry(s, left, top, width, height)) return;
  const THyoData& cell = *b.cell;
  const std::string text = CellEditorPort.Text(s);
  const std::string face = text::FontNameFromCode(cell.FontCode);
  const int points = EditorPointSize(cell.FontSize, b.z);
  // The width the range offers.
  const int A = std::max(1, b.rangeWidth / b.z);
  const int control = cell.TextControl;
  const auto linesHigh = [&] {
    const int H = EditorLineHeight(points);
    const int n = std::max(1, CellEditorPort.LineCount ? CellEditorPort.LineCount(s) : 1);
    // The height has one spare line, but the top is placed for the n lines alone: n 3 and H 22
    // give a height of 88, aligned as if it were 66.
    height = n * H + H;
    top = TopFor(b, n * H, cell.VAlign, top);
  };
  if (control == 0 || control == 3 || control == 10 || control == 13) {
    const int W = Measure(s, JoinedLines(text), face, points);
    // A text that fits keeps the present width; a longer one takes whole steps of A, so W 250 and
    // A 100 give 300.
    if (W > A) width = (W / A + 1) * A;
  } else if (control == 1 || control == 11) {
    int longest = 0;
    size_t p = 0;
    for (;;) {
      const size_t q = text.find("\r\n", p);
      longest = std::max(longest, Measure(s, text.substr(p, q == std::string::npos ? std::string::npos : q - p), face, points));
      if (q == std::string::npos) break;
      p = q + 2;
    }
    if (longest > A) width = longest;
    linesHigh();
  } else if (control == 2 || control == 12) {
    const int indent = cell.HAlign == 9 ? Measure(s, "  ", face, points) : 0;
    width = std::max(1, b.firstColumnWidth / b.z - indent);
    linesHigh();
  } else {
    // Other controls leave the editor and LastTop as they are.
    return;
  }
  LastTop = top;
  CellEditorPort.Place(s, left, top, width, height);
}

void StartTyping(int s, const std::string& first) {
  CellBox b;
  if (!BoxOfRange0(s, b)) return;
  // The editor opens with the typed text in place of the cell's own, on one line whatever
  // TextControl says. The cell's stored text is not changed here.
  Open(s, first, first.empty() ? 0 : -1, false);
  Edit.TableNavigationMode = false;
}

void FlushCellEdit(int s) {
  if (!CellEditRunning()) return;
  CommitCellEdit(s, 2, 0, 0);
  Edit.PendingCellEdit = false;
  Edit.SuppressTableKeys = false;
}

void FinishCellEditOnExit() {
  const int s = sheets::Surfaces.CurrentSurface;
  // Cleared even when no edit is running, hence before the test.
  Edit.EditorCaretMode = false;
  if (!CellEditRunning()) return;
  CommitCellEdit(s, 2, 0, 0);
  Edit.PendingCellEdit = false;
}

}  // namespace tables
