#pragma once
// The Block Mode layer of an exported page: every placed part drawn with
// the part primitives on target 11, then the block text as one text object.
#include <string>

namespace pdf {

void PdfWriteBlockGrid(int window);
// One run of block text at (x, y) points; mode 0 also sets colour, font
// and size (the first run of the page).
void PdfBlockTextRun(int window, int mode, double x, double y, const std::string& text);

}  // namespace pdf
