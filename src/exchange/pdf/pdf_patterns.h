#pragma once
// Hatched shapes as coloured tiling patterns: a pattern object with its tile
// (one for all the elements hatched alike), and per hatched element a name of
// its own and a fill stream that selects it and fills the element's outline.
// Written uncompressed, straight into the file.
#include <cstdint>
#include <string>
#include <vector>

namespace pdf {

struct PdfPatternEntry {
  int Element = 0;
  bool ClosedRegion = false;
  uint32_t Object = 0;  // the pattern object, once written (shared by equal tiles)
  uint32_t Fill = 0;    // its fill stream
};
inline std::vector<PdfPatternEntry> PdfPatterns;

// The pattern code of a hatched element (word 6, or word 8 of the record
// after a closed region's start).
int32_t PdfPatternCode(int surface, int element);
// Fills PdfPatterns for the window.
void GatherPdfPatterns(int window);
// The tile entries (mode 0) or the tile content (mode 1) of a hatch.
void PdfHatchPatternCell(std::string& out, int surface, int element, int spacing, int kind, int width, int mode);
// The fill stream body: stroke colour, the outline path, its paint.
void PdfPatternFill(std::string& out, int surface, int element, int outline);
// Writes the objects of every pattern.
void WritePdfPatternObjects(int window);

}  // namespace pdf
