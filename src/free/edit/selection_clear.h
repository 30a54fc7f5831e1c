#pragma once

#include <QRegion>

// Clearing the selection of all four sheet windows, and the erase of one
// character's box before it is drawn again.
namespace freeedit {

// Deselects every element and group of every open window and redraws the
// elements that were selected; a surface above 4 does nothing.
void ClearSelection(int s);

// The same, but nothing is drawn on window `repainted` (its elements and
// groups are only deselected): for a caller that repaints that window whole
// at once, so that its picture is drawn once.
void ClearSelectionBeforeRepaint(int s, int repainted);

// The program's start: nothing is selected, picked or dragged (no sheet
// holds anything yet, so nothing is drawn).
void ForgetSelection();

// Paints the box of a single character, widened by a pixel, in the sheet
// background colour.
void EraseCharacterBox(int s, int element);
// The pixels EraseCharacterBox paints.
QRegion CharacterBox(int s, int element);

}  // namespace freeedit
