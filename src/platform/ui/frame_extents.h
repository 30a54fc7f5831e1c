#pragma once
// The borders a window manager has put round a top-level window, as the
// window system itself has them.
#include <QMargins>

#include <optional>

class QWidget;

namespace plat {

// The frame round the top-level window w as the X server has it (the
// window manager's account of its left, top, right and bottom borders),
// read anew at each call: the toolkit's own figure is taken once and may
// date from before the window manager framed the window. Empty margins when
// the window manager tells frames but has none for w (not framed yet);
// nothing when the window system cannot tell (not on X11, no native window
// yet, or no window manager that tells frames).
std::optional<QMargins> FrameExtents(const QWidget* w);

}  // namespace plat
