#pragma once
// What the architectural palette does apart from its window: the cells of
// its three pictures, the picks that run a template or arm the wall tool,
// its size fields, and the wall colour command.
#include <QString>

#include <cstdint>
#include <vector>

namespace generators {

// Cells of the pictures at picture pixel (x, y); -1 on a border or outside.
int FittingCellAt(int x, int y);  // 0..31 (26..28 blank)
int ColumnCellAt(int x, int y);   // 0..3
int WallCellAt(int x, int y);     // 0..1

// A pick in a picture (any button): the select tool, this picture's flag
// (the other two cleared), then the cell's template or wall tool when a cell
// was hit. The re-runs after a drop or a size change call the same.
void PickFittingCell(int cell);
void PickColumnCell(int cell);
void PickWallCell(int cell);

// A size field's text: the value to store. `shown` gets the text the field
// must show instead (empty: keep the field as typed): the fallback's text
// for an empty field, or for 0 where 0 is refused.
int SizeFieldValue(const QString& text, int fallback, bool refuseZero, QString* shown);

// The size fields of the palette, by name ("ComboBox1" ...): stores the
// value and re-runs the armed template; returns the texts fields must show
// (a field name, then its text; ComboBox6 also fills ComboBox11, ComboBox7
// also ComboBox8).
struct FieldEcho {
  const char* field;
  QString text;
};
std::vector<FieldEcho> ChangeSizeField(const char* field, const QString& text);

// Gives the selected walls of the current sheet colour c (0: painted in the
// sheet background), as one undo step.
void ApplyWallColor(int32_t c);

}  // namespace generators
