#pragma once
// The state of the left and the right Alt key. Qt reports one Alt
// modifier for both, and the move ghost tells them apart (the right key
// stretches the far end, the left key the near end), so the sheet windows
// feed every key event's native codes in here. Both keys count as up
// after the window lost the keyboard, since their release goes elsewhere.
#include <cstdint>

namespace plat {

enum class AltSide : uint8_t { None = 0, Left = 1, Right = 2 };

struct AltKeyState {
  bool left = false, right = false;
  bool operator==(const AltKeyState&) const = default;
};

// The keys as the last key event left them.
AltKeyState AltKeys();

// Which Alt key a key event is about, from its Qt key and native codes (X11
// key symbols Alt_L, Alt_R, Meta_L, Meta_R and ISO_Level3_Shift, the key
// codes 64 and 108 as a fallback; without native codes Qt::Key_Alt counts as
// the left key and Qt::Key_AltGr as the right one). None for other keys.
AltSide AltSideOfKey(int qtKey, uint32_t nativeScanCode, uint32_t nativeVirtualKey);

// Records a press or a release; returns whether the state changed.
bool NoteAltKey(AltSide side, bool down);

// Both keys up (the window lost the keyboard); returns whether the state changed.
bool ClearAltKeys();

}  // namespace plat
