/*
 * Moves hatch settings between the shared Pattern values and the packed numbers that elements
 * carry. PrepareOpening unpacks the picked element, or a selected region fill, into Pattern;
 * ApplyPatternToSelection bounds those values and packs them back into the selection. The closing
 * and nudge edits change one element each, reached through LastPickedElement, which PrepareOpening
 * may itself move to a region it finds. These edits reserve undo room before touching the store,
 * so a refusal changes nothing. StorePatternImage puts a tile file in place first and only then
 * links its slot to the region.
 */
#include "free/paint/pattern_apply.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/input/free_input.h"
#include "free/render/render_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "model/vertex_chain.h"

namespace freepaint {

namespace {

freedata::Store& St() { return freedata::FreeDataStore; }
int Count(int s) { return St().ElementCount[static_cast<size_t>(s)]; }
freedata::FreeDataElement& El(int s, int i) { return St().At(s, i); }
// ElementCount is one past the last index in use and index 0 is not an element, so loops run from
// 1 while i < Count(s).
bool Valid(int s, int i) { return sheets::ValidSurface(s) && St().Allocated() && i >= 1 && i < Count(s); }
int Surface() { return sheets::Surfaces.CurrentSurface; }

// The State value of a locked element. It is above zero, so a test for State >= 1 alone would take
// locked elements as selected.
constexpr uint8_t kLocked = 10;

bool ClosableKind(int k) {
  return k == 6 || k == 7 || k == 8 || k == 9 || k == 12 || k == 157 || k == 158 || k == 159 || k == 170 || k == 171;
}

// Fields of a stored pattern word, bounded as every reader bounds them.
void TakeCode(int32_t c) {
  // Decimal fields from the right: two digits each for pattern, spacing and width, one for frame,
  // the rest rotation. 451012010 gives pattern 10, spacing 20, width 1, frame on, rotation 45.
  // Colours are not in the word, so callers set them separately.
  const HatchPatternCode h = DecodePatternCode(c);
  PatternSettings& p = Pattern;
  p.PatternNumber = h.pattern;
  p.PatternSpacing = ClampSpacing(h.spacing);
  p.PatternLineWidth = ClampLineWidth(h.width);
  p.PatternFrame = h.frame != 0;
  p.PatternRotation = NormaliseRotation(h.rotation);
}

void RedrawCurrent(int s) {
  block::RedrawSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
}

// The first element of the chain that element e belongs to.
int ChainHead(int s, int e) {
  // In a chain Param1 is the vertex's position counted from 1: element 12 with Param1 3 gives head
  // 10. The clamp keeps a bad position from leading below index 1 or past e.
  const freedata::FreeDataElement& el = El(s, e);
  if (!ClosableKind(el.Kind) || el.Param1 < 1) return e;
  return std::clamp(e - el.Param1 + 1, 1, e);
}

// Records the element before and after a change, as one undo step.
struct ElementChange {
  // Construct it before the edit, since the constructor takes the old copy, and call Commit after
  // it. The caller must already have reserved two undo records.
  int s, i;
  freedata::FreeDataElement before;
  ElementChange(int surface, int index) : s(surface), i(index), before(El(surface, index)) {}
  void Commit() {
    undo::PushElementCopy(undo::OpElementBefore, s, i, before);
    freedata::FreeDataElement after = El(s, i);
    // Cleared in the recorded copy only; the live element keeps its selection.
    after.State = 0;
    undo::PushElementCopy(undo::OpElementAfter, s, i, after);
    undo::EndUndoGroup();
    undo::EnableUndoUi();
    sheets::Doc(s).Modified = true;
  }
};

}  // namespace

void LoadPatternDefaults() {
  PatternSettings& p = Pattern;
  p.PatternNumber = 10;
  p.PatternSpacing = 20;
  p.PatternLineWidth = 1;
  p.PatternRotation = 0;
  p.PatternFrame = 1;
  p.PatternColor = 0;
  p.PatternBackColor = kNoBackColor;
}

OpeningView PrepareOpening(bool again) {
  OpeningView v;
  // Reset in palette mode too, but that mode returns before the settings are saved or an element
  // is read.
  PaintPat.PatternApplied = 0;
  PaintPat.NudgeStep = 1;
  if (PatternPaletteMode) return v;
  if (!again) PaintPat.SavedPatternSettings = Pattern;
  auto defaults = [&v] {
    LoadPatternDefaults();
    v.defaultsLoaded = true;
  };
  const int s = Surface();
  if (!sheets::ValidSurface(s) || !St().Allocated()) return v;
  PatternSettings& p = Pattern;
  if (freeinput::Free.SelectedCount == 1) {
    const int e = freeedit::Edit.LastPickedElement;
    if (Valid(s, e)) {
      const freedata::FreeDataElement& el = El(s, e);
      if (el.Kind != 180) {
        const int32_t c = el.Param3;
        // A packed width is at least 1, so zero here means that no pattern was ever stored. For
        // kind 50 the same digits hold the spacing, which is also at least 1, so the test serves
        // both layouts.
        if ((c % 1000000) / 10000 == 0) {
          defaults();
        } else if (el.Kind == 50) {
          // Kind 50 keeps its own value in the two lowest digits, so the fields sit two places
          // higher: 101201007 gives pattern 10, spacing 20, width 1, frame on. It has no rotation
          // field, and its pattern colour is in Param5 instead of Color.
          p.PatternNumber = (c % 10000) / 100;
          p.PatternSpacing = ClampSpacing((c % 1000000) / 10000);
          p.PatternLineWidth = ClampLineWidth((c % 100000000) / 1000000);
          p.PatternFrame = c / 100000000 != 0;
          p.PatternColor = el.Param5;
          p.PatternBackColor = el.LineStyle;
          v.fieldsTaken = v.characterElement = true;
        } else {
          p.PatternNumber = c % 100;
          if (p.PatternNumber != 25) {
            TakeCode(c);
            p.PatternColor = el.Color;
            p.PatternBackColor = el.LineStyle;
            v.fieldsTaken = true;
          }
        }
      } else {
        v.imageButtonEnabled = true;
        // A region fill keeps its word in LineStyle of the element after the header. Without such
        // an element the zero leads to the defaults.
        const int32_t c = Valid(s, e + 1) ? El(s, e + 1).LineStyle : 0;
        if ((c % 1000000) / 10000 == 0) {
          defaults();
        } else {
          p.PatternNumber = c % 100;
          if (p.PatternNumber == 25) {
            v.imageLayout = true;
          } else {
            TakeCode(c);
            p.PatternColor = el.Color;
            p.PatternBackColor = el.LineStyle;
            v.fieldsTaken = true;
          }
        }
        freeinput::ResetFreeTool();
      }
      // The closing boxes of a chain of three or more vertices.
      const int head = ChainHead(s, e);
      const freedata::FreeDataElement& h = El(s, head);
      if (ClosableKind(h.Kind)) {
        if (h.Param2 >= 3 && Valid(s, head + 2)) {
          // The closing mode is stored on the third vertex, which is why shorter chains have none
          // and leave the check boxes at -1. An arrow bulge (2) also counts as closed, so both
          // boxes are then checked.
          const int mode = El(s, head + 2).Param3;
          v.closeShown = 1;
          v.closeChecked = mode == 1;
          if (freedata::IsCurvedChainKind(h.Kind)) {
            v.arrowShown = 1;
            v.arrowChecked = mode == 2;
            if (mode == 2) v.closeChecked = true;
          } else {
            v.arrowShown = 0;
          }
        }
      } else {
        v.closeShown = v.arrowShown = 0;
      }
    }
  } else {
    // Reached with no selection or several elements. The defaults stand unless a selected region
    // is found; later hatched regions overwrite earlier ones, while an image fill ends the search
    // at once.
    defaults();
    for (int i = 1; i < Count(s); ++i) {
      const freedata::FreeDataElement& el = El(s, i);
      if (el.State == kLocked || el.State < 1 || el.Kind != 180) continue;
      const int32_t c = Valid(s, i + 1) ? El(s, i + 1).LineStyle : 0;
      // The nudge and refresh functions work on this index, so it has to follow the region whose
      // values are shown.
      freeedit::Edit.LastPickedElement = i;
      v.imageButtonEnabled = true;
      if (c % 100 == 25) {
        p.PatternNumber = 25;
        v.imageLayout = v.foundBySearch = true;
        break;
      }
      if ((c % 1000000) / 10000 == 0) {
        defaults();
      } else {
        TakeCode(c);
        p.PatternColor = el.Color;
        p.PatternBackColor = el.LineStyle;
        v.fieldsTaken = true;
      }
    }
  }
  return v;
}

ApplyOutcome ApplyPatternToSelection() {
  ApplyOutcome out;
  const int keptPen = block::SheetPens.SheetPenColorIndex;
  PatternSettings& p = Pattern;
  // Bounded in place, so the shared settings themselves change, in palette mode too.
  p.PatternSpacing = ClampSpacing(p.PatternSpacing);
  p.PatternLineWidth = ClampLineWidth(p.PatternLineWidth);
  p.PatternRotation = NormaliseRotation(p.PatternRotation);
  const int s = Surface();
  if (!PatternPaletteMode && sheets::ValidSurface(s) && St().Allocated()) {
    // Which elements take part: selected ones, never locked ones; of a
    // curve chain only its first vertex; an image pattern only reaches
    // region fills.
    auto takesPart = [&](const freedata::FreeDataElement& el) {
      if (el.State < 1 || el.State == kLocked) return false;
      if ((el.Kind == 158 || el.Kind == 159 || el.Kind == 171) && el.Param1 != 1) return false;
      if (p.PatternNumber == 25 && el.Kind > 130 && el.Kind != 180) return false;
      return true;
    };
    // A region fill keeps its pattern word in the run's next element, so
    // that element is recorded too: undo then gives the old hatch back.
    auto patternRow = [&](int i) { return El(s, i).Kind == 180 && Valid(s, i + 1); };
    // Counts elements to record, each needing a before and an after copy. One line and one region
    // fill give n = 1 + 2 = 3, so 6 records are reserved.
    int n = 0;
    for (int i = 1; i < Count(s); ++i)
      if (takesPart(El(s, i))) n += patternRow(i) ? 2 : 1;
    // All records at once: a refusal leaves everything as it was.
    if (n > 0 && !undo::ReserveUndo(2 * n)) {
      out.refused = true;
      return out;
    }
    for (int i = 1; i < Count(s); ++i) {
      freedata::FreeDataElement& el = El(s, i);
      if (!takesPart(el)) continue;
      undo::PushElement(undo::OpElementBefore, s, i);
      const bool withPatternRow = patternRow(i);
      // Copied now because the word is overwritten below, while its undo pair is pushed only after
      // the header's pair.
      const freedata::FreeDataElement patternRowBefore = withPatternRow ? El(s, i + 1) : freedata::FreeDataElement{};
      const int k = el.Kind;
      if (k > 130) {
        // Must come before the fields change, while the store still holds the old look.
        if (k != 158 && k != 159 && k != 171) freeedit::Draw(s, i, 0, 1);
        el.Color = p.PatternColor;
        el.LineStyle = p.PatternBackColor;
        if (p.PatternNumber == 25) el.LineStyle += 1;
        if (freedata::IsHatchedChainKind(k)) {
          // One word serves the whole chain, held by its first vertex; other vertices only take
          // the colours.
          if (el.Param1 == 1) el.Param3 = PackPatternCode(p, true);
        } else if (k == 180) {
          if (Valid(s, i + 1)) {
            freedata::FreeDataElement& first = El(s, i + 1);
            if (p.PatternNumber == 25) {
              // An image fill keeps the rotation already stored instead of taking the dialog's.
              // Old word 451012010 gives 45; with spacing 20, width 1 and frame on, the new word
              // is 1012025 + 450000000 = 451012025.
              const int32_t r0 = first.LineStyle / 10000000;
              first.LineStyle = PackPatternCode(p, false) + 10000000 * NormaliseRotation(r0);
            } else {
              el.Color = p.PatternColor;
              el.LineStyle = p.PatternBackColor;
              first.LineStyle = PackPatternCode(p, true);
              out.leftImageLayout = true;
              // A region header holds its box in X2, Param1, Y2 and Param2.
              freeedit::Edit.SelectionBox = {el.X2, el.Param1, el.Y2, el.Param2};
              freeedit::EraseSelectionBox(s);
              RedrawCurrent(s);
            }
          }
        } else {
          el.Param3 = PackPatternCode(p, true);
        }
        const int* box = freerender::Render.LastHatchRect;
        freeedit::FillWindowRect(s, box[0], box[1], box[2], box[3]);
        // The redraw runs with the tool code at 0, and the user's tool is put back right after it.
        const int tool = freeinput::FreeToolCode;
        freeinput::FreeToolCode = 0;
        RedrawCurrent(s);
        freeinput::FreeToolCode = tool;
        sheets::Doc(s).Modified = true;
      } else if (k == 50) {
        freeedit::Draw(s, i, 0, 1);
        el.Param5 = p.PatternColor;
        el.LineStyle = p.PatternBackColor;
        // The two lowest digits are carried over unchanged. The rotation setting is not written
        // for this kind.
        el.Param3 = static_cast<int32_t>(el.Param3 % 100 + 100LL * (p.PatternNumber % 100) +
                                         10000LL * p.PatternSpacing + 1000000LL * p.PatternLineWidth +
                                         100000000LL * (p.PatternFrame != 0));
        freeedit::Draw(s, i, 1, 1);
        sheets::Doc(s).Modified = true;
      }
      freedata::FreeDataElement after = el;
      after.State = 0;
      undo::PushElementCopy(undo::OpElementAfter, s, i, after);
      // Both pairs belong to the same undo group, closed after the loop, so one undo restores
      // header and pattern word together.
      if (withPatternRow) {
        undo::PushElementCopy(undo::OpElementBefore, s, i + 1, patternRowBefore);
        undo::PushElement(undo::OpElementAfter, s, i + 1);
      }
    }
    if (n > 0) undo::EnableUndoUi();
  } else if (PatternPaletteMode && Hooks.DrawPatternSample) {
    Hooks.DrawPatternSample();
  }
  // Drawing may change the sheet pen's colour, so the one in use at entry is given back.
  block::SetSheetPenColor(keptPen);
  undo::EndUndoGroup();
  PaintPat.PatternApplied = 1;
  return out;
}

bool SetClosingMode(int mode) {
  const int s = Surface();
  if (freeinput::Free.SelectedCount != 1) return false;
  const int e0 = freeedit::Edit.LastPickedElement;
  if (!Valid(s, e0)) return false;
  const int e = ChainHead(s, e0);
  freedata::FreeDataElement& h = El(s, e);
  // Param2 is the chain's vertex count; the mode needs a third vertex to live on.
  if (!ClosableKind(h.Kind) || h.State == kLocked || h.Param2 < 3 || !Valid(s, e + 2)) return false;
  if (mode == 2 && !freedata::IsCurvedChainKind(h.Kind)) return false;
  // Covers the pair that Commit pushes. It comes after the other checks, so a rejected call
  // reserves nothing.
  if (!undo::ReserveUndo(2)) return false;
  freeedit::Draw(s, e, 10, 0);
  freeedit::Draw(s, e, 0, 1);
  ElementChange change(s, e + 2);
  freedata::FreeDataElement& third = El(s, e + 2);
  third.Param3 = mode;
  // X2 and Y2 of the third vertex hold the bulge point, and 0, 0 means not set yet; a point
  // already there is kept.
  if (mode == 2 && third.X2 == 0 && third.Y2 == 0) {
    // The bulge point: one block from the middle of the chord first-last,
    // square to it, on the right of the direction first to last.
    const int n = std::max(1, freedata::ChainRunLength(s, e, Count(s), third.Param2));
    const freedata::FreeDataElement& L = El(s, e + n - 1);
    // Widened to 64 bits so that adding two large coordinates cannot overflow.
    const int64_t mx = (int64_t{h.X1} + L.X1) / 2, my = (int64_t{h.Y1} + L.Y1) / 2;
    const double theta = std::atan2(double(int64_t{L.Y1} - h.Y1), double(int64_t{L.X1} - h.X1));
    const double b = std::numbers::pi / 2 - theta;
    // A block is 1200 units. For a chord from (0, 0) to (2400, 0) the middle is (1200, 0) and b is
    // 90 degrees, so the point becomes (1200, 1200).
    third.X2 = static_cast<int32_t>(mx - static_cast<int64_t>(std::nearbyint(std::cos(b) * 1200)));
    third.Y2 = static_cast<int32_t>(my + static_cast<int64_t>(std::nearbyint(std::sin(b) * 1200)));
  }
  change.Commit();
  freeedit::Draw(s, e, 10, 1);
  return true;
}

bool NudgeRegionImage(int direction) {
  const int s = Surface();
  const int e = freeedit::Edit.LastPickedElement;
  if (!Valid(s, e) || !Valid(s, e + 3)) return false;
  const freedata::FreeDataElement& h = El(s, e);
  // Only the image-filled region run itself: its words 9 of e + 2 and
  // e + 3 are the origin offsets.
  if (h.Kind != 180 || h.State == kLocked || h.Param5 < 4) return false;
  for (int k = 1; k <= 3; ++k)
    if (El(s, e + k).Kind < 181 || El(s, e + k).Kind > 185) return false;
  if (El(s, e + 1).LineStyle % 100 != 25) return false;
  if (direction < 1 || direction > 4 || !undo::ReserveUndo(2)) return false;
  // Up and down change the offset in e + 3, left and right the one in e + 2.
  const int target = direction <= 2 ? e + 3 : e + 2;
  // The zoom divisor turns window pixels into stored units: step 5 at divisor 4 moves an offset of
  // 100 up to 80. The sum is made in 64 bits and bounded before it is narrowed. Nothing is redrawn
  // here; RefreshRegionFill does that.
  const int64_t step = int64_t{PaintPat.NudgeStep} * std::max(1, sheets::View(s).ZoomDivisor);
  ElementChange change(s, target);
  int32_t& w = El(s, target).Color;
  const int64_t moved = (direction == 1 || direction == 3) ? int64_t{w} - step : int64_t{w} + step;
  w = static_cast<int32_t>(std::clamp<int64_t>(moved, -900000, 900000));
  change.Commit();
  return true;
}

void RefreshRegionFill() {
  const int s = Surface();
  const int e = freeedit::Edit.LastPickedElement;
  if (!Valid(s, e)) return;
  const freedata::FreeDataElement& h = El(s, e);
  freeedit::Edit.SelectionBox = {h.X2, h.Param1, h.Y2, h.Param2};
  RedrawCurrent(s);
}

int FreeImageSlot(int s) {
  if (!sheets::ValidSurface(s)) return -1;
  // Slots stop at 99 because the stored file name has two digits for them.
  for (int slot = 0; slot <= 99; ++slot)
    if (!sheets::Doc(s).ImageUsed[slot]) return slot;
  return -1;
}

TileResult StorePatternImage(int s, int element, const QString& path, QString* reason) {
  if (!Valid(s, element) || !Valid(s, element + 1) || El(s, element).Kind != 180) return TileResult::NotARegion;
  const int slot = FreeImageSlot(s);
  if (slot < 0) return TileResult::NoFreeSlot;
  // The copy lives in the surface's own work folder under the slot number,
  // whatever the source was called.
  const QString folder = app::App.SurfaceWorkFolder[static_cast<size_t>(s)];
  // Slot 7 gives "PAT07." with the extension added below.
  const QString base = folder + QStringLiteral("/PAT%1.").arg(slot, 2, 10, QLatin1Char('0'));
  QString stored;
  QImage foreign;
  QString why;
  // False means the file is not one of the hook's formats, or no hook is installed, and the
  // ordinary reader takes over.
  if (Hooks.ReadForeignImage && Hooks.ReadForeignImage(path, &foreign, &why)) {
    if (foreign.isNull()) {
      if (reason) *reason = why;
      return TileResult::Damaged;
    }
    if (foreign.width() > kMaxTileSide || foreign.height() > kMaxTileSide) return TileResult::TooLarge;
    if (folder.isEmpty()) return TileResult::CopyFailed;
    // The renderers read bitmaps, not the source format.
    stored = base + QStringLiteral("bmp");
    QByteArray bmp;
    QBuffer buffer(&bmp);
    // Encoded in memory first, so a failed conversion writes no file.
    if (!buffer.open(QIODevice::WriteOnly) || !foreign.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP") ||
        !textfile::WriteAll(stored, std::string_view(bmp.constData(), static_cast<size_t>(bmp.size()))))
      return TileResult::CopyFailed;
  } else {
    QImageReader reader(path);
    // In megabytes; a larger decode fails and ends as Unreadable.
    reader.setAllocationLimit(256);
    const QSize size = reader.size();
    if (!reader.canRead()) return TileResult::Unreadable;
    // Checks the size from the file's header before decoding. Some formats do not report one, so
    // the decoded image is measured again below.
    if (size.isValid() && (size.width() > kMaxTileSide || size.height() > kMaxTileSide)) return TileResult::TooLarge;
    const QImage img = reader.read();
    if (img.isNull()) return TileResult::Unreadable;
    if (img.width() > kMaxTileSide || img.height() > kMaxTileSide) return TileResult::TooLarge;
    if (folder.isEmpty()) return TileResult::CopyFailed;
    // The decoded image served only as a check: the source file is copied as it is, keeping its
    // extension if that has 1 to 4 characters.
    const QString suffix = QFileInfo(path).suffix().toLower();
    stored = base + (suffix.isEmpty() || suffix.size() > 4 ? QStringLiteral("img") : suffix);
    // QFile::copy does not overwrite, so a leftover file under this name would make it fail.
    QFile::remove(stored);
    if (!QFile::copy(path, stored)) return TileResult::CopyFailed;
  }
  std::string name;
  sjis::FromUnicode(stored, name);
  sheets::SurfaceDocument& d = sheets::Doc(s);
  // Reached only once the file is in place, so the failures above leave slot table and region as
  // they were.
  d.ImageUsed[slot] = 1;
  d.ImageName[slot] = name;
  // Holds the highest slot used, not a number of images.
  d.ImageCount = std::max(d.ImageCount, slot);
  El(s, element + 1).Color = slot;
  return TileResult::Stored;
}

}  // namespace freepaint
