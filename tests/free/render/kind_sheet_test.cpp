// The kind sheet itself: a tile for every kind the screen draws (a kind
// added to the renderer without a tile fails here), and every tile leaves
// ink on the screen.
#include "free/render/element_render.h"
#include "free/render/kind_sheet.h"

#include "render_fixture.h"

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

}  // namespace
