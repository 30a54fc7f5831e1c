#pragma once
// The Free Mode input, selection, drag and move state that the sheet
// windows, the sheet controller, Block Mode and the main window's commands
// read and write: whether a sheet click goes to Free Mode input or to Block
// Mode, the current drawing tool, and the state of the running operation.
// The Free Mode subsystems own the behaviour behind these values.
#include <array>
#include <cstdint>

namespace freeinput {

inline uint8_t FreeModeFlag = 0;  // 1 Free Mode, 0 Block Mode
inline int FreeToolCode = 0;      // 0 the selection tool
inline int SavedFreeTool = 0;     // the tool a Block Mode tool took over from, restored when it ends

// The move vector of the Free Mode move and copy: a from-point and a
// to-point in sheet units (the from-point also as a 64-bit pair), two
// further offsets, and the source and target surfaces.
struct MoveVectorState {
  int FromX = 0, FromY = 0;
  int64_t From64X = 0, From64Y = 0;
  int ToX = 0, ToY = 0;
  int OffsetX = 0, OffsetY = 0;
  int SourceSurface = 1, TargetSurface = 1;
};

struct FreeModeState {
  // Figure input.
  bool ElementEdit = false;    // an element is picked for editing
  int InputStep = 0;           // 0 when no figure is being entered
  std::array<int, 4> Feedback{};  // start and end point of the construction rubber band
  int LineToolVariant = 0;     // 0 plain line
  int TextEntryOpen = 0;       // an in-place text entry is open
  bool ParagraphText = false;  // tool 51 runs in paragraph mode
  bool DimensionTool = false;
  bool PasteDrag = false;          // the paste buffer follows the mouse
  bool PartPlacementPending = false, PartPlacementDrag = false;  // a part picked for Free Mode placement
  int SurfaceOfInput = 1;          // surface where the figure being entered was started

  // Selection and hit test.
  int SelectionState = 0;  // 0 none, 1 window selection started, 2 selected, 3 moving
  bool WindowSelectDrag = false;
  bool SelectionStepPending = false;
  int SelectedCount = 0;
  int64_t SelX1 = 0, SelY1 = 0, SelX2 = 0, SelY2 = 0;  // selection rectangle, sheet units
  bool ElementDrag = false;
  int DragMode = 0;  // 1 the body is dragged; above 1 a handle; 7 and 8 numeric entry

  // Move and drag feedback.
  bool GhostErased = false;  // the next ghost is drawn without erasing first
  int LastGhostX = 100000, LastGhostY = 100000;

  // Move, copy and paste.
  MoveVectorState MoveVector;
  int RepeatPasteCounter = 0;
  std::array<int, 2> PasteCounters{};
  double PasteSizeFactor = 1.0;

  // Dash kind of the rotated-shape primitives (0 solid).
  int CurrentDashKind = 0;

  // Snapping (the snap mode and flags are app::Commands').
  bool SnapFound = false;

  // Arrow-key nudges: the key release turns a pending nudge into one undo entry.
  bool EndNudgePending = false;
  bool NudgePending = false;
  int NudgeUndoKind = 0;  // 1 one element, 3 several elements

  // Modifier flags of the last mouse move.
  bool ShiftCtrlHeld = false, ShiftHeld = false, AltHeld = false;
};

inline FreeModeState Free;

}  // namespace freeinput
