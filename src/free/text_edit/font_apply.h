#pragma once
// The font dialog's settings of typed characters and its three apply
// operations on the selected characters (kind 50) and paragraph texts
// (kind 51) of the current surface (owner: the text, format and font
// dialogs). The format dialog and the pen dialog call the same operations.
#include <cstdint>
#include <string>

namespace text {

// Values ApplyFontAttributeToSelection stores; callers set them first.
struct FontAttributes {
  int italic = 0;     // 1000 when italic
  int bold = 0;       // 100 when bold
  int32_t color = 0;  // a text colour index 0 .. 23 (attribute 1) or a colour value (attribute 7)
  int size = 10;
  int linePitch = 3;
  int charPitch = 0;
};
inline FontAttributes FontAttributeValues;

enum FontAttribute : int {
  FontAttrSize = 0,
  FontAttrColor = 1,
  FontAttrBold = 2,
  FontAttrItalic = 3,
  FontAttrNone = 4,
  FontAttrPatternOff = 5,
  FontAttrPatternOn = 6,
  FontAttrAnyColor = 7,
  FontAttrLinePitch = 8,
  FontAttrCharPitch = 9,
  FontAttrRotation = 10,
};

// Settings read only by the dialog's sample; the others are text::Font.
inline int TextStyleCode = 0;        // 100 bold + 1000 italic
inline int32_t ReplacedPenColor = 2000000000;  // none

// A text colour index 0 .. 23 as a colour value (16 .. 23 the text pens);
// other values are colour values already.
int32_t TextColorValue(int32_t indexOrColour);

// The face of the current settings and of the selection (96 for a face
// that is not in the table); every change is recorded for undo.
void ApplyFontNameToSelection(const std::string& name);
// One attribute of FontAttributeValues stored in the selection with undo records.
void ApplyFontAttributeToSelection(int attribute);
// The angle of typed characters and of the selection; a text that is no
// whole number stores nothing.
void ApplyRotationToSelection(const std::string& angleText);

// The angle text of the format dialog that attribute 10 applies to characters.
inline std::string FormatDialogAngleText = "0";

}  // namespace text
