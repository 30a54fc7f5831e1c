#pragma once
// Owner: the operations that show the sheet windows a grid kind of their
// own while they run: a table edit hides the grid, part making shows its
// own. Every window draws app::Live.BlockSeparatorStyle; the kind the user
// chose is kept here while one of them holds the grid. A sheet stores the
// chosen kind, never an operation's own, and the windows show it again when
// the last of them ends, whichever way it ends.
#include <array>
#include <cstdint>
#include <functional>

namespace app {

enum class GridHolder : uint8_t { TableEdit, PartMaking };
constexpr int kGridHolders = 2;

struct GridHoldState {
  std::array<bool, kGridHolders> Holding{};
  std::array<int, kGridHolders> ShownKind{};  // the kind each holder shows
  int ChosenKind = 1;                      // while any holds: the user's kind
};
inline GridHoldState GridHold;

struct GridHoldHooks {
  // The kind every window shows changed under a hold or its end: all the
  // windows are drawn again, not only the one whose operation holds.
  std::function<void()> ShownKindChanged;
};
inline GridHoldHooks GridHoldHook;

// `who` shows `kind` from now on; the first to hold keeps the kind shown
// before as the chosen one.
void HoldGrid(GridHolder who, int kind);
// `who` ends: the windows show what another holder shows, or the chosen
// kind. Nothing when `who` holds none.
void ReleaseGrid(GridHolder who);
// The kind the user chose: what a sheet stores.
int ChosenGridKind();
// A sheet read gives the chosen kind; while the grid is held it is shown
// when the last holder ends.
void SetChosenGridKind(int kind);

}  // namespace app
