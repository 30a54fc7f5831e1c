// The kind sheet itself: a tile for every kind the screen draws (a kind
// added to the renderer without a tile fails here), and every tile leaves
// ink on the screen.
#include "free/render/element_render.h"
#include "free/render/kind_sheet.h"

#include "render_fixture.h"

#include "model/free_mode_state.h"
#include "model/free_edit_state.h"
#include "model/live_settings.h"

#include <utility>

namespace {

class KindSheet : public rendertest::KindTest {};

TEST_F(KindSheet, EveryKnownKindHasATileAndEveryTileDrawsOnTheScreen) {
  int next = 1;
  const std::vector<kindsheet::Tile> tiles = kindsheet::BuildKindSheet(
      [&](int kind) -> freedata::FreeDataElement& { return Put(next++, static_cast<uint8_t>(kind)); }, 1);
  std::set<int> have;
  for (const kindsheet::Tile& t : tiles) have.insert(t.kind);
  for (int k : kindsheet::KnownKinds()) {
    if (!kindsheet::KindsAssertedApart().count(k)) {
      EXPECT_TRUE(have.count(k)) << "kind " << k << " has no tile";
    }
  }

  constexpr int z = 20;
  const int rows = (static_cast<int>(tiles.size()) + kindsheet::kColumns - 1) / kindsheet::kColumns;
  rendertest::SetView(1, z, kindsheet::kColumns * kindsheet::kTile / z, rows * kindsheet::kTile / z);
  UseImage(kindsheet::kColumns * kindsheet::kTile / z, rows * kindsheet::kTile / z);
  freerender::DrawFreeElements(1);
  for (const kindsheet::Tile& t : tiles) {
    // Paragraph texts need the text layout, installed by the program.
    if (t.kind == 51) continue;
    const int x0 = t.x0 / z, y0 = t.y0 / z, n = kindsheet::kTile / z;
    EXPECT_LT(Count(0xFFFFFF, x0, y0, x0 + n, y0 + n), n * n) << t.name << " draws nothing";
  }
}

// The spatial index learns of changed rows from the rows handed out
// writable. A repaint must tell it of every row it leaves changed (a
// paragraph text keeps the box its layout took), and should not of rows
// it only draws from: the index would look at each of them again at the
// next query, rows spread all over the store. Drawn plainly and selected
// with their marks.
TEST_F(KindSheet, ARepaintNotesTheRowsItChangesAndNotThoseItOnlyDraws) {
  int next = 1;
  const std::vector<kindsheet::Tile> tiles = kindsheet::BuildKindSheet(
      [&](int kind) -> freedata::FreeDataElement& { return Put(next++, static_cast<uint8_t>(kind)); }, 1);
  constexpr int z = 20;
  const int rows = (static_cast<int>(tiles.size()) + kindsheet::kColumns - 1) / kindsheet::kColumns;
  rendertest::SetView(1, z, kindsheet::kColumns * kindsheet::kTile / z, rows * kindsheet::kTile / z);
  UseImage(kindsheet::kColumns * kindsheet::kTile / z, rows * kindsheet::kTile / z);
  // Kinds whose drawing reads no row but its own.
  const std::set<int> ownRowOnly = {4, 10, 15, 19, 20, 22, 25, 27, 43, 103, 110, 120, 152, 153, 154, 155, 156};
  freedata::Store& st = freedata::FreeDataStore;
  // Two walls across the first tiles, one upright: a wall draws from its
  // own row and reads the walls around it.
  std::vector<int> walls;
  for (const bool upright : {true, false}) {
    walls.push_back(next);
    freedata::FreeDataElement& w = Put(next++, 2);
    w.Param1 = 1;
    w.Param2 = 100;
    w.X1 = w.Y1 = 1000;
    w.X2 = upright ? 1000 : 9000;
    w.Y2 = upright ? 9000 : 1000;
  }
  // With pens whose width follows the zoom, the hatched kinds read their
  // own row again for the width.
  struct ZoomedWidth {
    bool was = app::Live.ZoomedLineWidth;
    ~ZoomedWidth() { app::Live.ZoomedLineWidth = was; }
  } keep;
  const std::pair<int, bool> passes[] = {{0, false}, {1, false}, {0, true}, {1, true}};
  for (const auto& [state, zoomedWidth] : passes) {
    SCOPED_TRACE(testing::Message() << "state " << state << (zoomedWidth ? ", width follows the zoom" : ""));
    app::Live.ZoomedLineWidth = zoomedWidth;
    for (int i = 1; i < next; ++i)
      if (st.Get(1, i).State >= 0) st.At(1, i).State = static_cast<int8_t>(state);
    freeinput::Free.SelectedCount = state == 1 ? next - 1 : 0;
    freeedit::Edit.LastPickedElement = 0;
    // Texts take their layout's box at the first repaint.
    freerender::DrawFreeElements(1);
    for (int i = 1; i < next; ++i)
      if (st.Get(1, i).Kind == 51) st.At(1, i).X2 += 3000, st.At(1, i).Y2 += 3000;
    std::vector<freedata::FreeDataElement> before;
    for (int i = 0; i < next; ++i) before.push_back(st.Get(1, i));
    std::vector<int> noted;
    st.TakeTouchedRows(1, noted);
    freerender::DrawFreeElements(1);
    // What the repaint's own index query took is noted again by now.
    const std::vector<int>& now = st.TouchedRows(1);
    const std::set<int> told(now.begin(), now.end());
    int changed = 0, plain = 0;
    for (int i = 1; i < next; ++i) {
      const freedata::FreeDataElement& e = st.Get(1, i);
      if (!(e == before[static_cast<size_t>(i)])) {
        ++changed;
        EXPECT_TRUE(told.count(i)) << "row " << i << " kind " << int{e.Kind} << " changed unnoted";
      }
      if (ownRowOnly.count(e.Kind) && e == before[static_cast<size_t>(i)]) {
        ++plain;
        EXPECT_FALSE(told.count(i)) << "row " << i << " kind " << int{e.Kind} << " only drawn, yet noted";
      }
    }
    for (const int w : walls) {
      EXPECT_EQ(st.Get(1, w), before[static_cast<size_t>(w)]) << "wall " << w;
      EXPECT_FALSE(told.count(w)) << "wall " << w << " only drawn, yet noted";
    }
    EXPECT_GT(changed, 0);
    EXPECT_GT(plain, 10);
  }
  freeinput::Free.SelectedCount = 0;
}

}  // namespace
