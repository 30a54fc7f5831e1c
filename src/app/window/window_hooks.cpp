/*
 * Connects the drawing, file, undo and settings code to the real windows by filling the function
 * slots those modules declare. InstallWindowHooks is the entry point: it lets the message window
 * and the main window, selection and line processing hooks be installed, then assigns the
 * remaining slots itself. Control later runs the other way, from an engine through its slot into a
 * function or lambda here. The lambdas find their window when they are called and not when they
 * are installed, so the slots can be filled before the windows exist, and a window made later is
 * found.
 */
#include "app/window/window_hooks.h"

#include "app/install/line_processing_install.h"
#include "app/window/main_window.h"
#include "app/window/surface_repaint.h"
#include "app/document/ole_link.h"
#include "app/window/progress_window.h"
#include "app/install/select_install.h"
#include "app/document/sheet_file_windows.h"
#include "app/window/window_places.h"
#include "app/window/window_registry.h"
#include "block/block_hooks.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/detail_panel.h"
#include "free/block_mode/load_list.h"
#include "block/grounding_routers.h"
#include "generators/ui/grid_dialog.h"
#include "app/commands/commands.h"
#include "app/document/close_document.h"
#include "app/document/document_io.h"
#include "app/settings/environment_dialog.h"
#include "app/settings/environment_hooks.h"
#include "app/settings/layer_window.h"
#include "app/settings/pen_picker.h"
#include "app/settings/pen_set_dialog.h"
#include "app/commands/input_form.h"
#include "app/install/print_install.h"
#include "app/settings/setting_switches.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/grid_hold.h"
#include "model/live_settings.h"
#include "block/ui/parts_box.h"
#include "files/file_hooks.h"
#include "free/select/toolbar_readout.h"
#include "app/window/main_form.h"
#include "model/sheet_reset.h"
#include "model/undo_store.h"
#include "platform/ui/message_box_window.h"
#include "sheets/char_keyboard.h"
#include "sheets/overview.h"
#include "sheets/parts_box_hooks.h"
#include "sheets/sheet_controller.h"
#include "sheets/main_window_hooks.h"
#include "sheets/sheet_hooks.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"
#include "undo/undo_services.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace app {
namespace {

// Sets undo in the places that offer it: the main window's tool button and menu item, and the
// action in each sheet window.
void SetUndoControls(bool enabled) {
  if (TForm1* f = Windows.Form1) {
    if (f->UndoToolButton) f->UndoToolButton->setEnabled(enabled);
    if (f->UndoinMenu) f->UndoinMenu->setEnabled(enabled);
  }
  // The sheet's action is looked up by its object name, so renaming "Kundo1" would silently leave
  // it out.
  for (int s = 1; s <= 4; ++s)
    if (QWidget* w = SheetWindow(s))
      if (QAction* a = w->findChild<QAction*>(QStringLiteral("Kundo1"))) a->setEnabled(enabled);
}

// Redo has controls only in the main window here, so there is no pass over the sheet windows.
void SetRedoControls(bool enabled) {
  if (TForm1* f = Windows.Form1) {
    if (f->RedoToolButton) f->RedoToolButton->setEnabled(enabled);
    if (f->RedoinMenu) f->RedoinMenu->setEnabled(enabled);
  }
}

// A sheet was cleared: the lock indicator, the memo, the linked-file
// containers, the Undo and Redo buttons and the table panel let go of it.
void ClearSheetWindows(int s) {
  // The main window and the sheet window are tested separately, as either may be missing while the
  // other still has to be updated.
  TForm1* main = Windows.Form1;
  if (main) RestLockIndicator();
  sheets::TActForm* w = sheets::SheetForm(s);
  // Either of the two flags is enough to keep the memo's text through the reset.
  if (w && !sheets::Reset.KeepMemo && !sheets::Reset.KeepMemo2) w->Memo2->clear();
  if (w)
    for (int slot = 1; slot <= 5; ++slot) w->OleContainer[static_cast<size_t>(slot)]->hide();
  if (main) {
    if (main->UndoToolButton) main->UndoToolButton->setEnabled(false);
    if (main->RedoToolButton) main->RedoToolButton->setEnabled(false);
  }
  if (w) w->Panel9->hide();
}

// Goes through the four sheet windows, whichever is current; a missing window or panel is passed
// over.
void HidePartDetailPanels() {
  for (int k = 1; k <= 4; ++k)
    if (sheets::TActForm* w = SheetWindow(k)) {
      if (w->Panel11) w->Panel11->hide();
      if (w->CheckListBox1) w->CheckListBox1->hide();
    }
}

// Switching off a sheet window also switches off the controls inside it, which Qt does by itself.
void EnableSheetWindows(bool on) {
  for (int s = 1; s <= 4; ++s)
    if (QWidget* w = SheetWindow(s)) w->setEnabled(on);
}

void ShowSheetWindow(int s) {
  if (sheets::TActForm* w = SheetWindow(s)) {
    w->show();
    w->setFocus();
  }
}

// What the sheet windows ask of the main window and of the commands behind
// its menus.
void InstallMainWindowHooks() {
  // The panning panels are those of sheet window 1, whichever surface is current.
  sheets::OverviewHook.ShowPanningPanels = [](bool shown) {
    if (sheets::TActForm* w = sheets::SheetForm(1)) {
      if (w->Panel3) w->Panel3->setVisible(shown);
      if (w->Panel5) w->Panel5->setVisible(shown);
    }
  };
  auto& h = sheets::MainHook;
  h.ShowStatus = [](const QString& coordinates, const QString& cell) {
    if (TForm1* f = Windows.Form1) {
      f->StatusPanel[0]->setText(coordinates);
      f->StatusPanel[1]->setText(cell);
    }
  };
  // May be called again and again with the same state: the calls after the first change nothing.
  h.FollowLocks = [](bool locked) {
    TForm1* f = Windows.Form1;
    if (!f) return;
    if (locked) {
      // Started only when idle, because starting an active QTimer begins its interval anew and
      // frequent calls would keep putting off the next blink.
      if (!f->Timer1->isActive()) f->Timer1->start();
    } else if (f->Timer1->isActive() || f->BlinkPhase != 0) {
      // Needed also with the timer stopped if the blink halted in a phase other than 0; once at
      // rest, further unlocked calls skip it.
      RestLockIndicator();
    }
  };
  h.ShowCornerRadius = [](const QString& text) {
    if (TForm1* f = Windows.Form1)
      if (auto* box = f->findChild<QComboBox*>(QStringLiteral("ComboBox1"))) box->setEditText(text);
  };
  h.ShowLineWidthIndex = [](int index) {
    if (TForm1* f = Windows.Form1) {
      // The box is set from the program here, so its signals are held back and listeners do not
      // take the change for the user's choice.
      QSignalBlocker block(f->ComboBox5);
      f->ComboBox5->setCurrentIndex(index);
    }
  };
  h.EnableGroundingWireItem = [](bool enabled) {
    if (TForm1* f = Windows.Form1)
      if (QAction* a = f->findChild<QAction*>(QStringLiteral("N149"))) a->setEnabled(enabled);
  };
  // With no main window the height is 0, so callers need no test of their own.
  h.Height = [] { return Windows.Form1 ? Windows.Form1->height() : 0; };
  // Shows the values of a surface in the main window's print ratio and scale boxes. Signals are
  // blocked for each control, so showing a value does not act like typing it.
  h.ShowSurfaceValues = [](int printRatio, int scaleNumerator, int scaleDenominator) {
    TForm1* f = Windows.Form1;
    if (!f) return;
    if (f->PrnRateEdit1) {
      QSignalBlocker block(f->PrnRateEdit1);
      f->PrnRateEdit1->setText(QString::number(printRatio));
    }
    // Pairs each box with its number so that both get the same treatment; a box that is missing is
    // skipped without losing the other.
    for (auto [box, value] : {std::pair{f->ComboBox8, scaleNumerator}, {f->ComboBox9, scaleDenominator}}) {
      if (!box) continue;
      QSignalBlocker block(box);
      box->setEditText(QString::number(value));
    }
  };
  h.FocusIfShown = [] {
    // A hidden main window is left alone, as it should not be given the keyboard.
    if (QWidget* m = Windows.Form1; m && m->isVisible()) m->setFocus();
  };
  // Opens the menu whose button text marks the given letter with an ampersand, and tells whether
  // there was one. Case does not matter: for "&File" the ampersand is at 0, the letter at 1 is F,
  // and both f and F match. The first fitting button wins.
  h.OpenMenuByMnemonic = [](QChar letter) {
    TForm1* f = Windows.Form1;
    if (!f || !f->isVisible()) return false;
    for (QToolButton* b : f->MenuButton) {
      // A button that the user could not click now does not answer to its letter either.
      if (!b || !b->isVisible() || !b->isEnabled() || !b->window()->isEnabled()) continue;
      const QString t = b->text();
      const qsizetype amp = t.indexOf(QLatin1Char('&'));
      // An ampersand at the very end marks no letter; the length test keeps the index inside the
      // text.
      if (amp < 0 || amp + 1 >= t.size() || t[amp + 1].toUpper() != letter.toUpper()) continue;
      // Out of the key's handling: the menu runs a loop of its own.
      QTimer::singleShot(0, b, &QToolButton::showMenu);
      // Reports the key as used although the menu opens only when the event loop next runs.
      return true;
    }
    return false;
  };
  h.ShowHint = [](const QString& hint) {
    if (Windows.Form1) Windows.Form1->ShowHint(hint);
  };
  h.Widget = []() -> QWidget* { return Windows.Form1; };
  // The main window is passed as the bar, whose frame stands in for that of a window not framed
  // yet.
  h.PlaceClearOf = [](QWidget* w, const std::vector<const QWidget*>& others) { PlaceClearOf(w, others, Windows.Form1); };
  h.ShowPrintRatio = [](int printRatio) {
    if (sheets::Windows.Form1 && sheets::Windows.Form1->PrnRateEdit1)
      sheets::Windows.Form1->PrnRateEdit1->setText(QString::number(printRatio));
  };
  // Takes a new scale from a sheet's own box, stores it in the document and shows it in the main
  // window too. The flag says whether the box holds the numerator or the denominator.
  h.ChangeScale = [](QComboBox* box, bool numerator) {
    // Read once, so the whole change applies to one surface.
    const int s = sheets::CurrentSurface();
    // Only a sheet window has a drawing scale to change here.
    if (s < 1 || s > 4) return;
    // This call comes while the document still holds the old scale, and RemoveScaleFromDimensions
    // comes after the new one is stored. The order must stay, or the two calls would no longer
    // bracket the change.
    app::ApplyScaleToDimensions(s);
    QString shown;
    const int v = app::ScaleValueFromText(box->currentText(), numerator ? 100 : 1000000, &shown);
    if (numerator) sheets::Doc(s).ScaleNumerator = v;
    else sheets::Doc(s).ScaleDenominator = v;
    // The text is written back only if the reading gave a different one, with signals held so that
    // the correction does not start another change.
    if (!shown.isEmpty() && shown != box->currentText()) {
      const QSignalBlocker quiet(box);
      box->setEditText(shown);
    }
    app::RemoveScaleFromDimensions(s);
    // The matching main window box copies the sheet's box after any correction, so both show the
    // same text.
    if (app::TForm1* f = sheets::Windows.Form1) {
      QComboBox* main = numerator ? f->ComboBox8 : f->ComboBox9;
      if (main) {
        const QSignalBlocker quiet(main);
        main->setEditText(box->currentText());
      }
    }
  };
  h.LockSelection = LockSelection;
  h.UnlockSelection = UnlockSelection;
  h.RepaintSheetsAndFocus = [] { RepaintSheetsAndFocus(); };
  h.SelectSnapMode = SelectSnapMode;
  h.SetDivideSnap = SetDivideSnap;
  h.SetProportionalTransform = SetProportionalTransform;
  h.ShowZoomedLineWidthOn = ShowZoomedLineWidthOn;
  h.ShowZoomedLineWidthOff = ShowZoomedLineWidthOff;
  h.SetDrawingAidOn = SetDrawingAidOn;
  h.SetDrawingAidOff = SetDrawingAidOff;
  h.ShowSelectedPartOn = ShowSelectedPartOn;
  h.ShowSelectedPartOff = ShowSelectedPartOff;
  h.ShowGroundingWireColorDialog = ShowGroundingWireColorDialog;
  h.RedrawAllWindows = RedrawAllWindows;
  h.RefreshLayerForm = [] { RefreshLayerForm(); };
  h.ToggleLayerLock = ToggleLayerLock;
  h.RepaintSurface = [](int s) { RepaintSurface(s); };
  h.LayerOverviewClick = LayerOverviewClick;
  // Opens the pen picker for the main line or the sub line, with the width list, title and buttons
  // set for that line.
  h.OpenLinePicker = [](bool mainLine) {
    app::TRainbowForm* p = app::CreatePenPicker();
    // Stands 20 pixels right of the parts box and 200 below its top: a box at 0, 100 that is 190
    // wide puts the picker at 210, 300. Without a parts box the picker is not moved.
    if (block::TForm2* box = block::PartsBoxForm()) p->move(box->x() + box->width() + 20, box->y() + 200);
    p->show();
    // The mode stays at 100 while the list and buttons are filled and becomes 1 or 2 last, so the
    // set-up does not run under either line's mode.
    app::Commands.PickerMode = 100;
    // The line colours come from surface 1's document, whichever sheet is current.
    const sheets::SurfaceDocument& d = sheets::Doc(1);
    if (mainLine) {
      p->ShowWidthList(QStringLiteral("主線幅"), app::Live.MainLineWidth);
      p->setWindowTitle(QStringLiteral("主線の色と線幅"));
      app::SyncPenPickerButtons(d.MainLineColor, 1);
      app::Commands.PickerMode = 1;
    } else {
      p->ShowWidthList(QStringLiteral("副線幅"), app::Live.SubLineWidth);
      p->setWindowTitle(QStringLiteral("副線の色と線幅"));
      // The sub line's colour is passed with its sign reversed, unlike the main line's: a stored
      // -5 goes in as 5.
      app::SyncPenPickerButtons(-d.SubLineColor, 2);
      app::Commands.PickerMode = 2;
    }
  };
  // An open picker is used again here, whereas OpenLinePicker calls CreatePenPicker each time.
  h.ChooseBlockTextColor = [] {
    app::TRainbowForm* p = app::PenPicker();
    if (!p) p = app::CreatePenPicker();
    const int s = sheets::CurrentSurface();
    // The current surface may not be a sheet; the picker then stays where it is.
    if (sheets::ValidSurface(s))
      if (QWidget* w = sheets::SheetWindow(s)) p->move(w->x() + 200, w->y() + 200);
    p->setWindowTitle(QStringLiteral("BLOCK文字色の選択"));
    p->show();
    app::SyncPenPickerButtons(sheets::Doc(1).BlockTextColor, 3);
    app::Commands.PickerMode = 3;
  };
  h.PenPickerOpen = [] { return PenPicker() != nullptr; };
  // The width goes in as the value first shown and is overwritten only when the dialog is
  // accepted; on cancel it keeps its value and false is returned.
  h.AskColumnWidth = [](QWidget* parent, QPoint at, int* width) {
    app::TInputForm form(parent);
    form.SetupColumnWidth(*width, at);
    // Modal: the call returns only when the dialog closes, and the form, a local object, is
    // destroyed with this function.
    if (form.exec() != QDialog::Accepted) return false;
    *width = form.Value();
    return true;
  };
  h.OpenHelpFile = OpenHelpFile;
  h.RunPenSetDialog = [](int mode, QWidget* parent) { RunPenSetDialog(mode, parent); };
  h.QueryCloseDocument = QueryCloseDocument;
  // Updates the toolbar readout first, which happens even with no main form, and then the colour
  // sample.
  h.ShowCurrentPen = [] {
    freeselect::ShowCurrentPenInToolbar();
    TMainForm* f = MainForm();
    if (!f) return;
    const int32_t c = Live.CurrentColor;
    // Values 30000001 to 30000008 name one of eight fixed pens and not a colour: 30000003 is shown
    // as FixedPenColor[3]. Other values are passed on as the colour itself.
    const bool pen = c >= 30000001 && c <= 30000008;
    f->PaintShape1(static_cast<uint32_t>(pen ? Live.FixedPenColor[c - 30000000] : c));
  };
  h.NewDocument = files::NewDocument;
  h.NewSheetFile = [](int s, const std::string& name, QString* error) { return files::NewSheetFile(s, name, error); };
}

}  // namespace

