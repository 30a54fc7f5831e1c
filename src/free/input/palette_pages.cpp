/*
 * Carries out what is typed or chosen on the palette pages: it draws auxiliary lines from numbers,
 * rewrites the arrow data of selected elements and stores the dimension settings. The box
 * functions parse the text, clamp the value, store it and return the text to show; the arrow boxes
 * then pass the value to an Apply function. Each Apply function runs through ApplyToSelection,
 * which handles filtering, undo records and redrawing. The line routines work on sheet coordinates
 * and adjust the shared UndoGroupId around each series.
 */
#include "free/input/palette_pages.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "block/sheet_pens.h"
#include "free/dims/dimension_settings.h"
#include "free/dims/paint_settings.h"
#include "model/font_codes.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/input/number_text.h"
#include "free/input/tool_clicks.h"
#include "model/command_state.h"
#include "platform/sjis.h"
#include "model/font_codes.h"
#include "undo/undo_snapshot.h"

namespace freeinput {
namespace {

using freeedit::Count;
using freeedit::El;

constexpr int64_t kSeriesLimit = 21474836;
constexpr int kMaxDivisions = 1000;  // more lines than this cannot be told apart on any sheet

int Cur() { return sheets::Surfaces.CurrentSurface; }

// An auxiliary line of numeric entry: auxiliary colour, width 1, layer 248.
bool AuxLine(int s, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p3) {
  // The width is set only after a successful commit, since it goes to the element that Current
  // names at that moment.
  if (!CommitAux(s, kind, x1, y1, x2, y2, p3)) return false;
  El(s, freeedit::Current(s)).WidthIndex = 1;
  return true;
}
// For lines that belong to a series: each one made takes 1 off UndoGroupId, and the caller must
// add 1 once after the last. A single line goes through AuxLine and leaves the counter alone.
void Series(int s, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p3) {
  if (AuxLine(s, kind, x1, y1, x2, y2, p3)) undo::UndoStore.UndoGroupId -= 1;
}

int64_t Nearest(double v) { return Round(v); }

}  // namespace

bool ConfirmAuxNumericInput(const std::array<std::string, 5>& texts, std::array<bool, 5>& emptied, int& focus,
                            AuxInputFault* fault) {
  emptied = {};
  focus = 0;
  const int s = Cur();
  if (!sheets::ValidSurface(s)) return false;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleDenominator == 0 || d.ScaleNumerator == 0) return false;
  const int t = FreeToolCode;
  if (t < 88 || t > 98) return false;
  // Every box is read first; a text that is no number makes nothing.
  std::array<double, 5> v{};
  for (int i = 0; i < 5; ++i) {
    // An empty box counts as 0. All five boxes are checked, also those the current tool does not
    // use.
    if (texts[static_cast<size_t>(i)].empty()) continue;
    const std::optional<double> n = ParseNumber(texts[static_cast<size_t>(i)]);
    if (!n || std::fabs(*n) > 1.0e7) {
      // The second member tells the two faults apart: true for a number beyond the limit, false
      // for text that is no number.
      if (fault) *fault = {i, n.has_value()};
      return false;
    }
    v[static_cast<size_t>(i)] = *n;
  }
  // Sheet units for one typed unit. At a scale of 1 to 100 this is 1200 / 100 / 10 = 1.2, so a
  // typed 1000 becomes 1200. The zero test on both scale terms above keeps the division valid.
  const double scale = 1200.0 * d.ScaleNumerator / d.ScaleDenominator / 10.0;
  // X and Y give positions and add the sheet's origin, D gives a length without it, and A only
  // rounds, for angles and counts. Using X or Y for a spacing would shift it by the origin.
  auto X = [&](int i) { return Nearest(v[static_cast<size_t>(i)] * scale) + d.CoordOriginX; };
  auto Y = [&](int i) { return Nearest(v[static_cast<size_t>(i)] * scale) + d.CoordOriginY; };
  auto D = [&](int i) { return Nearest(v[static_cast<size_t>(i)] * scale); };
  auto A = [&](int i) { return Nearest(v[static_cast<size_t>(i)]); };
  // Kept so that the pen colour can be put back at the end, whether or not lines were made.
  const int32_t pen = block::SheetPens.SheetPenColorIndex;
  auto emptyUpTo = [&](int n) {
    for (int i = 0; i < n; ++i) emptied[static_cast<size_t>(i)] = true;
  };
  // A spacing of 0 gives the base line alone, not a stack of copies of it.
  auto runs = [&](int kind, int64_t base, int64_t step) {
    // The downward pass starts at j = 0 and draws the base line; the upward pass starts at 1 so it
    // is not drawn twice. With base 1000 and step 300 the first pass makes 1000, 700, 400 and 100
    // and stops at -200, then the second makes 1300 up to 7000. The break ends one direction only.
    for (int dir : {-1, 1})
      for (int j = dir < 0 ? 0 : 1; j <= (step == 0 ? 0 : 20); ++j) {
        const int64_t p = base + dir * j * step;
        if (p < 0 || p > kSeriesLimit) break;
        if (kind == 90) Series(s, 90, 0, p, 900000, p, 0);
        else Series(s, 91, p, 0, p, 900000, 0);
      }
  };
  bool made = true;
  switch (t) {
    case 90: AuxLine(s, 90, 0, Y(0), 900000, Y(0), 0); emptyUpTo(1); break;
    case 91: AuxLine(s, 91, X(0), 0, X(0), 900000, 0); emptyUpTo(1); break;
    case 92:
      Series(s, 91, X(0), 0, X(0), 900000, 0);
      Series(s, 90, 0, Y(1), 900000, Y(1), 0);
      undo::UndoStore.UndoGroupId += 1;
      emptyUpTo(2);
      break;
    case 93: AuxLine(s, 93, X(0), Y(1), 0, 0, A(2)); emptyUpTo(3); break;
    case 94: runs(90, Y(0), D(1)); undo::UndoStore.UndoGroupId += 1; emptyUpTo(2); break;
    case 95: runs(91, X(0), D(1)); undo::UndoStore.UndoGroupId += 1; emptyUpTo(2); break;
    case 96:
      // Both directions of the grid share the spacing in the third box, and the counter is raised
      // once after both runs.
      runs(91, X(0), D(2));
      runs(90, Y(1), D(2));
      undo::UndoStore.UndoGroupId += 1;
      emptyUpTo(3);
      break;
    case 97: {
      const int64_t step = D(3);
      for (int dir : {-1, 1})
        for (int j = dir < 0 ? 0 : 1; j <= (step == 0 ? 0 : 20); ++j) {
          const int64_t x = X(0) + dir * j * step;
          if (x > kSeriesLimit) break;
          Series(s, 93, x, Y(1), 0, 0, A(2));
        }
      undo::UndoStore.UndoGroupId += 1;
      emptyUpTo(4);
      break;
    }
    case 89: {
      const int64_t a = A(2);
      // Zero must be tested before the division. The quotient drops its remainder: a step of 100
      // gives 360 / 100 = 3, so lines at 0, 100, 200 and 300 degrees.
      if (a != 0 && 360 / a >= 0)
        for (int64_t k = 0; k <= 360 / a; ++k) Series(s, 93, X(0), Y(1), 0, 0, a * k);
      undo::UndoStore.UndoGroupId += 1;
      emptyUpTo(3);
      break;
    }
    case 88: {
      const int64_t n = A(4);
      const int64_t x1 = X(0), y1 = Y(1), x2 = X(2), y2 = Y(3);
      // Refused before the divisions by n below. With made false the boxes keep their text, and
      // the input step and selection stay as they are.
      if (n == 0 || x1 == x2 || n > kMaxDivisions) {
        made = false;
        break;
      }
      // The angle every dividing line gets, in whole degrees. For two points at the same height
      // with x2 to the right, atan2 gives 90 and the stored angle is 180.
      const int64_t angle = Nearest((std::atan2(static_cast<double>(x2 - x1), static_cast<double>(y1 - y2)) + M_PI / 2) *
                                    180 / M_PI);
      // n divisions need n + 1 lines, both ends included. Each offset is rounded from the full
      // span, so errors do not add up: a span of 100 in 3 parts gives 0, 33, 67 and 100.
      for (int64_t j = 0; j <= n; ++j)
        Series(s, 93, x1 + Nearest(static_cast<double>(x2 - x1) / n * j), y1 + Nearest(static_cast<double>(y2 - y1) / n * j),
               0, 0, angle);
      undo::UndoStore.UndoGroupId += 1;
      emptyUpTo(5);
      break;
    }
    case 98:
      AuxLine(s, 98, X(0), Y(1), 0, 0, D(2));
      // Only the third box is emptied and focused, so the next entry reuses the point in the first
      // two.
      if (Input.ConcentricFlag) {
        emptied[2] = true;
        focus = 2;
      } else {
        emptyUpTo(3);
      }
      break;
    default: made = false; break;
  }
  if (made) {
    Free.InputStep = 0;
    freeedit::ClearSelection(s);
  }
  block::SetSheetPenColor(pen);
  return made;
}

