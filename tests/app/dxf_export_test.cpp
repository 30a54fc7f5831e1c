// The DXF commands of the main window driven as a user does: the tool
// button with the save dialog answered, the file-utility menu with the
// real folder chooser, the files read back by ezdxf.
#include "app/document/dxf_export.h"
#include "free/input/free_input.h"
#include "app/window/main_form.h"
#include "app/document/close_document.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "exchange/dxf/dxf_fixture.h"
#include "exchange/dxf/dxf_reader.h"
#include "exchange/dxf/user_sheet.h"
#include "model/block_state.h"
#include "model/live_settings.h"
#include "model/text_table.h"
#include "platform/canvas.h"
#include "model/table_indexes.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "print/figures/export_folder.h"
#include "print/job/print_hooks.h"
#include "platform/sjis.h"
#include "sheets/long_lived_windows.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "text/ui/dot_form.h"
#include "support/open_drawing_fixture.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <map>
#include <set>

#include <sys/resource.h>

namespace {

class DxfCommands : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages << r.text;
      return answer;
    });
    files::SetFileDialogResponder([this](const files::FileDialogRequest& r) {
      titles << r.title;
      names << r.fileName;
      files::FileDialogResult out;
      if (choice.isEmpty()) return out;
      out.accepted = true;
      out.files = {choice};
      return out;
    });
    files::NewDocument();
  }
  void Trigger(const char* name) {
    if (QAction* a = app::Windows.Form1->findChild<QAction*>(QString::fromLatin1(name))) a->trigger();
    else if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) b->click();
    else ADD_FAILURE() << name << " not found";
  }
  // A red line on the loaded sheet of window 1.
  static void AddLine(int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Color = 0x0000FF;
  }
  QStringList messages, titles, names;
  plat::MbAnswer answer = plat::MbAnswer::Ok;
};

TEST_F(DxfCommands, TheLoadedSheetBecomesOneFile) {
  AddLine(1200, 1200, 6000, 1200);
  const QImage before = screentest::Shown(sheets::SheetForm(1));
  choice = scratch + QStringLiteral("/plan.DXF");
  Trigger("DXFhozon");
  const QString out = scratch + QStringLiteral("/plan.dxf");
  ASSERT_TRUE(QFileInfo::exists(out)) << messages.join(QStringLiteral("|")).toStdString();
  EXPECT_EQ(titles.value(0), QStringLiteral("名前をつけてこのSHEETをDXFファイルとして保存"));
  EXPECT_EQ(names.value(0), QStringLiteral("Sheet1"));
  EXPECT_EQ(sjis::ToUnicode(app::Environment.KAS[4]), scratch);
  EXPECT_EQ(sjis::ToUnicode(app::Environment.KAS[3]), scratch);
  const std::string s = dxftest::EzdxfSummary(out);
  EXPECT_NE(s.find("COUNT LINE 1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("LINE 0 1 CONTINUOUS 1200.000,33200.000 6000.000,33200.000\n"), std::string::npos) << s;
  // Exporting leaves the window showing what it showed.
  EXPECT_TRUE(screentest::ShowsImage(sheets::SheetForm(1), before));

  // An existing file is replaced only when the user agrees.
  const std::string first = testenv::ReadBytes(out);
  AddLine(0, 2400, 4800, 2400);
  answer = plat::MbAnswer::Cancel;
  messages.clear();
  Trigger("DXFhozon");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("同名のファイルが存在します\r\n上書き保存してよろしいですか？"));
  EXPECT_EQ(testenv::ReadBytes(out), first);
  answer = plat::MbAnswer::Ok;
  Trigger("DXFhozon");
  EXPECT_NE(testenv::ReadBytes(out), first);

  // The work folder is refused.
  messages.clear();
  choice = app::App.SurfaceWorkFolder[1] + QStringLiteral("/korval2/korvaltemp/x");
  Trigger("DXFhozon");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("指定したフォルダはKORVAL2の作業用フォルダですので")));
}

