#include "free/sheet/sheet_repaint.h"
#include "free/text_edit/text_search.h"

#include "block/block_hooks.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "free/sheet/block_cell.h"
#include "parts/block_text_font.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/part_bridge.h"
#include "parts/parts_box_state.h"
#include "block/rulers.h"
#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "free/ghost/move_ghost.h"
#include "free/render/element_render.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace block {

bool FreeBeforeCells() { return app::Environment.KFB != 0; }

namespace {

struct PenKeep {
  int color = SheetPens.SheetPenColorIndex;
  int style = SheetPens.SheetPenStyleCode;
  void Restore() const {
    SetSheetPenColor(color);
    SetSheetPenStyle(style);
  }
};

void FreeModePass(int s) {
  SetCanvasBrushStyle(7);
  SetSheetPenColor(0);
  freerender::DrawFreeElements(s);
}

void PrepareCellPass(int s) {
  ResetSheetCanvases();
  CopyBlockLineColors();
  SetBlockTextFont(s, BlockMode.BlockTextColorInUse);
}

// Cells from (c0, r0) to (c1, r1), clipped to the grid.
void CellLoop(int s, int c0, int r0, int c1, int r1) {
  c0 = std::max(c0, 0);
  r0 = std::max(r0, 0);
  c1 = std::min(c1, LastBlockColumn);
  r1 = std::min(r1, LastBlockRow);
  for (int row = r0; row <= r1; ++row)
    for (int col = c0; col <= c1; ++col) DrawBlockCell(col, row, s, 1);
}

// The visible cells with a margin of two rows above, one column left and
// one row and column beyond.
void VisibleCellLoop(int s) {
  const sheets::SheetView& v = sheets::View(s);
  const int bp = std::max(1, v.BlockPixels);
  CellLoop(s, v.ScrollColumn - 1, v.ScrollRow - 2, v.ClientWidth / bp + v.ScrollColumn + 1,
           v.ClientHeight / bp + v.ScrollRow + 1);
}

void DrawGrid(int s, int height, int width) {
  switch (GridKind()) {
    case 1: case 5: DrawGridDots(s, height, width); break;
    case 2: case 3: DrawGridMesh(s, height, width); break;
    default: break;
  }
}

void RegionFrames(int s, bool suppressedToo) {
  if (!suppressedToo && BlockMode.RegionFrameSuppressed) return;
  if (BlockMode.BlockToolMode > 10 && BlockMode.RegionState == 3 && s == BlockMode.RegionSurface)
    DrawBlockRegionFrame(0, 0, 3);
  // The band from the first corner to the cell of the last mouse move lives
  // on the surface where the region is being chosen.
  if (BlockMode.BlockToolMode > 10 && BlockMode.RegionState == 2 && s == BlockMode.RegionSurface &&
      BlockMode.ViewMoved == 0)
    DrawBlockRegionFrame(BlockMode.FrameColumn, BlockMode.FrameRow, 2);
}

// The marks are handed to the canvas in one call per pass: a sheet has
// thousands of them.
std::vector<gdi::Point>& Marks() {
  thread_local std::vector<gdi::Point> marks;
  marks.clear();
  return marks;
}

void LatticeCrosses(gdi::Canvas& c, const sheets::SheetView& v, int height, int width, int firstStep) {
  const int n = LatticeSteps(v.ZoomDivisor), bp = std::max(1, v.BlockPixels);
  c.SetPenColor(LatticeColor());
  const int aEnd = (width / bp + 1) * n, bEnd = (height / bp + 1) * n;
  const int start = firstStep < 0 ? -n : firstStep;
  std::vector<gdi::Point>& marks = Marks();
  // The rows' y, worked out once for all columns.
  thread_local std::vector<int> ys;
  ys.clear();
  for (int b = start; b <= bEnd; ++b) ys.push_back(bp * b / n - v.OriginFracY);
  for (int a = start; a <= aEnd; ++a) {
    const int x = bp * a / n - v.OriginFracX;
    for (const int y : ys) marks.push_back({x, y});
  }
  c.Crosses(marks, 1);
}

// The paper and grid of a full repaint are the same picture at every
// repaint of a view, and a grid's picture is a few kinds of rows: an image
// gets them laid from a copy of those rows kept (per surface, with what the
// picture is drawn from) at the view's second repaint.
struct GridKey {
  int width = 0, height = 0, kind = 0, zoom = 0, block = 0, fracX = 0, fracY = 0;
  // The sheet's axis lines: where they leave the window only their side
  // of it matters to the pixels.
  int axisX = 0, axisY = 0;
  gdi::ColorRef paper = 0, grid = 0, lattice = 0;
  friend bool operator==(const GridKey&, const GridKey&) = default;
};

struct KeptGrid {
  GridKey key;
  bool taken = false;  // the rows were taken (or found too many kinds)
  std::optional<gdi::ImageCanvas::Rows> rows;
  gdi::Pen pen;  // as the grid's calls leave it
};

bool gridPictureKept = true;

KeptGrid& Kept(int s) {
  static KeptGrid kept[sheets::kLastViewSurface + 1];
  return kept[std::clamp(s, 0, sheets::kLastViewSurface)];
}

bool KeptKind() {
  const int kind = GridKind();
  return kind == 1 || kind == 2 || kind == 3 || kind == 5;
}

GridKey KeyOf(const sheets::SheetView& v, gdi::ColorRef paper, int height, int width) {
  const int zd = std::max(1, v.ZoomDivisor);
  return {width,
          height,
          GridKind(),
          v.ZoomDivisor,
          v.BlockPixels,
          v.OriginFracX,
          v.OriginFracY,
          std::clamp(-v.OriginX / zd, -1, width),
          std::clamp(-v.OriginY / zd, -1, height),
          paper,
          GridColor(),
          LatticeColor()};
}

// Where the grid's last call leaves the canvas's current point.
gdi::Point GridEndPoint(const sheets::SheetView& v, int height, int width) {
  const int zd = std::max(1, v.ZoomDivisor), bp = std::max(1, v.BlockPixels);
  const int x0 = -v.OriginX / zd, y0 = -v.OriginY / zd;
  if (GridKind() == 1 || GridKind() == 5) return {width, y0};
  if (GridKind() == 3 && zd < 70) {
    const int n = LatticeSteps(v.ZoomDivisor);
    return {bp * ((width / bp + 1) * n) / n - v.OriginFracX, bp * ((height / bp + 1) * n) / n - v.OriginFracY + 1};
  }
  const int y = bp * (height / bp + 1) - v.OriginFracY;
  return {y < y0 ? width : x0, y};
}

// The paper and the grid laid on a full-size image from the rows kept of
// the same view; false where they are to be drawn call by call.
bool LayPaperAndGrid(int s, gdi::ImageCanvas& image, gdi::ColorRef paper, bool again) {
  if (!gridPictureKept || !KeptKind()) return false;
  KeptGrid& k = Kept(s);
  const sheets::SheetView& v = sheets::View(s);
  if (!k.rows || !(k.key == KeyOf(v, paper, image.Height(), image.Width())) || !image.LayRows(*k.rows, again))
    return false;
  image.SetPen(k.pen);
  const gdi::Point end = GridEndPoint(v, image.Height(), image.Width());
  image.MoveTo(end.x, end.y);
  return true;
}

// After the paper and grid were drawn call by call on a full-size image:
// a view repainted a second time keeps their rows (a view that moves on
// at every repaint keeps nothing), unless they are of too many kinds.
void KeepPaperAndGrid(int s, const gdi::ImageCanvas& image, gdi::ColorRef paper) {
  if (!gridPictureKept || !KeptKind()) return;
  KeptGrid& k = Kept(s);
  const GridKey key = KeyOf(sheets::View(s), paper, image.Height(), image.Width());
  if (!(k.key == key)) {
    k = KeptGrid{key, false, std::nullopt, {}};
    return;
  }
  if (k.taken) return;
  constexpr size_t kMostKindsOfRow = 64;
  k.rows = image.TakeRows(kMostKindsOfRow);
  k.pen = image.GetPen();
  k.taken = true;
}

}  // namespace

