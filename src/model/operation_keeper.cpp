#include "model/operation_keeper.h"

#include <algorithm>
#include <utility>

namespace keeper {

namespace {
std::vector<Operation>& Table() {
  static std::vector<Operation> table;
  return table;
}

// An operation that runs in several windows is on while it runs in any,
// and names the first of them.
int FirstWindow(const Operation& o) {
  if (o.RunsIn)
    for (int w = 1; w <= 4; ++w)
      if (o.RunsIn(w)) return w;
  return 0;
}

bool IsOn(const Operation& o) { return o.On ? o.On() : FirstWindow(o) != 0; }

int WindowOf(const Operation& o) {
  if (o.RunsIn) return FirstWindow(o);
  return o.Window ? o.Window() : 0;
}

// Whether `command` acting on `window` reaches the operation, begun in
// `where` (0 unknown).
bool Reaches(const Operation& o, Command command, int window, int where) {
  if (!(o.EndedBy & Bit(command))) return false;
  if (!o.OnlyItsWindow || window == 0) return true;
  // Turning to a window ends what is bound to the others.
  if (command == Command::WindowSwitch) return where != 0 && where != window;
  return where == window;
}
}  // namespace

void Register(Operation op) {
  for (Operation& o : Table())
    if (o.Name == op.Name) {
      o = std::move(op);
      return;
    }
  Table().push_back(std::move(op));
}

void Unregister(const std::string& name) {
  std::erase_if(Table(), [&](const Operation& o) { return o.Name == name; });
}

const std::vector<Operation>& Operations() { return Table(); }

bool AtRest() {
  return std::none_of(Table().begin(), Table().end(), IsOn);
}

std::vector<std::string> Running() {
  std::vector<std::string> names;
  for (const Operation& o : Table())
    if (IsOn(o)) names.push_back(o.Name + "@" + std::to_string(WindowOf(o)));
  return names;
}

int End(Command command, int window, Stage last) {
  int ended = 0;
  for (int stage = 0; stage <= static_cast<int>(last); ++stage) {
    // An end step may end another operation too (or register one): each is
    // asked again whether it is on just before it is ended, from a copy.
    for (size_t i = 0; i < Table().size(); ++i) {
      const Operation o = Table()[i];
      if (static_cast<int>(o.Order) != stage || !IsOn(o)) continue;
      if (o.RunsIn) {
        // Each window's own instance, ended in its window.
        bool any = false;
        for (int w = 1; w <= 4; ++w)
          if (o.RunsIn(w) && Reaches(o, command, window, w)) {
            if (o.End) o.End(command, w);
            any = true;
          }
        ended += any ? 1 : 0;
        continue;
      }
      if (!Reaches(o, command, window, WindowOf(o))) continue;
      if (o.End) o.End(command, window);
      ++ended;
    }
  }
  return ended;
}

int KeyboardWindow() {
  for (const Operation& o : Table()) {
    if (!o.TakesKeys || !IsOn(o)) continue;
    if (const int w = WindowOf(o); w >= 1 && w <= 4) return w;
  }
  return 0;
}

}  // namespace keeper
