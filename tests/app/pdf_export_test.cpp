// The PDF commands of the main window driven as a user does: the tool
// button and the file-utility menu, the save dialog answered, the files
// read back by qpdf.
#include "app/pdf_export.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_settings.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "sheets/sheet_tabs.h"
#include "support/open_drawing_fixture.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QToolButton>

namespace {

int Pages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), path});
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << "qpdf is not installed";
    return -1;
  }
  p.waitForFinished(60000);
  return p.exitCode() == 0 ? p.readAllStandardOutput().trimmed().toInt() : -1;
}

int Check(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  if (!p.waitForStarted(10000)) return -1;
  p.waitForFinished(60000);
  return p.exitCode();
}

// Writes the tab index of the loaded sheet as a text, so each page says
// which sheet it came from; fails on the sheet named "Sheet2" when asked.
bool g_failSecond = false;
void NamedConverter(int window, int pass) {
  if (pass != 2) return;
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  if (g_failSecond && d.SheetTabIndex == 1) throw std::runtime_error("failed");
  pdf::Pdf.Content += "BT\n/F0 12.00 Tf\n1 0 0 1 50.00 700.00 Tm\n(page" + std::to_string(d.SheetTabIndex) +
                      ") Tj\nET\n";
}

class PdfCommands : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages << r.text;
      return plat::MbAnswer::Ok;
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
    g_failSecond = false;
  }
  void TearDown() override {
    pdf::PdfEmitSheetContent = nullptr;
    pdf::ChooseExportFolder = nullptr;
    OpenDrawingFixture::TearDown();
  }
  void Trigger(const char* name) {
    if (QAction* a = app::Windows.Form1->findChild<QAction*>(QString::fromLatin1(name))) a->trigger();
    else if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) b->click();
    else ADD_FAILURE() << name << " not found";
  }
  QStringList messages, titles, names;
};

TEST_F(PdfCommands, WithoutTheConverterTheCommandsSaySo) {
  for (const char* c : {"PDFhozon", "PDF1", "SHEETPDF1"}) {
    messages.clear();
    Trigger(c);
    ASSERT_EQ(messages.size(), 1) << c;
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("はこのバージョンではまだ使えません。"))) << c;
  }
  EXPECT_TRUE(titles.isEmpty());
}

TEST_F(PdfCommands, TheLoadedSheetBecomesOneFileByTheExtensionRule) {
  pdf::PdfEmitSheetContent = NamedConverter;
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"plan.PDF", "plan.pdf"}, {"plan2", "plan2.pdf"}, {"plan3.Pdf", "plan3.Pdf.pdf"}};
  for (const auto& c : cases) {
    choice = scratch + QStringLiteral("/") + QString::fromLatin1(c.chosen);
    Trigger("PDFhozon");
    const QString out = scratch + QStringLiteral("/") + QString::fromLatin1(c.written);
    EXPECT_TRUE(QFileInfo::exists(out)) << c.written;
    EXPECT_EQ(Check(out), 0);
  }
  EXPECT_EQ(titles.value(0), QStringLiteral("名前をつけてこのSHEETをPDFファイルとして保存、全SHEETの一括保存は「ファイル」から"));
  EXPECT_EQ(names.value(0), QStringLiteral("Sheet1"));
  EXPECT_EQ(sjis::ToUnicode(pdf::PdfFolders.LastPdfFolder), scratch);
  // The work folder is refused; an existing file is replaced only when confirmed.
  messages.clear();
  choice = app::App.SurfaceWorkFolder[1] + QStringLiteral("/korval2/korvaltemp/x");
  Trigger("PDFhozon");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("指定したフォルダはKORVAL2の作業用フォルダですので")));
}

TEST_F(PdfCommands, AllSheetsMergedGiveOnePagePerSheetAndTheActiveSheetBack) {
  pdf::PdfEmitSheetContent = NamedConverter;
  ASSERT_EQ(sheets::SheetTabCount(1), 3);
  sheets::SwitchSheet(1, 1);
  choice = scratch + QStringLiteral("/all.PDF");
  Trigger("PDF1");
  const QString merged = scratch + QStringLiteral("/all.pdf");
  ASSERT_TRUE(QFileInfo::exists(merged)) << messages.join(QStringLiteral("|")).toStdString();
  EXPECT_EQ(Check(merged), 0);
  EXPECT_EQ(Pages(merged), 3);
  EXPECT_EQ(titles.value(0), QStringLiteral("全SHEETをPDFファイルに変換後統合して名前を付けて保存"));
  const QString work = app::App.SurfaceWorkFolder[1];
  for (const char* n : {"Sheet1.pdf", "Sheet2.pdf", "Sheet3.pdf"}) EXPECT_TRUE(QFileInfo::exists(work + "/" + n)) << n;
  EXPECT_EQ(testenv::ReadBytes(work + QStringLiteral("/pdfpdf.txt")), "Sheet1.pdf\r\nSheet2.pdf\r\nSheet3.pdf\r\n");
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 1);
  // Each page is its own sheet, in tab order.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {merged, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_LT(text.indexOf(QStringLiteral("page0")), text.indexOf(QStringLiteral("page1")));
  EXPECT_LT(text.indexOf(QStringLiteral("page1")), text.indexOf(QStringLiteral("page2")));
}

TEST_F(PdfCommands, AFailedSheetLeavesNoMergedFileAndIsNamed) {
  pdf::PdfEmitSheetContent = NamedConverter;
  g_failSecond = true;
  choice = scratch + QStringLiteral("/all.pdf");
  Trigger("PDF1");
  EXPECT_FALSE(QFileInfo::exists(scratch + QStringLiteral("/all.pdf")));
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().contains(QStringLiteral("Sheet2"))) << messages.last().toStdString();
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 0);
}

TEST_F(PdfCommands, OneFilePerSheetGoesToTheChosenFolder) {
  pdf::PdfEmitSheetContent = NamedConverter;
  const QString folder = testenv::ScratchDir(QStringLiteral("pdf-sheets"));
  pdf::ChooseExportFolder = [folder](int, QString& f) {
    f = folder;
    return true;
  };
  Trigger("SHEETPDF1");
  for (const char* n : {"Sheet1.pdf", "Sheet2.pdf", "Sheet3.pdf"}) {
    EXPECT_EQ(Check(folder + "/" + n), 0) << n;
    EXPECT_EQ(Pages(folder + "/" + n), 1);
  }
  EXPECT_TRUE(titles.isEmpty());
}

}  // namespace
