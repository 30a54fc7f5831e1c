/*
 * Turns the palette's millimetre settings into small figures and hands them to the paste buffer.
 * The two build functions work on their arguments alone: they collect rows in 64-bit sheet units
 * and give back nothing when a value leaves 32 bits. MakeFitting and MakeColumn check the surface
 * first, build at its scale and pass the result to Place, which either refuses before its first
 * write or fills the buffer and starts the placement.
 */
#include "generators/building/fittings.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "exchange/paste_buffer.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "free/edit/slots.h"
#include "free/input/free_input.h"
#include "model/generator_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/message_box.h"

namespace generators {

// Both divisions cut toward zero: 1000 mm at 1/100 is 1200000 / 100 / 10 = 1200 units, and 1 mm is
// 1.2, cut to 1. A zero denominator or a result beyond 32 bits gives an empty value.
std::optional<int32_t> MmToSheetUnits(int64_t v, int s) {
  if (s < 1 || s > 4) return std::nullopt;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  if (d.ScaleDenominator == 0) return std::nullopt;
  const int64_t r = v * 1200 * d.ScaleNumerator / d.ScaleDenominator / 10;
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(r);
}

namespace {

constexpr int32_t kPlacementFrameStyle = 100000000;  // the drop leaves such a row out

bool Fits32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Place narrows these values with plain casts, so a figure with one value out of range is refused
// as a whole here.
bool AllFit(const TemplateFigure& f) {
  for (const TemplateElement& e : f.rows)
    for (int64_t v : {e.x1, e.y1, e.x2, e.y2, e.w4, e.w5, e.w6, e.w7, e.color})
      if (!Fits32(v)) return false;
  return Fits32(f.catchX) && Fits32(f.catchY);
}

// Builds one template in the frame whose origin is the right end of the
// opening on the wall centre line (y downward). All arithmetic is 64-bit;
// the caller refuses a figure that leaves the 32-bit coordinates.
class Builder {
 public:
  // The settings and the scale are held by reference and must outlive the builder.
  Builder(const FittingSettings& fs, const TemplateScale& sc)
      : s_(fs), sc_(sc), W(fs.OpeningWidth), D(fs.FrameDepth), K(fs.CenterOffset), T(fs.FitWallThickness) {}

  // Millimetres to sheet units, truncating toward zero.
  int64_t M(int64_t v) const { return v * 1200 * sc_.numerator / sc_.denominator / 10; }

  TemplateFigure figure;

  void Mask() {
    // 50 units are added beyond each wall face: a 150 mm wall at 1/100 has M(75) = 90, so the mask
    // runs from -140 to 140.
    Add({103, -M(W), -M(T / 2) - 50, 0, M(T / 2) + 50, sc_.background, 1, 0, 0, sc_.background, 0, 1, 0});
  }
  // x is in sheet units already, as are the coordinates given to Face, Across, Line and Arc. Jambs
  // and faces take colour 0 and w5 1, unlike Line.
  void Jamb(int64_t x) { Add({2, x, -M(T / 2), x, M(T / 2), 0, 1, 0, 0, 0, 0, s_.TateguLineWidth, 0}); }
  void Jambs() {
    Jamb(-M(W));
    Jamb(0);
  }
  void Face(int64_t y) { Add({2, -M(W), y, 0, y, 0, 1, 0, 0, 0, 0, s_.TateguLineWidth, 0}); }
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    Add({2, x1, y1, x2, y2, 0, 0, 0, 0, s_.TateguLineColor, 0, s_.TateguLineWidth, 0});
  }
  // Continues a polyline from the end of the last line.
  void LineOn(int64_t x, int64_t y) {
    // Needs a line as the last row: after a mask or an arc the join would start at that row's box
    // corner.
    const TemplateElement& last = figure.rows.back();
    Line(last.x2, last.y2, x, y);
  }
  void Across(int64_t y) { Line(-M(W), y, 0, y); }
  // The end points go into words 4 to 7. Each call here gives them counter-clockwise as seen on
  // the sheet, y growing downward; a new arc should keep that order.
  void Arc(int64_t l, int64_t t, int64_t r, int64_t b, int64_t sx, int64_t sy, int64_t ex, int64_t ey) {
    Add({15, l, t, r, b, sx, sy, ex, ey, s_.TateguLineColor, 0, s_.TateguLineWidth, 0});
  }
  void Sills(int variant) {
    // Variant 0 draws no sill. For variant 2 with D 100 and K 20 the lines lie at -70 and 30 mm,
    // half the frame depth either side of the fitting line at -20.
    if (variant == 1) Across(-M(K));
    if (variant == 2) {
      Across(-M(K + D / 2));
      Across(M(D / 2 - K));
    }
  }
  void StandardCatch() {
    // Measured back from the mask's lower right corner, (0, M(T / 2) + 50), this is the middle of
    // the opening on the wall's centre line, give or take the rounding.
    figure.catchX = M(W / 2);
    figure.catchY = M(T) / 2 + 50;
  }