TEST_F(DxfCommands, EachBalloonIsFilledAsItsLineSays) {
  // Two arrow lines ending in a balloon, the first filled, the second
  // hollow, both drawn on the screen before the export.
  for (int k = 0; k < 2; ++k) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 82;
    e.X1 = 1200;
    e.Y1 = 1200 + 2400 * k;
    e.X2 = 6000;
    e.Y2 = e.Y1;
    e.Param1 = 4;     // arrowhead at the start, balloon at the end
    e.Param2 = 3000;  // an open arrowhead, balloon radius 300
    e.Param3 = 100;
    e.Param4 = 16;
    e.Param5 = k == 0 ? 100000000 : 0;
  }
  screentest::Shown(sheets::SheetForm(1));
  choice = scratch + QStringLiteral("/balloons.dxf");
  Trigger("DXFhozon");
  ASSERT_TRUE(QFileInfo::exists(choice)) << messages.join(QStringLiteral("|")).toStdString();
  const std::string s = dxftest::EzdxfSummary(choice);
  // The hollow one a CIRCLE, the filled one a fan of SOLIDs.
  EXPECT_NE(s.find("COUNT CIRCLE 1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("COUNT SOLID "), std::string::npos) << s;
}

TEST_F(DxfCommands, EverySheetGoesToTheChosenFolderAndTheSheetComesBack) {
  ASSERT_EQ(sheets::SheetTabCount(1), 3);
  // Tabs whose names differ only in case get files of their own.
  std::vector<std::string>& tabs = sheets::Doc(1).SheetTabs;
  const QString oldWork = sheets::SheetWorkFile(1, 2);
  tabs[2] = "sheet2";
  ASSERT_TRUE(QFile::rename(oldWork, sheets::SheetWorkFile(1, 2)));
  tabs[1] = "Sheet2";
  sheets::SwitchSheet(1, 1);
  AddLine(1200, 1200, 6000, 1200);
  const int elements = freedata::FreeDataStore.ElementCount[1];
  const QString root = testenv::ScratchDir(QStringLiteral("dxf-sheets"));
  printfig::LastExportFolder = root;
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("out"));
    d->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
  });
  Trigger("DXF1");
  const QString folder = root + QStringLiteral("/out");
  const struct {
    const char* file;
    const char* lines;
  } expected[] = {{"Sheet1.dxf", "COUNT LINE"}, {"Sheet2.dxf", "COUNT LINE 1\n"}, {"sheet2(2).dxf", "COUNT LINE"}};
  for (const auto& e : expected) {
    const QString path = folder + QStringLiteral("/") + QString::fromLatin1(e.file);
    ASSERT_TRUE(QFileInfo::exists(path)) << e.file << messages.join(QStringLiteral("|")).toStdString();
    const std::string s = dxftest::EzdxfSummary(path);
    EXPECT_EQ(s.find(e.lines) != std::string::npos, std::string(e.lines) != "COUNT LINE") << e.file << s;
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
  // The sheet that was loaded is loaded again, with its edit.
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 1);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], elements);
  EXPECT_EQ(freedata::FreeDataStore.At(1, elements - 1).X2, 6000);

  // Cancel in the chooser writes nothing.
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  });
  QFile::remove(folder + QStringLiteral("/Sheet1.dxf"));
  Trigger("DXF1");
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Sheet1.dxf")));
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 1);
}

// An export or print of every sheet re-reads the loaded sheet from its
// work file: the user's undo steps stay, Undo is offered, and it takes the edits back
// one by one, a deletion included, as without the export.
TEST_F(DxfCommands, AnExportOfEverySheetKeepsTheUndoSteps) {
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_NE(w, nullptr);
  w->setGeometry(300, 200, 800, 600);
  w->show();
  screentest::Settle();
  app::TMainForm* form = app::MainForm();
  const QString root = testenv::ScratchDir(QStringLiteral("export-undo"));
  auto line = [&](int y) {
    Trigger("L1");
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(100, y));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(300, y));
    screentest::Settle();
  };
  // The print of every sheet goes into a PDF file without a printer.
  printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, false}; };
  printjob::Hook.AskPdfFile = [root] { return root + QStringLiteral("/PrintItem.pdf"); };
  for (const char* command : {"DXF1", "SHEETPDF1", "PrintItem"}) {
    SCOPED_TRACE(command);
    files::NewDocument();
    screentest::Settle();
    const freedata::Store& st = freedata::FreeDataStore;
    // Two lines drawn, the first deleted.
    line(100);
    const int first = st.ElementCount[1] - 1;
    line(200);
    const int second = st.ElementCount[1] - 1;
    ASSERT_EQ(st.At(1, second).Kind, st.At(1, first).Kind);
    app::Windows.Form4->show();
    app::Windows.Form4->findChild<QToolButton*>(QStringLiteral("IndicateButton"))->click();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(200, 100));
    screentest::Settle();
    Trigger("Delete1");
    screentest::Settle();
    ASSERT_TRUE(st.At(1, first).Deleted());

    printfig::LastExportFolder = root;
    if (command[0] != 'P') QTimer::singleShot(0, [command] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromLatin1(command));
      d->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    });
    Trigger(command);
    screentest::Settle();
    const QString written = command[0] == 'P' ? root + QStringLiteral("/PrintItem.pdf")
                                              : root + QStringLiteral("/%1/Sheet1.%2").arg(QString::fromLatin1(command),
                                                                                          command[0] == 'D' ? "dxf" : "pdf");
    ASSERT_TRUE(QFileInfo::exists(written)) << messages.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(form->UndoToolButton->isEnabled()) << "元へ戻す is greyed";
    EXPECT_TRUE(st.At(1, first).Deleted());
    // Undo: the deleted line comes back, then the second line goes.
    form->UndoToolButton->click();
    screentest::Settle();
    EXPECT_FALSE(st.At(1, first).Deleted()) << "the deletion was not undone";
    EXPECT_EQ(st.At(1, first).Y1, st.At(1, first).Y2);
    form->UndoToolButton->click();
    screentest::Settle();
    EXPECT_EQ(st.ElementCount[1], second) << "the second line was not taken back";
    app::CloseDocument(1);
  }
}

