#pragma once
// Calls from the geometry helpers into subsystems that register themselves
// at start-up. An empty hook means that subsystem is not part of this
// build; the helpers then leave the element as it is.
#include <functional>

namespace freegeom {

struct Hooks {
  // Text layout: the box of a paragraph element (kind 51) measured from its text.
  std::function<void(int surface, int element)> MeasureFreeText;
  // Screen renderer: one element drawn on the sheet window of its surface
  // (mode 1 normally); the appenders show what they add at once.
  std::function<void(int surface, int element, int mode, int flag)> DrawFreeElement;
  // Dimension painter: the arrowheads of a chain with rounded corners
  // (device, the two points of the end segment, end selector, shape word,
  // length, angle, and the painter's five further words).
  std::function<void(int device, int x1, int y1, int x2, int y2, int ends, int shape, int length, int angle,
                     int format, int kind, int value, int textPos, int textFlag)>
      PaintDimension;
};

inline Hooks Hook;

}  // namespace freegeom
