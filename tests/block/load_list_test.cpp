// The load list of a transformer's secondary circuits: the bit texts of
// the sentinel words, the generation by the transformer panel's OK, the
// rebuild of a drawn table and the drawings it must refuse or leave alone.
#include "block/block_fixture.h"
#include "block/block_hooks.h"
#include "free/block_mode/detail_panel.h"
#include "free/block_mode/load_list.h"
#include "block/part_bridge.h"
#include "free/block_mode/placement.h"
#include "model/file_state.h"
#include "model/circuit_schedule.h"
#include "model/free_mode_state.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "platform/sjis.h"

#include <vector>

namespace {

using namespace block;
using generators::Schedule;

TEST(LoadListBits, TextsAndValuesRoundTripWithTheTopBit) {
  struct Case {
    int32_t value;
    const char* bits;
  };
  const Case cases[] = {
      {0, "00000000000000000000000000000000"},
      {5, "00000000000000000000000000000101"},
      {static_cast<int32_t>(0x80000000u), "10000000000000000000000000000000"},
      {-1, "11111111111111111111111111111111"},
      {0x7FFFFFFC, "01111111111111111111111111111100"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitString32(c.value), c.bits);
    EXPECT_EQ(BitsToValue32(c.bits), c.value) << c.bits;
  }
  EXPECT_EQ(BitString8(0x1A5), "10100101");
  EXPECT_EQ(BitsToValue8("1010x101"), 0xA5);  // any other character counts 0
  EXPECT_EQ(BitsToValue16("101"), 0);              // a text of the wrong length
  EXPECT_EQ(BitsToValue4("1111"), 15);

  // Grid row 31's meter flag is bit 31 of the third word; rows 2 and 61
  // take the lowest and highest bits the words carry.
  Schedule = generators::CircuitScheduleState{};
  Schedule.CircuitWhMeter[31] = 1;
  Schedule.CircuitBreakerSwap[2] = 1;
  Schedule.CircuitBreakerSwap[61] = 1;
  const std::array<int32_t, 4> w = ScheduleFlagWords();
  EXPECT_EQ(static_cast<uint32_t>(w[2]), 0x80000000u);
  EXPECT_EQ(w[0], 4);
  EXPECT_EQ(static_cast<uint32_t>(w[1]), 0x80000000u);
  Schedule = generators::CircuitScheduleState{};
  ReadScheduleFlagWords(w);
  EXPECT_EQ(Schedule.CircuitWhMeter[31], 1);
  EXPECT_EQ(Schedule.CircuitBreakerSwap[2], 1);
  EXPECT_EQ(Schedule.CircuitBreakerSwap[61], 1);
  EXPECT_EQ(Schedule.CircuitBreakerSwap[3], 0);
}

class LoadList : public blocktest::BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    freedata::InitTextTable();
    freedata::AllocateGroupTable();
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s).FileOpen = true;
      sheets::Doc(s).FileName = "d" + std::to_string(s) + ".kv2";
    }
    DeviceKind.clear();
    Choices = DetailChoices{};
    Schedule = generators::CircuitScheduleState{};
    Schedule.CircuitColumnCount = 3;
    Schedule.CircuitColumnWidths[1] = 100;
    Schedule.CircuitColumnWidths[2] = 40;
    Schedule.CircuitColumnWidths[3] = 60;
    freeinput::Free.SelectedCount = 0;
    dialogs = 0;
    messages.clear();
    files::Files.FileVersion = 300;
    ShowGridDialog = [this](int mode) {
      ++dialogs;
      // The user fills the headings and a name per circuit.
      const char* heads[3] = {"NAME", "NO", "AT"};
      for (int f = 1; f <= 3; ++f) {
        Schedule.CircuitCells[static_cast<size_t>(f)][1] = heads[f - 1];
        for (int r = 2; r <= Schedule.CircuitRowCount + 1; ++r)
          Schedule.CircuitCells[static_cast<size_t>(f)][static_cast<size_t>(r)] =
              std::string(1, static_cast<char>('a' + f)) + std::to_string(r - 1);
      }
      (void)mode;
    };
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text.toStdString());
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    ShowGridDialog = nullptr;
    plat::SetMessageResponder({});
    BlockTest::TearDown();
  }
  // A transformer at (20, 10) with its secondary circuits.
  void Generate(int circuits, int vertical) {
    Schedule.ScheduleVerticalText = vertical;
    PartsBox.CurrentPart = 81;
    ClearUnknownPart();
    PlaceBlockPart(1, 20 * 40 + 5, 10 * 40 + 5, 0);
    PanelReading rd;
    const PanelLayout l = LayoutOf("TR3");
    for (int k = 1; k <= 10; ++k) rd.Index[static_cast<size_t>(k)] = l.Groups[static_cast<size_t>(k)].Selected;
    rd.Index[5] = 1;
    rd.CircuitCount = circuits;
    rd.Edit6 = "400";
    RunDetailPanelOk(1, rd);
  }
  struct Seen {
    freedata::FreeDataElement e;
    std::string text;
  };
  // The live elements in order, texts by content rather than slot.
  std::vector<Seen> Live() const {
    std::vector<Seen> out;
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) {
      freedata::FreeDataElement e = st.At(1, i);
      if (e.State < 0) continue;
      e.State = 0;
      std::string t;
      if (e.Kind == 51) {
        t = freedata::TextTable.At(e.Param1, 1);
        e.Param1 = 0;
      }
      out.push_back({e, t});
    }
    return out;
  }
  int Count(int kind) const {
    int n = 0;
    for (const Seen& s : Live()) n += s.e.Kind == kind;
    return n;
  }
  // A click on the table: its two sentinels selected.
  void SelectTable() {
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).Kind == 255 && st.At(1, i).State >= 0) st.At(1, i).State = 1;
  }
  int dialogs = 0;
  std::vector<std::string> messages;
};

