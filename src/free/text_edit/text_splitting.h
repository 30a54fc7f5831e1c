#pragma once
// The split of the paragraph text being edited into single character
// elements (kind 50), placed where the fixed-pitch layout puts them.
#include <cstdint>
#include <string_view>
#include <vector>

namespace text {

// One character element of a split: its cell (sheet units) and bytes.
struct SplitCharacter {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int lead = 0, ch = 0;
};

// The cells of the characters of a text element (blanks make none).
std::vector<SplitCharacter> SplitCells(int surface, int element);

// Splits EditedTextElement of the current surface: capacity and coordinate
// limits are checked first (nothing changes when they fail), the
// characters are appended, the text is deleted, and one undo record
// covers the new characters. False when refused.
bool SplitEditedText();

}  // namespace text
