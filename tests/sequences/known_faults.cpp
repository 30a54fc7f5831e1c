// Faults the program is known to have while other work mends them (the
// items of the open issue): the sequences count a failure one of them
// explains apart and go on with the next sequence (or with the same one,
// where the fault is only in what a check compared). An entry goes when its
// fault is mended.
#include "sequences/sequences.h"

#include <cstdlib>

namespace seq {
namespace {

bool Has(const Steps& played, const std::string& line) {
  for (const Step& s : played)
    if (s.Line() == line) return true;
  return false;
}
bool LastIs(const Steps& played, const std::string& verb) { return !played.empty() && played.back().verb == verb; }
bool Says(const Failure& f, const char* text) { return f.detail.find(text) != std::string::npos; }

}  // namespace

const std::vector<KnownFault>& KnownFaults() {
  static const std::vector<KnownFault> faults = {
      {"97.1", "Copy and a new table take the paste scale of the last Cut",
       [](const Failure& f, const Steps& played) {
         const bool cut = Has(played, "key Ctrl+X") || Has(played, "menu 4 Cut1");
         return cut && (f.check == "copy-paste" || (f.check == "invariant" && Says(f, "right and bottom edges")));
       }},
      {"97.3", "the grid kind is one live value for every window: a table edit, part making, a sheet tab or the grid "
               "buttons change the grid another window shows at its next repaint",
       [](const Failure& f, const Steps& played) {
         if (f.check != "rest-screen") return false;
         // A mode that set its own grid kind is on (its window too shows the
         // grid it had until it is repainted); or the window that differs is
         // not the current one, the one the tab or the button changed.
         for (const std::string& r : f.running)
           if (r.rfind("table-edit@", 0) == 0 || r.rfind("part-making@", 0) == 0) return true;
         if (std::atoi(f.detail.c_str() + 7) == f.current) return false;
         for (const Step& s : played)
           if (s.verb == "tab" || s.verb == "table" ||
               (s.verb == "bar" && !s.args.empty() &&
                (s.args[0] == "ToolButton41" || s.args[0] == "ToolButton42" || s.args[0] == "ToolButton43" ||
                 s.args[0] == "ToolButton58" || s.args[0] == "ToolButton55")))
             return true;
         return false;
       }},
      {"97.7", "Select All in the middle of a figure moves its start",
       [](const Failure& f, const Steps& played) {
         return f.check == "two-clicks" && LastIs(played, "two-clicks") &&
                (Says(f, "\"key Ctrl+T\"") || Says(f, "\"menu 2 SelectAll1\""));
       },
       true},
      {"97.9", "the keyboard stays away from an open editor after a menu",
       [](const Failure& f, const Steps& played) {
         return f.check == "focus" && (LastIs(played, "menuopen") || LastIs(played, "menu"));
       }},
  };
  return faults;
}

}  // namespace seq
