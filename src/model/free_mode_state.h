#pragma once
// The Free Mode input, selection, drag and move state that the sheet
// windows, the sheet controller, Block Mode and the main window's commands
// read and write: whether a sheet click goes to Free Mode input or to Block
// Mode, the current drawing tool, and the state of the running operation.
// The Free Mode subsystems own the behaviour behind these values.
#include <array>
#include <cstdint>

namespace freeinput {

// A point of 64-bit coordinates (world units or window pixels, as named).
struct Point64 {
  int64_t x = 0, y = 0;
};

// The one "no feedback on the screen" value of the feedback points: the
// rubber band's, the handle preview's and the ghosts' remembered points
// start at it and are set back to it when their feedback is taken off.
constexpr int kNoFeedback = 100000000;

// A box kept as min x, max x, min y, max y; empty is (100000000, 0, 100000000, 0).
struct MeasureBox {
  int32_t MinX = 100000000, MaxX = 0, MinY = 100000000, MaxY = 0;
  void Clear() { *this = MeasureBox{}; }
};

inline uint8_t FreeModeFlag = 0;  // 1 Free Mode, 0 Block Mode
inline int FreeToolCode = 0;      // 0 the selection tool
inline int SavedFreeTool = 0;     // the tool a Block Mode tool took over from, restored when it ends

// The move vector of the Free Mode move and copy: a from-point and a
// to-point in sheet units, two
// further offsets, and the source and target surfaces.
struct MoveVectorState {
  int FromX = 0, FromY = 0;
  int ToX = 0, ToY = 0;
  int OffsetX = 0, OffsetY = 0;
  int SourceSurface = 1, TargetSurface = 1;
};

struct FreeModeState {
  // Figure input.
  bool ElementEdit = false;    // an element is picked for editing
  int InputStep = 0;           // 0 when no figure is being entered
  std::array<int, 4> Feedback{};  // start and end point of the construction rubber band
  int TextEntryOpen = 0;       // an in-place text entry is open
  bool MultiLineText = false;  // tool 50 was chosen as "文字（マルチ行）"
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
  // Set while the envelope command runs: deleting a single selected element
  // then skips the extra draw it otherwise makes before erasing it.
  bool EnvelopeRunning = false;
  // FigurePoints P1 .. P6 ([0] unused), world units: the points of the
  // figure being entered or edited; P1 and P2 are also the corners of a
  // window selection, P5 and P6 the anchor and grabbed corner of a group resize.
  std::array<Point64, 7> FigurePoints{};
  MeasureBox WindowSelectRect;  // the last window selection, normalised
  uint8_t EdgeHit = 0;          // the hit test found the element on its line (1) or inside (0)
  bool ElementDrag = false;
  int DragMode = 0;  // 1 the body is dragged; above 1 a handle; 7 and 8 numeric entry

  // Move and drag feedback.
  bool GhostErased = false;  // the next ghost is drawn without erasing first
  // Set by the full repaint of a sheet window ([1] .. [4]), which wipes the
  // ghost drawn there; the next mouse move over that window draws its ghost
  // without erasing first, and clears it. (This per-window flag is the one
  // record of "the sheet was repainted under the ghost": the ghost routines
  // never see a wiped ghost, so they always draw in XOR.)
  std::array<bool, 7> RepaintedUnderGhost{};
  int LastGhostX = kNoFeedback, LastGhostY = kNoFeedback;
  // GhostPoints A .. D: window pixels of the last ghost or handle preview drawn.
  std::array<Point64, 4> GhostPoints{};
  // Left by the move ghost for the drop: the world distance grid snapping
  // shifted its reference point, and the axis of a Shift or Alt move (0
  // horizontal, 1 left side, 2 vertical, 3 top side).
  int32_t GridSnapCorrectionX = 0, GridSnapCorrectionY = 0;
  int MoveAxis = 0;
  // The Alt key the last move ghost was drawn with (0 none, 1 left, 2
  // right): the drop stretches the elements exactly when the ghost did.
  uint8_t MoveAltSide = 0;
  // The box of the selection or of the dragged element at the last ghost
  // position (window pixels: left, top, right, bottom).
  std::array<int32_t, 4> GhostBox{};
  // The move and element drag ghosts: 0 this call removes the ghost of the
  // previous point, 1 it draws the new one, 2 any other call (set by the
  // mouse move). A text ghost drawn at its new point asks the mouse move to
  // redraw the sheet afterwards.
  int GhostPhase = 2;
  int GhostRepaintRequest = 0;
  // Left by the element drag ghost for tables and closed-region fills: the
  // world offset from the press point to the mouse.
  int32_t DragOffsetX = 0, DragOffsetY = 0;
  // Left by the handle preview: the box handle kept in proportion (window
  // pixels) and the corner rounding of a rounded box (window pixels).
  int32_t ConstrainedHandleX = 0, ConstrainedHandleY = 0;
  int32_t RoundingSizeX = 0, RoundingSizeY = 0;

  // Move, copy and paste.
  MoveVectorState MoveVector;
  int RepeatPasteCounter = 0;
  double PasteSizeFactor = 1.0;

  // Arrow-key nudges: the key release turns a pending nudge into one undo entry.
  bool EndNudgePending = false;
  bool NudgePending = false;
  int NudgeUndoKind = 0;  // 1 one element, 3 several elements

  // Modifier flags of the last mouse move (ShiftHeld: exactly Shift, which
  // makes handle drags and the polyline band keep their proportions and
  // axes); Shift at the last Free Mode mouse down or move.
  bool ShiftCtrlHeld = false, ShiftHeld = false, AltHeld = false;
  bool ShiftAtFreeClick = false;

  // The number of points of the chain being entered (1 after its first
  // click). The points are the spline knot arrays (model/spline.h),
  // 1 .. ChainVertexNumber; at most 499 are taken, so that the rubber
  // band's pointer fits as point n + 1 of the 500. The input and the band
  // share this one count: the band writes the pointer just past it.
  int ChainVertexNumber = 1;
  // The palette's "スプラインベタ塗り" and "雲形ベタ塗り" buttons are pressed.
  bool SplineFillPressed = false, CloudFillPressed = false;
  // The result of the last object snap search is the snap state's (free/geometry/snap_state.h).
};

inline FreeModeState Free;

}  // namespace freeinput
