/*
 * Keeps one paragraph text in two places that must agree: the element in the store, whose first
 * parameter names a text slot, and the string in that slot of the text table. Starting the tool
 * arms a new text, the first write gives it a slot, later writes reuse that slot, and ending the
 * edit clears the edited element so that further writes do nothing. Slots are numbered from 1 for
 * each surface, so 0 can stand for no slot. The string copy follows the same slot rules when it
 * fills an element on another surface.
 */
#include "free/text_edit/text_editor.h"

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/render/element_render.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/font_codes.h"
#include "text/free_text.h"

#include <algorithm>

namespace text {

// Takes the lowest gap: with 1, 2 and 4 used it returns 3. A surface outside 1 to 4 or a table not
// yet allocated also gives 0, so callers treat those cases like a full sheet.
int FirstFreeTextSlot(int surface) {
  if (surface < 1 || surface > 4 || freedata::TextTable.used.empty()) return 0;
  for (int k = 1; k <= freedata::LastTextSlot; ++k)
    if (freedata::TextTable.Used(k, surface) == 0) return k;
  return 0;
}

// Scans downward and stops at the first used slot, so gaps below it don't matter. Despite its name
// UsedCount holds an index: with slots 1, 2 and 7 used it becomes 7.
int RecomputeHighestTextSlot(int surface) {
  if (surface < 1 || surface > 4 || freedata::TextTable.used.empty()) return 0;
  int high = 0;
  for (int k = freedata::LastTextSlot; k >= 1; --k)
    if (freedata::TextTable.Used(k, surface) != 0) {
      high = k;
      break;
    }
  freedata::TextTable.UsedCount[static_cast<size_t>(surface)] = high;
  return high;
}

int EditedElement() { return freeedit::Edit.EditedTextElement; }

bool ApplyTextFormToElement(const TextFormValues& v) {
  TextEditorState& ed = Editor;
  const int s = sheets::CurrentSurface();
  const int e = freeedit::Edit.EditedTextElement;
  freedata::Store& st = freedata::FreeDataStore;
  if (ed.TextApplyHold == 1 || e == 0 || s < 1 || s > 4 || !st.ValidIndex(e)) return false;
  const int savedPen = block::SheetPens.SheetPenColorIndex;
  freedata::FreeDataElement& el = st.At(s, e);
  // An empty size or character pitch box leaves the element's own value alone. The line pitch word
  // is rewritten even when its box is empty, because its encoding depends on the proportional
  // layout setting, which may have changed.
  auto writeWords = [&] {
    CurrentFontName = v.fontName;
    FontCodeFromName();
    el.Param2 = CurrentFontCode;
    if (v.size) el.Param3 = SizeWordOf(*v.size);
    if (v.linePitch) el.Param4 = LinePitchWord(*v.linePitch, ed.ProportionalLayout != 0);
    else el.Param4 = LinePitchWord(LinePitchOf(el.Param4), ed.ProportionalLayout != 0);
    // The field is one signed byte, so a typed 200 is stored as 127 instead of wrapping.
    if (v.charPitch) el.WidthIndex = static_cast<int8_t>(std::clamp(*v.charPitch, -128, 127));
    el.Color = ed.CurrentTextColor;
    el.Param5 = ed.CurrentTextStyle[static_cast<size_t>(s)];
    el.LineStyle = ed.SurfaceTextAngle[static_cast<size_t>(s)];
  };
  // The slot is found before any word is written, so a refusal leaves the element as it was.
  // Clearing NewTextPending sends the next write down the other branch, into the same slot.
  if (ed.NewTextPending == 1) {
    const int slot = FirstFreeTextSlot(s);
    if (slot == 0) return false;  // the text tool does not start without one
    freeedit::Edit.EditedTextSlot = slot;
    el.Param1 = slot;
    writeWords();
    freedata::TextTable.Used(slot, s) = 1;
    freedata::TextTable.At(slot, s) = v.memo;
    ed.NewTextPending = 0;
    freeinput::Free.InputStep = 0;
  } else {
    const int slot = freeedit::Edit.EditedTextSlot;
    if (slot < 1 || slot > freedata::LastTextSlot) return false;
    freedata::TextTable.At(slot, s) = v.memo;
    writeWords();
  }
  sheets::Doc(s).Modified = true;
  // Must follow the used mark set above, or a new highest slot would be missed.
  RecomputeHighestTextSlot(s);
  if (ed.FirstApplyPending) {
    MeasureFreeText(s, e);
    EraseTextArea(s);
    ed.FirstApplyPending = 0;
  } else {
    EraseTextArea(s);
  }
  freerender::DrawFreeElement(s, e, 1, 1);
  MeasureFreeText(s, e);
  FreeText.TextDrawHold = 1;
  const sheets::SheetView& view = sheets::View(s);
  block::RedrawSheet(s, view.ClientHeight, view.ClientWidth);
  FreeText.TextDrawHold = 0;
  DrawFreeTextElement(s, 1, 0, e);
  el.State = 1;
  st.CurrentElement[static_cast<size_t>(s)] = e;
  freeedit::Edit.LastPickedElement = e;
  freeinput::Free.SelectedCount = 1;
  sheets::CurrentSurface() = s;
  block::SetSheetPenColor(savedPen);
  ed.TextToolActive = 0;
  // Read back from the element, not from the form, so boxes left empty still give the values in
  // force.
  app::Live.TextFont = el.Param2;
  app::Live.TextColor = el.Color;
  app::Live.TextSize = SizeShownOf(el.Param3);
  app::Live.TextLineSpacing = LinePitchOf(el.Param4);
  app::Live.TextSpacing = el.WidthIndex;
  ed.TextApplied = 1;
  return true;
}

bool CopyTextEntryToWindow(int a, int b, int c, int d) {
  freedata::Store& st = freedata::FreeDataStore;
  if (a < 1 || a > 4 || b < 1 || b > 4 || !st.ValidIndex(c) || !st.ValidIndex(d)) return false;
  const int k = FirstFreeTextSlot(b);
  if (k == 0) {
    ReportTextLimit();  // the move is refused: no slot, nothing copied
    return false;
  }
  // Read before Param1 of d is overwritten, since c and d may be the same element. A source
  // without a valid slot gives an empty string.
  const int from = st.At(a, c).Param1;
  freeedit::Edit.EditedTextSlot = k;
  st.At(b, d).Param1 = k;
  freedata::TextTable.Used(k, b) = 1;
  freedata::TextTable.At(k, b) =
      from >= 1 && from <= freedata::LastTextSlot ? freedata::TextTable.At(from, a) : std::string();
  RecomputeHighestTextSlot(b);
  return true;
}

}  // namespace text

