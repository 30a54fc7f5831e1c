#pragma once
// The one table that maps the Windows face names kept in documents (CP932
// bytes, byte-exact) to font families installed here. Only drawing and
// measuring use it; the model keeps the original name.
//
// Rules, in order:
//   1. the table below (MS Gothic/Mincho families, UI Gothic, Meiryo, the
//      common Latin faces) when its family is installed;
//   2. a face that is itself installed keeps its name;
//   3. a face name with Japanese characters (any two-byte character), or an
//      empty name: IPAGothic, or IPAMincho when the name holds "明朝" or
//      "Mincho";
//   4. any other Latin face: DejaVu Sans, then Liberation Sans, then
//      IPAGothic, whichever is installed first.
#include <QString>
#include <string_view>

namespace fonts {

// The installed family that draws the face (CP932 bytes).
QString SubstituteFamily(std::string_view faceCp932);

// True when the family is installed (Qt's font database).
bool FamilyInstalled(const QString& family);

// True when the face draws in a family of its own here: a face of the table
// whose family is installed, or an installed face (rules 1 and 2), not a
// fallback.
bool FaceAvailable(std::string_view faceCp932);

}  // namespace fonts
