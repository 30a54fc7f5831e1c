#pragma once
// The arrow keys of a sheet window in Free Mode: a plain arrow moves the
// selection by one screen pixel, Shift or Alt with an arrow reshapes the
// single selected element at its far or near end. Everything from the
// first key-down to the release of a key is one arrow-key run, and one run
// is one undo step, whatever its key-downs did.
#include <cstdint>

namespace freearrange {

// The undo state of the run in progress: the records before the change are
// pushed by the key-down that first needs them, the records after it by the
// key-up (or by a key-down of the same run that needs another kind of
// record); all of them carry the run's undo group id.
struct ArrowKeyRun {
  bool Open = false;
  int Surface = 0;
  int32_t GroupId = 0;
  int Element = 0;        // the element whose copy before the run is recorded (0 none)
  int SnapshotKind = -1;  // the snapshot kind of the recorded selection (-1 none)
};
inline ArrowKeyRun Run;

// Direction 1 right (+x), 2 left (-x), 3 down (+y), 4 up (-y); the step is
// the surface's zoom divisor. Surfaces outside 1 .. 4 do nothing.
void NudgeSelection(int surface, int direction);
// Shift with an arrow: the right or bottom end of the single selection.
void NudgeSelectionFarEnd(int surface, int direction);
// Alt with an arrow: the left or top end.
void NudgeSelectionNearEnd(int surface, int direction);

// The release of any key: pushes the records after the change and ends the run.
void CloseArrowKeyRun();
// Registers the run with the operation keeper: a command that turns the
// keyboard elsewhere closes it, as the key's release would.
void RegisterArrowKeyRun();

// For the key commands: records what a key-down is about to change (the
// element, or the selection as a snapshot of that kind) unless the run has
// already; false when it cannot be recorded, and the key-down then changes
// nothing.
bool RecordArrowKeyChange(int surface, int element, int snapshotKind);
// The element the keys act on: the picked one while it is selected, else
// the one selected element (a chain at its first vertex); 0 none.
int ArrowKeyElement(int surface);

}  // namespace freearrange
