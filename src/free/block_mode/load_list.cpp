/*
 * Draws a circuit schedule as a run of Free Mode elements, reads such a run back into the shared
 * Schedule, and builds new circuits from Block Mode parts. Two marker elements enclose the run and
 * store settings; the reader relies on the order between them: frame, double rule, circuit
 * separators, then texts and field rules. GenerateTrSecondaryCircuits places parts, draws a first
 * table, converts the parts, groups the result and calls EditTrLoadList, which parses the selected
 * table, deletes it and redraws table and drops from the schedule.
 */
#include "free/block_mode/load_list.h"

#include "block/block_hooks.h"
#include "free/block_mode/detail_panel.h"
#include "free/block_mode/placement.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "model/file_state.h"
#include "free/edit/groups.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/appenders.h"
#include "model/element_constructors.h"
#include "free/transform/block_to_free.h"
#include "model/circuit_schedule.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "platform/message_box.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace block {

using freedata::FreeDataElement;
using generators::Schedule;

// ------------------------------------------------------------ bit texts

std::string BitString4(int32_t n) {
  // Highest bit first and only the low four bits: 5 gives "0101", and so does 21.
  std::string out;
  for (int b = 3; b >= 0; --b) out += (static_cast<uint32_t>(n) >> b) & 1u ? '1' : '0';
  return out;
}
std::string BitString8(int32_t n) {
  return BitString4(static_cast<int32_t>((static_cast<uint32_t>(n) >> 4) & 0xFu)) + BitString4(n);
}
std::string BitString16(int32_t n) {
  return BitString8(static_cast<int32_t>((static_cast<uint32_t>(n) >> 8) & 0xFFu)) + BitString8(n);
}
std::string BitString32(int32_t n) {
  return BitString16(static_cast<int32_t>((static_cast<uint32_t>(n) >> 16) & 0xFFFFu)) + BitString16(n);
}

namespace {
// The pattern of a text of `bits` characters, unsigned: bit 31 cannot
// overflow.
uint32_t Pattern(const std::string& t, size_t bits) {
  // A text of the wrong length gives 0 instead of a partial value; characters other than '1' count
  // as 0.
  if (t.size() != bits) return 0;
  uint32_t v = 0;
  for (char c : t) v = (v << 1) | (c == '1' ? 1u : 0u);
  return v;
}
}  // namespace

int32_t BitsToValue4(const std::string& t) { return static_cast<int32_t>(Pattern(t, 4)); }
int32_t BitsToValue8(const std::string& t) { return static_cast<int32_t>(Pattern(t, 8)); }
int32_t BitsToValue16(const std::string& t) { return static_cast<int32_t>(Pattern(t, 16)); }
int32_t BitsToValue32(const std::string& t) { return static_cast<int32_t>(Pattern(t, 32)); }

// Packs the per-circuit flags into two words for CircuitBreakerSwap and two for CircuitWhMeter.
// Bit i, from 2 to 31, holds index i in the first word of a pair and index i + 30 in the second.
// Circuit k sits at index k + 1, so a swap on circuit 1 alone makes the first word 4, and one on
// circuit 31 alone makes the second word 4.
std::array<int32_t, 4> ScheduleFlagWords() {
  std::array<int32_t, 4> words{};
  const std::array<const std::array<uint8_t, 64>*, 4> arrays = {&Schedule.CircuitBreakerSwap, &Schedule.CircuitBreakerSwap,
                                                                &Schedule.CircuitWhMeter, &Schedule.CircuitWhMeter};
  for (size_t w = 0; w < 4; ++w) {
    const int base = (w % 2) ? 30 : 0;
    std::string text;
    for (int i = 31; i >= 2; --i) text += (*arrays[w])[static_cast<size_t>(i + base)] ? '1' : '0';
    words[w] = BitsToValue32(text + "00");
  }
  return words;
}

// Inverse of ScheduleFlagWords: character 31 - i is bit i. Indexes 0, 1, 62 and 63 have no bit and
// keep their values.
void ReadScheduleFlagWords(const std::array<int32_t, 4>& words) {
  const std::array<std::array<uint8_t, 64>*, 4> arrays = {&Schedule.CircuitBreakerSwap, &Schedule.CircuitBreakerSwap,
                                                          &Schedule.CircuitWhMeter, &Schedule.CircuitWhMeter};
  for (size_t w = 0; w < 4; ++w) {
    const int base = (w % 2) ? 30 : 0;
    const std::string text = BitString32(words[w]);
    for (int i = 2; i <= 31; ++i) (*arrays[w])[static_cast<size_t>(i + base)] = text[static_cast<size_t>(31 - i)] == '1';
  }
}

// ------------------------------------------------------------ drawing

