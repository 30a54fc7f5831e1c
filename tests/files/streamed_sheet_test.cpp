// A sheet read from its file piece by piece, as the open reads it, against
// the same sheet read from its lines: the same sheet data, or the same
// message at the same line, wherever the pieces end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "files/sheet_data.h"
#include "files_support.h"
#include "platform/file_format.h"
#include "platform/text_file.h"
#include "support/test_env.h"

namespace {

struct Parsed {
  files::SheetData d;
  std::string error;
  size_t errorLine = 0;
  std::string written;  // the sheet as the writer writes it back
};

files::ReadOptions Options() {
  files::ReadOptions opt;
  opt.maxFreeData = 5000;
  opt.path = qEnvironmentVariable("KORVAL2_TEST_ROOT") + "/Plan.kvt";
  return opt;
}

template <class Parse>
void Run(const Parse& parse, Parsed& out) {
  try {
    parse(out.d);
    files::FormatSheet(out.d, files::SheetLayout::WorkFile, QString(), out.written);
  } catch (const files::FormatError& e) {
    out.error = e.what();
    out.errorLine = e.Line();
  }
}

void FromLines(const std::string& bytes, Parsed& out) {
  const std::vector<std::string> lines = textfile::SplitLines(bytes);
  Run([&](files::SheetData& d) { files::ParseSheet(lines, 0, d, Options()); }, out);
}

QString Written(const std::string& bytes) {
  const QString path = qEnvironmentVariable("KORVAL2_TEST_ROOT") + "/streamed.kvt";
  testenv::WriteBytes(path, bytes);
  return path;
}

void FromFile(const QString& path, size_t piece, Parsed& out) {
  textfile::LineStream stream(piece);
  ASSERT_TRUE(stream.Open(path));
  Run([&](files::SheetData& d) { files::ParseSheet(stream, d, Options()); }, out);
  EXPECT_TRUE(stream.Finish());
}

// Everything the parse fills, beyond what the writer writes back.
void ExpectSame(const Parsed& want, const Parsed& got, const std::string& what) {
  EXPECT_EQ(got.error, want.error) << what;
  EXPECT_EQ(got.errorLine, want.errorLine) << what;
  EXPECT_EQ(got.written, want.written) << what;
  EXPECT_TRUE(got.d.Elements == want.d.Elements) << what;
  EXPECT_EQ(got.d.TableElements, want.d.TableElements) << what;
  ASSERT_EQ(got.d.Images.size(), want.d.Images.size()) << what;
  for (size_t k = 0; k < want.d.Images.size(); ++k) {
    EXPECT_EQ(got.d.Images[k].Name, want.d.Images[k].Name) << what;
    EXPECT_EQ(got.d.Images[k].Bytes, want.d.Images[k].Bytes) << what;
  }
  EXPECT_EQ(got.d.ImageUsed, want.d.ImageUsed) << what;
  EXPECT_EQ(got.d.ImageName, want.d.ImageName) << what;
  EXPECT_EQ(got.d.OleUsed, want.d.OleUsed) << what;
  EXPECT_EQ(got.d.HasChart, want.d.HasChart) << what;
  EXPECT_EQ(got.d.ElementLimitReached, want.d.ElementLimitReached) << what;
}

// Element lines of every kind, walls among them, with words of every size.
std::vector<std::string> EveryKind() {
  std::mt19937 rng(16);
  auto word = [&]() -> std::string {
    switch (rng() % 4) {
      case 0: return std::to_string(static_cast<int32_t>(rng()));
      case 1: return "0";
      default: return std::to_string(static_cast<int>(rng() % 400000) - 100000);
    }
  };
  std::vector<std::string> elements;
  for (int kind = 0; kind <= 255; ++kind) {
    std::string line = std::to_string(kind);
    for (int k = 1; k <= 11; ++k) line += " " + word();
    line += " " + std::to_string(rng() % 256) + " " + std::to_string(static_cast<int>(rng() % 256) - 128) + " " + word();
    elements.push_back(line);
  }
  return elements;
}

// The sheet of every section with these element lines added to its own.
std::vector<std::string> EverySection(const std::vector<std::string>& elements) {
  std::vector<std::string> l = filestest::Lines(filestest::Fixture("every_section.kvt"));
  l.insert(std::find(l.begin(), l.end(), "DrawEnd"), elements.begin(), elements.end());
  return l;
}

std::string JoinLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

constexpr size_t kPieces[] = {1, 2, 7, 64, size_t{1} << 20};

TEST(StreamedSheet, ReadsAsItsLinesWhereverThePiecesEnd) {
  const std::vector<std::string> lines = EverySection(EveryKind());
  std::string lastUnended = filestest::Join(lines);
  lastUnended.resize(lastUnended.size() - 2);  // "EOF" without its line end
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"CR LF", filestest::Join(lines)},
      {"LF", JoinLf(lines)},
      {"last line unended", lastUnended},
      {"byte 26 after EOF", filestest::Join(lines) + "\x1a" + "garbage\r\n"},
      {"lines after EOF", filestest::Join(lines) + "more\r\nlines"},
  };
  for (const Case& c : cases) {
    Parsed want;
    FromLines(c.bytes, want);
    ASSERT_EQ(want.error, "") << c.what;
    ASSERT_GT(want.d.Elements.size(), 150u);
    ASSERT_FALSE(want.d.Images.empty());
    const QString path = Written(c.bytes);
    for (const size_t piece : kPieces) {
      Parsed got;
      FromFile(path, piece, got);
      ExpectSame(want, got, std::string(c.what) + ", pieces of " + std::to_string(piece));
    }
  }
}

TEST(StreamedSheet, ADamagedSheetGivesTheSameMessageAtTheSameLine) {
  // Damaged element lines among good ones, and a damaged table and image.
  const std::vector<std::string> elements = EveryKind();
  struct Case {
    std::string bytes;
    bool damaged;
  };
  std::vector<Case> cases;
  for (const std::string& bad : {std::string("300 0 0 0 0 0 0 0 0 0 0 0 1 4 0"),
                                 std::string("2 0 0 0 0 0 0 0 0 0 0 0 1 4"), std::string("2 0 0 1O 0 0 0 0 0 0 0 0 1 4 0")}) {
    std::vector<std::string> damaged = elements;
    damaged.insert(damaged.begin() + 100, bad);
    cases.push_back({filestest::Join(EverySection(damaged)), true});
  }
  for (const char* closing : {"Aux7End", "Aux9End"}) {
    std::vector<std::string> l = EverySection(elements);
    l.erase(std::find(l.begin(), l.end(), closing) - 1);
    cases.push_back({filestest::Join(l), true});
  }
  // The sheet cut at every byte: inside a line, inside its CR LF, at its end.
  const std::string whole = filestest::Fixture("every_section.kvt");
  // (a cut in "EOF" CR LF after its F still ends the sheet).
  for (size_t n = 0; n < whole.size(); ++n) cases.push_back({whole.substr(0, n), n + 2 < whole.size()});
  for (const auto& [bytes, damaged] : cases) {
    Parsed want;
    FromLines(bytes, want);
    EXPECT_EQ(want.error != "", damaged) << bytes.size();
    const QString path = Written(bytes);
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{1} << 20}) {
      Parsed got;
      FromFile(path, piece, got);
      ExpectSame(want, got, std::to_string(bytes.size()) + " bytes, pieces of " + std::to_string(piece));
    }
  }
}

}  // namespace
