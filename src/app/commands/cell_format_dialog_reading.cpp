// The cell format dialog's reading of the selected cells into its tabs when
// it is shown. The tabs are built in cell_format_dialog.cpp; the pictures
// drawn from what was read are in cell_format_dialog_pictures.cpp.
#include "app/commands/cell_format_dialog.h"
#include "app/commands/cell_format_dialog_internal.h"
#include "app/window/window_registry.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "tables/cell_format.h"
#include "tables/selection_queries.h"
#include "tables/table_palette.h"
#include "model/font_codes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

#include <numbers>

namespace app {

// ------------------------------------------------------------ the reading
void TCellFormatForm::FormShow() {
  tables::CellFormatState& st = St();
  const int s = sheets::Surfaces.CurrentSurface;
  // The controls below are filled almost wholly from this record, so the selection has to be read
  // into it before any of them is touched.
  tables::ReadSelectionFormat(s, st);
  // Setting a Qt control's value emits the same change signals as a user's edit. Both flags are
  // therefore raised before the first setter and lowered only after the last reset near the end.
  filling_ = true;
  st.Showing = true;
  // At the last mouse press in a sheet window, kept on the screen.
  QPoint at(sheets::Ctl.LastMouseScreenPos.x, sheets::Ctl.LastMouseScreenPos.y);
  // The offsets keep the dialog clear of the right and lower edges. With 1920 x 1040 available and
  // a dialog of 600 x 500, a press at (1500, 700) gives 2100 > 1920 and 1300 > 1040, so the dialog
  // goes to (1270, 440). A position of exactly (0, 0) is replaced by a third of the screen each
  // way.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    if (at.x() + width() > r.width()) at.setX(r.width() - width() - 50);
    if (at.y() + height() + 100 > r.height()) at.setY(r.height() - height() - 100);
    if (at == QPoint(0, 0)) at = {r.width() / 3, r.height() / 3};
  }
  move(at);
  // Display format.
  ListBox2->setCurrentRow(st.DisplayItem);
  // A negative item means no row applies, so the highlight left from an earlier showing is removed
  // as well.
  if (st.DisplayItem < 0) ListBox2->clearSelection();
  SpinEdit5->setValue(st.Decimals);
  SpinEdit5->setVisible(st.DisplayItem == 1);
  Label5->setVisible(st.DisplayItem == 1);
  // Alignment.
  ComboBox1->setCurrentIndex(HAlignItemOf(st.HAlignCode));
  Label14->setEnabled(st.HAlignCode == 4);
  CheckBox1->setEnabled(st.SpacesEnabled);
  // Tristate is on only for a reading of 2. With it off, the user's clicks alternate between
  // ticked and unticked and cannot bring the partial state back.
  CheckBox1->setTristate(st.Spaces == 2);
  CheckBox1->setCheckState(st.Spaces == 2 ? Qt::PartiallyChecked : st.Spaces == 1 ? Qt::Checked : Qt::Unchecked);
  ComboBox2->setCurrentIndex(st.VAlignItem);
  // Size, font and colour.
  Edit2->setText(st.FontSize == 255 ? QString() : QString::number(st.FontSize));
  // A size of 255 leaves both the box and the list blank. A size the list does not offer still
  // appears in the box but picks no row.
  const QList<QListWidgetItem*> size = ListBoxSize->findItems(QString::number(st.FontSize), Qt::MatchExactly);
  ListBoxSize->setCurrentItem(st.FontSize != 255 && !size.isEmpty() ? size.first() : nullptr);
  if (st.FontSize == 255 || size.isEmpty()) ListBoxSize->clearSelection();
  const QList<QListWidgetItem*> face =
      ListBoxFont->findItems(sjis::ToUnicode(text::FontNameFromCode(st.FontCode)), Qt::MatchExactly);
  // Code 999 selects no font, whatever the name lookup returned. A name the list does not hold
  // also ends with no current item.
  ListBoxFont->setCurrentItem(st.FontCode != 999 && !face.isEmpty() ? face.first() : nullptr);
  if (st.FontCode == 999) ListBoxFont->clearSelection();
  {
    QPalette p = Shape1->palette();
    // 255 is tested before the palette lookup and drawn as white, so it is not used as a palette
    // index here.
    p.setColor(QPalette::Window, tables::GetSelectionFontColor() == 255 ? Qt::white : Qc(tables::PaletteColor(static_cast<uint8_t>(st.FontColor))));
    Shape1->setPalette(p);
  }
  // Angle and indent: a mixed reading is shown in white digits.
  SpinEdit3->setValue(st.Angle);
  // The spin box holds degrees and the dial radians: 90 becomes about 1.571. It is set before the
  // dial is drawn.
  st.DialAngle = st.Angle * std::numbers::pi / 180;
  DrawDial();
  // The empty style sheet matters too: it takes away the white left by an earlier mixed reading.
  SpinEdit3->setStyleSheet(st.AngleMixed ? QStringLiteral("color: white") : QString());
  SpinEdit4->setValue(st.Indent);
  SpinEdit4->setStyleSheet(st.IndentMixed ? QStringLiteral("color: white") : QString());
  // At angle 0 neither choice can be changed, yet one of the two is still ticked below.
  RadioButton23->setEnabled(st.Angle != 0);
  RadioButton24->setEnabled(st.Angle != 0);
  (st.TiltBorders == 100 ? RadioButton24 : RadioButton23)->setChecked(true);
  // Turns a reading into a box state: 2 is partial, 1 ticked, anything else unticked. Tristate
  // follows the reading for the same reason as with CheckBox1.
  auto tri = [](QCheckBox* b, int v) {
    b->setTristate(v == 2);
    b->setCheckState(v == 2 ? Qt::PartiallyChecked : v == 1 ? Qt::Checked : Qt::Unchecked);
  };
  tri(CheckBox5, st.Vertical);
  tri(CheckBox2, st.Wrap);
  tri(CheckBox10, st.Shrink);
  // Wrap and shrink exclude each other. These tests read the boxes just filled, so they must
  // follow the calls above; a partial tick does not disable the other box.
  CheckBox10->setEnabled(CheckBox2->checkState() != Qt::Checked);
  CheckBox2->setEnabled(CheckBox10->checkState() != Qt::Checked);
  tri(CheckBox3, st.UnderlineBox);
  tri(CheckBox6, st.StrikeoutBox);
  ListBoxStyle->setCurrentRow(st.StyleItem);
  if (st.StyleItem < 0) ListBoxStyle->clearSelection();
  DrawFontSample();
  // Paint.
  RadioButton12->setEnabled(st.PatternKind != 0);
  RadioButton11->setEnabled(st.FrameShape != 0);
  tri(CheckBox7, st.CellGradientBox);
  // A cell without paint can still have its gradient box changed when the reading shows a
  // gradient, ticked or partial.
  CheckBox7->setEnabled(st.PaintColor != 0 || st.CellGradientBox != 0);
  // Without a direction of 1 or more the buttons stay as they are; the test also keeps a negative
  // value from being cast to a huge index.
  if (st.CellGradient >= 1) Direction[static_cast<size_t>(st.CellGradient)]->setChecked(true);
  tri(CheckBox8, st.FrameGradientBox);
  CheckBox8->setEnabled(false);
  CheckBox8->hide();
  Start[static_cast<size_t>(st.GradientStart)]->setChecked(true);
  {
    QPalette p = Shape4->palette();
    p.setColor(QPalette::Window, Qc(tables::PaletteColor(static_cast<uint8_t>(st.FrameOutlineColor))));
    Shape4->setPalette(p);
  }
  // The caption names the page the button leads to: "previous" on page 1, "next" otherwise.
  SpeedButton[27]->setText(st.ShapePage == 1 ? U("前頁") : U("次頁"));
  Label29->move(390 + 26 * st.FrameWeight, 240);
  Label43->move(400 + 46 * st.FrameSize, 284);
  // Pitch codes are not in screen order: 2 marks the top row (y 154), 0 the middle (174) and any
  // other value the bottom (194).
  Label35->move(414, 154 + 20 * (st.PatternPitch == 2 ? 0 : st.PatternPitch == 0 ? 1 : 2));
  Label36->move(482, 154 + 20 * st.PatternWeight);
  DrawShapePicker();
  DrawPatternPicker();
  DrawPreview();
  // Merging.
  tri(CheckBox4, st.Merge);
  // Borders.
  const bool inner = st.MergeState == 1 || st.MergeState == 2;
  for (int n : {6, 11, 14, 19, 20, 21}) SpeedButton[static_cast<size_t>(n)]->setEnabled(inner);
  // Runs after the loop that enables the whole set. One column leaves 11 and 20 unusable, one row
  // 14 and 21; a single row and column together leave only 6 and 19 enabled.
  if (inner && st.SingleColumn) SpeedButton[11]->setEnabled(false), SpeedButton[20]->setEnabled(false);
  if (inner && st.SingleRow) SpeedButton[14]->setEnabled(false), SpeedButton[21]->setEnabled(false);
  {
    QPalette p = Shape2->palette();
    p.setColor(QPalette::Window, Qc(tables::PaletteColor(static_cast<uint8_t>(st.BorderColor))));
    Shape2->setPalette(p);
  }
  DrawBorderPreview();
  DrawStylePicker();
  // The table element's options.
  Option[1]->setChecked(st.MoveOption == 1);
  Option[2]->setChecked(st.MoveOption == 2);
  Option[3]->setChecked(st.MoveOption == 0);
  // This choice stands for a MoveOption of 0 and can be picked only while the reading is 0.
  Option[3]->setEnabled(st.MoveOption == 0);
  ComboBox3->setCurrentIndex(st.ThinItem);
  ComboBox4->setCurrentIndex(st.MediumItem);
  ComboBox5->setCurrentIndex(st.ThickItem);
  CheckBox9->setChecked(st.GridShown);
  // Ticking a gap button writes its digit again (no change in value).
  Option[static_cast<size_t>(st.DoubleGap == 1 ? 4 : st.DoubleGap == 2 ? 6 : 5)]->setChecked(true);
  Option[static_cast<size_t>(st.SideGap == 1 ? 7 : st.SideGap == 2 ? 9 : 8)]->setChecked(true);
  Option[static_cast<size_t>(st.TopBottomGap == 1 ? 20 : st.TopBottomGap == 2 ? 22 : 21)]->setChecked(true);
  // Reset after all controls are filled, so that no mark made during the filling is left to count
  // as a change by the user.
  st.PresetToggles.fill(1);
  st.ChangeFlags.fill(false);
  st.Showing = false;
  filling_ = false;
  const int last = tables::CellFormatLastTab;
  // The remembered tab counts from 1 and the page control from 0: 3 opens index 2. A value outside
  // 1..5 opens the second tab.
  PageControl1->setCurrentIndex(last >= 1 && last <= 5 ? last - 1 : 1);
}

}  // namespace app
