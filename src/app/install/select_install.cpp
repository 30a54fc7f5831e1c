#include "app/install/select_install.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>

#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "block/block_hooks.h"
#include "free/edit/edit_hooks.h"
#include "free/edit/selection_clear.h"
#include "free/select/describe.h"
#include "free/select/select_hooks.h"
#include "free/select/toolbar_readout.h"
#include "free/select/window_select.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "free/input/ui/value_input_form.h"
#include "model/free_mode_state.h"
#include "model/operation_keeper.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "undo/undo_services.h"

namespace app {
namespace {

// Panel 0 of a sheet window's status bar.
QLabel* SheetStatusPanel(int s) {
  sheets::TActForm* w = SheetWindow(s);
  if (!w || !w->StatusBar1) return nullptr;
  if (auto* l = w->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel0"))) return l;
  auto* l = new QLabel(w->StatusBar1);
  l->setObjectName(QStringLiteral("StatusPanel0"));
  w->StatusBar1->addWidget(l, 1);
  return l;
}

QComboBox* Combo(QComboBox* TMainForm::*member) {
  TMainForm* f = MainForm();
  return f ? f->*member : nullptr;
}

}  // namespace

void EnableEditCommands(bool withCopyButtons) {
  TMainForm* f = MainForm();
  if (!f) return;
  if (f->FreeEraseToolButton) f->FreeEraseToolButton->setEnabled(true);
  if (withCopyButtons)
    for (QToolButton* b : {f->CopyOneToolButton, f->ContCopyToolButton})
      if (b) b->setEnabled(true);
  for (QAction* a : {f->Cut1, f->CutCopy1, f->ClipCopy, f->Delete1, f->Fukusha1, f->ContinueCopy})
    if (a) a->setEnabled(true);
}

void InstallSelectHooks() {
  freeselect::SelectHooks& h = freeselect::Hooks;
  h.SetStatusText = [](int s, const std::string& text) {
    if (QLabel* l = SheetStatusPanel(s)) l->setText(sjis::ToUnicode(text));
  };
  h.EnableEditCommands = EnableEditCommands;
  // The numeric-input window follows the picked element.
  h.NumericInputExists = [] { return freeinput::ValueInputForm() != nullptr; };
  h.SetupValueInput = [] {
    if (freeinput::TSuutiForm* f = freeinput::ValueInputForm()) f->SetupValueInput();
  };
  h.ShowValueEntryBox = [](int s, int x, int y) {
    sheets::TActForm* w = SheetWindow(s);
    if (!w || !w->Edit1) return;
    w->Edit1->move(x, y);
    w->Edit1->setEnabled(true);
    w->Edit1->show();
    w->Edit1->raise();
    w->Edit1->setFocus();
  };
  // Qt's combos report only the user's choices (activated), so a readout
  // needs no flag to keep the change handlers from applying it.
  h.ColorComboIndex = [] {
    QComboBox* c = Combo(&TMainForm::ComboBoxEx1);
    return c ? c->currentIndex() : -1;
  };
  h.SetColorComboIndex = [](int k) {
    if (QComboBox* c = Combo(&TMainForm::ComboBoxEx1)) c->setCurrentIndex(k);
  };
  h.LineTypeComboIndex = [] {
    QComboBox* c = Combo(&TMainForm::ComboBox4);
    return c ? c->currentIndex() : -1;
  };
  h.SetLineTypeComboIndex = [](int k) {
    QComboBox* c = Combo(&TMainForm::ComboBox4);
    if (!c) return;
    // Entry 5 stands for mixed line types.
    while (c->count() <= k) c->addItem(QStringLiteral(" "));
    c->setCurrentIndex(k);
  };
  h.SetWidthComboIndex = [](int k) {
    QComboBox* c = Combo(&TMainForm::ComboBox5);
    if (!c) return;
    // Index 60, one past the last width, shows no width.
    c->setCurrentIndex(k >= 0 && k < c->count() ? k : -1);
  };
  h.EnableWidthCombo = [](bool on) {
    if (QComboBox* c = Combo(&TMainForm::ComboBox5)) c->setEnabled(on);
  };
  h.FocusSheet = sheets::FocusSheetWindow;

}

void SelectAllClick() {
  const int s = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(s) || !SheetWindow(s)) return;
  // The window selection below takes the figure points, which every
  // window shares: what holds them ends first, in any window, whichever way
  // the command came (its shortcut leaves the sheet window active). A text
  // being typed is stored in its box; a figure being drawn, a window
  // selection's frame, a moved selection's ghost and a picked element
  // carried by its body are given up. A placement at the pointer and the
  // copy modes go on.
  keeper::End(keeper::Command::SelectAll);
  freeedit::ClearSelection(s);
  freeinput::Free.FigurePoints[1] = {0, 0};
  freeinput::Free.FigurePoints[2] = {1000000, 1000000};
  freeselect::WindowSelect(s, 1);
  freeinput::Free.SelectionState = 2;
  freeinput::Free.WindowSelectDrag = false;
  freeinput::Free.MoveVector.SourceSurface = s;
  // Offered even when nothing was found, as after any Select All.
  if (TMainForm* f = MainForm())
    for (QAction* a : {f->Cut1, f->CutCopy1, f->ClipCopy, f->Delete1, f->Fukusha1, f->ContinueCopy})
      if (a) a->setEnabled(true);
}

}  // namespace app
