#pragma once
// The line width table: LineWidthIndex 1..60 in millimetres
// (0.05 .. 0.90 for 1..19, then 1.0 + (n - 20) * 0.1 up to 5.0).
#include <QString>

namespace freedata {

constexpr int kMaxLineWidthIndex = 60;

// Width in hundredths of a millimetre; 0 for an index of 0 or less.
int LineWidthHundredths(int index);
inline double LineWidthMm(int index) { return LineWidthHundredths(index) / 100.0; }
// " 4--0.13mm", "20--1.0mm": the entries of the width lists.
QString LineWidthCaption(int index);

}  // namespace freedata
