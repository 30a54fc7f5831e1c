#pragma once
// A sheet of one long paragraph text, for the memory the outputs add: 20 MB
// of Japanese in lines of 6,400 characters, from the top left of the paper,
// ＭＳ ゴシック at 1.4 points. So small, it stays inside the 900,000 sheet
// units beyond which the printer and the print view draw no element, and
// every output draws it; most of it lies beyond the paper.
#include "model/element_store.h"
#include "repetitions.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "text/free_text.h"

#include <string>

namespace longtext {

// The test script's run (KORVAL2_BENCH_ONCE), which only asks that every
// case runs, takes one megabyte: its sanitizer build would spend minutes on
// the twenty.
inline size_t Bytes() { return benchreps::Once() ? size_t{1} << 20 : size_t{20} << 20; }

// Fills surface s (its store slot and text slot 1) with the text; the
// element is index 1. The store and the text table must be allocated.
inline void BuildSheet(int s) {
  sheets::SurfaceDocument& d = sheets::Doc(s);
  d.LayerVisible.fill(1);
  d.PaperCode = 9;
  d.BlockTextFontCode = 96;
  freedata::Store& st = freedata::FreeDataStore;
  st.At(s, 0) = freedata::BlankElement();
  st.At(s, 0).Kind = 3;
  freedata::FreeDataElement& e = st.At(s, 1);
  e = freedata::BlankElement();
  e.Kind = 51;
  e.Layer = 1;
  e.X1 = e.Y1 = 1200;
  e.Param1 = 1;    // text slot
  e.Param2 = 96;   // ＭＳ ゴシック
  e.Param3 = 100;  // 1.42 points
  e.Param4 = 2;
  st.ElementCount[static_cast<size_t>(s)] = 2;
  // "電気設備の単線結線図" (CP932) 640 times a line.
  const std::string word = "\x93\x64\x8B\x43\x90\xDD\x94\xF5\x82\xCC\x92\x50\x90\xFC\x8C\x8B\x90\xFC\x90\x7D";
  std::string line;
  for (int k = 0; k < 640; ++k) line += word;
  line += "\r\n";
  std::string& text = freedata::TextTable.At(1, s);
  text.clear();
  const size_t bytes = Bytes();
  text.reserve(bytes);
  while (text.size() + line.size() <= bytes) text += line;
  text.shrink_to_fit();
  // Its extent, as a loaded sheet's text has it.
  text::MeasureFreeText(s, 1);
}

inline double TextBytes(int s) { return static_cast<double>(freedata::TextTable.At(1, s).size()); }

}  // namespace longtext
