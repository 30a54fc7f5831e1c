#include "sheets/sheet_window.h"

#include "model/element_store.h"
#include "parts/parts_box_state.h"

#include "model/app_state.h"
#include "model/grid_hold.h"
#include "model/live_settings.h"
#include "sheets/long_lived_windows.h"
#include "sheets/main_window_hooks.h"
#include "sheets/parts_box_hooks.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "block/part_bridge.h"
#include "free/sheet/sheet_repaint.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "model/surface_state.h"
#include "sheets/sheet_controller.h"
#include "free/transform/block_to_free.h"
#include "free/input/input_state.h"
#include "free/edit/element_kinds.h"
#include "sheets/sheet_hooks.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QToolButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QAction>
#include <QStringList>

#include <algorithm>

namespace block {

namespace {

constexpr int kPartOrigin = 3000;  // sheet point of the part origin (centre of block 2, 2)

int X(int v) { return (v - kPartOrigin) / 10; }
int D(int a, int b) { return (a - b) / 10; }

struct CursorGuard {
  CursorGuard() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursorGuard() { QGuiApplication::restoreOverrideCursor(); }
};

bool AnyPartMaking() {
  for (int s = 1; s <= 4; ++s)
    if (PartsBox.PartMakingSurface[static_cast<size_t>(s)]) return true;
  return false;
}

int KeptElementCount(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  int n = 0;
  for (int e = 2; e < st.ElementCount[static_cast<size_t>(s)]; ++e) n += !st.At(s, e).Deleted();
  return n;
}

bool GridHasParts(int s) {
  Grid& g = BlockGrid();
  for (int level = 0; level < kLevels; ++level)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        if (level < PartLevelCount && g.Cell(s, level, c, r).Part) return true;
  return false;
}

void ClearGridCells(int s) {
  Grid& g = BlockGrid();
  for (int level = 0; level < kLevels; ++level)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) g.Cell(s, level, c, r) = BlockCell{};
}

// Every block part of the sheet becomes Free Mode elements, and the cells
// are cleared; false, with the cells kept, when they did not all fit.
bool ConvertBlockPartsToElements(int s) {
  BlockModeState& b = BlockMode;
  const BlockModeState keep = b;
  b.RegionLeft = b.RegionTop = 0;
  b.RegionRight = LastBlockColumn;
  b.RegionBottom = LastBlockRow;
  const bool converted = freetransform::BlockToFree(s).complete;
  b.RegionLeft = keep.RegionLeft;
  b.RegionTop = keep.RegionTop;
  b.RegionRight = keep.RegionRight;
  b.RegionBottom = keep.RegionBottom;
  if (!converted) return false;
  ClearGridCells(s);
  return true;
}

void CompactElements(int s) {
  freedata::Store& st = freedata::FreeDataStore;
  int to = 2;
  for (int e = 2; e < st.ElementCount[static_cast<size_t>(s)]; ++e) {
    if (st.At(s, e).Deleted()) continue;
    if (to != e) st.At(s, to) = st.At(s, e);
    ++to;
  }
  for (int e = to; e < st.ElementCount[static_cast<size_t>(s)]; ++e) st.At(s, e) = freedata::BlankElement();
  st.ElementCount[static_cast<size_t>(s)] = to;
}

void EnsureRecordCapacity(int needed) {
  if (UserParts.UserPartCapacity >= needed && static_cast<int>(UserParts.UserPartRecords.size()) > needed) return;
  UserParts.UserPartCapacity = std::max(UserParts.UserPartCapacity, needed + 1000);
  UserParts.UserPartRecords.resize(static_cast<size_t>(UserParts.UserPartCapacity) + 1);
}

}  // namespace

// ---------------------------------------------------------------- records

