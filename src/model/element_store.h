#pragma once
// The Free Mode element store: one array of rows of six slots (slots 1-4
// the work surfaces, 5 the undo copies, 6 the paste buffer), allocated once
// at start-up for MaxFreeData + 1 rows, and a spare column of as many that
// the first large sheet read asks for.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/large_pages.h"

namespace freedata {

constexpr int kMinFreeData = 100000;
constexpr int kMaxFreeDataLimit = 500000;
constexpr int kSlotCount = 6;
constexpr int LastWritableSlot = 4;
constexpr int kUndoSlot = 5;
constexpr int kPasteSlot = 6;

// Twelve signed words and four bytes, then one spare word.
struct FreeDataElement {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Param1 = 0, Param2 = 0, Param3 = 0, Param4 = 0;
  int32_t LineStyle = 0;
  int32_t Color = 0;
  int32_t Param5 = 0;
  int32_t GroupNo = 0;
  int8_t State = 0;       // 0 normal, 1 selected, 2 group member selected, 10 locked, <0 deleted
  int8_t WidthIndex = 0;  // LineWidthIndex 1..60; character pitch of texts
  uint8_t Kind = 0;       // FreeDataKind
  uint8_t Layer = 0;      // 1..255
  int32_t Spare = 0;

  int32_t& Word(int i);  // words 0..11 by number
  int32_t Word(int i) const;
  bool Deleted() const { return State < 0; }
  bool operator==(const FreeDataElement&) const = default;
};
static_assert(sizeof(FreeDataElement) == 14 * 4);

// The blank element: every word 0 and layer 1.
inline FreeDataElement BlankElement() {
  FreeDataElement e;
  e.Layer = 1;
  return e;
}

// Asks for row e's memory ahead of its use. A row is 56 bytes, so most
// rows straddle two cache lines, and the state, kind and layer bytes lie in
// the second of them: both lines are asked for.
inline void PrefetchRow(const FreeDataElement& e) {
  const char* p = reinterpret_cast<const char*>(&e);
  __builtin_prefetch(p);
  __builtin_prefetch(p + sizeof(FreeDataElement) - 1);
}

// A column of rows, element i at [i].
using Column = std::vector<FreeDataElement, LargePageAllocator<FreeDataElement>>;

class ElementRows;

// The work surfaces, whose elements the spatial index keeps track of.
constexpr int kIndexedSlots = LastWritableSlot;

// A row whose state byte alone was written, and the state it held before.
struct StateWrite {
  int row;
  int8_t before;
};

class Store {
  // One column of elements 0 .. MaxFreeData per slot (slot s at [s - 1]):
  // a sheet's elements lie side by side, so that a pass over one sheet
  // reads only its own memory. Private, so that every write goes through
  // the writable At(), which notes the row for the spatial index.
  std::array<Column, kSlotCount> columns;
  // Per work surface, one past the highest row ever written: the rows from
  // it on hold what the allocation gave them.
  std::array<int, kIndexedSlots + 1> extent{};
  // A column beside them that a large sheet is read into, and that then
  // becomes the sheet's own (AdoptRows), with its extent; empty while lent
  // out or not yet needed.
  Column spare;
  int spareExtent = 1;
  bool spareLent = false;
  // Rows of the work surfaces handed out writable since the index last
  // looked (a flag per row, and the rows in the order they were noted).
  // Flag 1: handed out writable; 2: only its state byte written (through
  // SetState), with the state it held before in stateBefore. Bit
  // kWrittenBit: in `written`, the rows written in any way since the
  // walls' joins last took them (TakeWrittenRows).
  static constexpr uint8_t kIndexBits = 3, kWrittenBit = 4;
  std::array<std::vector<uint8_t>, kIndexedSlots + 1> touchedFlag;
  std::array<std::vector<int>, kIndexedSlots + 1> touched;
  std::array<std::vector<StateWrite>, kIndexedSlots + 1> stateTouched;
  std::array<std::vector<int>, kIndexedSlots + 1> written;
  // Per row the state before its first SetState, and how many such rows
  // hold another state now: none, and the index has nothing to look at.
  std::array<std::vector<int8_t>, kIndexedSlots + 1> stateBefore;
  std::array<int64_t, kIndexedSlots + 1> statesChanged{};
  uint64_t generation = 0;  // one up at every allocation and release
  // Rows in each column as allocated (none once released). Every write is
  // held to it, in every build: MaxFreeData is the program's to lower, and
  // an index past the rows must not reach the memory beside them.
  int rowsGiven = 0;
  [[noreturn]] void WriteOutOfReach(int slot, int first, int n) const;
  // Throws std::out_of_range, before anything is written or noted, unless
  // rows first .. first + n - 1 (n >= 1) of `slot` are rows the store gave.
  void CheckWrite(int slot, int first, int n) const {
    if (static_cast<unsigned>(slot - 1) >= static_cast<unsigned>(kSlotCount) || first < 0 || n > rowsGiven - first)
        [[unlikely]]
      WriteOutOfReach(slot, first, n);
  }

