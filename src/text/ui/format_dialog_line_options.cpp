// The format dialog's line options: which of them the selection shows, and
// the check boxes and lists that change them. The dialog is built in
// format_dialog.cpp and filled in format_dialog_filling.cpp.
#include "text/ui/format_dialog.h"
#include "text/ui/format_dialog_internal.h"
#include "sheets/main_window_hooks.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"
#include "platform/message_box.h"
#include "free/text_edit/format_shapes.h"
#include "text/free_text.h"

#include <QCheckBox>
#include <QLabel>

namespace textui {

// --- Line options ---

void TFproDlg::ShowLineOptions() {
  const int s = FormatSurface, e = Last(s);
  const freedata::FreeDataElement* el = LastEl(s);
  if (!el) return;
  // The defaults go in before the element is read. Otherwise the length, kind and width of a
  // previously shown element would remain and be written by the next click on CheckBox7.
  CheckBox7->setChecked(false);
  CentreLineTarget = 0;
  CentreLineLength = 50, CentreLineKind = 0, CentreLineWidth = 2;
  ComboBox17->setEditText(QStringLiteral("50"));
  ComboBox19->setCurrentIndex(0);
  ComboBox18->setCurrentIndex(2);
  const int k = el->Kind;
  const int target = text::CentreTargetOf(k);
  // CheckBox7 has two roles. An element that can take a centre line uses it for that and returns
  // below, so it never reaches the chain and line options.
  if (target != text::CentreNone) {
    CentreLineTarget = target;
    CentreLineMode = target != text::CentreArc ? true : CentreLineMode;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox7, Label1, ComboBox17, Label32, ComboBox19, Label31,
                                                      ComboBox18})
      w->show();
    CheckBox7->setText(U("中心線付加"));
    CentreLineMode = true;
    const text::CentreLine c = text::ReadCentreLine(s, e);
    if (c.on) {
      CheckBox7->setChecked(true);
      CentreLineLength = c.length, CentreLineKind = c.kind, CentreLineWidth = c.width;
      ComboBox17->setEditText(QString::number(c.length));
      // Just the list entries are clamped; the members keep the values as read, so a kind of 6
      // shows as entry 4 but stays 6.
      ComboBox19->setCurrentIndex(std::clamp(c.kind, 0, 4));
      ComboBox18->setCurrentIndex(std::clamp(c.width, 0, 2));
    }
    return;
  }
  if (freedata::IsVertexChainKind(k)) {
    // The mode tells CheckBox7Click what a tick means: 1 closes a chain, 2 and 3 convert a line in
    // one direction or the other.
    LineOptionMode = 1;
    // Closing is offered from three vertices up. ChainClosing gives 1 for the closing of CheckBox7
    // and 2 for that of CheckBox8, so at most one of them starts ticked.
    if (text::ChainVertexCount(s, e) > 2) {
      CheckBox7->setText(U("始点と終点を閉じる"));
      CheckBox7->show();
      CheckBox7->setChecked(text::ChainClosing(s, e) == 1);
      if (freedata::IsCurvedChainKind(k)) {
        CheckBox8->show();
        CheckBox8->setChecked(text::ChainClosing(s, e) == 2);
      }
    }
  } else if (k == 1 || k == 81) {
    CheckBox7->setText(U("水平・垂直線を一般直線に変更"));
    CheckBox7->show();
    LineOptionMode = 2;
  } else if (k == 2 || k == 82) {
    // A line at a slant can't become a level or upright one, so the box isn't brought up for it.
    if (text::LineIsLevelOrUpright(s, e)) {
      CheckBox7->setText(U("一般直線を水平・垂直線に変更"));
      CheckBox7->show();
    }
    LineOptionMode = 3;
  }
}

namespace {

// The work surfaces that show the file of surface s (s itself first).
std::vector<int> SameFileSurfaces(int s) {
  std::vector<int> out{s};
  // Both surfaces must have a file open before the names are compared, so two without an open file
  // don't count as sharing one.
  for (int w = 1; w <= 4; ++w)
    if (w != s && sheets::Doc(w).FileOpen && sheets::Doc(s).FileOpen && sheets::Doc(w).FileName == sheets::Doc(s).FileName)
      out.push_back(w);
  return out;
}

}  // namespace

void TFproDlg::CheckBox7Click() {
  if (ApplySuppressed) return;
  const int s = FormatSurface;
  const bool on = CheckBox7->isChecked();
  if (CentreLineMode) {
    if (CentreLineTarget != 0)
      text::WriteCentreLine(s, Last(s), on, CentreLineLength, CentreLineKind, CentreLineWidth);
  } else if (LineOptionMode == 1) {
    // While the closing of CheckBox8 is in force, a plain closing mustn't overwrite it.
    if (CheckBox8->isVisible() && CheckBox8->isChecked()) return;
    for (int w : SameFileSurfaces(s)) {
      // The element is looked up anew on each surface instead of reusing the index from s, and a
      // surface whose last selected element isn't a chain is passed over.
      const freedata::FreeDataElement* el = LastEl(w);
      if (One() && el && freedata::IsVertexChainKind(el->Kind)) text::SetChainClosing(w, Last(w), on ? 1 : 0);
    }
  } else if (LineOptionMode == 2 || LineOptionMode == 3) {
    for (int w : SameFileSurfaces(s))
      if (One() && LastEl(w)) text::ConvertLineKind(w, Last(w), LineOptionMode == 2, on);
    // LineOptionMode still describes the kind before conversion, so a second click is ruled out.
    CheckBox7->setEnabled(false);
  }
  sheets::CurrentSurface() = s;
}

void TFproDlg::CheckBox8Click() {
  if (ApplySuppressed) return;
  const int s = FormatSurface;
  if (!One()) return;
  text::SetChainArrowClosing(s, Last(s), CheckBox8->isChecked(), CheckBox7->isChecked());
}

void TFproDlg::CentreListChange() {
  if (ApplySuppressed) return;
  // Text that isn't a whole number counts as 50, and an empty list selection as entry 0.
  CentreLineLength = Whole(ComboBox17->currentText()).value_or(50);
  CentreLineKind = std::max(0, ComboBox19->currentIndex());
  CentreLineWidth = std::max(0, ComboBox18->currentIndex());
  if (CentreLineTarget == 0) return;
  text::WriteCentreLine(FormatSurface, Last(FormatSurface), true, CentreLineLength, CentreLineKind, CentreLineWidth);
}

void TFproDlg::ComboBox20Click(int entry) {
  if (ApplySuppressed || entry < 0 || entry > 3 || !One()) return;
  // Entries 0 to 3 stand for kinds 7, 8, 9 and 12; the range test above keeps the index inside
  // this table.
  const int kinds[4] = {7, 8, 9, 12};
  if (!text::ConvertChainKind(FormatSurface, Last(FormatSurface), kinds[entry]))
    plat::MessageBox(U("ベジェ曲線への変換は少なくとも４点が必要です"), plat::MbButtons::Ok, plat::MbIcon::Warning);
}

}  // namespace textui
