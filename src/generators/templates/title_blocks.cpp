/*
 * Turns constant tables of lines and labels into a title block or record form on a sheet. Control
 * runs one way: TitlePaperOf converts the page size to sheet units, TitleBlockItems scales a table
 * to that paper and returns a plain list, and MakeTitleBlock appends the list to the shared
 * element store. The list is built without touching the store, so its size can be checked against
 * the free room before anything changes. The appended elements then get their layer and are closed
 * off as one undo step.
 */
#include "generators/templates/title_blocks.h"

#include <algorithm>

#include "free/block_mode/placement.h"
#include "free/sheet/sheet_repaint.h"
#include "free/geometry/appenders.h"
#include "model/undo_copies.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "undo/undo_snapshot.h"

namespace generators {

namespace {

// A line or rectangle of a block (block coordinates) or of a form (paper
// coordinates; a negative value v means the paper's far edge less -v).
struct Shape {
  bool rect;
  // Two opposite corners of a rectangle or the two ends of a line, as lengths at ratio 100;
  // scaling happens in TitleBlockItems.
  int x1, y1, x2, y2;
};
// A text: size code (5, 6, 10, 11 of the ratio's sizes for the blocks;
// the size itself for the forms), font code, character pitch.
struct Label {
  // For a block, size is an index into the 12-entry sizes array of TitleBlockItems. An index
  // without an entry there yields size 0, and one above 11 would read past the array, so a new
  // code needs an entry first.
  int x, y, size, font, pitch;
  const char* text;  // UTF-8
};

// The sample family names of the name fields.
constexpr const char* kName1 = "山田";
constexpr const char* kName2 = "田中";
constexpr const char* kName3 = "鈴木";
constexpr const char* kDate = "2003.06.15";

// The block is 22800 wide and 3600 high. TitleBlockItems repeats the width in W, and again with
// the 600 margin in A, so resizing this outline means changing those as well.
constexpr Shape kBlock1Shapes[] = {
    {true, 0, 0, 22800, 3600},       {false, 0, 600, 10400, 600},      {false, 0, 1200, 10400, 1200},
    {false, 0, 1800, 10400, 1800},   {false, 0, 2400, 10400, 2400},    {false, 10400, 1800, 14400, 1800},
    {false, 10400, 2400, 14400, 2400}, {false, 10400, 3000, 14400, 3000}, {false, 14400, 2400, 21600, 2400},
    {false, 21600, 1200, 22800, 1200}, {false, 21600, 2400, 22800, 2400}, {false, 600, 0, 600, 3600},
    {false, 4800, 0, 4800, 3600},    {false, 6000, 0, 6000, 3600},     {false, 7200, 0, 7200, 3600},
    {false, 8400, 0, 8400, 3600},    {false, 10400, 0, 10400, 3600},   {false, 11400, 1800, 11400, 3600},
    {false, 12400, 1800, 12400, 3600}, {false, 14400, 0, 14400, 3600}, {false, 21600, 0, 21600, 3600},
};
constexpr Label kBlock1Labels[] = {
    {200, 150, 6, 96, 0, "4"},          {200, 750, 6, 96, 0, "3"},           {200, 1350, 6, 96, 0, "2"},
    {200, 1950, 6, 96, 0, "1"},         {1500, 2600, 6, 96, 0, "図 面 来 歴"}, {1900, 3200, 5, 96, 0, "REVISIONS"},
    {4950, 2600, 6, 96, 0, "訂 正"},    {5100, 3200, 5, 96, 0, "REVD."},     {6150, 2600, 6, 96, 0, "審 査"},
    {6300, 3200, 5, 96, 0, "CHKD."},    {7350, 2600, 6, 96, 0, "承 認"},     {7500, 3200, 5, 96, 0, "APPD"},
    {8850, 2600, 6, 96, 0, "年月日"},   {9100, 3200, 5, 96, 0, "DATE"},      {10550, 2000, 5, 96, 0, "DWN."},
    {11550, 1950, 6, 97, 0, kName1},    {12500, 1950, 6, 97, 0, kDate},      {10550, 2600, 5, 96, 0, "CHKD."},
    {11550, 2550, 6, 97, 0, kName2},    {12500, 2550, 6, 97, 0, kDate},      {10550, 3200, 5, 96, 0, "APPD"},
    {11550, 3150, 6, 97, 0, kName3},    {12500, 3150, 6, 97, 0, kDate},      {14500, 100, 5, 96, 0, "TITLE"},
    {14500, 2500, 5, 96, 0, "DWG NO."}, {21700, 1300, 5, 96, 0, "SH NO."},   {21700, 2500, 5, 96, 0, "PAGE"},
    {14800, 800, 11, 97, 0, "受電室単線結線図"}, {14800, 2800, 10, 97, 0, "00000001"},
};

// Same height as the first block but 13200 wide, again mirrored by W and A in TitleBlockItems. The
// 3600 height is shared by all three blocks, since Y0 is computed once for them.
constexpr Shape kBlock2Shapes[] = {
    {true, 0, 0, 13200, 3600},        {false, 0, 1800, 4800, 1800},      {false, 0, 2400, 4800, 2400},
    {false, 0, 3000, 4800, 3000},     {false, 4800, 2400, 12000, 2400},  {false, 12000, 1200, 13200, 1200},
    {false, 12000, 2400, 13200, 2400}, {false, 1200, 1800, 1200, 3600},  {false, 2400, 1800, 2400, 3600},
    {false, 4800, 0, 4800, 3600},     {false, 12000, 0, 12000, 3600},
};
constexpr Label kBlock2Labels[] = {
    {150, 2000, 5, 96, 0, "DWN."},     {1350, 1950, 6, 97, 0, kName1},   {2550, 1950, 6, 97, 0, kDate},
    {150, 2600, 5, 96, 0, "CHKD."},    {1350, 2550, 6, 97, 0, kName2},   {2550, 2550, 6, 97, 0, kDate},
    {150, 3200, 5, 96, 0, "APPD"},     {1350, 3150, 6, 97, 0, kName3},   {2550, 3150, 6, 97, 0, kDate},
    {4900, 100, 5, 96, 0, "TITLE"},    {4900, 2500, 5, 96, 0, "DWG NO."}, {12100, 1300, 5, 96, 0, "SH NO."},
    {12100, 2500, 5, 96, 0, "PAGE"},   {5200, 800, 11, 97, 0, "受電室単線結線図"}, {5200, 2800, 10, 97, 0, "00000001"},
};

// Two rectangles side by side share the edge at x = 6000, and together they give the 14400 that W
// holds for this pattern.
constexpr Shape kBlock3Shapes[] = {
    {true, 0, 0, 6000, 3600},         {true, 6000, 0, 14400, 3600},      {false, 0, 1800, 6000, 1800},
    {false, 0, 2400, 6000, 2400},     {false, 6000, 2400, 14400, 2400},  {false, 13200, 1200, 14400, 1200},
    {false, 1200, 1800, 1200, 3600},  {false, 2400, 1800, 2400, 3600},   {false, 3600, 1800, 3600, 3600},
    {false, 13200, 0, 13200, 3600},
};
constexpr Label kBlock3Labels[] = {
    {350, 2000, 5, 96, 0, "DWN."},     {1550, 2000, 5, 96, 0, "CHKD."},   {2750, 2000, 5, 96, 0, "APPD"},
    {4450, 2000, 5, 96, 0, "DATE"},    {250, 2900, 6, 97, 0, kName1},     {1450, 2900, 6, 97, 0, kName2},
    {2650, 2900, 6, 97, 0, kName3},    {3950, 2900, 6, 97, 0, kDate},     {6100, 100, 5, 96, 0, "TITLE"},
    {6100, 2500, 5, 96, 0, "DWG NO."}, {13300, 2500, 5, 96, 0, "PAGE"},   {6400, 800, 11, 97, 0, "受電室単線結線図"},
    {6400, 2800, 10, 97, 0, "00000001"}, {250, 4400, 5, 96, 0, "作図"},  {1450, 4400, 5, 96, 0, "審査"},
    {2650, 4400, 5, 96, 0, "承認"},    {4450, 4400, 5, 96, 0, "日付"},
};

// The first entry is the outer frame: it starts 1200 from the left and top edges and ends 600 from
// the right and 1200 from the bottom edge. Lines ending at -600 therefore stretch with the paper,
// while the columns at positive x stay put.
constexpr Shape kForm1Shapes[] = {
    {true, 1200, 1200, -600, -1200},   {false, 1200, 2200, 18000, 2200},   {false, 19200, 2200, -600, 2200},
    {false, 1200, 4200, -600, 4200},   {false, 1200, -2200, -600, -2200},  {false, 9600, 3200, 18000, 3200},
    {false, 20400, 3200, -600, 3200},  {false, 9600, 1200, 9600, 4200},    {false, 12600, 1200, 12600, 4200},
    {false, 18000, 1200, 18000, 4200}, {false, 19200, 1200, 19200, 4200},  {false, 20400, 2200, 20400, 4200},
    {false, 6000, -2200, 6000, -1200}, {false, 10800, -2200, 10800, -1200}, {false, 15600, -2200, 15600, -1200},
};
// The labels with y = -2000 sit in the bottom band, which the shapes bound at -2200 and -1200, so
// they follow the lower edge on any paper height.
constexpr Label kForm1Labels[] = {
    {2700, 1500, 9, 97, 20, "会社工場名"},    {9800, 1500, 9, 97, 4, "契約電力"},
    {13000, 1500, 9, 97, 0, "6.6kV 150kW"},   {9800, 2500, 9, 97, -2, "関電営業所"},
    {13000, 2500, 9, 97, 5, "姫路"},          {9800, 3500, 9, 97, 14, "変電所"},
    {13000, 3500, 9, 97, 5, "城南"},          {18850, 1500, 9, 1097, 2, "受電方式"},
    {20050, 2500, 9, 1097, -1, "開放式"},     {19400, 1500, 9, 97, 0, "キュービクル式"},
    {20600, 2500, 9, 97, 5, "VCB"},           {20600, 3500, 9, 97, 5, "PF"},
    {1400, 3000, 9, 97, 0, "○○工業株式会社 ○○工場"}, {2200, -2000, 9, 97, 4, "管理技術者"},
    {6200, -2000, 9, 97, 0, "会員番号　0000"}, {11600, -2000, 9, 97, 4, "○○○○"},
    {2700, 5200, 9, 97, 0, "単線結線図"},     {19400, 700, 7, 97, 0, "作成 18年8月"},
};

constexpr Shape kForm2Shapes[] = {
    {true, 1200, 1200, -600, -1200},   {false, 1200, 3000, 15600, 3000},   {false, 1200, 4000, 15600, 4000},
    {false, 1200, 5000, -600, 5000},   {false, 4200, 1200, 4200, 5000},    {false, 15600, 1200, 15600, 5000},
    {false, 1200, -2200, -600, -2200}, {false, 6000, -2200, 6000, -1200},  {false, 10800, -2200, 10800, -1200},
    {false, 15600, -2200, 15600, -1200},
};
// One label holds a line break and is still a single text element, so it takes one text slot in
// the count made by MakeTitleBlock.
constexpr Label kForm2Labels[] = {
    {1600, 1800, 9, 97, 0, "事業場名"},        {1600, 3300, 9, 97, 8, "所在地"},
    {1600, 4300, 9, 97, 8, "電　話"},          {4400, 1800, 11, 97, 0, "○○工業株式会社"},
    {4400, 3300, 9, 97, 0, "神戸市兵庫区○○町12-3"}, {4400, 4300, 9, 97, 0, "000-000-0000"},
    {16200, 2000, 14, 97, 5, "付 近 見 取 図\r\n構  　内  　図"},
    {16000, 4100, 8, 97, -1, "（道順がわかるように記入のこと）"},
    {2000, 6000, 7, 97, 0, "付近見取図"},      {2000, 18000, 7, 97, 0, "平面図"},
    {16000, 18000, 7, 97, 0, "平面拡大図"},    {2200, -2000, 9, 97, 4, "管理技術者"},
    {6200, -2000, 9, 97, 0, "会員番号　0000"}, {11600, -2000, 9, 97, 4, "○○○○"},
    {20600, 700, 7, 97, 0, "作成 18年8月"},
};

// Takes the entry count from the array type, so a table can grow or shrink without a separate
// count to keep in step.
template <class T, size_t N>
constexpr size_t Len(const T (&)[N]) {
  return N;
}

// Saturates instead of wrapping: a coordinate beyond the 32-bit range stops at the limit rather
// than changing sign.
int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The virtual 600-dpi printer's factor, for a printer whose resolution is unknown.
constexpr double kVirtualPrinterFactor = plat::PrinterScaleOf(600);

}  // namespace

// Fills paper only on success; on false the caller's value is left as it was.
bool TitlePaperOf(int s, TitlePaper& paper) {
  if (!sheets::ValidSurface(s)) return false;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  int width = d.PageWidth, height = d.PageHeight;
  // A surface without a stored page size takes it from its paper code and orientation, and is
  // given up only if that yields nothing positive either.
  if (width <= 0 || height <= 0) plat::PageSizeFor(d.PaperCode, d.Orientation, width, height);
  if (width <= 0 || height <= 0) return false;
  // The ratio is a divisor below, so the lower bound also rules out a division by zero.
  const int R = std::clamp(d.PrintRatio, 10, 500);
  const double F = sheets::Surfaces.PrinterScale > 0 ? sheets::Surfaces.PrinterScale : kVirtualPrinterFactor;
  paper.R = R;
  // The ratio is applied first, in whole pixels, then the printer factor. A width of 5000 pixels
  // at ratio 50 counts as 10000, so halving the ratio doubles the paper in sheet units, and
  // lengths scaled by L grow by the same factor.
  paper.Xp = static_cast<int64_t>(static_cast<double>((int64_t{width} * 100 / R) * 10000) / F);
  paper.Yp = static_cast<int64_t>(static_cast<double>((int64_t{height} * 100 / R) * 10000) / F);
  return true;
}

std::vector<TitleItem> TitleBlockItems(int pattern, const TitlePaper& paper) {
  std::vector<TitleItem> out;
  // Clamped again because a caller may hand in a paper that TitlePaperOf did not fill.
  const int R = std::clamp(paper.R, 10, 500);
  const int64_t Xp = paper.Xp, Yp = paper.Yp;
  // Integer division that drops the fraction: 600 becomes 1200 at ratio 50 and 300 at ratio 200.
  auto L = [R](int64_t v) { return v * 100 / R; };  // a length at ratio 100
  // Text sizes grow as the ratio falls: code 6 gives 6 at ratio 100, 12 at ratio 50 and 3 at ratio
  // 200. With the ratio held to 500 the smallest result is 500 / 500 = 1, so the four codes in use
  // never reach size 0.
  const int sizes[12] = {0, 0, 0, 0, 0, 500 / R, 600 / R, 0, 0, 0, 1000 / R, 1100 / R};
  auto line = [&](bool rect, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    TitleItem t;
    t.kind = rect ? TitleItem::Rect : TitleItem::Line;
    t.x1 = Narrow(x1), t.y1 = Narrow(y1), t.x2 = Narrow(x2), t.y2 = Narrow(y2);
    out.push_back(t);
  };
  // The string must already be CP932; table labels are converted from UTF-8 at the call, while the
  // zone digits and letters are plain ASCII and need no conversion.
  auto text = [&](int64_t x, int64_t y, int size, int font, int pitch, bool atBlock, const std::string& cp932) {
    TitleItem t;
    t.kind = TitleItem::Text;
    t.x1 = Narrow(x), t.y1 = Narrow(y);
    t.size = size, t.font = font, t.pitch = pitch, t.atBlock = atBlock;
    t.text = cp932;
    out.push_back(t);
  };
  const Shape* shapes = nullptr;
  const Label* labels = nullptr;
  size_t nShapes = 0, nLabels = 0;
  // W is the block's width and A the same plus the 600 margin to the frame, for example 22800 and
  // 23400. The forms leave both at 0 because they are placed from the paper edges.
  int64_t A = 0, W = 0;
  switch (pattern) {
    case 11: case 12: shapes = kBlock1Shapes, nShapes = Len(kBlock1Shapes), labels = kBlock1Labels,
                      nLabels = Len(kBlock1Labels), A = 23400, W = 22800; break;
    case 21: case 22: shapes = kBlock2Shapes, nShapes = Len(kBlock2Shapes), labels = kBlock2Labels,
                      nLabels = Len(kBlock2Labels), A = 13800, W = 13200; break;
    case 31: case 32: shapes = kBlock3Shapes, nShapes = Len(kBlock3Shapes), labels = kBlock3Labels,
                      nLabels = Len(kBlock3Labels), A = 15000, W = 14400; break;
    case 91: shapes = kForm1Shapes, nShapes = Len(kForm1Shapes), labels = kForm1Labels,
             nLabels = Len(kForm1Labels); break;
    case 92: shapes = kForm2Shapes, nShapes = Len(kForm2Shapes), labels = kForm2Labels,
             nLabels = Len(kForm2Labels); break;
    // The empty list is the signal for an unknown pattern, and MakeTitleBlock returns false on it.
    default: return out;
  }
  if (pattern < 90) {
    // 4200 is the block height of 3600 plus the 600 margin, so the block's lower right corner
    // falls on the frame's. With Xp = 42000 at ratio 100 and the first block, X0 is 18600, and
    // 18600 + 22800 = 41400 is also the frame's right edge.
    const int64_t X0 = Xp - L(A), Y0 = Yp - L(4200);
    line(true, L(600), L(600), Xp - L(600), Yp - L(600));
    for (size_t i = 0; i < nShapes; ++i) {
      const Shape& s = shapes[i];
      line(s.rect, X0 + L(s.x1), Y0 + L(s.y1), X0 + L(s.x2), Y0 + L(s.y2));
    }
    for (size_t i = 0; i < nLabels; ++i) {
      const Label& t = labels[i];
      text(X0 + L(t.x), Y0 + L(t.y), sizes[t.size], t.font, 0, true, sjis::FromUtf8(t.text));
    }
    if (pattern % 10 == 1) {
      // Zone references: numbers along the top and bottom edges, letters
      // along the left and right ones, one every 4,200 at ratio 100.
      for (int i = 0; i <= 30; ++i) {
        // Zones start at the frame, 600 in, so the first tick is at 600 + 4200 = 4800 at ratio
        // 100, the next at 9000.
        const int64_t T = (int64_t{420000} * i + 480000) / R;
        // Leaves before the number is written, so a last zone that is cut short gets none. With Xp
        // = 42000 at ratio 100 the limit is 41400: the tick at 38400 is drawn, the one at 42600 is
        // not, and the numbers end at 9.
        if (T > Xp - L(600)) break;
        // Ticks point outwards from the frame, 300 long; Y0 + L(3600) is the frame's lower edge.
        line(false, T, Y0 + L(3600), T, Y0 + L(3900));
        line(false, T, L(300), T, L(600));
        const std::string n = std::to_string(i + 1);
        text(L(int64_t{4200} * i + 2600), Y0 + L(3700), sizes[5], 96, 0, true, n);
        text(L(int64_t{4200} * i + 2600), L(300), sizes[5], 96, 0, true, n);
      }
      // The bound of 25 keeps the letters within A to Z, however tall the paper is.
      for (int j = 0; j <= 25; ++j) {
        const int64_t Lj = (int64_t{420000} * j + 480000) / R;
        if (Lj > Yp - L(600)) break;
        // X0 + L(W) is the block's right side and thus the frame's right edge, which is why W has
        // to match the table.
        line(false, X0 + L(W), Lj, X0 + L(W + 300), Lj);
        line(false, L(300), Lj, L(600), Lj);
        const std::string letter(1, static_cast<char>('A' + j));
        text(X0 + L(W + 100), L(int64_t{4200} * j + 2600), sizes[5], 96, 0, true, letter);
        text(L(300), L(int64_t{4200} * j + 2600), sizes[5], 96, 0, true, letter);
      }
    }
  } else {
    // Zero counts as a distance from the near edge; only negative values are measured from the far
    // one. At ratio 100, -600 gives Xp - 600.
    auto X = [&](int v) { return v < 0 ? Xp - L(-v) : L(v); };
    auto Y = [&](int v) { return v < 0 ? Yp - L(-v) : L(v); };
    for (size_t i = 0; i < nShapes; ++i) {
      const Shape& s = shapes[i];
      line(s.rect, X(s.x1), Y(s.y1), X(s.x2), Y(s.y2));
    }
    for (size_t i = 0; i < nLabels; ++i) {
      const Label& t = labels[i];
      // Size, font and pitch go through as the table has them; only the position depends on the
      // ratio here.
      text(X(t.x), Y(t.y), t.size, t.font, t.pitch, false, sjis::FromUtf8(t.text));
    }
  }
  return out;
}

bool MakeTitleBlock(int pattern) {
  // A reference, so an out-of-range surface is corrected to 1 in the shared state too, even if the
  // call then fails.
  int& cs = sheets::CurrentSurface();
  if (cs < 1 || cs > 4) cs = 1;
  const int s = cs;
  freedata::Store& st = freedata::FreeDataStore;
  TitlePaper paper;
  if (!st.Allocated() || !TitlePaperOf(s, paper)) return false;
  const std::vector<TitleItem> items = TitleBlockItems(pattern, paper);
  if (items.empty()) return false;
  // All of it or nothing: the sheet must hold every element and text.
  const int texts = static_cast<int>(std::count_if(items.begin(), items.end(),
                                                   [](const TitleItem& t) { return t.kind == TitleItem::Text; }));
  int freeSlots = 0;
  // A slot is free on this surface when its use count is 0. The search stops as soon as enough are
  // found, so freeSlots is not the total.
  for (int t = 1; t <= std::min(freedata::TextTable.LastUsableSlot, freedata::LastTextSlot) && freeSlots < texts; ++t)
    if (freedata::TextTable.Used(t, s) == 0) ++freeSlots;
  // The count before the appends doubles as the index of the first new element, used for the layer
  // loop and the snapshot.
  const int first = st.ElementCount[static_cast<size_t>(s)];
  if (first + static_cast<int>(items.size()) > st.MaxFreeData || freeSlots < texts) {
    plat::MessageBox(QString::fromUtf8("図形の数が上限に達するため、タイトルを作成できません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return false;
  }
  sheets::Doc(s).Modified = true;
  // Has to be read before the appends, so that RefreshAddedCopies can tell where this command's
  // undo entries begin.
  const int top = undo::UndoStore.UndoTop;
  // Block texts are appended relative to this shared cursor, so it must be at the origin for their
  // coordinates to count as sheet positions.
  block::BlockCursor.Column = 0;
  block::BlockCursor.Row = 0;
  for (const TitleItem& t : items) {
    if (t.kind == TitleItem::Text) {
      // This append takes a 0 or 1 in place of the font code, 1 for font 97, and no pitch; the
      // block tables use fonts 96 and 97 only.
      if (t.atBlock) freegeom::AppendFreeTextAtBlock(t.x1, t.y1, t.size, t.font == 97 ? 1 : 0, 0, t.text);
      else freegeom::AppendFreeText(t.x1, t.y1, t.size, t.font, 0, t.pitch, t.text);
    } else {
      freegeom::AppendFreeShapeEx(t.kind == TitleItem::Rect ? 3 : 1, t.x1, t.y1, t.x2, t.y2, 0, 0, 0, 0, 0, 0, 0, 4, 1,
                                  0);
    }
  }
  // Read back from the store instead of being computed from the list, so the loop covers exactly
  // what was appended.
  const int last = st.ElementCount[static_cast<size_t>(s)];
  // Held to one byte's range before the cast, which would otherwise wrap 256 to 0.
  const int layer = std::clamp(app::App.TitleBlockLayer, 0, 255);
  for (int i = first; i < last; ++i) st.At(s, i).Layer = static_cast<uint8_t>(layer);
  RefreshAddedCopies(top);
  // With many elements selected the appends recorded nothing: one snapshot
  // of the new elements takes the whole block back.
  if (freeinput::Free.SelectedCount >= undo::UndoStore.SnapshotThreshold && undo::ReserveUndo(1))
    undo::PushSnapshot(undo::OpSnapAppended, s, undo::kSnapAll, first, nullptr);
  undo::EndUndoGroup();
  undo::EnableUndoUi();
  sheets::Doc(s).Modified = true;
  return true;
}

}  // namespace generators
