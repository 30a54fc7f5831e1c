#include "app/window/surface_repaint.h"

#include "free/sheet/sheet_repaint.h"
#include "model/surface_state.h"
#include "sheets/sheet_controller.h"

namespace app {

void RepaintSurface(int s) {
  if (!sheets::ValidSurface(s)) return;
  int& current = sheets::Surfaces.CurrentSurface;
  const int saved = current;
  current = s;
  block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
  current = saved;
  // What is in progress (a figure's band, a window selection's frame, a
  // dragged handle) is on the screen again, as after any repaint, so that
  // the next move takes it off where it stands.
  sheets::RedrawFreeFeedback(s);
}

void RepaintAllSurfaces() {
  for (int s = 1; s <= sheets::SurfaceCount; ++s) RepaintSurface(s);
}

void RepaintOpenSurfaces() {
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (sheets::Doc(s).FileOpen) RepaintSurface(s);
}

bool AnyDocumentOpen() {
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (sheets::Doc(s).FileOpen) return true;
  return false;
}

void FocusActiveSheet() { sheets::FocusActiveSheet(); }

}  // namespace app
