/*
 * The number lives in the sheet controller's state, so no copy exists here.
 */
#include "undo/undo_services.h"
#include "model/surface_state.h"

namespace undo {

int CurrentOverviewSurface() { return sheets::Ctl.OverviewSurface; }

void RememberOverviewSurface(int surface) { sheets::Ctl.OverviewSurface = surface; }

}  // namespace undo
