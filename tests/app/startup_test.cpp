/*
 * Drives the program's start, shut-down and stored settings through its real windows and checks
 * the global state, files, registry values and pixels that result. The Startup fixture turns
 * message boxes into a recorded list with scripted answers, and its Start() creates the long-lived
 * windows and then shows the main form. Tests that need stored values write and flush them before
 * Start(), because the start reads them. The document store, App, Environment and window registry
 * are program-wide objects, so tests set the fields they depend on. The Settings tests work
 * without a window, and the Program test runs the built executable as separate processes.
 */
#include "model/app_state.h"
#include "app/document/close_document.h"
#include "model/environment.h"
#include "app/window/main_window.h"
#include "app/settings/registry_state.h"
#include "app/window/windows.h"
#include "model/block_grid.h"
#include "block/ui/device_chooser.h"
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/block_state.h"
#include "model/live_settings.h"
#include "free/sheet/sheet_repaint.h"
#include "app/document/document_io.h"
#include "support/test_env.h"
#include "model/generator_state.h"

#include <memory>

#include <QApplication>
#include <QImage>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QCoreApplication>
#include <QEvent>
#include <stdexcept>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using app::App;

// The conversation with the user, replaced by data: the responder appends to one list and reads
// from the other. A test fills answers before the call that asks and inspects requests after it.
struct Asked {
  std::vector<plat::MessageRequest> requests;
  std::vector<plat::MbAnswer> answers;  // given in order; default Yes
};

// Fixture for tests that need a started program. It does not start one itself: a test calls
// Start() once its folders and registry values are in place.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualPrinter(true);
    plat::Registry::Reload();
    App.SplashMilliseconds = 0;
    // The responder captures this fixture, so it must not outlive it; TearDown replaces it with an
    // empty one.
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      asked.requests.push_back(r);
      // next moves only when a scripted answer is used up, so a test may append more answers
      // between two calls. With {Cancel}, the first question gets Cancel and the second Yes; if No
      // is appended in between, the second gets No.
      if (next < asked.answers.size()) return asked.answers[next++];
      return plat::MbAnswer::Yes;
    });
  }
  void TearDown() override { plat::SetMessageResponder({}); }
  // The default argument list holds only the program name, so no document path is passed. The
  // windows are checked with EXPECT because gtest's ASSERT macros need a function returning void.
  // FormShow comes second, since Windows.Form1 is read from the registry the first call fills.
  app::TForm1* Start(const QStringList& args = {"korval2"}) {
    EXPECT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->FormShow(args);
    return app::Windows.Form1;
  }
  Asked asked;
  size_t next = 0;
};

TEST_F(Startup, CreatesFoldersAndTheStartModel) {
  Start();
  const QString data = plat::AppDataFolder() + "/korval2";
  for (const QString& f : {data, data + "/pcgpm", data + "/korvaltemp", data + "/korvaltempf",
                           data + "/korvaltempf/temp1", data + "/korvaltempf/temp4"})
    EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();

  const freedata::Store& st = freedata::FreeDataStore;
  EXPECT_EQ(st.MaxFreeData, 100000);
  // One row more than MaxFreeData, so that index 100000 itself is valid.
  for (int slot = 1; slot <= freedata::kSlotCount; ++slot) EXPECT_EQ(st.ColumnSize(slot), 100001u);
  EXPECT_EQ(st.ElementCount[0], 100000);
  // A count of 1 means that only row 0 is in use; a first drawn element would go to row 1.
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(st.ElementCount[s], 1);
  EXPECT_EQ(freedata::GroupTable.entries.size(), 5001u);
  EXPECT_EQ(undo::UndoStore.UndoTop, 1);
  EXPECT_EQ(undo::UndoStore.UndoTrimCapacity, 4000);

  // Row 0 of each surface is the paper frame of the start state.
  const plat::PrinterDescription& p = plat::DefaultPrinter();
  for (int s = 1; s <= 4; ++s) {
    const freedata::FreeDataElement& e = st.At(s, 0);
    EXPECT_EQ(e.Kind, 3);
    EXPECT_EQ(e.X1, 0);
    // Evaluated from left to right this comes to pageWidth * 10, the same scale as the height: a
    // pageWidth of 2100 gives 2100 * 100 / 100 * 10000 / 1000 = 21000.
    EXPECT_EQ(e.X2, p.pageWidth * 100 / 100 * 10000 / 1000);
    EXPECT_EQ(e.Y2, p.pageHeight * 10);
    EXPECT_EQ(e.Color, 255);
    EXPECT_EQ(e.WidthIndex, 1);
    EXPECT_EQ(e.Layer, 249);
    EXPECT_EQ(sheets::View(s).ZoomDivisor, 30);
    EXPECT_EQ(sheets::View(s).BlockPixels, 40);
    EXPECT_EQ(sheets::Doc(s).PaperCode, 9);
    EXPECT_EQ(sheets::Doc(s).WriteLayer, 1);
    EXPECT_EQ(sheets::Doc(s).SubLineColor, -32768);
  }
  EXPECT_EQ(sheets::View(7).ZoomDivisor, 1);
  EXPECT_EQ(block::BlockGrid().Text(2, 160, 112)[14], ' ');
  // At the start a slot maps to itself. Index 6401 is also the first My Parts entry that shut-down
  // writes to its table.
  EXPECT_EQ(block::PartsBox.SlotMap[6401], 6401);
  EXPECT_EQ(app::Windows.Form1->windowTitle(), "KORVAL3.00");
  EXPECT_EQ(App.FileHistory[8], "nonnon");
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 10);
  // Measured from the right edge of the primary screen: a width of 1920 gives 1415.
  EXPECT_EQ(App.PrintViewLeft, QGuiApplication::primaryScreen()->geometry().width() - 505);
}

