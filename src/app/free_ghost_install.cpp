#include "app/free_ghost_install.h"

#include "block/block_hooks.h"
#include "free/ghost/drag_ghost.h"
#include "free/ghost/group_ghost.h"
#include "free/ghost/move_ghost.h"
#include "sheets/sheet_hooks.h"

namespace app {

void InstallFreeGhostHooks() {
  sheets::Hook.DrawMoveGhost = freeghost::DrawMoveGhost;
  sheets::Hook.DrawElementDragGhost = freeghost::DrawElementDragGhost;
  block::Hook.DrawMoveGhost = freeghost::DrawMoveGhost;
}

}  // namespace app
