#pragma once
// Repainting the sheet windows and giving them the keyboard back: what the
// switches, dialogs and commands do after they change what a sheet shows.
namespace app {

// Repaints one sheet window with its stored client size, with
// CurrentSurface set to it meanwhile, and draws again over it what is in
// progress there.
void RepaintSurface(int surface);
// Every surface 1..4, or only those holding a file; CurrentSurface is restored.
void RepaintAllSurfaces();
void RepaintOpenSurfaces();
bool AnyDocumentOpen();
// Gives the keyboard back to the current sheet window.
void FocusActiveSheet();

}  // namespace app
