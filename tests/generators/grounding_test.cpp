// The equipment grounding: each router against the shapes it is to draw,
// the walk's choices, transformer wiring with the earth terminal legend,
// column insertions during a run, and the eraser with its one undo step.
#include "generator_fixture.h"

#include <functional>
#include <sstream>

#include "free/geometry/appenders.h"
#include "free/select/select_hooks.h"
#include "free/edit/undo_replay.h"

namespace {

using freedata::FreeDataElement;

// "k<kind> x1,y1 x2,y2 s<style>", or "dot x,y" for a junction dot.
std::string Describe(const FreeDataElement& e) {
  std::ostringstream o;
  if (e.Kind == 5 && e.Param3 == 6 && e.Param4 == 80 && e.X2 == 0 && e.Y2 == 0 && e.LineStyle == 100)
    o << "dot " << e.X1 << "," << e.Y1;
  else
    o << "k" << int(e.Kind) << " " << e.X1 << "," << e.Y1 << " " << e.X2 << "," << e.Y2 << " s" << e.LineStyle;
  return o.str();
}

class Grounding : public GeneratorModel {
 protected:
  std::vector<std::string> Drawn(int first = 1) {
    std::vector<std::string> out;
    for (const FreeDataElement& e : Live(first)) out.push_back(Describe(e));
    return out;
  }
  int CountOf(const std::string& d) {
    int n = 0;
    for (const std::string& s : Drawn()) n += s == d;
    return n;
  }
};

// Every router at block (5, 4) of an empty sheet: x = 6000, y = 4800.
TEST_F(Grounding, EachRouterDrawsItsShapes) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void()> run;
    V expected;
  };
  auto variant = [](int v) { generators::Grounding.GroundingRouterVariant = v; };
  const std::string swBox = "k3 6100,4801 7100,5999 s100";
  const Case cases[] = {
      {"switch 3", [&] { variant(3); generators::GroundSwitchingDevice(1, 5, 4); },
       {swBox, "k2 6100,6000 5400,6300 s100", "dot 6100,6000", "dot 5400,6300", "k1 5400,4800 5400,7200 s100"}},
      {"switch 1", [&] { variant(1); generators::GroundSwitchingDevice(1, 5, 4); },
       {swBox, "k2 6100,6000 5400,6300 s100", "dot 6100,6000", "dot 5400,6300", "k1 5400,4800 5400,7200 s100"}},
      {"switch 2", [&] { variant(2); generators::GroundSwitchingDevice(1, 5, 4); },
       {"k2 6300,5900 5400,6300 s100", "dot 6300,5900", "dot 5400,6300", "k1 5400,4800 5400,7200 s100"}},
      {"switch 0", [&] { variant(0); generators::GroundSwitchingDevice(1, 5, 4); },
       {"dot 5400,6300", "k1 5400,4800 5400,7200 s100"}},
      {"vacuum switch 3", [&] { variant(3); generators::GroundVacuumSwitch(1, 5, 4); },
       {"dot 5400,6300", "k1 5400,4800 5400,7200 s100"}},
      {"vacuum switch 2", [&] { variant(2); generators::GroundVacuumSwitch(1, 5, 4); },
       {"k2 6300,5900 5400,6300 s100", "dot 6300,5900", "dot 5400,6300", "k1 5400,4800 5400,7200 s100"}},
      {"fused switch", [] { generators::GroundFusedSwitch(1, 5, 4); },
       {swBox, "k2 6100,6000 5400,6300 s100", "dot 6100,6000", "dot 5400,6300", "k1 5000,6300 6000,6300 s100"}},
      {"VCT with meter", [] { generators::GroundVctWithMeter(1, 5, 4); },
       {"k2 6000,6900 5400,7200 s100", "dot 6000,6900", "dot 5400,7200", "k1 5400,6000 5400,8400 s100"}},
      {"VCT", [] { generators::GroundVct(1, 5, 4); },
       {"k2 6200,5850 5400,6150 s100", "dot 6200,5850", "dot 5400,6150", "k1 5400,5400 5400,6600 s100"}},
      {"VCT variant", [] { generators::GroundVctVariant(1, 5, 4); },
       {"k2 6100,5800 5400,6100 s100", "dot 6100,5800", "dot 5400,6100", "k1 5400,5400 5400,6600 s100"}},
      {"ZCT set", [] { generators::GroundZctSet(1, 5, 4, 0); }, {"dot 5400,8400", "k1 5400,8400 5400,9600 s100"}},
      {"compact ZCT set", [] { generators::GroundZctSet(1, 5, 4, 1); },
       {"dot 5700,7200", "k2 5400,7500 5700,7200 s100", "k1 5400,7500 5400,8400 s100"}},
      {"CT circle", [] { generators::GroundCtCircleSymbol(1, 5, 4); },
       {"k3 6150,4950 7050,5850 s100", "k2 6150,5850 5400,6150 s100", "dot 6150,5850", "dot 5400,6150",
        "k1 5400,5100 5400,6600 s100"}},
      {"CT winding", [] { generators::GroundCtWindingSymbol(1, 5, 4); },
       {"k3 6150,5100 7050,5999 s100", "k2 6150,5999 5400,6300 s100", "dot 6150,6000", "dot 5400,6300",
        "k1 5400,5100 5400,6600 s100"}},
      {"VT circle", [] { generators::GroundVtCircleSymbol(1, 5, 4); },
       {"k3 6001,4950 7199,5850 s100", "dot 6001,5850", "k1 5400,5850 6001,5850 s130", "dot 5400,5850"}},
      {"VT winding", [] { generators::GroundVtWindingSymbol(1, 5, 4); },
       {"k3 6150,4950 7050,5850 s100", "dot 6150,5850", "k2 5850,6150 6150,5850 s100",
        "k1 5400,6150 5850,6150 s130", "dot 5400,6150"}},
      {"GVT", [] { generators::GroundGvt(1, 5, 4); },
       {"k3 6150,4801 7050,5850 s100", "dot 6150,5850", "k2 5850,6150 6150,5850 s100",
        "k1 5400,6150 5850,6150 s130", "dot 5400,6150"}},
      {"cable head 1", [] { generators::GroundCableHead(1, 5, 4, 1); },
       {"k2 6450,5300 5800,5600 s100", "dot 6450,5300", "k1 5400,5600 5800,5600 s130", "dot 5400,5600"}},
      {"cable head 6", [] { generators::GroundCableHead(1, 5, 4, 6); },
       {"k2 6450,5166 5800,5466 s100", "dot 6450,5166", "k1 5400,5466 5800,5466 s130", "dot 5400,5466"}},
      {"capacitor", [] { Place(161, 5, 4); generators::GroundCapacitor(1, 5, 4, 0); },
       {"k2 6200,5800 5400,5500 s100", "dot 6200,5800", "k1 5400,4800 5400,5500 s100"}},
      {"capacitor with enclosure", [] { Place(163, 5, 4); generators::GroundCapacitor(1, 5, 4, 0); },
       {"k3 6000,4950 7200,6100 s100", "k2 6000,6100 5400,5840 s100", "dot 6000,6100", "k1 5400,4800 5400,5840 s100"}},
      {"reactor", [] { generators::GroundReactor(1, 5, 4); },
       {swBox, "k2 6100,6000 5400,5720 s100", "dot 6100,6000", "dot 5400,5720", "k1 5400,4800 5400,6000 s100"}},
  };
  app::Live.GroundingColor = 0x00AA00;
  app::Live.GroundingWidth = 3;
  app::App.GroundingLayer = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freedata::FreeDataStore.ElementCount[1] = 1;
    block::InitBlockGrids();
    c.run();
    EXPECT_EQ(Drawn(), c.expected);
    for (const FreeDataElement& e : Live()) {
      EXPECT_EQ(e.Color, 0x00AA00);
      EXPECT_EQ(e.WidthIndex, 3);
      EXPECT_EQ(e.Layer, 7);
      EXPECT_EQ(e.GroupNo, 0);
      EXPECT_EQ(e.Param5, 0);
    }
  }
}

