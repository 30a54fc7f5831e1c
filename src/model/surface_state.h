#pragma once
// Per-surface view and document state of the four work surfaces, and the
// controller-wide state of the sheet windows and the sheet controller.
// Index 0 of the per-surface arrays is unused; print, preview and export
// surfaces use the view table up to index 12.
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

constexpr int SurfaceCount = 4;
constexpr int kLastViewSurface = 12;  // CurrentSurface values reach 12

// Fixed-range array with checked access: a[i] asserts i within 0..N-1.
template <class T, int N>
struct Checked {
  std::array<T, N> v{};
  T& operator[](int i) {
    assert(i >= 0 && i < N);
    return v[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < N);
    return v[static_cast<size_t>(i)];
  }
  static constexpr bool InRange(int i) { return i >= 0 && i < N; }
  void fill(const T& x) { v.fill(x); }
};

struct SheetView {
  int ZoomDivisor = 30;   // sheet units per pixel
  int BlockPixels = 40;   // 1200 div ZoomDivisor
  int OriginX = 0, OriginY = 0;  // sheet point of the top-left pixel
  int ScrollColumn = 0, ScrollRow = 0;  // block at the top-left
  int OriginFracX = 0, OriginFracY = 0;  // pixel offset of the origin in its block
  int ClientWidth = 10, ClientHeight = 10;
  int OverviewWidth = 10, OverviewHeight = 10;  // size the overview's view rectangle was drawn with
  int HScrollPos = 0, VScrollPos = 0;
};

// Header and footer of the sheet in a surface: six slot texts (0..2 top
// left, centre, right; 3..5 bottom), the line alignment inside each slot
// (0 left, 1 centre, 2 right) and one font for all of them. The sheet work
// file carries it; a sheet reset brings back these values.
struct HeaderFooterData {
  std::array<std::string, 6> Text;  // CP932, lines separated by CR LF
  std::array<int, 6> Alignment{0, 1, 2, 0, 1, 2};
  int FontCode = 92, Size = 700, Color = 0, LinePitch = 1, CharPitch = 2, Bold = 0, Italic = 0;
};

struct SurfaceDocument {
  bool FileOpen = false;
  std::string FileName;  // CP932 path of the drawing
  bool Modified = false;
  bool SheetChanged = false;
  bool PartMaking = false;
  int CoordOriginX = 0, CoordOriginY = 0;
  bool CoordOriginShown = false;
  int PrintRatio = 100;  // percent
  int PageWidth = 0, PageHeight = 0;  // printable page, printer pixels
  int ScaleNumerator = 1, ScaleDenominator = 100;
  int PaperCode = 9;     // A4
  int Orientation = 1;   // 1 portrait, 2 landscape
  int MergeKeyCounter = 1;
  int SheetCount = 0;
  std::string DeletedSheetImageList;  // list file of images of deleted sheets, CP932 path
  int WriteLayer = 1;
  Checked<uint8_t, 256> LayerVisible;
  Checked<uint8_t, 256> LayerLocked;
  // Block Mode pens of the surface (the sub line is kept negated).
  int32_t MainLineColor = 0;
  int32_t SubLineColor = -32768;
  int32_t BlockTextColor = 0xFF0000;
  int BlockTextFontCode = 96;
  int InPlaceTextFontCode = 96;

  // Document title: the file name without folder and extension (caption).
  std::string Title;
  // Sheet tabs of the window (TabControl1 shows them): the sheet names in
  // tab order and the selected tab.
  std::vector<std::string> SheetTabs;
  int SheetTabIndex = 0;

  // Per-sheet values carried by the sheet work file.
  std::array<int32_t, 30> SheetPenValues{};  // pen fields 3 .. 32
  Checked<std::string, 256> LayerName;       // layers 1 .. 240 named
  Checked<std::string, 16> LayerGroupName;   // groups 1 .. 15
  std::string PrinterName;                   // at most 31 bytes
  int PrintScale = 100;                      // percent, of the printer settings
  bool SpareFlag = false;
  std::string Memo;                          // CR LF after each line
  Checked<std::string, 101> ImageName;       // image files by index 0 .. 99
  Checked<uint8_t, 101> ImageUsed;
  int ImageCount = 0;
  Checked<std::string, 6> OleFileName;       // OLE slots 1 .. 5
  Checked<uint8_t, 6> OleUsed;
  Checked<std::string, 10> LogoName;         // logo images 0 .. 9 of old drawings
  HeaderFooterData HeaderFooter;  // header and footer of the printed sheet
  // Block style written by the part placement; region copy and move merge it.
  int BlockStyle = 0;
};

struct SurfaceState {
  Checked<SheetView, kLastViewSurface + 1> View;
  Checked<SurfaceDocument, SurfaceCount + 1> Doc;
  int CurrentSurface = 1;
  // Printer pixels per 10,000 sheet units of the smaller printer
  // resolution (plat::PrinterScaleOf); 0 until a printer is measured.
  double PrinterScale = 0;
  double PrinterFactor = 0;  // PrinterScale / 1180.0
};

inline SurfaceState Surfaces;

inline bool ValidSurface(int s) { return s >= 1 && s <= SurfaceCount; }
inline int& CurrentSurface() { return Surfaces.CurrentSurface; }
inline SurfaceDocument& Doc(int s) { return Surfaces.Doc[s]; }
// A command changed what the surface's drawing saves: closing it asks
// whether to save. Undo records mark it so as they are pushed; the
// commands that change saved state without a record call it themselves.
inline void MarkDrawingChanged(int s) {
  if (ValidSurface(s)) Doc(s).Modified = true;
}
inline SheetView& View(int s) { return Surfaces.View[s]; }
// Both surfaces are open on the same drawing (one file path, compared exactly).
inline bool ShowsSameDrawing(int a, int b) {
  if (!ValidSurface(a) || !ValidSurface(b)) return false;
  const SurfaceDocument& da = Doc(a);
  const SurfaceDocument& db = Doc(b);
  return da.FileOpen && db.FileOpen && da.FileName == db.FileName;
}