// A deleted picture keeps its image only in the model, not in the work
// file: the sheet read back cannot be the one the history was written
// against, and the history is emptied, as any load of a sheet empties it.
TEST_F(DxfCommands, AnExportOfEverySheetEmptiesAHistoryItsSheetCannotKeep) {
  AddLine(1200, 1200, 6000, 1200);
  undo::PushElement(undo::OpElementAdded, 1, freedata::FreeDataStore.ElementCount[1] - 1);
  undo::EndUndoGroup();
  undo::EnableUndoUi();
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& picture = st.At(1, st.ElementCount[1]++);
  picture = freedata::BlankElement();
  picture.Kind = 99;
  picture.X2 = picture.Y2 = 1200;
  picture.State = -1;
  const int readBack = st.ElementCount[1] - 1;  // without the deleted picture
  const QString root = testenv::ScratchDir(QStringLiteral("export-no-undo"));
  printfig::LastExportFolder = root;
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("out"));
    d->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
  });
  Trigger("DXF1");
  screentest::Settle();
  ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/out/Sheet1.dxf")));
  EXPECT_EQ(st.ElementCount[1], readBack);
  EXPECT_EQ(undo::UndoStore.UndoTop, 1);
  EXPECT_FALSE(app::MainForm()->UndoToolButton->isEnabled());
}

// While every sheet is written, the progress view names the sheet being
// written, the whole note readable inside its frame, each time the screen
// is drawn during the write; the sheet window is put away meanwhile and
// back, still the current one, when the export ends.
TEST_F(DxfCommands, TheProgressNamesTheSheetBeingWritten) {
  ASSERT_EQ(sheets::SheetTabCount(1), 3);
  sheets::TActForm* window = sheets::SheetWindow(1);
  ASSERT_NE(window, nullptr);
  window->show();
  QApplication::processEvents();
  ASSERT_TRUE(window->isVisible());
  const QString root = testenv::ScratchDir(QStringLiteral("dxf-progress"));
  printfig::LastExportFolder = root;
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("out"));
    d->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
  });
  // What the view shows each time events run: the bar, the note, and
  // whether the note's lines fit the label.
  struct Seen {
    int bar;
    QString note;
    bool fits, windowShown;
  };
  std::vector<Seen> seen;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    textui::TDotForm* d = textui::DotForm();
    if (!d || !d->isVisible() || !d->ProgressRunning() || d->Label4->text().isEmpty()) return;
    QLabel* n = d->Label4;
    seen.push_back({d->ProgressBar1->value(), n->text(), n->height() >= n->heightForWidth(n->width()),
                    window->isVisible()});
  });
  watch.start(0);
  Trigger("DXF1");
  watch.stop();
  ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/out/Sheet3.dxf")));
  // The last picture at each bar position is the one the write of that
  // sheet stands under.
  std::map<int, Seen> last;
  for (const Seen& s : seen) last.insert_or_assign(s.bar, s);
  ASSERT_EQ(last.size(), 3u);
  for (const auto& [bar, s] : last) {
    EXPECT_TRUE(s.note.contains(QStringLiteral("(%1/3)").arg(bar + 1))) << bar << " " << s.note.toStdString();
    EXPECT_TRUE(s.note.contains(QStringLiteral("Sheet%1を変換中です").arg(bar + 1))) << s.note.toStdString();
    EXPECT_TRUE(s.fits) << s.note.toStdString();
    EXPECT_FALSE(s.windowShown) << bar;
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(sheets::Surfaces.CurrentSurface, 1);
}

