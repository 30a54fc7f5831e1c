#pragma once
// The window picture moved by a middle-button pan, shared with the drag of
// a bitmap element (the element renderer reads PanQuadrant while a bitmap
// element is dragged).
#include <QImage>

namespace sheets {

struct PanState {
  QImage PanBitmap;
  bool PanActive = false;
  int PanGrabDX = 0, PanGrabDY = 0;
  int PanLeft = 0, PanTop = 0, PanRight = 0, PanBottom = 0;
  int PanWidth = 0, PanHeight = 0;
  int PanQuadrant = 0;
  // An image element is dragged by its body: the hit test loads the bitmap
  // and sets the grab offset, its top-left corner and size (pixels) above.
  bool ImageDragActive = false;
};

inline PanState Pan;

}  // namespace sheets
