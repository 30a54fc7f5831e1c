#pragma once
namespace app {
// Gives the document model, every work surface and the tools their start
// values, once per process, before the settings are restored.
void InitialModelState();
// Row 0 of a surface: the paper frame rectangle of the start state.
void InitialPaperFrame(int surface);
}  // namespace app