  void SwingDoor(int variant);
  void AngledSwingDoor(int variant);
  void DoubleSwingDoor(int variant);
  void UnequalDoubleDoor(int variant);
  void DoubleActingDoors();
  void SlidingPanels(int64_t track, int64_t stile, int64_t overlap);
  void FourSlidingPanels();
  void Zigzag();
  void Accordion();
  void Dashed();
  void DashDot();
  void SashDetail(int64_t level, int64_t sash);
  void FaceTriangles(bool both);

 private:
  void Add(TemplateElement e) { figure.rows.push_back(e); }
  const FittingSettings& s_;
  const TemplateScale& sc_;

 public:
  const int64_t W, D, K, T;
};

// The hinge is at (-W, -K), the middle of a square box of side 2 * W, and the arc runs from the
// closed position at x 0 to the tip of the open leaf. An 800 mm door at 1/100 has a box from x
// -1920 to 0.
void Builder::SwingDoor(int variant) {
  Line(-M(W), -M(W + K), -M(W), -M(T / 2));
  Arc(-M(2 * W), -M(W + K), 0, M(W - K), 0, -M(K), -M(W), -M(W + K));
  Jambs();
  Sills(variant);
}

// The leaf stands 15 degrees off the upright, leaning over the opening: for W 800, a is 207 and b
// 773, so its tip lies at x -593. The arc keeps the box of the full swing and ends at that tip.
void Builder::AngledSwingDoor(int variant) {
  const double angle = std::numbers::pi / 12;
  const int64_t a = std::llround(static_cast<double>(W) * std::sin(angle));
  const int64_t b = std::llround(static_cast<double>(W) * std::cos(angle));
  Line(M(a - W), -M(K + b), -M(W), -M(K));
  Arc(-M(2 * W), -M(W + K), 0, M(W - K), 0, -M(K), M(a - W), -M(K + b));
  Jambs();
  Sills(variant);
}

void Builder::DoubleSwingDoor(int variant) {
  const int64_t h = W / 2;
  Line(-M(W), -M(K + h), -M(W), -M(T / 2));
  Line(0, -M(K + h), 0, -M(T / 2));
  Arc(-M(3 * h), -M(K + h), -M(h), M(h - K), -M(h), -M(K), -M(W), -M(K + h));
  Arc(-M(h), -M(K + h), M(h), M(h - K), 0, -M(K + h), -M(h), -M(K));
  Jambs();
  Sills(variant);
}

void Builder::UnequalDoubleDoor(int variant) {
  // The left leaf takes one third and the right leaf two: W 900 gives leaves of 300 and 600 mm
  // that meet at -600.
  const int64_t t = W / 3;
  Line(-M(W), -M(K + t), -M(W), -M(T / 2));
  Line(0, -M(K + 2 * t), 0, -M(T / 2));
  Arc(-M(4 * t), -M(K + t), -M(2 * t), M(t - K), -M(2 * t), -M(K), -M(W), -M(K + t));
  Arc(-M(2 * t), -M(K + 2 * t), M(2 * t), M(2 * t - K), 0, -M(K + 2 * t), -M(2 * t), -M(K));
  Jambs();
  Sills(variant);
}

void Builder::DoubleActingDoors() {
  const int64_t h = W / 2;
  Line(-M(W), -M(K + h), -M(W), M(h - K));
  Line(0, -M(K + h), 0, M(h - K));
  Arc(-M(3 * h), -M(K + h), -M(h), M(h - K), -M(W), M(h - K), -M(W), -M(K + h));
  Arc(-M(h), -M(K + h), M(h), M(h - K), 0, -M(K + h), 0, M(h - K));
  Jambs();
  // The leaves also swing below the wall and end at M(h - K), so the catch is taken from there.
  // This replaces the value of StandardCatch, which must have run before.
  figure.catchY = M(h - K);
}

// Two panels on tracks `track` mm either side of the fitting line,
// overlapping by W div 10, and a stile reaching `stile` mm either side.
void Builder::SlidingPanels(int64_t track, int64_t stile, int64_t overlap) {
  // Each panel passes the middle by `overlap`, so they share twice that: W 1600 with 160 gives
  // -1600 .. -640 and -960 .. 0.
  Line(-M(W), -M(K + track), M(overlap - W / 2), -M(K + track));
  Line(-M(W / 2 + overlap), M(track - K), 0, M(track - K));
  Line(-M(W / 2), -M(K + stile), -M(W / 2), M(stile - K));
  Jambs();
}

void Builder::FourSlidingPanels() {
  const int64_t q = D / 4, o = W / 16, w4 = W / 4;
  // The outer panels lie on one track, the inner pair on the other as one line: W 3200 gives -3200
  // .. -2200 and -1000 .. 0, then -2600 .. -600.
  Line(-M(W), -M(K + q), M(o - 3 * w4), -M(K + q));
  Line(-M(w4 + o), -M(K + q), 0, -M(K + q));
  Line(-M(3 * w4 + o), M(q - K), M(o - w4), M(q - K));
  for (int64_t x : {-M(W / 2), -M(3 * w4), -M(w4)}) Line(x, -M(K + 3 * q), x, M(3 * q - K));
  Jambs();
}

void Builder::Zigzag() {
  const int64_t e = -M(T / 2), p = -M(T / 2 + W / 8);
  Line(-M(W), e, M(W / 8 - W), p);
  LineOn(M(W / 4 - W), e);
  LineOn(M(3 * (W / 8) - W), p);
  LineOn(M(W / 2 - W), e);
  Jambs();
}

void Builder::Accordion() {
  const int64_t u = -M(K + D / 2), l = M(D / 2 - K);
  // Multiplying before dividing keeps the cut of each step from adding up. W 1800 gives steps of
  // 60 mm, so point 15 is at -900.
  auto px = [&](int64_t i) { return M(i * W / 30 - W); };
  auto py = [&](int64_t i) { return i % 4 < 2 ? u : l; };
  for (int64_t i = 0; i < 15; ++i) Line(px(i), py(i), px(i + 1), py(i + 1));
  Line(px(15), py(15), M(31 * W / 60 - W), -M(K));
  Jambs();
}

void Builder::Dashed() {
  auto x = [&](int64_t i) { return M(i * W / 14 - W); };
  for (int64_t i = 0; i < 12; i += 3) Line(x(i), -M(K), x(i + 2), -M(K));
  Line(x(12), -M(K), 0, -M(K));
  Jambs();
}

void Builder::DashDot() {
  auto x = [&](int64_t i) { return M(i * W / 23 - W); };
  const int64_t y = -M(K + T / 2);
  // Of 23 parts a dash takes three and a dot one, with one part free between them and at both
  // ends.
  for (auto [a, b] : {std::pair{1, 4}, {5, 6}, {7, 10}, {11, 12}, {13, 16}, {17, 18}, {19, 22}})
    Line(x(a), y, x(b), y);
  Jambs();
}

// The two sashes with their frames between the levels `level` mm either
// side of the fitting line, the sashes `sash` mm from it.
void Builder::SashDetail(int64_t level, int64_t sash) {
  const int64_t u = -M(K + level), f = -M(K), l = M(level - K);
  // The posts are 60 mm wide. The left one stands between the upper level and the fitting line,
  // the right one between that line and the lower level, and the middle one spans both. Jambs are
  // left to the caller.
  const int64_t xl = M(60 - W), xm1 = -M(W / 2 + 30), xm2 = M(30 - W / 2), xr = -M(60);
  Line(-M(W), u, xl, u);
  Line(-M(W), f, xl, f);
  Line(xm1, u, xm2, u);
  Line(xm1, f, xm2, f);
  Line(xm1, l, xm2, l);
  Line(xr, f, 0, f);
  Line(xr, l, 0, l);
  Line(xl, -M(K + sash), xm1, -M(K + sash));
  Line(xm2, M(sash - K), xr, M(sash - K));
  Line(xl, u, xl, f);
  Line(xm1, u, xm1, l);
  Line(-M(W / 2), -M(K + (3 * D) / 4), -M(W / 2), M((3 * D) / 4 - K));
  Line(xm2, u, xm2, l);
  Line(xr, f, xr, l);
}

void Builder::FaceTriangles(bool both) {
  const int64_t e = -M(T / 2), p = -M(T / 2 + W / 8);
  Line(-M(W), e, M(W / 8 - W), p);
  LineOn(M(W / 4 - W), e);
  if (both) {
    Line(M(6 * (W / 8) - W), e, M(7 * (W / 8) - W), p);
    LineOn(0, e);
  }
  Jambs();
  Face(-M(T / 2));
  Face(M(T / 2));
}

}  // namespace

