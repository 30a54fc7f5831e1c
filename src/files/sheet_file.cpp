/*
 * Moves one sheet between a surface's model and its file, in both directions. A read captures the
 * surface's present settings into a SheetData, parses the file over them, writes the embedded
 * images and then applies the result, so damaged text is found before the model changes. A write
 * captures the model, formats it in memory and hands the text to the file layer. Beside this, a
 * set of paths per surface remembers which work files still count text sizes the older way; that
 * mark decides how the next read takes the sizes and is dropped after a successful write.
 */
#include "files/sheet_file.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>

#include <QGuiApplication>
#include <algorithm>
#include <new>

#include "files/file_hooks.h"
#include "model/generator_state.h"
#include "model/app_state.h"
#include "model/grid_hold.h"
#include "model/live_settings.h"
#include "model/block_state.h"
#include "free/sheet/sheet_repaint.h"
#include "undo/undo_services.h"
#include "platform/file_format.h"
#include "model/file_state.h"
#include "files/sheet_data.h"
#include "files/sheet_file_internal.h"
#include "files/sheet_names.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "model/table_state.h"
#include "model/table_indexes.h"
#include "model/surface_state.h"

namespace files {
namespace {

// The override cursor is a stack in Qt, so each set needs its restore. Tying both to an object's
// lifetime covers the early returns of the readers and writers.
struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Param1 packs the size as rows times 100000 plus columns, so 300004 is 3 rows by 4 columns. The
// remainder test limits the columns to 255.
bool IsReadTable(const freedata::FreeDataElement& e) {
  return e.Kind == 3 && e.Param1 > 100000 && e.Param1 % 100000 < 256 && e.Param4 > 0;
}

// Same rule as the writer's element selection (sheet work file layout).
bool WrittenInSheet(const freedata::FreeDataElement& e) {
  if (e.Kind == 0 || e.Deleted()) return false;
  if (e.Kind == 50 && e.Param1 == 0 && e.Param2 > 127) return false;
  if (e.Kind == 51 && e.Param1 == 0) return false;
  if (e.Kind == 99 && e.Param4 > 99) return false;
  if (e.X1 > 900000 || e.Y1 > 900000 || e.X2 > 900000) return false;
  // Y2 alone has an exempt value beyond the coordinate limit: 123456789 passes, while other values
  // above 900000 drop the element.
  if (e.Y2 > 900000 && e.Y2 != 123456789) return false;
  return true;
}

// The table a table element shows, sized as the element says.
tables::Table TableFor(const freedata::FreeDataElement& e) {
  const int rows = e.Param1 / 100000, cols = e.Param1 % 100000;
  tables::Table t;
  t.Resize(rows, cols);
  // An element whose index names no table still gets a blank table of its size. Skipping it would
  // shift every later table to the wrong element, since they are matched by order.
  if (!tables::TableModel.Valid(e.Param2)) return t;
  const tables::Table& src = tables::TableModel.At(e.Param2);
  if (src.RowCount == rows && src.ColumnCount == cols && src.ValidCell(cols, rows)) {
    t = src;
    // There is one edge more than there are columns or rows. Lists of another length are cut or
    // filled with 0.
    t.ColumnEdges.resize(static_cast<size_t>(cols) + 1, 0);
    t.RowEdges.resize(static_cast<size_t>(rows) + 1, 0);
    return t;
  }
  // When the sizes differ, just the part both tables have is copied. For a 3 by 4 element and a
  // source of 5 rows and 2 columns, that is rows 0..3 and columns 0..2; the rest stays as Resize
  // left it.
  for (int c = 0; c <= cols && c <= src.ColumnCount; ++c)
    for (int r = 0; r <= rows && r <= src.RowCount; ++r)
      if (src.ValidCell(c, r)) t.Cell(c, r) = src.Cell(c, r);
  for (size_t k = 0; k < t.ColumnEdges.size() && k < src.ColumnEdges.size(); ++k) t.ColumnEdges[k] = src.ColumnEdges[k];
  for (size_t k = 0; k < t.RowEdges.size() && k < src.RowEdges.size(); ++k) t.RowEdges[k] = src.RowEdges[k];
  return t;
}

void CaptureGrid(int s, SheetData& d) {
  block::Grid& g = block::BlockGrid();
  d.Grid->cells = g.cells[s];
  d.Grid->text = g.text[s];
}

// Cuts four characters without looking at them, so it suits names with a three-letter extension. A
// path shorter than four characters gives an empty base.
QString ImageBase(const QString& path) { return path.left(std::max<qsizetype>(0, path.size() - 4)); }

}  // namespace

QString DamagedFileMessage(const QString& path, const QString& detail) {
  return QFileInfo(path).fileName() + QStringLiteral(" は壊れているため読み込めません。\r\n") + detail;
}

int WorkFolderOwner(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  // Surfaces count from 1, which leaves 0 free to mean that no work folder holds the file. The
  // folders are compared as absolute paths, and a surface without a folder is passed over.
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (!WorkFolder(s).isEmpty() && QFileInfo(WorkFolder(s)).absoluteFilePath() == folder) return s;
  return 0;
}

namespace {
// The work file and its lines are the program's own: a message names the
// drawing and the sheet the user knows. Empty when the file is no work file.
QString SheetOfDrawing(const QString& path) {
  const int s = WorkFolderOwner(path);
  if (s == 0) return {};
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  QString drawing = QFileInfo(sjis::ToUnicode(d.FileName)).fileName();
  if (drawing.isEmpty()) drawing = sjis::ToUnicode(d.Title);
  // Both places are filled in one call, so a percent sign followed by a digit in the drawing's
  // name is not taken for a placeholder.
  return QStringLiteral("図面「%1」のシート「%2」").arg(drawing, QFileInfo(path).completeBaseName());
}
}  // namespace

QString DamagedSheetMessage(const QString& path, size_t line, const QString& detail) {
  const QString sheet = SheetOfDrawing(path);
  if (!sheet.isEmpty()) return sheet + QStringLiteral("は壊れているため読み込めません。\r\n") + detail;
  if (line == 0) return DamagedFileMessage(path, detail);
  return DamagedFileMessage(path, QStringLiteral("%1 行目: %2").arg(line).arg(detail));
}

QString UnreadableSheetMessage(const QString& path, const QString& detail) {
  QString what = SheetOfDrawing(path);
  if (what.isEmpty()) what = QFileInfo(path).fileName() + QLatin1Char(' ');
  return what + QStringLiteral("を読み込めません。\r\n") + detail;
}

// With withContent false, this gives the defaults a parse starts from: settings and grid are
// filled, while elements, groups, texts, tables and linked objects are left empty.
void CaptureSheet(int s, SheetData& d, bool withContent) {
  const sheets::SurfaceDocument& doc = sheets::Doc(s);
  const sheets::SheetView& v = sheets::View(s);
  const app::LiveSettings& live = app::Live;
  d.ScrollX = v.ScrollColumn;
  d.ScrollY = v.ScrollRow;
  d.ZoomDivisor = v.ZoomDivisor;
  d.BlockPixels = v.BlockPixels;
  d.GridKind = app::ChosenGridKind();
  d.OriginX = v.OriginX;
  d.OriginY = v.OriginY;
  d.OffsetX = v.OriginFracX;
  d.OffsetY = v.OriginFracY;
  CaptureGrid(s, d);
  // The extent is taken as last computed, not measured here. A caller that writes must run
  // block::FindUsedBlockExtent first, or cells beyond the old extent could be missing from the
  // file.
  const block::BlockExtent& extent = block::UsedExtent(s);
  d.MaxColumn = extent.Column;
  d.MaxRow = extent.Row;
  d.MaxLevel = extent.Level;
  d.BlockTextFont = doc.BlockTextFontCode;

  // Pens gathers values from several owners: 0 and 1 are program-wide line widths, 2 the
  // grounding-wire switch as 1 or 2, 3..31 the surface's own values 1..29, and 32..34 the part
  // colours. ApplySheet takes them apart by the same positions.
  d.Pens[0] = live.MainLineWidth;
  d.Pens[1] = live.SubLineWidth;
  d.Pens[2] = live.GroundingWiresDrawn ? 1 : 2;
  for (size_t k = 1; k < 30; ++k) d.Pens[2 + k] = doc.SheetPenValues[k];
  d.Pens[32] = doc.MainLineColor;
  d.Pens[33] = doc.SubLineColor;
  d.Pens[34] = doc.BlockTextColor;

  d.WriteLayer = doc.WriteLayer;
  for (int k = 0; k < 256; ++k) {
    d.LayerVisible[static_cast<size_t>(k)] = doc.LayerVisible[k];
    d.LayerLocked[static_cast<size_t>(k)] = doc.LayerLocked[k];
    d.LayerNames[static_cast<size_t>(k)] = doc.LayerName[k];
  }
  for (int g = 0; g < 16; ++g) d.LayerGroupNames[static_cast<size_t>(g)] = doc.LayerGroupName[g];
  d.PrintRate = doc.PrintRatio;
  d.ScaleNumerator = doc.ScaleNumerator;
  d.ScaleDenominator = doc.ScaleDenominator;

  d.PrinterName = doc.PrinterName.substr(0, 31);
  d.Orientation = doc.Orientation;
  d.PaperCode = doc.PaperCode;
  d.PrintScale = doc.PrintScale;
  // Until a printer has been measured the scale is not positive, and 1000 is used in its place.
  const int scale = sheets::Surfaces.PrinterScale > 0 ? plat::FilePrinterScaleOf(sheets::Surfaces.PrinterScale) : 1000;
  d.PrinterScaleX = d.PrinterScaleY = scale;
  d.CoordOriginX = doc.CoordOriginX;
  d.CoordOriginY = doc.CoordOriginY;
  d.CoordShown = doc.CoordOriginShown;
  d.SpareFlag = doc.SpareFlag;
  std::copy(std::begin(live.ElementDrawSettings), std::end(live.ElementDrawSettings), d.ElementDrawSettings.begin());
  d.HighestText = freedata::TextTable.UsedCount[static_cast<size_t>(s)];
  d.ImageCount = doc.ImageCount;
  d.Memo = doc.Memo;
  d.Chart = generators::Chart(s);
  d.GridLines = generators::Generators.GridLines;
  d.HeaderFooter = doc.HeaderFooter;
  d.MergeKeyCounter = doc.MergeKeyCounter;
  for (int n = 0; n <= 100; ++n) {
    d.ImageName[static_cast<size_t>(n)] = doc.ImageName[n];
    d.ImageUsed[static_cast<size_t>(n)] = doc.ImageUsed[n];
  }
  for (int n = 0; n < 6; ++n) d.OleUsed[static_cast<size_t>(n)] = doc.OleUsed[n];
  for (int n = 0; n < 10; ++n) d.LogoName[static_cast<size_t>(n)] = doc.LogoName[n];
  d.HasChart = generators::Chart(s).OcrChartPresent;

  const freedata::Store& st = freedata::FreeDataStore;
  // Element 0 is no drawn element: its X1 and Y1 hold the origin of the paper frame.
  if (st.Allocated()) {
    d.PaperX = st.At(s, 0).X1;
    d.PaperY = st.At(s, 0).Y1;
  }
  // Emptied before the early return, so a SheetData that is used again does not keep the content
  // of an earlier sheet.
  d.Elements.clear();
  d.Groups.clear();
  d.Texts.clear();
  d.Tables.clear();
  d.OleObjects.clear();
  if (!withContent || !st.Allocated()) return;

  // ElementCount includes element 0, so a count of 5 means elements 1..4. Deleted ones are copied
  // too, which keeps element i at position i - 1.
  const int count = st.ElementCount[static_cast<size_t>(s)];
  d.Elements.reserve(static_cast<size_t>(std::max(0, count - 1)));
  for (int i = 1; i < count && i <= st.MaxFreeData; ++i) d.Elements.push_back(st.At(s, i));
  for (const freedata::FreeDataElement& e : d.Elements) {
    // Texts are taken ahead of the selection test, so a body is captured even when its element
    // fails that test, for example by its coordinates.
    if (e.Kind == 51 && !e.Deleted() && e.Param1 >= 0 && e.Param1 <= freedata::LastTextSlot)
      d.Texts.push_back({e.Param1, freedata::TextTable.At(e.Param1, s)});
    if (!WrittenInSheet(e)) continue;
    if (e.Kind == 85 && e.Param4 >= 1 && e.Param4 <= 5) d.OleObjects.push_back({e.Param4, doc.OleFileName[e.Param4]});
    if (IsReadTable(e)) d.Tables.push_back(TableFor(e));
  }
  if (freedata::GroupTable.Allocated())
    for (int g = 1; g <= freedata::GroupLimit; ++g) {
      const freedata::TPdata& p = freedata::GroupTable.At(g, s);
      if (!p.Chain.empty()) d.Groups.push_back({g, p});
    }
}

namespace {

// What can make storing a read sheet fail is checked before anything is stored.
void CheckApplicable(const SheetData& d) {
  // Counts the table elements, not the blocks. ApplySheet takes at most one index per table
  // element, so this bound is enough for it.
  if (static_cast<long long>(d.TableElements.size()) > tables::AvailableTableIndexes())
    throw FormatError("表の数が多すぎます");
}

// Stops at the first image that fails; images written before it stay on disk. Names are in CP932
// and are converted before they become part of a path.
bool WriteImages(const SheetData& d, const QString& folder, QString* error) {
  for (const SheetData::Image& img : d.Images) {
    const QString path = folder + QLatin1Char('/') + sjis::ToUnicode(img.Name);
    const bool ok = IsSheetWorkFile(path) ? textfile::WriteWorkFile(path, img.Bytes, error)
                                       : textfile::WriteAll(path, img.Bytes, error);
    if (!ok) return false;
  }
  return true;
}

// What every window draws with that a sheet read sets for all of them: the
// grid kind, the line widths, the part colours and the arrow and dimension
// shapes.
struct SharedLook {
  int grid = 0, mainWidth = 0, subWidth = 0;
  std::array<int32_t, 3 * sheets::SurfaceCount> partColors{};
  std::array<int, 8> elementSettings{};
  friend bool operator==(const SharedLook&, const SharedLook&) = default;
};

SharedLook LookNow() {
  const app::LiveSettings& live = app::Live;
  SharedLook l;
  l.grid = live.BlockSeparatorStyle;
  l.mainWidth = live.MainLineWidth;
  l.subWidth = live.SubLineWidth;
  // Three entries per surface: surface 2 uses 3, 4 and 5. All surfaces are included because a
  // sheet read sets the colours in each of them.
  for (int w = 1; w <= sheets::SurfaceCount; ++w) {
    const sheets::SurfaceDocument& doc = sheets::Doc(w);
    const size_t at = static_cast<size_t>(3 * (w - 1));
    l.partColors[at] = doc.MainLineColor;
    l.partColors[at + 1] = doc.SubLineColor;
    l.partColors[at + 2] = doc.BlockTextColor;
  }
  std::copy(std::begin(live.ElementDrawSettings), std::end(live.ElementDrawSettings), l.elementSettings.begin());
  return l;
}

}  // namespace

void ApplySheet(SheetData& d, int s, const ReadOptions& opt) {
  sheets::SurfaceDocument& doc = sheets::Doc(s);
  app::LiveSettings& live = app::Live;
  // Must be taken before the first change below, because the comparison at the end decides from it
  // whether the other windows need a repaint.
  const SharedLook lookBefore = LookNow();
  const bool work = opt.layout == SheetLayout::WorkFile;
  // The view and the grid kind are taken from work files alone; with the other layouts the surface
  // keeps its present scroll position, zoom and origin.
  if (work) {
    sheets::SheetView& v = sheets::View(s);
    v.ScrollColumn = d.ScrollX;
    v.ScrollRow = d.ScrollY;
    v.ZoomDivisor = d.ZoomDivisor;
    v.BlockPixels = d.BlockPixels;
    v.OriginX = d.OriginX;
    v.OriginY = d.OriginY;
    v.OriginFracX = d.OffsetX;
    v.OriginFracY = d.OffsetY;
    app::SetChosenGridKind(d.GridKind);
  }
  block::Grid& g = block::BlockGrid();
  g.cells[s] = d.Grid->cells;
  g.text[s] = d.Grid->text;
  doc.BlockTextFontCode = d.BlockTextFont;

  freedata::Store& st = freedata::FreeDataStore;
  // A large sheet read into the store's spare column becomes the sheet's
  // column as it is, unless writing it in copies less; any other is written
  // in. The elements may leave d.
  const int n = static_cast<int>(d.Elements.size());
  if (!st.AdoptRows(s, d.Elements)) st.WriteRows(s, 1, d.Elements.data(), n);
  st.ElementCount[static_cast<size_t>(s)] = n + 1;

  // Tables: the k-th block belongs to the k-th table element and gets the
  // next table index; a table element without a block shows no table.
  for (size_t k = 0; k < d.TableElements.size(); ++k) {
    // Reached through the store and not through d, whose rows may have been handed over just
    // above.
    freedata::FreeDataElement& e = st.At(s, d.TableElements[k]);
    if (k >= d.Tables.size()) {
      e.Param2 = tables::kNoTable;
      continue;
    }
    const tables::Table& t = d.Tables[k];
    const int index = tables::TakeTableIndex();  // checked before anything is stored
    tables::TableModel.Ensure(index) = t;
    e.Param2 = index;
    // The size is packed again from the table actually stored, so element and table agree even if
    // the file gave them different sizes.
    e.Param1 = t.RowCount * 100000 + t.ColumnCount;
    // Param4 holds three pens of two digits each. 60302 gives Thin 2 - 1 = 1, Medium 3 - 1 = 2 and
    // Thick 6 - 5 = 1. The pens are shared, so those of the last table with a block remain.
    tables::TablePens.Thin = static_cast<uint8_t>(e.Param4 % 100 - 1);
    tables::TablePens.Medium = static_cast<uint8_t>(e.Param4 % 10000 / 100 - 1);
    tables::TablePens.Thick = static_cast<uint8_t>(e.Param4 % 1000000 / 10000 - 5);
  }
  // The hooks come after the rows and tables are in place, so they find the complete elements of
  // the new sheet.
  if (work || opt.version >= 260)
    if (Hook.ResetTableEditState) Hook.ResetTableEditState(s);
  if (Hook.NormaliseReadSheet) Hook.NormaliseReadSheet(s);

  freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)] = 0;
  for (const SheetData::Group& grp : d.Groups) {
    freedata::TPdata& p = freedata::GroupTable.At(grp.Number, s);
    // State belongs to the running program's table and not to the file, so it is carried across
    // the assignment that replaces everything else.
    const int state = p.State;
    p = grp.Data;
    p.State = state;
    int& top = freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)];
    top = std::max(top, grp.Number);
  }

  live.MainLineWidth = d.Pens[0];
  live.SubLineWidth = d.Pens[1];
  // Pens[2] is used twice: it is kept as the surface's value 0 and also sets the program-wide
  // grounding-wire switch in the next line.
  for (size_t k = 0; k < 30; ++k) doc.SheetPenValues[k] = d.Pens[2 + k];
  live.GroundingWiresDrawn = d.Pens[2] == 1;
  // The part colours are the program's, like the line widths above: every
  // window draws its parts with the colours of the sheet read last.
  for (int w = 1; w <= sheets::SurfaceCount; ++w) {
    sheets::Doc(w).MainLineColor = d.Pens[32];
    sheets::Doc(w).SubLineColor = d.Pens[33];
    sheets::Doc(w).BlockTextColor = d.Pens[34];
  }

  doc.WriteLayer = d.WriteLayer;
  // Starts at 1: layer 0 keeps its own flags and name, although CaptureSheet copies them out.
  for (int k = 1; k < 256; ++k) {
    doc.LayerVisible[k] = d.LayerVisible[static_cast<size_t>(k)];
    doc.LayerLocked[k] = d.LayerLocked[static_cast<size_t>(k)];
    doc.LayerName[k] = d.LayerNames[static_cast<size_t>(k)];
  }
  for (int k = 1; k < 16; ++k) doc.LayerGroupName[k] = d.LayerGroupNames[static_cast<size_t>(k)];
  // The ratio box's rule: 0 is 100 %, anything below 1 is 1 %.
  doc.PrintRatio = d.PrintRate == 0 ? 100 : std::max(1, d.PrintRate);
  doc.ScaleNumerator = d.ScaleNumerator;
  doc.ScaleDenominator = d.ScaleDenominator;

  freedata::Texts& tt = freedata::TextTable;
  // Just the marks of the previous sheet's slots are cleared; the old bodies stay but no longer
  // count as used. The clamp keeps a count outside the slot range from running past the table.
  const int previous = std::clamp(tt.UsedCount[static_cast<size_t>(s)], 0, freedata::LastTextSlot);
  for (int k = 0; k <= previous; ++k) tt.Used(k, s) = 0;
  for (const SheetData::Text& t : d.Texts) {
    tt.At(t.Index, s) = t.Body;
    tt.Used(t.Index, s) = 1;
  }
  int highest = 0;
  for (int k = 0; k <= freedata::LastTextSlot; ++k)
    if (tt.Used(k, s)) highest = k;
  // The file may name a higher slot than the texts it holds: with slots up to 3 used and 10 in the
  // file, the count becomes 10. The -1 of a file without that line changes nothing.
  if (d.HighestText > highest) highest = std::min(d.HighestText, freedata::LastTextSlot);
  tt.UsedCount[static_cast<size_t>(s)] = highest;

  doc.PrinterName = d.PrinterName;
  doc.Orientation = d.Orientation;
  doc.PaperCode = d.PaperCode;
  doc.PrintScale = d.PrintScale;
  // The scale the file was saved with is not taken: only measuring the
  // printer sets it.
  doc.CoordOriginX = d.CoordOriginX;
  doc.CoordOriginY = d.CoordOriginY;
  doc.CoordOriginShown = d.CoordShown;
  doc.SpareFlag = d.SpareFlag;
  std::copy(d.ElementDrawSettings.begin(), d.ElementDrawSettings.end(), std::begin(live.ElementDrawSettings));
  doc.Memo = d.Memo;
  for (int n = 0; n < 6; ++n) doc.OleUsed[n] = d.OleUsed[static_cast<size_t>(n)];
  // Cleared before the loads, so a name from the previous sheet does not linger in a slot this
  // sheet leaves empty.
  for (int n = 1; n <= 5; ++n) doc.OleFileName[n].clear();
  for (const SheetData::Ole& o : d.OleObjects) {
    LoadOleObject(s, o.Slot, o.File);
    if (Hook.ShowOleContainer) Hook.ShowOleContainer(s, o.Slot);
  }
  generators::OcrChartData& chart = generators::Chart(s);
  chart = d.Chart;
  // A sheet with a drawn chart is edited again by the next chart command.
  chart.OcrChartPresent = d.HasChart;
  chart.OcrTableConfirmed = d.HasChart ? 1 : 0;
  generators::Generators.GridLines = d.GridLines;
  // A file without a paper origin leaves the one in element 0 as it is.
  if (d.PaperOriginRead) {
    st.At(s, 0).X1 = d.PaperX;
    st.At(s, 0).Y1 = d.PaperY;
  }
  if (work) st.At(s, 0).Layer = 249;
  doc.HeaderFooter = d.HeaderFooter;
  doc.MergeKeyCounter = d.MergeKeyCounter;
  for (int n = 0; n <= 100; ++n) {
    doc.ImageName[n] = d.ImageName[static_cast<size_t>(n)];
    doc.ImageUsed[n] = d.ImageUsed[static_cast<size_t>(n)];
  }
  doc.ImageCount = d.ImageCount;
  // Empty logo names are skipped, so a sheet that names no logo does not wipe one already set.
  for (int n = 0; n < 10; ++n)
    if (!d.LogoName[static_cast<size_t>(n)].empty()) doc.LogoName[n] = d.LogoName[static_cast<size_t>(n)];
  // The other windows show their drawings as they now draw; this one is
  // drawn once its read is done.
  if (!(LookNow() == lookBefore) && Hook.RepaintOtherSheets) Hook.RepaintOtherSheets(s);
}

