// The format dialog: what it reads from the selection, what its controls
// write into the selected elements (with undo), the pitch panel and the
// line options, driven through the real dialog on the program's windows,
// and what the sheet window shows after a change made from its menu.
#include "app/settings/pen_set_dialog.h"
#include "app/window/windows.h"
#include "free/input/input_state.h"
#include "model/app_state.h"
#include "model/environment.h"
#include "model/undo_store.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/test_env.h"
#include "free/text_edit/font_apply.h"
#include "free/text_edit/text_editor.h"
#include "model/font_codes.h"
#include "text/free_text.h"
#include "text/format_scan.h"
#include "free/text_edit/format_shapes.h"
#include "text/property_change.h"
#include "free/edit/undo_replay.h"
#include "text/ui/format_dialog.h"
#include "text_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace texttest {
namespace {

using textui::TFproDlg;
using text::FormatAttr;

class FormatTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    plat::UseVirtualPrinter(true);
    plat::Registry::Reload();
    app::App.SplashMilliseconds = 0;
    ASSERT_TRUE(app::CreateLongLivedWindows());
    sheetCanvas = block::TargetCanvases.Sheet[1];
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text.toStdString());
      return plat::MbAnswer::Ok;
    });
    if (undo::UndoStore.records.empty()) undo::AllocateUndoStore(freedata::kMinFreeData);
    app::App.UndoWorkFolder = testenv::ScratchDir("text_format");
    block::TargetCanvases.Sheet[1] = &rec;
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).Modified = false;
    text::FontAttributeValues = text::FontAttributes{};
    freeinput::Input = freeinput::InputState{};
  }
  void TearDown() override {
    plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
    TextTest::TearDown();
  }
  // Element i of surface 1, selected, of a kind; the count follows.
  freedata::FreeDataElement& Put(int i, uint8_t kind, bool selected = true) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.State = selected ? 1 : 0;
    e.WidthIndex = 4;
    st.ElementCount[1] = std::max(st.ElementCount[1], i + 1);
    return e;
  }
  void Selected(int count, int last) {
    freeinput::Free.SelectedCount = count;
    freedata::FreeDataStore.CurrentElement[1] = last;
    freeedit::Edit.LastPickedElement = last;
  }
  // Shows the dialog and runs `act` inside it; the dialog is closed afterwards.
  void Run(std::function<void(TFproDlg*)> act) {
    QTimer::singleShot(0, [act] {
      TFproDlg* d = textui::FormatDialog();
      ASSERT_NE(d, nullptr);
      act(d);
      d->close();
    });
    textui::ShowFormatDialog();
  }
  freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }
  std::vector<std::string> messages;
  static inline gdi::Canvas* sheetCanvas = nullptr;
};

// --- Reading the selection ---

TEST_F(FormatTest, FillStateScanFollowsTheIndexOrder) {
  // Outline first and filled second: mixed. Filled first: it stays filled.
  Put(1, 3);
  Put(2, 103);
  text::CommonValue c = text::ScanSelection(1, FormatAttr::FillState);
  EXPECT_EQ(c.value, 2);
  EXPECT_FALSE(c.same);
  Put(1, 103);
  Put(2, 3);
  c = text::ScanSelection(1, FormatAttr::FillState);
  EXPECT_EQ(c.value, 2);
  EXPECT_TRUE(c.same);
  Selected(2, 2);
  Run([](TFproDlg* d) { EXPECT_EQ(d->CheckBox3->checkState(), Qt::Checked); });
  Put(1, 3);
  Put(2, 103);
  Run([](TFproDlg* d) { EXPECT_EQ(d->CheckBox3->checkState(), Qt::PartiallyChecked); });
}

