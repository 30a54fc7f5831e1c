#pragma once
// The yardstick of the editing benchmarks: one pass over surface 1's
// elements that reads every element.
#include <cstdint>

#include "model/element_store.h"

inline int64_t ReadEveryElement() {
  int64_t sum = 0;
  const int n = freedata::FreeDataStore.ElementCount[1];
  for (int i = 1; i < n; ++i) {
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
    sum += e.X1 + e.Y1 + e.X2 + e.Y2 + e.State + e.Kind;
  }
  return sum;
}
