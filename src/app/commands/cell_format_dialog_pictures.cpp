// The cell format dialog's pictures: the font sample, the angle dial, the
// border preview, the style, shape and pattern pickers, the cell preview
// and the paint colour's figures. The tabs that hold them are built in
// cell_format_dialog.cpp; the clicks on them are in
// cell_format_dialog_events.cpp.
#include "app/commands/cell_format_dialog.h"
#include "app/commands/cell_format_dialog_internal.h"
#include "free/geometry/geometry_helpers.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/font_substitution.h"
#include "sheets/sheet_window.h"
#include "tables/cell_format.h"
#include "tables/cell_format_preview.h"
#include "tables/table_palette.h"
#include "tables/target_primitives.h"
#include "model/font_codes.h"

#include <QFontDatabase>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace app {

// ----------------------------------------------------------- the pictures
void TCellFormatForm::DrawFontSample() {
  QImage img = Blank(140, 40);
  const tables::CellFormatState& st = St();
  // Size 255 marks a selection with differing sizes. Neither text nor frame is drawn then, but the
  // blank image still replaces the previous sample.
  if (st.FontSize != 255) {
    // The painter lives only inside this block, so it has finished with img before Show receives
    // it.
    QPainter g(&img);
    const std::string& name = text::FontNameFromCode(st.FontCode == 999 ? 96 : st.FontCode);
    QFont f(fonts::SubstituteFamily(name));
    // Points become pixels at 96 dpi in whole numbers: 10 gives 13, 11 gives 14. The lower bound
    // of 1 is needed because Qt rejects a pixel size of 0.
    f.setPixelSize(std::max(1, st.FontSize * 4 / 3));
    f.setBold(st.Bold != 0);
    f.setItalic(st.Italic != 0);
    f.setUnderline(st.Underline != 0);
    f.setStrikeOut(st.Strikeout != 0);
    g.setFont(f);
    // A face with Japanese characters shows them.
    const bool japanese = QFontDatabase::writingSystems(f.family()).contains(QFontDatabase::Japanese);
    const QString sample = japanese ? U("Aaあぁアァ亜愛") : QStringLiteral("AaBbCcXxYyZz");
    g.setPen(Qc(tables::PaletteColor(static_cast<uint8_t>(st.FontColor))));
    const QFontMetrics m(f);
    // drawText takes the baseline, so the ascent is added to the centred top: a height of 20 and
    // an ascent of 16 give 10 + 16 = 26.
    g.drawText(70 - m.horizontalAdvance(sample) / 2, (40 - m.height()) / 2 + m.ascent(), sample);
    g.setPen(Qt::black);
    g.drawRect(0, 0, 139, 39);
  }
  Show(Image5, img);
}

void TCellFormatForm::DrawDial() {
  // DialMouse measures from (50, 50), so this size and centre must change together with it.
  QImage img(100, 100, QImage::Format_RGB32);
  // Filling with the label's own background keeps the square image from showing around the circle.
  img.fill(Image1->palette().color(QPalette::Window));
  QPainter g(&img);
  g.setPen(QColor(192, 192, 192));
  g.drawEllipse(QPoint(50, 50), 40, 40);
  // Seven marks stand 30 degrees apart from -90 to 90, the range DialMouse allows in a drag. For k
  // = 5 the angle is 60, and the mark lies at (50 + 20, 50 - 35) = (70, 15).
  for (int k = 0; k < 7; ++k) {
    const double a = (-90 + 30 * k) * std::numbers::pi / 180;
    const QPoint p(50 + static_cast<int>(std::lround(40 * std::cos(a))), 50 - static_cast<int>(std::lround(40 * std::sin(a))));
    // The marks at -90, 0 and 90 degrees are the red ones.
    const bool red = k == 0 || k == 3 || k == 6;
    g.setPen(red ? Qt::red : Qt::black);
    g.setBrush(red ? Qt::red : Qt::black);
    g.drawEllipse(p, 3, 3);
  }
  // When the selected cells have different angles there is no single direction to show, so only
  // the circle and its marks remain.
  if (!St().AngleMixed) {
    const double a = St().DialAngle;
    QFont f(fonts::SubstituteFamily(text::FontNameFromCode(96)));
    f.setPixelSize(22);
    g.setFont(f);
    g.setPen(Qt::black);
    // Turned about the centre: the text starts at (28, 40) before turning.
    const int x = freegeom::RotatePointX(28, 40, 50, 50, a), y = freegeom::RotatePointY(28, 40, 50, 50, a);
    // Moving the origin before turning makes the text rotate about its own starting point.
    // QPainter turns clockwise in degrees while DialAngle is counter-clockwise in radians, hence
    // the minus sign and the conversion.
    g.translate(x, y);
    g.rotate(-a * 180 / std::numbers::pi);
    g.drawText(0, QFontMetrics(f).ascent(), QStringLiteral("ABCD"));
  }
  // The painter is ended explicitly because img is handed on while g is still in scope; the other
  // pictures do the same.
  g.end();
  Show(Image1, img);
}

