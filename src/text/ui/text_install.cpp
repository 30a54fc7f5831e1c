// The text subsystem's entries in the other subsystems' hooks.
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/input/free_input.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/font_codes.h"
#include "text/free_text.h"
#include "free/text_edit/text_editor.h"
#include "text/ui/dot_form.h"
#include "text/ui/font_form.h"
#include "text/ui/format_dialog.h"
#include "free/text_edit/font_apply.h"
#include "model/live_settings.h"
#include "text/ui/free_text_form.h"
#include "text/text_hooks.h"
#include "tables/table_undo.h"
#include "tables/cell_text_support.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

namespace textui {
namespace {

// The editor beside a screen point, kept on the screen.
QPoint EditorPlace(QPoint press) {
  QScreen* sc = QGuiApplication::primaryScreen();
  const QRect sr = sc ? sc->geometry() : QRect(0, 0, 1920, 1080);
  const int left = press.x() + 390 > sr.width() ? press.x() - 400 : press.x();
  const int top = press.y() + 190 > sr.height() ? press.y() - 220 : press.y() + 50;
  return {left, top};
}

void ShowExisting(int x, int y) {
  TFreeTextForm* f = CreateFreeTextForm();
  text::Editor.NewTextPending = 0;
  text::Editor.TextApplyHold = 1;
  text::Editor.SkipTextEditMark = 1;
  f->ShowForText(x, y);
  text::Editor.SkipTextEditMark = 0;
  text::Editor.TextApplyHold = 0;
}

// A text just placed by the text tool (font word 0): the boxes start from
// the current settings of the surface and the window shows it as new.
void ShowNew(int s, QPoint screen) {
  TFreeTextForm* f = CreateFreeTextForm();
  const int e = freeedit::Edit.EditedTextElement;
  text::DrawTextEditMark(s, e);
  text::Editor.TextEditorOpen = 1;
  text::Editor.SkipTextEditMark = 1;
  f->ShowForText(screen.x(), screen.y());
  text::Editor.SkipTextEditMark = 0;
  text::Editor.TextEditorOpen = 0;
}

}  // namespace

void InstallTextHooks() {

  // The sheet window's double click on a text.
  sheets::Hook.ShowTextEditorModal = [](int x, int y) {
    const int s = sheets::CurrentSurface();
    freedata::Store& st = freedata::FreeDataStore;
    const int e = sheets::Ctl.TextEditedElement;
    if (s < 1 || s > 4 || !st.ValidIndex(e) || e == 0 || st.At(s, e).Kind != 51) return;
    freeedit::Edit.EditedTextElement = e;
    freeedit::Edit.EditedTextSlot = st.At(s, e).Param1;
    ShowExisting(x, y);
  };
  // A Free Mode click on a text, or the text tool's new text: window pixels of the surface.
  freeedit::Hooks.ShowTextEditorModal = [](int s, int x, int y) {
    QPoint press(x, y);
    if (sheets::TActForm* w = sheets::SheetForm(s)) press = w->mapToGlobal(QPoint(x, y));
    const QPoint at = EditorPlace(press);
    freedata::Store& st = freedata::FreeDataStore;
    const int e = freeedit::Edit.EditedTextElement;
    const bool fresh = st.ValidIndex(e) && e > 0 && s >= 1 && s <= 4 && st.At(s, e).Param2 < 1;
    if (fresh) {
      text::Editor.NewTextPending = 1;
      ShowNew(s, at);
    } else {
      ShowExisting(at.x(), at.y());
    }
  };
  sheets::Hook.TextEditorMemo = [] { return FreeTextForm() ? FreeTextForm()->MemoText() : std::string(); };
  sheets::Hook.SetTextEditorMemo = [](const std::string& t) {
    if (FreeTextForm()) FreeTextForm()->SetMemoText(t);
  };
  sheets::Hook.BeginFreeTextTool = [] { text::BeginFreeTextTool(); };
  sheets::Hook.ShowPointPalette = [] {
    if (TDotForm* d = CreateDotForm()) d->ShowPointPalette();
  };
  sheets::Hook.ShowFormatDialog = [] { ShowFormatDialog(); };
  sheets::Hook.ShowFontDialog = [](int x, int y) { CreateFontForm0()->ShowAt(x, y); };
  text::Hooks.ApplyScrollPosition = [](int s) { sheets::AlignViewToBlocks(s); };
  // Marked runs (prefix^codes^run^suffix) in paragraph texts are drawn as in table cells.
  text::Hooks.DrawMarkupTextRun = tables::DrawMarkupTextRun;
  text::Hooks.RedrawSheet = [](int s) {
    if (s >= 1 && s <= 4) sheets::RepaintSurface(s);
  };
  text::Hooks.SaveTableUndoSnapshot = [](int s) {
    tables::SaveTableUndoSnapshot(s);
  };
}

}  // namespace textui
