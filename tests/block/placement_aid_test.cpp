// The drawing aid after a placement: the connection rules that fill the
// grid, the rating sections of the detail panel's OK and the labels of
// relays and metering parts, with their undo.
#include "block/block_fixture.h"
#include "block/block_hooks.h"
#include "free/block_mode/connection_rules.h"
#include "free/block_mode/detail_panel.h"
#include "block/part_bridge.h"
#include "free/block_mode/placement.h"
#include "block/grounding_routers.h"
#include "model/text_table.h"
#include "platform/sjis.h"
#include "free/edit/undo_replay.h"

#include <map>
#include <vector>

namespace {

using namespace block;

// Describes one grid cell, both for preparing the grid and for checking it. When checking, an
// orientation of -1 accepts any turn, and part 0 means that the cell must be empty.
struct CellSpec {
  int column, row, part, orientation;
};

// Prepares four open drawings and replaces the panel hooks by recorders. Placing a part therefore
// runs the drawing aid without opening a window; a test then calls RunDetailPanelOk itself with
// the reading it wants.
class PlacementAid : public blocktest::BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    freedata::InitTextTable();
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s).FileOpen = true;  // undo replays only open drawings
      sheets::Doc(s).FileName = "d" + std::to_string(s) + ".kv2";
    }
    // The device kind, the remembered choices and the cable run are globals that outlive a test.
    // Relay labels depend on the last kind and panel defaults on the remembered choices, so all of
    // them start afresh.
    DeviceKind.clear();
    Choices = DetailChoices{};
    CableRun = CableRunValues{};
    generators::GroundingRouters = generators::GroundingRouterHooks{};
    // DeviceKind is copied at the moment of the call, which also checks that it is set before the
    // panel is asked to open.
    Hook.OpenDetailPanel = [this](int s) { opened.push_back({s, DeviceKind}); };
    Hook.ShowCablePanel = [this] { ++cablePanels; };
  }
  void TearDown() override {
    // Both hooks capture this fixture and are cleared before it goes away.
    Hook.OpenDetailPanel = nullptr;
    Hook.ShowCablePanel = nullptr;
    generators::GroundingRouters = generators::GroundingRouterHooks{};
    BlockTest::TearDown();
  }
  // 40-pixel blocks (zoom divisor 30): a click in the cell.
  void Place(int part, int column, int row, int s = 1) {
    PartsBox.CurrentPart = part;
    // Clears a mark that drawing some earlier part may have left, so that each placement starts
    // from the same state.
    ClearUnknownPart();
    PlaceBlockPart(s, column * 40 + 5, row * 40 + 5, 0);
  }
  struct TextSeen {
    int x, y;
    std::string text;  // UTF-8
    int font, size;
  };
  // Collects the live text elements of a sheet in the order they were added. Param1 is an index
  // into the text table, whose Shift-JIS bytes are converted to UTF-8 so that they compare with
  // the literals here; Param2 and Param3 give font and size. Deleted elements, with a negative
  // State, are skipped.
  std::vector<TextSeen> Texts(int s = 1) const {
    std::vector<TextSeen> out;
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[static_cast<size_t>(s)]; ++i) {
      const freedata::FreeDataElement& e = st.At(s, i);
      if (e.Kind != 51 || e.State < 0) continue;
      out.push_back({e.X1, e.Y1, sjis::ToUnicode(freedata::TextTable.At(e.Param1, s)).toStdString(), e.Param2,
                     e.Param3});
    }
    return out;
  }
  // The count is the next free index, so one less is both the number of elements and the index of
  // the last one.
  int Elements(int s = 1) const { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] - 1; }

  std::vector<std::pair<int, std::string>> opened;
  int cablePanels = 0;
};

// ------------------------------------------------------------ rules

