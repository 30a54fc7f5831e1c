#pragma once
namespace app {
class TMainForm;
// Sets the live copies and controls from the stored environment settings,
// as when the main window is shown.
void ApplyEnvironmentAtStart(TMainForm* form);
}  // namespace app
