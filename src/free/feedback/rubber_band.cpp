#include "free/dims/dimension_band.h"
#include "free/feedback/rubber_band.h"

#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "free/feedback/dimension_args.h"
#include "free/feedback/feedback_state.h"
#include "free/feedback/rubber_band_arms.h"
#include "model/free_mode_state.h"
#include "parts/target_pens.h"

namespace freefeedback {
namespace {

void Band(int surface, int mouseX, int mouseY, int anchorX, int anchorY, bool drawing) {
  if (surface < 1 || surface > 4) return;
  const freeinput::FreeModeState& f = freeinput::Free;
  const int tool = freeinput::FreeToolCode;
  // Shift puts the pointer on the diagonal through the anchor, except for
  // the tools that give Shift a meaning of their own.
  int64_t my = mouseY;
  if (ShiftDown() && tool != 2 && tool != 7 && tool != 113 && tool != 157)
    my = static_cast<int64_t>(anchorY) + (static_cast<int64_t>(mouseX) - anchorX);
  if (f.DimensionTool) {
    if (drawing) freedims::DrawDimensionRubberBand(surface, mouseX, I32(my), anchorX, anchorY);
    return;
  }
  const int colour = block::SheetPens.SheetPenColorIndex, style = block::SheetPens.SheetPenStyleCode;
  Fb.WorkX[1] = WinX(surface, anchorX);
  Fb.WorkY[1] = WinY(surface, anchorY);
  Fb.WorkX[2] = WinX(surface, mouseX);
  Fb.WorkY[2] = WinY(surface, my);
  // The band is always one solid pixel wide, whatever the last drawing left
  // on the canvas, so that the erase draws with the pen of the draw.
  gdi::Canvas* canvas = drawing ? block::SheetCanvas(surface) : nullptr;
  const int width = canvas ? canvas->GetPen().width : 1;
  if (drawing) {
    NoteOutlineKeys();
    block::SetSheetPenColor(7);
    parts::SetSheetPenMode(1, surface);
    block::SetSheetPenStyle(0);
    if (canvas) canvas->SetPenWidth(1);
  }
  if (tool >= 0 && tool <= 171) {
    Painter p(surface, drawing);
    const BandCall call{p, surface, tool, mouseX, my, anchorX, anchorY};
    if (!BandSimpleShapes(call) && !BandPointLists(call)) BandArcs(call);
  }
  if (drawing) {
    block::SetSheetPenColor(colour);
    block::SetSheetPenStyle(style);
    block::SetCanvasBrushStyle(7);
    parts::SetSheetPenMode(0, surface);
    if (canvas) canvas->SetPenWidth(width);
  }
}

}  // namespace

void DrawConstructionRubberBand(int surface, int mouseX, int mouseY, int anchorX, int anchorY) {
  Band(surface, mouseX, mouseY, anchorX, anchorY, true);
}

void EvaluateConstructionRubberBand(int surface, int mouseX, int mouseY, int anchorX, int anchorY) {
  Band(surface, mouseX, mouseY, anchorX, anchorY, false);
}

}  // namespace freefeedback
