#pragma once
// Commands over every selected cell of the table being edited (a covered
// part of a merged area skipped): the alignment buttons and the character
// width conversion of the cell texts.
namespace tables {

// code 0..3 horizontal left, centre, right, distributed; 4..7 vertical
// bottom, middle, top, distributed.
void AlignTableCells(int surface, int code);
// mode 0 to full width, 1 to half width; the whole text is converted.
void ConvertCellCharWidth(int surface, int mode);

}  // namespace tables
