#pragma once
// Half-width and full-width forms of one character of a character element
// (CP932: lead byte in word 4, 0 for a single byte; the byte or the trail
// byte in word 5), and the width matching of the same-kind commands.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/element_store.h"

namespace freetransform {

struct CharCode {
  int lead = 0, trail = 0;  // lead 0: a single byte in trail
  bool operator==(const CharCode&) const = default;
};

// Digits, letters and the symbols of the table to their full-width forms;
// anything else comes back unchanged (lead 0).
CharCode ToFullWidthChar(int code);
// The full-width digits, letters and table symbols (and the three dashes,
// which all become the hyphen-minus) to their single bytes; anything else
// unchanged.
CharCode ToHalfWidthChar(int lead, int trail);

bool IsHalfWidthChar(int lead, int trail);

// The same over a whole CP932 text of any length (a half-width katakana
// and its voiced mark become one full-width character and back).
std::string ToFullWidthText(std::string_view cp932);
std::string ToHalfWidthText(std::string_view cp932);
bool IsFullWidthConvertible(int lead, int trail);

// Gives the member character the width of the reference character; the
// member's code is its own code from before the command (lead, trail).
void MatchCharWidth(const freedata::FreeDataElement& reference, freedata::FreeDataElement& member, int lead,
                    int trail);

}  // namespace freetransform
