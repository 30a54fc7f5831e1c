#pragma once
// The application object: installs the window side of the engines' hooks
// (app/window/window_hooks.h), runs the event loop and catches what an event
// handler throws, so that one failing command never ends the program.
#include <QApplication>
#include <QTranslator>

#include "platform/single_instance.h"

namespace app {

class KorvalApplication : public QApplication {
 public:
  KorvalApplication(int& argc, char** argv);
  // What an event handler throws is reported in a "KORVAL2" box
  // (plat::ShowFailure) and the document is left as it is.
  bool notify(QObject* receiver, QEvent* event) override;
  // Qt's own texts (file, colour, font, print and message dialogs) are in
  // Japanese when Qt's Japanese translation is installed.
  bool QtTextsInJapanese() const { return qtJapanese_; }

 private:
  QTranslator qtTranslator_;
  bool qtJapanese_ = false;
};

// Takes the single-instance lock: true when this is the only copy. Where
// another copy runs it ends at once, silently; where the lock file cannot be
// made it first says so.
bool TakeSingleInstance(plat::SingleInstance& instance);

// The whole program: single instance, windows, event loop. Returns the exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
