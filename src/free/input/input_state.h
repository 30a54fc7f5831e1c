#pragma once
// State of the Free Mode input (owner: free/input): the click state machine
// beyond what the shared Free Mode state holds (model/free_mode_state.h:
// the tool code, InputStep, the figure points P1 .. P4, the rubber band
// Feedback as (moving point, anchor), the selection state and count), the
// drawing-tool palette's settings, the arrow settings and the closed-region
// points. One instance serves the four sheet windows.
#include <array>
#include <cstdint>

namespace freeinput {

// Tool codes of the figures stored one element per vertex.
bool IsPointListTool(int tool);
// Tools of the arc family (four clicks: centre, point, start, end).
bool IsArcFamilyTool(int tool);

struct InputState {
  // Mouse-down bookkeeping.
  uint8_t FrameByLeftClick = 0;
  uint8_t GroupMovePending = 0;
  int DragStartX = 0, DragStartY = 0;  // window pixel of the press that picked an element for a drag
  std::array<int64_t, 9> ConstructionScratch{};  // [1..8]
  int WindowSelectStage = 0;  // 0 none, 1 first corner set, 2 second corner set
  int GhostSurface = 1;
  uint8_t MoveGhostDrawn = 0;
  // A right click on a selected load list has opened its editor once since
  // start-up: the selection menu follows only that first time.
  uint8_t LoadListEditedByRightClick = 0;

  // The point-list figure being entered: the window it belongs to, the
  // index of its first stored vertex, how many vertices are stored, and the
  // store count, undo top and undo group id at its first click.
  int FigureSurface = 0;
  int FigureFirst = 0;
  int FigureStored = 0;
  int FigureStartCount = 0, FigureStartUndoTop = 0, FigureStartUndoGroup = 0;
  // The undo top at which a series of auxiliary lines begun by one click
  // closed its undo group to wait for the next click (0 none).
  int SeriesPauseTop = 0;

  std::array<int, 2> RubberBandState{};
  int ToolBeforeText = 0;
  int CopyCommandStage = 0;
  uint8_t CopyJustDropped = 0;
  uint8_t ChainMoveFlag = 0;

  // Feedback bookkeeping of the mouse move.
  // Whether the sheet was repainted under the feedback (Free.RepaintedUnderGhost)
  // and whether the pointer moved over another sheet window than the current
  // one (sheets::Ctl.PointerElsewhere) are kept where the sheets set them.
  // (The ghost phase and the repaint request live in Free: the ghost
  // painters read them.)
  int AxisLockX = 0, AxisLockY = 0;
  int MouseDownX = 0, MouseDownY = 0;
  uint8_t ClipAreaMode = 0, BitmapAreaMode = 0;
  // The pending figure of the figure library waiting to become the paste
  // buffer: its surface and first index are kept together and checked.
  uint8_t PendingFigureBuffer = 0;
  int PendingFigureSurface = 0, PendingFigureFirst = 0;

  // Palette settings.
  uint8_t ConcentricFlag = 0;
  uint8_t PartMakingFlag = 0;
  int DoubleLineMode = 0;
  int DoubleLineWidth = 100;  // millimetres
  int PreviousToolCode = 0;
  int CurrentFillBrush = 0;   // the last brush B1 .. B8 chosen, 0 none

  // Arrow settings.
  int ArrowKind = 0, ArrowShape = 0, ArrowLength = 480, ArrowAngle = 20, BalloonRadius = 600;
  uint8_t BalloonFilled = 0;

  // Auxiliary lines.
  uint8_t AuxLinesSelectable = 0;

  // Closed-region hatching: hole mode, points clicked, the points (sheet units).
  uint8_t HoleHatchingMode = 0;
  int HolePointCount = 0;
  int RegionPointSurface = 0;  // the window the points were clicked in (their marks are there)
  std::array<int, 64> RegionPointX{}, RegionPointY{};

  // The movement readout reads the figure box and arc angles the rubber band
  // leaves (freefeedback::Fb) and the rounding a corner handle drag previews
  // (Free.RoundingSizeX/Y).

  // Numeric input form (the element it shows is the selection's
  // freeselect::Selection.ValueInputElement).
  bool ValueFormOpen = false;
  int ValueInputMode = 0, ValueInputKind = 0;
};

inline InputState Input;

}  // namespace freeinput

