#pragma once
// What the exports of every sheet of a window share: the files' names and
// the loop over the sheets.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include "app/window/window_places.h"

#include <functional>

namespace sheets {
class TActForm;
}

namespace app {

// One file name per sheet tab of window w: its caption made safe, told
// apart from the ones before it, with `extension` (".dxf").
QStringList SheetExportNames(int w, const QString& extension);

// Loads each sheet of window w in turn and hands it to write(index, path of
// paths), which gives the reason a file was not written (empty when it
// was). The loop stops at the first sheet that cannot be loaded or written:
// a full disk or a folder gone fails every sheet after it as well. Gives
// the one message that tells of it (the reason, then `heading` and the
// sheets that have no file), or empty when every sheet was written. The
// window's sheet is the caller's to load back.
QString ExportEverySheet(int w, const QStringList& paths, const QString& heading,
                         const std::function<QString(int index, const QString& path)>& write);

// Puts the visible sheet window of surface s away while its sheets pass
// through it, and brings it back when it goes out of scope, in its place
// and still the current window, whichever window took the focus meanwhile.
class SheetWindowPutAway {
 public:
  explicit SheetWindowPutAway(int s);
  ~SheetWindowPutAway();
  SheetWindowPutAway(const SheetWindowPutAway&) = delete;
  SheetWindowPutAway& operator=(const SheetWindowPutAway&) = delete;

 private:
  int surface_;
  QPointer<sheets::TActForm> window_;
  ShownPlace place_;
};

}  // namespace app
