#pragma once
// The character settings of the font dialog (owner: the text, format and
// font dialogs) that new characters take: writing direction, fixed size,
// spacing, angle and paint. The dialog sets them; the element commit and the
// in-place text entry read them.
#include <cstdint>
#include <string>

namespace text {

struct FontSettings {
  int WritingDirection = 0;  // 0 "→横書", 1 "↓縦書", 2 "↑縦書"
  int FixedSize = 0;         // 0 "free size", else A x 1000 + B x 100
  int Spacing = 0;           // "文字間" in tenths of a character, -10 .. 10
  int Angle = 0;             // degrees of new characters
  uint8_t CharacterPaint = 0;  // "ペイント": new characters are painted with the pattern
  std::string FaceName = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック" (CP932)
};

inline FontSettings Font;

}  // namespace text
