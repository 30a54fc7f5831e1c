#pragma once
// What reaches the screen. Under the offscreen platform a grab of a
// top-level window gives its backing store as it was last painted and
// flushed, so a window that drew into its own image but never asked for a
// repaint still shows the old picture here.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_box.h"

class QWidget;

namespace screentest {

// The start of a window test's program: the virtual printer, the settings
// read again, no splash wait, and every question answered `yesNo` (other
// messages OK); the text of every message is added to `said` where given.
void PrepareProgram(plat::MbAnswer yesNo, std::vector<QString>* said = nullptr);

// Shows w and makes it the active window; fails when it does not become
// active.
::testing::AssertionResult ShowActive(QWidget* w);

// Runs everything pending: posted calls, deferred paints and update
// requests (and what they post in turn), as the event loop does before it
// waits.
void Settle();

// Runs `open`, which shows a modal window and returns when it is closed;
// `inside` runs with that window once it is on the screen, and what is
// still open after it is closed. A modal window that has not come after
// `giveUpMs` is rejected. Returns whether the modal window came.
bool WhileModal(const std::function<void()>& open, const std::function<void(QWidget* modal)>& inside,
                int giveUpMs = 5000);

// What the screen shows of widget w: its top-level window's grab cut to
// w's area, in w's own pixels (Format_RGB32). Settles first.
QImage Shown(const QWidget* w);

// The difference of two images over an area (the whole of `expected`
// when empty); pixels outside either image count as differing.
struct Diff {
  int count = 0;
  QPoint first{-1, -1};
  QRgb shown = 0, expected = 0;
  std::string Describe() const;
};
Diff Compare(const QImage& shown, const QImage& expected, const QRect& area = {});

// The screen shows exactly `expected` (over `area`, widget pixels).
::testing::AssertionResult ShowsImage(const QWidget* w, const QImage& expected, const QRect& area = {});

// The screen of w equals what it shows after `repaint` (a fresh full
// repaint of the state it is in) and an update, over `area` when given.
// With KORVAL2_SAVE_DIFFS set, a failure saves both pictures to
// /tmp/<tag>_<n>_shown.png and _fresh.png.
::testing::AssertionResult ShowsAFreshRepaint(QWidget* w, const std::function<void()>& repaint, const QRect& area,
                                              const char* tag);

// The part of w that none of its visible child widgets covers: where the
// screen shows w's own painting (a sheet window's canvas).
QRegion OwnArea(const QWidget* w);
// The screen shows `image` wherever w's own painting shows; a window that
// paints a backing image passes that image.
::testing::AssertionResult ShowsOwnImage(const QWidget* w, const QImage& image);

// Pixels of `area` where two images differ (quick "did it change here").
int ChangedPixels(const QImage& before, const QImage& after, const QRect& area = {});
// The box of the pixels where two images differ (empty where none do).
QRect ChangedBox(const QImage& before, const QImage& after);

// The colour the screen shows at a widget pixel (RGB, no alpha).
QRgb ShownPixel(const QWidget* w, int x, int y);

}  // namespace screentest
