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
  std::function<void(int surface, int mode, int flag, int element)> DrawFreeTextElement;
  // Cells, fills, borders and texts of the table element, and the headers
  // and selection of the table being edited.
  std::function<void(int element, int surface)> RedrawTableWithSelection;
  // Arrowheads (line form) and dimension values (dimension form) on a
  // device: (device, x1, y1, x2, y2, a, b, c, d, mode, flag, p12, p13, p14).
  std::function<void(int device, int x1, int y1, int x2, int y2, int a, int b, int c, int d, int mode, int flag,
                     int p12, int p13, int p14)>
      PaintDimension;
  // Hatch pattern `pattern` into the rectangle inside the selected clip.
  std::function<void(int window, int device, int pattern, int spacing, int width, int rotation, int left, int top,
                     int right, int bottom)>
      PaintHatchPattern;
  // The loaded image of a bitmap element (kind 59 or 99) on a device,
  // turned, recoloured and mirrored; (centreX, centreY) is the centre of
  // its box on the device.
  std::function<void(const QImage& bitmap, int angle, int centreX, int centreY, int element, int device)>
      DrawBitmapElement;
  // The image scaled to the size given by area averaging; a null image
  // when it refuses (sizes below 2, or a reduction of more than 100 times).
  std::function<QImage(const QImage& source, int width, int height)> ResampleBitmap;
  // The part (x0, y0, partWidth, partHeight) of that scaled image, the same
  // pixels; a null image when refused.
  std::function<QImage(const QImage& source, int width, int height, int x0, int y0, int partWidth, int partHeight)>
      ResampleBitmapPart;
  // The sheet window's linked-file container `slot` (1..5) placed over a box
  // (window pixels) and shown, or hidden.
  std::function<void(int surface, int slot, int x, int y, int width, int height, bool visible)> PlaceOleContainer;
};

inline RenderHooks Hook;

}  // namespace freerender
