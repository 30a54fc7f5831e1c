#pragma once
// What the sheet windows ask of the parts box, which sits above them,
// installed when the program starts (app/window/window_hooks.cpp).
#include <functional>

namespace sheets {

struct PartsBoxHooks {
  // The part just chosen (PartsBox.CurrentPart) in the preview corner, its
  // page turned to and framed.
  std::function<void()> ShowSelectedPart;
  // The preview corner drawn again where it went stale.
  std::function<void()> DrawPartPreview;
  // The box shown on the page of the PAS (group A, page 6).
  std::function<void()> ShowPasPage;
  // Part making: the slot rearrangement ends, and the registered part is
  // shown on its page.
  std::function<void(bool eraseFrame)> EndRearrangement;
  std::function<void(int part)> ShowPartInBox;
};

inline PartsBoxHooks PartsBoxHook;

}  // namespace sheets
