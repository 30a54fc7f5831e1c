/*
 * Runs the Free Mode selection filter and the modal dialog that drives it. Clicks on the dialog's
 * buttons rewrite one column of the shared FilterTables, through Rebuild from the pressed buttons
 * or through SetPassEntries for PASS. The "Check" button hands those tables, with the switches
 * gathered by Options, to RunSelectionFilter, which tests the elements with FilterPasses, then
 * marks and redraws the ones that pass. FilterTables outlives the dialog, so FormShow opens the
 * columns again at each showing.
 */
#include "app/commands/select_filter.h"

#include "app/install/select_install.h"
#include "block/block_hooks.h"
#include "block/sheet_pens.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/render/element_render.h"
#include "free/select/window_select.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"
#include "undo/undo_services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// Red is in the low byte: 0x0000FF at index 2 is red, 0xFF0000 at index 1 is blue. An index here
// is at once the colour class, the entry in the Color table and the number of the CL button, so
// reordering the list changes all three.
constexpr int32_t kClassColors[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
                                      0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808040, 0x800000, 0x800080};

struct KindButton {
  const char* hint;
  std::vector<int> kinds;
};

// Entry n - 1 belongs to button Zn, and the dialog indexes up to 32, so the list must keep 32
// entries in this order. A kind may stand under more than one button: 8 is under Z11 and Z16, 9
// under Z12 and Z25.
const std::vector<KindButton>& KindButtons() {
  static const std::vector<KindButton> k = {
      {"垂直線・水平線", {1, 81}}, {"直線", {2, 82}}, {"矩形", {3, 63}}, {"角丸矩形", {4, 64}}, {"連続水平・垂直線", {6}},
      {"連続直線", {7}}, {"楕円", {20, 27}}, {"円", {10}}, {"円弧", {15}}, {"楕円弧", {25, 29}}, {"スプライン", {8}},
      {"雲形", {9}}, {"三角形", {43, 53}}, {"扇形", {22}}, {"ベジェ曲線", {12}}, {"スプライン塗りつぶし", {8}},
      {"直線ポリラインハッチング", {170}}, {"ポリラインハッチング", {157}}, {"長方形ハッチング", {153, 163}},
      {"角丸長方形ハッチング", {154, 164}}, {"円ハッチング", {155}}, {"楕円ハッチング", {156, 165}}, {"文字", {50}},
      {"文字列・文", {51}}, {"雲形塗りつぶし", {9}}, {"直線ポリライン塗りつぶし", {109}}, {"点", {5}},
      {"ポリライン塗りつぶし", {113}}, {"", {103, 105}}, {"", {104, 106}}, {"", {110}}, {"", {120}}};
  return k;
}

bool IsVertexChain(int kind) {
  return freedata::IsVertexChainKind(kind);
}

std::array<int32_t, 9> CurrentPenColors() {
  std::array<int32_t, 9> pens{};
  for (int k = 1; k <= 8; ++k) pens[static_cast<size_t>(k)] = Environment.ExPEN[static_cast<size_t>(k - 1)];
  return pens;
}

}  // namespace

FilterPassTables::FilterPassTables() {
  Layer.fill(1);
  Kind.fill(1);
  Color.fill(1);
  for (int c = 17; c <= 24; ++c) Color[static_cast<size_t>(c)] = 0;
  Width.fill(1);
  LineType.fill(1);
}

const std::vector<int>& FilterKindsOfButton(int button) {
  static const std::vector<int> none;
  if (button < 1 || button > 32) return none;
  return KindButtons()[static_cast<size_t>(button - 1)].kinds;
}

// The basic colours are tested last and so win over the pens: a pen set to 0x0000FF gives class 2,
// not its pen class. Among pens of the same colour the highest number wins; pens 1 and 4 alike
// give 15 + 4 = 19. Word 0 is kept from the pens, so it is class 0.
int FilterColorClass(int32_t word, const std::array<int32_t, 9>& pens) {
  int cls = 24;
  for (int k = 1; k <= 8; ++k)
    if (word != 0 && word == pens[static_cast<size_t>(k)]) cls = 15 + k;
  for (int c = 0; c < 16; ++c)
    if (word == kClassColors[c]) cls = c;
  return cls;
}

