/*
 * Gives line commands the steps around adding and changing elements: finding the surfaces that
 * show one drawing, borrowing the live drawing settings, and committing inside an open undo step.
 * A command keeps a SavedDrawingAttributes alive while TakeAttributesOf overwrites the settings,
 * then commits with CommitInStep. RestyleLastCommitted has to follow its commit directly, because
 * it works on the last element in the store and the newest undo record.
 */
#include "free/lineproc/line_common.h"

#include "block/sheet_pens.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_commit.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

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

bool CommitInStep(int s, int kind, int x1, int y1, int x2, int y2, int w4, int w5, int w6, int w7) {
  // The group number is put back whether or not the element was added, so the next commit joins
  // the same step.
  const int group = undo::UndoStore.UndoGroupId;
  const bool added = freeedit::CommitFreeElement(s, kind, x1, y1, x2, y2, w4, w5, w6, w7);
  undo::UndoStore.UndoGroupId = group;
  return added;
}

void RestyleLastCommitted(int s, const freedata::FreeDataElement& like, bool wholeLook, bool endWords) {
  // Count is one more than the last index, and indices start at 1; a count of 1 means there is no
  // element to restyle.
  const int n = freeedit::Count(s) - 1;
  if (n < 1) return;
  freedata::FreeDataElement& e = freeedit::El(s, n);
  e.LineStyle = like.LineStyle;
  if (wholeLook) {
    e.Color = like.Color;
    e.WidthIndex = like.WidthIndex;
    e.Layer = like.Layer;
  }
  if (endWords) {
    e.Param1 = like.Param1;
    e.Param2 = like.Param2;
    e.Param3 = like.Param3;
    e.Param4 = like.Param4;
  }
  undo::History& h = undo::UndoStore;
  // The copy is changed only if the newest record is the adding of this very element. Its State is
  // carried over, since the assignment replaces the whole copy.
  const int t = h.UndoTop - 1;
  if (t >= 1 && h.Record(t).Op == undo::OpElementAdded && static_cast<int>(h.Record(t).Subject) == n) {
    const int8_t state = undo::UndoCopy(t).State;
    undo::UndoCopy(t) = e;
    undo::UndoCopy(t).State = state;
  }
}

void FollowInOverview() {
  if (sheets::Ctl.OverviewShown && freeedit::Hooks.RedrawOverview) freeedit::Hooks.RedrawOverview();
}

}  // namespace lineproc
