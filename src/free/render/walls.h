#pragma once
// Walls: kind-2 elements with a wall type, drawn as a band of constant
// thickness around their axis, and the routine that hides the pieces of
// other outlines running inside a wall. The joining of a vertical wall to
// the horizontal walls it meets rewrites stored coordinates, so it is done
// when a sheet is read or a wall is committed (JoinWall), never while
// drawing.
#include "model/element_store.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace freerender {

// The wall `index` of surface 1..4 on its sheet window: outline with the
// pen in effect, then the inner bands of all the surface's walls.
void DrawWallElement(int surface, int index, int mode);
// Paints in `colour` (RGB) the piece of the device segment that lies
// between the side lines of each wall: devices 1..4 the sheet window of
// `surface`, 6 the printer, 7 the print preview.
void DrawWalls(int surface, int device, int x1, int y1, int x2, int y2, int32_t colour);
// 1 when segment L meets the boundary of the box of segment Q.
int SegmentCrossesBox(int qx1, int qy1, int qx2, int qy2, int lx1, int ly1, int lx2, int ly2);
void DrawThickWindowLine(int window, int x1, int y1, int x2, int y2, int32_t colour);
void DrawThickDeviceLine(int device, int x1, int y1, int x2, int y2, int32_t colour);
void DrawWindowLine(int window, int x1, int y1, int x2, int y2);

// Joins vertical wall `index` of `surface` to the horizontal walls whose
// ends it comes near; true when a coordinate changed. `count`: the element
// count to look up to (the store's when 0; a commit stores its count last).
bool JoinWall(int surface, int index, int count = 0);
// A horizontal wall `index` just committed: the vertical walls with an end
// near one of its ends join it (and whatever they meet then) now, as they
// would have at their next drawing; true when a coordinate changed.
bool JoinWallsToNewWall(int surface, int index, int count = 0);
// While a whole sheet is joined (at its reading, after an edit), the
// horizontal walls' ends are indexed so that each vertical wall looks only
// near its own ends: the caller walks every element before the first join,
// offering each to the index, which starts empty. Nothing but JoinWall may
// change the surface's walls in between.
void StartSheetWallJoins(int surface);
void OfferSheetWall(int index, const freedata::FreeDataElement& e);
void EndSheetWallJoins();

// After an edit: the vertical walls of rows 1 .. count - 1 of `surface`
// end as JoinWall over each of them in element order (as a sheet read
// joins them) would leave them, and each wall that changed is listed in
// `changed` with what it held before. When the walls were joined so
// before and the rows written since are known, only the vertical walls
// whose join can come out otherwise are joined: those written, and those
// whose ends, or the ends their join moves through, come near a
// horizontal wall written, through the spatial index; otherwise the
// whole sheet is.
void JoinSheetWalls(int surface, int count, std::vector<std::pair<int, freedata::FreeDataElement>>& changed);
// The walls of `surface` are to be joined whole at their next join (a
// sheet read joins them itself).
void ForgetSheetWallJoins(int surface);
// How many of those joins were made over the whole sheet so far.
uint64_t WholeSheetWallJoins();

// The walls of a surface are collected by the element pass as it walks:
// between Begin and End the band repaint walks that list instead of the
// store, and only the wall set by SetPassBandWall (the last one the pass
// draws; the list is complete when it is drawn) paints the bands.
void BeginWallPass(int surface);
// The element pass lists only the walls near the window (a band further
// off paints nothing): the wall lines a figure draws across walls then
// take, from the store, the walls the walk has come by, as a list of every
// wall would hold them.
void PassListsNearWallsOnly();
void AddPassWall(int index);
void SetPassBandWall(int index);
void EndWallPass();
// A live kind-2 element with a wall type.
bool IsLiveWall(const freedata::FreeDataElement& e);

}  // namespace freerender