std::optional<TemplateFigure> BuildFittingTemplate(int cell, const FittingSettings& fs, const TemplateScale& sc) {
  if (sc.denominator == 0 || cell < 0 || cell > 31) return std::nullopt;
  if (cell >= 26 && cell <= 28) return TemplateFigure{};
  Builder b(fs, sc);
  const int64_t W = b.W, D = b.D;
  // The mask has to become row 1, and the catch is set before the switch because cell 8 changes
  // it.
  b.Mask();
  b.StandardCatch();
  switch (cell) {
    case 0: case 1: case 2: b.SwingDoor(cell); break;
    case 3: case 4: case 5: b.DoubleSwingDoor(cell - 3); break;
    case 6: case 7: b.UnequalDoubleDoor(cell - 6); break;
    case 8: b.DoubleActingDoors(); break;
    case 9:
      b.Line(-b.M(W / 2), -b.M(b.T / 2), -b.M(W / 2), b.M(b.T / 2));
      b.Jambs();
      break;
    case 10:
      b.Across(-b.M(b.K));
      b.Jambs();
      break;
    case 11: b.SlidingPanels(D / 4, 3 * (D / 4), W / 10); break;
    case 12: b.FourSlidingPanels(); break;
    case 13: b.Zigzag(); break;
    case 14: b.Accordion(); break;
    case 15: b.Dashed(); break;
    case 16: b.DashDot(); break;
    case 17: b.Jambs(); break;
    case 18:
      b.SashDetail(D / 2, D / 4);
      b.Jambs();
      break;
    case 19: case 20: case 21:
      b.Across(-b.M(b.K + D / 2));
      b.Across(b.M(D / 2 - b.K));
      if (cell == 20) b.Across(-b.M(b.K));
      if (cell == 21) {
        b.Across(-b.M(b.K + D / 6));
        b.Across(b.M(D / 6 - b.K));
      }
      b.Jambs();
      break;
    case 22:
      b.SlidingPanels(D / 5, (5 * D) / 4, W / 10);
      // SlidingPanels has drawn the jambs already; SashDetail in the next case has not.
      b.Sills(2);
      break;
    case 23:
      b.SashDetail(D / 3, D / 6);
      b.Sills(2);
      b.Jambs();
      break;
    case 24: case 25: b.FaceTriangles(cell == 24); break;
    default: b.AngledSwingDoor(cell - 29); break;
  }
  if (!AllFit(b.figure)) return std::nullopt;
  return std::move(b.figure);
}

