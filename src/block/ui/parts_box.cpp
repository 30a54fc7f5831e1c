/*
 * Draws and drives the parts box window: ten categories of ten pages with eighty cells, numbered
 * straight through so that a slot number tells its category, page and cell. The events of TForm2
 * change the shared PartsBox record, the functions here redraw the box's own canvas from it, and
 * paintEvent copies that canvas to the screen. A click goes through SlotAt, RemapPickedPart and
 * SlotMap to CurrentPart, which then waits for Block Mode or passes through PlacePartFreely into
 * the paste buffer. Part drawing depends on the program-wide current surface and transform, which
 * BoxDrawing saves and puts back.
 */
#include "block/ui/parts_box.h"
#include "model/undo_store.h"
#include "free/block_mode/placement.h"
#include "platform/ui/canvas_screen.h"

#include "parts/part_state.h"
#include "files/file_hooks.h"
#include "model/app_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "sheets/long_lived_windows.h"
#include "sheets/block_colour_commands.h"
#include "sheets/main_window_hooks.h"
#include "free/sheet/block_cell.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "free/block_mode/block_tools.h"
#include "free/block_mode/jis_conversion.h"
#include "block/part_bridge.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/free_edit_state.h"
#include "free/edit/paste_drop.h"
#include "free/edit/slots.h"
#include "model/element_constructors.h"
#include "free/input/free_input.h"
#include "free/transform/block_to_free.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "exchange/paste_buffer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace block {

namespace {

constexpr gdi::ColorRef kInfoBk = gdi::Rgb(255, 255, 225);  // tooltip background
constexpr gdi::ColorRef kGray = gdi::Rgb(128, 128, 128);
constexpr int kCanvasWidth = 196;  // the preview corner reaches x 196
// Five pixels less than the canvas: the right edge of the preview corner is drawn but lies outside
// the window.
constexpr int kClientWidth = 191;
constexpr int kClientHeight = 530;

gdi::Canvas* BoxCanvas() { return TargetCanvases.PartsBox; }

bool PageIsA6() { return PartsBox.PartsCategory == 1 && PartsBox.PartsPage == 6; }
bool PageIsD6() { return PartsBox.PartsCategory == 4 && PartsBox.PartsPage == 6; }

// The pen takes the fill colour as well, so that the rectangle has no visible outline. Every pen
// and brush setting is made anew, because the part drawing uses the same canvas and leaves its own
// settings there.
void Fill(int l, int t, int r, int b, gdi::ColorRef c) {
  gdi::Canvas* cv = BoxCanvas();
  if (!cv) return;
  cv->SetPenColor(c);
  cv->SetPenMode(gdi::PenMode::Copy);
  cv->SetPenStyle(gdi::PenStyle::Solid);
  cv->SetBrushColor(c);
  cv->SetBrushStyle(gdi::BrushStyle::Solid);
  cv->Rectangle(l, t, r, b);
}

// The solid white brush also wipes what the cell held before; RedrawPartsCell relies on this to
// remove the old symbol.
void FramedBox(int l, int t, int r, int b) {
  gdi::Canvas* cv = BoxCanvas();
  if (!cv) return;
  cv->SetPenColor(kGray);
  cv->SetPenMode(gdi::PenMode::Copy);
  cv->SetPenStyle(gdi::PenStyle::Solid);
  cv->SetBrushColor(0xFFFFFF);
  cv->SetBrushStyle(gdi::BrushStyle::Solid);
  cv->Rectangle(l, t, r, b);
}

void Refresh() {
  // Only asks for a repaint: the picture is already on the canvas, and several calls within one
  // event end in a single paintEvent.
  if (TForm2* f = PartsBoxForm()) f->update();
}

// The parts box draws through surface entry 0 (the page) or 5 (the
// preview corner), each with its own zoom and block size, and sets the one
// part transform for itself. Whoever called gets the surface and the
// transform back: a sheet drawn next must not inherit the page's centre 0
// (parts half a block off) and the box must not draw at a sheet's zoom.
class BoxDrawing {
 public:
  // The initialisers save surface and transform before the body changes the surface. Scopes may be
  // nested, as when FormPaint calls DrawPartsPageSymbols: the inner one puts back what the outer
  // one had set.
  explicit BoxDrawing(int surface) : surface_(sheets::CurrentSurface()), transform_(parts::Parts.PartTransform) {
    sheets::CurrentSurface() = surface;
  }
  ~BoxDrawing() {
    sheets::CurrentSurface() = surface_;
    parts::Parts.PartTransform = transform_;
  }
  // A copy would restore the saved values a second time, at a moment when they may be out of date.
  BoxDrawing(const BoxDrawing&) = delete;
  BoxDrawing& operator=(const BoxDrawing&) = delete;

 private:
  int surface_;
  parts::TransformRecord transform_;
};

// Transform of the parts box page: identity, centre 0, cell centre origin.
void PageTransform() {
  ResetCellTransform();
  SetTransformCenter(0);
  // Divisor and block size change together: 60 times 20 here and 30 times 40 in the preview corner
  // both give 1200.
  sheets::View(0).ZoomDivisor = 60;
  sheets::View(0).BlockPixels = 20;
}

// Transform of the preview corner: one block is 40 pixels.
void PreviewTransform(int ox, int oy) {
  // The surface is switched here but not put back, so a caller has to hold a BoxDrawing scope, as
  // DrawPartPreview, ShowSelectedPart and FormMouseMove do.
  sheets::CurrentSurface() = 5;
  sheets::View(5).ZoomDivisor = 30;
  sheets::View(5).BlockPixels = 40;
  ResetCellTransform();
  SetTransformOrigin(ox, oy);
  SetTransformCenter(60);
}

// Hides the part detail panel of sheet window 1, or of all four: it
// describes the part placed before the new pick.
void HideDetailPanels(bool allWindows) {
  for (int k = 1; k <= (allWindows ? 4 : 1); ++k)
    if (sheets::TActForm* w = sheets::SheetWindow(k))
      if (w->Panel11) w->Panel11->hide();
}

// Runs an action when the mouse enters or moves over a widget.
class OnHover : public QObject {
 public:
  // The widget becomes the parent and deletes the filter with itself, which is why callers keep no
  // pointer to it. Without mouse tracking Qt would send moves only while a button is held.
  OnHover(QWidget* w, std::function<void(QWidget*)> action) : QObject(w), action_(std::move(action)) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
      if (auto* w = qobject_cast<QWidget*>(o)) action_(w);
    // The event is never consumed, so the widget goes on handling it as usual.
    return false;
  }

 private:
  std::function<void(QWidget*)> action_;
};

}  // namespace

// Gives null while the window is not there; callers test the result, since the drawing functions
// can run without a form.
TForm2* PartsBoxForm() { return qobject_cast<TForm2*>(sheets::Windows.Form2); }

// Turns a point of the window into a slot number, or 0 beside the cells. Cells stand 22 pixels
// apart. On page 2 of category 1 a point 50 right and 25 below the origin has column 2 and row 1,
// so the slot is 2 + 8 + 1 + 80 = 91. The two pixels between cells count to the cell on their left
// or above.
int SlotAt(int x, int y) {
  const PartsBoxState& b = PartsBox;
  if (x < b.PageOriginX || y < b.PageOriginY) return 0;
  const int column = (x - b.PageOriginX) / 22, row = (y - b.PageOriginY) / 22;
  // Clicks right of the eighth column or below the tenth row hit no cell.
  if (column > 7 || row > 9) return 0;
  return column + row * 8 + 1 + (b.PartsPage - 1) * 80 + (b.PartsCategory - 1) * 800;
}

// Folds several cells onto the one that stands for their part, so that a click on any of them
// picks the same part. n - 8 is the cell above, n + 1 the cell to the right: 89, in the second row
// of page A-2, becomes 81, and 362 becomes 353. The first match wins and the result is not folded
// again; other numbers come back unchanged.
int RemapPickedPart(int n) {
  auto in = [n](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), n) != l.end(); };
  auto range = [n](int a, int b) { return n >= a && n <= b; };
  if (in({13, 15, 19, 21, 23})) return n + 1;
  if (range(89, 96) || range(105, 112) || range(121, 128) || range(137, 143) || range(2729, 2731)) return n - 8;
  if (in({354, 355, 361, 362, 363})) return 353;
  if (in({357, 358, 364, 365, 366})) return 356;
  if (in({360, 367, 368})) return 359;
  if (in({482, 483, 489, 490, 491})) return 481;
  if (in({485, 486, 492, 493, 494})) return 484;
  if (in({488, 495, 496})) return 487;
  if (in({498, 499, 505, 506, 507})) return 497;
  if (in({501, 502, 508, 509, 510})) return 500;
  if (in({504, 511, 512})) return 503;
  if (in({516, 520, 530})) return n - 1;
  if (in({2609, 2610})) return n - 8;
  if (in({2604, 2611, 2612})) return 2603;
  if (in({2606, 2613, 2614})) return 2605;
  if (in({2732, 2740})) return 2724;
  if (in({2726, 2733, 2734, 2741, 2742})) return 2725;
  if (in({2728, 2735, 2736, 2743, 2744})) return 2727;
  if (in({2746, 2753, 2754, 2761, 2762, 2769, 2770})) return 2745;
  if (in({2748, 2755, 2756, 2763, 2764, 2771, 2772})) return 2747;
  if (in({2750, 2757, 2758, 2765, 2766, 2773, 2774, 2781, 2782})) return 2749;
  if (in({2752, 2759, 2760, 2767, 2768, 2775, 2776, 2783, 2784})) return 2751;
  if (in({2778, 2785, 2786, 2793, 2794})) return 2777;
  if (in({2780, 2787, 2788, 2795, 2796})) return 2779;
  if (in({2790, 2797, 2798})) return 2789;
  if (in({2802, 2809, 2810})) return 2801;
  if (in({2804, 2811, 2812})) return 2803;
  if (in({2807, 2808, 2814, 2815, 2816, 2822, 2823, 2824})) return 2806;
  if (in({2826, 2827, 2828, 2833, 2834, 2835, 2836, 2841, 2842, 2843, 2844, 2849, 2850, 2851, 2852})) return 2825;
  if (in({2830, 2831, 2832, 2837, 2838, 2839, 2840, 2845, 2846, 2847, 2848, 2853, 2854, 2855, 2856})) return 2829;
  if (in({2882, 2884, 2886, 2890, 2892})) return n - 1;
  if (n == 3025) return 3033;
  return n;
}

