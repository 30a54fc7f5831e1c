#pragma once
// What the Free Mode input calls outside the engines: the sheet windows
// (popup menus, cursors, the hint label, the in-place editors, zoom), the
// main window's status line, the drawing-tool palette and the numeric
// input form, and the subsystems built elsewhere (hit test, ghosts,
// dimension tool, closed-region tracer). The window side installs them at
// start-up (app/install/free_input_install.cpp); an empty entry means that part of
// the program is not built yet and the input goes on without that step.
#include <cstdint>
#include <functional>
#include <string>

namespace freeinput {

struct InputHooks {
  // Sheet windows.
  std::function<void(int surface, int menu, int x, int y)> ShowSheetPopup;  // PopupMenu<menu> at a client point
  std::function<void(int surface, int cursor)> SetSheetCursor;
  // Label1 moved to (x, y); its caption set to utf8 when setText.
  std::function<void(int surface, const std::string& utf8, bool setText, int x, int y)> ShowSheetHint;
  std::function<void(int surface)> ClearSheetHint;
  std::function<void(int surface)> HideInPlaceEditors;
  std::function<void(int surface, int x, int y, int mode)> ZoomSheetAt;
  std::function<void(int surface, int x, int y)> PlaceDivisionCountEdit;
  std::function<void()> HideDivisionCountEdits;
  std::function<void(int surface, int x, int y, int& screenX, int& screenY)> ScreenPoint;
  std::function<void()> FocusActiveSheet;
  std::function<void(bool shown)> SetPolyCloseTriVisible;
  std::function<void(int cursor)> SetAllSheetCursors;
  std::function<void()> CancelBlockTools;
  std::function<void()> HideRenameEditors;  // the sheet-name editors of the four tab bars
  std::function<void()> BeginOriginMove;       // "座標原点の移動": the next sheet click moves the origin
  std::function<void()> RepaintAllOpenSheets;
  std::function<void()> ToggleCoordinateDisplay;  // the coordinate scales of the current surface  // the Block Mode tools of the parts box and panels

  // Main window.
  std::function<void(const std::string& utf8)> ShowStatusHint;  // panel 2 of StatusBar1
  std::function<void()> EnableSelectAll;
  std::function<void()> EnablePickCommands;     // Cut1, CutCopy1, ... after a pick
  std::function<void()> DisableDeleteCommands;  // FreeEraseToolButton, Cut1, CutCopy1, ClipCopy, Delete1

  // Drawing-tool palette and numeric input form.
  std::function<void(const char* button)> PressPaletteButton;
  std::function<void()> RaiseZoomButtons;
  std::function<void()> RefreshValueInput;
  std::function<void()> BeginFreeTextTool;  // the paragraph-text command of the main window
  std::function<void()> ShowPointPalette;   // the point palette in its point mode, beside the drawing-tool palette
  std::function<void()> ShowFontPalette;    // the font palette with the screen's faces
  std::function<void(int x, int y)> ShowAuxLineColorDialog;  // the pen colour picker for auxiliary lines, at a screen point
  std::function<void()> OpenBrushColorDialog;  // the pen set dialog in its fill-brush mode
  std::function<void()> NewTable;
  std::function<void()> ImportImage;
  // A window selection armed by the area commands ended: the window pixels
  // of the rectangle as a bitmap, or the area's elements as a metafile.
  std::function<void(int surface, int x1, int y1, int x2, int y2)> CaptureAreaBitmap;
  std::function<void(int surface)> CopyAreaToClipboard;
  std::function<void(bool magnify)> ReleaseBlockZoomButton;  // the parts box's other zoom button  // the form's SetupValueInput and emptied boxes

  // Text editor dialog: a new paragraph text at a screen point.
  std::function<void(int surface, int screenX, int screenY)> OpenNewTextEditor;

  // Selection and hit testing, ghosts, dimensions, closed regions, tables.
  std::function<void(int surface, int x, int y)> BeginTableEdit;
  std::function<void()> BeginPasteBuffer;
  // A palette template was dropped at window point (x, y); snapped: the drop
  // found a point on a line. The flip menu and the next copy follow.
  std::function<void(int surface, int x, int y, bool snapped)> TemplateDropped;
  // A part of the parts box placed freely was dropped: the parts box arms
  // the next copy of it.
  std::function<void()> FreePartDropped;
  std::function<void(int32_t colour)> SetSelectionFillColor;
  // Whether the construction rubber band is there to leave its points for the next click.
  std::function<bool()> BandResultsAvailable;
};

inline InputHooks InHooks;

}  // namespace freeinput
