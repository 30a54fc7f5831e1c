#pragma once
// Settings of the door and window dialog of the architectural palette
// (owner: generators) that the element commit reads.
#include <cstdint>

namespace generators {

struct FittingSettings {
  int32_t WallColor = 0;  // colour of a wall of type 2
};

inline FittingSettings Fittings;

}  // namespace generators
