#pragma once
// What the move and drag ghosts call in subsystems built elsewhere: the
// arrowheads of the dimension painter and the paragraph text writer. The
// window side installs them at start-up; an empty entry draws nothing.
#include <functional>

namespace freeghost {

struct GhostHooks {
  // The arrowheads of a line (and, for the dimension kinds, its value):
  // device, x1, y1, x2, y2, arrow ends, shape code, arrow length, arrow
  // angle, format, dimension kind, value, text position, text flag.
  std::function<void(int, int, int, int, int, int, int, int, int, int, int, int, int, int)> PaintDimension;
  // Paragraph text `element` of slot `surface` written at window point
  // (x, y); mode 0 in the paper colour (erasing it), 1 in `colour`.
  std::function<void(int surface, int x, int y, int mode, int colour, int element)> DrawFreeText;
};

inline GhostHooks Hooks;

// The dimension painter without the text flag.
inline void PaintDimensionPlain(int d, int x1, int y1, int x2, int y2, int ends, int shape, int len, int angle,
                                int format, int kind, int value, int textPos) {
  if (Hooks.PaintDimension) Hooks.PaintDimension(d, x1, y1, x2, y2, ends, shape, len, angle, format, kind, value, textPos, 0);
}
inline void PaintDimension(int d, int x1, int y1, int x2, int y2, int ends, int shape, int len, int angle, int format,
                           int kind, int value, int textPos, int textFlag) {
  if (Hooks.PaintDimension) Hooks.PaintDimension(d, x1, y1, x2, y2, ends, shape, len, angle, format, kind, value, textPos, textFlag);
}

}  // namespace freeghost