// Shift state of a mouse or key event, as the window library reports it:
// the modifier keys, the mouse buttons held and the double-click mark.
// "Exactly Shift" compares the whole set.
enum ShiftBits : uint8_t {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
  kLeftButton = 8,
  kRightButton = 16,
  kMiddleButton = 32,
  kDouble = 64,
};

// Mouse buttons as the controller receives them in MouseButton.
enum MouseButtons : uint8_t { kButtonLeft = 0, kButtonRight = 1, kButtonMiddle = 2 };

// Block tool codes of BlockToolMode.
enum BlockTool : int {
  kToolPlaced = -1,  // right after a part was placed (drag repeat)
  kToolNone = 0,
  kToolRotate = 1,
  kToolMirror = 2,
  kToolShiftLeft = 3,
  kToolShiftRight = 4,
  kToolShiftUp = 5,
  kToolShiftDown = 6,
  kToolRegionCopy = 11,
  kToolRegionMove = 12,
  kToolRegionErase = 13,
  kToolRegionToFree = 14,
  kToolRegionColor = 15,
  kToolRegionWidth = 16,
  kToolInsertRow = 21,
  kToolDeleteRow = 22,
  kToolInsertColumn = 23,
  kToolDeleteColumn = 24,
};

// Frame kinds of DrawBlockRegionFrame.
enum FrameKind : int {
  kFrameFirstCorner = 1,
  kFrameRubberBand = 2,
  kFrameSourceRegion = 3,
  kFrameDestination = 4,
  kFramePasteRegion = 5,
  kFramePartGhost = 6,
};

// Two-corner pick of an area (bitmap and clipboard commands).
struct AreaPick {
  int State = 0;  // 1 first corner awaited, 2 second, 3 done
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A point in screen pixels.
struct ScreenPoint {
  int x = 0, y = 0;
};

// State of the sheet controller and of the sheet windows, shared by the
// four surfaces.
struct SheetController {
  // Block Mode modes (the block tool, the region, the levels and the zoom
  // and pan flags are in block::BlockMode).
  bool BlockPartMode = false;    // Block Mode part placement is active
  bool PanDragging = false;      // the middle button is held during a pan
  int FrameStaleResize = 0, FrameStaleDeactivate = 0;
  int OverviewSurface = 1;       // surface whose view the overview shows
  // The region state machine.
  bool FrameFresh = false;            // the destination frame is not drawn yet
  int RegionAnchorScreenX = 0, RegionAnchorScreenY = 0;  // screen point of the first corner
  int ClickColumn = 0, ClickRow = 0;
  bool GridPointGrab = false;
  int GrabCorner = 0;  // 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right
  bool PlacementPending = false, ButtonHeldAfterPlace = false, PlacedPartUnmoved = false;
  int DragDirection = 0;  // 0 undecided, 1 horizontal, 2 vertical
  int GhostState = 0;    // part ghost: 0 none, 1 drawn, 2 to be drawn
  int GhostPending = 0;  // 1 set by the parts box, 2 by other tool starters
  int SavedFromX = 0, SavedFromY = 0;  // move from-point kept at the second corner
  int PopupX = 0, PopupY = 0;          // client point of the last press, where menus open

  // Pointer and mouse.
  int MouseColumn = 0, MouseRow = 0;    // cell under the pointer (floor of sheet / 1200)
  int CursorColumn = 0, CursorRow = 0;  // the block cursor
  int LastMoveColumn = 0, LastMoveRow = 0;
  int LockedX = 0, LockedY = 0;
  bool AutoFreeMode = false;
  int PointerElsewhere = 0;
  int PointerX = 0, PointerY = 0;  // last mouse-move point
  int MouseButton = kButtonLeft;
  uint8_t MouseShift = 0;
  int LastMouseX = 0, LastMouseY = 0;  // point of the last press
  // Screen point of the last press in a sheet window, table editing
  // included: the cell-format dialog opens there.
  ScreenPoint LastMouseScreenPos;
  bool PanBitmapHeld = false;
  std::array<std::array<int, 5>, 27> PanHidden{};  // [entry][surface]
  std::array<bool, 5> HiddenByPan{};               // sheet windows hidden by a pan
  bool SwallowNextMouseDown = false;
  bool EditingExistingText = false;
  int TextEditedElement = 0;
  Checked<uint8_t, 5> ActiveSheetFlags;
  AreaPick BitmapAreaPick, ClipboardAreaPick;

  // Keys and in-place editors.
  bool CtrlHeld = false;
  int MoveGhostKeyState = 0;
  int ShiftGhostFlag = 0;
  bool FontComboShown = false;
  std::string BlockTextFontName;  // CP932 face name of the Block Mode text
  int BlockTextFontCode = 96;

  // Menus and panels.
  bool FinishByMenu = false, CloseFigure = false, CloseWithArrow = false;
  int PasteSource = 0;
  bool CableEndGroundOnReceivingSide = true;
  int LineKindMode = 0;
  bool RatingOption = false;  // the option of RadioGroup6 of the detail panel
  int CircuitListLayout = 0;  // first entry of the circuit-list layout

  // Overview window and on-screen keyboard.
  bool OverviewShown = false;
  int KeyboardShifted = 0;
};

inline SheetController Ctl;

}  // namespace sheets
