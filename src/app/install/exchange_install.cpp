/*
 * Connects the exchange code to the windows and carries out the area capture. A capture takes two
 * steps: ArmAreaCommand notes the target and arms a mode in the input state, and the input later
 * calls CaptureAreaBitmap or CopyAreaToClipboard through its hooks. CaptureToFile carries the
 * choice of target from the first step to the second. The installer only stores callables, which
 * look up their windows when they run.
 */
#include "app/install/exchange_install.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QFileInfo>
#include <QBuffer>

#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "app/document/file_dialogs.h"
#include "exchange/image_import.h"
#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "exchange/property_commands.h"
#include "model/free_mode_state.h"
#include "platform/clipboard.h"
#include "platform/sjis.h"
#include "sheets/sheet_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/selection_clear.h"
#include "free/edit/slots.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "model/block_state.h"
#include "model/live_settings.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "free/input/input_hooks.h"
#include "model/app_state.h"
#include "model/surface_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_window.h"

namespace app {
namespace {

// Asks for the main form at each call, so a hook that runs while there is none does nothing.
void Enable(std::initializer_list<QAction* TMainForm::*> items, bool on) {
  TMainForm* f = MainForm();
  if (!f) return;
  for (QAction* TMainForm::*m : items)
    if (QAction* a = f->*m) a->setEnabled(on);
}

}  // namespace

void ImportImageCommand() {
  const int s = sheets::CurrentSurface();
  if (s < 1 || s > 4) return;
  // A full sheet is refused before the dialog is shown; the limit counts for the current sheet
  // alone.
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
  // Until an import has left a folder to return to, the dialog starts in the documents folder.
  r.folder = exchange::LastImageFolder.isEmpty() ? App.DocumentsFolder : exchange::LastImageFolder;
  const files::FileDialogResult got = files::RunFileDialog(r);
  if (!got.accepted || got.files.isEmpty()) return;
  exchange::ImportImageFile(s, got.files.front());
}

// Whether the next area capture goes to a file (else to the clipboard).
bool CaptureToFile = false;

void ArmAreaCommand(int command) {
  const int s = sheets::CurrentSurface();
  // Just the file command drops the selection; commands 1 and 2 leave it as it is.
  if (command == 0 && s >= 1 && s <= 4) freeedit::ClearSelection(s);
  CaptureToFile = command == 0;
  // The select tool, its palette buttons pressed: the two corners are
  // clicked as a window selection is.
  freeinput::BackToSelectTool();
  // Commands 0 and 1 arm the same mode and differ only in CaptureToFile.
  if (command == 2) freeinput::Input.ClipAreaMode = 1;
  else freeinput::Input.BitmapAreaMode = 1;
}

void CaptureAreaBitmap(int s, int x1, int y1, int x2, int y2) {
  sheets::TActForm* w = SheetWindow(s);
  // Taken and cleared before the first return, so a capture that ends early cannot send the next
  // one to a file.
  const bool toFile = CaptureToFile;
  CaptureToFile = false;
  if (!w) return;
  // Leaves out the lines through the two corners: clicks at x 100 and 300 give a width of 198,
  // copied from 101 to 298. Neither side exceeds 999.
  const int width = std::min(std::abs(x2 - x1) - 2, 999), height = std::min(std::abs(y2 - y1) - 2, 999);
  const sheets::SheetView& v = sheets::View(s);
  // The sheet as it is, without the grid and the paper outline: painted
  // afresh, as a redraw would leave the marks already on the window.
  const int grid = Live.BlockSeparatorStyle;
  // Both switches are global, so they are changed for this one repaint and put back below; a
  // return added in between would leave the grid and the outline off.
  Live.BlockSeparatorStyle = 0;
  block::BlockMode.OutlineSuppressed = true;
  block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  // copy() takes its own pixels, so the redraw that brings the grid back cannot alter the shot.
  const QImage shot = w->Canvas().Image().copy(std::min(x1, x2) + 1, std::min(y1, y2) + 1, std::max(width, 0),
                                               std::max(height, 0));
  Live.BlockSeparatorStyle = grid;
  block::BlockMode.OutlineSuppressed = false;
  block::RedrawSheet(s, v.ClientHeight, v.ClientWidth);
  // Stands after the restoring redraw on purpose: even an area too small to keep must leave the
  // sheet as it was. Corners 3 apart give 1 and are dropped, 4 apart give 2 and are kept.
  if (width <= 1 || height <= 1) return;
  // Three bytes a pixel, without an alpha channel.
  const QImage bitmap = shot.convertToFormat(QImage::Format_RGB888);
  if (!toFile) {
    plat::Clipboard::SetImage(bitmap);
    return;
  }
  files::FileDialogRequest r;
  r.save = true;
  r.title = QStringLiteral("ビットマップに名前をつけて保存");
  r.filter = QStringLiteral("bmp(*.bmp)|*.bmp");
  const files::FileDialogResult got = files::RunFileDialog(r);
  if (!got.accepted || got.files.isEmpty()) return;
  QString name = got.files.front();
  // "plan" becomes "plan.bmp" and "PLAN.BMP" stays. The existence test comes after this, so it
  // looks at the name really written.
  if (!name.right(4).toUpper().endsWith(QStringLiteral(".BMP"))) name += QStringLiteral(".bmp");
  if (QFileInfo::exists(name) &&
      plat::MessageBox(QStringLiteral("同名のファイルが存在します\r\n上書き保存してよろしいですか？"), plat::MbButtons::OkCancel,
                       plat::MbIcon::Warning) != plat::MbAnswer::Ok)
    return;
  // Encoded in memory first, so a failed encoding never reaches the file on disk. In that case
  // WriteAll is not called and the message carries no reason.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QString why;
  if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, "BMP") ||
      !textfile::WriteAll(name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &why))
    plat::MessageBox(QStringLiteral("ビットマップを保存できませんでした。\r\n%1").arg(why), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
}

