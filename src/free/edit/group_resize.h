#pragma once
// The click that ends the drag of a selected group's corner mark: the group
// box, its nested groups and every selected member are scaled about the
// opposite corner so that the grabbed corner lands on the click.
namespace freeedit {

// x, y: the click in window pixels of s. Reads the anchor and the grabbed
// corner that the group ghost left in FigurePoints P5 and P6.
void ApplyGroupResize(int s, int x, int y);

}  // namespace freeedit
