// The figure library's engine: grid rules, the file list, thumbnails drawn
// from figure files, the hand-over to the paste, and the file commands.
#include "print_job_fixture.h"

#include "exchange/paste_buffer.h"
#include "model/free_edit_state.h"
#include "model/surface_state.h"
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "platform/canvas.h"
#include "platform/registry.h"
#include "print/figures/export_folder.h"
#include "platform/sjis.h"
#include "print/figures/figure_file.h"
#include "print/figures/figure_library.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace jobtest;

namespace {

class FigureLibraryTest : public PrintJobFixture {
 protected:
  void TearDown() override {
    printfig::Paste = printfig::PasteHooks{};
    printfig::Import = printfig::FigureImportHooks{};
    PrintJobFixture::TearDown();
  }
  freedata::FreeDataElement& Add(int s, uint8_t kind, int x1, int y1, int x2, int y2, int8_t state = 1) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[static_cast<size_t>(s)]++;
    freedata::FreeDataElement& e = st.At(s, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.State = state;
    e.WidthIndex = 1;
    return e;
  }
  // A figure of one line across its extent, registered from window 2.
  QString LineFigure(const QString& folder, const QString& name, int x1, int y1, int x2, int y2) {
    freedata::FreeDataStore.ElementCount[2] = 1;
    Add(2, 1, x1, y1, x2, y2);
    const QString path = folder + "/" + name + ".kvd";
    EXPECT_TRUE(printfig::WriteFigureFile(2, path, nullptr));
    freedata::FreeDataStore.ElementCount[2] = 1;
    return path;
  }
  // A figure holding one bitmap image (its BMP written here) and its number.
  int64_t ImageFigure(const QString& folder, const QString& name, const QByteArray& bmp) {
    freedata::FreeDataStore.ElementCount[2] = 1;
    Add(2, 99, 0, 0, 3000, 3000).Param4 = 5;  // slot 5 has no image: only the number is written
    const QString path = folder + "/" + name + ".kvd";
    EXPECT_TRUE(printfig::WriteFigureFile(2, path, nullptr));
    freedata::FreeDataStore.ElementCount[2] = 1;
    const std::vector<int64_t> n = printfig::FigureImageNumbers(path);
    EXPECT_EQ(n.size(), 1u);
    if (n.empty()) return 0;
    QFile f(folder + QStringLiteral("/%1.BMP").arg(n[0]));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp);
    return n[0];
  }
  int Colour(const QImage& img, int l, int t, int r, int b, QRgb c) {
    int n = 0;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return n;
  }
};

TEST_F(FigureLibraryTest, GridScaleAndCaptionRules) {
  // Four columns in 436 pixels: cells of (436 - 20) div 4.
  const printfig::ThumbnailGrid g = printfig::ThumbnailGridOf(198, 70, 436, 356, 4, 4);
  EXPECT_EQ(g.cellWidth, 104);
  EXPECT_EQ(g.cellHeight, 84);
  EXPECT_EQ(g.CellX(5), 198 + 4 + 108);
  EXPECT_EQ(g.CellY(5), 70 + 4 + 88);
  EXPECT_EQ(g.Cells(), 20);
  struct Scale {
    printfig::FigureExtent e;
    int cw, ch, scale;
  } scales[] = {
      {{0, 0, 12000, 6000}, 104, 80, 700},
      {{500, 500, 500, 6500}, 104, 80, 1000},  // no width: the height decides
      {{0, 0, 8400, 0}, 104, 80, 1000},        // no height: the width decides
      {{7, 7, 7, 7}, 104, 80, 1},              // a point
  };
  for (const Scale& c : scales) EXPECT_EQ(printfig::ThumbnailScale(c.e, c.cw, c.ch), c.scale) << c.e.maxX;
  struct Caption {
    const char* caption;
    int cw;
    std::vector<std::string> lines;
  } captions[] = {
      {"motor,pump,fan", 104, {"motor", "pump", "fan"}},
      {"abcdefgh", 20, {"abcd"}},
      {"a,b,c,d,e,f,g", 104, {"a", "b", "c", "d", "e"}},
      {"盤、配線", 104, {sjis::FromUtf8("盤"), sjis::FromUtf8("配線")}},
      {"あいう", 25, {sjis::FromUtf8("あい")}},  // 5 bytes: a double-byte character is not cut
  };
  for (const Caption& c : captions)
    EXPECT_EQ(printfig::CaptionLines(QString::fromUtf8(c.caption), c.cw), c.lines) << c.caption;
  // The pointer: index and quadrant of the cell.
  const printfig::GridHit h = printfig::HitThumbnail(g, 8, g.CellX(5) + 90, g.CellY(5) + 10);
  EXPECT_EQ(h.index, 13);
  EXPECT_EQ(h.quadrant, 1);
  EXPECT_EQ(printfig::HitThumbnail(g, 0, g.CellX(0) + 5, g.CellY(0) + 80).quadrant, 2);
  EXPECT_EQ(printfig::HitThumbnail(g, 0, 100, 100).index, -1);
}

