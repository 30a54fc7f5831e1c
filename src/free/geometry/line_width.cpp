/*
 * Turns a line width index into hundredths of a millimetre and builds the list caption from that
 * same value.
 */
#include "free/geometry/line_width.h"

namespace freedata {

int LineWidthHundredths(int n) {
  static const int kFirst[19] = {5, 8, 10, 13, 15, 18, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 80, 90};
  if (n <= 0) return 0;
  if (n < 20) return kFirst[n - 1];
  // No upper limit is applied: 25 gives 150 and 61 gives 510.
  return 100 + (n - 20) * 10;
}

QString LineWidthCaption(int n) {
  const int h = LineWidthHundredths(n);
  const QString mm = h < 100 ? QString::asprintf("%d.%02d", h / 100, h % 100) : QString::asprintf("%d.%d", h / 100, h % 100 / 10);
  return QString::asprintf("%2d--", n) + mm + QStringLiteral("mm");
}

}  // namespace freedata
