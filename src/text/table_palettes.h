#pragma once
// The table editor's colour and border palettes: what they write into the
// cells of the selected ranges of the current table, and the formula
// keypad's texts. The windows are in text/ui/dot_form.
#include <array>
#include <cstdint>
#include <string>

namespace text {

struct TablePaletteState {
  uint8_t TableFontColorIndex = 0;  // table palette index 0 .. 55
  int32_t TablePaintColor = 0;      // colour value, 0 no paint
  uint8_t BorderStyleCode = 1;      // 1 .. 5
  uint8_t BorderChoice = 1;         // 1 .. 16
  std::array<uint8_t, 8> BorderEdgeFlags{};  // left, top, right, bottom, inner v, inner h, falling, rising
  uint8_t BorderEraseFlag = 0;
};
inline TablePaletteState TablePalette;

// Swatch indexes under a point of the pictures; the column and row are
// kept inside the grid, so the last pixel column is still the last swatch.
int FontSwatchIndex(int x, int y);   // 8 x 7 swatches of 17 pixels: 0 .. 55
int PaintSwatchIndex(int x, int y);  // 14 x 10 swatches of 13 pixels: 1 .. 140
// The style picker: the style of a row (Y up to 59), 0 when ignored.
int BorderStyleAt(int y);

// Writing into every cell of the selected ranges, then the table redrawn
// and a table undo snapshot saved for the current surface.
void WriteFontColourToSelection(int index);
void WritePaintColourToSelection(int32_t colour);
// Sets the edge flags of choice 1 .. 16 and applies them.
void ChooseBorder(int choice);
void ApplyBorderToSelectedCells();

// The keypad's function names in list order; a name and where the caret
// goes in it ("SIN()" with the caret between the parentheses).
extern const std::array<const char*, 17> kFormulaFunctions;
std::string FormulaFunctionText(const std::string& name, int& caret);
// The text a key inserts ("÷" gives "/").
std::string FormulaKeyText(const std::string& key);

}  // namespace text