CustomPartRecord ElementRecord(int s, int e) {
  const freedata::Store& st = freedata::FreeDataStore;
  const freedata::FreeDataElement& el = st.At(s, e);
  CustomPartRecord r;
  auto& f = r.w;
  const int kind = el.Kind;
  const int x1 = el.X1, y1 = el.Y1, x2 = el.X2, y2 = el.Y2;
  const int k1 = el.Param1, k2 = el.Param2, k3 = el.Param3, k4 = el.Param4;
  const int lc = el.Color, ls = el.LineStyle, style = el.Param5, lw = el.WidthIndex;
  auto set = [&](std::initializer_list<int> v) {
    size_t i = 1;
    for (int x : v) f[i++] = x;
    f[0] = kind;
  };
  switch (kind) {
    case 1: case 2: case 3: case 20: case 21: set({X(x1), X(y1), D(x2, x1), D(y2, y1), 0, 0, 0, 0, lc}); break;
    case 4: set({X(x1), X(y1), D(x2, x1), D(y2, y1), k1, k2, 0, 0, lc}); break;
    case 5: set({X(x1), X(y1), 0, 0, 0, lw, k3, k4 / 10, lc}); break;
    case 8: {
      if (k1 != 1) break;
      const int n = std::min(k2, 12);
      int fields[12][2];
      for (int k = 0; k < 12; ++k) {
        if (k < n && e + k < st.ElementCount[static_cast<size_t>(s)]) {
          const freedata::FreeDataElement& v = st.At(s, e + k);
          fields[k][0] = X(v.X1) + 260;
          fields[k][1] = X(v.Y1) + 260;
        } else {
          fields[k][0] = fields[k][1] = 999;
        }
      }
      f[0] = kind;
      for (int g = 0; g < 4; ++g) {
        f[static_cast<size_t>(1 + 2 * g)] = fields[3 * g][0] * 1000000 + fields[3 * g + 1][0] * 1000 + fields[3 * g + 2][0];
        f[static_cast<size_t>(2 + 2 * g)] = fields[3 * g][1] * 1000000 + fields[3 * g + 1][1] * 1000 + fields[3 * g + 2][1];
      }
      f[9] = lc;
      break;
    }
    case 10: set({X((x1 + x2) / 2), X((y1 + y2) / 2), ((x2 - x1) / 2) / 10, 0, 0, 0, 0, 0, lc}); break;
    case 15: case 25: set({X(x1), X(y1), D(x2, x1), D(y2, y1), X(k1), X(k2), X(k3), X(k4), lc}); break;
    case 27: set({X(x1), X(y1), X(x2), X(y2), 0, 0, style, 0, lc}); break;
    case 29: set({X(x1), X(y1), X(x2), X(y2), k1, k2, style, 0, lc}); break;
    case 42: set({X(x1), X(y1), X(x2), X(y2), X(k1), X(k2), k3, 0, lc}); break;
    case 43: case 44: case 46: case 47: case 49: case 66: case 67: case 68: case 69:
      set({X(x1), X(y1), X(x2), X(y2), X(k1), X(k2), k3 + lw * 100 + style * 10000, ls, lc});
      break;
    case 45: case 65: set({X(x1), X(y1), X(x2), X(y2), X(k1), X(k2), k3 + lw * 100 + style * 10000, k4, lc}); break;
    case 50: set({X(x1), X(y1), D(x2, x1), D(y2, y1), k1, k2, k3, lc, style}); break;
    case 54: set({X(x1), X(y1), X(x2), X(y2), 0, X(k2), 0, 0, lc}); break;
    case 61: set({X(x1), X(y1), X(x2), X(y2), 0, X(k2), style, 0, lc}); break;
    case 103: case 105: set({X(x1), X(y1), D(x2, x1), D(y2, y1), k1, lw, 0, 0, lc}); break;
    case 104: case 106: set({X(x1), X(y1), D(x2, x1), D(y2, y1), k1, k2, k3, lw, lc}); break;
    case 107: set({X(x1), X(y1), X(x2), X(y2), X(k1), X(k2), 0, 0, lc}); break;
    case 108: {
      set({X(x1), X(y1), X(x2), X(y2), X(k1), X(k2), X(k3), X(k4), ls});
      const int hi = (lc / 10000) * 10000, lo = (lc % 10000) * 10000;
      auto pack = [](int32_t& v, int add) {
        if (v >= 0 && v <= 199999) v += add;
        else if (v >= -199999 && v <= -1) v -= add;
      };
      pack(f[1], hi);
      pack(f[2], lo);
      if (f[3] >= 0) f[3] += lw * 1000000;
      else f[3] -= lw * 1000000;
      break;
    }
    case 110: case 111: set({X((x1 + x2) / 2), X((y1 + y2) / 2), ((x2 - x1) / 2) / 10, 0, 0, 0, k3, lw, lc}); break;
    case 120: case 121: case 122: case 123: set({X(x1), X(y1), D(x2, x1), D(y2, y1), 0, 0, k3, lw, lc}); break;
    default: break;
  }
  return r;
}