TEST_F(FigureLibraryTest, FileListNamesSizesAndImageFigures) {
  const QString dir = testenv::ScratchDir("figlist");
  LineFigure(dir, "b-line", 0, 0, 3000, 0);
  ImageFigure(dir, "a-photo", QByteArray(5000, 'x'));
  QFile other(dir + "/plan.dxf");
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("0\nEOF\n");
  other.close();
  const std::vector<printfig::FigureEntry> kvd = printfig::FigureFileEntries(dir, 0);
  ASSERT_EQ(kvd.size(), 2u);
  EXPECT_EQ(kvd[0].caption, QStringLiteral("a-photo"));
  EXPECT_EQ(kvd[0].sizeText, QStringLiteral("    5KB"));  // the image's 5000 bytes
  EXPECT_EQ(kvd[1].caption, QStringLiteral("b-line"));
  EXPECT_EQ(kvd[1].sizeText, QStringLiteral("    1KB"));
  EXPECT_EQ(kvd[1].dateText.size(), 16);
  const std::vector<printfig::FigureEntry> dxf = printfig::FigureFileEntries(dir, 2);
  ASSERT_EQ(dxf.size(), 1u);
  EXPECT_EQ(dxf[0].caption, QStringLiteral("plan"));
}

// Each figure drawn in its cell at its scale; a file that is not a figure
// is listed with its caption and no drawing; the sheet, its texts and
// tables, the print ratio and the mapping are as before.
TEST_F(FigureLibraryTest, ThumbnailsDrawTheFiguresAndLeaveTheSheetAsItWas) {
  const QString dir = testenv::ScratchDir("figthumbs");
  LineFigure(dir, "h", 0, 0, 12000, 0);       // a horizontal line across cell 0
  LineFigure(dir, "v", 0, 0, 0, 12000);       // a vertical one in cell 1
  testenv::WriteBytes(dir + "/z-bad.kvd", "not a figure");
  Add(1, 1, 100, 100, 200, 200, 0);
  sheets::Doc(1).PrintRatio = 250;
  parts::PrintMapping.PreviewFactorX = 1234;
  const int count = freedata::FreeDataStore.ElementCount[1];
  const int tablesBefore = tables::Tables.NextTableIndex;
  const std::vector<printfig::FigureEntry> entries = printfig::FigureFileEntries(dir, 0);
  ASSERT_EQ(entries.size(), 3u);
  gdi::ImageCanvas canvas(436, 200, 0x000000);
  const printfig::ThumbnailGrid g = printfig::ThumbnailGridOf(0, 0, 436, 200, 4, 2);
  printfig::DrawFigureThumbnails(canvas, g, entries, 0, 0, 1);
  const QImage& img = canvas.Image();
  // Silver between the cells, white cells.
  EXPECT_EQ(img.pixel(2, 2) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(img.pixel(g.CellX(2) + 50, g.CellY(2) + 40) & 0xFFFFFF, 0xFFFFFFu);
  // Cell 0: the line at y = cell y + 10 from x + 10 to x + 10 + 84.
  const int x0 = g.CellX(0), y0 = g.CellY(0);
  EXPECT_GT(DarkPixels(img, x0 + 10, y0 + 9, x0 + 94, y0 + 12), 70);
  EXPECT_EQ(DarkPixels(img, x0 + 10, y0 + 20, x0 + 94, y0 + 60), 0);
  // Cell 1: the vertical line at x = cell x + 10.
  const int x1 = g.CellX(1), y1 = g.CellY(1);
  EXPECT_GT(DarkPixels(img, x1 + 9, y1 + 10, x1 + 12, y1 + 70), 50);
  // Captions in blue at the cell bottom; the bad file has its caption only.
  const int x2 = g.CellX(2), y2 = g.CellY(2);
  EXPECT_GT(Colour(img, x2, y2 + g.cellHeight - 12, x2 + 40, y2 + g.cellHeight, 0x0000FF), 3);
  EXPECT_EQ(DarkPixels(img, x2, y2, x2 + g.cellWidth, y2 + g.cellHeight - 13), 0);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
  EXPECT_EQ(freedata::FreeDataStore.At(1, count).Kind, 0);
  EXPECT_EQ(tables::Tables.NextTableIndex, tablesBefore);
  EXPECT_EQ(sheets::Doc(1).PrintRatio, 250);
  EXPECT_EQ(parts::PrintMapping.PreviewFactorX, 1234);
  // Caption colour "none": no blue anywhere.
  gdi::ImageCanvas plain(436, 200);
  printfig::DrawFigureThumbnails(plain, g, entries, 0, 3, 1);
  EXPECT_EQ(Colour(plain.Image(), 0, 0, 436, 200, 0x0000FF), 0);
}

TEST_F(FigureLibraryTest, LoadHandsOnlyTheFigureToThePaste) {
  const QString dir = testenv::ScratchDir("figload");
  const QString path = LineFigure(dir, "part", 1000, 2000, 4000, 2000);
  Add(1, 1, 10, 10, 20, 20, 1);  // selected on the sheet before
  const int count = freedata::FreeDataStore.ElementCount[1];
  // Without the paste nothing happens and nothing changes.
  EXPECT_FALSE(printfig::LoadFigureFile(1, path, 0, true, nullptr));
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
  std::vector<int> copied;
  printfig::FigureExtent armedExtent;
  int armedCorner = -1;
  bool armedGroup = false;
  QString armedFolder;
  printfig::Paste.CopySelectionToPaste = [&](int s) {
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; ++i)
      if (freedata::FreeDataStore.At(s, i).State == 1) copied.push_back(freedata::FreeDataStore.At(s, i).Kind);
    return true;
  };
  printfig::Paste.ArmFigurePaste = [&](int, const printfig::FigureExtent& e, int corner, bool group, const QString& f) {
    armedExtent = e;
    armedCorner = corner;
    armedGroup = group;
    armedFolder = f;
  };
  ASSERT_TRUE(printfig::LoadFigureFile(1, path, 3, true, nullptr));
  EXPECT_EQ(copied, (std::vector<int>{1, 5, 5}));  // the line and its two extent points, not the sheet's line
  EXPECT_EQ(armedExtent.minX, 1000);
  EXPECT_EQ(armedExtent.maxX, 4000);
  EXPECT_EQ(armedCorner, 3);
  EXPECT_TRUE(armedGroup);
  EXPECT_EQ(armedFolder, QFileInfo(path).absolutePath() + "/");
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
  EXPECT_EQ(freedata::FreeDataStore.At(1, count).Kind, 0);
  // Not a figure, and JWS without its reader: told, nothing handed over.
  copied.clear();
  testenv::WriteBytes(dir + "/bad.kvd", "KvdData");
  QString error;
  EXPECT_FALSE(printfig::LoadFigureFile(1, dir + "/bad.kvd", 0, true, &error));
  EXPECT_FALSE(error.isEmpty());
  testenv::WriteBytes(dir + "/a.jws", "JwsData");
  EXPECT_FALSE(printfig::LoadFigureFile(1, dir + "/a.jws", 0, true, &error));
  EXPECT_TRUE(error.contains(QString::fromUtf8("まだ使えません")));
  EXPECT_TRUE(copied.empty());
  // With the reader, a JWS figure goes the same way.
  printfig::Import.ReadJws = [&](const QString&, int s, int first, printfig::FigureExtent& e) {
    freedata::FreeDataElement& el = freedata::FreeDataStore.At(s, first);
    el = freedata::BlankElement();
    el.Kind = 1;
    el.X2 = 500;
    e.minX = 0;
    e.maxX = 500;
    return first + 1;
  };
  ASSERT_TRUE(printfig::LoadFigureFile(1, dir + "/a.jws", 0, false, nullptr));
  EXPECT_EQ(copied, (std::vector<int>{1}));
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
}

