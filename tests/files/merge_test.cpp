// The continuous-print merge window: listed drawings become the sheets of
// one new container.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QAction>
#include <QToolButton>

#include "model/environment.h"
#include "app/document/document_io.h"
#include "app/document/file_dialogs.h"
#include "model/file_state.h"
#include "app/document/merge_window.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "files/sheet_names.h"
#include "files_support.h"
#include "platform/sjis.h"
#include "platform/special_folders.h"
#include "model/surface_state.h"
#include "sheets/sheet_tabs.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

namespace {

using filestest::Fixture;
using filestest::Lines;

class Merge : public filestest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    files::SetFileDialogResponder([this](const files::FileDialogRequest&) {
      files::FileDialogResult r;
      if (chosen.isEmpty()) return r;
      r.accepted = true;
      r.files = {chosen};
      return r;
    });
    form = std::make_unique<files::TConPrnForm>();
  }
  void TearDown() override {
    form.reset();
    files::SetFileDialogResponder({});
    ModelTest::TearDown();
  }
  QString Place(const QString& fixture, const QString& folder, const QString& name) {
    plat::MakeFolder(scratch + "/" + folder);
    return CopyFixture(fixture, folder + "/" + name);
  }
  // The sheet names of a container, in order.
  static std::vector<std::string> SheetNames(const std::vector<std::string>& l) {
    std::vector<std::string> names;
    size_t p = 22;
    while (p < l.size()) {
      names.push_back(l[p]);
      while (p < l.size() && l[p] != "EOF") ++p;
      ++p;
    }
    return names;
  }
  std::unique_ptr<files::TConPrnForm> form;
  QString chosen;
};