namespace {

// Whether the part's records keep the element: a kind the records have
// words for (its record is not empty), or a later vertex of a spline whose
// first element carries the whole curve (up to 12 vertices).
bool HeldInUserPart(int s, int e) {
  const freedata::FreeDataElement& el = freedata::FreeDataStore.At(s, e);
  if (el.Kind == 0) return true;
  if (el.Kind == 8) return el.Param1 != 1 || el.Param2 <= 12;
  return ElementRecord(s, e).w[0] != 0;
}

// The names of the kinds on the part sheet that a user part cannot hold
// (drawn there, pasted, dropped from another window or read from a figure
// file), each once, in the order met; empty when every element is held.
QStringList KindsNotHeld(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  QStringList names;
  for (int e = 2; e < st.ElementCount[static_cast<size_t>(s)]; ++e) {
    if (st.At(s, e).Deleted() || HeldInUserPart(s, e)) continue;
    std::string name = freeedit::KindName(st.At(s, e), e);
    if (name.empty()) name = sjis::FromUtf8("種類" + std::to_string(st.At(s, e).Kind) + "の図形");
    const QString shown = sjis::ToUnicode(name);
    if (!names.contains(shown)) names << shown;
  }
  return names;
}

// Refuses the registration, with the kinds named, when the sheet holds
// figures the part's records would keep as empty records.
bool RefusedForKindsNotHeld(int s) {
  const QStringList names = KindsNotHeld(s);
  if (names.isEmpty()) return false;
  plat::MessageBox(QStringLiteral("部品に登録できない図形が含まれていますので登録できません。\r\n（") +
                       names.join(QStringLiteral("・")) +
                       QStringLiteral("）\r\n削除するか、部品に使える図形で描き直してから登録してください。"),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
  return true;
}

}  // namespace

bool WritePartsData(int p, int s, bool newPart) {
  (void)newPart;
  if (!sheets::ValidSurface(s) || p < kFirstUserPart || p > PartsBox.LastUserPart) return false;
  const int first = UserParts.UserPartIndex[static_cast<size_t>(p - 7201)] + 1;
  const int last = UserParts.UserPartIndex[static_cast<size_t>(p - 7200)];
  EnsureRecordCapacity(last);
  int e = 2;
  for (int r = first; r <= last; ++r, ++e) UserParts.UserPartRecords[static_cast<size_t>(r)] = ElementRecord(s, e);
  QString error;
  if (!WriteUserPartRecords(app::App.PartsFolder, p, &error)) {
    plat::ShowError(error);
    return false;
  }
  return true;
}

// ------------------------------------------------------------- part making

namespace {
void ShowPartName(int s);
// The two tool panels of sheet window 1: the edit panel and the panel of
// single-line parts.
using FloatingPanelPair = std::array<QWidget*, 2>;
FloatingPanelPair ToolPanels(sheets::TActForm* w1) { return {w1->Panel3, w1->Panel5}; }

// The sheet windows' tools and menu items of figures a user part cannot
// hold: the text and spline buttons of the edit panel, and of the drawing
// menu the text, spline, cloud, Bézier, polyline and orthogonal polyline
// items, the bitmap import and the hatching submenu.
constexpr const char* kSheetButtonsNotInParts[] = {"SpeedButton42", "SpeedButton47"};
constexpr const char* kSheetItemsNotInParts[] = {"N37", "N48", "N49", "N197", "N51", "N50", "Bitmap1", "N52"};

// The parts box and the drawing-tool palette stay on top of every window:
// the part-making window opens beside them, not under them, so that its
// register panel and line-kind choice can be seen and reached, by the frame
// the window manager gives it, also the first time it is shown.
void KeepClearOfToolWindows(QWidget* w) {
  if (sheets::MainHook.PlaceClearOf) sheets::MainHook.PlaceClearOf(w, {sheets::Windows.Form2, sheets::Windows.Form4});
}

// Part making takes away the tools whose figures the part's records cannot
// keep (a polyline would be registered as empty records), and gives them
// back when it ends.
void SetPartMakingTools(bool on) {
  freeinput::Input.PartMakingFlag = on ? 1 : 0;
  if (sheets::Hook.ShowPartMakingTools) sheets::Hook.ShowPartMakingTools(on);
  for (int s = 1; s <= 4; ++s) {
    sheets::TActForm* w = sheets::SheetWindow(s);
    if (!w) continue;
    for (const char* n : kSheetButtonsNotInParts)
      if (QToolButton* b = w->Button(QString::fromLatin1(n))) b->setEnabled(!on);
    for (const char* n : kSheetItemsNotInParts)
      if (QAction* a = w->Item(QString::fromLatin1(n))) a->setEnabled(!on);
  }
}
}  // namespace

void StartPartMaking() {
  if (AnyPartMaking()) return;
  if (sheets::PartsBoxHook.EndRearrangement) sheets::PartsBoxHook.EndRearrangement(false);
  PartsBox.NewUserPart = true;
  int i = 1;
  while (i <= 4 && sheets::Doc(i).FileOpen) ++i;
  if (i > 4) {
    plat::MessageBox(QStringLiteral("部品を作製するためには作業面が少なくとも１つ必要です。\r\n現在、４面のすべてを作図に使用されていますので、何れか\r\n１面を閉じた後、再度、部品作製を指示してください。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  const app::LiveSettings& live = app::Live;
  PartsBoxState::PenBefore& pen = PartsBox.PenBeforePartMaking;
  pen.PenColorBefore = live.CurrentColor;
  pen.PenNumberBefore = live.CurrentPenNumber;
  pen.PenWidthBefore = live.CurrentWidth;
  pen.LineStyleBefore = live.CurrentLineStyle;
  pen.FillColorBefore = live.FillColor;
  sheets::SurfaceDocument& d = sheets::Doc(i);
  d.FileName = "MYParts";
  d.FileOpen = true;
  d.PartMaking = true;
  PartsBox.UserPartLineKind = 0;
  sheets::Ctl.LineKindMode = 0;
  if (sheets::TActForm* w = sheets::SheetWindow(i)) {
    w->setWindowTitle(QStringLiteral("MY PARTSを製作中"));
    // The register panel and the line-kind choice of the part being made.
    w->Panel1->show();
    if (QWidget* reg = w->Button(QStringLiteral("SpeedButton1"))) reg->show();
    w->PanelOCR->setGeometry(100, 50, 400, 130);
    w->PanelOCR->show();
    w->RadioGroup7->show();
    for (QRadioButton* r : w->LineKindButtons)
      if (r) r->show();
    if (w->LineKindButtons[0]) w->LineKindButtons[0]->setChecked(true);
    QWidget* mainWindow = sheets::MainHook.Widget ? sheets::MainHook.Widget() : nullptr;
    if (i == 1 && mainWindow) {
      const QRect main = mainWindow->frameGeometry();
      w->move(main.left(), main.bottom() + 1);
    }
    // A resize lays the window's chrome out under the register panel.
    w->resize(w->size());
    w->show();
    KeepClearOfToolWindows(w);
  }
  // The tool panels of window 1 make way while a part is made.
  PartsBox.ToolPanelsHidden = {};
  if (sheets::TActForm* w1 = sheets::SheetWindow(1)) {
    FloatingPanelPair panels = ToolPanels(w1);
    for (size_t k = 0; k < panels.size(); ++k)
      if (panels[k] && panels[k]->isVisible()) {
        PartsBox.ToolPanelsHidden[k] = true;
        panels[k]->hide();
      }
  }
  sheets::CurrentSurface() = i;
  PartsBox.PartMakingSurface[static_cast<size_t>(i)] = 1;
  sheets::SheetView& v = sheets::View(i);
  v.ScrollColumn = v.ScrollRow = 0;
  v.OriginX = v.OriginY = v.OriginFracX = v.OriginFracY = 0;
  freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated()) {
    freedata::FreeDataElement frame = freedata::BlankElement();
    frame.Kind = 3;
    frame.X1 = frame.Y1 = 2400;
    frame.X2 = frame.Y2 = 3600;
    frame.State = 0;
    frame.Color = 255;
    frame.WidthIndex = 1;
    frame.Layer = 247;
    st.At(i, 1) = frame;
    st.ElementCount[static_cast<size_t>(i)] = 2;
  }
  d.Modified = false;
  for (int k = 0; k < 3; ++k)
    sheets::ZoomSheetAt(i, 0, 0, 1);
  app::HoldGrid(app::GridHolder::PartMaking, 5);
  RepaintSheet(i, v.ClientHeight, v.ClientWidth);
  SetPartMakingTools(true);
}

// Every way out of part making comes here: the end button, the close box,
// the close question and a document closed under it. The window takes off
// its register row and line-kind panel, the tools and panels come back,
// and the user's pen is given back with the boxes showing it.
void EndPartMaking(int s) {
  if (!sheets::ValidSurface(s)) return;
  const size_t i = static_cast<size_t>(s);
  if (!PartsBox.PartMakingSurface[i] && !sheets::Doc(s).PartMaking) return;
  PartsBox.PartMakingSurface[i] = 0;
  sheets::Doc(s).PartMaking = false;
  if (sheets::TActForm* w = sheets::SheetWindow(s)) {
    w->Panel1->hide();
    if (QWidget* reg = w->Button(QStringLiteral("SpeedButton1"))) reg->hide();
    w->PanelOCR->hide();
    w->RadioGroup7->hide();
    for (QRadioButton* r : w->LineKindButtons)
      if (r) r->hide();
  }
  PartNameBox[i].clear();
  ShowPartName(s);
  sheets::Ctl.LineKindMode = 0;
  PartsBox.UserPartLineKind = 0;
  SetPartMakingTools(false);
  app::ReleaseGrid(app::GridHolder::PartMaking);
  if (sheets::TActForm* w1 = sheets::SheetWindow(1)) {
    FloatingPanelPair panels = ToolPanels(w1);
    for (size_t k = 0; k < panels.size(); ++k)
      if (panels[k] && PartsBox.ToolPanelsHidden[k]) panels[k]->show();
  }
  PartsBox.ToolPanelsHidden = {};
  app::LiveSettings& live = app::Live;
  const PartsBoxState::PenBefore& pen = PartsBox.PenBeforePartMaking;
  live.CurrentColor = pen.PenColorBefore;
  live.CurrentPenNumber = pen.PenNumberBefore;
  live.CurrentWidth = pen.PenWidthBefore;
  live.CurrentLineStyle = pen.LineStyleBefore;
  live.FillColor = pen.FillColorBefore;
  if (sheets::MainHook.ShowCurrentPen) sheets::MainHook.ShowCurrentPen();
  const int keep = sheets::CurrentSurface();
  for (int k = 1; k <= 4; ++k) {
    sheets::CurrentSurface() = k;
    RepaintSheet(k, sheets::View(k).ClientHeight, sheets::View(k).ClientWidth);
  }
  sheets::CurrentSurface() = keep;
  sheets::FocusActiveSheet();
}

namespace {
void ShowPartName(int s) {
  if (sheets::TActForm* w = sheets::SheetWindow(s); w && w->Edit2) {
    const QSignalBlocker quiet(w->Edit2);
    w->Edit2->setText(sjis::ToUnicode(PartNameBox[static_cast<size_t>(s)]));
  }
}
}  // namespace

void EditUserPart(int s, int part) {
  if (!sheets::ValidSurface(s) || part < kFirstUserPart || part > PartsBox.LastUserPart) return;
  PartsBox.EditedUserPart = part;
  PartsBox.NewUserPart = false;
  PartNameBox[static_cast<size_t>(s)] = UserParts.UserPartNames[static_cast<size_t>(part - 7200)];
  ShowPartName(s);
}

bool RegisterUserPart(int s) {
  // Only a part-making sheet holds a part: an ordinary drawing is never
  // registered, whatever button reaches here.
  if (!sheets::ValidSurface(s) || !PartsBox.PartMakingSurface[static_cast<size_t>(s)]) return false;
  PartsBoxState& b = PartsBox;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return false;
  const CursorGuard cursor;
  // Whether there is anything to register is decided before anything is
  // converted, so that a refused or cancelled registration leaves the
  // sheet as it was.
  const bool hasFigure = KeptElementCount(s) > 0 || GridHasParts(s);
  if (b.NewUserPart && !hasFigure) {
    plat::MessageBox(QStringLiteral("作製された図形がありませんので登録できません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return false;
  }
  if (RefusedForKindsNotHeld(s)) return false;
  bool overwrite = false;
  if (!b.NewUserPart) {
    const plat::MbAnswer a = plat::MessageBox(
        QStringLiteral("登録された部品が変更されています。上書き登録しますか\r\n(新規登録する場合は、いいえ(N)ボタンをクリックしてください)"),
        plat::MbButtons::YesNoCancel, plat::MbIcon::Warning);
    if (a == plat::MbAnswer::Cancel) return false;
    overwrite = a == plat::MbAnswer::Yes && b.EditedUserPart >= kFirstUserPart && b.EditedUserPart <= b.LastUserPart;
  }
  if (!overwrite && b.LastUserPart >= kLastUserPart) {
    plat::MessageBox(QStringLiteral("これ以上部品を登録できません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return false;
  }

  if (!ConvertBlockPartsToElements(s)) return false;
  CompactElements(s);
  // What the block parts became is held too.
  if (RefusedForKindsNotHeld(s)) return false;
  const int n = st.ElementCount[static_cast<size_t>(s)] - 2;
  const int total = UserParts.UserPartIndex[static_cast<size_t>(b.LastUserPart - 7200)];
  int p;
  if (overwrite) {
    const int e = b.EditedUserPart;
    const int old = UserParts.UserPartIndex[static_cast<size_t>(e - 7200)];
    const int newEnd = UserParts.UserPartIndex[static_cast<size_t>(e - 7201)] + n;
    const int d = newEnd - old;
    if (total + d > kMaxUserPartRecords) {
      plat::MessageBox(QStringLiteral("これ以上部品を登録できません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
      return false;
    }
    EnsureRecordCapacity(total + std::max(d, 0));
    auto& recs = UserParts.UserPartRecords;
    // Records of the later parts move by d and stay contiguous.
    if (d > 0)
      for (int r = total; r > old; --r) recs[static_cast<size_t>(r + d)] = recs[static_cast<size_t>(r)];
    else if (d < 0)
      for (int r = old + 1; r <= total; ++r) recs[static_cast<size_t>(r + d)] = recs[static_cast<size_t>(r)];
    for (int k = e - 7200; k <= b.LastUserPart - 7200; ++k) UserParts.UserPartIndex[static_cast<size_t>(k)] += d;
    UserParts.UserPartNames[static_cast<size_t>(e - 7200)] = PartNameBox[static_cast<size_t>(s)];
    p = e;
  } else {
    if (total + n > kMaxUserPartRecords) {
      plat::MessageBox(QStringLiteral("これ以上部品を登録できません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
      return false;
    }
    p = b.LastUserPart + 1;
    UserParts.UserPartIndex[static_cast<size_t>(p - 7200)] = UserParts.UserPartIndex[static_cast<size_t>(p - 7201)] + n;
    UserParts.UserPartNames[static_cast<size_t>(p - 7200)] = PartNameBox[static_cast<size_t>(s)];
    b.LastUserPart = p;
  }
  PartNameBox[static_cast<size_t>(s)].clear();
  ShowPartName(s);
  EnsureRecordCapacity(UserParts.UserPartIndex[static_cast<size_t>(b.LastUserPart - 7200)]);
  QString error;
  if (!WriteUserPartIndex(app::App.PartsFolder, &error)) plat::ShowError(error);
  sheets::Doc(s).Modified = false;
  const bool written = WritePartsData(p, s, !overwrite);
  BlockMode.FullRepaintPending = true;
  if (sheets::PartsBoxHook.ShowPartInBox) sheets::PartsBoxHook.ShowPartInBox(p);
  ResetCellTransform();
  SetTransformCenter(60);
  return written;
}

}  // namespace block
