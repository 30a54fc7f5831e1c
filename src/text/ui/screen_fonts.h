#pragma once

#include <QStringList>

namespace textui {

// The faces a font list offers: first the font table's faces that draw in a
// family of their own here (documents keep those names), then every other
// installed family.
QStringList ScreenFontNames();

}  // namespace textui
