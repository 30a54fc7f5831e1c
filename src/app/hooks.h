#pragma once
// Calls from the main window into subsystems that register themselves at
// start-up. An empty hook means that subsystem is not part of this build;
// callers then do what the program can do without it.
#include <QString>

#include <cstdint>
#include <functional>

namespace app {

struct Hooks {
  std::function<void()> ClearOverview;
  std::function<void(int surface)> ClearSelection;
  std::function<void(int surface)> CancelFreeModeOperation;
  std::function<void(int surface, int option)> DeleteSelection;  // option 1: no undo record
  std::function<int(int surface)> SelectedCount;
  std::function<void()> StartupVersionCheck;

  // Free Mode drawing, input and editing called by Block Mode.
  std::function<void(int surface)> DrawFreeElements;                              // every visible element
  std::function<void(int surface, int element, int mode, int flag)> DrawFreeElement;
  std::function<void(int surface, int x1, int y1, int x2, int y2, int cx, int cy)> DrawBoxCornerMarks;
  std::function<void()> FinishPendingInput;
  std::function<void()> ResetFreeTool;
  std::function<void(int surface)> BlockToFree;       // the cells of the block region become elements
  std::function<void(int mode)> SelectionToMetafile;  // mode 0: into the paste buffer
  std::function<void()> BeginPasteBuffer;
  // Overview window and sheet windows.
  std::function<void()> RedrawOverview;
  std::function<void(int column, int row, int mode)> DrawOverviewCell;
  std::function<void(int width, int height, int surface)> DrawOverviewViewRect;
  std::function<void(int surface, int x, int y, int direction)> ZoomSheetAt;
  std::function<void()> FocusActiveSheet;
  // The text renderer of every device, as the part characters call it:
  // (target, byteCount, x, y, width, height, style, angle, 0, fontCode,
  // colour, lead, ch). Without it the part characters use a plain fallback.
  std::function<void(int, int, int, int, int, int, int, int, int, int, int32_t, int, int)> DrawTextElement;
  // Printer pen width from a line-width code (printer renderer).
  std::function<void(int code)> SetPrinterPenWidth;
  // Called by the drawing-file routines after a sheet was read or a document opened.
  std::function<void()> RefreshLayerForm;
  std::function<void(int surface)> SheetControlsChanged;   // print-rate box, grounding-wire and axis commands
  std::function<void(int surface, int mode)> ShowOcrPanel;
  std::function<void()> ShowZoomedLineWidthOn;
  std::function<void(int surface, int element)> MeasureFreeText;
  std::function<void()> ResetTableEditState;
  std::function<void()> RedrawPartsPage;                   // the current parts-box page, after the pens changed
  // Drawing import into a free surface; each takes its path as the Open command leaves it.
  std::function<void()> DxfOpenIntoSheet;
  std::function<void()> DwgOpenIntoSheet;
  std::function<void()> JwwOpenIntoSheet;
  // Writes the selected elements of the current surface into a metafile at path (Save of a ".wmf").
  std::function<bool(const QString& path)> SelectionToMetafileFile;
};

inline Hooks Hook;

}  // namespace app