TEST_F(PlacementAid, ConnectionRulesWriteTheirCellsAndLeaveTheOthers) {
  struct Case {
    const char* name;
    int surface;
    std::vector<CellSpec> before;
    CellSpec placed;  // part placed at (column, row)
    std::vector<CellSpec> after;  // cells checked afterwards (part, orientation; -1 = any)
    bool cablePanel;
    CableRunValues run;
  };
  // The first group of cases fixes which cells a rule may touch. With 228 at column 15 and 227
  // placed at column 20, columns 16 to 19 receive 225 while column 14 beyond the target stays
  // empty. For the cable joined upward Dy is the distance to the target, 14 - 20 = -6. For the one
  // joined downward Dy stays 0 and Direction is 1. In the last case the breaker is 11 rows away
  // and no cell is filled.
  const std::vector<Case> cases = {
      {"arrester gets its earth electrode", 1, {}, {5, 5, 169, 0}, {{5, 6, 173, 0}}, false, {}},
      {"a filled cell below is kept", 1, {{5, 6, 50, 0}}, {5, 5, 169, 0}, {{5, 6, 50, 0}}, false, {}},
      {"draw-out connector two rows down", 1, {}, {5, 5, 65, 0}, {{5, 7, 65, 2}, {5, 6, 0, -1}}, false, {}},
      {"main line joins leftward",
       1,
       {{15, 5, 228, 0}},
       {20, 5, 227, 0},
       {{16, 5, 225, -1}, {17, 5, 225, -1}, {18, 5, 225, -1}, {19, 5, 225, -1}, {14, 5, 0, -1}},
       false,
       {}},
      {"a turned 228 between stops the search",
       1,
       {{15, 5, 228, 0}, {18, 5, 228, 1}},
       {20, 5, 227, 0},
       {{16, 5, 0, -1}, {17, 5, 0, -1}, {19, 5, 0, -1}},
       false,
       {}},
      {"cable heads joined upward",
       1,
       {{10, 14, 197, 2}},
       {10, 20, 185, 0},
       {{10, 15, 226, -1}, {10, 19, 226, -1}, {10, 13, 0, -1}},
       true,
       {0, -6, 0}},
      {"cable heads joined downward turn the placed head",
       1,
       {{10, 13, 185, 0}},
       {10, 10, 185, 0},
       {{10, 10, 185, 2}, {10, 11, 226, -1}, {10, 12, 226, -1}},
       true,
       {0, 0, 1}},
      {"the same join in window 2 opens no panel", 2, {{10, 14, 197, 2}}, {10, 20, 185, 0}, {{10, 17, 226, -1}},
       false, {}},
      {"capacitor under a breaker", 1, {{8, 5, 41, 0}}, {8, 8, 161, 0}, {{8, 6, 226, -1}, {8, 7, 226, -1}}, false,
       {}},
      {"breaker above a transformer", 1, {{8, 9, 81, 0}}, {8, 6, 2, 0}, {{8, 7, 226, -1}, {8, 8, 226, -1}}, false,
       {}},
      {"bus duct row", 1, {{2, 5, 178, 3}}, {6, 5, 178, 0}, {{3, 5, 179, 1}, {5, 5, 179, 1}}, false, {}},
      {"no target within reach", 1, {{8, 1, 41, 0}}, {8, 12, 161, 0}, {{8, 11, 0, -1}, {8, 2, 0, -1}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the grid, the panel counter and the cable run are reset for
    // each; cells left from the previous case would become targets for the next search.
    InitBlockGrids();
    cablePanels = 0;
    CableRun = CableRunValues{};
    for (const CellSpec& b : c.before)
      Cell(b.column, b.row, 0, c.surface) = {static_cast<uint16_t>(b.part), static_cast<uint8_t>(b.orientation), 0};
    Place(c.placed.part, c.placed.column, c.placed.row, c.surface);
    for (const CellSpec& a : c.after) {
      SCOPED_TRACE(testing::Message() << "cell " << a.column << "," << a.row);
      EXPECT_EQ(Cell(a.column, a.row, 0, c.surface).Part, a.part);
      // A listed orientation of -1 skips this check, for cells where only the part matters.
      if (a.orientation >= 0) {
        EXPECT_EQ(Cell(a.column, a.row, 0, c.surface).OrientationCode, a.orientation);
      }
    }
    EXPECT_EQ(cablePanels, c.cablePanel ? 1 : 0);
    if (c.cablePanel) {
      // The kind and the run are meaningful only where the cable panel was asked for. In window 2
      // the same join fills the cells and leaves the counter at 0.
      EXPECT_EQ(DeviceKind, "CABLE0");
      EXPECT_EQ(CableRun.Dx, c.run.Dx);
      EXPECT_EQ(CableRun.Dy, c.run.Dy);
      EXPECT_EQ(CableRun.Direction, c.run.Direction);
    }
  }
}

TEST_F(PlacementAid, OneUndoTakesThePlacedPartAndTheFilledRunBack) {
  Cell(15, 5) = {228, 0, 0};
  Place(227, 20, 5);
  ASSERT_EQ(Cell(17, 5).Part, 225);
  undo::UndoStep();
  // Columns 16 to 19 are the filled run and column 20 is the placed part, so a single step has to
  // clear all five. The 228 at column 15 was there before and must survive.
  for (int c = 16; c <= 20; ++c) EXPECT_EQ(Cell(c, 5).Part, 0) << c;
  EXPECT_EQ(Cell(15, 5).Part, 228);
  undo::RedoStep();
  for (int c = 16; c <= 19; ++c) EXPECT_EQ(Cell(c, 5).Part, 225) << c;
  EXPECT_EQ(Cell(20, 5).Part, 227);
}

TEST_F(PlacementAid, TheAidOffOrATurnRunsNothing) {
  app::Live.DrawingAid = false;
  // With the aid off, the arrester gets no electrode in the cell below and the CT opens no panel;
  // the parts themselves are still placed.
  Place(169, 5, 5);
  Place(273, 9, 5);
  EXPECT_EQ(Cell(5, 6).Part, 0);
  EXPECT_TRUE(opened.empty());
  app::Live.DrawingAid = true;
  Place(273, 9, 5);  // the same part again only turns it
  EXPECT_EQ(Cell(9, 5).OrientationCode, 1);
  EXPECT_TRUE(opened.empty());
  // A cell that does not yet hold the part counts as a new placement, so only this one opens the
  // panel.
  Place(273, 9, 9);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::pair<int, std::string>{1, "CT"}));
}