namespace {

constexpr int kSentinel = 255;
// Half the width of a circuit band for each row code; code 2 gives bands of 600 units.
constexpr int kH[5] = {200, 250, 300, 350, 400};
constexpr int kTextOffset[5] = {380, 450, 500, 550, 600};

freedata::Store& St() { return freedata::FreeDataStore; }
int Last(int s) { return St().ElementCount[static_cast<size_t>(s)] - 1; }

// Codes outside 0 to 4 fall back to 2, which keeps the lookups in kH and kTextOffset in range.
int RowCode() {
  const int c = Schedule.ScheduleRowHeight;
  return c >= 0 && c <= 4 ? c : 2;
}

// Appends one element of the table and gives it the table's group.
bool Add(int s, int kind, int x1, int y1, int x2, int y2, int width, int group, int32_t p1 = 0, int32_t p2 = 0,
         int32_t color = 0, int32_t p5 = 0) {
  // Param3 and Param4 stay 0. The drop drawing passes p2 = 1, the tag by which EditTrLoadList
  // later recognises those elements; the table's own rules leave it 0.
  if (!freegeom::AppendFreeShapeEx(kind, x1, y1, x2, y2, p1, p2, 0, 0, color, p5, 0, width, 1, group)) return false;
  (void)s;
  return true;
}

// An empty cell leaves no element, so the reader must clear its cells before filling them. The
// append takes no group, hence the group is set on the newest element right after it.
void TableText(int s, int x, int y, int size, int font, int angle, int pitch, const std::string& text, int group) {
  if (text.empty()) return;
  if (freegeom::AppendFreeText(x, y, size, font, angle, pitch, text)) St().At(s, Last(s)).GroupNo = group;
}

// Left end of the bus line, kept between calls: the drop at position 1 sets it and the one at
// position 2 draws from it, so they must be drawn in that order.
int busStart = 0;

// Position 1 opens the bus, 2 closes it with a line back to busStart, and 0 sets a small junction
// mark where a drop leaves it.
void Positions(int s, int position, int x, int y, int group) {
  const int width = app::Live.MainLineWidth;
  if (position == 1) busStart = x;
  else if (position == 2) Add(s, 1, busStart, y - 1200, x, y - 1200, width, group, 0, 1);
  else if (position == 0) Add(s, 110, x - 80, y - 1280, x + 80, y - 1120, width, group, 0, 1);
}

bool Narrow() { return RowCode() <= 1; }

}  // namespace

// DrawDrops passes the table's top less 1800 as y, so the lead ending at y + 1800 meets the table
// and the one starting at y - 1200 meets the bus. The elements carry Param2 = 1 so that a rebuild
// can remove them.
void DrawLoadCircuitMccb(int s, int position, int x, int y, int group) {
  const int w = app::Live.MainLineWidth;
  Add(s, 1, x, y - 1200, x, y - 450, w, group, 0, 1);
  Add(s, 1, x, y + 400, x, y + 1800, w, group, 0, 1);
  Add(s, 2, x - 100, y - 550, x + 100, y - 350, w, group, 0, 1);
  Add(s, 2, x - 100, y - 350, x + 100, y - 550, w, group, 0, 1);
  Add(s, 2, Narrow() ? x - 200 : x - 400, y - 400, x, y + 400, w, group, 0, 1);
  Positions(s, position, x, y, group);
}

void DrawLoadCircuitElb(int s, int position, int x, int y, int group) {
  const int w = app::Live.MainLineWidth;
  const bool n = Narrow();
  auto ab = [n](int a, int b) { return n ? a : b; };
  Add(s, 1, x, y - 1200, x, y - 470, w, group, 0, 1);
  Add(s, 1, x, y + 50, x, y + 1800, w, group, 0, 1);
  Add(s, 2, x - ab(175, 200), y - 450, x, y + 50, w, group, 0, 1);
  Add(s, 2, x - 80, y - 550, x + 80, y - 390, w, group, 0, 1);
  Add(s, 2, x - 80, y - 390, x + 80, y - 550, w, group, 0, 1);
  Add(s, 2, x - ab(150, 200), y + 230, x + ab(150, 300), y + 230, 2, group, 0, 1, 12);
  Add(s, 2, x - ab(150, 200), y + 350, x + ab(150, 200), y + 350, 2, group, 0, 1, 12);
  Add(s, 2, x - ab(150, 200), y + 470, x + ab(150, 200), y + 470, 2, group, 0, 1, 12);
  Add(s, 2, x + ab(150, 300), y - 250, x + ab(150, 300), y + 230, 2, group, 0, 1, 12);
  Add(s, 2, x - 100, y - 250, x + ab(150, 300), y - 250, 2, group, 0, 1, 12);
  Add(s, 1, x - 80, y + 150, x - 80, y + 550, w, group, 0, 1);
  Add(s, 1, x + 80, y + 150, x + 80, y + 550, w, group, 0, 1);
  const int bx1 = x - ab(210, 260), bx2 = x - ab(90, 140), sx = x - ab(150, 200);
  // Kind 15 needs Param1 to Param4 for its points, so its tag is the 360 in Param5 instead of
  // Param2.
  freegeom::AppendFreeShapeEx(15, bx1, y + 230, bx2, y + 350, sx, y + 230, sx, y + 350, 12, 360, 0, 2, 1, group);
  freegeom::AppendFreeShapeEx(15, bx1, y + 350, bx2, y + 470, sx, y + 350, sx, y + 470, 12, 360, 0, 2, 1, group);
  Positions(s, position, x, y, group);
}

// Sits on the lower lead of a drop, so DrawDrops adds it after the drop itself. The "WH" text
// carries no tag; the rebuild recognises it by its exact wording.
void DrawLoadCircuitMeter(int s, int x, int y, int group) {
  const int m = Narrow() ? 200 : 250, w = app::Live.MainLineWidth;
  Add(s, 103, x - m, y + 900, x + m, y + 1500, w, group, 16777215, 1);
  Add(s, 1, x - m, y + 1000, x + m, y + 1000, w, group, 0, 1);
  TableText(s, x - 170, y + 1100, 6, Schedule.ScheduleHeadFont, 0, 0, "WH", group);
}

