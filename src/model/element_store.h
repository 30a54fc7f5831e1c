#pragma once
// The Free Mode element store: one array of rows of six slots (slots 1-4
// the work surfaces, 5 the undo copies, 6 the paste buffer), allocated once
// at start-up for MaxFreeData + 1 rows, and a spare column of as many that
// the first large sheet read asks for. The rows take memory and time as
// they are written, not as they are allocated (element_column.h): what a
// run costs follows the rows in use, whatever the capacity.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/element_column.h"
#include "model/element_record.h"

namespace freedata {

constexpr int kMinFreeData = 100000;
constexpr int kMaxFreeDataLimit = 500000;
constexpr int kSlotCount = 6;
constexpr int LastWritableSlot = 4;
constexpr int kUndoSlot = 5;
constexpr int kPasteSlot = 6;

class ElementRows;

// Rows of one column handed out writable as a block (Store::WriteRange),
// each by its row number. A number outside the block throws
// std::out_of_range, as a write past the store's rows does.
class RowRange {
 public:
  RowRange() = default;
  FreeDataElement& operator[](int index) const {
    if (static_cast<unsigned>(index) - static_cast<unsigned>(from_) >= static_cast<unsigned>(to_ - from_))
        [[unlikely]]
      OutOfRange(index);
    return writable_[index];
  }
  int First() const { return from_; }
  int End() const { return to_; }

 private:
  friend class Store;
  RowRange(FreeDataElement* row0, int first, int end) {
    writable_ = row0;
    from_ = first;
    to_ = end;
  }
  [[noreturn]] void OutOfRange(int index) const;
  FreeDataElement* writable_ = nullptr;  // row 0 of the column
  int from_ = 0, to_ = 0;
};

// The rows of one column for a pass that reads them (Store::Rows): those
// written when the view was taken are read in place, without a test of
// each against the column's extent (a loop over them runs as over an
// array), the others as the column reads them. Valid for one pass, up to
// the next FillRows, AdoptRows or allocation.
class RowView {
 public:
  RowView() = default;
  const FreeDataElement& operator[](int index) const {
    assert(column_ && index >= 0 && static_cast<std::size_t>(index) < column_->size());
    return index < inPlace_ ? inPlaceRows_[index] : column_->Read(index);
  }
  // Calls f(i, row) for rows first .. end - 1 in turn: a loop over the rows
  // in place, then one over the rest.
  template <class F>
  void ForEach(int first, int end, F&& f) const {
    int i = first;
    for (const int inPlace = std::min(end, inPlace_); i < inPlace; ++i) f(i, inPlaceRows_[i]);
    for (; i < end; ++i) f(i, (*this)[i]);
  }

 private:
  friend class Store;
  explicit RowView(const ElementColumn& c) {
    column_ = &c;
    inPlaceRows_ = c.Data();
    inPlace_ = c.Extent();
  }
  const ElementColumn* column_ = nullptr;
  const FreeDataElement* inPlaceRows_ = nullptr;  // row 0 of the column
  int inPlace_ = 0;
};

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
  // the writable At(), which notes the row for the spatial index. A
  // column's rows from its extent on have not been written and read as its
  // fill (the zero element as allocated, the blank one after a sheet reset).
  std::array<ElementColumn, kSlotCount> columns;
  // A column beside them that a large sheet is read into, and that then
  // becomes the sheet's own (AdoptRows); empty while lent out or not yet
  // needed.
  ElementColumn spare;
  bool spareLent = false;
  // Rows of the work surfaces handed out writable since the index last
  // looked (a flag per row, and the rows in the order they were noted).
  // Flag 1: handed out writable; 2: only its state byte written (through
  // SetState), with the state it held before in stateBefore. Bit
  // kWrittenBit: in `written`, the rows written in any way since the
  // walls' joins last took them (TakeWrittenRows). The flags reach as far
  // as the rows written, growing with them.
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
  // Per work surface, one up at every FillRows: rows past the extent then
  // read as another fill, which no note tells.
  std::array<uint64_t, kIndexedSlots + 1> fills{};
  // Rows in each column as allocated (none once released). Every write is
  // held to it, in every build: MaxFreeData is the program's to lower, and
  // an index past the rows must not reach the memory beside them. No
  // column's extent passes it.
  int rowsGiven = 0;
  [[noreturn]] void WriteOutOfReach(int slot, int first, int n) const;
  // Throws std::out_of_range, before anything is written or noted, unless
  // rows first .. first + n - 1 (n >= 1) of `slot` are rows the store gave.
  void CheckWrite(int slot, int first, int n) const {
    if (static_cast<unsigned>(slot - 1) >= static_cast<unsigned>(kSlotCount) || first < 0 || n > rowsGiven - first)
        [[unlikely]]
      WriteOutOfReach(slot, first, n);
  }
  // The column of `slot`, with the flags of its rows up to `end` for a
  // work surface. A work surface's flags reach at least as far as its
  // column's extent, so a row below the extent has its flag already.
  ElementColumn& ColumnFor(int slot, int end) {
    ElementColumn& c = columns[static_cast<std::size_t>(slot - 1)];
    if (slot <= kIndexedSlots && touchedFlag[static_cast<std::size_t>(slot)].size() < static_cast<std::size_t>(end))
        [[unlikely]]
      GrowFlags(slot, end);
    return c;
  }
  void GrowFlags(int slot, int end);
  // The column of a single write's slot; a slot the store has not throws as
  // CheckWrite does.
  ElementColumn& ColumnOf(int slot, int index) {
    if (static_cast<unsigned>(slot - 1) >= static_cast<unsigned>(kSlotCount)) [[unlikely]]
      WriteOutOfReach(slot, index, 1);
    return columns[static_cast<std::size_t>(slot - 1)];
  }
  // Row `index` at or past its column's extent, checked: the rows up to it
  // take the fill and their flags; noted as At() notes it, or not.
  FreeDataElement& ReachRow(int slot, int index);
  FreeDataElement& ReachNoted(int slot, int index);