bool AddDivisionAuxLines(int s, const std::string& text) {
  if (!sheets::ValidSurface(s)) return false;
  Free.InputStep = 1;
  ToggleBandIn(s);
  const std::optional<int> count = ParseInteger(text);
  if (!count) return false;
  // Same upper limit as the numeric page, applied by clamping here instead of refusing.
  const int n = std::min(*count, kMaxDivisions);
  if (n == 0 || P(1).x == P(2).x) return true;
  const int64_t angle = Round((std::atan2(static_cast<double>(P(2).x - P(1).x), static_cast<double>(P(1).y - P(2).y)) +
                               M_PI / 2) * 180 / M_PI);
  // Places the lines as tool 88 does on the numeric page, but between the two clicked points, P(1)
  // and P(2).
  for (int j = 0; j <= n && n > 0; ++j)
    if (CommitAux(s, 93, P(1).x + Round(static_cast<double>(P(2).x - P(1).x) / n * j),
                  P(1).y + Round(j * (static_cast<double>(P(2).y - P(1).y) / n)), 0, 0, angle))
      undo::UndoStore.UndoGroupId -= 1;
  undo::UndoStore.UndoGroupId += 1;
  Free.InputStep = 0;
  freeedit::ClearSelection(s);
  if (InHooks.HideInPlaceEditors) InHooks.HideInPlaceEditors(s);
  if (InHooks.HideDivisionCountEdits) InHooks.HideDivisionCountEdits();
  return true;
}

