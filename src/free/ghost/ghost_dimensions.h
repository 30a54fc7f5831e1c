#pragma once
// The arrowheads of the dimension painter as the move and drag ghosts call
// them: device, x1, y1, x2, y2, arrow ends, shape code, arrow length, arrow
// angle, format, dimension kind, value, text position, text flag.
#include "free/dims/dimension_painter.h"

namespace freeghost {

// The dimension painter without the text flag.
inline void PaintDimensionPlain(int d, int x1, int y1, int x2, int y2, int ends, int shape, int len, int angle,
                                int format, int kind, int value, int textPos) {
  freedims::PaintDimension(d, x1, y1, x2, y2, ends, shape, len, angle, format, kind, value, textPos, 0);
}
inline void PaintDimension(int d, int x1, int y1, int x2, int y2, int ends, int shape, int len, int angle, int format,
                           int kind, int value, int textPos, int textFlag) {
  freedims::PaintDimension(d, x1, y1, x2, y2, ends, shape, len, angle, format, kind, value, textPos, textFlag);
}

}  // namespace freeghost
