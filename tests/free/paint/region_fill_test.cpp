// An image-filled closed region on the sheet window: the tile from the
// sheet's image slot, scaled by the tile scaling to its size at the zoom,
// fills the traced outline; a slot outside 0 .. 99, an unused slot or a
// file outside the work folders leave the region unfilled.
#include "../render/render_fixture.h"

#include "free/paint/bitmap_resample.h"
#include "free/paint/hatch_painter.h"
#include "free/render/element_render.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "model/app_state.h"
#include "platform/sjis.h"
#include "support/test_env.h"

#include <QDir>
#include <QImage>

namespace {

class RegionFill : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    root = testenv::ScratchDir("region_tiles");
    app::App.ImageWorkFolder = root;
    freerender::ClearImageCache();
  }
  void TearDown() override {
    freerender::Hook = freerender::RenderHooks{};
    RenderTest::TearDown();
  }
  // A square region (1000, 1000)-(2000, 2000) whose fill is the image of `slot`.
  void Region(int slot) {
    freedata::FreeDataElement& h = Put(1, 180);
    h.X1 = 1000, h.Y1 = 1500;
    h.X2 = 1000, h.Y2 = 1000, h.Param1 = 2000, h.Param2 = 2000;
    h.Param3 = 1500, h.Param4 = 1500;
    h.LineStyle = 20000001;  // an image fill keeps its background plus one
    h.Color = 0;
    h.Param5 = 4;
    freedata::FreeDataElement& p = Put(2, 181);
    p.X1 = 1000, p.Y1 = 1000, p.X2 = 2000, p.Y2 = 1000, p.Param1 = 2000, p.Param2 = 2000, p.Param3 = 1000,
    p.Param4 = 2000;
    p.LineStyle = 25 + 2000 + 10000;
    p.Color = slot;
    Put(3, 182);
  }
  QString root;
};

TEST_F(RegionFill, TileFromTheImageSlotFillsTheOutline) {
  QImage tile(20, 20, QImage::Format_RGB32);
  tile.fill(qRgb(0, 0, 255));
  ASSERT_TRUE(tile.save(root + "/PAT03.png"));
  std::string name;
  sjis::FromUnicode(root + "/PAT03.png", name);
  sheets::Doc(1).ImageUsed[3] = 1;
  sheets::Doc(1).ImageName[3] = name;
  UseImage();
  Region(3);
  freerender::DrawFreeElement(1, 1, 1, 1);
  // Blue inside the square (window 100 .. 200 at zoom 10), white outside.
  EXPECT_GT(Count(0xFF0000, 105, 105, 195, 195), 85 * 85);
  EXPECT_EQ(Count(0xFF0000, 220, 100, 300, 200), 0);
}

TEST_F(RegionFill, SlotsAndNamesAreChecked) {
  QImage tile(20, 20, QImage::Format_RGB32);
  tile.fill(qRgb(0, 0, 255));
  const QString outside = QDir::tempPath() + "/korval_region_outside.png";
  ASSERT_TRUE(tile.save(outside));
  std::string name;
  sjis::FromUnicode(outside, name);
  sheets::Doc(1).ImageUsed[4] = 1;
  sheets::Doc(1).ImageName[4] = name;
  for (int slot : {4, 5, 100, -1, 1000000}) {
    UseImage();
    Region(slot);
    freerender::DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(Count(0xFF0000, 100, 100, 200, 200), 0) << slot;
  }
}

}  // namespace
