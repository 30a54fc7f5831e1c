/*
 * Collects the names in two passes, font table first, and skips an installed family that is
 * already listed, so the table's order stays in front.
 */
#include "text/ui/screen_fonts.h"

#include "model/font_codes.h"
#include "platform/font_substitution.h"
#include "platform/sjis.h"

#include <QFontDatabase>

namespace textui {

QStringList ScreenFontNames() {
  QStringList faces;
  for (const std::string& n : text::FontTableNames())
    if (fonts::FaceAvailable(n)) faces.append(sjis::ToUnicode(n));
  for (const QString& f : QFontDatabase::families())
    if (!faces.contains(f)) faces.append(f);
  return faces;
}

}  // namespace textui