// A figure holding a table, loaded through the real copy into the paste
// buffer: the buffer keeps the table's cells (the drop copies them) while
// what the figure took besides goes back; a new copy frees them again.
TEST_F(FigureLibraryTest, ATableLoadedForThePasteKeepsItsCellsInTheBuffer) {
  const QString dir = testenv::ScratchDir("figtable");
  tables::Table cells;
  cells.Resize(2, 3);
  cells.ColumnEdges = {0, 100, 200, 300};
  cells.RowEdges = {0, 50, 100};
  cells.Cell(1, 1).CellText = "kept";
  tables::Tables.NextTableIndex = 3;
  tables::TableModel.Ensure(2) = cells;
  freedata::FreeDataStore.ElementCount[2] = 1;
  freedata::FreeDataElement& e = Add(2, 3, 0, 0, 300, 100);
  e.Param1 = 2 * 100000 + 3;
  e.Param2 = 2;
  const QString path = dir + "/table.kvd";
  ASSERT_TRUE(printfig::WriteFigureFile(2, path, nullptr));
  freedata::FreeDataStore.At(2, 1) = freedata::FreeDataElement{};
  freedata::FreeDataStore.ElementCount[2] = 1;
  printfig::Paste.CopySelectionToPaste = [](int s) {
    sheets::CurrentSurface() = s;
    exchange::CopySelection();
    return freeedit::Edit.PasteCount > 0;
  };
  printfig::Paste.ArmFigurePaste = [](int, const printfig::FigureExtent&, int, bool, const QString&) {};
  // The figure's table takes a released index, or a new one.
  for (const bool released : {true, false}) {
    SCOPED_TRACE(released ? "a released index" : "a new index");
    tables::TableModel.At(2) = tables::Table{};
    tables::Tables.ReleasedTableIndexes.clear();
    if (released) tables::Tables.ReleasedTableIndexes = {2};
    const int next = tables::Tables.NextTableIndex;
    ASSERT_TRUE(printfig::LoadFigureFile(1, path, 0, false, nullptr));
    const freedata::FreeDataElement& b = freedata::FreeDataStore.At(freedata::kPasteSlot, 1);
    ASSERT_EQ(freeedit::Edit.PasteCount, 1);
    ASSERT_EQ(b.Kind, 3);
    const int held = b.Param2;
    EXPECT_EQ(held, released ? 2 : next);
    ASSERT_TRUE(tables::TableModel.Valid(held));
    EXPECT_EQ(tables::TableModel.At(held), cells);
    // The index is not handed out again while the buffer shows it.
    for (int k = 0; k < 3; ++k) EXPECT_NE(tables::TakeTableIndex(), held);
    // A copy of a line in its place frees it.
    const int line = freedata::FreeDataStore.ElementCount[1];
    Add(1, 1, 10, 10, 20, 20, 1);
    sheets::CurrentSurface() = 1;
    exchange::CopySelection();
    freedata::FreeDataStore.At(1, line).State = 0;
    EXPECT_EQ(tables::TableModel.At(held).RowCount, 0);
    EXPECT_TRUE(tables::Tables.ReleasedTableIndexes.count(held));
  }
  // Loaded twice over: the copy of the second frees the first's table, and
  // it stays free once the figure is gone.
  ASSERT_TRUE(printfig::LoadFigureFile(1, path, 0, false, nullptr));
  const int first = freedata::FreeDataStore.At(freedata::kPasteSlot, 1).Param2;
  ASSERT_TRUE(printfig::LoadFigureFile(1, path, 0, false, nullptr));
  const int second = freedata::FreeDataStore.At(freedata::kPasteSlot, 1).Param2;
  EXPECT_NE(first, second);
  EXPECT_EQ(tables::TableModel.At(second), cells);
  EXPECT_EQ(tables::TableModel.At(first).RowCount, 0);
  EXPECT_TRUE(tables::Tables.ReleasedTableIndexes.count(first));
  EXPECT_EQ(tables::TakeTableIndex(), first);
}

