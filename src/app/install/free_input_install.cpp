/*
 * Joins the Free Mode input to the windows in both directions: sheets::Hook receives what the
 * windows call, and InHooks what the input calls. The lambdas look up the sheet window, main form
 * or palette each time they run and do nothing, or fall back to plain state, when it is absent.
 * The text tool and the image clip mode are ordinary functions here, changing the shared tool and
 * edit state along with the windows. Sheets are numbered 1 to 4 throughout.
 */
#include "app/install/free_input_install.h"

#include "app/commands/input_form.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "app/commands/commands.h"
#include "app/window/not_available.h"
#include "app/settings/pen_picker.h"
#include "app/settings/pen_set_dialog.h"
#include "app/window/main_form.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_places.h"
#include "app/window/window_registry.h"
#include "block/ui/parts_box.h"
#include "files/file_hooks.h"
#include "model/element_store.h"
#include "model/selection_state.h"
#include "platform/message_box.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "model/fitting_settings.h"
#include "generators/ui/arch_palette.h"
#include "free/select/hit_test.h"
#include "free/input/palette_pages.h"
#include "model/command_state.h"
#include <QApplication>
#include "free/input/input_hooks.h"
#include "free/input/input_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "free/sheet/sheet_repaint.h"
#include "free/input/ui/tool_palette.h"
#include "free/ghost/group_ghost.h"
#include "free/input/ui/value_input_form.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "text/ui/dot_form.h"
#include "text/ui/font_form.h"
#include "exchange/paste_buffer.h"
#include "exchange/property_commands.h"

namespace app {
namespace {

// Null both when there is no Form4 and when it is of another type, so callers test the result.
freeinput::TForm4* Palette() { return dynamic_cast<freeinput::TForm4*>(Windows.Form4); }

// The main window's tool bars and the parts box, off during the image clip mode.
void SetImageClipWindowsEnabled(bool on) {
  if (MainForm())
    for (QToolBar* t : MainForm()->ToolBar)
      if (t) t->setEnabled(on);
  if (Windows.Form2) Windows.Form2->setEnabled(on);
}

// The window must exist; a menu item it lacks is passed over.
void Enable(sheets::TActForm* f, const char* name, bool on) {
  if (QAction* a = f->Item(QString::fromLatin1(name))) a->setEnabled(on);
}

// The items of the drawing menu and the selection menu, enabled for what
// the input state allows.
void PrepareMenu(sheets::TActForm* f, int menu) {
  using freeinput::Free;
  // Splits the tools in three: point lists, the curves 12 and 171, and the rest. A point list can
  // be finished at any time, a curve only from four chain vertices on. With tool 12 and three
  // vertices the first item already carries the finishing text but is disabled; the fourth vertex
  // enables it. For the remaining tools that item cancels the drawing and is always enabled.
  const int t = freeinput::FreeToolCode;
  if (menu == 5) {
    QAction* ds = f->Item(QStringLiteral("DS"));
    const bool list = freeinput::IsPointListTool(t) && t != 12 && t != 171;
    const bool bezier = t == 12 || t == 171;
    if (ds) ds->setText(QString::fromUtf8(list || bezier ? "始点と終点を閉じないで作図を終了" : "作図の中止"));
    const bool finish = list || (bezier && Free.ChainVertexNumber >= 4);
    Enable(f, "DS", list || bezier ? finish : true);
    Enable(f, "N185", finish);
    Enable(f, "PolyCloseTri", finish);
    // These two need no minimum of points, so they are enabled as soon as a list or curve tool is
    // in use.
    Enable(f, "cancel3", list || bezier);
    Enable(f, "N192", list || bezier);
  } else if (menu == 6) {
    // The first group needs at least two selected elements; the second is enabled for one or none.
    const bool many = Free.SelectedCount > 1;
    for (const char* n : {"N103", "N110", "E1"}) Enable(f, n, many);
    for (const char* n : {"N172", "N174"}) Enable(f, n, !many);
    // Crossing shapes need a vertical and a horizontal line in the last window.
    Enable(f, "N100", freeselect::Selection.CrossingAvailable != 0);
  }
}

}  // namespace

void BeginFreeTextTool() {
  using namespace freeinput;
  // Pressed before the limit is checked, so the button is touched even when the tool is then
  // refused.
  if (TForm4* p = Palette()) p->PressButton(QStringLiteral("SpeedButton4"));
  const int s = sheets::Surfaces.CurrentSurface;
  if (sheets::ValidSurface(s) && freedata::FreeDataStore.Allocated()) {
    int texts = 0;
    // Elements start at 1 and ElementCount is one past the last, so a count of 1 means an empty
    // sheet.
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; ++i) {
      const freedata::FreeDataElement& e = freedata::FreeDataStore.At(s, i);
      if (e.Kind == 51 && !e.Deleted()) ++texts;
    }
    // Deleted texts are not counted: with 4999 live ones the tool still starts, with 5000 it is
    // refused.
    if (texts >= 5000) {
      plat::MessageBox(QString::fromUtf8("文章として編集できるのは１つの図面につき5000個までです。\r\n"
                                         "これ以上は文字でつくってください。\r\n"
                                         "また、単語や短い文章は文字でつくられることをお勧めします。"));
      return;
    }
  }
  // Has to be saved before FreeToolCode is overwritten below.
  Input.ToolBeforeText = FreeToolCode;
  // Tests the mode still in force, so it must come before FreeModeFlag is set.
  if (!FreeModeFlag) block::CancelBlockTools();
  // With an entry under way the mode and tool stay as they are; only ToolBeforeText has been
  // updated.
  if (Free.InputStep == 0) {
    FreeModeFlag = 1;
    FreeToolCode = 51;
  }
}

