#pragma once
// A closed figure painted with a picture: the picture of the element is
// stretched once to the size and place its words store and clipped to the
// inside of the figure, or to the part of the picture's rectangle outside
// it. One routine for the sheet windows, the printer and the print view;
// each passes its device (lengths in its pixels) and its picture source.
#include "free/render/arm_device.h"
#include "model/element_store.h"
#include "platform/canvas.h"

#include <QImage>

#include <functional>

namespace freerender {

// Shapes the picture is clipped against.
enum class PictureShape : int {
  Path = 0,        // the closed path the caller just ended on the canvas
  Rect = 3,        // the box
  RoundRect = 4,   // the box with the corner ellipse of words 4 and 5
  Ellipse = 10,    // the ellipse inscribed in the box
};

// Word 7 names the picture (read through `picture`, which returns a null
// image when there is none), words 8 and 10 its scale (x 1000, above five
// digits) and its offset (sheet units) up and left of the figure's
// corner; one picture pixel covers 30 sheet units at scale 1. `box` is the
// figure in device pixels; with the path shape only its corner is used and
// it is the element's own (x1, y1). The path is used up and the clip
// removed on every exit. False when the element's picture cannot be had
// (no picture, a slot out of range): the caller ends the element there.
bool DrawPictureFill(const ArmDevice& d, PictureShape shape, const freedata::FreeDataElement& e, gdi::Rect box,
                     bool outside, const std::function<QImage(int slot)>& picture);

}  // namespace freerender