// Tells which parts go to free placement without Shift or the lock. Both ends of a range belong to
// it: 616 is in, 617 is not, 618 is in again. FormMouseDown asks with the part number after
// SlotMap, not with the cell clicked, so a part moved to another cell keeps this behaviour.
bool AlwaysPlacedFreely(int p) {
  struct R {
    int a, b;
  };
  static constexpr R kRanges[] = {{582, 584},   {604, 608},   {610, 616},   {618, 623},   {624, 624},   {632, 632},
                                  {640, 640},   {1038, 1040}, {1161, 1162}, {1169, 1171}, {1481, 1520}, {1601, 2400},
                                  {2993, 3040}, {3201, 3280}, {3345, 3350}, {3361, 3440}, {3447, 3448}, {3455, 3456},
                                  {3463, 3464}, {3471, 3472}, {3479, 3480}, {3487, 3488}, {3511, 3512}, {3519, 3520},
                                  {3657, 3840}, {3881, 3920}, {4801, 4960}, {5601, 6400}};
  for (const R& r : kRanges)
    if (p >= r.a && p <= r.b) return true;
  return false;
}

// Accepts multiples of 4 from 8 to 400 and gives 0 for everything else: "44" gives 44, while "42",
// "4" and "404" give 0. Text that is no number, or one too large for an int, fails in toInt and
// gives 0 too.
int ValidPinCount(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v > 400 || v < 8 || v % 4 != 0) return 0;
  return v;
}

// ------------------------------------------------------------------ pages

void SetPartsCategoryButton(int category) {
  // The button arrays are indexed from 1, like the categories and pages. setChecked does not emit
  // clicked, so marking a button here does not call SelectPartsCategory again.
  if (TForm2* f = PartsBoxForm())
    for (int i = 1; i <= 10; ++i)
      if (QToolButton* b = f->CategoryButton[static_cast<size_t>(i)]) b->setChecked(i == category);
}

namespace {
// Hints of the page buttons for the shown category.
void SetPageButtonHints() {
  TForm2* f = PartsBoxForm();
  if (!f) return;
  static const char* kA[10] = {"開閉器類", "変圧器", "機器・他", "VT・CT類", "計器・保護継電器", "PAS", "", "", "", ""};
  static const char* kD[10] = {"R・C・L\r\nC-5も参照せよ", "アナログ", "デジタル", "", "IC 4P～42P、マイコン", "マイコン", "", "", "真空管", ""};
  for (int i = 1; i <= 10; ++i) {
    // The tables start at 0, the buttons at 1. Categories other than 1 and 4 get an empty text,
    // which also removes the hints left by the category shown before.
    const char* hint = PartsBox.PartsCategory == 1 ? kA[i - 1] : PartsBox.PartsCategory == 4 ? kD[i - 1] : "";
    if (QToolButton* b = f->PageButton[static_cast<size_t>(i)]) b->setToolTip(QString::fromUtf8(hint));
  }
}
}  // namespace

void SetPartsPageButton(int page) {
  if (TForm2* f = PartsBoxForm())
    for (int i = 1; i <= 10; ++i)
      if (QToolButton* b = f->PageButton[static_cast<size_t>(i)]) b->setChecked(i == page);
}

void FramePartsCell(int category, int page, int slot, int mode) {
  // Slots 401 to 480 are page A-6, which shows one large figure and has no cells to frame.
  if (slot >= 401 && slot <= 480) return;
  const int first = (category - 1) * 800 + (page - 1) * 80 + 1;
  // A slot on another page is ignored, so callers can pass the remembered slot without asking
  // whether its page is shown.
  if (slot < first || slot > first + 79) return;
  gdi::Canvas* c = BoxCanvas();
  if (!c) return;
  const int k = slot - first, col = k % 8, row = k / 8;
  const int x = PartsBox.PageOriginX + 22 * col, y = PartsBox.PageOriginY + 22 * row;
  // Mode 0 takes a coloured frame away by drawing the resting frame over it: grey when frames are
  // on, otherwise white like the page. Mode 1 is the red frame of the picked cell, mode 2 the blue
  // one of the first cell in a rearrangement.
  gdi::ColorRef pen = app::Live.PartsBoxFrames ? kGray : 0xFFFFFF;
  if (mode == 1) pen = gdi::Rgb(255, 0, 0);
  else if (mode == 2) pen = gdi::Rgb(0, 0, 255);
  c->SetPenColor(pen);
  c->SetPenMode(gdi::PenMode::Copy);
  c->SetPenStyle(gdi::PenStyle::Solid);
  // With a clear brush only the outline is painted and the symbol inside the cell stays.
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->Rectangle(x, y, x + 20, y + 20);
  Refresh();
}

void DrawPartsPageSymbols() {
  PartsBoxState& b = PartsBox;
  // The sheet in use has to be noted before the scope below sets the current surface to 0.
  if (sheets::ValidSurface(sheets::CurrentSurface())) b.LastSheetSurface = sheets::CurrentSurface();
  const BoxDrawing scope(0);
  TForm2* f = PartsBoxForm();
  if (PageIsA6()) {
    if (f) {
      f->Panel6->hide();
      f->Panel10->show();
    }
    SetTransformOrigin(40, 310);
    ComputePasPartNumber();
    if (f) f->ShowStatus({});
    // Page A-6 shows a single figure, the part that follows from the options in Panel10. The panel
    // ends at y 288, so the white strip from 290 down lies clear of it.
    Fill(0, 290, 190, 420, 0xFFFFFF);
    DrawPartOn(b.PasPartNumber, 0);
    Fill(135, 49, 196, 110, 0xFFFFFF);
    Refresh();
    return;
  }
  if (f) f->Panel10->hide();
  PageTransform();
  CopyBlockLineColors();
  for (int k = 1; k <= 80; ++k) {
    // s counts within the category, so the page is subtracted again for the row. On page 3 with k
    // = 10, s is 170: column 169 % 8 = 1, row (169 - 160) / 8 = 1. The column needs no such step,
    // as 80 is a multiple of 8.
    const int s = (b.PartsPage - 1) * 80 + k;
    const int column = (s - 1) % 8, row = ((s - 1) - (b.PartsPage - 1) * 80) / 8;
    // Plus 10 moves from the corner to the middle of the 20-pixel cell, where the page transform
    // has the part's centre.
    SetTransformOrigin(b.PageOriginX + 22 * column + 10, b.PageOriginY + 22 * row + 10);
    // PartOfSlot is asked with the number over all categories; a slot that gives 0 stays blank.
    const int part = PartOfSlot((b.PartsCategory - 1) * 800 + s);
    if (part) DrawPartOn(part, 0);
  }
  if (f) f->Panel6->setVisible(PageIsD6());
  Refresh();
}

void DrawPartsPage() {
  const PartsBoxState& b = PartsBox;
  // The whole area is painted over before any symbol. With frames on, each cell then gets its own
  // white box; with frames off, or on page A-6, one white sheet lies under the page.
  Fill(b.PageOriginX, b.PageOriginY, b.PageOriginX + 196, b.PageOriginY + 240, kInfoBk);
  if (!PageIsA6() && app::Live.PartsBoxFrames) {
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 8; ++c) {
        const int x = b.PageOriginX + 22 * c, y = b.PageOriginY + 22 * r;
        FramedBox(x, y, x + 20, y + 20);
      }
  } else {
    FramedBox(b.PageOriginX - 5, b.PageOriginY - 5, b.PageOriginX + 196, b.PageOriginY + 240);
  }
  DrawPartsPageSymbols();
  ClearUnknownPart();
}