TEST_F(LoadList, GeneratedTablesRebuildToTheSameElements) {
  for (int vertical : {1, 0})
    for (int n : {1, 2, 3, 35}) {
      SCOPED_TRACE(testing::Message() << "vertical " << vertical << " circuits " << n);
      SetUp();
      Generate(n, vertical);
      EXPECT_EQ(dialogs, 1);
      ASSERT_EQ(Count(255), 2);
      // The rating, the CT labels, one text per filled cell and no block
      // part left in the drop region.
      const std::vector<Seen> first = Live();
      int texts = 0;
      for (const Seen& s : first) texts += s.e.Kind == 51;
      EXPECT_EQ(texts, 1 + 2 + 3 * (n + 1));
      EXPECT_EQ(Cell(20, 15).Part, 0);
      EXPECT_EQ(Cell(20, 12, 0).Part, 227);  // the trunk stays in Block Mode
      Schedule.LoadListJustDrawn = false;
      SelectTable();
      EditTrLoadList(0);
      const std::vector<Seen> again = Live();
      ASSERT_EQ(again.size(), first.size());
      for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].e, first[i].e) << i << " kind " << int(first[i].e.Kind);
        EXPECT_EQ(again[i].text, first[i].text) << i;
      }
    }
}

// A field the user left without texts keeps its rule and its width: the
// rule of an empty first field follows the circuit separators directly.
TEST_F(LoadList, AnEmptyFieldKeepsItsWidth) {
  for (int vertical : {1, 0})
    for (int empty : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "vertical " << vertical << " empty field " << empty);
      SetUp();
      const auto fill = ShowGridDialog;
      ShowGridDialog = [fill, empty](int mode) {
        fill(mode);
        for (auto& cell : Schedule.CircuitCells[static_cast<size_t>(empty)]) cell.clear();
      };
      Generate(3, vertical);
      const std::vector<Seen> first = Live();
      Schedule.LoadListJustDrawn = false;
      SelectTable();
      EditTrLoadList(0);
      EXPECT_EQ(Schedule.CircuitColumnCount, 3);
      EXPECT_EQ(Schedule.CircuitColumnWidths[1], 100);
      EXPECT_EQ(Schedule.CircuitColumnWidths[2], 40);
      EXPECT_EQ(Schedule.CircuitColumnWidths[3], 60);
      const std::vector<Seen> again = Live();
      ASSERT_EQ(again.size(), first.size());
      for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].e, first[i].e) << i << " kind " << int(first[i].e.Kind);
        EXPECT_EQ(again[i].text, first[i].text) << i;
      }
    }
}

