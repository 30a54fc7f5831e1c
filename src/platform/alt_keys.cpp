/*
 * Keeps one shared record of which Alt keys are down. A key event is first sorted to a side by
 * AltSideOfKey, and NoteAltKey then stores it; both updating calls report a change.
 */
#include "platform/alt_keys.h"

#include <Qt>

namespace plat {
namespace {

AltKeyState g_state;

// X11 key symbols.
constexpr uint32_t kXkAltL = 0xffe9, kXkAltR = 0xffea, kXkMetaL = 0xffe7, kXkMetaR = 0xffe8;
constexpr uint32_t kXkIsoLevel3Shift = 0xfe03;  // AltGr on most layouts
// X11 key codes of the two keys on a PC keyboard.
constexpr uint32_t kCodeAltL = 64, kCodeAltR = 108;

}  // namespace

AltKeyState AltKeys() { return g_state; }

AltSide AltSideOfKey(int qtKey, uint32_t nativeScanCode, uint32_t nativeVirtualKey) {
  // The key symbol wins over the key code, so a remapped keyboard is followed.
  switch (nativeVirtualKey) {
    case kXkAltL: case kXkMetaL: return AltSide::Left;
    case kXkAltR: case kXkMetaR: case kXkIsoLevel3Shift: return AltSide::Right;
    default: break;
  }
  if (qtKey != Qt::Key_Alt && qtKey != Qt::Key_AltGr) return AltSide::None;
  if (nativeScanCode == kCodeAltL) return AltSide::Left;
  if (nativeScanCode == kCodeAltR) return AltSide::Right;
  return qtKey == Qt::Key_AltGr ? AltSide::Right : AltSide::Left;
}

// Side None changes nothing, and a repeated press returns false.
bool NoteAltKey(AltSide side, bool down) {
  const AltKeyState before = g_state;
  if (side == AltSide::Left) g_state.left = down;
  else if (side == AltSide::Right) g_state.right = down;
  return !(before == g_state);
}

bool ClearAltKeys() {
  const AltKeyState before = g_state;
  g_state = {};
  return !(before == g_state);
}

}  // namespace plat
