#pragma once
// Calls from the file formats into Free Mode and the table editor, which
// register themselves at start-up, and into the windows, which install
// their members when the program starts. An empty hook means that part of
// the program is not there (a headless run, or a subsystem this build
// lacks); the readers and writers then only change the model and the files.
#include <QString>

#include <functional>
#include <memory>

namespace files {

// What the windows show of a long file operation (the progress window).
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void SetRange(int maximum) = 0;
  // Moves the bar and lets pending window messages run once.
  virtual void Step(int position) = 0;
  virtual void SetNote(const QString& text) = 0;
};

struct Hooks {
  // --- Free Mode and the table editor ---
  // The table editing state put back by a read of a sheet into `surface`.
  std::function<void(int surface)> ResetTableEditState;
  // Free Mode brings the element codes of a sheet just read up to date.
  std::function<void(int surface)> NormaliseReadSheet;

  // --- the windows ---
  // caption "ファイルの保存" / "ファイルの読込"; label e.g. "plan の保存中です".
  // Shown until the view returned is released.
  std::function<std::unique_ptr<ProgressView>(const QString& caption, const QString& label)> ShowProgress;
  // The memo box of a surface's window, while open, gives the sheet's memo
  // to the model before the sheet is written.
  std::function<void(int surface)> TakeSheetMemo;
  // The sheet windows are disabled while a container is written.
  std::function<void(bool enabled)> EnableSheetWindows;
  // The sheet window of a surface shown with the keyboard, once its drawing is read.
  std::function<void(int surface)> ShowSheetWindow;
  // The container of a linked-file slot (1..5) shown at its element's box.
  std::function<void(int surface, int slot)> ShowOleContainer;
  // After a sheet was read: the overview (unless Files.SkipSheetRefresh),
  // the layer window, the chart panel, the main window's controls and the
  // grounding-wire button show the sheet.
  std::function<void(int surface)> ShowReadSheet;
  // A sheet read changed what every window draws with (the grid kind, the
  // line widths, the part colours): the windows of the other surfaces are
  // drawn again.
  std::function<void(int surface)> RepaintOtherSheets;
};

inline Hooks Hook;

// The progress of a file operation: shows the progress window while it
// lives, when the windows installed one.
class Progress {
 public:
  Progress(const QString& caption, const QString& label)
      : view_(Hook.ShowProgress ? Hook.ShowProgress(caption, label) : nullptr) {}
  void SetRange(int maximum) {
    if (view_) view_->SetRange(maximum);
  }
  void Step(int position) {
    if (view_) view_->Step(position);
  }
  void SetNote(const QString& text) {
    if (view_) view_->SetNote(text);
  }

 private:
  std::unique_ptr<ProgressView> view_;
};

}  // namespace files