// The form the dialogs and installers reach (MainForm) is the form of the
// registry's main window, also while other main window objects exist, and
// none once the registry holds no live main window.
TEST(MainForm, IsTheFormOfTheRegistrysMainWindow) {
  // The registry pointer is shared by the whole test program, so it is put back at the end,
  // whatever it held.
  app::TForm1* const saved = app::Windows.Form1;
  auto first = std::make_unique<app::TForm1>();
  app::Windows.Form1 = nullptr;
  EXPECT_EQ(app::MainForm(), nullptr);
  app::Windows.Form1 = first.get();
  EXPECT_EQ(app::MainForm(), static_cast<app::TMainForm*>(first.get()));
  {
    app::TForm1 second;
    EXPECT_EQ(app::MainForm(), static_cast<app::TMainForm*>(first.get()));
    app::Windows.Form1 = &second;
    EXPECT_EQ(app::MainForm(), static_cast<app::TMainForm*>(&second));
    // Has to happen before the block ends: second is destroyed there, and the registry would
    // otherwise go on naming it.
    app::Windows.Form1 = first.get();
  }
  EXPECT_EQ(app::MainForm(), static_cast<app::TMainForm*>(first.get()));
  // A hint shown through the form appears in the window's status bar.
  app::MainForm()->ShowHint(QString::fromUtf8("短い|長いヒント"));
  // The bar character splits the hint into a short and a long text; this panel shows the long one.
  EXPECT_EQ(first->StatusPanel[2]->text(), QString::fromUtf8("長いヒント"));
  // A registry still naming a window that is gone gives no form.
  app::TForm1* const gone = first.get();
  // The pointer is cleared while the window is destroyed and the old address is put back
  // afterwards. MainForm() must therefore recognise a dead window from the address alone, without
  // reading through it.
  app::Windows.Form1 = nullptr;
  first.reset();
  app::Windows.Form1 = gone;
  EXPECT_EQ(app::MainForm(), nullptr);
  app::Windows.Form1 = saved;
}

// The limits are 100000 and 500000: 50000 is raised to the lower one, 900000 cut to the upper one,
// and 250000 passes unchanged.
TEST_F(Startup, CapacityFromTheRegistryIsClamped) {
  for (int stored : {50000, 900000, 250000}) {
    plat::Registry::Reload();
    {
      plat::Registry r;
      r.OpenKey(app::RegistryKey("HISTORY"), true);
      r.WriteInteger("MaxFreeData", stored);
      // Flushed inside the block and followed by Reload, so that FormCreate has to find the number
      // in the stored registry.
      r.Flush();
    }
    plat::Registry::Reload();
    app::TForm1 f;
    // FormCreate is called directly on a fresh form, because reading the capacity belongs to
    // creation and the loop needs three of them.
    ASSERT_TRUE(f.FormCreate());
    EXPECT_EQ(freedata::FreeDataStore.MaxFreeData, std::clamp(stored, 100000, 500000)) << stored;
  }
}

