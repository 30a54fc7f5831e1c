#pragma once
// The ghost of one element dragged by its body: its outline where the drop
// would put it, in XOR on the sheet window under the mouse; the same call
// again removes it. Texts, which XOR cannot take off, work in phases (see
// Free.GhostPhase). Each call leaves the ghost's box, and for tables and
// closed-region fills the world offset from the press point to the mouse.
// The drop lands the element through the same offset
// (free/edit/move_offset.h, DragLandingAt).
#include <cstdint>
#include <string_view>

namespace freeghost {

// (x, y): the mouse in window pixels of sheet window `surface` (1 .. 4).
void DrawElementDragGhost(int surface, int x, int y);

// One character on sheet window `device` at window point (x, y): the cell
// of `width` x `height` world units shown at the window's zoom (the width
// halved for a double-byte character), bold and italic as given, turned by
// `angle` degrees about the cell centre, in the font of `fontCode` and the
// colour `colour`; the bytes are the lead byte and the character byte
// (a single-byte character when the lead byte is 0).
void DrawTextElementGhost(int device, int x, int y, int width, int height, bool bold, bool italic, int angle,
                          int fontCode, uint32_t colour, int leadByte, int charByte);

}  // namespace freeghost
