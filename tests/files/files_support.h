#pragma once
// A document model with work folders for the drawing-file tests, without
// the main window.
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box.h"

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
};

std::string Fixture(const QString& name);
std::vector<std::string> Lines(const std::string& bytes);
std::string Join(const std::vector<std::string>& lines);  // each with CR LF

}  // namespace filestest