// Copy and move take the figure with exactly the images it names, never
// overwrite, and a move removes the source only after the copy is whole.
TEST_F(FigureLibraryTest, CopyAndMoveKeepFiguresWhole) {
  const QString a = testenv::ScratchDir("figA"), b = testenv::ScratchDir("figB"), c = testenv::ScratchDir("figC");
  const int64_t n = ImageFigure(a, "photo", QByteArray(300, 'p'));
  QFile unrelated(a + "/123.BMP");  // another image of the folder stays where it is
  ASSERT_TRUE(unrelated.open(QIODevice::WriteOnly));
  unrelated.write("u");
  unrelated.close();
  const QString src = a + "/photo.kvd";
  const QString bmp = QStringLiteral("/%1.BMP").arg(n);
  QString made, error;
  ASSERT_TRUE(printfig::CopyFigure(src, b, false, &made, &error)) << error.toStdString();
  EXPECT_EQ(made, b + "/photo.kvd");
  EXPECT_TRUE(QFile::exists(b + bmp));
  EXPECT_FALSE(QFile::exists(b + "/123.BMP"));
  // Again: a numbered name, nothing overwritten.
  ASSERT_TRUE(printfig::CopyFigure(src, b, false, &made, &error));
  EXPECT_NE(made, b + "/photo.kvd");
  EXPECT_TRUE(QFileInfo(made).fileName().startsWith("photo("));
  EXPECT_TRUE(made.endsWith(").kvd"));
  EXPECT_EQ(QDir(b).entryList({"*.kvd"}).size(), 2);
  // The same folder does nothing.
  ASSERT_TRUE(printfig::CopyFigure(src, a, true, &made, &error));
  EXPECT_TRUE(made.isEmpty());
  EXPECT_TRUE(QFile::exists(src));
  // A target whose image of that number differs: refused, nothing made or removed.
  testenv::WriteBytes(c + bmp, "other image");
  EXPECT_FALSE(printfig::CopyFigure(src, c, true, &made, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(c + "/photo.kvd"));
  EXPECT_TRUE(QFile::exists(src));
  EXPECT_TRUE(QFile::exists(a + bmp));
  QFile::remove(c + bmp);
  // A move: figure and its image arrive, then leave the source; the other image stays.
  ASSERT_TRUE(printfig::CopyFigure(src, c, true, &made, &error)) << error.toStdString();
  EXPECT_TRUE(QFile::exists(c + "/photo.kvd"));
  EXPECT_TRUE(QFile::exists(c + bmp));
  EXPECT_FALSE(QFile::exists(src));
  EXPECT_FALSE(QFile::exists(a + bmp));
  EXPECT_TRUE(QFile::exists(a + "/123.BMP"));
  // A move out of a folder where another figure still names the image keeps it.
  ASSERT_TRUE(printfig::CopyFigure(b + "/photo.kvd", a, true, &made, &error));
  EXPECT_TRUE(QFile::exists(b + bmp));
}

TEST_F(FigureLibraryTest, RenameRefusesBadNamesAndDeleteGoesToTheTrash) {
  const QString dir = testenv::ScratchDir("figrename");
  const QString path = LineFigure(dir, "old", 0, 0, 100, 0);
  LineFigure(dir, "taken", 0, 0, 100, 0);
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"", false}, {"a/b", false}, {"..", false}, {"x\\y", false}, {"taken", false}, {"old", true}};
  for (const Case& c : cases) {
    QString error, made;
    EXPECT_EQ(printfig::RenameFigure(path, QString::fromUtf8(c.name), &made, &error), c.ok) << c.name;
    EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
    EXPECT_TRUE(QFile::exists(path)) << c.name;
  }
  QString made;
  ASSERT_TRUE(printfig::RenameFigure(path, QString::fromUtf8("新しい名前"), &made, nullptr));
  EXPECT_EQ(QFileInfo(made).fileName(), QString::fromUtf8("新しい名前.kvd"));
  EXPECT_FALSE(QFile::exists(path));
  QString error;
  ASSERT_TRUE(printfig::DeleteFigure(made, &error)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(made));
}

