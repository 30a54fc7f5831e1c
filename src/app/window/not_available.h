#pragma once
// Commands whose work belongs to a part of the program that this build does
// not contain yet: the item, button or key exists, and using it says that
// the function is not available and changes nothing.
#include <QString>
#include <functional>
#include <utility>

namespace app {

void NotAvailable(const QString& command);
// The command's name as a message quotes it: a menu caption without its
// mnemonic ("円(&C)" gives "円").
QString CommandName(const QString& caption);

// Runs the call when that part of the program is present; otherwise says so.
template <class Signature, class... Args>
bool Route(const std::function<Signature>& call, const QString& command, Args&&... args) {
  if (!call) {
    NotAvailable(command);
    return false;
  }
  call(std::forward<Args>(args)...);
  return true;
}

}  // namespace app
