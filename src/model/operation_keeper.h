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
// `window` in End is the window the command acts on: the window closed or
// whose sheet tab is switched; for WindowSwitch the window turned to, which
// ends the operations bound to another window.
enum class Command : uint8_t {
  NewFile,       // 新規作成
  OpenFile,      // 開く (and the imports that fill a window)
  CloseWindow,   // a drawing or its window closes
  SheetTab,      // the sheet tab switch
  WindowSwitch,  // another sheet window becomes the current one
  SelectAll,     // 全選択
  // A drop-down menu of the main window opens, or the main window is turned
  // to for its menus and tool bars (a sheet window's pop-up menus belong
  // to the operation they are opened for).
  MenuOpened,
  Exit,          // the program ends
};
constexpr int CommandCount = 8;
constexpr uint32_t Bit(Command c) { return 1u << static_cast<unsigned>(c); }
constexpr uint32_t EveryCommand = (1u << CommandCount) - 1;

// The order in which a command ends what it ends: first what holds typed
// text or edits in place (stored before anything that would drop it, and
// before a question or a save reads the drawing), then what follows the
// pointer, last the modes that enclose the others.
enum class Stage : uint8_t { Typed, Pointer, Mode };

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
  Stage Order = Stage::Pointer;
  // Where one operation can run in several windows at once (an editor of
  // each sheet window): whether it runs in the given window. When set, the
  // keeper ends each window's instance on its own, End getting that window,
  // and names the first window it runs in (Window is not asked); without
  // On it is on while it runs in any window.
  std::function<bool(int window)> RunsIn;
  // Typed keys go to it (an in-place editor, block text): a menu closed
  // without a command gives the keyboard back to its window.
  bool TakesKeys = false;
};

// Registers (or replaces, by name) an operation.
void Register(Operation op);
// Takes an operation out of the register (a test's own operations).
void Unregister(const std::string& name);
// The registered operations, in the order they were registered.
const std::vector<Operation>& Operations();

// Whether no registered operation is on.
bool AtRest();
// The names of the running operations, each as "name@window".
std::vector<std::string> Running();

// Ends, through their own end steps, the running operations that `command`
// ends (acting on `window`, 0 all), stage by stage up to `last`. Returns
// how many it ended.
int End(Command command, int window = 0, Stage last = Stage::Mode);

// The window of a running operation that takes typed keys, 0 none.
int KeyboardWindow();

}  // namespace keeper
