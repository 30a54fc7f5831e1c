/*
 * Supplies an installer whose body is empty, so calling it sets no hook and changes no state.
 */
#include "app/install/free_transform_install.h"

#include "block/ui/parts_box.h"
#include "free/transform/block_to_free.h"
#include "free/transform/draw_order.h"
#include "free/transform/mirror.h"
#include "free/transform/rotate.h"
#include "free/transform/scale.h"
#include "sheets/sheet_hooks.h"

namespace app {

void InstallFreeTransformHooks() {
}

}  // namespace app
