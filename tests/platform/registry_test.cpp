/*
 * Checks the settings registry kept in a file, the lock that admits one holder, and message boxes
 * answered by a test instead of a user. The registry tests share one path, Registry::FilePath(),
 * and call Reload() so that the next Registry object takes its values from disk and not from
 * memory. The tests that put a FIFO or a folder at that path tidy up at their end, because other
 * tests use the same path.
 */
#include "platform/registry.h"
#include "platform/single_instance.h"
#include "platform/message_box.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(Registry, ValuesRoundTripThroughTheFile) {
  {
    // The writer ends with this scope, so nothing read after Reload() can come from this object.
    plat::Registry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\KORVAL\\KORVAL2\\STATE", true));
    r.WriteInteger("PK", 3);
    r.WriteInteger("neg", -32768);
    r.WriteBool("HS", false);
    // Quotes, plain backslashes and a two-byte character whose second byte is 0x5C, the backslash
    // code: escaping on write and unescaping on read must give back the same bytes.
    r.WriteString("Dir", "C:\\a \"b\"\\\x83\x5c");
    ASSERT_TRUE(r.Flush());
  }
  plat::Registry::Reload();
  plat::Registry r;
  EXPECT_FALSE(r.OpenKey("\\Software\\KORVAL\\KORVAL2\\NOPE", false));
  ASSERT_TRUE(r.OpenKey("\\Software\\KORVAL\\KORVAL2\\STATE", false));
  EXPECT_EQ(r.ReadInteger("PK", 0), 3);
  EXPECT_EQ(r.ReadInteger("neg", 0), -32768);
  EXPECT_FALSE(r.ReadBool("HS", true));
  EXPECT_EQ(r.ReadString("Dir"), "C:\\a \"b\"\\\x83\x5c");
  // Missing values and values of the other type read as the default.
  EXPECT_EQ(r.ReadInteger("missing", 77), 77);
  EXPECT_EQ(r.ReadInteger("Dir", 5), 5);
  EXPECT_EQ(r.ReadString("PK"), "");
  // The machine root is a separate tree.
  plat::Registry m(plat::RegRoot::LocalMachine);
  EXPECT_FALSE(m.KeyExists("\\Software\\KORVAL\\KORVAL2\\STATE"));
}

TEST(Registry, ReadsAHandWrittenFile) {
  QDir().mkpath(QFileInfo(plat::Registry::FilePath()).path());
  // Line ends are mixed, and a comment and a line without '=' sit among the values; the reader has
  // to step over those and keep the rest.
  testenv::WriteBytes(plat::Registry::FilePath(),
                      "; edited by hand\n"
                      "[HKEY_CURRENT_USER\\Software\\KORVAL\\KORVAL2\\HISTORY]\n"
                      "MaxFreeData=dword:250000\r\n"
                      "FileHistory1=\"/home/u/図面.kv2\"\n"
                      "broken line\n"
                      "Bad=dword:xyz\n");
  plat::Registry::Reload();
  plat::Registry r;
  ASSERT_TRUE(r.OpenKey("\\Software\\KORVAL\\KORVAL2\\HISTORY", false));
  // The digits after dword: are decimal here; read as hexadecimal, 250000 would give 2424832.
  EXPECT_EQ(r.ReadInteger("MaxFreeData", 0), 250000);
  // The file holds UTF-8, while strings are handed out as CP932 bytes, two for each kanji.
  EXPECT_EQ(r.ReadString("FileHistory1"), "/home/u/\x90\x7d\x96\xca.kv2");
  EXPECT_FALSE(r.ValueExists("Bad"));
}

// A FIFO where the settings file should be reads as no file at all: every
// value its default, and nothing waits for a writer.
TEST(Registry, AFifoForTheFileReadsAsNoFile) {
  const QString path = plat::Registry::FilePath();
  // A FIFO cannot be made where a file already exists.
  QFile::remove(path);
  QDir().mkpath(QFileInfo(path).path());
  {
    const testenv::Fifo fifo(path, "[HKEY_CURRENT_USER\\Software\\X]\nA=dword:5\n");
    ASSERT_TRUE(fifo.Made());
    plat::Registry::Reload();
    plat::Registry r;
    EXPECT_FALSE(r.KeyExists("\\Software\\X"));
    ASSERT_TRUE(r.OpenKey("\\Software\\X", true));
    EXPECT_EQ(r.ReadInteger("A", 9), 9);
  }
  plat::Registry::Reload();
}

TEST(Registry, UnwritableFileIsReported) {
  const QString path = plat::Registry::FilePath();
  QFile::remove(path);  // an earlier test's file would be written over
  QDir().mkpath(path);  // a folder where the file should be
  plat::Registry::Reload();
  plat::Registry r;
  r.OpenKey("\\Software\\X", true);
  r.WriteInteger("a", 1);
  QString err;
  EXPECT_FALSE(r.Flush(&err));
  EXPECT_FALSE(err.isEmpty());
  QDir(path).removeRecursively();
}

TEST(SingleInstance, SecondHolderIsRefusedUntilReleased) {
  plat::SingleInstance first, second;
  ASSERT_TRUE(first.Acquire());
  // The lock keeps out a second object even within one process.
  EXPECT_FALSE(second.Acquire());
  first.Release();
  EXPECT_TRUE(second.Acquire());
}

TEST(MessageBox, ResponderAnswersAndSeesTheQuestion) {
  std::vector<plat::MessageRequest> asked;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked.push_back(r);
    return plat::MbAnswer::No;
  });
  EXPECT_EQ(plat::MessageBox("q", plat::MbButtons::YesNoCancel), plat::MbAnswer::No);
  EXPECT_EQ(plat::LibraryMessage("p", plat::MbIcon::Question, plat::MbButtons::YesNo), plat::MbAnswer::No);
  // The responder refers to the local vector asked, so it is taken out before that vector goes.
  plat::SetMessageResponder({});
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "KORVAL2");
  EXPECT_EQ(asked[0].buttons, plat::MbButtons::YesNoCancel);
  EXPECT_EQ(asked[1].caption, QString::fromUtf8("確認"));
}

}  // namespace
