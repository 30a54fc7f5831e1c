/*
 * Maps cursor numbers 1 to kCursorCount to Qt cursors built from resource images. kCursors holds
 * name and hot spot at index n - 1, while Table caches the built cursors at index n. SystemCursor
 * fills the whole cache on first need, so RegisterCursors need not be called before it.
 */
#include "platform/cursors.h"

#include <QPixmap>

#include <array>
#include <optional>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this helper at file level.
static void InitCursorResources() { Q_INIT_RESOURCE(cursors); }

namespace plat {
namespace {

struct CursorDef {
  const char* name;
  int hx, hy;
};

// The order is the numbering: PEN, third in the list, is cursor 3 with its hot spot at (3, 3).
constexpr std::array<CursorDef, kCursorCount> kCursors = {{
    {"SMALL", 16, 16},   {"LARGE", 16, 16},   {"PEN", 3, 3},      {"COPY", 0, 0},     {"HAND", 11, 0},
    {"COPYCONT", 0, 0},  {"PEN2", 0, 0},      {"KEYOPEN", 3, 15}, {"PEN_BUN", 0, 0},  {"CROSS", 15, 16},
    {"PENSNAP", 0, 0},   {"HINSERT", 31, 16}, {"HDELETE", 0, 16}, {"VINSERT", 16, 31}, {"VDELETE", 16, 1},
    {"HIRATE", 0, 0},    {"BMOVE", 16, 0},    {"BCOPY", 16, 0},   {"BERASE", 16, 0},  {"BROT", 16, 0},
    {"BMIRROR", 16, 0},  {"RSHIFT", 16, 0},   {"LSHIFT", 16, 0},  {"USHIFT", 16, 0},  {"DSHIFT", 16, 0},
    {"CROSS2", 15, 15},  {"BCOLOR", 16, 0},   {"BWIDTH", 16, 0},  {"BMP", 3, 3},      {"CLIP", 0, 0},
}};

std::array<std::optional<QCursor>, kCursorCount + 1>& Table() {
  static std::array<std::optional<QCursor>, kCursorCount + 1> t;
  return t;
}

}  // namespace

void RegisterCursors() {
  InitCursorResources();
  for (int n = 1; n <= kCursorCount; ++n) {
    const CursorDef& d = kCursors[static_cast<size_t>(n - 1)];
    QPixmap pm(QStringLiteral(":/cursors/") + QLatin1String(d.name));
    Table()[static_cast<size_t>(n)] = pm.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pm, d.hx, d.hy);
  }
}

QCursor SystemCursor(int n) {
  if (n < 1 || n > kCursorCount) return QCursor(Qt::ArrowCursor);
  auto& c = Table()[static_cast<size_t>(n)];
  // RegisterCursors fills each slot from 1 up, with an arrow where an image fails to load, so the
  // dereference below finds a value.
  if (!c) RegisterCursors();
  return *c;
}

const char* CursorName(int n) { return n >= 1 && n <= kCursorCount ? kCursors[static_cast<size_t>(n - 1)].name : ""; }

QPoint CursorHotSpot(int n) {
  if (n < 1 || n > kCursorCount) return {};
  return {kCursors[static_cast<size_t>(n - 1)].hx, kCursors[static_cast<size_t>(n - 1)].hy};
}

}  // namespace plat
