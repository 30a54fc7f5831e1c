#pragma once
// Undo snapshot files korval.NNN in the undo work folder: a text copy of a
// block rectangle (parts, orientation and offset codes of the five levels,
// block text), of elements and of the groups of one surface, written when a
// snapshot record is pushed and read back when it is replayed.
#include <QString>
#include <cstdint>
#include <string>

#include "model/undo_store.h"

namespace undo {

// Snapshot kinds: what a file holds besides the block rectangle.
enum SnapshotKind : int {
  kSnapIndexes = 0,   // indexes of the selected elements
  kSnapRegionOnly = 1,
  kSnapSelected = 2,  // full lines of the selected and temporarily locked elements, groups
  kSnapAll = 3,       // full lines of every element, groups
  kSnapOrder = 5,     // full lines with state of every element, groups; no block section
};

// "korval." followed by the generation with at least three digits.
QString SnapshotFileName(int generation);
// The file in the undo work folder.
QString SnapshotPath(int generation);

// The file contents of a snapshot of surface (1..4), as they would be
// written now. The rectangle is limited to the grid.
std::string FormatUndoSnapshot(int surface, int kind, int firstElement, int firstColumn, int firstRow,
                               int lastColumn, int lastRow);

// Writes the file of the current SnapshotGeneration and raises
// HighestSnapshotGeneration to it. False when the surface is not 1..4, the
// kind unknown, or the file cannot be written (*error says why).
bool WriteUndoSnapshot(int surface, int kind, int firstElement, int firstColumn, int firstRow, int lastColumn,
                       int lastRow, QString* error = nullptr);

// Writes the file of an existing generation again from the model as it is
// now: a record whose change is still going on (typing) keeps its file
// current. False when the file cannot be written.
bool RewriteUndoSnapshot(int generation, int surface, int kind, int firstElement, const BlockRect& region);

struct SnapshotReadOptions {
  bool skipBlockRegion = false;     // the file's block section is a placeholder: leave the grid alone
  bool skipElementIndexes = false;  // modes 0, 1, 4: the index list is not part of the change
  bool keepPlaceholderCell = false; // mode 1: a cell 0, 0 rectangle with an index list is not cleared
  bool countAppended = false;    // mode 3 while redoing an appended-elements record
};

struct SnapshotReadResult {
  bool ok = false;
  bool fillRestored = false;  // a closed-region fill was written back (modes 3 and 5)
  QString error;
};

// Reads the file of generation into the model of surface in reading mode
// 0..5. The whole file is checked first; a damaged or missing file changes
// nothing and gives ok == false.
SnapshotReadResult ReadUndoSnapshot(int surface, int mode, int generation, const SnapshotReadOptions& options = {});
// The same from file contents (tests, and the reader above).
SnapshotReadResult ReadUndoSnapshotBytes(int surface, int mode, const std::string& bytes,
                                         const SnapshotReadOptions& options = {});

// Empties the rectangle (unlocked levels; block text always) on every open
// surface that shows the same drawing as surface.
void ClearBlockRegion(int surface, int firstColumn, int firstRow, int lastColumn, int lastRow);

// Snapshot ops (200 and above): the record takes SnapshotGeneration as its
// subject, the snapshot file is written (kind 0, 1, 2, 3 or 5), then
// UndoTop and SnapshotGeneration advance. region == nullptr: a Free Mode
// snapshot (the file carries the cell 0, 0 and replay leaves the block
// grid alone). False when refused or the file cannot be written; then the
// history is unchanged.
bool PushSnapshot(UndoOp op, int surface, int kind, int firstElement, const BlockRect* region,
                  int32_t groupId = kCurrentGroup);

// Ops 240 / 241 of a command on 10 or more selected elements: a kind-2
// snapshot of the surface's selection. Does not advance UndoGroupId.
bool PushUndo(int surface, UndoOp op);

}  // namespace undo
