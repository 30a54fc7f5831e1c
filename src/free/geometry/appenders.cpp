/*
 * Adds elements to the store by writing the row just past the counted ones and then raising the
 * count. The drawn appenders end in Shape or Text, which check their arguments, ask Receiving for
 * a surface with room, write the row and hand it to Complete for drawing, undo, counting and the
 * modified mark. StoreFreeElementFields takes its slot from the caller and skips all of that but
 * the write and the count. A refused call returns false and adds no element.
 */
#include "free/geometry/appenders.h"

#include "free/block_mode/placement.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "free/geometry/geometry_helpers.h"
#include "free/render/element_render.h"
#include "model/text_table.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

#include <algorithm>

namespace freegeom {

namespace {

using freedata::FreeDataElement;

constexpr int kParagraphText = 51;
constexpr int kFontCodeMax = 615;
constexpr int kDefaultFont = 96;

// Checked before the casts in Fill, which would wrap silently: a kind of 300 would be stored as
// 44.
bool Byte(int v) { return v >= 0 && v <= 255; }
bool SignedByte(int v) { return v >= -128 && v <= 127; }

// The receiving surface of the drawn appends: CurrentSurface, put to 1 when
// it is not a work surface. 0 when the slot has no room for a counted element.
int Receiving() {
  // A reference, so the correction to 1 stays in CurrentSurface after the append, even when the
  // slot turns out to be full.
  int& s = sheets::Surfaces.CurrentSurface;
  if (s < 1 || s > 4) s = 1;
  const freedata::Store& st = freedata::FreeDataStore;
  return st.Allocated() && !st.Full(s) ? s : 0;
}

// What follows the write of element (s, i): drawn, an undo record while
// fewer than the threshold of elements are selected, counted, the
// document marked modified.
void Complete(int s, int i) {
  freerender::DrawFreeElement(s, i, 1, 1);
  if (freeinput::Free.SelectedCount < undo::UndoStore.SnapshotThreshold) {
    // The undo record gets a copy with its state cleared; the stored element keeps its own state.
    FreeDataElement copy = freedata::FreeDataStore.At(s, i);
    copy.State = 0;
    undo::PushElementCopy(undo::OpElementAdded, s, i, copy);
  }
  // Counted last: drawing and the undo record take the index i directly, and i equals the count
  // until this line.
  ++freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
  sheets::Doc(s).Modified = true;
}

// Every field of a new element; the state byte is the caller's.
void Fill(FreeDataElement& e, int state, int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1,
          int32_t p2, int32_t p3, int32_t p4, int32_t color, int32_t p5, int32_t lineStyle, int layer, int width,
          int32_t group) {
  // Clears the row first, so a field not set below cannot keep a value from an element that used
  // the row before.
  e = FreeDataElement{};
  e.State = static_cast<int8_t>(state);
  e.Kind = static_cast<uint8_t>(kind);
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Param1 = p1;
  e.Param2 = p2;
  e.Param3 = p3;
  e.Param4 = p4;
  e.Color = color;
  e.Param5 = p5;
  e.LineStyle = lineStyle;
  e.Layer = static_cast<uint8_t>(layer);
  e.WidthIndex = static_cast<int8_t>(width);
  e.GroupNo = group;
}

bool Shape(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1, int32_t p2, int32_t p3, int32_t p4,
           int32_t color, int32_t p5, int32_t lineStyle, int width, int layer, int32_t group) {
  // Tested ahead of Receiving, so a call refused for its arguments leaves CurrentSurface
  // untouched.
  if (!Byte(kind) || !Byte(layer) || !SignedByte(width)) return false;
  const int s = Receiving();
  if (!s) return false;
  // Elements are numbered from 0, so the count is also the index of the next row.
  const int i = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
  Fill(freedata::FreeDataStore.At(s, i), 0, kind, x1, y1, x2, y2, p1, p2, p3, p4, color, p5, lineStyle, layer, width,
       group);
  Complete(s, i);
  return true;
}

// The first free text slot of surface s, or 0 when every one is taken.
int FreeTextSlot(int s) {
  freedata::Texts& tt = freedata::TextTable;
  // Keeps the scan inside the table whatever limit is set; a limit of 0 or less finds no slot.
  const int limit = std::clamp(tt.LastUsableSlot, 0, freedata::LastTextSlot);
  for (int t = 1; t <= limit; ++t)
    if (tt.Used(t, s) == 0) return t;
  return 0;
}

// Takes both an element row and a text slot, and tests for both before writing either, so a
// refusal leaves no half-made text behind.
bool Text(int32_t x, int32_t y, int32_t size, int font, int32_t p5, int32_t angle, int pitch,
          const std::string& text) {
  if (text.empty() || !SignedByte(pitch) || freedata::TextTable.used.empty()) return false;
  const int s = Receiving();
  if (!s) return false;
  // A text without a slot of its own would share slot 0, which is never saved.
  const int slot = FreeTextSlot(s);
  if (slot == 0) return false;
  // A font out of range is replaced, not refused, unlike a pitch out of range.
  if (font < 0 || font > kFontCodeMax) font = kDefaultFont;
  const int i = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
  FreeDataElement& e = freedata::FreeDataStore.At(s, i);
  e = FreeDataElement{};
  e.Kind = kParagraphText;
  e.State = 0;
  e.X1 = x;
  e.Y1 = y;
  // The sum is formed in 64 bits, so a text near the edge of the 32-bit range is held there and
  // does not wrap.
  e.X2 = Clamp32(int64_t{x} + 1000);  // provisional extent until measured
  e.Y2 = Clamp32(int64_t{y} + 400);
  e.Param1 = slot;
  e.Param2 = font;
  e.Param3 = Clamp32(int64_t{size} * 100);
  e.Param4 = 2;
  e.Param5 = p5;
  e.Color = 0;
  e.LineStyle = angle;
  e.Layer = 1;
  e.WidthIndex = static_cast<int8_t>(pitch);
  e.GroupNo = 0;
  freedata::Texts& tt = freedata::TextTable;
  // The slot is marked and filled before measuring, since MeasureTextElement gets just the surface
  // and index and has to find the string through Param1.
  tt.Used(slot, s) = 1;
  tt.At(slot, s) = text;
  MeasureTextElement(s, i);
  // Worked out again from the table because the slot found may be a gap below the highest one in
  // use.
  tt.UsedCount[static_cast<size_t>(s)] = tt.HighestUsedSlot(s, std::clamp(tt.LastUsableSlot, 0, freedata::LastTextSlot));
  // Comes after measuring, so that drawing and the undo copy see the final extent.
  Complete(s, i);
  return true;
}

}  // namespace

bool AppendFreeShape(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, int32_t p5,
                     int32_t lineStyle, int width, int layer, int32_t group) {
  return Shape(kind, x1, y1, x2, y2, 0, 0, 0, 0, color, p5, lineStyle, width, layer, group);
}

bool AppendFreeShapeEx(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1, int32_t p2, int32_t p3,
                       int32_t p4, int32_t color, int32_t p5, int32_t lineStyle, int width, int layer, int32_t group) {
  return Shape(kind, x1, y1, x2, y2, p1, p2, p3, p4, color, p5, lineStyle, width, layer, group);
}

bool AppendFreeText(int32_t x, int32_t y, int32_t size, int font, int32_t angle, int pitch, const std::string& text) {
  int32_t style = 0;
  // 1096 gives font 96 with style 1. Exactly 1000 is not split: it goes on as a font out of range
  // and becomes 96 without the style.
  if (font > 1000) {
    font -= 1000;
    style = 1;
  }
  return Text(x, y, size, font, style, angle, pitch, text);
}

bool AppendFreeTextAtBlock(int32_t dx, int32_t dy, int32_t size, int fontSelect, int32_t angle,
                           const std::string& text) {
  const block::BlockCursorCell& cell = block::BlockCursor;
  // Column 3 with dx 50 gives x 3650.
  const int32_t x = Clamp32(int64_t{cell.Column} * 1200 + dx), y = Clamp32(int64_t{cell.Row} * 1200 + dy);
  return Text(x, y, size, fontSelect == 1 ? 97 : kDefaultFont, 0, angle, 0, text);
}

// Here layer comes before width, while the shape appenders take width before layer. Both are int,
// so a swapped call still compiles.
bool StoreFreeElementFields(int slot, int state, int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t p1,
                            int32_t p2, int32_t p3, int32_t p4, int32_t color, int32_t p5, int32_t lineStyle,
                            int layer, int width, int32_t group) {
  freedata::Store& st = freedata::FreeDataStore;
  // ValidSlot is tested before Full, which then sees a checked slot number.
  if (!st.Allocated() || !st.ValidSlot(slot) || st.Full(slot)) return false;
  if (!SignedByte(state) || !Byte(kind) || !Byte(layer) || !SignedByte(width)) return false;
  Fill(st.At(slot, st.ElementCount[static_cast<size_t>(slot)]), state, kind, x1, y1, x2, y2, p1, p2, p3, p4, color, p5,
       lineStyle, layer, width, group);
  ++st.ElementCount[static_cast<size_t>(slot)];
  return true;
}

}  // namespace freegeom
