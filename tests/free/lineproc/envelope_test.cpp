// The envelope on small selections: a table of line configurations (the
// lines before and after, by coordinates), what the outlines must not
// disturb (arrow ends, wall widths, the rows of the store), meeting points
// that do not exist, refused appends, and the undo step.
#include <algorithm>
#include <array>
#include <vector>

#include "../edit/edit_fixture.h"
#include "free/geometry/line_meeting.h"
#include "free/lineproc/envelope/envelope.h"
#include "free/render/element_render.h"
#include "model/free_mode_state.h"
#include "free/edit/undo_replay.h"
#include "platform/recording_canvas.h"

namespace {

using lineproc::EnvelopeLines;
using Seg = std::array<int, 5>;  // kind, x1, y1, x2, y2 as stored

class Envelope : public EditModel {
 protected:
  static void Window(int left, int top, int right, int bottom) {
    freeinput::Free.WindowSelectRect = {left, right, top, bottom};
  }
  // The live lines of surface 1, as stored, in a stable order.
  static std::vector<Seg> Lines() {
    std::vector<Seg> out;
    for (int i = 1; i < Count(1); ++i) {
      const freedata::FreeDataElement& e = El(1, i);
      if (e.Deleted()) continue;
      if (e.Kind == 1 || e.Kind == 2 || e.Kind == 81 || e.Kind == 82) out.push_back({e.Kind, e.X1, e.Y1, e.X2, e.Y2});
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<Seg> Sorted(std::vector<Seg> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  static int AddSelected(const Seg& l) { return Add(1, l[0], l[1], l[2], l[3], l[4], 1); }
};

struct Pattern {
  const char* what;
  std::vector<Seg> before;
  std::array<int, 4> window;  // left, top, right, bottom
  std::vector<Seg> after;
  std::array<int, 4> rect = {0, 0, 0, 0};  // a selected rectangle when its corners differ
};

// Each configuration: the selected lines (and rectangle), the window drawn
// around the junction, and every line the sheet holds afterwards.
TEST_F(Envelope, PatternsReshapeTheLinesAsTabled) {
  const Pattern cases[] = {
      {"1: collinear lines close their gap",
       {{1, 0, 100, 100, 100}, {1, 200, 100, 300, 100}}, {-1000, -1000, 1000, 1000},
       {{1, 0, 100, 200, 100}, {1, 200, 100, 300, 100}}},
      {"1: an overlap is removed",
       {{1, 0, 100, 300, 100}, {1, 100, 100, 200, 100}}, {-1000, -1000, 1000, 1000},
       {{1, 0, 100, 100, 100}, {1, 100, 100, 200, 100}}},
      {"19: collinear vertical lines",
       {{1, 500, 0, 500, 100}, {1, 500, 300, 500, 400}}, {-1000, -1000, 1000, 1000},
       {{1, 500, 0, 500, 300}, {1, 500, 300, 500, 400}}},
      {"2: corner of two single lines",
       {{1, 1200, 1000, 5000, 1000}, {1, 1000, 1200, 1000, 5000}}, {500, 500, 1500, 1500},
       {{1, 1000, 1000, 5000, 1000}, {1, 1000, 1000, 1000, 5000}}},
      {"6: a vertical line hangs from a horizontal one",
       {{1, 0, 1000, 5000, 1000}, {1, 2000, 1200, 2000, 4000}}, {1500, 500, 2500, 1500},
       {{1, 0, 1000, 5000, 1000}, {1, 2000, 1000, 2000, 4000}}},
      {"26: a double line tees into a vertical double line from the right",
       {{1, 1000, 0, 1000, 5000}, {1, 1200, 0, 1200, 5000}, {1, 1100, 2000, 6000, 2000}, {1, 1100, 2200, 6000, 2200}},
       {900, 1800, 1500, 2400},
       {{1, 1000, 0, 1000, 5000}, {1, 1200, 0, 1200, 2000}, {1, 1200, 2000, 6000, 2000}, {1, 1200, 2200, 6000, 2200},
        {1, 1200, 2200, 1200, 5000}}},
      {"28: two double lines cross",
       {{1, 0, 2000, 6000, 2000}, {1, 0, 2200, 6000, 2200}, {1, 3000, 0, 3000, 5000}, {1, 3200, 0, 3200, 5000}},
       {2800, 1800, 3400, 2400},
       {{1, 0, 2000, 3000, 2000}, {1, 0, 2200, 3000, 2200}, {1, 3000, 0, 3000, 2000}, {1, 3200, 0, 3200, 2000},
        {1, 3000, 2200, 3000, 5000}, {1, 3200, 2200, 3200, 5000}, {1, 3200, 2000, 6000, 2000},
        {1, 3200, 2200, 6000, 2200}}},
      {"300: two cross lines are fitted between a double line",
       {{1, 0, 2000, 6000, 2000}, {1, 0, 2200, 6000, 2200}, {1, 3000, 1900, 3000, 2300}, {1, 3200, 1900, 3200, 2300}},
       {2800, 1800, 3400, 2400},
       {{1, 0, 2000, 6000, 2000}, {1, 0, 2200, 6000, 2200}, {1, 3000, 2000, 3000, 2200}, {1, 3200, 2000, 3200, 2200}}},
      {"301: fitted cross lines open the double line between them",
       {{1, 0, 2000, 6000, 2000}, {1, 0, 2200, 6000, 2200}, {1, 3000, 2000, 3000, 2200}, {1, 3200, 2000, 3200, 2200}},
       {2800, 1800, 3400, 2400},
       {{1, 0, 2000, 3000, 2000}, {1, 0, 2200, 3000, 2200}, {1, 3000, 2000, 3000, 2200}, {1, 3200, 2000, 3200, 2200},
        {1, 3200, 2000, 6000, 2000}, {1, 3200, 2200, 6000, 2200}}},
      {"300: a cross line one unit short of the lower line is fitted, the double line stays whole",
       {{1, 0, 2000, 6000, 2000}, {1, 0, 2200, 6000, 2200}, {1, 3000, 2000, 3000, 2199}, {1, 3200, 2000, 3200, 2200}},
       {2800, 1800, 3400, 2400},
       {{1, 0, 2000, 6000, 2000}, {1, 0, 2200, 6000, 2200}, {1, 3000, 2000, 3000, 2200}, {1, 3200, 2000, 3200, 2200}}},
      {"302: two cross lines are fitted into a vertical double line; a selected slanted line stays",
       {{1, 2000, 0, 2000, 6000}, {1, 2200, 0, 2200, 6000}, {1, 1900, 3000, 2300, 3000}, {1, 1900, 3200, 2300, 3200},
        {2, 5000, 5000, 5500, 5600}},
       {1800, 2800, 2400, 3400},
       {{1, 2000, 0, 2000, 6000}, {1, 2200, 0, 2200, 6000}, {1, 2000, 3000, 2200, 3000}, {1, 2000, 3200, 2200, 3200},
        {2, 5000, 5000, 5500, 5600}}},
      {"303: fitted cross lines open the vertical double line between them",
       {{1, 2000, 0, 2000, 6000}, {1, 2200, 0, 2200, 6000}, {1, 2000, 3000, 2200, 3000}, {1, 2000, 3200, 2200, 3200}},
       {1800, 2800, 2400, 3400},
       {{1, 2000, 0, 2000, 3000}, {1, 2200, 0, 2200, 3000}, {1, 2000, 3000, 2200, 3000}, {1, 2000, 3200, 2200, 3200},
        {1, 2000, 3200, 2000, 6000}, {1, 2200, 3200, 2200, 6000}}},
      {"43: a single line caps a double line",
       {{1, 1000, 3100, 1000, 8000}, {1, 1200, 3100, 1200, 8000}, {1, 1050, 3000, 1150, 3000}},
       {900, 2800, 1300, 3300},
       {{1, 1000, 3000, 1000, 8000}, {1, 1200, 3000, 1200, 8000}, {1, 1000, 3000, 1200, 3000}}},
      {"62: a double line tees into a single vertical line",
       {{1, 1000, 0, 1000, 5000}, {1, 1100, 2000, 6000, 2000}, {1, 1100, 2200, 6000, 2200}},
       {900, 1800, 1500, 2400},
       {{1, 1000, 0, 1000, 5000}, {1, 1000, 2000, 6000, 2000}, {1, 1000, 2200, 6000, 2200}}},
      {"88: a slanted double line crosses a horizontal one",
       {{1, 0, 1000, 4000, 1000}, {1, 0, 1200, 4000, 1200}, {2, 1000, 0, 3000, 2000}, {2, 1300, 0, 3300, 2000}},
       {1500, 800, 2800, 1400},
       {{1, 0, 1000, 2000, 1000}, {1, 0, 1200, 2200, 1200}, {2, 1000, 0, 2000, 1000}, {2, 1300, 0, 2300, 1000},
        {1, 2300, 1000, 4000, 1000}, {1, 2500, 1200, 4000, 1200}, {2, 2200, 1200, 3000, 2000},
        {2, 2500, 1200, 3300, 2000}}},
      {"98: a slanted double line crosses a vertical one",
       {{1, 1000, 0, 1000, 4000}, {1, 1200, 0, 1200, 4000}, {2, 2000, 3000, 0, 1000}, {2, 0, 1300, 2000, 3300}},
       {800, 1500, 1400, 2800},
       {{1, 1000, 0, 1000, 2000}, {1, 1200, 0, 1200, 2200}, {2, 1000, 2000, 0, 1000}, {2, 0, 1300, 1000, 2300},
        {1, 1000, 2300, 1000, 4000}, {1, 1200, 2500, 1200, 4000}, {2, 1200, 2200, 2000, 3000},
        {2, 1200, 2500, 2000, 3300}}},
      {"100: a slanted double line tees into another",
       {{2, 0, 100, 340, 440}, {2, 200, 100, 440, 340}, {2, 700, 100, 200, 600}, {2, 900, 100, 400, 600}},
       {300, 300, 500, 500},
       {{2, 0, 100, 350, 450}, {2, 200, 100, 450, 350}, {2, 700, 100, 450, 350}, {2, 900, 100, 400, 600},
        {2, 350, 450, 200, 600}}},
      {"108: two slanted double lines cross (given in another order, one drawn upwards)",
       {{2, 700, 100, 200, 600}, {2, 0, 100, 500, 600}, {2, 400, 600, 900, 100}, {2, 200, 100, 700, 600}},
       {300, 300, 600, 580},
       {{2, 0, 100, 350, 450}, {2, 200, 100, 450, 350}, {2, 700, 100, 450, 350}, {2, 550, 450, 900, 100},
        {2, 350, 450, 200, 600}, {2, 450, 550, 400, 600}, {2, 450, 550, 500, 600}, {2, 550, 450, 700, 600}}},
      {"110: a corner of a horizontal and a slanted line",
       {{1, 100, 500, 900, 500}, {2, 200, 100, 300, 400}}, {50, 300, 400, 600},
       {{1, 333, 500, 900, 500}, {2, 200, 100, 333, 500}}},
      {"121: a corner of a vertical and a slanted line",
       {{1, 500, 100, 500, 900}, {2, 100, 200, 400, 300}}, {300, 50, 600, 400},
       {{1, 500, 333, 500, 900}, {2, 100, 200, 500, 333}}},
      {"134: two slanted lines meet at their upper ends",
       {{2, 900, 100, 0, 1000}, {2, 1100, 100, 2000, 1000}}, {800, 0, 1200, 200},
       {{2, 1000, 0, 0, 1000}, {2, 1000, 0, 2000, 1000}}},
      {"224: a double line runs through a column",
       {{1, 0, 1000, 5000, 1000}, {1, 0, 1200, 5000, 1200}}, {1900, 800, 2500, 1400},
       {{1, 0, 1000, 2000, 1000}, {1, 0, 1200, 2000, 1200}, {1, 2000, 900, 2000, 1000}, {1, 2000, 900, 2400, 900},
        {1, 2400, 900, 2400, 1000}, {1, 2000, 1200, 2000, 1300}, {1, 2000, 1300, 2400, 1300},
        {1, 2400, 1200, 2400, 1300}, {1, 2400, 1000, 5000, 1000}, {1, 2400, 1200, 5000, 1200}},
       {2000, 900, 2400, 1300}},
      {"204: a wall tees into a column on a through wall",
       {{1, 0, 1000, 5000, 1000}, {1, 0, 1200, 5000, 1200}, {1, 2100, 1250, 2100, 4000}, {1, 2300, 1250, 2300, 4000}},
       {1900, 800, 2500, 1400},
       {{1, 0, 1000, 2000, 1000}, {1, 0, 1200, 2000, 1200}, {1, 2100, 1300, 2100, 4000}, {1, 2300, 1300, 2300, 4000},
        {1, 2000, 900, 2400, 900}, {1, 2000, 900, 2000, 1000}, {1, 2400, 900, 2400, 1000},
        {1, 2000, 1200, 2000, 1300}, {1, 2000, 1300, 2100, 1300}, {1, 2400, 1200, 2400, 1300},
        {1, 2300, 1300, 2400, 1300}, {1, 2400, 1000, 5000, 1000}, {1, 2400, 1200, 5000, 1200}},
       {2000, 900, 2400, 1300}},
      {"230: a column's corner inside a wall corner",
       {{1, 1100, 1000, 5000, 1000}, {1, 1100, 1200, 5000, 1200}, {1, 1000, 1100, 1000, 5000},
        {1, 1200, 1100, 1200, 5000}},
       {900, 900, 1500, 1500},
       {{1, 1000, 1000, 5000, 1000}, {1, 1300, 1200, 5000, 1200}, {1, 1000, 1000, 1000, 5000},
        {1, 1200, 1300, 1200, 5000}, {1, 1300, 1200, 1300, 1300}, {1, 1200, 1300, 1300, 1300}},
       {1100, 1100, 1300, 1300}},
  };
  for (const Pattern& c : cases) {
    SetUp();
    int rect = 0;
    if (c.rect[0] != c.rect[2]) rect = Add(1, 3, c.rect[2], c.rect[3], c.rect[0], c.rect[1], 1);
    for (const Seg& l : c.before) AddSelected(l);
    Window(c.window[0], c.window[1], c.window[2], c.window[3]);
    const int group = H().UndoGroupId;
    EnvelopeLines(1);
    EXPECT_EQ(Lines(), Sorted(c.after)) << c.what;
    if (rect) {
      EXPECT_TRUE(El(1, rect).Deleted()) << c.what;
    }
    for (int i = 1; i < Count(1); ++i) {
      if (!El(1, i).Deleted()) {
        EXPECT_EQ(El(1, i).State, 0) << c.what << " row " << i;
      }
    }
    EXPECT_EQ(H().UndoGroupId, group + 1) << c.what;
    for (int t = 1; t < H().UndoTop; ++t) EXPECT_EQ(Rec(t).GroupId, group) << c.what << " record " << t;
    EXPECT_TRUE(sheets::Doc(1).Modified) << c.what;
    EXPECT_FALSE(freeinput::Free.EnvelopeRunning) << c.what;
  }
}

// The window or the counts fit no configuration: nothing changes, nothing
// is recorded, the selection stays.
TEST_F(Envelope, UnrecognisedSelectionsChangeNothing) {
  struct Case {
    const char* what;
    std::vector<Seg> lines;
    std::array<int, 4> window;
  } cases[] = {
      {"an end on the window's bound", {{1, 1000, 1000, 5000, 1000}, {1, 1000, 1200, 1000, 5000}}, {1000, 500, 1500, 1500}},
      {"three slanted lines", {{2, 0, 0, 100, 100}, {2, 0, 50, 100, 150}, {2, 0, 90, 100, 190}}, {-10, -10, 200, 200}},
      {"a slanted line that is horizontal ends the command",
       {{1, 0, 1000, 4000, 1000}, {1, 0, 1200, 4000, 1200}, {2, 1000, 1100, 3000, 1100}, {2, 1300, 0, 3300, 2000}},
       {1500, 800, 2800, 1400}},
      {"four slanted lines, one hardly rising",
       {{2, 0, 100, 500, 109}, {2, 200, 100, 700, 600}, {2, 700, 100, 200, 600}, {2, 900, 100, 400, 600}},
       {300, 300, 600, 580}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const Seg& l : c.lines) AddSelected(l);
    Window(c.window[0], c.window[1], c.window[2], c.window[3]);
    const std::vector<Seg> before = Lines();
    EnvelopeLines(1);
    EXPECT_EQ(Lines(), before) << c.what;
    EXPECT_EQ(H().UndoTop, 1) << c.what;
    EXPECT_EQ(H().UndoGroupId, 1) << c.what;
    EXPECT_EQ(Painted(1), 0) << c.what;
    EXPECT_EQ(El(1, 1).State, 1) << c.what;
  }
  SetUp();
  AddSelected({1, 0, 2000, 6000, 2000});
  for (int s : {0, 5, -1}) EnvelopeLines(s);
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_EQ(Painted(1), 0);
}

// The ends of a line drawn upwards are read the other way round but
// written back into their own words: an arrow keeps its direction and its
// ends code, a wall its width and look, every line its row.
TEST_F(Envelope, ArrowsWallsAndRowsKeepWhatTheOutlineDoesNotChange) {
  const int arrow = Add(1, 82, 0, 1000, 900, 100, 1);  // drawn from its lower end
  El(1, arrow).Param1 = 5;
  El(1, arrow).Color = 0x0000FF;
  const int plain = Add(1, 2, 1100, 100, 2000, 1000, 1);
  Window(800, 0, 1200, 200);
  EnvelopeLines(1);
  EXPECT_EQ(std::vector<int>({El(1, arrow).X1, El(1, arrow).Y1, El(1, arrow).X2, El(1, arrow).Y2}),
            std::vector<int>({0, 1000, 1000, 0}));
  EXPECT_EQ(El(1, arrow).Param1, 5);
  EXPECT_EQ(El(1, arrow).Kind, 82);
  EXPECT_EQ(std::vector<int>({El(1, plain).X1, El(1, plain).Y1}), std::vector<int>({1000, 0}));

  // Four walls crossing: the widths, looks and rows stay; the pieces go to
  // the end of the store.
  SetUp();
  const Seg walls[] = {{2, 700, 100, 200, 600}, {2, 0, 100, 500, 600}, {2, 400, 600, 900, 100}, {2, 200, 100, 700, 600}};
  std::vector<int> rows;
  for (int k = 0; k < 4; ++k) {
    rows.push_back(AddSelected(walls[k]));
    El(1, rows.back()).Param1 = 150 + k;
    El(1, rows.back()).Color = 0x10 + k;
  }
  Window(300, 300, 600, 580);
  EnvelopeLines(1);
  ASSERT_EQ(Count(1), 9);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(El(1, rows[static_cast<size_t>(k)]).Param1, 150 + k) << k;
    EXPECT_EQ(El(1, rows[static_cast<size_t>(k)]).Color, 0x10 + k) << k;
  }
}

// Every piece the envelope appends is a new line of the kind its outline
// names, in the colour, line style and width of new elements on the write
// layer, from its outline's first point: never a copy of the cut line it
// continues (its kind, look, layer, arrow ends or wall width).
TEST_F(Envelope, AppendedPiecesAreNewLinesInTheLookOfNewLines) {
  struct Case {
    const char* what;
    std::vector<Seg> before;  // selected; each gets a look, a layer and end words of its own
    std::array<int, 4> window;
    std::array<int, 4> rect;  // a selected rectangle when its corners differ
    std::vector<Seg> pieces;  // kind and points of the appended lines, in store order
  };
  const Case cases[] = {
      {"301: arrow lines of a double line are opened by fitted cross lines",
       {{81, 0, 2000, 6000, 2000}, {81, 0, 2200, 6000, 2200}, {1, 3000, 2000, 3000, 2200}, {1, 3200, 2000, 3200, 2200}},
       {2800, 1800, 3400, 2400}, {0, 0, 0, 0},
       {{1, 3200, 2000, 6000, 2000}, {1, 3200, 2200, 6000, 2200}}},
      {"303: a vertical double line opened by fitted cross lines",
       {{81, 2000, 0, 2000, 6000}, {81, 2200, 0, 2200, 6000}, {1, 2000, 3000, 2200, 3000}, {1, 2000, 3200, 2200, 3200}},
       {1800, 2800, 2400, 3400}, {0, 0, 0, 0},
       {{1, 2000, 3200, 2000, 6000}, {1, 2200, 3200, 2200, 6000}}},
      {"four walls crossing",
       {{2, 700, 100, 200, 600}, {2, 0, 100, 500, 600}, {2, 400, 600, 900, 100}, {2, 200, 100, 700, 600}},
       {300, 300, 600, 580}, {0, 0, 0, 0},
       {{2, 350, 450, 200, 600}, {2, 450, 550, 400, 600}, {2, 450, 550, 500, 600}, {2, 550, 450, 700, 600}}},
      {"a double line through a column",
       {{1, 0, 1000, 5000, 1000}, {1, 0, 1200, 5000, 1200}},
       {1900, 800, 2500, 1400}, {2000, 900, 2400, 1300}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    app::Live.CurrentColor = 0x00FF00;
    app::Live.CurrentWidth = 7;
    block::SheetPens.SheetPenStyleCode = 2;
    sheets::Doc(1).WriteLayer = 9;
    if (c.rect[0] != c.rect[2]) Add(1, 3, c.rect[0], c.rect[1], c.rect[2], c.rect[3], 1);
    for (size_t k = 0; k < c.before.size(); ++k) {
      freedata::FreeDataElement& e = El(1, AddSelected(c.before[k]));
      e.Color = 0x10 + static_cast<int>(k);
      e.Layer = static_cast<uint8_t>(3 + k);
      e.LineStyle = 3;
      e.Param1 = 150 + static_cast<int>(k);
      e.Param2 = 7;
    }
    const int first = Count(1);
    Window(c.window[0], c.window[1], c.window[2], c.window[3]);
    EnvelopeLines(1);
    ASSERT_GT(Count(1), first);
    std::vector<Seg> pieces;
    for (int i = first; i < Count(1); ++i) {
      const freedata::FreeDataElement& e = El(1, i);
      SCOPED_TRACE(i);
      pieces.push_back({e.Kind, e.X1, e.Y1, e.X2, e.Y2});
      EXPECT_EQ(e.Color, 0x00FF00);
      EXPECT_EQ(e.WidthIndex, 7);
      EXPECT_EQ(e.LineStyle, 2);
      EXPECT_EQ(e.Layer, 9);
      EXPECT_EQ(std::vector<int>({e.Param1, e.Param2, e.Param3, e.Param4}), std::vector<int>({0, 0, 0, 0}));
      EXPECT_EQ(e.State, 0);
    }
    if (!c.pieces.empty()) EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(app::Live.CurrentColor, 0x00FF00);
    EXPECT_EQ(app::Live.CurrentWidth, 7);
    EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 2);
  }
}

// Parallel lines have no meeting point and one far off every sheet is no
// place for an end: the pattern is left unapplied, nothing moves.
TEST_F(Envelope, MissingOrFarMeetingPointsLeaveTheLinesAlone) {
  struct Case {
    const char* what;
    std::vector<Seg> lines;
    std::array<int, 4> window;
  } cases[] = {
      {"two parallel slanted lines", {{2, 0, 0, 1000, 1000}, {2, 10, 0, 1010, 1000}}, {-5, -5, 20, 5}},
      {"two vertical free lines", {{2, 0, 0, 0, 1000}, {2, 10, 0, 10, 1000}}, {-5, -5, 20, 5}},
      {"two nearly parallel lines", {{2, 0, 0, 1000, 1000}, {2, 10, 0, 100010, 99999}}, {-5, -5, 20, 5}},
      {"four slanted lines, two of them parallel",
       {{2, 0, 100, 500, 600}, {2, 200, 100, 700, 600}, {2, 700, 100, 1200, 600}, {2, 900, 100, 400, 600}},
       {300, 300, 600, 580}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const Seg& l : c.lines) AddSelected(l);
    Window(c.window[0], c.window[1], c.window[2], c.window[3]);
    const std::vector<Seg> before = Lines();
    EnvelopeLines(1);
    EXPECT_EQ(Lines(), before) << c.what;
    EXPECT_EQ(H().UndoTop, 1) << c.what;
  }
}

TEST(LineMeeting, TruncatesRoundsAndRefuses) {
  using namespace freegeom;
  EXPECT_EQ(LineXAtY(0, 0, 10, 3, 1), 3);
  EXPECT_EQ(LineXAtY(0, 0, 10, 3, 2), 6);
  EXPECT_EQ(LineYAtX(0, 0, 3, 10, 1), 3);
  EXPECT_FALSE(LineXAtY(0, 5, 10, 5, 1));
  EXPECT_EQ(LineIntersectionX(0, 0, 10, 10, 0, 10, 10, 0), 5);
  EXPECT_EQ(LineIntersectionY(0, 0, 10, 10, 0, 10, 10, 0), 5);
  EXPECT_EQ(LineIntersectionX(7, 0, 7, 10, 0, 0, 5, 9), 7);
  EXPECT_EQ(LineIntersectionX(7, 0, 7, 10, 9, 0, 9, 10), 9);
  EXPECT_EQ(LineIntersectionY(0, 0, 10, 10, 0, 4, 10, 4), 4);
  EXPECT_EQ(LineIntersectionX(0, 0, 1, 1, 0, 5, 5, 0), 2);  // 2.5 to even
  EXPECT_EQ(LineIntersectionX(0, 0, 1, 1, 0, 7, 7, 0), 4);  // 3.5 to even
  EXPECT_FALSE(LineIntersectionX(0, 0, 10, 10, 0, 5, 10, 15));
  EXPECT_FALSE(LineIntersectionY(0, 0, 10, 10, 0, 5, 10, 15));
  // Products of large sheet coordinates do not overflow.
  EXPECT_EQ(LineXAtY(0, 0, 800000, 700000, 600000), 685714);
  EXPECT_TRUE(LinesParallel(0, 0, 800000, 700000, 5, 0, 800005, 700000));
  EXPECT_FALSE(LinesParallel(0, 0, 800000, 700000, 5, 0, 800005, 700001));
}

// Before anything changes the run makes sure the store takes every line it
// appends; when it does not, nothing is drawn, changed or recorded, and the
// step before stays a step of its own.
TEST_F(Envelope, AppendsThatDoNotFitChangeNothing) {
  // A step already on the history.
  AddSelected({1, 0, 100, 100, 100});
  AddSelected({1, 200, 100, 300, 100});
  Window(-1000, -1000, 1000, 1000);
  EnvelopeLines(1);
  const int top = H().UndoTop, group = H().UndoGroupId;
  ASSERT_EQ(group, 2);
  for (const Seg& l : {Seg{1, 0, 2000, 6000, 2000}, Seg{1, 0, 2200, 6000, 2200}, Seg{1, 3000, 0, 3000, 5000},
                       Seg{1, 3200, 0, 3200, 5000}})
    AddSelected(l);
  Window(2800, 1800, 3400, 2400);
  const std::vector<Seg> before = Lines();
  // The crossing appends four lines; three rows are left.
  freedata::FreeDataStore.ElementCount[1] = freedata::FreeDataStore.MaxFreeData - 3;
  const QImage shown = Canvas(1).Image().copy();
  EnvelopeLines(1);
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(H().UndoTop, top);
  EXPECT_EQ(H().UndoGroupId, group);
  EXPECT_EQ(Canvas(1).Image(), shown);
  EXPECT_EQ(El(1, 3).State, 1);
  // One row more and it runs.
  freedata::FreeDataStore.ElementCount[1] = freedata::FreeDataStore.MaxFreeData - 4;
  EnvelopeLines(1);
  EXPECT_EQ(Count(1), freedata::FreeDataStore.MaxFreeData);
  EXPECT_EQ(H().UndoGroupId, group + 1);
}

// Undo takes the whole run back in one step and redo brings it again,
// with and without a rectangle.
TEST_F(Envelope, UndoAndRedoTheWholeRun) {
  struct Case {
    const char* what;
    bool rect;
    std::vector<Seg> lines;
    std::array<int, 4> window;
  } cases[] = {
      {"crossing",
       false,
       {{1, 0, 2000, 6000, 2000}, {1, 0, 2200, 6000, 2200}, {1, 3000, 0, 3000, 5000}, {1, 3200, 0, 3200, 5000}},
       {2800, 1800, 3400, 2400}},
      {"four slanted", false,
       {{2, 700, 100, 200, 600}, {2, 0, 100, 500, 600}, {2, 400, 600, 900, 100}, {2, 200, 100, 700, 600}},
       {300, 300, 600, 580}},
      {"column", true, {{1, 0, 1000, 5000, 1000}, {1, 0, 1200, 5000, 1200}}, {1900, 800, 2500, 1400}},
  };
  for (const Case& c : cases) {
    SetUp();
    const int rect = c.rect ? Add(1, 3, 2000, 900, 2400, 1300, 1) : 0;
    for (const Seg& l : c.lines) AddSelected(l);
    freeinput::Free.SelectedCount = Count(1) - 1;
    Window(c.window[0], c.window[1], c.window[2], c.window[3]);
    const std::vector<Seg> before = Lines();
    const int count = Count(1);
    gdi::RecordingCanvas rec(200, 150);
    block::TargetCanvases.Sheet[1] = &rec;
    EnvelopeLines(1);
    block::TargetCanvases.Sheet[1] = canvas[1].get();
    const std::vector<Seg> after = Lines();
    const int countAfter = Count(1);
    ASSERT_NE(after, before) << c.what;
    if (rect) {
      // The delete of the single rectangle skips its extra picked draw: no
      // handle marks at its right corners (240, 90) and (240, 130); the
      // lines' new ends are marked at its left edge.
      EXPECT_EQ(rec.Text().find("Rectangle 237,87,243,94"), std::string::npos) << c.what << rec.Text();
      EXPECT_EQ(rec.Text().find("Rectangle 237,127,243,134"), std::string::npos) << c.what << rec.Text();
    }
    undo::UndoStep();
    EXPECT_EQ(Lines(), before) << c.what;
    EXPECT_EQ(Count(1), count) << c.what;
    if (rect) {
      EXPECT_FALSE(El(1, rect).Deleted()) << c.what;
    }
    EXPECT_EQ(H().UndoTop, 1) << c.what;
    undo::RedoStep();
    EXPECT_EQ(Lines(), after) << c.what;
    EXPECT_EQ(Count(1), countAfter) << c.what;
    if (rect) {
      EXPECT_TRUE(El(1, rect).Deleted()) << c.what;
    }
  }
}

// A second window on the same drawing gets the changed lines.
TEST_F(Envelope, WindowsOfTheSameDrawingFollow) {
  sheets::Doc(2).FileName = sheets::Doc(1).FileName;
  for (const Seg& l : {Seg{1, 1200, 1000, 5000, 1000}, Seg{1, 1000, 1200, 1000, 5000}}) {
    AddSelected(l);
    Add(2, l[0], l[1], l[2], l[3], l[4], 0);
  }
  Window(500, 500, 1500, 1500);
  // Both windows show the drawing before the command.
  for (int s : {1, 2})
    for (int i = 1; i < Count(s); ++i) freerender::DrawFreeElement(s, i, 1, 1);
  const QImage shown = Canvas(2).Image().copy();
  EnvelopeLines(1);
  for (int i = 1; i <= 2; ++i)
    EXPECT_EQ(std::vector<int>({El(2, i).X1, El(2, i).Y1, El(2, i).X2, El(2, i).Y2}),
              std::vector<int>({El(1, i).X1, El(1, i).Y1, El(1, i).X2, El(1, i).Y2}));
  EXPECT_EQ(El(2, 1).X1, 1000);
  EXPECT_TRUE(sheets::Doc(2).Modified);
  // Window 2 took the lines away and drew them anew, as window 1 did.
  EXPECT_NE(Canvas(2).Image(), shown);
  EXPECT_EQ(Canvas(2).Image(), Canvas(1).Image());
}

}  // namespace