TEST_F(PlacementAid, KindsOfPlacedParts) {
  // Several part numbers share one kind, and an empty string means that the part has no panel of
  // its own. Cable 189 gives an empty kind here; its kind CABLE1 is set by the placement itself,
  // not by this lookup.
  const std::map<int, std::string> kinds = {
      {273, "CT"}, {898, "CT"},  {279, "ZCT"}, {901, "ZCT"}, {241, "VT"},     {912, "VT"},  {255, "GVT"},
      {920, "GVT"}, {161, "SC"}, {1467, "SR"}, {854, "INCOME"}, {81, "TR3"}, {837, "TR3"}, {85, "TR1"},
      {835, "TR1"}, {3, "LBS"}, {17, "PF"},   {34, "PC"},   {881, "DS"},    {2, "CB1"},   {41, "CB2"},
      {886, "VS1"}, {810, "VS2"}, {401, "PAS"}, {8072, "PAS"}, {1031, "LA"}, {189, ""},   {0, ""},
      {226, ""}};
  for (const auto& [part, kind] : kinds) EXPECT_EQ(DeviceKindOfPart(part), kind) << part;
}

// ------------------------------------------------------------ panel place

TEST_F(PlacementAid, PanelOpensBesideTheSymbolAndStaysInTheWindow) {
  // ax and ay are the anchor, and ww and wh the window size. The panel starts at the anchor and
  // moves to the other side of the symbol when it would cross an edge. A CT panel 190 wide at x
  // 700 would end at 890 in a window of 800, so it goes to 700 - 40 - 190 = 470. At y 500 its
  // height of 235 sends it to 500 - 40 - 235 = 225 in the same way. An anchor at x 0 moves it one
  // block right and down.
  struct Case {
    const char* kind;
    int ax, ay, ww, wh;
    PanelRect want;
  };
  const Case cases[] = {
      {"CT", 120, 80, 800, 600, {120, 80, 190, 235}},
      {"CT", 700, 80, 800, 600, {700 - 40 - 190, 80, 190, 235}},
      {"CT", 120, 500, 800, 600, {120, 500 - 40 - 235, 190, 235}},
      {"CT", 0, 80, 800, 600, {40, 120, 190, 235}},
      {"PAS", 120, 80, 800, 600, {180, 110, 170, 160}},
      {"PAS", 120, 0, 800, 600, {160, 40, 170, 160}},
      // Above the anchor there is no room for the tall transformer panel.
      {"TR3", 120, 200, 800, 500, {120, 0, 220, 370}},
      {"TR3", 700, 200, 800, 500, {700 - 40 - 220, 0, 220, 370}},
  };
  for (const Case& c : cases) {
    // The size comes from the layout of the kind, while 40 is the block size in pixels that the
    // shifts are made of.
    const PanelLayout l = LayoutOf(c.kind);
    const PanelRect r = PlacePanel(c.kind, c.ax, c.ay, 40, l.Width, l.Height, c.ww, c.wh);
    EXPECT_EQ(std::tie(r.Left, r.Top, r.Width, r.Height),
              std::tie(c.want.Left, c.want.Top, c.want.Width, c.want.Height))
        << c.kind << " at " << c.ax << "," << c.ay;
  }
}

// ------------------------------------------------------------ OK sections

PanelReading Defaults(const PanelLayout& l) {
  // Builds the reading of a panel on which the user changes nothing. The groups count from 1 to
  // 10, so entry 0 is left alone, and the typed text Edit4 stays empty. As the layout carries the
  // remembered choices, an earlier OK can change what this returns.
  PanelReading rd;
  for (int k = 1; k <= 10; ++k) rd.Index[static_cast<size_t>(k)] = l.Groups[static_cast<size_t>(k)].Selected;
  rd.Ticked = l.Ticked;
  return rd;
}