std::optional<TemplateFigure> BuildColumnTemplate(int type, const FittingSettings& fs, const TemplateScale& sc) {
  if (sc.denominator == 0 || type < 0 || type > 3) return std::nullopt;
  auto M = [&](int64_t v) { return v * 1200 * sc.numerator / sc.denominator / 10; };
  const int64_t X = M(fs.ColumnWidthX), Y = M(fs.ColumnWidthY);
  const int64_t lineColor = fs.TateguLineColor;
  // The hollow and filled columns draw their outline one colour value off
  // the walls' colour.
  const int64_t outline = type <= 1 ? lineColor + 1 : lineColor;
  TemplateFigure f;
  f.rows.push_back({3, 0, 0, X, Y, type == 1 ? 1 : 0, 0, 0, 0, outline, kPlacementFrameStyle, 1, 0});
  const int64_t code = type == 1 ? 11 : type == 2 ? 12 : 10;
  const int64_t fill = type == 1 ? fs.WallColor : sc.background;
  const int64_t grow = type == 1 ? 1 : 0;
  f.rows.push_back({103, 0, 0, X + grow, Y + grow, fill, 0, code, 0, outline, 0, fs.TateguLineWidth, 0});
  auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    f.rows.push_back({2, x1, y1, x2, y2, 0, 0, 0, 0, lineColor, 0, fs.TateguLineWidth, 0});
  };
  // A one-unit line outside the box whose w4 tells whether the column is wider than the wall: 600
  // against 150 gives 1.
  if (type == 0)
    f.rows.push_back({2, -10, -10, -11, -11, fs.ColumnWidthX > fs.WallThickness ? 1 : 0, 0, 0, 0, lineColor, 0, 1, 0});
  if (type == 2) {
    line(0, 0, X, Y);
    line(0, Y, X, 0);
  }
  if (type == 3) {
    // X 720 gives uprights at 144 and 576, a fifth in from each side.
    const int64_t a = X / 5, b = Y / 5;
    line(a, b, a, 4 * b);
    line(4 * a, b, 4 * a, 4 * b);
    line(a, Y / 2, 4 * a, Y / 2);
  }
  // Half the size back from the lower right corner is the column's centre.
  f.catchX = M(fs.ColumnWidthX / 2);
  f.catchY = M(fs.ColumnWidthY / 2);
  if (!AllFit(f)) return std::nullopt;
  return f;
}

