// The settings dialogs: pen sets, the pen colour picker, the environment
// settings, the selection filter, the layer window and the small dialog of
// several purposes.
#include "model/app_state.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "model/environment.h"
#include "app/settings/environment_dialog.h"
#include "app/settings/layer_window.h"
#include "model/live_settings.h"
#include "app/window/main_window.h"
#include "app/commands/multi_copy_dialog.h"
#include "app/settings/pen_picker.h"
#include "app/settings/pen_set_dialog.h"
#include "app/settings/setting_switches.h"
#include "app/commands/select_filter.h"
#include "app/window/windows.h"
#include "block/ui/parts_box.h"
#include "model/element_store.h"
#include "model/font_codes.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "repaint_probe.h"
#include "support/test_env.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "undo/undo_services.h"
#include "support/screen_grab.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using app::Commands;
using app::Environment;
using app::Live;

// The whole program started, as for a user.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->show();
  }
  void TearDown() override {
    plat::SetMessageResponder({});
  }
  std::vector<QString> messages;
};

TEST(PenSet, WidthFieldParsing) {
  struct Case {
    const char* text;
    int width;
    const char* shown;  // "" when the field keeps its text
  };
  const Case cases[] = {{"0", 4, "4"}, {"250", 60, "  60"}, {"61", 60, "  60"}, {"60", 60, ""},
                        {"x", 4, "4"}, {"12", 12, ""},      {"", -1, ""},       {"-3", 4, "4"}};
  for (const Case& c : cases) {
    QString shown;
    EXPECT_EQ(app::PenWidthFromText(QString::fromLatin1(c.text), &shown), c.width) << c.text;
    EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.text;
  }
}

