#pragma once
// The repetitions a case asks for: n, or one where KORVAL2_BENCH_ONCE is set
// (the test script's run, which only asks that every case runs). A case's
// own repetitions outweigh --benchmark_repetitions, so the flag cannot.
#include <cstdlib>

namespace benchreps {

inline bool Once() {
  const char* once = std::getenv("KORVAL2_BENCH_ONCE");
  return once && *once && *once != '0';
}

inline int Repetitions(int n) { return Once() ? 1 : n; }

// A set-up's size: full, or the smaller once where only the run is checked
// (a sanitizer build fills a sheet of half a million rows slowly).
inline int Size(int full, int once) { return Once() ? once : full; }

}  // namespace benchreps