void RedrawPartsCell(int category, int page, int slot) {
  const int first = (category - 1) * 800 + (page - 1) * 80 + 1;
  // Only a cell of the shown page is drawn. When a rearrangement swaps cells of two pages, the
  // cell on the other page is skipped here and appears changed once that page is drawn.
  if (slot < first || slot > first + 79) return;
  const int k = slot - first;
  const int x = PartsBox.PageOriginX + 22 * (k % 8), y = PartsBox.PageOriginY + 22 * (k / 8);
  // Wiping the cell comes before the symbol, as the white fill would cover it.
  FramedBox(x, y, x + 20, y + 20);
  const BoxDrawing scope(0);
  PageTransform();
  CopyBlockLineColors();
  SetTransformOrigin(x + 10, y + 10);
  const int part = PartOfSlot(slot);
  if (part) DrawPartOn(part, 0);
  Refresh();
}

// Redraws the canvas, not the screen. It runs when the window is shown and after changes that
// touch the page as a whole, such as switching the frames or filling a cell of the user's parts
// box.
void TForm2::FormPaint() {
  const BoxDrawing scope(0);
  PageTransform();
  DrawPartsPage();
  // Category 9 remembers its framed cell in a field of its own: its cells hold copies of parts
  // from elsewhere, so the framed cell and the part's own cell are different numbers.
  if (PartsBox.PartsCategory == 9) FramePartsCell(9, PartsBox.PartsPage, PartsBox.FramedMyPartsSlot, 1);
  else FramePartsCell(PartsBox.PartsCategory, PartsBox.PartsPage, PartsBox.FramedSlot, 1);
  for (int i = 0; i < 4; ++i) FramedBox(2 + 32 * i, 1, 33 + 32 * i, 32);
  update();
}

namespace {
void FrameAfterSelect() {
  // Drawing the page wipes the frames, so they are put back here. The blue frame of a
  // rearrangement in progress comes last and stays visible when both marks fall on one cell.
  const PartsBoxState& b = PartsBox;
  if (b.PartsCategory == 9) FramePartsCell(9, b.PartsPage, b.FramedMyPartsSlot, 1);
  else FramePartsCell(b.PartsCategory, b.PartsPage, b.FramedSlot, 1);
  if (b.RearrangeState == 2) FramePartsCell(b.PartsCategory, b.PartsPage, b.RearrangeFirst, 2);
}

void DrawPageSaved() {
  const BoxDrawing scope(0);
  DrawPartsPage();
  FrameAfterSelect();
}
}  // namespace

void SelectPartsCategory(int category) {
  if (category < 1 || category > 10) return;
  if (sheets::ValidSurface(sheets::CurrentSurface()))
    freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
  LeaveFreeMode();
  // The category is stored before the hints and the page are refreshed, because both read it from
  // PartsBox. The page number stays as it was: from A-3 the button B leads to B-3.
  PartsBox.PartsCategory = category;
  SetPartsCategoryButton(category);
  SetPageButtonHints();
  DrawPageSaved();
}

void SelectPartsPage(int page) {
  if (page < 1 || page > 10) return;
  // Unlike a change of category, a change of page touches Free Mode only when it is on.
  if (freeinput::FreeModeFlag) {
    if (sheets::ValidSurface(sheets::CurrentSurface()))
      freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
    LeaveFreeMode();
  }
  PartsBox.PartsPage = page;
  SetPartsPageButton(page);
  DrawPageSaved();
}

void DrawPartPreview() {
  const BoxDrawing scope(5);
  Fill(130, 0, 196, 50, 0xFFFFFF);
  PreviewTransform(140, 5);
  if (gdi::Canvas* c = BoxCanvas()) {
    // A part can be larger than one block; the clip keeps it inside the corner. It has to be
    // cleared afterwards, or later drawing on this canvas would be cut to the same rectangle.
    c->SetClipRect({130, 0, 196, 50});
    CopyBlockLineColors();
    DrawPartOn(PartsBox.CurrentPart, 5);
    c->ClearClip();
  }
  PartsBox.PreviewStale = false;
  Refresh();
}

void ShowSelectedPart() {
  PartsBoxState& b = PartsBox;
  HideDetailPanels(false);
  // The running operation is cancelled before the scope below sets the surface to 5, as it belongs
  // to the sheet that is current now.
  if (sheets::ValidSurface(sheets::CurrentSurface()))
    freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
  LeaveFreeMode();
  const BoxDrawing scope(5);
  b.FramedSlot = b.CurrentPart;
  // The range test guards the index into SlotMap. ShowPartPage redraws the page, and on page A-6
  // that also wipes the rectangle filled just below, so the part is drawn after the page has
  // turned.
  if (b.CurrentPart >= 1 && b.CurrentPart <= kLastSlot) ShowPartPage(b.SlotMap[static_cast<size_t>(b.CurrentPart)]);
  b.PreviewStale = true;
  Fill(135, 49, 196, 110, 0xFFFFFF);
  PreviewTransform(140, 60);
  CopyBlockLineColors();
  DrawPartOn(b.CurrentPart, 5);
  if (TForm2* f = PartsBoxForm()) f->ShowStatus(LastPartName());
  b.LastHoverSlot = b.HoverSlot;
  Refresh();
}

// Turns the options of page A-6 into a part number. With relay 0 the four LA and VT combinations
// have three numbers each, from 401 or 413 by the ZCT side, and ZPD does not count. With relay 1
// the eight ZPD, LA and VT combinations start at 425 or 449. Side 1, relay 1 and LA alone give k =
// 5 and 425 + 15 = 440; symbol style 2 makes it 441, and the compact form 8041.
void ComputePasPartNumber() {
  PartsBoxState& b = PartsBox;
  const bool side1 = b.PasZctSide == 1;
  int base;
  if (b.PasRelay == 0) {
    const int k = (b.PasWithLa && b.PasWithVt) ? 0 : b.PasWithVt ? 1 : b.PasWithLa ? 2 : 3;
    base = (side1 ? 401 : 413) + 3 * k;
  } else {
    // ZPD, LA, VT in the order of the table.
    static constexpr int kOrder[8][3] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0},
                                         {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    int k = 0;
    // The table lists all eight combinations of three yes-or-no values, so the search ends on a
    // match. Its order fixes the part numbers and must not be changed.
    for (; k < 8; ++k)
      if (kOrder[k][0] == b.PasWithZpd && kOrder[k][1] == b.PasWithLa && kOrder[k][2] == b.PasWithVt) break;
    base = (side1 ? 425 : 449) + 3 * k;
  }
  b.PasPartNumber = base + b.PasSymbolStyle - 1;
  if (b.PasCompact && b.PasPartNumber < 1000) b.PasPartNumber += 7600;
}

QString LineColorCommandCaption(bool mainLine) {
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  // The sub line colour is held negated in the document and is turned back before it is compared
  // with pens and names.
  const int32_t color = mainLine ? d.MainLineColor : -d.SubLineColor;
  QString name;
  const std::array<int, 8>& pens = mainLine ? app::Environment.BMPEN : app::Environment.BSPEN;
  // The first pen of that colour gives the name. A basic colour found below replaces it, so colour
  // 255 reads 赤 even when a pen has it too. A colour that matches neither leaves the brackets
  // empty.
  for (int k = 0; k < 8; ++k)
    if (pens[static_cast<size_t>(k)] == color) {
      name = QStringLiteral("PEN%1").arg(k + 1);
      break;
    }
  struct Named {
    int32_t c;
    const char* n;
  };
  static const Named kNames[] = {{0, "黒"},          {128, "茶色"},      {255, "赤"},         {32768, "緑"},
                                 {32896, "オリーブ"}, {65280, "黄緑"},    {65535, "黄"},       {8388608, "紺"},
                                 {8388736, "紫"},    {8421440, "青緑"},  {8421504, "灰色"},   {12632256, "銀色"},
                                 {16711680, "青"},   {16711935, "赤紫"}, {16776960, "水色"},  {16777215, "白"}};
  for (const Named& n : kNames)
    if (n.c == color) name = QString::fromUtf8(n.n);
  const int width = mainLine ? app::Live.MainLineWidth : app::Live.SubLineWidth;
  return (mainLine ? QStringLiteral("部品の主線の色 [現在の色：") : QStringLiteral("部品の副線の色 [現在の色：")) + name +
         QStringLiteral("] と線幅 [") + QString::number(width) + QStringLiteral("] の変更");
}

// ------------------------------------------------------------ free placement

