#pragma once
// The one string writer of the PDF text writers: one show operator per
// character of a Shift-JIS line, so the character spacing in force acts
// between every pair of characters.
#include "platform/canvas.h"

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

// How far an italic text leans: its glyphs' tops move right by the share
// of their height the font engine leans the faces (which have no italic of
// their own) on the sheet window and the printer's page. The text matrix
// takes it in the glyphs' own frame: [a b c d] becomes
// [a b c + t cos d + t sin] for a text turned by the angle (cos, sin).
constexpr double kPdfItalicSlant = gdi::kItalicLeanPerHeight;

// The size operand of a text in a font code whose size is its cell height
// `cell` (as the sheet window and the printer take a text's size): the em
// the canvases give the code's face for that cell, so that the glyphs come
// out as large as theirs.
double PdfEmOfCell(int fontCode, double cell);
// The horizontal scale, in the text matrix, of a text written with that em
// whose characters the canvases set `width` points wide on average (a font
// of a given width): the face's natural width stretched to it.
double PdfStretchOfWidth(int fontCode, double em, double width);

// Bold: the faces have no bold of their own; the sheet window and the
// printer widen each glyph by gdi::kBoldWideningPerEm of its em. The page
// gets the same weight, whatever a reader's resolution, by filling each
// glyph a second time that far along the line: inside a text object, every
// string shown after PdfBoldBegin (of a text of `size` points) is shown
// again so moved, in a marked span whose actual text is empty, so that a
// reader of the page's text reads each character once. Only for strings
// after which the writer places the next one afresh (Td, TD or Tm).
void PdfBoldBegin(double size);
void PdfBoldEnd();

}  // namespace pdf
