#include "app/window/progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "free/input/input_hooks.h"
#include "text/ui/dot_form.h"

namespace files {
namespace {
ProgressWindow* g_current = nullptr;
}

// The one progress view is the point-settings palette's: while the
// operation runs only that window takes input, so no command can start
// again in the middle of a save or a read.
ProgressWindow::ProgressWindow(const QString& caption, const QString& label) {
  textui::TDotForm* d = textui::CreateDotForm();
  paletteWasOpen_ = d->isVisible() && !d->ProgressRunning();
  d->BeginProgress(caption, label, false);
  d->SetProgressRange(0);
  g_current = this;
}

ProgressWindow::~ProgressWindow() {
  if (g_current == this) g_current = nullptr;
  if (textui::TDotForm* d = textui::DotForm()) {
    d->SetProgressNote(QString());
    d->EndProgress();
  }
  // The palette lent as the progress window comes back as the point palette.
  if (paletteWasOpen_ && freeinput::InHooks.ShowPointPalette) freeinput::InHooks.ShowPointPalette();
}

void ProgressWindow::SetRange(int maximum) {
  if (textui::TDotForm* d = textui::DotForm()) d->SetProgressRange(maximum);
}

void ProgressWindow::Step(int position) {
  if (textui::TDotForm* d = textui::DotForm()) d->StepProgress(position);
}

void ProgressWindow::SetNote(const QString& text) {
  if (textui::TDotForm* d = textui::DotForm()) d->SetProgressNote(text);
}

ProgressWindow* ProgressWindow::Current() { return g_current; }

QWidget* ProgressWindow::Window() const { return textui::DotForm(); }

QString ProgressWindow::Label1Text() const {
  return textui::DotForm() ? textui::DotForm()->Label1->text() : QString();
}

}  // namespace files
