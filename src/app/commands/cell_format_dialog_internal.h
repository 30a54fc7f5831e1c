#pragma once
// Helpers the pieces of the cell format dialog (cell_format_dialog*.cpp)
// share: text and colour conversions, the dialog's state, and the images
// and pens its pictures are drawn with. Not for callers outside those files.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPen>
#include <QString>

#include <cstdint>

#include "tables/cell_format.h"

namespace app {

QString U(const char* utf8);
QColor Qc(uint32_t bgr);
tables::CellFormatState& St();
int HAlignItemOf(int code);
QImage Blank(int w, int h);
void Show(QLabel* l, const QImage& img);
QPen StylePen(int style, const QColor& colour);

}  // namespace app
