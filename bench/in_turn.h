#pragma once
// For benchmark programs whose terms are read against each other: a shared
// machine's memory traffic moves a repaint by half its time from one
// second to the next, so the repetitions of the benchmarks are taken in
// turn and the medians compared span the same seconds. A flag given on the
// command line still decides.
#include <benchmark/benchmark.h>

#include <vector>

namespace benchturn {

inline void RunInTurn(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  static char inTurn[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, inTurn);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
}

}  // namespace benchturn
