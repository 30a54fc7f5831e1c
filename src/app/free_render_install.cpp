/*
 * Hands the Free Mode drawing functions to Block Mode and the editing code, and the surface
 * normaliser to the file readers, through the hook tables those callers own.
 */
#include "app/free_render_install.h"

#include "block/block_hooks.h"
#include "files/file_hooks.h"
#include "free/edit/edit_hooks.h"
#include "free/render/element_normalise.h"
#include "free/render/element_render.h"
#include "free/render/handle_marks.h"

namespace app {

void InstallFreeRenderHooks() {
  block::Hook.DrawFreeElements = freerender::DrawFreeElements;
  block::Hook.DrawFreeElement = freerender::DrawFreeElement;
  freeedit::Hooks.DrawHandleMarkXor = freerender::DrawHandleMarkXor;
  files::Hook.NormaliseReadSheet = freerender::NormaliseSurface;
}

}  // namespace app