TEST_F(Dialogs, PenSetDialogEditsFixedPens) {
  Commands.PenSetMode = 0;
  Live.CurrentPenNumber = 0;
  app::TPenSelectDlg dlg;
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(dlg.PenButtons[static_cast<size_t>(n)]->isChecked());
  app::SetColorChooser([](int32_t, int32_t* chosen) {
    *chosen = 0x0000FF;
    return true;
  });
  dlg.EditPenColor(3);
  app::SetColorChooser({});
  EXPECT_EQ(Environment.ExPEN[2], 0x0000FF);
  EXPECT_EQ(dlg.Rgb[3][0]->text(), " 255");
  EXPECT_EQ(dlg.Rgb[3][1]->text(), "   0");
  dlg.WidthEdits[5]->setText("250");
  dlg.SetPenWidthFromEdit(5);
  EXPECT_EQ(Environment.ExPW[4], 60);
  EXPECT_EQ(dlg.WidthEdits[5]->text(), "  60");
  dlg.WidthEdits[5]->clear();
  dlg.SetPenWidthFromEdit(5);
  EXPECT_EQ(Environment.ExPW[4], 60);  // an empty field keeps the width

  // Choosing a pen with elements selected recolours them and keeps the current pen.
  freedata::Store& st = freedata::FreeDataStore;
  const int s = sheets::Surfaces.CurrentSurface;
  st.ElementCount[static_cast<size_t>(s)] = 1;
  for (int k = 0; k < 3; ++k) {
    freedata::FreeDataElement& e = st.At(s, st.ElementCount[static_cast<size_t>(s)]++);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X2 = 1000 * (k + 1);
    e.State = 1;
  }
  app::SelectPen(2, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(st.At(s, i).Color, 30000002) << i;  // pen 2 as a pen code
  EXPECT_EQ(Live.CurrentPenNumber, 0);
  st.ElementCount[static_cast<size_t>(s)] = 1;  // nothing selected: the pen becomes current
  app::SelectPen(2, 0);
  EXPECT_EQ(Live.CurrentPenNumber, 2);
  EXPECT_EQ(Live.CurrentColor, 30000002);
  EXPECT_EQ(app::Windows.Form1->ComboBoxEx1->currentIndex(), 17);
}

TEST_F(Dialogs, PenPickerTargets) {
  block::TForm2* box = block::PartsBoxForm();
  ASSERT_NE(box, nullptr);
  auto caption = [box] { return box->KBLOCK1->text().toStdString(); };
  sheets::Surfaces.CurrentSurface = 1;
  app::TRainbowForm* p = app::CreatePenPicker();
  p->show();
  EXPECT_TRUE(Commands.PickerOpen);

  Commands.PickerMode = 1;
  p->PickBasicColor(0x0000FF);
  EXPECT_EQ(sheets::Doc(3).MainLineColor, 0x0000FF);
  EXPECT_EQ(caption(), "部品の主線の色 (現在の色：赤)と線幅の変更");
  Environment.BMPEN[2] = 0x00FF00;
  p->PickPenColor(3);
  EXPECT_EQ(sheets::Doc(1).MainLineColor, 0x00FF00);
  EXPECT_EQ(caption(), "部品の主線の色 (現在の色：PEN3)と線幅の変更");
  Commands.PickerMode = 3;
  p->PickBasicColor(0x808080);
  EXPECT_EQ(sheets::Doc(4).BlockTextColor, 0x808080);
  EXPECT_EQ(box->KBLOCK3->text().toStdString(), "BLOCK Modeの文字の色 (現在の色：灰色)の変更");
  p->PickPenColor(5);
  EXPECT_EQ(box->KBLOCK3->text().toStdString(), "BLOCK Modeの文字の色 (現在の色：PEN5)の変更");

  // The sub line is kept negated; its black is 1.
  Commands.PickerMode = 2;
  Commands.EnvDialogOpen = 1;
  p->PickBasicColor(0);
  EXPECT_EQ(sheets::Doc(2).SubLineColor, -1);
  EXPECT_EQ(Environment.BMC2, 1);
  Commands.EnvDialogOpen = 0;

  // Mode 9 with the settings dialog closed changes only the picker's box.
  Commands.PickerMode = 9;
  Live.CurrentColor = 5;
  p->PickBasicColor(0xFF0000);
  EXPECT_EQ(Live.CurrentColor, 5);

  // Grounding-wire width goes to every grounding wire of the current sheet only.
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 3;
  st.At(1, 1).LineStyle = 110;
  st.At(1, 1).WidthIndex = 2;
  st.At(1, 2).LineStyle = 0;
  st.At(1, 2).WidthIndex = 2;
  Commands.PickerMode = 7;
  p->ComboBox1Change(20);
  EXPECT_EQ(st.At(1, 1).WidthIndex, 21);
  EXPECT_EQ(st.At(1, 2).WidthIndex, 2);
  EXPECT_EQ(Live.GroundingWidth, 21);
  sheets::Surfaces.CurrentSurface = 7;
  p->ComboBox1Change(5);
  EXPECT_EQ(Live.GroundingWidth, 21);
  sheets::Surfaces.CurrentSurface = 1;

  // The grounding colour opens with no button pressed when it is neither a pen nor basic.
  Live.GroundingColor = 0x123456;
  app::ShowGroundingWireColorDialog();
  app::TRainbowForm* g = app::PenPicker();
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g, p);  // the old picker was released
  EXPECT_EQ(Commands.PickerMode, 7);
  EXPECT_EQ(g->windowTitle(), QString::fromUtf8("接地線の色の選択"));
  for (QToolButton* b : g->ColorButtons) EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(g->ComboBox1->isVisible());
  app::ReleasePenPicker();
  EXPECT_FALSE(Commands.PickerOpen);
}

TEST_F(Dialogs, EnvironmentDialogCapacityAndGauges) {
  struct Case {
    const char* typed;
    int next;
  };
  for (const Case& c : {Case{"600000", 500000}, Case{"99999", 100000}, Case{"250000", 250000}}) {
    app::TDataNumForm dlg;
    dlg.show();
    dlg.CapacityEdit->setText(QString::fromLatin1(c.typed));
    dlg.CapacityChanged();
    dlg.CloseClick();
    EXPECT_EQ(app::App.PendingMaxFreeData, c.next) << c.typed;
  }
  {
    // Closed by its close box: held to the range as well.
    app::TDataNumForm dlg;
    dlg.show();
    dlg.CapacityEdit->setText("700000");
    dlg.CapacityChanged();
    dlg.close();
    EXPECT_EQ(app::App.PendingMaxFreeData, 500000);
  }
  app::TDataNumForm dlg;
  sheets::Doc(1).FileOpen = true;
  sheets::Doc(3).FileOpen = true;
  freedata::FreeDataStore.ElementCount[1] = 50000;
  freedata::FreeDataStore.ElementCount[3] = 123;
  dlg.show();
  EXPECT_TRUE(dlg.Gauges[1]->isEnabled());
  EXPECT_FALSE(dlg.Gauges[2]->isEnabled());
  EXPECT_EQ(dlg.Gauges[1]->value(), 50);
  EXPECT_EQ(dlg.Gauges[3]->value(), 0);
  // Text that is no number beeps and shows the current capacity again.
  QTest::keyClicks(dlg.CapacityEdit, "a");
  EXPECT_EQ(dlg.CapacityEdit->text(), "100000");
  EXPECT_EQ(app::App.PendingMaxFreeData, 100000);
  dlg.CloseClick();
}

