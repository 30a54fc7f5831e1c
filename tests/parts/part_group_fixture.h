#pragma once
// The fixture of the parts library's group tests: the block line colours
// set, sheet window 1 as the target, and the steps that draw a part and
// compare its calls with the calls made by hand.
#include "part_test_support.h"
#include "platform/sjis.h"

#include <string>
#include <utility>

namespace parttest {

// How much of the canvas state Fresh() puts back before a drawing.
enum class FreshState {
  PenAndBrush,  // pen and brush only
  All,          // and the background, font, text colour and character spacing
};

class PartGroupTest : public PartsTest {
 protected:
  explicit PartGroupTest(FreshState fresh = FreshState::PenAndBrush) : fresh_(fresh) {}

  void SetUp() override {
    PartsTest::SetUp();
    parts::Parts.MainLineSpec = 0x0000FF;
    parts::Parts.SubLineSpec = -0x008000;
    M = parts::Parts.MainLineSpec;
    S = parts::Parts.SubLineSpec;
  }
  // Forgets the log and puts the canvas state back, so that two drawings
  // that make the same calls give the same log.
  void Fresh() {
    canvas.Clear();
    canvas.SetPen(gdi::Pen{});
    canvas.SetBrush(gdi::Brush{});
    if (fresh_ != FreshState::All) return;
    canvas.SetBkMode(gdi::BkMode::Opaque);
    canvas.SetBkColor(0xFFFFFF);
    canvas.SetFont(gdi::Font{});
    canvas.SetTextColor(0);
    canvas.SetTextCharacterExtra(0);
  }
  gdi::CallLog Drawn(int number) {
    Fresh();
    parts::DrawPart(number, t);
    return canvas.Log();
  }
  template <class F>
  gdi::CallLog ByHand(F&& f) {
    Fresh();
    f();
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

  parts::LineSpec M = 0, S = 0;
  const parts::OutputTarget t = parts::OutputTarget::Surface1;

 private:
  FreshState fresh_;
};

}  // namespace parttest
