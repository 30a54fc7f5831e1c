#pragma once
// The commands for the Block Mode line and text colours that the parts
// box's and the sheet windows' menus give: the pen colour picker opened on
// the main line (with its width), the sub line, or the block text colour.
// Choices hold until the program ends.
namespace block {

void KBLOCK1Click();
void KBLOCK2Click();
void ChooseBlockTextColor();
// The colour dialog of the block text caret.
void ChooseBlockTextCaretColor();

}  // namespace block
