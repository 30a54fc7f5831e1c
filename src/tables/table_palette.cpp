#include "tables/table_palette.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>

static void InitTablesResources() { Q_INIT_RESOURCE(tables_data); }

namespace tables {
namespace {

const std::array<uint32_t, 56>& Palette() {
  static const std::array<uint32_t, 56> palette = [] {
    InitTablesResources();
    std::array<uint32_t, 56> p{};
    QFile f(QStringLiteral(":/tables/table_palette.txt"));
    if (!f.open(QIODevice::ReadOnly)) return p;
    while (!f.atEnd()) {
      const QString line = QString::fromLatin1(f.readLine()).trimmed();
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
      if (parts.size() != 2) continue;
      bool okIndex = false, okValue = false;
      const int index = parts[0].toInt(&okIndex);
      const uint32_t value = parts[1].toUInt(&okValue, 16);
      if (okIndex && okValue && index >= 0 && index < 56) p[static_cast<size_t>(index)] = value;
    }
    return p;
  }();
  return palette;
}

}  // namespace

uint32_t PaletteColor(int index) {
  if (index < 1 || index > 55) return 0;
  return Palette()[static_cast<size_t>(index)];
}

}  // namespace tables
