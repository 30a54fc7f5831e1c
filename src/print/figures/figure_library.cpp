/*
 * Lists the figures of a folder, draws them as thumbnails, loads, renames, deletes and copies
 * them, and keeps the library window's settings. The cells laid out by ThumbnailGridOf are filled
 * by DrawFigureThumbnails and mapped back to entries by HitThumbnail. Drawing and loading both
 * append a figure to the surface itself through TemporaryFigure, whose destructor takes it out
 * again, so both change the shared element, text and table stores for a moment and need an
 * allocated store. LoadFigureFile places nothing: it fills the paste buffer and arms the paste.
 * Kvd files go through ReadFigureElements, JWS and DXF through the readers set in Import.
 */
#include "print/figures/figure_library.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

#include "free/edit/selection_clear.h"
#include "free/render/image_cutout.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "parts/part_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/registry.h"
#include "print/figures/export_folder.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "print/preview_render.h"

namespace printfig {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

constexpr int kImportTextSlot = 3500;  // the first text number of a JWS or DXF figure

const char* PatternOf(int fileType) { return fileType == 1 ? "*.jws" : fileType == 2 ? "*.dxf" : "*.kvd"; }

// Every suffix other than jws and dxf counts as kvd (0), so callers still have to check the
// content with IsFigureFile.
int TypeOfPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("jws") ? 1 : suffix == QLatin1String("dxf") ? 2 : 0;
}

QString BmpPath(const QString& folder, int64_t number) {
  return QDir(folder).filePath(QString::number(number) + QStringLiteral(".BMP"));
}

// The BMP of an image number as the folder holds it (".BMP" or ".bmp").
QString ExistingBmp(const QString& folder, int64_t number) {
  // Both spellings are tried because file names may be case-sensitive; an empty string means that
  // neither exists.
  const QString upper = BmpPath(folder, number);
  if (QFileInfo(upper).isFile()) return upper;
  const QString lower = QDir(folder).filePath(QString::number(number) + QStringLiteral(".bmp"));
  return QFileInfo(lower).isFile() ? lower : QString();
}

// A file that cannot be opened counts as different, which makes CopyFigure refuse rather than take
// the image as already there. The sizes are compared first, so files of unequal length are not
// read.
bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (!textfile::OpenForReading(fa) || !textfile::OpenForReading(fb)) return false;
  return fa.size() == fb.size() && fa.readAll() == fb.readAll();
}

// Keeps a new name inside its folder: separators and any ".." are refused, which also turns down a
// name such as "a..b".
bool ValidName(const QString& name) {
  return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         name != QLatin1String(".") && !name.contains(QLatin1String(".."));
}

