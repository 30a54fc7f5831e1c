/*
 * Paints the help menu with a coloured band down its left side, and opens the help file. QMenu
 * still lays out the rows and paints first; paintEvent then paints over each visible row, using
 * the rectangles QMenu reports, and adds the band last.
 */
#include "app/help_menu.h"

#include "model/app_state.h"
#include "app/commands.h"
#include "platform/message_box.h"
#include "platform/shell.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>

namespace app {

HelpMenu::HelpMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

void DrawHelpMenuItem(QPainter& p, const QString& text, const QRect& item, bool selected, const QIcon& icon,
                      int fillLeft, const QPalette& palette) {
  p.save();
  const QColor brush = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window);
  // QRect::right() is the last pixel inside, hence the + 1: a row ending at 199 with fillLeft 43
  // is filled 157 wide. Starting at 43 keeps the highlight off the icon, which covers 24 to 39.
  p.fillRect(QRect(fillLeft, item.top(), item.right() + 1 - fillLeft, item.height()), brush);
  p.setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::WindowText));
  p.drawText(QRect(45, item.top(), std::max(0, item.right() + 1 - 45), item.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
  if (!icon.isNull()) icon.paint(&p, QRect(24, item.top() + 2, 16, 16));
  p.restore();
}

void DrawHelpMenuBanner(QPainter& p, int h, const QFont& menuFont) {
  p.save();
  p.fillRect(QRect(0, 0, 20, h), QColor(0, 0, 255));
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  // pixelSize() is -1 for a font set in points; QFontInfo then gives the size really used.
  const int px = menuFont.pixelSize() > 0 ? menuFont.pixelSize() : QFontInfo(menuFont).pixelSize();
  f.setPixelSize(std::max(6, px - 2));
  p.setFont(f);
  p.setPen(QColor(255, 255, 0));
  // Move first, then rotate: the text runs upwards from near the bottom with its tops to the left,
  // so the ascent is added to keep them inside the band.
  p.translate(2 + QFontMetrics(f).ascent(), h - 10);
  p.rotate(-90);
  p.drawText(0, 0, QStringLiteral("KORVAL2"));
  p.restore();
}

void HelpMenu::paintEvent(QPaintEvent* e) {
  QMenu::paintEvent(e);
  QPainter p(this);
  for (QAction* a : actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QRect r = actionGeometry(a);
    const QString name = a->objectName();
    // Text after a tab is the shortcut, which is not drawn.
    QString text = a->text().section('\t', 0, 0);
    const bool selected = activeAction() == a && a->isEnabled();
    if (name == QLatin1String("KH2")) {
      DrawHelpMenuItem(p, text, r, selected, a->icon(), 43, palette());
    } else if (name == QLatin1String("KORVAL2UpDateDownLoad1")) {
      // This row draws nothing: it stays an empty row.
      p.fillRect(r, palette().color(QPalette::Window));
    } else {
      DrawHelpMenuItem(p, text, r, selected, QIcon(), 20, palette());
    }
  }
  // Must follow the loop, because the empty row's fill covers the full row width, band included.
  DrawHelpMenuBanner(p, kBandHeight, font());
}

void OpenHelpFile() {
  const QString path = App.HelpFile;
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    plat::MessageBox(QStringLiteral("ヘルプファイルが見つかりません。\r\n") + path, plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  if (!plat::OpenWithDesktop(path))
    plat::MessageBox(QStringLiteral("ヘルプファイルを開くプログラムがありません。\r\n") + path, plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
}

}  // namespace app