void PlacePartFreely(bool fromPageClick, int x, int y) {
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  if (fromPageClick) {
    SetFreePlacement(true);
    // The drop selects what it put down and groups it into one object.
    freeedit::Edit.PartsBoxDrop = 1;
  }
  BlockMode.FreePartConversion = true;
  BlockMode.FreePartPaste = true;
  const int n = st.ElementCount[static_cast<size_t>(s)];
  // The part is exploded past the count, where undone elements wait for a
  // redo: they are kept aside meanwhile.
  const undo::RowsForRedo kept(s);
  // The spare cell outside the usable area carries the part.
  BlockCell& spare = BlockGrid().Cell(s, 0, LastBlockColumn, LastBlockRow);
  const BlockCell keep = spare;
  // The cell keeps the part in 16 bits, so the value is limited instead of being cut off.
  spare.Part = static_cast<uint16_t>(std::clamp(PartsBox.CurrentPart, 0, 0xFFFF));
  spare.OrientationCode = static_cast<uint8_t>(PartsBox.PlacementOrientation);
  spare.OffsetCode = 0;
  BlockModeState& b = BlockMode;
  // The whole record is copied, but only the four region fields are put back, so the flags set
  // above and whatever else changed meanwhile stay.
  const BlockModeState savedRegion = b;
  b.RegionLeft = b.RegionRight = LastBlockColumn;
  b.RegionTop = b.RegionBottom = LastBlockRow;
  // Exploded for free placement, the part's horizontal and vertical lines
  // stay free lines (kind 2), as the placed figure may be turned.
  const bool keptLineKind = freedata::Constructors.KeepLineKind;
  // The flag is shared by all element constructors, so its former value is put back directly after
  // the conversion.
  freedata::Constructors.KeepLineKind = parts::Parts.FreePlacement;
  const bool converted = freetransform::BlockToFree(s).complete;
  freedata::Constructors.KeepLineKind = keptLineKind;
  // The spare cell gets its content back before any return below, so the part does not stay in the
  // block grid.
  spare = keep;
  b.RegionLeft = savedRegion.RegionLeft;
  b.RegionTop = savedRegion.RegionTop;
  b.RegionRight = savedRegion.RegionRight;
  b.RegionBottom = savedRegion.RegionBottom;
  // Only a page cell can be clicked again after the drop.
  PartsBox.RepickStored = false;
  PartsBox.RepickX = x;
  PartsBox.RepickY = y;
  // A part the sheet has no room for is not placed (the conversion said
  // so), and a slot without a drawing gives nothing to place: the paste
  // buffer keeps what the user put there, and the placement is over.
  const int count = st.ElementCount[static_cast<size_t>(s)];
  if (!converted || count <= n) {
    BlockMode.FreePartPaste = false;
    freeedit::EndFreePlacement();
    return;
  }
  // The exploded part goes into the internal paste buffer (slot 6), not
  // onto the system clipboard.
  int k = 1;
  // ElementCount is the first free row, so the part lies in rows n to count - 1. With n = 10 and
  // count = 14, rows 10 to 13 go to places 1 to 4 of the paste slot; its ElementCount becomes 5
  // and PasteCount 4. Elements past MaxFreeData are not copied.
  for (int e = n; e < count && k <= st.MaxFreeData; ++e, ++k) {
    freedata::FreeDataElement el = st.At(s, e);
    el.State = 1;
    st.At(freedata::kPasteSlot, k) = el;
  }
  st.ElementCount[freedata::kPasteSlot] = k;
  freeedit::Edit.PasteCount = k - 1;
  freeedit::PasteBufferTakenFrom(0);  // a part is its cells' size in every window
  freeedit::Edit.FreePlacement = 1;  // caught at the spare cell it was exploded in
  exchange::BeginPasteBuffer();
  // The pick left Free Mode: the sheet window the pointer moves into next
  // switches it on, so that the part follows the mouse there and the click
  // drops it as elements instead of placing it into a block cell.
  freeinput::Free.PartPlacementPending = true;
  PartsBox.RepickStored = fromPageClick;
  // The exploded rows are emptied and the count goes back to n, so that the sheet does not keep a
  // second copy of what the mouse now carries.
  for (int e = n; e <= count && e <= st.MaxFreeData; ++e) st.At(s, e) = freedata::FreeDataElement{};
  st.ElementCount[static_cast<size_t>(s)] = n;
}

void RepeatFreePartPick() {
  PartsBoxState& b = PartsBox;
  TForm2* f = PartsBoxForm();
  if (!b.RepickStored || !f) return;
  // Cleared before the click is repeated, because FormMouseDown can reach PlacePartFreely, which
  // stores it again for the next copy; clearing it afterwards would end the series after one
  // repeat. The position is repeated, not the part number, so the cell at that point of the shown
  // page counts.
  b.RepickStored = false;
  f->FormMouseDown(Qt::LeftButton, b.RepickShift ? Qt::ShiftModifier : Qt::NoModifier, b.RepickX, b.RepickY);
}

// ------------------------------------------------------------------ window

TForm2::TForm2() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("PARTS BOX"));
  setFixedSize(kClientWidth, kClientHeight);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The canvas comes before the controls and is published in the canvas table, since the drawing
  // functions reach it only through there. UpdatePasPanel sets the states of widgets and so has to
  // wait until BuildControls has made them.
  canvas_ = std::make_unique<gdi::ImageCanvas>(kCanvasWidth, kClientHeight, kInfoBk);
  plat::ui::FollowCanvas(this, [this] { return canvas_.get(); });
  TargetCanvases.PartsBox = canvas_.get();
  BuildControls();
  BuildMenus();
  ComputePasPartNumber();
  UpdatePasPanel();
  Panel4->hide();
  Panel5->hide();
  Panel6->hide();
  Panel10->hide();
}

TForm2::~TForm2() {
  // The table entry is cleared only while it still points to this window's canvas, so that an
  // entry set by another window survives.
  if (TargetCanvases.PartsBox == canvas_.get()) TargetCanvases.PartsBox = nullptr;
}

void TForm2::ShowStatus(const std::string& cp932) { StatusBar1->setText(sjis::ToUnicode(cp932)); }

