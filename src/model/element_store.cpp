#include "model/element_store.h"

#include <algorithm>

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

void AllocateStore(int maxFreeData) {
  Store& s = FreeDataStore;
  s.MaxFreeData = std::clamp(maxFreeData, kMinFreeData, kMaxFreeDataLimit);
  for (auto& c : s.columns) c.assign(static_cast<size_t>(s.MaxFreeData) + 1, FreeDataElement{});
  for (auto& f : s.touchedFlag) f.assign(static_cast<size_t>(s.MaxFreeData) + 1, 0);
  for (auto& b : s.stateBefore) b.assign(static_cast<size_t>(s.MaxFreeData) + 1, 0);
  s.statesChanged.fill(0);
  for (auto& t : s.touched) t.clear();
  for (auto& t : s.stateTouched) t.clear();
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
  s.statesChanged.fill(0);
  for (auto& t : s.touched) t.clear();
  for (auto& t : s.stateTouched) t.clear();
  ++s.generation;
}

}  // namespace freedata
