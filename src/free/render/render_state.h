#pragma once
// State of the element renderers: which element is being drawn, for which
// output the dash lengths are scaled, and the pen bookkeeping that the
// screen renderer keeps between the element pass and the single-element
// calls. Owner: the Free Mode screen renderer; the printer renderer sets
// CurrentDrawElement and StyledLineDevice the same way before it draws an
// element. Every renderer runs on the GUI thread only.
#include <cstdint>

namespace freerender {

// The output whose device pixels DrawStyledLine measures its dashes in. A
// code set of its own: not an OutputTarget and not a rotated-shape device.
enum class StyledLineOutput : int {
  Screen = 0,   // the sheet window of the receiving surface
  Printer = 6,  // the printer canvas
};

struct RenderState {
  // The element being drawn (its line style word gives the dash lengths);
  // the surface is freedata::FreeDataStore.ReceivingSurface.
  int CurrentDrawElement = 0;
  StyledLineOutput StyledLineDevice = StyledLineOutput::Screen;

  // Window coordinates of the element being drawn, 64-bit, narrowed where
  // they reach a canvas. The drag ghosts and rubber bands read them too.
  int64_t ScreenX1 = 0, ScreenY1 = 0, ScreenX2 = 0, ScreenY2 = 0;
  int64_t ScreenX3 = 0, ScreenY3 = 0, ScreenX4 = 0, ScreenY4 = 0;

  // Set by the callers that choose the pen colour themselves around a run
  // of DrawFreeElement calls (the element pass, the selection moves).
  bool PenColorPreset = false;
  // Line colour and line style words of the last element that reached the
  // kind switch (the move, paste and drag code read the colour).
  int32_t LastDrawnLineColor = 0;
  int32_t LastPenStyleCode = 0;

  // 1: PaintDimension fills the arrowheads it draws next.
  uint8_t FilledArrowFlag = 0;
  // Colour of the single dots of dot hatch patterns, and the rectangle the
  // last hatched element handed to the hatch painter (window pixels).
  int32_t HatchPatternColor = 0;
  int LastHatchRect[4] = {0, 0, 0, 0};
  // Look of the auxiliary lines: 0 solid, 1 dashed (at start-up), others
  // none; switched by the auxiliary-line menu, kept in memory only.
  int AuxLineStyle = 1;
  // Set by the Free Mode mouse-move handler while it runs: selection frames
  // are then drawn opaque red instead of XOR teal.
  bool MouseMoveActive = false;
  // 1 while a table is drawn selected: its outline is red.
  uint8_t TableSelectedFlag = 0;
  // Smallest x, y and largest x, y of the last recorded Bezier tracing.
  int BezierExtents[4] = {10000000, 10000000, 0, 0};
  // Windows (1..4) whose element slots the bitmap routine reads on the
  // printer and the print preview: the colour treatment from the first,
  // the preview box and mirror from the second. Their renderers set them
  // just before each call.
  int BitmapElementWindow = 1;
  int PreviewElementWindow = 1;
};

inline RenderState Render;

}  // namespace freerender