void TCellFormatForm::DrawBorderPreview() {
  // The pointer is null until the panel has been built, so it is tested. Redrawing the borders
  // also closes an open colour panel.
  if (Panel2) Panel2->hide();
  const tables::CellFormatState& st = St();
  QImage img = Blank(129, 84);
  QPainter g(&img);
  g.setPen(QColor(128, 128, 128));
  // The corner marks point away from the cell, so they stay visible beside the edges: at (8, 8)
  // both strokes run 6 pixels to the left and up.
  for (const QPoint c : {QPoint(8, 8), QPoint(120, 8), QPoint(8, 76), QPoint(120, 76)}) {
    const int dx = c.x() == 8 ? -6 : 6, dy = c.y() == 8 ? -6 : 6;
    g.drawLine(c.x(), c.y(), c.x() + dx, c.y());
    g.drawLine(c.x(), c.y(), c.x(), c.y() + dy);
  }
  QFont f(fonts::SubstituteFamily(text::FontNameFromCode(96)));
  f.setPixelSize(13);
  g.setFont(f);
  g.setPen(Qt::black);
  const bool many = st.MergeState == 1 || st.MergeState == 2;
  // The given y is the top of the text; 12 pixels are added for the baseline.
  auto sample = [&](int x, int y) { g.drawText(x, y + 12, U("文字列")); };
  if (many) {
    g.setPen(QColor(128, 128, 128));
    // Ticks outside the frame show where an inner line can go, and appear only in a direction that
    // has more than one column or row.
    if (!st.SingleColumn) g.drawLine(64, 2, 64, 6), g.drawLine(64, 78, 64, 82);
    if (!st.SingleRow) g.drawLine(2, 42, 6, 42), g.drawLine(122, 42, 126, 42);
    g.setPen(Qt::black);
    // The sample text repeats as the selection is divided: four for several rows and columns, two
    // for a single column or row, and one otherwise.
    if (!st.SingleColumn && !st.SingleRow) sample(16, 18), sample(70, 18), sample(16, 54), sample(70, 54);
    else if (st.SingleColumn && !st.SingleRow) sample(44, 18), sample(44, 54);
    else if (st.SingleRow && !st.SingleColumn) sample(16, 36), sample(70, 36);
    else sample(44, 36);
  } else {
    sample(44, 36);
  }
  struct Line {
    int x1, y1, x2, y2;
    bool horizontal;
  };
  // The entries stand in the position order of EdgeStyles, and the bands in Image6MouseDown lie
  // around these same lines. Moving a line here means moving its band there.
  const Line lines[6] = {{8, 8, 8, 76, false},   {8, 8, 120, 8, true},    {120, 8, 120, 76, false},
                         {8, 76, 120, 76, true}, {64, 8, 64, 76, false}, {8, 42, 120, 42, true}};
  for (int p = 0; p < 8; ++p) {
    const int style = st.EdgeStyles[static_cast<size_t>(p)];
    if (style == 0) continue;
    // An inner edge keeps its style in the state but is not drawn when the selection has no inner
    // line in that direction.
    if (p == 4 && (st.SingleColumn || !many)) continue;
    if (p == 5 && (st.SingleRow || !many)) continue;
    const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(st.EdgeColors[static_cast<size_t>(p)])));
    auto draw = [&](int x1, int y1, int x2, int y2) {
      if (style == 255) {
        // The mixed mark: a grey band four pixels wide.
        QPen pen(QColor(192, 192, 192), 1, Qt::CustomDashLine, Qt::SquareCap);
        pen.setDashPattern({2, 2});
        g.setPen(pen);
        const bool h = y1 == y2;
        // Four parallel lines, k = -1 to 2, make the band. The odd ones start at the edge's end
        // point and the even ones 2 pixels further on, so their dashes interlock.
        for (int k = -1; k <= 2; ++k)
          h ? g.drawLine(x1 + (k % 2 ? 0 : 2), y1 + k, x2, y2 + k) : g.drawLine(x1 + k, y1 + (k % 2 ? 0 : 2), x2 + k, y2);
        return;
      }
      g.setPen(StylePen(style, colour));
      // Styles 2 and 3 are two and three lines side by side. Styles 4 and 5 are double lines, with
      // the second copy 2 or 3 pixels from the first.
      const int copies = style == 2 || style == 5 ? 2 : style == 3 ? 3 : style == 4 ? 2 : 1;
      const int step = style == 4 ? 2 : style == 5 ? 3 : 1;
      const bool h = y1 == y2;
      // Extra copies grow towards the middle: up from the bottom edge and left from the right one.
      // The other edges, inner lines included, grow down or to the right.
      const int inward = (h ? (y1 > 42 ? -1 : 1) : (x1 > 64 ? -1 : 1));
      // The inner line of a double edge stops at the inner line of a double
      // edge crossing it, so that the corner shows two nested frames.
      auto cut = [&](int crossing) {
        if (style == 4) return crossing == 4 || crossing == 5 ? 2 : 0;
        return crossing == 5 ? 3 : crossing == 4 ? 2 : 0;
      };
      // A horizontal line is crossed by the left edge at its start and the right edge at its end;
      // a vertical line by the top and the bottom.
      const int atStart = cut(st.EdgeStyles[h ? 0 : 1]), atEnd = cut(st.EdgeStyles[h ? 2 : 3]);
      for (int k = 0; k < copies; ++k) {
        const int d = k * step * inward;
        // Only the second line of a double edge is shortened. With style 5 all round, the top
        // edge's inner line lies at y = 8 + 3 = 11 and runs from x = 11 to 117, meeting the inner
        // lines of both sides.
        const int a = k > 0 && step > 1 ? atStart : 0, b = k > 0 && step > 1 ? atEnd : 0;
        h ? g.drawLine(x1 + a, y1 + d, x2 - b, y2 + d) : g.drawLine(x1 + d, y1 + a, x2 + d, y2 - b);
      }
    };
    if (p < 6) {
      const Line& l = lines[p];
      draw(l.x1, l.y1, l.x2, l.y2);
      continue;
    }
    // A mixed diagonal is one grey stroke across the whole frame, however the selection is
    // divided.
    if (style == 255) {
      g.setPen(QPen(QColor(192, 192, 192), 3));
      p == 6 ? g.drawLine(8, 8, 120, 76) : g.drawLine(8, 76, 120, 8);
      continue;
    }
    g.setPen(StylePen(style, colour));
    auto diag = [&](int x1, int y1, int x2, int y2) {
      // Diagonals thicken by shifting copies one pixel to the right, with no gap. Double style 4
      // therefore shows as one line and 5 as two touching ones, in keeping with the notice in
      // SetEdge.
      const int copies = style == 2 || style == 5 ? 2 : style == 3 ? 3 : 1;
      for (int k = 0; k < copies; ++k) g.drawLine(x1 + k, y1, x2 + k, y2);
    };
    // Each cell shown gets its own diagonal. A single column has two stacked halves, a single row
    // two halves side by side. With several of both, the long line passes through (64, 42) and
    // serves two quarters, and two short lines serve the others.
    if (p == 6) {
      if (!many || (st.SingleColumn && st.SingleRow)) diag(8, 8, 120, 76);
      else if (st.SingleColumn) diag(8, 8, 120, 42), diag(8, 42, 120, 76);
      else if (st.SingleRow) diag(8, 8, 64, 76), diag(64, 8, 120, 76);
      else diag(8, 8, 120, 76), diag(64, 8, 120, 42), diag(8, 42, 64, 76);
    } else {
      // The rising diagonal divides in the same way, mirrored.
      if (!many || (st.SingleColumn && st.SingleRow)) diag(8, 76, 120, 8);
      else if (st.SingleColumn) diag(8, 42, 120, 8), diag(8, 76, 120, 42);
      else if (st.SingleRow) diag(8, 76, 64, 8), diag(64, 76, 120, 8);
      else diag(8, 76, 120, 8), diag(8, 42, 64, 8), diag(64, 76, 120, 42);
    }
  }
  g.end();
  Show(Image6, img);
}