namespace {

// The first vertex of a chain. Its arrow data is split over this element and the next, which is
// why users of it reach for i + 1.
bool IsChainHead(const freedata::FreeDataElement& e) {
  return (e.Kind == 6 || e.Kind == 7 || e.Kind == 8 || e.Kind == 12) && e.Param1 == 1;
}

// The common frame of the arrow routines: undo records or a snapshot pair,
// the change, the redraw.
template <typename Filter, typename Change>
void ApplyToSelection(Filter filter, Change change) {
  const int s = Cur();
  if (!sheets::ValidSurface(s) || !freeedit::St().Allocated()) return;
  freeedit::SavedSheetPen pen;
  // A large selection is saved whole, once before and once after; a smaller one gets a before and
  // an after record for each element changed.
  const bool snapshot = Free.SelectedCount >= freeedit::kSnapshotThreshold;
  if (snapshot) undo::PushUndo(s, undo::OpSnapBefore);
  for (int i = 1; i < Count(s); ++i) {
    freedata::FreeDataElement& e = El(s, i);
    if (!filter(e)) continue;
    // A chain's second vertex must lie inside the store.
    if (IsChainHead(e) && i + 1 >= Count(s)) continue;
    if (!snapshot && undo::ReserveUndo(2)) undo::PushElement(undo::OpElementBefore, s, i);
    // Drawn while the element still holds its old values; after the change it is drawn again with
    // the new ones. Moving the change above this call would lose the old shape.
    freeedit::Draw(s, i, 0, 1);
    change(s, i, e);
    if (Free.SelectedCount == 1) {
      freeedit::Draw(s, i, 1, 1);
    } else {
      block::SetSheetPenColor(2);
      freeedit::Draw(s, i, 2, 1);
    }
    sheets::Doc(s).Modified = true;
    if (!snapshot) undo::PushElement(undo::OpElementAfter, s, i);
  }
  if (snapshot) undo::PushUndo(s, undo::OpSnapAfter);
  // Raised once after the loop, so the records of one call are not split over several groups.
  undo::UndoStore.UndoGroupId += 1;
}

bool StyleFilter(const freedata::FreeDataElement& e) {
  // Selected elements only (states 1 and 2), never locked ones.
  if (e.State != 1 && e.State != 2) return false;
  switch (e.Kind) {
    case 1: case 2: case 15: case 81: case 82: return true;
    case 6: case 7: case 8: case 12: return e.Param1 == 1;
    default: return false;
  }
}

// Narrower than StyleFilter: kinds 1 and 2 carry no arrow values until a style turns them into 81
// and 82, and kind 12 takes a style but not these later value changes.
bool ValueFilter(const freedata::FreeDataElement& e) {
  if (e.State != 1 && e.State != 2) return false;
  switch (e.Kind) {
    case 15: case 81: case 82: return true;
    case 6: case 7: case 8: return e.Param1 == 1;
    default: return false;
  }
}

int32_t ArcPacked() {
  // Packs five settings into decimal digits: kind in the ones, shape in the tens, radius / 10 in
  // the next two, length / 10 in the next three, angle above. Kind 2, shape 1, radius 600, length
  // 480 and angle 20 give 200486012. The radius is capped at 999 so that it cannot spill into the
  // length. The Apply functions below depend on this layout.
  return Input.ArrowKind + 10 * Input.ArrowShape + 100 * (std::min(Input.BalloonRadius, 999) / 10) +
         10000 * (Input.ArrowLength / 10) + 10000000 * Input.ArrowAngle;
}

}  // namespace

