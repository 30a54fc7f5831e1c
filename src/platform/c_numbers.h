#pragma once
// Numbers as text in the C notation (a point before the decimals, no digit
// groups) whatever the process's locale. Qt sets the C library's locale
// from the environment at start-up, and strtod, printf and their kin then
// read and write "6,6" under a decimal-comma locale, while the files, the
// clipboard and the dialogs hold "6.6". Every such conversion goes through
// these, or through std::from_chars/std::to_chars and Qt's QString::number
// and QString::toDouble, which never look at the locale.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Reads a real at the start of text as strtod does in the C locale: blanks
// first, a sign, decimal digits with a point and an exponent, a hexadecimal
// form, "inf" or "nan". Gives the count of bytes read, 0 when no number
// starts the text (value is then 0). Out of range gives ±HUGE_VAL or the
// nearest small value, as strtod does.
size_t ScanReal(std::string_view text, double& value);

// True when the whole text is one real as ScanReal reads it.
bool ParseReal(std::string_view text, double& value);

// What printf writes in the C locale.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace plat
