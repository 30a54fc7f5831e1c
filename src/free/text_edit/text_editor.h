#pragma once
// The engine of the text editor (owner: the text, format and font
// dialogs): the edit state of the paragraph text being written, the current
// settings a write takes, the write itself (ApplyTextFormToElement), text
// slots, and the copy of a text's string into another window. The window
// (text/ui/free_text_form.h) fills its controls from this state and calls
// the write with what its boxes hold.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "text/free_text.h"

namespace text {

// The five parts of the style word (word 10).
struct TextStyleParts {
  int vertical = 0;    // 0 or 1
  int italic = 0;      // 0 or 100
  int bold = 0;        // 0 or 10
  int ratio = 0;       // 0, 7 .. 13, 14, 16 .. 28 even
  int decoration = 0;  // 0, 1,000,000, 2,000,000 or 3,000,000
  int32_t Word() const { return ratio * 1000 + italic + bold + vertical + decoration; }
};

struct TextEditorState {
  uint8_t NewTextPending = 0;     // a placed text not yet written; the first write gives it a slot
  uint8_t TextApplyHold = 0;      // while 1 the write does nothing
  uint8_t SkipTextEditMark = 0;   // the opener asks for no edit mark
  uint8_t FirstApplyPending = 0;  // the first write measures before it erases
  uint8_t TextApplied = 0;        // a write happened since the window was shown
  uint8_t MemoClicked = 0;
  uint8_t HeaderFooterTextMode = 0;
  uint8_t TextEditorOpen = 0;     // the editor is shown for a new text
  uint8_t TextToolActive = 0;     // the text tool places a text
  // Current settings by surface (1 .. 4).
  std::array<int, 5> CurrentTextFont{96, 96, 96, 96, 96};
  std::array<int, 5> CurrentTextSize{13, 13, 13, 13, 13};
  std::array<int, 5> CurrentTextLinePitch{3, 3, 3, 3, 3};
  std::array<int, 5> CurrentTextCharPitch{};
  std::array<int32_t, 5> CurrentTextStyle{};
  std::array<int, 5> SurfaceTextAngle{};  // shared with the format and font dialogs
  int32_t CurrentTextColor = 0;
  int ProportionalLayout = 0;
  TextStyleParts StyleParts;
  int SelectedTextPen = 1;
};

inline TextEditorState Editor;

// The first free text slot of a surface (1 .. 5000), 0 when none.
int FirstFreeTextSlot(int surface);
// HighestTextSlot of the surface, recomputed from the used marks.
int RecomputeHighestTextSlot(int surface);

// What the editor's boxes hold when it writes; a box without a number is empty.
struct TextFormValues {
  std::string memo;      // CP932, lines end in CR LF
  std::string fontName;  // CP932 face name of the font box
  std::optional<int> size, linePitch, charPitch;
};

// Writes the settings and the memo into the text being edited and redraws
// it on the sheet window; nothing while TextApplyHold or when no text is
// being edited. Returns true when it wrote.
bool ApplyTextFormToElement(const TextFormValues& v);

// The text edited on the current surface: element index, 0 when none.
int EditedElement();

// Gives text element d of surface b a free slot of b and copies the string
// of element c of surface a into it. False (nothing copied) when no slot is free.
bool CopyTextEntryToWindow(int a, int b, int c, int d);

}  // namespace text

namespace text {

// Starts the paragraph text tool: arms the placement of a new text on the
// current surface. Refused with the 5,000-texts message when the sheet has
// no free text slot; false then.
bool BeginFreeTextTool();

// The message of a sheet without a free text slot.
void ReportTextLimit();

// The text editor's close: clears the edit state, and zeroes the words of
// the marked text that a drag left above 1,000,000.
void EndTextEdit();

}  // namespace text
