#pragma once
// The comma-text form of a string list, as the class library writes and
// reads it: items joined by commas; an item holding a byte 1-32, a double
// quote or a comma is quoted with inner quotes doubled; a list of one empty
// item is written "". The scanner steps over two-byte characters whole.
#include <string>
#include <string_view>
#include <vector>

namespace commatext {

std::string Join(const std::vector<std::string>& items);
std::vector<std::string> Split(std::string_view text);

}  // namespace commatext
