#pragma once
// Number conversion and errors shared by the readers of the system's own
// files. A number is read as the class library's string-to-integer does:
// leading blanks, an optional sign, decimal digits or a "$"/"0x" hexadecimal
// form, and nothing after it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A file that cannot be read as its format says: a line that is not a
// number, a value out of range, a missing closing line, a damaged image.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& what, size_t line = 0) : std::runtime_error(what), line_(line) {}
  size_t Line() const { return line_; }  // 1-based line of the file, 0 when unknown
  void SetLine(size_t line) { line_ = line; }

 private:
  size_t line_;
};

// A value of the file as a message quotes it: at most 40 bytes, in the
// user's characters, in 「」 (UTF-8, for a FormatError text).
std::string QuotedValue(std::string_view text);

// False when text is not a 32-bit integer.
bool TryParseInt(std::string_view text, int32_t& value);
// Throws FormatError("conversion") when text is not a 32-bit integer.
int32_t ParseInt(std::string_view text);
// ParseInt, then throws FormatError("range") outside lo .. hi.
int32_t ParseIntIn(std::string_view text, int32_t lo, int32_t hi);
// A real number in the general decimal notation ("6.6", "1E-5").
double ParseReal(std::string_view text);
// The shortest general form with up to 15 significant digits.
std::string FormatReal(double value);

// Splits at single blanks, the way the element and pen lines are read:
// a blank is appended to the line and fields run up to the next blank.
void SplitBlankFields(std::string_view line, std::vector<std::string_view>& fields);

}  // namespace files