void InstallExchangeHooks() {
  freeinput::InHooks.CaptureAreaBitmap = CaptureAreaBitmap;
  freeinput::InHooks.CopyAreaToClipboard = [](int s) {
    // CurrentSurface() gives a reference; the sheet is made current before the copy and stays so
    // afterwards.
    sheets::CurrentSurface() = s;
    exchange::CopyAreaToClipboard(s);
  };
  sheets::Hook.ImportImage = ImportImageCommand;
  freeinput::InHooks.ImportImage = ImportImageCommand;

  exchange::Metafile.ScreenWidth = [] {
    const QScreen* sc = QGuiApplication::primaryScreen();
    return sc ? sc->geometry().width() : 0;
  };
  // Calls must come in pairs, since each false takes one wait cursor off Qt's stack.
  exchange::Metafile.BusyCursor = [](bool busy) {
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
  };
  exchange::Paste.EnablePaste = [] { Enable({&TMainForm::Paste1}, true); };
  exchange::Paste.DisableCopyCommands = [] { Enable({&TMainForm::Cut1, &TMainForm::CutCopy1, &TMainForm::ClipCopy}, false); };
  // Covers the three copy commands above and also deleting and the two duplicating commands.
  exchange::Paste.DisableAfterCut = [] {
    Enable({&TMainForm::Cut1, &TMainForm::CutCopy1, &TMainForm::ClipCopy, &TMainForm::Delete1, &TMainForm::Fukusha1,
            &TMainForm::ContinueCopy},
           false);
  };
  exchange::Paste.ProcessEvents = [] { QCoreApplication::processEvents(); };
  // A hidden window is left alone; a visible one is activated first if need be, as keyboard focus
  // only takes effect in the active window.
  exchange::Paste.TakeKeyboard = [](int s) {
    sheets::TActForm* w = SheetWindow(s);
    if (!w || !w->isVisible()) return;
    if (!w->isActiveWindow()) w->activateWindow();
    sheets::FocusSheetWindow(s);
  };
  exchange::Paste.PasteTextIntoEditor = [](int s) {
    sheets::TActForm* w = SheetWindow(s);
    if (!w) return;
    const QString text = sjis::ToUnicode(plat::Clipboard::Text());
    // The flag tells which of the two editors is in use; if that one is missing, the text goes
    // nowhere.
    if (freeinput::Free.MultiLineText) {
      if (w->Memo1) w->Memo1->insertPlainText(text);
    } else if (w->Edit1) {
      w->Edit1->insert(text);
    }
    // The typing goes on in the editor, wherever the command came from.
    sheets::FocusActiveSheet();
  };
}

}  // namespace app
