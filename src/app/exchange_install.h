#pragma once
// Connects the property commands, Cut, Copy and Paste and the paste
// buffer to the windows. Called once at start-up before the windows are built.
namespace app {

void InstallExchangeHooks();

}  // namespace app
