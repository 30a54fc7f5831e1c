#include "platform/comma_text.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(TextFile, ReadingRules) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},              // LF alone ends a line; last line without end
      {"a\rb\r\nc", {"ab", "c"}},        // a lone CR is dropped
      {"a\r\nb\x1a" "c\r\n", {"a", "b"}},  // byte 26 ends the input
      {"\r\n\r\n", {"", ""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(textfile::SplitLines(c.bytes), c.lines) << c.bytes;
}

TEST(TextFile, WriterUsesCrLfAndReplacesWhole) {
  textfile::LineWriter w;
  w.Line("x");
  w.Line(12);
  EXPECT_EQ(w.Bytes(), "x\r\n12\r\n");
  const QString path = qEnvironmentVariable("KORVAL2_TEST_ROOT") + "/w.txt";
  ASSERT_TRUE(w.Save(path));
  std::string back;
  ASSERT_TRUE(textfile::ReadAll(path, back));
  EXPECT_EQ(back, w.Bytes());
  QString err;
  EXPECT_FALSE(w.Save("/nonexistent-dir/x.txt", &err));
  EXPECT_FALSE(err.isEmpty());
}

// ソ is 0x83 0x5C, 表 is 0x95 0x5C, ー is 0x81 0x5B, 箆 0xE2 0x7C (trail '|').
const std::string kSo = "\x83\x5c";
const std::string kHyo = "\x95\x5c";

TEST(CommaText, RoundTrips) {
  const std::vector<Lines> lists = {
      {"a", "b", "c"},
      {""},
      {"", ""},
      {"with space", "q\"uote", "com,ma", "tab\t"},
      {kSo + "," + kHyo, kSo},
      {"\x01", "x"},
      {},
  };
  for (const auto& l : lists) EXPECT_EQ(commatext::Split(commatext::Join(l)), l) << commatext::Join(l);
}

TEST(CommaText, WritesAsTheClassLibrary) {
  EXPECT_EQ(commatext::Join({""}), "\"\"");
  EXPECT_EQ(commatext::Join({"a", ""}), "a,");
  EXPECT_EQ(commatext::Join({"a b", "c\"d"}), "\"a b\",\"c\"\"d\"");
  EXPECT_EQ(commatext::Join({kSo}), kSo);  // trail byte 0x5C is not special
  EXPECT_EQ(commatext::Split("a,,b"), (Lines{"a", "", "b"}));
  EXPECT_EQ(commatext::Split("a,"), (Lines{"a", ""}));
  EXPECT_EQ(commatext::Split("  a , b "), (Lines{"a", "b"}));
  EXPECT_EQ(commatext::Split("\"open"), (Lines{"open"}));
  EXPECT_EQ(commatext::Split("a b"), (Lines{"a", "b"}));
}

TEST(Sjis, TrailBytesAreNeverMarkers) {
  const std::string s = kSo + "|" + "\xe2\x7c" + "|";
  EXPECT_EQ(sjis::FindByte(s, '|'), 2u);
  EXPECT_EQ(sjis::FindByte(s, '|', 3), 5u);
  EXPECT_EQ(sjis::FindByte(kSo + kHyo, '\\'), std::string::npos);
  EXPECT_EQ(sjis::ReplaceByte(kSo + "^", '^', "\r\n"), kSo + "\r\n");
}

TEST(Sjis, ConvertsBothWays) {
  const QString u = QString::fromUtf8("ソ表ー ｱ①㈱");
  std::string b;
  ASSERT_TRUE(sjis::FromUnicode(u, b));
  EXPECT_EQ(b.substr(0, 4), kSo + kHyo);
  EXPECT_EQ(sjis::ToUnicode(b), u);
  std::string bad;
  EXPECT_FALSE(sjis::FromUnicode(QString::fromUtf8("a\u00e9b"), bad));  // é has no CP932 form
  EXPECT_EQ(bad, "ab");
  EXPECT_EQ(sjis::ToUnicode("\x83"), QString(QChar(0xFFFD)));  // a lone lead byte
  EXPECT_EQ(sjis::FromUtf8("確認"), "\x8a\x6d\x94\x46");
}

}  // namespace
