// Open, Save, Save As, New, the container and the old single-file drawings.
#include <QDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/document/close_document.h"
#include "files/container.h"
#include "model/app_state.h"
#include "model/environment.h"
#include "app/settings/environment_dialog.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/block_grid.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "model/file_state.h"
#include "files/part_conversions.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "files_support.h"
#include "model/element_store.h"
#include "model/text_table.h"
#include "parts/part_draw.h"
#include "parts/part_hooks.h"
#include "platform/canvas.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "platform/special_folders.h"
#include "model/surface_state.h"
#include "support/test_env.h"
#include "model/table_model.h"
#include "model/font_codes.h"
#include "parts/parts_box_state.h"
#include "free/block_mode/placement.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/undo_store.h"
#include "free/edit/undo_replay.h"
#include "sheets/sheet_tab_commands.h"
#include "sheets/sheet_tabs.h"

namespace {

using filestest::Fixture;
using filestest::Join;
using filestest::Lines;
using freedata::FreeDataStore;

std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

class Documents : public filestest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    files::SetFileDialogResponder([this](const files::FileDialogRequest& r) {
      requests.push_back(r);
      files::FileDialogResult out;
      if (choices.empty()) return out;
      out.accepted = true;
      out.files = {choices.front().first};
      out.filterIndex = choices.front().second;
      choices.erase(choices.begin());
      return out;
    });
  }
  void TearDown() override {
    files::SetFileDialogResponder({});
    ModelTest::TearDown();
  }
  void Open(const QString& path) {
    choices.push_back({path, 1});
    files::OpenDocument(0);
  }
  QStringList WorkFiles(int s) { return QDir(files::WorkFolder(s)).entryList(QDir::Files, QDir::Name); }
  bool Said(const QString& part) const {
    for (const auto& m : messages)
      if (m.text.contains(part)) return true;
    return false;
  }
  std::vector<std::pair<QString, int>> choices;  // the dialog's answers: path and type
  std::vector<files::FileDialogRequest> requests;
};

TEST_F(Documents, ContainerOpensIntoItsSheetsAndSavesBackTheSameBytes) {
  const QString path = CopyFixture("three_sheets.kv2", "three.kv2");
  Open(path);
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  ASSERT_TRUE(d.FileOpen);
  EXPECT_EQ(d.SheetTabs, (std::vector<std::string>{"Sheet1", sjis::FromUtf8("平面図"), "Sheet3"}));
  EXPECT_EQ(d.SheetTabIndex, 1);
  EXPECT_EQ(d.SheetCount, 3);
  EXPECT_EQ(d.Title, "three");
  EXPECT_FALSE(d.Modified);
  EXPECT_EQ(FreeDataStore.ElementCount[1], 2);  // the active sheet is in memory
  EXPECT_EQ(FreeDataStore.At(1, 1).X2, 5000);
  EXPECT_EQ(WorkFiles(1).size(), 3);
  EXPECT_EQ(app::Environment.BMPCM, 1);
  EXPECT_EQ(app::Environment.FMPCM, 2);
  EXPECT_EQ(app::Environment.FPPC[1], 0x101010);
  EXPECT_EQ(app::Live.FixedPenColor[1], 0x0000FF);
  EXPECT_EQ(app::Live.FixedPenWidth[8], 8);

  plat::MakeFolder(scratch + "/out");
  QString error;
  ASSERT_TRUE(files::WriteKV2Container(1, scratch + "/out/three.kv2", &error)) << error.toStdString();
  EXPECT_EQ(testenv::ReadBytes(scratch + "/out/three.kv2"), Fixture("three_sheets.kv2"));
}

// Qt hands the desktop's locale to the C library; a German desktop's
// decimal comma changes neither what a drawing reads nor what it writes.
TEST_F(Documents, ADecimalCommaLocaleOpensAndSavesTheSameBytes) {
  testenv::DecimalCommaLocale comma;
  if (!comma.Held()) GTEST_SKIP() << "no decimal-comma locale on this machine";
  Open(CopyFixture("three_sheets.kv2", "three.kv2"));
  ASSERT_TRUE(sheets::Doc(1).FileOpen) << (messages.empty() ? "" : messages[0].text.toStdString());
  EXPECT_TRUE(messages.empty());
  plat::MakeFolder(scratch + "/out");
  QString error;
  ASSERT_TRUE(files::WriteKV2Container(1, scratch + "/out/three.kv2", &error)) << error.toStdString();
  EXPECT_EQ(testenv::ReadBytes(scratch + "/out/three.kv2"), Fixture("three_sheets.kv2"));
}

TEST_F(Documents, SaveKeepsThePreviousVersionAsBackup) {
  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  FreeDataStore.At(1, 1).X2 = 6000;  // an edit
  sheets::Doc(1).Modified = true;
  files::SaveDocument();
  EXPECT_TRUE(Said("planファイルを更新します"));
  EXPECT_FALSE(sheets::Doc(1).Modified);
  EXPECT_EQ(testenv::ReadBytes(scratch + "/plan.kvb"), Fixture("three_sheets.kv2"));
  const std::string saved = testenv::ReadBytes(path);
  EXPECT_NE(saved, Fixture("three_sheets.kv2"));
  EXPECT_NE(saved.find("1 100 200 6000 200"), std::string::npos);
  EXPECT_EQ(app::App.FileHistory[0], Cp(path));

  // With the option off an existing backup is still kept current.
  app::Environment.KA[10] = 0;
  FreeDataStore.At(1, 1).X2 = 7000;
  files::SaveDocument();
  EXPECT_EQ(testenv::ReadBytes(scratch + "/plan.kvb"), saved);

  // With the option off and no backup, none is made.
  QFile::remove(scratch + "/plan.kvb");
  files::SaveDocument();
  EXPECT_FALSE(QFile::exists(scratch + "/plan.kvb"));
}

TEST_F(Documents, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  Open(path);
  sheets::Doc(1).Modified = true;
  // The target cannot be replaced: a folder stands in its place.
  QDir().mkpath(scratch + "/taken.kv2/inside");
  choices.push_back({scratch + "/taken.kv2", 1});
  files::SaveDocumentAs();
  EXPECT_TRUE(Said("を保存できませんでした"));
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_TRUE(app::App.SaveFailed);
  EXPECT_TRUE(QFileInfo(scratch + "/taken.kv2").isDir());
  EXPECT_EQ(sheets::Doc(1).FileName, Cp(path));  // the document keeps its path
}

// Writes past a size fail as on a full disk while it lives (the signal of
// the limit is ignored, so a write returns the error instead).
class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit r = saved_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~DiskFullAfter() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(Documents, ASaveOntoAFullDiskKeepsTheOldBackupAndSaysWhy) {
  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  testenv::WriteBytes(scratch + "/plan.kvb", "the old backup\r\n");
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  FreeDataStore.At(1, 1).X2 = 6000;
  sheets::Doc(1).Modified = true;
  const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
  {
    // The drawing (6 kB) does not fit, its work file (2 kB) does.
    const DiskFullAfter full(4096);
    files::SaveDocument();
  }
  EXPECT_TRUE(Said("を保存できませんでした"));
  EXPECT_TRUE(Said(reason));
  EXPECT_EQ(testenv::ReadBytes(scratch + "/plan.kvb"), "the old backup\r\n");
  EXPECT_EQ(testenv::ReadBytes(path), Fixture("three_sheets.kv2"));
  EXPECT_TRUE(sheets::Doc(1).Modified);

  // Without a backup the drawing itself fails to fit: the reason is the
  // system's, never "Unknown error".
  QFile::remove(scratch + "/plan.kvb");
  app::Environment.KA[10] = 0;
  messages.clear();
  {
    const DiskFullAfter full(4096);
    files::SaveDocument();
  }
  EXPECT_TRUE(Said(reason));
  EXPECT_FALSE(Said("Unknown error"));
  EXPECT_EQ(testenv::ReadBytes(path), Fixture("three_sheets.kv2"));
  EXPECT_EQ(QDir(scratch).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"plan.kv2"}));
}

