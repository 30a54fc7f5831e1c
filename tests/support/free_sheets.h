#pragma once
// The start of the Free Mode window tests: surfaces 1 and 2 hold an open,
// empty drawing "plan.kv2" at scale 1/1, zoom divisor 10 and the origin at
// the sheet's corner; Free Mode is on with the select tool and nothing
// entered.
#include <cstddef>

#include "free/input/input_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"

namespace screentest {

inline void OpenEmptyFreeModeSheets() {
  for (int s = 1; s <= 2; ++s) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).FileName = "plan.kv2";
    sheets::Doc(s).ScaleNumerator = sheets::Doc(s).ScaleDenominator = 1;
    sheets::View(s).ZoomDivisor = 10;
    sheets::View(s).OriginX = sheets::View(s).OriginY = 0;
    freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
  }
  freeinput::FreeModeFlag = 1;
  freeinput::FreeToolCode = 0;
  freeinput::Free = freeinput::FreeModeState{};
  freeinput::Input = freeinput::InputState{};
}

}  // namespace screentest