void InstallWindowHooks() {
  plat::InstallMessageWindow();
  InstallMainWindowHooks();
  InstallSelectHooks();
  InstallLineProcessingHooks();

  undo::Controls.SetUndoControls = SetUndoControls;
  undo::Controls.SetRedoControls = SetRedoControls;
  sheets::ResetHook.ClearSheetWindows = ClearSheetWindows;
  // A change of the shown kind repaints every surface, whether or not it holds a file.
  GridHoldHook.ShownKindChanged = RepaintAllSurfaces;
  EnvironmentHook.Reload = ReloadEnvironmentDialog;
  EnvironmentHook.PickerChanged = EnvironmentDialogPickerChanged;

  block::Hook.FocusActiveSheet = sheets::FocusActiveSheet;
  // What the Block Mode tool commands show: the parts box's buttons, the
  // main window's edit items, the sheet windows' text entry controls.
  block::ToolHook.ShowToolButtons = block::ShowToolButtons;
  // Only switches the items off; nothing in this hook turns them on again.
  block::ToolHook.DisableEditItems = [] {
    if (app::TForm1* m = sheets::Windows.Form1)
      for (QAction* a : {m->Cut1, m->CutCopy1, m->ClipCopy, m->Paste1, m->Delete1, m->Fukusha1, m->ContinueCopy})
        if (a) a->setEnabled(false);
  };
  // Applies to the memos of all four sheet windows, not just the current one.
  block::ToolHook.EnableSheetMemos = [](bool on) {
    for (int s = 1; s <= 4; ++s)
      if (sheets::TActForm* w = SheetWindow(s); w && w->Memo2) w->Memo2->setEnabled(on);
  };
  // Puts the menu item's caption back to its starting text and hides the font box in each sheet
  // window, so a box left open on another sheet goes too.
  block::ToolHook.CloseBlockFontBoxes = [] {
    for (int s = 1; s <= 4; ++s) {
      sheets::TActForm* w = SheetWindow(s);
      if (!w) continue;
      if (QAction* a = w->Item(QStringLiteral("KFONT2"))) a->setText(QString::fromUtf8("FONTの変更"));
      if (w->ComboBox1) w->ComboBox1->hide();
    }
  };
  block::ToolHook.ShowCharacterKeyboard = [](bool shown) {
    if (shown) sheets::ShowCharacterKeyboard();
    else sheets::CloseCharacterKeyboard();
  };
  // What the sheet windows ask of the parts box.
  sheets::PartsBoxHook.ShowSelectedPart = block::ShowSelectedPart;
  sheets::PartsBoxHook.DrawPartPreview = block::DrawPartPreview;
  // Brings the parts box to category 1, page 6. The box is shown only if hidden, so a visible one
  // is not disturbed.
  sheets::PartsBoxHook.ShowPasPage = [] {
    if (QWidget* box = Windows.Form2; box && !box->isVisible()) box->show();
    block::SetPartsCategoryButton(1);
    block::SetPartsPageButton(6);
    // The buttons and the stored category and page are set separately and must agree; both are in
    // place before the page's symbols are drawn.
    block::PartsBox.PartsCategory = 1;
    block::PartsBox.PartsPage = 6;
    block::DrawPartsPageSymbols();
  };
  sheets::PartsBoxHook.EndRearrangement = block::EndRearrangement;
  sheets::PartsBoxHook.ShowPartInBox = block::ShowPartInBox;
  // The sheet window's block text commands: "文字色の変更" and the font box.
  block::Hook.RedrawOverview = sheets::RedrawOverview;
  block::Hook.DrawOverviewCell = sheets::DrawOverviewCell;
  block::Hook.DrawOverviewViewRect = sheets::DrawOverviewViewRect;
  block::Hook.RedrawFreeFeedback = sheets::RedrawFreeFeedback;
  block::Hook.RepaintPartsBox = [] {
    // update only queues a repaint, so several calls in one round of events are painted together.
    if (block::TForm2* f = block::PartsBoxForm()) f->update();
  };
  // Category 9 remembers its framed slot in a field of its own, so the slot must be chosen by
  // category; otherwise the wrong cell would be redrawn.
  block::Hook.UnframePickedPart = [] {
    const block::PartsBoxState& b = block::PartsBox;
    if (b.PartsCategory == 9) block::FramePartsCell(9, b.PartsPage, b.FramedMyPartsSlot, 0);
    else block::FramePartsCell(b.PartsCategory, b.PartsPage, b.FramedSlot, 0);
  };
  block::Hook.HidePartDetailPanels = HidePartDetailPanels;
  block::Hook.OpenDetailPanel = [](int s) {
    if (sheets::TActForm* w = SheetWindow(s)) w->OpenDetailPanel();
  };
  // Not a member of a hook structure but a function slot by itself. The dialog gets the current
  // sheet window as its parent.
  block::ShowGridDialog = [](int mode) {
    generators::ShowGridDialogModal(mode, SheetWindow(sheets::CurrentSurface()));
  };
  // The cable panel is opened on sheet window 1, whichever surface is current.
  block::Hook.ShowCablePanel = [] {
    if (sheets::TActForm* w = SheetWindow(1)) w->ShowCablePanel();
  };

  undo::Services.DrawOverviewShape = sheets::DrawOverviewShape;
  // Undo and redo during block text entry end the entry first.
  undo::Services.EndTypingEntry = [] {
    // Tools are cancelled only during text entry; undo or redo in another state leaves them as
    // they are.
    if (block::BlockMode.BlockTextMode) block::CancelBlockTools();
  };

  // The caller owns the returned view, and the progress window lives as long as that pointer.
  files::Hook.ShowProgress = [](const QString& caption, const QString& label) -> std::unique_ptr<files::ProgressView> {
    return std::make_unique<files::ProgressWindow>(caption, label);
  };
  files::Hook.EnableSheetWindows = EnableSheetWindows;
  files::Hook.ShowSheetWindow = ShowSheetWindow;
  files::Hook.ShowOleContainer = ShowOleContainer;
  files::Hook.ShowReadSheet = files::ShowReadSheet;
  // Repaints every surface but the given one: with s = 2 and four surfaces, 1, 3 and 4 are
  // repainted.
  files::Hook.RepaintOtherSheets = [](int s) {
    for (int k = 1; k <= sheets::SurfaceCount; ++k)
      if (k != s) RepaintSurface(k);
  };
  files::Hook.TakeSheetMemo = sheets::TakeShownMemo;
}

}  // namespace app