TEST_F(FormatTest, PatternScanAndTextsInTheSelection) {
  for (int i = 1; i <= 3; ++i) Put(i, 50).Param3 = i < 3 ? 100 : 0;  // pattern digit on the first two
  EXPECT_FALSE(text::ScanSelection(1, FormatAttr::Pattern).same);
  Selected(3, 3);
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->CheckBox6->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(d->PageControl1->currentIndex(), 1);  // all texts: the text page
  });
  // A character and a paragraph text: the text page, the text's size.
  Put(1, 50);
  freedata::FreeDataElement& t = Put(2, 51);
  t.Param3 = text::SizeWordOf(71);
  freedata::FreeDataStore.ElementCount[1] = 3;
  Selected(2, 2);
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->PageControl1->currentIndex(), 1);
    EXPECT_EQ(d->ComboBox6->currentText(), QStringLiteral("71"));
  });
}

TEST_F(FormatTest, OnePlainRectangle) {
  freedata::FreeDataElement& r = Put(1, 3);
  r.Color = 0xFF0000;  // blue
  Selected(1, 1);
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->CheckBox3->checkState(), Qt::Unchecked);
    EXPECT_EQ(d->Shape1->Colour(), 0);
    EXPECT_TRUE(d->CheckBox4->isEnabled());
    EXPECT_EQ(d->TrackBar1->value(), 5);
    EXPECT_EQ(d->TrackBar2->value(), 7);
    EXPECT_EQ(d->TrackBar3->value(), 5);
    EXPECT_EQ(d->TrackBar4->value(), 4);
    EXPECT_FALSE(d->ComboBox10->isEnabled());
    EXPECT_EQ(d->ComboBox1->currentIndex(), 1);  // the basic blue
    EXPECT_EQ(d->ComboBox3->currentIndex(), 3);
    // Nothing with text: the default face, the text lists greyed.
    EXPECT_EQ(d->ComboBox5->currentText(), QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_FALSE(d->ComboBox6->isEnabled());
    EXPECT_FALSE(d->ComboBox15->isEnabled());
    EXPECT_FALSE(d->ComboBox16->isEnabled());
  });
}

// The shadow controls and their captions are usable together, for the
// kinds that carry a shadow, and greyed together for the others.
TEST_F(FormatTest, ShadowCaptionsAreGreyedWithTheShadowControls) {
  struct Case {
    uint8_t kind;
    int32_t word6;
    bool shadow;
  };
  const Case cases[] = {{3, 0, true}, {5, 0, false}, {3, 10, false}, {2, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.word6);
    Put(1, c.kind).Param3 = c.word6;
    Selected(1, 1);
    Run([&](TFproDlg* d) {
      EXPECT_EQ(d->CheckBox4->isEnabled(), c.shadow);
      for (QLabel* l : d->ShadowLabels) {
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->isEnabled(), c.shadow) << l->text().toStdString();
      }
    });
  }
}

TEST_F(FormatTest, FixedPenColourAndCircumference) {
  Put(1, 2).Color = 30000003;
  Selected(1, 1);
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->ComboBox1->currentIndex(), 18);  // PEN3
    EXPECT_FALSE(d->ComboBox3->isEnabled());
  });
  freedata::FreeDataElement& c = Put(1, 10);
  c.Param1 = 3 + 40 * 100 + 20 * 100000;
  Run([](TFproDlg* d) {
    EXPECT_TRUE(d->CircumferenceMode());
    EXPECT_EQ(d->ComboBox10->currentIndex(), 3);
    EXPECT_EQ(d->SpinEdit1->value(), 20);
    EXPECT_EQ(d->SpinEdit2->value(), 40);
  });
}

