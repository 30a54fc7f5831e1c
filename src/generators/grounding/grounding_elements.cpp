/*
 * Appends the grounding shapes to the current surface and reads the element store and block grid.
 * Each shape goes through Shape, which adds the shared colour, width and layer, and comes back as
 * an index for El.
 */
#include "generators/grounding/grounding_elements.h"

#include "free/geometry/appenders.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/live_settings.h"
#include "model/surface_state.h"

namespace generators::grounding {

freedata::FreeDataElement& El(int s, int i) { return freedata::FreeDataStore.At(s, i); }

int Count(int s) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }

int PartAt(int s, int level, int c, int r) {
  // The checks come before the grid access, so routers may probe neighbours past the edge.
  if (!block::ValidSurface(s) || level < 0 || level >= block::PartLevelCount || !block::ValidCell(c, r)) return 0;
  return block::BlockGrid().Cell(s, level, c, r).Part;
}

namespace {

// The new element is the last one, one below the next free index; 0 lets callers test for failure.
int Appended(bool ok) { return ok ? Count(sheets::Surfaces.CurrentSurface) - 1 : 0; }

int Shape(int kind, int x1, int y1, int x2, int y2, int p1, int p2, int p3, int p4, int style) {
  return Appended(freegeom::AppendFreeShapeEx(kind, x1, y1, x2, y2, p1, p2, p3, p4, app::Live.GroundingColor, 0, style,
                                              app::Live.GroundingWidth, app::App.GroundingLayer, 0));
}

}  // namespace

int Wire(int x1, int y1, int x2, int y2, int style) {
  return Shape(x1 == x2 || y1 == y2 ? 1 : 2, x1, y1, x2, y2, 0, 0, 0, 0, style);
}

int Dot(int x, int y) { return Shape(5, x, y, 0, 0, 0, 0, 6, 80, 100); }

int Box(int x1, int y1, int x2, int y2, int style) { return Shape(3, x1, y1, x2, y2, 0, 0, 0, 0, style); }

int Circle(int x1, int y1, int x2, int y2, int style) { return Shape(10, x1, y1, x2, y2, 0, 0, 0, 0, style); }

// Dots and boxes carry style 100 too, so the kind must be tested.
bool IsMarkedLine(const freedata::FreeDataElement& e) { return !e.Deleted() && e.Kind == 1 && e.LineStyle == 100; }

}  // namespace generators::grounding