// Save As of the metafile type onto a full disk is a failed save: it says
// why, keeps the old picture, leaves nothing beside it, and the drawing
// keeps its name and its modified flag.
TEST_F(Documents, AMetafileSaveOntoAFullDiskIsAFailedSave) {
  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  for (int i = 0; i < FreeDataStore.ElementCount[1]; ++i) FreeDataStore.At(1, i).State = 1;
  freeinput::Free.SelectedCount = FreeDataStore.ElementCount[1];
  testenv::WriteBytes(scratch + "/sel.wmf", "the old picture");
  sheets::Doc(1).Modified = true;
  app::App.SaveFailed = false;
  {
    const DiskFullAfter full(64);
    choices.push_back({scratch + "/sel.wmf", 4});
    files::SaveDocumentAs();
  }
  EXPECT_TRUE(Said("WMFファイルを保存できませんでした"));
  EXPECT_TRUE(Said(QString::fromLocal8Bit(std::strerror(EFBIG))));
  EXPECT_TRUE(app::App.SaveFailed);
  EXPECT_EQ(testenv::ReadBytes(scratch + "/sel.wmf"), "the old picture");
  EXPECT_EQ(QDir(scratch).entryList({"*.wmf*"}, QDir::Files | QDir::Hidden), QStringList{"sel.wmf"});
  EXPECT_EQ(sheets::Doc(1).FileName, Cp(path));
  EXPECT_TRUE(sheets::Doc(1).Modified);

  // With room the same save writes the picture and is no failure.
  app::App.SaveFailed = false;
  choices.push_back({scratch + "/sel.wmf", 4});
  files::SaveDocumentAs();
  EXPECT_FALSE(app::App.SaveFailed);
  EXPECT_EQ(testenv::ReadBytes(scratch + "/sel.wmf").substr(0, 4), "\xD7\xCD\xC6\x9A");
  EXPECT_EQ(sheets::Doc(1).FileName, Cp(path));
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

// A folder with only `pages` free pages of 4 kB: a small memory file
// system of its own where the test may mount one (filled up to leave that
// many), else a limit of that many pages on the size of every file written.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& dir) : dir_(dir) {
    QDir().mkpath(dir);
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    limit_.reset();
    if (mounted_) ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  // Leaves `pages` free: fills the mounted file system, or limits sizes.
  void LeaveFree(rlim_t pages) {
    if (!mounted_) {
      limit_.emplace(pages * kPage);
      return;
    }
    struct statvfs st {};
    ASSERT_EQ(::statvfs(QFile::encodeName(dir_).constData(), &st), 0);
    const uint64_t free = uint64_t{st.f_bavail} * st.f_frsize / kPage;
    ASSERT_GE(free, pages);
    testenv::WriteBytes(dir_ + "/filler", std::string((free - pages) * kPage, 'x'));
    ASSERT_EQ(::statvfs(QFile::encodeName(dir_).constData(), &st), 0);
    ASSERT_EQ(uint64_t{st.f_bavail} * st.f_frsize / kPage, pages);
  }
  // Lifts the size limit.
  void Done() { limit_.reset(); }
  static constexpr rlim_t kPage = 4096;

 private:
  QString dir_;
  bool mounted_ = false;
  std::optional<DiskFullAfter> limit_;
};

// The new drawing is written whole before the backup turns over: with 0 to
// 3 free pages a save either succeeds (the old drawing is the backup) or
// fails with the drawing, the older backup and the folder as they were.
TEST_F(Documents, ASaveWithFewFreePagesNeverLosesTheOlderBackup) {
  const std::string oldDrawing = Fixture("three_sheets.kv2");  // two pages
  const std::string oldBackup = "the old backup\r\n";
  for (rlim_t pages : {0, 1, 2, 3}) {
    const QString dir = scratch + QStringLiteral("/disk%1").arg(pages);
    SmallDisk disk(dir);
    const QString path = dir + "/plan.kv2";
    testenv::WriteBytes(path, oldDrawing);
    testenv::WriteBytes(dir + "/plan.kvb", oldBackup);
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    // The new drawing takes three pages.
    for (int k = 0; k < 100; ++k) FreeDataStore.At(1, FreeDataStore.ElementCount[1]++) = FreeDataStore.At(1, 1);
    sheets::Doc(1).Modified = true;
    messages.clear();
    disk.LeaveFree(pages);
    files::SaveDocument();
    disk.Done();
    const std::string saved = testenv::ReadBytes(path);
    const bool ok = !sheets::Doc(1).Modified;
    EXPECT_EQ(ok, pages == 3) << pages << " free pages, " << (disk.Mounted() ? "mounted" : "size limit");
    if (ok) {
      EXPECT_GT(saved.size(), 2 * SmallDisk::kPage);
      EXPECT_LE(saved.size(), 3 * SmallDisk::kPage);
      EXPECT_EQ(testenv::ReadBytes(dir + "/plan.kvb"), oldDrawing) << pages;
    } else {
      EXPECT_TRUE(Said("を保存できませんでした")) << pages;
      EXPECT_EQ(saved, oldDrawing) << pages;
      EXPECT_EQ(testenv::ReadBytes(dir + "/plan.kvb"), oldBackup) << pages;
    }
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    left.removeAll("filler");
    EXPECT_EQ(left, (QStringList{"plan.kv2", "plan.kvb"})) << pages;
    app::CloseDocument(1);
  }
}

// A save killed before its rename leaves its temporary file, and one killed
// while the backup turns over leaves the backup's (a second name of the
// drawing); opening a drawing of that folder, or saving into it, removes
// every temporary no running write holds, and nothing of the drawing.
TEST_F(Documents, AStaleTemporaryOfASaveIsRemovedByTheNextOpenOrSave) {
  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  const QString stale = scratch + "/.plan.kv2.korval2-tmp";
  const QString staleBackup = scratch + "/.plan.kvb.korval2-tmp";
  const QString held = scratch + "/.other.kv2.korval2-tmp";
  EXPECT_EQ(textfile::TemporaryPathFor(path), stale);
  testenv::WriteBytes(stale, Fixture("three_sheets.kv2"));
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(staleBackup).constData()), 0);
  testenv::WriteBytes(scratch + "/.other.kvb.korval2-tmp", "another drawing's, killed\r\n");
  // Another program's save that still runs holds its temporary locked.
  testenv::WriteBytes(held, "another drawing's, being written\r\n");
  const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_FALSE(QFile::exists(stale));
  EXPECT_FALSE(QFile::exists(staleBackup));
  EXPECT_FALSE(QFile::exists(scratch + "/.other.kvb.korval2-tmp"));
  EXPECT_TRUE(QFile::exists(held));
  EXPECT_EQ(testenv::ReadBytes(path), Fixture("three_sheets.kv2"));

  testenv::WriteBytes(stale, "left by a killed save\r\n");
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(staleBackup).constData()), 0);
  ::close(holder);
  app::Environment.KA[10] = 1;
  sheets::Doc(1).Modified = true;
  files::SaveDocument();
  EXPECT_FALSE(sheets::Doc(1).Modified);
  EXPECT_FALSE(QFile::exists(stale));
  EXPECT_FALSE(QFile::exists(staleBackup));
  EXPECT_FALSE(QFile::exists(held)) << "no write holds it any more";
  // The backup is the drawing as it was, and the drawing is whole.
  EXPECT_EQ(testenv::ReadBytes(scratch + "/plan.kvb"), Fixture("three_sheets.kv2"));
}

// A save killed between its backup and its rename leaves the drawing and
// its backup as two names of one file. The next save completes, and leaves
// no temporary of either beside them.
TEST_F(Documents, ASaveOverABackupThatIsTheDrawingLeavesNoTemporary) {
  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  const QString backup = scratch + "/plan.kvb";
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()), 0);
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  FreeDataStore.At(1, 1).X2 = 6000;
  sheets::Doc(1).Modified = true;
  files::SaveDocument();
  EXPECT_TRUE(Said("planファイルを更新します"));
  EXPECT_FALSE(sheets::Doc(1).Modified);
  EXPECT_EQ(QDir(scratch).entryList(QDir::Files | QDir::Hidden), (QStringList{"plan.kv2", "plan.kvb"}));
  EXPECT_EQ(testenv::ReadBytes(backup), Fixture("three_sheets.kv2"));
  EXPECT_NE(testenv::ReadBytes(path).find("1 100 200 6000 200"), std::string::npos);
}

