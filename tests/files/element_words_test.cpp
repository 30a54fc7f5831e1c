// The one-pass reading of element lines against the field-by-field reading:
// a line it takes gives the same words, and a sheet reads the same either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/element_words.h"
#include "files/sheet_data.h"
#include "files_support.h"
#include "platform/file_format.h"

namespace {

using Words = std::array<int32_t, 15>;

// The element line read field by field, as the reader does for any line:
// nothing when it is damaged.
std::optional<Words> FieldByField(const std::string& line) {
  std::vector<std::string_view> f;
  files::SplitBlankFields(line, f);
  if (f.size() < 15) return std::nullopt;
  Words w{};
  try {
    for (size_t k = 0; k < w.size(); ++k) {
      if (k == 0 || k == 12) w[k] = files::ParseIntIn(f[k], 0, 255);
      else if (k == 13) w[k] = files::ParseIntIn(f[k], -128, 127);
      else w[k] = files::ParseInt(f[k]);
    }
  } catch (const files::FormatError&) {
    return std::nullopt;
  }
  return w;
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t k = 0; k < fields.size(); ++k) line += (k ? " " : "") + fields[k];
  return line;
}

TEST(ElementWords, LinesOfEveryFormReadAsFieldByField) {
  const std::string ok = " 0 0 0 0 0 0 0 0 0 0 0 1 4 0";  // after the kind
  struct Case {
    std::string line;
    bool taken;
  };
  const Case cases[] = {
      {"2" + ok, true},
      {"2 -999999999 999999999 -1 -0 0 0 0 0 0 0 0 255 -128 7", true},
      {"255 0 0 0 0 0 0 0 0 0 0 0 0 127 -5", true},
      {"007 010 0 0 0 0 0 0 0 0 0 0 1 4 0", true},                // leading zeros are decimal
      {"2" + ok + " ", true},                                     // a blank after the fifteenth
      {"2" + ok + " whatever follows", true},                     // fields after it are not read
      {"2" + ok + "x", false},
      {"2" + ok + "\r", false},
      {"2 2147483647 -2147483648 0 0 0 0 0 0 0 0 0 1 4 0", false},  // ten digits: field by field
      {"2 1234567890 0 0 0 0 0 0 0 0 0 0 1 4 0", false},
      {"2 9999999999 0 0 0 0 0 0 0 0 0 0 1 4 0", false},           // damaged either way
      {"256" + ok, false},                                          // out of range: its message
      {"-1" + ok, false},
      {"2 0 0 0 0 0 0 0 0 0 0 0 256 4 0", false},
      {"2 0 0 0 0 0 0 0 0 0 0 0 -1 4 0", false},
      {"2 0 0 0 0 0 0 0 0 0 0 0 1 128 0", false},
      {"2 0 0 0 0 0 0 0 0 0 0 0 1 -129 0", false},
      {"+2" + ok, false},                                           // signs, hexadecimal, tabs
      {"2 $ff 0 0 0 0 0 0 0 0 0 0 1 4 0", false},
      {"2 0x1F 0 0 0 0 0 0 0 0 0 0 1 4 0", false},
      {"2 \t5 0 0 0 0 0 0 0 0 0 0 1 4 0", false},
      {"2 - 0 0 0 0 0 0 0 0 0 0 1 4 0", false},
      {"2 --5 0 0 0 0 0 0 0 0 0 0 1 4 0", false},
      {"2  0 0 0 0 0 0 0 0 0 0 1 4 0", false},                     // an empty field
      {"2 0 0 0 0 0 0 0 0 0 0 0 1 4", false},                       // fourteen fields
      {" 2" + ok, false},
      {"", false},
  };
  for (const Case& c : cases) {
    Words w{};
    EXPECT_EQ(files::ReadPlainElementWords(c.line, w), c.taken) << c.line;
    if (c.taken) {
      const std::optional<Words> plain = FieldByField(c.line);
      ASSERT_TRUE(plain.has_value()) << c.line;
      EXPECT_EQ(w, *plain) << c.line;
    }
  }

  // Random lines of numbers, signs, blanks and stray bytes: whatever the
  // one pass takes reads so field by field, and lines in the writer's form
  // are all taken.
  std::mt19937 rng(61);
  const std::string stray[] = {"", "", "", "-", "+", "$", "0x", "\t", " ", "a", "\r"};
  int taken = 0, damaged = 0;
  for (int n = 0; n < 20000; ++n) {
    std::vector<std::string> fields;
    const int count = 13 + static_cast<int>(rng() % 4);
    bool written = true;
    for (int k = 0; k < count; ++k) {
      std::string digits;
      const int len = rng() % 40 == 0 ? 10 + static_cast<int>(rng() % 2) : 1 + static_cast<int>(rng() % 9);
      for (int i = 0; i < len; ++i) digits += static_cast<char>('0' + rng() % 10);
      if (k == 0 || k == 12 || k == 13) digits = std::to_string(rng() % 300);
      const std::string& s = rng() % 60 == 0 ? stray[rng() % std::size(stray)] : stray[0];
      const std::string field = (rng() % 4 == 0 ? "-" : "") + (rng() % 2 ? s + digits : digits + s);
      written = written && field.find_first_not_of("-0123456789") == std::string::npos && field.size() > 0;
      fields.push_back(field);
    }
    const std::string line = JoinFields(fields);
    Words w{};
    const bool fast = files::ReadPlainElementWords(line, w);
    const std::optional<Words> plain = FieldByField(line);
    if (fast) {
      ++taken;
      ASSERT_TRUE(plain.has_value()) << line;
      ASSERT_EQ(w, *plain) << line;
    }
    if (!plain) ++damaged;
    // The writer's form: one sign at most, nine digits at most, the ranges kept.
    bool writerForm = written && count >= 15 && plain.has_value();
    for (int k = 0; k < 15 && writerForm; ++k) {
      const std::string& f = fields[static_cast<size_t>(k)];
      const size_t sign = f[0] == '-' ? 1 : 0;
      writerForm = f.size() > sign && f.size() - sign <= 9 && f.find('-', sign) == std::string::npos;
    }
    if (writerForm) {
      EXPECT_TRUE(fast) << line;
    }
  }
  EXPECT_GT(taken, 500);
  EXPECT_GT(damaged, 500);
}

