#pragma once
// Shared set-up of the drawing reader tests: an empty surface 1 with the
// element store, the text table and the group table, and a writer of DXF
// code/value pairs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "exchange/import_state.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/c_numbers.h"

namespace importtest {

using Pairs = std::initializer_list<std::pair<int, std::string>>;

// Pairs as a DXF writes them: the code right-aligned in three characters.
inline std::string Dxf(Pairs pairs) {
  std::string out;
  for (const auto& [code, value] : pairs) {
    std::string c = std::to_string(code);
    while (c.size() < 3) c.insert(c.begin(), ' ');
    out += c + "\r\n" + value + "\r\n";
  }
  return out;
}

inline std::string HeaderSection(const std::string& vars) {
  return Dxf({{0, "SECTION"}, {2, "HEADER"}}) + vars + Dxf({{0, "ENDSEC"}});
}

// Limits (1,1)-(1000,331) and no extents: for a drawing within them the
// reader maps x to 100 x + 20000 and y to 33200 - 100 y.
inline std::string PlainLimits() {
  return Dxf({{9, "$LIMMIN"}, {10, "1.0"}, {20, "1.0"}, {9, "$LIMMAX"}, {10, "1000.0"}, {20, "331.0"}});
}

// A file of one ENTITIES section (and what comes before it). Unless what
// comes before sets extents or limits of its own, the plain limits join its
// header (or make one).
inline std::string EntitiesFile(const std::string& body, const std::string& before = {}) {
  std::string head = before;
  if (head.find("$EXTM") == std::string::npos && head.find("$LIMM") == std::string::npos) {
    const std::string header = Dxf({{2, "HEADER"}});
    const size_t at = head.find(header);
    if (at == std::string::npos) head = HeaderSection(PlainLimits()) + head;
    else head.insert(at + header.size(), PlainLimits());
  }
  return head + Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + body + Dxf({{0, "ENDSEC"}, {0, "EOF"}});
}

inline std::string BlocksSection(const std::string& blocks) {
  return Dxf({{0, "SECTION"}, {2, "BLOCKS"}}) + blocks + Dxf({{0, "ENDSEC"}});
}

inline std::string Block(const std::string& name, const std::string& entities) {
  return Dxf({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {3, name}}) +
         entities + Dxf({{0, "ENDBLK"}, {8, "0"}});
}

inline std::string Line(double x1, double y1, double x2, double y2) {
  auto n = [](double v) { return plat::CFormat("%f", v); };
  return Dxf({{0, "LINE"}, {8, "0"}, {10, n(x1)}, {20, n(y1)}, {30, "0.0"}, {11, n(x2)}, {21, n(y2)}, {31, "0.0"}});
}

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freedata::Store& st = freedata::FreeDataStore;
    if (!st.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    for (int s = 1; s <= 4; ++s) {
      st.ElementCount[static_cast<size_t>(s)] = 1;
      sheets::Doc(s) = sheets::SurfaceDocument{};
      for (int g = 1; g <= 999; ++g) freedata::GroupTable.At(g, s) = freedata::TPdata{};
    }
    st.At(1, 0) = freedata::BlankElement();
    sheets::Surfaces.CurrentSurface = 1;
    exchange::Import = exchange::ImportState{};
    freeedit::Edit.ImportInProgress = 1;
  }
  void TearDown() override { freeedit::Edit.ImportInProgress = 0; }

  static freedata::FreeDataElement& E(int i) { return freedata::FreeDataStore.At(1, i); }
  static int Count() { return freedata::FreeDataStore.ElementCount[1]; }
  static const std::string& TextOf(int i) { return freedata::TextTable.At(E(i).Param1, 1); }
};

}  // namespace importtest