bool WriteSheetFile(int s, const QString& path, QString* error) {
  // A surface number that is not valid counts as success with nothing written, so callers cannot
  // tell it from a real save.
  if (!sheets::ValidSurface(s)) return true;
  sheets::SurfaceDocument& doc = sheets::Doc(s);
  const int format = Files.SaveFormatState[static_cast<size_t>(s)];
  SheetLayout layout = SheetLayout::WorkFile;
  // In sheet file mode the chosen save format is ignored and the work file layout is used.
  // Otherwise each format but kFormat251 is written as Old260.
  if (!Files.SheetFileMode) {
    layout = format == kFormat251 ? SheetLayout::Old251 : SheetLayout::Old260;
    // The old drawing carries the printer actually set.
    const plat::PrinterDescription& p = plat::DefaultPrinter();
    if (!p.isVirtual) {
      std::string name;
      sjis::FromUnicode(p.name, name);
      doc.PrinterName = name.substr(0, 31);
    }
  }
  BusyCursor busy;
  // The memo, the extent and the pen value must be brought up to date before CaptureSheet, which
  // copies them as it finds them.
  if (Hook.TakeSheetMemo) Hook.TakeSheetMemo(s);
  block::FindUsedBlockExtent(s);
  doc.SheetPenValues[0] = app::Live.GroundingWiresDrawn ? 1 : 2;
  SheetData d;
  CaptureSheet(s, d, true);
  if (Files.MergeLoadMode) {
    sjis::FromUnicode(QFileInfo(path).completeBaseName(), d.Name);
  } else if (doc.SheetTabIndex >= 0 && doc.SheetTabIndex < static_cast<int>(doc.SheetTabs.size())) {
    d.Name = doc.SheetTabs[static_cast<size_t>(doc.SheetTabIndex)];
  }
  std::string out;
  out.reserve(1 << 16);
  try {
    // The whole text is built in memory first, so a formatting error returns before the file at
    // path is touched.
    FormatSheet(d, layout, ImageBase(path), out);
  } catch (const FormatError& e) {
    if (error) *error = QString::fromStdString(e.what());
    return false;
  }
  const bool written = IsSheetWorkFile(path) ? textfile::WriteWorkFile(path, out, error) : textfile::WriteAll(path, out, error);
  // What this program writes holds its text sizes as typed.
  if (written) ForgetOlderSheetFile(path);
  return written;
}

