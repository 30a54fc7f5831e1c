/*
 * Applies face, rotation and single attributes to the selected elements of kinds 50 and 51 on the
 * current surface. The three operations share one path: collect the selection, erase it while the
 * old values are still stored, write between Before and After of a PropertyChange, redraw, then
 * put back the current surface and pen settings. The two kinds keep the same property in different
 * fields, so writes branch on Kind. Settings arrive through shared globals that must be set before
 * the call.
 */
#include "free/text_edit/font_apply.h"

#include "block/sheet_pens.h"
#include "free/edit/edit_hooks.h"
#include "free/render/element_render.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "parts/part_primitives.h"
#include "model/font_codes.h"
#include "text/font_settings.h"
#include "text/free_text.h"
#include "text/property_change.h"
#include "free/text_edit/text_editor.h"
#include "undo/undo_snapshot.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace text {

// Values 0 to 23 are always taken as indexes, so 18 yields ExMPEN[2]; anything else, negatives
// included, passes through unchanged.
int32_t TextColorValue(int32_t c) {
  if (c >= 0 && c <= 15) return parts::ColorIndexToRGB(c);
  if (c >= 16 && c <= 23) return app::Environment.ExMPEN[static_cast<size_t>(c - 16)];
  return c;
}

namespace {

void Draw(int s, int i, int mode, int flag) {
  freerender::DrawFreeElement(s, i, mode, flag);
}

// The selected characters and texts of a surface (locked state 10 too).
std::vector<int> Affected(int s) {
  std::vector<int> out;
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated()) return out;
  // Slot 0 is never visited, and the limit keeps the loop inside the store even if the count is
  // larger.
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    if (e.State >= 1 && (e.Kind == 50 || e.Kind == 51)) out.push_back(i);
  }
  return out;
}

// Runs before any field changes: Draw gets only an index, so the old picture can be removed only
// while the old values are in the store.
void EraseAll(int s, const std::vector<int>& list) {
  for (int i : list) {
    Draw(s, i, 1, 1);
    Draw(s, i, 0, 1);
    Draw(s, i, 0, 0);
  }
}

int Digit(int32_t w, int32_t place) { return static_cast<int>(w / place % 10); }
// The place is a power of ten and d a single digit; a larger d would carry into the neighbouring
// digit. SetDigit(1234, 100, 7) takes off 200 and adds 700, giving 1734.
int32_t SetDigit(int32_t w, int32_t place, int d) { return w - Digit(w, place) * place + d * place; }

// The whole text must be consumed: "-90" passes, while "", "+45" and "45.5" fail. A failed "45.5"
// still leaves 45 in out, so callers must test the result first.
bool WholeNumber(const std::string& t, int& out) {
  const char* b = t.data();
  const char* e = b + t.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

}  // namespace

void ApplyFontNameToSelection(const std::string& name) {
  const int s = sheets::CurrentSurface();
  const block::SheetPenRecord pens = block::SheetPens;
  CurrentFontName = name;
  FontCodeFromName();
  // The face is read back from the code, so the settings hold the name that belongs to the stored
  // code and not the text passed in.
  Font.FaceName = FontNameFromCode(CurrentFontCode);
  if (s < 1 || s > 4) return;
  // Windows showing the same file share the in-place font code; the surface itself is set
  // afterwards even if it has no open file.
  for (int w = 1; w <= 4; ++w)
    if (sheets::Doc(w).FileOpen && sheets::Doc(w).FileName == sheets::Doc(s).FileName)
      sheets::Doc(w).InPlaceTextFontCode = CurrentFontCode;
  sheets::Doc(s).InPlaceTextFontCode = CurrentFontCode;
  const std::vector<int> list = Affected(s);
  freedata::Store& st = freedata::FreeDataStore;
  {
    PropertyChange change(s);
    EraseAll(s, list);
    for (int i : list) {
      freedata::FreeDataElement& e = st.At(s, i);
      change.Before(i);
      (e.Kind == 50 ? e.Color : e.Param2) = sheets::Doc(s).InPlaceTextFontCode;
      change.After(i);
      Draw(s, i, 1, 1);
    }
  }
  // Erasing and drawing go through shared surface and pen state, so the values saved on entry are
  // put back last.
  sheets::CurrentSurface() = s;
  block::SetSheetPenStyle(pens.SheetPenStyleCode);
  block::SetSheetPenColor(pens.SheetPenColorIndex);
}