TEST_F(FormatTest, ArrowLengthReadAndTypedValuesClamped) {
  freedata::FreeDataElement& l = Put(1, 81);
  l.Param1 = 1;    // kind
  l.Param3 = 480;  // length
  l.Param4 = 20;
  Selected(1, 1);
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->ComboBox7->currentText(), QStringLiteral("40"));
    EXPECT_EQ(freeinput::Input.ArrowLength, 480);
    d->ComboBox7->setEditText(QStringLiteral("301"));
    EXPECT_EQ(d->ComboBox7->currentText(), QStringLiteral("300"));
    d->ComboBox8->setEditText(QStringLiteral("95"));
    EXPECT_EQ(d->ComboBox8->currentText(), QStringLiteral("90"));
    // Huge or negative typed values are brought into range before scaling.
    d->ComboBox7->setEditText(QStringLiteral("-5"));
  });
  EXPECT_EQ(l.Param4, 90);
  EXPECT_EQ(freeinput::Input.ArrowLength, 0);
  EXPECT_EQ(freeinput::Input.ArrowAngle, 90);
  Run([](TFproDlg* d) { d->ComboBox7->setEditText(QStringLiteral("99999999")); });
  EXPECT_EQ(freeinput::Input.ArrowLength, 3600);
  // A kind chosen here is applied; the drawing-tool palette's own kind and shape stay.
  freeinput::Input.ArrowKind = 3;
  freeinput::Input.ArrowShape = 1;
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->ComboBox10->currentIndex(), 1);
    d->ComboBox10->setCurrentIndex(2);
  });
  EXPECT_EQ(l.Param1, 2);
  EXPECT_EQ(freeinput::Input.ArrowKind, 3);
  EXPECT_EQ(freeinput::Input.ArrowShape, 1);
}

// --- Applying ---

TEST_F(FormatTest, OpeningAndClosingChangesNothing) {
  Put(1, 3);
  AddText(S("AB"));
  freedata::FreeDataElement& t = El(1);
  t.State = 1;
  Put(2, 81).Param1 = 2;
  Selected(2, 2);
  const std::vector<freedata::FreeDataElement> before{El(1), El(2)};
  const int undoTop = undo::UndoStore.UndoTop;
  Run([](TFproDlg*) {});
  EXPECT_EQ(El(1), before[0]);
  EXPECT_EQ(El(2), before[1]);
  EXPECT_EQ(undo::UndoStore.UndoTop, undoTop);
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

TEST_F(FormatTest, TextControlsWriteTheSelectedTextWithUndo) {
  AddText(S("AB"), 1000, 2000, text::SizeWordOf(10));
  El(1).State = 1;
  Selected(1, 1);
  const int undoTop = undo::UndoStore.UndoTop;
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->ComboBox6->currentText(), QStringLiteral("10"));
    d->ComboBox6->setEditText(QStringLiteral("24"));
    EXPECT_TRUE(std::none_of(d->ChangeFlags.begin(), d->ChangeFlags.end(), [](bool f) { return f; }));
    d->ComboBox4->setCurrentIndex(2);  // red
    d->Edit1->setText(QStringLiteral("90"));
    d->CheckBox1->click();
    d->ComboBox15->setEditText(QStringLiteral("-3"));
    d->ComboBox6->setEditText(QStringLiteral("x"));  // no whole number: nothing applied
    d->ComboBox5->setEditText(QString::fromUtf8("ＭＳ 明朝"));
  });
  EXPECT_EQ(text::FontNameFromCode(El(1).Param2), S("ＭＳ 明朝"));
  const freedata::FreeDataElement& t = El(1);
  EXPECT_EQ(text::SizeShownOf(t.Param3), 24);
  EXPECT_EQ(t.Color, 0x0000FF);
  EXPECT_EQ(t.LineStyle, 90);
  EXPECT_EQ(t.Param5 / 10 % 10, 1);
  EXPECT_EQ(text::LinePitchOf(t.Param4), -3);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_EQ(undo::UndoStore.UndoTop, undoTop + 12);  // six changes, a pair each
  // The rotation the surface gives new texts is left as it was.
  EXPECT_EQ(text::Editor.SurfaceTextAngle[1], 0);
  // Reopened, the dialog shows what was written; the up-down steps on from it.
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->ComboBox6->currentText(), QStringLiteral("24"));
    EXPECT_EQ(d->ComboBox4->currentIndex(), 2);
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("90"));
    d->UpDown1->stepUp();
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("180"));
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->ComboBox15->currentText(), QStringLiteral("-3"));
  });
  EXPECT_EQ(El(1).LineStyle, 180);
}