void TCellFormatForm::DrawStylePicker() {
  const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(St().BorderColor)));
  QImage img = Blank(76, 189);
  QPainter g(&img);
  g.setPen(QColor(128, 128, 128));
  g.drawRect(0, 0, 75, 188);
  g.setPen(colour);
  g.drawText(15, 16, U("なし"));
  // Draws one sample from x = 15 to 68 as dashes repeated every period, with 2 pixel dots after
  // each dash; both are kept from passing 68. With dash 6, period 16 and two dots, the dash starts
  // at 15, the dots at 23 and 27, and the next dash at 31. A solid line is one dash of 53.
  auto band = [&](int y, int h, int dash, int period, int dots) {
    for (int x = 15; x < 68; x += period) {
      g.fillRect(QRect(x, y, std::min(dash, 68 - x), h), colour);
      for (int d = 0; d < dots; ++d) {
        const int dx = x + dash + 2 + 4 * d;
        if (dx < 68) g.fillRect(QRect(dx, y, 2, h), colour);
      }
    }
  };
  // From here the samples follow the style codes 1 to 13, one every 13 pixels. Image7MouseDown
  // turns y back into the code, so a sample must stay in its row: y = 25 gives 1 and y = 180 gives
  // 13.
  band(25, 1, 53, 53, 0);
  band(38, 2, 53, 53, 0);
  band(51, 3, 53, 53, 0);
  // Styles 4 and 5 are double lines, so each needs two bands within its row.
  band(62, 1, 53, 53, 0), band(65, 1, 53, 53, 0);
  band(74, 2, 53, 53, 0), band(77, 2, 53, 53, 0);
  band(90, 1, 2, 4, 0);
  band(103, 2, 2, 4, 0);
  band(115, 3, 2, 4, 0);
  band(128, 1, 4, 6, 0);
  band(141, 2, 4, 6, 0);
  band(154, 3, 4, 6, 0);
  band(167, 2, 6, 12, 1);
  band(180, 2, 6, 16, 2);
  g.end();
  Show(Image7, img);
  // The marker follows the stored style, so it is also right after a redraw that no click on this
  // picture caused.
  Label16->move(Image7->x() - 12, Image7->y() + 7 + 13 * St().BorderStyle - 2);
}