// Every test must hold, and the first that fails ends the check. Layer visibility and lock come
// from the document and are tested whatever the tables say, so PASS on the layer column does not
// reach hidden or locked layers.
bool FilterPasses(const FilterPassTables& t, const FilterOptions& o, const freedata::FreeDataElement& e,
                  const sheets::SurfaceDocument& d, const std::array<int32_t, 9>& pens) {
  const int layer = e.Layer;
  if (d.LayerVisible[layer] != 1 || d.LayerLocked[layer] != 0) return false;
  const int state = static_cast<uint8_t>(e.State);
  if (state >= 128 || state == 10) return false;
  if (o.ExcludeGrouped && e.GroupNo > 0) return false;
  if (t.Kind[e.Kind] != 1) return false;
  if (!o.AnyColor) {
    // A copy, as the tables are shared and const here. Class 24 is shut because no button stands
    // for it: PASS fills the whole Color table with 1, but an unlisted colour may pass only
    // through AnyColor.
    std::array<uint8_t, 25> colors = t.Color;
    colors[24] = 0;
    if (colors[static_cast<size_t>(FilterColorClass(e.Color, pens))] != 1) return false;
  }
  if (t.Width[static_cast<uint8_t>(e.WidthIndex)] != 1) return false;
  if (t.Layer[static_cast<size_t>(layer)] != 1) return false;
  // Line-style words outside 0..255 carry no line type and pass.
  if (e.LineStyle >= 0 && e.LineStyle < 256) {
    // Kinds from 100 up are not looked up in LineType: they pass this test when PASS or the solid
    // button is pressed. With only t1 pressed, kind 157 is refused even if its LineStyle is 1,
    // while kind 2 with style 1 gets through.
    if (e.Kind < 100) {
      if (t.LineType[static_cast<size_t>(e.LineStyle)] != 1) return false;
    } else if (!o.SolidOrAny) {
      return false;
    }
  }
  return true;
}

// An invalid surface or an unallocated store returns 0 before ClearSelection, so the present
// selection stays. Otherwise the old selection is dropped first and the result replaces it, even
// when nothing passes.
int RunSelectionFilter(int s, const FilterOptions& o) {
  if (!sheets::ValidSurface(s)) return 0;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return 0;
  freeedit::ClearSelection(s);
  // The drawing below runs under sheet pen 2. The index set before is kept and put back at the
  // end, so a return added in between must restore it too.
  const int penIndex = block::SheetPens.SheetPenColorIndex;
  block::SetSheetPenColor(2);
  const std::array<int32_t, 9> pens = CurrentPenColors();
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
  auto select = [&](int i) {
    st.At(s, i).State = 1;
    freerender::DrawFreeElement(s, i, 2, 1);
  };
  for (int i = 1; i < count; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (!FilterPasses(FilterTables, o, e, d, pens)) continue;
    if (IsVertexChain(e.Kind)) {
      // A vertex picks up its whole chain.
      const long long first = static_cast<long long>(i) - e.Param1 + 1;
      // Param1 is the element's place in its chain, counted from 1, and Param2 the chain's length.
      // Element 12 with Param1 3 and Param2 5 gives first = 10 and selects 10 to 14, without
      // testing the others against the filter. The sums use long long so that extreme values
      // cannot overflow an int, and the loop drops indexes outside the surface's elements.
      const long long n = e.Param2;
      for (long long k = first; k < first + n; ++k)
        if (k >= 1 && k < count) select(static_cast<int>(k));
      if (first > i || first + n <= i) select(i);
    } else {
      select(i);
    }
  }
  freeinput::FreeModeState& f = freeinput::Free;
  freeedit::Edit.SelectionBox.Clear();
  f.FigurePoints[2] = {freeinput::kNoFeedback, freeinput::kNoFeedback};
  freeedit::SelectionBounds(s, 1);
  // What was found is a selection like any other: a click on it moves it,
  // and the editing commands act on it.
  f.SelectionState = 2;
  f.WindowSelectDrag = false;
  freeinput::FreeModeFlag = 1;
  if (f.SelectedCount > 0) EnableEditCommands(true);
  block::SetSheetPenColor(penIndex);
  // Counted from State, not tallied in select: each vertex that passes selects its whole chain, so
  // the same element can be selected several times.
  int selected = 0;
  for (int i = 1; i < count; ++i)
    if (st.At(s, i).State == 1) ++selected;
  return selected;
}

