/*
 * Provides the file names, the sheet loop and the hiding of the window for exports that cover all
 * tabs. Names and loop both run in tab order, so paths built from the names match the sheets by
 * index. SheetTabIndex moves along with the loop, and write therefore finds its sheet loaded and
 * current.
 */
#include "app/document/sheet_exports.h"

#include "files/sheet_names.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "sheets/long_lived_windows.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"

#include <set>

namespace app {
namespace {

QString Q(const std::string& cp932) { return sjis::ToUnicode(cp932); }

}  // namespace

QStringList SheetExportNames(int w, const QString& extension) {
  QStringList names;
  std::set<QString> taken;
  const int count = sheets::SheetTabCount(w);
  for (int i = 0; i < count; ++i) {
    const std::string base = files::SafeFileName(sheets::SheetTabName(w, i));
    QString name = Q(base);
    // Names differing only in case count as equal. Tabs "Plan" and "plan" clash, so the second is
    // tried with "(2)", then "(3)", each time from the plain base.
    for (int k = 2; taken.count(name.toCaseFolded()); ++k)
      name = Q(files::SafeFileName(files::WithSuffix(base, "(" + std::to_string(k) + ")")));
    taken.insert(name.toCaseFolded());
    names << name + extension;
  }
  return names;
}

QString ExportEverySheet(int w, const QStringList& paths, const QString& heading,
                         const std::function<QString(int index, const QString& path)>& write) {
  sheets::SurfaceDocument& d = sheets::Doc(w);
  const int count = std::min(sheets::SheetTabCount(w), static_cast<int>(paths.size()));
  for (int i = 0; i < count; ++i) {
    d.SheetTabIndex = i;
    QString why;
    if (!sheets::LoadSheet(w, i, true, &why)) {
      if (why.isEmpty()) why = QStringLiteral("SHEETを読み込めませんでした。");
    } else {
      why = write(i, paths[i]);
    }
    if (why.isEmpty()) continue;
    QString message = why + QStringLiteral("\r\n\r\n") + heading;
    // The list starts at the failed sheet: a stop at index 2 of 5 names the tabs 2, 3 and 4.
    for (int k = i; k < count; ++k) message += QStringLiteral("\r\n") + Q(sheets::SheetTabName(w, k));
    return message;
  }
  return {};
}

SheetWindowPutAway::SheetWindowPutAway(int s) : surface_(s), window_(sheets::SheetWindow(s)) {
  // A window that was already hidden is forgotten here, so the destructor does not show it.
  if (window_ && !window_->isVisible()) window_ = nullptr;
  if (!window_) return;
  place_ = PlaceOf(window_);
  window_->hide();
}

SheetWindowPutAway::~SheetWindowPutAway() {
  if (!window_) return;
  // Its frame where it stood (a window manager frames a window it maps
  // again by its own rule), maximised again when it was.
  ShowAtPlace(window_, place_);
  window_->raise();
  window_->activateWindow();
  sheets::Surfaces.CurrentSurface = surface_;
}

}  // namespace app