void KeepGridPicture(bool on) { gridPictureKept = on; }

namespace {

void Repaint(int s, int height, int width, bool again) {
  if (!sheets::ValidSurface(s)) return;
  gdi::Canvas* c = SheetCanvas(s);
  const PenKeep keep;
  bool gridDone = false;
  if (c && !BlockMode.PanMode) {
    const gdi::ColorRef paper = PaperColor();
    c->SetPenColor(paper);
    c->SetPenStyle(gdi::PenStyle::Solid);
    c->SetPenMode(gdi::PenMode::Copy);
    c->SetBrushColor(paper);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    // The rectangle over the whole window paints every pixel in the paper
    // colour; the window's image does that keeping a record of what is
    // drawn over it, so that a repaint again need only clear that.
    auto* image = dynamic_cast<gdi::ImageCanvas*>(c);
    if (image && width == image->Width() && height == image->Height()) {
      gridDone = LayPaperAndGrid(s, *image, paper, again);
      if (!gridDone) {
        image->FillWhole(paper, again);
        DrawGrid(s, height, width);
        KeepPaperAndGrid(s, *image, paper);
        gridDone = true;
      }
    } else {
      c->Rectangle(0, 0, width, height);
    }
  }
  BlockMode.FullRepaintFlag = 1;
  if (!gridDone) DrawGrid(s, height, width);
  if (sheets::Doc(s).CoordOriginShown) DrawRulers(s);
  if (FreeBeforeCells()) FreeModePass(s);
  PrepareCellPass(s);
  const sheets::SheetView& v = sheets::View(s);
  const int bp = std::max(1, v.BlockPixels);
  CellLoop(s, 0, 0, width / bp + v.ScrollColumn + 1, height / bp + v.ScrollRow + 1);
  if (!FreeBeforeCells()) FreeModePass(s);
  text::DrawFoundTextMarkOnRepaint(s);
  if (BlockMode.PrintRangeShown && !BlockMode.OutlineSuppressed) DrawPaperOutline(s, 1);
  RegionFrames(s, false);
  BlockMode.ViewMoved = 0;
  // The XOR feedback is gone with the old picture: the next ghost update
  // draws without erasing first.
  freeinput::Free.RepaintedUnderGhost[static_cast<size_t>(s)] = true;
  keep.Restore();
  ResetSheetCanvases();
}

}  // namespace