// Builds the widgets only; the pressed states come from FormShow. Buttons must be filled in number
// order, because Rebuild finds a button by its position: k - 1 for layers, kinds and widths, the
// number itself for colours and line types, which count from 0.
TSelectFilterDlg::TSelectFilterDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectFilterDlg"));
  setWindowTitle(Utf("セレクトフィルター"));
  setModal(true);
  // Above the other windows from its first showing: a change of the flags
  // while it shows would hide it again and leave its modal loop running
  // with nothing on the screen.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* top = new QVBoxLayout(this);
  auto* heads = new QHBoxLayout;
  for (const char* h : {"選択＝", "レイヤー", "AND", "図形の選択", "AND", "線色選択", "AND", "線幅選択", "AND", "線種選択"})
    heads->addWidget(new QLabel(Utf(h), this));
  top->addLayout(heads);
  auto* columns = new QHBoxLayout;
  top->addLayout(columns);

  auto makeButton = [this](const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setAutoRaise(false);
    return b;
  };
  const char* passNames[5] = {"ly0", "Z0", "CL00", "w0", "t00"};
  for (int c = 0; c < 5; ++c) {
    Pass[static_cast<size_t>(c)] =
        makeButton(QString::fromLatin1(passNames[c]), QStringLiteral("PASS"), c == 1 ? Utf("すべての図形を選択") : QString());
    connect(Pass[static_cast<size_t>(c)], &QToolButton::clicked, this, [this, c] { PassClick(c); });
  }

  // Layers with the group buttons.
  auto* layerBox = new QGroupBox(Utf("レイヤー"), this);
  auto* lg = new QGridLayout(layerBox);
  lg->addWidget(new QLabel(QStringLiteral("GROUP"), layerBox), 0, 0, 1, 4);
  for (int g = 1; g <= 16; ++g) {
    QToolButton* b = makeButton(QStringLiteral("LG%1").arg(g), g <= 15 ? QString::number(g) : QString(), QString());
    b->setEnabled(g <= 15);
    lg->addWidget(b, 1 + (g - 1) / 4, (g - 1) % 4);
    GroupButtons.push_back(b);
    connect(b, &QToolButton::clicked, this, [this, g] { GroupClick(g); });
  }
  lg->addWidget(Pass[0], 5, 0, 1, 4);
  for (int k = 1; k <= 16; ++k) {
    QToolButton* b = makeButton(QStringLiteral("ly%1").arg(k), QString::number(k), QString());
    lg->addWidget(b, 6 + (k - 1) / 4, (k - 1) % 4);
    Buttons[0].push_back(b);
    connect(b, &QToolButton::clicked, this, [this, b] { CriterionClick(0, b); });
  }
  columns->addWidget(layerBox);

  // Kinds.
  auto* kindBox = new QGroupBox(Utf("図形の選択"), this);
  auto* kg = new QGridLayout(kindBox);
  kg->addWidget(Pass[1], 0, 0, 1, 4);
  for (int k = 1; k <= 32; ++k) {
    const KindButton& kb = KindButtons()[static_cast<size_t>(k - 1)];
    QToolButton* b = makeButton(QStringLiteral("Z%1").arg(k), QString::number(k), Utf(kb.hint));
    kg->addWidget(b, 1 + (k - 1) / 4, (k - 1) % 4);
    Buttons[1].push_back(b);
    connect(b, &QToolButton::clicked, this, [this, b] { CriterionClick(1, b); });
  }
  columns->addWidget(kindBox);

  // Colours: two columns of basic colours, a third of pens.
  auto* colorBox = new QGroupBox(Utf("線色選択"), this);
  auto* cg = new QGridLayout(colorBox);
  cg->addWidget(Pass[2], 0, 0, 1, 3);
  for (int c = 0; c < 24; ++c) {
    QToolButton* b = makeButton(QStringLiteral("CL%1").arg(c), c >= 16 ? QStringLiteral("PEN%1").arg(c - 15) : QString(), QString());
    if (c < 16) {
      const int32_t w = kClassColors[c];
      QPixmap px(14, 10);
      px.fill(QColor(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF));
      b->setIcon(QIcon(px));
    }
    cg->addWidget(b, 1 + c % 8, c / 8);
    Buttons[2].push_back(b);
    connect(b, &QToolButton::clicked, this, [this, b] { CriterionClick(2, b); });
  }
  columns->addWidget(colorBox);

  // Widths 1..24.
  auto* widthBox = new QGroupBox(Utf("線幅選択"), this);
  auto* wg = new QGridLayout(widthBox);
  wg->addWidget(Pass[3], 0, 0, 1, 3);
  for (int k = 1; k <= 24; ++k) {
    QToolButton* b = makeButton(QStringLiteral("w%1").arg(k), QString::number(k), QString());
    wg->addWidget(b, 1 + (k - 1) % 8, (k - 1) / 8);
    Buttons[3].push_back(b);
    connect(b, &QToolButton::clicked, this, [this, b] { CriterionClick(3, b); });
  }
  columns->addWidget(widthBox);

  // Line types 0..4.
  auto* typeBox = new QGroupBox(Utf("線種選択"), this);
  auto* tg = new QVBoxLayout(typeBox);
  tg->addWidget(Pass[4]);
  const char* typeCaptions[5] = {"───", "- - -", "･･････", "-･-･", "-･･-"};
  for (int k = 0; k <= 4; ++k) {
    QToolButton* b = makeButton(QStringLiteral("t%1").arg(k), Utf(typeCaptions[k]), QString());
    tg->addWidget(b);
    Buttons[4].push_back(b);
    connect(b, &QToolButton::clicked, this, [this, b] { CriterionClick(4, b); });
  }
  columns->addWidget(typeBox);

  auto* bottom = new QHBoxLayout;
  CheckBox1 = new QCheckBox(Utf("グループ化されたオブジェクトは対象外"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  bottom->addWidget(CheckBox1);
  bottom->addWidget(new QLabel(Utf("選択されたオブジェクトは"), this));
  Label10 = new QLabel(this);
  Label10->setObjectName(QStringLiteral("Label10"));
  bottom->addWidget(Label10);
  auto* check = new QPushButton(QStringLiteral("Check"), this);
  check->setObjectName(QStringLiteral("SpeedButton3"));
  connect(check, &QPushButton::clicked, this, &TSelectFilterDlg::SpeedButton3Click);
  bottom->addWidget(check);
  auto* close = new QPushButton(Utf("閉じる"), this);
  close->setObjectName(QStringLiteral("OKButton"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  bottom->addWidget(close);
  top->addLayout(bottom);
}

void TSelectFilterDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// Opens the entries a column controls. The layer range 1..240 is 15 groups of 16; an entry outside
// these loops keeps the 1 that the constructor gave it.
void TSelectFilterDlg::SetPassEntries(int c) {
  FilterPassTables& t = FilterTables;
  switch (c) {
    case 0: for (int l = 1; l <= 240; ++l) t.Layer[static_cast<size_t>(l)] = 1; break;
    case 1: t.Kind.fill(1); break;
    case 2: t.Color.fill(1); break;
    case 3: for (int w = 1; w <= 255; ++w) t.Width[static_cast<size_t>(w)] = 1; break;
    case 4: for (int k = 0; k <= 10; ++k) t.LineType[static_cast<size_t>(k)] = 1; break;
    default: break;
  }
}

// Puts all five columns back to PASS with their criterion buttons released. setChecked emits no
// clicked signal, so the click handlers do not run and the tables must be set here. LayerGroup and
// CheckBox1 keep their values.
void TSelectFilterDlg::FormShow() {
  for (int c = 0; c < 5; ++c) {
    SetPassEntries(c);
    Pass[static_cast<size_t>(c)]->setChecked(true);
    for (QToolButton* b : Buttons[static_cast<size_t>(c)]) b->setChecked(false);
  }
}

// Writes the column afresh from the pressed buttons instead of changing one entry, since buttons
// can share a kind: with Z11 and Z16 both pressed, releasing Z16 must leave kind 8 open for Z11.
void TSelectFilterDlg::Rebuild(int c) {
  FilterPassTables& t = FilterTables;
  const auto& buttons = Buttons[static_cast<size_t>(c)];
  switch (c) {
    case 0:
      for (int l = 1; l <= 240; ++l) t.Layer[static_cast<size_t>(l)] = 0;
      for (int k = 1; k <= 16; ++k) {
        // Button k stands for a layer within the chosen group: group 3, button 5 is layer (3 - 1)
        // * 16 + 5 = 37.
        const int layer = (LayerGroup - 1) * 16 + k;
        if (buttons[static_cast<size_t>(k - 1)]->isChecked() && layer >= 1 && layer <= 255) t.Layer[static_cast<size_t>(layer)] = 1;
      }
      break;
    case 1:
      t.Kind.fill(0);
      for (int k = 1; k <= 32; ++k)
        if (buttons[static_cast<size_t>(k - 1)]->isChecked())
          for (int kind : FilterKindsOfButton(k)) t.Kind[static_cast<size_t>(kind)] = 1;
      break;
    case 2:
      for (int k = 0; k <= 24; ++k) t.Color[static_cast<size_t>(k)] = 0;
      for (int k = 0; k < 24; ++k)
        if (buttons[static_cast<size_t>(k)]->isChecked()) t.Color[static_cast<size_t>(k)] = 1;
      break;
    case 3:
      for (int k = 1; k <= 24; ++k) t.Width[static_cast<size_t>(k)] = buttons[static_cast<size_t>(k - 1)]->isChecked() ? 1 : 0;
      break;
    case 4:
      for (int k = 0; k <= 10; ++k) t.LineType[static_cast<size_t>(k)] = 0;
      for (int k = 0; k <= 4; ++k)
        if (buttons[static_cast<size_t>(k)]->isChecked()) t.LineType[static_cast<size_t>(k)] = 1;
      break;
    default: break;
  }
}

// The ranges follow what Rebuild writes. Width stops at 24 because the higher entries stay at 1
// and would keep the column from ever counting as empty; colour stops at 23, the last class with a
// button.
bool TSelectFilterDlg::ColumnEmpty(int c) const {
  const FilterPassTables& t = FilterTables;
  auto none = [](const auto& a, int from, int to) {
    for (int i = from; i <= to; ++i)
      if (a[static_cast<size_t>(i)]) return false;
    return true;
  };
  switch (c) {
    case 0: return none(t.Layer, 1, 240);
    case 1: return none(t.Kind, 1, 255);
    case 2: return none(t.Color, 0, 23);
    case 3: return none(t.Width, 1, 24);
    case 4: return none(t.LineType, 0, 10);
    default: return false;
  }
}

// The button has already been toggled when this runs. Pressing one releases PASS; releasing the
// last one leaves the column empty, and PASS is then pressed again with its entries opened, so the
// click does not leave a column that refuses everything.
void TSelectFilterDlg::CriterionClick(int c, QAbstractButton* clicked) {
  Rebuild(c);
  if (clicked->isChecked()) Pass[static_cast<size_t>(c)]->setChecked(false);
  if (ColumnEmpty(c)) {
    Pass[static_cast<size_t>(c)]->setChecked(true);
    SetPassEntries(c);
  }
}

// PASS is checkable, so a click on it while pressed would release it. It is set checked again here
// and gives way only to another button.
void TSelectFilterDlg::PassClick(int c) {
  SetPassEntries(c);
  // The layer PASS button and the group buttons release one another.
  if (c == 0)
    for (QToolButton* g : GroupButtons) g->setChecked(false);
  Pass[static_cast<size_t>(c)]->setChecked(true);
  for (QToolButton* b : Buttons[static_cast<size_t>(c)]) b->setChecked(false);
}

void TSelectFilterDlg::GroupClick(int g) {
  if (g < 1 || g > 15) return;
  LayerGroup = g;
  for (int k = 1; k <= 16; ++k) GroupButtons[static_cast<size_t>(k - 1)]->setChecked(k == g);
  Pass[0]->setChecked(false);
}

// The two switches carry what the tables cannot say: FilterPasses needs them for colours of class
// 24 and for kinds from 100 up.
FilterOptions TSelectFilterDlg::Options() const {
  FilterOptions o;
  o.ExcludeGrouped = CheckBox1->isChecked();
  o.AnyColor = Pass[2]->isChecked();
  o.SolidOrAny = Pass[4]->isChecked() || Buttons[4][0]->isChecked();
  return o;
}

void TSelectFilterDlg::SpeedButton3Click() {
  RunSelectionFilter(sheets::Surfaces.CurrentSurface, Options());
  const int shown = freeselect::SelectedElementCount(sheets::Surfaces.CurrentSurface);
  Label10->setText(QString::number(shown) + Utf("個です"));
}

}  // namespace app