namespace {

struct Table {
  int x0 = 0, y0 = 0, group = 0;
};

// The start marker stores the flag words in Param1 to Param4 and the breaker part in Param5; the
// end marker stores the row code in Param1. Both keep the text direction in Color.
void Sentinel(int /*s*/, const Table& t, bool start, int vertical, int length) {
  const std::array<int32_t, 4> f = start ? ScheduleFlagWords() : std::array<int32_t, 4>{RowCode(), 0, 0, 0};
  freegeom::AppendFreeShapeEx(kSentinel, t.x0, t.y0, t.x0, t.y0 + length, f[0], f[1], f[2], f[3], vertical,
                              start ? Schedule.CircuitBreakerPart : 0, 0, 2, 1, t.group);
}

int SumWidths() {
  int sum = 0;
  for (int f = 1; f <= Schedule.CircuitColumnCount; ++f) sum += Schedule.CircuitColumnWidths[static_cast<size_t>(f)];
  return sum * 30;
}

void SetGroupBox(int s, int group, int left, int right, int bottom) {
  if (group <= 0 || group > freedata::GroupLimit || !freedata::GroupTable.Allocated()) return;
  freedata::TPdata& g = freedata::GroupTable.At(group, s);
  g.MinX = left;
  g.MaxX = right;
  g.CornerX = right;
  g.MaxY = bottom;
}

// Field first, then row. Row 1 is the heading, so circuit k is in row k + 1.
const std::string& Cell(int f, int row) {
  return Schedule.CircuitCells[static_cast<size_t>(f)][static_cast<size_t>(row)];
}

// The table in the schedule's format; returns c, the left edge of the
// first circuit band (the drops are placed from it).
int DrawTable(int s, const Table& t, int sentinelLength) {
  // The append order is a contract with EditTrLoadList, which expects the frame right after the
  // start marker, then the double rule, then one separator per circuit.
  const int n = Schedule.CircuitRowCount, code = RowCode();
  const int h = kH[code], tOff = kTextOffset[code];
  const int frame = Schedule.ScheduleFrameWidth, rule = Schedule.ScheduleRuleWidth;
  const int half = (n + 1) / 2;
  const int G = t.group;
  const int F = Schedule.CircuitColumnCount;
  // A rule that is switched off is still appended, with Param1 = 1, because the reader finds lines
  // by position and counts circuits by their separators.
  auto hidden = [](bool on) { return on ? 0 : 1; };
  if (Schedule.ScheduleVerticalText == 1) {
    const int H = SumWidths();
    // Puts the middle of circuit (n + 1) / 2 on the anchor. With n = 5 and h = 300, c is x0 - 1500
    // and circuit 3 has its middle at x0 - 1500 + 1200 + 300 = x0. Above 35 circuits the first
    // band starts at the anchor.
    const int c = n <= 35 ? t.x0 - h * (2 * half - 1) : t.x0;
    Sentinel(s, t, true, 1, sentinelLength);
    Add(s, 3, c - 2 * h, t.y0, c + 2 * h * n, t.y0 + H, frame, G);
    SetGroupBox(s, G, c - 2 * h, c + 2 * h * n, t.y0 + H);
    Add(s, 1, c - 40, t.y0, c - 40, t.y0 + H, rule, G, hidden(Schedule.ScheduleDoubleRule == 1));
    // Separator k stands before circuit k + 1, the first one after the heading. A row join of 0
    // hides the line, so that circuit shares the space of the one before it.
    for (int k = 0; k < n; ++k)
      Add(s, 1, c + 2 * h * k, t.y0, c + 2 * h * k, t.y0 + H, rule, G,
          hidden(Schedule.ScheduleRowJoin[static_cast<size_t>(k + 1)] != 0));
    int b = t.y0 + H;
    for (int f = 1; f <= F; ++f) {
      TableText(s, c - tOff, b - 50, Schedule.ScheduleHeadSize, Schedule.ScheduleHeadFont, 90, 0, Cell(f, 1), G);
      for (int k = 1; k <= n; ++k)
        TableText(s, c + 2 * h * k - tOff, b - 50, Schedule.ScheduleBodySize, Schedule.ScheduleBodyFont, 90,
                  Schedule.ScheduleBodySpacing, Cell(f, k + 1), G);
      b -= 30 * Schedule.CircuitColumnWidths[static_cast<size_t>(f)];
      // The frame closes the last field, so there is one rule less than there are fields; the
      // reader adds that one back.
      if (f < F) Add(s, 1, c - 2 * h, b, c + 2 * h * n, b, rule, G);
    }
    Sentinel(s, t, false, 1, sentinelLength);
    const int main = app::Live.MainLineWidth;
    Add(s, 1, t.x0, t.y0 - 3600, t.x0, t.y0 - 3000, main, G, 0, 1);
    // Two circuits that share a band have one drop and no bus, so the feed needs no junction mark.
    if (n >= 3 || (n == 2 && Schedule.ScheduleRowJoin[2] == 1))
      Add(s, 110, t.x0 - 80, t.y0 - 3080, t.x0 + 80, t.y0 - 2920, main, G, 0, 1);
    return c;
  }
  // Here the circuits are rows below the heading row. For n = 4 and h = 300 the bottom is y0 +
  // 3000.
  const int W = SumWidths(), L = t.x0 - W / 2;
  const int bottom = t.y0 + 2 * h * (n + 1);
  Sentinel(s, t, true, 0, sentinelLength);
  Add(s, 3, L, t.y0, L + W, bottom, frame, G);
  SetGroupBox(s, G, L, L + W, bottom);
  Add(s, 1, L, t.y0 + 2 * h - 40, L + W, t.y0 + 2 * h - 40, rule, G, hidden(Schedule.ScheduleDoubleRule == 1));
  for (int k = 0; k < n; ++k) {
    const int y = t.y0 + 2 * h + 2 * h * k;
    Add(s, 1, L, y, L + W, y, rule, G, hidden(Schedule.ScheduleRowJoin[static_cast<size_t>(k + 1)] != 0));
  }
  int e = L;
  for (int f = 1; f <= F; ++f) {
    TableText(s, e + 50, t.y0 + 2 * h - tOff + 50, Schedule.ScheduleHeadSize, Schedule.ScheduleHeadFont, 0, 0,
              Cell(f, 1), G);
    for (int k = 1; k <= n; ++k)
      TableText(s, e + 50, t.y0 + 2 * h * (k + 1) - tOff + 50, Schedule.ScheduleBodySize, Schedule.ScheduleBodyFont, 0,
                Schedule.ScheduleBodySpacing, Cell(f, k + 1), G);
    e += 30 * Schedule.CircuitColumnWidths[static_cast<size_t>(f)];
    if (f < F) Add(s, 1, e, t.y0, e, bottom, rule, G);
  }
  Sentinel(s, t, false, 0, sentinelLength);
  Add(s, 1, t.x0, t.y0 - 3600, t.x0, t.y0 - 2400, app::Live.MainLineWidth, G, 0, 1);
  // Rows do not line up with the drops above them, so the drops keep a spacing of 600 whatever the
  // row height. DrawDrops must use the same 300 for this direction.
  return n <= 35 ? t.x0 - 300 * (2 * half - 1) : t.x0;
}

void DrawDrops(int s, const Table& t, int c) {
  const int n = Schedule.CircuitRowCount;
  const int h = Schedule.ScheduleVerticalText == 1 ? kH[RowCode()] : 300;
  const int y = t.y0 - 1800;
  const int own = Schedule.CircuitBreakerPart;
  auto x = [&](int k) { return c + 2 * h * (k - 1) + h; };
  auto drop = [&](int k, int position, bool narrowed) {
    const bool alt = Schedule.CircuitBreakerSwap[static_cast<size_t>(k + 1)] == 1;
    int kind = own;
    // A swapped circuit takes the other of parts 2 and 47. Any other own part is not swapped and,
    // by the next test, draws no drop.
    if (alt) kind = own == 2 ? 47 : own == 47 ? 2 : own;
    if (kind != 2 && kind != 47) return;
    const uint8_t keep = Schedule.ScheduleRowHeight;
    // Row code 0 makes Narrow() true for this one symbol. h was read earlier, so the spacing does
    // not change. The saved value must go back, as the schedule is shared.
    if (alt && narrowed) Schedule.ScheduleRowHeight = 0;
    if (kind == 2) DrawLoadCircuitMccb(s, position, x(k), y, t.group);
    else DrawLoadCircuitElb(s, position, x(k), y, t.group);
    Schedule.ScheduleRowHeight = keep;
  };
  const auto& join = Schedule.ScheduleRowJoin;
  if (n == 1) {
    drop(1, 1, false);
  } else if (n == 2) {
    if (join[2] == 1) {
      // Neither drop has position 2 here, so the bus between them is added directly, at the height
      // Positions would use.
      drop(1, 0, true);
      drop(2, 1, false);
      Add(s, 1, c + h, t.y0 - 3000, c + 3 * h, t.y0 - 3000, 2, t.group, 0, 1);
    } else {
      drop(1, 1, false);
    }
  } else {
    for (int k = 1; k <= n; ++k) {
      // If the last circuit shares the band of the one before, the bus must end there: with n = 5
      // and join[5] = 0, circuit 4 closes it and circuit 5 gets no drop.
      if (k == n - 1 && join[static_cast<size_t>(n)] == 0) {
        drop(k, 2, false);
        break;
      }
      if (k == n) {
        drop(k, 2, false);
        break;
      }
      if (join[static_cast<size_t>(k)] == 1) drop(k, k == 1 ? 1 : 0, true);
    }
  }
  // Joins are indexed by circuit but meter flags by grid row, hence k beside k + 1.
  for (int k = 1; k <= n; ++k)
    if (join[static_cast<size_t>(k)] == 1 && Schedule.CircuitWhMeter[static_cast<size_t>(k + 1)] == 1)
      DrawLoadCircuitMeter(s, x(k), y, t.group);
}

// The slot stays in the store with State -1, so the indexes used by the calling loops remain
// valid. A text element also gives back its slot in the text table.
void Delete(int s, int i) {
  FreeDataElement& e = St().At(s, i);
  if (e.Kind == 51 && e.Param1 >= 1 && e.Param1 <= freedata::LastTextSlot && !freedata::TextTable.text.empty()) {
    freedata::TextTable.Used(e.Param1, s) = 0;
    freedata::TextTable.At(e.Param1, s).clear();
  }
  e.State = -1;
  e.GroupNo = 0;
}

void Warn(const char* utf8) {
  plat::MessageBox(QString::fromUtf8(utf8), plat::MbButtons::Ok, plat::MbIcon::Warning);
}

// Tolerance when comparing line ends with the frame: 3150 still matches an edge at 3000, 3201 does
// not.
bool Near(int a, int b) { return std::abs(a - b) <= 200; }

}  // namespace

