// Faults the program is known to have while other work mends them (the
// items of the open issue): the sequences count a failure one of them
// explains apart and go on with the next sequence (or with the same one,
// where the fault is only in what a check compared). An entry goes when its
// fault is mended.
#include "sequences/sequences.h"

namespace seq {
const std::vector<KnownFault>& KnownFaults() {
  static const std::vector<KnownFault> faults = {
  };
  return faults;
}

}  // namespace seq
