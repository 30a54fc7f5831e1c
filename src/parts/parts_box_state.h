#pragma once
// The parts box and the user's parts: the slot map (slot -> part number),
// the user's own parts box ("マイパーツボックス", slots 6401 .. 7200), the
// custom parts 7201 .. 8000 with their shape records, the state of the
// parts box window, and the five parts files in the parts folder.
#include "parts/custom_parts.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace block {

constexpr int kLastSlot = 8000;
constexpr int kMyPartsFirst = 6401;
constexpr int kMyPartsLast = 7200;
constexpr int kFirstUserPart = 7201;
constexpr int kLastUserPart = 8000;
constexpr int kLastPartNumber = 9944;
constexpr int kMaxUserPartRecords = parts::kMaxUserPartRecords;

// The custom parts' index, names and shape records are the part drawing's
// store (parts::UserParts), which the files below fill.
using CustomPartRecord = parts::CustomPartRecord;
inline parts::UserPartTables& UserParts = parts::UserParts;

struct PartsBoxState {
  // Slot map and the user's parts box.
  std::array<int, kLastSlot + 1> SlotMap{};          // [0..8000]
  std::array<int32_t, kMyPartsLast + 1> MyParts{};   // [6401..7200] used
  bool SlotMapChanged = false;

  // Highest custom part in use (7200: none); its records are in UserParts.
  int LastUserPart = 7200;

  // Part making.
  std::array<uint8_t, 5> PartMakingSurface{};  // [1..4]
  bool NewUserPart = false;
  int EditedUserPart = 0;
  int UserPartLineKind = 0;  // 0 main line, 1 sub line, 2 free
  std::array<bool, 2> ToolPanelsHidden{};  // tool panels of sheet window 1 hidden for part making
  // The pen the user drew with before part making, given back when it ends.
  struct PenBefore {
    int32_t PenColorBefore = 0;
    int PenNumberBefore = 0, PenWidthBefore = 4, LineStyleBefore = 0;
    int32_t FillColorBefore = 0;
  };
  PenBefore PenBeforePartMaking;

  // The parts box window.
  int PartsCategory = 1;  // 1..8 groups A..H, 9 the user's parts box, 10 custom parts
  int PartsPage = 1;
  int CurrentPart = 0;    // placed at the next click; 0 none
  // The window the picked part was last placed in, or the current one when
  // it was picked: the pick ends when that window's drawing closes.
  int PickSurface = 0;
  int PageOriginX = 4, PageOriginY = 152;
  int FramedSlot = 1;
  int FramedMyPartsSlot = 0;
  int HoverSlot = 0, LastHoverSlot = 0, HoverSlotRaw = 0;
  bool PreviewStale = false;
  int RearrangeState = 0;  // 0 off, 1 first part awaited, 2 second awaited
  int RearrangeFirst = 0, RearrangeSecond = 0;
  bool FreePlacementLock = false;
  // The page cell whose click armed the free placement now running: after
  // each drop the click is made again there, so that the next click on the
  // sheet places another copy.
  bool RepickStored = false;
  int RepickX = 0, RepickY = 0;
  bool RepickShift = false;
  int PlacementOrientation = 0;
  int PasZctSide = 2;       // 1 source side, 2 load side
  int PasRelay = 1;         // 0 HGR, 1 DGR
  bool PasWithZpd = true, PasWithLa = false, PasWithVt = false;
  int PasSymbolStyle = 1;
  bool PasCompact = false;
  int PasPartNumber = 467;
  int IcPinCount = 0;
  int LastSheetSurface = 1;
};

inline PartsBoxState PartsBox;

void ResetSlotMap();    // identity 0..8000
void ClearMyParts();    // slots 6401..7200 become 0

// The part shown in a slot: the user's parts box table for its slots, the
// slot map otherwise; 0 for a slot outside 1..8000.
int PartOfSlot(int slot);

// Records of a custom part p (7201..LastUserPart): first and last index,
// first > last when it has none.
bool UserPartRecordRange(int part, int& first, int& last);
// Display name of a custom part (CP932), empty when unknown.
std::string UserPartName(int part);

// ----- the parts files
// Names in the parts folder. The My Parts table is written in one spelling
// and found in either spelling when read; the others compare without case.
QString PartsFilePath(const QString& partsFolder, const char* extension);  // extension like "pcg"
QString MyPartsTablePath(const QString& partsFolder);

// Writers: the whole file, atomically; false with *error on failure.
bool WriteMyPartsTable(const QString& partsFolder, QString* error);
bool WritePartsChange(const QString& partsFolder, QString* error);  // clears SlotMapChanged
bool WriteUserPartIndex(const QString& partsFolder, QString* error);  // .pmi and .pmn
// .pmd: all records, or (append) only those of the part given.
bool WriteUserPartRecords(const QString& partsFolder, int appendPart, QString* error);

// Readers. A missing file is not an error and leaves the defaults. A file
// with a line that is not a number, an index out of range or a part number
// out of range, or that ends before its end line, is rejected as a whole:
// the tables keep what they held and the result is false with *error.
bool ReadPartsChange(const QString& partsFolder, QString* error);
bool ReadMyPartsTable(const QString& partsFolder, QString* error);
bool ReadUserPartIndex(const QString& partsFolder, QString* error);  // .pmi, then .pmn; allocates the records
bool ReadUserPartData(const QString& partsFolder, QString* error);

// Start-up: identity map, empty user's parts box, no user parts, then the
// four readers in order; a rejected file is reported in a message box.
void LoadUserPartsAtStart(const QString& partsFolder);

}  // namespace block