void TCellFormatForm::DrawShapePicker() {
  const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(St().FrameOutlineColor)));
  QImage img = Blank(102, 189);
  QPainter g(&img);
  g.setPen(QColor(128, 128, 128));
  g.drawRect(0, 0, 101, 188);
  g.drawLine(51, 25, 51, 185);
  QFont f = g.font();
  f.setPixelSize(11);
  g.setFont(f);
  g.setPen(Qt::black);
  g.drawText(18, 16, U("飾り枠なし"));
  g.setPen(colour);
  // The first page holds codes 1 to 22 and the second 23 to 26.
  const int first = St().ShapePage == 0 ? 1 : 23, last = St().ShapePage == 0 ? 22 : 26;
  for (int code = first; code <= last; ++code) {
    // Cells are filled left to right in the order Image9MouseDown reads them. Code 6 has k = 5, so
    // column 1 and row 2, and its box starts at (61, 53).
    const int k = code - first, col = k % 2, row = k / 2;
    const QRect r(col * 51 + 10, 21 + 15 * row + 2, 30, 10);
    QPainterPath path;
    switch (code) {
      // The four codes of each direction share one drawing, so the picker shows no difference
      // between them.
      case 1: case 3: case 5: case 7:  // pointed to the left
        path.moveTo(r.left(), r.center().y()), path.lineTo(r.left() + 6, r.top()), path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom()), path.lineTo(r.left() + 6, r.bottom()), path.closeSubpath();
        break;
      case 2: case 4: case 6: case 8:  // pointed to the right
        path.moveTo(r.right(), r.center().y()), path.lineTo(r.right() - 6, r.top()), path.lineTo(r.left(), r.top());
        path.lineTo(r.left(), r.bottom()), path.lineTo(r.right() - 6, r.bottom()), path.closeSubpath();
        break;
      // A radius of 5 is half the box height of 10, which turns both ends into half circles.
      case 9: path.addRoundedRect(r, 5, 5); break;
      case 10:
        path.moveTo(r.left(), r.center().y()), path.lineTo(r.left() + 6, r.top()), path.lineTo(r.right() - 6, r.top());
        path.lineTo(r.right(), r.center().y()), path.lineTo(r.right() - 6, r.bottom()), path.lineTo(r.left() + 6, r.bottom());
        path.closeSubpath();
        break;
      case 11: path.addRoundedRect(r, 3, 3); break;
      case 12:
        path.moveTo(r.left() + 3, r.top()), path.lineTo(r.right() - 3, r.top()), path.lineTo(r.right(), r.top() + 3);
        path.lineTo(r.right(), r.bottom() - 3), path.lineTo(r.right() - 3, r.bottom()), path.lineTo(r.left() + 3, r.bottom());
        path.lineTo(r.left(), r.bottom() - 3), path.lineTo(r.left(), r.top() + 3), path.closeSubpath();
        break;
      case 13: case 19:
        // The curve uses the box corner as its control point, so it leaves one side and joins the
        // next without a kink. Shapes 20 to 22 do this at the other corners.
        path.moveTo(r.left(), r.bottom()), path.lineTo(r.left(), r.top() + 4), path.quadTo(r.topLeft(), QPointF(r.left() + 4, r.top()));
        path.lineTo(r.right(), r.top()), path.lineTo(r.right(), r.bottom()), path.closeSubpath();
        break;
      case 14:
        path.moveTo(r.left(), r.bottom()), path.lineTo(r.left(), r.top() + 4), path.lineTo(r.left() + 4, r.top());
        path.lineTo(r.right() - 4, r.top()), path.lineTo(r.right(), r.top() + 4), path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        break;
      case 15:
        path.moveTo(r.left() + 5, r.top()), path.lineTo(r.right() - 5, r.top()), path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 16:
        path.moveTo(r.left() + 5, r.top()), path.lineTo(r.right(), r.top()), path.lineTo(r.right() - 5, r.bottom());
        path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 17: case 18: path.addRect(r); break;
      case 20:
        path.moveTo(r.left(), r.top()), path.lineTo(r.right() - 4, r.top()), path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 4));
        path.lineTo(r.right(), r.bottom()), path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 21:
        path.moveTo(r.left(), r.top()), path.lineTo(r.right(), r.top()), path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left() + 4, r.bottom()), path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - 4)), path.closeSubpath();
        break;
      case 22:
        path.moveTo(r.left(), r.top()), path.lineTo(r.right(), r.top()), path.lineTo(r.right(), r.bottom() - 4);
        path.quadTo(r.bottomRight(), QPointF(r.right() - 4, r.bottom())), path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 23: case 24:
        // One path serves both codes: 23 cuts the top left and bottom right corners, 24 the other
        // two. Where the cut is 0, two neighbouring points coincide and the corner stays square.
        path.moveTo(r.left() + (code == 23 ? 5 : 0), r.top()), path.lineTo(r.right() - (code == 24 ? 5 : 0), r.top());
        path.lineTo(r.right(), r.top() + (code == 24 ? 5 : 0)), path.lineTo(r.right(), r.bottom() - (code == 23 ? 5 : 0));
        path.lineTo(r.right() - (code == 23 ? 5 : 0), r.bottom()), path.lineTo(r.left() + (code == 24 ? 5 : 0), r.bottom());
        path.lineTo(r.left(), r.bottom() - (code == 24 ? 5 : 0)), path.lineTo(r.left(), r.top() + (code == 23 ? 5 : 0));
        path.closeSubpath();
        break;
      default: path.addRoundedRect(r, 4, 4); break;
    }
    g.drawPath(path);
  }
  g.end();
  Show(Image9, img);
  // The marker on the chosen shape's cell.
  const int code = St().FrameShape;
  // Code 0 has its strip on both pages; any other shape shows the marker only while its own page
  // is open.
  const bool onPage = code == 0 || (St().ShapePage == 0 ? code <= 22 : code >= 23);
  Label28->setVisible(onPage);
  if (code == 0) Label28->move(Image9->x() - 12, Image9->y() + 6);
  else {
    // The remainder restarts the cell count on the second page: code 24 gives 23 % 22 = 1, the
    // right cell of the first row.
    const int k = (code - 1) % 22;
    Label28->move(Image9->x() - 12 + (k % 2) * 51, Image9->y() + 24 + 15 * (k / 2) - 6);
  }
}

