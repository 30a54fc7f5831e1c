/*
 * Turns one stored element into the line of Japanese text shown in the status area, and hands the
 * element to the numeric input when that exists. Coordinates are first converted to scaled
 * millimetres from the sheet's origin, then a switch on the element kind picks a name, a format
 * and the matching arguments, since the same parameter words mean different things from kind to
 * kind. The text is assembled in UTF-8 and converted to Shift-JIS once, at the end. A kind the
 * switch does not know yields an empty text.
 */
#include "free/select/describe.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "free/select/select_hooks.h"
#include "free/select/select_internal.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/selection_state.h"
#include "platform/c_numbers.h"
#include "platform/sjis.h"
#include "model/font_codes.h"

namespace freeselect {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A real that shows blank when the drawing scale gives no value.
struct Real {
  // Holds 0 when blank, so that sums and differences of blank values stay defined.
  double v = 0;
  bool blank = false;
};
using Arg = std::variant<std::string, int64_t, Real>;

// printf of the description formats: %s, %d and %W.Pf, the reals shown
// blank (spaces of the field's width) when marked so.
std::string Format(const char* fmt, const std::vector<Arg>& args) {
  std::string out;
  size_t next = 0;
  for (const char* p = fmt; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    std::string conversion = "%";
    while (*p && *p != 's' && *p != 'd' && *p != 'f') conversion += *p++;
    // A conversion the format never finishes ends the text here; going on would step past the
    // terminator.
    if (!*p) break;
    conversion += *p;
    if (next >= args.size()) continue;
    const Arg& a = args[next++];
    char buf[128];
    if (*p == 's') {
      if (const auto* s = std::get_if<std::string>(&a)) out += *s;
    } else if (*p == 'd') {
      if (const auto* i = std::get_if<int64_t>(&a)) {
        // Only the type letter counts for %s and %d: a width written in the format has no effect
        // on them.
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(*i));
        out += buf;
      }
    } else if (const auto* r = std::get_if<Real>(&a)) {
      if (r->blank) {
        // Parsing starts after the percent sign and stops at the dot, so "%8.2f" gives 8 spaces.
        const int width = std::atoi(conversion.c_str() + 1);
        out.append(static_cast<size_t>(std::max(width, 0)), ' ');
      } else {
        out += plat::CFormat(conversion.c_str(), r->v);
      }
    }
  }
  return out;
}

// Paired by index with kBasicValues, so the two tables must keep the same order.
const char* const kBasicNames[16] = {"黒色", "茶色", "赤色", "緑色", "オリーブ色", "黄緑色", "黄色", "紺色",
                                     "紫色", "青緑色", "灰色", "銀色", "青色", "赤紫色", "空色", "白色"};
