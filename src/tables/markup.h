#pragma once
// Marked text lines: prefix^codes^run^suffix, one run per line, drawn in
// another colour (C), size (S), raised (U) or lowered (L).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tables {

// The colours of the text pens P1..P8 (colour numbers 16..23 of marks).
inline std::array<uint32_t, 8> TextPenColors{};

struct MarkupParts {
  std::string withoutRun;  // prefix + last part
  std::string run;         // between the last two carets
  std::string plain;       // prefix + run + last part
};
MarkupParts SplitMarkupText(std::string_view text);

// The codes of a run: 99 means no value.
struct MarkupCodes {
  int color = 99, size = 99;
  bool raised = false, lowered = false;
};
MarkupCodes ReadMarkupCodes(std::string_view codes);

// Colour value of a colour number, or -1 for no change.
int64_t MarkupColor(int number);

}  // namespace tables