TEST_F(LoadList, DropsFollowTheJoinsBreakersAndMeters) {
  Generate(4, 1);
  const int mccbLines = Count(2);
  // In the dialog: circuit 2 joined to circuit 1 above it, circuit 3 on
  // ELB with a meter.
  ShowGridDialog = [](int mode) {
    EXPECT_EQ(mode, 2);
    Schedule.ScheduleRowJoin[2] = 0;
    Schedule.CircuitBreakerSwap[4] = 1;
    Schedule.CircuitWhMeter[4] = 1;
  };
  Schedule.LoadListJustDrawn = false;
  SelectTable();
  EditTrLoadList(1);
  EXPECT_EQ(Count(15), 2);    // the ELB's two arcs
  EXPECT_EQ(Count(103), 1);   // the meter's white box
  bool wh = false;
  for (const Seen& s : Live()) wh = wh || s.text == "WH";
  EXPECT_TRUE(wh);
  EXPECT_NE(Count(2), mccbLines);
  // The drops of a vertical four-circuit table centre under the transformer.
  // Each drop starts 1200 above its anchor, 1800 above the table's top.
  std::vector<int> drops;
  const int top = 1200 * 17 - 3000;
  for (const Seen& s : Live())
    if (s.e.Kind == 1 && s.e.Param2 == 1 && s.e.Y1 == top && s.e.X1 == s.e.X2) drops.push_back(s.e.X1);
  const int x0 = 20 * 1200 + 600;
  EXPECT_EQ(drops, (std::vector<int>{x0 - 600, x0 + 600, x0 + 1200}));
}

TEST_F(LoadList, ReadingRefusesOrLeavesTheDrawingAlone) {
  Generate(3, 0);
  Schedule.LoadListJustDrawn = false;
  const std::vector<Seen> before = Live();
  auto same = [&] {
    const std::vector<Seen> now = Live();
    if (now.size() != before.size()) return false;
    for (size_t i = 0; i < now.size(); ++i)
      if (!(now[i].e == before[i].e) || now[i].text != before[i].text) return false;
    return true;
  };
  freedata::Store& st = freedata::FreeDataStore;
  // No sentinel selected: nothing read, nothing changed.
  EditTrLoadList(0);
  EXPECT_TRUE(same()) << before.size() << " " << Live().size();
  EXPECT_TRUE(messages.empty());
  // One sentinel selected: the message, nothing changed.
  for (int i = 1; i < st.ElementCount[1]; ++i)
    if (st.At(1, i).Kind == 255 && st.At(1, i).State >= 0) {
      st.At(1, i).State = 1;
      break;
    }
  EditTrLoadList(0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("表編集はできません"), std::string::npos);
  EXPECT_TRUE(same());
  // A table with more circuits than the schedule holds is refused: a
  // copy of the table's frame with 40 separators.
  int S = 0;
  for (int i = 1; i < st.ElementCount[1]; ++i)
    if (st.At(1, i).Kind == 255 && st.At(1, i).State >= 0) {
      S = i;
      break;
    }
  ASSERT_GT(S, 0);
  for (int i = 1; i < st.ElementCount[1]; ++i)
    if (st.At(1, i).State > 0) st.At(1, i).State = 0;
  std::vector<freedata::FreeDataElement> big = {st.At(1, S), st.At(1, S + 1), st.At(1, S + 2)};
  for (int k = 0; k < 40; ++k) {
    freedata::FreeDataElement sep = st.At(1, S + 3);
    sep.Y1 = sep.Y2 = sep.Y1 + 600 * k;
    big.push_back(sep);
  }
  big.push_back(st.At(1, S));
  big.front().State = big.back().State = 1;
  for (const freedata::FreeDataElement& e : big) st.At(1, st.ElementCount[1]++) = e;
  const int elements = st.ElementCount[1];
  const generators::CircuitScheduleState schedule = Schedule;
  EditTrLoadList(0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].find("多すぎる"), std::string::npos);
  EXPECT_EQ(st.ElementCount[1], elements);
  EXPECT_EQ(Schedule.CircuitRowCount, schedule.CircuitRowCount);
  for (int i = elements - 44; i < elements; ++i) EXPECT_GE(st.At(1, i).State, 0);
}

