/*
 * Draws a window's print result, or an overview of its layers, on a canvas.
 * ApplyPrinterSettingsToPreview comes first, as it supplies the page size, colour mode and
 * starting factor; PrintResultSize then gives the size for the canvas, and DrawPrintResult fills
 * it. Elements, parts and texts reach the canvas through shared state rather than arguments: the
 * PrintView target, the offsets and factors in PrintMapping, and surface number 7. The overview
 * uses the same drawing code, with the offsets moved to the panel in question.
 */
#include "print/view/print_result.h"

#include "block/part_bridge.h"
#include "free/sheet/sheet_repaint.h"
#include "free/render/device_scale.h"
#include "free/render/text_element.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "parts/part_targets.h"
#include "platform/print_job.h"
#include "platform/sjis.h"
#include "print/job/print_hooks.h"
#include "print/job/print_state.h"
#include "print/job/printer_setup.h"
#include "print/view/header_footer.h"
#include "print/view/print_view_state.h"

#include <algorithm>
#include <cmath>

namespace printview {
namespace {

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// The factor says how many times smaller than full scale the view is: a printer scale of 1180 at
// factor 2.0 gives 590. The lower bounds avoid a scale of zero and a division by zero.
void SetPreviewScale(double f) {
  const double ps = std::max(1.0, sheets::Surfaces.PrinterScale);
  parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY = Round(ps / std::max(0.01, f));
}

bool Shown(const freedata::FreeDataElement& e) { return !e.Deleted() && e.Kind != 0 && e.Layer != 248; }

// Without a grid the sheet's layer visibility decides what is drawn. With one, the layer range
// decides and visibility is not consulted, so hidden layers appear in the overview as well.
void DrawElements(int window, bool allLayers, int group, int firstLayer, int lastLayer, const OverviewGrid* grid,
                  int panelCount) {
  if (!printjob::Hook.DrawFreeElementPreview) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  const int count = st.ElementCount[static_cast<size_t>(window)];
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  // Elements are numbered from 1, and the count itself is excluded.
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(window, i);
    if (!Shown(e)) continue;
    if (!grid) {
      if (!allLayers && d.LayerVisible[e.Layer] == 0) continue;
    } else {
      // The layer's place in its group, from 0. Layer 22 in group 2 gives 5: column 1, row 1 among
      // 16 panels in four columns, or column 1, row 0 among 4. Layers outside the range may give a
      // negative value, but are skipped before it is used.
      const int k = e.Layer - (group - 1) * 16 - 1;
      if (e.Layer < firstLayer || e.Layer > lastLayer) continue;
      const int kk = panelCount == 16 ? k : k % 4;
      const int col = kk % grid->columns, row = kk / grid->columns;
      // The content starts 10 pixels into the panel and 30 below its top, clear of the 25 pixel
      // title strip.
      parts::PrintMapping.PreviewOffsetX = 10 + col * grid->panelWidth + 10;
      parts::PrintMapping.PreviewOffsetY = 35 + row * grid->panelHeight + 30;
    }
    // A standard exception from one element costs just that element; the rest are still drawn.
    try {
      printjob::Hook.DrawFreeElementPreview(i, window);
    } catch (const std::exception&) {
    }
  }
}

void DrawBlockContent(int window, const OverviewGrid* grid) {
  // The parts draw with the view's own pen, solid and a pixel wide, as the
  // sheet window's solid pens draw them: the Free Mode elements drawn
  // before them leave their pen's style on the view (a dotted line's dots
  // would break up every part after it).
  if (gdi::Canvas* c = parts::TargetCanvases.PrintView) {
    c->SetPenStyle(gdi::PenStyle::Solid);
    c->SetPenWidth(1);
  }
  block::FindUsedBlockExtent(window);
  const block::BlockExtent ext = block::UsedExtent(window);
  // Keeps the loops within the grid whatever extent is reported, with at least the first row and
  // column looked at.
  const int lastRow = std::clamp(ext.Row, 0, block::LastBlockRow);
  const int lastCol = std::clamp(ext.Column, 0, block::LastBlockColumn);
  block::Grid& g = block::BlockGrid();
  parts::TransformRecord& t = parts::Parts.PartTransform;
  for (int level = 0; level < block::PartLevelCount; ++level) {
    if (grid) {
      // Each part level has its own panel, two to a row: level 3 goes to column 1, row 1.
      parts::PrintMapping.PreviewOffsetX = 10 + (level % 2) * grid->panelWidth + 10;
      parts::PrintMapping.PreviewOffsetY = 35 + (level / 2) * grid->panelHeight + 30;
    }
    for (int row = 0; row <= lastRow; ++row)
      for (int col = 0; col <= lastCol; ++col) {
        const block::BlockCell& cell = g.Cell(window, level, col, row);
        if (cell.Part == 0) continue;
        // The transform is shared and still holds the previous cell's values, so turn,
        // orientation, offset and origin are all set anew for each part. Codes out of range count
        // as 0.
        t.ResetTurn();
        t.SetOrientation(cell.OrientationCode <= 7 ? cell.OrientationCode : 0);
        t.SetOffset(cell.OffsetCode <= 24 ? cell.OffsetCode : 0);
        t.OriginX = col * block::BlockPitch;
        t.OriginY = row * block::BlockPitch;
        block::DrawCellPartOn(window, col, row, cell.Part, 7);
      }
  }
  // The block text and, later, the header and footer belong in the first panel, so the offset
  // returns there: 10 + 10 and 35 + 30. DrawPrintResult relies on finding it so.
  if (grid) {
    parts::PrintMapping.PreviewOffsetX = 20;
    parts::PrintMapping.PreviewOffsetY = 65;
  }
  // Block text, each character 240 x 400 sheet units at the print ratio.
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  const int64_t ratio = d.PrintRatio;
  // A ratio of 100 at factor 1180 gives a width of 2 and a height of 4, fractions dropped. The
  // 64-bit ratio carries the products.
  const int W = static_cast<int>(24 * ratio * parts::PrintMapping.PreviewFactorX / 1000000);
  const int H = static_cast<int>(40 * ratio * parts::PrintMapping.PreviewFactorY / 1000000);
  const int32_t colour = app::Environment.BMPCM == 0 ? d.BlockTextColor : 0;
  for (int row = 0; row <= lastRow; ++row)
    for (int col = 0; col <= lastCol; ++col) {
      const block::CellText& text = g.Text(window, col, row);
      for (int k = 0; k < block::kTextBytes; ++k) {
        const char ch = text[static_cast<size_t>(k)];
        // Tested on single and first bytes; a second byte is stepped over below. That matters,
        // because in CP932 a second byte can have the code of @ or the backslash.
        if (ch == ' ' || ch == 0 || ch == '@' || ch == '\\' || ch == '$' || ch == '&') continue;
        const int sx = (col * 120 + (k % 5) * 24) * 10, sy = (row * 120 + (k / 5) * 40) * 10;
        const int x = freerender::WorldToPreviewX(window, sx), y = freerender::WorldToPreviewY(window, sy);
        if (sjis::IsLeadByte(static_cast<unsigned char>(ch))) {
          // Whole over its two boxes, as the sheet window shows it; a first
          // half in a line's last box has no second half.
          if (k % 5 == 4) continue;
          freerender::DrawTextElement(7, 2, x, y, 2 * W, H, 0, 0, 20000000, d.BlockTextFontCode, colour,
                                      static_cast<unsigned char>(ch), static_cast<unsigned char>(text[static_cast<size_t>(k + 1)]));
          ++k;
          continue;
        }
        freerender::DrawTextElement(7, 1, x, y, W, H, 0, 0, 20000000, d.BlockTextFontCode, colour, 0,
                                    static_cast<unsigned char>(ch));
      }
    }
}

// Leaves its pen and brush settings on the canvas; the title lines drawn after it in the overview
// use that pen.
void Panel(gdi::Canvas& c, int l, int t, int r, int b) {
  c.SetPenColor(0);
  c.SetPenWidth(1);
  c.SetPenStyle(gdi::PenStyle::Solid);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetBrushColor(0xFFFFFF);
  c.Rectangle(l, t, r, b);
}

}  // namespace