bool PrepareSheet(const std::vector<std::string>& lines, size_t first, const ReadOptions& opt, int s, SheetData& d,
                  QString* error) {
  // The views point into lines, and the temporary vector lives until the call returns, so no text
  // is copied.
  return PrepareSheet(std::vector<std::string_view>(lines.begin(), lines.end()), first, opt, s, d, error);
}

namespace {

// Captures surface s into d, then parses into it (parse(d)). False with the
// user's message when the text is damaged.
template <class Parse>
bool PrepareWith(const Parse& parse, const ReadOptions& opt, int s, SheetData& d, QString* error) {
  // The present settings go in first, so a section the file lacks keeps them. The capture and the
  // parse change d alone; when this returns false, d may be half filled and is to be dropped.
  CaptureSheet(s, d, false);
  try {
    parse(d);
    // Inside the try block, so having too many tables is reported in the same way as damaged text.
    CheckApplicable(d);
  } catch (const FormatError& e) {
    if (error) *error = DamagedSheetMessage(opt.path, e.Line(), QString::fromStdString(e.what()));
    // This order matters: bad_alloc is itself a std::exception and would lose its own message
    // behind the general handler.
    return false;
  } catch (const std::bad_alloc&) {
    if (error) *error = DamagedSheetMessage(opt.path, 0, QStringLiteral("メモリが足りません。"));
    return false;
  } catch (const std::exception&) {
    // The library's own text is English and says nothing to the user.
    if (error) *error = DamagedSheetMessage(opt.path, 0, QStringLiteral("内容を読み取れませんでした。"));
    return false;
  }
  return true;
}

}  // namespace

