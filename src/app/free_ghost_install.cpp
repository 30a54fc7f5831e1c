#include "app/free_ghost_install.h"

#include "block/block_hooks.h"
#include "free/ghost/drag_ghost.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/ghost_hooks.h"
#include "free/ghost/move_ghost.h"
#include "sheets/sheet_hooks.h"
#include "text/free_text.h"

namespace app {

void InstallFreeGhostHooks() {
  block::Hook.DrawMoveGhost = freeghost::DrawMoveGhost;
  // Paragraph texts in the ghosts are written by the text code.
  freeghost::Hooks.DrawFreeText = [](int s, int x, int y, int mode, int colour, int element) {
    text::DrawFreeText(s, x, y, mode, colour, element);
  };
}

}  // namespace app