// ------------------------------------------------------------ reading

void EditTrLoadList(int showDialog) {
  const int w = sheets::CurrentSurface();
  if (!sheets::ValidSurface(w) || !St().Allocated()) return;
  const int count = St().ElementCount[static_cast<size_t>(w)];
  std::vector<int> sentinels;
  for (int i = 1; i < count; ++i) {
    const FreeDataElement& e = St().At(w, i);
    if (e.Kind == kSentinel && e.State >= 1 && e.State != 10) sentinels.push_back(i);
  }
  // A table has two markers, so a single one means that only part of a table is selected.
  if (sentinels.size() == 1) {
    Warn("ＴＲ２次負荷回路の表編集はできません。\r\n一旦グループ化を解除して、外枠で囲まれた図形・文字を全て選択して\r\n"
         "グループ化するか、個別に編集してください。");
    return;
  }
  if (sentinels.size() > 2) {
    Warn("ＴＲ２次回路の修正はＴＲ１台分です。\r\nＴＲ２台以上を選択しています");
    return;
  }
  // Without a selected table there is nothing to read.
  if (sentinels.empty()) return;
  const int S = sentinels[0], endSentinel = sentinels[1];
  const FreeDataElement start = St().At(w, S);
  const int G = start.GroupNo;
  const int vertical = start.Color == 1 ? 1 : 0;
  Table t{start.X1, start.Y1, G};
  if (S + 1 >= endSentinel) return;
  const FreeDataElement rect = St().At(w, S + 1);
  int rowCode = St().At(w, endSentinel).Param1;
  if (rowCode < 0 || rowCode > 4) rowCode = 2;
  // GenerateTrSecondaryCircuits sets this flag and draws its first table with a fixed double rule.
  // The schedule then holds the real choice and must not be overwritten from the drawing.
  const bool justDrawn = Schedule.LoadListJustDrawn;

  // Circuit separators: the kind-1 run after the double rule, up to the
  // end sentinel.
  std::vector<int> separators;  // band boundaries
  std::vector<uint8_t> joins;
  int afterSeparators = S + 3;
  for (int i = S + 3; i < endSentinel && St().At(w, i).Kind == 1; ++i) {
    const FreeDataElement& e = St().At(w, i);
    const bool isSeparator = vertical ? Near(e.Y1, rect.Y1) && Near(e.Y2, rect.Y2) : Near(e.X1, rect.X1) && Near(e.X2, rect.X2);
    if (!isSeparator) continue;
    separators.push_back(vertical ? e.X1 : e.Y1);
    joins.push_back(e.Param1 == 1 ? 0 : 1);
    afterSeparators = i + 1;
  }
  const int n = static_cast<int>(separators.size());
  if (n == 0) return;
  // Field rules: the kind-1 elements after the last separator spanning the
  // table the other way. The rule of a field without texts follows the
  // separators directly, in the same run of lines.
  std::vector<int> rules;
  for (int k = afterSeparators; k < endSentinel; ++k) {
    const FreeDataElement& e = St().At(w, k);
    if (e.Kind != 1 || e.State < 0) continue;
    if (vertical ? Near(e.X1, rect.X1) && Near(e.X2, rect.X2) : Near(e.Y1, rect.Y1) && Near(e.Y2, rect.Y2))
      rules.push_back(vertical ? e.Y2 : e.X1);
  }
  // Rules out of their drawn order would give negative widths.
  if (vertical) std::sort(rules.begin(), rules.end(), std::greater<int>());
  else std::sort(rules.begin(), rules.end());
  const int F = static_cast<int>(rules.size()) + 1;
  // The heading takes one grid row, which leaves one less for circuits. The test comes before the
  // first write to Schedule, so a refused table leaves the schedule as it was.
  if (n > generators::kScheduleRows - 1 || F > generators::kScheduleColumns) {
    Warn("この負荷リストは回路数または項目数が多すぎるため編集できません。");
    return;
  }

  Schedule.ScheduleVerticalText = vertical;
  Schedule.CircuitBreakerPart = start.Param5;
  ReadScheduleFlagWords({start.Param1, start.Param2, start.Param3, start.Param4});
  if (!justDrawn) {
    Schedule.ScheduleDoubleRule = St().At(w, S + 2).Param1 == 1 ? 0 : 1;
    for (int j = 0; j < n; ++j) Schedule.ScheduleRowJoin[static_cast<size_t>(j + 1)] = joins[static_cast<size_t>(j)];
  }
  if (files::Files.FileVersion < 293) {
    // Old drawings keep the band width only in the spacing of the bands.
    rowCode = 2;
    // The width is measured between the second and third separators, so with fewer circuits code 2
    // stays. A spacing of 700 gives code 3.
    if (n >= 3) {
      const int spacing = std::abs(separators[2] - separators[1]);
      const int codes[5] = {400, 500, 600, 700, 800};
      for (int c = 0; c < 5; ++c)
        if (spacing == codes[c]) rowCode = c;
    }
  }
  Schedule.ScheduleRowHeight = static_cast<uint8_t>(rowCode);
  Schedule.CircuitRowCount = n;
  Schedule.CircuitColumnCount = F;

  // Bands: circuits (grid rows 1..n+1) and fields 1..F.
  std::vector<int> cb;
  cb.push_back(vertical ? rect.X1 : rect.Y1);
  for (int b : separators) cb.push_back(b);
  // Closes the last circuit's band. DrawTable starts texts at most 250 units into a band, so 600
  // is enough for the widest bands too.
  cb.push_back(separators.back() + 600);
  std::vector<int> fb;  // field boundaries in the field direction
  if (vertical) {
    int prev = rect.Y2;
    fb.push_back(prev);
    for (int r : rules) {
      // fb already holds the outer edge, so its size is the number of the field being closed.
      // Edges at 6000 and 3000 give a width of 100.
      Schedule.CircuitColumnWidths[static_cast<size_t>(fb.size())] = (prev - r) / 30;
      prev = r;
      fb.push_back(r);
    }
    Schedule.CircuitColumnWidths[static_cast<size_t>(F)] = (prev - rect.Y1) / 30;
    fb.push_back(prev - 2000);
  } else {
    int prev = rect.X1;
    fb.push_back(prev);
    for (int r : rules) {
      Schedule.CircuitColumnWidths[static_cast<size_t>(fb.size())] = (r - prev) / 30;
      prev = r;
      fb.push_back(r);
    }
    Schedule.CircuitColumnWidths[static_cast<size_t>(F)] = (rect.X2 - prev) / 30;
    fb.push_back(prev + 2000);
  }
  // Empty cells have no text element, so their old contents would survive without this.
  for (int f = 1; f <= F; ++f)
    for (int r = 1; r <= n + 1; ++r) Schedule.CircuitCells[static_cast<size_t>(f)][static_cast<size_t>(r)].clear();
  for (int k = S + 2; k < endSentinel; ++k) {
    const FreeDataElement& e = St().At(w, k);
    if (e.Kind != 51 || e.State < 0) continue;
    const int along = vertical ? e.X1 : e.Y1, across = vertical ? e.Y1 : e.X1;
    int row = 0, field = 0;
    for (int r = 1; r <= n + 1; ++r)
      if (along >= cb[static_cast<size_t>(r - 1)] && along < cb[static_cast<size_t>(r)]) row = r;
    for (int f = 1; f <= F; ++f) {
      const int a = fb[static_cast<size_t>(f - 1)], b = fb[static_cast<size_t>(f)];
      if (vertical ? (across <= a && across > b) : (across >= a && across < b)) field = f;
    }
    if (!row || !field) continue;
    Schedule.CircuitCells[static_cast<size_t>(field)][static_cast<size_t>(row)] = freedata::TextTable.At(e.Param1, w);
    // The first field's heading and first body cell supply font and size for the heading and for
    // the whole body. If such a cell is empty, the schedule keeps its values.
    if (field == 1 && row == 1) {
      Schedule.ScheduleHeadFont = e.Param2;
      Schedule.ScheduleHeadSize = e.Param3 / 100;
    } else if (field == 1 && row == 2) {
      Schedule.ScheduleBodyFont = e.Param2;
      Schedule.ScheduleBodySize = e.Param3 / 100;
    }
  }

  // The dialog works on the schedule just read. The old drawing is deleted only afterwards, and
  // the redraw uses whatever the schedule then holds.
  if (showDialog == 1 && ShowGridDialog) ShowGridDialog(2);

  for (int s = 1; s <= 4; ++s)
    if (sheets::Doc(s).FileOpen) freeedit::ClearSelection(s);
  // The old table: its sentinels and what belongs to its group; other
  // elements that came to lie between them stay.
  for (int k = S; k <= endSentinel && k < count; ++k) {
    const FreeDataElement& e = St().At(w, k);
    if (e.State < 0) continue;
    if (k == S || k == endSentinel || e.GroupNo == G) Delete(w, k);
  }
  // The drops do not lie between the markers, so they are found by group and tag. Without a group
  // (G = 0) they could not be told from those of another table, so nothing is deleted here.
  for (int k = 1; k < St().ElementCount[static_cast<size_t>(w)]; ++k) {
    const FreeDataElement& e = St().At(w, k);
    if (e.State < 0 || G == 0 || (e.GroupNo != G && e.GroupNo != -G)) continue;
    const bool tagged = ((e.Kind == 1 || e.Kind == 2 || e.Kind == 110 || e.Kind == 103) && e.Param2 == 1) ||
                        (e.Kind == 15 && e.Param5 == 360) ||
                        (e.Kind == 51 && freedata::TextTable.At(e.Param1, w) == "WH");
    if (tagged) Delete(w, k);
  }
  const int c = DrawTable(w, t, 1000);
  DrawDrops(w, t, c);
  undo::ResetUndoHistory();
  const sheets::SheetView& v = sheets::View(w);
  RepaintSheet(w, v.ClientHeight, v.ClientWidth);
  if (Hook.RedrawOverview) Hook.RedrawOverview();
}