// Must run before the page is sized or drawn. It works from a job configured with the window's
// settings and stores the results in shared state.
void ApplyPrinterSettingsToPreview(int window) {
  plat::PrintJob job;
  job.Configure(printjob::JobSettingsOf(window));
  const int colour = job.Settings().colorMode;
  printjob::Job.PreviewColourMode = colour == 2 ? 2 : colour == 1 ? 1 : 0;
  parts::PrintMapping.PrinterColorMode = printjob::Job.PreviewColourMode;
  printjob::MeasurePrinter(job.DpiX(), job.DpiY());
  // Until the user zooms, the factor cancels the printer's resolution: a printer scale of 2360
  // gives 2.0, and SetPreviewScale then arrives at 1180 again.
  if (View.ZoomState == 0) View.PreviewFactor = sheets::Surfaces.PrinterScale / 1180.0;
  // A page size already held by the document is kept; the job's size just fills in a missing one.
  if (sheets::ValidSurface(window) && sheets::Doc(window).PageWidth <= 0) {
    sheets::Doc(window).PageWidth = job.PageWidth();
    sheets::Doc(window).PageHeight = job.PageHeight();
  }
  // The window's paper outline at the new measure; it also makes the
  // window's print range the origin the view maps the sheet from.
  block::DrawPaperOutline(window, 1);
}

