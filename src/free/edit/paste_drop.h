#pragma once
// The drop of the paste buffer (slot 6, rows 1 .. PasteCount) at a click:
// every buffer element is placed where the ghost stood, scaled to the
// window's drawing scale, with its own texts, images and tables; dropped
// parts and fittings turn to the line they snapped to; one undo step.
namespace freeedit {

// x, y: the click in window pixels of surface s, already snapped.
void DropPasteBuffer(int s, int x, int y);

// The free placement of a part picked in the parts box is over, dropped or
// given up: the placement's flag and the parts library's, under which the
// part's masked bodies paint their white masks, both go off, so that parts
// drawn afterwards (block cells, Block To Free, printing) paint no mask.
void EndFreePlacement();

// The size factor of the buffer on surface s: the buffer's drawing scale
// divided by the window's, or `previous` when a scale is missing.
double PasteSizeFactor(int s, double previous);

}  // namespace freeedit