void ApplyRotationToSelection(const std::string& angleText) {
  const std::string t = angleText.empty() ? std::string("0") : angleText;
  const int s = sheets::CurrentSurface();
  const int savedPen = block::SheetPens.SheetPenColorIndex;
  const std::vector<int> list = Affected(s);
  int angle = 0;
  // Without a whole number the selection is still erased and redrawn, but Font.Angle, the elements
  // and the undo records stay untouched.
  const bool whole = WholeNumber(t, angle);
  freedata::Store& st = freedata::FreeDataStore;
  if (s >= 1 && s <= 4) {
    PropertyChange change(s);
    EraseAll(s, list);
    if (whole) Font.Angle = angle;
    for (int i : list) {
      freedata::FreeDataElement& e = st.At(s, i);
      if (whole) {
        change.Before(i);
        (e.Kind == 50 ? e.Param4 : e.LineStyle) = angle;
        change.After(i);
      }
      Draw(s, i, 1, 1);
    }
  }
  if (s >= 1 && s <= 4) sheets::CurrentSurface() = s;
  block::SetSheetPenColor(savedPen);
}

void ApplyFontAttributeToSelection(int a) {
  const int s = sheets::CurrentSurface();
  const block::SheetPenRecord pens = block::SheetPens;
  if (s < 1 || s > 4) return;
  const std::vector<int> list = Affected(s);
  freedata::Store& st = freedata::FreeDataStore;
  // This is a reference, so the colour conversion below also changes the shared settings.
  FontAttributes& v = FontAttributeValues;
  // An index is turned into its colour once, before the loop.
  if (a == FontAttrColor) v.color = TextColorValue(v.color);
  {
    PropertyChange change(s);
    EraseAll(s, list);
    for (int i : list) {
      freedata::FreeDataElement& e = st.At(s, i);
      const bool ch = e.Kind == 50;
      change.Before(i);
      // Set by the attributes that alter a text's layout; those texts are measured again before
      // being redrawn.
      bool measure = false;
      switch (a) {
        case FontAttrSize:
          // Characters have no size here and are left as they are.
          if (!ch) e.Param3 = SizeWordOf(std::clamp(v.size, 1, 200)), measure = true;
          break;
        case FontAttrColor: (ch ? e.Param5 : e.Color) = v.color; break;
        // Bold 100 becomes digit 1, in the ones of Param3 for a character and the tens of Param5
        // for a text. Italic sits one place higher in each, so a character's 1200 turns into 1210.
        case FontAttrBold:
          if (ch) e.Param3 = SetDigit(e.Param3, 1, v.bold / 100);
          else e.Param5 = SetDigit(e.Param5, 10, v.bold / 100);
          break;
        case FontAttrItalic:
          if (ch) e.Param3 = SetDigit(e.Param3, 10, v.italic / 1000);
          else e.Param5 = SetDigit(e.Param5, 100, v.italic / 1000);
          break;
        case FontAttrPatternOff:
          // Keeps the bold and italic digits and drops everything above them: 4311 becomes 11.
          if (ch) e.Param3 = e.Param3 % 100;
          break;
        case FontAttrPatternOn: break;  // the pattern dialog reports no applied pattern here
        case FontAttrAnyColor:
          if (ch) e.Param5 = e.LineStyle = v.color;
          else e.Color = v.color;
          break;
        case FontAttrLinePitch:
          // Word 7 tells the layouts apart only for pitches -5 .. 49; a pitch
          // typed beyond them would turn a fixed-pitch text proportional.
          if (!ch) e.Param4 = LinePitchWord(std::clamp(v.linePitch, -5, 49), ProportionalOf(e.Param4)), measure = true;
          break;
        case FontAttrCharPitch:
          // WidthIndex is stored as an int8_t; the clamp prevents the value from wrapping.
          if (!ch) e.WidthIndex = static_cast<int8_t>(std::clamp(v.charPitch, -128, 127)), measure = true;
          break;
        case FontAttrRotation:
          if (ch) {
            int angle = 0;
            if (WholeNumber(FormatDialogAngleText.empty() ? "0" : FormatDialogAngleText, angle)) e.Param4 = angle;
          } else {
            // Texts take the surface's editor angle, whereas characters take the dialog's angle
            // text and keep their old angle if it is no whole number.
            e.LineStyle = Editor.SurfaceTextAngle[static_cast<size_t>(s)];
            measure = true;
          }
          break;
        default: break;
      }
      if (measure) MeasureFreeText(s, i);
      Draw(s, i, 1, 1);
      // Taken after measuring, so anything measuring stores in the element belongs to the same
      // undo record.
      change.After(i);
    }
  }
  sheets::CurrentSurface() = s;
  block::SetSheetPenStyle(pens.SheetPenStyleCode);
  block::SetSheetPenColor(pens.SheetPenColorIndex);
  ReplacedPenColor = 2000000000;
}

}  // namespace text