// The joins reach the wires drawn before: a bus meets the bus above it,
// a horizontal wire reaches left to the bus that spans its height, a
// capacitor's riser climbs to a reactor's riser or to the horizontal
// line above it.
TEST_F(Grounding, NewWiresJoinTheWiresBefore) {
  // Two disconnectors in one column: the lower bus climbs to the upper's bottom.
  Place(1, 5, 2);
  Place(1, 5, 6);
  generators::DrawGroundingWires();
  EXPECT_EQ(CountOf("k1 5400,2400 5400,4800 s100"), 1);
  EXPECT_EQ(CountOf("k1 5400,4800 5400,9600 s100"), 1);

  // A line of the wire style drawn by the user before the run, behind a
  // deleted one and a plain one at the same x and many other lines, is met
  // the same way.
  freedata::FreeDataStore.ElementCount[1] = 1;
  block::InitBlockGrids();
  auto line = [](int x, int y1, int y2, int style, int state) {
    FreeDataElement& e = freedata::FreeDataStore.At(1, freedata::FreeDataStore.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 1;
    e.X1 = e.X2 = x, e.Y1 = y1, e.Y2 = y2;
    e.LineStyle = static_cast<uint8_t>(style);
    e.State = static_cast<int8_t>(state);
  };
  line(5400, 500, 3000, 100, -1);
  line(5400, 500, 2000, 0, 0);
  for (int k = 0; k < 500; ++k) line(30000 + 10 * k, 0, 600, 0, 0);
  line(5400, 1000, 4800, 100, 0);
  Place(1, 5, 6);
  generators::DrawGroundingWires();
  EXPECT_EQ(CountOf("k1 5400,4800 5400,9600 s100"), 1);

  // A VT right of a bus spanning its wire's height: the wire starts on the bus.
  freedata::FreeDataStore.ElementCount[1] = 1;
  block::InitBlockGrids();
  generators::Grounding.GroundingRouterVariant = 3;
  generators::GroundSwitchingDevice(1, 2, 4);  // bus x = 1800 from 4800 to 7200
  generators::GroundVtCircleSymbol(1, 5, 4);   // wire at y = 5850
  EXPECT_EQ(CountOf("k1 1800,5850 6001,5850 s130"), 1);
  EXPECT_EQ(CountOf("dot 1800,5850"), 1);

  // A capacitor at row 4 with a reactor two rows above climbs to the reactor's riser.
  freedata::FreeDataStore.ElementCount[1] = 1;
  block::InitBlockGrids();
  Place(164, 5, 2);
  Place(162, 5, 4);
  generators::DrawGroundingWires();
  EXPECT_EQ(CountOf("k1 5400,2400 5400,5500 s100"), 1) << ::testing::PrintToString(Drawn());

  // Without the reactor: up to the horizontal line above, which is lengthened to the riser.
  freedata::FreeDataStore.ElementCount[1] = 1;
  block::InitBlockGrids();
  generators::GroundFusedSwitch(1, 2, 1);  // horizontal bus y = 2700 from 1400 to 2400
  Place(162, 5, 4);
  generators::GroundCapacitor(1, 5, 4, 0);
  EXPECT_EQ(CountOf("k1 5400,2700 5400,5500 s100"), 1);
  EXPECT_EQ(CountOf("k1 1400,2700 5400,2700 s100"), 1);
  EXPECT_EQ(CountOf("dot 5400,2700"), 0);
  // At row 3 nothing is joined.
  freedata::FreeDataStore.ElementCount[1] = 1;
  generators::GroundFusedSwitch(1, 2, 0);
  generators::GroundCapacitor(1, 5, 3, 0);
  EXPECT_EQ(CountOf("k1 5400,3600 5400,4300 s100"), 1);
}

// What the walk grounds and what it leaves.
TEST_F(Grounding, TheWalkChoosesTheDevices) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string first;  // the first element drawn, "" for nothing
  };
  const Case cases[] = {
      {"disconnector alone", [] { Place(1, 5, 2); }, "k3 6100,2401 7100,3599 s100"},
      {"a part on another level", [] { Place(1, 5, 2); Place(500, 5, 2, 1); }, ""},
      {"a neighbour on the right", [] { Place(1, 5, 2); Place(500, 6, 2); }, ""},
      {"neighbours in column 1", [] { Place(1, 1, 2); Place(500, 0, 2); Place(500, 2, 2); },
       "k3 1300,2401 2300,3599 s100"},
      {"CT three rows under a transformer", [] { Place(150, 5, 3); Place(273, 5, 6); }, ""},
      {"CT at row 4 under a transformer", [] { Place(150, 5, 1); Place(273, 5, 4); }, "k3 6150,4950 7050,5850 s100"},
      {"cable head turned, option off",
       [] { sheets::Ctl.CableEndGroundOnReceivingSide = false; Place(185, 5, 4, 0, 2); },
       "k2 6450,5300 5800,5600 s100"},
      {"cable head turned, option on", [] { Place(185, 5, 4, 0, 2); }, ""},
      {"cable head upright, option on", [] { Place(185, 5, 4, 0, 0); }, "k2 6450,5530 5800,5830 s100"},
      {"a part of no device", [] { Place(500, 5, 4); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freedata::FreeDataStore.ElementCount[1] = 1;
    block::InitBlockGrids();
    sheets::Ctl.CableEndGroundOnReceivingSide = true;
    c.setUp();
    const int group = undo::UndoStore.UndoGroupId;
    generators::DrawGroundingWires();
    const std::vector<std::string> d = Drawn();
    EXPECT_EQ(d.empty() ? std::string() : d.front(), c.first);
    EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
  }
}

// The example transformer: frame and neutral wires, then the legend, which
// moves the starts of the wires drawn last and raises the EA riser.
TEST_F(Grounding, TransformerWiresAndTheEarthTerminalLegend) {
  Place(81, 5, 3);
  generators::DrawGroundingWires();
  const std::vector<std::string> d = Drawn();
  ASSERT_EQ(d.size(), 41u);
  const std::vector<std::string> wires(d.begin(), d.begin() + 10);
  EXPECT_EQ(wires, (std::vector<std::string>{
                       "k2 6200,4200 5400,3900 s100", "dot 6200,4200", "dot 5400,3300", "k1 5400,3300 5400,3900 s100",
                       "k1 1800,3300 6000,3300 s100", "k2 6420,5350 5400,5700 s100", "dot 6420,5350",
                       "dot 5400,6300", "k1 5400,5700 5400,6300 s110", "k1 3000,6300 6000,6300 s110"}));
  // ED at x 4200, legend height Y = 6900.
  EXPECT_EQ(d[10], "k10 4100,8100 4300,8300 s120");
  EXPECT_EQ(d[17], "k1 4110,9900 4290,9900 s120");
  EXPECT_EQ(d[18], "k1 4200,7500 4200,8100 s120");
  EXPECT_EQ(d[27], "k1 3000,6300 3000,8100 s100");  // EB meets the neutral wire
  EXPECT_EQ(d[36], "k1 1800,3300 1800,8100 s100");  // the EA riser
  EXPECT_EQ(d[37], "k3 1200,7800 4800,9000 s120");
  const std::vector<FreeDataElement> all = Live();
  const char* labels[3] = {"ED", "EB", "EA"};
  for (int k = 0; k < 3; ++k) {
    const FreeDataElement& t = all[static_cast<size_t>(38 + k)];
    EXPECT_EQ(t.Kind, 51);
    EXPECT_EQ(TextOf(t), labels[k]);
    EXPECT_EQ(t.X1, (3 - k) * 1200 + 400);
    EXPECT_EQ(t.Y1, 8 * 1200 + 1100);
    EXPECT_EQ(t.Param3, 600);
  }
  EXPECT_TRUE(generators::Grounding.GroundingLegendDrawn[1]);

  // A second transformer draws no second legend.
  const int before = Count();
  Place(84, 12, 3);
  generators::GroundThreePhaseTransformer(1, 12, 3);
  EXPECT_EQ(Count() - before, 10);
}

// A zero-phase CT right of the winding two rows below sends the neutral
// wire to the right bus, 600 lower.
TEST_F(Grounding, NeutralWireGoesToTheRelaySide) {
  generators::Grounding.GroundingLegendDrawn[1] = true;
  Place(285, 6, 5);
  generators::Grounding.GroundingRouterVariant = 1;
  generators::GroundThreePhaseTransformer(1, 5, 3);
  EXPECT_EQ(CountOf("k2 6780,5350 7800,5700 s100"), 1);
  EXPECT_EQ(CountOf("k1 7800,5700 7800,6900 s110"), 1);
  EXPECT_EQ(CountOf("k1 7200,6900 8200,6900 s110"), 1);
  // The symbol panel's answer wins over the grid.
  freedata::FreeDataStore.ElementCount[1] = 1;
  generators::Grounding.PanelLgrQuery = true;
  generators::Grounding.PanelLgrRight = false;
  generators::GroundThreePhaseTransformer(1, 5, 3);
  EXPECT_EQ(CountOf("k2 6420,5350 5400,5700 s100"), 1);
}

// A part in column 0 makes the transformer insert a column, and the legend
// frees columns 0 to 3: every device is routed once, at the column it
// stands in when its turn comes, and the wires drawn before move with it.
TEST_F(Grounding, DevicesMovedByColumnInsertionsAreRoutedOnce) {
  Place(500, 0, 10);
  Place(81, 5, 3);
  Place(1, 8, 2);
  generators::DrawGroundingWires();
  // The transformer went from column 5 to 6 and then 3 more for the legend.
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 9, 3).Part, 81);
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 12, 2).Part, 1);
  int frames = 0;
  for (const std::string& s : Drawn()) frames += s.rfind("k2 ", 0) == 0 && s.find(",4200 ") != std::string::npos;
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(CountOf("k2 11000,4200 10200,3900 s100"), 1);
  EXPECT_EQ(CountOf("k3 14500,2401 15500,3599 s100"), 1);
}