TEST_F(Dialogs, EnvironmentDialogAppliesEachChangeAtOnce) {
  app::Connection.ProxyMode = 3;
  app::Connection.ProxyAddress = "proxy.local";
  app::Connection.ProxyPort = "8080";
  app::Connection.ProxyBypass = "1";
  Commands.EnvDialogOpen = 1;
  app::TDataNumForm dlg;
  dlg.show();
  EXPECT_TRUE(dlg.UseProxy->isChecked());
  EXPECT_TRUE(dlg.BypassLocal->isChecked());
  EXPECT_EQ(dlg.ProxyAddress->text(), "proxy.local");
  dlg.BypassLocal->setChecked(false);
  dlg.ProxyPort->setText("3128");
  dlg.SetProxyClick();
  EXPECT_EQ(app::Connection.ProxyMode, 2);
  EXPECT_EQ(app::Connection.ProxyPort, "3128");
  EXPECT_EQ(app::Connection.ProxyBypass, "0");

  // Block separators from the dialog: the main menu follows.
  RepaintProbe probe;
  dlg.Radio("BMGD", 2)->click();
  EXPECT_EQ(Environment.BMGD, 2);
  EXPECT_TRUE(app::Windows.Form1->Item("K3")->isChecked());
  EXPECT_EQ(probe.Count(), 4);
  probe.Reset();
  dlg.Radio("BMGD", 2)->click();
  EXPECT_EQ(probe.Count(), 0);

  // The coordinate display acts on a work surface only.
  sheets::Surfaces.CurrentSurface = 7;
  dlg.Check("KSDP")->click();
  EXPECT_EQ(Environment.KSDP, 0);
  EXPECT_FALSE(dlg.Check("KSDP")->isChecked());
  sheets::Surfaces.CurrentSurface = 1;
  dlg.Check("KSDP")->click();
  EXPECT_EQ(Environment.KSDP, 1);
  EXPECT_TRUE(sheets::Doc(1).CoordOriginShown);
  EXPECT_TRUE(app::Windows.Form1->Item("ON3")->isChecked());

  // Re-edit on a double click is stored inverted.
  dlg.Check("KA8")->click();
  EXPECT_EQ(Environment.KA[8], 1);
  EXPECT_FALSE(Live.DblClickEditsText);

  // Inverted colours: the caret colour opens at 0xFF7FFF and black stores 0xFFFFFF.
  int32_t offered = -1;
  app::SetColorChooser([&offered](int32_t initial, int32_t* chosen) {
    offered = initial;
    *chosen = 0;
    return true;
  });
  emit dlg.Box("BMCMW")->clicked();
  EXPECT_EQ(offered, 0xFF7FFF);
  EXPECT_EQ(Environment.BMCMW, 0xFFFFFF);
  // Print colour box 17 changes FPPC17 and leaves the pen alone.
  Environment.ExPEN[1] = 0x111111;
  emit dlg.PrintBoxes[17]->clicked();
  EXPECT_EQ(Environment.FPPC[17], 0);
  EXPECT_EQ(Environment.ExPEN[1], 0x111111);
  app::SetColorChooser({});

  // The denominator list stores its choice.
  dlg.ValueList->hide();
  emit static_cast<app::ClickLabel*>(dlg.Value("KSD"))->clicked();
  ASSERT_TRUE(dlg.ValueList->isVisible());
  auto items = dlg.ValueList->findItems("250", Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  emit dlg.ValueList->itemClicked(items[0]);
  EXPECT_EQ(Environment.KSD, 250);
  EXPECT_EQ(dlg.Value("KSD")->text(), " 250");
  EXPECT_FALSE(dlg.ValueList->isVisible());
  dlg.CloseClick();
  EXPECT_EQ(Commands.EnvDialogOpen, 0);
  EXPECT_EQ(app::WidthLabelText(1), "  1--0.05mm ");
  EXPECT_EQ(app::WidthLabelText(20), " 20--1.0mm  ");
}

// Each switch of the dialog shows what the program does with its stored
// value: the zoomed line width is on for 1 only (a settings file may hold
// 2), the print width ratio for any value but 0; a click then turns the
// shown state over.
TEST_F(Dialogs, EnvironmentDialogShowsEachSwitchAsItActs) {
  struct Case {
    const char* name;
    int* value;
    int stored;
    bool shown;
  };
  for (const Case& c : {Case{"KWON", &Environment.KWON, 1, true}, Case{"KWON", &Environment.KWON, 2, false},
                        Case{"KWON", &Environment.KWON, 0, false}, Case{"KPWON", &Environment.KPWON, 2, true}}) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
    *c.value = c.stored;
    app::TDataNumForm dlg;
    dlg.show();
    EXPECT_EQ(dlg.Check(c.name)->isChecked(), c.shown);
    dlg.CloseClick();
  }
  Environment.KWON = 2;
  app::ShowZoomedLineWidthOff();
  app::TDataNumForm dlg;
  dlg.show();
  dlg.Check("KWON")->click();
  EXPECT_TRUE(dlg.Check("KWON")->isChecked());
  EXPECT_EQ(Environment.KWON, 1);
  EXPECT_TRUE(Live.ZoomedLineWidth);
  dlg.CloseClick();
  Environment.KWON = 0;
  app::ShowZoomedLineWidthOff();
}