TEST_F(FigureLibraryTest, SettingsAreKeptAndOutOfRangeValuesClamped) {
  printfig::FigureLibrarySettings& L = printfig::Library;
  L = printfig::FigureLibrarySettings{};
  L.columns = 7;
  L.listView = true;
  L.captureCorner = 2;
  L.libraryFolder = QString::fromUtf8("/tmp/図形");
  printfig::LastExportFolder = QStringLiteral("/tmp/out");
  {
    plat::Registry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\KORVAL\\KORVAL2\\FIGTEST", true));
    printfig::WriteLibrarySettings(r);
    r.WriteInteger("FigRows", 40);
  }
  L = printfig::FigureLibrarySettings{};
  printfig::LastExportFolder.clear();
  plat::Registry r;
  ASSERT_TRUE(r.OpenKey("\\Software\\KORVAL\\KORVAL2\\FIGTEST", false));
  printfig::ReadLibrarySettings(r);
  EXPECT_EQ(L.columns, 7);
  EXPECT_EQ(L.rows, 10);
  EXPECT_TRUE(L.listView);
  EXPECT_EQ(L.captureCorner, 2);
  EXPECT_EQ(L.libraryFolder, QString::fromUtf8("/tmp/図形"));
  EXPECT_EQ(printfig::LastExportFolder, QStringLiteral("/tmp/out"));
  L = printfig::FigureLibrarySettings{};
}

}  // namespace

