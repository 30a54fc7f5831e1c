// The Open command: recognises a drawing file by its first line and brings
// it into the first free work surface.
#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "app/document/foreign_open.h"
#include "exchange/dwg/dwg_convert.h"
#include "app/settings/setting_switches.h"
#include "app/commands/commands.h"
#include "app/document/sheet_file_windows.h"
#include "files/container.h"
#include "model/operation_keeper.h"
#include "model/app_state.h"
#include "app/document/close_document.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "app/window/main_form.h"
#include "app/window/window_registry.h"
#include "model/block_state.h"
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "parts/part_hooks.h"
#include "sheets/overview.h"
#include "undo/undo_services.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "platform/file_format.h"
#include "model/file_state.h"
#include "files/part_conversions.h"
#include "files/sheet_file.h"
#include "files/sheet_file_internal.h"
#include "files/sheet_names.h"
#include "model/element_store.h"
#include "model/text_table.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "model/sheet_reset.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/font_codes.h"
#include "text/free_text.h"
#include "generators/ui/ocr_chart_command.h"

#include <QToolButton>

namespace files {

void PlaceSheetWindow1();  // new_document.cpp
void PlaceSheetWindow(int s);

namespace {

struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

QString Q(const std::string& cp932) { return sjis::ToUnicode(cp932); }
std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

bool ContainsAll(int* free) {
  for (int k = 1; k <= sheets::SurfaceCount; ++k)
    if (!sheets::Doc(k).FileOpen) {
      *free = k;
      return false;
    }
  return true;
}

void ShowSurface(int w) {
  if (sheets::TActForm* win = app::SheetWindow(w)) {
    win->show();
    win->setFocus();
  }
}

// Clears what the previous document of the surface left in the per-sheet tables.
void ClearSheetSlots(int w) {
  sheets::SurfaceDocument& d = sheets::Doc(w);
  for (int n = 0; n <= 100; ++n) {
    d.ImageUsed[n] = 0;
    d.ImageName[n].clear();
  }
  d.ImageCount = 0;
  for (int n = 0; n < 10; ++n) d.LogoName[n].clear();
  for (int n = 0; n < 6; ++n) d.OleUsed[n] = 0;
  freedata::Texts& tt = freedata::TextTable;
  if (!tt.used.empty()) {
    const int top = std::clamp(tt.UsedCount[static_cast<size_t>(w)], 0, freedata::LastTextSlot);
    for (int k = 0; k <= top; ++k) tt.Used(k, w) = 0;
  }
  tt.UsedCount[static_cast<size_t>(w)] = 0;
}

// Reads an old single-file drawing (the head already recognised).
bool ReadOldDrawing(int w, const QString& path, const std::vector<std::string>& lines, size_t bodyStart,
                    QString* error) {
  ReadOptions opt;
  opt.layout = SheetLayout::OldBody;
  opt.version = Files.FileVersion;
  opt.path = path;
  opt.imageFolder = WorkFolder(w);
  opt.maxFreeData = freedata::FreeDataStore.MaxFreeData;
  SheetData d;
  if (!PrepareSheet(lines, bodyStart, opt, w, d, error)) return false;
  sheets::ResetSheetState(w);
  // Old drawings carry no view: it keeps the defaults of the Open command.
  sheets::SheetView& v = sheets::View(w);
  v.ZoomDivisor = 30;
  v.BlockPixels = 40;
  if (!StoreSheet(d, w, opt, error)) return false;
  return StoreModelAsSheet1(w, error);
}

// What follows reading an old drawing.
void FinishOldDrawing(int w) {
  sheets::SurfaceDocument& d = sheets::Doc(w);
  ConvertPartsForVersion(w, Files.FileVersion);
  freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[static_cast<size_t>(w)];
  for (int i = 1; i < count; ++i)
    if (st.At(w, i).Kind == 51) text::MeasureFreeText(w, i);
  d.Modified = false;
  block::FindUsedBlockExtent(w);
  undo::RememberOverviewSurface(w);
  // Not for the merge's scratch reads: their window is closed again and
  // leaves nothing to copy.
  if (count > 1 && app::MainForm() && !Files.MergeLoadMode) {
    app::TMainForm* f = app::MainForm();
    for (QToolButton* b : {f->CopyOneToolButton, f->ContCopyToolButton})
      if (b) b->setEnabled(true);
    for (QAction* a : {f->Fukusha1, f->ContinueCopy})
      if (a) a->setEnabled(true);
  }
  SetUpPrinterFromSheet(w);
  if (!Files.MergeLoadMode) sheets::RedrawOverview();
  app::Live.MainLineCode = d.MainLineColor;
  app::Live.SubLineCode = d.SubLineColor;
  app::Live.BlockTextColor = d.BlockTextColor;
  block::SelectPartsPage(block::PartsBox.PartsPage);
  ResetSurfaceFont(w);
  if (Files.FileVersion < 24) ExplodeLevel4Parts(w);
  if (generators::Chart(w).OcrChartPresent) {
    generators::ShowOcrPanel(w, 0);
    app::ShowZoomedLineWidthOn();
  }
  app::SheetControlsChanged(w);
  ShowGroundingWireButton();
  sheets::Surfaces.CurrentSurface = w;
  ShowSurface(w);
}

// Reads the file into surface w (steps of the command after the surface is chosen).
void ReadIntoSurface(int w, const QString& path) {
  ClearSheetSlots(w);
  // What saves into this folder left when they were killed before their
  // rename (a drawing's or its backup's temporary) goes.
  textfile::RemoveStaleTemporaries(QFileInfo(path).absolutePath());
  if (!Files.MergeLoadMode) {
    app::App.OpenDlgDir = app::App.SaveDlgDir = Cp(QFileInfo(path).absolutePath());
  }
  Files.HistoryOpenRequest = false;
  ResetSurfaceFont(w);
  std::vector<std::string> lines;
  QString error;
  {
    BusyCursor busy;
    if (!textfile::ReadLines(path, lines, &error)) lines.clear();
  }
  // A file that cannot be taken leaves no half-open document behind. A
  // merge that is loading it ends (it would write a drawing without the
  // file's sheets), the message naming the file.
  auto refuse = [&](const QString& message) {
    QString text = message;
    if (Files.MergeLoadMode) {
      Files.MergeLoadFailed = true;
      const QString name = QFileInfo(path).fileName();
      if (!text.contains(name)) text = name + QStringLiteral("\r\n") + text;
    }
    plat::MessageBox(text);
    app::CloseDocument(w);
  };
  if (!error.isEmpty()) {
    refuse(path + QStringLiteral(" を読み込めません。\r\n") + error);
    return;
  }
  Files.FileVersion = 10;
  const std::string first = lines.empty() ? std::string() : lines[0];
  if (first.find("KORVAL") == std::string::npos) {
    refuse(QStringLiteral("KORVAL2のファイルではありません。"));
    return;
  }
  size_t body = 0;
  if (first.size() == 14 && first.compare(0, 8, "KORVAL2.") == 0 && first.compare(9, 5, " FILE") == 0 &&
      first[8] >= '0' && first[8] <= '5') {
    Files.FileVersion = 20 + (first[8] - '0');
    body = 1;
  } else if (first == "KORVAL2.6 FILE") {
    int32_t v;
    if (lines.size() < 3 || !TryParseInt(lines[2], v)) {
      refuse(DamagedFileMessage(path, QStringLiteral("3 行目: バージョン番号が数値ではありません")));
      return;
    }
    Files.FileVersion = v;
    body = 3;
  } else if (first == "KORVAL2.8 FILE" || first == "KORVAL2.9 FILE" || first == "KORVAL3.0 FILE") {
    int32_t v;
    if (lines.size() < 3 || !TryParseInt(lines[2], v) || v < 280) {
      refuse(DamagedFileMessage(path, QStringLiteral("3 行目: バージョン番号が正しくありません")));
      return;
    }
    Files.FileVersion = v;
    lines.clear();
    QString notice;
    if (!ReadKV2Container(w, path, &error, &notice)) {
      refuse(error);
      return;
    }
    sheets::Surfaces.CurrentSurface = w;
    // A file cut short inside its last sheet: what it holds is shown, and
    // the user is told it is not all.
    if (!notice.isEmpty()) plat::MessageBox(notice);
    return;
  } else {
    // Another KORVAL head: the version stands in characters 7 to 10.
    const std::string ver = first.size() > 6 ? first.substr(6, 4) : std::string();
    double number = 0;
    bool isNumber = true;
    try {
      std::string t = ver;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      number = ParseReal(t);
    } catch (const FormatError&) {
      isNumber = false;
    }
    if (isNumber && std::nearbyint(number * 100) > 300) {
      refuse(QStringLiteral(
          "上位のバージョンで保存したファイルは、このバージョンのKORVAL2ではオープンできません。\r\n\r\n保存したバージョン以上のKORVAL2でこのファイルをオープンしてください"));
    } else {
      refuse(QStringLiteral("KORVAL2のファイルではありません。"));
    }
    return;
  }
  if (!ReadOldDrawing(w, path, lines, body, &error)) {
    refuse(error);
    return;
  }
  FinishOldDrawing(w);
}

bool g_opening = false;

}  // namespace

void ResetSurfaceFont(int w) {
  if (!sheets::ValidSurface(w)) return;
  constexpr int kDefaultFontCode = 96;
  // The text painter leaves its font on the canvas; asked for a one-unit
  // box it draws nothing.
  if (parts::Hook.DrawTextElement) {
    parts::Hook.DrawTextElement(w, 1, 0, 0, 1, 1, 0, 0, 0, kDefaultFontCode, 0, 0, 0);
    return;
  }
  gdi::Canvas* c = parts::CanvasOf(parts::TargetFromInt(w));
  if (!c) return;
  gdi::Font f;
  f.face = text::FontNameFromCode(kDefaultFontCode);
  f.height = 1;
  f.weight = 400;
  c->SetFont(f);
}

int CheckAlreadyOpen(int w) {
  if (!sheets::ValidSurface(w)) return 0;
  const std::string& mine = sheets::Doc(w).FileName;
  if (mine.empty()) return 0;
  for (int i = 1; i <= sheets::SurfaceCount; ++i) {
    if (i == w || !sheets::Doc(i).FileOpen) continue;
    if (sheets::Doc(i).FileName == mine) {
      plat::MessageBox(QFileInfo(Q(mine)).completeBaseName() + QStringLiteral("はすでに開かれています。"));
      return 1;
    }
  }
  return 0;
}

void OpenHistoryFile(int k) {
  if (k < 1 || k > 5) return;
  Files.HistoryOpenPath = app::App.FileHistory[static_cast<size_t>(k - 1)];
  Files.HistoryOpenRequest = true;
  OpenDocument(0);
}

void OpenDocument(int mode) {
  if (g_opening) return;
  g_opening = true;
  struct Done {
    ~Done() {
      // One-shot requests are clear however the command ends.
      Files.HistoryOpenRequest = false;
      app::App.CommandLineFlag = false;
      g_opening = false;
    }
  } done;

  if (Files.MergeLoadMode) {
    sheets::Surfaces.CurrentSurface = 4;
    const QString path = Q(Files.MergeLoadPath);
    sheets::Doc(4).FileName = Files.MergeLoadPath;
    sheets::Doc(4).FileOpen = true;  // scratch document of the merge, closed again on refusal
    ReadIntoSurface(4, path);
    return;
  }
  const app::EnvironmentSettings& env = app::Environment;
  const QString folder = Q(env.KRF == 1 ? env.FRF : app::App.OpenDlgDir);
  std::string name;
  int free = 0;
  if (mode == 0) {
    Files.OpenDialogFileName.clear();
    if (ContainsAll(&free) && !Files.OpenMergedFile) {
      plat::MessageBox(QStringLiteral("ＯＰＥＮできるファイルは４ファイルまでです。"));
      return;
    }
    if (Files.HistoryOpenRequest) {
      name = Files.HistoryOpenPath;
    } else {
      QString filter = QStringLiteral("KORVAL2(*.kv2)|*.KV2|KORVAL2のバックアップファイル(*.kvb)|*.kvb|DXFファイル(*.dxf)|*.DXF");
      if (dwg::ConverterAvailable())
        filter += QStringLiteral("|DWGファイル(*.dwg)|*.dwg");
      filter += QStringLiteral("|JWWファイル(*.jww)|*.jww");
      FileDialogRequest req;
      req.title = QStringLiteral("ファイルを開く");
      req.filter = filter;
      req.filterIndex = 1;
      req.folder = folder;
      const FileDialogResult r = RunFileDialog(req);
      if (!r.accepted || r.files.isEmpty()) return;
      name = Cp(r.files.front());
      Files.OpenDialogFileName = name;
    }
  } else {
    if (Files.OpenMergedFile) {
      name = Files.MergedFilePath;
      Files.OpenMergedFile = false;
      Files.OpenDialogFileName = name;
    } else {
      name = app::App.CommandLinePath;
    }
  }

  // The drawing chosen comes into a window of its own: what runs in the
  // others ends first, what is typed there stored.
  keeper::End(keeper::Command::OpenFile);
  const QString qname = Q(name);
  const QString ext = qname.right(3).toUpper();
  if (ext == QStringLiteral("DXF")) return DxfOpenIntoSheet(name);
  if (ext == QStringLiteral("DWG")) return DwgOpenIntoSheet(name);
  if (ext == QStringLiteral("JWW")) return JwwOpenIntoSheet(name);

  if (ContainsAll(&free)) return;
  const int w = free;
  sheets::SurfaceDocument& d = sheets::Doc(w);
  d.FileName = name;
  if (CheckAlreadyOpen(w)) {
    d.FileName.clear();
    return;
  }
  if (!QFileInfo(qname).isFile()) {
    plat::MessageBox(qname + QStringLiteral("が見つかりません"));
    d.FileName.clear();
    return;
  }
  d.Title = Cp(QFileInfo(qname).completeBaseName());
  d.FileOpen = true;
  Files.SaveFormatState[static_cast<size_t>(w)] = kFormatContainer;
  sheets::SheetView& v = sheets::View(w);
  v.ZoomDivisor = 30;
  v.BlockPixels = 40;
  v.ScrollColumn = v.ScrollRow = 0;
  v.ClientWidth = v.ClientHeight = v.OverviewWidth = v.OverviewHeight = 10;
  if (sheets::TActForm* win = app::SheetWindow(w)) {
    win->setWindowTitle(Q(d.Title));
    win->lower();
    if (w == 1) PlaceSheetWindow1();
    else if (!win->isVisible()) PlaceSheetWindow(w);
  }
  d.Modified = false;
  Files.HistoryOpenRequest = false;
  d.Memo.clear();
  d.DeletedSheetImageList.clear();
  ReadIntoSurface(w, qname);
}

}  // namespace files