void TForm2::BuildControls() {
  auto button = [&](const QString& text, const QString& hint, int x, int y, int w, bool checkable = true) {
    auto* b = new QToolButton(this);
    b->setText(text);
    // A hint is "short|long": the part before the bar becomes the tooltip, the rest the status
    // tip. Without a bar the whole text is the tooltip and the status tip is empty.
    b->setToolTip(hint.section('|', 0, 0));
    b->setStatusTip(hint.section('|', 1));
    b->setCheckable(checkable);
    b->setAutoRaise(false);
    b->setGeometry(x, y, w, 20);
    // The buttons take no focus, so the keys for orientation and Shift keep going to the window
    // after a click.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  static const char* kCategoryHints[] = {"強電（１）", "強電（2）", "屋内配線のパーツはフリーモード\rでグループ化されたオブジェクトに\rなるので自由な配置になります",
                                         "エレクトロニクス", "情報・ＯＡ・地図・枠・表", "油圧・配管・計装", "建築・設備",
                                         "いろいろな記号",
                                         "マイパーツボックス|CTRLキー+クリックで選択している部品を複写して自分が必要な部品を集めることができます。",
                                         "カスタム部品"};
  static const char* kCategoryCaptions[] = {"A", "B", "C", "D", "E", "F", "G", "H", "MY", "CU"};
  // Five buttons to a row, 26 pixels apart: button 7 is the second of the second row, at x 28 and
  // y 58.
  for (int i = 1; i <= 10; ++i) {
    QToolButton* b = button(QString::fromUtf8(kCategoryCaptions[i - 1]), QString::fromUtf8(kCategoryHints[i - 1]),
                            2 + 26 * ((i - 1) % 5), 36 + 22 * ((i - 1) / 5), 25);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(i));
    CategoryButton[static_cast<size_t>(i)] = b;
    connect(b, &QToolButton::clicked, this, [i] { SelectPartsCategory(i); });
  }
  for (int i = 1; i <= 10; ++i) {
    QToolButton* b = button(QString::number(i), {}, 2 + 26 * ((i - 1) % 5), 82 + 22 * ((i - 1) / 5), 25);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(10 + i));
    PageButton[static_cast<size_t>(i)] = b;
    connect(b, &QToolButton::clicked, this, [i] { SelectPartsPage(i); });
  }
  // Page A-6 is placed freely with Shift: its button shows the note meanwhile.
  new OnHover(PageButton[6], [this](QWidget*) {
    // Panel5 is made further down in this method, hence the test before its use.
    if (PartsBox.PartsCategory == 1 && Panel5)
      Panel5->setVisible((QApplication::keyboardModifiers() & Qt::ShiftModifier) || PartsBox.FreePlacementLock);
  });
  CategoryButton[1]->setChecked(true);
  PageButton[1]->setChecked(true);

  const int y0 = 396;
  RotButton = button("K", QStringLiteral("回転(K)"), 2, y0, 29);
  MirrorButton = button("M", QStringLiteral("鏡転(M)|垂直線に対する鏡像です。対象部品の上にカーソルを置いて、Ｍキーを押してもOK。"), 33, y0, 29);
  LShiftButton = button("L", QStringLiteral("左SHIFT(L)|部品を４分の１ブロック左にシフトします。"), 64, y0, 29);
  RShiftButton = button("R", QStringLiteral("右SHIFT(R)|部品を４分の１ブロック右にシフトします。"), 95, y0, 29);
  UShiftButton = button("U", QStringLiteral("上SHIFT(U)|部品を４分の１ブロック上にシフトします。"), 126, y0, 29);
  DShiftButton = button("D", QStringLiteral("下SHIFT(D)|部品を４分の１ブロック下にシフトします。"), 157, y0, 29);
  // The order matters: the position plus 1 is the tool number given to SelectCellTool, so K is 1
  // and D is 6.
  QToolButton* cells[6] = {RotButton, MirrorButton, LShiftButton, RShiftButton, UShiftButton, DShiftButton};
  for (int i = 0; i < 6; ++i) connect(cells[i], &QToolButton::clicked, this, [i] { SelectCellTool(i + 1); });

  BlockCopyButton = button(QStringLiteral("複写"), QStringLiteral("ブロック複写|複写する左上隅と右下隅を指定して下さい。"), 2, y0 + 22, 36);
  BlockTransButton = button(QStringLiteral("移動"), QStringLiteral("ブロック移動|移動する左上隅と右下隅を指定して下さい。"), 39, y0 + 22, 36);
  BlockEraseButton = button(QStringLiteral("削除"), QStringLiteral("ブロック削除|削除する左上隅と右下隅を指定して下さい。"), 76, y0 + 22, 36);
  BlockColorButton = button(QStringLiteral("色"), QStringLiteral("ブロック範囲の部品だけ色を変える\r\n右クリックで色の設定"), 113, y0 + 22, 36);
  BlockWidthButton = button(QStringLiteral("幅"), QStringLiteral("ブロック範囲の部品だけ線幅を変える\r\n右クリックで線幅の設定"), 150, y0 + 22, 36);
  connect(BlockCopyButton, &QToolButton::clicked, this, [] { StartBlockCopy(); });
  connect(BlockTransButton, &QToolButton::clicked, this, [] { StartBlockMove(); });
  connect(BlockEraseButton, &QToolButton::clicked, this, [] { StartBlockErase(); });
  connect(BlockColorButton, &QToolButton::clicked, this, [] { StartBlockColor(); });
  connect(BlockWidthButton, &QToolButton::clicked, this, [] { StartBlockWidth(); });
  // With this policy a right click arrives as a signal. The menus are built after the controls,
  // but the handlers read the menu pointers only when clicked.
  for (QToolButton* b : {BlockColorButton, BlockWidthButton}) b->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(BlockColorButton, &QToolButton::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu2->popup(BlockColorButton->mapToGlobal(p)); });
  connect(BlockWidthButton, &QToolButton::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu3->popup(BlockWidthButton->mapToGlobal(p)); });

  static const char* kRowColumn[4][2] = {{"行+", "一行挿入|1Block分の行を挿入します"},
                                        {"行-", "一行削除|1Block分の行を削除 します"},
                                        {"列+", "一列挿入|1Block分の列を挿入します"},
                                        {"列-", "一列削除|1Block分の列を削除 します"}};
  for (int i = 1; i <= 4; ++i) {
    QToolButton* b = button(QString::fromUtf8(kRowColumn[i - 1][0]), QString::fromUtf8(kRowColumn[i - 1][1]),
                            2 + 32 * (i - 1), y0 + 44, 31);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(20 + i));
    RowColumnButton[static_cast<size_t>(i)] = b;
  }
  connect(RowColumnButton[1], &QToolButton::clicked, this, [] { StartRowInsert(); });
  connect(RowColumnButton[2], &QToolButton::clicked, this, [] { StartRowDelete(); });
  connect(RowColumnButton[3], &QToolButton::clicked, this, [] { StartColumnInsert(); });
  connect(RowColumnButton[4], &QToolButton::clicked, this, [] { StartColumnDelete(); });
  MojiButton = button(QStringLiteral("文字"), QStringLiteral("文字|１ブロックに横５文字・縦３文字書けます。"), 130, y0 + 44, 56);
  connect(MojiButton, &QToolButton::clicked, this, [] { StartBlockText(); });

  BlockMagnify = button(QStringLiteral("拡大"), QStringLiteral("拡大"), 2, y0 + 66, 46);
  BlockReduce = button(QStringLiteral("縮小"), QStringLiteral("縮小"), 50, y0 + 66, 46);
  BlockToolReset = button(QStringLiteral("中止"), QStringLiteral("中止"), 98, y0 + 66, 46, false);
  connect(BlockMagnify, &QToolButton::clicked, this, [] { SelectZoomInTool(); });
  connect(BlockReduce, &QToolButton::clicked, this, [] { SelectZoomOutTool(); });
  connect(BlockToolReset, &QToolButton::clicked, this, [] {
    CancelBlockTools();
    EndPartPick();
  });

  // The level handed on counts from 0, while the caption and the hint count from 1.
  for (int i = 0; i < 4; ++i) {
    QToolButton* b = button(QString::number(i + 1), QStringLiteral("No.%1Bレイヤー").arg(i + 1), 2 + 26 * i, y0 + 88, 25);
    b->setObjectName(QStringLiteral("Bcell%1Button").arg(i));
    b->setStyleSheet(QStringLiteral("color: navy;"));
    BcellButton[static_cast<size_t>(i)] = b;
    connect(b, &QToolButton::clicked, this, [i] { SelectBlockLevelButton(i); });
  }
  BcellButton[0]->setChecked(true);
  BCellLockButton = button(QStringLiteral("Lock"), QStringLiteral("Sheet Lock|ロックされているSheetの部品は、削除・移動・複写の対象となりません"),
                           106, y0 + 88, 40, false);
  BcellOpenButton = button(QStringLiteral("Open"), QStringLiteral("Sheet Open"), 147, y0 + 88, 40, false);
  connect(BCellLockButton, &QToolButton::clicked, this, [] { LockBlockLevel(); });
  connect(BcellOpenButton, &QToolButton::clicked, this, [] { OpenBlockLevel(); });

  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setGeometry(0, kClientHeight - 20, kClientWidth, 20);
  StatusBar1->setFrameShape(QFrame::Panel);

  // Rearrangement notice.
  Panel4 = new QWidget(this);
  Panel4->setGeometry(4, 200, 182, 110);
  Panel4->setAutoFillBackground(true);
  Label2 = new QLabel(Panel4);
  Label2->setGeometry(4, 4, 180, 60);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel4);
  BitBtn2 = new QPushButton(QStringLiteral("NO"), Panel4);
  BitBtn3 = new QPushButton(QStringLiteral("中止"), Panel4);
  BitBtn1->setGeometry(4, 72, 56, 24);
  BitBtn2->setGeometry(64, 72, 56, 24);
  BitBtn3->setGeometry(124, 72, 56, 24);
  connect(BitBtn3, &QPushButton::clicked, this, [] { EndRearrangement(false); });

  // Free-placement notice.
  Panel5 = new QWidget(this);
  Panel5->setGeometry(4, 300, 182, 60);
  Panel5->setAutoFillBackground(true);
  Panel5->setStyleSheet(QStringLiteral("background-color: rgb(255, 208, 208);"));
  Label4 = new QLabel(Panel5);
  Label4->setGeometry(2, 2, 184, 56);
  Label4->setText(QStringLiteral("一時的にフリーモードの部品\r\nとして扱います。恒常的には\r\nパーツの上で右クリックした\r\nメニューで設定"));

  // Pin count of the free-pin IC (page D-6).
  Panel6 = new QWidget(this);
  Panel6->setGeometry(4, 300, 182, 90);
  Panel6->setAutoFillBackground(true);
  static const char* kPins[7] = {"40pin", "48pin", "60pin", "80pin", "100pin", "144pin", ""};
  // Three to a row; the seventh button has no caption and lands at x 4, y 44, on the line of the
  // number field, which serves as its label.
  for (int i = 0; i < 7; ++i) {
    auto* r = new QRadioButton(QString::fromLatin1(kPins[i]), Panel6);
    r->setGeometry(4 + 62 * (i % 3), 4 + 20 * (i / 3), 60, 18);
    PinRadio[static_cast<size_t>(i)] = r;
    connect(r, &QRadioButton::clicked, this, [this] { PinRadioClick(); });
  }
  PinRadio[0]->setChecked(true);
  auto* pinLabel = new QLabel(QStringLiteral("pin"), Panel6);
  pinLabel->setGeometry(134, 44, 30, 18);
  Edit1 = new QLineEdit(Panel6);
  Edit1->setGeometry(70, 44, 60, 18);
  Edit1->setToolTip(QStringLiteral("４の倍数"));
  // Only limits the characters that can be typed. Whether the number is usable is decided by
  // ValidPinCount when OK is pressed.
  Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), Edit1));
  new OnHover(Edit1, [](QWidget* w) {
    w->setToolTip(QStringLiteral("仮想Shiftを押したフリーモードの\r任意配置になります"));
  });
  SpeedButton25 = new QToolButton(Panel6);
  SpeedButton25->setText(QStringLiteral("OK"));
  SpeedButton25->setToolTip(QStringLiteral("このボタンを押さなければ\rpin数は選択確定できません"));
  SpeedButton25->setGeometry(4, 66, 60, 20);
  connect(SpeedButton25, &QToolButton::clicked, this, [this] { PinCountOkClick(QApplication::keyboardModifiers()); });

  // PAS options (page A-6).
  Panel10 = new QWidget(this);
  Panel10->setGeometry(4, 152, 182, 136);
  Panel10->setAutoFillBackground(true);
  auto* pasLabel = new QLabel(QStringLiteral(" PASの選択"), Panel10);
  pasLabel->setGeometry(2, 0, 80, 16);
  RBZCT1 = new QRadioButton(QStringLiteral("電源側"), Panel10);
  RBZCT2 = new QRadioButton(QStringLiteral("負荷側"), Panel10);
  auto caption = [this](const QString& text, int y) {
    auto* l = new QLabel(text, Panel10);
    l->setGeometry(2, y, 46, 16);
  };
  caption(QStringLiteral("ZCT位置"), 18);
  RBZCT1->setGeometry(50, 18, 64, 16);
  RBZCT2->setGeometry(116, 18, 64, 16);
  // Radio buttons with the same parent exclude each other. ZCT side, relay and JIS symbol share
  // Panel10, so each choice needs a group of its own; otherwise picking a relay would clear the
  // ZCT side.
  auto* zctGroup = new QButtonGroup(Panel10);
  zctGroup->addButton(RBZCT1);
  zctGroup->addButton(RBZCT2);
  CBZPD = new QCheckBox(QStringLiteral("ZPD内蔵"), Panel10);
  CBLA = new QCheckBox(QStringLiteral("LA内蔵"), Panel10);
  CBVT = new QCheckBox(QStringLiteral("VT内蔵"), Panel10);
  CBZPD->setGeometry(2, 36, 62, 16);
  CBLA->setGeometry(64, 36, 60, 16);
  CBVT->setGeometry(124, 36, 62, 16);
  RBDGR = new QRadioButton(QStringLiteral("DGR"), Panel10);
  RBHGR = new QRadioButton(QStringLiteral("HGR"), Panel10);
  caption(QStringLiteral("継電器"), 54);
  RBDGR->setGeometry(50, 54, 60, 16);
  RBHGR->setGeometry(112, 54, 60, 16);
  auto* relayGroup = new QButtonGroup(Panel10);
  relayGroup->addButton(RBDGR);
  relayGroup->addButton(RBHGR);
  auto* jisGroup = new QButtonGroup(Panel10);
  caption(QStringLiteral("JIS記号"), 72);
  for (int i = 1; i <= 3; ++i) {
    RBJIS[static_cast<size_t>(i)] = new QRadioButton(QStringLiteral("(%1)").arg(i), Panel10);
    RBJIS[static_cast<size_t>(i)]->setGeometry(50 + 44 * (i - 1), 72, 42, 16);
    jisGroup->addButton(RBJIS[static_cast<size_t>(i)]);
  }
  CheckBox1 = new QCheckBox(QStringLiteral("小型形状"), Panel10);
  CheckBox1->setGeometry(2, 90, 90, 16);
  SpeedButton107 = new QToolButton(Panel10);
  SpeedButton107->setText(QStringLiteral("このボタンを押さな\r\nければPASは選択\r\nされません ＯＫ！"));
  SpeedButton107->setGeometry(94, 88, 86, 46);
  connect(SpeedButton107, &QToolButton::clicked, this, [this] { PasOkClick(QApplication::keyboardModifiers()); });
  // Over the PAS panel the free-placement note shows while Shift is held.
  for (QWidget* w : {static_cast<QWidget*>(Panel10), static_cast<QWidget*>(SpeedButton107)})
    new OnHover(w, [this](QWidget*) {
      Panel5->setVisible((QApplication::keyboardModifiers() & Qt::ShiftModifier) || PartsBox.FreePlacementLock);
    });
  // One handler serves all options: it reads every widget into PartsBox, lets UpdatePasPanel
  // adjust the panel and compute the part number, then draws the figure again. CurrentPart is not
  // touched; only the OK button picks the part.
  auto pasChanged = [this] {
    PartsBoxState& b = PartsBox;
    b.PasZctSide = RBZCT1->isChecked() ? 1 : 2;
    b.PasRelay = RBDGR->isChecked() ? 1 : 0;
    b.PasWithZpd = CBZPD->isChecked();
    b.PasWithLa = CBLA->isChecked();
    b.PasWithVt = CBVT->isChecked();
    for (int i = 1; i <= 3; ++i)
      if (RBJIS[static_cast<size_t>(i)]->isChecked()) b.PasSymbolStyle = i;
    b.PasCompact = CheckBox1->isChecked();
    UpdatePasPanel();
    const int keep = sheets::CurrentSurface();
    sheets::CurrentSurface() = 0;
    DrawPartsPageSymbols();
    sheets::CurrentSurface() = keep;
  };
  // clicked is used because it comes from the user alone; setChecked in the program does not send
  // it.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RBZCT1, RBZCT2, CBZPD, CBLA, CBVT, RBDGR, RBHGR,
                                                                     RBJIS[1], RBJIS[2], RBJIS[3], CheckBox1})
    connect(b, &QAbstractButton::clicked, this, pasChanged);
}

