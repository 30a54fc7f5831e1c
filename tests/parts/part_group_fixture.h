#pragma once
// The fixture of the parts library's group tests: the block line colours
// set, sheet window 1 as the target, the steps that draw a part and compare
// its calls with the calls made by hand, and the parts box's pages drawn
// into images and shown in the real window.
#include "app/window/windows.h"
#include "block/ui/parts_box.h"
#include "part_test_support.h"
#include "parts/parts_box_state.h"
#include "platform/sjis.h"

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace parttest {

// An inclusive range of part numbers.
struct Range {
  int first, last;
};
inline bool InRanges(const std::vector<Range>& ranges, int n) {
  return std::any_of(ranges.begin(), ranges.end(), [n](const Range& r) { return n >= r.first && n <= r.last; });
}

// What a page of 80 numbers draws.
struct PageCoverage {
  int first;                 // first number of the page
  int drawn;                 // numbers with a drawing
  std::vector<Range> empty;  // the slots without one
};

class PartGroupTest : public PartsTest {
 protected:
  explicit PartGroupTest(FreshState fresh = FreshState::PenAndBrush) : PartsTest(fresh) {}

  void SetUp() override {
    PartsTest::SetUp();
    parts::Parts.MainLineSpec = 0x0000FF;
    parts::Parts.SubLineSpec = -0x008000;
    M = parts::Parts.MainLineSpec;
    S = parts::Parts.SubLineSpec;
  }
  gdi::CallLog Drawn(int number) {
    Fresh();
    parts::DrawPart(number, t);
    return canvas.Log();
  }
  // Draws `number`, then checks that it set the name `partName` (the bytes
  // as stored) and issued exactly the calls of `expected`.
  template <class F>
  void ExpectCalls(int number, const std::string& partName, F&& expected) {
    const gdi::CallLog drawn = Drawn(number);
    EXPECT_EQ(parts::Parts.PartName, partName) << number;
    EXPECT_FALSE(parts::Parts.UnknownPart) << number;
    EXPECT_EQ(drawn.Text(), ByHand(std::forward<F>(expected)).Text()) << number;
  }
  // The same with the name written in UTF-8.
  template <class F>
  void ExpectDrawing(int number, const char* utf8Name, F&& expected) {
    ExpectCalls(number, sjis::FromUtf8(utf8Name), std::forward<F>(expected));
  }

  // Draws `number` on output `target` (as parts::TargetFromInt reads it)
  // with every log cleared and one element in the explode store; explode
  // (8) draws on surface 8, the others on sheet window 1.
  void DrawOnClearedTarget(int number, int target) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    writer.calls.clear();
    canvas.Clear();
    partsBox.Clear();
    printer.Clear();
    preview.Clear();
    sheets::CurrentSurface() = target == 8 ? 8 : 1;
    parts::DrawPart(number, parts::TargetFromInt(target));
  }

  // Draws `number` through the parts-box target into `img` at one part
  // unit a pixel, the centre of its block at pixel (x, y).
  void DrawInPartUnits(gdi::ImageCanvas& img, int number, int x, int y) {
    parts::TargetCanvases.PartsBox = &img;
    sheets::CurrentSurface() = 0;
    sheets::View(0).ZoomDivisor = 10;
    parts::Parts.PartTransform.ResetTurn();
    parts::Parts.PartTransform.Centre = 0;
    parts::Parts.PartTransform.OriginX = x;
    parts::Parts.PartTransform.OriginY = y;
    parts::DrawPart(number, parts::OutputTarget::PartsBox);
    parts::TargetCanvases.PartsBox = &partsBox;
  }

  // `number` on white paper 360 pixels square, drawn on sheet window 1 at
  // one part unit a pixel with its block's centre at (120, 120), placed
  // freely or in a block cell.
  QImage OnWhitePaper(int number, bool free) {
    gdi::ImageCanvas img(360, 360, 0xFFFFFF);
    parts::TargetCanvases.Sheet[1] = &img;
    sheets::View(1).ZoomDivisor = 10;
    parts::Parts.PartTransform = parts::TransformRecord{};
    parts::Parts.PartTransform.Centre = 0;
    parts::Parts.PartTransform.OriginX = 120;
    parts::Parts.PartTransform.OriginY = 120;
    parts::Parts.FreePlacement = free;
    parts::DrawPart(number, t);
    parts::TargetCanvases.Sheet[1] = &canvas;
    return img.Image();
  }

  // Page `page` of the current category as the parts box draws it (one
  // block 20 pixels on a pitch of 22) into `box`, 196 by 530 pixels.
  void DrawPartsBoxPage(gdi::ImageCanvas& box, int page) {
    parts::TargetCanvases.PartsBox = &box;
    sheets::CurrentSurface() = 0;
    block::PartsBox.PartsPage = page;
    block::DrawPartsPage();
  }
  // The page alone, cut out of what DrawPartsBoxPage drew.
  static QImage PageImage(const gdi::ImageCanvas& box) {
    return box.Image().copy(0, block::PartsBox.PageOriginY - 5, 196, 245);
  }
  // The 80 numbers from `first` drawn large through the preview target:
  // blocks of 120 pixels, 12 apart, with `top` pixels of room above.
  QImage LargePage(int first, int top = 0) {
    gdi::ImageCanvas large(8 * 132, 10 * 132 + top);
    parts::TargetCanvases.PartsBox = &large;
    sheets::CurrentSurface() = 5;
    sheets::View(5).ZoomDivisor = 10;
    parts::Parts.PartTransform = parts::TransformRecord{};
    parts::Parts.PartTransform.Centre = 0;
    for (int k = 0; k < 80; ++k) {
      parts::Parts.PartTransform.OriginX = 132 * (k % 8) + 66;
      parts::Parts.PartTransform.OriginY = 132 * (k / 8) + 66 + top;
      parts::DrawPart(first + k, parts::OutputTarget::PartsBoxPreview);
    }
    parts::TargetCanvases.PartsBox = nullptr;
    return large.Image();
  }

  // The centre of slot k (0 to 79) of the parts box's page.
  static QPoint SlotCentre(int k) {
    return {block::PartsBox.PageOriginX + 22 * (k % 8) + 10, block::PartsBox.PageOriginY + 22 * (k / 8) + 10};
  }

  // The pixels within `reach` of the centre of slot k that are ink: neither
  // the paper's white, the page's cream nor the grid's grey.
  static int SlotInk(const gdi::Canvas& page, int k, int reach) {
    const QPoint c = SlotCentre(k);
    int ink = 0;
    for (int y = c.y() - reach; y <= c.y() + reach; ++y)
      for (int x = c.x() - reach; x <= c.x() + reach; ++x) {
        const gdi::ColorRef px = page.GetPixel(x, y);
        ink += px != 0xFFFFFF && px != gdi::Rgb(255, 255, 225) && px != gdi::Rgb(128, 128, 128);
      }
    return ink;
  }

  // The real parts box window, shown, and app::Windows.Form2 while it lives.
  struct PartsBoxWindow {
    block::TForm2* const form = new block::TForm2;
    PartsBoxWindow() {
      app::Windows.Form2 = form;
      form->show();
    }
    ~PartsBoxWindow() {
      app::Windows.Form2 = nullptr;
      delete form;
    }
    PartsBoxWindow(const PartsBoxWindow&) = delete;
    PartsBoxWindow& operator=(const PartsBoxWindow&) = delete;
  };

  parts::LineSpec M = 0, S = 0;
  const parts::OutputTarget t = parts::OutputTarget::Surface1;
};

}  // namespace parttest
