/*
 * Edits line pitches, centre lines, chain closings and element kinds, most of them packed as
 * decimal digits in an element's numbered words. Readers unpack those digits for a dialog and
 * writers pack them again, so both sides must agree on every digit place. Writers wrap each change
 * in Before and After of a PropertyChange; those that also repaint call TakeAway before the change
 * and DrawBack after it. Vertex chains occupy consecutive elements, with the count in the first
 * and the closing in the third.
 */
#include "free/text_edit/format_shapes.h"

#include "free/edit/edit_hooks.h"
#include "free/render/element_render.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/vertex_chain.h"
#include "text/format_scan.h"
#include "text/property_change.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace text {
namespace {

using freedata::FreeDataElement;
freedata::Store& St() { return freedata::FreeDataStore; }
// Element 0 is refused even where the store would accept the index.
bool Valid(int s, int e) { return s >= 1 && s <= 4 && St().Allocated() && St().ValidIndex(e) && e > 0; }

void Draw(int s, int i, int mode, int flag) {
  freerender::DrawFreeElement(s, i, mode, flag);
}
// Pairs with DrawBack around a change; it must come first, while the element still holds the
// values it was drawn with.
void TakeAway(int s, int e) {
  Draw(s, e, 10, 0);
  Draw(s, e, 0, 1);
}
void DrawBack(int s, int e) { Draw(s, e, 10, 1); }

// Pitches in tenths of a millimetre. Elements store the position in this table and not the length,
// so reordering entries would change the pitch of existing lines.
constexpr int kTenths[kDashEntries] = {5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,  16,  17,  18,
                                       19, 20, 22, 24, 26, 28, 30, 35,  40,  45,  50,  60,  70,  80,
                                       90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};

bool PitchChain(int k) { return k == 6 || k == 7 || k == 8 || k == 9 || k == 12 || k == 109 || k == 113; }

}  // namespace

int PitchTenths(int entry) { return entry >= 0 && entry < kDashEntries ? kTenths[entry] : 0; }

// Drops the decimal from 10 mm up: 35 gives "3.5", 120 gives "12". An entry outside the table
// gives "0.0".
std::string PitchEntryText(int entry) {
  const int t = PitchTenths(entry);
  char b[16];
  if (t >= 100) std::snprintf(b, sizeof b, "%d", t / 10);
  else std::snprintf(b, sizeof b, "%d.%d", t / 10, t % 10);
  return b;
}

// Entry 24 is 5.0 mm and entry 5 is 1.0 mm.
PitchIndexes PitchDefaults(int kind) {
  if (kind == 2) return {5, 5, 5, false};
  if (kind == 1) return {24, 5, 5, false};
  return {24, 5, 5, true};
}

// Shows the element's own pitches only if exactly one is selected, its line kind (the ones digit
// of word 8) is the chosen one and pitch digits are present; otherwise the defaults apply.
PitchIndexes PitchPreset(int s, int chosen) {
  if (freeinput::Free.SelectedCount != 1) return PitchDefaults(chosen);
  const int e = St().Allocated() ? St().CurrentElement[static_cast<size_t>(s)] : 0;
  if (!Valid(s, e)) return PitchDefaults(chosen);
  const int32_t w8 = W(St().At(s, e), 8);
  if (w8 % 10 != chosen || w8 < 10) return PitchDefaults(chosen);
  PitchIndexes p = PitchDefaults(chosen);
  p.dash = w8 % 1000 / 10;
  p.gap = w8 % 100000 / 1000;
  if (chosen == 1 || chosen == 2) {
    p.dot = 1;
    p.dotEnabled = false;
  } else {
    p.dot = w8 % 10000000 / 100000;
  }
  return p;
}

// Keeps the line kind in the ones digit and gives each entry two digits, so entries must stay
// within 0 to 99. Kind 3 with dash 24, gap 5 and dot 5 gives 3 + 240 + 5000 + 500000 = 505243,
// which PitchPreset splits back into the same entries.
int32_t PitchWord(int32_t w8, const PitchIndexes& p) { return w8 % 10 + p.dash * 10 + p.gap * 1000 + p.dot * 100000; }

void WritePitchToSelection(int s, const PitchIndexes& p, bool endsStep) {
  if (s < 1 || s > 4 || !St().Allocated()) return;
  const int count = std::min(St().ElementCount[static_cast<size_t>(s)], St().MaxFreeData + 1);
  PropertyChange change(s, -1, endsStep);
  for (int i = 1; i < count; ++i) {
    FreeDataElement& e = St().At(s, i);
    const int k = e.Kind;
    // Unlike the font operations, this skips state 10 as well as unselected elements and the kinds
    // listed.
    if (e.State < 1 || e.State == 10 || k == 50 || k == 51 || k == 76 || k == 85 || k > 150) continue;
    // The copy for undo is taken before the digits change.
    change.Before(i);
    // In these chain kinds only an element whose word 4 is 1 carries the pitch; the others are
    // zeroed, line kind digit included.
    if (PitchChain(k) && W(e, 4) != 1) e.Word(8) = 0;
    else e.Word(8) = PitchWord(e.Word(8), p);
    change.After(i);
  }
}

