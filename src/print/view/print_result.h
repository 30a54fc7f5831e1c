#pragma once
// The print view's pictures: the printed page of a window's sheet (the
// print result) and the layer overview, drawn with the preview renderers
// on the view's own canvas.
#include "platform/canvas.h"

namespace printview {

// Writes the window's paper settings into the printer, measures it and,
// unless the view keeps its own zoom, sets the preview factor to
// printer scale / 1180; sets the preview colour mode.
void ApplyPrinterSettingsToPreview(int window);

// Zoom buttons: the factor within 1.0 .. 3.0.
double ZoomIn(double f);
double ZoomOut(double f);

// Page size of the print result in view pixels: (W div 10) / f rounded.
int ViewPageSize(int printerPixels, double f);

// Size the view's canvas needs for the current use.
gdi::Size PrintResultSize(int window);

// Draws the current use (print result, or the overview when
// View.OverviewActive) of window on the canvas. Restores CurrentSurface,
// the part transform and the preview mapping's offset afterwards.
void DrawPrintResult(int window, gdi::Canvas& canvas);

// Panel grid of the overview for a page shape and client size.
struct OverviewGrid {
  int rows = 4, columns = 4, panelWidth = 0, panelHeight = 0;
  double k = 4.8;
};
OverviewGrid OverviewGridOf(bool freeModeLayers, bool landscape, int panelCount, int clientWidth, int clientHeight);
// The padlock of a locked layer's panel.
void DrawLockIcon(gdi::Canvas& c, int x, int y);

}  // namespace printview
