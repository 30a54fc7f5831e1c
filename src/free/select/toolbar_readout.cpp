/*
 * Turns element or current pen values into combo entries and pushes them through the window hooks.
 * For a selection, rows are folded into a SelectionPens until every pen is mixed, then Show writes
 * the three combos. For one element or the current pen, the values are mapped directly. A hook
 * that is not installed is skipped, and focus goes back to the sheet after a combo has been
 * handled.
 */
#include "free/select/toolbar_readout.h"

#include "free/select/select_hooks.h"
#include "free/select/select_internal.h"
#include "model/live_settings.h"

namespace freeselect {
namespace {

// The position in this table is the combo entry, so the order must match the combo's first sixteen
// items.
constexpr int32_t kBasicColours[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00,
                                       0x00FFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000080, 0x008080,
                                       0x008000, 0x808040, 0x800000, 0x800080};

// Shows a colour entry; an arbitrary colour leaves a fixed pen shown: PEN1
// .. PEN7 for the selection's readout, PEN1 .. PEN8 for a picked element's.
void ShowColourEntry(int entry, int lastKeptPen = 22) {
  if (!Hooks.SetColorComboIndex) return;
  const int now = Hooks.ColorComboIndex ? Hooks.ColorComboIndex() : -1;
  // Entry 24 stands for any colour outside the table, so a pen entry already showing is left
  // alone: with lastKeptPen 22, entries 16 to 22 stay and 23 is replaced.
  if (entry == kColorAnyEntry && now >= 16 && now <= lastKeptPen) return;
  if (now != entry) Hooks.SetColorComboIndex(entry);
}
void ShowLineType(int type) {
  // A type outside 0 .. 4 leaves the combo as it is; entry 5 is the mixed one and is set directly
  // by SelectionPens::Show.
  if (type < 0 || type > 4 || !Hooks.SetLineTypeComboIndex) return;
  const int now = Hooks.LineTypeComboIndex ? Hooks.LineTypeComboIndex() : -1;
  if (now != type) Hooks.SetLineTypeComboIndex(type);
}
void Focus(int s) {
  if (Hooks.FocusSheet) Hooks.FocusSheet(s);
}
bool NoPenKind(int k) { return k == 50 || k == 51 || k == 85 || k == 99; }

}  // namespace

int ColorEntry(int32_t colour) {
  for (int k = 0; k < 16; ++k)
    if (kBasicColours[k] == colour) return k;
  // PEN1, 30000001, gives entry 16 and PEN8, 30000008, gives 23.
  if (FixedPen(colour)) return colour - kPenBase + 15;
  return kColorAnyEntry;
}

void SelectionPens::Show(int s) const {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return;
  if (colour_.mixed) {
    if (Hooks.SetColorComboIndex) Hooks.SetColorComboIndex(kColorMixedEntry);
  } else {
    ShowColourEntry(ColorEntry(colour_.value));
    Focus(s);
  }
  if (style_.mixed) {
    if (Hooks.SetLineTypeComboIndex) Hooks.SetLineTypeComboIndex(kLineTypeMixedEntry);
  } else {
    ShowLineType(style_.value);
    Focus(s);
  }
  // Width 12 shows entry 11. A mixed width, or one outside 1 .. 60, shows entry 60, the empty one.
  const int width = width_.value;
  if (Hooks.SetWidthComboIndex)
    Hooks.SetWidthComboIndex(width_.mixed || width < 1 || width > 60 ? kWidthNoneEntry : width - 1);
}

void ShowSelectionInToolbar(int s, const std::vector<int>* rows) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return;
  // One above the last k in both cases, since element rows count from 1: three listed rows give n
  // = 4 and k runs 1 .. 3.
  const int n = rows ? static_cast<int>(rows->size()) + 1 : CountOf(s);
  // The k-th row looked at, k = 1 .. n - 1.
  auto Row = [&](int k) -> const Element& { return El(s, rows ? (*rows)[static_cast<std::size_t>(k - 1)] : k); };
  SelectionPens pens;
  for (int i = 1; i < n && !pens.AllMixed(); ++i) {
    // Listed rows may lie far apart in the store, so the row 24 steps ahead is fetched early.
    if (rows && i + 24 < n) PrefetchRow(Row(i + 24));
    pens.Take(Row(i));
  }
  pens.Show(s);
}

void ShowCurrentPenInToolbar() {
  const app::LiveSettings& l = app::Live;
  ShowColourEntry(ColorEntry(l.CurrentColor));
  ShowLineType(l.CurrentLineStyle);
  // A fixed pen takes its width from the settings, so the width combo shows that width and is
  // locked; other colours unlock it again.
  if (l.CurrentColor >= kPenBase && l.CurrentColor <= kPenBase + 8) {
    if (Hooks.SetWidthComboIndex) Hooks.SetWidthComboIndex(l.FixedPenWidth[l.CurrentColor - kPenBase] - 1);
    if (Hooks.EnableWidthCombo) Hooks.EnableWidthCombo(false);
  } else {
    if (Hooks.SetWidthComboIndex)
      Hooks.SetWidthComboIndex(l.CurrentWidth >= 1 && l.CurrentWidth <= 60 ? l.CurrentWidth - 1 : kWidthNoneEntry);
    if (Hooks.EnableWidthCombo) Hooks.EnableWidthCombo(true);
  }
  const int cs = sheets::Surfaces.CurrentSurface;
  if (cs >= 1 && cs <= 4) Focus(cs);
}

// On a part-making sheet the remainder drops the packed width: 330000001 becomes 30000001, which
// is PEN1, entry 16.
void ShowElementColorInToolbar(int element, int s) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.ValidIndex(element)) return;
  const Element& e = El(s, element);
  if (NoPenKind(e.Kind)) return;
  // A part-making sheet packs the width above the colour.
  ShowColourEntry(ColorEntry(sheets::Doc(s).PartMaking ? e.Color % 100000000 : e.Color), 23);
  Focus(s);
}

void ShowElementLineTypeInToolbar(int element, int s) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.ValidIndex(element)) return;
  const Element& e = El(s, element);
  if (NoPenKind(e.Kind)) return;
  ShowLineType(e.LineStyle);
  Focus(s);
}

void ShowElementLineWidthInToolbar(int element, int s) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.ValidIndex(element)) return;
  const Element& e = El(s, element);
  if (NoPenKind(e.Kind)) return;
  if (Hooks.SetWidthComboIndex)
    Hooks.SetWidthComboIndex(e.WidthIndex >= 1 && e.WidthIndex <= 60 ? e.WidthIndex - 1 : kWidthNoneEntry);
  Focus(s);
}

void ShowElementInToolbar(int e, int s) {
  ShowElementColorInToolbar(e, s);
  ShowElementLineTypeInToolbar(e, s);
  ShowElementLineWidthInToolbar(e, s);
}

}  // namespace freeselect
