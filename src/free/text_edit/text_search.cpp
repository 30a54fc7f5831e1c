/*
 * Searches the text table slot by slot, then links a matching slot back to the element that shows
 * it, for locks, scrolling, marking and measuring. The shared Search state carries the patterns in
 * and the hit out: a scan returns the slot and stores the position, while showing and replacing
 * work on the slot in SearchHitText, which must be set before them. Strings are CP932, so matching
 * moves by whole characters. The last part writes point shape and size into selected points, with
 * undo records.
 */
#include "free/text_edit/text_search.h"

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/edit/edit_hooks.h"
#include "free/render/element_render.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "parts/target_pens.h"
#include "platform/sjis.h"
#include "text/free_text.h"
#include "text/text_hooks.h"
#include "undo/undo_snapshot.h"

#include <algorithm>

namespace text {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lowers the single-byte letters, leaving both bytes of two-byte characters.
std::string Lowered(std::string_view s) {
  // The second byte of a two-byte character can have the value of an ASCII capital, and changing
  // it would give another character. The byte length stays the same, so positions found in the
  // lowered copy also hold in the original.
  std::string out(s);
  for (size_t i = 0; i < out.size(); i += sjis::CharLength(out, i))
    if (sjis::CharLength(out, i) == 1) out[i] = Lower(out[i]);
  return out;
}

// Stepping by character keeps a match from starting on a second byte: the character 83 41 (hex)
// does not match "A", although 41 is its code. The start must lie on a character boundary, and
// callers turn away an empty pattern, which would match at once.
size_t FindFrom(std::string_view t, std::string_view p, size_t from) {
  for (size_t i = from; i + p.size() <= t.size(); i += sjis::CharLength(t, i))
    if (t.compare(i, p.size(), p) == 0) return i;
  return std::string_view::npos;
}

bool ValidSurface(int s) { return s >= 1 && s <= 4; }

}  // namespace

// The position counts bytes, not characters: "A" after one two-byte character is found at 3.
int FindText(std::string_view text, std::string_view pattern, bool caseSensitive) {
  if (pattern.empty()) return 0;
  const size_t at = caseSensitive ? FindFrom(text, pattern, 0) : FindFrom(Lowered(text), Lowered(pattern), 0);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Matches are looked up in the lowered copies, but the kept pieces are cut from the original, so
// their case survives.
std::string ReplaceEvery(std::string_view text, std::string_view pattern, std::string_view replacement,
                         bool caseSensitive) {
  if (pattern.empty()) return std::string(text);
  const std::string hay = caseSensitive ? std::string(text) : Lowered(text);
  const std::string pat = caseSensitive ? std::string(pattern) : Lowered(pattern);
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t at = FindFrom(hay, pat, from);
    if (at == std::string_view::npos) break;
    out.append(text.substr(from, at - from));
    out.append(replacement);
    // Goes on behind the match in the source and never rescans the replacement, so replacing "a"
    // with "aa" ends. Matches don't overlap: "aa" to "b" turns "aaa" into "ba".
    from = at + pat.size();
  }
  out.append(text.substr(from));
  return out;
}

// One pass over the elements replaces a search for each slot. If several elements name the same
// slot, the lowest index wins. A bad surface or an unallocated store gives a table of zeros, which
// callers can index as usual.
std::vector<int> TextElementsBySlot(int s, bool liveOnly) {
  std::vector<int> first(freedata::LastTextSlot + 2, 0);
  freedata::Store& st = freedata::FreeDataStore;
  if (!ValidSurface(s) || !st.Allocated()) return first;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    if (e.Kind != 51 || (liveOnly && e.State < 0)) continue;
    if (e.Param1 >= 0 && e.Param1 <= freedata::LastTextSlot && first[static_cast<size_t>(e.Param1)] == 0)
      first[static_cast<size_t>(e.Param1)] = i;
  }
  return first;
}

namespace {

// A slot that no element shows counts as unlocked. The table must have been built for the same
// surface s, since its entries are indexes into that surface's elements.
int LockedBy(const std::vector<int>& first, int index, int s) {
  if (index < 0 || index > freedata::LastTextSlot) return 0;
  const int i = first[static_cast<size_t>(index)];
  if (i == 0) return 0;
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(s, i);
  return e.State == 10 || sheets::Doc(s).LayerLocked[e.Layer] != 0 ? 1 : 0;
}

// One slot beyond the highest used one, capped at the last slot: 5 gives 6, and 5000 stays 5000
// when that is the last.
int Highest(int s) { return std::min(freedata::TextTable.UsedCount[static_cast<size_t>(s)] + 1, freedata::LastTextSlot); }

}  // namespace

