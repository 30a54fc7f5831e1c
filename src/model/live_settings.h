#pragma once
// Live copies of the options that the drawing and editing code reads. They
// are set from the stored environment settings when the main window is
// shown, when a settings file is imported, and by the settings dialogs.
#include <cstdint>

namespace app {

struct LiveSettings {
  int32_t PaperFrameColor = 0x808080;
  bool ZoomedLineWidth = false;
  bool PrintWidthFollowsRatio = false;
  int32_t CurrentColor = 0;
  int CurrentPenNumber = 0;
  int CurrentWidth = 4;
  int CurrentLineStyle = 0;
  int32_t CoordLineColor = 0x808080, CoordNumberColor = 0x808080;
  bool CoordOriginAnyPoint = true;
  bool PrintCoordinates = false;
  int SheetBackgroundChoice = 0;
  int32_t SheetBackgroundColor = 0xFFFFFF;
  int32_t MainLineCode = 0;
  int32_t SubLineCode = -32768;
  int32_t BlockTextColor = 0xFF0000;
  int32_t TextCaretColor = 0x8000;
  int MainLineWidth = 4, SubLineWidth = 2;
  bool PartsBoxFrames = false;
  bool DrawingAid = true;
  bool ShowSelectedPart = false;
  int BlockSeparatorStyle = 1;
  int32_t MovingColor = 0x8000;
  int32_t FillColor = 0;
  int32_t GroundingColor = 0xFF0000;
  int GroundingWidth = 2;
  bool ShowMoveAmount = false;
  bool KeepRatio = false;
  bool DblClickEditsText = true;
  int TextFont = 96, TextColor = 0, TextSize = 13, TextSpacing = 0, TextLineSpacing = 3;
  bool ProportionalAsFixed = false;
  bool EscapeToFreeMode = false;
  bool AutoBlockMode = false;
  int NewFileSheets = 3;
  int PrintOrientation = 1;
  // Fixed pens PEN1 .. PEN8 (index 1..8).
  int32_t FixedPenColor[9] = {};
  int FixedPenWidth[9] = {0, 4, 4, 4, 4, 4, 4, 4, 4};
  // Settings of the element, text and dimension renderers, carried by every sheet file.
  int ElementDrawSettings[8] = {0, 480, 15, 480, 240, 96, 1, 0};
  bool GroundingWiresDrawn = false;  // the automatic equipment grounding wires are drawn
};

inline LiveSettings Live;

}  // namespace app
