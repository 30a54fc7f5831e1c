#pragma once
namespace app {
// Registers every operation that holds state between events with the
// operation keeper: the engines' own (Free Mode input, the arrow keys, the
// paste buffer, Block Mode, tables) and the windows' (the sheet windows'
// editors and modes, the print range, the image processing).
void RegisterOperations();
}  // namespace app
