// Qt's own dialogs speak Japanese, and a file dialog starts with an empty
// name or the document's name, never a folder's.
#include "app/window/application.h"
#include "app/document/file_dialogs.h"
#include "app/window/not_available.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "support/test_env.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include <gtest/gtest.h>

// The translations are checked twice: first by asking the application's translators for single
// texts, then by reading the labels of a file dialog prepared the way the program prepares one.
// The second check catches a dialog whose labels stay English although the translations are
// loaded.
TEST(JapaneseDialogs, QtTextsAreTranslatedAtStartUp) {
  auto* a = dynamic_cast<app::KorvalApplication*>(QCoreApplication::instance());
  ASSERT_NE(a, nullptr);
  // Stops the test here, since without the translations each later check would fail for this one
  // reason.
  ASSERT_TRUE(a->QtTextsInJapanese()) << "Qt's Japanese translation (qt6-translations-l10n) is not installed";
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
  // Only "not the English word" is asked, so the exact wording of the translation may change; the
  // Cancel button above is held to its exact text.
  EXPECT_NE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Save"));
  // translate() gives back its source text when it finds no translation, so a differing result
  // proves an entry exists. The context and the source text, "&" included, must match Qt's own
  // exactly.
  for (const char* english : {"Look in:", "File &name:", "Files of type:"})
    EXPECT_NE(QCoreApplication::translate("QFileDialog", english), QString::fromLatin1(english)) << english;
  EXPECT_NE(QCoreApplication::translate("QColorDialog", "&Basic colors"), QStringLiteral("&Basic colors"));
  EXPECT_NE(QCoreApplication::translate("QFontDialog", "&Font"), QStringLiteral("&Font"));
  EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));

  // What a user sees in the save dialog: the labels are Japanese.
  files::FileDialogRequest req;
  req.save = true;
  req.title = QString::fromUtf8("名前をつけて保存");
  req.filter = QStringLiteral("KORVAL2(*.kv2)|*.kv2");
  QFileDialog dlg;
  // Qt's own widget dialog is needed: a native one has no child labels to search.
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  files::PrepareFileDialog(dlg, req);
  // Both sides lose their "&" before they are compared, so "File &name:" is still recognised as
  // English if the label carries its mnemonic elsewhere or not at all.
  bool sawEnglish = false;
  for (const QLabel* l : dlg.findChildren<QLabel*>())
    for (const char* english : {"Look in:", "File &name:", "Files of type:"})
      if (l->text().remove('&') == QString::fromLatin1(english).remove('&')) sawEnglish = true;
  EXPECT_FALSE(sawEnglish);
  EXPECT_EQ(dlg.windowTitle(), req.title);
}

TEST(JapaneseDialogs, FileDialogNameIsEmptyOrTheDocumentsName) {
  const QString scratch = testenv::ScratchDir(QStringLiteral("filedialog"));
  struct Case {
    QString folder, fileName;
    QString shownName, shownFolder;
  };
  // Each row gives the requested folder and file name, then the name and folder the dialog must
  // show.
  const Case cases[] = {
      // A folder that does not exist (a fresh machine's "Documents"): home, no name.
      {scratch + QStringLiteral("/Documents"), {}, {}, QDir::homePath()},
      {scratch, {}, {}, scratch},
      {scratch, QString::fromUtf8("配線図.kv2"), QString::fromUtf8("配線図.kv2"), scratch},
      {{}, {}, {}, QDir::homePath()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString() + " | " + c.fileName.toStdString());
    files::FileDialogRequest req;
    req.save = true;
    req.folder = c.folder;
    req.fileName = c.fileName;
    req.filter = QStringLiteral("KORVAL2(*.kv2)|*.kv2");
    QFileDialog dlg;
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    files::PrepareFileDialog(dlg, req);
    // "fileNameEdit" is the object name Qt gives the name box of its widget dialog.
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), c.shownName);
    // Canonical paths resolve symbolic links, so two spellings of one folder compare equal.
    EXPECT_EQ(QDir(dlg.directory()).canonicalPath(), QDir(c.shownFolder).canonicalPath());
  }
}

TEST(Messages, TheNotAvailableMessageNamesTheCommandWithoutItsMnemonic) {
  struct Case {
    const char* caption;
    const char* name;
  };
  // A single "&" goes, a bracketed mnemonic goes with its brackets, half or full width, and outer
  // blanks are trimmed; "&&" stands for a real ampersand, so "R&&D（&R）" gives "R&D". The dots of
  // "印刷(&P)..." stay.
  const Case cases[] = {
      {"円(&C)", "円"},           {"すべて選択", "すべて選択"}, {"&Undo", "Undo"},
      {"印刷(&P)...", "印刷..."}, {"R&&D（&R）", "R&D"},        {" 線幅(&W) ", "線幅"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::CommandName(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name)) << c.caption;
}

// Starting: the only copy goes on; where another copy holds the lock the
// program ends silently; where the lock file cannot be made (its folder
// missing or not writable) it says so, naming the file, before it ends.
TEST(Messages, TheStartSaysWhyWhenTheSingleInstanceLockCannotBeMade) {
  std::vector<plat::MessageRequest> asked;
  const plat::MessageResponder before = plat::SetMessageResponder([&asked](const plat::MessageRequest& r) {
    asked.push_back(r);
    return plat::MbAnswer::Ok;
  });
  // The process id keeps test runs going on at the same time from taking each other's lock.
  const QString tag = QString::number(QCoreApplication::applicationPid());
  {
    // Two objects with one name play two running copies; the first must still be alive and holding
    // the lock when the second tries.
    plat::SingleInstance first(QStringLiteral("korval2-start-") + tag), second(QStringLiteral("korval2-start-") + tag);
    EXPECT_TRUE(app::TakeSingleInstance(first));
    EXPECT_FALSE(app::TakeSingleInstance(second));
    EXPECT_TRUE(asked.empty()) << "another copy runs: no word";
  }
  // The slash puts the lock file into a folder that does not exist, so it cannot be created.
  plat::SingleInstance lost(QStringLiteral("korval2-no-folder-") + tag + QStringLiteral("/lock"));
  EXPECT_FALSE(app::TakeSingleInstance(lost));
  // Exactly one message, which must come from this last try because the list was still empty after
  // the block above; it also guards the reads of asked[0].
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].text.startsWith(QString::fromUtf8("二重起動を確かめるためのファイルを作成できないため、KORVAL2を起動できません。")))
      << asked[0].text.toStdString();
  EXPECT_TRUE(asked[0].text.contains(QDir::toNativeSeparators(lost.LockPath())));
  EXPECT_EQ(asked[0].icon, plat::MbIcon::Error);
  plat::SetMessageResponder(before);
}