// The copy depends on the new tree under the application data folder not being there yet, so this
// test creates only the old one.
TEST_F(Startup, OldDocumentsTreeIsCopiedOnce) {
  const QString old = plat::DocumentsFolder() + "/korval2";
  QDir().mkpath(old + "/pcgpm");
  // The files hold their own extension as content, which shows that each copy came from the right
  // source. The sources have upper-case extensions and the copies are looked up in lower case.
  for (const char* ext : {"PMI", "PMN", "MPT", "PCG"}) testenv::WriteBytes(old + "/pcgpm/korval." + ext, ext);
  testenv::WriteBytes(old + "/korval2aux.kva", "kva");
  Start();
  const QString parts = plat::AppDataFolder() + "/korval2/pcgpm";
  EXPECT_EQ(testenv::ReadBytes(parts + "/korval.pmi"), "PMI");
  EXPECT_EQ(testenv::ReadBytes(parts + "/korval.pcg"), "PCG");
  EXPECT_FALSE(QFile::exists(parts + "/korval.pmd"));  // missing ones are skipped
  EXPECT_EQ(testenv::ReadBytes(plat::AppDataFolder() + "/korval2/korval2aux.kva"), "kva");
  EXPECT_TRUE(QFile::exists(old + "/pcgpm/korval.PMI"));  // the old tree stays
  EXPECT_TRUE(App.MigratedThisStart);
  EXPECT_EQ(app::Environment.BAF, App.DataFolder.toStdString());
}

TEST_F(Startup, BothTreesPresentCopiesNothing) {
  const QString old = plat::DocumentsFolder() + "/korval2";
  QDir().mkpath(old + "/pcgpm");
  testenv::WriteBytes(old + "/pcgpm/korval.PMI", "old");
  // An existing folder is enough to stop the copy, even though it is empty and the old tree has a
  // parts file to offer.
  QDir().mkpath(plat::AppDataFolder() + "/korval2");
  Start();
  EXPECT_FALSE(QFile::exists(plat::AppDataFolder() + "/korval2/pcgpm/korval.pmi"));
  EXPECT_FALSE(App.MigratedThisStart);
}

TEST_F(Startup, ShutDownWritesSettingsAndRemovesWorkFolders) {
  app::TForm1* f = Start();
  block::PartsBox.MyParts[6401] = 1234;
  app::Environment.KPS = 8;
  app::Environment.FPPC[24] = 0x123456;
  App.FileHistory[0] = "/x/plan.kv2";
  // The generations cover names padded to three digits as well as a four-digit one, so removing
  // the folder has to cope with 001 and 1000 alike.
  undo::UndoStore.HighestSnapshotGeneration = 1000;
  for (const char* n : {"001", "012", "999", "1000"}) testenv::WriteBytes(App.UndoWorkFolder + "/korval." + n, "x");
  // Taken before closing, because the shut-down stores the counter raised by one.
  const int counter = App.StartCounter;
  sheets::TActForm* w1 = app::SheetWindow(1);
  ASSERT_NE(w1, nullptr);
  w1->Panel3->move(30, 40);  // recorded though hidden
  // A panel's place is packed into one number as right edge * 10000 + top. For a panel 200 wide at
  // (30, 40) that is 230 * 10000 + 40 = 2300040.
  const int panel3 = (30 + w1->Panel3->width()) * 10000 + 40;
  // The order is that of a real close: FormCloseQuery decides whether closing is allowed, and
  // FormClose follows only if it is.
  ASSERT_TRUE(f->FormCloseQuery());
  f->FormClose();
  EXPECT_TRUE(asked.requests.empty());  // no document open: no question
  EXPECT_FALSE(QFileInfo::exists(App.ImageWorkFolder));
  EXPECT_FALSE(QFileInfo::exists(App.UndoWorkFolder));

  // My Parts table: 800 numbers, then the two end lines.
  std::vector<std::string> lines;
  ASSERT_TRUE(textfile::ReadLines(App.PartsFolder + "/korval.mpt", lines));
  ASSERT_EQ(lines.size(), 802u);
  // The first line belongs to MyParts[6401], set above; the table is written from that index on.
  EXPECT_EQ(lines[0], "1234");
  EXPECT_EQ(lines[1], "0");
  EXPECT_EQ(lines[800], "MyPartsTableEnd");
  EXPECT_EQ(lines[801], "EOF");

  plat::Registry::Reload();
  plat::Registry r;
  ASSERT_TRUE(r.OpenKey(app::RegistryKey("STATEAUX3"), false));
  EXPECT_EQ(r.ReadInteger("KPS", 0), 8);
  EXPECT_EQ(r.ReadInteger("KA25", 0), panel3);
  ASSERT_TRUE(r.OpenKey(app::RegistryKey("STATEAUX7"), false));
  EXPECT_EQ(r.ReadInteger("FPPC24", 0), 0x123456);
  ASSERT_TRUE(r.OpenKey(app::RegistryKey("STATEAUX"), false));
  EXPECT_EQ(r.ReadInteger("KK", -1), counter + 1);
  ASSERT_TRUE(r.OpenKey(app::RegistryKey("HISTORY"), false));
  // The stored names count from 1 and the array from 0, so FileHistory[0] is found under
  // FileHistory1.
  EXPECT_EQ(r.ReadString("FileHistory1"), "/x/plan.kv2");
}

