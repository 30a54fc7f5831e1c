/*
 * Gives the selected figures of one surface a new line colour and redraws the sheet. Each figure
 * is first tested for being filled; a filled one also gets a new fill, written to whichever word
 * its kind uses for that. The main and sub colours come from the document of surface 1, whichever
 * surface is being changed.
 */
#include "free/block_mode/line_kind.h"

#include "block/block_hooks.h"
#include "model/live_settings.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "parts/part_state.h"
#include "model/surface_state.h"
#include "free/select/describe.h"

namespace block {

namespace {

// Below kind 100 the answer lies in Param3, in a form that depends on the kind: kind 45 uses the
// tens digit, so 10 to 19 count as filled.
bool Filled(const freedata::FreeDataElement& e) {
  const int k = e.Kind;
  if (k > 100) return true;
  switch (k) {
    case 43: case 44: case 46: case 47: case 49: case 66: case 67: case 68: case 69: return e.Param3 == 1;
    case 45: return e.Param3 / 10 == 1;
    case 5: return e.Param3 > 5;
    default: return false;
  }
}

// The word of a filled figure that holds its fill colour, or null.
int32_t* FillWord(freedata::FreeDataElement& e, bool freeKind) {
  // With freeKind, kind 45 yields null, so a free colour leaves its Param4 alone.
  switch (e.Kind) {
    case 43: case 44: case 46: case 47: case 49: case 66: case 67: case 68: case 69: case 108: return &e.LineStyle;
    case 45: return freeKind ? nullptr : &e.Param4;
    case 103: return &e.Param1;
    case 104: case 110: case 120: return &e.Param3;
    default: return nullptr;
  }
}

}  // namespace

void ChangeSelectionLineKind(int s, int kind) {
  if (!sheets::ValidSurface(s) || kind < 0 || kind > 2) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  const sheets::SurfaceDocument& d1 = sheets::Doc(1);
  // A figure linked to the main or sub line is filled in that line's colour.
  const int32_t lineCode = kind == 0 ? parts::kMainColourSpec : parts::kSubColourSpec;
  // The sub-line colour is stored negated, so 255 becomes -255.
  const int32_t fill = kind == 0 ? d1.MainLineColor : -d1.SubLineColor;
  int selected = 0, lastSelected = 0;
  for (int i = 2; i < st.ElementCount[static_cast<size_t>(s)]; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.State >= 1 && e.State != 10) {
      // Counted before kinds 51 and 85 are skipped, so a single selected one is still described.
      ++selected;
      lastSelected = i;
    }
    if (e.State < 1 || e.State == 10 || e.Kind == 51 || e.Kind == 85) continue;
    if (Filled(e)) {
      if (kind < 2) {
        e.Color = lineCode;
        if (int32_t* w = FillWord(e, false)) *w = fill;
        e.WidthIndex = 1;
      } else {
        e.Color = app::Live.CurrentColor;
        if (int32_t* w = FillWord(e, true)) *w = app::Live.FillColor;
      }
    } else if (e.Kind < 100) {
      e.Color = kind < 2 ? lineCode : app::Live.CurrentColor;
    }
  }
  // The status bar shows the one selected figure as it is now.
  if (selected == 1) freeselect::DescribeElement(lastSelected, s);
  const sheets::SheetView& v = sheets::View(s);
  RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  if (Hook.FocusActiveSheet) Hook.FocusActiveSheet();
}

}  // namespace block
