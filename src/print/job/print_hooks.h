#pragma once
// What the print job and the print view call outside the engine: the
// element renderers of the printer and the print view (built beside this
// code; each does nothing until installed) and the windows (sheet store and
// load, dialogs, progress). Installed at start-up by app/install/print_install.cpp.
#include <QString>
#include <functional>
#include <string>

namespace plat {
class PrintJob;
}

namespace printjob {

struct PrintDialogResult {
  bool accepted = false;
  bool selection = false;  // the range "selection" was chosen
};

struct PrintHooks {
  // Renderers.
  std::function<void(int index, int s)> DrawFreeElementPrinter;
  std::function<void(int s)> DrawRulersPrinter;
  std::function<void(int index, int window)> DrawFreeElementPreview;
  std::function<void(int window)> DrawRulersPreview;
  std::function<void(int dpi)> SetPrinterDpi;

  // Sheets of a window: store the sheet in memory to its work file, load a
  // tab's work file (false after telling the user), set the tab shown.
  std::function<bool(int w, int index)> StoreSheet;
  std::function<bool(int w, int index)> LoadSheet;
  // A print of every sheet: begun once the edited sheet is stored, and its
  // sheet read back at the end, with the undo history kept through it.
  std::function<void(int w)> BeginSheetPass;
  std::function<bool(int w, int index)> LoadSheetBack;
  std::function<void(int w, int index)> SelectTab;
  std::function<bool(int w, int index)> PrintTabChosen;
  std::function<void(int w)> RepaintSheet;

  // Windows around the job.
  std::function<PrintDialogResult(plat::PrintJob& job, bool preselectSelection)> PrintDialog;
  std::function<QString()> AskPdfFile;  // empty: cancelled
  std::function<void(bool hide)> HideSheetWindows;  // false shows again what was hidden
  std::function<void(bool on)> ShowProgress;
  std::function<void(int max, int position, const std::string& tabName)> UpdateProgress;
  std::function<void(bool enabled)> EnableContinuousPrint;  // the K10 item
};
inline PrintHooks Hook;

}  // namespace printjob
