#include "free/render/picture_fill.h"

#include <cmath>

namespace freerender {

namespace {

int N32(int64_t v) { return static_cast<int>(ArmDevice::Clamp32(v)); }

}  // namespace

bool DrawPictureFill(const ArmDevice& d, PictureShape shape, const freedata::FreeDataElement& e, gdi::Rect box,
                     bool outside, const std::function<QImage(int slot)>& picture) {
  gdi::Canvas* c = d.c;
  if (!c) return false;
  // Whatever follows, a path the caller ended is used up here and no clip
  // is left behind.
  auto dropPath = [&] {
    if (c->PathOpen() || !c->CurrentPath().isEmpty()) c->AbortPath();
    c->ClearClip();
  };
  const double sx = (e.LineStyle / 100000) / 1000.0, sy = (e.Param5 / 100000) / 1000.0;
  // No scale: nothing drawn and no picture read.
  if (sx <= 0.0 || sy <= 0.0) {
    dropPath();
    return true;
  }
  const QImage img = picture ? picture(e.Param4) : QImage();
  if (img.isNull()) {
    dropPath();
    return false;
  }
  if (shape == PictureShape::Path) {
    box.left = N32(d.X(e.X1));
    box.top = N32(d.Y(e.Y1));
  }
  const int64_t ox = e.LineStyle % 100000, oy = e.Param5 % 100000;
  const int64_t L = int64_t{box.left} - d.LenX(ox), T = int64_t{box.top} - d.LenY(oy);
  const int64_t W = d.LenX(std::llrint(img.width() * 30 / sx)), H = d.LenY(std::llrint(img.height() * 30 / sy));
  const gdi::Rect place{N32(L), N32(T), N32(L + W), N32(T + H)};
  gdi::Region figure;
  switch (shape) {
    case PictureShape::Path: figure = c->PathToRegion(); break;
    case PictureShape::Rect: figure = gdi::Region::FromRect(box.left, box.top, box.right, box.bottom); break;
    case PictureShape::RoundRect:
      figure = gdi::Region::FromRoundRect(box.left, box.top, box.right, box.bottom, N32(d.LenX(e.Param1)),
                                          N32(d.LenY(e.Param2)));
      break;
    case PictureShape::Ellipse: figure = gdi::Region::FromEllipse(box.left, box.top, box.right, box.bottom); break;
  }
  if (c->PathOpen() || !c->CurrentPath().isEmpty()) c->AbortPath();
  const gdi::Region clip =
      outside ? gdi::Region::Combine(gdi::Region::FromRect(place.left, place.top, place.right, place.bottom), figure,
                                     gdi::RegionOp::Xor)
              : figure;
  c->SelectClipRgn(clip);
  c->StretchDraw(place, img);
  // The clip is removed, not set to a fixed box: a large page is wider.
  c->ClearClip();
  return true;
}

}  // namespace freerender
