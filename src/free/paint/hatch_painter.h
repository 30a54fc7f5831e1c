#pragma once
// The hatch pattern painter: rows of lines, grids, diagonals, bricks, dots
// and the other motifs drawn over a box on an output device, turned about
// the box centre, inside whatever clip region the caller selected.
#include <cstdint>

namespace gdi {
class Canvas;
}

namespace freepaint {

// The painter's own device codes (not OutputTarget, not a rotated-shape
// device): what it draws on and how it scales the spacing.
enum class HatchDevice : int {
  Sheet1 = 1,  // 1 .. 4: the sheet window of that work surface, window pixels
  Sheet4 = 4,
  Printer = 6,
  Preview = 7,
  Nothing = 9,        // and 22: draws nothing
  Metafile = 20,
  PatternSample = 21,  // the palette's "現在のパターン" image, never turned
  Nothing2 = 22,
};

// The canvas of the palette's current-pattern image (device 21); the
// palette sets it while it paints its sample.
inline gdi::Canvas* PatternSampleCanvas = nullptr;

// Fills the box (x1, y1)-(x2, y2), device coordinates, with pattern 1 .. 22
// or 24 at the given spacing (100 = one block), pen width and rotation
// (degrees). Only the part of the lattice that can reach the canvas's
// visible clip is drawn, in the same phase as the whole. Spacing, width and
// rotation are bounded first (1 .. 99, 1 .. 20, 0 .. 179). Other patterns
// and devices draw nothing. The four sheet windows' pen style is solid
// during the call and given back after it.
void PaintHatchPattern(int surface, int device, int pattern, int spacing, int width, int rotation, int x1, int y1,
                       int x2, int y2);

}  // namespace freepaint