// The elements of a figure read for a drawing, removed again afterwards
// with everything they took: text slots, tables, the element count.
struct TemporaryFigure {
  int s;
  int count;
  int nextTable;
  // Length of the table list before the reading; the destructor does not shrink the list below it.
  size_t tableSlots;
  // The indexes free before the reading. The figure may take some of them, and the destructor
  // frees those again.
  std::set<int> releasedTables;
  bool ok = false;
  FigureRead read;
  // Entry k holds the text and used flag of slot kImportTextSlot + k. It stays empty for kvd
  // figures, and the destructor then restores no texts.
  std::vector<std::pair<std::string, unsigned char>> savedTexts;
  int savedUsedCount = 0;
  // The counts and table indexes must be noted before any reader runs, since the destructor works
  // out from them what the figure added.
  TemporaryFigure(int surface, const QString& path) : s(surface) {
    count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
    nextTable = tables::Tables.NextTableIndex;
    tableSlots = tables::TableModel.tables.size();
    releasedTables = tables::Tables.ReleasedTableIndexes;
    const int type = TypeOfPath(path);
    if (type == 0) {
      ok = IsFigureFile(path) && ReadFigureElements(s, path, read, nullptr);
      return;
    }
    const auto& reader = type == 1 ? Import.ReadJws : Import.ReadDxf;
    // Without a reader nothing has been appended and ok stays false; the destructor then still
    // runs, on unchanged counts.
    if (!reader) return;
    // The readers number texts from 3500 on: what the sheet keeps there
    // comes back afterwards.
    freedata::Texts& tt = freedata::TextTable;
    if (!tt.text.empty())
      for (int k = kImportTextSlot; k <= freedata::LastTextSlot; ++k)
        savedTexts.push_back({tt.At(k, s), tt.Used(k, s)});
    savedUsedCount = tt.UsedCount[static_cast<size_t>(s)];
    read.first = count;
    // An inside-out box, minimum above maximum, as the start for an extent that grows point by
    // point.
    read.extent = {200000000, 200000000, -200000000, -200000000};
    const int next = reader(path, s, count, read.extent);
    // A result below count means failure. A result equal to count is a drawing without elements:
    // ok is true but first equals last, so LoadFigureFile turns it down and a thumbnail shows no
    // element.
    ok = next >= count;
    read.last = ok ? next : count;
    // The elements are marked selected, as ReadFigureElements does for kvd, because LoadFigureFile
    // hands them on with CopySelectionToPaste.
    for (int i = read.first; i < read.last; ++i) freedata::FreeDataStore.At(s, i).State = 1;
    // The destructor finds what to remove by comparing this count with the earlier one, so it must
    // cover every element accepted.
    freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = read.last;
  }
  // Runs after a failed reading too. The elements go first, since RemoveAppended releases their
  // text slots; the saved texts are written back last, or that release would undo them.
  ~TemporaryFigure() {
    const int now = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
    if (now > count) RemoveAppended(s, count, now);
    freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = count;
    // The tables the paste buffer took over from the figure stay (the drop
    // copies them); the others and their indexes go back.
    const std::set<int>& kept = tables::Tables.PasteBufferTables;
    const int first = std::max(0, nextTable);
    // next becomes one past the highest new table the paste buffer holds. With nextTable 5, new
    // tables 5, 6 and 7 and table 6 in the buffer, next is 7: tables 5 and 7 are emptied, index 5
    // is released and the list may shrink to 7 entries.
    int next = first;
    for (int t = first; static_cast<size_t>(t) < tables::TableModel.tables.size(); ++t)
      if (kept.count(t)) next = t + 1;
    for (int t = first; static_cast<size_t>(t) < tables::TableModel.tables.size(); ++t)
      if (!kept.count(t)) tables::TableModel.tables[static_cast<size_t>(t)] = tables::Table{};
    const size_t tableCount = std::max(tableSlots, static_cast<size_t>(next));
    if (tables::TableModel.tables.size() > tableCount) tables::TableModel.tables.resize(tableCount);
    tables::Tables.NextTableIndex = next;
    // What the copy into the buffer freed (the buffer's old tables) stays
    // free as well.
    std::set<int> released = tables::Tables.ReleasedTableIndexes;
    // An index the buffer uses must not count as free, or a later table could be given the same
    // index and overwrite it.
    for (const int t : kept) released.erase(t);
    // Gaps below next would otherwise be lost, because new indexes are counted from next on.
    for (int t = first; t < next; ++t)
      if (!kept.count(t)) released.insert(t);
    // Released indexes the figure took are released again.
    for (const int t : releasedTables) {
      if (kept.count(t)) continue;
      // The figure may have filled this index, so its table is emptied before the index is free
      // again.
      if (tables::TableModel.Valid(t)) tables::TableModel.At(t) = tables::Table{};
      released.insert(t);
    }
    tables::Tables.ReleasedTableIndexes = std::move(released);
    freedata::Texts& tt = freedata::TextTable;
    if (!savedTexts.empty()) {
      for (size_t k = 0; k < savedTexts.size(); ++k) {
        const int slot = kImportTextSlot + static_cast<int>(k);
        tt.At(slot, s) = savedTexts[k].first;
        tt.Used(slot, s) = savedTexts[k].second;
      }
      tt.UsedCount[static_cast<size_t>(s)] = savedUsedCount;
    }
  }
};

// Code 3 stands for no captions; DrawFigureThumbnails leaves them out before it gets here. Every
// code other than 0 and 1 gives black.
gdi::ColorRef CaptionColourOf(int code) { return code == 0 ? 0xFF0000 : code == 1 ? 0x0000FF : 0; }

}  // namespace

