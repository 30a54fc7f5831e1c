#pragma once
// Table elements on the page: cell paint, hatching and frame shapes through
// the shared table routines (target 11), the cell texts, then the borders
// on top. The PDF side of the table primitives is installed only while a
// table is written.
#include <string>

namespace pdf {

// Table element `element` of `window` (kind 3, word 4 = rows x 100000 +
// columns, word 5 the table). Written: paint, hatching, frame shapes
// without a gradient, "BT" texts "ET", a black stroke, borders. Cell texts
// of text control 0 (one line), 1 (lines at CR LF), 2 (wrapped, at most
// 100 lines) and 3 (shrunk down to 1 point), upright or turned by the
// cell's angle, and vertical writing (10 .. 13). A text of control 0 or 1
// with formatting codes ("^") goes to the sheet converter (pass 0) as a
// paragraph text where the sheet window puts it, after the other texts and
// before the borders. Other text controls have no output and are counted
// in PdfTableTextsLeftOut, as are formatted texts while no converter is in.
void PdfWriteTable(int window, int element);
inline int PdfTableTextsLeftOut = 0;

// Printer pixels to page points (the printer scale is pixels per 10,000
// sheet units; an unknown printer counts as 600 dpi).
double PdfPrinterX(double p);
double PdfPrinterY(double p);
double PdfPrinterLength(double p);
double PdfPrinterScale();

// The number form of display format 1: cut (never rounded) to `decimals`
// places, filled with zeros up to 15 places; decimals 0 keep the part
// before the first point.
std::string PdfNumberFormat(const std::string& text, int decimals);

}  // namespace pdf
