#include "free/feedback/handle_preview.h"

#include "block/sheet_pens.h"
#include "free/feedback/feedback_state.h"
#include "free/feedback/preview_arms.h"
#include "model/live_settings.h"
#include "parts/target_pens.h"

namespace freefeedback {

void PreviewCall::Put(int k, int64_t x, int64_t y) const { Fig(k) = {WorldX(surface, x), WorldY(surface, y)}; }
void PreviewCall::PutX(int k, int64_t x) const { Fig(k).x = WorldX(surface, x); }
void PreviewCall::PutY(int k, int64_t y) const { Fig(k).y = WorldY(surface, y); }

namespace {

void Preview(int surface, int x, int y, bool drawing) {
  if (surface < 1 || surface > 4) return;
  // The remembered point of a drag that has drawn nothing yet: nothing to erase.
  if (x == freeinput::kNoFeedback || y == freeinput::kNoFeedback) return;
  const freedata::Store& store = freedata::FreeDataStore;
  const int index = store.CurrentElement[static_cast<size_t>(surface)];
  if (!store.Allocated() || !store.ValidIndex(index)) return;
  const freedata::FreeDataElement& e = store.At(surface, index);
  if (e.Kind == 51) return;
  const int colour = block::SheetPens.SheetPenColorIndex, style = block::SheetPens.SheetPenStyleCode;
  const parts::OutputTarget target = parts::SurfaceTarget(surface);
  if (drawing) {
    // The colour command stores the feedback colour ready for the XOR pen.
    parts::SetTargetPenColorCode(app::Live.MovingColor, target);
    block::SetCanvasBrushStyle(7);
    parts::SetTargetPenStyle(0, target);
    // The shape routines dash their outlines by the recorded sheet style:
    // the preview is solid whatever was drawn last.
    block::SetSheetPenStyle(0);
    parts::SetSheetPenMode(1, surface);
  }
  if (drawing) NoteOutlineKeys();
  Fb.WorkX[1] = WinX(surface, Fig(1).x);
  Fb.WorkY[1] = WinY(surface, Fig(1).y);
  if (e.Kind <= 171) {
    Painter p(surface, drawing);
    const PreviewCall call{p, surface, index, e, freeinput::Free.DragMode, x, y};
    if (!PreviewShapes(call) && !PreviewChains(call)) PreviewCurves(call);
  }
  if (drawing) {
    block::SetSheetPenColor(colour);
    block::SetSheetPenStyle(style);
    block::SetCanvasBrushStyle(7);
    parts::SetSheetPenMode(0, surface);
  }
}

}  // namespace

void DrawHandleDragPreview(int surface, int x, int y) { Preview(surface, x, y, true); }
void EvaluateHandleDragPreview(int surface, int x, int y) { Preview(surface, x, y, false); }

}  // namespace freefeedback
