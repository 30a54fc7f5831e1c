#pragma once
// The progress window of the long file operations: a small window with the
// file name, a note line and a bar, shown while a container is written or
// read (files::Hook.ShowProgress). The point palette, which the original
// borrows for this, is hidden meanwhile and shown again afterwards.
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

  QWidget* Window() const { return window_.get(); }
  QString Label1Text() const;

 private:
  std::unique_ptr<QWidget> window_;
  QLabel* label1_ = nullptr;
  QLabel* label4_ = nullptr;
  QProgressBar* bar_ = nullptr;
  bool paletteWasShown_ = false;
};

}  // namespace files