// Builds the whole table for a single answer; loops over slots should build it once and ask
// LockedBy, as ScanTexts does.
int IsTextSearchLocked(int index, int s) {
  if (!ValidSurface(s)) return 0;
  return LockedBy(TextElementsBySlot(s, false), index, s);
}

int ScanTexts(int s, int from) {
  if (!ValidSurface(s) || freedata::TextTable.text.empty()) return -1;
  const std::vector<int> first = TextElementsBySlot(s, false);  // once per run
  // The start slot is itself examined, so going on after a hit at b means passing b + 1. A
  // negative start begins at slot 0.
  for (int b = std::max(0, from); b <= Highest(s); ++b) {
    if (LockedBy(first, b, s)) continue;
    Search.SearchHitPosition = FindText(freedata::TextTable.At(b, s), Search.SearchText, Search.CaseSensitive);
    if (Search.SearchHitPosition > 0) return b;
  }
  Search.SearchHitPosition = 0;
  return -1;
}

void DrawFoundTextMark(int s, int element, int on) {
  freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* cv = ValidSurface(s) ? block::SheetCanvas(s) : nullptr;
  if (cv && st.ValidIndex(element) && element > 0) {
    const sheets::SheetView& v = sheets::View(s);
    const int z = std::max(1, v.ZoomDivisor);
    const freedata::FreeDataElement& e = st.At(s, element);
    // Sheet units to client pixels, subtracting in 64 bits: X1 2400 with origin 1200 and zoom
    // divisor 10 gives x 120.
    const int x = static_cast<int>((int64_t{e.X1} - v.OriginX) / z), y = static_cast<int>((int64_t{e.Y1} - v.OriginY) / z);
    cv->SetPenMode(gdi::PenMode::Copy);
    cv->SetPenStyle(gdi::PenStyle::Solid);
    cv->SetBrushStyle(gdi::BrushStyle::Solid);
    // 1 paints in red and 0 in the sheet's background colour, which wipes an earlier mark. Other
    // values keep the canvas colours.
    if (on == 1 || on == 0) {
      const gdi::ColorRef c = on == 1 ? gdi::Rgb(255, 0, 0) : static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor);
      cv->SetPenColor(c);
      cv->SetBrushColor(c);
    }
    // The tip lies on the element's first point and the body runs up to 30 pixels up and left,
    // clear of a text that extends right and down from there.
    const gdi::Point arrow[7] = {{x, y},           {x, y - 20},     {x - 5, y - 15}, {x - 20, y - 30},
                                 {x - 30, y - 20}, {x - 15, y - 5}, {x - 20, y}};
    cv->Polygon(arrow);
    cv->Rectangle(x - 10, y - 10, x, y);
    cv->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  // The drawing above changed the sheet's pen, so the colour and style recorded in SheetPens are
  // set again.
  if (ValidSurface(s)) {
    parts::SetTargetPenColorIndex(block::SheetPens.SheetPenColorIndex, parts::TargetFromInt(s));
    parts::SetTargetPenStyle(block::SheetPens.SheetPenStyleCode, parts::TargetFromInt(s));
  }
}

void DrawFoundTextMarkOnRepaint(int s) {
  if (DotFormShown && (DotFormMode == 2 || DotFormMode == 3) && Search.FoundTextElement > 0)
    DrawFoundTextMark(s, Search.FoundTextElement, 1);
}

void ShowFoundText(int s) {
  if (!ValidSurface(s)) return;
  freedata::Store& st = freedata::FreeDataStore;
  int found = 0;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count && !found; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    if (e.State >= 0 && e.Kind == 51 && e.Param1 == Search.SearchHitText) found = i;
  }
  if (!found) return;
  sheets::SheetView& v = sheets::View(s);
  // Block pixels and the zoom come from files: never divide by zero.
  const int bp = std::max(1, v.BlockPixels), z = std::max(1, v.ZoomDivisor);
  const freedata::FreeDataElement& e = st.At(s, found);
  const int column = e.X1 / bp / z, row = e.Y1 / bp / z;
  // Places the hit about two thirds across and halfway down the window. With 30 visible columns,
  // column 50 scrolls to 30, while column 10 stops at 0.
  const int sx = std::max(0, column - (v.ClientWidth / bp) / 3 * 2);
  const int sy = std::max(0, row - (v.ClientHeight / bp) / 2);
  // Set before the scroll, because the repaint hook reads it to draw the mark again.
  Search.FoundTextElement = found;
  DrawFoundTextMark(s, found, 1);
  v.ScrollColumn = sx;
  v.ScrollRow = sy;
  if (Hooks.ApplyScrollPosition) {
    Hooks.ApplyScrollPosition(s);
  } else {
    v.OriginX = sx * 1200;
    v.OriginY = sy * 1200;
    v.OriginFracX = v.OriginFracY = 0;
    block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  }
}