void RepaintSheet(int s, int height, int width) { Repaint(s, height, width, false); }

void RepaintSheetAgain(int s, int height, int width) { Repaint(s, height, width, true); }

void RepaintSheetRect(int s, int x1, int y1, int x2, int y2) {
  if (!sheets::ValidSurface(s)) return;
  gdi::Canvas* c = SheetCanvas(s);
  const PenKeep keep;
  const sheets::SheetView& v = sheets::View(s);
  if (c) {
    const gdi::ColorRef paper = PaperColor();
    c->SetPenColor(paper);
    c->SetPenStyle(gdi::PenStyle::Solid);
    c->SetPenMode(gdi::PenMode::Copy);
    c->SetBrushColor(paper);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->Rectangle(x1, y1, x2, y2);
  }
  BlockMode.FullRepaintFlag = 1;
  DrawGrid(s, v.ClientHeight, v.ClientWidth);
  if (sheets::Doc(s).CoordOriginShown) DrawRulers(s);
  if (FreeBeforeCells()) FreeModePass(s);
  PrepareCellPass(s);
  VisibleCellLoop(s);
  if (!FreeBeforeCells()) FreeModePass(s);
  if (BlockMode.PrintRangeShown && !BlockMode.OutlineSuppressed) DrawPaperOutline(s, 1);
  RegionFrames(s, false);
  BlockMode.ViewMoved = 0;
  keep.Restore();
  ResetSheetCanvases();
}

void RedrawSheet(int s, int height, int width) {
  if (!sheets::ValidSurface(s)) return;
  if (BlockMode.FullRepaintPending) {
    BlockMode.FullRepaintPending = false;
    RepaintSheet(s, height, width);
    return;
  }
  const PenKeep keep;
  BlockMode.FullRepaintFlag = 0;
  DrawGrid(s, height, width);
  if (sheets::Doc(s).CoordOriginShown) DrawRulers(s);
  const bool freePass = freeinput::FreeToolCode != 8 && freeinput::FreeToolCode != 158;
  if (FreeBeforeCells() && freePass) FreeModePass(s);
  PrepareCellPass(s);
  const sheets::SheetView& v = sheets::View(s);
  const int bp = std::max(1, v.BlockPixels);
  CellLoop(s, v.ScrollColumn, v.ScrollRow, width / bp + v.ScrollColumn + 1, height / bp + v.ScrollRow + 1);
  if (!FreeBeforeCells() && freePass) FreeModePass(s);
  if (BlockMode.PrintRangeShown) DrawPaperOutline(s, 1);
  RegionFrames(s, true);
  BlockMode.ViewMoved = 0;
  keep.Restore();
  ResetSheetCanvases();
}

