// Images and linked files on the printer.
#include "free/render/bitmap_element.h"
#include "free/render/image_cutout.h"
#include "free/render/ole_paint.h"
#include "free/render/picture_fill.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "print/printer_arms.h"

#include <QImage>

namespace printrender {

using freerender::detail::N;

void ImagePrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  const sheets::SurfaceDocument& d = sheets::Doc(a.s);
  // The slot number comes from the file: only the slots the document holds.
  const int n = e.Param4;
  const bool old = e.Kind == 59;
  if (n < 0 || n > (old ? 9 : 99) || !d.ImageUsed[n]) return;
  // From the cache; a picture that cannot be read leaves its element out.
  const QImage img = freerender::LoadDocumentImage(old ? d.LogoName[n] : d.ImageName[n]);
  if (img.isNull()) return;
  const int w6 = e.Param3 < 100 ? e.Param3 + 100 : e.Param3;
  if (e.Param5 == 0 && w6 % 10 == 0 && w6 / 100 == 1) {
    // As stored: stretched with the colour of its bottom-left pixel left
    // out, the one transparent picture on paper.
    const gdi::Rect rc{N(a.X(e.X1)), N(a.Y(e.Y1)), N(a.X(e.X2)), N(a.Y(e.Y2))};
    a.c->StretchDraw(rc, img, gdi::AutoTransparentColor(img));
    return;
  }
  // Turned, recoloured or mirrored: opaque, through the routine every
  // device shares.
  freerender::Render.BitmapElementWindow = a.s;
  freerender::DrawBitmapElement(img, e.Param5, N((int64_t{f.X1} + f.X2) / 2), N((int64_t{f.Y1} + f.Y2) / 2), a.index,
                                6);
}

void OlePrinterArm(Arm& a) {
  const freedata::FreeDataElement& e = *a.e;
  const PrinterFrame& f = Frame;
  const sheets::SurfaceDocument& d = sheets::Doc(a.s);
  const int n = e.Param4;
  if (n < 1 || !d.OleUsed.InRange(n) || !d.OleUsed[n]) return;
  const int wd = N(a.LenX(e.X2) - a.LenX(e.X1)), ht = N(a.LenY(e.Y2) - a.LenY(e.Y1));
  freerender::PaintOleContainer(a.s, n, f.X1, f.Y1, wd, ht, 0);
  // A white frame over the box's border.
  gdi::Canvas* c = a.c;
  c->SetPenColor(0xFFFFFF);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenWidth(3);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->Rectangle(f.X1, f.Y1, N(int64_t{f.X1} + wd), N(int64_t{f.Y1} + ht));
  c->SetPenColor(0);
  c->SetPenWidth(1);
}


QImage PrinterPicture(int s, int n) {
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  return n < 0 || n > 99 || !d.ImageUsed[n] ? QImage() : freerender::LoadDocumentImage(d.ImageName[n]);
}

bool PictureFillPrinter(const Arm& a, freerender::PictureShape shape, bool outside) {
  const PrinterFrame& f = Frame;
  return freerender::DrawPictureFill(a, shape, *a.e, gdi::Rect{f.X1, f.Y1, f.X2, f.Y2}, outside,
                                     [s = a.s](int n) { return PrinterPicture(s, n); });
}

void RegionPrinterArm(Arm& a) {
  RegionPaperArm(a, [s = a.s](int n) { return PrinterPicture(s, n); });
}

}  // namespace printrender
