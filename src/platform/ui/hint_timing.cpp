#include "platform/ui/hint_timing.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QWidget>

namespace plat {

namespace {

int pause = 700;
int shortPause = 700;

// The application's own style with our hint pauses; everything else is
// left to the style it wraps.
class HintStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    // Qt has no pause of its own for the next hint: it shows it at once
    // while hints are awake, so the short pause is how long they stay so.
    if (hint == QStyle::SH_ToolTip_WakeUpDelay) return pause;
    if (hint == QStyle::SH_ToolTip_FallAsleepDelay) return shortPause;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

void SetHintPauses(int pauseMs, int shortPauseMs) {
  pause = pauseMs;
  shortPause = shortPauseMs;
  if (!qApp || dynamic_cast<HintStyle*>(QApplication::style())) return;
  QApplication::setStyle(new HintStyle(QApplication::style()->name()));
}

void SetControlHint(QWidget* w, const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  w->setToolTip(bar < 0 ? hint : hint.left(bar));
  w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

int HintPause() { return pause; }
int ShortHintPause() { return shortPause; }

}  // namespace plat
