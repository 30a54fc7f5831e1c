#pragma once
// Single characters (kind 50, joined into runs by the sheet driver) and
// paragraph texts (kind 51) as TEXT entities.
namespace dxfout {

// The run of `run` characters that ends at store row `last`.
void DxfCharacterText(int last, int run, int surface);
void DxfParagraphText(int element, int surface);

}  // namespace dxfout
