/*
 * Shows a small window with a bar during a long file operation and keeps the point palette hidden
 * for its lifetime. The constructor shows it, the caller moves it with SetRange and Step, and the
 * destructor closes it and brings the palette back.
 */
#include "app/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "app/windows.h"

namespace files {
namespace {
ProgressWindow* g_current = nullptr;
}

ProgressWindow::ProgressWindow(const QString& caption, const QString& label) {
  QWidget* palette = app::Windows.DotForm;
  // Remembered so that the destructor does not open a palette that was closed before.
  paletteWasShown_ = palette && palette->isVisible();
  if (paletteWasShown_) palette->hide();
  // No close button while the operation runs.
  window_ = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window_->setObjectName(QStringLiteral("FileProgress"));
  window_->setWindowTitle(caption);
  window_->setGeometry(250, 180, 362, 170);
  label1_ = new QLabel(label, window_.get());
  label1_->setGeometry(7, 13, 340, 16);
  label4_ = new QLabel(window_.get());
  label4_->setGeometry(7, 30, 340, 16);
  bar_ = new QProgressBar(window_.get());
  bar_->setGeometry(2, 108, 350, 20);
  // In Qt a range of 0..0 shows a busy indicator until SetRange gives a real maximum.
  bar_->setRange(0, 0);
  bar_->setValue(0);
  window_->show();
  g_current = this;
  // The operation that follows holds up the event loop, so the window is painted now.
  QApplication::processEvents();
}

ProgressWindow::~ProgressWindow() {
  // A newer window may have taken the pointer; it is then left alone.
  if (g_current == this) g_current = nullptr;
  label4_->clear();
  bar_->setValue(0);
  window_->hide();
  window_.reset();
  if (paletteWasShown_ && app::Windows.DotForm) app::Windows.DotForm->show();
}

void ProgressWindow::SetRange(int maximum) { bar_->setRange(0, maximum > 0 ? maximum : 0); }

void ProgressWindow::Step(int position) {
  bar_->setValue(position);
  QApplication::processEvents();
}

void ProgressWindow::SetNote(const QString& text) { label4_->setText(text); }

ProgressWindow* ProgressWindow::Current() { return g_current; }

QString ProgressWindow::Label1Text() const { return label1_->text(); }

}  // namespace files
