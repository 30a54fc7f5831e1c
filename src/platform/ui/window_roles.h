#pragma once
// Roles a window takes for a while, which the program's stacking and keys
// honour wherever the window came from.
#include <functional>

class QWidget;

namespace plat {

// A window opened from a modal dialog (the header and footer editor's font
// window, the environment settings' pen picker) belongs to that dialog while
// it is up: the dialog's modality shuts every other window of the program
// off from the user's clicks and keys, and a window manager keeps a dialog's
// own windows above it, not under it.
//
// Makes the top-level window w the own window of `dialog` (by default the
// modal dialog that is up), keeping its window flags; nothing when no modal
// dialog is up. Reparenting hides w: the caller shows it afterwards.
void OwnByModalDialog(QWidget* w, QWidget* dialog = nullptr);
// Gives w back the parent it had before OwnByModalDialog (hidden, as the
// reparenting leaves it); nothing when w is nobody's dialog window.
void ReturnFromModalDialog(QWidget* w);

// A floating panel that is a mode's only way out (the print range's
// confirmation) stays above every window of the program but the modal
// dialogs while it is shown, and Escape leaves the mode through `leave`
// wherever the keyboard is. An empty `leave` ends the role.
void SetModePanel(QWidget* panel, std::function<void()> leave);
// Whether w is a mode's panel.
bool IsModePanel(const QWidget* w);
// Whether a mode's panel is shown.
bool ModePanelShown();
// Leaves the mode of the shown mode panel; false when none is shown.
bool LeaveShownMode();

// A tool window that Escape closes, also after a click on one of its
// buttons that handed the keyboard back to a sheet window (app/window's
// Escape filter does it): without a window manager it has no close box.
void CloseOnEscape(QWidget* w, bool on = true);
bool ClosesOnEscape(const QWidget* w);

}  // namespace plat