TEST_F(Merge, SheetsOfTheSameNameAreNumbered) {
  files::Files.JoinMode = 1;
  form->FormShow();
  form->AddDroppedFiles({Place("old251.kv2", "a", "plan.kv2"), Place("old251.kv2", "b", "plan.kv2"),
                         scratch + "/notes.txt"});
  EXPECT_EQ(form->ListBox1->count(), 2);
  EXPECT_TRUE(form->SpeedButton5->isEnabled());
  chosen = scratch + "/merged";
  answers = {plat::MbAnswer::No};  // do not open the merged file
  ASSERT_TRUE(form->MergeListedFiles());
  const std::vector<std::string> l = Lines(testenv::ReadBytes(scratch + "/merged.kv2"));
  ASSERT_GT(l.size(), 22u);
  EXPECT_EQ(l[0], "KORVAL2.8 FILE");
  EXPECT_EQ(l[2], "300");
  for (int k = 3; k < 19; ++k) EXPECT_EQ(l[static_cast<size_t>(k)], "sp");
  EXPECT_EQ(l[19], "2");
  EXPECT_EQ(l[20], "0");
  EXPECT_EQ(SheetNames(l), (std::vector<std::string>{"plan", "plan_1"}));
  // Surface 4 was scratch space and is empty again.
  EXPECT_FALSE(sheets::Doc(4).FileOpen);
  EXPECT_TRUE(QDir(files::WorkFolder(4)).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(files::Files.MergeLoadMode);
}

// The drawings read into the scratch window for the merge leave no copy
// commands enabled behind them: with no drawing open there is nothing to
// copy.
TEST_F(Merge, TheScratchReadsLeaveTheCopyCommandsOff) {
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::TForm1* f = app::Windows.Form1;
  ASSERT_NE(f, nullptr);
  for (QToolButton* b : {f->CopyOneToolButton, f->ContCopyToolButton}) b->setEnabled(false);
  for (QAction* a : {f->Fukusha1, f->ContinueCopy}) a->setEnabled(false);
  files::Files.JoinMode = 1;
  form->FormShow();
  form->AddDroppedFiles({Place("old251.kv2", "a", "plan.kv2"), Place("old260.kv2", "b", "plan.kv2")});
  chosen = scratch + "/merged";
  answers = {plat::MbAnswer::No};  // do not open the merged file
  ASSERT_TRUE(form->MergeListedFiles());
  for (int s = 1; s <= 4; ++s) EXPECT_FALSE(sheets::Doc(s).FileOpen) << s;
  EXPECT_FALSE(f->CopyOneToolButton->isEnabled());
  EXPECT_FALSE(f->ContCopyToolButton->isEnabled());
  EXPECT_FALSE(f->Fukusha1->isEnabled());
  EXPECT_FALSE(f->ContinueCopy->isEnabled());
}

TEST_F(Merge, AContainerAndAnOldDrawingMakeFourSheetsThatOpen) {
  files::Files.JoinMode = 1;
  form->FormShow();
  form->AddDroppedFiles({Place("three_sheets.kv2", "a", "three.kv2"), Place("old251.kv2", "b", "old.kv2")});
  chosen = scratch + "/all.kv2";
  app::Environment.BMPCM = 0;
  answers = {plat::MbAnswer::Yes};  // open it
  ASSERT_TRUE(form->MergeListedFiles());
  const std::vector<std::string> l = Lines(testenv::ReadBytes(scratch + "/all.kv2"));
  EXPECT_EQ(SheetNames(l), (std::vector<std::string>{"Sheet1", sjis::FromUtf8("平面図"), "Sheet3", "old"}));
  // The merged file opened in window 1, keeping the program's settings.
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(sheets::Doc(1).SheetCount, 4);
  EXPECT_EQ(app::Environment.BMPCM, 0);
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

// Two drawings whose one sheet "Plan" holds a picture: the merge numbers
// the second, and that sheet still shows its picture once the merged
// drawing is open and the sheet chosen.
TEST_F(Merge, ANumberedSheetKeepsItsPicture) {
  std::string container = "KORVAL3.0 FILE\r\nVersionNo\r\n300\r\nsp\r\n";
  for (int k = 0; k < 15; ++k) container += "sp\r\n";
  container += "1\r\n0\r\n--------------------\r\n" + Fixture("every_section.kvt");
  plat::MakeFolder(scratch + "/a");
  plat::MakeFolder(scratch + "/b");
  testenv::WriteBytes(scratch + "/a/x.kv2", container);
  testenv::WriteBytes(scratch + "/b/y.kv2", container);
  files::Files.JoinMode = 1;
  form->FormShow();
  form->AddDroppedFiles({scratch + "/a/x.kv2", scratch + "/b/y.kv2"});
  chosen = scratch + "/merged.kv2";
  answers = {plat::MbAnswer::Yes};  // open it
  ASSERT_TRUE(form->MergeListedFiles());
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  ASSERT_TRUE(d.FileOpen);
  ASSERT_EQ(d.SheetTabs, (std::vector<std::string>{"Plan", "Plan_1"}));
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  EXPECT_EQ(d.ImageCount, 1);
  EXPECT_EQ(testenv::ReadBytes(sjis::ToUnicode(d.ImageName[0])), Fixture("picture.bmp"));
}

// Dragging an entry within the list: it takes the place of the entry it
// is dropped on (the entries between move up or down by one); dropped
// below the last entry it stays where it was.
TEST_F(Merge, ADraggedEntryTakesThePlaceOfTheEntryUnderTheDrop) {
  files::Files.JoinMode = 1;
  form->show();
  form->AddDroppedFiles({"A.kv2", "B.kv2", "C.kv2", "D.kv2"});
  QListWidget* list = form->ListBox1;
  auto drop = [&](int from, QPoint at) {
    list->setCurrentRow(from);
    QMimeData* data = list->model()->mimeData({list->model()->index(from, 0)});
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent e(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &e);
    delete data;
    QApplication::processEvents();
    QStringList shown;
    for (int k = 0; k < list->count(); ++k) shown << list->item(k)->text();
    return shown.join(' ').toStdString();
  };
  auto centre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
  auto upper = [&](int row) { return list->visualItemRect(list->item(row)).topLeft() + QPoint(5, 1); };
  EXPECT_EQ(drop(0, centre(2)), "B.kv2 C.kv2 A.kv2 D.kv2");
  EXPECT_EQ(drop(2, upper(0)), "A.kv2 B.kv2 C.kv2 D.kv2");
  EXPECT_EQ(drop(3, upper(1)), "A.kv2 D.kv2 B.kv2 C.kv2");
  const QPoint below = list->visualItemRect(list->item(3)).bottomLeft() + QPoint(5, 20);
  ASSERT_LT(below.y(), list->viewport()->height());
  EXPECT_EQ(drop(0, below), "A.kv2 D.kv2 B.kv2 C.kv2");
  EXPECT_EQ(list->count(), 4);

  // A drawing dragged from the desktop onto the list is added at the end.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(scratch + "/E.kv2")});
  const QPoint at = centre(1);
  QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &enter);
  QDropEvent e(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &e);
  ASSERT_EQ(list->count(), 5);
  EXPECT_EQ(list->item(4)->text(), scratch + "/E.kv2");
}

// A listed file that would not open ends the merge, whatever is wrong with
// it: the user is told which file and why, as opening it would, nothing is
// written (an existing drawing of that name stays as it was) and the window
// stays for another try.
TEST_F(Merge, AListedFileThatCannotBeReadEndsTheMerge) {
  files::Files.JoinMode = 1;
  form->show();
  const QString good = Place("old251.kv2", "a", "plan.kv2");
  std::vector<std::string> damaged = Lines(Fixture("old251.kv2"));
  damaged[1] = "@  5x012";  // a grid value that is not a number
  testenv::WriteBytes(scratch + "/damaged.kv2", filestest::Join(damaged));
  testenv::WriteBytes(scratch + "/empty.kv2", "");
  testenv::WriteBytes(scratch + "/notes.kv2", "just some notes\r\n");
  std::string noise(1 << 20, '\0');
  uint32_t x = 12345;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  testenv::WriteBytes(scratch + "/noise.kv2", noise);
  std::vector<std::string> container = Lines(Fixture("three_sheets.kv2"));
  container[19] = "0";
  testenv::WriteBytes(scratch + "/nosheets.kv2", filestest::Join(container));
  container = Lines(Fixture("three_sheets.kv2"));
  const auto pens = std::find(container.rbegin(), container.rend(), "PenWidthEnd");
  *(pens + 1) = "6 x";  // the last sheet's pen line is no number
  testenv::WriteBytes(scratch + "/brokensheet.kv2", filestest::Join(container));
  const QString merged = scratch + "/merged.kv2";
  const std::string before = Fixture("three_sheets.kv2");
  for (const char* name : {"missing", "damaged", "empty", "notes", "noise", "nosheets", "brokensheet"}) {
    const QString bad = scratch + "/" + name + ".kv2";
    SCOPED_TRACE(bad.toStdString());
    testenv::WriteBytes(merged, before);  // a good drawing the merge would replace
    messages.clear();
    form->ListBox1->clear();
    form->AddDroppedFiles({good, bad, good});
    chosen = merged;
    answers = {plat::MbAnswer::Ok};  // replace the existing file
    EXPECT_FALSE(form->MergeListedFiles());
    EXPECT_EQ(testenv::ReadBytes(merged), before);
    ASSERT_EQ(messages.size(), 2u);  // the overwrite question, then the refusal
    EXPECT_TRUE(messages[1].text.contains(QFileInfo(bad).fileName())) << messages[1].text.toStdString();
    EXPECT_FALSE(messages[1].text.contains(QStringLiteral("成功"))) << messages[1].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(sheets::Doc(4).FileOpen);
    EXPECT_TRUE(QDir(files::WorkFolder(4)).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(files::Files.MergeLoadMode);
  }
}

TEST_F(Merge, OldSettingsFileCancelAndRefusal) {
  files::Files.JoinMode = 0;
  form->FormShow();
  EXPECT_GT(form->ListBox1->count(), 10);  // the notice
  EXPECT_FALSE(form->SpeedButton5->isEnabled());
  testenv::WriteBytes(scratch + "/list.kvc", "C:\\a.kv2\r\nb.kv2\nc.kv2\rd.kv2");
  chosen = scratch + "/list.kvc";
  form->LoadKvcFile();
  ASSERT_EQ(form->ListBox1->count(), 4);
  EXPECT_EQ(form->ListBox1->item(3)->text(), "d.kv2");
  EXPECT_TRUE(form->SpeedButton5->isEnabled());

  // Cancelling the save dialog writes nothing.
  chosen.clear();
  EXPECT_FALSE(form->MergeListedFiles());
  EXPECT_TRUE(QDir(files::WorkFolder(4)).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(files::Files.MergeLoadMode);

  // With a document open the menu entries refuse.
  sheets::Doc(2).FileOpen = true;
  files::OpenMergeWindow(1);
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.back().text.startsWith("開かれているファイルを一旦全て閉じて"));
  EXPECT_FALSE(files::Files.MergeWindowOpen);
}

// The window's tool bar in both modes: picture buttons with their hints,
// no letters, and the closing button's caption; what the screen shows of
// each picture button differs from an empty button and from the others.
TEST_F(Merge, ToolBarShowsPicturesWithTheirHints) {
  struct Tool {
    QToolButton* files::TConPrnForm::*button;
    const char* hint;
    bool joinMode;  // shown in join mode too
  };
  const Tool tools[] = {
      {&files::TConPrnForm::SpeedButton4, "統合するファイルを選択して追加する\n\rCtrl,Shiftで複数選択可", true},
      {&files::TConPrnForm::SpeedButton8, "シェルを開いてドラッグ＆ドロップして追加する", true},
      {&files::TConPrnForm::SpeedButton3, "旧バージョンの連続印刷設定ファイルを開く", false},
      {&files::TConPrnForm::SpeedButton5, "統合ファイルに名前を付けて保存", true},
  };
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    files::Files.JoinMode = mode;
    form->show();
    auto* empty = new QToolButton(form->SpeedButton1->parentWidget());
    empty->setGeometry(300, 1, 25, 25);
    empty->show();
    const QImage blank = screentest::Shown(empty);
    std::vector<QImage> faces;
    for (const Tool& t : tools) {
      QToolButton* b = (*form).*(t.button);
      EXPECT_EQ(b->isVisible(), mode == 0 || t.joinMode) << t.hint;
      if (!b->isVisible()) continue;
      EXPECT_TRUE(b->text().isEmpty()) << t.hint;
      EXPECT_EQ(b->toolTip(), QString::fromUtf8(t.hint));
      const QImage face = screentest::Shown(b);
      EXPECT_GT(screentest::ChangedPixels(blank, face), 20) << t.hint;
      for (const QImage& other : faces) EXPECT_GT(screentest::ChangedPixels(other, face), 20) << t.hint;
      faces.push_back(face);
    }
    EXPECT_EQ(form->SpeedButton1->text(), QStringLiteral("Cancel"));
    delete empty;
    form->hide();
  }
}

}  // namespace