  friend void AllocateStore(int maxFreeData);
  friend void FreeStore();
  friend class ElementRows;
  // Row `index` of a work surface may be written from now on: noted for the
  // index (once until it next looks), and within the column's extent.
  void Widen(int slot, int index) {
    int& x = extent[static_cast<std::size_t>(slot)];
    if (index >= x) x = index + 1;
  }
  void NoteRow(int slot, int index) {
    uint8_t& f = touchedFlag[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)];
    if (f != (1 | kWrittenBit)) {
      if ((f & kIndexBits) != 1) {
        touched[static_cast<std::size_t>(slot)].push_back(index);
        Widen(slot, index);
      }
      if (!(f & kWrittenBit)) written[static_cast<std::size_t>(slot)].push_back(index);
      f = 1 | kWrittenBit;
    }
  }
  void NoteRows(int slot, int first, int n);
  // The spare column lent out to be read into, with its extent (empty
  // when it is lent already or cannot be had), and given back.
  Column LendSpare(int& extentOut);
  void TakeBackSpare(Column& rows, int extentIn, uint64_t lentIn);
  // Forgets the noted rows, the extents and the spare.
  void ForgetNotes();

 public:
  int MaxFreeData = kMinFreeData;
  std::array<int, kSlotCount + 1> ElementCount{};    // [0] = MaxFreeData, [s] next free index
  std::array<int, kSlotCount + 1> CurrentElement{};  // last hit element of each slot
  int ReceivingSurface = 1;

