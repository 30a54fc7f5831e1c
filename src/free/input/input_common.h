#pragma once
// Helpers the Free Mode input files share: the view conversions, the
// mirror windows of the figure, the commit with 64-bit points and the
// settings read by the tool cases.
#include <cstdint>
#include <string>

#include "free/edit/edit_common.h"
#include "free/input/input_hooks.h"
#include "free/input/input_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

namespace freeinput {

constexpr int kBlockPitch = 1200;

inline Point64& P(int i) { return Free.FigurePoints[static_cast<size_t>(i)]; }
inline int& SourceSurface() { return Free.SurfaceOfInput; }
inline bool ReturnToSelect() { return app::Environment.KA[22] == 1; }

// Whether surface i shows the same drawing as surface s.
bool SameDrawing(int i, int s);
// The rubber band between Feedback's moving point and anchor, toggled in
// every window that shows the drawing of the source surface.
void ToggleBandEverywhere();
void ToggleBandIn(int s);
// The world point of a click, object-snapped when the snap is on.
Point64 SnappedWorld(int w, int x, int y);
// Commits with 64-bit coordinates; values outside 32 bits are refused.
bool Commit(int w, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p1, int64_t p2, int64_t p3,
            int64_t p4);
// An auxiliary element: committed in the auxiliary colour, layer 248.
bool CommitAux(int w, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p3);
// InputStep 0, and the selection tool again when the option says so.
void FinishFigure();
void ClearSelectionOf(int w);
void SetHint(const char* utf8);

int32_t Narrow(int64_t v);
int64_t Round(double v);

}  // namespace freeinput
