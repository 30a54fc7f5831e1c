// The format dialog filled from the selection when it is shown, and the
// rotation it shows. The dialog is built in format_dialog.cpp; its line
// options are in format_dialog_line_options.cpp.
#include "text/ui/format_dialog.h"
#include "text/ui/format_dialog_internal.h"
#include "sheets/main_window_hooks.h"
#include "free/input/input_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"
#include "platform/sjis.h"
#include "model/font_codes.h"
#include "text/format_scan.h"
#include "text/free_text.h"
#include "free/text_edit/text_editor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace textui {

// --- Filling from the selection ---

void TFproDlg::FormShow() {
  // Filling the widgets fires their change signals, and handlers such as CheckBox7Click return at
  // once while this flag is set. Without it, showing the dialog would write the shown values back
  // into the selection. No path leaves the function before the flag is cleared at the end.
  ApplySuppressed = true;
  const int s = FormatSurface;
  using text::FormatAttr;
  using text::ScanSelection;
  const freedata::FreeDataElement* el = LastEl(s);
  const bool one = One() && el;
  const int kind = one ? el->Kind : -1;
  // Reads a word of the last selected element, or 0 when there is none, so the expressions below
  // need no null test. With several elements selected it still reads that last one, which is why
  // most multiple-selection branches use ScanSelection instead.
  auto w = [el](int n) { return el ? el->Word(n) : 0; };
  const int e = Last(s);

  // 1. The curve list.
  ComboBox20->setVisible(one && freedata::IsVertexChainKind(kind));
  // 2. The page.
  if (one && (kind == 50 || kind == 51)) {
    PageControl1->setCurrentIndex(1);
    PageControl1->setTabEnabled(0, false);
  } else {
    // Elements with State below 1 are skipped, and the loop ends at the first remaining one that
    // isn't kind 50 or 51. One text beside a line therefore leaves the page as it is, while two
    // texts and nothing else bring up page 1, with page 0 still open to the user.
    int texts = 0;
    bool all = true;
    for (int i = 1; i < std::min(St().ElementCount[static_cast<size_t>(s)], St().MaxFreeData + 1) && all; ++i) {
      const freedata::FreeDataElement& x = St().At(s, i);
      if (x.State < 1) continue;
      if (x.Kind == 50 || x.Kind == 51) ++texts;
      else all = false;
    }
    if (all && texts >= 2) PageControl1->setCurrentIndex(1);
  }
  // 3 and 5. Line options and centre line.
  if (one) ShowLineOptions();

  // 4 - 11. Arrows.
  const text::CommonValue arrowKind = ScanSelection(s, FormatAttr::ArrowKind);
  // Turns false just for a single element of a kind without a branch below. For several elements
  // it stays true, and arrowKind.any decides whether there are arrows to show.
  bool arrows = true;
  if (one) {
    // The arrow kind sits in a different place by element kind: word 2 for the chains, word 4 for
    // 81 and 82, the units digit of word 10 for 15. Kinds 1 and 2 store none and show entry 0.
    if (In(kind, {6, 7, 8, 12})) ComboBox10->setCurrentIndex(w(2));
    else if (kind == 81 || kind == 82) ComboBox10->setCurrentIndex(w(4));
    else if (kind == 15) ComboBox10->setCurrentIndex(w(10) % 10);
    else if (kind == 1 || kind == 2) ComboBox10->setCurrentIndex(0);
    else arrows = false;
  } else {
    ComboBox10->setCurrentIndex(arrowKind.same ? arrowKind.value : -1);
  }
  auto showArrowTexts = [this] {
    ComboBox7->setEditText(ArrowLengthText);
    ComboBox8->setEditText(ArrowAngleText);
    ComboBox9->setEditText(BalloonRadiusText);
  };
  if (!arrows || !arrowKind.any) {
    EnableArrowLists(false);
    showArrowTexts();
  }
  // Read back from the list so that one test serves a single element and a selection alike. Here
  // -1 stands for mixed arrow kinds as well as for nothing chosen.
  const int ak = ComboBox10->currentIndex();
  // This also blanks a radius text that showArrowTexts has just written. The branch for kinds 0
  // and -1 writes it again afterwards, so the order of these blocks matters.
  if (ak != 4) {
    ComboBox9->clearEditText();
    ComboBox9->setEnabled(false);
    KuromaruCheck->hide();
  }
  if (arrows && arrowKind.any && (ak == 0 || ak == -1)) {
    ComboBox11->setCurrentIndex(RememberedArrowShape);
    ComboBox11->setEnabled(false);
    showArrowTexts();
    ComboBox7->setEnabled(false);
    ComboBox8->setEnabled(false);
    ComboBox9->setEnabled(false);
    KuromaruCheck->hide();
  } else if (arrows && arrowKind.any) {
    // A chain spreads its arrow over two records: kind and shape with radius in its first, length,
    // angle and the KuromaruCheck digit in the one at e + 1. If that slot isn't valid, v2 is null
    // and length and angle read as 0. For several elements kind is -1, so chain is false.
    const bool chain = In(kind, {6, 7, 8, 12});
    const freedata::FreeDataElement* v2 = chain && St().ValidIndex(e + 1) ? &St().At(s, e + 1) : nullptr;
    // 8. Shape.
    if (one) {
      // Kind 15 packs its whole arrow into word 10. 300361214 gives, from the right, arrow kind 4,
      // shape 1, radius 12 * 10 = 120, length 36 * 10 = 360 and angle 30. The expressions further
      // down cut out the same digits.
      ComboBox11->setCurrentIndex(chain ? w(3) % 10 : (kind == 81 || kind == 82) ? w(5) % 10 : w(10) % 100 / 10);
    } else {
      const text::CommonValue c = ScanSelection(s, FormatAttr::ArrowShape);
      ComboBox11->setCurrentIndex(c.same ? c.value : -1);
    }
    // 9. Length.
    if (one) {
      const int stored = chain ? (v2 ? v2->Word(2) : 0) : (kind == 81 || kind == 82) ? w(6) : w(10) % 10000000 / 10000 * 10;
      // The shown length is the stored one times 5 / 60 in whole numbers: 360 shows as 30, and so
      // does 365. The input state still gets the exact stored value, unlike in the branch for
      // several elements.
      ComboBox7->setEditText(QString::number(stored * 5 / 10 / 6));
      freeinput::Input.ArrowLength = stored;
    } else {
      const text::CommonValue c = ScanSelection(s, FormatAttr::ArrowLength);
      if (c.same) {
        const int shown = c.value * 5 / 60;
        ComboBox7->setEditText(QString::number(shown));
        // Here the input state is worked back from the rounded figure, so a common 365 shows 30
        // and becomes 30 * 60 / 5 = 360. With mixed lengths the text is blank and the input state
        // keeps its former value.
        freeinput::Input.ArrowLength = shown * 10 * 6 / 5;
      } else {
        ComboBox7->setEditText(QString());
      }
    }
    // 10. Angle.
    if (one) {
      const int a = chain ? (v2 ? v2->Word(3) : 0) : (kind == 81 || kind == 82) ? w(7) : w(10) / 10000000;
      ComboBox8->setEditText(QString::number(a));
      freeinput::Input.ArrowAngle = a;
    } else {
      const text::CommonValue c = ScanSelection(s, FormatAttr::ArrowAngle);
      ComboBox8->setEditText(c.same ? QString::number(c.value) : QString());
      if (c.same) freeinput::Input.ArrowAngle = c.value;
    }
    // 11. Balloon radius.
    if (ak == 4) {
      if (one) {
        int r = 0;
        if (chain) {
          // Word 3 of a chain holds the shape in its units digit and the radius above it: 1201 is
          // shape 1 with radius 120, shown as 10.
          r = w(3) / 10;
          KuromaruCheck->show();
          KuromaruCheck->setChecked(v2 && v2->Word(8) / 100000000 == 1);
        } else if (kind == 81 || kind == 82) {
          r = w(5) / 10;
          KuromaruCheck->show();
          KuromaruCheck->setChecked(w(10) / 100000000 == 1);
        } else {
          r = w(10) % 10000 / 100 * 10;
        }
        ComboBox9->setEditText(QString::number(r * 5 / 10 / 6));
        freeinput::Input.BalloonRadius = r;
      } else {
        const text::CommonValue c = ScanSelection(s, FormatAttr::BalloonRadius);
        if (c.same) {
          const int shown = c.value * 5 / 60;
          ComboBox9->setEditText(QString::number(shown));
          freeinput::Input.BalloonRadius = shown * 10 * 6 / 5;
          KuromaruCheck->show();
        } else {
          ComboBox9->setEditText(QString());
          KuromaruCheck->hide();
        }
      }
    }
  }

  // 12. Line colour.
  const text::CommonValue lc = ScanSelection(s, FormatAttr::LineColor);
  // -1 stands for no common colour, whether the selection has none or has several.
  CommonLineColour = lc.any && lc.same ? lc.value : -1;
  auto showLineColour = [this](int32_t c) {
    ComboBox1->setCurrentIndex(7);
    // A value below 30000000 is a colour in itself, while 30000001 to 30000008 name one of eight
    // pens whose colour is looked up in ExPEN. 30000003 paints ExPEN[2] and selects entry 18, the
    // third after the sixteen basic colours. The width list is off for a pen. A value outside both
    // ranges paints the swatch black.
    if (c < 30000000) Shape2->SetColour(c), ComboBox3->setEnabled(true);
    else if (c >= 30000001 && c <= 30000008)
      Shape2->SetColour(app::Environment.ExPEN[static_cast<size_t>(c - 30000001)]), ComboBox3->setEnabled(false);
    else Shape2->SetColour(0), ComboBox3->setEnabled(true);
    const int basic = BasicEntryOf(c);
    if (basic >= 0) ComboBox1->setCurrentIndex(basic);
    else if (c >= 30000001 && c <= 30000008) ComboBox1->setCurrentIndex(16 + c - 30000001);
    else ComboBox1->setCurrentIndex(-1);
  };
  if (one) {
    int32_t c = w(9);
    // While a part is being made, word 9 can carry a further digit above the colour. 130000003
    // becomes 30000003; left whole it would miss the pen range and show as black.
    if (sheets::Doc(s).PartMaking) c %= 100000000;
    showLineColour(c);
  } else if (lc.same) {
    showLineColour(lc.value);
  } else {
    ComboBox1->setCurrentIndex(7);
  }
  // 13. Line kind.
  if (one) {
    // The line kind is the units digit of word 8, so 23 means kind 3. A negative word gives a
    // negative remainder, which the range test turns into an empty list.
    ComboBox2->setCurrentIndex(w(8) % 10 >= 0 && w(8) % 10 <= 4 ? w(8) % 10 : -1);
    SpeedButton1->setEnabled(true);
  } else {
    const text::CommonValue c = ScanSelection(s, FormatAttr::LineKind);
    ComboBox2->setCurrentIndex(c.same && c.value >= 0 && c.value <= 4 ? c.value : -1);
    SpeedButton1->setEnabled(c.same);
  }
  // Line kind 0 is the solid line, for which OpenPitchPanel returns without opening.
  if (ComboBox2->currentIndex() == 0) SpeedButton1->setEnabled(false);
  // 14. Width.
  if (one) {
    // Widths count from 1 and list entries from 0, so a width of 0 leaves the list empty. For kind
    // 51 the same field is shown further down as the character pitch.
    ComboBox3->setCurrentIndex(el->WidthIndex - 1);
  } else {
    const text::CommonValue c = ScanSelection(s, FormatAttr::LineWidth);
    ComboBox3->setCurrentIndex(c.same ? c.value - 1 : -1);
  }
  // 15 - 17. Arrow or circumference.
  const text::CommonValue pattern = ScanSelection(s, FormatAttr::EdgePattern);
  // For circles ComboBox10 lists edge patterns instead of arrow kinds. The index set from the
  // arrow kind above is therefore replaced here, and this block has to stay after the arrow
  // sections. One element that isn't a circle in a multiple selection is enough to keep the arrow
  // meaning.
  const bool others = text::SelectionHasNonCircle(s);
  if (one && text::IsCircleKind(kind)) {
    SetCircumferenceMode(true);
    ComboBox10->setCurrentIndex(w(4) % 10);
  } else if (!one && pattern.any && !others) {
    SetCircumferenceMode(true);
    ComboBox10->setCurrentIndex(pattern.same ? pattern.value : -1);
  }
  if (CircumferenceMode()) {
    if (one) {
      // Word 4 of a circle is height * 100000 + count * 100 + pattern: 1003002 is pattern 2,
      // height 10 and count 30. Pattern 0 is the plain edge, for which 10 and 30 are shown as
      // disabled defaults.
      if (w(4) % 10 == 0) {
        SpinEdit1->setValue(10), SpinEdit2->setValue(30);
        SpinEdit1->setEnabled(false), SpinEdit2->setEnabled(false);
      } else {
        SpinEdit1->setValue(w(4) / 100000), SpinEdit2->setValue(w(4) / 100 % 1000);
      }
    } else if (pattern.value == 0) {
      SpinEdit1->setValue(10), SpinEdit2->setValue(30);
      SpinEdit1->setEnabled(false), SpinEdit2->setEnabled(false);
    } else {
      const text::CommonValue h = ScanSelection(s, FormatAttr::EdgeHeight);
      const text::CommonValue n = ScanSelection(s, FormatAttr::EdgeCount);
      // A spin box can't be left blank like a list, so a height or count that differs within the
      // selection is marked by disabling its box.
      if (h.same) SpinEdit1->setValue(h.value);
      else SpinEdit1->setEnabled(false);
      if (n.same) SpinEdit2->setValue(n.value);
      else SpinEdit2->setEnabled(false);
    }
  }
  // 18 - 19. Fill.
  const text::CommonValue fc = ScanSelection(s, FormatAttr::FillColor);
  CommonFillColour = fc.any && fc.same ? fc.value : -1;
  if (one) Shape1->SetColour(text::FillColourOf(s, e));
  else Shape1->SetColour(fc.same ? fc.value : 0xFFFFFF);
  const text::CommonValue fs = ScanSelection(s, FormatAttr::FillState);
  // An earlier showing may have left the box tristate, so that is undone before the state is
  // chosen.
  CheckBox3->setTristate(false);
  // State 1 unticks the box and paints the swatch black when common, white when mixed. State 2
  // ticks it when common and leaves it half ticked when mixed. Other results switch the fill
  // controls off.
  if (fs.value == 1) {
    CheckBox3->setChecked(false);
    Shape1->SetColour(fs.same ? 0 : 0xFFFFFF);
  } else if (fs.value == 2) {
    if (fs.same) {
      CheckBox3->setChecked(true);
    } else {
      CheckBox3->setTristate(true);
      CheckBox3->setCheckState(Qt::PartiallyChecked);
    }
  } else {
    CheckBox3->setChecked(false);
    CheckBox3->setEnabled(false);
    SpeedButton3->setEnabled(false);
    Shape1->SetColour(0xFFFFFF);
    LabelFill->setEnabled(false);
    LabelFillColour->setEnabled(false);
  }
  // A half ticked box counts as 0 here, the same as an unticked one.
  FillModeValue = CheckBox3->checkState() == Qt::Checked ? 1 : 0;
  // 20. Shadow, of the last selected element alone.
  bool shadow = false;
  if (el) {
    // One element may be of many kinds, with word 6 equal to 10 ruling out some of them and 1 also
    // ruling out kind 3. With several selected, a shorter list of kinds applies to the last one.
    const int k = el->Kind;
    if (one)
      shadow = In(k, {1, 2, 21, 103, 104, 109, 110, 113, 120}) ||
               (In(k, {4, 6, 7, 8, 9, 10, 12, 20}) && w(6) != 10) || (k == 3 && w(6) != 10 && w(6) != 1);
    else shadow = In(k, {103, 104, 109, 110, 113, 120});
  }
  for (QWidget* x : std::initializer_list<QWidget*>{CheckBox4, CheckBox5, TrackBar1, TrackBar2, TrackBar3, TrackBar4})
    x->setEnabled(shadow);
  for (QLabel* x : ShadowLabels) x->setEnabled(shadow);
  if (shadow) {
    // Word 7 holds one setting per digit: 14576 means reversed, then 4, 5, 7 and 6 for track bars
    // 4, 3, 2 and 1. Values of 1 or less mean no shadow, and the bars then start at 5, 7, 5 and 4.
    const int32_t w7 = w(7);
    if (w7 > 1) {
      CheckBox4->setChecked(true);
      CheckBox5->setChecked(w7 / 10000 == 1);
      TrackBar1->setValue(w7 % 10), TrackBar2->setValue(w7 / 10 % 10);
      TrackBar3->setValue(w7 / 100 % 10), TrackBar4->setValue(w7 / 1000 % 10);
    } else {
      CheckBox4->setChecked(false), CheckBox5->setChecked(false);
      TrackBar1->setValue(5), TrackBar2->setValue(7), TrackBar3->setValue(5), TrackBar4->setValue(4);
    }
    ShadowOn = CheckBox4->isChecked() ? 1 : 0;
    ShadowReverse = CheckBox5->isChecked() ? 1 : 0;
  }
  // 21. Elements whose word 6 is 10 keep only their colour and width.
  if (one && In(kind, {3, 4, 6, 7, 8, 9, 10, 12, 20}) && w(6) == 10) {
    // This has to follow the sections above, since the line kind section, for one, enables
    // SpeedButton1. ComboBox1 and ComboBox3 are left out of the list so that colour and width stay
    // open.
    for (QWidget* x : std::initializer_list<QWidget*>{CheckBox3, Shape1, SpeedButton3, LabelFill, LabelFillColour,
                                                      ComboBox2, SpeedButton1, ComboBox10, ComboBox11, Label16, Label17,
                                                      CheckBox7, CheckBox8, ComboBox17, ComboBox18, ComboBox19, Label1,
                                                      Label31, Label32, LabelTextColour, LabelFont})
      x->setEnabled(false);
  }
  // 22. Font.
  const text::CommonValue font = ScanSelection(s, FormatAttr::Font);
  if (one && (kind == 50 || kind == 51))
    ComboBox5->setEditText(sjis::ToUnicode(text::FontNameFromCode(kind == 50 ? w(9) : w(5))));
  else ComboBox5->setEditText(font.same ? sjis::ToUnicode(text::FontNameFromCode(font.value)) : QString());
  // 23. Size.
  const text::CommonValue size = ScanSelection(s, FormatAttr::TextSize);
  // Besides the colour, this scan tells whether the selection holds text at all, and its any flag
  // enables the size and pitch controls.
  const text::CommonValue anyText = ScanSelection(s, FormatAttr::TextColor);
  if (one && kind == 51) ComboBox6->setEditText(QString::number(text::SizeShownOf(w(6))));
  else if (!(one && kind == 50)) ComboBox6->setEditText(size.any && size.same ? QString::number(size.value) : QString());
  ComboBox6->setEnabled(anyText.any);
  // 24. Text colour.
  CommonTextColour = anyText.any && anyText.same ? anyText.value : -1;
  auto showTextColour = [this](int32_t c) {
    ComboBox4->setCurrentIndex(7);
    Shape3->SetColour(c);
    // Text stores the pen's actual colour, not a pen number, so the pen is found by comparison.
    // Pens are tried before the basic colours: a colour found in both shows as the pen, and one
    // found in neither stays on entry 7.
    for (int n = 0; n < 8; ++n)
      if (app::Environment.ExMPEN[static_cast<size_t>(n)] == c) return ComboBox4->setCurrentIndex(16 + n);
    const int basic = BasicEntryOf(c);
    if (basic >= 0) ComboBox4->setCurrentIndex(basic);
  };
  if (one && (kind == 50 || kind == 51)) showTextColour(kind == 50 ? w(10) : w(9));
  else if (anyText.any && anyText.same) showTextColour(anyText.value);
  else if (anyText.any) ComboBox4->setCurrentIndex(7);
  // 25. Rotation.
  RefreshRotation();
  // 26. Bold and italic.
  auto tri = [](QCheckBox* box, const text::CommonValue& c) {
    // Tristate is allowed just for mixed values, so with a common value clicking can't reach the
    // half ticked state.
    box->setTristate(!c.same);
    if (!c.same) box->setCheckState(Qt::PartiallyChecked);
    else box->setChecked(c.value == 1);
  };
  if (one) {
    // Kind 50 packs its style into word 6: 311 is bold in the units, italic in the tens and
    // pattern 3 above them. Kind 51 uses word 10 one digit higher, so 110 there is bold and
    // italic.
    CheckBox1->setChecked(kind == 50 ? w(6) % 10 == 1 : kind == 51 ? w(10) / 10 % 10 == 1 : false);
    CheckBox2->setChecked(kind == 50 ? w(6) % 100 / 10 == 1 : kind == 51 ? w(10) / 100 % 10 == 1 : false);
  } else {
    tri(CheckBox1, ScanSelection(s, FormatAttr::Bold));
    tri(CheckBox2, ScanSelection(s, FormatAttr::Italic));
  }
  // 27. Pitches.
  const text::CommonValue lp = ScanSelection(s, FormatAttr::LinePitch);
  const text::CommonValue cp = ScanSelection(s, FormatAttr::CharPitch);
  if (one) {
    ComboBox15->setEditText(kind == 51 ? QString::number(text::LinePitchOf(w(7))) : QString());
    ComboBox16->setEditText(kind == 51 ? QString::number(el->WidthIndex) : QString());
  } else {
    ComboBox15->setEditText(lp.any && lp.same ? QString::number(lp.value) : QString());
    ComboBox16->setEditText(cp.any && cp.same ? QString::number(cp.value) : QString());
  }
  for (QWidget* x : std::initializer_list<QWidget*>{ComboBox15, ComboBox16, LabelLinePitch, LabelCharPitch})
    x->setEnabled(anyText.any);
  // 28. Pattern.
  const text::CommonValue pat = ScanSelection(s, FormatAttr::Pattern);
  if (one) CheckBox6->setChecked(kind == 50 && w(6) % 10000 / 100 > 0);
  else tri(CheckBox6, pat);
  // For several elements tri has just left the box half ticked for this result, so tristate comes
  // off before the box is unticked and disabled.
  if (pat.value == 1000 && !pat.same) {
    CheckBox6->setTristate(false);
    CheckBox6->setChecked(false);
    CheckBox6->setEnabled(false);
    SpeedButton6->setEnabled(false);
  }
  // 29.
  ChangeFlags.fill(false);
  ApplySuppressed = false;
}

void TFproDlg::RefreshRotation() {
  // FormShow calls this while its own suppression is on. The former value is put back at the end
  // instead of false, since otherwise the rest of the filling would run with live handlers.
  const bool held = ApplySuppressed;
  ApplySuppressed = true;
  const freedata::FreeDataElement* el = LastEl(FormatSurface);
  if (One() && el && (el->Kind == 50 || el->Kind == 51)) {
    // The angle is word 7 for kind 50 and word 8 for kind 51. A single element of another kind
    // leaves the text as it was.
    Edit1->setText(QString::number(el->Kind == 50 ? el->Word(7) : el->Word(8)));
  } else if (!One()) {
    const text::CommonValue c = text::ScanSelection(FormatSurface, text::FormatAttr::Rotation);
    Edit1->setText(c.same ? QString::number(c.value) : QString());
  }
  // The up-down steps from the angle shown.
  const QSignalBlocker b(UpDown1);
  // Blank or unreadable text, such as that of mixed angles, counts as 0, and 400 is held to 360.
  // Just the stepper is clamped; Edit1 keeps the angle as stored.
  UpDown1->setValue(std::clamp(Whole(Edit1->text()).value_or(0), 0, 360));
  ApplySuppressed = held;
}

}  // namespace textui
