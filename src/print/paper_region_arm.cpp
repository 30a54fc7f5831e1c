// Closed-region fills on paper (the printer and the print view): the
// traced area (outline and holes) filled with a colour, tiled with an
// image, or hatched; the outline itself is never inked.
#include "free/paint/bitmap_resample.h"
#include "free/render/hatching.h"
#include "free/render/render_state.h"
#include "free/render/target_paths.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "print/printer_arms.h"
#include "print/printer_pens.h"

#include <functional>

#include <QImage>

#include <algorithm>

namespace printrender {

namespace {

using freerender::detail::N;
constexpr int32_t kNoFill = 20000000;
constexpr int kImagePattern = 25;
// Beyond this many tiles the clipped tiles are laid as one pattern brush of
// the same scaled tile: the same pixels, without a freeze on a small tile.
constexpr int64_t kMaxClippedTiles = 20000;

// Floor division for tile numbers left of or above the tiling origin.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The region's path on the printer canvas: the outline and its holes.
void RegionPath(const Arm& a) {
  freerender::Render.ScreenX1 = N(a.X(a.e->X1));
  freerender::Render.ScreenY1 = N(a.Y(a.e->Y1));
  freerender::detail::TraceRegion(a);
}

// The region's path as a clip region (the path is used up).
gdi::Region RegionClip(const Arm& a) {
  a.c->BeginPath();
  RegionPath(a);
  a.c->CloseFigure();
  a.c->EndPath();
  return a.c->PathToRegion();
}

// Fills the region with the canvas's brush.
void FillRegionPath(const Arm& a) {
  freerender::BeginPathOnTarget(a.paths);
  RegionPath(a);
  freerender::FillPathOnTarget(a.paths);
}

// The image tiles of the region: each tile tw x th printer pixels from the
// origin (ox, oy), laid only where the region's clip box reaches.
void ClippedTiles(const Arm& a, const QImage& img, int64_t tw, int64_t th, int64_t ox, int64_t oy) {
  gdi::Canvas* c = a.c;
  const gdi::Region clip = RegionClip(a);
  const gdi::Rect box = clip.Box();
  if (box.right <= box.left || box.bottom <= box.top) return;
  const int64_t tx0 = FloorDiv(box.left - ox, tw), tx1 = FloorDiv(int64_t{box.right} - 1 - ox, tw);
  const int64_t ty0 = FloorDiv(box.top - oy, th), ty1 = FloorDiv(int64_t{box.bottom} - 1 - oy, th);
  c->SelectClipRgn(clip);
  if ((tx1 - tx0 + 1) * (ty1 - ty0 + 1) <= kMaxClippedTiles) {
    for (int64_t ty = ty0; ty <= ty1; ++ty)
      for (int64_t tx = tx0; tx <= tx1; ++tx) {
        const int64_t l = ox + tw * tx, t = oy + th * ty;
        c->StretchDraw(gdi::Rect{N(l), N(t), N(l + tw), N(t + th)}, img);
      }
  } else {
    QImage tile(static_cast<int>(tw), static_cast<int>(th), QImage::Format_RGB32);
    if (!tile.isNull()) {
      gdi::PrinterCanvas scaled(&tile);
      scaled.StretchDraw(gdi::Rect{0, 0, static_cast<int>(tw), static_cast<int>(th)}, img);
      scaled.End();
      c->SetBrushPattern(tile);
      c->SetBrushOrg(N(ox), N(oy));
      c->FillRect(box);
    }
  }
  c->ClearClip();
}

}  // namespace

void RegionPaperArm(Arm& a, const std::function<QImage(int slot)>& picture) {
  const freedata::FreeDataElement& e = *a.e;
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[static_cast<size_t>(a.s)];
  gdi::Canvas* c = a.c;
  // The pattern and the image words live in the records after the header;
  // a run cut short has none.
  auto word9 = [&](int k) { return a.index + k < count ? st.At(a.s, a.index + k).Color : 0; };
  const int32_t code = a.index + 1 < count ? st.At(a.s, a.index + 1).LineStyle : 0;
  const freerender::HatchFields h = freerender::DecodeHatchCode(code);
  const bool image = h.pattern == kImagePattern;

  if (e.LineStyle != kNoFill) {
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->SetPenColor(0xFFFFFF);
    c->SetBrushColor(static_cast<gdi::ColorRef>(e.LineStyle) & 0xFFFFFFu);
    if (!image) {
      FillRegionPath(a);
    } else {
      // A picture that cannot be had ends the element.
      const QImage img = picture(word9(1));
      if (img.isNull()) return c->SetBrushStyle(gdi::BrushStyle::Clear);
      // One image pixel covers 30 sheet units; the print view scales both
      // sides by its x factor.
      const bool printer = a.output == freerender::ArmOutput::Printer;
      const int64_t tw = printer ? a.LenX(int64_t{img.width()} * 30)
                                 : int64_t{img.width()} * a.ratio / 100 * 3 * a.factorX / 10000;
      const int64_t th = printer ? a.LenY(int64_t{img.height()} * 30)
                                 : int64_t{img.height()} * a.ratio / 100 * 3 * a.factorX / 10000;
      const int64_t ox = a.X(int64_t{e.X2} + word9(2)), oy = a.Y(int64_t{e.Y2} + word9(3));
      if (tw >= 1 && th >= 1) {
        // The printer takes the scaled brush when the settings ask for it;
        // the print view always does.
        QImage tile;
        if (!printer || app::Environment.KA[16] == 1) tile = freepaint::ResampleBitmap(img, N(tw), N(th));
        if (!tile.isNull()) {
          // One path fill with the scaled image as its brush.
          c->SetBrushPattern(tile);
          c->SetBrushOrg(N(ox), N(oy));
          FillRegionPath(a);
        } else if (printer) {
          // Clipped tiles, also when the scaling refuses the sizes.
          ClippedTiles(a, img, tw, th, ox, oy);
        }
      }
    }
  }
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  if (image) return;

  // The hatch, clipped to the region, over its box (widened on the printer).
  if (a.penColour) a.penColour(e.Color);
  freerender::Render.HatchPatternColor = e.Color;
  const gdi::Region clip = RegionClip(a);
  if (!clip.Empty()) {
    const int margin = a.output == freerender::ArmOutput::Printer ? 200 : 0;  // pixels, whatever the resolution
    HatchPattern(a, clip, code, e.LineStyle, N(a.X(e.X2)), N(a.Y(e.Y2)), N(a.X(e.Param1)), N(a.Y(e.Param2)), margin);
  }
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace printrender