TEST_F(PlacementAid, EachSectionWritesItsTextsAndCompanions) {
  struct Want {
    // Offsets are in sheet units of 1200 per cell. 2400 + 650 therefore means 650 units into the
    // cell two columns right of the symbol, which is where the CT's relay stands.
    int dx, dy;  // from the symbol's cell corner
    std::string text;
  };
  struct Case {
    const char* name;
    int part, column, row;
    std::function<void(PanelReading&)> choose;
    std::vector<Want> texts;
    std::vector<CellSpec> cells;
  };
  const std::vector<Case> cases = {
      {"CT defaults", 273, 10, 10, nullptr,
       {{2400 + 650, 920, "OCR"}, {1100, 1000, "CT×2\r\n100/5A"}},
       {{11, 10, 307, 0}, {12, 10, 385, 0}, {13, 10, 325, 0}}},
      {"CT 75/5A x100 with A/TD", 281, 10, 10,
       [](PanelReading& r) {
         // Together these choices scale the ratio by 100: 75/5A is written as 7500/5A, and the
         // meter text follows with 7500A.
         r.Index[1] = 8;
         r.Index[2] = 2;
         r.Index[3] = 0;
         r.Ticked = {false, false, false, false, false, false, false, true, true};
       },
       {{2400 + 970, 970, "7500A"}, {1100, 1000, "CT\r\n7500/5A"}},
       {{11, 10, 349, 0}, {12, 10, 325, 0}}},
      {"ZCT relay on the left", 279, 10, 10, [](PanelReading& r) { r.Index[1] = 1; },
       {{-1200 + 650, 920, "DGR"}, {900, 1000, "ZCT"}},
       {{10, 10, 279, 4}, {9, 10, 387, 0}}},
      {"ZCT without relay", 279, 10, 10, [](PanelReading& r) { r.Index[4] = 0; }, {{900, 1000, "ZCT"}},
       {{11, 10, 0, 0}}},
      {"VT with UVR and meter", 249, 10, 10,
       [](PanelReading& r) { r.Ticked = {false, true, true, false, false, false, true}; },
       {{2400 + 650, -1200 + 1220, "UVR"}, {3600 + 970, 970, "9000V"}, {1300, 900, "VT×2\r\n6600/110V"}},
       {{11, 10, 306, 0}, {12, 10, 235, 2}, {12, 9, 388, 0}, {13, 10, 333, 0}}},
      {"VT empty ratio", 249, 10, 10,
       [](PanelReading& r) {
         // Without a ratio the meter keeps its unit but loses the number, and the rating keeps its
         // line break with nothing after it.
         r.Index[1] = 0;
         r.Ticked = {false, false, false, false, false, false, true};
       },
       {{1200 + 970, 970, "V"}, {1300, 900, "VT×2\r\n"}},
       {{11, 10, 333, 0}}},
      {"GVT only Vo meter below", 263, 10, 10,
       [](PanelReading& r) { r.Ticked = {false, false, false, false, false, false, false, false, false, false, true}; },
       {{-2600, 880, " 3     3    3"}, {-2640, 100, "GVT\r\n6600  110  190V"}},
       {{10, 11, 272, 1}}},
      {"CB1 only the breaker", 2, 10, 10,
       [](PanelReading& r) {
         // With both ratings at 0 their lines are left out altogether, so the text has no trailing
         // line break.
         r.Index[1] = 0;
         r.Index[2] = 0;
       },
       {{1200, 400, "VCB"}}, {}},
      {"DS with number", 1, 10, 10,
       [](PanelReading& r) {
         // The typed number becomes the first line, ahead of the type, the voltage and the
         // current.
         r.Edit4 = "89";
         r.Index[4] = 2;
         r.Index[3] = 2;
         r.Index[1] = 3;
         r.Index[2] = 3;
       },
       {{1200, 100, "89\r\nLS×2\r\n24kV\r\n600A"}}, {}},
      {"LBS example", 3, 10, 10,
       [](PanelReading& r) {
         r.Edit4 = "52";
         r.Index[4] = 2;
         r.Index[1] = 4;
         r.Index[2] = 4;
       },
       {{1200, -100, "52\r\nLBS\r\n7.2kV\r\nG:30A T:7.5A "}}, {}},
      {"PF only C", 6, 10, 10, [](PanelReading& r) { r.Index[3] = 12; }, {{1200, 300, "PF\r\nC:175A"}}, {}},
      {"PC typed current wins", 5, 10, 10,
       [](PanelReading& r) {
         // Both a typed and a listed current are given; the typed 7.5 is the one written.
         r.Edit4 = "7.5";
         r.Index[1] = 5;
       },
       {{1200, 200, "PC\r\nF:7.5A"}}, {}},
      {"VS2 defaults", 42, 10, 10, nullptr, {{1200, 100, "VS\r\n7.2kV\r\n200A"}}, {}},
      {"PAS secondary side", 413, 10, 10, nullptr, {{2000, 0, "PAS\r\n7.2kV\r\n200A"}}, {}},
      {"PAS compact primary", 8001, 10, 10, [](PanelReading& r) { r.Index[1] = 0; }, {{1650, 700, "PAS\r\n200A"}},
       {}},
      {"LA defaults", 169, 10, 10, nullptr, {{1200, 100, "ZLA×3\r\n8.4kV\r\n2.5kA"}}, {}},
      {"SC nominal voltage", 162, 10, 10, [](PanelReading& r) { r.Index[1] = 1; r.Index[4] = 2; },
       {{50, 1200, "SC15/18kvar\r\n3300V"}}, {}},
      {"SC 7020V", 1006, 10, 10, [](PanelReading& r) { r.Index[1] = 5; }, {{50, 1400, "106kvar\r\n7020V"}}, {}},
      {"SC 3790V", 161, 10, 10, [](PanelReading& r) { r.Index[1] = 3; r.Index[4] = 6; },
       {{50, 1200, "57.5kvar\r\n3790V"}}, {}},
      {"SC nothing chosen", 161, 10, 10, [](PanelReading& r) { r.Index[1] = 0; r.Index[4] = 0; },
       {{50, 1200, "\r\n"}}, {}},
      {"SR three lines", 164, 10, 10, [](PanelReading& r) { r.Index[4] = 2; r.Edit4 = "30"; },
       {{1200, 0, "SR\r\nL=13%\r\n30kvar"}}, {}},
      {"SR alone", 164, 10, 10, [](PanelReading& r) { r.Index[4] = 0; }, {{1200, 400, "SR"}}, {}},
      {"INCOME full", 175, 10, 10, [](PanelReading& r) { r.Index[4] = 9; r.Index[1] = 2; r.Index[2] = 2; },
       {{-1800, -600, "九州電力3φ3w22kV60Hz"}}, {}},
      {"INCOME frequency without voltage", 175, 10, 10,
       [](PanelReading& r) { r.Index[4] = 9; r.Index[1] = 0; r.Index[2] = 2; }, {{-1800, -600, "九州電力"}}, {}},
      {"INCOME voltage only", 854, 10, 10, nullptr, {{0, -600, "3φ3w6.6kV"}}, {}},
      {"INCOME nothing", 176, 10, 10, [](PanelReading& r) { r.Index[1] = 0; }, {}, {}},
      {"TR3 defaults", 82, 10, 10, nullptr, {{1300, 800, "TR3φ100kVA\r\n6600V/210V"}}, {}},
      {"TR1 below, only the primary voltage", 85, 10, 10,
       [](PanelReading& r) {
         // These choices put the text under the symbol, at y 2600, and leave out the voltage line.
         // The typed name again comes first.
         r.Index[2] = 0;
         r.Index[3] = 1;
         r.Edit4 = "T1";
       },
       {{0, 2600, "T1\r\nTR1φ100kVA"}}, {}},
      {"TR3 LGR on the left", 83, 10, 10,
       [](PanelReading& r) {
         // Index[9] = 1 adds the relay set and Index[10] chooses its side. With 0 it stands left
         // of the transformer, two rows down, in columns 9 and 8; the cell directly below the
         // symbol stays free.
         r.Index[9] = 1;
         r.Index[10] = 0;
       },
       {{1300, 800, "TR3φ100kVA\r\n6600V/210V"}, {-900, 3450, "EB"}, {-2400, 1740, "LGR"}},
       {{9, 12, 287, 4}, {8, 12, 386, 0}, {10, 12, 0, 0}}},
      {"TR1 LGR on the right", 131, 10, 10,
       [](PanelReading& r) {
         r.Index[9] = 1;
         // With 1 the set stands on the right, in columns 11 and 12, and part 287 keeps
         // orientation 0 instead of 4.
         r.Index[10] = 1;
       },
       {{1300, 800, "TR1φ100kVA\r\n6600V/210-105V"}, {1500, 3450, "EB"}, {2500, 1740, "LGR"}},
       {{11, 12, 287, 0}, {12, 12, 386, 0}, {10, 12, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty drawing, because texts are compared by count and order. Choices
    // must be reset before LayoutOf is called below; otherwise the previous OK would show up in
    // these defaults.
    InitBlockGrids();
    for (int s = 1; s <= 4; ++s) freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
    freedata::InitTextTable();
    Choices = DetailChoices{};
    undo::ResetUndoHistory();
    Place(c.part, c.column, c.row);
    // Placement may exchange the part for a substitute, so the expected kind is taken from the
    // substituted number.
    const std::string kind = DeviceKindOfPart(SubstitutedPart(c.part));
    ASSERT_EQ(DeviceKind, kind);
    PanelReading rd = Defaults(LayoutOf(kind));
    if (c.choose) c.choose(rd);
    // The undo position and the element count are taken after Place, so the undo below is measured
    // against the placed symbol and not against the empty sheet.
    const int top = undo::UndoStore.UndoTop;
    const int elements = Elements();
    RunDetailPanelOk(1, rd);
    std::vector<TextSeen> seen = Texts();
    // The count has to match before the loop, which uses one index for both lists.
    ASSERT_EQ(seen.size(), c.texts.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].text, c.texts[i].text) << i;
      EXPECT_EQ(seen[i].x, c.column * 1200 + c.texts[i].dx) << i;
      EXPECT_EQ(seen[i].y, c.row * 1200 + c.texts[i].dy) << i;
      EXPECT_EQ(seen[i].font, 96);
      // INCOME texts are set larger than those of the other kinds, 700 against 600.
      EXPECT_EQ(seen[i].size, kind == "INCOME" ? 700 : 600);
    }
    for (const CellSpec& a : c.cells) {
      EXPECT_EQ(Cell(a.column, a.row).Part, a.part) << a.column << "," << a.row;
      EXPECT_EQ(Cell(a.column, a.row).OrientationCode, a.orientation) << a.column << "," << a.row;
    }
    // The cursor and the current part are back on the symbol (a relay set
    // leaves the row below the transformer's).
    EXPECT_EQ(BlockCursor.Column, c.column);
    // The row is checked except for a transformer with a relay set; rfind with position 0 tests
    // whether the kind begins with TR.
    if (rd.Index[9] != 1 || kind.rfind("TR", 0) != 0) {
      EXPECT_EQ(BlockCursor.Row, c.row);
    }
    // One undo takes the whole OK back.
    if (c.texts.empty() && c.cells.empty()) continue;
    // A case that wrote neither texts nor cells has already been skipped, because this step would
    // then take back the placement itself.
    undo::UndoStep();
    EXPECT_EQ(undo::UndoStore.UndoTop, top);
    EXPECT_EQ(Elements(), elements);
    for (const CellSpec& a : c.cells)
      if (a.column != c.column || a.row != c.row) {
        // The symbol's own cell is left out of this check. It may be among the listed cells, as
        // for the turned ZCT, but it is still occupied after the undo.
        EXPECT_EQ(Cell(a.column, a.row).Part, 0);
      }
  }
}

TEST_F(PlacementAid, RememberedChoicesFollowOnlyOk) {
  Place(2, 10, 10);
  PanelReading rd = Defaults(LayoutOf("CB1"));
  rd.Index[4] = 3;
  RunDetailPanelOk(1, rd);
  // The choice made for one breaker kind appears as the selection of the other, while DS keeps its
  // own default of 1.
  EXPECT_EQ(LayoutOf("CB2").Groups[4].Selected, 3);  // shared by CB1 and CB2
  EXPECT_EQ(LayoutOf("DS").Groups[4].Selected, 1);
}

TEST_F(PlacementAid, TripCoilsUnderTheBreakersAbove) {
  Cell(10, 7) = {2, 0, 0};
  Cell(10, 8) = {41, 0, 0};
  Place(273, 10, 10);
  PanelReading rd = Defaults(LayoutOf("CT"));
  // Entries 1 and 2 are ticked and the rest cleared, which leaves the trip coils and the relay
  // without meters.
  rd.Ticked = {false, true, true, false, false, false, false, false, false};
  const int before = Elements();
  RunDetailPanelOk(1, rd);
  // Two coils of five pieces, the OCR text and the rating.
  EXPECT_EQ(Elements() - before, 12);
  // The new elements start at before + 1, and the arc is the second piece of a coil. The second
  // coil begins five elements later, so its arc is at before + 7.
  const freedata::FreeDataElement& arc = freedata::FreeDataStore.At(1, before + 2);
  EXPECT_EQ(arc.Kind, 15);
  EXPECT_EQ(arc.X1, 10 * 1200 + 850);
  EXPECT_EQ(arc.Y1, 7 * 1200 + 300);
  const freedata::FreeDataElement& second = freedata::FreeDataStore.At(1, before + 7);
  // The second coil lies one row lower and is shifted 100 units to the right of the first.
  EXPECT_EQ(second.X1, 10 * 1200 + 100 + 850);
  EXPECT_EQ(second.Y1, 8 * 1200 + 300);
  // Row 3 or above: no coil.
  Place(273, 20, 3);
  const int again = Elements();
  RunDetailPanelOk(1, rd);
  // What is added here is the OCR text and the rating alone.
  EXPECT_EQ(Elements() - again, 2);
}

TEST_F(PlacementAid, GroundingRoutersRunOnlyWhileTheWiresAreOn) {
  std::vector<std::string> calls;
  generators::GroundingRouters.GroundCtCircleSymbol = [&](int s, int c, int r) {
    calls.push_back("ct" + std::to_string(s) + "," + std::to_string(c) + "," + std::to_string(r));
  };
  generators::GroundingRouters.GroundSwitchingDevice = [&](int, int, int) {
    // The variant reaches the router through a shared variable and not as an argument, so the
    // value has to be read during the call.
    calls.push_back("sw" + std::to_string(generators::Grounding.GroundingRouterVariant));
  };
  Place(273, 10, 10);
  RunDetailPanelOk(1, Defaults(LayoutOf("CT")));
  // The OK has run, but the wires are switched off, so neither router may have been called.
  EXPECT_TRUE(calls.empty());
  app::Live.GroundingWiresDrawn = true;
  Place(274, 10, 20);
  RunDetailPanelOk(1, Defaults(LayoutOf("CT")));
  Place(41, 30, 20);
  RunDetailPanelOk(1, Defaults(LayoutOf("CB2")));
  // The CT arrives with its sheet, column and row. The breaker's router sees variant 2.
  EXPECT_EQ(calls, (std::vector<std::string>{"ct1,10,20", "sw2"}));
}

TEST_F(PlacementAid, ExtentGrowsAfterOk) {
  Place(2, 10, 10);
  UsedExtent(1).Row = 10;
  RunDetailPanelOk(1, Defaults(LayoutOf("CB1")));
  // The used rows grow to two below the cursor: 10 + 2 = 12.
  EXPECT_EQ(UsedExtent(1).Row, 12);
  UsedExtent(1).Row = 110;
  BlockCursor.Row = 111;
  RunDetailPanelOk(1, Defaults(LayoutOf("CB1")));
  // The cursor at row 111 would ask for 113, but the extent stays at 110.
  EXPECT_EQ(UsedExtent(1).Row, 110);
}

// ------------------------------------------------------------ labels

TEST_F(PlacementAid, RelayLabelsFollowTheLastPanelKind) {
  // kindBefore stands for the panel that was opened last. A relay placed after its own measuring
  // part gets no separate label: 387 stays bare after ZCT but reads DGR after VT.
  struct Case {
    const char* kindBefore;
    int part;
    const char* text;  // "" = none
  };
  const Case cases[] = {
      {"", 386, "HGR"},  {"", 388, "UVR"},    {"ZCT", 386, ""}, {"ZCT", 387, ""}, {"ZCT", 389, "OVR"},
      {"VT", 390, ""},   {"GVT", 388, ""},    {"VT", 387, "DGR"}, {"", 381, "UFR"}, {"", 394, "RPR"},
      {"", 385, ""},     {"", 369, "VCT"},    {"", 372, ""},
  };
  int column = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // Placement reads the kind left by the previous panel, so it has to be set before Place and
    // again for each case.
    DeviceKind = c.kindBefore;
    const size_t before = Texts().size();
    Place(c.part, column, 5);
    const std::vector<TextSeen> t = Texts();
    if (*c.text) {
      ASSERT_EQ(t.size(), before + 1);
      EXPECT_EQ(t.back().text, c.text);
    } else {
      EXPECT_EQ(t.size(), before);
    }
    // Steps of two columns give each relay a fresh cell; a relay already in the cell would only be
    // turned and not labelled.
    column += 2;
  }
  // A second click on the same relay only turns it.
  const size_t n = Texts().size();
  DeviceKind.clear();
  // Column 21 already holds 381 from the ninth case, 5 + 2 * 8 = 21. The kind is cleared first so
  // that only the turn can be the reason for the missing label.
  Place(381, 21, 5);
  EXPECT_EQ(Texts().size(), n);
}

