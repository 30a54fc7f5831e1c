#pragma once
// The editing model with a patterned sheet in window 1 (so that an XOR
// figure drawn twice must put back every colour, not only the paper), the
// feedback state cleared, and the results the feedback leaves gathered for
// comparing the drawing call with the evaluation that draws nothing.
#include <QImage>

#include <array>

#include "../edit/edit_fixture.h"
#include "block/sheet_pens.h"
#include "free/feedback/dimension_args.h"
#include "free/feedback/feedback_state.h"
#include "free/geometry/spline.h"
#include "model/free_mode_state.h"

class FeedbackModel : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    freefeedback::Fb = freefeedback::FeedbackState{};
    freeinput::FreeToolCode = 0;
    freedata::Spline = freedata::SplineState{};
    // Stripes of four colours and a block of another.
    gdi::Canvas& c = Canvas(1);
    const gdi::ColorRef colours[4] = {0x00E0E0E0, 0x00336699, 0x00FF00FF, 0x00000000};
    for (int i = 0; i < 20; ++i) {
      c.SetBrushColor(colours[i % 4]);
      c.SetBrushStyle(gdi::BrushStyle::Solid);
      c.FillRect(gdi::Rect{i * 10, 0, i * 10 + 10, 150});
    }
    c.SetBrushColor(0x0000FF00);
    c.FillRect(gdi::Rect{60, 40, 140, 110});
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    block::SheetPens = block::SheetPenRecord{};
    block::SetSheetPenColor(3);
    block::SetSheetPenStyle(2);
  }
  void TearDown() override {
    freeinput::FreeToolCode = 0;
    EditModel::TearDown();
  }

  QImage Shot(int s = 1) { return Canvas(s).Image().copy(); }

  // Everything the feedback leaves for the commit, the reshape and the readout.
  struct Results {
    freefeedback::FeedbackState fb;
    std::array<freeinput::Point64, 7> fig;
    std::array<int, 4> feedback;
    std::array<freeinput::Point64, 4> ghost;
    int32_t chx, chy, rsx, rsy;
    std::array<int32_t, freedata::kSplineKnotCapacity + 1> kx, ky;
    bool operator==(const Results& o) const {
      auto same = [](const auto& a, const auto& b) {
        for (size_t i = 0; i < a.size(); ++i)
          if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        return true;
      };
      return fb == o.fb && same(fig, o.fig) && feedback == o.feedback && same(ghost, o.ghost) && chx == o.chx &&
             chy == o.chy && rsx == o.rsx && rsy == o.rsy && kx == o.kx && ky == o.ky;
    }
  };
  static Results Now() {
    const freeinput::FreeModeState& f = freeinput::Free;
    return {freefeedback::Fb, f.FigurePoints, f.Feedback, f.GhostPoints, f.ConstrainedHandleX,
            f.ConstrainedHandleY, f.RoundingSizeX, f.RoundingSizeY, freedata::Spline.KnotX, freedata::Spline.KnotY};
  }
  static void Restore(const Results& r) {
    freeinput::FreeModeState& f = freeinput::Free;
    freefeedback::Fb = r.fb;
    f.FigurePoints = r.fig;
    f.Feedback = r.feedback;
    f.GhostPoints = r.ghost;
    f.ConstrainedHandleX = r.chx, f.ConstrainedHandleY = r.chy, f.RoundingSizeX = r.rsx, f.RoundingSizeY = r.rsy;
    freedata::Spline.KnotX = r.kx, freedata::Spline.KnotY = r.ky;
  }

 public:
  // Used by the case tables too.
  static freeinput::Point64& Fig(int k) { return freeinput::Free.FigurePoints[static_cast<size_t>(k)]; }
  static void Points(const std::vector<std::pair<int, int>>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
      freedata::Spline.KnotX[i + 1] = pts[i].first;
      freedata::Spline.KnotY[i + 1] = pts[i].second;
    }
    freeinput::Free.ChainVertexNumber = static_cast<int>(pts.size());
  }
};
