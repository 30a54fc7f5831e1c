#pragma once
// Face names of font codes. Only the four standard faces are known so far;
// every other code gives the fallback face "ＭＳ ゴシック".
#include <string>

namespace text {

std::string FontNameFromCode(int code);  // CP932 face name

}  // namespace text
