#pragma once
// Owner: the operation keeper. Every user operation that holds state
// between events (a figure's band, a drag, an in-place editor, a placement
// at the pointer, table editing, part making, the print-range mode, ...)
// is registered here once at start-up by the code that owns it, with its
// own test of whether it is on, the window it was begun in, and its own end
// step. The keeper answers whether the program is at rest, and a command
// that ends operations (new, open, close, the sheet tab, the window switch,
// Select All, a menu opened, exit) asks the keeper to end those it ends,
// each through its own end step.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace keeper {

// The commands that end operations. Each operation says which of them end
// it and how (its own end step decides between storing and cancelling).
enum class Command : uint8_t {
  NewFile,       // 新規作成
  OpenFile,      // 開く (and the imports that fill a window)
  CloseWindow,   // a drawing or its window closes
  SheetTab,      // the sheet tab switch
  WindowSwitch,  // another sheet window becomes the current one
  SelectAll,     // 全選択
  MenuOpened,    // a menu of the main window or a sheet window opens
  Exit,          // the program ends
};
constexpr int CommandCount = 8;
constexpr uint32_t Bit(Command c) { return 1u << static_cast<unsigned>(c); }

struct Operation {
  std::string Name;                 // short English name, unique
  std::function<bool()> On;         // whether it is running now
  std::function<int()> Window;      // the window (1 .. 4) it was begun in, 0 none or unknown
  // Ends it through its own end step. `command` is the command that ends it;
  // `window` the window that command acts on (0 all).
  std::function<void(Command command, int window)> End;
  uint32_t EndedBy = 0;             // Bit(...) of the commands that end it
  // Only where the window matters: true when the command acting on
  // `window` ends it only if it was begun there (a close of window 2
  // leaves an operation of window 1 alone).
  bool OnlyItsWindow = false;
};

// Registers (or replaces, by name) an operation.
void Register(Operation op);
// The registered operations, in the order they were registered.
const std::vector<Operation>& Operations();

// Whether no registered operation is on.
bool AtRest();
// The names of the running operations, each as "name@window".
std::vector<std::string> Running();

// Ends, through their own end steps, the running operations that `command`
// ends (acting on `window`, 0 all). Returns how many it ended.
int End(Command command, int window = 0);

}  // namespace keeper
