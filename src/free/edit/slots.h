#pragma once
// What an element that arrives in a window by a copy, a move between
// windows or a drop takes with it: its own text slot, image slot and table.
// Every operation counts what it needs first (the Free... functions) and
// refuses as a whole when the window has no room.
#include <string>

#include "model/element_store.h"
#include "model/table_indexes.h"

namespace freeedit {

constexpr int kImageSlots = 100;   // image slots 0 .. 99 of a window
constexpr int kLastTableIndex = tables::kLastTableIndex;

// Free slots of a window.
int FreeTextSlots(int s);
int FreeImageSlots(int s);
int FreeTableIndexes();

// Gives element `e` of surface s its own text slot holding `text`; false
// (nothing changed) when none is free.
bool TakeTextSlot(int s, freedata::FreeDataElement& e, const std::string& text);
// The text of a text element's slot in the given column (1 .. 4 a surface, 5 the paste buffer).
std::string SlotText(int column, int slot);

// Gives element `e` of surface s its own image slot naming `file`; false
// when none is free.
bool TakeImageSlot(int s, freedata::FreeDataElement& e, const std::string& file);
std::string SlotImage(int column, int slot);
// The highest image slot in use of a surface (0 when none).
void RecountImageSlots(int s);

// The same slot of another window, for a window showing the same drawing.
void CopyImageSlotToWindow(int a, int b, int c, int d);

// Gives a table element its own copy of the table arrays; false when no
// table index is left.
bool DuplicateTable(freedata::FreeDataElement& e);
// After the paste buffer was written (or left as it was): the tables it no
// longer shows are freed (tables::PasteBufferHolds).
void PasteBufferChanged();
// The paste buffer was filled with elements taken from sheet window s:
// it keeps s's drawing scale, which a paste into a window of another scale
// sizes it by. Any other s: what it holds was built at no drawing scale
// (a new table's outline, a picture, a part) and is never scaled.
void PasteBufferTakenFrom(int s);

// A table element's second corner from its table's edges: its right edge
// is its left edge plus the last column edge, its bottom likewise.
void FitTableFrame(freedata::FreeDataElement& e);

// Refusal messages of a copy or move that does not fit as a whole.
void ReportTextSlotLimit();
void ReportImageSlotLimit();
void ReportTableLimit();

}  // namespace freeedit