void ApplyArrowStyle(int part, int value) {
  ApplyToSelection(StyleFilter, [part, value](int s, int i, freedata::FreeDataElement& e) {
    const bool chain = e.Kind == 6 || e.Kind == 7 || e.Kind == 8 || e.Kind == 12;
    // Within bounds, because ApplyToSelection has already skipped a chain head with no element
    // after it.
    freedata::FreeDataElement* second = chain ? &El(s, i + 1) : nullptr;
    if (part == 0 && value != 0) {
      // The kind changes first, so that a plain element falls into the next test and gets its
      // arrow values in the same pass.
      if (e.Kind == 1) e.Kind = 81;
      if (e.Kind == 2) e.Kind = 82;
      if (e.Kind == 81 || e.Kind == 82) {
        e.Param1 = Input.ArrowKind;
        // Shape in the ones digit, radius above it: shape 1 with radius 600 is 6001.
        e.Param2 = Input.ArrowShape + 10 * Input.BalloonRadius;
        e.Param3 = Input.ArrowLength;
        e.Param4 = Input.ArrowAngle;
      } else if (chain) {
        e.X2 = Input.ArrowKind;
        e.Y2 = Input.ArrowShape + 10 * Input.BalloonRadius;
        second->X2 = Input.ArrowLength;
        second->Y2 = Input.ArrowAngle;
      } else if (e.Kind == 15) {
        e.Param5 = ArcPacked();
      }
    } else if (part == 0) {
      if (e.Kind == 81 || e.Kind == 82) {
        // Back to the plain kind, with the arrow fields cleared.
        e.Kind = e.Kind == 81 ? 1 : 2;
        e.Param1 = e.Param2 = e.Param3 = e.Param4 = 0;
      } else if (chain) {
        e.X2 = e.Y2 = 0;
        second->X2 = second->Y2 = 0;
      } else if (e.Kind == 15) {
        e.Param5 = 0;
      }
    } else {
      // Only the shape changes. An arc replaces its tens digit: 200486012 with shape 3 becomes
      // 200486032. The other kinds rebuild the word with the current Input.BalloonRadius.
      if (e.Kind == 81 || e.Kind == 82) e.Param2 = value + 10 * Input.BalloonRadius;
      else if (chain) e.Y2 = value + 10 * Input.BalloonRadius;
      else if (e.Kind == 15) e.Param5 = (e.Param5 % 10) + 10 * value + (e.Param5 / 100) * 100;
    }
  });
}

