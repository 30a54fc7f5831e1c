#pragma once
// The print view's drawing of Free Mode elements and rulers, in preview
// pixels on parts::TargetCanvases.PrintView. The print view sets
// parts::PrintMapping (print range origin, preview factors and offsets,
// printer colour mode) and leaves the canvas pen black, solid and one
// pixel wide and the brush clear; it then calls DrawFreeElementPreview for
// each element to show, in store order. Nothing here writes the store.
#include <cstdint>
#include <string>

namespace printrender {

struct PreviewState {
  // Set by the figure library while it draws a figure file's thumbnails:
  // images are then read from FigureFolder as "<number>.bmp".
  bool FigureThumbnailMode = false;
  std::string FigureFolder;  // CP932, ending in a path separator
  // Published for the shared painters while an element is drawn (the
  // element itself goes to freerender::Render.CurrentDrawElement).
  int ActivePrintRatio = 100;
  // Elements the last pass skipped because a value went out of range.
  int SkippedElements = 0;
};
inline PreviewState Preview;

// Element `index` of sheet window `window` (1..4). An element whose
// coordinates or values cannot be drawn is skipped alone.
void DrawFreeElementPreview(int index, int window);

// The coordinate rulers of sheet window `window` over its printed page.
void DrawRulersPreview(int window);

// The pen of the print view for element `index` of `window`: its line
// colour under the print colour setting, and a line-style word as a dash
// style (0 solid .. 4 dash-dot-dot; other words leave the style).
void SetPreviewPenColor(int window, int index);
void SetPreviewPenStyle(int32_t style);

// A table element drawn on the print view: paint, hatching, cell shapes,
// texts and borders, each a pass over the cells.
void DrawTablePreview(int window, int element);
// The same passes on target 6 (the printer) or 7 (the print view).
void DrawTableOnPaper(int target, int window, int element);

}  // namespace printrender