void RemovePitchFromLastSelected(int s) {
  if (s < 1 || s > 4 || !St().Allocated()) return;
  const int e = St().CurrentElement[static_cast<size_t>(s)];
  if (!Valid(s, e)) return;
  PropertyChange change(s, 1);
  change.Before(e);
  // Leaves only the line kind: 505243 becomes 3. Nothing is redrawn here.
  St().At(s, e).Word(8) %= 10;
  change.After(e);
}

std::vector<std::pair<int, int>> PitchImageRuns(int kind, const PitchIndexes& p, int dpi) {
  // 254 tenths of a millimetre make an inch. Each piece is cut to whole pixels: at 96 dpi, 5.0 mm
  // gives 18 and 1.0 mm gives 3.
  const int dash = dpi * PitchTenths(p.dash) / 254, gap = dpi * PitchTenths(p.gap) / 254,
            dot = dpi * PitchTenths(p.dot) / 254;
  std::vector<int> pattern;  // on, off, on, off ...
  int repeats = 0;
  switch (kind) {
    case 1: pattern = {dash, gap}, repeats = 7; break;
    case 2: pattern = {dash, gap}, repeats = 21; break;
    case 3: pattern = {dash, gap, dot, gap}, repeats = 6; break;
    case 4: pattern = {dash, gap, dot, gap, dot, gap}, repeats = 5; break;
    default: return {};
  }
  std::vector<std::pair<int, int>> runs;
  int x = 5;
  for (int r = 0; r < repeats; ++r)
    for (size_t k = 0; k < pattern.size(); ++k) {
      // Even positions are strokes, odd ones only move x. With 18 on and 3 off the runs begin (5,
      // 23), (26, 44).
      if (k % 2 == 0) runs.emplace_back(x, x + pattern[k]);
      x += pattern[k];
    }
  return runs;
}

// The target also decides the storage: word 5 for a circle, word 7 for a rotated ellipse, word 8
// for an arc.
int CentreTargetOf(int kind) {
  if (kind == 10 || kind == 20 || kind == 110 || kind == 120) return CentreCircle;
  if (kind == 27) return CentreRotatedEllipse;
  if (kind == 15 || kind == 24 || kind == 25 || kind == 28 || kind == 29) return CentreArc;
  return CentreNone;
}

CentreLine ReadCentreLine(int s, int e) {
  CentreLine c;
  if (!Valid(s, e)) return c;
  const FreeDataElement& el = St().At(s, e);
  switch (CentreTargetOf(el.Kind)) {
    case CentreCircle:
    case CentreRotatedEllipse: {
      // Digits are length, width, kind: 2513 is length 25, width 1, kind 3. Zero means no centre
      // line.
      const int32_t w = W(el, CentreTargetOf(el.Kind) == CentreCircle ? 5 : 7);
      if (w > 0) c = {true, w % 100000 / 100, w % 10, w % 100 / 10};
      break;
    }
    case CentreArc: {
      // For arcs the same digits sit one place higher, because the ones digit of word 8 holds
      // something else: 25134 is again 25, 1 and 3, with 4 left alone.
      const int32_t w = W(el, 8) % 1000000;
      if (w / 10 > 0) c = {true, w / 1000, w % 100 / 10, w % 1000 / 100};
      break;
    }
    default: break;
  }
  return c;
}

void WriteCentreLine(int s, int e, bool on, int length, int kind, int width) {
  if (!Valid(s, e)) return;
  FreeDataElement& el = St().At(s, e);
  const int target = CentreTargetOf(el.Kind);
  if (target == CentreNone) return;
  // Lengths beyond what the digits hold are cut to them.
  length = std::clamp(length, 0, 999);
  kind = std::clamp(kind, 0, 9);
  width = std::clamp(width, 0, 9);
  PropertyChange change(s, 1);
  TakeAway(s, e);
  change.Before(e);
  // Switching off an arc's centre line must keep the ones digit, while the other targets own their
  // whole word.
  if (target == CentreArc) el.Word(8) = el.Word(8) % 10 + (on ? length * 1000 + width * 100 + kind * 10 : 0);
  else el.Word(target == CentreCircle ? 5 : 7) = on ? length * 100 + width * 10 + kind : 0;
  change.After(e);
  DrawBack(s, e);
}

int ChainVertexCount(int s, int e) { return Valid(s, e) ? W(St().At(s, e), 5) : 0; }

