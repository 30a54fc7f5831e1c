#pragma once
// Calls from the main window and the other windows into subsystems that
// register themselves at start-up. An empty hook means that subsystem is
// not part of this build; callers then do what the program can do without
// it. Hooks the engines call are declared beside them: block/block_hooks.h,
// parts/part_hooks.h, files/file_hooks.h, undo/undo_services.h,
// free/geometry/geometry_hooks.h, free/edit/edit_hooks.h.
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct Hooks {
  std::function<void(int surface, int option)> DeleteSelection;  // option 1: no undo record

  // Free Mode input and editing called by the Block Mode windows.
  std::function<void()> FinishPendingInput;
  std::function<void()> ResetFreeTool;
  std::function<void(int surface)> BlockToFree;       // the cells of the block region become elements
  std::function<void(int mode)> SelectionToMetafile;  // mode 0: into the paste buffer
  std::function<void()> BeginPasteBuffer;
  // Called by the drawing-file commands after a sheet was read or a document opened.
  std::function<void(int surface, int mode)> ShowOcrPanel;
  // Drawing import into a free surface; each takes its path as the Open command leaves it.
  std::function<void()> DxfOpenIntoSheet;
  std::function<void()> DwgOpenIntoSheet;
  std::function<void()> JwwOpenIntoSheet;
  // Writes the selected elements of the current surface into a metafile at path (Save of a ".wmf").
  std::function<bool(const QString& path)> SelectionToMetafileFile;

  // Sheet windows and their controller.
  // Free Mode selection and properties.
  // The box of the selected elements of a surface (sheet units); false when nothing is selected.
  std::function<bool(int surface, int& minX, int& minY, int& maxX, int& maxY)> SelectionBounds;
  std::function<void(int index)> SetLastSelected;  // the last-selected element index
  // A selection made by a command: selection state 2 on the surface, no window selection running.
  std::function<void(int surface)> SelectionMade;
  std::function<void(int value)> SetSelectionLineColor;  // 0-15 basic, 16-23 pens, larger RGB
  std::function<void(int style)> SetSelectionLineStyle;
  std::function<void(int width)> SetSelectionLineWidth;
  std::function<void(int32_t colour)> SetSelectionFillColor;
  std::function<void(int attribute)> ApplyFontAttributeToSelection;
  std::function<void(int surface, int x, int y)> MoveCopySelection;
  // Tables: the common size of the selected columns (mode 3) or rows (mode 4),
  // 99999999 when they differ; resizing them to a new size in sheet units;
  // inserting and deleting cells with a selection kind and an insert mode.
  std::function<double(int mode)> SelectedTableSize;
  std::function<void(int mode, int newSize)> ResizeSelectedTable;
  std::function<void(int selectionKind, int mode)> InsertTableCells;
  std::function<void(int selectionKind, int mode)> DeleteTableCells;
  // Font code table: face name of a code ("" when unknown), code of a face name (-1 when unknown).
  std::function<std::string(int code)> FontNameFromCode;
  std::function<int(const std::string& name)> FontCodeFromName;
};

inline Hooks Hook;

}  // namespace app
