/*
 * Turns the shapes of an Excel sheet into drawing elements laid over the imported table.
 * ShapeElements fills the words common to all shapes and then lets ApplyClass overwrite them by
 * the rule of the shape's class, while text boxes go through TextBoxElements. NeedsOf runs the
 * same conversion without storing anything, so the room can be checked before PlaceShapes writes
 * the elements through Put. PlaceShapes must run after the table element has its position, since
 * each coordinate is offset by that element's corner. Elements are appended at the sheet's count,
 * which is how the members of a group end up next to each other.
 */
#include "exchange/xlsx/excel_shapes.h"

#include "free/edit/edit_common.h"
#include "free/edit/groups.h"
#include "free/edit/selection_clear.h"
#include "free/edit/slots.h"
#include "free/geometry/geometry_helpers.h"
#include "model/font_codes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace xlsx {

namespace {

constexpr float kUnitsPerPoint = 43.0f;
constexpr double kDegree = 3.141592653589793 / 180;

int32_t R(double v) { return freegeom::RoundToInt(v); }
// Points are narrowed to float and multiplied as float before rounding; 72 points give 3096 units.
// Can and ArcWords repeat the narrowing where they need the unrounded product.
int32_t Units(double points) { return R(static_cast<float>(points) * kUnitsPerPoint); }

// Excel's dash styles as line style codes; others leave the word as it is.
void DashCode(int style, int32_t& word) {
  // A number outside 1 to 7 leaves the word alone; both callers pass the LineStyle of an element
  // fresh from BlankElement.
  switch (style) {
    case 1: word = 0; break;
    case 2: case 3: word = 500002; break;
    case 4: word = 505201; break;
    case 5: word = 505203; break;
    case 6: word = 505244; break;
    case 7: word = 105241; break;
    case 8: word = 505243; break;
    default: break;
  }
}

// Quarter points, held to what a signed byte can store: 0.75 gives 3, while 40 would give 160 and
// is cut to 127.
int8_t WidthByte(double weight) {
  return static_cast<int8_t>(std::clamp(R(static_cast<float>(weight) * 4.0f), 0, 127));
}

// The exact box. The element handed to ApplyClass has X2 and Y2 one unit larger, so a rule built
// on these corners and one built on the element's own differ by that unit.
struct Corners {
  int32_t X1, Y1, X2, Y2;
  int32_t x0, y0;  // the table's corner
};

Corners CornersOf(const SheetShape& s, int32_t x0, int32_t y0) {
  // The right and bottom edges are converted from the sum in points, not from a rounded width, so
  // two shapes that share an edge in points share it in units.
  return {Units(s.left) + x0, Units(s.top) + y0, Units(s.left + s.width) + x0, Units(s.top + s.height) + y0, x0, y0};
}

void SwapX(freedata::FreeDataElement& e) { std::swap(e.X1, e.X2); }
void SwapY(freedata::FreeDataElement& e) { std::swap(e.Y1, e.Y2); }

// Words 4 to 7 of the corners rules: three points.
void ThreePoints(freedata::FreeDataElement& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Param1 = x3, e.Param2 = y3;
}

// The class rules of shapes and lines; false when the class has none.
bool ApplyClass(const SheetShape& s, const Corners& c, bool inGroup, freedata::FreeDataElement& e) {
  // The element arrives with box, colour, width, dash code and angle set; each rule changes only
  // the words its kind uses differently. On false the caller drops the element.
  const bool rotated = s.rotation != 0, filled = s.fillVisible;
  const int32_t F = s.fillColor;
  const double W = s.width, H = s.height;
  // Most kinds come in pairs, one for an upright shape and one for a turned shape; the angle
  // itself is already in Param5.
  auto kind = [&](int plain, int turned) { e.Kind = static_cast<uint8_t>(rotated ? turned : plain); };
  const double a = s.adjust1, b = s.adjust2;
  switch (s.shapeClass) {
    case ShapeClass::Rectangle:
      filled ? kind(103, 105) : kind(3, 63);
      if (filled) e.Param1 = F;
      return true;
    case ShapeClass::RoundedRectangle: {
      filled ? kind(104, 106) : kind(4, 64);
      if (filled) e.Param3 = F;
      // Items of a group do not use the file's adjustment but a fixed share, 0.2 here and 0.25 in
      // the rules below.
      const double k = inGroup ? 0.2 : a;
      // Twice the share of the shorter side: a grouped box 1000 wide and 400 high gives 400 * 0.2
      // * 2 = 160. The differences are taken in 64 bits because two 32-bit coordinates can be too
      // far apart for 32.
      e.Param1 = W >= H ? R((static_cast<int64_t>(e.Y2) - e.Y1) * k * 2) : R((static_cast<int64_t>(e.X2) - e.X1) * k * 2);
      e.Param2 = e.Param1;
      return true;
    }
    case ShapeClass::Arc: {
      if (inGroup) return false;
      // Equality is tested after conversion to units, so widths and heights that differ by less
      // than the rounding still count as a circle's arc.
      e.Kind = Units(W) == Units(H) ? 15 : rotated ? 29 : 25;
      const std::vector<int32_t> w = ArcWords(s.left, s.top, W, H, a, b, c.x0, c.y0);
      // All eight words are replaced: the box corners and Param1 to Param4.
      for (int i = 0; i < 8; ++i) e.Word(i) = w[static_cast<size_t>(i)];
      return true;
    }
    case ShapeClass::Cube: {
      kind(54, 61);
      if (filled) e.Param3 = 1, e.Param4 = F;
      const double k = inGroup ? 0.25 : a;
      e.Param2 = e.Y1 + R((static_cast<int64_t>(e.Y2) - e.Y1) * k);
      if (s.flipH) SwapX(e);
      if (s.flipV) {
        SwapY(e);
        // Param2 is measured from Y1 and must be worked out again once the ends are exchanged:
        // with 0 to 400 and a share of 0.25 it is 100, after the flip 400 - 100 = 300.
        e.Param2 = e.Y1 + R((static_cast<int64_t>(e.Y2) - e.Y1) * k);
      }
      return true;
    }
    case ShapeClass::Diamond:
      kind(47, 67);
      // In the kinds that mark the fill with Param3 = 1 and have no spare word for it, LineStyle
      // carries the fill colour and replaces the dash code set earlier.
      if (filled) e.Param3 = 1, e.LineStyle = F;
      return true;
    case ShapeClass::Parallelogram: {
      kind(44, 68);
      if (filled) e.Param3 = 1, e.LineStyle = F;
      // The slant's width. Three corners are stored, and each flip has its own choice of them; the
      // third test can ask for flipH alone because flipV is certain by then.
      const int32_t d = Units(W * (inGroup ? 0.25 : a));
      if (!s.flipH && !s.flipV) ThreePoints(e, c.X1, c.Y2, c.X1 + d, c.Y1, c.X2, c.Y1);
      else if (s.flipH && !s.flipV) ThreePoints(e, c.X1 + d, c.Y2, c.X1, c.Y1, c.X2 - d, c.Y1);
      else if (!s.flipH) ThreePoints(e, c.X1, c.Y1, c.X1 + d, c.Y2, c.X2, c.Y2);
      else ThreePoints(e, c.X1 + d, c.Y1, c.X1, c.Y2, c.X2 - d, c.Y2);
      return true;
    }
    case ShapeClass::Trapezoid: {
      kind(49, 69);
      if (filled) e.Param3 = 1, e.LineStyle = F;
      // The rule's unflipped trapezoid is wide at the top; the file's is
      // wide at the bottom.
      const bool fv = !s.flipV;
      if (fv) e.X1 = c.X1, e.Y1 = c.Y1, e.X2 = c.X2, e.Y2 = c.Y2;
      else e.X1 = c.X1, e.Y1 = c.Y2, e.X2 = c.X2, e.Y2 = c.Y1;
      e.Param1 = e.X1 + Units(W * (inGroup ? 0.25 : a));
      // Taken after Y1 was chosen, so the inset point lies on the same edge as the first corner,
      // flipped or not.
      e.Param2 = e.Y1;
      return true;
    }
    case ShapeClass::IsoscelesTriangle:
    case ShapeClass::RightTriangle: {
      e.Kind = 43;
      if (filled) e.Param3 = 1, e.LineStyle = F;
      // A share of 0 puts the apex straight above the left corner, which makes the right angle.
      // The apex is the second point; flipH measures it from the right edge and flipV moves the
      // base to the top.
      const double k = s.shapeClass == ShapeClass::RightTriangle ? 0 : inGroup ? 0.25 : a;
      const int32_t d = Units(W * k);
      if (!s.flipH && !s.flipV) ThreePoints(e, c.X1, c.Y2, c.X1 + d, c.Y1, c.X2, c.Y2);
      else if (s.flipH && !s.flipV) ThreePoints(e, c.X1, c.Y2, c.X2 - d, c.Y1, c.X2, c.Y2);
      else if (!s.flipH) ThreePoints(e, c.X1, c.Y1, c.X1 + d, c.Y2, c.X2, c.Y1);
      else ThreePoints(e, c.X1, c.Y1, c.X2 - d, c.Y2, c.X2, c.Y1);
      return true;
    }
    case ShapeClass::Can: {
      kind(42, 60);
      const double k = inGroup ? 0.25 : a;
      // The height of the end ellipse and half of it, each rounded from the unrounded product: 80
      // points at 0.25 give 860 and 430. The first sets the ellipse's box at one end, the second
      // stops the body that far short of the other.
      const int32_t full = Units(H * k), half = R(static_cast<float>(H) * kUnitsPerPoint * k / 2);
      e.X1 = c.X1, e.X2 = c.X2;
      e.Param1 = static_cast<int32_t>((static_cast<int64_t>(c.X1) + c.X2) / 2);
      if (!s.flipV) e.Y1 = c.Y1, e.Y2 = c.Y1 + full, e.Param2 = c.Y2 - half, e.Param3 = 2;
      else e.Y1 = c.Y2, e.Y2 = c.Y2 - full, e.Param2 = c.Y1 + half, e.Param3 = 3;
      return true;
    }
    case ShapeClass::RightArrow:
    case ShapeClass::LeftArrow: {
      kind(45, 65);
      // The ones digit tells sideways arrows (1) from upright ones (0), and 10 is added for a
      // fill, so a filled sideways arrow has 11.
      e.Param3 = 1 + (filled ? 10 : 0);
      if (filled) e.Param4 = F;
      const double ka = inGroup ? 0.25 : a, kb = inGroup ? 0.25 : b;
      const bool left = s.shapeClass == ShapeClass::LeftArrow;
      // Direction and flip are both swaps of the ends, so a flipped left arrow is back to the
      // order of a right arrow.
      if (left) SwapX(e);
      if (s.flipH) SwapX(e);
      // A left arrow from 0 to 400 has X1 = 400 and X2 = 0 after the swap, so a share of 0.25
      // gives 0 + 400 * 0.25 = 100. The swaps have to come first, since the word is measured from
      // the exchanged ends.
      e.Param1 = left ? e.X2 + R((static_cast<int64_t>(e.X1) - e.X2) * ka) : e.X1 + R((static_cast<int64_t>(e.X2) - e.X1) * ka);
      if (s.flipV) SwapY(e);
      e.Param2 = e.Y1 + R((static_cast<int64_t>(e.Y2) - e.Y1) * kb);
      return true;
    }
    case ShapeClass::UpArrow:
    case ShapeClass::DownArrow: {
      kind(45, 65);
      e.Param3 = filled ? 10 : 0;
      if (filled) e.Param4 = F;
      const double ka = inGroup ? 0.25 : a, kb = inGroup ? 0.25 : b;
      const bool up = s.shapeClass == ShapeClass::UpArrow;
      if (up) SwapY(e);
      if (s.flipV) SwapY(e);
      // As with the sideways arrows, this word needs both Y swaps done, and Param1 below needs
      // both X swaps.
      e.Param2 = e.Y2 + R((static_cast<int64_t>(e.Y1) - e.Y2) * ka);
      if (!up) SwapX(e);
      if (s.flipH) SwapX(e);
      e.Param1 = up ? e.X1 + R((static_cast<int64_t>(e.X2) - e.X1) * kb) : e.X2 + R((static_cast<int64_t>(e.X1) - e.X2) * kb);
      return true;
    }
    case ShapeClass::Oval:
      // A turned oval has kind 27 with or without a fill, so Param2 = 1 has to tell the two apart;
      // upright ovals differ by kind.
      filled ? kind(120, 27) : kind(20, 27);
      if (filled) {
        e.Param3 = F;
        if (rotated) e.Param2 = 1;
      }
      return true;
    case ShapeClass::Line: {
      // A flip on one axis moves the line to the other diagonal; flips on both axes leave it on
      // the same one.
      if (s.flipH != s.flipV) SwapY(e);
      if (rotated) {
        const int32_t cx = static_cast<int32_t>((static_cast<int64_t>(e.X1) + e.X2) / 2);
        const int32_t cy = static_cast<int32_t>((static_cast<int64_t>(e.Y1) + e.Y2) / 2);
        // The turn is worked into the end points and Param5 is cleared, or the line would carry
        // its angle twice. All four values are computed before any is stored, because each depends
        // on the unturned points.
        const double turn = (360 - s.rotation) * kDegree;
        const int32_t x1 = freegeom::RotatePointX(e.X1, e.Y1, cx, cy, turn), y1 = freegeom::RotatePointY(e.X1, e.Y1, cx, cy, turn);
        const int32_t x2 = freegeom::RotatePointX(e.X2, e.Y2, cx, cy, turn), y2 = freegeom::RotatePointY(e.X2, e.Y2, cx, cy, turn);
        e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
        e.Param5 = 0;
      }
      // Arrow style 1 means no head; a line with none at either end stays the plain kind 2.
      const bool begin = s.beginArrow != 1, end = s.endArrow != 1;
      if (!begin && !end) {
        e.Kind = 2;
        return true;
      }
      e.Kind = 82;
      e.Param2 = begin && end ? 6003 : begin ? 6001 : 6002;
      // There is one style word for both ends, so the start's style is used when both have heads.
      const int style = begin ? s.beginArrow : s.endArrow;
      if (style == 2 || style == 4 || style == 5) e.Param1 = 2;
      else if (style == 3) e.Param1 = 0;
      else if (style == 6) e.Param1 = 3;
      // Lengths 1 to 3 give 240, 360 and 480, widths 14, 20 and 26; other values leave the word
      // alone. The end is applied after the start, so its sizes stand when both have heads.
      auto size = [&](int length, int width) {
        if (length >= 1 && length <= 3) e.Param3 = 120 + 120 * length;
        if (width >= 1 && width <= 3) e.Param4 = 8 + 6 * width;
      };
      if (begin) size(s.beginLength, s.beginWidth);
      if (end) size(s.endLength, s.endWidth);
      return true;
    }
    case ShapeClass::None: break;
  }
  return false;
}

void TextBoxElements(const SheetShape& s, const Corners& c, bool inGroup, std::vector<freedata::FreeDataElement>& out) {
  freedata::FreeDataElement box = freedata::BlankElement();
  box.X1 = c.X1, box.Y1 = c.Y1, box.X2 = c.X2 + 1, box.Y2 = c.Y2 + 1;
  const int8_t state = inGroup ? 1 : 0;
  // The frame is made only when line and fill are both visible; otherwise the text stands alone.
  // It is pushed first and so gets the index before its text.
  if (s.lineVisible && s.fillVisible) {
    freedata::FreeDataElement frame = box;
    frame.Kind = 103;
    frame.Param1 = s.fillColor;
    frame.Color = s.lineColor;
    frame.WidthIndex = WidthByte(s.lineWeight);
    DashCode(s.dashStyle, frame.LineStyle);
    frame.State = state;
    out.push_back(frame);
  }
  freedata::FreeDataElement t = box;
  t.Kind = 51;
  const int size = std::clamp(R(s.fontSize), 1, 4000);
  // Integer division cuts the fraction: 11 points give 110000 / 142 = 774. The upper limit of 4000
  // keeps the product within 32 bits.
  t.Param3 = size * 10000 / 142;
  t.Color = s.fontColor;
  t.Param2 = text::FontCodeOf(s.fontName);
  if (t.Param2 == 92 || t.Param2 == 93) t.Param4 = 100;
  if (s.vertical) {
    // Param5 gathers the style by decimal digits, so vertical bold text has 11. Vertical text also
    // starts from the box's right edge.
    t.Param5 = 1;
    t.X1 = t.X2;
  }
  if (s.bold) t.Param5 += 10;
  if (s.italic) t.Param5 += 100;
  t.State = state;
  out.push_back(t);
}

void NeedsOfOne(const SheetShape& s, bool inGroup, ShapeNeeds& n) {
  if (s.type == kShapeGroup) {
    for (const SheetShape& item : s.items) NeedsOfOne(item, true, n);
    return;
  }
  // The number of elements does not depend on where the table lies, so the corner (0, 0) serves.
  // Converting for real keeps this count in step with what Put will write.
  const std::vector<freedata::FreeDataElement> e = ShapeElements(s, 0, 0, inGroup);
  n.elements += static_cast<int64_t>(e.size());
  n.texts += s.type == kShapeTextBox;
}

// Writes the elements of one shape at the surface's next free indexes and
// counts them.
void Put(int s, const SheetShape& shape, int32_t x0, int32_t y0, bool inGroup, const std::string* text) {
  for (freedata::FreeDataElement e : ShapeElements(shape, x0, y0, inGroup)) {
    if (!freeedit::RoomFor(s, 1)) return;
    const int i = freeedit::Count(s);
    // The text slot is taken before the element is stored, so a text that gets none leaves no
    // element behind; a frame already placed before it remains.
    if (e.Kind == 51 && (!text || !freeedit::TakeTextSlot(s, e, *text))) continue;
    freeedit::El(s, i) = e;
    // Counted before drawing and measuring, which find the element by its index.
    freeedit::Count(s) += 1;
    if (e.Kind == 51) {
      freeedit::Draw(s, i, 0, 1);
      freegeom::MeasureTextElement(s, i);
    } else {
      freeedit::Draw(s, i, 1, 1);
    }
    freeedit::OverviewAdd(s, i);
  }
}

}  // namespace