// The face box takes a face name composed and committed through the input
// method as typed keys give it; closing the dialog writes it.
TEST_F(FormatTest, TheFaceBoxTakesTheInputMethodsText) {
  AddText(S("AB"), 1000, 2000, text::SizeWordOf(10));
  El(1).State = 1;
  Selected(1, 1);
  QString shown;
  Run([&shown](TFproDlg* d) {
    QLineEdit* face = d->ComboBox5->lineEdit();
    ASSERT_NE(face, nullptr);
    face->setFocus();
    face->selectAll();
    imtest::ComposeAndCommit(face, "みんちょう", "ＭＳ 明朝");
    shown = d->ComboBox5->currentText();
  });
  EXPECT_EQ(shown, QString::fromUtf8("ＭＳ 明朝"));
  EXPECT_EQ(text::FontNameFromCode(El(1).Param2), S("ＭＳ 明朝"));
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

TEST_F(FormatTest, MixedBoxesAreNoChoiceAndLinePitchesKeepTheirLayout) {
  // Two texts, the first bold and fixed pitch, the second plain and proportional.
  AddText(S("AB"), 1000, 2000, 1300, 3, 10);
  El(1).State = 1;
  El(2) = El(1);
  El(2).Param1 = 2;
  El(2).Param4 = 103;
  El(2).Param5 = 0;
  El(2).Y1 = 4000;
  freedata::TextTable.At(2, 1) = S("CD");
  freedata::TextTable.Used(2, 1) = 1;
  freedata::FreeDataStore.ElementCount[1] = 3;
  Selected(2, 2);
  std::vector<Qt::CheckState> states;
  Run([&states](TFproDlg* d) {
    // Grey for the mixed bold; clicks go ticked, clear, ticked and never back to grey.
    states.push_back(d->CheckBox1->checkState());
    for (int k = 0; k < 3; ++k) {
      d->CheckBox1->click();
      states.push_back(d->CheckBox1->checkState());
    }
    // A line pitch typed beyond the lists.
    d->ComboBox15->setEditText(QStringLiteral("60"));
  });
  EXPECT_EQ(states, (std::vector<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked, Qt::Checked}));
  for (int i : {1, 2}) {
    EXPECT_EQ(El(i).Param5 / 10 % 10, 1) << i;
    EXPECT_EQ(text::ProportionalOf(El(i).Param4), i == 2) << i;
    EXPECT_EQ(text::LinePitchOf(El(i).Param4), 49) << i;
  }
}

TEST_F(FormatTest, ATextPenChosenInThePenDialogIsApplied) {
  AddText(S("AB"));
  El(1).State = 1;
  Selected(1, 1);
  app::Environment.ExMPEN[2] = 0x123456;
  Run([](TFproDlg* d) {
    QTimer::singleShot(0, [] {
      auto* pens = qobject_cast<app::TPenSelectDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(pens, nullptr);
      pens->PenButtons[3]->click();
      pens->close();
    });
    d->SpeedButton7->click();
    EXPECT_EQ(d->ComboBox4->currentIndex(), 18);  // P3
    EXPECT_EQ(d->Shape3->Colour(), 0x123456);
  });
  EXPECT_EQ(El(1).Color, 0x123456);
}

TEST_F(FormatTest, PropertyCommandsOfTheOtherSubsystemsAreCalledInOrder) {
  Put(1, 3);
  Selected(1, 1);
  TFproDlg::ChooseColour = [](int32_t& c) {
    c = 0x000010;  // a very dark red: a colour value, not a list index
    return true;
  };
  Run([](TFproDlg* d) {
    d->ComboBox1->setCurrentIndex(2);
    d->ComboBox3->setCurrentIndex(9);
    d->CheckBox3->click();
    d->CheckBox4->click();
    d->TrackBar1->setValue(8);
    emit d->Shape2->pressed();
  });
  TFproDlg::ChooseColour = nullptr;
  // The commands left their words: the filled variant, the line width,
  // the shadow (length 8, density 7, slope 5, width 4) and last the colour
  // value chosen in the colour dialog.
  const freedata::FreeDataElement& e = El(1);
  EXPECT_EQ(e.Kind, 103);
  EXPECT_EQ(e.WidthIndex, 10);
  EXPECT_EQ(e.Param4, 4578);
  EXPECT_EQ(e.Color, 0x000010);
}