// The template sheet with these element lines.
std::vector<std::string> Sheet(const std::vector<std::string>& elements) {
  std::vector<std::string> l = filestest::Lines(filestest::Fixture("template_Sheet1.kvt"));
  l.insert(std::find(l.begin(), l.end(), "DrawEnd"), elements.begin(), elements.end());
  return l;
}

struct Parsed {
  files::SheetData d;
  std::string error;
  size_t errorLine = 0;
};

void Parse(const std::vector<std::string>& lines, Parsed& out) {
  files::ReadOptions opt;
  opt.maxFreeData = 5000;
  try {
    files::ParseSheet(lines, 0, out.d, opt);
  } catch (const files::FormatError& e) {
    out.error = e.what();
    out.errorLine = e.Line();
  }
}

// Each element line with a plus before its kind: the same words, read field
// by field.
std::vector<std::string> FieldByFieldForm(std::vector<std::string> elements) {
  for (std::string& e : elements) e = "+" + e;
  return elements;
}

TEST(ElementWords, ASheetReadsTheSameEitherWay) {
  // Every kind, walls among them, with words of every size and sign, and
  // ten-digit words that go field by field within a sheet read in one pass.
  std::mt19937 rng(7);
  auto word = [&]() -> std::string {
    switch (rng() % 6) {
      case 0: return std::to_string(static_cast<int>(rng() % 2000) - 1000);
      case 1: return std::to_string(static_cast<int32_t>(rng()));
      case 2: return "0";
      default: return std::to_string(static_cast<int>(rng() % 400000) - 100000);
    }
  };
  std::vector<std::string> elements;
  for (int round = 0; round < 4; ++round)
    for (int kind = 0; kind <= 255; ++kind) {
      std::string line = std::to_string(kind);
      for (int k = 1; k <= 11; ++k) line += " " + (kind == 2 && k == 5 ? std::to_string(rng() % 3) : word());
      line += " " + std::to_string(rng() % 256) + " " + std::to_string(static_cast<int>(rng() % 256) - 128) + " " +
              word();
      elements.push_back(line);
    }
  Parsed fast, plain;
  Parse(Sheet(elements), fast);
  Parse(Sheet(FieldByFieldForm(elements)), plain);
  ASSERT_EQ(fast.error, "");
  ASSERT_EQ(plain.error, "");
  EXPECT_GT(fast.d.Elements.size(), 800u);
  EXPECT_TRUE(fast.d.Elements == plain.d.Elements);
  EXPECT_EQ(fast.d.TableElements, plain.d.TableElements);
  EXPECT_EQ(fast.d.HasChart, plain.d.HasChart);
  EXPECT_EQ(fast.d.OleUsed, plain.d.OleUsed);
  EXPECT_EQ(fast.d.ImageUsed, plain.d.ImageUsed);
  EXPECT_EQ(fast.d.ImageName, plain.d.ImageName);

  // A damaged line among good ones: the same message at the same line.
  for (const std::string& bad : {std::string("300 0 0 0 0 0 0 0 0 0 0 0 1 4 0"), std::string("2 0 0 0 0 0 0 0 0 0 0 0 1 200 0"),
                                 std::string("2 0 0 0 0 0 0 0 0 0 0 0 1 4"), std::string("2 0 0 1O 0 0 0 0 0 0 0 0 1 4 0")}) {
    std::vector<std::string> damaged(elements.begin(), elements.begin() + 10);
    damaged.push_back(bad);
    damaged.insert(damaged.end(), elements.begin() + 10, elements.begin() + 20);
    Parsed f, p;
    Parse(Sheet(damaged), f);
    std::vector<std::string> slow = FieldByFieldForm(damaged);
    slow[10] = bad;  // the damaged line as it is
    Parse(Sheet(slow), p);
    EXPECT_NE(f.error, "") << bad;
    EXPECT_EQ(f.error, p.error) << bad;
    EXPECT_EQ(f.errorLine, p.errorLine) << bad;
  }
}

}  // namespace