// The drop-down lists of the dialog come up whole: no edge of the dialog,
// its tab or its group cuts off a part of a list (the papers below the cut
// could not be chosen).
TEST_F(Dialogs, EnvironmentDialogListsComeUpWhole) {
  app::TDataNumForm dlg;
  dlg.show();
  auto whole = [&dlg](QWidget* list) {
    for (QWidget* p = list->parentWidget(); p; p = p->parentWidget()) {
      if (!p->rect().contains(QRect(list->mapTo(p, QPoint(0, 0)), list->size()))) return false;
      if (p == &dlg) return true;
    }
    return false;
  };
  struct Case {
    const char* label;  // the value label clicked, or the paper label
  };
  for (const Case& c : {Case{"PaperLabel"}, Case{"KSD"}, Case{"FMTS"}, Case{"FMTG"}, Case{"FMTM"}}) {
    SCOPED_TRACE(c.label);
    auto* label = dlg.findChild<app::ClickLabel*>(QString::fromLatin1(c.label));
    ASSERT_NE(label, nullptr);
    for (int k = 0; k < dlg.PageControl1->count(); ++k)
      if (dlg.PageControl1->widget(k)->isAncestorOf(label)) dlg.PageControl1->setCurrentIndex(k);
    QApplication::processEvents();
    emit label->clicked();
    QListWidget* list = std::string_view(c.label) == "PaperLabel" ? dlg.PaperList : dlg.ValueList;
    ASSERT_TRUE(list->isVisible());
    EXPECT_GT(list->count(), 0);
    EXPECT_TRUE(whole(list)) << "the list is cut off";
    list->hide();
  }
  dlg.CloseClick();
}

