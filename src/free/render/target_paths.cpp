/*
 * Looks up the canvas behind an output target number and runs the path and brush calls on it. To
 * fill a figure, set the brush, call BeginPathOnTarget, draw the outline on that same canvas and
 * end with FillPathOnTarget. A number with no case, or a null table entry, makes the call do
 * nothing.
 */
#include "free/render/target_paths.h"

#include "parts/part_draw.h"
#include "platform/canvas.h"

namespace freerender {

namespace {

// Targets 0 and 5 are the parts box for the paths; 12 the cell-format
// preview image.
gdi::Canvas* PathCanvas(int target) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  switch (target) {
    case 0: case 5: return t.PartsBox;
    case 1: case 2: case 3: case 4: return t.Sheet[static_cast<size_t>(target)];
    case 6: return t.Printer;
    case 7: return t.PrintView;
    case 10: return t.Metafile;
    case 12: return t.CellPreview;
    default: return nullptr;
  }
}

// Target 5 is the cell-format preview image for the brush; 0 and 12 none.
gdi::Canvas* BrushCanvas(int target) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  switch (target) {
    case 1: case 2: case 3: case 4: return t.Sheet[static_cast<size_t>(target)];
    case 5: return t.CellPreview;
    case 6: return t.Printer;
    case 7: return t.PrintView;
    case 10: return t.Metafile;
    default: return nullptr;
  }
}

}  // namespace

void BeginPathOnTarget(int target) {
  if (gdi::Canvas* c = PathCanvas(target)) c->BeginPath();
}

void FillPathOnTarget(int target) {
  gdi::Canvas* c = PathCanvas(target);
  // Without an open path the call leaves the canvas alone, so a fill needs its BeginPathOnTarget
  // first.
  if (!c || !c->PathOpen()) return;
  c->CloseFigure();
  c->EndPath();
  c->FillPath();
}

void SetBrushStyleOnTarget(int target, int mode) {
  gdi::Canvas* c = BrushCanvas(target);
  if (!c) return;
  // A mode that is ignored here leaves the style of the previous call in force.
  if (mode == 0) c->SetBrushStyle(gdi::BrushStyle::Clear);
  else if (mode == 1) c->SetBrushStyle(gdi::BrushStyle::Solid);
  else if (mode == 2 && target >= 1 && target <= 4) c->SetBrushStyle(gdi::BrushStyle::Cross);
}

}  // namespace freerender
