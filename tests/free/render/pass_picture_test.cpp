// The whole element pass over a mixed sheet, pixel for pixel: every common
// kind, some wholly off the window, some across its edges, chains, walls,
// hatched boxes, selected and coloured elements, at two zooms. It pins the
// picture so that the pass's fast paths (culling, pen caching, the canvas's
// scan routines) can be changed without changing what is drawn.
#include "free/render/element_render.h"
#include "model/free_edit_state.h"
#include "free/edit/edit_hooks.h"
#include "free/render/handle_marks.h"
#include "model/block_state.h"
#include "model/vertex_chain.h"

#include "render_fixture.h"

#include <QImage>

namespace {


// Sheet units of the scene: about three windows of 400 x 300 pixels at zoom
// 10 each way, centred on the window of the first view.
constexpr int kSpanX = 12000, kSpanY = 9000, kLeft = -4000, kTop = -3000;

struct View {
  int zoom, originX, originY;
};
constexpr View kViews[] = {{10, 0, 0}, {4, 1500, 700}};

class PassPicture : public rendertest::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    block::BlockMode.FullRepaintFlag = 1;
  }

  // A deterministic mix; `characters` adds single characters, whose pixels
  // depend on the installed fonts.
  void Fill(bool characters) {
    uint32_t seed = 777;
    auto rnd = [&](int n) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    int i = 1;
    auto next = [&](uint8_t kind) -> freedata::FreeDataElement& {
      freedata::FreeDataElement& e = Put(i++, kind);
      e.WidthIndex = static_cast<int8_t>(1 + rnd(3));
      e.X1 = kLeft + rnd(kSpanX);
      e.Y1 = kTop + rnd(kSpanY);
      e.X2 = e.X1 + 100 + rnd(2500);
      e.Y2 = e.Y1 + 100 + rnd(2000);
      const int c = rnd(6);
      e.Color = c == 0 ? 0x0000FF : c == 1 ? 0x00A000 : 0;
      if (rnd(9) == 0) e.LineStyle = 1 + rnd(3);
      if (rnd(25) == 0) e.State = 1;
      if (rnd(40) == 0) e.State = -1;
      if (rnd(30) == 0) e.Layer = 9;  // a hidden layer
      return e;
    };
    for (int n = 0; i < 560; ++n) {
      switch (n % 24) {
        case 0: {
          freedata::FreeDataElement& w = next(2);  // wall
          w.State = 0;
          w.Param1 = 1;
          w.Param2 = 60 + rnd(150);
          if (rnd(2)) w.Y2 = w.Y1; else w.X2 = w.X1;
          break;
        }
        case 1: next(153).Param3 = 1 + 20 * 100 + 1 * 10000 + 1 * 1000000; break;  // hatched box
        case 2: case 3: case 4: next(2); break;  // line
        case 5: next(1); break;
        case 6: next(3); break;  // box
        case 7: next(4).Param1 = 200; break;  // rounded box
        case 8: {
          freedata::FreeDataElement& c = next(10);  // circle
          c.Y2 = c.Y1 + (c.X2 - c.X1);
          break;
        }
        case 9: {
          freedata::FreeDataElement& a = next(15);  // arc
          a.Param1 = a.X2;
          a.Param2 = (a.Y1 + a.Y2) / 2;
          a.Param3 = (a.X1 + a.X2) / 2;
          a.Param4 = a.Y1;
          break;
        }
        case 10: {
          freedata::FreeDataElement& p = next(5);  // point
          p.Param3 = 1 + rnd(5);
          p.Param4 = 100 + rnd(300);
          break;
        }
        case 11: next(103).Param3 = 0x80C0FF; break;  // filled box
        case 12: next(110).Param3 = 0xC0FFC0; break;  // filled circle
        case 13: next(82); break;                     // arrow line
        case 14: {
          if (!characters) { next(3); break; }
          freedata::FreeDataElement& t = next(50);  // character
          t.X2 = t.X1 + 300;
          t.Y2 = t.Y1 + 400;
          t.Param2 = 'A' + rnd(26);
          t.Param5 = 0;
          t.State = 0;
          break;
        }
        case 15: case 16: case 17: {
          const uint8_t kinds[] = {7, 8, 12};
          const uint8_t kind = kinds[n % 24 - 15];
          const int x = kLeft + rnd(kSpanX), y = kTop + rnd(kSpanY);
          const int count = kind == 12 ? 4 : 5;
          for (int v = 1; v <= count; ++v) {  // a chain
            freedata::FreeDataElement& p = next(kind);
            p.X1 = x + v * 600;
            p.Y1 = y + (v % 2) * 700;
            p.X2 = p.Y2 = 0;
            p.Param1 = v;
            p.Param2 = count;
          }
          break;
        }
        case 18: next(19); break;  // chord
        case 19: next(22); break;  // sector
        case 20: next(27).Param1 = 30; break;  // rotated ellipse
        case 21: next(90); break;  // auxiliary line
        case 22: next(43).Param3 = 1; break;  // solid
        default: next(2); break;
      }
    }
    sheets::Doc(1).LayerVisible[9] = 0;
  }

  QImage Draw(const View& v) {
    rendertest::SetView(1, v.zoom, 400, 300, v.originX, v.originY);
    UseImage();
    freerender::DrawFreeElements(1);
    return image->Image().copy();
  }

  static int Inked(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }
  static uint64_t Hash(const QImage& img) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < img.height(); ++y) {
      const uchar* row = img.constScanLine(y);
      for (int x = 0; x < img.width() * 4; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
  }
};

