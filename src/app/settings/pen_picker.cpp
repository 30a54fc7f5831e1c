/*
 * Shows the pen picker window and carries out what is picked in it. Commands.PickerMode says what
 * a click changes: the part lines or their text, auxiliary lines, grounding wires, or the text and
 * current colours. The functions that open the picker create the window, press the buttons of the
 * colour in force and set the mode; a click then stores the colour and redraws what uses it. While
 * Commands.EnvDialogOpen is set, picks can also go to Environment, and the dialog is told through
 * EnvironmentHook. At most one picker is kept, reached through Open().
 */
#include "app/settings/pen_picker.h"

#include "model/command_state.h"
#include "model/environment.h"
#include "app/settings/environment_hooks.h"
#include "model/live_settings.h"
#include "app/window/main_form.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_registry.h"
#include "block/ui/parts_box.h"
#include "model/element_store.h"
#include "free/geometry/line_width.h"
#include "parts/part_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "platform/ui/window_roles.h"
#include "free/input/free_input.h"
#include "sheets/main_window_hooks.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

// The values are 0x00BBGGRR, so 0x0000FF is red. This is the order of the buttons; kBasic holds
// the same 16 values in another order, and lookups between the two go by value, not by index.
const std::array<int32_t, 16> kPickerColors = {0x000000, 0x808080, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                               0xFF0000, 0xFF00FF, 0xFFFFFF, 0xC0C0C0, 0x000080, 0x008080,
                                               0x008000, 0x808040, 0x800000, 0x800080};

namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

struct Basic {
  int32_t rgb;
  const char* name;
};
// In BasicColor order.
const Basic kBasic[16] = {{0x000000, "黒"},   {0xFF0000, "青"},   {0x0000FF, "赤"},     {0xFF00FF, "赤紫"},
                          {0x00FF00, "黄緑"}, {0xFFFF00, "水色"}, {0x00FFFF, "黄"},     {0xFFFFFF, "白"},
                          {0x808080, "灰色"}, {0xC0C0C0, "銀色"}, {0x000080, "茶色"},   {0x008080, "オリーブ"},
                          {0x008000, "緑"},   {0x808040, "青緑"}, {0x800000, "紺"},     {0x800080, "紫"}};

// QPointer turns null when the window is destroyed, so a picker that deletes itself on closing
// leaves no dangling pointer here.
QPointer<TRainbowForm>& Open() {
  static QPointer<TRainbowForm> p;
  return p;
}

bool WorkSurface() { return sheets::ValidSurface(sheets::Surfaces.CurrentSurface); }

// The pen set of the picker's target: BMPEN, BSPEN, BMOJI, ExMPEN or ExPEN.
const std::array<int, 8>& PensOfMode(int mode) {
  // Modes 4, 7 and 9 take the default, ExPEN. SyncPenPickerButtons numbers the sets differently:
  // there 4 is ExMPEN and 5 is ExPEN, so only 1..3 mean the same in both.
  switch (mode) {
    case 1: return Environment.BMPEN;
    case 2: return Environment.BSPEN;
    case 3: return Environment.BMOJI;
    case 8: return Environment.ExMPEN;
    default: return Environment.ExPEN;
  }
}

void SetPartColorCaption(int item, const QString& text) {
  block::TForm2* box = block::PartsBoxForm();
  if (!box) return;
  if (item == 1 && box->KBLOCK1) box->KBLOCK1->setText(text);
  if (item == 2 && box->KBLOCK2) box->KBLOCK2->setText(text);
  if (item == 3 && box->KBLOCK3) box->KBLOCK3->setText(text);
}

// The pointer to member lets one loop serve the main line, sub line and text colours. A pick gives
// every surface the same value, so OpenPartLinePicker reads surface 1 on behalf of all.
void SetAllSurfaces(int32_t sheets::SurfaceDocument::*field, int32_t value) {
  for (int s = 1; s <= sheets::SurfaceCount; ++s) sheets::Doc(s).*field = value;
}

QPixmap Swatch(int32_t c, int w, int h) {
  QPixmap p(w, h);
  p.fill(gdi::ToQColor(static_cast<gdi::ColorRef>(c)));
  return p;
}

}  // namespace

QString BasicColorName(int32_t c) {
  for (const Basic& b : kBasic)
    if (b.rgb == c) return Utf(b.name);
  return {};
}

