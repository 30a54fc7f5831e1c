// Operations of the main window's commands on the document model: locks,
// the layer of the selection, the drawing scale of dimensions, the colour
// dialog.
#include "block/block_hooks.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "app/window/main_form.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_registry.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "platform/canvas.h"
#include "model/surface_state.h"
#include "undo/undo_services.h"
#include "model/free_edit_state.h"
#include "free/render/element_render.h"
#include "model/free_mode_state.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <limits>
#include <vector>

namespace app {
namespace {

// Greater than 0 like the selected states, so a test for State > 0 also matches locked elements;
// code that must spare them has to exclude this value.
constexpr int8_t kLocked = 10;
const char* const kLockMark = "000";

const QString& LockHint() {
  static const QString h = QStringLiteral("図形のロック|FreeModeのセレクトされている図形をロックします（一時的にロックしたい場合に使います）");
  return h;
}
const QString& LockedHint() {
  static const QString h = QStringLiteral("ロック中|一時的にロックされた図形があります。解除は右のボタンです");
  return h;
}

// The part before the first bar becomes the tool tip, the rest the status tip. A hint without a
// bar is used whole for both.
void SetButtonHint(QToolButton* b, const QString& hint) {
  if (!b) return;
  b->setToolTip(hint.section('|', 0, 0));
  b->setStatusTip(hint.contains('|') ? hint.section('|', 1) : hint);
}

// The guarded pointer turns null when its button is destroyed, so a closing window need not take
// its entry out of the list.
struct Indicator {
  QPointer<QAbstractButton> button;
  QIcon normal, other;
  int phase = 0;
};

std::vector<Indicator>& Indicators() {
  static std::vector<Indicator> v;
  return v;
}

// The length test comes first because size() - 3 would wrap round on a shorter chain.
bool EndsWithLockMark(const std::string& chain) { return chain.size() >= 3 && chain.compare(chain.size() - 3, 3, kLockMark) == 0; }

// True while any work surface holds a locked element or a locked group.
bool AnySurfaceLocked() {
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return false;
  for (int s = 1; s <= sheets::SurfaceCount; ++s) {
    // Elements run from 1 to count - 1. The limit keeps a larger stored count inside the table:
    // with MaxFreeData 100 and a count of 150 the last index visited is 100.
    const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
    for (int i = 1; i < count; ++i)
      if (st.At(s, i).State == kLocked) return true;
    if (freedata::GroupTable.Allocated())
      for (int g = 1; g < freedata::GroupLimit; ++g)
        if (EndsWithLockMark(freedata::GroupTable.At(g, s).Chain)) return true;
  }
  return false;
}

// Puts all lock buttons in the same phase, 0 being the normal look. The phase kept in the main
// form is the one BlinkLockIndicators turns over.
void ShowIndicatorPhase(int phase) {
  TMainForm* f = MainForm();
  if (f && f->ToolButton3) {
    f->BlinkPhase = phase;
    f->ToolButton3->setStyleSheet(phase ? QStringLiteral("background-color: #ffd800;") : QString());
  }
  for (Indicator& i : Indicators()) {
    if (!i.button) continue;
    i.phase = phase;
    // A button that shows its caption blinks as the tool bar's does.
    if (i.normal.isNull() && i.other.isNull())
      i.button->setStyleSheet(phase ? QStringLiteral("background-color: #ffd800;") : QString());
    else
      i.button->setIcon(phase ? i.other : i.normal);
  }
}

void StartBlinking() {
  TMainForm* f = MainForm();
  if (!f) return;
  f->Timer1->start();
  SetButtonHint(f->ToolButton3, LockedHint());
}

// Goes back to phase 0 as well as stopping the timer, since the timer may stop while the buttons
// are highlighted.
void StopBlinking() {
  TMainForm* f = MainForm();
  if (!f) return;
  f->Timer1->stop();
  ShowIndicatorPhase(0);
  SetButtonHint(f->ToolButton3, LockHint());
}

// Narrows a 64-bit result by holding it at the nearest limit: 3,000,000,000 becomes 2,147,483,647
// instead of wrapping to a negative length.
int32_t Saturate(long long v) {
  return static_cast<int32_t>(std::clamp<long long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Passes the measured value by reference, so the function given changes the element in place.
// Which word holds it depends on the kind; kinds 77 and 78 are passed over.
template <class F>
void ForEachDimension(int s, F f) {
  freedata::Store& st = freedata::FreeDataStore;
  if (!sheets::ValidSurface(s) || !st.Allocated()) return;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.Kind >= 70 && e.Kind <= 76) f(e.Word(6));  // horizontal, vertical and aligned
    else if (e.Kind == 79) f(e.Word(3));
  }
}

ColorChooser& Chooser() {
  static ColorChooser c;
  return c;
}

}  // namespace

// Elements in any state from 1 up are locked, even when the selected count is 0; the count only
// decides how they are redrawn. Elements locked earlier pass through again and keep their state.
void LockSelection(int s) {
  if (!sheets::ValidSurface(s)) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  // The selection's count, group members included: a picked group's
  // members (state 2) are redrawn without their marks too.
  const int selected = freeinput::Free.SelectedCount;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.State < 1) continue;
    // The drawing is done while the element still has its old state; State changes only
    // afterwards.
    if (selected > 1) freerender::DrawFreeElement(s, i, 0, 1);
    else if (selected == 1) freerender::DrawFreeElement(s, i, 10, 0);
    if (selected >= 1) freerender::DrawFreeElement(s, i, 1, 1);
    e.State = kLocked;
    Commands.LockActive[static_cast<size_t>(s)] = 1;
  }
  if (freedata::GroupTable.Allocated()) {
    for (int g = 1; g < freedata::GroupLimit; ++g) {
      freedata::TPdata& grp = freedata::GroupTable.At(g, s);
      if (grp.State <= 0) continue;
      // A group already locked keeps its one mark. The mark is saved with
      // the group, so the drawing has changed.
      if (!EndsWithLockMark(grp.Chain)) {
        // The mark is text added to the chain: "005" becomes "005000". Without the test above, a
        // second lock would make it "005000000".
        grp.Chain += kLockMark;
        sheets::MarkDrawingChanged(s);
      }
      Commands.LockActive[static_cast<size_t>(s)] = 1;
    }
  }
  // The element last picked may be among those just locked, so the pick is forgotten.
  freeedit::Edit.LastPickedElement = 0;
  // The flag is not cleared in this function, so locks made by an earlier call also keep the
  // buttons blinking.
  if (Commands.LockActive[static_cast<size_t>(s)]) StartBlinking();
}

