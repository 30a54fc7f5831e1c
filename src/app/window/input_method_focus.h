#pragma once
// The input method composes for the widget with the keyboard, and takes
// the keys of a widget that takes no text as they come. Qt tells it where
// the keyboard is whenever the focused widget of a window changes; under X
// it does so also for a dialog that has been closed and no longer has the
// keyboard (its focused box cleared when the window that owns it is
// disabled, as a table edit disables the main window), and the input
// method then let the next key past it: the first key typed into the
// first table after the header and footer editor was used came out
// uncomposed ("d延期" for denki). Such a word is put right at once.
class QGuiApplication;

namespace app {

void KeepInputMethodAtTheKeyboard(QGuiApplication& application);

}  // namespace app
