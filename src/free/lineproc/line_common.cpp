#include "free/lineproc/line_common.h"

#include "block/sheet_pens.h"
#include "model/live_settings.h"
#include "model/surface_state.h"

namespace lineproc {

std::vector<int> SurfacesSharingFile(int s) {
  std::vector<int> out;
  for (int j = 1; j <= 4; ++j)
    if (sheets::ShowsSameDrawing(j, s)) out.push_back(j);
  return out;
}

bool CommandSurface(int s) { return s >= 1 && s <= 4 && freedata::FreeDataStore.Allocated(); }

SavedDrawingAttributes::SavedDrawingAttributes()
    : colour_(app::Live.CurrentColor),
      fill_(app::Live.FillColor),
      width_(app::Live.CurrentWidth),
      style_(block::SheetPens.SheetPenStyleCode),
      penColour_(block::SheetPens.SheetPenColorIndex) {}

SavedDrawingAttributes::~SavedDrawingAttributes() {
  app::Live.CurrentColor = colour_;
  app::Live.FillColor = fill_;
  app::Live.CurrentWidth = width_;
  block::SheetPens.SheetPenStyleCode = style_;
  block::SetSheetPenColor(penColour_);
}

void TakeAttributesOf(const freedata::FreeDataElement& e) {
  app::Live.CurrentColor = e.Color;
  app::Live.CurrentWidth = e.WidthIndex;
  // The element commit takes the line style from the sheet pen's style code.
  block::SheetPens.SheetPenStyleCode = e.LineStyle;
}

}  // namespace lineproc