// Dividing makes the picture larger. From 1.2 the step would reach about 0.92 and is held at 1.0.
double ZoomIn(double f) {
  const double v = f / 1.3;
  return v > 1.0 ? v : 1.0;
}

double ZoomOut(double f) {
  const double v = f * 1.3;
  return v >= 3.0 ? 3.0 : v;
}

// Tenths are cut off before the division: 4961 pixels at factor 2.0 give 496 / 2 = 248.
// DrawHeaderFooter repeats this formula, so a change here is needed there too.
int ViewPageSize(int printerPixels, double f) { return Round((printerPixels / 10) / std::max(0.01, f)); }

gdi::Size PrintResultSize(int window) {
  if (!sheets::ValidSurface(window)) return {400, 300};
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  // The page lies at 10, 35, which leaves 20 pixels to its right and 40 below.
  return {ViewPageSize(d.PageWidth, View.PreviewFactor) + 30, ViewPageSize(d.PageHeight, View.PreviewFactor) + 75};
}

// Sixteen layers take 4 x 4 panels for a landscape page and 3 rows of 6 for a portrait one, where
// two places stay empty. The remaining cases use 2 x 2. The margins come off first: a 1225 x 880
// canvas gives landscape panels of 300 x 200 for sixteen layers.
OverviewGrid OverviewGridOf(bool freeModeLayers, bool landscape, int panelCount, int cw, int ch) {
  OverviewGrid g;
  if (freeModeLayers && panelCount == 16) {
    g.rows = landscape ? 4 : 3;
    g.columns = landscape ? 4 : 6;
    g.k = landscape ? 4.8 : 7.2;
  } else {
    g.rows = g.columns = 2;
    g.k = freeModeLayers ? (landscape ? 2.4 : 4.8) : (landscape ? 2.2 : 4.4);
  }
  g.panelWidth = (cw - 25) / g.columns;
  g.panelHeight = (ch - 80) / g.rows;
  return g;
}

void DrawLockIcon(gdi::Canvas& c, int x, int y) {
  c.SetPenColor(0);
  c.SetPenWidth(1);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetBrushColor(0x00FFFF);
  c.Rectangle(x, y + 10, x + 14, y + 24);
  c.MoveTo(x + 1, y + 10);
  c.LineTo(x + 1, y + 6);
  c.LineTo(x + 7, y + 2);
  c.LineTo(x + 13, y + 6);
  c.LineTo(x + 13, y + 10);
  c.SetBrushColor(0);
  c.Ellipse(x + 5, y + 14, x + 9, y + 18);
  c.Rectangle(x + 6, y + 17, x + 8, y + 20);
  // The body was filled with other colours, so the brush is set to white again for what is drawn
  // next.
  c.SetBrushColor(0xFFFFFF);
}

