#pragma once
// The program's global state (the state headers' variables of every
// subsystem, hooks included) as it stands before the first test, and put
// back before each test, so that a test sees what it would see as the only
// test of its process.

namespace testenv {

// Takes the start values; once, before the first test.
void KeepProgramState();
// Puts every global back to its start value.
void RestoreProgramState();

}  // namespace testenv