std::vector<int32_t> ArcWords(double left, double top, double width, double height, double a1, double a2, int32_t x0,
                              int32_t y0) {
  const int64_t X1 = Units(left) + static_cast<int64_t>(x0), Y1 = Units(top) + static_cast<int64_t>(y0);
  const double W = static_cast<float>(width) * kUnitsPerPoint, H = static_cast<float>(height) * kUnitsPerPoint;
  double o = 0;
  // Brings a2 into 0 to 90, turning a1 along with it, and keeps the turn in o for the end points:
  // a2 = 120 becomes 30 with o = 90. At most one of the three applies, since each result lies
  // outside the other ranges.
  if (a2 >= -90 && a2 < 0) a2 += 90, a1 += 90, o = -90;
  if (a2 >= -180 && a2 < -90) a2 += 180, a1 += 180, o = -180;
  if (a2 >= 90 && a2 < 180) a2 -= 90, a1 -= 90, o = 90;
  auto sinD = [](double d) { return std::sin(d * kDegree); };
  auto cosD = [](double d) { return std::cos(d * kDegree); };
  // A radius the sheet can hold; a vanishing divisor gives none.
  auto radius = [](double v) -> std::optional<int64_t> {
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return std::nullopt;
    return static_cast<int64_t>(std::nearbyint(v));
  };
  std::optional<int64_t> r, cx, cy;
  // The centre is set only together with a radius; a refused radius clears r, which sends the arc
  // to the box's own circle below.
  auto set = [&](std::optional<int64_t> rr, auto centre) {
    if (!rr) {
      r.reset();
      return;
    }
    r = rr;
    centre(*rr);
  };
  if (a1 >= 0 && a1 <= 90 && a1 > a2) {
    // The box's diagonal is the chord, and a radius is half the chord over the sine of half the
    // sweep. With a1 = 90, a2 = 0 and a box of 4300 by 4300 units this gives r = 4300 and the
    // centre at the box's lower left corner, so the arc ends at (X1 + 4300, Y1 + 4300) and (X1,
    // Y1).
    const double divisor = sinD((a1 - a2) / 2);
    set(std::fabs(divisor) < 1e-12 ? std::nullopt : radius(std::sqrt(W * W + H * H) / 2 / divisor), [&](int64_t v) {
      cx = X1 - R(cosD(a1) * static_cast<double>(v));
      cy = Y1 + R(sinD(a1) * static_cast<double>(v));
    });
  }
  if (a1 >= 0 && a1 <= 90 && a1 < a2) set(radius(H / 2), [&](int64_t v) { cx = X1 + v, cy = Y1 + v; });
  if (a1 > 90 && a1 <= 180)
    set(radius(H + std::min(sinD(a1), sinD(a2))), [&](int64_t v) {
      cx = X1 - R(cosD(a1) * static_cast<double>(v));
      cy = Y1 + v;
    });
  if (a1 > -180 && a1 <= -90) {
    // The box reaches from the circle's left edge to the point at a2, a width of r * (1 + cos a2):
    // 4300 units at 60 degrees give 4300 / 1.5, rounded to 2867. At 180 degrees the divisor
    // vanishes.
    const double divisor = cosD(a2) + 1;
    set(std::fabs(divisor) < 1e-12 ? std::nullopt : radius(W / divisor), [&](int64_t v) { cx = X1 + v, cy = Y1 + v; });
  }
  if (a1 > -90 && a1 <= 0) set(radius(H / 2), [&](int64_t v) { cx = X1 + v, cy = Y1 + v; });
  if (!r) {
    // The box's circle.
    r = R(std::min(W, H) / 2);
    cx = X1 + R(W / 2);
    cy = Y1 + R(H / 2);
  }
  const double rr = static_cast<double>(*r);
  // The end points use the angles as they came, with o added back, first a2 and then a1. Sines are
  // subtracted because Y grows downward. The sums are 64-bit and are clamped to 32 bits below.
  const int64_t words[8] = {*cx - *r,
                            *cy - *r,
                            *cx + *r,
                            *cy + *r,
                            *cx + R(cosD(o + a2) * rr),
                            *cy - R(sinD(o + a2) * rr),
                            *cx + R(cosD(o + a1) * rr),
                            *cy - R(sinD(o + a1) * rr)};
  std::vector<int32_t> out;
  for (int64_t w : words) out.push_back(freegeom::Clamp32(w));
  return out;
}

