#pragma once
// Raster image files as image elements: the file is read by its content,
// written as a bitmap into the surface's work folder (never beside the
// user's file) and placed at the window's top-left corner, 30 sheet units
// a pixel, with its undo record.
#include <QImage>
#include <QString>

namespace exchange {

// The lowest free image number of surface s, or 100 when all are taken.
int FreeImageNumber(int s);
// A Photoshop file: named ".psd" (any case) or starting like one.
bool IsPsdFile(const QString& path);
// The picture of an image file: Photoshop files by our own reader, others
// by their content; a null image with *error saying why.
QImage ReadImageFile(const QString& path, QString* error);
// Imports the file into surface s (the dialog has chosen it); false with a
// message ("画像ファイルを読み込めません。" with the name and the reason)
// when it cannot be read or placed.
bool ImportImageFile(int s, const QString& path);

// The last folder an image was imported from (empty: the documents folder).
inline QString LastImageFolder;

}  // namespace exchange