// Frees every locked element and group of the surface, whatever is selected now. Elements return
// to state 0, so they come back unselected, not as they were before the lock.
void UnlockSelection(int s) {
  if (!sheets::ValidSurface(s)) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.State == kLocked) e.State = 0;
  }
  if (freedata::GroupTable.Allocated()) {
    for (int g = 1; g < freedata::GroupLimit; ++g) {
      std::string& chain = freedata::GroupTable.At(g, s).Chain;
      // Tested before the marks are stripped, so the drawing counts as changed only if a group
      // really carried one. The loop also removes repeated marks.
      if (EndsWithLockMark(chain)) sheets::MarkDrawingChanged(s);
      while (EndsWithLockMark(chain)) chain.resize(chain.size() - 3);
    }
  }
  Commands.LockActive[static_cast<size_t>(s)] = 0;
  // The indicator stays on while another surface still holds locks.
  if (AnySurfaceLocked()) return;
  StopBlinking();
}

void RegisterLockIndicator(QAbstractButton* button, const QIcon& normal, const QIcon& other) {
  if (!button) return;
  // Entries of destroyed buttons are dropped here, which keeps the list from growing each time a
  // window is made anew.
  std::erase_if(Indicators(), [](const Indicator& i) { return !i.button; });
  Indicators().push_back({button, normal, other, 0});
  button->setIcon(normal);
}

// Unlike StopBlinking, this leaves the button's hint alone. No lock is released either.
void RestLockIndicator() {
  if (TMainForm* f = MainForm()) f->Timer1->stop();
  ShowIndicatorPhase(0);
}

void BlinkLockIndicators() {
  TMainForm* f = MainForm();
  ShowIndicatorPhase(f ? 1 - f->BlinkPhase : 0);
}

// Called in a pair with RemoveScaleFromDimensions around a change of scale, so the sheet length
// stays and the real length changes. A value of 500 at 1/100 becomes 500 * 1200 / 10 / 100 = 600;
// removed at 1/50 it gives 600 * 10 * 50 / 1200 = 250.
void ApplyScaleToDimensions(int s) {
  if (!sheets::ValidSurface(s)) return;
  const long long num = sheets::Doc(s).ScaleNumerator, den = sheets::Doc(s).ScaleDenominator;
  if (den == 0) return;
  // Multiplies in 64 bits before dividing, so small values are not lost early; the division drops
  // any fraction.
  ForEachDimension(s, [&](int32_t& v) { v = Saturate(static_cast<long long>(v) * num * 1200 / 10 / den); });
}

void RemoveScaleFromDimensions(int s) {
  if (!sheets::ValidSurface(s)) return;
  const long long num = sheets::Doc(s).ScaleNumerator, den = sheets::Doc(s).ScaleDenominator;
  // The numerator is the divisor on the way back, so here it is the one that must not be 0.
  if (num == 0) return;
  ForEachDimension(s, [&](int32_t& v) { v = Saturate(static_cast<long long>(v) * 10 * den / num / 1200); });
  RepaintSurface(s);
}

void SetSelectionLayer(int s, int layer) {
  if (s < 1 || s > 6 || layer < 0 || layer > 255) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    // Locked elements need their own test because their state is also above 0. The range check at
    // the top makes the narrowing to 8 bits lossless.
    if (e.State > 0 && e.State != kLocked) e.Layer = static_cast<uint8_t>(layer);
  }
  if (sheets::ValidSurface(s)) sheets::Doc(s).Modified = true;
}

bool ChooseColor(int32_t initial, int32_t* chosen, QWidget* parent) {
  // An installed chooser replaces the dialog entirely and the parent is then unused. When the
  // dialog is cancelled, the caller's colour is left untouched.
  if (Chooser()) return Chooser()(initial, chosen);
  const QColor c = QColorDialog::getColor(gdi::ToQColor(static_cast<gdi::ColorRef>(initial)), parent);
  if (!c.isValid()) return false;
  *chosen = static_cast<int32_t>(gdi::FromQColor(c));
  return true;
}

// Hands back the previous chooser so the caller can restore it later. Installing an empty one
// brings the real dialog back.
ColorChooser SetColorChooser(ColorChooser chooser) {
  ColorChooser old = std::move(Chooser());
  Chooser() = std::move(chooser);
  return old;
}

}  // namespace app