std::vector<freedata::FreeDataElement> ShapeElements(const SheetShape& s, int32_t x0, int32_t y0, bool inGroup) {
  std::vector<freedata::FreeDataElement> out;
  const Corners c = CornersOf(s, x0, y0);
  if (s.type == kShapeTextBox) {
    TextBoxElements(s, c, inGroup, out);
    return out;
  }
  // Groups and other types give nothing here; PlaceShapes takes a group apart itself.
  if (s.type != kShapeAutoShape && s.type != kShapeLine) return out;
  freedata::FreeDataElement e = freedata::BlankElement();
  e.X1 = c.X1, e.Y1 = c.Y1, e.X2 = c.X2 + 1, e.Y2 = c.Y2 + 1;
  DashCode(s.dashStyle, e.LineStyle);
  e.Color = s.lineColor;
  // The angle runs the other way round: 30 becomes 330, and an unturned shape has 360, not 0.
  e.Param5 = R(360 - s.rotation);
  e.WidthIndex = WidthByte(s.lineWeight);
  // Group items start with State 1, so that GroupSelection can gather them; shapes on their own
  // start with 0.
  e.State = inGroup ? 1 : 0;
  if (ApplyClass(s, c, inGroup, e)) out.push_back(e);
  return out;
}

ShapeNeeds NeedsOf(const std::vector<SheetShape>& shapes) {
  ShapeNeeds n;
  for (const SheetShape& s : shapes) NeedsOfOne(s, false, n);
  return n;
}