std::vector<FigureEntry> FigureFileEntries(const QString& folder, int fileType) {
  std::vector<FigureEntry> out;
  QDir dir(folder);
  // The empty name is tested separately because QDir takes it as the current directory, which
  // would then be listed.
  if (folder.isEmpty() || !dir.exists()) return out;
  // Upper- and lower-case extensions alike (files made on other systems).
  const QString pattern = QString::fromLatin1(PatternOf(fileType));
  const QFileInfoList files =
      dir.entryInfoList({pattern, pattern.toUpper()}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  std::set<QString> seen;
  for (const QFileInfo& fi : files) {
    if (!seen.insert(fi.absoluteFilePath()).second) continue;
    FigureEntry e;
    e.path = fi.absoluteFilePath();
    // All three patterns end in a dot and three letters, so cutting four characters leaves the
    // bare name: "pump.kvd" becomes "pump".
    e.caption = fi.fileName().left(std::max<qsizetype>(0, fi.fileName().size() - 4));
    e.size = fi.size();
    if (fileType == 0) {
      // A figure that is one bitmap image: the image's size counts.
      const std::vector<int64_t> images = FigureImageNumbers(e.path);
      QFile f(e.path);
      if (!images.empty() && textfile::OpenForReading(f)) {
        const QByteArray head = f.read(29);
        // A file shorter than 29 bytes, or one whose BMP is not in the folder, keeps its own size.
        if (head.size() == 29 && static_cast<uint8_t>(head[28]) == 99) {
          const QString bmp = ExistingBmp(folder, images.front());
          if (!bmp.isEmpty()) e.size = QFileInfo(bmp).size();
        }
      }
    }
    // One is added to the whole kilobytes, so a tiny file does not show 0: 5000 bytes give 4 + 1 =
    // 5KB, and exactly 1024 bytes give 2KB. An empty file has no size text.
    if (e.size > 0) e.sizeText = QString::asprintf("%5dKB", static_cast<int>(e.size / 1024 + 1));
    e.dateText = fi.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    out.push_back(e);
  }
  return out;
}

ThumbnailGrid ThumbnailGridOf(int left, int top, int areaWidth, int areaHeight, int columns, int rows) {
  ThumbnailGrid g;
  g.columns = std::max(1, columns);
  g.rows = std::max(1, rows);
  g.left = left;
  g.top = top;
  g.right = left + areaWidth;
  g.bottom = top + areaHeight;
  // Gaps of 4 pixels lie between the cells and along both edges, one more than there are columns.
  // A width of 420 with 4 columns gives (420 - 20) / 4 = 100. The lower limit of 1 keeps a tiny
  // area from giving empty or negative cells.
  g.cellWidth = std::max(1, (areaWidth - (g.columns + 1) * 4) / g.columns);
  g.cellHeight = std::max(1, (areaHeight - (g.rows + 1) * 4) / g.rows);
  return g;
}

GridHit HitThumbnail(const ThumbnailGrid& g, int firstIndex, int x, int y) {
  GridHit h;
  // Position in steps of cell plus gap, so the gap right of or below a cell belongs to that cell.
  // With left 0 and cells of 100, x = 160 gives 156 / 104 = 1.5: column 1, right half.
  const double fc = static_cast<double>(x - g.left - 4) / (g.cellWidth + 4);
  const double fr = static_cast<double>(y - g.top - 4) / (g.cellHeight + 4);
  // Tested before the conversion to int, which rounds towards zero and would turn -0.5 into the
  // first column or row.
  if (fc < 0 || fr < 0) return h;
  const int c = static_cast<int>(fc), r = static_cast<int>(fr);
  // A column past the last would give the index of a cell in the next row. Rows are not limited
  // here, so the index can lie beyond the entries and needs checking by the caller.
  if (c >= g.columns) return h;
  h.index = r * g.columns + c + firstIndex;
  const bool right = fc - c >= 0.5, lower = fr - r >= 0.5;
  // 0 is upper left, 1 upper right, 2 lower left and 3 lower right.
  h.quadrant = (lower ? 2 : 0) + (right ? 1 : 0);
  return h;
}

// Scale in 1/100000 pixel per unit that fits the extent into the cell with 10 pixels free on each
// side. An extent of 5000 x 2000 in a cell of 120 x 100 gives 2000 across and 4000 down; the
// smaller, 2000, makes the figure 100 pixels wide.
int ThumbnailScale(const FigureExtent& e, int cellWidth, int cellHeight) {
  // Widened before subtracting, because the difference of two 32-bit coordinates may not fit in 32
  // bits.
  const int64_t w = int64_t{e.maxX} - e.minX, h = int64_t{e.maxY} - e.minY;
  const int64_t sx = w != 0 ? (int64_t{cellWidth} - 20) * 100000 / w : 0;
  const int64_t sy = h != 0 ? (int64_t{cellHeight} - 20) * 100000 / h : 0;
  int64_t s = 1;
  // A purely horizontal or vertical figure has one zero side, and the other side alone sets the
  // scale. A single point keeps 1.
  if (w != 0 && h != 0) s = std::min(sx, sy);
  else if (w != 0) s = sx;
  else if (h != 0) s = sy;
  // A cell of 20 pixels or less gives zero or a negative scale, which is raised to 1; the upper
  // limit keeps the result within int.
  return static_cast<int>(std::clamp<int64_t>(s, 1, 100000000));
}

std::vector<std::string> CaptionLines(const QString& caption, int cellWidth) {
  QStringList parts;
  if (caption.contains(QLatin1Char(',')) || caption.contains(QChar(0x3001))) {
    QString c = caption;
    // Ideographic and plain commas both separate lines. At most five parts are kept, and an empty
    // part between two commas still takes up a line.
    c.replace(QChar(0x3001), QLatin1Char(','));
    parts = c.split(QLatin1Char(','));
    while (parts.size() > 5) parts.removeLast();
  } else {
    parts = {caption};
  }
  // Reckons 5 pixels a byte: a cell of 100 pixels holds 20 bytes, that is 20 single-byte or 10
  // double-byte characters.
  const size_t limit = static_cast<size_t>(std::max(0, cellWidth / 5));
  std::vector<std::string> out;
  for (const QString& p : parts) {
    std::string line;
    // Whole characters only: a double-byte character is not cut in two.
    for (const QChar ch : p) {
      std::string b;
      sjis::FromUnicode(QString(ch), b);
      if (line.size() + b.size() > limit) break;
      line += b;
    }
    out.push_back(line);
  }
  return out;
}

void DrawFigureThumbnails(gdi::Canvas& canvas, const ThumbnailGrid& g, const std::vector<FigureEntry>& entries,
                          int firstIndex, int captionColour, int s) {
  canvas.SetPenStyle(gdi::PenStyle::Null);
  canvas.SetBrushStyle(gdi::BrushStyle::Solid);
  canvas.SetBrushColor(0xC0C0C0);
  canvas.FillRect({g.left, g.top, g.right, g.bottom});
  // Without a usable surface only the grey background appears, since the figures are read into
  // that surface's store.
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return;
  // What the drawing borrows, given back at the end.
  sheets::SurfaceDocument& d = sheets::Doc(s);
  const int ratio = d.PrintRatio;
  const parts::PrintMappingState mapping = parts::PrintMapping;
  gdi::Canvas* const view = parts::TargetCanvases.PrintView;
  const printrender::PreviewState preview = printrender::Preview;
  // A destructor does the restoring so that it also happens when an exception leaves the function.
  struct Restore {
    sheets::SurfaceDocument& d;
    int ratio;
    parts::PrintMappingState mapping;
    gdi::Canvas* view;
    printrender::PreviewState preview;
    ~Restore() {
      d.PrintRatio = ratio;
      parts::PrintMapping = mapping;
      parts::TargetCanvases.PrintView = view;
      printrender::Preview.FigureThumbnailMode = preview.FigureThumbnailMode;
      printrender::Preview.FigureFolder = preview.FigureFolder;
    }
  } restore{d, ratio, mapping, view, preview};
  // DrawFreeElementPreview is given no canvas; the target, ratio, origin and mapping reach it
  // through this shared state, which must be set before the first cell.
  parts::TargetCanvases.PrintView = &canvas;
  d.PrintRatio = 100;
  parts::PrintMapping.PrintRangeOriginX = parts::PrintMapping.PrintRangeOriginY = 0;
  printrender::Preview.FigureThumbnailMode = true;
  for (int k = 0; k < g.Cells(); ++k) {
    const int x = g.CellX(k), y = g.CellY(k);
    canvas.SetPenStyle(gdi::PenStyle::Null);
    canvas.SetBrushStyle(gdi::BrushStyle::Solid);
    canvas.SetBrushColor(0xFFFFFF);
    canvas.FillRect({x, y, x + g.cellWidth, y + g.cellHeight});
    const int index = firstIndex + k;
    if (index < 0 || index >= static_cast<int>(entries.size())) continue;
    const FigureEntry& entry = entries[static_cast<size_t>(index)];
    {
      // Lives in its own block, so this figure is out of the store before the next one is read and
      // each starts from the same element count.
      TemporaryFigure fig(s, entry.path);
      if (fig.ok) {
        const int scale = ThumbnailScale(fig.read.extent, g.cellWidth, g.cellHeight);
        parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY = scale;
        // Moves the scaled left edge to 10 pixels inside the cell. For x = 4, minX = 1000 and
        // scale 2000 the offset is 14 - 20 = -6, and the edge, scaled to 20, lands on 14.
        parts::PrintMapping.PreviewOffsetX =
            static_cast<int32_t>(x + 10 - int64_t{fig.read.extent.minX} * scale / 100000);
        parts::PrintMapping.PreviewOffsetY =
            static_cast<int32_t>(y + 10 - int64_t{fig.read.extent.minY} * scale / 100000);
        std::string folder;
        sjis::FromUnicode(QFileInfo(entry.path).absolutePath() + QLatin1Char('/'), folder);
        printrender::Preview.FigureFolder = folder;
        freerender::SetFigureImageFolder(QFileInfo(entry.path).absolutePath());
        // Keeps elements that reach beyond the stated extent out of the neighbouring cells.
        canvas.SelectClipRgn(gdi::Region::FromRect(x, y, x + g.cellWidth, y + g.cellHeight));
        for (int i = fig.read.first; i < fig.read.last; ++i) {
          // Set anew for each element, so that one does not inherit the pen or brush another left
          // behind.
          canvas.SetPenStyle(gdi::PenStyle::Solid);
          canvas.SetPenColor(0);
          canvas.SetPenWidth(1);
          canvas.SetBrushStyle(gdi::BrushStyle::Clear);
          // An element that cannot be drawn is passed over and the rest of the figure still
          // appears.
          try {
            printrender::DrawFreeElementPreview(i, s);
          } catch (const std::exception&) {
          }
        }
        // Opened to the whole canvas again, or the background of the next cell would be clipped
        // away.
        canvas.SelectClipRgn(gdi::Region::FromRect(0, 0, canvas.Width(), canvas.Height()));
      }
    }
    if (captionColour == 3) continue;
    gdi::Font font;
    sjis::FromUnicode(Utf("ＭＳ Ｐゴシック"), font.face);
    font.height = -9;  // 7 points
    canvas.SetFont(font);
    canvas.SetTextColor(CaptionColourOf(captionColour));
    canvas.SetBkMode(gdi::BkMode::Transparent);
    const std::vector<std::string> lines = CaptionLines(entry.caption, g.cellWidth);
    const int n = static_cast<int>(lines.size());
    // The lines are stacked upwards from the bottom edge, 11 pixels each: two lines in a cell of
    // height 100 start at 78 and 89.
    for (int i = 0; i < n; ++i) canvas.TextOut(x + 2, y + g.cellHeight - 11 * (n - i), lines[static_cast<size_t>(i)]);
  }
}

bool LoadFigureFile(int s, const QString& path, int corner, bool group, QString* error) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return false;
  const int type = TypeOfPath(path);
  if (type == 0 && !IsFigureFile(path)) {
    if (error) *error = Utf("図形ファイルではありません: ") + QFileInfo(path).fileName();
    return false;
  }
  if ((type == 1 && !Import.ReadJws) || (type == 2 && !Import.ReadDxf)) {
    if (error) *error = Utf("JWS・DXFの図形読込はこのバージョンではまだ使えません。");
    return false;
  }
  // Checked before the selection is cleared, so a call that cannot go on leaves the user's
  // selection as it was. No error text is set here.
  if (!Paste.CopySelectionToPaste || !Paste.ArmFigurePaste) return false;
  // Only the figure is selected while it is copied.
  freeedit::ClearSelection(s);
  // These outlive the temporary figure, which is gone again before the paste is armed.
  bool ok = false, copied = false;
  FigureExtent extent;
  bool hasTable = false;
  const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
  freerender::SetFigureImageFolder(QFileInfo(path).absolutePath());
  {
    TemporaryFigure fig(s, path);
    if (fig.ok && fig.read.last > fig.read.first) {
      extent = fig.read.extent;
      hasTable = fig.read.hasTable;
      ok = true;
      // Must run while the figure is still in the store. The destructor then reads
      // PasteBufferTables and spares the tables the buffer has taken over.
      copied = Paste.CopySelectionToPaste(s);
    } else if (error) {
      *error = Utf("図形ファイルを読み込めません: ") + QFileInfo(path).fileName();
    }
  }
  if (!ok || !copied) return false;
  // A figure with a table is not grouped, whatever the caller asks for.
  Paste.ArmFigurePaste(s, extent, std::clamp(corner, 0, 3), group && !hasTable, folder);
  return true;
}

