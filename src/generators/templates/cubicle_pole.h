#pragma once
// Two ready-made figures placed with the mouse: the front outline of a
// cubicle of 1 to 10 panels and a high-voltage service pole. Each is built
// as temporary selected elements, copied into the paste buffer (and as a
// metafile onto the clipboard), removed again, and the paste buffer then
// follows the mouse until a left click drops it.
#include <cstdint>
#include <vector>

#include "model/element_store.h"
#include "model/generator_state.h"

namespace generators {


// The figures' elements in their own coordinates (y downwards), in the
// order they are stored: every element selected (state 1), black, solid,
// layer 1, width 4 unless the figure says otherwise.
std::vector<freedata::FreeDataElement> CubicleOutlineElements(int panels);
std::vector<freedata::FreeDataElement> ServicePoleElements();

// The commands; false (nothing placed) when the sheet has no room for the
// figure, with a message, or the panel count is not 1..10.
bool MakeCubicleOutline(int panels);
bool MakeServicePole();

}  // namespace generators
