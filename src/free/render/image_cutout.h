#pragma once
// Images named by a document, as the renderer reads them: the piece of an
// image a shape cuts out, and the loader every image-drawing arm uses.
#include <QImage>

#include <string>

namespace freerender {

// The image file (CP932 path) read as a regular file inside the program's
// work folders, no larger than the caps below; cached by path, size and
// modification time, so every draw shows the current file without reading
// it each time. A null image when it cannot be read.
QImage LoadDocumentImage(const std::string& cp932Path);
inline constexpr qint64 kImageFileCap = 64 * 1024 * 1024;  // bytes on disk
inline constexpr int kImageDecodeCapMb = 256;               // decoded pixels, megabytes
// True for a canonical path inside the program's work folders, the only
// place document images are read from (the PDF export reads them too).
bool InsideImageFolders(const QString& canonicalPath);
// The folder of the figure library's figures, whose numbered images are
// read as well (empty: none).
void SetFigureImageFolder(const QString& folder);
// Forget every cached image (a new document, a test).
void ClearImageCache();

// The box (window pixels) painted in the sheet background; the pen goes
// back to the recorded colour and style.
void EraseSheetRect(int x1, int y1, int x2, int y2, int surface);

// Shape codes: 0 the closed path just ended on the canvas, 3 the
// rectangle, 4 the rounded rectangle, 10 the ellipse of the element's box.
// Image number word 7, placement words 8 and 10; the clip is reset to the
// whole window afterwards, also when the image cannot be read.
void DrawImageInShape(int surface, int shape, int index);
void DrawImageOutsideShape(int surface, int shape, int index);

}  // namespace freerender
