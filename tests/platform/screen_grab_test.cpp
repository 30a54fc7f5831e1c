// The screen-grab helper sees what was painted and flushed, not what a
// widget holds in memory.
#include "support/screen_grab.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Swatch : public QWidget {
 public:
  QColor colour = Qt::red;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

}  // namespace

TEST(ScreenGrab, SeesWhatWasPaintedAndNotWhatWasOnlyChanged) {
  QWidget top;
  top.setGeometry(10, 10, 120, 90);
  auto* swatch = new Swatch;
  swatch->setParent(&top);
  swatch->setGeometry(20, 30, 40, 20);
  top.show();
  EXPECT_EQ(screentest::ShownPixel(swatch, 0, 0), 0xFF0000u);
  EXPECT_EQ(screentest::ShownPixel(swatch, 39, 19), 0xFF0000u);
  EXPECT_EQ(screentest::Shown(swatch).size(), QSize(40, 20));

  // Changed without a repaint request: the screen keeps the old colour.
  swatch->colour = Qt::blue;
  EXPECT_EQ(screentest::ShownPixel(swatch, 5, 5), 0xFF0000u);
  swatch->update(QRect(0, 0, 10, 10));
  const QImage shown = screentest::Shown(swatch);
  EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(shown.pixel(20, 5) & 0xFFFFFFu, 0xFF0000u);

  QImage expected(40, 20, QImage::Format_RGB32);
  expected.fill(Qt::red);
  EXPECT_FALSE(screentest::ShowsImage(swatch, expected));
  EXPECT_TRUE(screentest::ShowsImage(swatch, expected, QRect(10, 0, 30, 20)));
  const screentest::Diff d = screentest::Compare(shown, expected);
  EXPECT_EQ(d.count, 100);
  EXPECT_EQ(d.first, QPoint(0, 0));
}