bool PrepareSheet(const std::vector<std::string_view>& lines, size_t first, const ReadOptions& opt, int s,
                  SheetData& d, QString* error) {
  return PrepareWith([&](SheetData& data) { ParseSheet(lines, first, data, opt); }, opt, s, d, error);
}

bool PrepareSheet(textfile::LineStream& lines, const ReadOptions& opt, int s, SheetData& d, QString* error) {
  return PrepareWith([&](SheetData& data) { ParseSheet(lines, data, opt); }, opt, s, d, error);
}

bool StoreSheet(SheetData& d, int s, const ReadOptions& opt, QString* error) {
  const QString folder = opt.imageFolder.isEmpty() ? QFileInfo(opt.path).absolutePath() : opt.imageFolder;
  // Images go first because writing them can fail. On failure the surface still has its old sheet,
  // though some image files may already be in the folder.
  if (!WriteImages(d, folder, error)) return false;
  ApplySheet(d, s, opt);
  // A sheet cut short must not pass for whole: its next save keeps only
  // what was read.
  if (d.ElementLimitReached) ShowElementLimitMessage();
  return true;
}

void ShowElementLimitMessage() {
  plat::MessageBox(QStringLiteral(
      "読み込みDATAの数がFREE DATAの最大設定数より多いため\r\n全て読み込めません。環境設定でFREE DATAの最大設定数\r\nを増やし、再起動して読み直して下さい。"));
}