  friend void AllocateStore(int maxFreeData);
  friend void FreeStore();
  friend class ElementRows;
  // Row `index` of a work surface may be written from now on: noted for the
  // index (once until it next looks).
  void NoteRow(int slot, int index) {
    assert(static_cast<std::size_t>(index) < touchedFlag[static_cast<std::size_t>(slot)].size());
    uint8_t& f = touchedFlag[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)];
    if (f != (1 | kWrittenBit)) {
      if ((f & kIndexBits) != 1) touched[static_cast<std::size_t>(slot)].push_back(index);
      if (!(f & kWrittenBit)) written[static_cast<std::size_t>(slot)].push_back(index);
      f = 1 | kWrittenBit;
    }
  }
  void NoteRows(int slot, int first, int n);
  // The spare column lent out to be read into (empty when it is lent
  // already or cannot be had), and given back.
  ElementColumn LendSpare();
  void TakeBackSpare(ElementColumn& rows, uint64_t lentIn);
  // Forgets the noted rows and the spare.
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
    ElementColumn& c = ColumnOf(slot, index);
    // A row below the extent lies within the rows given: only a row past it
    // is checked further (and reached).
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(c.Extent())) [[unlikely]]
      return ReachNoted(slot, index);
    assert(ValidIndex(index));
    if (slot <= kIndexedSlots) NoteRow(slot, index);
    return c.Data()[index];
  }
  // Rows first .. first + n - 1 of `slot` to write in one pass: checked,
  // noted and reached as At() does each, once for the whole block (n <= 0:
  // none, and nothing is checked or noted). The rows are the column's own
  // memory: the range serves one pass, up to the next FillRows, AdoptRows
  // or allocation.
  RowRange WriteRange(int slot, int first, int n);
  // Writes the state byte of element (slot, index) alone. Selecting and
  // deselecting write nothing else; the index then need only see whether
  // the state differs from what it was before the first such write.
  void SetState(int slot, int index, int8_t state) {
    ElementColumn& c = ColumnOf(slot, index);
    FreeDataElement& e = static_cast<unsigned>(index) < static_cast<unsigned>(c.Extent()) ? c.Data()[index]
                                                                                          : ReachRow(slot, index);
    assert(ValidIndex(index));
    if (slot <= kIndexedSlots) {
      assert(static_cast<std::size_t>(index) < touchedFlag[static_cast<std::size_t>(slot)].size());
      uint8_t& f = touchedFlag[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)];
      int8_t& before = stateBefore[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)];
      if (!(f & kIndexBits)) {
        f |= 2;
        before = e.State;
        stateTouched[static_cast<std::size_t>(slot)].push_back({index, e.State});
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
  // Rows first .. MaxFreeData of `slot` (first >= 0) become `e`, as if
  // each were written so, at the cost of the rows written before: those
  // are written and noted, the rest read as `e` from now on and give their
  // memory back.
  void FillRows(int slot, int first, const FreeDataElement& e);
  const FreeDataElement& At(int slot, int index) const { return Get(slot, index); }
  // The rows of `slot` for a pass that reads many of them.
  RowView Rows(int slot) const {
    assert(ValidSlot(slot));
    return RowView(columns[static_cast<std::size_t>(slot - 1)]);
  }
  const FreeDataElement& Get(int slot, int index) const {
    assert(ValidSlot(slot) && ValidIndex(index));
    return columns[static_cast<std::size_t>(slot - 1)].Read(index);
  }
  // Rows the store gave each column.
  std::size_t ColumnSize(int slot) const { return columns[static_cast<std::size_t>(slot - 1)].size(); }
  // One past the last row of `slot` written since the allocation or the
  // last FillRows: the rows from it on hold no element of their own and
  // read alike (what a pass may stop at, past the count).
  int Extent(int slot) const { return columns[static_cast<std::size_t>(slot - 1)].Extent(); }
  // What the rows of `slot` from its extent on read as.
  const FreeDataElement& Fill(int slot) const { return columns[static_cast<std::size_t>(slot - 1)].Fill(); }
  // One up at every FillRows of work surface `slot`.
  uint64_t Fills(int slot) const { return fills[static_cast<std::size_t>(slot)]; }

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
