#pragma once
// Room for a window or a panel where it covers none of the program's other
// windows.
#include <QRect>

#include <vector>

namespace plat {

// The rectangle of `wanted`'s size inside `bounds` that covers none of
// `taken` and whose top-left corner lies nearest `wanted`'s (the higher,
// then the further left, of two as near); `wanted` moved inside `bounds`
// when no such place is left. A rectangle larger than `bounds` is only
// moved into it.
QRect ClearPlace(const QRect& wanted, const QRect& bounds, const std::vector<QRect>& taken);

}  // namespace plat
