#pragma once
// The one string writer of the PDF text writers: one show operator per
// character of a Shift-JIS line, so the character spacing in force acts
// between every pair of characters.
#include <cstdint>
#include <string_view>

namespace pdf {

// Appends, per character: a double-byte character as "<LLTT> Tj", a single
// byte as "(c) Tj" with "(", ")" and "\" escaped. A run of half-width
// blanks is written in render mode 3 ("3 Tr" and back to the mode in
// force): the blanks keep their advance but a reader that lacks the glyph
// draws no box for them. A lead byte at the end of the line (a cut
// character) writes nothing.
void PdfShowTextChars(std::string_view text);

// How far an italic text leans: its glyphs' tops move right by 0.3 of their
// height, as the printer's italic of the faces (which have no italic of
// their own) leans them. The text matrix takes it in the glyphs' own frame:
// [a b c d] becomes [a b c + t cos d + t sin] for a text turned by the
// angle (cos, sin).
constexpr double kPdfItalicSlant = 0.3;

// How much a bold text's glyphs thicken: the faces have no bold of their
// own, and the printer makes them bold by writing each glyph a 40th of its
// size beside itself. The page gets the same by stroking each glyph's
// outline with a line that wide in the text's colour (render mode 2).
constexpr double kPdfBoldStroke = 0.025;
// Inside a text object: the characters shown after it are bold, glyphs of
// `size` points in `colour`, until PdfBoldEnd (which a text object must
// reach before its ET: the render mode outlives it).
void PdfBoldBegin(double size, int32_t colour);
void PdfBoldEnd();

}  // namespace pdf
