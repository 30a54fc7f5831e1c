// The text-code detector: byte-order marks, escapes, and the counts of
// Shift-JIS, EUC-JP and UTF-8 sequences; and its sample in a DXF.
#include <gtest/gtest.h>

#include <string>

#include "exchange/dxf/text_code.h"

TEST(TextCode, DetectsByMarksEscapesAndCounts) {
  struct Case {
    const char* what;
    std::string bytes;
    int code;
  };
  const Case cases[] = {
      {"empty", "", -1},
      {"ASCII", "PLAN 1\r\n", -1},
      {"Shift-JIS", "\x93\xFA\x96\x7B\r\n", 0},
      {"UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC\r\n", 5},
      {"EUC-JP", "\xC6\xFC\xCB\xDC\r\n", 1},
      {"UTF-8 mark", "\xEF\xBB\xBF" "abc", 6},
      {"UTF-16 LE", std::string("\xFF\xFE" "a\0", 4), 3},
      {"UTF-16 BE", std::string("\xFE\xFF\0a", 4), 4},
      {"UTF-32 LE", std::string("\xFF\xFE\0\0", 4), 7},
      {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4), 8},
      {"JIS escape wins", "\x1B$B" "F|K\\\x1B(B", 2},
      // Equal counts are no winner.
      {"tie", "\xE0\xA1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(dxf::DetectTextEncoding(c.bytes, 0), c.code) << c.what;

  // The counters behind two of them.
  int n = 0;
  EXPECT_EQ(dxf::CountShiftJis("\x93\xFA\x96\x7B", 0, n), 1);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(dxf::CountEucJp("\x93\xFA\x96\x7B", 0, n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(dxf::CountUtf8("\xE6\x97\xA5\xE6\x9C\xAC", 0, n), 1);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(dxf::CountShiftJis("\xE6\x97\xA5\xE6\x9C\xAC", 0, n), 1);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(dxf::CountEucJp("\xE6\x97\xA5\xE6\x9C\xAC", 0, n), 0);
  // Skip bits leave a counter out.
  EXPECT_EQ(dxf::DetectTextEncoding("\x93\xFA\x96\x7B", dxf::kSkipShiftJis), -1);
}

TEST(TextCode, SampleIsTheFirstNonAsciiTextString) {
  const std::string dxf =
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  1\r\nabc\r\n  0\r\nMTEXT\r\n  1\r\n\xE6\x97\xA5\r\n"
      "  0\r\nTEXT\r\n  8\r\n0\r\n  1\r\n\x93\xFA\x96\x7B\r\n  0\r\nTEXT\r\n  1\r\n\xE6\x97\xA5\r\n  0\r\nEOF\r\n";
  bool found = false;
  EXPECT_EQ(dxf::DxfTextSample(dxf, &found), "\x93\xFA\x96\x7B");
  EXPECT_TRUE(found);
  EXPECT_EQ(dxf::DxfDetectTextCode(dxf), 0);
  // All ASCII: the last string, undecided. A file cut inside a TEXT ends the scan.
  EXPECT_EQ(dxf::DxfDetectTextCode("  0\r\nTEXT\r\n  1\r\nplan\r\n  0\r\nEOF\r\n"), -1);
  EXPECT_EQ(dxf::DxfTextSample("  0\r\nTEXT\r\n  1\r\n", &found), "");
  EXPECT_FALSE(found);
}
