#pragma once
// How soon the hints (tool tips) of the controls appear: the pause before
// the first hint and the shorter pause when the mouse moves on to the
// next control while a hint is shown; and how a hint is split.
class QString;
class QWidget;

namespace plat {

// A hint "short|long": the tip shows the short part (none when it is
// empty), the status line the long part; a hint without the bar is both.
void SetControlHint(QWidget* w, const QString& hint);

void SetHintPauses(int pauseMs, int shortPauseMs);
int HintPause();
int ShortHintPause();

}  // namespace plat
