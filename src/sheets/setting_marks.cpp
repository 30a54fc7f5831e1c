/*
 * Holds one program-wide list that ties each switch value to menu items, radio buttons or
 * callbacks. ShowMark walks it and updates the matching entries, and dead entries are dropped on
 * every registration and every ShowMark.
 */
#include "sheets/setting_marks.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <vector>

namespace sheets {
namespace {

struct MarkEntry {
  Mark mark;
  int value;
  QPointer<QAction> item;
  QPointer<QAbstractButton> button;
  QPointer<QObject> owner;
  std::function<void(int)> follow;
};

std::vector<MarkEntry>& Entries() {
  static std::vector<MarkEntry> entries;
  return entries;
}

// Drops entries whose item has gone.
void Prune() {
  auto& e = Entries();
  // Each entry fills one of the three pointers, and a QPointer turns null when its object is
  // destroyed, so three nulls mean a dead entry.
  std::erase_if(e, [](const MarkEntry& m) { return !m.item && !m.button && !m.owner; });
}

}  // namespace

void RegisterMark(Mark mark, int value, QAction* item) {
  if (!item) return;
  Prune();
  item->setCheckable(true);
  Entries().push_back({mark, value, item, nullptr, nullptr, {}});
}

void RegisterMark(Mark mark, int value, QAbstractButton* button) {
  if (!button) return;
  Prune();
  Entries().push_back({mark, value, nullptr, button, nullptr, {}});
}

void RegisterMark(Mark mark, QObject* owner, std::function<void(int)> follow) {
  if (!owner || !follow) return;
  Prune();
  Entries().push_back({mark, 0, nullptr, nullptr, owner, std::move(follow)});
}

void ShowMark(Mark mark, int value) {
  Prune();
  // Copy: a follower may register or release items.
  const std::vector<MarkEntry> entries = Entries();
  for (const MarkEntry& m : entries) {
    if (m.mark != mark) continue;
    if (m.item) {
      m.item->setChecked(m.value == value);
    } else if (m.button) {
      // Never unchecks: in an exclusive group, checking one button releases the others.
      if (m.value == value) m.button->setChecked(true);
    } else if (m.owner && m.follow) {
      m.follow(value);
    }
  }
}

}  // namespace sheets