TEST_F(Documents, SavingUnderTheBackupExtensionWritesADrawing) {
  Open(CopyFixture("three_sheets.kv2", "plan.kv2"));
  ASSERT_TRUE(files::WriteKV2Container(1, scratch + "/copy.kvb"));
  EXPECT_TRUE(QFile::exists(scratch + "/copy.kv2"));
  EXPECT_FALSE(QFile::exists(scratch + "/copy.kvb"));
}

TEST_F(Documents, ASettingsLineOfSpKeepsTheProgramSettings) {
  std::vector<std::string> l = Lines(Fixture("three_sheets.kv2"));
  l[3] = "sp";
  testenv::WriteBytes(scratch + "/merged.kv2", Join(l));
  app::Environment.BMPCM = 0;
  app::Environment.FPPC[1] = 77;
  Open(scratch + "/merged.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(app::Environment.BMPCM, 0);
  EXPECT_EQ(app::Environment.FPPC[1], 77);
}

TEST_F(Documents, SheetNamesNeverLeaveTheWorkFolder) {
  std::vector<std::string> l = Lines(Fixture("three_sheets.kv2"));
  // Sheet names "../x", "A" and "A"; the active one is the second.
  const auto first = std::find(l.begin(), l.end(), "Sheet1");
  *first = "../x";
  auto second = std::find(l.begin(), l.end(), sjis::FromUtf8("平面図"));
  *second = "A";
  *std::find(l.begin(), l.end(), "Sheet3") = "A";
  testenv::WriteBytes(scratch + "/names.kv2", Join(l));
  Open(scratch + "/names.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(sheets::Doc(1).SheetTabs, (std::vector<std::string>{"../x", "A", "A(2)"}));
  EXPECT_EQ(WorkFiles(1), (QStringList{"A(2).kvt", "A.kvt", "___x.kvt"}));
  EXPECT_FALSE(QFile::exists(scratch + "/x.kvt"));
  EXPECT_FALSE(QFile::exists(QFileInfo(files::WorkFolder(1)).path() + "/x.kvt"));
  // The renamed sheet's file starts with its new name.
  EXPECT_EQ(Lines(testenv::ReadBytes(files::WorkFolder(1) + "/A(2).kvt"))[0], "A(2)");
}

TEST_F(Documents, ADamagedContainerOpensNothing) {
  const std::vector<std::string> lines = Lines(Fixture("three_sheets.kv2"));
  // Cut before its last sheet has begun (line 342 names it).
  for (size_t n = 0; n < 342; n += (n < 30 ? 1 : 7)) {
    testenv::WriteBytes(scratch + "/cut.kv2", Join({lines.begin(), lines.begin() + static_cast<long>(n)}));
    messages.clear();
    Open(scratch + "/cut.kv2");
    EXPECT_FALSE(sheets::Doc(1).FileOpen) << "cut after line " << n;
    EXPECT_FALSE(messages.empty()) << n;
    EXPECT_TRUE(WorkFiles(1).isEmpty()) << n;
  }
  // A count that is not a number.
  std::vector<std::string> l = lines;
  l[19] = "three";
  testenv::WriteBytes(scratch + "/bad.kv2", Join(l));
  Open(scratch + "/bad.kv2");
  EXPECT_FALSE(sheets::Doc(1).FileOpen);
}

// A file cut short inside its last sheet opens: the split ends at the end
// of the file, the intact sheets are all there, and the user is told.
TEST_F(Documents, ALastSheetWithoutItsEndLineStillOpens) {
  const std::vector<std::string> lines = Lines(Fixture("three_sheets.kv2"));
  ASSERT_EQ(lines.back(), "EOF");
  for (size_t n : {lines.size() - 1, size_t{400}, size_t{343}}) {
    testenv::WriteBytes(scratch + "/cut.kv2", Join({lines.begin(), lines.begin() + static_cast<long>(n)}));
    messages.clear();
    Open(scratch + "/cut.kv2");
    ASSERT_TRUE(sheets::Doc(1).FileOpen) << "cut after line " << n;
    EXPECT_EQ(messages.size(), 1u) << n;
    EXPECT_EQ(sheets::Doc(1).SheetCount, 3) << n;
    EXPECT_EQ(FreeDataStore.At(1, 1).X2, 5000) << n;  // the active sheet, intact
    const std::vector<std::string> third = Lines(testenv::ReadBytes(files::WorkFolder(1) + "/Sheet3.kvt"));
    EXPECT_EQ(third, std::vector<std::string>(lines.begin() + 341, lines.begin() + static_cast<long>(n))) << n;
    app::CloseDocument(1);
  }
}

// A sheet with more elements than the store holds opens with what fits and
// says so, as an old drawing does: the rest would be gone at the next save.
TEST_F(Documents, ASheetBeyondTheElementCapacityOpensWithTheLimitMessage) {
  struct Case {
    const char* fixture;
    int drawEnd;  // which "DrawEnd": the active sheet's
  };
  for (const Case& c : {Case{"three_sheets.kv2", 2}, Case{"old251.kv2", 1}}) {
    SCOPED_TRACE(c.fixture);
    std::vector<std::string> lines = Lines(Fixture(c.fixture));
    auto end = lines.begin() - 1;
    for (int k = 0; k < c.drawEnd; ++k) end = std::find(end + 1, lines.end(), "DrawEnd");
    ASSERT_NE(end, lines.end());
    lines.insert(end, 5, "2 100 100 900 900 0 0 0 0 0 0 0 1 4 0");
    testenv::WriteBytes(scratch + "/big.kv2", Join(lines));
    messages.clear();
    const int capacity = FreeDataStore.MaxFreeData;
    FreeDataStore.MaxFreeData = 5;  // room for elements 1 .. 3
    Open(scratch + "/big.kv2");
    FreeDataStore.MaxFreeData = capacity;
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    EXPECT_EQ(FreeDataStore.ElementCount[1], 4);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("読み込みDATAの数がFREE DATAの最大設定数より多いため\r\n全て読み込めません。環境設定でFREE "
                             "DATAの最大設定数\r\nを増やし、再起動して読み直して下さい。"));
    app::CloseDocument(1);
  }
}

// Cut after every line: before the last sheet's name line the file is
// refused and nothing stays open; inside the last sheet it opens with what
// it holds, unmodified, and says where it ends; whole, it opens silently.
TEST_F(Documents, EveryCutOfAContainerOpensOrRefusesAndSaysWhereItEnds) {
  const std::vector<std::string> lines = Lines(Fixture("three_sheets.kv2"));
  constexpr size_t kLastName = 341;
  ASSERT_EQ(lines[kLastName], "Sheet3");
  const QString cutPath = scratch + "/cut.kv2";
  for (size_t n = 0; n <= lines.size(); ++n) {
    testenv::WriteBytes(cutPath, Join({lines.begin(), lines.begin() + static_cast<long>(n)}));
    messages.clear();
    Open(cutPath);
    const bool opens = n > kLastName;
    ASSERT_EQ(sheets::Doc(1).FileOpen, opens) << "cut after line " << n;
    if (!opens) {
      EXPECT_EQ(messages.size(), 1u) << n;
      continue;
    }
    EXPECT_FALSE(sheets::Doc(1).Modified) << n;
    EXPECT_EQ(sheets::Doc(1).SheetCount, 3) << n;
    if (n == lines.size()) {
      EXPECT_TRUE(messages.empty()) << n;
    } else {
      ASSERT_EQ(messages.size(), 1u) << n;
      EXPECT_EQ(messages[0].text, cutPath + QStringLiteral(" はシート 3（Sheet3）の途中で終わっています。\r\n"
                                                           "読み込めたところまでを表示します。")) << n;
    }
    app::CloseDocument(1);
  }
}

// The Open dialog offers only the drawing types, yet a name typed of
// another type (a DWG with no converter installed, a JWW) is still taken:
// the Open button is enabled for it, as Return takes it.
TEST_F(Documents, TheOpenDialogTakesATypedNameOfAnotherType) {
  for (const char* name : {"plan.DwG", "plan.jww", "plan.kv2"}) testenv::WriteBytes(scratch + "/" + name, "x\r\n");
  files::FileDialogRequest req;
  req.title = QString::fromUtf8("ファイルを開く");
  req.folder = scratch;
  req.filter = QStringLiteral("KORVAL2(*.kv2)|*.KV2");
  QFileDialog dlg;
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  files::PrepareFileDialog(dlg, req);
  dlg.show();
  // The listing of the folder is read in the background; what it hides
  // decides the button.
  auto* model = dlg.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  for (int k = 0; k < 200 && model->rowCount(model->index(scratch)) == 0; ++k) QTest::qWait(10);
  auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* box = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(box, nullptr);
  QPushButton* open = box->button(QDialogButtonBox::Open);
  ASSERT_NE(open, nullptr);
  struct Case {
    const char* typed;
    bool enabled;
  };
  const Case cases[] = {{"plan.kv2", true}, {"plan.DwG", true}, {"plan.jww", true}, {"absent.dwg", false}};
  for (const Case& c : cases) {
    edit->clear();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    QCoreApplication::processEvents();
    EXPECT_EQ(open->isEnabled(), c.enabled) << c.typed;
  }
  // A click on the enabled button takes the typed file.
  edit->clear();
  QTest::keyClicks(edit, QStringLiteral("plan.DwG"));
  QCoreApplication::processEvents();
  QTest::mouseClick(open, Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  ASSERT_EQ(dlg.selectedFiles().size(), 1);
  EXPECT_EQ(QFileInfo(dlg.selectedFiles().front()).fileName(), QStringLiteral("plan.DwG"));
}

TEST_F(Documents, OpenRefusesWhatItCannotTake) {
  Open(scratch + "/missing.kv2");
  EXPECT_TRUE(Said("missing.kv2が見つかりません"));
  EXPECT_FALSE(sheets::Doc(1).FileOpen);

  testenv::WriteBytes(scratch + "/text.kv2", "hello\r\n");
  Open(scratch + "/text.kv2");
  EXPECT_TRUE(Said("KORVAL2のファイルではありません。"));
  EXPECT_FALSE(sheets::Doc(1).FileOpen);

  testenv::WriteBytes(scratch + "/newer.kv2", "KORVAL3.1 FILE\r\nVersionNo\r\n310\r\n");
  Open(scratch + "/newer.kv2");
  EXPECT_TRUE(Said("上位のバージョンで保存したファイル"));
  EXPECT_FALSE(sheets::Doc(1).FileOpen);

  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  Open(path);
  EXPECT_TRUE(Said("planはすでに開かれています。"));
  EXPECT_FALSE(sheets::Doc(2).FileOpen);

  // Foreign drawings go to their readers whatever their letter case: a
  // file that is not there is named, and no window opens.
  for (const char* ext : {"Dxf", "jww"}) {
    messages.clear();
    Open(scratch + "/absent." + ext);
    ASSERT_EQ(messages.size(), 1u) << ext;
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("が見つかりません"))) << ext;
    EXPECT_FALSE(sheets::Doc(2).FileOpen) << ext;
  }
}

