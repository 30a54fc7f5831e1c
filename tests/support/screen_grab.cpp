/*
 * Grabs what a widget shows on the screen and compares it with an image, for tests of windows.
 * Shown() first lets pending events run through Settle(), then cuts the widget's part out of its
 * top-level window's grab. The checks pass that picture to Compare(), which counts differing
 * pixels and keeps the first; ShowsOwnImage() does so for each rectangle of OwnArea().
 * PrepareProgram() and WhileModal() keep a test from waiting for a person at a message or a modal
 * window.
 */
#include "support/screen_grab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <sstream>

#include "model/app_state.h"
#include "platform/printer_info.h"
#include "platform/registry.h"

namespace screentest {
namespace {

// With KORVAL2_SCREEN_DUMP set to a folder, a failed comparison leaves the
// two images there to look at.
void DumpOnFailure(const QImage& shown, const QImage& expected) {
  const QString dir = qEnvironmentVariable("KORVAL2_SCREEN_DUMP");
  if (dir.isEmpty()) return;
  static int n = 0;
  ++n;
  shown.save(QStringLiteral("%1/%2-shown.png").arg(dir).arg(n));
  expected.save(QStringLiteral("%1/%2-expected.png").arg(dir).arg(n));
}

}  // namespace

void PrepareProgram(plat::MbAnswer yesNo, std::vector<QString>* said) {
  plat::UseVirtualPrinter(true);
  plat::Registry::Reload();
  app::App.SplashMilliseconds = 0;
  // The responder keeps the bare pointer after this function has returned, so `said` must outlive
  // the messages that can still come.
  plat::SetMessageResponder([yesNo, said](const plat::MessageRequest& r) {
    if (said) said->push_back(r.text);
    return r.buttons == plat::MbButtons::YesNo || r.buttons == plat::MbButtons::YesNoCancel ? yesNo
                                                                                          : plat::MbAnswer::Ok;
  });
}

bool WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside, int giveUpMs) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    // Stopped before `inside` runs, because that may spin the event loop itself and a further tick
    // would enter here again.
    poll.stop();
    seen = true;
    inside(m);
    if (!m->isVisible()) return;
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    else m->close();
  });
  poll.start();
  // A modal loop whose window never comes on the screen would never end.
  // The timer is this call's own: it must not fire in a later test, after
  // `seen` is gone.
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    if (seen) return;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  giveUp.start(giveUpMs);
  // Blocks in the modal window's own event loop, where both timers fire, so they have to be
  // started before it.
  open();
  poll.stop();
  giveUp.stop();
  Settle();
  return seen;
}

