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

// How far an italic text leans: its glyphs' tops move right by 0.3 of their
// height, as the printer's italic of the faces (which have no italic of
// their own) leans them. The text matrix takes it in the glyphs' own frame:
// [a b c d] becomes [a b c + t cos d + t sin] for a text turned by the
// angle (cos, sin).
constexpr double kPdfItalicSlant = 0.3;

}  // namespace pdf
