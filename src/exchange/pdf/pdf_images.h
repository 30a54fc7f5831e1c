#pragma once
// Bitmap images of a sheet as image XObjects, each with a small placement
// stream. Only 24- and 32-bit Windows bitmaps inside the program's work
// folders are placed; others are left out, as the screen leaves them out.
#include <cstdint>
#include <string>

namespace pdf {

// The pixels of a bitmap file as R, G, B rows, bottom row first, with the
// colour treatment (1 as stored, 2 grey, 3..6 tinted; others as stored).
// False when the file is not a bitmap this export places.
bool ReadBitmapRows(const std::string& bytes, int treatment, int& width, int& height, std::string& rgb);

// Fills Pdf.Images for the window (before the file is created).
void GatherPdfImages(int window);
// Writes the four objects of every listed image.
void WritePdfImageObjects(int window);
// The placement stream data of an image element (its "q" .. "Q" lines).
std::string PdfImagePlacement(int window, int element, int position, int width, int height);

}  // namespace pdf