// Red sits in the lowest byte and blue in the third: 0x0000FF is red, 0xFF0000 blue.
constexpr int32_t kBasicValues[16] = {0x000000, 0x000080, 0x0000FF, 0x008000, 0x008080, 0x00FF00,
                                      0x00FFFF, 0x800000, 0x800080, 0x808040, 0x808080, 0xC0C0C0,
                                      0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Red, green and blue read from the hexadecimal digits of the value (at
// least six, eight for a negative value): blue the first two, green the
// next two, red the two after.
void Rgb(int32_t v, int& r, int& g, int& b) {
  char hex[16];
  // The digits run blue, green, red: 0x0000FF prints as "0000FF" and gives r = 255 with g and b 0.
  std::snprintf(hex, sizeof hex, "%06X", static_cast<uint32_t>(v));
  auto two = [&](int at) {
    const char d[3] = {hex[at], hex[at + 1], 0};
    return static_cast<int>(std::strtol(d, nullptr, 16));
  };
  b = two(0);
  g = two(2);
  r = two(4);
}

std::string RgbSuffix(int r, int g, int b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " R:%d,G:%d,B:%d", r, g, b);
  return buf;
}

std::string LineColourText(int32_t v, int kind) {
  int r = 0, g = 0, b = 0;
  // These values are pen numbers, not colours, so they must be caught before Rgb reads their
  // digits: 30000003 names pen 3 and shows the colour currently set for it in the live settings.
  if (v >= 30000001 && v <= 30000008) {
    const int n = v - 30000000;
    Rgb(app::Live.FixedPenColor[n], r, g, b);
    return "固定PEN" + std::to_string(n) + RgbSuffix(r, g, b);
  }
  Rgb(v, r, g, b);
  for (int k = 0; k < 16; ++k)
    if (kBasicValues[k] == v) {
      // White as the outline of a kind above 100 means that no outline is drawn, so it gets its
      // own wording there; on other kinds it is plain white.
      const std::string name = (v == 0xFFFFFF && kind > 100) ? "描かない" : kBasicNames[k];
      return name + RgbSuffix(r, g, b);
    }
  return "任意色" + RgbSuffix(r, g, b);
}

std::string FillColourText(int32_t v) {
  int r = 0, g = 0, b = 0;
  Rgb(v, r, g, b);
  for (int k = 0; k < 16; ++k)
    if (kBasicValues[k] == v) return std::string(kBasicNames[k]) + RgbSuffix(r, g, b);
  // 20000000 is the marker for a transparent ground; it matches no basic colour, so testing it
  // after the table is enough.
  return (v == 20000000 ? "透明" : "任意色") + RgbSuffix(r, g, b);
}

std::string StyleText(int32_t word8) {
  static const char* const names[5] = {"実線", "破線", "点線", "一点鎖線", "二点鎖線"};
  // Only the last decimal digit selects the style: 21 gives 1, a broken line. Digits 5 to 9 and
  // the negative remainder of a negative value give an empty text.
  const int r = word8 % 10;
  return r >= 0 && r <= 4 ? names[r] : "";
}

// The name comes as Shift-JIS and is brought to UTF-8 here, because it is joined to UTF-8 labels
// and the finished text is converted as a whole.
std::string FontName(int code) { return sjis::ToUnicode(text::FontNameFromCode(code)).toStdString(); }

// Whole degrees 0 .. 360 of the direction of q from c (millimetres).
int64_t AngleAt(double cx, double cy, double qx, double qy) {
  double a = 0;
  // Sheet y grows downwards, so cy - qy makes angles run anticlockwise as seen on screen. A point
  // straight below the centre gives -90, which the wrap turns into 270; a point on the centre
  // itself gives 0.
  if (qx != cx) a = std::atan2(cy - qy, qx - cx);
  else if (qy > cy) a = -kPi / 2;
  else if (qy < cy) a = kPi / 2;
  if (a < 0) a += 2 * kPi;
  return Rnd(a * 180 / kPi);
}

}  // namespace

