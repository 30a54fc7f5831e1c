// The Free Mode input's operations in the operation keeper: what a click
// sequence, a drag or a placement holds between events, with the window it
// was begun in and the step that ends it.
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "model/command_state.h"
#include "model/free_edit_state.h"
#include "model/operation_keeper.h"

namespace freeinput {
namespace {

using keeper::Bit;
using keeper::Command;

bool Valid(int w) { return sheets::ValidSurface(w); }

// Ends a pointer operation: a figure, a window selection, a move or a drag
// whose window's drawing closes through the close's own step, which
// reaches them whatever window the pointer has carried them to; anything
// else is cancelled as the main window's activation cancels it.
void EndPointerOperation(Command c, int window, int begunIn, bool closeStep, const std::function<bool()>& on) {
  if (c == Command::CloseWindow && closeStep && Valid(window)) {
    EndOperationBegunIn(window);
    if (!on()) return;
  }
  const int w = Valid(begunIn) ? begunIn : sheets::Surfaces.CurrentSurface;
  if (Valid(w)) CancelFreeModeOperation(w);
}

// An in-place editor open for the operation (the text tool's box, the
// value entry box of a dragged handle, the division count of the
// auxiliary lines): menus act on what it holds, so opening one ends neither.
bool EditorServes() {
  return Free.TextEntryOpen || (Free.ElementDrag && (Free.DragMode == 7 || Free.DragMode == 8)) ||
         (FreeToolCode == 88 && Free.InputStep == 2);
}

// The commands that end what follows the pointer: every one that turns to
// something else, as the main window's activation does; a window switch
// does not (a move and a drag are carried into another window).
constexpr uint32_t kPointerEnders = Bit(Command::NewFile) | Bit(Command::OpenFile) | Bit(Command::CloseWindow) |
                                    Bit(Command::SheetTab) | Bit(Command::SelectAll) | Bit(Command::MenuOpened) |
                                    Bit(Command::Exit);

void Pointer(const char* name, std::function<bool()> on, std::function<int()> window, uint32_t endedBy,
             bool closeStep = false) {
  keeper::Operation op;
  op.Name = name;
  op.On = on;
  op.Window = window;
  op.End = [on, window, closeStep](Command c, int w) {
    if (c == Command::MenuOpened && EditorServes()) return;
    EndPointerOperation(c, w, window(), closeStep, on);
  };
  op.EndedBy = endedBy;
  op.OnlyItsWindow = true;
  op.Order = keeper::Stage::Pointer;
  keeper::Register(std::move(op));
}

int FigureSurface() {
  if (IsPointListTool(FreeToolCode) && Valid(Input.FigureSurface)) return Input.FigureSurface;
  return SourceSurface();
}

}  // namespace

void RegisterOperations() {
  // A figure's click sequence and its band (the dimension tool's too).
  Pointer("figure", [] { return Free.InputStep > 0; }, FigureSurface, kPointerEnders, true);
  // The frame of a window selection.
  Pointer("window-select", [] { return Input.WindowSelectStage == 1 || Free.SelectionState == 1; },
          [] { return SourceSurface(); }, kPointerEnders, true);
  // The selection carried by the mouse, and one element's body or handle
  // dragged (its value entry box included).
  Pointer("selection-move", [] { return Free.SelectionState == 3; }, [] { return Free.MoveVector.SourceSurface; },
          kPointerEnders, true);
  Pointer("element-drag", [] { return Free.ElementDrag; }, [] { return Free.MoveVector.SourceSurface; },
          kPointerEnders, true);
  Pointer("group-move", [] { return Input.GroupMovePending != 0; }, [] { return Free.MoveVector.SourceSurface; },
          kPointerEnders);
  // "複写" and "連続複写": the next drag of the selection copies. Select
  // All keeps them (the copy then takes what it selected).
  Pointer("copy-mode", [] { return app::Commands.CopyMode || app::Commands.RepeatCopyMode; },
          [] { return Free.MoveVector.SourceSurface; }, kPointerEnders & ~Bit(Command::SelectAll));
  // A part of the parts box picked for a Free Mode placement, waiting for
  // the pointer to come over a sheet (then the paste buffer carries it).
  Pointer("part-placement", [] { return Free.PartPlacementPending || Free.PartPlacementDrag; },
          [] { return sheets::Surfaces.CurrentSurface; }, kPointerEnders & ~Bit(Command::SelectAll));
  // The corners of an area to copy to the clipboard or as a picture.
  Pointer("area-corners", [] { return Input.ClipAreaMode || Input.BitmapAreaMode; },
          [] { return sheets::Surfaces.CurrentSurface; }, kPointerEnders);

  // A figure of the figure library loaded onto a sheet, waiting for the
  // mouse to make it the paste buffer: it becomes the buffer now, which a
  // later Paste places.
  {
    keeper::Operation op;
    op.Name = "figure-library-pick";
    op.On = [] { return Input.PendingFigureBuffer != 0; };
    op.Window = [] { return Input.PendingFigureSurface; };
    op.End = [](Command, int) {
      TakePendingFigure();
      // The buffer follows the mouse no further.
      if (Free.PasteDrag && Valid(Input.PendingFigureSurface)) CancelFreeModeOperation(Input.PendingFigureSurface);
    };
    op.EndedBy = kPointerEnders & ~Bit(Command::SelectAll);
    op.OnlyItsWindow = true;
    keeper::Register(std::move(op));
  }

  // The region points and hole points clicked for a hatching trace: points
  // of one sheet, which no other sheet or drawing may meet (turning to
  // another window gives them up; so does another tool).
  {
    keeper::Operation op;
    op.Name = "region-seeds";
    op.On = [] { return Input.HolePointCount > 0; };
    op.Window = [] { return Input.RegionPointSurface; };
    op.End = [](Command, int) { DropRegionPoints(); };
    op.EndedBy = Bit(Command::NewFile) | Bit(Command::OpenFile) | Bit(Command::CloseWindow) |
                 Bit(Command::SheetTab) | Bit(Command::WindowSwitch) | Bit(Command::Exit);
    op.OnlyItsWindow = true;
    keeper::Register(std::move(op));
  }
}

}  // namespace freeinput