TEST_F(FormatTest, ThePropertyCommandsControlsAreOffered) {
  Put(1, 3).LineStyle = 1;
  Selected(1, 1);
  Run([](TFproDlg* d) {
    for (QWidget* w : std::initializer_list<QWidget*>{d->ComboBox1, d->ComboBox2, d->ComboBox3, d->CheckBox3,
                                                      d->SpeedButton3, d->CheckBox4, d->TrackBar1})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->SpeedButton1->isEnabled());
  });
}

// --- Dash pattern and pitch ---

TEST_F(FormatTest, PitchPanelPresetsAndWritesWithUndoBeforeTheChange) {
  Put(1, 2).LineStyle = 1;
  Selected(1, 1);
  const int undoTop = undo::UndoStore.UndoTop;
  Run([](TFproDlg* d) {
    d->SpeedButton1->click();
    EXPECT_TRUE(d->PitchPanel->isVisible());
    EXPECT_FALSE(d->ComboBox2->isEnabled());
    EXPECT_EQ(d->ComboBox12->currentText(), QStringLiteral("5.0"));
    EXPECT_EQ(d->ComboBox13->currentText(), QStringLiteral("1.0"));
    EXPECT_FALSE(d->ComboBox14->isEnabled());
    d->ComboBox12->setCurrentIndex(d->ComboBox12->findText(QStringLiteral("3.0")));
    emit d->ComboBox12->activated(d->ComboBox12->currentIndex());
    d->SpeedButton2->click();
    EXPECT_TRUE(d->ComboBox2->isEnabled());
  });
  EXPECT_EQ(El(1).LineStyle, 505201);
  // The copy before the change holds the word as it was; the line kind
  // applied after it records its own pair.
  ASSERT_EQ(undo::UndoStore.UndoTop, undoTop + 4);
  EXPECT_EQ(undo::UndoStore.Record(undoTop).Op, undo::OpElementBefore);
  EXPECT_EQ(undo::UndoCopy(undoTop).LineStyle, 1);
  EXPECT_EQ(undo::UndoCopy(undoTop + 1).LineStyle, 505201);
  EXPECT_EQ(undo::UndoStore.Record(undoTop + 2).Op, undo::OpElementBefore);
  EXPECT_EQ(undo::UndoCopy(undoTop + 3).LineStyle, 505201);
  EXPECT_TRUE(sheets::Doc(1).Modified);

  // A dash-dot line shows its stored lengths; the dot kind chosen for a dashed line shows the dot defaults.
  El(1).LineStyle = 1005243;
  EXPECT_EQ(text::PitchPreset(1, 3), (text::PitchIndexes{24, 5, 10, true}));
  EXPECT_EQ(text::PitchEntryText(10), "1.5");
  El(1).LineStyle = 505201;
  EXPECT_EQ(text::PitchPreset(1, 2), text::PitchDefaults(2));
}

// A pitch chosen in the panel and the line kind applied after it are one
// undo step: one undo takes both back.
TEST_F(FormatTest, APitchChangeIsOneUndoStep) {
  Put(1, 2).LineStyle = 1;
  Put(2, 2).LineStyle = 1;
  Selected(1, 2);
  sheets::Doc(1).FileOpen = true;  // undo replays open documents only
  const int group = undo::UndoStore.UndoGroupId;
  const int top = undo::UndoStore.UndoTop;
  Run([](TFproDlg* d) {
    d->SpeedButton1->click();
    d->ComboBox12->setCurrentIndex(d->ComboBox12->findText(QStringLiteral("3.0")));
    emit d->ComboBox12->activated(d->ComboBox12->currentIndex());
    d->SpeedButton2->click();
  });
  EXPECT_EQ((std::array{El(1).LineStyle, El(2).LineStyle}), (std::array{505201, 505201}));
  ASSERT_GT(undo::UndoStore.UndoTop, top);
  for (int r = top; r < undo::UndoStore.UndoTop; ++r) EXPECT_EQ(undo::UndoStore.Record(r).GroupId, group) << r;
  EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
  undo::UndoStep();
  EXPECT_EQ((std::array{El(1).LineStyle, El(2).LineStyle}), (std::array{1, 1}));
}

