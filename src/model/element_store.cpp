#include "model/element_store.h"

#include "model/element_rows.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace freedata {

namespace {
constexpr int32_t FreeDataElement::*kWords[12] = {
    &FreeDataElement::X1,     &FreeDataElement::Y1,     &FreeDataElement::X2,        &FreeDataElement::Y2,
    &FreeDataElement::Param1, &FreeDataElement::Param2, &FreeDataElement::Param3,    &FreeDataElement::Param4,
    &FreeDataElement::LineStyle, &FreeDataElement::Color, &FreeDataElement::Param5, &FreeDataElement::GroupNo};
}  // namespace

int32_t& FreeDataElement::Word(int i) {
  assert(i >= 0 && i < 12);
  return this->*kWords[i];
}
int32_t FreeDataElement::Word(int i) const {
  assert(i >= 0 && i < 12);
  return this->*kWords[i];
}

void Store::NoteRows(int slot, int first, int n) {
  if (slot > kIndexedSlots) return;
  for (int i = first; i < first + n; ++i) NoteRow(slot, i);
}

FreeDataElement& Store::ReachRow(int slot, int index) {
  CheckWrite(slot, index, 1);
  assert(ValidIndex(index));
  return ColumnFor(slot, index + 1).Write(index);
}

FreeDataElement& Store::ReachNoted(int slot, int index) {
  FreeDataElement& e = ReachRow(slot, index);
  if (slot <= kIndexedSlots) NoteRow(slot, index);
  return e;
}

RowRange Store::WriteRange(int slot, int first, int n) {
  if (n <= 0) return RowRange();
  CheckWrite(slot, first, n);
  assert(ValidIndex(first) && ValidIndex(first + n - 1));
  ElementColumn& c = ColumnFor(slot, first + n);
  NoteRows(slot, first, n);
  c.WriteBlock(first, n);
  return RowRange(c.Data(), first, first + n);
}

void RowRange::OutOfRange(int index) const {
  throw std::out_of_range("element store: row " + std::to_string(index) + " is outside the rows " +
                          std::to_string(from_) + " .. " + std::to_string(to_ - 1) + " handed out");
}

void Store::GrowFlags(int slot, int end) {
  // In steps, so that a sheet written row by row grows them a few times.
  std::vector<uint8_t>& f = touchedFlag[static_cast<std::size_t>(slot)];
  const std::size_t want = std::min<std::size_t>(std::max<std::size_t>(static_cast<std::size_t>(end), f.size() * 2 + 4096),
                                                 static_cast<std::size_t>(std::max(rowsGiven, end)));
  f.resize(want, 0);
  stateBefore[static_cast<std::size_t>(slot)].resize(want, 0);
}

ElementColumn Store::LendSpare() {
  if (spareLent) return ElementColumn();
  if (spare.size() != static_cast<std::size_t>(MaxFreeData) + 1) {
    // Without the address space for a spare, the rows are read into a list
    // of their own, which needs only as much as they take.
    try {
      spare = ElementColumn(static_cast<std::size_t>(MaxFreeData) + 1);
    } catch (const std::bad_alloc&) {
      spare = ElementColumn();
      return ElementColumn();
    }
  }
  spareLent = true;
  return std::exchange(spare, ElementColumn());
}

void Store::TakeBackSpare(ElementColumn& rows, uint64_t lentIn) {
  // A spare of another allocation is not the store's any more.
  if (lentIn != generation || !spareLent) return;
  spare.swap(rows);
  spareLent = false;
}

void Store::ForgetNotes() {
  statesChanged.fill(0);
  for (auto& t : touched) t.clear();
  for (auto& t : stateTouched) t.clear();
  for (auto& t : written) t.clear();
  spare = ElementColumn();
  spareLent = false;
}

void Store::WriteOutOfReach(int slot, int first, int n) const {
  throw std::out_of_range("element store: write of " + std::to_string(n) + " row(s) from row " +
                          std::to_string(first) + " of slot " + std::to_string(slot) + " reaches past the " +
                          std::to_string(rowsGiven) + " rows allocated");
}