void TForm2::UpdatePasPanel() {
  const PartsBoxState& b = PartsBox;
  // The widgets are set from the record here, so their signals are held back until the method
  // returns.
  const QSignalBlocker b1(RBZCT1), b2(RBZCT2), b3(CBZPD), b4(CBLA), b5(CBVT), b6(RBDGR), b7(RBHGR), b8(CheckBox1);
  RBZCT1->setChecked(b.PasZctSide == 1);
  RBZCT2->setChecked(b.PasZctSide != 1);
  RBDGR->setChecked(b.PasRelay == 1);
  RBHGR->setChecked(b.PasRelay == 0);
  // ZPD can be chosen only with relay 1, which fits ComputePasPartNumber: it leaves ZPD out for
  // relay 0. The mark itself stays and counts again when the relay is changed back.
  CBZPD->setEnabled(b.PasRelay == 1);
  CBZPD->setChecked(b.PasWithZpd);
  CBLA->setChecked(b.PasWithLa);
  CBVT->setChecked(b.PasWithVt);
  for (int i = 1; i <= 3; ++i) RBJIS[static_cast<size_t>(i)]->setChecked(b.PasSymbolStyle == i);
  CheckBox1->setChecked(b.PasCompact);
  CheckBox1->setEnabled(b.PasWithZpd || b.PasWithLa || b.PasWithVt);
  ComputePasPartNumber();
}

void TForm2::BuildMenus() {
  PopupMenu1 = new QMenu(this);
  // The menu is the context of the connection, so the handler goes away with it. The action is
  // returned for callers that check it or change its text later.
  auto add = [](QMenu* m, const char* text, auto f) {
    QAction* a = m->addAction(QString::fromUtf8(text));
    QObject::connect(a, &QAction::triggered, m, f);
    return a;
  };
  QMenu* frames = PopupMenu1->addMenu(QStringLiteral("パーツまわりの枠"));
  auto setFrames = [this](bool on) {
    app::Live.PartsBoxFrames = on;
    // The frames belong to the page drawing, so the whole canvas is drawn again.
    FormPaint();
  };
  add(frames, "あり", [setFrames] { setFrames(true); });
  add(frames, "なし", [setFrames] { setFrames(false); });
  add(PopupMenu1, "名称で部品選択するフォームを開ける", [] { ShowDeviceChooser(); });
  QMenu* lock = PopupMenu1->addMenu(QStringLiteral("フリーモードの部品として一時的にロックする"));
  N38 = add(lock, "ロック", [this] {
    PartsBox.FreePlacementLock = true;
    Label4->setText(QStringLiteral("フリーモードの部品として\r\nロック中です。解除はパーツ\r\nの上で右クリックしたメニュー\r\nで解除のこと"));
    Panel5->show();
    // A click on a checkable action toggles it, so a second click on the checked one would clear
    // it. Both marks are therefore set outright each time.
    N38->setChecked(true);
    N39->setChecked(false);
  });
  N39 = add(lock, "解除", [this] {
    PartsBox.FreePlacementLock = false;
    Panel5->hide();
    Label4->setText(QStringLiteral("一時的にフリーモードの部品\r\nとして扱います。恒常的には\r\nパーツの上で右クリックした\r\nメニューで設定"));
    N38->setChecked(false);
    N39->setChecked(true);
  });
  N38->setCheckable(true);
  N39->setCheckable(true);
  N39->setChecked(true);
  QMenu* alpha = PopupMenu1->addMenu(QStringLiteral("透明化"));
  // The values are steps of 255: 204 / 255 is 0.80 and 180 / 255 about 0.71. Windows that do not
  // exist are skipped.
  auto transparency = [](double opacity) {
    for (QWidget* w : {sheets::Windows.Form2, sheets::Windows.Form4, sheets::Windows.SelectTerm, sheets::Windows.Layer})
      if (w) w->setWindowOpacity(opacity);
  };
  add(alpha, "解除", [transparency] { transparency(1.0); });
  add(alpha, "80%", [transparency] { transparency(204 / 255.0); });
  add(alpha, "70%", [transparency] { transparency(180 / 255.0); });
  add(alpha, "60%", [transparency] { transparency(153 / 255.0); });
  add(alpha, "50%", [transparency] { transparency(128 / 255.0); });
  PopupMenu1->addSeparator();
  add(PopupMenu1, "部品相互の配置換え", [] { StartRearrangement(); });
  add(PopupMenu1, "部品の配置換えを保存", [] {
    QString error;
    if (!WritePartsChange(app::App.PartsFolder, &error)) plat::ShowError(error);
  });
  add(PopupMenu1, "部品の配置換えの終了", [] { EndRearrangement(true); });
  add(PopupMenu1, "部品をカスタマイズして保存する", [] { StartPartMaking(); });
  PopupMenu1->addSeparator();
  KBLOCK1 = add(PopupMenu1, "部品の主線の色 と線幅の変更", [] { KBLOCK1Click(); });
  KBLOCK2 = add(PopupMenu1, "部品の副線の色 と線幅の変更", [] { KBLOCK2Click(); });
  KBLOCK3 = add(PopupMenu1, "BLOCK Modeの文字の色 ", [] { ChooseBlockTextColor(); });
  add(PopupMenu1, "Bレイヤー１～４の一覧表示", [] {
    if (sheets::MainHook.LayerOverviewClick) sheets::MainHook.LayerOverviewClick(false);
  });
  for (QAction* a : {KBLOCK1, KBLOCK2}) a->setStatusTip(QStringLiteral("保存はしません。一時的な設定です。"));
  PopupMenu1->addSeparator();
  add(PopupMenu1, "電力用旧ＪＩＳ記号(C0301)⇒新ＪＩＳ記号(C0617)への変換", [] { ConvertJisSymbols(0); });
  add(PopupMenu1, "電力用新ＪＩＳ記号(C0617)⇒旧ＪＩＳ記号(C0301)への変換", [] { ConvertJisSymbols(1); });
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(QStringLiteral("このメニューの終了"));

  PopupMenu2 = new QMenu(this);
  struct Choice {
    const char* text;
    int value;
  };
  // Code 0 removes the colouring, so black cannot be 0 and has 16. The pens added below follow as
  // 21 to 28: PEN3 sends 23.
  static const Choice kColors[] = {{"色付けを外す", 0}, {"黒色", 16},      {"青色", 1},     {"赤色", 2},    {"赤紫色", 3},
                                   {"黄緑色", 4},      {"水色", 5},       {"黄色", 6},     {"白色", 7},    {"灰色", 8},
                                   {"銀色", 9},        {"栗色", 10},      {"オリーブ色", 11}, {"緑色", 12},  {"青緑色", 13},
                                   {"紺色", 14},       {"紫色", 15}};
  for (const Choice& c : kColors) {
    const int v = c.value;
    add(PopupMenu2, c.text, [v] { ChooseBlockColor(v); });
  }
  for (int p = 1; p <= 8; ++p) {
    QAction* a = PopupMenu2->addAction(QStringLiteral("主線PEN%1の色").arg(p));
    connect(a, &QAction::triggered, this, [p] { ChooseBlockColor(20 + p); });
  }
  add(PopupMenu2, "Cancel", [] { CancelBlockTools(); });

  PopupMenu3 = new QMenu(this);
  add(PopupMenu3, "強制線幅を解除", [] { ChooseBlockWidth(0); });
  static const char* kWidths[20] = {"1--0.05mm",  "2--0.08mm",  "3--0.10mm",  "4--0.13mm",  "5--0.15mm",
                                    "6--0.18mm",  "7--0.20mm",  "8--0.25mm",  "9--0.30mm",  "10-0.35mm",
                                    "11--0.40mm", "12--0.45mm", "13--0.50mm", "14--0.55mm", "15--0.60mm",
                                    "16--0.65mm", "17--0.70mm", "18--0.80mm", "19--0.90mm", "20--1.00mm"};
  // The menu position is the width number itself; 0, in the entry above, removes the forced width.
  for (int w = 1; w <= 20; ++w) add(PopupMenu3, kWidths[w - 1], [w] { ChooseBlockWidth(w); });
  add(PopupMenu3, "Cancel", [] { CancelBlockTools(); });
}