#include "platform/message_box.h"
#include "platform/sjis.h"
#include "free/input/free_input.h"

namespace text {

void ReportTextLimit() {
  plat::MessageBox(sjis::ToUnicode(sjis::FromUtf8("文章として編集できるのは１つの図面につき5000個までです。")));
}

bool BeginFreeTextTool() {
  static bool running = false;
  if (running) return true;  // the palette's button calls back into here
  const int s = sheets::CurrentSurface();
  if (FirstFreeTextSlot(s) == 0) {
    ReportTextLimit();
    return false;
  }
  // Selecting the tool re-enters this function; the nested call returns at once, and only the
  // outer call arms the placement, after the selection is done.
  running = true;
  if (freeinput::FreeToolCode != 51) freeinput::SelectFreeTool(51);
  running = false;
  freeinput::FreeModeFlag = 1;
  freeinput::FreeToolCode = 51;
  freeinput::Free.ParagraphText = true;
  Editor.NewTextPending = 1;
  Editor.TextToolActive = 1;
  return true;
}

void EndTextEdit() {
  freeinput::Free.InputStep = 0;
  Editor.TextEditorOpen = 0;
  freeinput::Free.ElementEdit = false;
  const int s = sheets::CurrentSurface();
  freedata::Store& st = freedata::FreeDataStore;
  const int m = FreeText.MarkedTextElement;
  // A word of exactly 1,000,000 stays; 1,000,001 becomes 0.
  if (s >= 1 && s <= 4 && m > 0 && st.ValidIndex(m)) {
    freedata::FreeDataElement& e = st.At(s, m);
    for (int w = 0; w < 4; ++w)
      if (e.Word(w) > 1000000) e.Word(w) = 0;
  }
  freeedit::Edit.EditedTextSlot = 0;
  freeedit::Edit.EditedTextElement = 0;
  Editor.TextToolActive = 0;
}

}  // namespace text