// Changes the string and the measured extent but draws nothing; the caller repaints. Measuring
// comes after the replacement and is skipped when no live element shows the slot.
void ReplaceHitText(int s) {
  const int b = Search.SearchHitText;
  if (!ValidSurface(s) || b < 0 || b > freedata::LastTextSlot) return;
  std::string& t = freedata::TextTable.At(b, s);
  t = ReplaceEvery(t, Search.SearchText, Search.ReplaceText, Search.CaseSensitive);
  // The replaced text covers another rectangle.
  const std::vector<int> first = TextElementsBySlot(s, true);
  if (const int e = first[static_cast<size_t>(b)]) MeasureFreeText(s, e);
  sheets::Doc(s).Modified = true;
}

int ReplaceAllTexts(int s) {
  if (!ValidSurface(s)) return 0;
  const std::vector<int> first = TextElementsBySlot(s, false);
  int changed = 0;
  for (int b = 0; b <= Highest(s); ++b) {
    if (LockedBy(first, b, s)) continue;
    if (FindText(freedata::TextTable.At(b, s), Search.SearchText, Search.CaseSensitive) > 0) {
      // ReplaceHitText takes its slot from here, so after the run SearchHitText names the last
      // text changed. The result counts texts, not matches: three matches in one slot add 1.
      Search.SearchHitText = b;
      ReplaceHitText(s);
      ++changed;
    }
  }
  const sheets::SheetView& v = sheets::View(s);
  block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  sheets::Doc(s).Modified = true;
  return changed;
}

void PushHistory(std::array<std::string, 10>& h, const std::string& t) {
  // Runs from the end so that each entry is copied before it is overwritten; the tenth drops out.
  for (int i = 9; i > 0; --i) h[static_cast<size_t>(i)] = h[static_cast<size_t>(i - 1)];
  h[0] = t;
}

// Radius 100 gives 12000 at scale 1/1 and 6000 at 1/2. The product is formed in 64 bits, a zero
// denominator counts as 1, and the result is held within 900000 either way.
int32_t PointSizeOf(int radius, int s) {
  const sheets::SurfaceDocument& d = sheets::Doc(std::clamp(s, 1, 4));
  const int64_t den = d.ScaleDenominator != 0 ? d.ScaleDenominator : 1;
  const int64_t v = (int64_t{radius} * 1200 * d.ScaleNumerator) / den / 10;
  return static_cast<int32_t>(std::clamp<int64_t>(v, -900000, 900000));
}

namespace {

void ApplyPointWord(int word, int32_t value) {
  const int s = sheets::CurrentSurface();
  freedata::Store& st = freedata::FreeDataStore;
  if (!ValidSurface(s) || !st.Allocated()) return;
  const int n = freeinput::Free.SelectedCount;
  undo::History& u = undo::UndoStore;
  const int T = u.SnapshotThreshold;
  // From the threshold on, one snapshot before and one after cover the change; below it each point
  // gets its own pair of records. The count covers the whole selection, not just the points in it.
  if (n >= T) undo::PushUndo(s, undo::OpSnapBefore);
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.State < 1 || e.Kind != 5) continue;
    const bool perElement = n < T && u.UndoTop < st.MaxFreeData;
    if (perElement) undo::PushElement(undo::OpElementBefore, s, i);
    // Drawn with 0 while the old word is still in place, then with 1 after the change; swapping
    // the order would address the new shape in both calls.
    freerender::DrawFreeElement(s, i, 0, 1);
    (word == 6 ? e.Param3 : e.Param4) = value;
    freerender::DrawFreeElement(s, i, 1, 1);
    sheets::Doc(s).Modified = true;
    if (perElement && u.UndoTop < st.MaxFreeData) undo::PushElement(undo::OpElementAfter, s, i);
  }
  if (n >= T) undo::PushUndo(s, undo::OpSnapAfter);
  undo::EndUndoGroup();
}

}  // namespace

void ApplyPointShapeToSelection(int shape) { ApplyPointWord(6, shape); }

void ApplyPointSizeToSelection(int radius) { ApplyPointWord(7, PointSizeOf(radius, sheets::CurrentSurface())); }

}  // namespace text