// The font lists of the dialog offer the faces of the font table that draw
// here, so that a Mincho face can be chosen: "ＭＳ 明朝" is stored with its
// own code and shown, not taken for the default Gothic.
TEST_F(Dialogs, EnvironmentDialogFontListsOfferTheTableFaces) {
  const QString mincho = QString::fromUtf8("ＭＳ 明朝");
  std::string cp;
  sjis::FromUnicode(mincho, cp);
  const int code = text::FontCodeOf(cp);
  ASSERT_NE(code, 96);
  struct Case {
    const char* label;
    int* setting;
  };
  sheets::Surfaces.CurrentSurface = 1;
  app::TDataNumForm dlg;
  dlg.show();
  for (const Case& c : {Case{"KSFT", &Environment.KSFT}, Case{"BMCMF", &Environment.BMCMF}, Case{"FMTF", &Environment.FMTF}}) {
    SCOPED_TRACE(c.label);
    *c.setting = 96;
    auto* label = dlg.findChild<app::ClickLabel*>(QString::fromLatin1(c.label));
    ASSERT_NE(label, nullptr);
    emit label->clicked();
    const auto items = dlg.ValueList->findItems(mincho, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << "the list lacks the table's Mincho face";
    emit dlg.ValueList->itemClicked(items[0]);
    EXPECT_EQ(*c.setting, code);
    EXPECT_EQ(label->text().trimmed(), mincho);
  }
  EXPECT_EQ(sheets::Doc(2).BlockTextFontCode, code);  // every surface takes the block text font
  dlg.CloseClick();
}

// Run modally, as from the menu, the environment settings dialog shows what
// the windows it opens change: the colour picked in its pen picker, and the
// values of the settings file it reads in.
TEST_F(Dialogs, EnvironmentDialogShowsWhatItsPickerAndItsSettingsFileChange) {
  Environment.BMC1 = 0x000000;
  sheets::Surfaces.CurrentSurface = 1;
  // The centre pixel of a colour box as the dialog shows it.
  auto shown = [](QWidget* box) { return box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2); };
  bool ran = false;
  QTimer::singleShot(0, [&] {
    app::TDataNumForm* dlg = app::EnvironmentDialog();
    ASSERT_NE(dlg, nullptr);
    // The export folder, after the main window's first showing has set its own.
    sjis::FromUnicode(testenv::ScratchDir("kva"), Environment.BAF = {});
    auto page = [dlg](QWidget* w) {
      for (int k = 0; k < dlg->PageControl1->count(); ++k)
        if (dlg->PageControl1->widget(k)->isAncestorOf(w)) dlg->PageControl1->setCurrentIndex(k);
      QApplication::processEvents();
    };
    app::ColorBox* box = dlg->Box("BMC1");
    ASSERT_NE(box, nullptr);
    page(box);
    QTest::mouseClick(box, Qt::LeftButton);
    app::TRainbowForm* picker = app::PenPicker();
    ASSERT_NE(picker, nullptr);
    struct Pick {
      int button;
      int32_t colour;
      QColor seen;
    };
    for (const Pick& pick : {Pick{2, 0x0000FF, QColor(255, 0, 0)}, Pick{4, 0x00FF00, QColor(0, 255, 0)}}) {
      QTest::mouseClick(picker->ColorButtons[static_cast<size_t>(pick.button)], Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_EQ(Environment.BMC1, pick.colour) << pick.button;
      EXPECT_EQ(box->Color(), pick.colour) << pick.button;
      EXPECT_EQ(shown(box), pick.seen) << pick.button;
      if (pick.button == 2) {
        auto* save = dlg->findChild<QPushButton*>(QStringLiteral("SpeedButton3"));
        ASSERT_NE(save, nullptr);
        page(save);
        QTest::mouseClick(save, Qt::LeftButton);
        page(box);
      }
    }
    // Reading the file saved with red back shows red again.
    auto* load = dlg->findChild<QPushButton*>(QStringLiteral("SpeedButton4"));
    ASSERT_NE(load, nullptr);
    page(load);
    QTest::mouseClick(load, Qt::LeftButton);
    page(box);
    EXPECT_EQ(Environment.BMC1, 0x0000FF);
    EXPECT_EQ(shown(box), QColor(255, 0, 0));
    app::ReleasePenPicker();
    ran = true;
    dlg->CloseClick();
  });
  app::RunEnvironmentDialog(app::Windows.Form1);
  EXPECT_TRUE(ran);
  EXPECT_EQ(app::EnvironmentDialog(), nullptr);
  EXPECT_TRUE(messages.empty()) << (messages.empty() ? std::string() : messages[0].toStdString());
}

// The pen picker's "設定" opens the pen set dialog of the picker's target.
TEST_F(Dialogs, PenPickerSettingsButtonOpensThePenSets) {
  app::TRainbowForm* picker = app::CreatePenPicker();
  picker->show();
  Commands.PickerMode = 2;
  int mode = -1;
  QWidget* parent = nullptr;
  QTimer::singleShot(0, [&] {
    if (auto* dlg = qobject_cast<app::TPenSelectDlg*>(QApplication::activeModalWidget())) {
      mode = Commands.PenSetMode;
      parent = dlg->parentWidget();
      dlg->reject();
    }
  });
  QTest::mouseClick(picker->SettingButton, Qt::LeftButton);
  EXPECT_EQ(mode, 4);  // the sub line's pens
  EXPECT_EQ(parent, picker);
  app::ReleasePenPicker();
}

TEST(SelectFilter, PredicateTable) {
  sheets::SurfaceDocument d;
  d.LayerVisible.fill(1);
  d.LayerLocked.fill(0);
  d.LayerVisible[5] = 0;
  d.LayerLocked[6] = 1;
  std::array<int32_t, 9> pens{};
  pens[2] = 0x123456;
  auto element = [](int kind) {
    freedata::FreeDataElement e;
    e.Kind = static_cast<uint8_t>(kind);
    e.Layer = 1;
    e.WidthIndex = 4;
    return e;
  };
  using Edit = std::function<void(app::FilterPassTables&, app::FilterOptions&, freedata::FreeDataElement&)>;
  struct Case {
    const char* what;
    int kind;
    Edit edit;
    bool passes;
  };
  const Case cases[] = {
      {"everything passes at first", 3, [](auto&, auto&, auto&) {}, true},
      {"hidden layer", 3, [](auto&, auto&, auto& e) { e.Layer = 5; }, false},
      {"locked layer", 3, [](auto&, auto&, auto& e) { e.Layer = 6; }, false},
      {"deleted", 3, [](auto&, auto&, auto& e) { e.State = -128; }, false},
      {"temporarily locked", 3, [](auto&, auto&, auto& e) { e.State = 10; }, false},
      {"grouped while excluded", 3, [](auto&, auto& o, auto& e) { o.ExcludeGrouped = true; e.GroupNo = 4; }, false},
      {"kind not chosen", 10, [](auto& t, auto&, auto&) { t.Kind.fill(0); t.Kind[3] = 1; }, false},
      {"basic colour chosen", 3, [](auto& t, auto& o, auto& e) { o.AnyColor = false; t.Color.fill(0); t.Color[2] = 1; e.Color = 0x0000FF; }, true},
      {"pen colour class", 3, [](auto& t, auto& o, auto& e) { o.AnyColor = false; t.Color.fill(0); t.Color[17] = 1; e.Color = 0x123456; }, true},
      {"linked colour only with PASS", 3, [](auto& t, auto& o, auto& e) { o.AnyColor = false; t.Color.fill(1); e.Color = 30000002; }, false},
      {"linked colour with PASS", 3, [](auto&, auto&, auto& e) { e.Color = 20000001; }, true},
      {"width 30 passes with only w1", 3, [](auto& t, auto&, auto& e) { for (int w = 1; w <= 24; ++w) t.Width[w] = w == 1; e.WidthIndex = 30; }, true},
      {"width 4 fails with only w1", 3, [](auto& t, auto&, auto&) { for (int w = 1; w <= 24; ++w) t.Width[w] = w == 1; }, false},
      {"layer table", 3, [](auto& t, auto&, auto& e) { t.Layer.fill(0); t.Layer[34] = 1; e.Layer = 34; }, true},
      {"dashed line with only solid", 2, [](auto& t, auto&, auto& e) { t.LineType.fill(0); t.LineType[0] = 1; e.LineStyle = 1; }, false},
      {"filled shape with solid", 103, [](auto& t, auto& o, auto& e) { t.LineType.fill(0); t.LineType[0] = 1; o.SolidOrAny = true; e.LineStyle = 1; }, true},
      {"filled shape with only dash", 103, [](auto& t, auto& o, auto&) { t.LineType.fill(0); t.LineType[1] = 1; o.SolidOrAny = false; }, false},
      {"line style 256 passes", 2, [](auto& t, auto&, auto& e) { t.LineType.fill(0); e.LineStyle = 256; }, true},
  };
  for (const Case& c : cases) {
    app::FilterPassTables t;
    app::FilterOptions o;
    freedata::FreeDataElement e = element(c.kind);
    c.edit(t, o, e);
    EXPECT_EQ(app::FilterPasses(t, o, e, d, pens), c.passes) << c.what;
  }
  EXPECT_EQ(app::FilterColorClass(0x808040, pens), 13);
  EXPECT_EQ(app::FilterColorClass(0, pens), 0);  // black, not a pen of colour 0
}

TEST_F(Dialogs, FilterButtonsAndCheck) {
  freedata::Store& st = freedata::FreeDataStore;
  sheets::Surfaces.CurrentSurface = 1;
  sheets::Doc(1).FileOpen = true;  // clearing the selection visits open sheets only
  st.ElementCount[1] = 8;
  const int kinds[7] = {3, 63, 4, 10, 7, 7, 7};
  for (int i = 1; i <= 7; ++i) {
    st.At(1, i).Kind = static_cast<uint8_t>(kinds[i - 1]);
    st.At(1, i).Layer = 1;
    st.At(1, i).WidthIndex = 4;
  }
  // Elements 5..7 are one polyline: vertex numbers 1..3 of a chain of 3.
  for (int i = 5; i <= 7; ++i) {
    st.At(1, i).Param1 = i - 4;
    st.At(1, i).Param2 = 3;
  }
  app::TSelectFilterDlg dlg;
  dlg.show();
  QToolButton* z3 = dlg.Buttons[1][2];
  z3->click();
  EXPECT_FALSE(dlg.Pass[1]->isChecked());
  dlg.SpeedButton3Click();
  EXPECT_EQ(st.At(1, 1).State, 1);
  EXPECT_EQ(st.At(1, 2).State, 1);  // rotated rectangle
  EXPECT_EQ(st.At(1, 3).State, 0);
  EXPECT_EQ(dlg.Label10->text(), QString::fromUtf8("2個です"));
  z3->click();  // releasing the only kind presses PASS again
  EXPECT_TRUE(dlg.Pass[1]->isChecked());
  dlg.Buttons[1][5]->click();  // Z6 straight polyline
  st.At(1, 6).Kind = 7;
  st.At(1, 5).Kind = 7;
  dlg.SpeedButton3Click();
  EXPECT_EQ(st.At(1, 1).State, 0);  // Check clears the earlier selection first
  for (int i = 5; i <= 7; ++i) EXPECT_EQ(st.At(1, i).State, 1) << i;
  // Group 3, row 2: layer 34 only.
  dlg.GroupButtons[2]->click();
  EXPECT_FALSE(dlg.Pass[0]->isChecked());
  dlg.Buttons[0][1]->click();
  EXPECT_EQ(app::FilterTables.Layer[34], 1);
  EXPECT_EQ(app::FilterTables.Layer[2], 0);
  EXPECT_EQ(app::FilterTables.Layer[18], 0);
}

TEST_F(Dialogs, LayerWindowActsOnEverySurfaceWithTheSameFile) {
  for (int s : {1, 3}) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).FileName = "/d/same.kv2";
  }
  sheets::Doc(2).FileOpen = true;
  sheets::Doc(2).FileName = "/d/other.kv2";
  for (int s = 1; s <= 4; ++s) sheets::Doc(s).Modified = false;
  sheets::Surfaces.CurrentSurface = 1;
  RepaintProbe probe;
  app::TLayer* w = app::LayerWindow();
  ASSERT_NE(w, nullptr);
  app::Windows.Form1->Item("K19")->trigger();
  ASSERT_TRUE(w->isVisible());

  sheets::Doc(1).LayerVisible[5] = 0;
  sheets::Doc(3).LayerVisible[5] = 0;
  QTest::mouseClick(w->WriteBoxes[5], Qt::LeftButton);
  EXPECT_EQ(sheets::Doc(1).WriteLayer, 5);
  EXPECT_EQ(sheets::Doc(3).WriteLayer, 5);
  EXPECT_EQ(sheets::Doc(2).WriteLayer, 1);
  EXPECT_EQ(sheets::Doc(3).LayerVisible[5], 1);
  EXPECT_TRUE(w->WriteBoxes[5]->isChecked());
  EXPECT_FALSE(w->DisplayBoxes[5]->isEnabled());
  QTest::mouseClick(w->DisplayBoxes[5], Qt::LeftButton);  // the write layer stays shown
  EXPECT_EQ(sheets::Doc(1).LayerVisible[5], 1);

  probe.Reset();
  QTest::mouseClick(w->DisplayBoxes[3], Qt::LeftButton);
  EXPECT_EQ(sheets::Doc(1).LayerVisible[3], 0);
  EXPECT_EQ(sheets::Doc(3).LayerVisible[3], 0);
  EXPECT_EQ(sheets::Doc(2).LayerVisible[3], 1);
  EXPECT_TRUE(probe.Repainted(1));
  EXPECT_TRUE(probe.Repainted(3));
  EXPECT_FALSE(probe.Repainted(2));
  EXPECT_FALSE(sheets::Doc(1).Modified);  // hiding is no change of the document
  QTest::mouseClick(w->LockBoxes[3], Qt::LeftButton);
  EXPECT_EQ(sheets::Doc(3).LayerLocked[3], 1);
  EXPECT_TRUE(sheets::Doc(1).Modified);

  QInputMethodEvent typed;  // Japanese text arrives through the input method
  typed.setCommitString(QString::fromUtf8("配~線"));
  QApplication::sendEvent(w->NameEdits[2], &typed);
  EXPECT_EQ(w->NameEdits[2]->text(), QString::fromUtf8("配~線"));  // the field keeps what was typed
  EXPECT_EQ(sheets::Doc(3).LayerName[2], sjis::FromUtf8("配線"));

  // Group 2: row 1 is layer 17.
  w->GroupButtonClick(2);
  QTest::mouseClick(w->LockBoxes[1], Qt::LeftButton);
  EXPECT_EQ(sheets::Doc(1).LayerLocked[17], 1);

  // The move button gives the selected, unlocked elements the layer.
  freedata::Store& st = freedata::FreeDataStore;
  st.ElementCount[1] = 3;
  st.At(1, 1).State = 1;
  st.At(1, 1).Layer = 1;
  st.At(1, 2).State = 10;
  st.At(1, 2).Layer = 1;
  w->MoveButtons[4]->click();
  EXPECT_EQ(st.At(1, 1).Layer, 20);
  EXPECT_EQ(st.At(1, 2).Layer, 1);
}

