/*
 * Fills the callback slots through which the pattern dialog and the hatching code reach the
 * windows, the image import and the file and colour choosers. The callbacks look up the main
 * window and the palette when they run, not at installation, so they can be set before those
 * windows exist.
 */
#include "app/install/paint_install.h"

#include <QApplication>
#include <QFileDialog>

#include "app/commands/commands.h"
#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "exchange/image_import.h"
#include "free/input/input_hooks.h"
#include "free/input/ui/tool_palette.h"
#include "free/paint/bitmap_resample.h"
#include "free/paint/hatch_painter.h"
#include "free/paint/pattern_apply.h"
#include "free/paint/region_trace.h"
#include "free/paint/ui/paint_pat.h"
#include "free/render/render_hooks.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"

namespace app {

namespace {

QWidget* Parent() { return MainForm(); }

}  // namespace

void InstallPaintHooks() {
  sheets::Hook.ShowPatternDialog = [] { freepaint::ShowPatternDialogModal(Parent()); };
  freepaint::Hooks.DrawPatternSample = [] {
    // The cast gives null for a missing window or one of another type, and the refresh is then
    // skipped.
    if (auto* p = dynamic_cast<freeinput::TForm4*>(Windows.Form4)) p->RefreshPatternSample();
  };
  // Photoshop tile images (by name or content) go to the import's reader.
  freepaint::Hooks.ReadForeignImage = [](const QString& path, QImage* image, QString* error) {
    if (!exchange::IsPsdFile(path)) return false;
    *image = exchange::ReadImageFile(path, error);
    // True says only that the file was recognised as PSD; the outcome of the read is left to image
    // and error.
    return true;
  };
  freepaint::TPaintPat::Services& s = freepaint::TPaintPat::Service();
  s.ChooseColor = [](int32_t initial, int32_t* chosen) { return ChooseColor(initial, chosen, Parent()); };
  s.ChooseImageFile = [] {
    return QFileDialog::getOpenFileName(
        Parent(), QStringLiteral("画像ファイルを開く"), QString(),
        QStringLiteral("画像ファイル (*.bmp *.jpg *.jpeg *.gif *.png *.tif *.tiff *.psd);;すべてのファイル (*)"));
  };
  s.FocusSheet = [] { sheets::FocusActiveSheet(); };
  s.ShowHint = [](const QString& hint) {
    if (MainForm()) MainForm()->ShowHint(hint);
  };
}

}  // namespace app