int BasicColorIndex(int32_t c) {
  for (int i = 0; i < 16; ++i)
    if (kBasic[i].rgb == c) return i;
  return -1;
}

int32_t BasicColorRgb(int index) { return index >= 0 && index < 16 ? kBasic[index].rgb : 0; }

TRainbowForm::TRainbowForm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("RainbowForm"));
  setWindowTitle(Utf("ペン色の選択"));
  // close() hides the window and has it deleted later from the event loop, so other code should
  // reach it through PenPicker() and not keep a raw pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(2, 2, 2, 2);
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  choices_ = new QButtonGroup(this);
  choices_->setExclusive(true);
  for (int k = 0; k < 16; ++k) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(k + 1));
    b->setCheckable(true);
    b->setFixedSize(18, 18);
    b->setIcon(QIcon(Swatch(kPickerColors[static_cast<size_t>(k)], 12, 12)));
    b->setToolTip(BasicColorName(kPickerColors[static_cast<size_t>(k)]));
    grid->addWidget(b, k / 8, k % 8);
    choices_->addButton(b);
    ColorButtons[static_cast<size_t>(k)] = b;
    // clicked is sent for a user's click but not by setChecked, so pressing a button just to show
    // the colour in force does not store it again.
    connect(b, &QToolButton::clicked, this, [this, k] { PickBasicColor(kPickerColors[static_cast<size_t>(k)]); });
  }
  for (int n = 1; n <= 8; ++n) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(17 + n));
    b->setText(QStringLiteral("P%1").arg(n));
    b->setToolTip(QStringLiteral("PEN%1").arg(n));
    b->setCheckable(true);
    b->setFixedSize(28, 14);
    // Four pens to a row below the two colour rows, each two columns wide: P6 goes to row 2 + 5 /
    // 4 = 3, column (5 % 4) * 2 = 2.
    grid->addWidget(b, 2 + (n - 1) / 4, ((n - 1) % 4) * 2, 1, 2);
    choices_->addButton(b);
    PenButtons[static_cast<size_t>(n)] = b;
    connect(b, &QToolButton::clicked, this, [this, n] { PickPenColor(n); });
  }
  SettingButton = new QToolButton(panel);
  SettingButton->setObjectName(QStringLiteral("SettingButton"));
  SettingButton->setText(Utf("設定"));
  SettingButton->setToolTip(Utf("基本16色以外のPEN(1～8)色の設定・選択"));
  grid->addWidget(SettingButton, 4, 0, 1, 4);
  connect(SettingButton, &QToolButton::clicked, this, &TRainbowForm::SettingsClick);
  Shape1 = new QLabel(panel);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setToolTip(Utf("現在の色"));
  Shape1->setFixedSize(30, 14);
  Shape1->setFrameShape(QFrame::Box);
  grid->addWidget(Shape1, 4, 4, 1, 4);
  lay->addWidget(panel);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setToolTip(Utf("主線の線幅"));
  for (int n = 1; n <= 60; ++n) ComboBox1->addItem(freedata::LineWidthCaption(n));
  lay->addWidget(Label1);
  lay->addWidget(ComboBox1);
  Label1->hide();
  ComboBox1->hide();
  connect(ComboBox1, &QComboBox::activated, this, &TRainbowForm::ComboBox1Change);
  auto* close = new QPushButton(Utf("閉じる"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  lay->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Takes the keyboard focus after a pick, so that later keys do not press the same button again
  // or step through the width list.
  FocusEdit = new QLineEdit(this);
  FocusEdit->setGeometry(-100, -100, 10, 10);  // outside the visible area
  ColorButtons[0]->setChecked(true);
  PaintCurrentColor(0);
}

TRainbowForm::~TRainbowForm() {
  if (Open() == this) Open() = nullptr;
  Commands.PickerOpen = false;
}

void TRainbowForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  Commands.PickerOpen = true;
  raise();
}

void TRainbowForm::closeEvent(QCloseEvent* e) {
  Commands.PickerOpen = false;
  QWidget::closeEvent(e);
}

void TRainbowForm::ShowWidthList(const QString& label, int width) {
  Label1->setText(label);
  Label1->show();
  ComboBox1->show();
  // Widths count from 1 and list rows from 0: width 5 selects row 4. Values out of range are
  // clamped, so 0 shows width 1 and 75 shows width 60.
  ComboBox1->setCurrentIndex(std::clamp(width, 1, 60) - 1);
}