TEST_F(Documents, ContainerHeadsOfEarlierVersionsAreContainers) {
  std::vector<std::string> l = Lines(Fixture("three_sheets.kv2"));
  l[0] = "KORVAL2.8 FILE";
  testenv::WriteBytes(scratch + "/v28.kv2", Join(l));
  Open(scratch + "/v28.kv2");
  EXPECT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(sheets::Doc(1).SheetCount, 3);
}

// The bytes of an old drawing with the box of its paragraph text (element
// `element`, written as `line`) as opening measured it.
std::string Remeasured(std::string file, const std::string& line, int element) {
  const freedata::FreeDataElement& e = FreeDataStore.At(1, element);
  EXPECT_EQ(e.Kind, 51);
  EXPECT_LT(e.X2, 9000);  // the fixture's box is wider than its text
  const std::string measured = "51 " + std::to_string(e.X1) + " " + std::to_string(e.Y1) + " " +
                               std::to_string(e.X2) + " " + std::to_string(e.Y2) + " ";
  const size_t at = file.find(line);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) file.replace(at, line.size(), measured);
  return file;
}

TEST_F(Documents, OldDrawingOf260KeepsTablesHeaderAndImages) {
  const QString path = CopyFixture("old260.kv2", "old260.kv2");
  Open(path);
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  ASSERT_TRUE(d.FileOpen);
  EXPECT_EQ(files::Files.FileVersion, 260);
  EXPECT_EQ(d.SheetTabs, (std::vector<std::string>{"Sheet1"}));
  EXPECT_EQ(d.SheetCount, 1);
  EXPECT_TRUE(QFile::exists(files::WorkFolder(1) + "/Sheet1.kvt"));
  EXPECT_EQ(sheets::View(1).ZoomDivisor, 30);
  EXPECT_EQ(d.HeaderFooter.Text[0], "Header");
  const int t = FreeDataStore.At(1, 3).Param2;
  ASSERT_TRUE(tables::TableModel.Valid(t));
  EXPECT_EQ(tables::TableModel.At(t).Cell(1, 0).CellText, "x,y");
  EXPECT_EQ(d.ImageCount, 1);
  EXPECT_EQ(testenv::ReadBytes(sjis::ToUnicode(d.ImageName[0])), Fixture("picture.bmp"));
  EXPECT_TRUE(sjis::ToUnicode(d.ImageName[0]).startsWith(files::WorkFolder(1)));
  // 9944 is current; the 2.60 conversions leave it.
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 0, 2).Part, 9944);

  // Save As the 2.60 layout gives the file back, the paragraph text's box
  // measured from its text on opening; Save keeps that layout.
  const std::string back = Remeasured(Fixture("old260.kv2"), "51 5000 5000 9000 6000 ", 2);
  plat::MakeFolder(scratch + "/out");
  choices.push_back({scratch + "/out/old260", 2});
  files::SaveDocumentAs();
  EXPECT_EQ(testenv::ReadBytes(scratch + "/out/old260.kv2"), back);
  EXPECT_EQ(files::Files.SaveFormatState[1], files::kFormat260);
  files::SaveDocument();
  EXPECT_EQ(testenv::ReadBytes(scratch + "/out/old260.kv2"), back);

  // Another document keeps its own layout.
  Open(CopyFixture("three_sheets.kv2", "plan.kv2"));
  ASSERT_TRUE(sheets::Doc(2).FileOpen);
  sheets::Surfaces.CurrentSurface = 2;
  files::SaveDocument();
  EXPECT_EQ(Lines(testenv::ReadBytes(scratch + "/plan.kv2"))[0], "KORVAL3.0 FILE");
}

