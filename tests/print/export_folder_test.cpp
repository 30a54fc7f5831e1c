/*
 * Checks how an export folder, with an optional sub-folder name, is judged. The test builds a
 * small tree on disk, then runs a table of choices through JudgeExportFolder and compares the
 * verdict and the resulting path.
 */
#include "print/figures/export_folder.h"

#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using printfig::FolderVerdict;

TEST(ExportFolder, ChoiceIsJudgedOnCanonicalPaths) {
  const QString root = testenv::ScratchDir("exportfolder");
  QDir().mkpath(root + "/work/sheet1");
  QDir().mkpath(root + "/out");
  QDir().mkpath(root + "/withpdf");
  testenv::WriteBytes(root + "/withpdf/a.pdf", "x");
  // /out holds only a DXF; with PDF asked for, that file does not call for the overwrite question.
  testenv::WriteBytes(root + "/out/a.dxf", "x");
  // A link to the work folder leads into it just the same.
  QFile::link(root + "/work", root + "/alias");
  // Whole folder names count: /work/sheet1 lies inside this folder, while /workshop only begins
  // with the same letters and may be created.
  const std::vector<QString> reserved = {root + "/work"};
  struct Case {
    const char* selected;
    const char* name;
    FolderVerdict verdict;
    // Empty means the path is not checked. A path keeps the spelling chosen: /alias/sheet1 is not
    // turned into /work/sheet1.
    const char* path;
  } cases[] = {
      {"/out", "", FolderVerdict::Use, "/out"},
      {"/withpdf", "", FolderVerdict::AskOverwrite, "/withpdf"},
      {"/out", "new/deeper", FolderVerdict::BadName, ""},
      {"/out", "..", FolderVerdict::BadName, ""},
      {"/out", "fresh", FolderVerdict::Create, "/out/fresh"},
      {"/work", "", FolderVerdict::WorkFolder, "/work"},
      {"/work/sheet1", "x", FolderVerdict::WorkFolder, "/work/sheet1/x"},
      {"/alias/sheet1", "", FolderVerdict::WorkFolder, "/alias/sheet1"},
      {"/workshop", "", FolderVerdict::Create, "/workshop"},
  };
  // No folder chosen: no sub-folder of nothing, which is the root.
  EXPECT_EQ(printfig::JudgeExportFolder(QString(), QStringLiteral("fresh"), QStringLiteral("PDF"), reserved).verdict,
            FolderVerdict::BadName);
  for (const Case& c : cases) {
    const printfig::FolderChoice got =
        printfig::JudgeExportFolder(root + c.selected, QString::fromUtf8(c.name), QStringLiteral("PDF"), reserved);
    EXPECT_EQ(got.verdict, c.verdict) << c.selected << " " << c.name;
    if (*c.path) {
      EXPECT_EQ(got.path, root + c.path) << c.selected << " " << c.name;
    }
  }
}

}  // namespace
