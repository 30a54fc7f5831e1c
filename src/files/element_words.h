#pragma once
// The element lines of the sheet work file in the form the writer gives
// them, read in one pass.
#include <array>
#include <cstdint>
#include <string_view>

namespace files {

// The fifteen words of an element line made of fields of one to nine
// decimal digits, each with or without a minus, one blank between them and,
// after the fifteenth, a blank and anything or nothing; the kind and the
// layer 0 .. 255, the width -128 .. 127. False for any other line, which
// is then read field by field (with its messages); a line taken here gives
// the words that reading gives.
bool ReadPlainElementWords(std::string_view line, std::array<int32_t, 15>& words);

}  // namespace files
