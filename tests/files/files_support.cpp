/*
 * Gives the file tests a fresh model, a scratch folder and scripted message boxes. SetUp saves the
 * hook tables before it changes them, and TearDown puts those copies back. Between the two,
 * message requests are recorded in order and answered from the test's list. The free functions
 * load fixture bytes, split them into lines and join edited lines again.
 */
#include "files_support.h"

#include "model/app_state.h"
#include "app/window/start_state.h"
#include "files/file_hooks.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "platform/printer_info.h"
#include "platform/special_folders.h"
#include "platform/text_file.h"
#include "support/test_env.h"

namespace filestest {

void ModelTest::SetUp() {
  // Copied before two of the file hooks are cleared below; a later copy would make TearDown
  // restore the cleared ones.
  fileHooks_ = files::Hook;
  partHooks_ = parts::Hook;
  sheetHooks_ = sheets::Hook;
  plat::UseVirtualPrinter(true);
  freedata::AllocateStore(100000);
  freedata::AllocateGroupTable();
  app::InitialModelState();
  // The file layer alone, as when the suite runs by itself: windows an
  // earlier suite made in this process installed Free Mode's read step
  // (old element codes rewritten) and the sheet display.
  files::Hook.NormaliseReadSheet = {};
  files::Hook.ShowReadSheet = {};
  scratch = testenv::ScratchDir(QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  for (int s = 1; s <= 4; ++s) {
    app::App.SurfaceWorkFolder[static_cast<size_t>(s)] = scratch + QStringLiteral("/work%1").arg(s);
    plat::MakeFolder(app::App.SurfaceWorkFolder[static_cast<size_t>(s)]);
  }
  // The responder captures this fixture, so TearDown has to remove it before the object is
  // destroyed.
  plat::SetMessageResponder([this](const plat::MessageRequest& r) {
    messages.push_back(r);
    // A scripted answer is used up once and is not checked against the buttons offered.
    if (!answers.empty()) {
      const plat::MbAnswer a = answers.front();
      answers.erase(answers.begin());
      return a;
    }
    return r.buttons == plat::MbButtons::YesNo || r.buttons == plat::MbButtons::YesNoCancel ? plat::MbAnswer::Yes
                                                                                          : plat::MbAnswer::Ok;
  });
}

void ModelTest::TearDown() {
  plat::SetMessageResponder({});
  files::Hook = fileHooks_;
  parts::Hook = partHooks_;
  sheets::Hook = sheetHooks_;
}

QString ModelTest::CopyFixture(const QString& fixture, const QString& name) {
  const QString path = scratch + QLatin1Char('/') + name;
  testenv::WriteBytes(path, Fixture(fixture));
  return path;
}

std::string Fixture(const QString& name) {
  return testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/") + name);
}

std::vector<std::string> Lines(const std::string& bytes) { return textfile::SplitLines(bytes); }

// The last line is ended too: {"a", "b"} gives "a\r\nb\r\n", and an empty list gives an empty
// string.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace filestest