TEST_F(FormatTest, PitchChainsAndSystemDefault) {
  // A polyline's pitch goes to its first vertex; the others get word 8 = 0.
  for (int i = 1; i <= 3; ++i) {
    freedata::FreeDataElement& v = Put(i, 7);
    v.Param1 = i;
    v.LineStyle = 1;
  }
  Put(4, 51).LineStyle = 77;  // a text keeps its word 8
  Put(5, 2).LineStyle = 3;
  Selected(5, 5);
  text::WritePitchToSelection(1, {24, 5, 10, true});
  EXPECT_EQ(El(1).LineStyle, 1 + 240 + 5000 + 1000000);
  EXPECT_EQ(El(2).LineStyle, 0);
  EXPECT_EQ(El(3).LineStyle, 0);
  EXPECT_EQ(El(4).LineStyle, 77);
  EXPECT_EQ(El(5).LineStyle, 1005243);
  text::RemovePitchFromLastSelected(1);
  EXPECT_EQ(El(5).LineStyle, 3);
  EXPECT_EQ(El(1).LineStyle, 1005241);
  // The true-size print image: a 5.0 mm dash at 96 pixels per inch.
  const auto runs = text::PitchImageRuns(1, {24, 5, 5, false}, 96);
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0], std::make_pair(5, 5 + 18));
  EXPECT_EQ(runs[1].first, 5 + 18 + 96 * 10 / 254);
}

// --- Line options ---

TEST_F(FormatTest, CentreLinesWrittenAndReadBack) {
  Put(1, 10);
  Selected(1, 1);
  Run([](TFproDlg* d) {
    EXPECT_TRUE(d->CheckBox7->isVisible());
    d->ComboBox17->setEditText(QStringLiteral("80"));
    d->ComboBox19->setCurrentIndex(3);
    d->ComboBox18->setCurrentIndex(1);
  });
  EXPECT_EQ(El(1).Param2, 8013);
  Run([](TFproDlg* d) {
    EXPECT_TRUE(d->CheckBox7->isChecked());
    EXPECT_EQ(d->ComboBox17->currentText(), QStringLiteral("80"));
    EXPECT_EQ(d->ComboBox19->currentIndex(), 3);
    EXPECT_EQ(d->ComboBox18->currentIndex(), 1);
    d->CheckBox7->click();
  });
  EXPECT_EQ(El(1).Param2, 0);
  // An arc shares word 8 with its dash kind.
  Put(1, 15).LineStyle = 2;
  text::WriteCentreLine(1, 1, true, 50, 0, 2);
  EXPECT_EQ(El(1).LineStyle, 50202);
  text::WriteCentreLine(1, 1, false, 50, 0, 2);
  EXPECT_EQ(El(1).LineStyle, 2);
  // A length beyond its digits is cut before it is scaled.
  Put(1, 10);
  text::WriteCentreLine(1, 1, true, 2000000000, 0, 2);
  EXPECT_EQ(El(1).Param2, 999 * 100 + 20);
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

TEST_F(FormatTest, ClosingChainsAndTheBowPoint) {
  // A three-vertex spline from (0, 0) to (2400, 0).
  for (int i = 1; i <= 3; ++i) {
    freedata::FreeDataElement& v = Put(i, 8);
    v.Param1 = i;
    v.Param2 = 3;
    v.X1 = (i - 1) * 1200;
  }
  Selected(1, 1);
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->CheckBox7->text(), QString::fromUtf8("始点と終点を閉じる"));
    EXPECT_TRUE(d->CheckBox8->isVisible());
    d->CheckBox7->click();
    d->CheckBox8->click();
  });
  EXPECT_EQ(El(3).Param3, 2);
  EXPECT_EQ(El(3).X2, 1200);
  EXPECT_EQ(El(3).Y2, 1200);
  Run([](TFproDlg* d) {
    d->CheckBox7->setChecked(true);
    d->CheckBox8->click();  // off again, the box "閉じる" kept
  });
  EXPECT_EQ(El(3).Param3, 1);
  EXPECT_EQ(El(3).X2, 1200);
  // Two vertices: no closing box.
  for (int i = 1; i <= 2; ++i) Put(i, 7).Param2 = 2;
  freedata::FreeDataStore.ElementCount[1] = 3;
  Run([](TFproDlg* d) { EXPECT_FALSE(d->CheckBox7->isVisible()); });
}

