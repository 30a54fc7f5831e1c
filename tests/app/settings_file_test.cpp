// The settings text file korval2aux.kva: byte-exact export, import that
// checks the whole file first and applies nothing from a malformed one.
#include "model/environment.h"
#include "model/live_settings.h"
#include "app/settings/settings_file.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "model/surface_state.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using app::Environment;

// A fixed time keeps exports comparable byte for byte, and the fixture carries the same one. The
// single-digit hour, minute and second show the padding: 9, 7, 8 is written as "9:07:08", with the
// hour unpadded.
const QDateTime kStamp(QDate(2024, 5, 6), QTime(9, 7, 8));

// ASSERT macros need a void function, so a failed read is recorded with EXPECT_TRUE and the caller
// still receives the vector.
std::vector<std::string> FixtureLines() {
  std::vector<std::string> lines;
  EXPECT_TRUE(textfile::ReadLines(testenv::Fixture("app/korval2aux.kva"), lines));
  return lines;
}

// Collects the message boxes shown.
struct Messages {
  // The responder captures this object, so it must be taken out again before the object dies; the
  // destructor does that by setting an empty one. Answering Ok at once lets the code under test
  // run on without a user.
  Messages() {
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      texts.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  ~Messages() { plat::SetMessageResponder({}); }
  // Kept in the order shown and never cleared, so tests check the running count as well as the
  // wording.
  std::vector<QString> texts;
};

TEST(SettingsFile, FixtureReadsAndWritesBackByteForByte) {
  const std::vector<std::string> lines = FixtureLines();
  ASSERT_EQ(lines.size(), 175u);
  app::EnvironmentSettings e;
  QString error;
  ASSERT_TRUE(app::ParseSettingsFile(lines, e, &error)) << error.toStdString();
  // A few values at known lines of the layout.
  EXPECT_EQ(e.ExPEN[0], 255);              // line 6
  EXPECT_EQ(e.ExPW[7], 60);                // line 21
  EXPECT_EQ(e.BMOJI[7], 508);              // line 61
  EXPECT_EQ(e.KPS, 8);                     // line 62
  EXPECT_EQ(e.KDPC, 30000003);             // a fixed pen code
  // In Shift-JIS 表 is the bytes 0x95 0x5C, and 0x5C alone is a backslash. Handling the path byte
  // by byte as if it were ASCII would break it here.
  EXPECT_EQ(e.BAF, sjis::FromUtf8("/data/表示/出力"));  // line 83, a trail byte 0x5C inside
  EXPECT_EQ(e.FMTM, -2);
  EXPECT_EQ(e.KA[31], 12345);
  EXPECT_EQ(e.KAS[1], sjis::FromUtf8("/home/user/部品"));
  EXPECT_EQ(e.FMPCM, 2);                   // line 149
  // 65793 is 0x010101, so the value is 0x181818, with 24 in each of its three bytes. It stands on
  // the last line before the end line.
  EXPECT_EQ(e.FPPC[24], 24 * 65793);       // line 174
  EXPECT_EQ(app::SettingsFileBytes(e, kStamp), testenv::ReadBytes(testenv::Fixture("app/korval2aux.kva")));
}

TEST(SettingsFile, DefaultsExportAs175LinesWithTheHeader) {
  const app::EnvironmentSettings defaults;
  const std::string bytes = app::SettingsFileBytes(defaults, kStamp);
  const std::vector<std::string> lines = textfile::SplitLines(bytes);
  ASSERT_EQ(lines.size(), 175u);
  EXPECT_EQ(lines[1], sjis::FromUtf8("環境設定ファイル"));
  EXPECT_EQ(lines[2], "VersionNo300");
  EXPECT_EQ(lines[3], "2024/05/06 9:07:08");
  EXPECT_EQ(lines[4], std::string(21, '-'));
  EXPECT_EQ(lines[87], "32768");  // BMC2 stored positive
  EXPECT_EQ(lines[174], "EOF");
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

TEST(SettingsFile, MalformedFilesChangeNothing) {
  const std::vector<std::string> good = FixtureLines();
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> spoil;
  };
  // Each entry spoils one thing and leaves the other checks satisfied where it can. The extra line
  // goes in before "EOF", so the end line is still right and the count of 176 is what fails; "END"
  // keeps the count at 175.
  const Case cases[] = {
      {"short", [](auto& l) { l.resize(120); }},
      {"one line too many", [](auto& l) { l.insert(l.end() - 1, "0"); }},
      {"no end line", [](auto& l) { l[174] = "END"; }},
      {"not a number", [](auto& l) { l[61] = "A4"; }},                // KPS
      {"orientation out of range", [](auto& l) { l[62] = "3"; }},     // KPO
      {"colour out of range", [](auto& l) { l[5] = "-1"; }},          // ExPEN1
      {"separator style 4", [](auto& l) { l[96] = "4"; }},            // BMGD
      {"scale denominator 0", [](auto& l) { l[69] = "0"; }},          // KSD
      {"number too large", [](auto& l) { l[129] = "99999999999"; }},  // KA20
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    c.spoil(lines);
    // Starts from defaults, which differ from the fixture. A parser that stored values while still
    // checking would leave the early lines in e when a late one, such as index 129, fails, and the
    // byte comparison below would show it.
    app::EnvironmentSettings e;
    const app::EnvironmentSettings before = e;
    QString error;
    EXPECT_FALSE(app::ParseSettingsFile(lines, e, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_EQ(app::SettingsFileBytes(e, kStamp), app::SettingsFileBytes(before, kStamp)) << c.what;
  }
}

TEST(SettingsFile, TheFirstFiveLinesAreNotChecked) {
  std::vector<std::string> lines = FixtureLines();
  app::EnvironmentSettings expected;
  ASSERT_TRUE(app::ParseSettingsFile(lines, expected, nullptr));
  // Indexes 0 to 4 are the header. Index 5 is the first checked value, the one the "colour out of
  // range" case spoils.
  for (int k = 0; k < 5; ++k) lines[static_cast<size_t>(k)] = "KORVAL";
  lines[2] = "Version 9";
  app::EnvironmentSettings e;
  QString error;
  EXPECT_TRUE(app::ParseSettingsFile(lines, e, &error)) << error.toStdString();
  EXPECT_EQ(app::SettingsFileBytes(e, kStamp), app::SettingsFileBytes(expected, kStamp));
}

class SettingsFileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testenv::ScratchDir("kva");
    // The reset has to come before BAF is set, since it replaces the whole struct. BAF names the
    // folder where export and import look for the file, so each test works in its own scratch
    // folder.
    Environment = app::EnvironmentSettings{};
    sjis::FromUnicode(folder, Environment.BAF);
    sheets::Surfaces.CurrentSurface = 1;
  }
  QString folder;
};

TEST_F(SettingsFileCommands, ExportThenImportChangesNothing) {
  Environment.KPS = 12;
  Environment.BMC2 = 32768;
  Environment.FMHV = 1;
  ASSERT_TRUE(app::ExportSettingsFile());
  const std::string written = testenv::ReadBytes(folder + "/korval2aux.kva");
  // A copy, because the import writes into the global Environment.
  const app::EnvironmentSettings before = Environment;
  ASSERT_TRUE(app::ImportSettingsFile());
  EXPECT_EQ(app::SettingsFileBytes(Environment, kStamp), app::SettingsFileBytes(before, kStamp));
  EXPECT_EQ(app::Live.SubLineCode, -32768);  // the sub line is kept negated
  EXPECT_TRUE(app::Live.KeepRatio);
  // The import leaves the file itself as it was.
  EXPECT_EQ(testenv::ReadBytes(folder + "/korval2aux.kva"), written);
}

TEST_F(SettingsFileCommands, ImportAppliesAtOnceAndReadsSwitchesAsOnWhenNotZero) {
  std::vector<std::string> lines = FixtureLines();
  const std::string other = (folder + "/other").toStdString();
  QDir().mkpath(folder + "/other");
  // Changed in the lines only. Environment.BAF still names the scratch folder, so the file is
  // saved and found there, and the new folder takes effect once the import has succeeded.
  lines[82] = other;  // BAF names another folder
  textfile::LineWriter w;
  for (const std::string& l : lines) w.Line(l);
  ASSERT_TRUE(w.Save(folder + "/korval2aux.kva"));
  ASSERT_TRUE(app::ImportSettingsFile());
  EXPECT_EQ(Environment.BAF, other);  // the next export and import look there
  EXPECT_EQ(app::SettingsFilePath(), QString::fromStdString(other) + "/korval2aux.kva");
  EXPECT_TRUE(app::Live.PrintWidthFollowsRatio);  // KPWON 2
  EXPECT_TRUE(app::Live.ShowMoveAmount);          // FMMV 3
  EXPECT_TRUE(app::Live.ZoomedLineWidth);         // KWON exactly 1
  EXPECT_EQ(app::Live.CurrentColor, 30000003);
  // SetUp made surface 1 current, so it takes the file's 250 while surface 2 stays at 100. The
  // font code below reaches surface 3 as well, although that one is not current.
  EXPECT_EQ(sheets::Doc(1).ScaleDenominator, 250);  // only the current surface
  EXPECT_EQ(sheets::Doc(2).ScaleDenominator, 100);
  EXPECT_TRUE(sheets::Doc(1).CoordOriginShown);
  EXPECT_EQ(sheets::Doc(3).BlockTextFontCode, 98);  // every surface
  EXPECT_EQ(app::Live.BlockSeparatorStyle, 2);
  EXPECT_EQ(app::Live.NewFileSheets, 5);
}

TEST_F(SettingsFileCommands, MissingOrBadFileIsRefusedWithAMessage) {
  Messages m;
  // The scratch folder holds no settings file yet, so this is the missing-file case.
  EXPECT_FALSE(app::ImportSettingsFile());
  ASSERT_EQ(m.texts.size(), 1u);
  EXPECT_EQ(m.texts[0], QString::fromUtf8("指定されたファイルがありません"));

  testenv::WriteBytes(folder + "/korval2aux.kva", "KORVAL2\r\nrest\r\n");
  // A value other than the default 8 would not be told apart from a reset if it were left unset;
  // 12 must survive the refused import.
  Environment.KPS = 12;
  EXPECT_FALSE(app::ImportSettingsFile());
  ASSERT_EQ(m.texts.size(), 2u);
  EXPECT_TRUE(m.texts[1].contains(QString::fromUtf8("設定は変更されていません")));
  EXPECT_EQ(Environment.KPS, 12);
}

// A FIFO for the settings file (here holding what an export wrote) is
// refused at once with the message of a file that cannot be read, and
// nothing changes.
TEST_F(SettingsFileCommands, AFifoForTheFileIsRefusedAtOnce) {
  Environment.KPS = 12;
  ASSERT_TRUE(app::ExportSettingsFile());
  const std::string written = testenv::ReadBytes(folder + "/korval2aux.kva");
  // The file's content says 12 and memory now says 13, so a final 13 proves that nothing was taken
  // from the FIFO.
  Environment.KPS = 13;
  // Takes the place of the exported file under the same path, which is why its bytes were read
  // beforehand. Opening a FIFO for reading can block until a writer appears, hence the need to
  // refuse it by its type.
  const testenv::Fifo fifo(folder + "/korval2aux.kva", written);
  ASSERT_TRUE(fifo.Made());
  Messages m;
  EXPECT_FALSE(app::ImportSettingsFile());
  ASSERT_EQ(m.texts.size(), 1u);
  EXPECT_TRUE(m.texts[0].contains(QString::fromUtf8("設定は変更されていません"))) << m.texts[0].toStdString();
  EXPECT_TRUE(m.texts[0].contains(textfile::NotARegularFileText()));
  EXPECT_EQ(Environment.KPS, 13);
}

}  // namespace
