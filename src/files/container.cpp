// The drawing file container: a 22-line head with the program-wide print
// and pen settings, then every sheet work file of the document verbatim.
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QGuiApplication>
#include <algorithm>
#include <string_view>

#include "block/block_hooks.h"
#include "files/container.h"
#include "files/file_hooks.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "files/container_format.h"
#include "platform/file_format.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_file_internal.h"
#include "files/sheet_names.h"
#include "platform/sjis.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"

namespace files {
namespace {

constexpr const char* kSeparator = "--------------------";

struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// The sheet windows stay disabled while a container is written.
struct SheetWindowsDisabled {
  SheetWindowsDisabled() { Set(false); }
  ~SheetWindowsDisabled() { Set(true); }
  static void Set(bool on) {
    if (Hook.EnableSheetWindows) Hook.EnableSheetWindows(on);
  }
};

// The 43 program-wide settings in their order.
std::vector<int*> Settings() {
  app::EnvironmentSettings& e = app::Environment;
  std::vector<int*> v{&e.BMPCM, &e.FMPCM};
  for (int& x : e.FPPC) v.push_back(&x);
  for (int& x : e.ExPEN) v.push_back(&x);
  for (int& x : e.ExPW) v.push_back(&x);
  return v;
}

void ApplyFixedPens() {
  for (int p = 1; p <= 8; ++p) {
    app::Live.FixedPenColor[p] = app::Environment.ExPEN[static_cast<size_t>(p - 1)];
    app::Live.FixedPenWidth[p] = app::Environment.ExPW[static_cast<size_t>(p - 1)];
  }
}

QString BaseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

void EmptyWorkFolder(int s) {
  ForgetOlderSheetFiles(s);
  const QString folder = WorkFolder(s);
  if (folder.isEmpty()) return;
  plat::DeleteFolderTree(folder);
  plat::MakeFolder(folder);
}

// Loads work file k of surface w as the sheet in memory.
bool LoadSheetFromWorkFile(int w, const QString& path, QString* error) {
  freeedit::ClearSelection(w);
  sheets::ResetSheetState(w);
  freeinput::CancelFreeModeOperation(w);
  return ReadSheetFile(path, w, error);
}

// Appends a work file to the container: its name line, then its lines up
// to and including "EOF", each ended by CR LF, read by the rules of the
// system's text files. A work file that lacks its end line still closes its
// block, so the container stays readable.
void AppendSheetBlock(std::string_view bytes, std::string_view name, textfile::LineWriter& out) {
  if (size_t z = bytes.find('\x1a'); z != std::string_view::npos) bytes = bytes.substr(0, z);
  bool first = true, closed = false;
  size_t p = 0;
  while (p < bytes.size() && !closed) {
    size_t nl = bytes.find('\n', p);
    const bool last = nl == std::string_view::npos;
    if (last) nl = bytes.size();
    std::string_view line = bytes.substr(p, nl - p);
    p = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string kept;
    if (line.find('\r') != std::string_view::npos) {  // a lone CR is no line end and is dropped
      kept.assign(line);
      kept.erase(std::remove(kept.begin(), kept.end(), '\r'), kept.end());
      line = kept;
    }
    if (last && line.empty()) break;
    if (first) {
      out.Line(line);
      first = false;
      continue;
    }
    out.Line(line);
    closed = line == "EOF";
  }
  if (first) out.Line(name);
  if (!closed) out.Line("EOF");
}

}  // namespace

bool WriteKV2Container(int w, const QString& pathIn, QString* error) {
  if (!sheets::ValidSurface(w)) return true;
  sheets::SurfaceDocument& d = sheets::Doc(w);
  BusyCursor busy;
  SheetWindowsDisabled disabled;
  QString path = pathIn;
  Progress progress(QStringLiteral("ファイルの保存"), BaseName(path) + QStringLiteral(" の保存中です"));

  // The sheet in memory goes to its work file first, so every work file is current.
  if (d.SheetTabIndex >= 0 && d.SheetTabIndex < static_cast<int>(d.SheetTabs.size())) {
    Files.SheetFileMode = true;
    const bool ok = WriteSheetFile(w, SheetFilePath(w, d.SheetTabs[static_cast<size_t>(d.SheetTabIndex)]), error);
    Files.SheetFileMode = false;
    if (!ok) return false;
  }
  // A drawing is never saved under the backup extension.
  if (path.endsWith(QStringLiteral(".kvb"))) path = path.left(path.size() - 4) + QStringLiteral(".kv2");

  textfile::LineWriter out;
  out.Line("KORVAL3.0 FILE");
  out.Line("VersionNo");
  out.Line(kCurrentVersion);
  std::string list;
  for (int* v : Settings()) {
    if (!list.empty()) list += ',';
    list += std::to_string(*v);
  }
  out.Line(list);
  for (int k = 0; k < 15; ++k) out.Line("sp");
  const int n = static_cast<int>(d.SheetTabs.size());
  out.Line(n);
  out.Line(std::clamp(d.SheetTabIndex, 0, std::max(0, n - 1)));
  out.Line(kSeparator);
  // Each sheet's block goes to the disk as soon as it is made, so that the
  // flush before the rename waits for the last blocks only.
  textfile::PieceWriter file(path);
  auto failed = [&] {
    if (error) *error = file.Error();
    return false;
  };
  if (!file.Open()) return failed();
  progress.SetRange(n - 1);
  for (int k = 0; k < n; ++k) {
    progress.Step(k);
    const std::string& name = d.SheetTabs[static_cast<size_t>(k)];
    std::string bytes;
    if (!textfile::ReadAll(SheetFilePath(w, name), bytes, error)) return false;
    AppendSheetBlock(bytes, name, out);
    if (!file.Write(out.Bytes())) return failed();
    out.Clear();
  }
  if (!file.Write(out.Bytes())) return failed();

  // The backup keeps the version being replaced. The new drawing is
  // written whole first; only then does the old drawing become the backup
  // and the new one, flushed, take its name, so a save that fails on a
  // full disk leaves the drawing and the older backup as they were.
  const QString backup = QFileInfo(path).path() + QLatin1Char('/') + BaseName(path) + QStringLiteral(".kvb");
  if ((app::Environment.KA[10] != 0 || QFileInfo::exists(backup)) && QFileInfo::exists(path)) {
    QString why;
    if (!textfile::KeepCopy(path, backup, &why)) {
      if (error) *error = QStringLiteral("バックアップファイル %1 を書き込めません（%2）").arg(backup, why);
      return false;
    }
  }
  if (!file.Commit()) {
    if (error) *error = file.Error();
    return false;
  }

  std::string cp;
  sjis::FromUnicode(path, cp);
  AddToFileHistory(cp);
  d.Modified = false;
  if (block::Hook.FocusActiveSheet) block::Hook.FocusActiveSheet();
  return true;
}

bool CheckContainerSheets(const QString& path, const std::vector<std::string>& lines, int w,
                          std::vector<size_t>& sheetStarts, QString* error) {
  sheetStarts.clear();
  // The version was checked as the file was recognised.
  int32_t version = kCurrentVersion;
  if (lines.size() > 2) TryParseInt(lines[2], version);
  ContainerLayout layout;
  QString detail;
  if (!ParseContainer(lines, layout, &detail)) {
    if (error) *error = DamagedFileMessage(path, detail);
    return false;
  }
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  for (const ContainerBlock& b : layout.blocks) {
    ReadOptions opt = SheetReadOptions(path);
    opt.version = version;
    opt.sizes = version < kCurrentVersion ? TextSizes::Older : TextSizes::Own;
    SheetData sheet;
    if (!PrepareSheet(views, b.first, opt, w, sheet, error)) return false;
    sheetStarts.push_back(b.first);
  }
  return true;
}

bool ReadKV2Container(int w, const QString& path, QString* error, QString* notice) {
  if (!sheets::ValidSurface(w)) return true;
  if (Files.MergeLoadMode) {
    Files.MergeFoundContainer = true;
    return true;
  }
  sheets::SurfaceDocument& d = sheets::Doc(w);
  BusyCursor busy;
  Progress progress(QStringLiteral("ファイルの読込"), BaseName(path) + QStringLiteral(" の読込中です"));
  // The lines are views into the file's bytes: a drawing's lines are most
  // of its reading, and none is copied before its sheet's work file.
  std::string bytes;
  std::vector<std::string_view> lines;
  if (!textfile::ReadLineViews(path, bytes, lines, error)) return false;

  // Everything is checked before anything is written or stored.
  ContainerLayout layout;
  QString detail;
  if (!ParseContainer(lines, layout, &detail)) {
    if (error) *error = DamagedFileMessage(path, detail);
    return false;
  }
  const int count = layout.count, active = layout.active;
  const std::vector<ContainerBlock>& blocks = layout.blocks;

  // The active sheet is parsed before the work folder changes.
  const std::string& activeName = blocks[static_cast<size_t>(active)].name;
  const QString activePath = SheetFilePath(w, activeName);
  SheetData sheet;
  const bool modern = Files.FileVersion >= 293;
  // The sheets of an older version count their text sizes in hundreds.
  const bool older = Files.FileVersion < kCurrentVersion;
  if (modern) {
    ReadOptions opt = SheetReadOptions(activePath);
    opt.sizes = older ? TextSizes::Older : TextSizes::Own;
    Files.SheetFileMode = true;
    const bool ok = PrepareSheet(lines, blocks[static_cast<size_t>(active)].first, opt, w, sheet, error);
    Files.SheetFileMode = false;
    if (!ok) return false;
  }

  // Split into work files.
  EmptyWorkFolder(w);
  progress.SetRange(count - 1);
  std::vector<std::string> tabs;
  for (int k = 0; k < count; ++k) {
    progress.Step(k);
    const ContainerBlock& b = blocks[static_cast<size_t>(k)];
    textfile::LineWriter out;
    out.Line(b.name);
    for (size_t j = b.first + 1; j < b.end; ++j) out.Line(lines[j]);
    if (!out.SaveWorkFile(SheetFilePath(w, b.name), error)) {
      EmptyWorkFolder(w);
      return false;
    }
    if (older) NoteOlderSheetFile(w, SheetFilePath(w, b.name));
    tabs.push_back(b.name);
  }
  if (layout.hasSettings) {
    std::vector<int*> dst = Settings();
    for (size_t k = 0; k < 43; ++k) *dst[k] = layout.settings[k];
    ApplyFixedPens();
  }
  d.SheetTabs = tabs;
  d.SheetCount = count;

  // Before 293 the images lay in a folder beside the file; every sheet is
  // converted once to carry them inline.
  if (!modern) {
    const QString side = QFileInfo(path).path() + QLatin1Char('/') + BaseName(path) + QStringLiteral("BMP");
    const QStringList entries = QDir(side).entryList(QDir::Files);
    progress.SetNote(QStringLiteral("旧バージョンのファイルを変換中です"));
    progress.SetRange(static_cast<int>(entries.size()));
    int step = 0;
    for (const QString& e : entries) {
      progress.Step(step++);
      std::string name;
      sjis::FromUnicode(e, name);
      QString target = WorkFolder(w) + QLatin1Char('/') + sjis::ToUnicode(SafeFileName(name));
      target.replace(QStringLiteral(".BMP"), QStringLiteral(".bmp"));
      std::string bytes;
      if (textfile::ReadAll(side + QLatin1Char('/') + e, bytes)) textfile::WriteAll(target, bytes);
    }
    const bool keep = sheets::Reset.KeepTable;
    sheets::Reset.KeepTable = true;
    block::BlockMode.RegionFrameSuppressed = true;
    for (int k = 0; k < count; ++k) {
      d.SheetTabIndex = k;
      const QString sheetPath = SheetFilePath(w, tabs[static_cast<size_t>(k)]);
      Files.SheetFileMode = true;
      const bool ok = LoadSheetFromWorkFile(w, sheetPath, error) && WriteSheetFile(w, sheetPath, error);
      Files.SheetFileMode = false;
      if (!ok) {
        sheets::Reset.KeepTable = keep;
        block::BlockMode.RegionFrameSuppressed = false;
        sheets::ResetSheetState(w);
        EmptyWorkFolder(w);
        d.SheetTabs.clear();
        return false;
      }
    }
    sheets::Reset.KeepTable = keep;
    block::BlockMode.RegionFrameSuppressed = false;
  }

  d.SheetTabIndex = active;
  Files.SheetFileMode = true;
  bool ok = true;
  if (modern) {
    freeedit::ClearSelection(w);
    sheets::ResetSheetState(w);
    freeinput::CancelFreeModeOperation(w);
    ok = StoreSheet(sheet, w, SheetReadOptions(activePath), error);
    if (ok) AfterSheetRead(w);
  } else {
    ok = LoadSheetFromWorkFile(w, activePath, error);
  }
  Files.SheetFileMode = false;
  if (!ok) {
    sheets::ResetSheetState(w);
    EmptyWorkFolder(w);
    d.SheetTabs.clear();
    return false;
  }
  d.Modified = false;
  if (Hook.ShowSheetWindow) Hook.ShowSheetWindow(w);
  if (notice && layout.cutSheet > 0) {
    const ContainerBlock& cut = blocks[static_cast<size_t>(layout.cutSheet - 1)];
    *notice = QStringLiteral("%1 はシート %2（%3）の途中で終わっています。\r\n読み込めたところまでを表示します。")
                  .arg(path)
                  .arg(layout.cutSheet)
                  .arg(sjis::ToUnicode(cut.name));
  }
  return true;
}

void AddToFileHistory(const std::string& path) {
  auto& h = app::App.FileHistory;
  if (h[0] == app::kEmptyHistory) {
    h[0] = path;
    return;
  }
  const QString wanted = sjis::ToUnicode(path);
  size_t found = h.size();
  for (size_t k = 0; k < h.size(); ++k)
    if (QString::compare(sjis::ToUnicode(h[k]), wanted, Qt::CaseInsensitive) == 0) {
      found = k;
      break;
    }
  const size_t last = found < h.size() ? found : h.size() - 1;
  for (size_t j = last; j >= 1; --j) h[j] = h[j - 1];
  h[0] = path;
}

}  // namespace files
