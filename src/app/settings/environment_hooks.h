#pragma once
// The open environment settings dialog as the windows below it reach it:
// the pen picker it opens tells it a colour or width it changed, and the
// settings file it reads in has it show the values read. The window side
// fills these when the program starts; with the dialog closed they do
// nothing.
#include <functional>

namespace app {

struct EnvironmentDialogHooks {
  // The controls filled again from the settings.
  std::function<void()> Reload;
  // The pen picker changed the colour or width of picker mode `mode`.
  std::function<void(int mode)> PickerChanged;
};
inline EnvironmentDialogHooks EnvironmentHook;

}  // namespace app