void AfterSheetRead(int s) {
  // The cells have just been replaced, so the extent measured for the previous sheet no longer
  // fits.
  block::FindUsedBlockExtent(s);
  undo::RememberOverviewSurface(s);
  if (!Files.SkipSheetRefresh) {
    // The paper outline follows once the printer is set up.
    block::BlockMode.OutlineSuppressed = true;
    block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
    block::BlockMode.OutlineSuppressed = false;
    SetUpPrinterFromSheet(s);
  }
  if (Hook.ShowReadSheet) Hook.ShowReadSheet(s);
}

void SetUpPrinterFromSheet(int s) {
  // Without an installed printer the virtual one gives the page, and the
  // sheet keeps the printer name it was saved with.
  const plat::PrinterDescription& p = plat::DefaultPrinter();
  sheets::SurfaceDocument& doc = sheets::Doc(s);
  if (!p.isVirtual) {
    std::string name;
    sjis::FromUnicode(p.name, name);
    doc.PrinterName = name.substr(0, 31);
  }
  // The lower of the two resolutions is used when they differ. The resulting scale is shared by
  // all surfaces, and CaptureSheet later writes it into files.
  const double scale = plat::PrinterScaleOf(std::min(p.dpiX, p.dpiY));
  sheets::Surfaces.PrinterScale = scale;
  sheets::Surfaces.PrinterFactor = scale / 1180.0;
  // Page size and scale are settled before the outline is drawn at the end, so it shows the
  // sheet's own paper.
  plat::PageSizeFor(doc.PaperCode, doc.Orientation, doc.PageWidth, doc.PageHeight);
  block::BlockMode.PrintRangeShown = true;
  block::DrawPaperOutline(s, 1);
}

