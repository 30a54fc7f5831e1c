#pragma once
// A work surface for the text tests: a fresh element store and text table,
// surface 1 at a chosen zoom drawing into a recording or an image canvas,
// and one paragraph text element to shape.
#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "platform/sjis.h"
#include "text/free_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace texttest {

inline std::string S(const char* utf8) { return sjis::FromUtf8(utf8); }

// One written string with the font it was written in.
struct Written {
  int x = 0, y = 0;
  std::string text;  // UTF-8
  std::string font;  // the Font entry in force: "face" height width escapement weight [italic ...]
  std::string colour;
};

inline std::vector<Written> Writes(const gdi::CallLog& log) {
  std::vector<Written> out;
  std::string font, colour;
  for (const gdi::RecordedCall& c : log.calls) {
    if (c.name == "Font") font = c.text;
    if (c.name == "TextColor") colour = c.text;
    if (c.name == "TextOut") {
      std::string t = sjis::ToUnicode(c.text).toStdString();
      if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
      out.push_back({c.args[0], c.args[1], t, font, colour});
    }
  }
  return out;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    freedata::Store& st = freedata::FreeDataStore;
    for (int s = 0; s <= freedata::kSlotCount; ++s) st.ElementCount[static_cast<size_t>(s)] = 1;
    for (int slot = 1; slot <= freedata::kSlotCount; ++slot)
      for (int i = 0; i < 64; ++i) st.At(slot, i) = freedata::BlankElement();
    for (int k = 0; k <= 20; ++k)
      for (int c = 1; c <= 5; ++c) {
        freedata::TextTable.At(k, c).clear();
        freedata::TextTable.Used(k, c) = 0;
      }
    freeinput::Free = freeinput::FreeModeState{};
    freeedit::Edit.EditedTextElement = 0;
    freeedit::Edit.EditedTextSlot = 0;
    app::Live = app::LiveSettings{};
    block::SheetPens = block::SheetPenRecord{};
    text::FreeText = text::FreeTextState{};
    SetZoom(10);
    block::TargetCanvases.Sheet[1] = &rec;
  }
  void TearDown() override {
    for (int s = 1; s <= 4; ++s) block::TargetCanvases.Sheet[static_cast<size_t>(s)] = nullptr;
  }
  void SetZoom(int z, int ox = 0, int oy = 0) {
    sheets::SheetView& v = sheets::View(1);
    v = sheets::SheetView{};
    v.ZoomDivisor = z;
    v.BlockPixels = 1200 / z;
    v.OriginX = ox;
    v.OriginY = oy;
    v.ClientWidth = 1000;
    v.ClientHeight = 800;
  }
  // Text element 1 of surface 1 in slot 1: origin (x1, y1), size word, pitch word 7, style.
  freedata::FreeDataElement& AddText(const std::string& cp932, int x1 = 1000, int y1 = 2000, int size = 1300,
                                      int word7 = 3, int style = 0) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, 1);
    e = freedata::BlankElement();
    e.Kind = 51;
    e.X1 = x1;
    e.Y1 = y1;
    e.Param1 = 1;
    e.Param2 = 96;
    e.Param3 = size;
    e.Param4 = word7;
    e.Param5 = style;
    st.ElementCount[1] = 2;
    freedata::TextTable.At(1, 1) = cp932;
    freedata::TextTable.Used(1, 1) = 1;
    return e;
  }
  std::vector<Written> Draw(int x = -1, int y = -1, int mode = 1, int32_t colour = 0) {
    rec.Clear();
    text::DrawFreeText(1, x, y, mode, colour, 1);
    return Writes(rec.Log());
  }
  gdi::RecordingCanvas rec{1000, 800};
};

}  // namespace texttest
