#pragma once
namespace block {
// The parts box's commands for the Block Mode line and text colours: the
// pen colour picker opened on the main line (with its width), the sub
// line, or the block text colour. Choices hold until the program ends.
void KBLOCK1Click();
void KBLOCK2Click();
void ChooseBlockTextColor();
// The colour dialog of the block text caret.
void ChooseBlockTextCaretColor();
}  // namespace block