TEST(Settings, EveryValueRoundTrips) {
  plat::Registry::Reload();
  auto values = app::EnvValuesInOrder(app::Environment);
  // The order and number of the values are checked first, since the comparison below pairs them by
  // position.
  ASSERT_EQ(values.size(), 142u + 27u);
  EXPECT_EQ(values[0].name, "ExPEN1");
  EXPECT_EQ(values[141].name, "KAS4");
  EXPECT_EQ(values[142].name, "BMPCM");
  EXPECT_EQ(values.back().name, "FPPC24");
  int n = 1;
  // Strings and numbers draw on one running counter, so no two values are alike and two values
  // swapped on the way to the registry or back would show.
  for (auto& v : values) {
    if (v.isString) *v.s = "s" + std::to_string(n++);
    else *v.i = n++;
  }
  app::Environment.KAS60 = "fixed";
  App.PendingMaxFreeData = 200000;
  App.OpenDlgDir = "/open";
  App.Hyo3 = 15;
  app::Layout.Overview = {11, 12, true, 170, 132};
  app::Layout.ToolBars[11] = {5, 27, false};
  App.PartChooserPage = 3;
  App.StartCounter = 100000;  // wraps at the next shut-down
  ASSERT_TRUE(app::SaveAllSettings(nullptr));

  // Copied before the globals are reset, as the values listed above point into app::Environment
  // itself and change along with it.
  const app::EnvironmentSettings saved = app::Environment;
  app::Environment = app::EnvironmentSettings{};
  app::Layout = app::SavedLayout{};
  // All three objects are back at their defaults here, so whatever matches below must have come
  // from the registry.
  App = app::AppState{};
  plat::Registry::Reload();
  ASSERT_TRUE(app::ReadHistoryKey());
  app::ReadStartCounter();
  app::ReadLayoutAndSettings();
  auto back = app::EnvValuesInOrder(app::Environment);
  // EnvValuesInOrder takes a non-const reference; the copy is only read through the pointers it
  // returns.
  auto orig = app::EnvValuesInOrder(const_cast<app::EnvironmentSettings&>(saved));
  for (size_t k = 0; k < back.size(); ++k) {
    if (back[k].isString) {
      EXPECT_EQ(*back[k].s, *orig[k].s) << back[k].name;
    }
    else EXPECT_EQ(*back[k].i, *orig[k].i) << back[k].name;
  }
  EXPECT_EQ(app::Environment.KAS60, "fixed");
  EXPECT_EQ(App.PendingMaxFreeData, 200000);
  EXPECT_EQ(App.OpenDlgDir, "/open");
  EXPECT_EQ(App.Hyo3, 15);
  EXPECT_EQ(app::Layout.Overview.left, 11);
  EXPECT_EQ(app::Layout.Overview.height, 132);
  EXPECT_FALSE(app::Layout.ToolBars[11].visible);
  EXPECT_EQ(App.PartChooserPage, 3);
  // At 100000 the counter starts again from 0 when the settings are saved, instead of going on to
  // 100001.
  EXPECT_EQ(App.StartCounter, 0);
}

