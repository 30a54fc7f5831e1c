#pragma once
// Paragraph texts (Free Mode elements of kind 51) laid out and drawn on the
// sheet windows, and the rectangle they cover measured in sheet units
// (owner: the text, format and font dialogs). Three layouts: fixed pitch
// character by character, proportional (whole lines), and vertical writing;
// each reads the caret marks of its own kind, turns about the origin and
// (fixed pitch only) draws an over- or underline.
//
// Words of a text element: 0, 1 origin; 2, 3 far corner (MeasureFreeText);
// 4 text slot; 5 font code; 6 size word (size x 10000 div 142); 7 line
// pitch + 100 for the proportional layout; 8 angle; 9 colour; 10 style
// (units vertical, tens bold, hundreds italic, mod 100000 div 1000 width
// ratio, mod 10000000 div 1000000 line decoration); width byte the
// character pitch.
#include "platform/canvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace freedata {
struct FreeDataElement;
}

namespace text {

// The covering rectangle of the last measured text, sheet units.
struct TextExtent {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Flags a mark's tag collects for the run font it opens.
struct RunFlags {
  bool bold = false, italic = false, underline = false, strikeOut = false, face = false;
  void Clear() { *this = RunFlags{}; }
};

struct FreeTextState {
  TextExtent LastTextExtent;
  // How far the leftmost column of a vertical text, as it is drawn, reaches
  // left of the extent's right at the last measure: the columns stand
  // further apart than the extent counts them once there are a few (0 for
  // a horizontal text).
  int LastInkReach = 0;
  uint8_t TextDrawHold = 0;     // the text editor holds text drawing off
  int MarkedTextElement = 0;    // the text carrying the edit mark
  RunFlags RunOverrides;
  int RunFaceCode = -1;         // face of the last F mark; -1 reads as the default face
  gdi::Font TextLogFont;        // the font description the last text font was made from
};

inline FreeTextState FreeText;

// Size numbers and size words: stored n x 10000 div 142; shown back so
// that every typed size returns as itself.
int32_t SizeWordOf(int size);
int SizeShownOf(int32_t sizeWord);

// Word 7 carries the line pitch, + 100 for the proportional layout. The
// proportional pitches -5 .. -1 are stored as 95 .. 99 and read back.
int32_t LinePitchWord(int linePitch, bool proportional);
int LinePitchOf(int32_t word7);
bool ProportionalOf(int32_t word7);

// Lines of a text: cut at CR LF (a lone LF too); a final empty line after
// a closing break is not counted.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// A text as every output measures and writes it: each control character (a
// Tab from an older file, a paste or an import, a stray CR, another control
// code) is a blank where it stands; the line breaks stay: CR LF, and a lone
// LF too where `loneLineFeedBreaks` (the free texts' rule).
std::string WithBlanksForControls(std::string_view s, bool loneLineFeedBreaks);
// A free text's characters so: those of its text slot on `surface`.
std::string DrawnFreeText(int surface, const freedata::FreeDataElement& e);

// Set A (quarter turn) and set B (half turn) of the vertical writing, by
// two-byte code; the splitting into characters uses both.
bool IsVerticalTurnedA(unsigned code);
bool IsVerticalTurnedB(unsigned code);

// Fills TextLogFont from the element's attributes and the run overrides and
// gives it to the canvas of sheet window `surface` with a clear brush; the
// font colour by mode (0 paper, 1/2/10 colour, others kept). Any other
// surface: only the description is filled.
void SetTextFont(int surface, int height, int width, int element, int32_t colour, int mode);

// The same description for element `index` of store slot `window` (1..6),
// made the font of an output canvas: device 6 the printer, 7 the print
// view, 10 the metafile, with a clear brush and `colour` as the text
// colour. height and width are device units (width 0: the face's own).
// Any other device (or a device without a canvas) only fills TextLogFont.
void SelectTextElementFont(int window, int index, int device, int32_t colour, int height, int width);

// Draws the text on sheet window `surface`. x = y = -1: at its own place in
// word 9's colour; otherwise at window pixel (x, y) in `colour`.
void DrawFreeText(int surface, int x, int y, int mode, int32_t colour, int element);
// The text of element `element` of sheet `window` on the print view
// (parts::TargetCanvases.PrintView), in preview pixels of
// parts::PrintMapping, in its own colour; the store is not written.
void DrawFreeTextPreview(int window, int element);
// The same on the printer (parts::TargetCanvases.Printer) in printer pixels
// of parts::PrintMapping (print ratio x printer scale).
void DrawFreeTextPrinter(int window, int element);
// The renderer's and the text editor's entry: nothing while TextDrawHold.
void DrawFreeTextElement(int surface, int mode, int32_t colour, int element);

// Words 2 and 3 of the element and LastTextExtent; nothing for a surface
// outside 1 .. 4, element 0 or a text slot outside 1 .. 5000.
void MeasureFreeText(int surface, int element);

// The small corner triangle of the text being edited.
void DrawTextEditMark(int surface, int element);
// Paints LastTextExtent, widened, in the paper colour.
void EraseTextArea(int surface);

}  // namespace text
