#pragma once
// The part of a selection drop that lands in another window than the one
// the selection was picked in: the elements are copied into the target,
// scaled to its drawing scale, and for a move deleted from the source.
#include "free/edit/move_offset.h"
#include "model/element_store.h"

namespace freeedit {

// Copies the selection of S into T with the offset and size factor of the
// drop; a move deletes it from S. Closed-region fills and OLE containers
// stay in S. Refuses as a whole when T has no room for it.
void TransferSelection(int S, int T, MoveLanding landing, bool copy);

// Deletes the selected elements of s with one undo record (their groups
// are taken apart first, as a delete does): the source side of a move into
// another window.
void DeleteSelectedElements(int s);

// The words of element `src` of the source as they land in the target.
void TransformIntoTarget(const freedata::FreeDataElement& src, freedata::FreeDataElement& copy, const MoveOffset& o);

}  // namespace freeedit
