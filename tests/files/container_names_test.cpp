// Sheet names of a container become work-file names; two sheets never share
// one, however long or alike their names are.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "files/container_format.h"
#include "files/sheet_names.h"
#include "platform/sjis.h"

namespace {

// Builds the lines of a minimal container: 22 head lines, with the number of sheets at index 19,
// then a name line and an EOF line for each sheet. Three names give 22 + 3 * 2 = 28 lines.
std::vector<std::string> Container(const std::vector<std::string>& names) {
  std::vector<std::string> l(22, "sp");
  l[0] = "KORVAL2.8 FILE";
  l[19] = std::to_string(names.size());
  l[20] = "0";
  for (const std::string& n : names) {
    l.push_back(n);
    l.push_back("EOF");
  }
  return l;
}

TEST(ContainerNames, SheetsOfOneNameGetFilesOfTheirOwn) {
  const std::string longAscii(200, 'a');
  // The character takes two bytes in Shift-JIS, so the loop stops at exactly 200 bytes, or 100
  // characters.
  std::string longWide;
  while (longWide.size() < 200) longWide += sjis::FromUtf8("図");
  struct Case {
    const char* what;
    std::vector<std::string> names;
  } cases[] = {
      {"short names", {"plan", "plan", "plan"}},
      {"names past the file-name limit", {longAscii, longAscii, longAscii}},
      {"two-byte names past the limit", {longWide, longWide}},
      {"names alike within the limit", {longAscii, longAscii + "b", longAscii}},
  };
  for (const Case& c : cases) {
    files::ContainerLayout layout;
    QString detail;
    ASSERT_TRUE(files::ParseContainer(Container(c.names), layout, &detail)) << c.what;
    ASSERT_EQ(layout.blocks.size(), c.names.size()) << c.what;
    std::set<std::string> fileNames;
    for (const files::ContainerBlock& b : layout.blocks) {
      // Uniqueness is checked on the file name, not the sheet name: names that differ only in
      // their last byte, as longAscii and longAscii + "b" do, could become one once shortened.
      const std::string f = files::SafeFileName(b.name);
      EXPECT_LE(f.size(), files::kMaxFileNameBytes) << c.what;
      EXPECT_TRUE(fileNames.insert(f).second) << c.what << ": " << f;
      EXPECT_FALSE(b.name.empty()) << c.what;
    }
  }
}

TEST(ContainerNames, TheSuffixSurvivesTheLengthLimitAtACharacterBoundary) {
  std::string wide;
  for (int k = 0; k < 80; ++k) wide += sjis::FromUtf8("図");  // 160 bytes
  // Uncut, this would be 1 + 160 + 4 = 165 bytes.
  const std::string n = files::WithSuffix("x" + wide, "(12)");
  // The result must already fit, because a second shortening at the end would take the suffix
  // away.
  EXPECT_EQ(files::SafeFileName(n), n);
  EXPECT_LE(n.size(), files::kMaxFileNameBytes);
  EXPECT_EQ(n.substr(n.size() - 4), "(12)");
  // "x" then whole two-byte characters: the cut never splits one.
  EXPECT_EQ((n.size() - 4 - 1) % 2, 0u);
  EXPECT_EQ(files::WithSuffix("plan", "(2)"), "plan(2)");
}

}  // namespace