void ApplyArrowLength(int a) {
  ApplyToSelection(ValueFilter, [a](int s, int i, freedata::FreeDataElement& e) {
    // For an arc, the digits above and below the length are kept: 200486012 with length 600
    // becomes 200606012. A length of 3600 packs as 360 and still fits its three digits.
    if (e.Kind == 81 || e.Kind == 82) e.Param3 = a;
    else if (e.Kind == 15) e.Param5 = (e.Param5 / 10000000) * 10000000 + (a / 10) * 10000 + e.Param5 % 10000;
    else El(s, i + 1).X2 = a;
  });
}

void ApplyArrowAngle(int a) {
  ApplyToSelection(ValueFilter, [a](int s, int i, freedata::FreeDataElement& e) {
    // The arc's angle sits above the lower seven digits, which are kept. ArrowAngleBox's limit of
    // 90 keeps the product within 32 bits.
    if (e.Kind == 81 || e.Kind == 82) e.Param4 = a;
    else if (e.Kind == 15) e.Param5 = e.Param5 % 10000000 + a * 10000000;
    else El(s, i + 1).Y2 = a;
  });
}

void ApplyBalloonRadius(int r) {
  ApplyToSelection(ValueFilter, [r](int s, int i, freedata::FreeDataElement& e) {
    if (e.Kind == 81 || e.Kind == 82) {
      // The remainder by 10 keeps the shape while the radius above it is replaced.
      e.Param2 = (e.Param2 % 10) + 10 * r;
      e.Param5 = Input.BalloonFilled * 100000000;
    } else if (e.Kind == 15) {
      e.Param5 = (e.Param5 / 10000) * 10000 + e.Param5 % 100 + (std::min(r, 999) / 10) * 100;
    } else {
      e.Y2 = (e.Y2 % 10) + 10 * r;
      El(s, i + 1).LineStyle = Input.BalloonFilled * 100000000;
    }
  });
}

std::string ArrowLengthBox(const std::string& text) {
  // An empty box is treated as if the default had been typed, so it is stored and applied too.
  if (text.empty()) return ArrowLengthBox("40");
  const std::optional<int> v = ParseInteger(text);
  if (!v || *v < 0) return "40";  // the length is kept
  std::string shown = text;
  // One percent is 12 units, so 40 gives 480. The limit is tested before multiplying, so a huge
  // entry cannot overflow.
  Input.ArrowLength = *v > 300 ? 3600 : *v * 60 / 5;
  if (*v > 300) shown = "300";
  ApplyArrowLength(Input.ArrowLength);
  return shown;
}