namespace {

// Every note, lookup and removal goes through this key, so a relative and an absolute form of one
// path meet in the same entry.
std::string OlderKey(const QString& path) { return QFileInfo(path).absoluteFilePath().toStdString(); }

}  // namespace

void NoteOlderSheetFile(int s, const QString& path) {
  if (sheets::ValidSurface(s)) Files.OlderSheetFiles[static_cast<size_t>(s)].insert(OlderKey(path));
}

bool IsOlderSheetFile(const QString& path) {
  const std::string key = OlderKey(path);
  // All surfaces are searched, since a caller knows the path but not which surface noted it.
  for (const std::set<std::string>& files : Files.OlderSheetFiles)
    if (files.count(key)) return true;
  return false;
}

void ForgetOlderSheetFile(const QString& path) {
  const std::string key = OlderKey(path);
  for (std::set<std::string>& files : Files.OlderSheetFiles) files.erase(key);
}

void ForgetOlderSheetFiles(int s) {
  if (sheets::ValidSurface(s)) Files.OlderSheetFiles[static_cast<size_t>(s)].clear();
}

void CarryOlderSheetFile(const QString& from, const QString& to, bool moved) {
  // Read before anything is removed, because a move clears the mark on from. The old mark on to is
  // dropped as well, since its content is replaced. Copying an older sheet leaves both paths
  // marked, moving it leaves just the new one.
  const bool older = IsOlderSheetFile(from);
  if (moved) ForgetOlderSheetFile(from);
  ForgetOlderSheetFile(to);
  if (older) NoteOlderSheetFile(WorkFolderOwner(to), to);
}

