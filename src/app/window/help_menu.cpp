/*
 * Paints a popup menu by hand and opens the help file. Before the menu shows, its minimum width is
 * worked out from the visible captions. Each paint lays down the background first, then the rows,
 * told apart by their actions' object names, then the frame, and last the band at the left edge.
 * Row positions still come from QMenu, so mouse and keyboard handling stay Qt's own.
 */
#include "app/window/help_menu.h"

#include "model/app_state.h"
#include "app/commands/commands.h"
#include "platform/message_box.h"
#include "platform/shell.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace app {
namespace {

constexpr int kTextLeft = 45;

// Text after a tab is the key shown beside an item, so "Open\tCtrl+O" gives "Open".
QString Caption(const QAction* a) { return a->text().section('\t', 0, 0); }

}  // namespace

HelpMenu::HelpMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
  // The items' texts start right of the band and the picture: the menu is
  // made wide enough to hold them whole.
  connect(this, &QMenu::aboutToShow, this, [this] {
    const QFontMetrics fm(font());
    int widest = 140;
    // Mnemonic marks take no room when drawn, so they are left out of the measure. A caption 100
    // pixels wide needs 45 + 100 + 16 = 161, which beats the floor of 140.
    for (const QAction* a : actions())
      if (!a->isSeparator() && a->isVisible())
        widest = std::max(widest, kTextLeft + fm.horizontalAdvance(QString(Caption(a)).remove('&')) + 16);
    setMinimumWidth(widest);
  });
}

void DrawHelpMenuItem(QPainter& p, const QString& text, const QRect& item, bool selected, const QIcon& icon,
                      int fillLeft, const QPalette& palette) {
  p.save();
  const QColor brush = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window);
  // QRect::right() is the last pixel inside, hence the + 1: with right() 159 and fillLeft 20 the
  // fill is 140 wide.
  p.fillRect(QRect(fillLeft, item.top(), item.right() + 1 - fillLeft, item.height()), brush);
  p.setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::WindowText));
  // "(&C)" shows as "(C)" with the C underlined.
  p.drawText(QRect(kTextLeft, item.top(), std::max(0, item.right() + 1 - kTextLeft), item.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic, text);
  if (!icon.isNull()) icon.paint(&p, QRect(24, item.top() + 2, 16, 16));
  p.restore();
}

void DrawHelpMenuBanner(QPainter& p, int h, const QFont& menuFont) {
  p.save();
  p.fillRect(QRect(0, 0, 20, h), QColor(0, 0, 255));
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  // pixelSize() is -1 for a font given in points; QFontInfo then supplies the resolved size.
  const int px = menuFont.pixelSize() > 0 ? menuFont.pixelSize() : QFontInfo(menuFont).pixelSize();
  f.setPixelSize(std::max(6, px - 2));
  p.setFont(f);
  p.setPen(QColor(255, 255, 0));
  // After the quarter turn the letters' tops point left, so moving the baseline right by the
  // ascent puts the tops near x = 2.
  p.translate(2 + QFontMetrics(f).ascent(), h - 10);
  p.rotate(-90);
  p.drawText(0, 0, QStringLiteral("KORVAL2"));
  p.restore();
}

// The panel, its frame and the separators are the style's; every other
// item is drawn here only, so nothing of the style's item shows under it.
void HelpMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionMenuItem panel;
  panel.initFrom(this);
  panel.state = QStyle::State_None;
  panel.checkType = QStyleOptionMenuItem::NotCheckable;
  panel.maxIconWidth = 0;
  panel.reservedShortcutWidth = 0;
  panel.rect = rect();
  panel.menuRect = rect();
  style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &p, this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  for (QAction* a : actions()) {
    if (!a->isVisible()) continue;
    const QRect r = actionGeometry(a);
    if (a->isSeparator()) {
      QStyleOptionMenuItem opt;
      initStyleOption(&opt, a);
      opt.rect = r;
      style()->drawControl(QStyle::CE_MenuItem, &opt, &p, this);
      continue;
    }
    const QString name = a->objectName();
    const QString text = Caption(a);
    // A disabled row is not highlighted even while it is the active action.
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
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.state = QStyle::State_None;
  frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
  frame.midLineWidth = 0;
  style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &p, this);
  DrawHelpMenuBanner(p, kBandHeight, font());
}

void OpenHelpFile() {
  const QString path = App.HelpFile;
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    plat::MessageBox(QStringLiteral("ヘルプファイルが見つかりません。\r\n") + path, plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  // The path is captured by value, so the callback stays usable after this function has returned.
  const auto noViewer = [path] {
    plat::MessageBox(QStringLiteral("ヘルプファイルを開くプログラムがありません。\r\n") + path, plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
  };
  if (!plat::OpenWithDesktop(path, noViewer)) noViewer();
}

}  // namespace app
