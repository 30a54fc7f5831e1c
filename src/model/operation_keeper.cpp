#include "model/operation_keeper.h"

#include <utility>

namespace keeper {

namespace {
std::vector<Operation>& Table() {
  static std::vector<Operation> table;
  return table;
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

const std::vector<Operation>& Operations() { return Table(); }

bool AtRest() {
  for (const Operation& o : Table())
    if (o.On && o.On()) return false;
  return true;
}

std::vector<std::string> Running() {
  std::vector<std::string> names;
  for (const Operation& o : Table())
    if (o.On && o.On()) names.push_back(o.Name + "@" + std::to_string(o.Window ? o.Window() : 0));
  return names;
}

int End(Command command, int window) {
  int ended = 0;
  // An end step may end another operation too: each is asked again whether
  // it is on just before it is ended.
  for (size_t i = 0; i < Table().size(); ++i) {
    const Operation o = Table()[i];
    if (!(o.EndedBy & Bit(command)) || !o.On || !o.On()) continue;
    if (o.OnlyItsWindow && window != 0 && o.Window && o.Window() != window) continue;
    if (o.End) o.End(command, window);
    ++ended;
  }
  return ended;
}

}  // namespace keeper
