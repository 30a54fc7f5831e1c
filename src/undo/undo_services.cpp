#include "sheets/undo_services.h"
#include "sheets/surface_state.h"

namespace undo {

int CurrentOverviewSurface() { return sheets::Ctl.OverviewSurface; }

void RememberOverviewSurface(int surface) { sheets::Ctl.OverviewSurface = surface; }

}  // namespace undo