void RepaintVisibleBlocks(int s) {
  if (!sheets::ValidSurface(s)) return;
  if (FreeBeforeCells()) FreeModePass(s);
  PrepareCellPass(s);
  VisibleCellLoop(s);
  if (!FreeBeforeCells()) FreeModePass(s);
}

void RedrawSheetAfterScroll(int s) {
  if (!sheets::ValidSurface(s)) return;
  const sheets::SheetView& v = sheets::View(s);
  RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  // The view moved: the next mouse move draws the destination frame of a
  // region copy or move and the part ghost without erasing them first.
  BlockMode.ViewMoved = 1;
  Caret.CaretShown = 0;
  if (Hook.DrawOverviewViewRect) Hook.DrawOverviewViewRect(v.ClientHeight, v.ClientWidth, s);
  if (Hook.RedrawFreeFeedback) Hook.RedrawFreeFeedback(s);
  if (BlockMode.BlockTextMode) RedrawBlockTextCaretFromCell(s);
}

void DrawGridDots(int s, int height, int width) {
  gdi::Canvas* c = SheetCanvas(s);
  if (!c || !sheets::ValidSurface(s)) return;
  const sheets::SheetView& v = sheets::View(s);
  const int zd = std::max(1, v.ZoomDivisor), bp = std::max(1, v.BlockPixels);
  const int kind = GridKind();
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenMode(gdi::PenMode::Copy);
  if (kind == 5 && zd < 50) LatticeCrosses(*c, v, height, width, -1);
  const int h = CornerArm(kind, zd);
  c->SetPenColor(GridColor());
  std::vector<gdi::Point>& marks = Marks();
  for (int i = 0; i <= height / bp + 1; ++i)
    for (int j = 0; j <= width / bp + 1; ++j) marks.push_back({bp * j - v.OriginFracX, bp * i - v.OriginFracY});
  c->Crosses(marks, h);
  const int x0 = -v.OriginX / zd, y0 = -v.OriginY / zd;
  c->MoveTo(x0, y0);
  c->LineTo(x0, height);
  c->MoveTo(x0, y0);
  c->LineTo(width, y0);
}

void DrawGridMesh(int s, int height, int width) {
  gdi::Canvas* c = SheetCanvas(s);
  if (!c || !sheets::ValidSurface(s)) return;
  const sheets::SheetView& v = sheets::View(s);
  const int zd = std::max(1, v.ZoomDivisor), bp = std::max(1, v.BlockPixels);
  const gdi::ColorRef grid = GridColor();
  const gdi::ColorRef light =
      gdi::Rgb((gdi::RedOf(grid) + 255) / 2, (gdi::GreenOf(grid) + 255) / 2, (gdi::BlueOf(grid) + 255) / 2);
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenMode(gdi::PenMode::Copy);
  const int x0 = -v.OriginX / zd, y0 = -v.OriginY / zd;
  const int jEnd = width / bp + 1, iEnd = height / bp + 1;
  c->SetPenColor(grid);
  for (int j = 0; j <= jEnd; ++j) {
    const int x = bp * j - v.OriginFracX;
    if (x < x0) continue;
    c->MoveTo(x, y0);
    c->LineTo(x, height);
  }
  for (int i = 0; i <= iEnd; ++i) {
    const int y = bp * i - v.OriginFracY;
    if (y < y0) continue;
    c->MoveTo(x0, y);
    c->LineTo(width, y);
  }
  // Left of and above the sheet the lines are light; where the sheet
  // reaches past the window's edge there is no such part (a line drawn
  // towards it would light its first pixel, inside the sheet), and the
  // pen only goes where the line would end.
  c->SetPenColor(light);
  for (int j = 0; j <= jEnd; ++j) {
    const int x = bp * j - v.OriginFracX;
    if (x >= x0 && y0 <= 0) {
      c->MoveTo(x, y0);
      continue;
    }
    c->MoveTo(x, 0);
    c->LineTo(x, x < x0 ? height : y0);
  }
  for (int i = 0; i <= iEnd; ++i) {
    const int y = bp * i - v.OriginFracY;
    if (y >= y0 && x0 <= 0) {
      c->MoveTo(x0, y);
      continue;
    }
    c->MoveTo(0, y);
    c->LineTo(y < y0 ? width : x0, y);
  }
  if (GridKind() == 3 && zd < 70) LatticeCrosses(*c, v, height, width, -3);
}

