#include "sheets/sheet_window.h"

#include "app/app_state.h"
#include "app/close_document.h"
#include "sheets/surface_state.h"

#include <QApplication>
#include <QCloseEvent>

namespace sheets {

TActForm::TActForm(int surface, QWidget* parent) : QWidget(parent), surface_(surface) {
  setObjectName(QStringLiteral("ActForm%1").arg(surface));
}

bool TActForm::FormCloseQuery() {
  Surfaces.CurrentSurface = surface_;
  app::QueryCloseDocument(surface_);
  if (!app::App.CloseAllowed) {
    app::App.CloseAllowed = true;
    QApplication::restoreOverrideCursor();
    return false;
  }
  return true;
}

void TActForm::closeEvent(QCloseEvent* e) {
  if (FormCloseQuery()) e->accept();
  else e->ignore();
}

}  // namespace sheets
