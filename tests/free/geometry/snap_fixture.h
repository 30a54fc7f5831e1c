/*
 * Prepares process-wide state for each test and puts it back afterwards, so no snap mode, drag or
 * view leaks into the next one. Tests place elements with Add or Chain, adjust them through El,
 * choose a Mode, run a search and read Found and Point, all on surface 1.
 */
#pragma once
// A surface with a view and a fresh snap state, and small builders for the
// elements the snap tests place on it.
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "free/geometry/snap_state.h"
#include "model/generator_state.h"
#include "model/surface_state.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

class SnapSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    freedata::AllocateStore(100000);
    freegeom::Snap = freegeom::SnapState{};
    freeinput::Free = freeinput::FreeModeState{};
    app::Commands.PrintRangeEdit = 0;
    generators::Generators.FittingTemplatePlacement = generators::Generators.ColumnPaletteActive = 0;
    SetView(120, 0, 0);
  }
  void TearDown() override {
    freegeom::Snap = freegeom::SnapState{};
    freeinput::Free = freeinput::FreeModeState{};
    app::Commands.PrintRangeEdit = 0;
    generators::Generators.FittingTemplatePlacement = generators::Generators.ColumnPaletteActive = 0;
    sheets::View(1) = sheets::SheetView{};
    freedata::FreeStore();
  }
  // Zoom divisor and origin of surface 1, a 1000 x 800 pixel window.
  static void SetView(int zoom, int ox, int oy, int width = 1000, int height = 800) {
    sheets::SheetView& v = sheets::View(1);
    // Starting from a blank view drops whatever an earlier call set. With zoom 120 and origin 0,
    // stored x 1200 lies at window x 10; with origin 1200, stored x 0 lies at -10.
    v = sheets::SheetView{};
    v.ZoomDivisor = zoom;
    v.OriginX = ox;
    v.OriginY = oy;
    v.ClientWidth = width;
    v.ClientHeight = height;
  }
  static int Add(uint8_t kind, int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    // The old count becomes the new element's index, so elements are searched in the order they
    // were added.
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    return i;
  }
  // Each point becomes one element carrying its 1-based position and the chain's length: three
  // points give 1/3, 2/3, 3/3. An empty list returns 0.
  static int Chain(uint8_t kind, std::initializer_list<std::pair<int, int>> pts) {
    int first = 0, k = 1;
    for (auto [x, y] : pts) {
      const int i = Add(kind, x, y, 0, 0);
      if (k == 1) first = i;
      El(i).Param1 = k++;
      El(i).Param2 = static_cast<int>(pts.size());
    }
    return first;
  }
  static freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }
  static void Mode(int m) { freegeom::ApplySnapMode(m); }
  // A failed search leaves the previous point here, so check Found first.
  static std::pair<int, int> Point() { return {freegeom::Snap.SnapPointX, freegeom::Snap.SnapPointY}; }
  static int Found() { return freegeom::Snap.SnapFound; }
};