TEST(Settings, MissingValuesKeepTheirDefaults) {
  plat::Registry::Reload();
  {
    // A first start seeds only six values of STATE.
    app::SeedFirstStart(1920);
    plat::Registry r;
    r.OpenKey(app::RegistryKey("STATEAUX3"), true);
    r.WriteInteger("KPO", 2);
    r.Flush();
  }
  plat::Registry::Reload();
  app::ReadLayoutAndSettings();
  // The place follows from the width given to SeedFirstStart: 1920 - 180 = 1740.
  EXPECT_EQ(app::Layout.Overview.left, 1740);
  EXPECT_EQ(app::Layout.PartsCategory, 1);
  EXPECT_EQ(app::Environment.KPO, 2);
  EXPECT_EQ(app::Environment.KPS, 9);      // missing: the default
  EXPECT_EQ(app::Environment.KA[19], 0xFFFFFF);
}

// Without an installed printer a new document shows the paper outline of
// the virtual printer's page, with its folded corner, on the screen.
TEST_F(Startup, ANewDocumentShowsThePaperOutlineOnTheScreen) {
  Start();
  // Cleared first, so that finding it set below proves that NewDocument did it.
  block::BlockMode.PrintRangeShown = false;
  files::NewDocument();
  const int s = sheets::CurrentSurface();
  ASSERT_TRUE(sheets::ValidSurface(s));
  EXPECT_TRUE(block::BlockMode.PrintRangeShown);
  sheets::TActForm* w = app::SheetWindow(s);
  ASSERT_NE(w, nullptr);
  w->resize(700, 560);
  // A coarse zoom makes the whole page fit into the resized window; the check on B below guards
  // this, since the bottom edge has to be visible to be sampled.
  sheets::View(s).ZoomDivisor = 80;
  // Lets the resize reach the sheet window before its client size is read for the repaint.
  QCoreApplication::processEvents();
  block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
  w->update();
  QCoreApplication::processEvents();
  const freedata::FreeDataElement& frame = freedata::FreeDataStore.At(s, 0);
  // Sheet coordinates become pixels by taking off the origin and dividing by the zoom: X2 = 21000
  // with the origin at 0 gives 21001 / 80 = 262.
  const int R = (frame.X2 + 1 - sheets::View(s).OriginX) / 80, B = (frame.Y2 + 1 - sheets::View(s).OriginY) / 80;
  ASSERT_LT(B, 500);
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage();
  const QColor gray(128, 128, 128);
  EXPECT_EQ(shot.pixelColor(R - 6, B - 11), gray);  // the fold
  EXPECT_EQ(shot.pixelColor(R, B - 60), gray);      // the right edge
  EXPECT_EQ(shot.pixelColor(R / 2, B), gray);       // the bottom edge
}

TEST_F(Startup, ModifiedDocumentAsksWithItsName) {
  Start();
  sheets::Doc(2).FileOpen = true;
  sheets::Doc(2).Modified = true;
  sheets::Doc(2).FileName = "/work/plan.kv2";
  asked.answers = {plat::MbAnswer::Cancel};
  app::QueryCloseDocument(2);
  ASSERT_EQ(asked.requests.size(), 1u);
  // The question names the document without folder and extension: /work/plan.kv2 appears as plan.
  EXPECT_TRUE(asked.requests[0].text.startsWith(QString::fromUtf8("planファイルが変更されています")));
  EXPECT_FALSE(App.CloseAllowed);  // cancelled: stays open
  EXPECT_TRUE(sheets::Doc(2).FileOpen);
  // Cancel left this false, so it is set again for the second attempt; otherwise the check after
  // No would not start from a clear state.
  App.CloseAllowed = true;

  asked.answers.push_back(plat::MbAnswer::No);
  app::QueryCloseDocument(2);
  EXPECT_TRUE(App.CloseAllowed);
  EXPECT_FALSE(sheets::Doc(2).FileOpen);
  EXPECT_FALSE(sheets::Doc(2).Modified);
  EXPECT_EQ(sheets::Doc(2).FileName, "");
}

