#pragma once
// A document model with work folders for the drawing-file tests, without
// the main window.
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_hooks.h"
#include "parts/part_hooks.h"
#include "platform/message_box.h"
#include "sheets/sheet_hooks.h"

namespace filestest {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The fixture's bytes copied into the scratch folder under a name.
  QString CopyFixture(const QString& fixture, const QString& name);
  QString scratch;
  std::vector<plat::MessageRequest> messages;
  std::vector<plat::MbAnswer> answers;  // in order; OK/Yes after them

 private:
  // The hook tables the tests install their own hooks in, as they were
  // before the test: a test that an assertion ends early never reaches
  // the lines that take its hooks away again, and the tests after it
  // would call hooks on its dead locals.
  files::Hooks fileHooks_;
  parts::Hooks partHooks_;
  sheets::SheetHooks sheetHooks_;
};

std::string Fixture(const QString& name);
std::vector<std::string> Lines(const std::string& bytes);
std::string Join(const std::vector<std::string>& lines);  // each with CR LF

}  // namespace filestest