// ------------------------------------------------------------ generation

void GenerateTrSecondaryCircuits(int w, int firstElement, const std::string& ctPrimary, int& circuitCount) {
  const int C = BlockCursor.Column, R = BlockCursor.Row;
  // 1. The secondary CT's labels, kept out of the group.
  const int d = ctPrimary.size() <= 2 ? 700 : ctPrimary.size() == 3 ? 850 : 1000;
  auto mark = [&](bool ok) {
    if (!ok) return;
    // A temporary mark: the selection step further down resets it to 0 and leaves the labels
    // unselected, which keeps them out of the group.
    St().At(w, Last(w)).LineStyle = 360;
  };
  // The literal is split because a hex escape takes in all hex digits that follow and would
  // swallow the 2.
  mark(freegeom::AppendFreeText(1200 * C - d, 1200 * R + 3900, 6, 96, 0, 0, "CT\x81\x7E" "2"));
  mark(freegeom::AppendFreeText(1200 * C - d, 1200 * R + 4300, 6, 96, 0, 0, ctPrimary + "/5A"));
  // 2.-3. A new schedule for the panel's count.
  Schedule.LoadListJustDrawn = true;
  Schedule.ScheduleRowJoin.fill(1);
  Schedule.CircuitBreakerSwap.fill(0);
  Schedule.CircuitWhMeter.fill(0);
  SuppressPlacementUndo = true;
  Schedule.CircuitRowCount = std::clamp(circuitCount, 1, 35);
  if (ShowGridDialog) ShowGridDialog(1);
  if (Schedule.CircuitColumnCount < 1) {
    // No dialog has filled the schedule yet: one empty column.
    Schedule.CircuitColumnCount = 1;
    if (Schedule.CircuitColumnWidths[1] <= 0) Schedule.CircuitColumnWidths[1] = 100;
  }
  // The dialog may have changed the count, so it is limited again before it goes back to the
  // caller and drives the loops below.
  Schedule.CircuitRowCount = std::clamp(Schedule.CircuitRowCount, 1, 35);
  circuitCount = Schedule.CircuitRowCount;
  const int N = Schedule.CircuitRowCount;
  // 4. Saved cursor.
  const int savedPart = PartsBox.CurrentPart, savedLevel = BlockCursor.Level;
  std::set<std::tuple<int, int, int>> placed;
  auto put = [&](int part, int column, int row, int level, int orientation, int offset) {
    // Placement goes through the shared cursor, which is why its position is saved first and
    // restored at the end. Cells off the grid are not recorded.
    BlockCursor = {column, row, level};
    PlaceCompanionAt(part, 0, 0, orientation, offset);
    if (ValidCell(column, row)) placed.insert({column, row, level});
  };
  // 5. Trunk.
  put(1574, C, R + 2, 1, 2, 4);
  put(227, C, R + 2, 0, 3, 3);
  put(265, C + 1, R + 2, 0, 0, 3);
  put(333, C + 2, R + 2, 0, 0, 3);
  put(273, C, R + 3, 0, 0, 0);
  put(233, C + 1, R + 3, 0, 0, 0);
  put(325, C + 2, R + 3, 0, 0, 0);
  put(226, C, R + 4, 0, 0, 0);
  // 6. Circuits.
  struct Drop {
    int column, level, offset;
  };
  // Fans the circuits out from column C: the first three share it on levels 0 to 2, then even
  // numbers go right and odd ones left, two to a column. Circuit 6 is at C + 1 on level 1, circuit
  // 7 at C - 1 on level 1, circuit 8 at C + 2 on level 0.
  auto dropOf = [C](int k) -> Drop {
    if (k == 1) return {C, 0, 0};
    if (k == 2) return {C, 1, 10};
    if (k == 3) return {C, 2, 12};
    const int m = k / 4;
    switch (k % 4) {
      case 0: return {C + m, 0, 0};
      case 1: return {C - m, 0, 0};
      case 2: return {C + m, 1, 10};
      default: return {C - m, 1, 12};
    }
  };
  for (int k = 1; k <= N; ++k) {
    const Drop dk = dropOf(k);
    if (k == 2) put(227, C, R + 4, 0, 3, 0);
    if (k >= 4) {
      // Circuit k - 2 is the previous one on the same side. From 9 on, every fourth circuit puts
      // its bus piece on level 2: for k = 9 that is column C - 1, where circuit 7 already uses
      // level 1.
      const Drop prev = dropOf(k - 2);
      if (k == 9 || k == 13 || k == 17 || k == 21 || k == 25 || k == 29 || k == 33) put(227, prev.column, R + 4, 2, 0, 12);
      else put(227, prev.column, R + 4, prev.level, 0, prev.offset);
    }
    if (k >= 2) put(228, dk.column, R + 4, dk.level, k % 2 == 0 ? 1 : 0, dk.offset);
    put(Schedule.CircuitBreakerPart, dk.column, R + 5, dk.level, 0, dk.offset);
    put(226, dk.column, R + 6, dk.level, 0, dk.offset);
  }
  // 8.-9. The first table (the rebuild below draws it in the schedule's
  // band width).
  const int x1 = 1200 * C + 600, y = 1200 * (R + 7);
  const uint8_t rowHeight = Schedule.ScheduleRowHeight;
  Schedule.ScheduleRowHeight = 2;
  const uint8_t doubleRule = Schedule.ScheduleDoubleRule;
  Schedule.ScheduleDoubleRule = 1;
  // The anchor is the middle of column C at the top of row R + 7, directly below the drops. The
  // group stays 0 until the converted parts exist and can join it.
  DrawTable(w, Table{x1, y, 0}, 2000);
  Schedule.ScheduleRowHeight = rowHeight;
  Schedule.ScheduleDoubleRule = doubleRule;
  // Only the end sentinel carries the band width the user chose.
  for (int k = Last(w); k > firstElement; --k)
    if (St().At(w, k).Kind == kSentinel) {
      St().At(w, k).Param1 = Schedule.ScheduleRowHeight;
      break;
    }
  // 10. The drops this step placed become Free Mode elements; the user's
  // own parts and block text in the region stay as they are.
  const int left = C - (N - 1) / 4, right = C + N / 4;
  struct Kept {
    int column, row, level;
    BlockCell cell;
  };
  std::vector<Kept> kept;
  std::vector<std::pair<std::pair<int, int>, CellText>> keptText;
  Grid& g = BlockGrid();
  // The columns are the outermost ones dropOf reaches: N = 4 gives C to C + 1, N = 6 gives C - 1
  // to C + 1. Foreign parts and all text are lifted out here so that the conversion does not take
  // them.
  for (int col = left; col <= right; ++col)
    for (int row = R + 4; row <= R + 6; ++row) {
      if (!ValidCell(col, row)) continue;
      for (int l = 0; l < kLevels; ++l) {
        BlockCell& cell = g.Cell(w, l, col, row);
        if (cell.Part != 0 && !placed.count({col, row, l})) {
          kept.push_back({col, row, l, cell});
          cell = BlockCell{};
        }
      }
      keptText.push_back({{col, row}, g.Text(w, col, row)});
      g.Text(w, col, row).fill(' ');
    }
  BlockMode.RegionLeft = left;
  BlockMode.RegionTop = R + 4;
  BlockMode.RegionRight = right;
  BlockMode.RegionBottom = R + 6;
  freedata::Constructors.ExplodeFlag = true;
  const freetransform::BlockToFreeResult converted = freetransform::BlockToFree(w);
  freedata::Constructors.ExplodeFlag = false;
  // After an incomplete conversion the placed parts stay in the grid. Levels 0 to 2 are enough, as
  // put is called with no others.
  for (int col = left; col <= right; ++col)
    for (int row = R + 4; row <= R + 6; ++row)
      if (ValidCell(col, row) && converted.complete)
        for (int l = 0; l <= 2; ++l)
          if (placed.count({col, row, l})) g.Cell(w, l, col, row) = BlockCell{};
  for (const Kept& k : kept) g.Cell(w, k.level, k.column, k.row) = k.cell;
  for (const auto& [cell, text] : keptText) g.Text(w, cell.first, cell.second) = text;
  // 11.-12. Everything new but the marked labels becomes one group.
  for (int k = 1; k < St().ElementCount[static_cast<size_t>(w)]; ++k)
    if (St().At(w, k).State == 1) St().At(w, k).State = 0;
  // Elements up to firstElement stay unselected, so it has to be the last index in use before the
  // generation began.
  for (int k = firstElement + 1; k <= Last(w); ++k) {
    FreeDataElement& e = St().At(w, k);
    if (e.State < 0) continue;
    if (e.LineStyle == 360) {
      e.LineStyle = 0;
      continue;
    }
    e.State = 1;
  }
  SuppressPlacementUndo = false;
  for (int k = 1; k <= Last(w); ++k) {
    FreeDataElement& e = St().At(w, k);
    if (e.State >= 0 && (e.LineStyle == 100 || e.LineStyle == 110 || e.LineStyle == 120 || e.LineStyle == 130) &&
        e.State == 1)
      e.State = 0;
  }
  freeedit::SelectionBounds(w, 0);
  freeedit::GroupSelection(w, false);
  undo::ResetUndoHistory();
  // 13. The rebuild from the drawn representation.
  sheets::CurrentSurface() = w;
  // Works on the current surface and needs the two markers still selected, so it must run before
  // the selection is cleared. The group made above lets it find the old drops.
  EditTrLoadList(0);
  // 14.-15.
  freeedit::ClearSelection(w);
  for (int k = 1; k <= Last(w); ++k)
    if (St().At(w, k).State == 1 || St().At(w, k).State == 2) St().At(w, k).State = 0;
  freeinput::Free.SelectedCount = 0;
  const sheets::SheetView& v = sheets::View(w);
  RepaintSheet(w, v.ClientHeight, v.ClientWidth);
  if (Hook.RedrawOverview) Hook.RedrawOverview();
  BlockExtent& e = UsedExtent(w);
  e.Level = 3;
  PartsBox.CurrentPart = savedPart;
  BlockCursor = {C, R, savedLevel};
  // The used area grows by ten at a time: an extent of 20 columns with C = 25 becomes 30.
  if (e.Column < C && e.Column < 150) e.Column += 10;
  if (e.Row < R && e.Row < 102) e.Row += 10;
}

}  // namespace block