TEST_F(Documents, OldDrawingOf251ReadsColoursAndLayersAndWritesBack) {
  Open(CopyFixture("old251.kv2", "old251.kv2"));
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  ASSERT_TRUE(d.FileOpen);
  EXPECT_EQ(files::Files.FileVersion, 25);
  EXPECT_EQ(FreeDataStore.At(1, 1).Color, 0x0000FF);  // basic colour 2, red
  EXPECT_EQ(FreeDataStore.At(1, 1).Layer, 5);
  EXPECT_EQ(FreeDataStore.At(1, 2).Color, 45);       // a character keeps its word
  EXPECT_EQ(freedata::TextTable.At(1, 1), "hello");
  EXPECT_EQ(d.MainLineColor, 0x0000FF);
  EXPECT_EQ(d.SubLineColor, -0x008000);
  EXPECT_EQ(d.BlockTextColor, 0xFF0000);
  EXPECT_EQ(app::Live.MainLineWidth, 5);
  EXPECT_EQ(app::Live.SubLineWidth, 3);
  EXPECT_EQ(d.LayerVisible[15], 1);
  EXPECT_EQ(d.LayerVisible[16], 0);
  EXPECT_EQ(d.LayerName[1], sjis::FromUtf8("幹線"));
  EXPECT_EQ(FreeDataStore.At(1, 0).X1, 10);
  EXPECT_EQ(d.Memo, "old memo\r\n");
  // Part number 12 of a 2.5 drawing: below 260 nothing moves it, below 297 neither.
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 5, 0).Part, 12);

  plat::MakeFolder(scratch + "/out");
  choices.push_back({scratch + "/out/old251.kv2", 3});
  files::SaveDocumentAs();
  EXPECT_EQ(testenv::ReadBytes(scratch + "/out/old251.kv2"), Remeasured(Fixture("old251.kv2"), "51 5000 5000 9000 6000 ", 3));
  // The model keeps its colours.
  EXPECT_EQ(FreeDataStore.At(1, 1).Color, 0x0000FF);
}

// The single-file drawings counted text sizes in hundreds: opening one
// brings them up to date. A drawing of this program keeps a text of size 1
// (word 70) as it was typed, through saving and opening again.
TEST_F(Documents, OldTextSizesAreBroughtUpToDateAndSizeOneStaysSizeOne) {
  std::string old = Fixture("old251.kv2");
  const std::string text = "51 5000 5000 9000 6000 1 0 500 ";
  ASSERT_NE(old.find(text), std::string::npos);
  old.replace(old.find(text), text.size(), "51 5000 5000 9000 6000 1 0 13 ");
  const QString oldPath = scratch + "/old13.kv2";
  testenv::WriteBytes(oldPath, old);
  Open(oldPath);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  auto textWord = [](int s) {
    for (int i = 1; i < FreeDataStore.ElementCount[static_cast<size_t>(s)]; ++i)
      if (FreeDataStore.At(s, i).Kind == 51) return FreeDataStore.At(s, i).Param3;
    return -1;
  };
  EXPECT_EQ(textWord(1), 1300);
  app::CloseDocument(1);

  const QString path = CopyFixture("three_sheets.kv2", "small.kv2");
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  const int i = FreeDataStore.ElementCount[1];
  freedata::FreeDataElement& e = FreeDataStore.At(1, i);
  e = freedata::BlankElement();
  e.Kind = 51;
  e.X1 = e.Y1 = 1000;
  e.X2 = e.Y2 = 1100;
  e.Param1 = 7;
  e.Param2 = 96;
  e.Param3 = 70;
  e.Layer = 1;
  FreeDataStore.ElementCount[1] = i + 1;
  freedata::TextTable.At(7, 1) = "a";
  freedata::TextTable.Used(7, 1) = 1;
  sheets::Doc(1).Modified = true;
  files::SaveDocument();
  app::CloseDocument(1);
  ASSERT_FALSE(sheets::Doc(1).FileOpen);
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(textWord(1), 70);
}

// Text sizes follow the generation of the drawing. A drawing of an older
// version counted them in hundreds, on every sheet, also one first shown
// after a rename; one of this version holds them as typed. A size-1 text
// typed into either stays size 1 through tab switches, saving and opening.
TEST_F(Documents, TextSizesFollowTheGenerationOfTheDrawing) {
  // Three sheets as this program writes them: every sheet shown and stored.
  const QString clean = CopyFixture("three_sheets.kv2", "clean.kv2");
  Open(clean);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  for (int k : {0, 2, 1}) ASSERT_TRUE(sheets::SwitchSheet(1, k));
  sheets::Doc(1).Modified = true;
  files::SaveDocument();
  app::CloseDocument(1);
  // A size-13 text on each sheet.
  std::vector<std::string> lines;
  for (const std::string& l : Lines(testenv::ReadBytes(clean))) {
    if (l == "DrawEnd") lines.push_back("51 1000 1000 3000 2000 7 96 13 0 0 0 0 1 4 0");
    if (l == "TextEnd") {
      lines.push_back("7");
      lines.push_back("A");
      lines.push_back("<ete>");
    }
    lines.push_back(l);
  }
  auto sizes = [](int s) {
    std::vector<int> out;
    for (int i = 1; i < FreeDataStore.ElementCount[static_cast<size_t>(s)]; ++i)
      if (FreeDataStore.At(s, i).Kind == 51) out.push_back(FreeDataStore.At(s, i).Param3);
    return out;
  };
  auto typeSizeOne = [] {
    const int i = FreeDataStore.ElementCount[1];
    FreeDataStore.At(1, i) = FreeDataStore.At(1, i - 1);
    FreeDataStore.At(1, i).Param3 = 70;
    FreeDataStore.ElementCount[1] = i + 1;
    sheets::Doc(1).Modified = true;
  };
  for (const char* version : {"295", "285", "300"}) {
    SCOPED_TRACE(version);
    const int thirteen = std::string(version) == "300" ? 13 : 1300;
    lines[2] = version;
    const QString path = scratch + "/gen" + version + ".kv2";
    testenv::WriteBytes(path, Join(lines));
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    const int active = sheets::Doc(1).SheetTabIndex, other = (active + 1) % 3, third = (active + 2) % 3;
    EXPECT_EQ(sizes(1), std::vector<int>{thirteen});
    typeSizeOne();
    ASSERT_TRUE(sheets::SwitchSheet(1, other));
    EXPECT_EQ(sizes(1), std::vector<int>{thirteen});
    ASSERT_EQ(sheets::RenameSheetTo(1, third, QStringLiteral("renamed")), sheets::RenameResult::Renamed);
    ASSERT_TRUE(sheets::SwitchSheet(1, third));
    EXPECT_EQ(sizes(1), std::vector<int>{thirteen});
    ASSERT_TRUE(sheets::SwitchSheet(1, active));
    EXPECT_EQ(sizes(1), (std::vector<int>{thirteen, 70}));
    files::SaveDocument();
    app::CloseDocument(1);
    Open(path);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    EXPECT_EQ(sizes(1), (std::vector<int>{thirteen, 70}));
    ASSERT_TRUE(sheets::SwitchSheet(1, third));
    EXPECT_EQ(sizes(1), std::vector<int>{thirteen});
    app::CloseDocument(1);
  }
}

TEST_F(Documents, PartNumbersOfOldVersions) {
  struct Case {
    int version, part, expected;
  };
  const std::vector<Case> cases = {
      {22, 100, 9500}, {20, 1300, 1940}, {20, 812, 965}, {24, 1150, 1550}, {24, 3364, 3588},
      {260, 2500, 9500}, {260, 10001, 0}, {273, 1150, 1150}, {22, 2401, 3201}, {22, 2330, 90},
      {22, 1505, 865}, {22, 1441, 8},    {21, 1, 9401},      {22, 6401, 5601}, {23, 6401, 6401},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::ConvertedPartNumber(c.part, c.version), c.expected) << c.version << " " << c.part;
    block::BlockGrid().Cell(2, 3, 7, 9).Part = static_cast<uint16_t>(c.part);
    files::ConvertPartsForVersion(2, c.version);
    EXPECT_EQ(block::BlockGrid().Cell(2, 3, 7, 9).Part, c.expected);
  }
}