bool RenameFigure(const QString& path, const QString& newName, QString* newPath, QString* error) {
  const QString name = newName.trimmed();
  if (name.isEmpty()) {
    if (error) *error = Utf("ファイル名が無効です。");
    return false;
  }
  const QFileInfo fi(path);
  const QString target = fi.dir().filePath(name + QLatin1Char('.') + fi.suffix());
  // Filled in before the checks, so it holds the wanted path even when the renaming fails.
  if (newPath) *newPath = target;
  // An unchanged name is a success and must be caught first, since the existence test below would
  // find the file itself.
  if (target == fi.absoluteFilePath()) return true;
  if (!ValidName(name) || QFileInfo::exists(target) || !QFile::rename(path, target)) {
    if (error) *error = Utf("ファイル名が無効か、同じファイル名が存在します。");
    return false;
  }
  return true;
}

// The file goes to the system's trash; the BMP files it names stay in the folder.
bool DeleteFigure(const QString& path, QString* error) {
  QFile f(path);
  if (!f.moveToTrash()) {
    if (error) *error = Utf("ファイルを削除できません: ") + QFileInfo(path).fileName();
    return false;
  }
  return true;
}

bool CopyFigure(const QString& path, const QString& targetFolder, bool move, QString* newPath, QString* error) {
  if (newPath) newPath->clear();
  const QFileInfo src(path);
  // Canonical paths resolve links and relative parts, so one folder written in two ways is
  // recognised as the same. A missing target folder gives an empty path.
  const QString fromCanon = src.absoluteDir().canonicalPath();
  const QString toCanon = QFileInfo(targetFolder).canonicalFilePath();
  if (!src.isFile() || toCanon.isEmpty() || !QFileInfo(toCanon).isDir()) {
    if (error) *error = Utf("コピー先のフォルダがありません。");
    return false;
  }
  // Nothing is copied or moved within one folder; the call succeeds and newPath stays empty.
  if (fromCanon == toCanon) return true;
  const QDir to(toCanon);
  QString target = to.filePath(src.fileName());
  if (QFileInfo::exists(target)) {
    const QDateTime now = QDateTime::currentDateTime();
    const int64_t days = QDate(2008, 12, 14).daysTo(now.date());
    const int seconds = now.time().msecsSinceStartOfDay() / 1000;
    // j counts up until a name is free. With days 1 and seconds 60, "pump.kvd" becomes
    // "pump(100060).kvd", then "pump(100061).kvd".
    for (int j = 0; QFileInfo::exists(target); ++j)
      target = to.filePath(src.completeBaseName() + QStringLiteral("(%1).").arg(ImageNumberAt(days, seconds, j)) +
                           src.suffix());
  }
  // The images the records name go with the figure.
  const bool figure = TypeOfPath(path) == 0;
  const std::vector<int64_t> numbers = figure ? FigureImageNumbers(path) : std::vector<int64_t>{};
  std::vector<std::pair<QString, QString>> images;  // source, target
  // All image conflicts are looked for before the first copy, so a refusal leaves the target
  // folder untouched. An image missing from the source folder is skipped and does not stop the
  // copy.
  for (int64_t n : numbers) {
    const QString from = ExistingBmp(src.absolutePath(), n);
    if (from.isEmpty()) continue;
    const QString existing = ExistingBmp(toCanon, n);
    if (!existing.isEmpty()) {
      // An identical image is shared and not entered in the list, so neither undo nor the clean-up
      // after a move touches it.
      if (SameBytes(from, existing)) continue;
      if (error) *error = Utf("コピー先に同じ番号の別の画像ファイルがあります: ") + QFileInfo(existing).fileName();
      return false;
    }
    images.emplace_back(from, to.filePath(QFileInfo(from).fileName()));
  }
  std::vector<QString> made;
  // Removes just the files this call has created. QFile::copy does not overwrite, so nothing older
  // can be among them.
  auto undo = [&] {
    for (const QString& f : made) QFile::remove(f);
  };
  if (!QFile::copy(path, target)) {
    if (error) *error = Utf("ファイルをコピーできません: ") + src.fileName();
    return false;
  }
  made.push_back(target);
  for (const auto& [from, dest] : images) {
    if (!QFile::copy(from, dest)) {
      undo();
      if (error) *error = Utf("画像ファイルをコピーできません: ") + QFileInfo(from).fileName();
      return false;
    }
    made.push_back(dest);
  }
  if (newPath) *newPath = target;
  if (!move) return true;
  // The source goes only after every copy has succeeded. If it cannot be removed, the copies are
  // taken back, so the figure does not end up in both folders.
  if (!QFile::remove(path)) {
    undo();
    if (newPath) newPath->clear();
    if (error) *error = Utf("移動元のファイルを削除できません: ") + src.fileName();
    return false;
  }
  // A source image another figure of the folder still names stays.
  std::set<int64_t> stillNamed;
  // Runs after the moved figure is gone from the folder; otherwise its own records would keep all
  // its images there.
  for (const FigureEntry& e : FigureFileEntries(src.absolutePath(), 0))
    for (int64_t n : FigureImageNumbers(e.path)) stillNamed.insert(n);
  for (const auto& [from, dest] : images)
    if (!stillNamed.count(QFileInfo(from).completeBaseName().toLongLong())) QFile::remove(from);
  return true;
}

