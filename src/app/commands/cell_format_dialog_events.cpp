// The cell format dialog's events: clicks and drags on its pictures, the
// border presets, the paint colour and target choices. The pictures they
// redraw are in cell_format_dialog_pictures.cpp; the tabs in
// cell_format_dialog.cpp.
#include "app/commands/cell_format_dialog.h"
#include "app/commands/cell_format_dialog_internal.h"
#include "app/window/window_registry.h"
#include "free/select/hit_test.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "sheets/sheet_window.h"
#include "tables/cell_format.h"
#include "tables/table_palette.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <numbers>

namespace app {

// ------------------------------------------------------------- the events
bool TCellFormatForm::eventFilter(QObject* o, QEvent* e) {
  const bool press = e->type() == QEvent::MouseButtonPress, move = e->type() == QEvent::MouseMove,
             release = e->type() == QEvent::MouseButtonRelease;
  if (!press && !move && !release) return false;
  // The type test above is what makes this cast valid: press, move and release events arrive as
  // QMouseEvent.
  auto* m = static_cast<QMouseEvent*>(e);
  const QPoint p = m->position().toPoint();
  // The dial takes all three events for itself. dialDrag_ is true only between a press and its
  // release, so a plain hover never turns the text.
  if (o == Image1) {
    if (press) DialMouse(p.x(), p.y(), true);
    else if (move && dialDrag_) DialMouse(p.x(), p.y(), false);
    else if (release) dialDrag_ = false;
    return true;
  }
  if (!press) {
    // Hovering over the web palette names the colour under the pointer. Cells are 16 by 15 pixels,
    // 14 to a row, numbered from 1: (40, 20) gives 14 * 1 + 2 + 1 = 17. Past the last column, at x
    // = 224, the name is cleared.
    if (move && o == Image2) {
      const int index = 14 * (p.y() / 15) + p.x() / 16 + 1;
      Label17->setText(p.x() < 224 ? QString::fromStdString(tables::WebPaletteColorName(index)) : QString());
    }
    // The two small palettes have 8 columns of 17 pixel cells numbered from 0, so (20, 40) gives 1
    // + 8 * 2 = 17. The move is not consumed, so the label still handles it as usual.
    if (move && (o == Image3 || o == Image4) && p.x() < 136)
      static_cast<QWidget*>(o)->setToolTip(
          QString::fromStdString(tables::PaletteColorName(p.x() / 17 + 8 * (p.y() / 17))));
    return false;
  }
  if (o == Image6) Image6MouseDown(p.x(), p.y());
  else if (o == Image7) Image7MouseDown(p.y());
  else if (o == Image9) Image9MouseDown(p.x(), p.y());
  else if (o == Image3) Image3MouseDown(p.x(), p.y());
  else if (o == Image4) Image4MouseDown(p.x(), p.y());
  else if (o == Image2) Image2MouseDown(p.x(), p.y());
  else if (o == Image11) Image11MouseDown(p.x(), p.y());
  else return false;
  return true;
}

void TCellFormatForm::DialMouse(int x, int y, bool press) {
  // Moves that report the same point again are dropped, which saves a redraw.
  if (!press && QPoint(x, y) == dialPoint_) return;
  // Widget y grows downwards, so it is subtracted from the centre to make angles run
  // counter-clockwise in radians: (90, 50) gives 0 and (50, 10) gives pi / 2.
  double a = std::atan2(50.0 - y, x - 50.0);
  dialPoint_ = {x, y};
  if (press) {
    dialDrag_ = true;
    // Ending the mixed state has to come before DrawDial, which draws no text while AngleMixed is
    // set.
    St().AngleMixed = false;
    St().DialAngle = a;
    DrawDial();
    return;
  }
  // A drag is held to the right half circle, -90 to 90 degrees: a pointer at (10, 40) would be
  // about 166 degrees and becomes 90. The state keeps radians, the spin box whole degrees.
  a = std::clamp(a, -std::numbers::pi / 2, std::numbers::pi / 2);
  St().DialAngle = a;
  SpinEdit3->setValue(static_cast<int>(std::nearbyint(a * 180 / std::numbers::pi)));
  DrawDial();
}

void TCellFormatForm::Image3MouseDown(int x, int y) {
  // Eight columns of 17 pixels end at 136. Presses to the right are ignored, while y is clamped,
  // so the pixels below the last row still count as row 6.
  if (x >= 136) return;
  const int index = std::clamp(x / 17, 0, 7) + 8 * std::clamp(y / 17, 0, 6);
  QPalette p = Shape1->palette();
  p.setColor(QPalette::Window, Qc(tables::PaletteColor(static_cast<uint8_t>(index))));
  Shape1->setPalette(p);
  // The state holds the palette index, not the colour value, and DrawFontSample reads it from
  // there, so it must be stored first.
  St().FontColor = index;
  DrawFontSample();
  Flag(9);
}

void TCellFormatForm::Image4MouseDown(int x, int y) {
  if (x >= 136) return;
  const int index = std::clamp(x / 17, 0, 7) + 8 * std::clamp(y / 17, 0, 6);
  const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(index)));
  Panel2->hide();
  // One colour panel serves two owners: PaletteTarget 0 is the border pen, any other value the
  // outline of the decorative frame.
  QLabel* shape = St().PaletteTarget == 0 ? Shape2 : Shape4;
  QPalette p = shape->palette();
  p.setColor(QPalette::Window, colour);
  shape->setPalette(p);
  if (St().PaletteTarget == 0) {
    // No flag is raised here, because BorderColor is only the pen. SetEdge and Preset copy it into
    // an edge and raise that edge's flag.
    St().BorderColor = index;  // the borders already set keep their colours
    DrawStylePicker();
  } else {
    St().FrameOutlineColor = index;
    DrawShapePicker();
    DrawPreview();
    Flag(35);
  }
}