// Drawings before version 24 kept parts in block level 4; opening turns
// them into Free Mode elements at the cell's place and empties the cell.
// From version 24 on, level 4 holds the cell overrides and stays as read.
TEST_F(Documents, Level4PartsOfDrawingsBefore24BecomeElements) {
  auto variant = [&](const char* head, const QString& name) {
    std::vector<std::string> l = Lines(Fixture("old251.kv2"));
    l[0] = head;
    // Level 4 of the part numbers: part 641 in column 2 of row 1, and in
    // column 4 part 9990, which has no drawing, turned (code 3) and
    // shifted (code 5). Level 4 is the last of each array's five levels.
    ASSERT_EQ(l[6], "%113");
    ASSERT_EQ(l[11], "%113");
    ASSERT_EQ(l[16], "%113");
    l[16] = "%1";
    l.insert(l.begin() + 17, {"@  40005", "%111"});
    l[11] = "%1";
    l.insert(l.begin() + 12, {"@  40003", "%111"});
    l[6] = "%1";
    l.insert(l.begin() + 7, {"@  20641@  19990", "%111"});
    testenv::WriteBytes(scratch + "/" + name, Join(l));
    Open(scratch + "/" + name);
  };
  variant("KORVAL2.3 FILE", "v23.kv2");
  variant("KORVAL2.4 FILE", "v24.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  ASSERT_TRUE(sheets::Doc(2).FileOpen);

  EXPECT_EQ(block::BlockGrid().Cell(1, 4, 2, 1).Part, 0);
  // A part without a drawing leaves the cell empty too: its codes would
  // otherwise read as the cell's width and colour overrides.
  const block::BlockCell& unknown = block::BlockGrid().Cell(1, 4, 4, 1);
  EXPECT_EQ(std::tuple(unknown.Part, unknown.OrientationCode, unknown.OffsetCode), std::tuple(0, 0, 0));
  const int count = FreeDataStore.ElementCount[1];
  EXPECT_GT(count, FreeDataStore.ElementCount[2]);
  // The new elements lie in block (2, 1): 2400 .. 3600 across, 1200 .. 2400 down.
  for (int i = FreeDataStore.ElementCount[2]; i < count; ++i) {
    const freedata::FreeDataElement& e = FreeDataStore.At(1, i);
    EXPECT_GE(std::min(e.X1, e.X2), 2400 - 1) << i;
    EXPECT_LE(std::max(e.X1, e.X2), 3600 + 1) << i;
    EXPECT_GE(e.Y1, 1200 - 1) << i;
    EXPECT_LE(e.Y1, 2400 + 1) << i;
  }
  EXPECT_EQ(block::BlockGrid().Cell(2, 4, 2, 1).Part, 641);
  const block::BlockCell& kept = block::BlockGrid().Cell(2, 4, 4, 1);
  EXPECT_EQ(std::tuple(kept.Part, kept.OrientationCode, kept.OffsetCode), std::tuple(9990, 3, 5));
  // The exploded drawing counts as unchanged and saves like any other.
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

// New and Open select the default text font (code 96, smallest, normal)
// on the surface's canvas before anything is read into it.
TEST_F(Documents, NewAndOpenSelectTheDefaultFont) {
  std::vector<int> resets;  // surfaces asked for the one-unit code-96 box
  parts::Hook.DrawTextElement = [&](int target, int sizeMode, int x, int y, int w, int h, int style, int angle,
                                  int fill, int fontCode, int32_t colour, int lead, int ch) {
    if (sizeMode == 1 && x == 0 && y == 0 && w == 1 && h == 1 && style == 0 && angle == 0 && fill == 0 &&
        fontCode == 96 && colour == 0 && lead == 0 && ch == 0)
      resets.push_back(target);
  };
  files::NewDocument();
  EXPECT_EQ(resets, std::vector<int>{1});
  Open(CopyFixture("three_sheets.kv2", "three.kv2"));
  ASSERT_TRUE(sheets::Doc(2).FileOpen);
  EXPECT_EQ(resets, (std::vector<int>{1, 2}));
  parts::Hook.DrawTextElement = nullptr;

  // Without the text painter the font is set on the canvas itself.
  gdi::ImageCanvas canvas(8, 8);
  gdi::Font used;
  used.face = "Other";
  used.height = 40;
  used.weight = 700;
  canvas.SetFont(used);
  parts::TargetCanvases.Sheet[3] = &canvas;
  files::ResetSurfaceFont(3);
  parts::TargetCanvases.Sheet[3] = nullptr;
  EXPECT_EQ(canvas.GetFont().face, text::FontNameFromCode(96));
  EXPECT_EQ(canvas.GetFont().height, 1);
  EXPECT_EQ(canvas.GetFont().weight, 400);
}

// A test that an assertion ends early leaves its hooks installed; the
// fixture puts back the ones it found, so that the next test's New does
// not call into the finished test's locals.
TEST(FilesFixture, HooksOfATestEndedEarlyAreGoneForTheNext) {
  struct OneTest : filestest::ModelTest {
    void TestBody() override {}
    void Run(const std::function<void()>& body) {
      SetUp();
      body();
      TearDown();
    }
  };
  const auto kept = parts::Hook.DrawTextElement;
  std::vector<std::string> calls;
  parts::Hook.DrawTextElement = [&calls](int, int, int, int, int, int, int, int, int, int, int32_t, int, int) {
    calls.push_back("installed before");
  };
  OneTest().Run([&calls] {
    parts::Hook.DrawTextElement = [&calls](int, int, int, int, int, int, int, int, int, int, int32_t, int, int) {
      calls.push_back("the ended test's");
    };
    // An assertion failing here returns before the hook is taken away.
  });
  OneTest().Run([] { files::NewDocument(); });
  EXPECT_EQ(calls, std::vector<std::string>{"installed before"});
  parts::Hook.DrawTextElement = kept;
}

// Reading a sheet with a printer installed shows the paper outline; undo
// and redo still work afterwards, and wait only while the print range is
// being set.
TEST_F(Documents, UndoWorksAfterASheetIsReadWithAPrinterPresent) {
  plat::PrinterDescription printer;
  printer.name = QStringLiteral("Office Laser");
  printer.dpiX = printer.dpiY = 300;
  printer.papers = plat::KnownPapers();
  plat::UseFakePrinter(printer);
  undo::AllocateUndoStore(100000);
  Open(CopyFixture("three_sheets.kv2", "printed.kv2"));
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(sheets::Doc(1).PrinterName, "Office Laser");
  EXPECT_TRUE(block::BlockMode.PrintRangeShown);
  EXPECT_EQ(app::Commands.PrintRangeEdit, 0);

  sheets::View(1).BlockPixels = 30;
  sheets::View(1).ScrollColumn = sheets::View(1).ScrollRow = 0;
  block::PartsBox.CurrentPart = 30;
  block::PlaceBlockPart(1, 5 * 30 + 3, 4 * 30 + 3, 0);
  const block::BlockCell& cell = block::BlockGrid().Cell(1, 0, 5, 4);
  ASSERT_EQ(cell.Part, 30);
  undo::UndoStep();
  EXPECT_EQ(cell.Part, 0);
  undo::RedoStep();
  EXPECT_EQ(cell.Part, 30);

  app::Commands.PrintRangeEdit = 1;
  undo::UndoStep();
  EXPECT_EQ(cell.Part, 30);
  app::Commands.PrintRangeEdit = 0;
  plat::UseFakePrinter({});
  undo::FreeUndoStore();
}

// New gives the document the settings' paper when the printer has it, and
// the orientation last chosen in the settings; otherwise the template's A4.
TEST_F(Documents, NewDocumentTakesTheChosenPaper) {
  struct Case {
    int kps, orientation;
    int paper, docOrientation;
  } cases[] = {{8, 0, 8, 1}, {8, 2, 8, 2}, {12345, 0, 9, 1}};
  for (const Case& c : cases) {
    app::Environment.KPS = c.kps;
    app::OrientationToApply = c.orientation;
    for (int s = 1; s <= 4; ++s) sheets::Doc(s).FileOpen = s != 2;
    sheets::Doc(2) = sheets::SurfaceDocument{};
    files::NewDocument();
    const sheets::SurfaceDocument& d = sheets::Doc(2);
    ASSERT_TRUE(d.FileOpen) << c.kps;
    EXPECT_EQ(d.PaperCode, c.paper) << c.kps;
    EXPECT_EQ(d.Orientation, c.docOrientation) << c.kps;
    int w = 0, h = 0;
    plat::PageSizeFor(c.paper, c.docOrientation, w, h);
    EXPECT_EQ(d.PageWidth, w) << c.kps;
    EXPECT_EQ(d.PageHeight, h) << c.kps;
  }
  app::OrientationToApply = 0;
}

TEST_F(Documents, NewDocumentTakesTheFirstFreeSurface) {
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(3).FileOpen = true;
  files::NewDocument();
  const sheets::SurfaceDocument& d = sheets::Doc(2);
  ASSERT_TRUE(d.FileOpen);
  EXPECT_EQ(d.FileName, "nonamed2");
  EXPECT_EQ(d.SheetTabs, (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3"}));
  ASSERT_EQ(WorkFiles(2), (QStringList{"Sheet1.kvt", "Sheet2.kvt", "Sheet3.kvt"}));
  for (const QString& f : WorkFiles(2)) {
    const std::vector<std::string> l = Lines(testenv::ReadBytes(files::WorkFolder(2) + "/" + f));
    EXPECT_EQ(l.size(), 151u);
    EXPECT_EQ(QString::fromStdString(l[0]) + ".kvt", f);
  }
  EXPECT_EQ(sheets::Surfaces.CurrentSurface, 2);

  // Saving an unnamed document asks for a name, with an empty proposal.
  choices.push_back({scratch + "/first", 1});
  files::SaveDocument();
  ASSERT_FALSE(requests.empty());
  EXPECT_TRUE(requests.back().fileName.isEmpty());
  EXPECT_EQ(d.FileName, Cp(scratch + "/first.kv2"));
  EXPECT_EQ(d.Title, "first");
  EXPECT_EQ(Lines(testenv::ReadBytes(scratch + "/first.kv2"))[19], "3");

  sheets::Doc(2).FileOpen = sheets::Doc(4).FileOpen = true;
  messages.clear();
  files::NewDocument();
  EXPECT_TRUE(Said("ＯＰＥＮできるファイルは４ファイルまでです。"));
}

TEST_F(Documents, SaveAsNamesAndTypes) {
  files::NewDocument();
  // A selected line: a metafile holds the selection.
  freedata::Store& st = freedata::FreeDataStore;
  const int s = sheets::Surfaces.CurrentSurface;
  freedata::FreeDataElement& line = st.At(s, st.ElementCount[static_cast<size_t>(s)]++);
  line = freedata::BlankElement();
  line.Kind = 2;
  line.X1 = 1000, line.Y1 = 1000, line.X2 = 5000, line.Y2 = 1000;
  line.State = 1;
  freeinput::Free.SelectedCount = 1;
  // A metafile is a picture of the selection: the drawing keeps its name,
  // its title and its modified flag.
  struct Case {
    QString chosen;
    int type;
    QString written, named;
  };
  const std::vector<Case> cases = {
      {"plan", 1, "plan.kv2", "plan.kv2"},         {"plan.wmf", 1, "plan.kv2", "plan.kv2"},
      {"plan.dxf", 1, "plan.dxf.kv2", "plan.dxf.kv2"}, {"plan.KV2", 1, "plan.KV2", "plan.KV2"},
      {"plan.kv2", 4, "plan.wmf", "plan.KV2"},     {"pic", 4, "pic.wmf", "plan.KV2"},
  };
  for (const Case& c : cases) {
    QFile::remove(scratch + "/" + c.written);
    sheets::Doc(1).Modified = true;
    choices.push_back({scratch + "/" + c.chosen, c.type});
    files::SaveDocumentAs();
    EXPECT_EQ(QFileInfo(sjis::ToUnicode(sheets::Doc(1).FileName)).fileName(), c.named) << c.chosen.toStdString();
    EXPECT_EQ(sjis::ToUnicode(sheets::Doc(1).Title), QFileInfo(c.named).completeBaseName()) << c.chosen.toStdString();
    EXPECT_EQ(sheets::Doc(1).Modified, c.type == 4) << c.chosen.toStdString();
    EXPECT_TRUE(QFile::exists(scratch + "/" + c.written)) << c.chosen.toStdString();
    if (c.type == 4) {
      EXPECT_EQ(testenv::ReadBytes(scratch + "/" + c.written).substr(0, 4), "\xD7\xCD\xC6\x9A");  // a placeable metafile
    }
  }
  // The metafile warning comes once per run.
  int warnings = 0;
  for (const auto& m : messages) warnings += m.text.startsWith("WMFファイルは");
  EXPECT_EQ(warnings, 1);

  // The next Save writes the drawing under its own name, asking first.
  ASSERT_TRUE(QFile::remove(scratch + "/plan.KV2"));
  messages.clear();
  files::SaveDocument();
  EXPECT_TRUE(Said("planファイルを更新します"));
  EXPECT_EQ(testenv::ReadBytes(scratch + "/plan.KV2").substr(0, 6), "KORVAL") << "a drawing, not a picture";
  EXPECT_FALSE(sheets::Doc(1).Modified);

  // An imported drawing's name is proposed without its extension.
  sheets::Doc(1).FileName = Cp(scratch + "/imported.dxf");
  files::SaveDocumentAs();  // cancelled
  EXPECT_EQ(requests.back().fileName, "imported");
  EXPECT_TRUE(app::App.SaveFailed);

  // The work folders of the program are refused.
  messages.clear();
  choices.push_back({scratch + "/korval2/pcgpm/x", 1});
  files::SaveDocumentAs();
  EXPECT_TRUE(Said("KORVAL2の作業用フォルダ"));
  EXPECT_FALSE(QFile::exists(scratch + "/korval2/pcgpm/x.kv2"));

  // Cancelling the overwrite question writes nothing and keeps the path.
  const std::string before = sheets::Doc(1).FileName;
  testenv::WriteBytes(scratch + "/exists.kv2", "old");
  answers = {plat::MbAnswer::Cancel};
  choices.push_back({scratch + "/exists.kv2", 1});
  files::SaveDocumentAs();
  EXPECT_EQ(testenv::ReadBytes(scratch + "/exists.kv2"), "old");
  EXPECT_EQ(sheets::Doc(1).FileName, before);
  EXPECT_FALSE(app::App.CloseAllowed);
}

// Closing a changed drawing and answering Save with a metafile writes the
// picture only: the drawing stays open and changed, never closed unsaved.
TEST_F(Documents, ClosingAfterOnlyAPictureWasWrittenKeepsTheDrawingOpen) {
  const QString path = CopyFixture("three_sheets.kv2", "plan.kv2");
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  for (int i = 0; i < FreeDataStore.ElementCount[1]; ++i) FreeDataStore.At(1, i).State = 1;
  freeinput::Free.SelectedCount = FreeDataStore.ElementCount[1];
  // Saved as a picture once; its next Save goes through Save As again.
  sheets::Doc(1).FileName = Cp(scratch + "/nonamed1");
  sheets::Doc(1).Modified = true;
  app::App.CloseAllowed = true;
  choices.push_back({scratch + "/pic.wmf", 4});
  app::QueryCloseDocument(1);
  EXPECT_TRUE(QFile::exists(scratch + "/pic.wmf"));
  EXPECT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_FALSE(app::App.CloseAllowed);
}

TEST_F(Documents, FileHistory) {
  auto& h = app::App.FileHistory;
  h.fill("");
  h[0] = app::kEmptyHistory;
  files::AddToFileHistory("/a");
  EXPECT_EQ(h[0], "/a");
  EXPECT_EQ(h[1], "");
  h = {"/A", "/B", "/C", "/4", "/5", "/6", "/7", "/8", "/9"};
  files::AddToFileHistory("/b");
  EXPECT_EQ(h[0], "/b");
  EXPECT_EQ(h[1], "/A");
  EXPECT_EQ(h[2], "/C");
  EXPECT_EQ(h[3], "/4");
  files::AddToFileHistory("/new");
  EXPECT_EQ(h[0], "/new");
  EXPECT_EQ(h[8], "/8");
}

// The drawing-file fuzz targets start from a drawing of some size made by
// this writer: the three-sheet fixture with lines, boxes, circles, arcs
// and polylines over its active sheet. KORVAL2_WRITE_FUZZ_SEEDS=1 writes it into the
// seed corpora (the readers' target takes a first byte choosing the
// container); otherwise the committed seed must open whole.
TEST_F(Documents, TheLargeFuzzSeedIsADrawingOfThisWriter) {
  const QString corpus = QStringLiteral(KORVAL_FIXTURES "/../../fuzz/corpus");
  Open(CopyFixture("three_sheets.kv2", "seed.kv2"));
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  auto add = [](int kind, int x1, int y1, int x2, int y2, std::array<int32_t, 4> p = {}, int style = 0, int color = 0) {
    freedata::FreeDataElement& e = FreeDataStore.At(1, FreeDataStore.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.Param1 = p[0], e.Param2 = p[1], e.Param3 = p[2], e.Param4 = p[3];
    e.LineStyle = style;
    e.Color = color;
    e.WidthIndex = 4;
  };
  for (int c = 0; c < 150; ++c) {
    const int x = 600 * (c % 15) + 1200, y = 600 * (c / 15) + 1200;
    add(2, x, y, x + 500, y + 300, {}, c % 5, c % 16);
    add(3, x, y, x + 400, y + 400, {}, 0, 2);
    add(10, x + 50, y + 50, x + 350, y + 350);
    add(15, x, y, x + 400, y + 400, {x + 400, y + 200, x + 200, y}, 1);
    for (int v = 1; v <= 3; ++v) add(7, x + 100 * v, y + 50 * (v % 2), 0, 0, {v, 3, 0, 0});
  }
  const int total = FreeDataStore.Count(1);
  QString error;
  ASSERT_TRUE(files::WriteKV2Container(1, scratch + "/seed.kv2", &error)) << error.toStdString();
  const std::string made = testenv::ReadBytes(scratch + "/seed.kv2");
  EXPECT_GT(made.size(), 20000u);
  app::CloseDocument(1);
  if (qEnvironmentVariableIntValue("KORVAL2_WRITE_FUZZ_SEEDS") == 1) {
    testenv::WriteBytes(corpus + "/open_document/large_three_sheets.kv2", made);
    testenv::WriteBytes(corpus + "/drawing_files/large_three_sheets.kv2", '\x02' + made);
  }
  const std::string seed = testenv::ReadBytes(corpus + "/open_document/large_three_sheets.kv2");
  EXPECT_EQ(testenv::ReadBytes(corpus + "/drawing_files/large_three_sheets.kv2"), '\x02' + seed);
  testenv::WriteBytes(scratch + "/committed.kv2", seed);
  messages.clear();
  Open(scratch + "/committed.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(sheets::Doc(1).SheetCount, 3);
  EXPECT_EQ(FreeDataStore.Count(1), total);
}

TEST_F(Documents, StoreModelAsSheet1) {
  FreeDataStore.At(2, 1) = freedata::BlankElement();
  FreeDataStore.At(2, 1).Kind = 2;
  FreeDataStore.At(2, 1).X2 = 10;
  FreeDataStore.ElementCount[2] = 2;
  ASSERT_TRUE(files::StoreModelAsSheet1(2));
  EXPECT_EQ(sheets::Doc(2).SheetTabs, (std::vector<std::string>{"Sheet1"}));
  EXPECT_EQ(sheets::Doc(2).SheetCount, 1);
  const std::vector<std::string> l = Lines(testenv::ReadBytes(files::WorkFolder(2) + "/Sheet1.kvt"));
  ASSERT_GT(l.size(), 40u);
  EXPECT_EQ(l[0], "Sheet1");
  EXPECT_EQ(l.back(), "EOF");
}

}  // namespace

namespace {

class OldImages : public Documents {
 protected:
  // A container of version 292 holding one sheet, the small sheet with its
  // line element replaced by `element`.
  static std::vector<std::string> ContainerBefore293(const std::string& element) {
    std::vector<std::string> sheet = Lines(Fixture("small_sheet.kvt"));
    const auto at = std::find(sheet.begin(), sheet.end(), "2 1000 2000 3000 4000 0 0 0 0 0 255 0 1 4 0");
    EXPECT_NE(at, sheet.end());
    if (at != sheet.end()) *at = element;
    std::vector<std::string> l = Lines(Fixture("three_sheets.kv2"));
    l.resize(22);
    l[2] = "292";
    l[19] = "1";
    l[20] = "0";
    l.insert(l.end(), sheet.begin(), sheet.end());
    return l;
  }
};

TEST_F(OldImages, ContainersBefore293CarryTheirImagesInlineAfterOpening) {
  // A container of version 292 with one sheet whose image 1 lies in the
  // folder beside the file.
  testenv::WriteBytes(scratch + "/older.kv2", Join(ContainerBefore293("99 1000 2000 3000 4000 0 0 0 1 0 0 0 1 4 0")));
  plat::MakeFolder(scratch + "/olderBMP");
  testenv::WriteBytes(scratch + "/olderBMP/Sheet1BMP01.BMP", Fixture("picture.bmp"));
  Open(scratch + "/older.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(testenv::ReadBytes(files::WorkFolder(1) + "/Sheet1BMP01.bmp"), Fixture("picture.bmp"));
  EXPECT_EQ(sheets::Doc(1).ImageUsed[1], 1);
  const std::vector<std::string> work = Lines(testenv::ReadBytes(files::WorkFolder(1) + "/Sheet1.kvt"));
  EXPECT_NE(std::find(work.begin(), work.end(), "BmpEnd"), work.end());
  EXPECT_NE(std::find(work.begin(), work.end(), "Sheet1BMP01.bmp"), work.end());
}

TEST_F(OldImages, AMissingPictureOfAnOldDrawingDeletesOnlyItsElement) {
  std::vector<std::string> l = Lines(Fixture("old251.kv2"));
  const auto text = std::find(l.begin(), l.end(), "51 5000 5000 9000 6000 1 0 500 0 0 0 0 1 0 0");
  l.insert(text, "99 1000 1000 2000 2000 0 0 0 7 0 0 0 1 4 0");
  testenv::WriteBytes(scratch + "/pic.kv2", Join(l));
  Open(scratch + "/pic.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(FreeDataStore.At(1, 3).Kind, 99);
  EXPECT_TRUE(FreeDataStore.At(1, 3).Deleted());
  EXPECT_EQ(FreeDataStore.At(1, 3).Param4, 0);
  EXPECT_EQ(FreeDataStore.At(1, 4).Kind, 51);
  EXPECT_EQ(sheets::Doc(1).ImageUsed[7], 0);
}

}  // namespace

namespace {

// A shape filled with a picture that cannot be found stays, drawn without
// its picture; only a picture element itself goes with its file.
TEST_F(OldImages, AFillWhosePictureIsMissingKeepsItsShape) {
  // A container before 293 and a 2.60 drawing, each with a rectangle
  // filled with picture 2, which neither carries nor has beside it.
  const std::vector<std::string> container = ContainerBefore293("3 1000 2000 3000 4000 0 0 16 2 0 0 0 1 4 0");
  std::vector<std::string> old260 = Lines(Fixture("old260.kv2"));
  const auto draw = std::find(old260.begin(), old260.end(), "DrawEnd");
  ASSERT_NE(draw, old260.end());
  old260.insert(draw, "3 1000 2000 3000 4000 0 0 16 2 0 0 0 1 4 0");
  for (const auto& [lines, name] : {std::pair{container, "older.kv2"}, std::pair{old260, "old260.kv2"}}) {
    SCOPED_TRACE(name);
    testenv::WriteBytes(scratch + "/" + name, Join(lines));
    Open(scratch + "/" + name);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    const int count = FreeDataStore.ElementCount[1];
    int found = 0;
    for (int i = 1; i < count; ++i) {
      const freedata::FreeDataElement& e = FreeDataStore.At(1, i);
      if (e.Kind != 3 || e.Param3 != 16) continue;
      ++found;
      EXPECT_FALSE(e.Deleted());
      EXPECT_EQ(e.Param4, 2);
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(sheets::Doc(1).ImageUsed[2], 0);
    EXPECT_TRUE(sheets::Doc(1).ImageName[2].empty());
    app::CloseDocument(1);
  }
}

}  // namespace
