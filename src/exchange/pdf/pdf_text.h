#pragma once
// The one string writer of the PDF text writers: one show operator per
// character of a Shift-JIS line, so the character spacing in force acts
// between every pair of characters.
#include <string>
#include <string_view>

namespace pdf {

// Appends, per character: a double-byte character as "<LLTT> Tj", a single
// byte as "(c) Tj" with "(", ")" and "\" escaped. A run of half-width
// blanks is written in render mode 3 ("3 Tr" .. "0 Tr"): the blanks keep
// their advance but a reader that lacks the glyph draws no box for them. A
// lead byte at the end of the line (a cut character) writes nothing.
void PdfShowTextChars(std::string_view text);

// Aligns the lines of a header or footer text (bytes, code page 932) as a
// block against its longest line: each line gets
// (longest div divisor) - (its length div divisor) blanks in front and is
// followed by CR LF. Divisor 1 aligns right, 2 centres. Lines are split at
// CR LF, CR or LF; a break at the very end makes no further line.
std::string PadTextLinesRight(std::string_view text, int divisor);

}  // namespace pdf
