#include "model/grid_hold.h"

#include <algorithm>

#include "model/live_settings.h"

namespace app {

namespace {

size_t At(GridHolder who) { return static_cast<size_t>(who); }
bool AnyHolds() { return std::any_of(GridHold.Holding.begin(), GridHold.Holding.end(), [](bool h) { return h; }); }

}  // namespace

void HoldGrid(GridHolder who, int kind) {
  if (!AnyHolds()) GridHold.ChosenKind = Live.BlockSeparatorStyle;
  GridHold.Holding[At(who)] = true;
  GridHold.ShownKind[At(who)] = kind;
  Live.BlockSeparatorStyle = kind;
}

void ReleaseGrid(GridHolder who) {
  if (!GridHold.Holding[At(who)]) return;
  GridHold.Holding[At(who)] = false;
  Live.BlockSeparatorStyle = GridHold.ChosenKind;
  for (size_t k = 0; k < GridHold.Holding.size(); ++k)
    if (GridHold.Holding[k]) Live.BlockSeparatorStyle = GridHold.ShownKind[k];
}

int ChosenGridKind() { return AnyHolds() ? GridHold.ChosenKind : Live.BlockSeparatorStyle; }

void SetChosenGridKind(int kind) {
  if (AnyHolds()) GridHold.ChosenKind = kind;
  else Live.BlockSeparatorStyle = kind;
}

}  // namespace app