std::string DescriptionText(int index, int s) {
  // Tested before El is called, which the rest relies on to fetch a real element.
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.ValidIndex(index)) return {};
  const Element& e = El(s, index);
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  const int64_t N = d.ScaleNumerator, D = d.ScaleDenominator;
  // Without a positive numerator there is nothing to divide by; lengths and positions then print
  // as spaces while names, colours and layers still appear.
  const bool blank = N <= 0;
  // Offset from the origin o, times 10 * D / N / 1200: at a 1:1 scale 1200 units give 10, at 1:100
  // they give 1000. Lengths that are not positions pass 0 as o. The product is formed in 64 bits,
  // as coordinate times denominator can exceed 32.
  auto mm = [&](int64_t v, int64_t o) -> Real {
    if (blank) return {0, true};
    return {static_cast<double>((v - o) * 10 * D) / static_cast<double>(N) / 1200.0, false};
  };
  const int64_t Ox = d.CoordOriginX, Oy = d.CoordOriginY;
  const Real X1 = mm(e.X1, Ox), Y1 = mm(e.Y1, Oy), X2 = mm(e.X2, Ox), Y2 = mm(e.Y2, Oy);
  // Wraps a value derived from others, giving it the same blank state as the coordinates it came
  // from.
  auto R = [&](double v) { return Real{v, blank}; };
  // Absolute, since the two corners may be stored in either order.
  const Real W = R(std::fabs(X2.v - X1.v)), H = R(std::fabs(Y2.v - Y1.v));
  const Real Cx = R((X1.v + X2.v) / 2), Cy = R((Y1.v + Y2.v) / 2);
  auto P = [&](int32_t wx, int32_t wy) { return std::pair<Real, Real>{mm(wx, Ox), mm(wy, Oy)}; };
  const int kind = e.Kind;
  const int64_t LW = e.WidthIndex;
  const int L = e.Layer;
  // Layers count from 1 and come 16 to a group: layer 16 shows as 1-16 and layer 17 as 2-1.
  const int64_t G = (L - 1) / 16 + 1, M = (L - 1) % 16 + 1;
  // Kind 50 keeps its font code in Color, so its colour is taken from the last two digits of
  // LineStyle instead.
  const std::string CT = LineColourText(kind == 50 ? e.LineStyle % 100 : e.Color, kind);
  const std::string ST = StyleText(e.LineStyle);
  // For the hatched kinds LineStyle holds the ground colour rather than a line style, and Color
  // serves both outline and pattern.
  const std::string FT = FillColourText(e.LineStyle), PT = FillColourText(e.Color);
  // Params 1 and 2 are the start point and 3 and 4 the end point, both seen from the middle of the
  // box. With a blank scale all inputs are 0, so both angles show 0.
  auto angles = [&]() {
    const auto [sx, sy] = P(e.Param1, e.Param2);
    const auto [ex, ey] = P(e.Param3, e.Param4);
    return std::pair<int64_t, int64_t>{AngleAt(Cx.v, Cy.v, sx.v, sy.v), AngleAt(Cx.v, Cy.v, ex.v, ey.v)};
  };
  // Appends the layer group and the layer within it, so a format used with this must end in the
  // two %d of the layer label.
  auto withGroup = [&](std::vector<Arg> a) {
    a.push_back(G);
    a.push_back(M);
    return a;
  };
  // Argument lists below must follow the order of these conversions exactly, because Format
  // neither reorders nor reports a mismatch.
  const char* F2 = "[%s]  [線幅=%d]  [%s]  [%s]  [X開始点=%8.2f]  [Y開始点=%8.2f]  [長さ=%8.2f]  [レイヤーグループ%d-%d]";
  const char* F3 =
      "[%s]  [線幅=%d]  [%s]  [%s]  [X開始点=%8.2f]  [Y開始点=%8.2f]  [X終点=%8.2f]  [Y終点=%8.2f]  [角度=%3.1f]  "
      "[レイヤーグループ%d-%d]";
  const char* F4 =
      "[%s]  [線幅=%d]  [%s]  [%s]  [X開始点=%8.2f]  [Y開始点=%8.2f]  [幅=%8.2f]  [高さ=%8.2f]  [レイヤーグループ%d-%d]";
  const char* F8 = "[%s]  [線幅=%d]  [%s]  [%s]  [中心X=%8.2f]  [中心Y=%8.2f]  [半径=%8.2f]  [レイヤーグループ%d-%d]";
  const char* F16 =
      "[%s]  [線幅=%d]  [%s]  [%s]  [X1=%8.2f]  [Y1=%8.2f]  [X2=%8.2f]  [Y2=%8.2f]  [X3=%8.2f]  [Y3=%8.2f]  "
      "[X4=%8.2f]  [Y4=%8.2f]  [レイヤーグループ%d-%d]";
  const char* F17 = "[%s]  [線幅=%d]  [%s]  [%s]  [X1=%8.2f]  [Y1=%8.2f]  [X2=%8.2f]  [Y2=%8.2f]  [レイヤーグループ%d-%d]";
  const char* F21 = "[%s]  [線幅=%d]  [%s]  [%s]  [レイヤーグループ%d-%d]";
  const char* F11 = "%s/線幅=%d/%s/%s/中心X=%8.2f/中心Y=%8.2f/X径=%8.2f/Y径=%8.2f/開始角=%d度/終了角=%d度/レイヤーグループ%d-%d";
  const char* F12 =
      "%s/線幅=%d/%s/%s/中心X=%8.2f/中心Y=%8.2f/X径=%8.2f/Y径=%8.2f/開始角=%d度/終了角=%d度/回転角=%d度/"
      "レイヤーグループ%d-%d";
  const char* F32 = "%s/外枠幅=%d/外枠色=%s/中心X=%8.2f/中心Y=%8.2f/X径=%8.2f/Y径=%8.2f/開始角=%d度/終了角=%d度/レイヤーグループ%d-%d";
  const char* F33 =
      "%s/外枠幅=%d/外枠色=%s/中心X=%8.2f/中心Y=%8.2f/X径=%8.2f/Y径=%8.2f/開始角=%d度/終了角=%d度/回転角=%d度/"
      "レイヤーグループ%d-%d";
  const char* F27 = "%s/外枠幅=%d/下地色=%s/外枠・パターン色=%s/X開始点=%8.2f/Y開始点=%8.2f/幅=%8.2f/高さ=%8.2f/レイヤーグループ%d-%d";

  std::string t;
  switch (kind) {
    case 99: {
      static const char* const tones[7] = {"", "原色", "灰色", "赤色", "青色", "緑色", "黄色"};
      // The hundreds of Param3 choose the tone, 300 giving red; anything outside 1 to 6 leaves the
      // bracket empty.
      const int tone = e.Param3 / 100;
      t = Format("[%s]  [%s]  [開始点X=%8.2f]  [開始点Y=%8.2f]  [幅=%8.0f]  [高さ=%8.0f]  [レイヤーグループ%d-%d]",
                 withGroup({std::string("BMP画像"), std::string(tone >= 1 && tone <= 6 ? tones[tone] : ""), X1, Y1,
                            R(X2.v - X1.v), R(Y2.v - Y1.v)}));
      break;
    }
    case 1: case 81: {
      std::string name;
      Real len;
      // A line that is neither upright nor level keeps an empty name and gets no text. One whose
      // ends coincide passes both tests, and the second wins: horizontal, length 0.
      if (e.X1 == e.X2) name = kind == 1 ? "垂直線" : "垂直線(矢印)", len = H;
      if (e.Y1 == e.Y2) name = kind == 1 ? "水平線" : "水平線(矢印)", len = W;
      if (!name.empty()) t = Format(F2, withGroup({name, LW, CT, ST, X1, Y1, len}));
      break;
    }
    case 2: case 82: {
      const std::string name = kind == 82 ? "直線(矢印)" : (e.Param1 > 0 ? "壁" : "直線");
      // Taken from raw coordinates, so it shows even when the scale is blank. From (0, 100) to
      // (100, 0) it is 45, and an upright line gives 90 whichever way it was drawn.
      const double a = e.X1 != e.X2 ? std::atan2(static_cast<double>(e.Y1) - e.Y2, static_cast<double>(e.X2) - e.X1) *
                                          180 / kPi
                                    : 90.0;
      t = Format(F3, withGroup({name, LW, CT, ST, X1, Y1, X2, Y2, Real{a, false}}));
      break;
    }
    case 3: case 4: {
      const std::string name = kind == 4 ? "角丸矩形" : (index == 0 ? "印刷範囲" : "矩形");
      // Element 0 is the print range and shows its name alone, without measures.
      t = index > 0 ? Format(F4, withGroup({name, LW, CT, ST, X1, Y1, W, H})) : name;
      // Comes last because it replaces whatever was built above: such an element shows only its
      // name and layer.
      if (e.Param1 > 100000)
        t = Format("[%s] [レイヤーグループ%d-%d]", withGroup({std::string(kind == 3 ? "表" : "角丸矩形")}));
      break;
    }
    case 5:
      t = Format("[%s]  [線幅=%d]  [%s]  [中心X=%8.2f]  [中心Y=%8.2f]  [半径=%8.2f]  [レイヤーグループ%d-%d]",
                 withGroup({std::string("点"), LW, CT, X1, Y1, mm(e.Param4, 0)}));
      break;
    case 6: case 7: case 8: case 9: case 12: {
      const char* name = kind == 6 ? "直交連続線" : kind == 7 ? "連続線" : kind == 8 ? "スプライン" : kind == 9 ? "雲形" : "ベジェ曲線";
      t = Format("[%s]  [線幅=%d]  [%s]  [レイヤー=%d]", {std::string(name), LW, CT, static_cast<int64_t>(L)});
      break;
    }
    case 10: {
      const Real r = R(W.v / 2);
      t = Format(F8, withGroup({std::string("円形"), LW, CT, ST, R(X1.v + r.v), R(Y1.v + r.v), r}));
      break;
    }
    case 15: case 19: case 22: case 125: {
      const char* name = kind == 15 ? "円弧" : kind == 19 ? "弦" : kind == 22 ? "扇形" : "扇形塗りつぶし";
      const auto [a1, a2] = angles();
      t = Format("%s/線幅=%d/%s/%s/中心X=%8.2f/中心Y=%8.2f/半径=%8.2f/開始角=%d度/終了角=%d度/レイヤーグループ%d-%d",
                 withGroup({std::string(name), LW, CT, ST, Cx, Cy, R(W.v / 2), a1, a2}));
      break;
    }
    case 20: case 21:
      t = Format("[%s]  [線幅=%d]  [%s]  [%s]  [中心X=%8.2f]  [中心Y=%8.2f]  [長径=%8.2f]  [短径=%8.2f]  [レイヤーグループ%d-%d]",
                 withGroup({std::string("楕円形"), LW, CT, ST, Cx, Cy, W, H}));
      break;
    case 23: case 25: case 26: {
      const char* name = kind == 23 ? "楕円扇形" : kind == 25 ? "楕円弧" : "楕円弦";
      const auto [a1, a2] = angles();
      t = Format(F11, withGroup({std::string(name), LW, CT, ST, Cx, Cy, W, H, a1, a2}));
      break;
    }
    case 24: case 28: case 29: {
      const char* name = kind == 24 ? "回転楕円扇形" : kind == 28 ? "回転楕円弦" : "回転楕円弧";
      const auto [a1, a2] = angles();
      t = Format(F12, withGroup({std::string(name), LW, CT, ST, Cx, Cy, W, H, a1, a2, static_cast<int64_t>(e.Param5)}));
      break;
    }
    case 27:
      t = Format("%s/線幅=%d/%s/%s/中心X=%8.2f/中心Y=%8.2f/X径=%8.2f/Y径=%8.2f/回転角=%d度/レイヤーグループ%d-%d",
                 withGroup({std::string("回転楕円形"), LW, CT, ST, Cx, Cy, W, H, static_cast<int64_t>(e.Param5)}));
      break;
    case 42: {
      // Param3 tells which way the cylinder lies: 0 and 1 measure from the centre along x to
      // Param1, 2 and 3 along y to Param2. Any other value leaves the length 0.
      Real len = R(0);
      if (e.Param3 == 0 || e.Param3 == 1) len = R(std::fabs(Cx.v - mm(e.Param1, Ox).v));
      else if (e.Param3 == 2 || e.Param3 == 3) len = R(std::fabs(Cy.v - mm(e.Param2, Oy).v));
      t = Format("[%s]  [線幅=%d]  [%s]  [%s]  [中心X=%8.2f]  [中心Y=%8.2f]  [X径=%8.2f]  [Y径=%8.2f]  [長さ=%8.2f]  "
                 "[レイヤーグループ%d-%d]",
                 withGroup({std::string("円柱"), LW, CT, ST, Cx, Cy, W, H, len}));
      break;
    }
    case 43: {
      const auto [x3, y3] = P(e.Param1, e.Param2);
      t = Format("[%s]  [線幅=%d]  [%s]  [%s]  [X1=%8.2f]  [Y1=%8.2f]  [X2=%8.2f]  [Y2=%8.2f]  [X3=%8.2f]  [Y3=%8.2f]  "
                 "[レイヤーグループ%d-%d]",
                 withGroup({std::string("三角形"), LW, CT, ST, X1, Y1, X2, Y2, x3, y3}));
      break;
    }
    case 44: {
      // Three corners are stored and the fourth is derived by taking the base vector off the
      // third: X1 = 0, X2 = 50 and a third corner at 70 put it at 20, level with Y1.
      const auto [tx, ty] = P(e.Param1, e.Param2);
      t = Format(F16, withGroup({std::string("平行四辺形"), LW, CT, ST, X1, Y1, X2, Y2, tx, ty,
                                 R(tx.v - (X2.v - X1.v)), Y1}));
      break;
    }
    case 45: case 54:
      t = Format(F17, withGroup({std::string(kind == 45 ? "矢印" : "直方体"), LW, CT, ST, X1, Y1, X2, Y2}));
      break;
    case 46:
      t = Format(F8, withGroup({std::string("六角形"), LW, CT, ST, Cx, Cy, R(H.v / 2)}));
      break;
    case 47:
      // The corners are the midpoints of the box sides, starting at X1 and passing through Y1, X2
      // and Y2.
      t = Format(F16, withGroup({std::string("菱形"), LW, CT, ST, X1, Cy, Cx, Y1, X2, Cy, Cx, Y2}));
      break;
    case 49: {
      // Only one corner of the Y1 side is stored; the other is its mirror image: with X1 = 0, X2 =
      // 100 and a = 20 it lies at 80.
      const Real a = mm(e.Param1, Ox);
      t = Format(F16, withGroup({std::string("台形"), LW, CT, ST, X1, Y2, a, Y1, R(X2.v - (a.v - X1.v)), Y1, X2, Y2}));
      break;
    }
    case 50: {
      std::string font;
      // LineStyle packs the text attributes in decimal: hundreds digit 1 is bold and thousands 1
      // is italic, so 1107 is both, with 7 left for the colour.
      if ((e.LineStyle % 1000) / 100 == 1) font += "ボールド  ";
      if (e.LineStyle / 1000 == 1) font += "イタリック体  ";
      font += FontName(e.Color);
      t = Format("[%s]  [%s]  [%s]  [X開始点=%8.2f]  [Y開始点=%8.2f]  [幅=%8.2f]  [高さ=%8.2f]  [回転角=%d度]  "
                 "[レイヤーグループ%d-%d]",
                 withGroup({std::string("文字"), font, CT, X1, Y1, W, H, static_cast<int64_t>(e.Param4)}));
      break;
    }
    case 51:
      t = Format("[%s] [%s] [%s] [サイズ=%d] [文字ピッチ=%d] [行ピッチ=%d] [X開始点=%8.2f] [Y開始点=%8.2f]  "
                 "[レイヤーグループ%d-%d]",
                 withGroup({std::string("文章"), FontName(e.Param2), CT,
                            static_cast<int64_t>(static_cast<int64_t>(e.Param3) * 142 / 10000 + 1), LW,
                            static_cast<int64_t>(e.Param4), X1, Y1}));
      break;
    case 60: case 61: case 65: case 66: case 67: case 68: case 69: {
      const char* name = kind == 60 ? "回転円柱" : kind == 61 ? "回転直方体" : kind == 65 ? "回転矢印"
                         : kind == 66 ? "回転六角形" : kind == 67 ? "回転菱形" : kind == 68 ? "回転平行四辺形" : "回転台形";
      t = Format(F21, withGroup({std::string(name), LW, CT, ST}));
      break;
    }
    case 63: case 64: {
      // The stored box is unrotated, so its first corner is turned about the centre to where it
      // appears. With the centre at 0, the corner at (-20, -10) and 90 degrees, it lands at (-10,
      // 20).
      const double a = e.Param5 * kPi / 180;
      const double X = Cx.v + (X1.v - Cx.v) * std::cos(a) - (Cy.v - Y1.v) * std::sin(a);
      const double Y = Cy.v - ((X1.v - Cx.v) * std::sin(a) + (Cy.v - Y1.v) * std::cos(a));
      t = Format("%s/線幅=%d/%s/%s/X開始点=%8.2f/Y開始点=%8.2f/幅=%8.2f/高さ=%8.2f/回転角=%d度/レイヤーグループ%d-%d",
                 withGroup({std::string(kind == 63 ? "回転長方形" : "回転角丸長方形"), LW, CT, ST, R(X), R(Y), W, H,
                            static_cast<int64_t>(e.Param5)}));
      break;
    }
    case 85:
      t = Format("[%s]  [X開始点=%8.2f]  [Y開始点=%8.2f]  [幅=%8.2f]  [高さ=%8.2f]  [レイヤーグループ%d-%d]",
                 withGroup({"OLEコンテナ" + std::to_string(e.Param4), X1, Y1, W, H}));
      break;
    case 103: case 104:
      t = Format("[%s]  [外枠色=%s]  [線幅=%d]  [X開始点=%8.2f]  [Y開始点=%8.2f]  [幅=%8.2f]  [高さ=%8.2f]  "
                 "[レイヤーグループ%d-%d]",
                 withGroup({std::string(kind == 103 ? "矩形塗りつぶし" : "角丸矩形塗りつぶし"), CT, LW, X1, Y1, W, H}));
      break;
    case 109: case 113:
      t = Format("[%s]  [外枠色=%s]  [レイヤーグループ%d-%d]",
                 withGroup({std::string(kind == 109 ? "直交連続線塗りつぶし" : "連続線塗りつぶし"), CT}));
      break;
    case 110:
      t = Format("[%s]  [外枠色=%s]  [線幅=%d]  [中心X=%8.2f]  [中心Y=%8.2f]  [半径=%8.2f]  [レイヤーグループ%d-%d]",
                 withGroup({std::string("円形塗りつぶし"), CT, LW, Cx, Cy, R(W.v / 2)}));
      break;
    case 120:
      t = Format("[%s]  [外枠色=%s]  [線幅=%d]  [中心X=%8.2f]  [中心Y=%8.2f]  [X径=%8.2f]  [Y径=%8.2f]  [レイヤーグループ%d-%d]",
                 withGroup({std::string("楕円形塗りつぶし"), CT, LW, Cx, Cy, W, H}));
      break;
    case 151: case 160: {
      const auto [a1, a2] = angles();
      t = Format("%s/外枠幅=%d/外枠色=%s/中心X=%8.2f/中心Y=%8.2f/半径=%8.2f/開始角=%d度/終了角=%d度/レイヤーグループ%d-%d",
                 withGroup({std::string(kind == 151 ? "弦塗りつぶし" : "扇形塗りつぶし"), LW, CT, Cx, Cy, R(W.v / 2), a1, a2}));
      break;
    }
    case 152: case 156:
      t = Format("%s/外枠幅=%d/下地色=%s/外枠・パターン色=%s/中心X=%8.2f/中心Y=%8.2f/X径=%8.2f/Y径=%8.2f/レイヤーグループ%d-%d",
                 withGroup({std::string("楕円形ハッチング"), LW, FT, PT, Cx, Cy, W, H}));
      break;
    case 153: case 154:
      t = Format(F27, withGroup({std::string(kind == 153 ? "矩形ハッチング" : "角丸矩形ハッチング"), LW, FT, PT, X1, Y1, W, H}));
      break;
    case 155:
      t = Format("%s/外枠幅=%d/下地色=%s/外枠・パターン色=%s/中心X=%8.2f/中心Y=%8.2f/半径=%8.2f/レイヤーグループ%d-%d",
                 withGroup({std::string("円形ハッチング"), LW, FT, PT, Cx, Cy, R(W.v / 2)}));
      break;
    // No layer is shown for these kinds, so the arguments skip withGroup.
    case 157: case 158: case 159: case 170: case 171: {
      const char* name = kind == 157 ? "連続線ハッチング" : kind == 158 ? "スプライン ハッチング" : kind == 159 ? "雲形ハッチング"
                         : kind == 170 ? "直交連続線ハッチング" : "ベジェ曲線ハッチング";
      t = Format("%s/外枠幅=%d/下地色=%s/外枠・パターン色=%s", {std::string(name), LW, FT, PT});
      break;
    }
    case 166: case 168: {
      const auto [a1, a2] = angles();
      t = Format(F32, withGroup({std::string(kind == 166 ? "楕円弦塗りつぶし" : "楕円扇形塗りつぶし"), LW, CT, Cx, Cy,
                                 R(W.v / 2), R(H.v / 2), a1, a2}));
      break;
    }
    case 167: case 169: {
      const auto [a1, a2] = angles();
      t = Format(F33, withGroup({std::string(kind == 167 ? "回転楕円弦塗りつぶし" : "回転楕円扇形塗りつぶし"), LW, CT, Cx,
                                 Cy, R(W.v / 2), R(H.v / 2), a1, a2, static_cast<int64_t>(e.Param5)}));
      break;
    }
    case 180:
      t = Format("%s/外枠幅=%d/下地色=%s/外枠・パターン色=%s/X点=%8.2f/Y点=%8.2f/レイヤーグループ%d-%d",
                 withGroup({std::string("閉領域ハッチング指定点"), LW, FT, PT, mm(e.Param3, Ox), mm(e.Param4, Oy)}));
      break;
    default:
      break;
  }
  return sjis::FromUtf8(t);
}

void DescribeElement(int index, int surface) {
  // An element without a description still sends its empty text, which replaces the line shown
  // before.
  if (sheets::ValidSurface(surface) && Hooks.SetStatusText) Hooks.SetStatusText(surface, DescriptionText(index, surface));
  if (Hooks.NumericInputExists && Hooks.NumericInputExists()) {
    // The selection must be in place before SetupValueInput, which takes no arguments. This part
    // runs even when the surface is not valid.
    Selection.ValueInputElement = index;
    freeinput::Free.SelectedCount = 1;
    if (Hooks.SetupValueInput) Hooks.SetupValueInput();
  }
}

}  // namespace freeselect
