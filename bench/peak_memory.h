#pragma once
// The memory a step adds at its peak: the high-water mark of the resident
// set, reset just before the step (Linux, /proc/self/clear_refs), against
// the resident set before it. Memory freed by the step counts at its
// highest, as the machine had to hold it.
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace benchmem {

// A "Name:   123 kB" line of /proc/self/status, in bytes.
inline int64_t StatusBytes(const std::string& key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.compare(0, key.size(), key) == 0) return std::stoll(line.substr(key.size())) * 1024;
  return 0;
}

template <class Step>
int64_t PeakAdded(Step&& step) {
  malloc_trim(0);
  const int64_t before = StatusBytes("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";
  step();
  return StatusBytes("VmHWM:") - before;
}

}  // namespace benchmem
