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

  // Free Mode input and editing called by the Block Mode windows.
  // The cells of the block region become elements; false when they could
  // not all be converted (then none were, and the cells must stay).
  std::function<bool(int surface)> BlockToFree;
  std::function<void(int mode)> SelectionToMetafile;  // mode 0: into the paste buffer
  std::function<void()> BeginPasteBuffer;
  // Called by the drawing-file commands after a sheet was read or a document opened.
  std::function<void(int surface, int mode)> ShowOcrPanel;
  // Writes the selected elements of the current surface into a metafile at path (Save of a ".wmf").
  std::function<bool(const QString& path)> SelectionToMetafileFile;

  // Sheet windows and their controller.
  // Free Mode selection and properties.
  // The box of the selected elements of a surface (sheet units); false when nothing is selected.
  std::function<bool(int surface, int& minX, int& minY, int& maxX, int& maxY)> SelectionBounds;
  std::function<void(int index)> SetLastSelected;  // the last-selected element index
  std::function<void(int value)> SetSelectionLineColor;  // 0-15 basic, 16-23 pens, larger RGB
  std::function<void(int style)> SetSelectionLineStyle;
  std::function<void(int width)> SetSelectionLineWidth;
  std::function<void(int32_t colour)> SetSelectionFillColor;
  // 1 makes the next SetSelectionLineColor store its value as a colour value
  // (2 as a pen-table entry); that command sets it back to 0.
  int LineColorValueMode = 0;
  std::function<void(int mode)> SetSelectionFillMode;  // 1 filled variants, 0 outlines
  // Word 7 of the last selected element: length + density x 10 + tilt x 100 + width x 1000 + reverse x 10000.
  std::function<void(int on, int reverse, int length, int density, int tilt, int width)> SetElementShadow;
  // Word 4 of the selected circles and ellipses: pattern 0-6, height % 1-100, count 4-180.
  std::function<void(int pattern, int height, int count)> SetSelectionCircleEdge;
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