void DrawPaperOutline(int s, int show) {
  if (BlockMode.ProgramEnding || !sheets::ValidSurface(s)) return;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  const double rate = sheets::Surfaces.PrinterScale;
  const int scale = d.PrintRatio;
  if (rate <= 0 || scale < 10) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  freedata::FreeDataElement& frame = st.At(s, 0);
  parts::PrintMapping.PrintRangeOriginX = frame.X1;
  parts::PrintMapping.PrintRangeOriginY = frame.Y1;
  frame.X2 = static_cast<int>(static_cast<double>(static_cast<long long>(d.PageWidth * 100 / scale) * 10000) / rate) + frame.X1;
  frame.Y2 = static_cast<int>(static_cast<double>(static_cast<long long>(d.PageHeight * 100 / scale) * 10000) / rate) + frame.Y1;
  const sheets::SheetView& v = sheets::View(s);
  const int zd = std::max(1, v.ZoomDivisor);
  const int L = (frame.X1 - v.OriginX) / zd, T = (frame.Y1 - v.OriginY) / zd;
  const int R = (frame.X2 + 1 - v.OriginX) / zd, B = (frame.Y2 + 1 - v.OriginY) / zd;
  if (frame.State > 0 && frame.State != 10) {
    freerender::DrawFreeElement(s, 0, 10, 1);
    return;
  }
  gdi::Canvas* c = SheetCanvas(s);
  if (!c) return;
  c->SetPenColor(show == 1 ? static_cast<gdi::ColorRef>(app::Live.PaperFrameColor) & 0xFFFFFF : PaperColor());
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenWidth(1);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->MoveTo(R, B - 7);
  c->LineTo(R - 6, B - 11);
  c->LineTo(R - 15, B);
  c->LineTo(L, B);
  c->LineTo(L, T);
  c->LineTo(R, T);
  c->LineTo(R, B - 7);
  c->LineTo(R - 15, B);
  c->SetPenColor(0);
}

void DrawRegionGhostParts(int column, int row, int source) {
  if (!sheets::ValidSurface(source) || !ValidCell(column, row)) return;
  Grid& g = BlockGrid();
  for (int level = 0; level <= PartLevelCount; ++level) {
    const BlockCell& cell = g.Cell(source, level, column, row);
    if (cell.Part == 0 || level == PartLevelCount) continue;
    LoadCellTransform(cell.OrientationCode, cell.OffsetCode);
    DrawPartOn(cell.Part, sheets::CurrentSurface());
  }
  ResetCellTransform();
}

