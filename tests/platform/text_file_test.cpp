#include "platform/comma_text.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <iterator>
#include <random>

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

// The rules read byte by byte, as the reader states them.
Lines PlainLines(const std::string& bytes) {
  Lines lines;
  std::string cur;
  bool pending = false;
  for (char ch : bytes) {
    if (ch == 26) break;
    if (ch == '\n') {
      lines.push_back(cur);
      cur.clear();
      pending = false;
    } else if (ch != '\r') {
      cur.push_back(ch);
      pending = true;
    }
  }
  if (pending) lines.push_back(cur);
  return lines;
}

// A random text of up to `longest` bytes of CRs, LFs and text, with byte 26
// among them when `withEnd`.
std::string RandomText(std::mt19937& rng, size_t longest, bool withEnd) {
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n', 26};
  std::string bytes(std::uniform_int_distribution<size_t>(0, longest)(rng), 'a');
  const size_t kinds = withEnd ? std::size(alphabet) : std::size(alphabet) - 1;
  for (char& c : bytes) c = alphabet[std::uniform_int_distribution<size_t>(0, kinds - 1)(rng)];
  return bytes;
}

// The split reads random texts of CRs, LFs, byte 26 and text as the rules
// do, byte by byte.
TEST(TextFile, SplitsReadAsTheRulesByteByByte) {
  std::mt19937 rng(61);
  for (int n = 0; n < 3000; ++n) {
    const std::string bytes = RandomText(rng, 40, n % 3 == 0);  // byte 26 in a third
    const Lines want = PlainLines(bytes);
    ASSERT_EQ(textfile::SplitLines(bytes), want) << testing::PrintToString(bytes);
  }
}

// Reading a file in pieces and splitting each as it comes gives the lines
// of the rules, wherever the pieces end: inside a CR LF, on byte 26, in a
// line with CRs inside it.
TEST(TextFile, LinesReadPieceByPieceAreTheLinesOfTheRules) {
  const QString path = qEnvironmentVariable("KORVAL2_TEST_ROOT") + "/pieces.txt";
  std::mt19937 rng(62);
  for (int n = 0; n < 600; ++n) {
    const std::string bytes = RandomText(rng, 300, n % 3 == 0);  // byte 26 in a third
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    f.close();
    const Lines want = PlainLines(bytes);
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{64}, size_t{1} << 20}) {
      // The lines handed out piece by piece, none of the file held.
      textfile::LineStream stream(piece);
      ASSERT_TRUE(stream.Open(path));
      Lines streamed;
      for (;;) {
        const std::vector<std::string_view>& next = stream.NextLines();
        if (next.empty()) break;
        streamed.insert(streamed.end(), next.begin(), next.end());
      }
      ASSERT_EQ(streamed, want) << piece << " " << testing::PrintToString(bytes);
      EXPECT_TRUE(stream.Finish());
      EXPECT_FALSE(stream.Failed());
    }
    // The whole file's lines as views into its bytes.
    std::string held;
    std::vector<std::string_view> views;
    ASSERT_TRUE(textfile::ReadLineViews(path, held, views));
    ASSERT_EQ(Lines(views.begin(), views.end()), want) << testing::PrintToString(bytes);
  }
  std::string held;
  QString error;
  EXPECT_FALSE(textfile::ReadAll(path + "-missing", held, &error));
  EXPECT_FALSE(error.isEmpty());
  textfile::LineStream missing;
  QString streamError;
  EXPECT_FALSE(missing.Open(path + "-missing", &streamError));
  EXPECT_EQ(streamError, error);
  std::vector<std::string_view> noViews;
  QString viewError;
  EXPECT_FALSE(textfile::ReadLineViews(path + "-missing", held, noViews, &viewError));
  EXPECT_EQ(viewError, error);
  EXPECT_TRUE(missing.NextLines().empty());
  // A file that opens but cannot be read: no lines, and the reason, as a
  // whole read gives it.
  std::string bytes;
  QString readError;
  ASSERT_FALSE(textfile::ReadAll("/proc/self/mem", bytes, &readError));
  textfile::LineStream unreadable;
  ASSERT_TRUE(unreadable.Open("/proc/self/mem"));
  EXPECT_TRUE(unreadable.NextLines().empty());
  EXPECT_TRUE(unreadable.Failed());
  QString finishError;
  EXPECT_FALSE(unreadable.Finish(&finishError));
  EXPECT_EQ(finishError, readError);
}

// A file is read whole, byte for byte: empty, small, and larger than any
// piece a read hands back at once.
TEST(TextFile, ReadAllReadsEveryByte) {
  const QString path = qEnvironmentVariable("KORVAL2_TEST_ROOT") + "/all.bin";
  std::mt19937 rng(7);
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4097}, size_t{3} << 20}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    f.close();
    std::string back = "left over";
    ASSERT_TRUE(textfile::ReadAll(path, back));
    EXPECT_TRUE(back == bytes) << size;
  }
  std::string back;
  QString error;
  EXPECT_FALSE(textfile::ReadAll(path + ".missing", back, &error));
  EXPECT_FALSE(error.isEmpty());
}

// What is not a regular file, where a file is expected, is refused at
// once, by every way a file is read: a FIFO (which would hold the reader
// until someone writes to it; here the bytes come to a reader that waits)
// and a folder. A regular file opens as before.
TEST(TextFile, WhatIsNoRegularFileIsRefusedAtOnce) {
  const QString dir = testenv::ScratchDir(QStringLiteral("no_regular_file"));
  const testenv::Fifo fifo(dir + "/fifo.txt", "a\r\nb\r\n");
  ASSERT_TRUE(fifo.Made());
  QDir().mkpath(dir + "/folder.txt");
  for (const QString& path : {dir + "/fifo.txt", dir + "/folder.txt"}) {
    SCOPED_TRACE(path.toStdString());
    std::string bytes = "left";
    QString error;
    EXPECT_FALSE(textfile::ReadAll(path, bytes, &error));
    EXPECT_EQ(error, textfile::NotARegularFileText());
    Lines lines;
    error.clear();
    EXPECT_FALSE(textfile::ReadLines(path, lines, &error));
    EXPECT_EQ(error, textfile::NotARegularFileText());
    EXPECT_TRUE(lines.empty());
    textfile::LineStream stream;
    error.clear();
    EXPECT_FALSE(stream.Open(path, &error));
    EXPECT_EQ(error, textfile::NotARegularFileText());
    EXPECT_TRUE(stream.NextLines().empty());
    QFile f(path);
    EXPECT_FALSE(textfile::OpenForReading(f));
    EXPECT_FALSE(f.isOpen());
  }
  testenv::WriteBytes(dir + "/plain.txt", "a\r\nb\r\n");
  QFile f(dir + "/plain.txt");
  ASSERT_TRUE(textfile::OpenForReading(f));
  EXPECT_FALSE(f.isSequential());
  EXPECT_EQ(f.size(), 6);
  EXPECT_EQ(f.readAll(), QByteArray("a\r\nb\r\n"));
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
