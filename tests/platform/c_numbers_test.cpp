// Numbers as text in the C notation, in the C locale and in a
// decimal-comma one: the same bytes read and written in both.
#include "platform/c_numbers.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void ExpectCNotation(const char* where) {
  SCOPED_TRACE(where);
  const struct {
    const char* text;
    size_t used;
    double value;
  } scans[] = {
      {"6.6", 3, 6.6},        {"  -1.5e3x", 8, -1500}, {"+.5", 3, 0.5},  {"7.", 2, 7},
      {"6,6", 1, 6},          {"0x10", 4, 16},        {"", 0, 0},       {"abc", 0, 0},
      {"1e400", 5, HUGE_VAL}, {"12 34", 2, 12},
  };
  for (const auto& c : scans) {
    double v = -1;
    EXPECT_EQ(plat::ScanReal(c.text, v), c.used) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // Only the bytes of the view are read, not what follows them.
  double v = 0;
  EXPECT_EQ(plat::ScanReal(std::string_view("2.25", 3), v), 3u);
  EXPECT_EQ(v, 2.2);

  const struct {
    const char* text;
    bool whole;
  } wholes[] = {{"6.6", true}, {"-0.05", true}, {"6.6 ", false}, {"6,6", false}, {"", false}, {"-", false}};
  for (const auto& c : wholes) EXPECT_EQ(plat::ParseReal(c.text, v), c.whole) << c.text;

  EXPECT_EQ(plat::CFormat("%.15G", 6.6), "6.6");
  EXPECT_EQ(plat::CFormat("%.15G", 1e-5), "1E-05");
  EXPECT_EQ(plat::CFormat("%8.2f", -3.14159), "   -3.14");
  EXPECT_EQ(plat::CFormat("%g", 300 * 25.4 / 72), "105.833");
  EXPECT_EQ(plat::CFormat("%.17e", 0.1), "1.00000000000000006e-01");
  EXPECT_EQ(plat::CFormat("X=%8.2f , Y=%8.2f", 1.5, 22.25), "X=    1.50 , Y=   22.25");
  EXPECT_EQ(plat::CFormat("%d/%s/%3.1f", 7, "a", 0.25), "7/a/0.2");
  // Longer than the first buffer.
  const std::string wide = plat::CFormat("%300.1f|%s", 1.5, "end");
  EXPECT_EQ(wide.size(), 304u);
  EXPECT_EQ(wide.substr(295), "  1.5|end");
}

TEST(CNumbers, ReadAndWriteThePointInEveryLocale) {
  ExpectCNotation("C locale");
  testenv::DecimalCommaLocale comma;
  if (!comma.Held()) GTEST_SKIP() << "no decimal-comma locale on this machine";
  // The library's own conversions now use the comma.
  char own[16];
  std::snprintf(own, sizeof own, "%.1f", 6.6);
  ASSERT_STREQ(own, "6,6");
  ExpectCNotation("decimal-comma locale");
}

}  // namespace