ReadOptions SheetReadOptions(const QString& path) {
  ReadOptions opt;
  opt.layout = SheetLayout::WorkFile;
  // A wrong choice here would change text heights: Older counts the size words in hundreds, Own
  // takes them as stored.
  opt.sizes = IsOlderSheetFile(path) ? TextSizes::Older : TextSizes::Own;
  opt.version = Files.FileVersion;
  opt.path = path;
  opt.imageFolder = QFileInfo(path).absolutePath();
  opt.maxFreeData = freedata::FreeDataStore.MaxFreeData;
  return opt;
}

bool ReadSheetFile(const QString& path, int s, QString* error) {
  if (!sheets::ValidSurface(s)) return true;
  BusyCursor busy;
  // The lines are parsed piece by piece as they are read: a large sheet's
  // bytes are read from the file once, and parsed while still in the cache.
  textfile::LineStream lines;
  // A paragraph text's own lone CRs come back with it.
  lines.KeepLoneCarriageReturns();
  if (!lines.Open(path, error)) {
    if (error) *error = UnreadableSheetMessage(path, *error);
    return false;
  }
  const ReadOptions opt = SheetReadOptions(path);
  SheetData d;
  // The result is held back until Finish has reported on the file. If reading failed, its message
  // replaces the one the parse may have left in error.
  const bool parsed = PrepareSheet(lines, opt, s, d, error);
  // A file that cannot be read to its end is unreadable, whatever the lines
  // read before the failure held.
  QString readError;
  if (!lines.Finish(&readError)) {
    if (error) *error = UnreadableSheetMessage(path, readError);
    return false;
  }
  if (!parsed) return false;
  // The surface is changed from here on; each return above leaves its sheet as it was.
  if (!StoreSheet(d, s, opt, error)) return false;
  AfterSheetRead(s);
  return true;
}

bool StoreModelAsSheet1(int s, QString* error) {
  if (!sheets::ValidSurface(s)) return true;
  sheets::SurfaceDocument& doc = sheets::Doc(s);
  // The tabs are set before the write because WriteSheetFile takes the sheet's name from the
  // current tab. They stay replaced even if the write fails.
  doc.SheetTabs.assign(1, "Sheet1");
  doc.SheetTabIndex = 0;
  doc.SheetCount = 1;
  const bool mode = Files.SheetFileMode;
  // Forces the work file layout whatever save format is chosen, and is put back afterwards so that
  // a later save follows the user's mode again.
  Files.SheetFileMode = true;
  const bool ok = WriteSheetFile(s, SheetFilePath(s, "Sheet1"), error);
  Files.SheetFileMode = mode;
  return ok;
}

}  // namespace files