// Chooses the folder `name` in the export folder chooser that comes next.
void ChooseFolderNext(const QString& name) {
  QTimer::singleShot(0, [name] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(name);
    d->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
  });
}

// An export of every sheet first removes what killed exports left in its
// folder (hidden temporaries no write holds), and leaves none of its own.
TEST_F(DxfCommands, AnExportOfEverySheetRemovesWhatKilledExportsLeft) {
  const QString root = testenv::ScratchDir(QStringLiteral("dxf-stale"));
  const QString folder = root + QStringLiteral("/out");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QStringList stale = {QStringLiteral(".Sheet1.dxf.korval2-tmp"), QStringLiteral(".S7.dxf.korval2-tmp"),
                             QStringLiteral(".a.kvb.korval2-tmp")};
  for (const QString& n : stale) testenv::WriteBytes(folder + QStringLiteral("/") + n, std::string(100000, '0'));
  testenv::WriteBytes(folder + QStringLiteral("/notes.txt"), "the user's");
  printfig::LastExportFolder = root;
  ChooseFolderNext(QStringLiteral("out"));
  Trigger("DXF1");
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
  QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  EXPECT_EQ(left, (QStringList{QStringLiteral("Sheet1.dxf"), QStringLiteral("Sheet2.dxf"), QStringLiteral("Sheet3.dxf"),
                               QStringLiteral("notes.txt")}))
      << left.join(QStringLiteral(" ")).toStdString();
}

// An export of every sheet onto a full disk stops at the first sheet that
// does not fit and says so once: the system's reason and the sheets that
// have no file. The window gets its sheet back.
TEST_F(DxfCommands, AnExportOfEverySheetOntoAFullDiskSaysSoOnce) {
  ASSERT_EQ(sheets::SheetTabCount(1), 3);
  sheets::SwitchSheet(1, 1);
  AddLine(1200, 1200, 6000, 1200);
  const int elements = freedata::FreeDataStore.ElementCount[1];
  const QString root = testenv::ScratchDir(QStringLiteral("dxf-full"));
  printfig::LastExportFolder = root;
  ChooseFolderNext(QStringLiteral("out"));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  // The sheets' work files fit, a DXF file does not.
  const QString work = sheets::SheetWorkFile(1, 1);
  sheets::StoreSheet(1, 1);
  rlimit small = saved;
  small.rlim_cur = static_cast<rlim_t>(QFileInfo(work).size()) + 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Trigger("DXF1");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);
  std::string sizes;
  for (const QFileInfo& f : QDir(root + QStringLiteral("/out")).entryInfoList(QDir::Files | QDir::Hidden))
    sizes += f.fileName().toStdString() + " " + std::to_string(f.size()) + "\n";
  ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral("|")).toStdString() << "limit " << small.rlim_cur << "\n"
                                << sizes;
  const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
  EXPECT_TRUE(messages[0].contains(reason)) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].endsWith(QStringLiteral("次のSHEETはDXFファイルにできませんでした。\r\nSheet1\r\nSheet2\r\nSheet3")))
      << messages[0].toStdString();
  EXPECT_EQ(QDir(root + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 1);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], elements);
}

// What ezdxf's reader and audit repair in a file (dxf_audit.py).
std::string Audit(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KORVAL_FIXTURES "/../exchange/dxf/dxf_audit.py"), path});
  EXPECT_TRUE(p.waitForStarted(10000)) << "/usr/bin/python3 is not installed";
  p.waitForFinished(120000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput().toStdString();
}

