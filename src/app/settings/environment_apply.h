#pragma once
namespace app {
class TForm1;
// Sets the live copies and controls from the stored environment settings,
// as when the main window is shown.
void ApplyEnvironmentAtStart(TForm1* form);
}  // namespace app
