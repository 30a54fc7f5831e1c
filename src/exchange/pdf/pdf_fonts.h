#pragma once
// The fonts of an exported page: the base-name table of the font codes,
// their width and descriptor rows (data/pdf_font_names.txt and the
// generated data/pdf_font_rows.txt), the gathering of a sheet's fonts into
// the slots /F0 .. /F20, and the font objects.
//
// Japanese faces are composite fonts over the Shift-JIS CMap 90ms-RKSJ-H,
// all others TrueType fonts with WinAnsiEncoding; no font program is
// embedded. Slot 0 is always ＭＳ 明朝 (code 97).
#include <string>

namespace pdf {

// The base name of a code's row (the default row, ＭＳゴシック, for a code
// without one); any integer is accepted.
const std::string& PdfFontBaseName(int fontCode);
// True for a composite (Japanese) row, the default row included.
bool PdfFontIsCid(int fontCode);
// True when the code has a row of its own.
bool PdfFontSupported(int fontCode);
// /FirstChar of a TrueType code's row (0 for a composite row).
int PdfFontFirstChar(int fontCode);
// The lines of the code's width row and descriptor row.
void PdfWriteFontWidths(std::string& out, int fontCode);
void PdfWriteFontDescriptor(std::string& out, int fontCode);

// The notice put in front of the progress text when a font was substituted.
std::string SubstitutedFontNotice();
// The notice when more fonts were used than the page has slots for.
std::string FontSlotsFullNotice();

// Fills the font slots for the surface and returns the notices (empty when
// none). The elements are never changed: a text in an unsupported font is
// set in ＭＳ ゴシック through the slot lookup.
std::string GatherPdfFonts(int surface);
// Nothing to put back: the gathering maps unsupported codes instead of
// rewriting elements. Kept so that the writer's end steps read as one list.
void RestoreSubstitutedFonts();
// The code a text writer looks up for an element's font code: 96 for an
// unsupported code.
int PdfEffectiveFontCode(int fontCode);
// The slot of a font code (after the substitution map); -1 when none holds it.
int PdfFindFontSlot(int fontCode);
// The same, 0 (/F0) when none holds it.
int PdfFontSlotOf(int fontCode);
// Writes the objects of every used slot at the end of the file and records
// each slot's first object; after them, when a slot is Japanese, the
// ToUnicode CMap (and its length) that every Japanese slot names.
void WritePdfFontObjects();
// "/Font <<", one "/Fk N 0 R" line per used slot, ">>".
void PdfWriteFontResources(std::string& out);

}  // namespace pdf
