#pragma once
// Calls from the screen renderer into subsystems that draw parts of some
// element kinds and register themselves at start-up: paragraph texts (text
// layout), tables (table rendering), arrowheads and dimension values, hatch
// patterns and bitmap elements (dimensions, hatching and paint; preview
// renderer). An empty hook means that subsystem is not in this build: the
// arm then draws nothing of that part (its outline and handle marks still
// appear) and nothing stands in for it.
#include <QImage>

#include <functional>

namespace freerender {

struct RenderHooks {
  // The paragraph text of kind-51 element `element` on the sheet window of
  // `surface`; mode 0 draws it in the background colour.
  // Cells, fills, borders and texts of the table element, and the headers
  // and selection of the table being edited.
  std::function<void(int element, int surface)> RedrawTableWithSelection;
  // Arrowheads (line form) and dimension values (dimension form) on a
  // device: (device, x1, y1, x2, y2, a, b, c, d, mode, flag, p12, p13, p14).
  // Hatch pattern `pattern` into the rectangle inside the selected clip.
  // The loaded image of a bitmap element (kind 59 or 99) on a device,
  // turned, recoloured and mirrored; (centreX, centreY) is the centre of
  // its box on the device.
  // The image scaled to the size given by area averaging; a null image
  // when it refuses (sizes below 2, or a reduction of more than 100 times).
  // The part (x0, y0, partWidth, partHeight) of that scaled image, the same
  // pixels; a null image when refused.
  // The sheet window's linked-file container `slot` (1..5) placed over a box
  // (window pixels) and shown, or hidden.
  std::function<void(int surface, int slot, int x, int y, int width, int height, bool visible)> PlaceOleContainer;
};

inline RenderHooks Hook;

}  // namespace freerender