std::string ArrowAngleBox(const std::string& text) {
  if (text.empty()) return ArrowAngleBox("0");
  const std::optional<int> v = ParseInteger(text);
  if (!v || *v < 0) return "0";
  std::string shown = text;
  Input.ArrowAngle = std::min(*v, 90);
  if (*v > 90) shown = "90";
  ApplyArrowAngle(Input.ArrowAngle);
  return shown;
}

std::string BalloonRadiusBox(const std::string& text) {
  if (text.empty()) return BalloonRadiusBox("50");
  const std::optional<int> v = ParseInteger(text);
  // Only text that is no integer is turned away; a negative number goes on and is raised to the
  // minimum.
  if (!v) return "50";
  std::string shown = text;
  // Below 10 % (120 units) the radius is 120; above 8,325 % the packed word would overflow.
  if (*v < 10) {
    Input.BalloonRadius = 120;
    shown = "10";
  } else if (*v > 8000) {
    Input.BalloonRadius = 8000 * 12;
    shown = "8000";
  } else {
    Input.BalloonRadius = *v * 60 / 5;
  }
  ApplyBalloonRadius(Input.BalloonRadius);
  return shown;
}

std::string DimensionBox(int which, const std::string& text) {
  const char* def = which == 6 || which == 8 ? "40" : which == 7 || which == 9 ? "20" : which == 12 ? "0" : "1";
  if (text.empty()) return DimensionBox(which, def);
  const std::optional<int> v = ParseInteger(text);
  if (!v || *v < 0) return def;  // the setting is kept; no negative size
  std::string shown = text;
  auto size = [&](int& field) {
    // Tested before the multiplication by 12, which a large entry would overflow.
    if (*v > 100) {
      field = 1200;
      shown = "99";
    } else {
      field = std::min(*v * 12, 1200);
      if (*v * 12 > 1200) shown = "99";
    }
  };
  switch (which) {
    case 6: size(freedims::DimensionArrowLength()); break;
    case 7:
      // Above 90 the angle falls back to the default 20; ArrowAngleBox clamps to 90 instead.
      freedims::DimensionArrowAngle() = *v > 90 ? 20 : *v;
      if (*v > 90) shown = "20";
      break;
    case 8: size(freedims::DimensionTextHeight()); break;
    case 9: size(freedims::DimensionTextWidth()); break;
    case 12:
      freedims::Paint.DimensionDecimals = std::min(*v, 3);
      if (*v > 3) shown = "3";
      break;
    case 13:
      freedims::Paint.DimensionLineWidth = *v > 10 ? 1 : std::max(*v, 1);
      if (*v > 10 || *v < 1) shown = "1";
      break;
    default: break;
  }
  return shown;
}

std::string DimensionBoxText(int which) {
  switch (which) {
    // Undoes the factor of 12 used on storing: 480 shows as 40, with any remainder dropped.
    case 6: return std::to_string(freedims::DimensionArrowLength() / 12);
    case 7: return std::to_string(freedims::DimensionArrowAngle());
    case 8: return std::to_string(freedims::DimensionTextHeight() / 12);
    case 9: return std::to_string(freedims::DimensionTextWidth() / 12);
    case 12: return std::to_string(freedims::Paint.DimensionDecimals);
    case 13: return std::to_string(freedims::Paint.DimensionLineWidth);
    default: return std::string();
  }
}

void SetDimensionTerminator(int kind) {
  // A kind outside the range is ignored and the old setting stays.
  if (kind >= 0 && kind <= 3) freedims::DimensionTerminator() = kind;
}
void SetDimensionItalic(int italic) { freedims::DimensionItalic() = italic != 0 ? 1 : 0; }
void SetDimensionFont(const std::string& cp932) { freedims::DimensionFont() = text::FontCodeOf(cp932); }
void SetDimensionTextColour(int index) {
  if (index >= 0 && index <= 15) freedims::DimensionTextColour() = index;
}
void SetRadiusMode(int mode) { freedims::Dimension.RadiusMode = mode != 0 ? 1 : 0; }

}  // namespace freeinput