int PlaceShapes(int s, int j, const std::vector<SheetShape>& shapes) {
  if (shapes.empty()) return freeedit::Count(s);
  freedata::FreeDataElement& table = freeedit::El(s, j);
  // The corner is copied before anything is placed, and every shape, grouped or not, is offset by
  // it.
  const int32_t x0 = table.X1, y0 = table.Y1;
  // The table is counted first, so that the shapes follow it; its word 6
  // says that shapes came with it.
  table.Param3 = table.Param3 / 10 * 10 + 1;
  freeedit::Count(s) = j + 1;
  for (const SheetShape& shape : shapes) {
    if (shape.type != kShapeGroup) {
      Put(s, shape, x0, y0, false, &shape.text);
      continue;
    }
    // An earlier selection would be drawn into the group, so it is cleared first; first then marks
    // where this group's members begin.
    freeedit::ClearSelection(s);
    const int first = freeedit::Count(s);
    for (const SheetShape& item : shape.items) Put(s, item, x0, y0, true, &item.text);
    freeedit::GroupSelection(s, false, first);
    // Neither the members nor the group stay selected, so that the next
    // group does not take this one in (nor the drop regroup them).
    freeedit::ClearSelection(s);
  }
  return freeedit::Count(s);
}

}  // namespace xlsx
