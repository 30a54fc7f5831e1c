// Printing with no printer installed writes the pages into a PDF file the
// user names: in the save dialog (the toolbar's print) or in the print
// dialog's PDF printer (the menu's). The file gets its ".pdf" when the
// name typed lacks it, as the program's other save dialogs give theirs,
// and an existing file of that name is overwritten only when the user
// agrees. The name is typed into the real dialogs.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "model/surface_state.h"
#include "platform/printer_info.h"
#include "print/job/print_hooks.h"
#include "support/open_drawing_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <QToolButton>

namespace {

class PrintFileName : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    files::SetFileDialogResponder({});
    ASSERT_TRUE(plat::DefaultPrinter().isVirtual) << "a printer is installed: the print would not go to a file";
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages << r.text;
      return answer;
    });
    files::NewDocument();
    screentest::Settle();
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    Trigger("N1110");  // a title frame: the sheet is not empty
  }
  void Trigger(const char* name) {
    if (QAction* a = app::Windows.Form1->findChild<QAction*>(QString::fromLatin1(name))) a->trigger();
    else if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) b->click();
    else ADD_FAILURE() << name << " not found";
    screentest::Settle();
  }
  // `command` run, `typed` entered as the file name in the dialog it shows
  // (the save dialog of 現在のSHEETを印刷, the print dialog of 印刷) and
  // the dialog accepted.
  void PrintAs(const QString& typed, const char* command = "PrintToolButton") {
    int ticks = 0;
    bool typedIn = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      const bool save = qobject_cast<QFileDialog*>(w) != nullptr, print = qobject_cast<QPrintDialog*>(w) != nullptr;
      if (save || print) {
        poll.stop();
        w->findChild<QLineEdit*>(save ? QStringLiteral("fileNameEdit") : QStringLiteral("filename"))->setText(typed);
        QMetaObject::invokeMethod(w, "accept");
        typedIn = true;
      } else if (++ticks > 250) {
        poll.stop();
        if (w) w->close();
      }
    });
    poll.start(20);
    Trigger(command);
    poll.stop();
    EXPECT_TRUE(typedIn) << "no dialog";
  }
  static bool IsPdf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
  }
  QStringList messages;
  plat::MbAnswer answer = plat::MbAnswer::Ok;
};

TEST_F(PrintFileName, TheFileGetsItsExtensionWhenTheNameLacksIt) {
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {
      {"plan", "plan.pdf"},
      {"plan.pdf", "plan.pdf"},
      {"upper.PDF", "upper.pdf"},
      {"mixed.Pdf", "mixed.pdf"},
      {"sheet.v2", "sheet.v2.pdf"},
  };
  // The toolbar's print asks with the save dialog, the menu's with the
  // print dialog (its printer: the PDF file).
  for (const char* command : {"PrintToolButton", "PrintItem"})
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(command) + " " + k.typed);
      const QString dir = scratch + QStringLiteral("/") + QString::fromLatin1(command) + QStringLiteral("-") +
                          QString::fromLatin1(k.typed).replace(QLatin1Char('.'), QLatin1Char('_'));
      ASSERT_TRUE(QDir().mkpath(dir));
      PrintAs(dir + QStringLiteral("/") + QString::fromLatin1(k.typed), command);
      EXPECT_TRUE(IsPdf(dir + QStringLiteral("/") + QString::fromLatin1(k.written)));
      // The one file, and no leftover of its writing.
      EXPECT_EQ(QDir(dir).entryList(QDir::Files).join(QLatin1Char('|')).toStdString(), k.written);
    }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
}

TEST_F(PrintFileName, AnExistingFileOfTheFullNameIsOverwrittenOnlyWhenTheUserAgrees) {
  for (const char* command : {"PrintToolButton", "PrintItem"}) {
    SCOPED_TRACE(command);
    const QString dir = scratch + QStringLiteral("/") + QString::fromLatin1(command);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/plan.pdf");
    {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("kept");
    }
    // Asked about plan.pdf though "plan" was typed; cancelling prints nothing.
    messages.clear();
    answer = plat::MbAnswer::Cancel;
    PrintAs(dir + QStringLiteral("/plan"), command);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("同名のファイルが存在します"))) << messages.front().toStdString();
    EXPECT_EQ(QFileInfo(pdf).size(), 4);

    messages.clear();
    answer = plat::MbAnswer::Ok;
    PrintAs(dir + QStringLiteral("/plan"), command);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(IsPdf(pdf));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).join(QLatin1Char('|')).toStdString(), "plan.pdf");
  }
}

}  // namespace
