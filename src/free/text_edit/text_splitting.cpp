/*
 * Breaks a paragraph text into single character elements, each in the cell its character took up.
 * The first function works out the cells without changing anything; the second checks them all,
 * appends the characters behind the existing elements, deletes the text, records the new elements
 * for undo and draws them. The order matters: a refusal must come before the first write, and the
 * delete works on the selection, so element states are set and cleared around it.
 */
#include "free/text_edit/text_splitting.h"

#include "block/sheet_pens.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/input/free_input.h"
#include "free/render/element_render.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "platform/sjis.h"
#include "text/free_text.h"
#include "free/text_edit/text_editor.h"
#include "text/text_hooks.h"
#include "undo/undo_snapshot.h"

namespace text {

namespace {
constexpr int64_t kCoordinateLimit = 900001;  // the element commit refuses cells from here on
}

// Follows the stored string line by line and returns one cell per visible character. An invalid
// element or slot gives an empty list.
std::vector<SplitCharacter> SplitCells(int surface, int element) {
  std::vector<SplitCharacter> out;
  freedata::Store& st = freedata::FreeDataStore;
  if (surface < 1 || surface > 4 || !st.ValidIndex(element) || element == 0) return out;
  const freedata::FreeDataElement& e = st.At(surface, element);
  const int slot = e.Param1;
  if (slot < 1 || slot > freedata::LastTextSlot) return out;
  const std::string_view t = freedata::TextTable.At(slot, surface);
  // The cell height is 60 percent of the size word: 1000 gives 600.
  const int64_t H = int64_t{e.Param3} * 60 / 100;
  const int64_t cp = e.WidthIndex, lp = LinePitchOf(e.Param4);
  const bool vertical = e.Param5 % 10 != 0;
  const int64_t x1 = e.X1, y1 = e.Y1;
  // X1 is the left edge of horizontal writing but the right edge of the first column in vertical
  // writing, so that column starts one cell further left.
  int64_t left = vertical ? x1 - H : x1, top = y1, right = vertical ? x1 : x1 + H, bottom = y1 + H;
  for (std::string_view line : SplitTextLines(t)) {
    bool first = true;
    for (size_t i = 0; i < line.size();) {
      const size_t len = sjis::CharLength(line, i);
      const bool full = len == 2;
      // A single-byte character takes half a cell across, but a full cell down in vertical
      // writing.
      const int64_t step = full || vertical ? H : H / 2;
      if (vertical) {
        bottom = top + step;
      } else {
        right = left + step;  // the first character's cell too is one step wide from x1
      }
      (void)first;
      first = false;
      const int lead = full ? static_cast<unsigned char>(line[i]) : 0;
      const int ch = static_cast<unsigned char>(line[full ? i + 1 : i]);
      // 81 40 (hex) is the two-byte space. Spaces yield no cell but still move the position on, so
      // gaps stay.
      const bool blank = full ? (lead == 0x81 && ch == 0x40) : ch == 0x20;
      if (!blank)
        out.push_back({static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                       static_cast<int32_t>(bottom), lead, ch});
      if (vertical) {
        top = top + step + cp * 50;
        bottom = top + step;
        right = left + step;
      } else {
        // With cell 600, pitch 2 and x1 1000, a single-byte character spans 1000 to 1300 and the
        // next starts at 1400.
        left = left + step + cp * 50;
        right = left + step;
      }
      i += len;
    }
    if (vertical) {
      // Columns run leftward: with cell 600 and line pitch 3, a left edge of 400 becomes -350.
      // Empty lines take this step too.
      left = left - H - lp * 50;
      right = left + H;
      top = y1;
      bottom = y1 + H;
    } else {
      // With cell 600 and line pitch 3 the next line starts 650 lower: 600 + 150 - 100.
      top = top + H + lp * 50 - 100;
      bottom = top + H;
      left = x1;
      right = x1 + H;
    }
  }
  return out;
}

// Returns false with the text and the store unchanged. It reads the stored text, so edits still in
// the window must be written first.
bool SplitEditedText() {
  const int s = sheets::CurrentSurface();
  const int e = freeedit::Edit.EditedTextElement;
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || e <= 0 || !st.ValidIndex(e)) return false;
  const std::vector<SplitCharacter> cells = SplitCells(s, e);
  // Everything is checked before anything changes.
  for (const SplitCharacter& c : cells) {
    const bool outside = c.left >= kCoordinateLimit || c.top >= kCoordinateLimit || c.right >= kCoordinateLimit ||
                         c.bottom >= kCoordinateLimit;
    // A cell without width or height is refused too. Cell height 1 already does this for a
    // horizontal single-byte character, as half of 1 rounds to 0.
    if (outside || c.right == c.left || c.bottom == c.top) return false;
  }
  const int first = st.ElementCount[static_cast<size_t>(s)];
  // ElementCount is the next free index. With a maximum of 10000 and a count of 9990, ten
  // characters fit and eleven are refused.
  if (int64_t{first} + static_cast<int64_t>(cells.size()) > st.MaxFreeData) {
    freeedit::ReportElementLimit();
    return false;
  }
  const int savedPen = block::SheetPens.SheetPenColorIndex;
  const freedata::FreeDataElement text = st.At(s, e);
  const int layer = sheets::Doc(s).WriteLayer;
  int index = first;
  for (const SplitCharacter& c : cells) {
    freedata::FreeDataElement& ch = st.At(s, index++);
    ch = freedata::BlankElement();
    ch.Kind = 50;
    ch.Layer = static_cast<uint8_t>(std::clamp(layer, 1, 255));
    ch.X1 = c.left;
    ch.Y1 = c.top;
    ch.X2 = c.right;
    ch.Y2 = c.bottom;
    ch.Param1 = c.lead;
    ch.Param2 = c.ch;
    const unsigned code = (static_cast<unsigned>(c.lead) << 8) | static_cast<unsigned>(c.ch);
    ch.Param4 = c.lead != 0 && (IsVerticalTurnedA(code) || IsVerticalTurnedB(code)) ? 270 : 0;
    // Moves the italic and bold digits of the text's style down one place: 10110 gives 11, and
    // 10010 gives 1.
    ch.Param3 = (text.Param5 % 1000 / 100 == 1 ? 10 : 0) + (text.Param5 % 100 / 10 == 1 ? 1 : 0);
    ch.Color = text.Param2;   // word 9: the face
    ch.Param5 = text.Color;   // word 10: the colour
    ch.LineStyle = 20000000;  // word 8: no fill behind a pattern
    ch.State = 0;
  }
  st.ElementCount[static_cast<size_t>(s)] = index;
  // The text goes once its characters are stored.
  for (int i = 1; i < first; ++i)
    if (st.At(s, i).State > 0) st.At(s, i).State = 0;
  // The text alone is selected, counted and picked, so that the delete
  // takes it whatever was selected when the editor opened.
  st.At(s, e).State = 1;
  freeedit::Edit.LastPickedElement = e;
  freeinput::Free.SelectedCount = 1;
  freeinput::DeleteSelection(s, 0);
  // The snapshot takes selected elements, so the characters are selected just for it. Using first
  // to index again relies on the delete leaving elements at their indexes.
  for (int i = first; i < index; ++i) st.At(s, i).State = 1;
  // A text of nothing but spaces has no characters to record; it is just deleted.
  if (index > first) {
    undo::PushSnapshot(undo::OpSnapAppended, s, undo::kSnapSelected, first, nullptr);
    undo::EndUndoGroup();
  }
  for (int i = first; i < index; ++i) {
    // Deselected before drawing, so that the characters appear in their normal state.
    st.At(s, i).State = 0;
    freerender::DrawFreeElement(s, i, 1, 1);
  }
  sheets::Doc(s).Modified = true;
  sheets::CurrentSurface() = s;
  block::SetSheetPenColor(savedPen);
  freeinput::Free.InputStep = 0;
  freeinput::Free.ElementEdit = false;
  Editor.TextEditorOpen = 0;
  return true;
}

}  // namespace text
