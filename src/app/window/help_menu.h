#pragma once
// The help menu draws itself: a blue band down its left edge with the
// product name in yellow reading upwards, and each item its own highlight,
// picture and text next to the band.
#include <QMenu>

class QPainter;

namespace app {

class HelpMenu : public QMenu {
  Q_OBJECT
 public:
  HelpMenu(const QString& title, QWidget* parent);
  static constexpr int kBandHeight = 100;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// One owner-drawn item: fills from fillLeft to the right edge (highlight
// when selected), text at x 45, the picture at x 24 (none for a null icon).
void DrawHelpMenuItem(QPainter& p, const QString& text, const QRect& item, bool selected, const QIcon& icon,
                      int fillLeft, const QPalette& palette);
// The band: (0, 0)-(20, h) in blue, "KORVAL2" in bold yellow Arial turned
// by 90 degrees, written from (2, h - 10) upwards.
void DrawHelpMenuBanner(QPainter& p, int bandHeight, const QFont& menuFont);

}  // namespace app
