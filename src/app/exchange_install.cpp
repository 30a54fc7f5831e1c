/*
 * Fills the hook tables of the exchange code, the sheet windows and the Free Mode input, so that
 * they reach one another without direct calls. InstallExchangeHooks only stores callables. Those
 * that touch a window look it up when they run, so the hooks can be filled before the windows
 * exist. The image import is one function behind two hooks and leads from the current sheet
 * through a file dialog to exchange::ImportImageFile.
 */
#include "app/exchange_install.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include "app/hooks.h"
#include "app/main_window.h"
#include "app/windows.h"
#include "app/file_dialogs.h"
#include "exchange/image_import.h"
#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "exchange/property_commands.h"
#include "model/free_mode_state.h"
#include "platform/clipboard.h"
#include "platform/sjis.h"
#include "sheets/sheet_hooks.h"
#include "free/edit/slots.h"
#include "free/input/input_hooks.h"
#include "model/app_state.h"
#include "model/surface_state.h"
#include "sheets/sheet_window.h"

namespace app {
namespace {

// Takes member pointers, not actions, so the lists below can be written before Form1 exists; each
// is resolved against the form found at call time. With no form, or a null action, nothing
// happens.
void Enable(std::initializer_list<QAction* TForm1::*> items, bool on) {
  TForm1* f = Windows.Form1;
  if (!f) return;
  for (QAction* TForm1::*m : items)
    if (QAction* a = f->*m) a->setEnabled(on);
}

}  // namespace

void ImportImageCommand() {
  const int s = sheets::CurrentSurface();
  if (s < 1 || s > 4) return;
  // Tested before the dialog opens, so nobody picks a file that has no slot left: 99 goes on, 100
  // is reported and refused.
  if (exchange::FreeImageNumber(s) >= 100) {
    freeedit::ReportImageSlotLimit();
    return;
  }
  files::FileDialogRequest r;
  r.title = QStringLiteral("画像ファイルを開く");
  r.filter = QStringLiteral(
      "全ての画像ファイル (*.bmp;*.jpeg;*.gif;*.png;*.tif;*.psd)|*.bmp;*.jpg;*.gif;*.png;*.tif;*.psd|BMPファイル(*.bmp)|*.bmp|"
      "JPEGファイル(*.jpg)|*.jpg|GIFファイル(*.gif)|*.gif|PNGファイル(*.png)|*.png|TIFファイル(*.tif)|*.tif|PSDファイル(*.psd)|*.psd");
  r.filterIndex = 1;
  r.folder = exchange::LastImageFolder.isEmpty() ? App.DocumentsFolder : exchange::LastImageFolder;
  const files::FileDialogResult got = files::RunFileDialog(r);
  if (!got.accepted || got.files.isEmpty()) return;
  exchange::ImportImageFile(s, got.files.front());
}

void InstallExchangeHooks() {
  sheets::Hook.ImportImage = ImportImageCommand;
  freeinput::InHooks.ImportImage = ImportImageCommand;
  Hook.SetSelectionFillMode = exchange::SetSelectionFillMode;
  Hook.SetSelectionLineWidth = exchange::SetSelectionLineWidth;
  Hook.SetSelectionLineStyle = exchange::SetSelectionLineStyle;
  Hook.SetSelectionCircleEdge = exchange::SetSelectionCircleEdge;
  Hook.SetElementShadow = exchange::SetElementShadow;
  Hook.SetSelectionFillColor = exchange::SetSelectionFillColor;
  // The colour-value switch is read once and put back for the next call.
  Hook.SetSelectionLineColor = [](int code) {
    // Just the value 1 gives true; 2 is passed on as false, like 0.
    const bool value = Hook.LineColorValueMode == 1;
    Hook.LineColorValueMode = 0;
    exchange::SetSelectionLineColor(code, value);
  };
  Hook.BeginPasteBuffer = exchange::BeginPasteBuffer;
  sheets::Hook.CutSelection = exchange::CutSelection;
  sheets::Hook.CopySelection = exchange::CopySelection;

  // With no path the caller's mode goes through and nothing is returned; the variant with a path
  // fixes the mode at 1 and hands the result back.
  Hook.SelectionToMetafile = [](int mode) { exchange::SelectionToMetafile(mode); };
  Hook.SelectionToMetafileFile = [](const QString& path) { return exchange::SelectionToMetafile(1, path); };
  sheets::Hook.SelectionToMetafile = [](int mode) { exchange::SelectionToMetafile(mode); };
  exchange::Metafile.ScreenWidth = [] {
    const QScreen* sc = QGuiApplication::primaryScreen();
    return sc ? sc->geometry().width() : 0;
  };
  // Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
  // stays.
  exchange::Metafile.BusyCursor = [](bool busy) {
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
  };
  exchange::Paste.EnablePaste = [] { Enable({&TForm1::Paste1}, true); };
  exchange::Paste.DisableCopyCommands = [] { Enable({&TForm1::Cut1, &TForm1::CutCopy1, &TForm1::ClipCopy}, false); };
  exchange::Paste.DisableAfterCut = [] {
    Enable({&TForm1::Cut1, &TForm1::CutCopy1, &TForm1::ClipCopy, &TForm1::Delete1, &TForm1::Fukusha1,
            &TForm1::ContinueCopy},
           false);
  };
  exchange::Paste.ProcessEvents = [] { QCoreApplication::processEvents(); };
  exchange::Paste.PasteTextIntoEditor = [](int s) {
    sheets::TActForm* w = SheetWindow(s);
    if (!w) return;
    // The clipboard bytes are turned from Shift-JIS into Unicode first; both inserts replace text
    // selected in the editor.
    const QString text = sjis::ToUnicode(plat::Clipboard::Text());
    if (freeinput::Free.MultiLineText) {
      if (w->Memo1) w->Memo1->insertPlainText(text);
    } else if (w->Edit1) {
      w->Edit1->insert(text);
    }
  };
}

}  // namespace app