// The figure library's window settings and the export folder chooser's
// last folder, beside the other folders of the HISTORY key.
void ReadLibrarySettings(const plat::Registry& r) {
  FigureLibrarySettings& L = Library;
  // A default-built object supplies the value for each missing number or flag, so the defaults are
  // kept in one place, the struct.
  const FigureLibrarySettings d;
  // Stored values may be out of range, so those used as counts or codes are limited here. The
  // first index has no upper limit; DrawFigureThumbnails leaves cells past the last entry blank.
  L.columns = std::clamp(r.ReadInteger("FigColumns", d.columns), 2, 10);
  L.rows = std::clamp(r.ReadInteger("FigRows", d.rows), 2, 10);
  L.firstIndex = std::max(0, r.ReadInteger("FigFirst", d.firstIndex));
  L.width = r.ReadInteger("FigW", d.width);
  L.height = r.ReadInteger("FigH", d.height);
  L.left = r.ReadInteger("FigL", d.left);
  L.top = r.ReadInteger("FigT", d.top);
  L.libraryFolder = sjis::ToUnicode(r.ReadString("FigFolder"));
  LastExportFolder = sjis::ToUnicode(r.ReadString("ExportFolder"));
  L.listView = r.ReadBool("FigList", d.listView);
  L.fileType = std::clamp(r.ReadInteger("FigType", d.fileType), 0, 2);
  L.closeAfterLoad = r.ReadBool("FigClose", d.closeAfterLoad);
  L.gridSnapOff = r.ReadBool("FigSnapOff", d.gridSnapOff);
  L.captionColour = std::clamp(r.ReadInteger("FigColour", d.captionColour), 0, 3);
  L.captureMode = std::clamp(r.ReadInteger("FigCapture", d.captureMode), 0, 1);
  L.captureCorner = std::clamp(r.ReadInteger("FigCorner", d.captureCorner), 0, 3);
}

