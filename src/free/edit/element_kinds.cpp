/*
 * Classifies elements by their kind number: which layout their extra words have, whether they are
 * chains or ordered boxes, what they are called, and which outline kind pairs with which filled
 * kind. The functions keep no state and change nothing, so they can be called in any order. An
 * unlisted kind is no error: it falls through to None, false, an empty name or 0, so a new kind
 * has to be entered in each list that concerns it.
 */
#include "free/edit/element_kinds.h"

#include "platform/sjis.h"
#include "model/vertex_chain.h"

namespace freeedit {

// The kinds under TwoPoints and EndPoint together are exactly those SnapClassOf in
// element_drag.cpp treats as Arc, so a kind added here usually belongs there too.
ExtraWords ExtraWordsOf(int k) {
  switch (k) {
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 37: case 38: case 107: case 108: case 119:
    case 124: case 125: case 151: case 160: case 166: case 168:
      return ExtraWords::TwoPoints;
    // The rotated ellipse sector, chord and arc (24, 28, 29) and the fills of the first two (169,
    // 167) are kept apart from their unrotated counterparts above.
    case 24: case 28: case 29: case 167: case 169:
      return ExtraWords::EndPoint;
    case 42: case 43: case 44: case 45: case 49: case 53: case 60: case 65: case 68: case 69: case 70: case 73:
      return ExtraWords::OnePoint;
    case 46: case 66: return ExtraWords::Hexagon;
    case 54: case 61: return ExtraWords::Cuboid;
    case 76: return ExtraWords::Leader;
    case 79: return ExtraWords::Radius;
    default: return ExtraWords::None;
  }
}

bool IsPlainChainKind(int k) { return (k >= 6 && k <= 9) || k == 12; }

// Kind 6 with its filled form 109 and hatched form 170; 6 also counts as a plain chain, the other
// two do not.
bool IsOrthogonalChainKind(int k) { return k == 6 || k == 109 || k == 170; }

// Rotation matters here: the ellipse kinds 20, 21, 23, 25 and 26 answer true, their rotated forms
// 27, 24, 29 and 28 false.
bool IsOrderedBoxKind(int k) {
  switch (k) {
    case 1: case 3: case 4: case 10: case 20: case 21: case 22: case 23: case 25: case 26: case 33: case 35:
    case 36: case 39: case 40: case 41: case 42: case 50: case 70: case 73: case 103: case 104: case 105: case 106:
    case 120: case 121: case 122: case 123: case 125: case 152: case 153: case 154: case 155: case 156: case 163:
    case 164: case 166: case 168:
      return true;
    default:
      return false;
  }
}

namespace {

// The index matters only for kind 3, where row 0 is the print range; that test comes before the
// table test, so row 0 is never named a table. A kind 1 line of zero length counts as vertical.
const char* NameUtf8(const freedata::FreeDataElement& e, int index) {
  switch (e.Kind) {
    case 1: return e.X1 == e.X2 ? "垂直線" : "水平線";
    case 2: return e.Param1 >= 1 ? "壁" : "直線";
    case 3:
      if (index == 0) return "印刷範囲";
      return IsTable(e) ? "表" : "矩形";
    case 4: return "角丸矩形";
    case 5: return "点";
    case 6: return "直交連続線";
    case 7: return "連続線";
    case 8: return "スプライン";
    case 9: return "雲形";
    case 10: return "円形";
    case 12: return "ベジェ曲線";
    case 15: return "円弧";
    case 19: return "弦";
    case 20: case 21: return "楕円形";
    case 22: return "扇形";
    case 23: return "楕円扇形";
    case 24: return "回転楕円扇形";
    case 25: return "楕円弧";
    case 26: return "楕円弦";
    case 27: return "回転楕円形";
    case 28: return "回転楕円弦";
    case 29: return "回転楕円弧";
    case 42: return "円柱";
    case 43: return "三角形";
    case 44: return "平行四辺形";
    case 45: return "矢印";
    case 46: return "六角形";
    case 47: return "菱形";
    case 49: return "台形";
    case 50: return "文字";
    case 51: return "文章";
    case 54: return "直方体";
    case 60: return "回転円柱";
    case 61: return "回転直方体";
    case 63: return "回転長方形";
    case 64: return "回転角丸長方形";
    case 65: return "回転矢印";
    case 66: return "回転六角形";
    case 67: return "回転菱形";
    case 68: return "回転平行四辺形";
    case 69: return "回転台形";
    case 81: return e.X1 == e.X2 ? "垂直線(矢印)" : "水平線(矢印)";
    case 82: return "直線(矢印)";
    case 85: return "OLEコンテナ";
    case 99: return "BMP画像";
    case 103: return "矩形塗りつぶし";
    case 104: return "角丸矩形塗りつぶし";
    case 109: return "直交連続線塗りつぶし";
    case 110: return "円形塗りつぶし";
    case 113: return "連続線塗りつぶし";
    case 120: return "楕円形塗りつぶし";
    case 151: return "弦塗りつぶし";
    case 152: case 156: return "楕円形ハッチング";
    case 153: return "矩形ハッチング";
    case 154: return "角丸矩形ハッチング";
    case 155: return "円形ハッチング";
    case 157: return "連続線ハッチング";
    case 158: return "スプライン ハッチング";
    case 159: return "雲形ハッチング";
    case 160: return "扇形塗りつぶし";
    case 166: return "楕円弦塗りつぶし";
    case 167: return "回転楕円弦塗りつぶし";
    case 168: return "楕円扇形塗りつぶし";
    case 169: return "回転楕円扇形塗りつぶし";
    case 170: return "直交連続線ハッチング";
    case 171: return "ベジェ曲線ハッチング";
    case 180: return "閉領域ハッチング指定点";
    default: return "";
  }
}

// One row serves both directions, so the order of rows counts when a filled kind appears twice.
struct FillPair {
  int outline, filled;
};
// Outline kinds whose fill is a kind of its own. Kind 21 turns into 120,
// which turns back into 20; 121, 163, 164 and 165 turn back into 21, 63,
// 64 and 27.
constexpr FillPair kFillPairs[] = {{3, 103},  {4, 104},  {6, 109},  {7, 113},  {10, 110}, {19, 151},
                                   {20, 120}, {21, 120}, {22, 160}, {23, 168}, {24, 169}, {26, 166},
                                   {28, 167}, {63, 105}, {64, 106}};

}  // namespace

// The result is Shift-JIS, not UTF-8, so its length in bytes is not a count of characters.
std::string KindName(const freedata::FreeDataElement& e, int index) { return sjis::FromUtf8(NameUtf8(e, index)); }

// Returns 0 for a kind without a pair, such as 27 or a kind already filled; test for it before
// storing the result as a kind.
int FilledKindOf(int outlineKind) {
  for (const FillPair& p : kFillPairs)
    if (p.outline == outlineKind) return p.filled;
  return 0;
}

// Not a strict inverse of FilledKindOf: 21 fills to 120, which comes back as 20. The four kinds in
// the switch have no row in the table.
int OutlineKindOf(int filledKind) {
  switch (filledKind) {
    case 121: return 21;
    case 163: return 63;
    case 164: return 64;
    case 165: return 27;
    default: break;
  }
  for (const FillPair& p : kFillPairs)
    if (p.filled == filledKind) return p.outline;  // the first pair: 120 gives 20
  return 0;
}

}  // namespace freeedit
