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

Column Store::LendSpare(int& extentOut) {
  if (spareLent) return Column();
  if (spare.size() != static_cast<std::size_t>(MaxFreeData) + 1) {
    // Without the memory for a spare, the rows are read into a list of their
    // own, which needs only as much as they take.
    try {
      spare.assign(static_cast<std::size_t>(MaxFreeData) + 1, FreeDataElement{});
    } catch (const std::bad_alloc&) {
      spare = Column();
      return Column();
    }
    spareExtent = 1;
  }
  spareLent = true;
  extentOut = spareExtent;
  return std::exchange(spare, Column());
}

void Store::TakeBackSpare(Column& rows, int extentIn, uint64_t lentIn) {
  // A spare of another allocation is not the store's any more.
  if (lentIn != generation || !spareLent) return;
  spare.swap(rows);
  spareExtent = extentIn;
  spareLent = false;
}

void Store::ForgetNotes() {
  statesChanged.fill(0);
  for (auto& t : touched) t.clear();
  for (auto& t : stateTouched) t.clear();
  for (auto& t : written) t.clear();
  extent.fill(1);
  spare = Column();
  spareExtent = 1;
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
  NoteRows(slot, first, n);
  std::memcpy(&columns[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(first)], rows,
              static_cast<std::size_t>(n) * sizeof(FreeDataElement));
}

bool Store::AdoptRows(int slot, ElementRows& r) {
  if (!r.lent || r.generation != generation || slot < 1 || slot > kIndexedSlots) return false;
  Column& col = columns[static_cast<std::size_t>(slot - 1)];
  if (r.rows.size() != col.size() || r.n + 1 > col.size()) return false;
  const int n = static_cast<int>(r.n);
  // Past the read rows the spare holds what an older sheet left: the
  // column's own rows are put there, up to where either holds anything.
  const int reach = std::max(extent[static_cast<std::size_t>(slot)], r.extent);
  // Where those are more than the rows read, writing these in copies less.
  if (reach - n - 1 > n) return false;
  r.rows[0] = col[0];
  if (reach > n + 1)
    std::memcpy(&r.rows[static_cast<std::size_t>(n) + 1], &col[static_cast<std::size_t>(n) + 1],
                static_cast<std::size_t>(reach - n - 1) * sizeof(FreeDataElement));
  NoteRows(slot, 1, n);
  col.swap(r.rows);
  int& x = extent[static_cast<std::size_t>(slot)];
  const int before = x;
  x = std::max(reach, n + 1);
  // The old column is the spare now, still lent to `r`, which holds no rows.
  r.extent = before;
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
  for (auto& c : s.columns) c.assign(static_cast<size_t>(s.MaxFreeData) + 1, FreeDataElement{});
  for (auto& f : s.touchedFlag) f.assign(static_cast<size_t>(s.MaxFreeData) + 1, 0);
  for (auto& b : s.stateBefore) b.assign(static_cast<size_t>(s.MaxFreeData) + 1, 0);
  s.rowsGiven = s.MaxFreeData + 1;
  s.ForgetNotes();
  ++s.generation;
  s.ElementCount.fill(1);
  s.ElementCount[0] = s.MaxFreeData;
  s.CurrentElement.fill(1);
  for (auto& c : s.columns) {
    c[0].State = 0;
    c[0].Layer = 1;
  }
  s.ReceivingSurface = 1;
}

void FreeStore() {
  Store& s = FreeDataStore;
  for (auto& c : s.columns) {
    c.clear();
    c.shrink_to_fit();
  }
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