// The names must match those in ReadLibrarySettings. Values are written as they stand; limits are
// applied when they are read back.
void WriteLibrarySettings(plat::Registry& r) {
  const FigureLibrarySettings& L = Library;
  r.WriteInteger("FigColumns", L.columns);
  r.WriteInteger("FigRows", L.rows);
  r.WriteInteger("FigFirst", L.firstIndex);
  r.WriteInteger("FigW", L.width);
  r.WriteInteger("FigH", L.height);
  r.WriteInteger("FigL", L.left);
  r.WriteInteger("FigT", L.top);
  // Folder names are stored as Shift-JIS, the form ReadLibrarySettings converts back from.
  std::string library, exportFolder;
  sjis::FromUnicode(L.libraryFolder, library);
  sjis::FromUnicode(LastExportFolder, exportFolder);
  r.WriteString("FigFolder", library);
  r.WriteString("ExportFolder", exportFolder);
  r.WriteBool("FigList", L.listView);
  r.WriteInteger("FigType", L.fileType);
  r.WriteBool("FigClose", L.closeAfterLoad);
  r.WriteBool("FigSnapOff", L.gridSnapOff);
  r.WriteInteger("FigColour", L.captionColour);
  r.WriteInteger("FigCapture", L.captureMode);
  r.WriteInteger("FigCorner", L.captureCorner);
}


}  // namespace printfig