// The picture of surface s as its window draws it, at zoom divisor 20 from
// the sheet's corner, without the grid, the paper outline and the texts
// (block text, text elements and table cell texts): the figures alone.
QImage Figures(int s, int width, int height) {
  sheets::SheetView& v = sheets::View(s);
  const sheets::SheetView keptView = v;
  v.ZoomDivisor = 20;
  v.BlockPixels = 60;
  v.OriginX = v.OriginY = 0;
  v.ScrollColumn = v.ScrollRow = 0;
  v.ClientWidth = width;
  v.ClientHeight = height;
  block::Grid& g = block::BlockGrid();
  std::vector<block::CellText> keptText;
  for (int r = 0; r <= block::LastBlockRow; ++r)
    for (int c = 0; c <= block::LastBlockColumn; ++c) {
      keptText.push_back(g.Text(s, c, r));
      g.Text(s, c, r).fill(' ');
    }
  freedata::Store& st = freedata::FreeDataStore;
  std::vector<int> hidden;
  const tables::TableArrays keptTables = tables::TableModel;
  for (int i = 1; i < st.ElementCount[static_cast<size_t>(s)]; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if ((e.Kind == 50 || e.Kind == 51) && e.State == 0) {
      e.State = -1;
      hidden.push_back(i);
    }
    if (e.Kind == 3 && e.Param1 > 100000 && tables::TableModel.Valid(e.Param2))
      for (tables::THyoData& cell : tables::TableModel.At(e.Param2).Cells) cell.CellText.clear();
  }
  gdi::ImageCanvas canvas(width, height, 0xFFFFFF);
  gdi::Canvas* const window = block::TargetCanvases.Sheet[static_cast<size_t>(s)];
  block::TargetCanvases.Sheet[static_cast<size_t>(s)] = &canvas;
  const int grid = app::Live.BlockSeparatorStyle;
  app::Live.BlockSeparatorStyle = 0;
  block::BlockMode.OutlineSuppressed = true;
  block::RedrawSheet(s, height, width);
  block::BlockMode.OutlineSuppressed = false;
  app::Live.BlockSeparatorStyle = grid;
  block::TargetCanvases.Sheet[static_cast<size_t>(s)] = window;
  tables::TableModel = keptTables;
  for (int i : hidden) st.At(s, i).State = 0;
  size_t k = 0;
  for (int r = 0; r <= block::LastBlockRow; ++r)
    for (int c = 0; c <= block::LastBlockColumn; ++c) g.Text(s, c, r) = keptText[k++];
  v = keptView;
  return canvas.Image().convertToFormat(QImage::Format_RGB32);
}

bool Ink(QRgb c) { return qRed(c) < 220 || qGreen(c) < 220 || qBlue(c) < 220; }

// The colours of the ink in an area of a picture.
std::set<QRgb> InkIn(const QImage& img, QRect r) {
  std::set<QRgb> colours;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Ink(img.pixel(x, y))) colours.insert(img.pixel(x, y) & 0xFFFFFF);
  return colours;
}

// The colours of `a` that `b` lacks, as text ("" when none).
QString Lacking(const std::set<QRgb>& a, const std::set<QRgb>& b) {
  QString out;
  for (QRgb c : a)
    if (!b.count(c)) out += QStringLiteral(" #%1").arg(c, 6, 16, QLatin1Char('0'));
  return out;
}

