#pragma once
// Roles a window takes for a while, which the program's stacking and keys
// honour wherever the window came from.
#include <QPoint>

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

// A tool window whose opener puts it at a place of its own that touches
// another window on purpose (the point palette stands at the drawing-tool
// palette's edge): the screen keeper leaves it there instead of moving it
// clear of the others.
void KeepOwnPlace(QWidget* w, bool on);
bool KeepsOwnPlace(const QWidget* w);

// Shows the top-level window w with its frame (title bar included) at
// `topLeft`, and has the program's screen keeper ask that place again while
// the window manager frames and places the window (a window new to the
// window manager may be framed with its client at the place instead).
void ShowWithFrameAt(QWidget* w, QPoint topLeft);
// The properties the screen keeper reads: the frame place asked, until when
// (milliseconds since the epoch), and how often it was asked again.
inline constexpr const char* kAskedFrameProperty = "korval2AskedFrame";
inline constexpr const char* kAskedUntilProperty = "korval2AskedUntil";
inline constexpr const char* kAskedTriesProperty = "korval2AskedTries";
inline constexpr long long kAskedSettleMs = 1500;

}  // namespace plat
