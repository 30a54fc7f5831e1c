/*
 * Fills the width-conversion hooks of the arrange code with lambdas that forward to the transform
 * code, so that a same-kind command can convert characters through the hook.
 */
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
  // The same-kind commands give characters the reference's width.
  freearrange::Hooks.ToFullWidthChar = [](int code) {
    const freetransform::CharCode c = freetransform::ToFullWidthChar(code);
    // The hook's result is a plain pair, lead first and trail second, so the order must stay.
    return std::pair<int, int>{c.lead, c.trail};
  };
  freearrange::Hooks.ToHalfWidthChar = [](int lead, int trail) {
    const freetransform::CharCode c = freetransform::ToHalfWidthChar(lead, trail);
    return std::pair<int, int>{c.lead, c.trail};
  };
}

}  // namespace app