void Store::WriteRows(int slot, int first, const FreeDataElement* rows, int n) {
  if (n <= 0) return;
  CheckWrite(slot, first, n);
  assert(ValidIndex(first) && ValidIndex(first + n - 1));
  ElementColumn& c = ColumnFor(slot, first + n);
  NoteRows(slot, first, n);
  std::memcpy(static_cast<void*>(c.WriteBlock(first, n)), rows, static_cast<std::size_t>(n) * sizeof(FreeDataElement));
}

void Store::FillRows(int slot, int first, const FreeDataElement& e) {
  if (first < 0 || !ValidSlot(slot) || !Allocated()) return;
  ElementColumn& c = columns[static_cast<std::size_t>(slot - 1)];
  const int end = std::min(c.Extent(), rowsGiven);
  // The rows written so far are noted as each write would note them; the
  // rest were never written, and no note would tell they read otherwise
  // now: the count of fills does.
  if (slot <= kIndexedSlots) {
    if (first < end) {
      ColumnFor(slot, end);
      NoteRows(slot, first, end - first);
    }
    ++fills[static_cast<std::size_t>(slot)];
  }
  c.FillFrom(first, e);
  // Rows a fill reached below `first` are rows the writes may find there.
  if (slot <= kIndexedSlots) ColumnFor(slot, c.Extent());
}

bool Store::AdoptRows(int slot, ElementRows& r) {
  if (!r.lent || r.generation != generation || slot < 1 || slot > kIndexedSlots) return false;
  ElementColumn& col = columns[static_cast<std::size_t>(slot - 1)];
  ElementColumn& sp = r.borrowed;
  if (sp.size() != col.size() || r.n + 1 > col.size()) return false;
  const int n = static_cast<int>(r.n);
  // Past the read rows the spare holds what an older sheet left: the
  // column's own rows are put there, up to where either holds anything.
  const int reach = std::max(col.Extent(), sp.Extent());
  // Where those are more than the rows read, writing these in copies less.
  if (reach - n - 1 > n) return false;
  ColumnFor(slot, std::max(reach, n + 1));
  sp.Write(0) = col.Read(0);
  if (reach > n + 1) {
    FreeDataElement* to = sp.WriteBlock(n + 1, reach - n - 1);
    for (int i = n + 1; i < reach; ++i) *to++ = col.Read(i);
  }
  sp.SetFill(col.Fill());
  NoteRows(slot, 1, n);
  col.swap(sp);
  // The old column is the spare now, still lent to `r`, which holds no rows.
  r.n = 0;
  return true;
}

void AllocateStore(int maxFreeData) {
  Store& s = FreeDataStore;
  // The settings' least is the start-up's to apply; a smaller store serves
  // tests and measurements of a drawing's own size.
  s.MaxFreeData = std::clamp(maxFreeData, 1, kMaxFreeDataLimit);
  // Nothing is writable until every column has its rows.
  s.rowsGiven = 0;
  // Address space only: the rows read as the zero element until written.
  for (auto& c : s.columns) c = ElementColumn(static_cast<size_t>(s.MaxFreeData) + 1);
  for (auto& f : s.touchedFlag) f.clear();
  for (auto& b : s.stateBefore) b.clear();
  s.rowsGiven = s.MaxFreeData + 1;
  s.ForgetNotes();
  ++s.generation;
  s.ElementCount.fill(1);
  s.ElementCount[0] = s.MaxFreeData;
  s.CurrentElement.fill(1);
  for (auto& c : s.columns) {
    FreeDataElement& row0 = c.Write(0);
    row0.State = 0;
    row0.Layer = 1;
  }
  // Row 0 is written: its flag is there for the writes to come.
  for (int slot = 1; slot <= kIndexedSlots; ++slot) s.ColumnFor(slot, 1);
  s.ReceivingSurface = 1;
}

void FreeStore() {
  Store& s = FreeDataStore;
  for (auto& c : s.columns) c = ElementColumn();
  for (auto& f : s.touchedFlag) {
    f.clear();
    f.shrink_to_fit();
  }
  for (auto& b : s.stateBefore) {
    b.clear();
    b.shrink_to_fit();
  }
  s.rowsGiven = 0;
  s.ForgetNotes();
  ++s.generation;
}

}  // namespace freedata
