#include "free/lineproc/wire_bundling.h"

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/input/number_text.h"
#include "free/lineproc/line_common.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/message_box.h"

namespace lineproc {
namespace {

using freedata::FreeDataElement;
using freeedit::Count;
using freeedit::El;

constexpr int kArc = 15;
constexpr int kFreeLine = 2;

bool VerticalTrunk(int code) { return code >= 1 && code <= 4; }
bool ArcBend(int code) { return code == 1 || code == 2 || code == 5 || code == 6; }

bool SelectedLine(const FreeDataElement& e) { return e.Kind == 1 && e.State == 1; }
bool IsVertical(const FreeDataElement& e) { return e.X1 == e.X2; }
bool IsHorizontal(const FreeDataElement& e) { return e.Y1 == e.Y2; }

// The wires' orientation for the direction: horizontal wires run into a
// vertical trunk (codes 1-4), vertical wires into a horizontal one (5-8).
bool IsWire(const FreeDataElement& e, int code) {
  return SelectedLine(e) && (VerticalTrunk(code) ? IsHorizontal(e) : IsVertical(e));
}
bool IsTrunkCandidate(const FreeDataElement& e, int code) {
  return SelectedLine(e) && (VerticalTrunk(code) ? IsVertical(e) : IsHorizontal(e));
}

// The ends of a wire along its own axis and its position across it.
int& FirstEnd(FreeDataElement& e, int code) { return VerticalTrunk(code) ? e.X1 : e.Y1; }
int& SecondEnd(FreeDataElement& e, int code) { return VerticalTrunk(code) ? e.X2 : e.Y2; }
int Across(const FreeDataElement& e, int code) { return VerticalTrunk(code) ? e.Y1 : e.X1; }
int TrunkCoordinate(const FreeDataElement& t, int code) { return VerticalTrunk(code) ? t.X1 : t.Y1; }

// Whether the second end is the one next to the trunk (ties take the first).
bool SecondEndNear(const FreeDataElement& e, int code, int64_t t) {
  const int64_t d1 = std::llabs(t - (VerticalTrunk(code) ? e.X1 : e.Y1));
  const int64_t d2 = std::llabs(t - (VerticalTrunk(code) ? e.X2 : e.Y2));
  return d2 < d1;
}

int Clamp32(int64_t v) {
  return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// The words of a bend: a quarter circle's box, start and end point, or a
// 45 degree line from the wire's end to the trunk. Each value is a base
// (the trunk T, or the wire's position A) plus a multiple of R.
struct BendWords {
  int Kind = kArc;
  int W[8] = {};
  int Count = 8;  // words written: 8 for an arc, 4 for a line
};

BendWords MakeBend(int code, bool nearSecond, int64_t T, int64_t A, int64_t R) {
  // Rows as (T-coefficient pairs): every entry is {base, k} meaning base + k*R,
  // base 0 = T, 1 = A. Written out by trunk, near end and code.
  struct Term { int base, k; };
  auto v = [&](Term t) { return Clamp32((t.base == 0 ? T : A) + t.k * R); };
  // Vertical trunk: x words on T, y words on A (Y). Horizontal trunk: x
  // words on A (X), y words on T.
  static const Term kVertical[2][4][8] = {
      // near end second (x2): the wire lies left of the trunk
      {{{0, -2}, {1, 0}, {0, 0}, {1, 2}, {0, 0}, {1, 1}, {0, -1}, {1, 0}},
       {{0, -2}, {1, -2}, {0, 0}, {1, 0}, {0, -1}, {1, 0}, {0, 0}, {1, -1}},
       {{0, -1}, {1, 0}, {0, 0}, {1, 1}, {}, {}, {}, {}},
       {{0, -1}, {1, 0}, {0, 0}, {1, -1}, {}, {}, {}, {}}},
      // near end first (x1): the wire lies right of the trunk
      {{{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 1}, {1, 0}, {0, 0}, {1, 1}},
       {{0, 0}, {1, -2}, {0, 2}, {1, 0}, {0, 0}, {1, -1}, {0, 1}, {1, 0}},
       {{0, 1}, {1, 0}, {0, 0}, {1, 1}, {}, {}, {}, {}},
       {{0, 1}, {1, 0}, {0, 0}, {1, -1}, {}, {}, {}, {}}},
  };
  static const Term kHorizontal[2][4][8] = {
      // near end second (y2): the wire lies above the trunk
      {{{1, 0}, {0, -2}, {1, 2}, {0, 0}, {1, 0}, {0, -1}, {1, 1}, {0, 0}},
       {{1, -2}, {0, -2}, {1, 0}, {0, 0}, {1, -1}, {0, 0}, {1, 0}, {0, -1}},
       {{1, 0}, {0, -1}, {1, 1}, {0, 0}, {}, {}, {}, {}},
       {{1, 0}, {0, -1}, {1, -1}, {0, 0}, {}, {}, {}, {}}},
      // near end first (y1): the wire lies below the trunk
      {{{1, 0}, {0, 0}, {1, 2}, {0, 2}, {1, 1}, {0, 0}, {1, 0}, {0, 1}},
       {{1, -2}, {0, 0}, {1, 0}, {0, 2}, {1, 0}, {0, 1}, {1, -1}, {0, 0}},
       {{1, 0}, {0, 1}, {1, 1}, {0, 0}, {}, {}, {}, {}},
       {{1, 0}, {0, 1}, {1, -1}, {0, 0}, {}, {}, {}, {}}},
  };
  const int row = (code - 1) % 4;
  const Term* terms = (VerticalTrunk(code) ? kVertical : kHorizontal)[nearSecond ? 0 : 1][row];
  BendWords b;
  b.Kind = ArcBend(code) ? kArc : kFreeLine;
  b.Count = ArcBend(code) ? 8 : 4;
  for (int i = 0; i < b.Count; ++i) b.W[i] = v(terms[i]);
  return b;
}

void WriteBend(FreeDataElement& bend, const BendWords& b, const FreeDataElement& wire) {
  bend.Kind = static_cast<uint8_t>(b.Kind);
  bend.X1 = b.W[0];
  bend.Y1 = b.W[1];
  bend.X2 = b.W[2];
  bend.Y2 = b.W[3];
  if (b.Count == 8) {
    bend.Param1 = b.W[4];
    bend.Param2 = b.W[5];
    bend.Param3 = b.W[6];
    bend.Param4 = b.W[7];
  } else {
    // A line bend is the same plain line whatever it was before.
    bend.Param1 = wire.Param1;
    bend.Param2 = wire.Param2;
    bend.Param3 = wire.Param3;
    bend.Param4 = wire.Param4;
  }
}

// The after-half of a change pair keeps state 0 in its copy.
void PushAfter(int s, int i) {
  FreeDataElement c = El(s, i);
  c.State = 0;
  undo::PushElementCopy(undo::OpElementAfter, s, i, c);
}

// The one selected line of the trunk's orientation, or 0: with none
// nothing happens; with a second one the user is told and -1 returned.
int FindTrunk(int s, int code) {
  const int n = Count(s);
  int trunk = 0;
  for (int i = 1; i < n; ++i) {
    if (!IsTrunkCandidate(El(s, i), code)) continue;
    if (trunk == 0) {
      trunk = i;
      continue;
    }
    plat::MessageBox(VerticalTrunk(code)
                         ? QStringLiteral("垂直に束線する場合、垂直線のselectは１本だけです。\n"
                                          "垂直線が２本以上あるので処理を中止します。")
                         : QStringLiteral("水平に束線する場合、水平線のselectは１本だけです。\n"
                                          "水平線が２本以上あるので処理を中止します。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    return -1;
  }
  return trunk;
}

void OrderEnds(FreeDataElement& e) {
  if (e.X1 > e.X2) std::swap(e.X1, e.X2);
  if (e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
}

// The frame both operations share: surface check, the trunk, the undo step
// and the pen colour put back. `work` gets the code and the trunk's index;
// it puts the trunk's ends in order once its records are reserved, so a
// refused run leaves every element as it was.
template <typename Work>
void BundlingFrame(int s, Work work) {
  if (!CommandSurface(s)) return;
  const int code = Bundling.BundlingDirection;
  if (code < 1 || code > 8) return;
  const int pen = block::SheetPens.SheetPenColorIndex;
  const int undoTop = undo::UndoStore.UndoTop;
  const int trunk = FindTrunk(s, code);
  if (trunk > 0) work(code, trunk);
  if (undo::UndoStore.UndoTop != undoTop) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
    // Erasing a wire or an old bend in the background colour also wipes
    // the trunk and whatever else it crossed; the windows draw their
    // elements over that once more.
    for (int j : SurfacesSharingFile(s))
      block::RedrawSheet(j, sheets::View(j).ClientHeight, sheets::View(j).ClientWidth);
    FollowInOverview();
  }
  block::SetSheetPenColor(pen);
}

}  // namespace

void BundleWires(int s) {
  BundlingFrame(s, [s](int code, int trunk) {
    const int64_t R = Bundling.BundlingRadius;
    const int last = Count(s);  // bends appended on the way are not visited
    // Every record is reserved first, so a refused reservation changes nothing.
    int wires = 0;
    for (int i = 1; i < last; ++i) wires += IsWire(El(s, i), code) && i != trunk;
    if (wires == 0) return;
    if (!undo::ReserveUndo(wires * (R != 0 ? 3 : 2))) return;
    OrderEnds(El(s, trunk));
    const std::vector<int> sharing = SurfacesSharingFile(s);
    const int64_t T = TrunkCoordinate(El(s, trunk), code);
    for (int i = 1; i < last; ++i) {
      FreeDataElement& w = El(s, i);
      if (i == trunk || !IsWire(w, code)) continue;
      OrderEnds(w);
      for (int j : sharing) freeedit::Draw(j, i, 0, 1);
      const int n = Count(s);
      // The bend takes the wire's look, but not its bundle flag: word 10 of
      // an arc says which ends carry arrow heads.
      FreeDataElement bend = w;
      bend.Param5 = 0;
      const bool nearSecond = SecondEndNear(w, code, T);
      undo::PushElement(undo::OpElementBefore, s, i);
      (nearSecond ? SecondEnd(w, code) : FirstEnd(w, code)) = Clamp32(nearSecond ? T - R : T + R);
      w.Param5 = 1;  // the bundle flag
      PushAfter(s, i);
      WriteBend(bend, MakeBend(code, nearSecond, T, Across(w, code), R), w);
      const bool append = R != 0 && n < freedata::FreeDataStore.MaxFreeData;
      if (append) {
        El(s, n) = bend;
        undo::PushElement(undo::OpElementAdded, s, n);
      }
      block::SetSheetPenColor(2);
      freeedit::Draw(s, i, 2, 1);
      if (append) {
        freeedit::Draw(s, n, 2, 1);
        Count(s) = n + 1;
      }
      sheets::Doc(s).Modified = true;
    }
  });
}

void BundleWiresToDirection(int s) {
  BundlingFrame(s, [s](int code, int trunk) {
    const int64_t R = Bundling.BundlingRadius;
    const int last = Count(s);
    const std::vector<int> sharing = SurfacesSharingFile(s);
    // The selected bends by the point where they meet their wire, collected
    // once: a line bend by its first point, an arc by its start and end.
    std::map<std::pair<int, int>, std::vector<int>> bends;
    for (int k = 1; k < last; ++k) {
      const FreeDataElement& e = El(s, k);
      if (e.State != 1) continue;
      if (e.Kind == kFreeLine) {
        bends[{e.X1, e.Y1}].push_back(k);
      } else if (e.Kind == kArc) {
        bends[{e.Param1, e.Param2}].push_back(k);
        if (std::make_pair(e.Param3, e.Param4) != std::make_pair(e.Param1, e.Param2))
          bends[{e.Param3, e.Param4}].push_back(k);
      }
    }
    auto attachPoint = [code](const FreeDataElement& w, int end) {
      return VerticalTrunk(code) ? std::make_pair(end, w.Y1) : std::make_pair(w.X1, end);
    };
    // Records first: two per flagged wire and two per bend of it.
    std::vector<int> wires;
    int records = 0;
    const int64_t T = TrunkCoordinate(El(s, trunk), code);
    for (int i = 1; i < last; ++i) {
      FreeDataElement& w = El(s, i);
      if (i == trunk || !IsWire(w, code) || w.Param5 == 0) continue;
      wires.push_back(i);
      const bool nearSecond = SecondEndNear(w, code, T);
      const auto it = bends.find(attachPoint(w, nearSecond ? SecondEnd(w, code) : FirstEnd(w, code)));
      records += 2 + (it == bends.end() ? 0 : 2 * static_cast<int>(it->second.size()));
    }
    if (wires.empty() || !undo::ReserveUndo(records)) return;
    OrderEnds(El(s, trunk));

    for (int i : wires) {
      FreeDataElement& w = El(s, i);
      const bool nearSecond = SecondEndNear(w, code, T);
      int oldEnd = 0;
      for (int j : sharing) {
        FreeDataElement& wj = El(j, i);
        freeedit::Draw(j, i, 0, 1);
        int& end = nearSecond ? SecondEnd(wj, code) : FirstEnd(wj, code);
        oldEnd = end;
        if (j == s) undo::PushElement(undo::OpElementBefore, s, i);
        const int64_t Tj = TrunkCoordinate(El(j, trunk), code);
        end = Clamp32(nearSecond ? Tj - R : Tj + R);
        if (j == s) PushAfter(s, i);
        block::SetSheetPenColor(2);
        freeedit::Draw(j, i, 2, 1);
      }
      const auto it = bends.find(attachPoint(w, oldEnd));
      if (it == bends.end()) continue;
      const BendWords b = MakeBend(code, nearSecond, T, Across(w, code), R);
      for (int k : it->second) {
        if (El(s, k).State != 1) continue;
        for (int j : sharing) freeedit::Draw(j, k, 0, 1);
        undo::PushElement(undo::OpElementBefore, s, k);
        WriteBend(El(s, k), b, w);
        PushAfter(s, k);
        for (int j : sharing) {
          block::SetSheetPenColor(2);
          freeedit::Draw(j, k, 2, 1);
        }
      }
    }
    // The wires moved in every window of the drawing: the drawing changed.
    for (int j : sharing) sheets::Doc(j).Modified = true;
  });
}

std::string BundlingRadiusBoxChanged(const std::string& text) {
  const std::optional<int> v = freeinput::ParseInteger(text.empty() ? std::string("0") : text);
  if (!v) return "0";
  // Bounded before the multiplication: 100 is one block, the most a bend
  // takes; a negative radius (mirrored bends) stays within the sheet.
  if (*v > 100) {
    Bundling.BundlingRadius = 1200;
    return "100";
  }
  Bundling.BundlingRadius = std::max(*v, -75000) * 12;
  return text.empty() ? std::string("0") : text;
}

}  // namespace lineproc
