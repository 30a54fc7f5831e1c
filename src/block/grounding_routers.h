#pragma once
// The equipment grounding routers that the rating panel of a placed symbol
// calls while the automatic grounding wires are on. The grounding
// generator installs them; until then each member is empty and the panel
// writes its ratings without a wire.
#include <array>
#include <functional>

namespace generators {

using CellRouter = std::function<void(int surface, int column, int row)>;

struct GroundingRouterHooks {
  CellRouter GroundCtCircleSymbol, GroundCtWindingSymbol;
  CellRouter GroundVtCircleSymbol, GroundVtWindingSymbol, GroundGvt;
  std::function<void(int surface, int column, int row, int level)> GroundCapacitor;
  CellRouter GroundReactor;
  CellRouter GroundSwitchingDevice, GroundVacuumSwitch, GroundFusedSwitch;
  std::function<void(int surface, int column, int row, int compact)> GroundZctSet;
  CellRouter GroundVct, GroundVctWithMeter, GroundVctVariant;
  CellRouter GroundThreePhaseTransformer, GroundSinglePhaseTransformer;
};
inline GroundingRouterHooks GroundingRouters;

// Read by the transformer and switching-device routers; callers set them
// right before the call. GroundingLegendDrawn: the earth terminal legend is
// on that surface (1..4); cleared when its grounding is erased.
struct GroundingRouterState {
  int GroundingRouterVariant = 0;
  bool PanelLgrQuery = false, PanelLgrRight = false;
  std::array<bool, 5> GroundingLegendDrawn{};
};
inline GroundingRouterState Grounding;

// Calls a router when it is installed.
template <class F, class... A>
void Route(const F& router, A... args) {
  if (router) router(args...);
}

}  // namespace generators
