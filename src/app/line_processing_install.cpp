#include "app/line_processing_install.h"

#include "app/not_available.h"
#include "free/lineproc/crossing_shapes.h"
#include "free/lineproc/line_ends.h"
#include "sheets/sheet_hooks.h"

namespace app {

void InstallLineProcessingHooks() {
  sheets::Hook.SetCrossingShape = lineproc::SetCrossingShape;
  sheets::Hook.ProcessLineEnds = lineproc::ProcessLineEnds;
  // The envelope is not in this build: a selection that needs it says so.
  lineproc::Hooks.EnvelopeLines = [](int) { NotAvailable(QStringLiteral("包絡処理全般")); };
}

}  // namespace app