void TForm2::FormMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
  PartsBoxState& b = PartsBox;
  if (!PageIsA6()) {
    setCursor(y > b.PageOriginY ? plat::SystemCursor(5) : QCursor(Qt::ArrowCursor));
    // Two copies are kept because HoverSlot may be replaced by the part number below, while
    // HoverSlotRaw stays the cell under the pointer; FormKeyDown needs the cell to empty it.
    b.HoverSlot = b.HoverSlotRaw = SlotAt(x, y);
    if (b.HoverSlot != b.LastHoverSlot) {
      b.PreviewStale = true;
      const BoxDrawing scope(5);
      // Wiped even when no cell is under the pointer, so that the preview disappears on leaving
      // the cells.
      Fill(130, 0, 196, 50, 0xFFFFFF);
      PreviewTransform(140, 5);
      if (y > b.PageOriginY && b.HoverSlot) {
        // An ordinary cell finds its part through SlotMap. A cell of the user's parts box holds
        // the part number itself in MyParts, so SlotMap does not apply.
        int part = b.SlotMap[static_cast<size_t>(b.HoverSlot)];
        if (b.HoverSlot >= kMyPartsFirst && b.HoverSlot <= kMyPartsLast) {
          part = b.MyParts[static_cast<size_t>(b.HoverSlot)];
          b.HoverSlot = part;
        }
        canvas_->SetClipRect({130, 0, 196, 50});
        CopyBlockLineColors();
        DrawPartOn(part, 5);
        canvas_->ClearClip();
        ShowStatus(LastPartName());
      }
      update();
    }
    b.LastHoverSlot = b.HoverSlot;
    setToolTip(y > b.PageOriginY ? QStringLiteral("+Shiftキーでフリーモードどこでも配置モードになる") : QString());
  } else {
    setCursor(Qt::ArrowCursor);
    Fill(135, 49, 196, 110, 0xFFFFFF);
    Panel5->setVisible((shift & Qt::ShiftModifier) || b.FreePlacementLock);
    // The PAS page takes the keys, but never from an open pen colour picker.
    if (!sheets::MainHook.PenPickerOpen || !sheets::MainHook.PenPickerOpen()) setFocus();
    update();
  }
}