void InstallFreeInputHooks() {
  using namespace freeinput;
  // The sheet windows and the other windows call the input.
  sheets::Hook.PressPaletteButton = [](const char* b) {
    if (TForm4* p = Palette()) p->PressButton(QString::fromLatin1(b));
  };
  sheets::Hook.ShowPartMakingTools = [](bool on) {
    // The palette sets its own state; without one the flag is written directly, so the input still
    // knows the mode. The main window's menu button 5 is off for as long as part making is on.
    if (TForm4* p = Palette()) p->SetPartMaking(on);
    else Input.PartMakingFlag = on ? 1 : 0;
    if (TMainForm* f = MainForm(); f && f->MenuButton[5]) f->MenuButton[5]->setEnabled(!on);
  };
  sheets::Hook.StopImageProcessing = [] {
    // With a palette its button handler does all the work. The lines below are the fallback that
    // clears the clip state and gives the tool bars and the parts box back.
    if (TForm4* p = Palette()) return p->SpeedButton121Click();
    freeedit::Edit.ImageClipMode = 0;
    freeedit::Edit.ClipSourceImage = 0;
    SetImageClipWindowsEnabled(true);
  };

  // The input calls the windows.
  InputHooks& h = InHooks;
  h.NewTable = [] { NewTableDialog(); };
  h.ShowSheetPopup = [](int s, int menu, int x, int y) {
    sheets::TActForm* f = SheetWindow(s);
    // The range test comes before the array is indexed; a menu this window has not built is
    // ignored too.
    if (!f || menu < 1 || menu > 23 || !f->PopupMenu[static_cast<size_t>(menu)]) return;
    f->PopupAt(f->PopupMenu[static_cast<size_t>(menu)], x, y);
    PrepareMenu(f, menu);
  };
  h.SetSheetCursor = [](int s, int cursor) {
    if (sheets::TActForm* f = SheetWindow(s)) {
      // 0 gives the cursor back to the window's default, 3 and 11 show the cross, and other values
      // the arrow. SetAllSheetCursors knows only the default and the cross.
      if (cursor == 0) f->unsetCursor();
      else f->setCursor(cursor == 3 || cursor == 11 ? Qt::CrossCursor : Qt::ArrowCursor);
    }
  };
  h.SetAllSheetCursors = [](int cursor) {
    for (int s = 1; s <= 4; ++s)
      if (sheets::TActForm* f = SheetWindow(s)) {
        if (cursor == 0) f->unsetCursor();
        else f->setCursor(Qt::CrossCursor);
      }
  };
  h.ShowSheetHint = [](int s, const std::string& text, bool setText, int x, int y) {
    sheets::TActForm* f = SheetWindow(s);
    if (!f || !f->Label1) return;
    f->Label1->move(x, y);
    // Without setText the label only moves and keeps its words and size, as when a hint follows
    // the mouse.
    if (setText) {
      f->Label1->setText(QString::fromStdString(text));
      f->Label1->adjustSize();
    }
    f->Label1->show();
  };
  h.ClearSheetHint = [](int s) {
    if (sheets::TActForm* f = SheetWindow(s); f && f->Label1) f->Label1->clear();
  };
  h.HideInPlaceEditors = [](int s) {
    sheets::TActForm* f = SheetWindow(s);
    if (!f) return;
    if (f->Edit1) {
      // Emptied as well as hidden, so the next entry does not open with old text.
      f->Edit1->clear();
      f->Edit1->hide();
    }
    if (f->Memo1) {
      f->Memo1->clear();
      f->Memo1->hide();
    }
    if (f->SpeedButton3) f->SpeedButton3->hide();
  };
  h.HideDivisionCountEdits = [] {
    // Hides the caption only; the field beside it is Edit1, which HideInPlaceEditors clears and
    // hides.
    for (int s = 1; s <= 4; ++s)
      if (sheets::TActForm* f = SheetWindow(s); f && f->Label2) f->Label2->hide();
  };
  h.PlaceDivisionCountEdit = [](int s, int x, int y) {
    sheets::TActForm* f = SheetWindow(s);
    if (!f || !f->Label2 || !f->Edit1) return;
    f->Label2->setText(QString::fromUtf8("分割数="));
    // For a point at 200, 100 the caption goes to 200, 110 and the field to 255, 110. The field
    // takes the focus so the count can be typed at once.
    f->Label2->move(x, y + 10);
    f->Label2->show();
    f->Edit1->move(x + 55, y + 10);
    f->Edit1->show();
    f->Edit1->setFocus();
  };
  h.ZoomSheetAt = [](int s, int x, int y, int mode) { sheets::ZoomSheetAt(s, x, y, mode); };
  h.ScreenPoint = [](int s, int x, int y, int& sx, int& sy) {
    // Set first, so without a window the caller gets its own point back, not undefined values.
    sx = x;
    sy = y;
    if (sheets::TActForm* f = SheetWindow(s)) {
      const QPoint g = f->mapToGlobal(QPoint(x, y));
      sx = g.x();
      sy = g.y();
    }
  };
  h.FocusActiveSheet = [] { sheets::FocusActiveSheet(); };
  // The text tool's new text: the editor opens at the click (screen point).
  h.OpenNewTextEditor = [](int s, int sx, int sy) {
    QPoint p(sx, sy);
    // Turns the screen point back into window coordinates, the reverse of ScreenPoint above.
    if (sheets::TActForm* f = SheetWindow(s)) p = f->mapFromGlobal(p);
    // Calling an empty std::function throws, so hooks filled elsewhere are tested first.
    if (freeedit::Hooks.ShowTextEditorModal) freeedit::Hooks.ShowTextEditorModal(s, p.x(), p.y());
  };
  h.SetPolyCloseTriVisible = [](bool shown) {
    for (int s = 1; s <= 4; ++s)
      if (sheets::TActForm* f = SheetWindow(s))
        if (QAction* a = f->Item(QStringLiteral("PolyCloseTri"))) a->setVisible(shown);
  };
  h.CancelBlockTools = [] { block::CancelBlockTools(); };
  h.HideRenameEditors = [] { sheets::HideRenameEditors(); };
  h.BeginFreeTextTool = [] { BeginFreeTextTool(); };
  h.BeginOriginMove = [] { Commands.OriginMoveMode = 1; };
  h.ToggleCoordinateDisplay = [] { ToggleCoordinateScale(); };
  h.RepaintAllOpenSheets = [] {
    // CurrentSurface is shared by the whole program: it follows the sheet being painted and must
    // be put back, or later commands would act on the last open sheet.
    const int saved = sheets::Surfaces.CurrentSurface;
    for (int s = 1; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen) {
        sheets::Surfaces.CurrentSurface = s;
        block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
      }
    sheets::Surfaces.CurrentSurface = saved;
  };
  sheets::Hook.BeginFreeTextTool = [] { BeginFreeTextTool(); };
  h.ShowStatusHint = [](const std::string& text) {
    if (MainForm() && MainForm()->StatusPanel[2]) MainForm()->StatusPanel[2]->setText(QString::fromStdString(text));
  };
  h.EnableSelectAll = [] {
    if (MainForm())
      if (QAction* a = MainForm()->Item(QStringLiteral("SelectAll1"))) a->setEnabled(true);
  };
  // Passes the call on to the editing hooks. They are looked up when called, so it does not matter
  // which installer runs first.
  h.EnablePickCommands = [] {
    if (freeedit::Hooks.EnableEditCommands) freeedit::Hooks.EnableEditCommands();
  };
  h.DisableDeleteCommands = [] {
    if (freeedit::Hooks.DisableSelectionCommands) freeedit::Hooks.DisableSelectionCommands();
  };
  h.PressPaletteButton = [](const char* b) {
    if (TForm4* p = Palette()) p->PressButton(QString::fromLatin1(b));
  };
  h.RaiseZoomButtons = [] {
    if (TForm4* p = Palette()) p->RaiseZoomButtons();
    if (auto* box = dynamic_cast<block::TForm2*>(Windows.Form2)) {
      // setChecked() sends no clicked signal, so raising the buttons does not run their commands.
      if (box->BlockMagnify) box->BlockMagnify->setChecked(false);
      if (box->BlockReduce) box->BlockReduce->setChecked(false);
    }
  };
  h.ReleaseBlockZoomButton = [](bool magnify) {
    if (auto* box = dynamic_cast<block::TForm2*>(Windows.Form2)) {
      QToolButton* other = magnify ? box->BlockMagnify : box->BlockReduce;
      if (other) other->setChecked(false);
    }
  };
  // Sets the form up for the current tool and also empties its fields; the editing hook below does
  // the setup alone and leaves clearing to others.
  h.RefreshValueInput = [] {
    if (TSuutiForm* f = ValueInputForm()) {
      f->SetupValueInput();
      f->EmptyEdits();
    }
  };
  freeedit::Hooks.SetupValueInput = [] {
    if (TSuutiForm* f = ValueInputForm()) f->SetupValueInput();
  };
  h.BandResultsAvailable = [] { return true; };
  h.SetSelectionFillColor = [](int32_t colour) { exchange::SetSelectionFillColor(colour); };
  // The point palette opens in its point mode beside the drawing-tool palette.
  h.ShowPointPalette = [] {
    textui::TDotForm* d = textui::CreateDotForm();
    if (!d) return;
    // Against the palette's right edge: 188 is that edge less 3 for a palette
    // 191 wide, and a wider palette must not be covered.
    // Its frame by the palette's frame as the window system has them: the
    // window given back after a progress view is mapped anew.
    TForm4* p = Palette();
    // With no palette to stand beside, the form chooses its own place.
    if (!p) return d->ShowPointPalette();
    const QRect palette = FrameOf(p);
    // A palette 191 wide gives 188 and one 240 wide gives 237; a narrower one still gives 188.
    d->ShowPointPalette(palette.topLeft() + QPoint(std::max(188, palette.width() - 3), 0));
  };
  h.ShowFontPalette = ShowFontPalette;
  h.ShowAuxLineColorDialog = [](int x, int y) { ShowAuxLineColorDialog(QPoint(x, y)); };
  h.OpenBrushColorDialog = [] { RunPenSetDialog(1, Windows.Form4); };
  // The way out of EnterImageClipMode: the tool bars and parts box come back even when there is no
  // palette to tell.
  freeedit::Hooks.EndImageProcessingMode = [] {
    SetImageClipWindowsEnabled(true);
    if (TForm4* p = Palette()) p->EndImageProcessing();
  };
  h.BeginPasteBuffer = [] {
    exchange::BeginPasteBuffer();
  };
  h.TemplateDropped = generators::AfterTemplateDrop;
  h.FreePartDropped = block::RepeatFreePartPick;
}

void ShowFontPalette() {
  textui::TFontForm0* f = textui::CreateFontForm0();
  if (!f) return;
  // Its first place is that of the other tool windows, clear of the parts
  // box and the drawing-tool palette; later it opens where it was left.
  PlaceBelowBarAtRight(f, MainForm());
  f->show();
  f->raise();
}

// Only 1 and 2 are modes; other values change nothing. The tool bars and parts box go off while
// the palette stays usable and is brought to the front, as its own button also ends the mode.
void EnterImageClipMode(int mode) {
  if (mode != 1 && mode != 2) return;
  freeedit::Edit.ImageClipMode = mode;
  SetImageClipWindowsEnabled(false);
  if (freeinput::TForm4* p = Palette()) {
    p->show();
    p->raise();
    p->BeginImageProcessing(mode);
  }
}

}  // namespace app
