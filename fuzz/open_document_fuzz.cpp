// Feeds arbitrary bytes to the Open command as a drawing file: the whole
// routine runs, from recognising the head through the old single-file
// layouts or the container split to the sheet stored in the model, without
// windows. Any input ends in a document opened (then closed again) or in a
// refusal that leaves no document half open. Every sheet of an opened
// document is also exported as DXF, into memory.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/window/application.h"
#include "app/document/close_document.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "app/window/start_state.h"
#include "exchange/dxf_export/dxf_sheet.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_objects.h"
#include "exchange/pdf/pdf_sheet.h"
#include "files/file_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "sheets/sheet_tabs.h"

namespace {
QString g_path;
size_t g_pdfBytes = 0;  // keeps the conversions from being dropped
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QTemporaryDir root;
  qputenv("HOME", QFile::encodeName(root.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.path() + "/.config"));
  qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + "/.local/share"));
  // Never destroyed: the fuzzer ends the process with exit(), and a static
  // application torn down by the exit handlers would outlive Qt's own
  // globals (its style's animations use freed memory then).
  static auto* application = new app::KorvalApplication(*argc, *argv);
  (void)application;
  plat::UseVirtualPrinter(true);
  freedata::AllocateStore(20000);
  freedata::AllocateGroupTable();
  app::InitialModelState();
  for (int s = 1; s <= 4; ++s) {
    app::App.SurfaceWorkFolder[static_cast<size_t>(s)] = root.path() + QStringLiteral("/work%1").arg(s);
    plat::MakeFolder(app::App.SurfaceWorkFolder[static_cast<size_t>(s)]);
  }
  g_path = root.path() + QStringLiteral("/drawing.kv2");
  plat::SetMessageResponder([](const plat::MessageRequest& r) {
    return r.buttons == plat::MbButtons::YesNo || r.buttons == plat::MbButtons::YesNoCancel ? plat::MbAnswer::No
                                                                                          : plat::MbAnswer::Ok;
  });
  files::SetFileDialogResponder([](const files::FileDialogRequest&) {
    files::FileDialogResult out;
    out.accepted = true;
    out.files = {g_path};
    out.filterIndex = 1;
    return out;
  });
  files::MaxInflatedImageBytes = size_t{1} << 20;
  pdf::InstallPdfSheetConverter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!textfile::WriteAll(g_path, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  files::OpenDocument(0);
  // Every sheet opened is converted to a PDF page, into memory.
  for (int s = 1; s <= 4; ++s) {
    if (!sheets::Doc(s).FileOpen) continue;
    try {
      g_pdfBytes += pdf::PdfBuildSheet(s, "20260101000000").size();
    } catch (const pdf::PdfError&) {
    }
  }
  // Every tab of an opened document is exported as DXF, into memory.
  for (int s = 1; s <= 4; ++s) {
    if (!sheets::Doc(s).FileOpen) continue;
    const int count = sheets::SheetTabCount(s);
    for (int t = 0; t < count; ++t)
      if (sheets::LoadSheet(s, t, true)) (void)dxfout::DxfBuildSheet(s);
  }
  for (int s = 1; s <= 4; ++s)
    if (sheets::Doc(s).FileOpen) app::CloseDocument(s);
  return 0;
}
