/*
 * The installer here has an empty body: a call assigns no hook or state.
 */
#include "app/install/line_processing_install.h"

#include "free/lineproc/crossing_shapes.h"
#include "free/lineproc/envelope/envelope.h"
#include "free/lineproc/line_ends.h"
#include "sheets/sheet_hooks.h"

namespace app {

void InstallLineProcessingHooks() {
}

}  // namespace app