void TRainbowForm::PaintCurrentColor(int32_t c) { Shape1->setPixmap(Swatch(c, 30, 14)); }

bool TRainbowForm::PressBasicColor(int32_t c) {
  // A stored sub line black arrives here as 1 and has to press the black button, whose value is 0.
  if (c == 1) c = 0;
  for (int k = 0; k < 16; ++k)
    if (kPickerColors[static_cast<size_t>(k)] == c) {
      ColorButtons[static_cast<size_t>(k)]->setChecked(true);
      return true;
    }
  return false;
}

void TRainbowForm::PressPen(int n) {
  if (n >= 1 && n <= 8) PenButtons[static_cast<size_t>(n)]->setChecked(true);
}

void TRainbowForm::ReleaseAllChoices() {
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
  // are released.
  choices_->setExclusive(false);
  for (QAbstractButton* b : choices_->buttons()) b->setChecked(false);
  choices_->setExclusive(true);
}

// Modes 8 and 9 store a colour only while the environment dialog is open. A mode without a case,
// such as the 100 used during setup, stores nothing but still updates the swatch.
void TRainbowForm::PickBasicColor(int32_t c) {
  const int mode = Commands.PickerMode;
  const bool env = Commands.EnvDialogOpen != 0;
  const int32_t c2 = mode == 2 && c == 0 ? 1 : c;  // the sub line's black is kept as 1
  const QString name = BasicColorName(c);
  switch (mode) {
    case 1:
      SetAllSurfaces(&sheets::SurfaceDocument::MainLineColor, c);
      Live.MainLineCode = c;
      Commands.MainLinePen = 0;
      RedrawAllWindows();
      SetPartColorCaption(1, Utf("部品の主線の色 (現在の色：") + name + Utf(")と線幅の変更"));
      if (env) Environment.BMC1 = c;
      break;
    case 2:
      // Sub line colours are stored negated: red 0x0000FF becomes -255. A black of 0 would not
      // change under negation and so could not carry the sign; held as 1 it is stored as -1.
      SetAllSurfaces(&sheets::SurfaceDocument::SubLineColor, -c2);
      Live.SubLineCode = -c2;
      Commands.SubLinePen = 0;
      RedrawAllWindows();
      SetPartColorCaption(2, Utf("部品の副線の色 (現在の色：") + name + Utf(")と線幅の変更"));
      if (env) Environment.BMC2 = c2;
      break;
    case 3:
      SetAllSurfaces(&sheets::SurfaceDocument::BlockTextColor, c);
      Live.BlockTextColor = c;
      Commands.BlockTextPen = 0;
      RedrawAllWindows();
      SetPartColorCaption(3, Utf("BLOCK Modeの文字の色 (現在の色：") + name + Utf(")の変更"));
      if (env) Environment.BMCM = c;
      break;
    case 4:
      Commands.AuxLineColor = c;
      RecolorAuxiliaryLines();
      break;
    case 7:
      Live.GroundingColor = c;
      RecolorGroundingWires();
      if (env) Environment.FMEC = c;
      break;
    case 8:
      if (env) {
        Environment.FMTC = c;
        Live.TextColor = c;
      }
      break;
    case 9:
      if (env) {
        Environment.KDPC = c;
        Live.CurrentColor = c;
        Live.CurrentPenNumber = 0;
        const int index = BasicColorIndex(c);
        if (TMainForm* f = MainForm()) {
          if (index >= 0) f->ComboBoxEx1->setCurrentIndex(index);
          f->PaintShape1(static_cast<uint32_t>(c));
        }
        if (sheets::ValidSurface(sheets::Surfaces.CurrentSurface))
          parts::SetTargetPenColor(Live.CurrentColor, parts::SurfaceTarget(sheets::Surfaces.CurrentSurface));
      }
      break;
    default: break;
  }
  PaintCurrentColor(c);
  if (env && EnvironmentHook.PickerChanged) EnvironmentHook.PickerChanged(mode);
  FocusEdit->setFocus();
}