TEST_F(Startup, ClosingPutsAwayTheMemoAndPanelsAndKeepsPanelPlaces) {
  Start();
  sheets::TActForm* w1 = app::SheetWindow(1);
  ASSERT_NE(w1, nullptr);
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(1).FileName = "/a/one.kv2";
  w1->show();
  w1->Panel2->show();
  w1->Memo2->show();
  w1->Memo2->setPlainText(QStringLiteral("memo"));
  w1->Panel9->show();
  // Panel5 is moved without being shown: its place is to be recorded on closing all the same.
  w1->Panel5->move(70, 80);
  sheets::Doc(1).Modified = false;
  app::QueryCloseDocument(1);
  EXPECT_TRUE(asked.requests.empty());
  EXPECT_FALSE(sheets::Doc(1).FileOpen);
  EXPECT_FALSE(sheets::Doc(1).Modified);
  EXPECT_FALSE(w1->isVisible());
  EXPECT_FALSE(w1->Panel2->isVisible());
  EXPECT_FALSE(w1->Panel9->isVisible());
  EXPECT_TRUE(w1->Memo2->isHidden());
  EXPECT_TRUE(w1->Memo2->toPlainText().isEmpty());
  // Packed as right edge * 10000 + top, so a panel 100 wide would give 170 * 10000 + 80 = 1700080.
  EXPECT_EQ(app::Environment.KA[26], (70 + w1->Panel5->width()) * 10000 + 80);
}

// The coordination chart of a closed drawing goes with it: the chart command
// on the next drawing in that window makes a new chart, which a sheet that
// already holds figures refuses, instead of reopening the old chart's table.
TEST_F(Startup, ClosingADrawingForgetsItsCoordinationChart) {
  app::TForm1* f = Start();
  files::NewDocument();
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  // As reading a sheet with a drawn chart leaves it.
  generators::Chart(1).OcrChartPresent = true;
  generators::Chart(1).OcrTableConfirmed = 1;
  app::SheetWindow(1)->close();
  // Lets events still pending from the close be handled before the state is checked and the window
  // used again.
  QCoreApplication::processEvents();
  ASSERT_FALSE(sheets::Doc(1).FileOpen);

  files::NewDocument();
  ASSERT_EQ(sheets::CurrentSurface(), 1);
  freedata::Store& st = freedata::FreeDataStore;
  // The old count is the index of the new row and is raised in the same step, which places the
  // element after the paper frame and makes the sheet one that holds figures.
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 2;
  e.X1 = 1200, e.Y1 = 1200, e.X2 = 4800, e.Y2 = 1200;
  bool tableOpened = false;
  QTimer closer;
  // A modal table would keep trigger() from returning. The timer still fires inside the dialog's
  // own event loop, notes the dialog and closes it, so the test fails instead of hanging.
  QObject::connect(&closer, &QTimer::timeout, [&tableOpened] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      tableOpened = true;
      d->close();
    }
  });
  closer.start(50);
  // Drops earlier questions, so that the count below covers the chart command alone.
  asked.requests.clear();
  f->Item(QStringLiteral("OCR1"))->trigger();
  closer.stop();
  EXPECT_FALSE(tableOpened) << "the closed drawing's chart table came back";
  ASSERT_EQ(asked.requests.size(), 1u);
  EXPECT_TRUE(asked.requests[0].text.startsWith(QString::fromUtf8("OCR保護協調図の新規作成について")));
}

TEST_F(Startup, PartsBoxAndPartChooserShowThePagesOfLastTime) {
  {
    plat::Registry r;
    r.OpenKey(app::RegistryKey("STATE"), true);
    r.WriteInteger("PK", 3);
    r.WriteInteger("PP", 5);
    r.OpenKey(app::RegistryKey("STATEAUX2"), true);
    r.WriteInteger("STPC", 1);
    r.Flush();
  }
  plat::Registry::Reload();
  app::TForm1* f = Start();
  EXPECT_EQ(block::PartsBox.PartsCategory, 3);
  EXPECT_EQ(block::PartsBox.PartsPage, 5);
  block::TForm2* pb = block::PartsBoxForm();
  ASSERT_NE(pb, nullptr);
  EXPECT_TRUE(pb->CategoryButton[3]->isChecked());
  EXPECT_FALSE(pb->CategoryButton[1]->isChecked());
  EXPECT_TRUE(pb->PageButton[5]->isChecked());
  auto* chooser = dynamic_cast<block::TSelectTerm*>(app::Windows.SelectTerm);
  ASSERT_NE(chooser, nullptr);
  // Tab indexes count from 0, so the stored 1 is the second page.
  EXPECT_EQ(chooser->PageControl1->currentIndex(), 1);

  block::SelectPartsCategory(4);
  block::SelectPartsPage(2);
  // FormClose is not called: the parts box pages are already stored once FormCloseQuery has
  // agreed.
  ASSERT_TRUE(f->FormCloseQuery());
  plat::Registry::Reload();
  plat::Registry r;
  ASSERT_TRUE(r.OpenKey(app::RegistryKey("STATE"), false));
  EXPECT_EQ(r.ReadInteger("PK", 0), 4);
  EXPECT_EQ(r.ReadInteger("PP", 0), 2);
}