// The closing is in word 6 of the third vertex. With fewer than three vertices, e + 2 would lie
// outside the chain, hence the count test.
int ChainClosing(int s, int e) { return Valid(s, e + 2) && ChainVertexCount(s, e) > 2 ? W(St().At(s, e + 2), 6) : 0; }

void SetChainClosing(int s, int e, int state) {
  if (!Valid(s, e + 2) || !freedata::IsVertexChainKind(St().At(s, e).Kind) || ChainVertexCount(s, e) <= 2) return;
  PropertyChange change(s, 1);
  TakeAway(s, e);
  // The undo record covers the third vertex, the one that changes, while drawing starts from the
  // first.
  change.Before(e + 2);
  St().At(s, e + 2).Word(6) = state;
  change.After(e + 2);
  DrawBack(s, e);
}

void SetChainArrowClosing(int s, int e, bool arrow, bool closedBox) {
  if (!Valid(s, e + 2) || !freedata::IsCurvedChainKind(St().At(s, e).Kind) || ChainVertexCount(s, e) <= 2) {
    // Nothing can be stored for this element, but it is still repainted.
    if (Valid(s, e)) {
      TakeAway(s, e);
      DrawBack(s, e);
    }
    return;
  }
  const int n = ChainVertexCount(s, e);
  PropertyChange change(s, 1);
  TakeAway(s, e);
  FreeDataElement& third = St().At(s, e + 2);
  change.Before(e + 2);
  if (!arrow) {
    third.Word(6) = closedBox ? 1 : 0;
  } else {
    third.Word(6) = 2;
    // A point already in words 2 and 3 is kept. Otherwise one is placed 1200 units square to the
    // middle of the line joining the first and last vertices: for (0, 0) and (4000, 0) it is
    // (2000, 1200).
    if (third.Word(2) == 0 && third.Word(3) == 0 && Valid(s, e + n - 1)) {
      const FreeDataElement& a = St().At(s, e);
      const FreeDataElement& b = St().At(s, e + n - 1);
      // Summed in 64 bits, since two large 32-bit coordinates could overflow.
      const int64_t mx = (static_cast<int64_t>(a.X1) + b.X1) / 2, my = (static_cast<int64_t>(a.Y1) + b.Y1) / 2;
      const double t = std::atan2(static_cast<double>(b.Y1) - a.Y1, static_cast<double>(b.X1) - a.X1);
      third.Word(2) = static_cast<int32_t>(mx - static_cast<int64_t>(std::nearbyint(1200 * std::sin(t))));
      third.Word(3) = static_cast<int32_t>(my + static_cast<int64_t>(std::nearbyint(1200 * std::cos(t))));
    }
  }
  change.After(e + 2);
  DrawBack(s, e);
}

bool LineIsLevelOrUpright(int s, int e) {
  if (!Valid(s, e)) return false;
  const FreeDataElement& el = St().At(s, e);
  return el.X1 == el.X2 || el.Y1 == el.Y2;
}

// Kinds move only within the pairs 1 and 2, or 81 and 82. Without toGeneral the sole change is
// from 2 to 1 or 82 to 81, and only for a level or upright line. The caller has to redraw.
void ConvertLineKind(int s, int e, bool toGeneral, bool checked) {
  if (!Valid(s, e)) return;
  FreeDataElement& el = St().At(s, e);
  int to = el.Kind;
  if (toGeneral) {
    if (el.Kind == 1 || el.Kind == 2) to = checked ? 2 : 1;
    if (el.Kind == 81 || el.Kind == 82) to = checked ? 82 : 81;
  } else if (checked && LineIsLevelOrUpright(s, e)) {
    if (el.Kind == 2) to = 1;
    if (el.Kind == 82) to = 81;
  }
  if (to == el.Kind) return;
  PropertyChange change(s, 1);
  change.Before(e);
  el.Kind = static_cast<uint8_t>(to);
  change.After(e);
}

// False means only that kind 12 was asked for with fewer than four vertices; true is also returned
// when there was nothing to change.
bool ConvertChainKind(int s, int e, int kind) {
  if (!Valid(s, e)) return true;
  const int n = ChainVertexCount(s, e);
  if (kind == 12 && n < 4) return false;
  if (St().At(s, e).Kind == kind || n < 1 || !Valid(s, e + n - 1)) return true;
  PropertyChange change(s, n);
  TakeAway(s, e);
  // Every vertex carries the kind itself, so all n change under one PropertyChange and the chain
  // never stays mixed.
  for (int i = e; i < e + n; ++i) {
    change.Before(i);
    St().At(s, i).Kind = static_cast<uint8_t>(kind);
    change.After(i);
  }
  DrawBack(s, e);
  return true;
}

}  // namespace text