void SetTemplateElement(int row, int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w4, int32_t w5,
                        int32_t w6, int32_t w7, int32_t color, int32_t style, int width, int32_t w10) {
  freedata::Store& st = freedata::FreeDataStore;
  // A row the store can't hold is dropped without a message; Place has tested the room before.
  if (!st.Allocated() || row < 0 || row > st.MaxFreeData) return;
  freedata::FreeDataElement& e = st.At(freedata::kPasteSlot, row);
  e.Kind = static_cast<uint8_t>(kind);
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  e.Param1 = w4, e.Param2 = w5, e.Param3 = w6, e.Param4 = w7;
  e.Color = color;
  e.LineStyle = style;
  e.WidthIndex = static_cast<int8_t>(width);
  e.Param5 = w10;
  const int s = sheets::CurrentSurface();
  e.Layer = static_cast<uint8_t>(s >= 1 && s <= 4 ? sheets::Doc(s).WriteLayer : 1);
  e.GroupNo = 0;
  e.State = 1;
}

namespace {

void Refuse(const char* utf8) {
  plat::MessageBox(QString::fromUtf8(utf8), plat::MbButtons::Ok, plat::MbIcon::Warning);
}

// Writes the figure into the paste buffer and starts its placement. The
// buffer keeps its old content when anything is refused.
bool Place(const std::optional<TemplateFigure>& figure) {
  const int s = sheets::CurrentSurface();
  if (!figure) {
    Refuse("寸法が大きすぎるか縮尺が正しくないため、この図形は作れません。");
    return false;
  }
  freedata::Store& st = freedata::FreeDataStore;
  const int n = static_cast<int>(figure->rows.size());
  // With MaxFreeData 10, 8 rows pass and 9 are refused. Both refusals come before the first write.
  if (!st.Allocated() || n + 1 > st.MaxFreeData - 1) {
    Refuse("貼り付けバッファに空きがないため、この図形は作れません。");
    return false;
  }
  freeinput::FreeModeFlag = 1;
  for (int k = 0; k < n; ++k) {
    const TemplateElement& e = figure->rows[static_cast<size_t>(k)];
    SetTemplateElement(k + 1, e.kind, static_cast<int32_t>(e.x1), static_cast<int32_t>(e.y1),
                       static_cast<int32_t>(e.x2), static_cast<int32_t>(e.y2), static_cast<int32_t>(e.w4),
                       static_cast<int32_t>(e.w5), static_cast<int32_t>(e.w6), static_cast<int32_t>(e.w7),
                       static_cast<int32_t>(e.color), e.style, e.width, e.w10);
  }
  exchange::FittingCatchOffsetX = static_cast<int>(figure->catchX);
  exchange::FittingCatchOffsetY = static_cast<int>(figure->catchY);
  freeedit::EditState& ed = freeedit::Edit;
  ed.PasteCount = n;
  // Built at this sheet's scale: placed on it unscaled, whatever an older
  // cut recorded.
  freeedit::PasteBufferTakenFrom(s);
  // Rows, count, catch and scale are all in place before BeginPasteBuffer starts the placement.
  Generators.FittingTemplatePlacement = 1;
  freeedit::ClearSelection(s);
  exchange::BeginPasteBuffer();
  return true;
}

TemplateScale CurrentScale(int s) {
  return {sheets::Doc(s).ScaleNumerator, sheets::Doc(s).ScaleDenominator,
          static_cast<int32_t>(app::Live.SheetBackgroundColor)};
}

bool SheetWindowCurrent() {
  const int s = sheets::CurrentSurface();
  return s >= 1 && s <= 4;
}

}  // namespace

bool MakeFitting(int cell) {
  // Checked before CurrentScale, which reads the sheet's document without a test of its own.
  if (!SheetWindowCurrent() || cell < 0 || cell > 31 || (cell >= 26 && cell <= 28)) return false;
  return Place(BuildFittingTemplate(cell, Fittings, CurrentScale(sheets::CurrentSurface())));
}

bool MakeColumn(int type) {
  if (!SheetWindowCurrent() || type < 0 || type > 3) return false;
  return Place(BuildColumnTemplate(type, Fittings, CurrentScale(sheets::CurrentSurface())));
}

void StartWallTool(int cell) {
  if (cell != 0 && cell != 1) return;
  freeinput::FreeModeFlag = 1;
  // Cell 0 becomes mode 1, cell 1 mode 2.
  Fittings.WallToolMode = cell + 1;
  freeinput::SelectToolLine();
}

}  // namespace generators