TEST_F(Startup, ToolBarsComeBackInTheirStoredRows) {
  {
    plat::Registry r;
    r.OpenKey(app::RegistryKey("STATE"), true);
    for (int t = 1; t <= 11; ++t) {
      const std::string p = "TB" + std::to_string(t);
      // Bar 5 gets 10 and the others 100 times their number, so the upper row reads 5, 1, 3, 4, 6,
      // 8, 10, 11 and the lower one 2, 7. The order differs from the numbering, which a default
      // layout could not reproduce.
      r.WriteInteger(p + "L", t == 5 ? 10 : t * 100);  // bar 5 first in its row
      r.WriteInteger(p + "T", t == 2 || t == 7 ? 60 : 30);  // bars 2 and 7 in the row below
      r.WriteBool(p + "V", t != 9);
    }
    r.Flush();
  }
  plat::Registry::Reload();
  app::TForm1* f = Start();
  auto bar = [f](int t) { return f->ToolBar[static_cast<size_t>(t)]; };
  // Stored rows come back in their order; a row too long for the window
  // goes on in the next row, before the following stored row begins.
  auto before = [&bar](int a, int b) {
    // Reading order: a higher row comes first, and within one row the smaller x. It holds even
    // where a long row has been broken.
    return bar(a)->y() < bar(b)->y() || (bar(a)->y() == bar(b)->y() && bar(a)->x() < bar(b)->x());
  };
  EXPECT_TRUE(before(5, 1));
  EXPECT_TRUE(before(1, 3));
  EXPECT_TRUE(before(3, 4));
  // Bar 9 is left out because it is stored as hidden.
  for (int t : {1, 3, 4, 5, 6, 8, 10, 11}) EXPECT_LT(bar(t)->y(), bar(2)->y()) << t;
  EXPECT_EQ(bar(7)->y(), bar(2)->y());
  EXPECT_LT(bar(2)->x(), bar(7)->x());
  EXPECT_GT(bar(5)->y(), bar(12)->y());  // below the menu row
  EXPECT_TRUE(bar(9)->isHidden());
  EXPECT_FALSE(bar(12)->isHidden());
  EXPECT_FALSE(bar(1)->isHidden());
}

TEST_F(Startup, CancelRefusesShutDownAndWritesNothing) {
  app::TForm1* f = Start();
  for (int s : {1, 3}) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).Modified = true;
    sheets::Doc(s).FileName = s == 1 ? "/a/one.kv2" : "/a/three.kv2";
  }
  // Makes window 3 the first to be asked, so Cancel goes to three.kv2 and No to one.kv2.
  sheets::Surfaces.CurrentSurface = 3;
  asked.answers = {plat::MbAnswer::Cancel, plat::MbAnswer::No};
  EXPECT_FALSE(f->FormCloseQuery());
  ASSERT_EQ(asked.requests.size(), 2u);  // both asked, the current one first
  EXPECT_TRUE(asked.requests[0].text.startsWith("three"));
  EXPECT_TRUE(sheets::Doc(3).FileOpen);
  EXPECT_FALSE(sheets::Doc(1).FileOpen);  // answered No: closed without saving
  // The refusal is carried by the return value; the flag is already set again, so a later close
  // starts afresh.
  EXPECT_TRUE(App.CloseAllowed);
  // The start counter KK is written by a completed shut-down, so its absence shows that none took
  // place. A registry file that does not exist passes as well, without being read.
  EXPECT_FALSE(QFile::exists(plat::Registry::FilePath()) &&
               testenv::ReadBytes(plat::Registry::FilePath()).find("KK=") != std::string::npos);
}

TEST_F(Startup, SameFileInTwoWindowsIsAskedOnce) {
  app::TForm1* f = Start();
  for (int s : {1, 3}) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).Modified = true;
    sheets::Doc(s).FileName = "/a/same.kv2";
  }
  sheets::Surfaces.CurrentSurface = 3;
  asked.answers = {plat::MbAnswer::Cancel};
  EXPECT_FALSE(f->FormCloseQuery());
  // Both windows hold the same path, so one answer stands for the two.
  EXPECT_EQ(asked.requests.size(), 1u);
}