// The stored pictures of the sheet without characters (characters take
// their pixels from the installed fonts).
TEST_F(PassPicture, MixedSheetDrawsTheSamePixelsAtBothZooms) {
  Fill(false);
  const uint64_t expected[] = {0xbf04fdee025bffe0ull, 0xf30ae6809b44f9daull};
  for (size_t k = 0; k < std::size(kViews); ++k) {
    const QImage img = Draw(kViews[k]);
    EXPECT_GT(Inked(img), 4000) << "view " << k << " shows a busy picture";
    EXPECT_EQ(Hash(img), expected[k]) << "view " << k;
  }
}

// Elements far off the window change nothing the window shows, also the pen
// they leave to the next element: the picture equals the one of the same
// sheet with them deleted. Walls stay, since every live wall takes part in
// the joins of the pass.
TEST_F(PassPicture, ElementsOffTheWindowLeaveThePictureAsIfTheyWereDeleted) {
  for (const View& v : kViews) {
    Fill(true);
    const QImage full = Draw(v);
    freedata::Store& st = freedata::FreeDataStore;
    const int count = st.ElementCount[1];
    // A generous margin: 60 window pixels around the window.
    const int64_t m = 60 * v.zoom;
    const int64_t l = v.originX - m, t = v.originY - m, r = v.originX + 400 * v.zoom + m,
                  b = v.originY + 300 * v.zoom + m;
    std::vector<int> far;
    for (int i = 1; i < count; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      if (e.Kind == 2 && e.Param1 == 1) continue;  // wall
      if (e.Kind == 90) continue;                  // runs across the window
      int64_t x1 = std::min(e.X1, e.X2), x2 = std::max(e.X1, e.X2);
      int64_t y1 = std::min(e.Y1, e.Y2), y2 = std::max(e.Y1, e.Y2);
      if (freedata::IsVertexChainKind(e.Kind)) {
        if (e.Param1 != 1) continue;
        x1 = y1 = INT64_MAX;
        x2 = y2 = INT64_MIN;
        for (int j = 0; j < e.Param2; ++j) {
          const freedata::FreeDataElement& q = st.At(1, i + j);
          x1 = std::min<int64_t>(x1, q.X1), x2 = std::max<int64_t>(x2, q.X1);
          y1 = std::min<int64_t>(y1, q.Y1), y2 = std::max<int64_t>(y2, q.Y1);
        }
        if (x2 < l || x1 > r || y2 < t || y1 > b)
          for (int j = 0; j < e.Param2; ++j) far.push_back(i + j);
        continue;
      }
      if (e.Kind == 5) x1 -= e.Param4, x2 += e.Param4, y1 -= e.Param4, y2 += e.Param4;
      if (x2 < l || x1 > r || y2 < t || y1 > b) far.push_back(i);
    }
    ASSERT_GT(far.size(), 100u) << "the scene reaches well beyond the window";
    for (int i : far) st.At(1, i).State = -1;
    const QImage near = Draw(v);
    EXPECT_EQ(full, near) << "zoom " << v.zoom;
    EXPECT_GT(Inked(full), 4000) << "the window shows a busy picture";
  }
}

}  // namespace
