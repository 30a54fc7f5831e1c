#pragma once
// The arrangement of the parts box: the slot map (slot -> part number) and
// the user's own parts box ("マイパーツボックス", slots 6401 .. 7200).
#include <QString>
#include <array>
#include <cstdint>

namespace block {

constexpr int kLastSlot = 8000;
constexpr int kMyPartsFirst = 6401;
constexpr int kMyPartsLast = 7200;

struct PartsBoxState {
  std::array<int, kLastSlot + 1> SlotMap{};          // [0..8000]
  std::array<int32_t, kMyPartsLast + 1> MyParts{};   // [6401..7200] used
  int LastUserPartNumber = 7200;                     // no user part yet
  bool ArrangementChanged = false;
};

inline PartsBoxState PartsBox;

void ResetSlotMap();    // identity 0..8000
void ClearMyParts();    // slots 6401..7200 become 0

// The My Parts table file: 800 lines of part numbers, "MyPartsTableEnd",
// "EOF". The name is written in one spelling; both spellings are read.
QString MyPartsTablePath(const QString& partsFolder);
bool WriteMyPartsTable(const QString& partsFolder, QString* error);
// Fills slots from 6401 upwards until "MyPartsTableEnd"; a line that is
// not a number in range, or a file that ends early, leaves the table as it
// was and returns false with *error. A missing file is not an error.
bool ReadMyPartsTable(const QString& partsFolder, QString* error);

}  // namespace block
