/*
 * Applies property changes to the elements selected on the current surface. Each selection command
 * leaves early when the surface is unusable, then walks the records from 1 up to EndOf. For each
 * record it takes, it notes the old state, erases, alters the fields, redraws and notes the new
 * state. RunProtocol holds that sequence; the width, style and fill colour commands spell it out
 * because they need extra steps inside it. The undo records object lives in an inner block, so it
 * is destroyed before the picked element is described again.
 */
#include "exchange/property_commands.h"

#include "model/basic_colors.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/render/element_render.h"
#include "free/select/describe.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/target_pens.h"
#include "platform/message_box.h"
#include "text/property_change.h"

#include <algorithm>
#include <cstdint>

namespace exchange {
namespace {

using freedata::FreeDataElement;

constexpr int32_t kMainLineLink = 20000001, kSubLineLink = 20000002;
constexpr int64_t kWidthPlace = 100000000;  // part-making colour words: width x 10^8 + colour

freedata::Store& St() { return freedata::FreeDataStore; }

void Draw(int s, int i, int mode, int flag) {
  freerender::DrawFreeElement(s, i, mode, flag);
}

// State 10 counts as not selected here, while RefusedForLinkedLine tests State >= 1 alone and so
// sees those elements too.
bool Selected(const FreeDataElement& e) { return e.State >= 1 && e.State != 10; }
// A kind 3 box and a table share the same Kind; only Param1 above 100000 tells them apart, so code
// that turns an element into kind 3 must mind what Param1 holds.
bool IsTable(const FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }
bool Linked(int32_t colour) { return colour == kMainLineLink || colour == kSubLineLink; }
bool UsableSurface(int s) { return s >= 1 && s <= 4 && St().Allocated(); }
// An exclusive bound: loops start at 1 and stop before it. Capping at MaxFreeData + 1 keeps the
// last index within MaxFreeData even if the stored count is larger.
int EndOf(int s) { return std::min(St().ElementCount[static_cast<size_t>(s)], St().MaxFreeData + 1); }

// A part-making sheet whose selection holds a line linked to the Block Mode
// main or sub line refuses the change (locked elements count too).
bool RefusedForLinkedLine(int s, const char* message) {
  if (!sheets::Doc(s).PartMaking) return false;
  for (int i = 1; i < EndOf(s); ++i) {
    const FreeDataElement& e = St().At(s, i);
    if (e.State >= 1 && Linked(e.Color)) {
      plat::MessageBox(QString::fromUtf8(message), plat::MbButtons::Ok, plat::MbIcon::Warning);
      return true;
    }
  }
  return false;
}

// A colour word with its width part replaced; unchanged when the result
// would not fit the word.
int32_t WithWidthPart(int32_t word, int64_t width) {
  // With word 300000255 and width 5, the remainder 255 plus 500000000 gives 500000255. Width 22
  // would give 2200000255, above INT32_MAX, so the old word is returned. The sum is made in 64
  // bits so that the range test sees the true value.
  const int64_t v = static_cast<int64_t>(word) % kWidthPlace + width * kWidthPlace;
  return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : word;
}

void DescribePicked(int s) {
  if (freeinput::Free.SelectedCount == 1)
    freeselect::DescribeElement(freeedit::Edit.LastPickedElement, s);
}

// The property-change protocol: `accept` picks the elements, `change`
// alters one between its erase and its redraw.
template <class Accept, class Change>
void RunProtocol(int s, Accept accept, Change change, bool describe = true) {
  {
    text::PropertyChange records(s);
    for (int i = 1; i < EndOf(s); ++i) {
      FreeDataElement& e = St().At(s, i);
      if (!accept(e)) continue;
      // Before has to run while the fields are still old, and the erase has to draw with those
      // same old values; changing the element any earlier would spoil both.
      records.Before(i);
      Draw(s, i, 0, 1);
      change(e);
      Draw(s, i, 1, 1);
      records.After(i);
    }
  }
  if (describe) DescribePicked(s);
}

// Returns 0 for a kind with no separate filled kind, which sends FillOn on to its switch fields.
// This is not a strict inverse of OutlineKindOf: 105 and 163 both go back to 63, but 63 fills as
// 105.
uint8_t FillKindOf(int kind) {
  switch (kind) {
    case 3: return 103;
    case 4: return 104;
    case 6: return 109;
    case 7: return 113;
    case 10: return 110;
    case 19: return 151;
    case 20: case 21: return 120;
    case 22: return 160;
    case 23: return 168;
    case 24: return 169;
    case 26: return 166;
    case 28: return 167;
    case 63: return 105;
    case 64: return 106;
    default: return 0;
  }
}

uint8_t OutlineKindOf(int kind) {
  switch (kind) {
    case 103: return 3;
    case 104: return 4;
    case 105: case 163: return 63;
    case 106: case 164: return 64;
    case 109: return 6;
    case 110: return 10;
    case 113: return 7;
    case 120: return 20;
    case 121: return 21;
    case 151: return 19;
    case 160: return 22;
    case 165: return 27;
    case 166: return 26;
    case 167: return 28;
    case 168: return 23;
    case 169: return 24;
    default: return 0;
  }
}

// Kinds whose word 6 is their fill switch (0 / 1).
bool Word6Switch(int k) {
  switch (k) {
    case 8: case 9: case 12: case 43: case 44: case 46: case 47: case 49: case 53: case 54: case 61:
    case 66: case 67: case 68: case 69:
      return true;
    default:
      return false;
  }
}

// Fill is kept in one of several ways: as a different Kind, as a 0/1 switch, as the tens digit of
// Param3 for kinds 45 and 65 (3 becomes 13, and 13 stays), or as a LineStyle other than -1 for
// kinds 107 and 108. Values that already mean filled are left alone.
void FillOn(FreeDataElement& e) {
  const int k = e.Kind;
  if (const uint8_t f = FillKindOf(k)) e.Kind = f;
  else if (k == 27) e.Param2 = 1;
  else if (Word6Switch(k)) { if (e.Param3 == 0) e.Param3 = 1; }
  else if (k == 45 || k == 65) { if (e.Param3 < 10) e.Param3 += 10; }
  else if (k == 107 || k == 108) { if (e.LineStyle == -1) e.LineStyle = 0; }
}

void FillOff(FreeDataElement& e) {
  // Has to come first: for kinds 107 and 108 the last branch then sets LineStyle to -1, their mark
  // for no fill, and a later reset would wipe it.
  e.LineStyle = 0;
  const int k = e.Kind;
  if (const uint8_t o = OutlineKindOf(k)) {
    e.Kind = o;
    // Kind 103 keeps its fill colour in Param1. Left in place, a colour such as 16777215 would
    // exceed 100000 and make the new kind 3 box pass IsTable.
    if (k == 103) e.Param1 = 0;
  } else if (k == 27) e.Param2 = 0;
  else if (Word6Switch(k)) { if (e.Param3 == 1) e.Param3 = 0; }
  else if (k == 45 || k == 65) { if (e.Param3 / 10 == 1) e.Param3 -= 10; }
  else if (k == 107 || k == 108) e.LineStyle = -1;
}

bool IsVertexChain(int k) { return k == 6 || k == 7 || k == 8 || k == 9 || k == 109 || k == 113; }

}  // namespace

void SetSelectionFillMode(int mode) {
  const int s = sheets::CurrentSurface();
  if (!UsableSurface(s)) return;
  auto accept = [](const FreeDataElement& e) {
    const int k = e.Kind;
    if (!Selected(e) || k == 50 || k == 51 || k == 99 || IsTable(e) || k < 3) return false;
    // For these chains only the first record, with Param1 equal to 1, is taken. Kinds 6, 7, 109
    // and 113 are not filtered, so each selected record of such a chain has its own Kind
    // converted.
    if ((k == 8 || k == 9 || k == 12) && e.Param1 != 1) return false;
    return k < 71 || k > 99;
  };
  RunProtocol(s, accept, [mode](FreeDataElement& e) {
    if (mode == 1) FillOn(e);
    else if (mode == 0) FillOff(e);
  });
}

void SetSelectionLineWidth(int width) {
  const int s = sheets::CurrentSurface();
  if (!UsableSurface(s)) return;
  if (RefusedForLinkedLine(s, "ブロックモードの主線または副線に連動する線幅が含まれていますので\r\nここでは線幅の変更はできません"))
    return;
  const bool partMaking = sheets::Doc(s).PartMaking;
  // One selected element shown with its zoomed width carries the
  // picked-element look, which is taken off first and put back after.
  const bool single = freeinput::Free.SelectedCount == 1 && app::Live.ZoomedLineWidth;
  {
    text::PropertyChange records(s);
    for (int i = 1; i < EndOf(s); ++i) {
      FreeDataElement& e = St().At(s, i);
      const int k = e.Kind;
      if (!Selected(e) || k == 50 || k == 51 || k == 85 || k == 99 || IsTable(e)) continue;
      records.Before(i);
      if (single) Draw(s, i, 10, 0);
      else Draw(s, i, 0, 1);
      Draw(s, i, 0, 1);
      e.WidthIndex = static_cast<int8_t>(width);
      // On a part-making sheet these kinds also carry the width in the colour word, so both places
      // are updated together. Width 2 turns 100000255 into 200000255.
      if (partMaking && (k < 100 || k == 103 || k == 104 || k == 110 || k == 120))
        e.Color = WithWidthPart(e.Color, width);
      Draw(s, i, single ? 10 : 1, 1);
      records.After(i);
    }
  }
  DescribePicked(s);
}

void SetSelectionLineStyle(int kind) {
  const int s = sheets::CurrentSurface();
  if (!UsableSurface(s)) return;
  if (kind == 5) kind = 0;
  {
    text::PropertyChange records(s);
    for (int i = 1; i < EndOf(s); ++i) {
      FreeDataElement& e = St().At(s, i);
      const int k = e.Kind;
      if (e.State == 10 || k == 50 || k == 51 || k == 76 || k == 85 || k == 99 || IsTable(e) || k > 150) continue;
      // A chain's first record carries its line style; the later ones hold none.
      if (IsVertexChain(k) && e.Param1 != 1) {
        e.LineStyle = 0;
        continue;
      }
      // With the State 10 test above, this leaves the same elements that Selected accepts.
      if (e.State < 1) continue;
      records.Before(i);
      // The tens and above are the pitch and the last digit is the dash kind. LineStyle 23 with
      // kind 1 gives pitch 20 and ends as 21. It must be read before LineStyle is zeroed below.
      const int32_t pitch = e.LineStyle / 10 * 10;
      // The erase is drawn with style 0 in both the element and the target pen, not with the old
      // dash kind. The undo record was taken above, so it still holds the old style.
      e.LineStyle = 0;
      parts::SetTargetPenStyle(0, static_cast<parts::OutputTarget>(s));
      Draw(s, i, 0, 1);
      e.LineStyle = kind + pitch;
      Draw(s, i, 1, 1);
      records.After(i);
    }
  }
  DescribePicked(s);
}

void SetSelectionCircleEdge(int pattern, int percent, int count) {
  const int s = sheets::CurrentSurface();
  if (!UsableSurface(s)) return;
  // Pattern 2, count 12 and percent 50 pack to 2 + 1200 + 5000000 = 5001202. The fields stay apart
  // only while pattern is below 100 and count below 1000. The sum is 64-bit and clamped, so large
  // arguments cannot wrap.
  const int64_t word = static_cast<int64_t>(pattern) + static_cast<int64_t>(count) * 100 +
                       static_cast<int64_t>(percent) * 100000;
  const int32_t w4 = static_cast<int32_t>(std::clamp<int64_t>(word, INT32_MIN, INT32_MAX));
  auto accept = [](const FreeDataElement& e) {
    const int k = e.Kind;
    return Selected(e) && (k == 10 || k == 20 || k == 27 || k == 110 || k == 120);
  };
  RunProtocol(s, accept, [w4](FreeDataElement& e) { e.Param1 = w4; }, false);
}

void SetElementShadow(int on, int reversed, int length, int density, int slope, int width) {
  const int s = sheets::CurrentSurface();
  if (!UsableSurface(s)) return;
  const int picked = freeedit::Edit.LastPickedElement;
  // The picked index may be unset or may lie past the current end, so it is checked before it is
  // used to reach a record.
  if (picked < 1 || picked >= EndOf(s)) return;
  // One decimal digit each: length 3, density 5, slope 2, width 4 and reversed 1 give 14253. A
  // value above 9 would carry into the next field. Any `on` other than 1 stores 0.
  St().At(s, picked).Param4 =
      on == 1 ? length + density * 10 + slope * 100 + width * 1000 + reversed * 10000 : 0;
  // No PropertyChange object is used here, so the document is marked directly.
  sheets::Doc(s).Modified = true;
}

void SetSelectionLineColor(int code, bool isValue) {
  const int s = sheets::CurrentSurface();
  if (!UsableSurface(s)) return;
  if (RefusedForLinkedLine(s, "ブロックモードの主線または副線に連動する色が含まれていますので\r\nここでは色の変更はできません"))
    return;
  const bool partMaking = sheets::Doc(s).PartMaking;
  auto accept = [partMaking](const FreeDataElement& e) {
    if (!Selected(e) || IsTable(e) || e.Kind == 85 || e.Kind == 99) return false;
    // A filled box outlined in white keeps its outline.
    if ((e.Kind == 103 || e.Kind == 105) && (e.Param2 == 1 || e.Color == 0xFFFFFF)) return false;
    return !(partMaking && Linked(e.Color));
  };
  RunProtocol(s, accept, [&](FreeDataElement& e) {
    if (partMaking) {
      // The division drops the old colour and keeps the width: 300000255 with colour 65280 becomes
      // 300065280. If the sum does not fit the word, the element keeps its old colour.
      const int64_t widthPart = e.Color / kWidthPlace * kWidthPlace;
      const int64_t colour = isValue ? code : static_cast<int64_t>(ColorIndexToRGB(code));
      const int64_t v = widthPart + colour;
      if (v >= INT32_MIN && v <= INT32_MAX) e.Color = static_cast<int32_t>(v);
      return;
    }
    // Kind 50 keeps this colour in Param5. For codes 16..23 it receives the pen's entry from
    // ExMPEN, while other kinds store a pen number instead: 16 becomes 30000001 and 23 becomes
    // 30000008.
    int32_t& word = e.Kind == 50 ? e.Param5 : e.Color;
    if (isValue) word = code;
    else if (code <= 15) word = static_cast<int32_t>(ColorIndexToRGB(code));
    else if (code <= 23) word = e.Kind == 50 ? app::Environment.ExMPEN[static_cast<size_t>(code - 16)] : code + 29999985;
  });
}

void SetSelectionFillColor(int32_t colour) {
  const int s = sheets::CurrentSurface();
  if (!UsableSurface(s)) return;
  if (RefusedForLinkedLine(s, "ブロックモードの主線または副線に連動する色が含まれていますので\r\nここでは色の変更はできません"))
    return;
  // Where the kind keeps its fill colour (a word number), or -1 when the
  // element takes none; 0 marks a kind that is taken but never written.
  auto target = [](const FreeDataElement& e) -> int {
    switch (e.Kind) {
      case 2: return e.Param1 >= 1 ? 6 : 0;
      case 3: return e.Param3 == 1 ? 7 : -1;
      // The same tens digit that FillOn sets: 13 is filled and takes a colour, 3 is not and is
      // passed over.
      case 45: case 65: return e.Param3 / 10 == 1 ? 7 : -1;
      case 54: case 61: return e.Param3 == 1 ? 7 : -1;
      case 43: case 44: case 46: case 47: case 49: case 53: case 66: case 67: case 68: case 69:
        return e.Param3 == 1 ? 8 : -1;
      case 27: return e.Param2 == 1 ? 6 : -1;
      // Word 4 is Param1, the field FillOff clears when a kind 103 box loses its fill.
      case 103: case 105: return 4;
      case 104: case 106: case 110: case 120: return 6;
      case 107: case 108: case 122: case 124: case 125: case 151: case 160: case 163: case 164: case 165:
      case 166: case 167: case 168: case 169:
        return 8;
      default: return -1;
    }
  };
  // Differs from IsVertexChain: kind 12 is included, and the outline kinds 6 and 7 are left out.
  auto isChain = [](int k) { return k == 8 || k == 9 || k == 12 || k == 109 || k == 113; };
  {
    text::PropertyChange records(s);
    for (int i = 1; i < EndOf(s); ++i) {
      FreeDataElement& e = St().At(s, i);
      if (e.Kind == 99) continue;
      const bool chain = isChain(e.Kind);
      // Chains get 0 so that they pass the test for negative words below; their colour is written
      // through the chain branch instead.
      const int word = chain ? 0 : target(e);
      if (word < 0 || IsTable(e) || !Selected(e)) continue;
      // The chain's fill colour lives in its second record and is written
      // from the first; that record gets its own undo pair, so a later
      // record of the chain has nothing left to record.
      if (chain && e.Param1 != 1) continue;
      records.Before(i);
      Draw(s, i, 0, 1);
      if (chain) {
        // A chain whose first record is the last one in use has no second record to write, so the
        // store is not touched past its end.
        if (i + 1 < EndOf(s)) {
          records.Before(i + 1);
          St().At(s, i + 1).Param3 = colour;
          records.After(i + 1);
        }
      } else if (word > 0) {
        e.Word(word) = colour;
      }
      Draw(s, i, 1, 1);
      records.After(i);
    }
  }
  DescribePicked(s);
}

// Indexes outside 0..15 stop here, whereas SetSelectionLineColor passes negative codes on to
// ColorIndexToRGB.
void SetCurrentColorFromIndex(int index) {
  if (index >= 0 && index <= 15) app::Live.CurrentColor = static_cast<int32_t>(ColorIndexToRGB(index));
}

}  // namespace exchange
