// Part characters and part splines.
#include "parts/part_hooks.h"
#include "model/element_constructors.h"
#include "model/spline.h"
#include "parts/part_targets.h"
#include "parts/part_text.h"
#include "parts/part_transform.h"
#include "parts/part_writers.h"
#include "parts/primitive_support.h"
#include "parts/block_text_font.h"
#include "model/block_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "model/surface_state.h"
#include "model/font_codes.h"

#include <cmath>
#include <string>

namespace parts {

using namespace detail;

// Draws one character, through the hook if one is installed, otherwise straight onto the target's
// canvas. For sheets 1..4 the caller passes x and y multiplied by the zoom and moved by the view
// origin.
void DrawTextElement(int target, int sizeMode, int x, int y, int width, int height, int style, int angle,
                     int fontCode, int32_t colour, int lead, int ch) {
  if (parts::Hook.DrawTextElement) {
    // A part character has no fill colour of its own (its exploded element
    // carries none either): the ninth argument is 0.
    parts::Hook.DrawTextElement(target, sizeMode, x, y, width, height, style, angle, 0, fontCode, colour, lead, ch);
    return;
  }
  gdi::Canvas* c = CanvasOf(TargetFromInt(target));
  if (!c) return;
  int z = 1;
  if (target >= 0 && target <= 5) z = ZoomOf(target);
  // Undoes the caller's scaling: with zoom 2 and origin 50, X = 120 arrives as 290 and (290 - 50)
  // / 2 gives 120 again.
  if (target >= 1 && target <= 4) {
    const sheets::SheetView& v = sheets::View(target);
    x = (x - v.OriginX) / z;
    y = (y - v.OriginY) / z;
  }
  gdi::Font f;
  f.face = text::FontNameFromCode(fontCode);
  f.height = height / z;
  // A font's width is that of a single-byte character, and a two-byte one takes two of them: width
  // 100 at zoom 2 gives 50, or 25 for a two-byte character.
  f.width = width / z / (sizeMode == 2 ? 2 : 1);
  // Height 0 would ask for the default font size instead of a tiny one.
  if (f.height == 0) f.height = 1;
  // Escapement counts tenths of a degree, so 270 becomes 2700.
  f.escapement = f.orientation = angle * 10;
  // The ones digit 1 means bold and a nonzero tens digit italic, so style 11 is both.
  f.weight = style % 10 == 1 ? 700 : 400;
  f.italic = (style / 10) % 10 != 0;
  c->SetFont(f);
  c->SetTextColor(static_cast<gdi::ColorRef>(ResolveColorCode(colour)) & 0xFFFFFFu);
  c->SetBkMode(gdi::BkMode::Transparent);
  char bytes[2] = {static_cast<char>(lead), static_cast<char>(ch)};
  // A single-byte character has no lead, so the text starts at the second byte.
  if (sizeMode == 2) c->TextOut(x, y, std::string_view(bytes, 2));
  else c->TextOut(x, y, std::string_view(bytes + 1, 1));
}

namespace {

// None stands for any matrix that is not a plain multiple of a quarter turn, such as a mirrored
// one.
enum class Turn { Upright, Quarter, Half, ThreeQuarter, None };

// The turn of a character from the matrix of the transform.
Turn TurnOf(const TransformRecord& m) {
  if (m.M11 == 1 && m.M12 == 0 && m.M21 == 0 && m.M22 == 1) return Turn::Upright;
  if (m.M11 == 0 && m.M12 == -1 && m.M21 == 1 && m.M22 == 0) return Turn::Quarter;
  if (m.M11 == -1 && m.M12 == 0 && m.M21 == 0 && m.M22 == -1) return Turn::Half;
  if (m.M11 == 0 && m.M12 == 1 && m.M21 == -1 && m.M22 == 0) return Turn::ThreeQuarter;
  return Turn::None;
}

struct Corner {
  int32_t x, y;
  int angle;
};

// X, Y is the unturned cell corner, W the cell width, and B, D the offset of the cell centre from
// the part centre. The shifts take out the cell's own offset and put back the turned one. For X =
// 100, Y = 0, W = 40, H = 80, B = 120, D = 40, Quarter gives (-60, 80): the turned centre (-40,
// 120) less half the cell (20, 40).
Corner CornerOf(Turn turn, int32_t X, int32_t Y, int32_t W, int32_t B, int32_t D) {
  switch (turn) {
    case Turn::Quarter: return {X - B - D, Y + B - D, 270};
    case Turn::Half: return {X + W / 4 - 2 * B, Y - 2 * D, 180};
    case Turn::ThreeQuarter: return {X - B + D, Y - D - B, 90};
    default: return {X, Y, 0};
  }
}

// The renderer replaced the canvas font: give the sheet its block text font back.
void RestoreBlockTextFont(OutputTarget t) {
  const int ti = ToInt(t);
  if (ti >= 1 && ti <= 4) block::SetBlockTextFont(ti, block::BlockMode.BlockTextColorInUse);
}

}  // namespace

// Places one character cell and hands it to the output of its device. The position never goes
// through the matrix: it is computed unturned, and CornerOf moves it according to the turn. With
// rotate 0 the character stays upright at the unturned place.
void DrawPartChar(int rotate, int32_t x, int32_t y, int32_t w, int32_t h, int lead, int ch, int style, int fontCode,
                  int32_t colour, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const int ti = ToInt(t);
  // Target 7 prints black unless the colour mode is 2; BlockPrintBlack extends this to targets 6,
  // 10 and 11.
  if ((ti == 7 && PrintMapping.PrinterColorMode != 2) ||
      (BlockPrintBlack() && (ti == 6 || ti == 7 || ti == 10 || ti == 11)))
    colour = 0;
  // While a region is dragged, characters show as the outline of their cell.
  if (ti >= 0 && ti <= 4 && (block::BlockMode.BlockToolMode == 11 || block::BlockMode.BlockToolMode == 12) &&
      !BlockTool.RegionDropFlag) {
    // This comes before the turn is worked out, so mirrored parts still show their cells during a
    // drag.
    DrawPartRect(x, y, w, h, 4, t);
    return;
  }
  const TransformRecord& m = TransformOf(d);
  Turn turn = rotate == 0 ? Turn::Upright : TurnOf(m);
  if (rotate != 0 && m.MirrorFlag == -1) turn = Turn::None;  // no turn is defined for a mirrored part
  // DXF gets every character upright at the unturned place of its cell,
  // so a mirrored part keeps its turning letters there.
  if (turn == Turn::None && d != Device::Dxf) return;
  // The size is taken from lead before the mask. The mask undoes sign extension from a signed
  // char: -125 becomes 131.
  const int sizeMode = lead == 0 ? 1 : 2;
  lead &= 0xFF;
  ch &= 0xFF;
  // From here on sizes are in tenths of a part unit: x = 10 and w = 4 give W = 40 and B = 120.
  const int32_t W = w * 10, H = h * 10;
  const int32_t B = x * 10 + W / 2, D = y * 10 + H / 2;
  int32_t X, Y;
  if (d == Device::Printer) {
    X = (m.Centre + x + m.ShiftX) * 10 + m.OriginX;
    Y = (m.Centre + y + m.ShiftY) * 10 + m.OriginY;
  } else {
    // Only the position is divided by the zoom of the current surface; W and H stay at full scale,
    // and the transform's origin is added after the division.
    const int z = ZoomOf(sheets::CurrentSurface());
    X = (m.Centre + x + m.ShiftX) * 10 / z + m.OriginX;
    Y = (m.Centre + y + m.ShiftY) * 10 / z + m.OriginY;
  }
  switch (d) {
    case Device::Screen: {
      if (ti == 0) {
        sheets::View(0).ZoomDivisor = 60;
        sheets::View(0).ScrollColumn = sheets::View(0).ScrollRow = 0;
      }
      // These two targets ignore the turn and draw at angle 0.
      if (ti == 0 || ti == 5) {
        if (ti == 5) sheets::View(5).ScrollColumn = sheets::View(5).ScrollRow = 0;
        DrawTextElement(ti, sizeMode, X, Y, W, H, style, 0, fontCode, colour, lead, ch);
        break;
      }
      if (BlockTool.RegionGhostFlag) return;
      const sheets::SheetView& v = sheets::View(ti);
      // Brings the position back to full scale, matching W, B and D in CornerOf, and adds the view
      // origin that DrawTextElement takes off again.
      const int32_t xs = X * ZoomOf(ti) + v.OriginX, ys = Y * ZoomOf(ti) + v.OriginY;
      const Corner k = CornerOf(turn, xs, ys, W, B, D);
      DrawTextElement(ti, sizeMode, k.x, k.y, W, H, style, k.angle, fontCode, colour, lead, ch);
      break;
    }
    case Device::Printer: {
      const int32_t Ws = PrinterSizeX(W), Hs = PrinterSizeY(H);
      // The centre offsets are rebuilt from the scaled sizes so that they agree with the scaled
      // cell.
      const int32_t Bs = PrinterSizeX(x * 10) + Ws / 2, Ds = PrinterSizeY(y * 10) + Hs / 2;
      const Corner k = CornerOf(turn, PartToPrinterX(X), PartToPrinterY(Y), Ws, Bs, Ds);
      DrawTextElement(ti, sizeMode, k.x, k.y, Ws, Hs, style, k.angle, fontCode, colour, lead, ch);
      break;
    }
    case Device::Preview: {
      const int32_t Ws = PreviewSizeX(W), Hs = PreviewSizeY(H);
      const int32_t Bs = PreviewSizeX(x * 10) + Ws / 2, Ds = PreviewSizeY(y * 10) + Hs / 2;
      const Corner k = CornerOf(turn, PartToPreviewX(X), PartToPreviewY(Y), Ws, Bs, Ds);
      DrawTextElement(ti, sizeMode, k.x, k.y, Ws, Hs, style, k.angle, fontCode, colour, lead, ch);
      break;
    }
    case Device::Metafile: {
      const Corner k = CornerOf(turn, X, Y, W, B, D);
      DrawTextElement(ti, sizeMode, k.x, k.y, W, H, style, k.angle, fontCode, colour, lead, ch);
      break;
    }
    case Device::Explode: {
      const Corner k = CornerOf(turn, X, Y, W, B, D);
      // Stores a free element instead of drawing; its box is the turned corner plus the unturned W
      // and H.
      freedata::AddFreeSymbolChar(k.x, k.y, k.x + W, k.y + H, k.angle, style, colour, fontCode, lead, ch);
      return;
    }
    case Device::Dxf: {
      if (!DxfWriter) return;
      // For a single-byte character both entries hold ch, and sizeMode is passed as 1 or 2 along
      // with them. The text is placed at the lower edge of the cell.
      const char text[2] = {static_cast<char>(sizeMode == 2 ? lead : ch), static_cast<char>(ch)};
      DxfWriter->DxfBlockText(X, Y + H, text, sizeMode);
      return;
    }
    case Device::Pdf: {
      if (!PdfWriter) return;
      // PDF text starts from the lower edge too, so it has its own corners instead of those of
      // CornerOf.
      Corner k{X, Y + H, 0};
      switch (turn) {
        case Turn::Quarter: k = {X - B - D, Y - (6 * D) / 5 + B, 270}; break;
        case Turn::Half: k = {X + W / 4 - 2 * B, Y - 2 * D, 180}; break;
        case Turn::ThreeQuarter: k = {X - B + D, Y - D - B + H, 90}; break;
        default: break;
      }
      PdfWriter->PdfSymbolText(k.x, k.y, W, H, k.angle, fontCode, colour, lead, ch);
      return;
    }
    case Device::None: return;
  }
  RestoreBlockTextFont(t);
}

// ---- splines -------------------------------------------------------------

void DrawPartSpline(int32_t xs1, int32_t ys1, int32_t xs2, int32_t ys2, int32_t xs3, int32_t ys3, int32_t xs4,
                    int32_t ys4, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeFillSpec(spec, true);
  int32_t colour = pen.colour;
  FillPen(colour, pen.width, t);
  // Each word packs three coordinates of three digits: 260300340 holds 260, 300 and 340, which
  // become 0, 40 and 80 once 260 is taken off. Four words per axis give up to twelve points.
  const int32_t xw[4] = {xs1, xs2, xs3, xs4}, yw[4] = {ys1, ys2, ys3, ys4};
  int fx[12], fy[12];
  for (int i = 0; i < 4; ++i) {
    fx[3 * i] = xw[i] / 1000000;
    fx[3 * i + 1] = (xw[i] % 1000000) / 1000;
    fx[3 * i + 2] = xw[i] % 1000;
    fy[3 * i] = yw[i] / 1000000;
    fy[3 * i + 1] = (yw[i] % 1000000) / 1000;
    fy[3 * i + 2] = yw[i] % 1000;
  }
  // An x of 999 ends the list; y needs no end mark. At least one point is kept, so SplineSetup
  // never gets 0.
  int n = 0;
  while (n < 12 && fx[n] != 999) ++n;
  if (n < 1) n = 1;
  P p[12];
  for (int i = 0; i < n; ++i) p[i] = Map(fx[i] - 260, fy[i] - 260, d);
  // Free elements and PDF take at most nine points as x, y pairs, with unused pairs left 0;
  // further points reach only DXF and the canvas.
  int32_t nine[18] = {};
  for (int i = 0; i < n && i < 9; ++i) nine[2 * i] = p[i].x, nine[2 * i + 1] = p[i].y;
  switch (d) {
    case Device::Explode: freedata::AddFreeSpline(nine, colour, pen.width, n < 9 ? n : 9); return;
    case Device::Dxf:
      // DXF gets straight lines between the knots, not the curve.
      if (DxfWriter)
        for (int i = 0; i + 1 < n; ++i) DxfWriter->DxfBlockLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, colour, 0);
      return;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfSpline(nine, colour, pen.width, n < 9 ? n : 9);
      return;
    default: break;
  }
  gdi::Canvas* c = CanvasFor(t);
  if (!c) return;
  // The evaluator's knot arrays may hold a spline being entered in Free Mode.
  freedata::SplineSaveKnots();
  // The evaluator counts its knots from 1. Nothing may return between here and SplineRestoreKnots,
  // or the saved knots would stay overwritten.
  for (int i = 0; i < n; ++i) {
    freedata::Spline.KnotX[static_cast<size_t>(i + 1)] = p[i].x;
    freedata::Spline.KnotY[static_cast<size_t>(i + 1)] = p[i].y;
  }
  freedata::SplineSetup(n);
  if (d == Device::Printer) PrinterPenWidth(pen.width);
  // Samples the curve at 0, 0.01 up to 1 and joins the points with 100 straight lines.
  for (int j = 0; j <= 100; ++j) {
    freedata::SplinePoint(j / 100.0);
    const int px = static_cast<int>(std::nearbyint(freedata::Spline.ResultX));
    const int py = static_cast<int>(std::nearbyint(freedata::Spline.ResultY));
    if (j == 0) c->MoveTo(px, py);
    else c->LineTo(px, py);
  }
  freedata::SplineRestoreKnots();
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

}  // namespace parts