::testing::AssertionResult ShowActive(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  if (QTest::qWaitForWindowActive(w)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << w->objectName().toStdString() << " did not become the active window";
}

void Settle() {
  // A paint may post a further update (a deferred first paint, a flush of
  // what the paint drew); a few rounds reach the quiet state.
  for (int i = 0; i < 8; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

QImage Shown(const QWidget* w) {
  Settle();
  if (!w) return {};
  const QWidget* top = w->window();
  QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
  if (!screen || !top->windowHandle()) return {};
  // On a loaded machine a window just shown may not be exposed yet.
  if (top->isVisible() && !top->windowHandle()->isExposed()) {
    (void)QTest::qWaitForWindowExposed(top->windowHandle(), 3000);
    Settle();
  }
  const QPoint at = w->mapTo(top, QPoint(0, 0));
  const QPixmap grab = screen->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height());
  QImage img = grab.toImage().convertToFormat(QImage::Format_RGB32);
  // On a scaled screen the grab has more pixels than the widget: at ratio 2 a 100 x 40 widget
  // gives 200 x 80. Nearest-pixel scaling brings it back to widget pixels without mixing new
  // colours.
  if (img.devicePixelRatio() != 1.0)
    img = img.scaled(w->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return img;
}

std::string Diff::Describe() const {
  std::ostringstream s;
  s << count << " pixels differ";
  // The coordinates are written before std::hex, which stays in force for the rest of the stream.
  // Colours get no leading zeros, so pure blue reads #ff.
  if (count > 0)
    s << ", first at (" << first.x() << "," << first.y() << "): shown #" << std::hex
      << (shown & 0xFFFFFFu) << ", expected #" << (expected & 0xFFFFFFu);
  return s.str();
}

Diff Compare(const QImage& shown, const QImage& expected, const QRect& area) {
  Diff d;
  const QRect r = area.isEmpty() ? expected.rect() : area;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const bool inS = shown.valid(x, y), inE = expected.valid(x, y);
      // With alpha masked off, real pixels lie below 0x1000000. The values for a pixel outside its
      // image lie above that and differ from each other, so it counts even when outside both. A
      // shown image of 8 x 10 against an expected 10 x 10 gives 20, the first at (8, 0).
      const QRgb a = inS ? shown.pixel(x, y) & 0xFFFFFFu : 0xFF000000u;
      const QRgb b = inE ? expected.pixel(x, y) & 0xFFFFFFu : 0xFE000000u;
      if (a == b) continue;
      if (d.count++ == 0) {
        d.first = {x, y};
        d.shown = a;
        d.expected = b;
      }
    }
  return d;
}

::testing::AssertionResult ShowsImage(const QWidget* w, const QImage& expected, const QRect& area) {
  const QImage shown = Shown(w);
  if (shown.isNull()) return ::testing::AssertionFailure() << "the window shows nothing (not exposed?)";
  const Diff d = Compare(shown, expected, area);
  if (d.count == 0) return ::testing::AssertionSuccess();
  DumpOnFailure(shown, expected);
  return ::testing::AssertionFailure() << "the screen does not show the image: " << d.Describe();
}

QRegion OwnArea(const QWidget* w) {
  QRegion r(w->rect());
  for (const QObject* o : w->children()) {
    const auto* c = qobject_cast<const QWidget*>(o);
    // Direct children are enough, as deeper ones are clipped to them; a child that is a window of
    // its own covers nothing here.
    if (c && c->isVisible() && !c->isWindow()) r -= c->geometry();
  }
  return r;
}

::testing::AssertionResult ShowsAFreshRepaint(QWidget* w, const std::function<void()>& repaint, const QRect& area,
                                              const char* tag) {
  Settle();
  // Has to be taken before `repaint` runs, which would replace the picture under test.
  const QImage shown = Shown(w);
  repaint();
  w->update();
  const QImage fresh = Shown(w);
  const Diff d = Compare(shown, fresh, area);
  if (d.count == 0) return ::testing::AssertionSuccess();
  static int saved = 0;
  if (qEnvironmentVariableIsSet("KORVAL2_SAVE_DIFFS")) {
    shown.save(QStringLiteral("/tmp/%1_%2_shown.png").arg(QLatin1String(tag)).arg(saved));
    fresh.save(QStringLiteral("/tmp/%1_%2_fresh.png").arg(QLatin1String(tag)).arg(saved++));
  }
  return ::testing::AssertionFailure() << d.Describe();
}

::testing::AssertionResult ShowsOwnImage(const QWidget* w, const QImage& image) {
  const QImage shown = Shown(w);
  if (shown.isNull()) return ::testing::AssertionFailure() << "the window shows nothing (not exposed?)";
  Diff total;
  // The rectangles of a region do not overlap, so a pixel is counted once. The first rectangle
  // with a difference supplies the position and colours; later ones just add to the count.
  for (const QRect& r : OwnArea(w)) {
    const Diff d = Compare(shown, image, r);
    if (d.count && !total.count) total = d;
    else total.count += d.count;
  }
  if (total.count == 0) return ::testing::AssertionSuccess();
  DumpOnFailure(shown, image);
  return ::testing::AssertionFailure() << "the screen does not show the window's image: " << total.Describe();
}

int ChangedPixels(const QImage& before, const QImage& after, const QRect& area) {
  return Compare(after, before, area.isEmpty() ? before.rect() : area).count;
}

QRect ChangedBox(const QImage& before, const QImage& after) {
  QRect box;
  // Only the part common to both images is looked at, and alpha counts here, unlike in Compare().
  // Changes at (3, 4) and (7, 5) give a box at (3, 4), 5 wide and 2 high.
  for (int y = 0; y < std::min(before.height(), after.height()); ++y)
    for (int x = 0; x < std::min(before.width(), after.width()); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

QRgb ShownPixel(const QWidget* w, int x, int y) {
  const QImage img = Shown(w);
  // A pixel outside the widget gives 0xFF000000, which differs from a black one, 0.
  return img.valid(x, y) ? img.pixel(x, y) & 0xFFFFFFu : 0xFF000000u;
}

}  // namespace screentest
