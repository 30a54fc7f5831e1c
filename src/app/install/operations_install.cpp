#include "app/install/operations_install.h"

#include "app/install/print_install.h"
#include "app/window/window_registry.h"
#include "exchange/paste_buffer.h"
#include "free/arrange/arrow_keys.h"
#include "free/block_mode/block_tool_commands.h"
#include "free/input/free_input.h"
#include "model/command_state.h"
#include "model/free_edit_state.h"
#include "model/operation_keeper.h"
#include "model/surface_state.h"
#include "platform/ui/window_roles.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "tables/table_edit.h"

namespace app {
namespace {

using keeper::Bit;
using keeper::Command;

// The window whose print range is being set: its confirmation panel is
// the mode's panel.
int PrintRangeWindow() {
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (sheets::TActForm* f = SheetWindow(s); f && f->Panel9 && plat::IsModePanel(f->Panel9)) return s;
  return sheets::Surfaces.CurrentSurface;
}

void RegisterWindowOperations() {
  // The print range of a sheet being set: confirmed, as its panel's button
  // confirms it, when the drawing closes or another drawing is made or
  // opened (the other windows are disabled meanwhile).
  keeper::Operation range;
  range.Name = "print-range";
  range.On = [] { return Commands.PrintRangeEdit != 0; };
  range.Window = PrintRangeWindow;
  range.End = [](Command, int) {
    const int s = PrintRangeWindow();
    if (sheets::Hook.HandleOcrPanelButton) sheets::Hook.HandleOcrPanelButton(s);
    else EndPrintRangeSetting(s);
  };
  range.EndedBy = Bit(Command::NewFile) | Bit(Command::OpenFile) | Bit(Command::CloseWindow) | Bit(Command::Exit);
  range.OnlyItsWindow = true;
  range.Order = keeper::Stage::Mode;
  keeper::Register(std::move(range));

  // "画像から切取り" and "画像の一部を切抜く": the tool bars and the parts box
  // rest until the mode ends; a closed drawing takes its image with it.
  keeper::Operation clip;
  clip.Name = "image-clip";
  clip.On = [] { return freeedit::Edit.ImageClipMode != 0; };
  clip.Window = [] { return sheets::Surfaces.CurrentSurface; };
  clip.End = [](Command, int) {
    if (sheets::Hook.StopImageProcessing) sheets::Hook.StopImageProcessing();
  };
  clip.EndedBy = Bit(Command::CloseWindow) | Bit(Command::Exit);
  clip.Order = keeper::Stage::Mode;
  keeper::Register(std::move(clip));

  // "座標原点の移動": the next click on a sheet sets the coordinate origin.
  // Armed for the drawing it was chosen on; a closed drawing ends it.
  keeper::Operation origin;
  origin.Name = "origin-move";
  origin.On = [] { return Commands.OriginMoveMode != 0; };
  origin.Window = [] { return sheets::Surfaces.CurrentSurface; };
  origin.End = [](Command, int) { Commands.OriginMoveMode = 0; };
  origin.EndedBy = Bit(Command::CloseWindow) | Bit(Command::Exit);
  keeper::Register(std::move(origin));
}

}  // namespace

void RegisterOperations() {
  // What holds typed text is registered first: within a stage the keeper
  // ends operations in the order they were registered.
  sheets::RegisterOperations();
  tables::RegisterOperations();
  freearrange::RegisterArrowKeyRun();
  freeinput::RegisterOperations();
  exchange::RegisterPasteDrop();
  block::RegisterBlockOperations();
  RegisterWindowOperations();
}

}  // namespace app