void TRainbowForm::PickPenColor(int n) {
  if (n < 1 || n > 8) return;
  const int mode = Commands.PickerMode;
  const bool env = Commands.EnvDialogOpen != 0;
  // Pens count from 1, the arrays from 0. The colour is copied as it is now; the pen number kept
  // beside it in modes 1, 2, 3 and 9 tells which pen it came from.
  const int32_t p = PensOfMode(mode)[static_cast<size_t>(n - 1)];
  const int32_t p2 = mode == 2 && p == 0 ? 1 : p;
  const QString pen = QStringLiteral("PEN%1").arg(n);
  switch (mode) {
    case 1:
      SetAllSurfaces(&sheets::SurfaceDocument::MainLineColor, p);
      Live.MainLineCode = p;
      Commands.MainLinePen = n;
      RedrawAllWindows();
      SetPartColorCaption(1, Utf("部品の主線の色 (現在の色：") + pen + Utf(")と線幅の変更"));
      if (env) Environment.BMC1 = p;
      break;
    case 2:
      SetAllSurfaces(&sheets::SurfaceDocument::SubLineColor, -p2);
      Live.SubLineCode = -p2;
      Commands.SubLinePen = n;
      RedrawAllWindows();
      SetPartColorCaption(2, Utf("部品の副線の色 (現在の色：") + pen + Utf(")と線幅の変更"));
      if (env) Environment.BMC2 = p2;
      break;
    case 3:
      SetAllSurfaces(&sheets::SurfaceDocument::BlockTextColor, p);
      Live.BlockTextColor = p;
      Commands.BlockTextPen = n;
      RedrawAllWindows();
      SetPartColorCaption(3, Utf("BLOCK Modeの文字の色 (現在の色：") + pen + Utf(")の変更"));
      if (env) Environment.BMCM = p;
      break;
    case 4:
      Commands.AuxLineColor = p;
      RecolorAuxiliaryLines();
      break;
    case 7:
      Live.GroundingColor = p;
      RecolorGroundingWires();
      break;
    case 8:
      // Unlike in PickBasicColor, the return skips the swatch as well, since nothing was stored.
      if (!env) return;
      Environment.FMTC = p;
      Live.TextColor = p;
      break;
    case 9:
      if (!env) return;
      Environment.KDPC = p;
      Live.CurrentColor = p;
      Live.CurrentPenNumber = n;
      if (TMainForm* f = MainForm()) {
        f->PaintShape1(static_cast<uint32_t>(p));
        // The pens follow the 16 basic colours in the list: PEN1 is row 16, PEN8 row 23.
        f->ComboBoxEx1->setCurrentIndex(n + 15);
      }
      if (sheets::ValidSurface(sheets::Surfaces.CurrentSurface))
        parts::SetTargetPenColor(p, parts::SurfaceTarget(sheets::Surfaces.CurrentSurface));
      break;
    default: return;
  }
  PaintCurrentColor(p);
  if (env && EnvironmentHook.PickerChanged) EnvironmentHook.PickerChanged(mode);
  FocusEdit->setFocus();
}

void TRainbowForm::ComboBox1Change(int i) {
  if (!WorkSurface()) return;
  const int w = i + 1;
  const int mode = Commands.PickerMode;
  const bool env = Commands.EnvDialogOpen != 0;
  const int s = sheets::Surfaces.CurrentSurface;
  switch (mode) {
    case 1:
    case 2:
      (mode == 1 ? Live.MainLineWidth : Live.SubLineWidth) = w;
      if (env) (mode == 1 ? Environment.BMC1W : Environment.BMC2W) = w;
      if (Live.ZoomedLineWidth) RepaintSurface(s);
      break;
    case 7: {
      Live.GroundingWidth = w;
      if (env) Environment.FMEW = w;
      freedata::Store& st = freedata::FreeDataStore;
      if (st.Allocated()) {
        // The loop stops before count and does not visit slot 0: an ElementCount of 5 visits 1..4.
        // The cap at MaxFreeData + 1 keeps k within MaxFreeData even if the count is larger.
        const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
        for (int k = 1; k < count; ++k) {
          freedata::FreeDataElement& e = st.At(s, k);
          // These four line styles are the same set that RecolorGroundingWires matches; a change
          // to one test needs the same change in the other, or width and colour would apply to
          // different elements.
          if (e.LineStyle == 100 || e.LineStyle == 110 || e.LineStyle == 120 || e.LineStyle == 130)
            e.WidthIndex = static_cast<int8_t>(w);
        }
      }
      RepaintSurface(s);
      break;
    }
    case 9:
      if (!env) break;
      Live.CurrentWidth = w;
      Environment.KPW = w;
      if (TMainForm* f = MainForm()) f->ComboBox5->setCurrentIndex(w - 1);
      break;
    default: break;
  }
  if (env && EnvironmentHook.PickerChanged) EnvironmentHook.PickerChanged(mode);
  FocusEdit->setFocus();
  FocusEdit->clear();
}

