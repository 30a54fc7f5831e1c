// The continuous-print merge window: listed drawings become the sheets of
// one new container.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QToolButton>

#include "model/environment.h"
#include "app/document_io.h"
#include "app/file_dialogs.h"
#include "files/file_state.h"
#include "app/merge_window.h"
#include "files/sheet_names.h"
#include "files_support.h"
#include "platform/sjis.h"
#include "platform/special_folders.h"
#include "model/surface_state.h"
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