// Erasing takes every marked element and the three labels, also ones the
// user drew, leaves "EA " alone, says how many went, and one undo step
// brings everything back; a second draw after it draws the legend again.
TEST_F(Grounding, EraseIsOneUndoStepAndSaysHowMany) {
  std::string status;
  freeselect::Hooks.SetStatusText = [&status](int, const std::string& t) { status = t; };
  Place(81, 5, 3);
  generators::DrawGroundingWires();
  const int drawn = static_cast<int>(Live().size());
  ASSERT_TRUE(freegeom::AppendFreeShape(1, 0, 0, 100, 0, 0, 0, 130, 1, 1, 0));  // the user's own
  ASSERT_TRUE(freegeom::AppendFreeText(0, 0, 5, 96, 0, 0, "EA "));
  undo::EndUndoGroup();
  const std::vector<FreeDataElement> before = Live();
  EXPECT_EQ(generators::EraseGroundingWires(), drawn + 1);
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(TextOf(Live()[0]), "EA ");
  EXPECT_FALSE(generators::Grounding.GroundingLegendDrawn[1]);
  EXPECT_EQ(sjis::ToUnicode(status), QString::fromUtf8("自動作図接地線の要素を%1個消去しました").arg(drawn + 1));
  undo::UndoStep();
  EXPECT_EQ(Live().size(), before.size());
  for (const FreeDataElement& e : Live()) {
    if (e.Kind == 51) {
      EXPECT_EQ(freedata::TextTable.Used(e.Param1, 1), 1);
    }
  }
  undo::RedoStep();
  EXPECT_EQ(Live().size(), 1u);
  freeselect::Hooks.SetStatusText = nullptr;

  generators::DrawGroundingWires();
  EXPECT_TRUE(generators::Grounding.GroundingLegendDrawn[1]);
  EXPECT_EQ(static_cast<int>(Live().size()), 1 + drawn);
}

// One undo step takes the whole run back, the inserted column with it.
TEST_F(Grounding, OneUndoStepTakesTheRunBack) {
  Place(500, 0, 10);
  Place(81, 5, 3);
  generators::DrawGroundingWires();
  ASSERT_GT(Live().size(), 30u);
  undo::UndoStep();
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 5, 3).Part, 81);
  EXPECT_EQ(block::BlockGrid().Cell(1, 0, 0, 10).Part, 500);
}

}  // namespace
