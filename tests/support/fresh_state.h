#pragma once
// A test program runs all its tests in one process, in any order. Before
// each test the process is put back to where a program that runs only that
// test starts: no window of an earlier test, the program's globals at their
// start values, the working folder it started in, an empty home and
// scratch folder, settings read from nothing, no scripted answers or
// stand-in printer and desktop, an empty clipboard, no mouse button or key
// held, the pointer parked at the screen's corner.

namespace testenv {

// The home (with its configuration, data, cache and documents folders),
// run and scratch folders below $KORVAL2_TEST_ROOT, made anew and empty.
void EmptyFolders();

// Puts the process back to the start state; the test programs' entry calls
// it before every test.
void StartFresh();

// Makes StartFresh run before every test of the program.
void StartEveryTestFresh();

}  // namespace testenv
