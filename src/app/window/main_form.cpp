/*
 * Looks up the main form's items and buttons by name, shows its hint and pen colour, and maps a
 * window pointer to its form so that code holding Windows.Form1 can reach the widgets.
 */
#include "app/window/main_form.h"

#include "app/window/window_registry.h"
#include "platform/canvas.h"

#include <QLabel>

namespace app {
namespace {

// Built on first use, so registering does not depend on the order in which units initialise their
// statics.
std::map<const TForm1*, TMainForm*>& Forms() {
  static std::map<const TForm1*, TMainForm*> forms;
  return forms;
}

}  // namespace

// An unknown name gives null, so callers must test the result.
QAction* TMainForm::Item(const QString& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

QToolButton* TMainForm::Button(const QString& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

void TMainForm::PaintShape1(uint32_t colorref) {
  Shape1->setStyleSheet(QStringLiteral("background-color: %1;").arg(gdi::ToQColor(colorref).name()));
}

void TMainForm::ShowHint(const QString& hint) {
  // A hint "short|long" shows its long part.
  StatusPanel[2]->setText(hint.contains('|') ? hint.section('|', 1) : hint);
}

TMainForm* MainForm() {
  const auto it = Forms().find(Windows.Form1);
  return it == Forms().end() ? nullptr : it->second;
}

void RegisterMainForm(const TForm1* window, TMainForm* form) { Forms()[window] = form; }

void UnregisterMainForm(const TForm1* window) { Forms().erase(window); }

}  // namespace app
