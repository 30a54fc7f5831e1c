#include "app/arrange_install.h"

#include "free/arrange/align.h"
#include "free/arrange/arrow_keys.h"
#include "free/arrange/arrange_common.h"
#include "free/arrange/corners.h"
#include "free/transform/char_width.h"
#include "sheets/sheet_hooks.h"

namespace app {

void InstallArrangeHooks() {
  sheets::SheetHooks& h = sheets::Hook;
  h.NudgeSelection = freearrange::NudgeSelection;
  h.NudgeSelectionFarEnd = freearrange::NudgeSelectionFarEnd;
  h.NudgeSelectionNearEnd = freearrange::NudgeSelectionNearEnd;
  h.AlignSelectionLeft = freearrange::AlignSelectionLeft;
  h.AlignSelectionRight = freearrange::AlignSelectionRight;
  h.AlignSelectionTop = freearrange::AlignSelectionTop;
  h.AlignSelectionBottom = freearrange::AlignSelectionBottom;
  h.ArrangeSameKindRight = freearrange::ArrangeSameKindRight;
  h.ArrangeSameKindDown = freearrange::ArrangeSameKindDown;
  h.DistributeSameKindRight = freearrange::DistributeSameKindRight;
  h.DistributeSameKindDown = freearrange::DistributeSameKindDown;
  h.RoundCorners = freearrange::RoundCorners;
  h.RoundLineCorner = freearrange::RoundLineCorner;
  h.ApplyCornerRadius = freearrange::ApplyCornerRadius;
  // The same-kind commands give characters the reference's width.
  freearrange::Hooks.ToFullWidthChar = [](int code) {
    const freetransform::CharCode c = freetransform::ToFullWidthChar(code);
    return std::pair<int, int>{c.lead, c.trail};
  };
  freearrange::Hooks.ToHalfWidthChar = [](int lead, int trail) {
    const freetransform::CharCode c = freetransform::ToHalfWidthChar(lead, trail);
    return std::pair<int, int>{c.lead, c.trail};
  };
}

}  // namespace app
