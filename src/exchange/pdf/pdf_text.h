#pragma once
// The one string writer of the PDF text writers: one show operator per
// character of a Shift-JIS line, so the character spacing in force acts
// between every pair of characters.
#include <string_view>

namespace pdf {

// Appends, per character: a double-byte character as "<LLTT> Tj", a single
// byte as "(c) Tj" with "(", ")" and "\" escaped. A run of half-width
// blanks is written in render mode 3 ("3 Tr" .. "0 Tr"): the blanks keep
// their advance but a reader that lacks the glyph draws no box for them. A
// lead byte at the end of the line (a cut character) writes nothing.
void PdfShowTextChars(std::string_view text);

}  // namespace pdf
