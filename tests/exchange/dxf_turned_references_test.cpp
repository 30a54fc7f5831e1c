// Turned block references, word for word: every element the copies leave,
// the group table and what grouping leaves in the editor's state, compared
// with a record taken from the grouping and turning of the editor. Cases:
// an empty group table, one that fills during the read (with a hole), a
// group selected before the read, a stale chain that names a free group,
// and copies read as deleted.
#include <gtest/gtest.h>

#include <QFile>

#include <sstream>
#include <string>
#include <vector>

#include "exchange/dxf/dxf_reader.h"
#include "exchange/import_state.h"
#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/edit/groups.h"
#include "import_fixture.h"
#include "model/free_mode_state.h"
#include "platform/c_numbers.h"

using namespace importtest;

namespace {

// Fixed notation with six decimals, so 100 becomes 100.000000 and no coordinate is written with an
// exponent.
std::string N(double v) { return plat::CFormat("%f", v); }

// Group 90 carries the vertex count ahead of the 10/20 pairs, so it is taken from the list and
// cannot disagree with it. Bit 1 of group 70 closes the outline.
std::string Polyline(std::initializer_list<std::pair<double, double>> points, bool closed) {
  std::string out = Dxf({{0, "LWPOLYLINE"}, {8, "0"}, {90, std::to_string(points.size())}, {70, closed ? "1" : "0"}});
  for (const auto& [x, y] : points) out += Dxf({{10, N(x)}, {20, N(y)}});
  return out;
}

std::string TurnedReferencesFile() {
  // Shapes whose handling may change with the turn: a level line, one nearly upright, one nearly
  // level, curves, text and both solids. The first solid gives three corners. The second gives
  // four in DXF order, where the outline runs first, second, fourth, third.
  const std::string many =
      Line(0, 0, 10, 0) + Line(0, 0, 0.02, 5) + Line(3, 1, 7, 1.01) +
      Dxf({{0, "CIRCLE"}, {8, "0"}, {62, "1"}, {10, "5"}, {20, "5"}, {40, "2"}}) +
      Dxf({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "3"}, {50, "10"}, {51, "100"}}) +
      Polyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true) +
      Dxf({{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {1, "A"}}) +
      Dxf({{0, "SOLID"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"}, {12, "1"}, {22, "2"}}) +
      Dxf({{0, "SOLID"}, {8, "0"}, {10, "6"}, {20, "6"}, {11, "8"}, {21, "6"}, {12, "6"}, {22, "8"}, {13, "8"},
           {23, "8"}});
  const std::string blocks = BlocksSection(Block("P", many) + Block("L", Line(1, 1, 4, 3)) +
                                           Block("Q", Polyline({{0, 0}, {5, 1}, {2, 4}}, false)));
  // Scales and angle stay text, so they reach the reader exactly as spelled here.
  auto insert = [](const char* name, double x, double y, const char* rot, const char* sx = "1",
                   const char* sy = "1") {
    return Dxf({{0, "INSERT"}, {8, "0"}, {2, name}, {10, N(x)}, {20, N(y)}, {41, sx}, {42, sy}, {50, rot}});
  };
  // The angles cover no turn, a slight one, quarter and half turns, and values outside 0 to 360:
  // 450 and -270 both point the same way as 90. The -45 reference is also mirrored and stretched,
  // with scales -1 and 2.
  const std::string entities = insert("P", 100, 50, "30") + insert("P", 60, 80, "90") +
                               insert("P", 150, 120, "-45", "-1", "2") + insert("P", 40, 40, "180") +
                               insert("P", 90, 20, "0.4") + insert("P", 200, 90, "450") +
                               insert("L", 120, 130, "30") + insert("Q", 30, 110, "60") +
                               insert("P", 170, 30, "0") + insert("P", 130, 70, "-270", "2", "2") +
                               insert("P", 80, 140, "137");
  return EntitiesFile(entities, blocks);
}

// One line per element. The int{} conversions make a byte-wide field print as a number instead of
// a character.
std::string Words(const freedata::FreeDataElement& e) {
  std::ostringstream o;
  o << int{e.Kind};
  for (int w = 0; w < 8; ++w) o << ' ' << e.Word(w);
  o << ' ' << e.LineStyle << ' ' << e.Color << ' ' << e.Param5 << " g" << e.GroupNo << " s" << int{e.State} << " l"
    << int{e.Layer} << " w" << int{e.WidthIndex};
  return o.str();
}

struct Case {
  const char* name;
  int stateMode;
  void (*prepare)();
};

// Each bound is a different thousand plus the group number, so group 7 gets 1007, 2007, 3007 and
// 4007, and an overwritten or swapped value shows in the dump. HighestGroupNumber is left alone.
void Fill(int g, const std::string& chain, int state) {
  freedata::TPdata& p = freedata::GroupTable.At(g, 1);
  p.MinX = 1000 + g;
  p.MinY = 2000 + g;
  p.MaxX = 3000 + g;
  p.MaxY = 4000 + g;
  p.CornerX = p.MaxX;
  p.CornerY = p.MinY;
  p.State = state;
  p.Chain = chain;
}

const Case kCases[] = {
    {"empty group table", 2, [] {}},
    {"table fills during the read",
     2,
     [] {
       // Numbers 3 and 996 to 999 stay unfilled, five places for the eleven references in the
       // file.
       for (int g = 1; g <= 995; ++g)
         if (g != 3) Fill(g, freeedit::GroupText(g), 0);
       freedata::GroupTable.HighestGroupNumber[1] = 995;
     }},
    {"a group selected before", 2, [] { Fill(7, "007", 1); }},
    {"a stale chain names a free group", 2, [] { Fill(9, "009002", 0); }},
    {"copies read deleted", 0, [] {}},
};

// Resets the shared state, lets the case prepare its groups, then reads and prints. The
// preparation must follow the resets, which would otherwise undo the highest number it sets. Group
// entries are not cleared here.
std::string Dump(const Case& c) {
  dxf::DxfKept = dxf::DxfKeptValues{};
  freeedit::Edit.LastGroupNumber = freeedit::Edit.FlipGroupNumber = 0;
  freeedit::Edit.TextCopyFlag = 0;
  freeedit::Edit.SelectionBox.Clear();
  freeinput::Free.SelectedCount = 0;
  freeedit::Current(1) = 0;
  freedata::GroupTable.HighestGroupNumber[1] = 0;
  c.prepare();
  // Taken after the preparation, so the dump lists groups the read changed and not those the case
  // filled in.
  std::vector<freedata::TPdata> before;
  for (int g = 0; g <= 999; ++g) before.push_back(freedata::GroupTable.At(g, 1));

  const dxf::DxfReadResult r = dxf::DxfReadBuffer(TurnedReferencesFile(), 1, 1, c.stateMode);
  std::ostringstream o;
  o << "case " << c.name << "\n";
  // ElementCount is one past the last element, and printing starts at index 1.
  const int count = freedata::FreeDataStore.ElementCount[1];
  for (int i = 1; i < count; ++i) o << i << ": " << Words(freedata::FreeDataStore.At(1, i)) << "\n";
  for (int g = 0; g <= 999; ++g) {
    const freedata::TPdata& p = freedata::GroupTable.At(g, 1);
    if (p == before[static_cast<size_t>(g)]) continue;
    o << "group " << g << ": " << p.MinX << ' ' << p.MinY << ' ' << p.MaxX << ' ' << p.MaxY << ' ' << p.CornerX << ' '
      << p.CornerY << " s" << p.State << " \"" << p.Chain << "\"\n";
  }
  const freeinput::MeasureBox& b = freeedit::Edit.SelectionBox;
  const auto& x = exchange::Import.FigureExtents;
  o << "count " << count << " full " << r.tooMany << " groups full " << r.groupsFull << " highest "
    << freedata::GroupTable.HighestGroupNumber[1] << " last " << freeedit::Edit.LastGroupNumber << " flip "
    << freeedit::Edit.FlipGroupNumber << " text copy " << int{freeedit::Edit.TextCopyFlag} << "\n";
  o << "selected " << freeinput::Free.SelectedCount << " box " << b.MinX << ' ' << b.MinY << ' ' << b.MaxX << ' '
    << b.MaxY << " current " << freeedit::Current(1) << " modified " << sheets::Doc(1).Modified << " extents "
    << x[0] << ' ' << x[1] << ' ' << x[2] << ' ' << x[3] << "\n";
  return o.str();
}

}  // namespace

class DxfTurnedReferences : public ImportTest {};

TEST_F(DxfTurnedReferences, EveryWordIsTheRecordedOne) {
  QFile f(QStringLiteral(KORVAL_FIXTURES "/dxf/turned_references.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  std::istringstream want(f.readAll().toStdString());
  std::string all;
  for (const Case& c : kCases) {
    // The cases share one test, so the fixture is set up again before each to keep one read from
    // leaking into the next.
    SetUp();
    all += Dump(c);
  }
  std::istringstream got(all);
  std::string a, b, name;
  int line = 0;
  // Both sides advance together and the loop ends only when both have run out, so a missing or
  // extra line is compared too.
  while (true) {
    const bool more = static_cast<bool>(std::getline(got, a));
    const bool wanted = static_cast<bool>(std::getline(want, b));
    ++line;
    if (!more && !wanted) break;
    // Remembers the latest case heading, so a mismatch further down names its case.
    if (a.rfind("case ", 0) == 0) name = a;
    ASSERT_EQ(a, b) << name << ", line " << line;
  }
}
