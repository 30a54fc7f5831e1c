// The font code table: every row both ways, and the search order.
#include "platform/sjis.h"
#include "model/font_codes.h"

#include <gtest/gtest.h>

namespace {

// The font functions work on CP932 bytes while the literals here are UTF-8; S converts on the way
// in, U on the way out.
std::string S(const char* u) { return sjis::FromUtf8(u); }
std::string U(const std::string& cp932) { return sjis::ToUnicode(cp932).toStdString(); }

// Codes outside the table, such as -1, give the default face ＭＳ ゴシック instead of an empty name.
TEST(FontCodes, CodeToName) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {{96, "ＭＳ ゴシック"}, {230, "ＭＳ Ｐゴシック"}, {509, "ＭＳ ゴシック"}, {550, "ＭＳ ゴシック"},
               {599, "ＭＳ ゴシック"},  {-1, "ＭＳ ゴシック"},    {616, "ＭＳ ゴシック"}, {0, "#ＪＳゴシック"},
               {130, "@HGPｺﾞｼｯｸE"},    {611, "UD デジタル 教科書体 N"}, {615, "Noto Serif JP"}};
  for (const Case& c : cases) EXPECT_EQ(U(text::FontNameFromCode(c.code)), c.name) << c.code;
  // Half-width katakana stay single bytes.
  EXPECT_EQ(text::FontNameFromCode(130).size(), std::string("@HGP").size() + 5 + 1);
  int named = 0;
  // Adds one for each code that has a name of its own; codes that merely fall back to the default
  // are not counted.
  for (int c = 0; c < text::kFontCodeCount; ++c) named += text::FontCodeHasName(c);
  EXPECT_EQ(named, 525);
}

// A name standing under several codes gives the one the search meets first: ＭＳ Ｐゴシック is also code
// 230 but reads back as 92. The match is exact, so "arial" and "Arial " with a trailing space both
// miss, and a miss gives 96.
TEST(FontCodes, NameToCodeInSearchOrder) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"ＭＳ Ｐゴシック", 92}, {"@ＭＳ 明朝", 33},   {"MS UI Gothic", 234}, {"@MS UI Gothic", 144},
               {"メイリオ", 401},       {"Noto Serif JP", 615}, {"Miriam Fixed", 384}, {"Impact", 207},
               {"Arial Narrow", 52},    {"Terminal", 112},      {"Kartika", 317},      {"", 96},
               {"arial", 96},           {"Arial ", 96},         {"No Such Face", 96}};
  for (const Case& c : cases) {
    text::CurrentFontName = S(c.name);
    // No row expects -7, so a search that leaves the code untouched fails the row.
    text::CurrentFontCode = -7;
    text::FontCodeFromName();
    EXPECT_EQ(text::CurrentFontCode, c.code) << c.name;
  }
  // A stored 235 reads as the default face and converts back to 96.
  text::CurrentFontName = text::FontNameFromCode(235);
  text::FontCodeFromName();
  EXPECT_EQ(text::CurrentFontCode, 96);
}

TEST(FontCodes, EveryRowReadsBackButRepeatedNames) {
  int moved = 0;
  for (int c = 0; c < text::kFontCodeCount; ++c) {
    if (!text::FontCodeHasName(c)) continue;
    const int back = text::FontCodeOf(text::FontNameFromCode(c));
    // A repeated name may come back under another code, but that code must stand for the same
    // name, so the face shown does not change.
    if (back != c) {
      ++moved;
      EXPECT_EQ(text::FontNameFromCode(back), text::FontNameFromCode(c));
    }
  }
  EXPECT_EQ(moved, 38);  // 36 names stand under 74 codes; each name keeps one of them
  // 525 named codes less the 38 repeats leave 487 names, each listed once.
  EXPECT_EQ(text::FontTableNames().size(), 525u - 38u);
}

}  // namespace
