#pragma once
// Connects hatching and paint to the program: the hatch painter and the
// tile scaling of the renderers, the closed-region tracing of the paint
// tool, the pattern dialog's openers, its Photoshop tile reader and the
// palette's pattern sample.
// Called once at start-up before the windows are built.
namespace app {

void InstallPaintHooks();

}  // namespace app
