#pragma once
// What the editing operations call outside the engines: the screen
// renderer, the overview, the selection and snap services, the feedback,
// the Free Mode input, the main window and the table and text dialogs. The
// window side installs them at start-up (app/install/free_edit_install.cpp); an
// empty entry means that part of the program is not built yet and the
// operation goes on without that step.
#include <QRegion>

#include <functional>
#include <string>

namespace freedata {
struct FreeDataElement;
}

namespace freeedit {

struct EditHooks {
  // Screen renderer.
  // Overview window.
  std::function<void()> RedrawOverview;
  std::function<void(int kind, int element, int mode, int x1, int y1, int x2, int y2, int w4, int w5, int w6,
                     int w7, int w10)>
      DrawOverviewShape;

  // Selection, hit test and snap.

  // Feedback.

  // Free Mode input.
  // A window x or y on the grid of the surface's zoom.
  std::function<void()> SetupValueInput;

  // Main window.
  std::function<void()> EnableEditCommands;        // after a new element
  std::function<void()> DisableSelectionCommands;  // after the selection was cleared
  std::function<void()> EnableSelectAll;
  std::function<void(int ratio)> ShowPrintRatio;
  std::function<void()> ResetSheetCursors;
  std::function<void()> EndImageProcessingMode;  // the palette's "画像の処理を中止"

  // Sheet windows: the in-place text editor below the box being entered.
  std::function<void(int surface)> ShowInPlaceTextEditor;
  // Sheet windows: a region of window pixels repainted from the model.
  std::function<void(int surface, const QRegion& region)> RepaintRegion;

  // Text editor: shown modally for the paragraph text of the surface's
  // EditedTextSlot, next to the click (window pixels of the surface).
  std::function<void(int surface, int x, int y)> ShowTextEditorModal;

  // Arrange and transform.

  // Tables.
  std::function<void(int surface)> EndTableEdit;
  std::function<void()> ResetTableEditState;
  std::function<void(int surface)> SaveTableUndoSnapshot;
  // The Excel import's drop: element `element` of the surface (not yet
  // counted) becomes the imported table; false ends the drop.
  std::function<bool(int surface, int element, freedata::FreeDataElement& e)> PlaceExcelSheet;
};

inline EditHooks Hooks;

// Shows "the element limit" warning: an operation that would store more
// elements than a sheet holds is refused as a whole.
void ReportElementLimit();

}  // namespace freeedit