void TCellFormatForm::DrawPatternPicker() {
  // Cell k shows the pattern a press on it picks: kind k of the hatch byte.
  QImage img = Blank(114, 60);
  QPainter g(&img);
  g.setPen(Qt::black);
  for (int k = 0; k < 9; ++k) {
    // Each box sits 2 pixels inside its 38 by 20 cell: k = 5 is column 2, row 1, and starts at
    // (78, 22).
    const QRect r(k % 3 * 38 + 2, k / 3 * 20 + 2, 34, 16);
    g.drawRect(r);
    g.save();
    // The slanted lines start outside the box and would run into the neighbouring cells without
    // this clip. The restore after the switch lifts it before the next box is framed.
    g.setClipRect(r);
    const int l = r.left() + 1, t = r.top() + 1, right = r.right(), bottom = r.bottom();
    const int h = bottom - t;
    auto dots = [&](int step) {
      for (int y = t + 1; y < bottom; y += step)
        for (int x = l + 1; x < right; x += step) g.drawPoint(x, y);
    };
    auto rows = [&] {
      for (int y = t + 2; y < bottom; y += 4) g.drawLine(l, y, right, y);
    };
    auto columns = [&] {
      for (int x = l + 2; x < right; x += 4) g.drawLine(x, t, x, bottom);
    };
    auto falling = [&] {
      // Starting h pixels to the left lets the first lines reach the lower left corner. Each line
      // moves h across for h down, so it slopes at 45 degrees.
      for (int x = l - h; x < right; x += 5) g.drawLine(x, t, x + h, bottom);
    };
    auto rising = [&] {
      for (int x = l - h; x < right; x += 5) g.drawLine(x, bottom, x + h, t);
    };
    switch (k) {
      case 1: dots(4); break;
      case 2: dots(2); break;
      case 3: rows(); break;
      case 4: columns(); break;
      case 5: rows(), columns(); break;
      case 6: falling(); break;
      case 7: rising(); break;
      case 8: falling(), rising(); break;
      // Kind 0 is left as an empty box.
      default: break;
    }
    g.restore();
  }
  g.end();
  Show(Image11, img);
}

