#pragma once
// Where the program's top-level windows go. The rules work on frame
// rectangles (what the user sees, title bar included) inside the screen's
// available area (the screen without panels and docks); a window is then
// moved and sized so that its frame is that rectangle.
#include <QFont>
#include <QMargins>
#include <QString>
#include <QRect>
#include <QSize>
#include <Qt>

#include <functional>
#include <vector>

class QWidget;

namespace app {

// Sheet window 1: top at the main window's height + 1, left 192 (0 in full
// screen), reaching the area's right and bottom edges.
QRect SheetWindow1Frame(const QRect& area, const QRect& mainFrame, bool fullScreen);
// Sheet windows 2 to 4 open in the same region, each 30 pixels further
// right and down than the one before, at most `preferred` large: clear of
// the main window and the parts box column.
QRect SheetWindowFrame(int surface, const QRect& area, const QRect& mainFrame, bool fullScreen, QSize preferred);
// The rectangle moved (and cut when it is larger) so that it lies inside
// the area.
QRect InsideArea(const QRect& frame, const QRect& area);

// The screen's available area for a window (its screen's, else the
// primary one's).
QRect AvailableArea(const QWidget* w);
// The window's frame minus its client area; none until a window manager
// has framed it.
QMargins FrameMargins(const QWidget* w);
// A top-level window's frame: its client rectangle and the borders
// FrameMargins gives.
QRect FrameOf(const QWidget* w);
// Moves and sizes a top-level window so that its frame is `frame`. When no
// window manager has framed it yet, the size is made right again once the
// frame is known.
void PlaceFrame(QWidget* w, const QRect& frame);
// Where a top-level window is and how it is shown, taken before it is
// hidden for a while (around a dialog): its frame, its client size, the
// client rectangle it goes back to from maximised, and its state.
struct ShownPlace {
  QRect frame;
  QSize size;
  QRect normal;
  Qt::WindowStates state;
};
ShownPlace PlaceOf(const QWidget* w);
// Shows a hidden window again at `place`, maximised again when it was, and
// leaves it there: the place is the user's, so it is not fitted again to
// the screen and the bar as a newly shown window is. The place is asked of
// the window system anew, since a window manager places a window that is
// mapped again by what it was last told.
void ShowAtPlace(QWidget* w, const ShownPlace& place);
// Puts a top-level window's frame (title bar included) at `topLeft`.
void MoveFrame(QWidget* w, const QPoint& topLeft);
// Shows a window with its frame at `topLeft`, and keeps it there against
// the window manager's placement of the moment after (a window the user
// closed is mapped again by the window manager's own rule).
void ShowAtFrame(QWidget* w, const QPoint& topLeft);
// A bar window across the top of the area: its frame at the area's
// top-left corner and as wide as the area, its height kept. `framed` runs
// again once the window manager has framed it (the frame is taller then).
void PlaceBarFrame(QWidget* w, const QRect& area, std::function<void()> framed);

// The width a window needs to show `title` whole in its title bar.
int TitleWidth(const QString& title, const QFont& font);
// Where a window shown at `frame` goes: inside the area, and below the main
// window's bar when it would cover it. Where the room below the bar is too
// short, it is made shorter to fit there when `mayShrink`; else a window
// that must be seen whole (`whole`: a dialog, whose buttons are at its foot)
// is left over the bar's lower edge, and any other stands below the bar
// all the same, its foot past the screen's.
QRect FittedFrame(const QRect& frame, const QRect& area, const QRect& barFrame, bool mayShrink = true, bool whole = true);
// From now on every top-level window the program shows (dialogs and message
// boxes included) is kept inside its screen's available area and off the
// main window `bar`; message boxes open centred. A window whose place is
// meant to lie over the bar carries the property kOverBarProperty.
void KeepWindowsOnScreen(QWidget* bar);
inline constexpr const char* kOverBarProperty = "korval2OverBar";
// Windowsの整列's step for the tool windows: every shown tool window that
// is not in `placed` (the windows put at their places already) goes where
// it covers neither those nor the tool windows laid out before it, as near
// as can be to where it is.
void LayOutToolWindows(const QWidget* bar, const std::vector<const QWidget*>& placed);
// A shown window whose frame lies under any of `others` (shown windows that
// stay above it) goes to the right of them, made narrower where the screen
// ends. The frame is the one the window manager draws: a window not framed
// yet (its first showing) is taken with the frame it will get, and the
// place asked is asked again while the window manager places it.
void PlaceClearOf(QWidget* w, const std::vector<const QWidget*>& others, const QWidget* bar);
// The first place of a tool window that has none of its own (never moved):
// at the area's right edge just below the main window's bar.
void PlaceBelowBarAtRight(QWidget* w, const QWidget* bar);

}  // namespace app