TEST(MultiCopy, TargetsAndTableSizes) {
  // Count 3, spacing 0, a selection 1200 wide at zoom 30.
  const auto t = app::MultiCopyTargets(3000, 600, 4200, 1200, 3, 0, 0, 0, 0, 30);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], QPoint((3000 + 1200) / 30, 600 / 30));
  EXPECT_EQ(t[1], QPoint((3000 + 2400) / 30, 20));
  EXPECT_EQ(t[2], QPoint((3000 + 3600) / 30, 20));
  // A line of zero width: spaced by its height / 10 plus the spacing share.
  const auto z = app::MultiCopyTargets(0, 0, 0, 1000, 1, 50, 0, 0, 0, 1);
  EXPECT_EQ(z[0].x(), 100 + 50);
  EXPECT_TRUE(app::MultiCopyTargets(0, 0, 100, 100, 0, 0, 1, 0, 0, 30).empty());

  // Column width 10 on two columns of 2400: 2570 each, the rest moves 340.
  std::vector<int> edges = {0, 2400, 4800, 7200};
  EXPECT_EQ(app::ResizeTableRanges(edges, {{0, 1}}, 2570), -340);
  EXPECT_EQ(edges, (std::vector<int>{0, 2570, 5140, 7540}));
}

TEST_F(Dialogs, MultiCopyDialogChecksItsFields) {
  Commands.MultiCopyDialogMode = 1;
  Commands.MultiCopyDirection = 1;
  app::TMultiCopyDlg dlg;
  dlg.show();
  EXPECT_TRUE(dlg.RadioButton2->isChecked());
  EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("マルチコピー設定"));
  dlg.Edit1->setText("250");
  EXPECT_EQ(dlg.Edit1->text(), "100");
  EXPECT_EQ(Commands.MultiCopyCount, 100);
  dlg.Edit2->setText("");
  EXPECT_EQ(Commands.MultiCopySpacing, 0);
  dlg.CancelBtnClick();

  Commands.MultiCopyDialogMode = 3;
  app::TMultiCopyDlg width;
  width.show();
  QTest::keyClicks(width.Edit1, "300");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), QString::fromUtf8("セル幅は0～255です"));
  EXPECT_EQ(width.Edit1->text(), "");
  // The first column of a table being edited on the current sheet takes the width.
  const int s = sheets::Surfaces.CurrentSurface;
  freedata::Store& st = freedata::FreeDataStore;
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(2, 2);
  t.ColumnEdges = {0, 300, 600};
  t.RowEdges = {0, 200, 400};
  freedata::FreeDataElement& e = st.At(s, 1);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X2 = 600, e.Y2 = 400;
  e.Param1 = 2 * 100000 + 2;
  e.Param2 = 0;
  e.Param4 = 80301;
  st.ElementCount[static_cast<size_t>(s)] = 2;
  tables::Tables.CurrentTable = 0;
  tables::Tables.CurrentTableElement = 1;
  tables::Tables.TableMode = 4;
  tables::Tables.RangeCount = 1;
  tables::Tables.Ranges[0] = {0, 0, 0, 1};
  width.Edit1->setText("-10");
  width.OKBtnClick();
  EXPECT_EQ(t.ColumnEdges[1], 2570);  // applied as its absolute value
  EXPECT_EQ(t.ColumnEdges[2], 2870);
  tables::Tables = tables::TableState{};
  st.ElementCount[static_cast<size_t>(s)] = 1;
}

}  // namespace