TEST_F(Startup, HintSwitchHidesTheStatusBar) {
  app::TForm1* f = Start();
  const int withBar = f->BarHeight();
  f->SetHintDisplay(0);
  EXPECT_TRUE(f->OFF4->isChecked());
  EXPECT_FALSE(f->ON5->isChecked());
  // The height without the status bar is 23 less than before.
  EXPECT_EQ(f->BarHeight(), withBar - 23);
  f->SetHintDisplay(7);  // other modes do nothing
  EXPECT_TRUE(f->OFF4->isChecked());
}

TEST(MainWindow, CommandLinePath) {
  EXPECT_EQ(app::CommandLinePath({"korval2"}, {}), "");
  EXPECT_EQ(app::CommandLinePath({"korval2", "/d/plan.kv2"}, {}), "/d/plan.kv2");
  // An unquoted path with a blank arrives as two arguments, which are joined again with one space.
  EXPECT_EQ(app::CommandLinePath({"korval2", "/d/My", "Drawing.kv2"}, {}), "/d/My Drawing.kv2");
}

TEST(MainWindow, MaximisedGeometryStaysInTheWorkArea) {
  const QRect monitor(0, 0, 1024, 768), work(0, 0, 1024, 740);
  const app::MaxInfo m = app::MaximisedGeometry(1920, 80, 0, 0, work, monitor);
  EXPECT_EQ(m.width, 1024);
  EXPECT_EQ(m.left, 0);
  const app::MaxInfo r = app::MaximisedGeometry(500, 80, 900, 0, work, monitor);
  // 1024 - 500 = 524 is the furthest left edge at which a window 500 wide still fits; the 900
  // asked for would reach 1400.
  EXPECT_EQ(r.left, 524);  // pulled back inside the right edge
  int left = 850, width = 170;
  app::OverviewPlacement(1024, left, width);
  EXPECT_EQ(width, 135);
  // The width is cut from 170 to 135 and the left edge moves to 1024 - 135 - 54 - 4 = 831, so the
  // window and its margin end exactly at the width given.
  EXPECT_EQ(left + width + 3 * 18 + 4, 1024);
}

TEST(Program, SecondCopyEndsAtOnce) {
  QProcess first;
  first.start(KORVAL2_EXE, {});
  ASSERT_TRUE(first.waitForStarted());
  // Wait until the first copy holds the lock.
  const QString lock = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/MutexObjectForApp.lock";
  // Waits at most 100 * 50 ms, about five seconds. Starting the second copy earlier could let it
  // take the lock itself.
  for (int i = 0; i < 100 && !QFile::exists(lock); ++i) QThread::msleep(50);
  ASSERT_TRUE(QFile::exists(lock));
  QProcess second;
  second.start(KORVAL2_EXE, {"/tmp/some.kv2"});
  EXPECT_TRUE(second.waitForFinished(5000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);
  // The first copy would run on by itself, so it is ended here and waited for before its QProcess
  // is destroyed.
  first.kill();
  first.waitForFinished();
}

}  // namespace

namespace {

// An event handler that fails.
class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    // Only a User event throws; other events keep their normal handling.
    if (e->type() == QEvent::User) throw std::runtime_error("broken handler");
    return QObject::event(e);
  }
};

TEST_F(Startup, FailingHandlerIsReportedAndChangesNothing) {
  Start();
  freedata::FreeDataStore.At(1, 1).Kind = 2;
  freedata::FreeDataStore.At(1, 1).State = 1;  // exactly one element selected
  // Row 0 is the paper frame and row 1 the element, so the count must be 2 for the element to
  // belong to the sheet.
  freedata::FreeDataStore.ElementCount[1] = 2;
  Throwing t;
  QEvent ev(QEvent::User);
  // sendEvent delivers at once, within this call. The exception must be caught on the way back for
  // the test to reach the next line.
  QCoreApplication::sendEvent(&t, &ev);
  ASSERT_EQ(asked.requests.size(), 1u);
  EXPECT_EQ(asked.requests[0].caption, "KORVAL2");
  // The user reads Japanese; the library's English text goes to the log.
  EXPECT_EQ(asked.requests[0].text, QString::fromUtf8("処理中にエラーが発生しました。"));
  EXPECT_FALSE(asked.requests[0].text.contains("broken handler"));
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).State, 1);  // the element is still there
  // Unchanged from the start state, so the failure has not recorded an undo step either.
  EXPECT_EQ(undo::UndoStore.UndoTop, 1);
}

}  // namespace
