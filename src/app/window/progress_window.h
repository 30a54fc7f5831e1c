#pragma once
// The progress of the long file operations (files::Hook.ShowProgress),
// shown in the progress view of the point-settings palette: the file name,
// a note line and a bar, while a container is written or read.
#include <QString>

#include <memory>

#include "files/file_hooks.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace files {

class ProgressWindow : public ProgressView {
 public:
  // caption "ファイルの保存" / "ファイルの読込"; label e.g. "plan の保存中です".
  ProgressWindow(const QString& caption, const QString& label);
  ~ProgressWindow() override;
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void SetRange(int maximum) override;
  // Moves the bar and lets pending window messages run once.
  void Step(int position) override;
  void SetNote(const QString& text) override;

  static ProgressWindow* Current();  // the one shown, for tests

  QWidget* Window() const;
  QString Label1Text() const;

 private:
  bool paletteWasOpen_ = false;  // the point palette is opened again at the end
};

}  // namespace files
