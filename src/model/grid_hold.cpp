/*
 * Overrides the live grid kind while an operation holds it and puts the user's kind back after the
 * last release. The hook is called only when the shown kind really changed.
 */
#include "model/grid_hold.h"

#include <algorithm>

#include "model/live_settings.h"

namespace app {

namespace {

size_t At(GridHolder who) { return static_cast<size_t>(who); }
bool AnyHolds() { return std::any_of(GridHold.Holding.begin(), GridHold.Holding.end(), [](bool h) { return h; }); }

void Shown(int before) {
  if (Live.BlockSeparatorStyle != before && GridHoldHook.ShownKindChanged) GridHoldHook.ShownKindChanged();
}

}  // namespace

void HoldGrid(GridHolder who, int kind) {
  const int before = Live.BlockSeparatorStyle;
  // Must run before Holding is set: a second holder would otherwise save the first one's kind as
  // the user's choice.
  if (!AnyHolds()) GridHold.ChosenKind = Live.BlockSeparatorStyle;
  GridHold.Holding[At(who)] = true;
  GridHold.ShownKind[At(who)] = kind;
  Live.BlockSeparatorStyle = kind;
  Shown(before);
}

void ReleaseGrid(GridHolder who) {
  if (!GridHold.Holding[At(who)]) return;
  const int before = Live.BlockSeparatorStyle;
  GridHold.Holding[At(who)] = false;
  Live.BlockSeparatorStyle = GridHold.ChosenKind;
  // The last holder in enum order wins, not the latest to hold; with none left, ChosenKind stays.
  for (size_t k = 0; k < GridHold.Holding.size(); ++k)
    if (GridHold.Holding[k]) Live.BlockSeparatorStyle = GridHold.ShownKind[k];
  Shown(before);
}

int ChosenGridKind() { return AnyHolds() ? GridHold.ChosenKind : Live.BlockSeparatorStyle; }

void SetChosenGridKind(int kind) {
  if (AnyHolds()) GridHold.ChosenKind = kind;
  else Live.BlockSeparatorStyle = kind;
}

}  // namespace app
