// The DXF commands of the main window driven as a user does: the tool
// button with the save dialog answered, the file-utility menu with the
// real folder chooser, the files read back by ezdxf.
#include "app/dxf_export.h"
#include "exchange/dxf/dxf_fixture.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "print/figures/export_folder.h"
#include "platform/sjis.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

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

}  // namespace
