#pragma once
// The sheet windows' line-processing entries: the crossing shapes and the
// line-end processing.
namespace app {

void InstallLineProcessingHooks();

}  // namespace app