  bool Allocated() const { return !columns[0].empty(); }
  bool ValidSlot(int slot) const { return slot >= 1 && slot <= kSlotCount; }
  bool ValidIndex(int index) const { return index >= 0 && index <= MaxFreeData && Allocated(); }
  // Element (slot, index); both must be in range. The writable form notes
  // the row as possibly changed, and throws std::out_of_range for a row the
  // store did not give (see CheckWrite); passes that only read use Get().
  FreeDataElement& At(int slot, int index) {
    CheckWrite(slot, index, 1);
    assert(ValidIndex(index));
    if (slot <= kIndexedSlots) NoteRow(slot, index);
    return columns[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(index)];
  }
  // Writes the state byte of element (slot, index) alone. Selecting and
  // deselecting write nothing else; the index then need only see whether
  // the state differs from what it was before the first such write.
  void SetState(int slot, int index, int8_t state) {
    CheckWrite(slot, index, 1);
    assert(ValidIndex(index));
    FreeDataElement& e = columns[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(index)];
    if (slot <= kIndexedSlots) {
      uint8_t& f = touchedFlag[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)];
      int8_t& before = stateBefore[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)];
      if (!(f & kIndexBits)) {
        f |= 2;
        before = e.State;
        stateTouched[static_cast<std::size_t>(slot)].push_back({index, e.State});
        Widen(slot, index);
      }
      if (!(f & kWrittenBit)) {
        f |= kWrittenBit;
        written[static_cast<std::size_t>(slot)].push_back(index);
      }
      if ((f & kIndexBits) == 2)
        statesChanged[static_cast<std::size_t>(slot)] += int{state != before} - int{e.State != before};
    }
    e.State = state;
  }
  // Writes n rows from `rows` to elements first .. first + n - 1 of slot,
  // noted as At() notes them, in one copy of the whole block; a block that
  // reaches past the rows the store gave throws as At() does, and nothing
  // of it is written.
  void WriteRows(int slot, int first, const FreeDataElement* rows, int n);
  // Makes the rows read into the spare column (rows.ReadIntoStoreSpare)
  // elements 1 .. rows.size() of work surface `slot`, without copying them:
  // the spare becomes the surface's column, and the old column goes to
  // `rows` as the next spare. Row 0 and the rows past the read ones hold
  // what they held, and the read rows are noted, so that nothing else can
  // tell this from writing the rows in. False, with nothing changed, when
  // the rows are not in the spare of this allocation, or when more rows
  // past them would be copied than writing them in copies.
  bool AdoptRows(int slot, ElementRows& rows);
  const FreeDataElement& At(int slot, int index) const { return Get(slot, index); }
  const FreeDataElement& Get(int slot, int index) const {
    assert(ValidSlot(slot) && ValidIndex(index));
    return columns[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(index)];
  }
  std::size_t ColumnSize(int slot) const { return columns[static_cast<std::size_t>(slot - 1)].size(); }

  // For the spatial index: the rows of work surface `slot` handed out
  // writable since the last call, each once; the list is emptied.
  // Rows whose state alone was written go to `states` (a row also handed
  // out writable is in `out` and may be in both).
  void TakeTouchedRows(int slot, std::vector<int>& out, std::vector<StateWrite>& states) {
    std::vector<int>& t = touched[static_cast<std::size_t>(slot)];
    std::vector<StateWrite>& w = stateTouched[static_cast<std::size_t>(slot)];
    std::vector<uint8_t>& f = touchedFlag[static_cast<std::size_t>(slot)];
    for (int i : t) f[static_cast<std::size_t>(i)] &= kWrittenBit;
    for (const StateWrite& x : w) f[static_cast<std::size_t>(x.row)] &= kWrittenBit;
    out.swap(t);
    t.clear();
    // Every row whose state alone was written holds the state it held before.
    if (statesChanged[static_cast<std::size_t>(slot)] == 0) w.clear();
    statesChanged[static_cast<std::size_t>(slot)] = 0;
    states.swap(w);
    w.clear();
  }
  void TakeTouchedRows(int slot, std::vector<int>& out) {
    std::vector<StateWrite> states;
    TakeTouchedRows(slot, out, states);
  }
  // For the walls' joins after an edit: the rows of work surface `slot`
  // written since the last call (through At, WriteRows, AdoptRows or
  // SetState; some perhaps to what they held), each once, in the order
  // first written; the list is emptied. A new allocation empties it too
  // (Generation tells).
  void TakeWrittenRows(int slot, std::vector<int>& out) {
    std::vector<int>& t = written[static_cast<std::size_t>(slot)];
    std::vector<uint8_t>& f = touchedFlag[static_cast<std::size_t>(slot)];
    for (int i : t) f[static_cast<std::size_t>(i)] &= kIndexBits;
    out.swap(t);
    t.clear();
  }
  // The rows noted since the last TakeTouchedRows, without taking them.
  const std::vector<int>& TouchedRows(int slot) const { return touched[static_cast<std::size_t>(slot)]; }
  uint64_t Generation() const { return generation; }
  // Number of counted elements of a slot (indexes 1 .. ElementCount - 1).
  int Count(int slot) const { return ElementCount[static_cast<std::size_t>(slot)] - 1; }
  bool Full(int slot) const { return ElementCount[static_cast<std::size_t>(slot)] >= MaxFreeData; }
};

inline Store FreeDataStore;

// Start-up allocation: zero-filled rows for a capacity of at most 500,000
// (the start-up raises the settings' value to 100,000 first); counts 1;
// row 0 state 0 and layer 1.
void AllocateStore(int maxFreeData);
void FreeStore();

}  // namespace freedata