TEST_F(PlacementAid, ZpdSetAndCablePanel) {
  Place(243, 10, 10);
  // Placing 243 also sets 244 to its right and 173 below it. The cursor ends on the lower part,
  // but the current part is still the one that was picked.
  EXPECT_EQ(Cell(11, 10).Part, 244);
  EXPECT_EQ(Cell(10, 11).Part, 173);
  EXPECT_EQ(BlockCursor.Column, 10);
  EXPECT_EQ(BlockCursor.Row, 11);
  EXPECT_EQ(PartsBox.CurrentPart, 243);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].text, "ZPD");
  // The frame is the last element added and surrounds two cells: from 10 * 1200 = 12000 it is 2400
  // wide and 1200 high.
  const freedata::FreeDataElement& frame = freedata::FreeDataStore.At(1, Elements());
  EXPECT_EQ(frame.Kind, 3);
  EXPECT_EQ(frame.X1, 12000);
  EXPECT_EQ(frame.Y1, 12000);
  EXPECT_EQ(frame.X2, 14400);
  EXPECT_EQ(frame.Y2, 13200);
  undo::UndoStep();
  // The three cells were written by one placement, so a single undo empties all of them, including
  // the picked symbol.
  EXPECT_EQ(Cell(11, 10).Part, 0);
  EXPECT_EQ(Cell(10, 11).Part, 0);
  EXPECT_EQ(Cell(10, 10).Part, 0);

  // A cable placed directly: CABLE1, labelled on a leader from its centre.
  Place(189, 20, 20);
  EXPECT_EQ(cablePanels, 1);
  EXPECT_EQ(DeviceKind, "CABLE1");
  PanelReading rd = Defaults(LayoutOf("CABLE1"));
  // The typed value is the cable length and ends the label as 120m.
  rd.Edit4 = "120";
  const int before = Elements();
  RunDetailPanelOk(1, rd);
  const freedata::FreeDataElement& leader = freedata::FreeDataStore.At(1, before + 1);
  EXPECT_EQ(leader.Kind, 1);
  // The leader starts at the centre of the cell, 20 * 1200 + 600 = 24600, and ends 3000 units
  // further right.
  EXPECT_EQ(leader.X1, 24600);
  EXPECT_EQ(leader.Y1, 24600);
  EXPECT_EQ(leader.X2, 27600);
  EXPECT_EQ(Texts().back().text, "6kVCVT60sq120m");
  EXPECT_EQ(Texts().back().x, 24000 + 1000);
  // Not in window 2.
  cablePanels = 0;
  Place(189, 20, 20, 2);
  EXPECT_EQ(cablePanels, 0);
}

}  // namespace