// Saves the shared state it borrows, draws the background and page or panels, then the content,
// then the header and footer, and puts the saved values back. A return added in the middle would
// leave the program on surface 7 with a target pointing at the caller's canvas.
void DrawPrintResult(int window, gdi::Canvas& c) {
  if (!sheets::ValidSurface(window)) return;
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  const int savedSurface = sheets::CurrentSurface();
  const parts::TransformRecord savedTransform = parts::Parts.PartTransform;
  const int savedZoom = sheets::View(7).ZoomDivisor;
  const int W = d.PageWidth, H = d.PageHeight;
  // Decides which content lies on top: when set, the Free Mode elements are drawn first and the
  // block parts cover them.
  const bool freeFirst = app::Environment.KFB != 0;

  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetBrushColor(0xF0F0F0);
  c.SetPenStyle(gdi::PenStyle::Null);
  c.Rectangle(0, 0, c.Width() + 1, c.Height() + 1);
  c.SetPenStyle(gdi::PenStyle::Solid);

  OverviewGrid grid;
  if (!View.OverviewActive) {
    const int pw = ViewPageSize(W, View.PreviewFactor), ph = ViewPageSize(H, View.PreviewFactor);
    // The page's edge lies round the paper, one pixel outside it: what is
    // printed on the paper's first and last rows and columns stays seen.
    Panel(c, 9, 34, pw + 11, ph + 36);
  } else {
    grid = OverviewGridOf(View.FreeModeLayers, W > H, View.PanelCount, c.Width(), c.Height());
    const double g = View.ScreenHeight >= 1000 ? 1.0 : 0.8;
    // Chosen so that a page comes out c.Width() * g / k wide: on a 1200 pixel canvas with k 4.8
    // and g 1.0 that is 250, inside a panel of 293. On lower screens g is 0.8 and the pages shrink
    // accordingly.
    View.PreviewFactor = W * grid.k / (10.0 * std::max(1, c.Width()) * g);
    const int panels = View.FreeModeLayers ? View.PanelCount : 4;
    for (int p = 0; p < panels; ++p) {
      const int r = p / grid.columns, col = p % grid.columns;
      const int l = 10 + col * grid.panelWidth, t = 35 + r * grid.panelHeight;
      Panel(c, l, t, l + grid.panelWidth + 1, t + grid.panelHeight + 1);
      c.MoveTo(l + 45, t);
      c.LineTo(l + 45, t + 25);
      c.MoveTo(10, 60 + r * grid.panelHeight);
      c.LineTo(10 + grid.columns * grid.panelWidth, 60 + r * grid.panelHeight);
      // The number within the group. With 4 panels, page 2 and p 1 give 10, which in group 3 is
      // layer 42.
      const int number = View.FreeModeLayers ? (View.PanelCount == 4 ? View.Page * 4 + p + 1 : p + 1) : p + 1;
      gdi::Font f;
      f.height = -16;
      c.SetFont(f);
      c.SetBkMode(gdi::BkMode::Transparent);
      c.SetTextColor(0xFF0000);
      c.TextOut(l + 5, r * grid.panelHeight + 42, std::to_string(number));
      f.height = -13;
      c.SetFont(f);
      c.SetTextColor(0);
      if (View.FreeModeLayers) {
        const int layer = (View.Group - 1) * 16 + number;
        // Keeps the layer tables from being read past entry 255.
        if (layer <= 255) {
          c.TextOut(l + 50, r * grid.panelHeight + 42, d.LayerName[layer]);
          // The lock sits at the right end of the 45 pixel number field, before the dividing line.
          if (d.LayerLocked[layer]) DrawLockIcon(c, 35 + col * grid.panelWidth, 35 + r * grid.panelHeight);
        }
      } else if (p == 0) {
        c.TextOut(l + 50, r * grid.panelHeight + 42, sjis::FromUtf8("№1BレイヤーとBlockMode文字を一括表示"));
      }
    }
  }

  // Has to follow the overview branch, which works out the factor anew.
  SetPreviewScale(View.PreviewFactor);
  parts::TargetCanvases.PrintView = &c;
  parts::PrintMapping.PreviewOffsetX = 10;
  parts::PrintMapping.PreviewOffsetY = 35;
  freedata::FreeDataStore.ReceivingSurface = window;
  // CurrentSurface() gives access to the shared selection itself, so this switches the drawing
  // code to the view until the real window is set again.
  sheets::CurrentSurface() = 7;
  sheets::View(7).ZoomDivisor = 1;
  if (!View.OverviewActive) {
    if (freeFirst) {
      if (app::Environment.KSP != 0 && d.CoordOriginShown && printjob::Hook.DrawRulersPreview)
        printjob::Hook.DrawRulersPreview(window);
      DrawElements(window, false, 0, 0, 0, nullptr, 0);
    }
    DrawBlockContent(window, nullptr);
    if (!freeFirst) {
      if (app::Environment.KSP != 0 && d.CoordOriginShown && printjob::Hook.DrawRulersPreview)
        printjob::Hook.DrawRulersPreview(window);
      DrawElements(window, false, 0, 0, 0, nullptr, 0);
    }
  } else if (View.FreeModeLayers) {
    const int base = (View.Group - 1) * 16;
    // For group 2 and page 1 the four panels show layers 21 to 24; with 16 panels the range is 17
    // to 32.
    const int first = View.PanelCount == 4 ? base + View.Page * 4 + 1 : base + 1;
    const int last = View.PanelCount == 4 ? first + 3 : base + 16;
    DrawElements(window, true, View.Group, first, last, &grid, View.PanelCount);
  } else {
    DrawBlockContent(window, &grid);
  }
  if (!View.OverviewActive) {
    // What lies beyond the paper is not printed: the margin round the page
    // is laid again over it, and the page's edge drawn again.
    const int pw = ViewPageSize(W, View.PreviewFactor), ph = ViewPageSize(H, View.PreviewFactor);
    const int cw = c.Width(), chh = c.Height();
    c.SetPenStyle(gdi::PenStyle::Null);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.SetBrushColor(0xF0F0F0);
    // Each band [l, r) x [t, b); a rectangle without a pen fills one pixel
    // less to the right and below.
    const auto band = [&c](int l, int t, int r, int b) {
      if (r > l && b > t) c.Rectangle(l, t, r + 1, b + 1);
    };
    // Above, below, left and right: together the bands leave just the page area from 10, 35
    // uncovered.
    band(0, 0, cw, 35);
    band(0, ph + 35, cw, chh);
    band(0, 35, 10, ph + 35);
    band(pw + 10, 35, cw, ph + 35);
    c.SetPenStyle(gdi::PenStyle::Solid);
    c.SetPenColor(0);
    c.SetPenWidth(1);
    // A filled rectangle would wipe out the page just drawn.
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    c.Rectangle(9, 34, pw + 11, ph + 36);
  }
  if (!View.OverviewActive || !View.FreeModeLayers) {
    // The fields read file and sheet names from CurrentSurface, which is still 7 here. Drawing
    // after the bands also keeps them from covering text at the page's edge.
    sheets::CurrentSurface() = window;
    DrawHeaderFooter(7, window, W, H);
  }
  // The canvas belongs to the caller and may be gone after the return, so the shared pointer must
  // not keep it.
  parts::TargetCanvases.PrintView = nullptr;
  parts::PrintMapping.PreviewOffsetX = 10;
  parts::PrintMapping.PreviewOffsetY = 35;
  parts::Parts.PartTransform = savedTransform;
  sheets::View(7).ZoomDivisor = savedZoom;
  sheets::CurrentSurface() = savedSurface;
}

}  // namespace printview