void TCellFormatForm::DrawPreview() {
  // The renderers draw on a canvas of the dialog's own.
  gdi::ImageCanvas canvas(81, 27);
  // The renderers take their target from this shared pointer. The previous value must be put back
  // before returning, because the canvas it points to here is a local that ends with this
  // function.
  gdi::Canvas* saved = tables::CellFormatPreviewCanvas;
  tables::CellFormatPreviewCanvas = &canvas;
  tables::DrawCellFormatPreview(St());
  tables::CellFormatPreviewCanvas = saved;
  // The copy gives preview_ its own pixels, so PreviewImage() stays valid once the canvas is gone.
  preview_ = canvas.Image().copy();
  Show(Image10, preview_);
  // The figures are refreshed here too, so a caller that has changed a colour only needs to call
  // DrawPreview.
  ShowPaintColorRGB();
}

void TCellFormatForm::ShowPaintColorRGB() {
  const tables::CellFormatState& st = St();
  const uint32_t v = static_cast<uint32_t>(st.PaintTarget == 0 ? st.PaintColor : st.PaintTarget == 1 ? st.FramePaintColor : st.PatternColor);
  // For the cell and the frame, 0 means no colour and shows as dashes. For the pattern it is a
  // real colour and shows as 00.
  if (v == 0 && st.PaintTarget != 2) {
    LabelR->setText(QStringLiteral(" R:-"));
    LabelG->setText(QStringLiteral(" G:-"));
    LabelB->setText(QStringLiteral(" B:-"));
    return;
  }
  // Since 0 is taken by "no colour", black is kept as 0x010101 and shown here as 00 in all three
  // figures.
  const uint32_t shown = v == 0x010101 ? 0 : v;
  const QString hex = QStringLiteral("%1").arg(shown, 6, 16, QLatin1Char('0')).toUpper();
  // Red is in the lowest byte, so it is the last pair of the six digits: 0x80C0FF reads "80C0FF"
  // and gives R:FF, G:C0, B:80.
  LabelR->setText(QStringLiteral(" R:") + hex.mid(4, 2));
  LabelG->setText(QStringLiteral(" G:") + hex.mid(2, 2));
  LabelB->setText(QStringLiteral(" B:") + hex.mid(0, 2));
}

}  // namespace app
