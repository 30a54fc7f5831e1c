#pragma once
// The font code table (owner: the text, format and font dialogs). Drawings
// store no face names: characters, paragraph texts and table cells keep a
// font code 0 .. 615 that this table turns back into the face name (CP932,
// byte-exact) whenever a text is drawn, measured, printed or exported. The
// rows are the data file data/font_codes.txt; codes 509 .. 599 have none.
#include <string>
#include <string_view>
#include <vector>

namespace text {

constexpr int kFontCodeCount = 616;
constexpr int kDefaultFontCode = 96;  // "ＭＳ ゴシック", the start value and the fallback

// The face name of a code; codes without a row and codes out of range give
// "ＭＳ ゴシック". Pure.
const std::string& FontNameFromCode(int code);

// The code of a face name, compared byte for byte (case, blanks and all):
// the most used faces are tried first, so that a name under several codes
// yields the code of the first row in that order (its lowest code, but 207
// for "Impact"); a name without a row gives 96. Pure.
int FontCodeOf(std::string_view name);

// The shared pair of the conversion: set CurrentFontName, call
// FontCodeFromName, read CurrentFontCode. CurrentFontCode is also the face
// of the font dialog's sample and of the Block Mode text font.
inline std::string CurrentFontName = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック"
inline int CurrentFontCode = kDefaultFontCode;
void FontCodeFromName();
// The same for a name: it becomes CurrentFontName, its code CurrentFontCode
// and the answer.
int FontCodeFromName(const std::string& name);

// Every face name of the table once, in code order (the lists of the text
// dialogs offer these).
const std::vector<std::string>& FontTableNames();

// True when the code has a row of its own.
bool FontCodeHasName(int code);

}  // namespace text
