#pragma once
// Which tests turn numbers into text or text into numbers through the C
// library's conversions, the ones that follow the process's locale
// (strtod and its kin, the scanf family, a printf-family call whose
// format has a floating conversion or the digit-group flag, strftime).
// (A call made in the C locale is not such a call and is not counted.)
// The test programs are linked so that every such call of theirs (the
// program's code, the tests' own, the C++ library's inline std::to_string
// and std::stod) passes through here first. Such a test can come out
// differently under a decimal-comma locale; any other cannot: a call made
// in the C locale (the program's own C-notation conversions, which pass it
// or switch the thread to it) reads and writes the point everywhere, and
// the program reads and writes numbers elsewhere with std::from_chars,
// std::to_chars and Qt's QString::number and QString::toDouble, and Qt's
// own locale is the program's Japanese one whatever the environment says.
//
// When KORVAL2_NUMBER_TESTS names a file, the full name of each test that
// made such a call is added to it as a line (all the tests of a suite
// when its suite-wide set-up made one). A program this test program
// starts of itself adds the name of the test that started it.

namespace testenv {

// Starts the record; the test programs' entry calls it after gtest's own
// set-up.
void RecordNumberText();

// Such calls so far in this process.
long NumberTextCalls();

}  // namespace testenv
