#pragma once
// How soon the hints (tool tips) of the controls appear: the pause before
// the first hint and the shorter pause when the mouse moves on to the
// next control while a hint is shown.

namespace plat {

void SetHintPauses(int pauseMs, int shortPauseMs);
int HintPause();
int ShortHintPause();

}  // namespace plat