void TForm2::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  PartsBoxState& b = PartsBox;
  // A click in the parts box is no other tool: the select tool chosen first
  // leaves the part picked before (kept by Ctrl + click in the user's parts
  // box, and by a click beside the cells) until this click picks another.
  const int picked = b.CurrentPart, framed = b.FramedSlot, framedMine = b.FramedMyPartsSlot;
  freeinput::ResetFreeTool();
  if (picked && !b.CurrentPart) {
    b.CurrentPart = picked;
    b.FramedSlot = framed;
    b.FramedMyPartsSlot = framedMine;
    FrameAfterSelect();
  }
  HideDetailPanels(false);
  // A current surface below 1 is replaced by sheet 1, so that the cancelling and placing below
  // have a sheet to work on.
  if (sheets::CurrentSurface() < 1) sheets::CurrentSurface() = 1;
  if (sheets::ValidSurface(sheets::CurrentSurface())) b.LastSheetSurface = sheets::CurrentSurface();
  const bool below = y > b.PageOriginY;
  // Page A-6 has no cells; its part is taken with the OK button of the panel.
  if (button == Qt::LeftButton && below && PageIsA6()) return;
  freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
  // Stays 0 for the right button, so the slot test at the end of the method fails for it.
  int slot = 0;
  if (button != Qt::RightButton) {
    LeaveFreeMode();
    BlockMode.PanMode = false;
    slot = SlotAt(x, y);
    // Ctrl + click on the user's parts box copies the current part there.
    if ((shift & Qt::ControlModifier) && b.PartsCategory == 9 && below && b.RearrangeState == 0) {
      // The range test guards MyParts. A click beside the cells copies nothing but still ends
      // here, so the current part is kept.
      if (slot >= kMyPartsFirst && slot <= kMyPartsLast) b.MyParts[static_cast<size_t>(slot)] = b.CurrentPart;
      FormPaint();
      return;
    }
    if (b.RearrangeState == 0 && below && slot) {
      const bool myParts = slot >= kMyPartsFirst && slot <= kMyPartsLast;
      // A click on slot 90 becomes 82 by the remapping. Cell 82 gets the frame, and the part
      // picked is SlotMap[82], which differs from 82 after a rearrangement.
      b.CurrentPart = RemapPickedPart(myParts ? b.MyParts[static_cast<size_t>(slot)] : slot);
      b.PickSurface = sheets::CurrentSurface();
      if (!myParts) {
        // The old frame goes before the new one is drawn; the other way round, a second click on
        // the same cell would erase its own frame.
        FramePartsCell(b.PartsCategory, b.PartsPage, b.FramedSlot, 0);
        FramePartsCell(b.PartsCategory, b.PartsPage, b.CurrentPart, 1);
        // FramedSlot has to take the cell number now, because the next line replaces CurrentPart
        // by the part that the cell shows.
        b.FramedSlot = b.CurrentPart;
        if (b.CurrentPart >= 1 && b.CurrentPart <= kLastSlot) b.CurrentPart = b.SlotMap[static_cast<size_t>(b.CurrentPart)];
      } else {
        FramePartsCell(9, b.PartsPage, b.FramedMyPartsSlot, 0);
        FramePartsCell(9, b.PartsPage, slot, 1);
        b.FramedMyPartsSlot = slot;
      }
      // The first visible column of the sheet is drawn again: a wide part
      // picked earlier may have been drawn over it by the block cursor.
      const int s = sheets::CurrentSurface();
      if (sheets::ValidSurface(s)) {
        const sheets::SheetView& v = sheets::View(s);
        BlockMode.FreeRedrawRect = {0, 0, (v.ScrollColumn + 5) * v.BlockPixels, 10000};
        // The rows that fit in the window plus one for a cut-off row: height 600, blocks of 40 and
        // scroll row 3 give 15 + 3 + 1 = 19, but never past the last row. max(1, ...) avoids a
        // division by zero.
        const int last = std::min(v.ClientHeight / std::max(1, v.BlockPixels) + v.ScrollRow + 1, LastBlockRow);
        for (int r = std::max(0, v.ScrollRow); r <= last; ++r) DrawBlockCell(std::max(0, v.ScrollColumn), r, s, 2);
        DrawPaperOutline(s, 1);
      }
    }
    if (b.RearrangeState == 0 && (b.FreePlacementLock || (shift & Qt::ShiftModifier) || AlwaysPlacedFreely(b.CurrentPart))) {
      PlacePartFreely(true, x, y);
      // A part placed freely because Shift was held stays so for the copies.
      b.RepickShift = (shift & Qt::ShiftModifier) != 0;
    }
    // A rearrangement takes two clicks: state 1 waits for the first cell, state 2 for the second.
    // A click beside the cells or on the user's parts box leaves the state as it is, and both
    // branches return, so no part is picked meanwhile.
    if (b.RearrangeState == 1) {
      if (!slot) return;
      b.RearrangeFirst = slot;
      if (slot >= kMyPartsFirst && slot <= kMyPartsLast) {
        plat::MessageBox(QStringLiteral("マイパーツボックスの部品交換はできません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
      } else {
        b.RearrangeState = 2;
        FramePartsCell(b.PartsCategory, b.PartsPage, slot, 2);
      }
      return;
    }
    if (b.RearrangeState == 2) {
      if (!slot) return;
      b.RearrangeSecond = slot;
      if (slot >= kMyPartsFirst && slot <= kMyPartsLast) {
        plat::MessageBox(QStringLiteral("マイパーツボックスの部品交換はできません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
      } else {
        // The slots stay and their parts change places: with 5 in slot 5 and 9 in slot 9, slot 5
        // then shows part 9 and slot 9 part 5. State 1 afterwards lets the user go on with another
        // pair.
        std::swap(b.SlotMap[static_cast<size_t>(b.RearrangeFirst)], b.SlotMap[static_cast<size_t>(b.RearrangeSecond)]);
        b.SlotMapChanged = true;
        const int keep = sheets::CurrentSurface();
        sheets::CurrentSurface() = 0;
        RedrawPartsCell(b.PartsCategory, b.PartsPage, b.RearrangeFirst);
        RedrawPartsCell(b.PartsCategory, b.PartsPage, b.RearrangeSecond);
        sheets::CurrentSurface() = keep;
        b.RearrangeState = 1;
      }
      return;
    }
    CancelBlockTools();
  } else {
    // The colours and widths can change while the program runs, so the two captions are made anew
    // each time the menu opens.
    KBLOCK1->setText(LineColorCommandCaption(true));
    KBLOCK2->setText(LineColorCommandCaption(false));
    PopupMenu1->popup(mapToGlobal(QPoint(x, y)));
  }
  if (slot >= 4801 && slot <= 4880) FormPaint();
  HideDetailPanels(true);
}

void TForm2::FormMouseWheel(bool down) {
  int page = PartsBox.PartsPage;
  // The pages run in a ring: after 10 comes 1, and before 1 comes 10.
  page = down ? (page == 10 ? 1 : page + 1) : (page == 1 ? 10 : page - 1);
  SetPartsPageButton(page);
  SelectPartsPage(page);
}

void TForm2::FormKeyDown(int key, Qt::KeyboardModifiers) {
  PartsBoxState& b = PartsBox;
  if (key == Qt::Key_Shift) Panel5->show();
  // Empties the cell of the user's parts box under the pointer. The last mouse move decides which
  // one, as a key event brings no position.
  if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && b.HoverSlotRaw >= kMyPartsFirst && b.HoverSlotRaw <= kMyPartsLast) {
    b.MyParts[static_cast<size_t>(b.HoverSlotRaw)] = 0;
    FormPaint();
  }
}

void TForm2::FormKeyUp() {
  if (!PartsBox.FreePlacementLock) Panel5->hide();
}

// Sets the orientation for the next placement: N, E, S and W are 0 to 3, the digits 0 to 7 stand
// for themselves. Any other character changes nothing.
void TForm2::FormKeyPress(char ch) {
  int o = -1;
  switch (ch) {
    case '0': case 'N': case 'n': o = 0; break;
    case '1': case 'E': case 'e': o = 1; break;
    case '2': case 'S': case 's': o = 2; break;
    case '3': case 'W': case 'w': o = 3; break;
    case '4': case '5': case '6': case '7': o = ch - '0'; break;
    default: break;
  }
  if (o >= 0) PartsBox.PlacementOrientation = o;
}

void TForm2::PasOkClick(Qt::KeyboardModifiers shift) {
  if (sheets::ValidSurface(sheets::CurrentSurface()))
    freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
  LeaveFreeMode();
  BlockMode.PanMode = false;
  CancelBlockTools();
  // The number is already up to date, since each change of an option computes it. The click did
  // not come from a page cell, so PlacePartFreely is called with false and no repeat is stored.
  PartsBox.CurrentPart = PartsBox.PasPartNumber;
  ClearUnknownPart();
  if (PartsBox.FreePlacementLock || (shift & Qt::ShiftModifier)) PlacePartFreely(false, 0, 0);
}

void TForm2::PinRadioClick() {
  FramePartsCell(PartsBox.PartsCategory, PartsBox.PartsPage, PartsBox.FramedSlot, 0);
  // Choosing a pin count only takes the former pick back; the new part is set when OK is pressed.
  PartsBox.CurrentPart = 0;
  ShowStatus({});
}

void TForm2::PinCountOkClick(Qt::KeyboardModifiers shift) {
  PartsBoxState& b = PartsBox;
  // Stays 0 for the six fixed sizes; only the typed count sets it.
  b.IcPinCount = 0;
  // In the order of the first six radio buttons: the fifth, 100pin, gives 2864.
  static constexpr int kParts[6] = {2860, 2861, 2862, 2863, 2864, 2868};
  int part = 0;
  for (int i = 0; i < 6; ++i)
    if (PinRadio[static_cast<size_t>(i)]->isChecked()) part = kParts[i];
  // A typed "44" sets IcPinCount to 44 and part 2869. "42" is refused: the field is emptied and no
  // part is left picked. An empty field changes nothing but the pin count.
  if (PinRadio[6]->isChecked()) {
    if (Edit1->text().isEmpty()) return;
    const int pins = ValidPinCount(Edit1->text());
    if (pins == 0) {
      Edit1->clear();
      b.CurrentPart = 0;
      return;
    }
    b.IcPinCount = pins;
    part = 2869;
  }
  b.CurrentPart = part;
  if (sheets::ValidSurface(sheets::CurrentSurface()))
    freeinput::CancelFreeModeOperation(sheets::CurrentSurface());
  LeaveFreeMode();
  CancelBlockTools();
  ClearUnknownPart();
  // Part 2869 goes to free placement even without Shift or the lock.
  if (part == 2869 || b.FreePlacementLock || (shift & Qt::ShiftModifier)) PlacePartFreely(false, 0, 0);
}

void TForm2::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // Window and canvas have the same coordinates, so the exposed rectangle serves as both source
  // and target.
  p.drawImage(e->rect().topLeft(), canvas_->Image(), e->rect());
}

void TForm2::mousePressEvent(QMouseEvent* e) {
  FormMouseDown(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
}

void TForm2::mouseMoveEvent(QMouseEvent* e) {
  FormMouseMove(e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
}

void TForm2::wheelEvent(QWheelEvent* e) {
  // A negative delta, the wheel turned towards the user, goes to the next page.
  FormMouseWheel(e->angleDelta().y() < 0);
  e->accept();
}

void TForm2::keyPressEvent(QKeyEvent* e) {
  FormKeyDown(e->key(), e->modifiers());
  const QByteArray t = e->text().toLatin1();
  // Keys such as Shift bring no text, so only single characters get through. A character outside
  // Latin-1 is not in the orientation keys and is ignored there.
  if (t.size() == 1) FormKeyPress(t[0]);
}

void TForm2::keyReleaseEvent(QKeyEvent*) { FormKeyUp(); }

void TForm2::closeEvent(QCloseEvent* e) {
  // Closing only hides the window. It stays alive because the window list and the canvas table
  // still point to it.
  hide();
  e->ignore();
}

void TForm2::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  SetPageButtonHints();
  // The canvas is drawn when the window appears, so it shows the page and frame that PartsBox
  // holds at that moment.
  FormPaint();
}

bool TForm2::event(QEvent* e) {
  // The release of Shift goes to whichever window is active, so losing activation counts as a
  // release; otherwise the note would stay.
  if (e->type() == QEvent::WindowDeactivate) FormKeyUp();
  return QWidget::event(e);
}

// Turns the box to the page holding number n. For 970, 969 / 800 + 1 is category 2 and 169 / 80 +
// 1 is page 3. Numbers outside 1 to 2400 leave the shown page as it is.
void ShowPartPage(int n) {
  if (n < 1 || n > 2400) return;
  const int k = (n - 1) / 800 + 1, p = ((n - 1) % 800) / 80 + 1;
  SelectPartsCategory(k);
  SelectPartsPage(p);
  SetPartsCategoryButton(k);
  SetPartsPageButton(p);
}

void ShowDeviceChooser() {
  if (QWidget* w = sheets::Windows.SelectTerm) {
    w->show();
    w->raise();
  }
}

}  // namespace block
