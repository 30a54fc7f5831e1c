/*
 * Reads two colour lists from the Qt resources into tables indexed by colour number and answers
 * lookups from them; each list is loaded at its first lookup, and a number out of range gets 0 or
 * an empty name.
 */
#include "tables/table_palette.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function is global.
static void InitTablesResources() { Q_INIT_RESOURCE(tables_data); }

namespace tables {
namespace {

struct Entry {
  uint32_t colour = 0;
  std::string name;
};

// Lines "index 0xBBGGRR name"; entries outside 0..last stay empty.
std::vector<Entry> ReadPalette(const char* resource, int last) {
  InitTablesResources();
  std::vector<Entry> p(static_cast<size_t>(last) + 1);
  QFile f(QString::fromLatin1(resource));
  if (!f.open(QIODevice::ReadOnly)) return p;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    // A name holding a space makes four parts, and the line is skipped.
    if (parts.size() != 3) continue;
    bool okIndex = false, okValue = false;
    const int index = parts[0].toInt(&okIndex);
    // Base 16 accepts the 0x prefix: 0x0000FF gives 255.
    const uint32_t value = parts[1].toUInt(&okValue, 16);
    if (okIndex && okValue && index >= 0 && index <= last)
      p[static_cast<size_t>(index)] = {value, parts[2].toStdString()};
  }
  return p;
}

const std::vector<Entry>& Table() {
  // Loaded once per run; if the file could not be opened, the blank entries stay.
  static const std::vector<Entry> p = ReadPalette(":/tables/table_palette.txt", 55);
  return p;
}

const std::vector<Entry>& Paint() {
  static const std::vector<Entry> p = ReadPalette(":/tables/paint_palette.txt", 140);
  return p;
}

}  // namespace

uint32_t PaletteColor(int index) {
  if (index < 1 || index > 55) return 0;
  return Table()[static_cast<size_t>(index)].colour;
}

std::string PaletteColorName(int index) {
  if (index < 0 || index > 55) return {};
  return Table()[static_cast<size_t>(index)].name;
}

uint32_t WebPaletteColor(int index) {
  if (index < 1 || index > 140) return 0;
  return Paint()[static_cast<size_t>(index)].colour;
}

std::string WebPaletteColorName(int index) {
  if (index < 1 || index > 140) return {};
  return Paint()[static_cast<size_t>(index)].name;
}

}  // namespace tables
