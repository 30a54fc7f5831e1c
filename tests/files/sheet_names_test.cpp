// The sheet-name routines the sheet tabs use: unique names, the name line
// of a work file, the images of a sheet under a new name, and deleting a
// work folder.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "files/sheet_names.h"
#include "platform/special_folders.h"
#include "model/surface_state.h"
#include "support/test_env.h"

namespace {

TEST(SheetNames, UniqueNamesCountLetterCaseAndOnlyTheGivenTabs) {
  sheets::Doc(2).SheetTabs = {"Sheet1", "Sheet1(2)", "Sheet1(3)", "sheet1(5)", "Plan(2)"};
  struct Case {
    int tabCount, surface;
    const char* base;
    const char* expected;
  };
  const Case cases[] = {
      {3, 2, "Sheet1", "Sheet1(4)"},
      {5, 2, "sheet1", "sheet1(2)"},  // "Sheet1(2)" differs in letter case
      {2, 2, "Sheet1", "Sheet1(3)"},  // tab 2 is not looked at
      {5, 2, "Plan", "Plan(3)"},
      {0, 2, "Sheet1", "Sheet1(2)"},
      {3, 5, "Sheet1", "Sheet1(2)"},  // no such surface: the first candidate
  };
  for (const Case& c : cases)
    EXPECT_EQ(files::MakeUniqueSheetName(c.tabCount, c.surface, c.base), c.expected) << c.base << " " << c.tabCount;
}

TEST(SheetNames, ReplaceSheetNameLineKeepsTheRestUpToEof) {
  const QString dir = testenv::ScratchDir("rename");
  const QString file = dir + "/Sheet1.kvt";
  testenv::WriteBytes(file, "Sheet1\r\n0\r\n\r\nsp\nMojiEnd\r\nEOF\r\nleft over\r\n");
  QString error;
  ASSERT_TRUE(files::ReplaceSheetNameLine(file, "Plan", &error)) << error.toStdString();
  EXPECT_EQ(testenv::ReadBytes(file), "Plan\r\n0\r\n\r\nsp\r\nMojiEnd\r\nEOF\r\n");
  // A file without its end line is copied to its end.
  testenv::WriteBytes(file, "Old\r\n1\r\n2");
  ASSERT_TRUE(files::ReplaceSheetNameLine(file, "New", &error));
  EXPECT_EQ(testenv::ReadBytes(file), "New\r\n1\r\n2\r\n");
  // Nothing replaces a file that cannot be read.
  EXPECT_FALSE(files::ReplaceSheetNameLine(dir + "/missing.kvt", "X", &error));
  EXPECT_FALSE(QFileInfo::exists(dir + "/missing.kvt"));
}

TEST(SheetNames, ImagesOfASheetAreCopiedUnderTheNewName) {
  const QString dir = testenv::ScratchDir("images");
  const QString other = testenv::ScratchDir("images-target");
  const char* present[] = {"Sheet1BMP01.bmp", "Sheet1BMP12.bmp", "Sheet10BMP01.bmp", "Sheet1.kvt", "Sheet1BMP01.txt"};
  for (const char* n : present) testenv::WriteBytes(dir + "/" + n, std::string("data of ") + n);
  testenv::WriteBytes(dir + "/Sheet1(2)BMP12.bmp", "older");

  files::CopySheetBitmaps(dir, "Sheet1", "Sheet1(2)");
  EXPECT_EQ(testenv::ReadBytes(dir + "/Sheet1(2)BMP01.bmp"), "data of Sheet1BMP01.bmp");
  EXPECT_EQ(testenv::ReadBytes(dir + "/Sheet1(2)BMP12.bmp"), "data of Sheet1BMP12.bmp");  // replaced
  EXPECT_FALSE(QFileInfo::exists(dir + "/Sheet1(2)0BMP01.bmp"));                        // Sheet10's image stays alone
  EXPECT_FALSE(QFileInfo::exists(dir + "/Sheet1(2)BMP01.txt"));
  EXPECT_EQ(testenv::ReadBytes(dir + "/Sheet1BMP01.bmp"), "data of Sheet1BMP01.bmp");  // the source stays

  files::CopySheetBitmapsTo(dir, "Sheet10", "Plan", other);
  EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList{"PlanBMP01.bmp"});
  EXPECT_EQ(testenv::ReadBytes(other + "/PlanBMP01.bmp"), "data of Sheet10BMP01.bmp");
  // A folder without images of the sheet is left as it is.
  files::CopySheetBitmapsTo(other, "Sheet1", "X", dir);
  EXPECT_FALSE(QFileInfo::exists(dir + "/XBMP01.bmp"));
}

TEST(SheetNames, DeleteFolderTreeRemovesSubfolders) {
  const QString dir = testenv::ScratchDir("tree");
  ASSERT_TRUE(QDir().mkpath(dir + "/a/b"));
  testenv::WriteBytes(dir + "/a/b/c.kvt", "x");
  testenv::WriteBytes(dir + "/d.bmp", "y");
  plat::DeleteFolderTree(dir);
  EXPECT_FALSE(QFileInfo::exists(dir));
  plat::DeleteFolderTree(dir);  // a missing folder is no error
  EXPECT_FALSE(QFileInfo::exists(dir));
}

}  // namespace