TEST_F(FigureLibraryTest, ATextWhoseBoxEndsAtTheSheetsEdgeIsRegistered) {
  // A text above the sheet's top edge measures to y2 = 0 (and one left of
  // it to x2 = 0): both are texts of the figure; one without its slot is not.
  const QString dir = testenv::ScratchDir("figedge");
  freedata::FreeDataStore.ElementCount[2] = 1;
  auto text = [&](int x1, int y1, int x2, int y2, int slot, const char* s) {
    freedata::FreeDataElement& e = Add(2, 51, x1, y1, x2, y2);
    e.Param1 = slot;
    e.Param2 = 96;
    e.Param3 = 500;
    e.Param4 = 3;
    if (slot > 0) freedata::TextTable.At(slot, 2) = s;
  };
  text(13200, -1620, 12800, 0, 11, "top");
  text(-3000, 500, 0, 800, 12, "left");
  text(1000, 1000, 2000, 1300, 0, "");
  const QString path = dir + "/edge.kvd";
  ASSERT_TRUE(printfig::WriteFigureFile(2, path, nullptr));
  freedata::FreeDataStore.ElementCount[2] = 1;
  printfig::FigureRead read;
  ASSERT_TRUE(printfig::ReadFigureElements(2, path, read, nullptr));
  std::vector<std::string> texts;
  for (int i = read.first; i < read.last; ++i) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(2, i);
    if (e.Kind == 51) texts.push_back(freedata::TextTable.At(e.Param1, 2));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"top", "left"}));
  printfig::RemoveAppended(2, read.first, read.last);
}