// Translates the picker's mode into PenSetMode: 1, 2, 3 and 8 become 3, 4, 5 and 2. Other modes
// leave PenSetMode as it was.
void TRainbowForm::SettingsClick() {
  switch (Commands.PickerMode) {
    case 1: Commands.PenSetMode = 3; break;
    case 2: Commands.PenSetMode = 4; break;
    case 3: Commands.PenSetMode = 5; break;
    case 8: Commands.PenSetMode = 2; break;
    default: break;
  }
  if (sheets::MainHook.RunPenSetDialog) sheets::MainHook.RunPenSetDialog(Commands.PenSetMode, this);
}

TRainbowForm* PenPicker() { return Open().data(); }

TRainbowForm* CreatePenPicker() {
  // The old picker goes first, since Open() holds one pointer. Releasing clears PickerOpen, which
  // showEvent sets again when the new window is shown.
  ReleasePenPicker();
  Open() = new TRainbowForm;
  // Opened from a modal dialog (the environment settings), the picker is
  // that dialog's own window.
  plat::OwnByModalDialog(Open());
  return Open().data();
}

// Deletes at once instead of closing, so a picker that was closed but still waits for its deferred
// deletion is removed too. With no picker it just clears PickerOpen.
void ReleasePenPicker() {
  if (TRainbowForm* p = Open().data()) {
    Open() = nullptr;
    p->hide();
    delete p;
  }
  Commands.PickerOpen = false;
}

// Pens are tried before basic colours in an exclusive group, so the last match stays down: if PEN1
// and PEN3 are both red, PEN3 replaces PEN1 and then the basic red button replaces PEN3. A penSet
// outside 1..5 tries the basic colours only, and the swatch is painted even when no button
// matches.
void SyncPenPickerButtons(int32_t colour, int penSet) {
  TRainbowForm* p = PenPicker();
  if (!p) return;
  const std::array<int, 8>* pens = nullptr;
  switch (penSet) {
    case 1: pens = &Environment.BMPEN; break;
    case 2: pens = &Environment.BSPEN; break;
    case 3: pens = &Environment.BMOJI; break;
    case 4: pens = &Environment.ExMPEN; break;
    case 5: pens = &Environment.ExPEN; break;
    default: break;
  }
  bool pressed = false;
  p->ReleaseAllChoices();
  if (pens)
    for (int n = 1; n <= 8; ++n)
      if ((*pens)[static_cast<size_t>(n - 1)] == colour) {
        p->PressPen(n);
        pressed = true;
      }
  if (p->PressBasicColor(colour)) pressed = true;
  (void)pressed;
  p->PaintCurrentColor(colour);
}

void RedrawAllWindows() {
  // A reference to the global itself, so the assignment further down restores the current surface
  // whatever the repaints leave in it.
  int& current = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(current)) return;
  const int saved = current;
  const int32_t main = Live.MainLineCode, sub = Live.SubLineCode, text = Live.BlockTextColor;
  // A redraw of every window is no step of a region copy or move, even when
  // one is armed (the first click into a window not yet active redraws them
  // all): the part characters are drawn in full, not as the outlines of
  // their cells that the region's own repaints show, for nothing draws these
  // windows and the parts box again when the region tool ends.
  struct FullCharacters {
    // The initializer runs before the constructor body, so the old flag is captured first. The
    // destructor restores it when the function ends, after the last RepaintSurface.
    bool kept = parts::BlockTool.RegionDropFlag;
    FullCharacters() { parts::BlockTool.RegionDropFlag = true; }
    ~FullCharacters() { parts::BlockTool.RegionDropFlag = kept; }
  } full;
  RepaintOpenSurfaces();
  // The three codes are put back before the parts page is drawn, so that it appears in the chosen
  // colours whatever the surface repaints left in them.
  Live.MainLineCode = main;
  Live.SubLineCode = sub;
  Live.BlockTextColor = text;
  block::DrawPartsPage();
  current = saved;
  // The current sheet is drawn last. What is in progress is on the screen
  // again, as after any repaint (RepaintSurface draws it): the next move or
  // click (this redraw runs first on a click into a window not yet active)
  // takes it off where it stands.
  RepaintSurface(saved);
}

