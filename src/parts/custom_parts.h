#pragma once
// The user's custom parts 7201..8000: the record store that the user parts
// files fill (index .pmi, names .pmn, shape records .pmd, read at start-up
// and extended by part registration), and their drawing.
#include "parts/part_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace parts {

inline constexpr int kMaxUserPartRecords = 200000;
inline constexpr int kUserPartSlots = 800;  // parts 7201..8000

// One shape of a custom part: word 0 the FreeDataKind it was made from,
// words 1..8 its parameters in part units about the block centre, word 9
// its LineSpec (colour value of the element it came from).
struct CustomPartRecord {
  std::array<int32_t, 10> w{};
  int32_t Kind() const { return w[0]; }
  int32_t Spec() const { return w[9]; }
  friend bool operator==(const CustomPartRecord&, const CustomPartRecord&) = default;
};

struct UserPartTables {
  // [k] = number of the last record of part 7200 + k (cumulative); [0] = 0.
  // The records of part p are UserPartIndex[p - 7201] + 1 .. UserPartIndex[p - 7200].
  std::array<int32_t, kUserPartSlots + 1> UserPartIndex{};
  // [k] = display name (CP932) of part 7200 + k; [0] is always empty.
  std::array<std::string, kUserPartSlots + 1> UserPartNames;
  // Numbered from 1; record 0 holds nothing. Allocated by the index reader
  // for the records read plus 10,000, never beyond record 200,000.
  std::vector<CustomPartRecord> UserPartRecords;
  int32_t UserPartCapacity = 0;
  int32_t UserPartRecordsAtStart = 0;

  // Record i, or nullptr when i lies outside the allocated store.
  const CustomPartRecord* Record(int32_t i) const;
};

inline UserPartTables UserParts;

// Draws custom part `part` (7201..8000) through the primitives on `target`
// and sets PartName from its name. Records whose number lies outside the
// store and kinds that have no shape are skipped.
void DrawCustomPart(int part, OutputTarget target);

}  // namespace parts
