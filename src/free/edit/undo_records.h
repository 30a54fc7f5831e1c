#pragma once
// The undo records the editing operations write, on the project's undo
// store. Every operation counts its records and reserves them once before
// it changes anything (undo::ReserveUndo); the helpers below then push.
#include "model/element_store.h"
#include "model/undo_store.h"

namespace freeedit {

// A change of the whole surface that also appends rows (a wall put first,
// a copy that reorders): the full element list before (240), and after it
// the appended rows from firstAppended on (231) and the full list (241).
// Three records; undo takes the surface back to its rows and its count.
void RecordWholeSurfaceBefore(int s);
void RecordWholeSurfaceAfter(int s, int firstAppended);
constexpr int kWholeSurfaceRecords = 3;

// The element as it is now, with state byte 0 (ops 1 and 3 keep no selection).
bool PushUnselected(undo::UndoOp op, int s, int element);

}  // namespace freeedit
