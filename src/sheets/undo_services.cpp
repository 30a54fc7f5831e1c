/*
 * Keeps a local copy of the overview's surface number, initially 1, which answers while no
 * OverviewSurface entry is set.
 */
#include "sheets/undo_services.h"

namespace undo {

namespace {
int rememberedOverviewSurface = 1;
}

int CurrentOverviewSurface() {
  return Services.OverviewSurface ? Services.OverviewSurface() : rememberedOverviewSurface;
}

void RememberOverviewSurface(int surface) {
  rememberedOverviewSurface = surface;
  if (Services.SetOverviewSurface) Services.SetOverviewSurface(surface);
}

}  // namespace undo
