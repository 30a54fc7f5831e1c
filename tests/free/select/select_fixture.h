/*
 * Routes the selection code's global hooks into fields of the running test, so a test can select,
 * then compare what the hooks received. Combo getters read the fields their setters write, so a
 * value a test presets reads back.
 */
#pragma once
// The editing model of the Free Mode tests with every layer shown, the
// window 200 x 150 pixels at 10 sheet units a pixel, and the windows'
// status panels, value entry boxes and pen combos recorded.
#include <map>
#include <string>

#include "free/edit/edit_fixture.h"
#include "free/select/select_hooks.h"
#include "model/selection_state.h"
#include "platform/sjis.h"

class SelectModel : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    for (int s = 1; s <= 4; ++s)
      for (int layer = 0; layer < 256; ++layer) sheets::Doc(s).LayerVisible[layer] = 1;
    freeselect::Selection = freeselect::SelectionResult{};
    freeselect::SelectHooks& h = freeselect::Hooks;
    h = freeselect::SelectHooks{};
    h.SetStatusText = [this](int s, const std::string& t) { status[s] = sjis::ToUnicode(t).toStdString(); };
    h.EnableEditCommands = [this](bool copyButtons) { enabled = copyButtons ? 2 : 1; };
    h.ShowValueEntryBox = [this](int s, int x, int y) { valueBox = {s, x, y}; };
    h.ColorComboIndex = [this] { return colourCombo; };
    h.SetColorComboIndex = [this](int k) { colourCombo = k; };
    h.LineTypeComboIndex = [this] { return typeCombo; };
    h.SetLineTypeComboIndex = [this](int k) { typeCombo = k; };
    h.SetWidthComboIndex = [this](int k) { widthCombo = k; };
    h.EnableWidthCombo = [this](bool on) { widthEnabled = on; };
  }
  void TearDown() override {
    // The hooks capture this fixture object, so they must be dropped before it is destroyed.
    freeselect::Hooks = freeselect::SelectHooks{};
    EditModel::TearDown();
  }
  // An element with words 4 .. 10 given.
  static int AddW(int s, int kind, int x1, int y1, int x2, int y2, std::array<int, 7> w, int state = 0) {
    // Words left out of a short list become 0, LineStyle and Color included: {0, 500} sets Param2
    // to 500 and the other six to 0.
    const int i = Add(s, kind, x1, y1, x2, y2, state);
    freedata::FreeDataElement& e = El(s, i);
    e.Param1 = w[0];
    e.Param2 = w[1];
    e.Param3 = w[2];
    e.Param4 = w[3];
    e.LineStyle = w[4];
    e.Color = w[5];
    e.Param5 = w[6];
    return i;
  }
  // Lowers only the count, keeping element 0; old records, Selection and the recorded fields stay
  // as they were.
  static void Reset(int s = 1) { freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1; }

  std::map<int, std::string> status;
  // 0 until the hook is called, then 1 for a false argument and 2 for true.
  int enabled = 0;
  std::array<int, 3> valueBox{};
  int colourCombo = 0, typeCombo = 0, widthCombo = 0;
  bool widthEnabled = true;
};
