#pragma once
// Undo and Redo: one undo group of the shared history per step, replayed
// record by record, then the changed cells or sheets redrawn and the Undo
// and Redo controls set. Drawing goes through undo::Services
// (undo_services.h).
namespace undo {

// Takes back the newest undo group.
void UndoStep();
// Applies the next undone group again.
void RedoStep();

}  // namespace undo
