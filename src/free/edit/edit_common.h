#pragma once
// Small helpers the editing operations share: the store of a surface, the
// view conversions, the renderer call, the pen save and the settings they
// read.
#include <cmath>
#include <cstdint>

#include "model/command_state.h"
#include "model/live_settings.h"
#include "block/sheet_pens.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "free/geometry/snap_state.h"
#include "free/render/element_render.h"

namespace freeedit {

inline freedata::Store& St() { return freedata::FreeDataStore; }
inline freedata::FreeDataElement& El(int s, int i) { return freedata::FreeDataStore.At(s, i); }
inline int& Count(int s) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
inline int& Current(int s) { return freedata::FreeDataStore.CurrentElement[static_cast<size_t>(s)]; }
// The row past the counted ones that work copies may use without passing
// the store's last row.
inline int SpareRow() { return freedata::FreeDataStore.MaxFreeData; }

inline bool WorkSurface(int s) { return s >= 1 && s <= 4; }

// Whether k more elements fit on surface s: elements take the rows 1 ..
// MaxFreeData - 1; row MaxFreeData is the spare row of the store.
inline bool RoomFor(int s, int64_t k) {
  return freedata::FreeDataStore.Allocated() && Count(s) + k <= freedata::FreeDataStore.MaxFreeData;
}

// Window pixels of world values and back, through the view origin
// (division truncating toward zero, in 64 bits).
inline int64_t WinX(int s, int64_t world) {
  const sheets::SheetView& v = sheets::View(s);
  return (world - v.OriginX) / (v.ZoomDivisor > 0 ? v.ZoomDivisor : 1);
}
inline int64_t WinY(int s, int64_t world) {
  const sheets::SheetView& v = sheets::View(s);
  return (world - v.OriginY) / (v.ZoomDivisor > 0 ? v.ZoomDivisor : 1);
}
inline int64_t WorldX(int s, int64_t px) { return px * sheets::View(s).ZoomDivisor + sheets::View(s).OriginX; }
inline int64_t WorldY(int s, int64_t px) { return px * sheets::View(s).ZoomDivisor + sheets::View(s).OriginY; }
inline int Zoom(int s) { return sheets::View(s).ZoomDivisor > 0 ? sheets::View(s).ZoomDivisor : 1; }

// The index just past the run of a closed-region fill whose head is at
// `head`: its length from the head's word 10, bounded by the count and by
// the kinds of a run's records.
int FillRunEnd(int s, int head);

// Rounds halves to even (the default rounding mode).
inline int64_t Nearest(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

inline void Draw(int s, int e, int mode, int flag) {
  freerender::DrawFreeElement(s, e, mode, flag);
}

// Snap settings: grid snap (the grid-point mode) and object snap (the
// end point, intersection, centre point, on-line and N-division modes).
inline bool GridSnapOn() { return freegeom::Snap.GridSnapOn != 0; }
inline bool ObjectSnapOn() { return freegeom::Snap.ObjectSnapOn != 0; }

// A copy mode is on: the copy command, the continuous copy or the multiple copy.
inline bool CopyModeOn() {
  return app::Commands.CopyMode != 0 || app::Commands.RepeatCopyMode != 0 || app::Commands.MultiCopyFlag != 0;
}
inline bool ContinuousCopyOn() { return app::Commands.RepeatCopyMode != 0 || app::Commands.MultiCopyFlag != 0; }

// Keeps the recorded pen colour and style of the sheet windows and puts
// them back, with a clear brush, when it goes.
class SavedSheetPen {
 public:
  SavedSheetPen() : colour_(block::SheetPens.SheetPenColorIndex), style_(block::SheetPens.SheetPenStyleCode) {}
  ~SavedSheetPen() { Restore(); }
  void Restore() {
    block::SetSheetPenColor(colour_);
    block::SetSheetPenStyle(style_);
    block::SetCanvasBrushStyle(7);
  }
  SavedSheetPen(const SavedSheetPen&) = delete;
  SavedSheetPen& operator=(const SavedSheetPen&) = delete;

 private:
  int colour_, style_;
};

// The overview shows surface s: redraws it when it showed another, then
// paints the element when the window is shown.
void OverviewAdd(int s, int element);
void OverviewFollow(int s);

}  // namespace freeedit