void DrawBlockRegionFrame(int column, int row, int kind) {
  BlockModeState& b = BlockMode;
  if (kind == 6 && !app::Live.ShowSelectedPart) return;
  // The corner, the band and the fixed region are drawn (and erased, by
  // XOR) in the window of the region, whichever window the press or key
  // that erases them came to; the destination and the part follow the
  // pointer in the current window.
  const bool ofRegion =
      kind == sheets::kFrameFirstCorner || kind == sheets::kFrameRubberBand || kind == sheets::kFrameSourceRegion;
  const int s = ofRegion ? b.RegionSurface : sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  gdi::Canvas* c = SheetCanvas(s);
  if (!c) return;
  const sheets::SheetView& v = sheets::View(s);
  const int bp = v.BlockPixels;
  const PenKeep keep;
  const int keepBrush = SheetPens.BrushStyleCode;
  SetSheetPenColor(6);
  SetSheetPenStyle(0);
  SetCanvasBrushStyle(7);
  c->SetPenMode(gdi::PenMode::Xor);
  auto px = [&](int col) { return (col - v.ScrollColumn) * bp - v.OriginFracX; };
  auto py = [&](int r) { return (r - v.ScrollRow) * bp - v.OriginFracY; };
  const int x1 = px(b.RegionLeft), y1 = py(b.RegionTop);
  const int x2 = px(b.RegionRight + 1), y2 = py(b.RegionBottom + 1);

  auto ghostColors = [&](gdi::ColorRef main, auto&& body) {
    sheets::SurfaceDocument& d1 = sheets::Doc(1);
    const int32_t keepMain = MainSpec(), keepSub = SubSpec();
    const int32_t keepMainColor = d1.MainLineColor, keepSubColor = d1.SubLineColor;
    SetLineSpecs(static_cast<int32_t>(main), -static_cast<int32_t>(main));
    d1.MainLineColor = static_cast<int32_t>(main);
    d1.SubLineColor = -static_cast<int32_t>(main);
    body();
    SetLineSpecs(keepMain, keepSub);
    d1.MainLineColor = keepMainColor;
    d1.SubLineColor = keepSubColor;
  };

  switch (kind) {
    case 1:
      c->Rectangle(x1, y1, x1 + bp + 1, y1 + bp + 1);
      break;
    case 2:
      c->Rectangle(x1, y1, px(column + 1) + 1, py(row + 1) + 1);
      break;
    case 3:
      if (!b.RegionFrameSuppressed) c->Rectangle(x1, y1, x2 + 1, y2 + 1);
      break;
    case 4: {
      const int w = b.RegionRight - b.RegionLeft, h = b.RegionBottom - b.RegionTop;
      const int tx1 = px(column), ty1 = py(row), tx2 = px(column + w + 1), ty2 = py(row + h + 1);
      SetSheetPenColor(2);
      ghostColors(gdi::Rgb(0, 255, 0), [&] {
        const bool small = std::abs(static_cast<long long>(w) * h) < 50 && !b.RegionFrameSuppressed;
        if (small) {
          SetRegionGhost(true);
          for (int r = b.RegionTop; r <= b.RegionBottom; ++r)
            for (int col = b.RegionLeft; col <= b.RegionRight; ++col) {
              SetTransformOrigin(px(column + col - b.RegionLeft), py(row + r - b.RegionTop));
              DrawRegionGhostParts(col, r, b.SourceSurface);
            }
          SetRegionGhost(false);
        }
        c->SetPenMode(gdi::PenMode::Xor);
        SetSheetPenColor(8);
        c->SetBrushStyle(gdi::BrushStyle::Clear);
        c->Rectangle(tx1, ty1, tx2 + 1, ty2 + 1);
        // The Free Mode elements of the region follow the frame: the move
        // was grabbed at the region's far corner (at its first corner when
        // it was anchored there); the ghost adds the block phase itself.
        if (small) {
          const freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
          const bool topLeft = mv.FromX == 1200 * b.RegionLeft + 1;  // 1,200 sheet units per block
          freeghost::DrawMoveGhost(s, (topLeft ? tx1 : tx2) - v.OriginFracX, (topLeft ? ty1 : ty2) - v.OriginFracY);
        }
      });
      break;
    }
    case 5:
      if (!b.RegionFrameSuppressed && sheets::ValidSurface(b.RegionSurface)) {
        if (gdi::Canvas* rc = SheetCanvas(b.RegionSurface)) {
          rc->SetPenMode(gdi::PenMode::Copy);
          rc->SetPenColor(gdi::Rgb(0, 0, 128));
          rc->SetBrushStyle(gdi::BrushStyle::Clear);
          rc->Rectangle(x1, y1, x2 + 1, y2 + 1);
        }
      }
      break;
    case 6:
      ghostColors(gdi::Rgb(128, 128, 0), [&] {
        SetRegionGhost(true);
        SetTransformOrigin(px(column), py(row));
        c->SetPenMode(gdi::PenMode::Xor);
        DrawPartOn(PartsBox.CurrentPart, s);
        SetRegionGhost(false);
      });
      break;
    default:
      break;
  }
  c->SetPenMode(gdi::PenMode::Copy);
  keep.Restore();
  SetCanvasBrushStyle(keepBrush);
}

}  // namespace block