void TCellFormatForm::Image7MouseDown(int y) {
  Panel2->hide();
  if (y > 187) return;
  // Rows are 13 pixels high below a taller first row for "なし": y = 50 gives (50 - 5) / 13 = 3. The
  // last pixels, up to 187, would give 14 and are clamped to 13.
  const int code = y < 18 ? 0 : std::clamp((y - 5) / 13, 0, 13);
  St().BorderStyle = code;
  // DrawStylePicker places the marker by the same formula; the two must stay equal.
  Label16->move(Image7->x() - 12, Image7->y() + 7 + 13 * code - 2);
}

// Positions are 0 left, 1 top, 2 right, 3 bottom, 4 inner vertical, 5 inner horizontal, 6 falling
// and 7 rising diagonal. With toggle, an edge that has a style, the mixed mark 255 included, is
// cleared and an empty one takes the current pen. The caller redraws the preview.
void TCellFormatForm::SetEdge(int position, bool toggle) {
  tables::CellFormatState& st = St();
  int& style = st.EdgeStyles[static_cast<size_t>(position)];
  if (toggle && style != 0) {
    style = 0;
    st.EdgeColors[static_cast<size_t>(position)] = 0;
  } else {
    style = st.BorderStyle;
    st.EdgeColors[static_cast<size_t>(position)] = st.BorderColor;
    if (position >= 6 && (style == 4 || style == 5))
      plat::MessageBox(U("現バージョンは斜線の２重線をサポートして\r\nいませんので単線に置き換えました"), plat::MbButtons::Ok,
                       plat::MbIcon::Information);
  }
  // Clearing raises the flag as well, so that a removed edge counts as a change. Positions 0 to 7
  // use flags 20 to 27.
  Flag(20 + position);
}