TEST_F(FormatTest, LineConversionOncePerOpening) {
  freedata::FreeDataElement& l = Put(1, 2);
  l.X2 = 2400;
  l.Y2 = 1200;
  Selected(1, 1);
  Run([](TFproDlg* d) { EXPECT_FALSE(d->CheckBox7->isVisible()); });
  l.Y2 = 0;
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->CheckBox7->text(), QString::fromUtf8("一般直線を水平・垂直線に変更"));
    d->CheckBox7->click();
    EXPECT_FALSE(d->CheckBox7->isEnabled());
  });
  EXPECT_EQ(l.Kind, 1);
  Run([](TFproDlg* d) {
    EXPECT_EQ(d->CheckBox7->text(), QString::fromUtf8("水平・垂直線を一般直線に変更"));
    d->CheckBox7->click();
  });
  EXPECT_EQ(l.Kind, 2);
}

TEST_F(FormatTest, CurveTypeChange) {
  for (int i = 1; i <= 3; ++i) {
    freedata::FreeDataElement& v = Put(i, 7);
    v.Param1 = i;
    v.Param2 = 3;
  }
  Selected(1, 1);
  Run([](TFproDlg* d) {
    EXPECT_TRUE(d->ComboBox20->isVisible());
    d->ComboBox20Click(3);
  });
  EXPECT_EQ(messages, (std::vector<std::string>{"ベジェ曲線への変換は少なくとも４点が必要です"}));
  EXPECT_EQ(El(1).Kind, 7);
  for (int i = 1; i <= 4; ++i) {
    freedata::FreeDataElement& v = Put(i, 7);
    v.Param1 = i;
    v.Param2 = 4;
  }
  EXPECT_TRUE(text::ConvertChainKind(1, 1, 12));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(El(i).Kind, 12) << i;
}

// --- What the sheet window shows ---

TEST_F(FormatTest, TheSheetShowsAColourChosenFromTheShortcutMenu) {
  sheets::TActForm* w = sheets::SheetForm(1);
  ASSERT_NE(w, nullptr);
  sheets::Doc(1).FileOpen = true;
  w->setGeometry(0, 0, 640, 480);
  w->show();
  QCoreApplication::processEvents();
  block::TargetCanvases.Sheet[1] = sheetCanvas;
  SetZoom(10);
  sheets::View(1).ClientWidth = w->width();
  sheets::View(1).ClientHeight = w->height();
  AddText(S("AB"), 1000, 1000, text::SizeWordOf(30));
  El(1).State = 1;
  El(1).Color = 0;
  Selected(1, 1);
  auto redOnScreen = [w] {
    const QImage img = w->screen()->grabWindow(w->window()->winId()).toImage();
    int n = 0;
    for (int y = 60; y < 240 && y < img.height(); ++y)
      for (int x = 60; x < 400 && x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
      }
    return n;
  };
  QAction* item = w->findChild<QAction*>(QStringLiteral("N98"));
  ASSERT_NE(item, nullptr);
  item->setEnabled(true);
  int before = -1, after = -1;
  QTimer::singleShot(0, [&] {
    TFproDlg* d = textui::FormatDialog();
    ASSERT_NE(d, nullptr);
    QTest::qWait(30);
    before = redOnScreen();
    d->ComboBox4->setCurrentIndex(2);
    QTest::qWait(30);
    after = redOnScreen();
    d->CancelButton->click();
  });
  item->trigger();
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 20);
  EXPECT_EQ(El(1).Color, 0x0000FF);
  w->hide();
}

}  // namespace
}  // namespace texttest
