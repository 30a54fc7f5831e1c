#pragma once
// Calls from the geometry helpers into subsystems that register themselves
// at start-up. An empty hook means that subsystem is not part of this
// build; the helpers then leave the element as it is.
#include <functional>

namespace freegeom {

struct Hooks {
  // Text layout: the box of a paragraph element (kind 51) measured from its text.
  std::function<void(int surface, int element)> MeasureFreeText;
};

inline Hooks Hook;

}  // namespace freegeom