void TCellFormatForm::Image6MouseDown(int x, int y) {
  auto in = [&](int x0, int x1, int y0, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  int position = -1;
  // The bands overlap near the corners and the first match wins: (10, 10) lies in both the left
  // and the top band and picks the left edge. The diagonals come last, so the centre (64, 42)
  // belongs to the inner vertical.
  if (in(3, 13, 9, 75)) position = 0;
  else if (in(9, 119, 3, 13)) position = 1;
  else if (in(115, 127, 9, 75)) position = 2;
  else if (in(9, 119, 71, 81)) position = 3;
  else if (in(59, 69, 9, 75)) position = 4;
  else if (in(9, 119, 37, 47)) position = 5;
  else {
    // In these merge states the preview also draws short diagonals in the other two quarters, so a
    // press on one of those counts as the same diagonal.
    const bool many = St().MergeState == 1 || St().MergeState == 2;
    auto hit = [&](int x1, int y1, int x2, int y2) { return freeselect::HitTestSegment(x1, y1, x2, y2, x, y) != 0; };
    if (hit(8, 8, 120, 76) || (many && (hit(64, 8, 120, 42) || hit(8, 42, 64, 76)))) position = 6;
    else if (hit(8, 76, 120, 8) || (many && (hit(8, 42, 64, 8) || hit(64, 76, 120, 42)))) position = 7;
  }
  if (position < 0) return;
  SetEdge(position, true);
  DrawBorderPreview();
}

void TCellFormatForm::Preset(int n) {
  tables::CellFormatState& st = St();
  // Whether a press sets or clears is remembered in slot t, not read from the edges. At 1 the
  // edges take the pen and the slot becomes 0; the next press clears them and the slot returns to
  // 1.
  auto toggle = [&](int t, std::initializer_list<int> positions) {
    const bool set = st.PresetToggles[static_cast<size_t>(t)] == 1;
    for (int p : positions) {
      st.EdgeStyles[static_cast<size_t>(p)] = set ? st.BorderStyle : 0;
      st.EdgeColors[static_cast<size_t>(p)] = set ? st.BorderColor : 0;
      Flag(20 + p);
    }
    st.PresetToggles[static_cast<size_t>(t)] = set ? 0 : 1;
  };
  switch (n) {
    case 5: toggle(0, {0, 1, 2, 3}); break;
    case 6: toggle(1, {4, 5}); break;
    // A combined button uses the slots of its parts, so a press of button 5 also changes what 19
    // does next to the outer edges.
    case 19: toggle(0, {0, 1, 2, 3}), toggle(1, {4, 5}); break;
    case 9: toggle(2, {0, 2}); break;
    case 11: toggle(4, {4}); break;
    case 20: toggle(2, {0, 2}), toggle(4, {4}); break;
    case 10: toggle(3, {0}); break;
    case 12: toggle(5, {2}); break;
    case 13: toggle(6, {1, 3}); break;
    case 14: toggle(8, {5}); break;
    case 21: toggle(6, {1, 3}), toggle(8, {5}); break;
    case 15: toggle(7, {1}); break;
    case 16: toggle(9, {3}); break;
    case 17: toggle(10, {6}); break;
    case 18: toggle(11, {7}); break;
    case 7:
      // All styles go at once under the single flag 19. The edge colours and the toggle slots keep
      // their values.
      st.EdgeStyles.fill(0);
      Flag(19);
      break;
    default: return;
  }
  // Buttons 17 and 18 map to positions 6 and 7 by n - 11. The test runs after the toggle, so the
  // notice appears when a diagonal was set, not when it was cleared.
  if ((n == 17 || n == 18) && (st.BorderStyle == 4 || st.BorderStyle == 5) &&
      st.EdgeStyles[static_cast<size_t>(n - 11)] != 0)
    plat::MessageBox(U("現バージョンは斜線の２重線をサポートして\r\nいませんので単線に置き換えました"), plat::MbButtons::Ok,
                     plat::MbIcon::Information);
  DrawBorderPreview();
}

void TCellFormatForm::Image9MouseDown(int x, int y) {
  int code = -1;
  // The top strip is "no frame" on both pages and over the full width.
  if (y <= 20) code = 0;
  else if (y <= 184 && x < 100) {
    const int column = x / 50, row = (y - 20) / 15;
    // Codes run left to right in two columns of 15 pixel rows, with 22 on the first page. (60, 50)
    // is column 1, row 2: code 6 there, but 28 on the second page, which ends at 26, so nothing is
    // picked.
    code = column + 2 * row + 1 + 22 * St().ShapePage;
    if (code > (St().ShapePage == 0 ? 22 : 26)) code = -1;
  }
  if (code < 0) return;
  St().FrameShape = code;
  static const char* const names[] = {"なし", "左(上)向き", "右(下)向き", "左(上)向き", "右(下)向き", "左(上)向き",
                                      "右(下)向き", "左(上)向き", "右(下)向き", "両側円弧", "両側三角", "４隅角丸",
                                      "４隅角直線", "上(左)角丸", "上(左)角直線", "台形", "平行四辺形", "単純な矩形",
                                      "", "左上角丸", "右上角丸", "左下角丸", "右下角丸", "対角 直線落し",
                                      "対角 直線落し", "対角 角丸落し", "対角 角丸落し"};
  // The table has one name for each code from 0 to 26, so the limits above also keep this index in
  // range.
  Label24->setText(U(names[code]));
  const char* tip = nullptr;
  if ((code >= 1 && code <= 8) || code == 13 || code == 14) tip = "セルの行列幅によって\r\n(  )内の向きになります";
  else if (code == 9 || code == 10 || code == 15 || code == 16) tip = "セルの行列幅によって\r\n向きが変わります";
  else if (code >= 19 && code <= 22) tip = "セルの行列幅の小さい方の\r\n角丸の半径になります";
  // A shape without a hint, such as 11, clears the tooltip left by the one before.
  if (code != 0) Label24->setToolTip(tip ? U(tip) : QString());
  if (code != 0) RadioButton11->setEnabled(true);
  DrawShapePicker();
  DrawPreview();
  Flag(33);
}

void TCellFormatForm::Image11MouseDown(int x, int y) {
  // The grid is 3 by 3 cells of 38 by 20 pixels: (80, 25) gives 2 + 3 * 1 = 5, the kind
  // DrawPatternPicker draws in that cell.
  St().PatternKind = std::clamp(x / 38, 0, 2) + 3 * std::clamp(y / 20, 0, 2);
  RadioButton12->setEnabled(true);
  Flag(37);
  DrawPreview();
}

void TCellFormatForm::SetTargetColour(uint32_t colour) {
  tables::CellFormatState& st = St();
  const int32_t v = static_cast<int32_t>(colour);
  switch (st.PaintTarget) {
    // A gradient needs a colour to start from, so its check box becomes available once the cell or
    // frame has one. The pattern colour has no such box.
    case 0: st.PaintColor = v, Flag(28), CheckBox7->setEnabled(true); break;
    case 1: st.FramePaintColor = v, Flag(34), CheckBox8->setEnabled(true); break;
    default: st.PatternColor = v, Flag(38); break;
  }
}

void TCellFormatForm::Image2MouseDown(int x, int y) {
  if (x >= 224) return;
  // This is the numbering the hover in eventFilter uses, so the name shown belongs to the colour
  // picked.
  const int index = 14 * std::clamp(y / 15, 0, 9) + std::clamp(x / 16, 0, 13) + 1;
  SetTargetColour(tables::WebPaletteColor(static_cast<uint8_t>(index)));
  DrawPreview();
}

void TCellFormatForm::SpeedButton8MouseDown() {
  tables::CellFormatState& st = St();
  if (st.PaintTarget == 0) {
    // The gradient goes with the colour, hence two flags here and for the frame, but only one for
    // the pattern.
    st.PaintColor = 0, st.CellGradient = 0, st.CellGradientBox = 0;
    CheckBox7->setChecked(false);
    CheckBox7->setEnabled(false);
    Flag(28), Flag(40);
  } else if (st.PaintTarget == 1) {
    st.FramePaintColor = 0, st.FrameGradient = 0, st.FrameGradientBox = 0;
    CheckBox8->setChecked(false);
    CheckBox8->setEnabled(false);
    Flag(34), Flag(41);
  } else {
    st.PatternColor = 0;
    Flag(38);
  }
  DrawPreview();
}

void TCellFormatForm::ShowGradient(int box, int kind) {
  QCheckBox* b = St().PaintTarget == 1 ? CheckBox8 : CheckBox7;
  // Box value 2 means the selection differs. Only then is the third state allowed; with 0 or 1 it
  // is switched off so that clicks alternate between on and off.
  b->setTristate(box == 2);
  b->setCheckState(box == 2 ? Qt::PartiallyChecked : box == 1 ? Qt::Checked : Qt::Unchecked);
  if (kind >= 1 && kind <= 7) Direction[static_cast<size_t>(kind)]->setChecked(true);
}

void TCellFormatForm::PaintTargetChosen(int target) {
  tables::CellFormatState& st = St();
  // The target must be stored first, since ShowGradient and ShowPaintColorRGB read it to choose
  // their box and colour.
  st.PaintTarget = target;
  // The two boxes share a role and one is shown at a time; for the pattern, CheckBox7 stays
  // visible but disabled.
  CheckBox7->setVisible(target != 1);
  CheckBox8->setVisible(target == 1);
  if (target == 0) {
    CheckBox7->setEnabled(st.PaintColor != 0);
    ShowGradient(st.CellGradientBox, st.CellGradient);
  } else if (target == 1) {
    CheckBox8->setEnabled(st.FramePaintColor != 0);
    ShowGradient(st.FrameGradientBox, st.FrameGradient);
  } else {
    CheckBox7->setEnabled(false);
    CheckBox8->setEnabled(false);
  }
  ShowPaintColorRGB();
}

void TCellFormatForm::SpeedButton1Click() {
  // The working record is applied to the current surface before accept() ends the dialog.
  tables::ApplyCellFormat(sheets::Surfaces.CurrentSurface, St());
  accept();
}

}  // namespace app