TEST_F(LoadList, RebuildKeepsTheUsersOwnElementsAndParts) {
  // A part of the user's own in the drop region stays a block part.
  Cell(21, 15, 3) = {500, 0, 0};
  Generate(5, 1);
  EXPECT_EQ(Cell(21, 15, 3).Part, 500);
  // A line of the user's that came to lie between the sentinels is kept.
  freedata::Store& st = freedata::FreeDataStore;
  int S = 0, E = 0;
  for (int i = 1; i < st.ElementCount[1]; ++i)
    if (st.At(1, i).Kind == 255 && st.At(1, i).State >= 0) (S ? E : S) = i;
  ASSERT_GT(E, S + 4);
  freedata::FreeDataElement& user = st.At(1, E - 1);
  const int userGroup = 0;
  freedata::FreeDataElement mine = user;
  mine.Kind = 3;
  mine.GroupNo = userGroup;
  mine.X1 = 1;
  mine.Y1 = 2;
  mine.X2 = 3;
  mine.Y2 = 4;
  mine.State = 0;
  user = mine;
  Schedule.LoadListJustDrawn = false;
  SelectTable();
  EditTrLoadList(0);
  bool kept = false;
  for (const Seen& s : Live()) kept = kept || (s.e.Kind == 3 && s.e.X1 == 1 && s.e.Y2 == 4);
  EXPECT_TRUE(kept);
}

TEST_F(LoadList, OutOfRangeWordsAndOldDrawings) {
  Generate(4, 0);
  freedata::Store& st = freedata::FreeDataStore;
  int S = 0, E = 0;
  for (int i = 1; i < st.ElementCount[1]; ++i)
    if (st.At(1, i).Kind == 255 && st.At(1, i).State >= 0) (S ? E : S) = i;
  // A row width code of 9 and a layout word of 7 read as 2 and horizontal.
  st.At(1, E).Param1 = 9;
  st.At(1, S).Color = 7;
  Schedule.LoadListJustDrawn = false;
  SelectTable();
  EditTrLoadList(0);
  EXPECT_EQ(Schedule.ScheduleRowHeight, 2);
  EXPECT_EQ(Schedule.ScheduleVerticalText, 0);
  // Below version 293 the spacing of the bands tells the width; with
  // fewer than three separators it is the normal one.
  files::Files.FileVersion = 292;
  Schedule.ScheduleRowHeight = 4;
  SelectTable();
  EditTrLoadList(0);
  EXPECT_EQ(Schedule.ScheduleRowHeight, 2);  // bands 600 apart
  SetUp();
  files::Files.FileVersion = 292;
  Generate(2, 0);
  Schedule.ScheduleRowHeight = 4;
  Schedule.LoadListJustDrawn = false;
  SelectTable();
  EditTrLoadList(0);
  EXPECT_EQ(Schedule.ScheduleRowHeight, 2);
}

}  // namespace