namespace {
// Gives the colour to each element of the current surface that match accepts, then repaints the
// open surfaces, even if nothing matched or the store is not allocated. Elements of other surfaces
// keep their colour.
template <class Match>
void Recolor(int32_t colour, Match match) {
  int& current = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(current)) return;
  const int s = current;
  freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated()) {
    const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
    for (int i = 1; i < count; ++i) {
      freedata::FreeDataElement& e = st.At(s, i);
      if (match(e)) e.Color = colour;
    }
  }
  RepaintOpenSurfaces();
  current = s;
}
}  // namespace

void RecolorAuxiliaryLines() {
  // Auxiliary lines are told by their layer, 248, which lies above the 240 that the layer window's
  // enabled groups reach.
  Recolor(Commands.AuxLineColor, [](const freedata::FreeDataElement& e) { return e.Layer == 248; });
}

void RecolorGroundingWires() {
  Recolor(Live.GroundingColor, [](const freedata::FreeDataElement& e) {
    return e.LineStyle == 100 || e.LineStyle == 110 || e.LineStyle == 120 || e.LineStyle == 130;
  });
}

void ShowGroundingWireColorDialog() {
  TRainbowForm* p = CreatePenPicker();
  QWidget* sheet1 = SheetWindow(1);
  const QPoint at = sheet1 ? sheet1->pos() + QPoint(100, 100) : QPoint(100, 100);
  p->move(at);
  p->setWindowTitle(Utf("接地線の色の選択"));
  p->show();
  // Mode 100 has no case in the pick handlers, so nothing is stored while the buttons are set up.
  // Mode 7 is set last, and only from then on does a pick act on the grounding wires.
  Commands.PickerMode = 100;
  const int32_t colour = Live.GroundingColor;
  p->ReleaseAllChoices();
  for (int k = 1; k <= 8; ++k)
    if (Environment.ExPEN[static_cast<size_t>(k - 1)] == colour) p->PressPen(k);
  p->PressBasicColor(colour);
  p->PaintCurrentColor(colour);
  p->ShowWidthList(Utf("線幅"), Live.GroundingWidth);
  Commands.PickerMode = 7;
}

void ShowAuxLineColorDialog(const QPoint& at) {
  TRainbowForm* p = CreatePenPicker();
  p->move(at);
  p->setWindowTitle(Utf("補助線の色の選択"));
  p->show();
  // Pressing the buttons of the colour in force must not recolour anything.
  Commands.PickerMode = 100;
  const int32_t colour = Commands.AuxLineColor;
  p->ReleaseAllChoices();
  for (int k = 1; k <= 8; ++k)
    if (Environment.ExPEN[static_cast<size_t>(k - 1)] == colour) p->PressPen(k);
  p->PressBasicColor(colour);
  p->PaintCurrentColor(colour);
  Commands.PickerMode = 4;
}

void OpenPartLinePicker(int mode, const QPoint& at) {
  // The mode doubles as the index into captions and as the pen set number for
  // SyncPenPickerButtons; the two numberings agree for 1..3 only.
  if (mode < 1 || mode > 3) return;
  TRainbowForm* p = CreatePenPicker();
  const char* captions[4] = {"", "主線の色と線幅", "副線の色と線幅", "文字の色"};
  p->setWindowTitle(Utf(captions[mode]));
  if (mode == 1) p->ShowWidthList(Utf("主線幅"), Live.MainLineWidth);
  if (mode == 2) p->ShowWidthList(Utf("副線幅"), Live.SubLineWidth);
  p->move(at);
  p->show();
  Commands.PickerMode = mode;
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  // The stored sign of the sub line is undone here: -255 gives red, 255, and -1 gives 1, which
  // PressBasicColor takes as black.
  const int32_t colour = mode == 1 ? d.MainLineColor : mode == 2 ? -d.SubLineColor : d.BlockTextColor;
  SyncPenPickerButtons(colour, mode);
}

}  // namespace app