// A sheet as users make it, exported by the tool button, is read by ezdxf
// without a repair, and the program opens it as the same picture: every
// text comes back where it stood (table texts in their cells, each word of
// block text at its first box, the text elements at their corners), and
// the figures show tile by tile (half a block) where they showed, in their
// colours, in both directions. The reader maps the file's extent onto the sheet a little
// smaller; the texts come back in the import's own text metrics (a block
// text word at the fixed height and width factor it is written with).
TEST_F(DxfCommands, TheExportOfAUsersSheetOpensAsTheSamePicture) {
  const tables::TableArrays keptTables = tables::TableModel;
  const int table = tables::TakeTableIndex();
  ASSERT_GE(table, 0);
  usersheet::Build(1, table);
  choice = scratch + QStringLiteral("/users.dxf");
  Trigger("DXFhozon");
  ASSERT_TRUE(QFileInfo::exists(choice)) << messages.join(QStringLiteral("|")).toStdString();
  const std::string report = Audit(choice);
  EXPECT_NE(report.find("\nFIXES 0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nERRORS 0\n"), std::string::npos) << report;

  files::OpenDocument(0);
  int opened = 0;
  for (int s = 2; s <= 4 && !opened; ++s)
    if (sheets::Doc(s).FileOpen && sheets::Doc(s).Title == "users") opened = s;
  ASSERT_GT(opened, 0) << messages.join(QStringLiteral("|")).toStdString();
  const dxf::DxfMapping m = dxf::LastDxfMapping();
  const auto mx = [&](double x) { return std::nearbyint((x - m.MinX) * m.Scale) + m.XOffset; };
  const auto my = [&](double y) { return 33200 - std::nearbyint((34400 - y - m.MinY) * m.Scale); };

  // Every text, once, its corner inside the box it stood in (sheet units).
  const freedata::Store& st = freedata::FreeDataStore;
  const auto lands = [&](const std::string& text, double left, double top, double right, double bottom) {
    int found = 0;
    for (int i = 1; i < st.ElementCount[static_cast<size_t>(opened)]; ++i) {
      const freedata::FreeDataElement& e = st.At(opened, i);
      if (e.Kind != 51 || freedata::TextTable.At(e.Param1, opened) != text) continue;
      ++found;
      EXPECT_TRUE(e.X1 >= mx(left) && e.X1 <= mx(right) && e.Y1 >= my(top) && e.Y1 <= my(bottom))
          << sjis::Qs(text).toStdString() << " at " << e.X1 << "," << e.Y1;
    }
    EXPECT_EQ(found, 1) << sjis::Qs(text).toStdString();
  };
  for (const usersheet::CellText& ct : usersheet::kCellTexts)
    lands(sjis::FromUtf8(ct.utf8), usersheet::kTableX + usersheet::kColumnEdges[ct.column],
          usersheet::kTableY + usersheet::kRowEdges[ct.row], usersheet::kTableX + usersheet::kColumnEdges[ct.lastColumn + 1],
          usersheet::kTableY + usersheet::kRowEdges[ct.row + 1]);
  // A block text word at its first box (240 x 400) and the text elements
  // at their corners, give or take a box.
  const struct {
    const char* text;
    int x, y;
  } placed[] = {{"変電A受電", 2400, 1200}, {"所", 2400, 1600}, {"盤", 3600, 1600}, {"LBS", 6000, 6000},
                {"高圧", 6000, 6400},   {"KV変", 1200, 25200}, {"縦書き", 23400, 6000}};
  for (const auto& p : placed) lands(sjis::FromUtf8(p.text), p.x - 240, p.y - 400, p.x + 240, p.y + 400);
  // A text of two lines comes back as two, the second a line further down.
  lands(sjis::FromUtf8("配電盤 ") + "MCC-1", 1200 - 240, 21600 - 400, 1200 + 240, 21600 + 400);
  lands(sjis::FromUtf8("動力"), 1200 - 240, 21600 + 200, 1200 + 240, 21600 + 1000);

  // The figures, tile by tile, over the sheet's drawing area.
  constexpr int kW = 1250, kH = 1400, kTile = 600, kZoomed = 20;
  const QImage sheet = Figures(1, kW, kH), back = Figures(opened, kW, kH);
  const auto px = [](double v) { return static_cast<int>(std::floor(v / kZoomed)); };
  int inkTiles = 0;
  QStringList missing, extra;
  // Up to the print range's right edge, whose outline each window draws at
  // its own range.
  const int right = std::min(24000, st.At(1, 0).X2 / kTile * kTile);
  for (int ty = 0; ty < kH * kZoomed; ty += kTile)
    for (int tx = kTile; tx < right; tx += kTile) {
      const QRect tile(tx / kZoomed, ty / kZoomed, kTile / kZoomed, kTile / kZoomed);
      // The tile's place in the other picture, half a tile wider each way.
      const QRect there(QPoint(px(mx(tx) - kTile / 2), px(my(ty) - kTile / 2)),
                        QPoint(px(mx(tx + kTile) + kTile / 2), px(my(ty + kTile) + kTile / 2)));
      // The silver grid and frame of a table are the screen's own.
      std::set<QRgb> own = InkIn(sheet, tile);
      own.erase(0xC0C0C0);
      inkTiles += !own.empty();
      if (const QString lack = Lacking(own, InkIn(back, there)); !lack.isEmpty())
        missing << QStringLiteral("(%1, %2)%3").arg(tx).arg(ty).arg(lack);
      const double sx = (tx - m.XOffset) / m.Scale + m.MinX, sy = 34400 - ((33200 - ty) / m.Scale + m.MinY);
      const QRect here(QPoint(px(sx - kTile / 2), px(sy - kTile / 2)), QPoint(px(sx + 1.5 * kTile), px(sy + 1.5 * kTile)));
      if (const QString lack = Lacking(InkIn(back, tile), InkIn(sheet, here)); !lack.isEmpty())
        extra << QStringLiteral("(%1, %2)%3").arg(tx).arg(ty).arg(lack);
    }
  EXPECT_GT(inkTiles, 30);
  EXPECT_TRUE(missing.isEmpty()) << "not in the opened drawing: " << missing.join(' ').toStdString();
  EXPECT_TRUE(extra.isEmpty()) << "only in the opened drawing: " << extra.join(' ').toStdString();
  sheets::Doc(opened).Modified = false;
  tables::TableModel = keptTables;
}

}  // namespace