namespace {

TEST_F(PlacementAid, TransformerRelayLeadAndTwoCellSymbols) {
  // The relay set's lead starts at the symbol's earthing point of its layout.
  Place(83, 10, 10);
  PanelReading rd = Defaults(LayoutOf("TR3"));
  rd.Index[9] = 1;
  // Taken after the placement, so first is the index of the first element the OK will add; the
  // lead is the one after it.
  const int first = Elements() + 1;
  RunDetailPanelOk(1, rd);
  const freedata::FreeDataElement& lead = freedata::FreeDataStore.At(1, first + 1);
  EXPECT_EQ(lead.Kind, 2);
  EXPECT_EQ(lead.X1, 12000 + 600);
  EXPECT_EQ(lead.Y1, 12000 + 1630);
  // The default side is the left, so the lead ends 600 units left of the symbol's corner, in the
  // neighbouring column.
  EXPECT_EQ(lead.X2, 12000 - 600);
  EXPECT_EQ(lead.Y2, 12000 + 2100);
  EXPECT_EQ(lead.LineStyle, 0);  // the making mark is gone
  EXPECT_EQ(generators::Grounding.GroundingRouterVariant, 0);

  // A two-cell symbol works from the block above it; in row 0 from its own.
  struct Case {
    int row, textRow;
  };
  // The OK above has stored its relay choice, which would otherwise return as a default in the
  // readings below.
  Choices = DetailChoices{};  // no relay set
  for (const Case c : {Case{20, 19}, Case{0, 0}}) {
    Place(153, 30, c.row);
    ASSERT_TRUE(TwoCellTransformer);
    RunDetailPanelOk(1, Defaults(LayoutOf("TR3")));
    // The text lies 800 units below the top of the working block: 19 * 1200 + 800 for a symbol in
    // row 20. In row 0 no block lies above, so the symbol's own row is used and the text is at
    // 800.
    EXPECT_EQ(Texts().back().y, c.textRow * 1200 + 800) << c.row;
  }
}

TEST_F(PlacementAid, SecondaryCtSuggestionOverEveryCapacityAndVoltage) {
  // Columns: layouts 1 and 2 (any secondary but 440V and 3300V), 440V,
  // 3300V, and layout 3 (single-phase, any secondary).
  const char* table[14][4] = {
      {"40", "20", "2", "30"},         {"75", "40", "4", "60"},         {"100", "50", "5", "100"},
      {"200", "100", "10", "150"},     {"300", "150", "15", "200"},     {"400", "200", "20", "300"},
      {"600", "300", "30", "500"},     {"750", "400", "40", "600"},     {"1000", "500", "50", "1000"},
      {"1200", "600", "60", "1200"},   {"1500", "750", "75", "1500"},   {"2000", "1000", "100", "1800"},
      {"3000", "1500", "150", "2400"}, {"4000", "2000", "200", "3000"},
  };
  // The ranges reach past both ends on purpose. Capacities 0 and 15 and variants 0 and 4 to 7 have
  // no suggestion and must give an empty text.
  for (int variant = 0; variant <= 7; ++variant)
    for (int cap = 0; cap <= 15; ++cap)
      for (int sec = 0; sec <= 6; ++sec) {
        std::string want;
        if (cap >= 1 && cap <= 14) {
          const auto& row = table[cap - 1];
          // Secondary 3 is 440V and 4 is 3300V, and the other values share the first column. For
          // capacity 1 this gives 20, 2 and 40.
          if (variant == 1 || variant == 2) want = sec == 3 ? row[1] : sec == 4 ? row[2] : row[0];
          // Layout 3 ignores the secondary voltage, so capacity 1 gives 30 for every value of sec.
          if (variant == 3) want = row[3];
        }
        EXPECT_EQ(GetTrSecondaryCtPrimaryText(cap, sec, variant), want)
            << "variant " << variant << " capacity " << cap << " secondary " << sec;
      }
}

}  // namespace
