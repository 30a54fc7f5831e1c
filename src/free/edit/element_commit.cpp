/*
 * Stores a finished figure as a new element and brings the rest of the program into step with it.
 * CommitFreeElement checks the input, fills the row at the current count, draws it, and only then
 * raises the count, records undo and updates the overview and toolbar. On the way it may turn the
 * figure into an image clip or tie its colours to the block lines. The clip mode spans several
 * commits while a chain is drawn, and CancelImageProcessing ends it.
 */
#include "free/edit/element_commit.h"
#include "free/render/element_normalise.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

#include "model/app_state.h"
#include "model/vertex_chain.h"
#include "free/sheet/sheet_repaint.h"
#include "free/dims/paint_settings.h"
#include "free/paint/pattern_settings.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/undo_records.h"
#include "free/select/toolbar_readout.h"
#include "model/fitting_settings.h"
#include "platform/sjis.h"
#include "text/font_settings.h"

namespace freeedit {
namespace {

// Coordinates equal to the limit still pass; only larger ones are refused.
constexpr int kCoordinateLimit = 900000;

// Kinds whose several elements make one figure: the code that finishes the
// figure moves the undo group on.
bool SharesUndoGroup(int k) {
  // For these kinds the commit leaves the undo group open, so the elements that follow join the
  // same undo step.
  switch (k) {
    case 6: case 7: case 8: case 9: case 12: case 37: case 38: case 107: case 108: case 109: case 113: case 157:
    case 158: case 159: case 170: case 171: case 180:
      return true;
    default:
      return false;
  }
}

void Swap(int& a, int& b) { std::swap(a, b); }

// Fill word of a kind in the line link of user-part making, or null.
int32_t* LinkedFillWord(freedata::FreeDataElement& e) {
  // The pointer leads into the element itself, so writing through it changes the stored row; null
  // means there is no fill word to set.
  switch (e.Kind) {
    case 103: return &e.Param1;
    case 104: case 110: case 120: return &e.Param3;
    case 108: case 43: case 44: case 46: case 47: case 49: case 66: case 67: case 68: case 69: return &e.LineStyle;
    case 45: case 54: return &e.Param4;
    default: return nullptr;
  }
}

bool FilledSolidForLink(const freedata::FreeDataElement& e, int w6) {
  switch (e.Kind) {
    // Kind 45 carries the fill flag in the tens of w6: 12 / 10 is 1 and counts as filled, 2 / 10
    // is 0 and does not.
    case 45: return w6 / 10 == 1;
    case 43: case 44: case 46: case 47: case 49: case 54: case 66: case 67: case 68: case 69: return w6 == 1;
    case 5: return w6 > 5;
    default: return false;
  }
}

// The file name part of a path written on any system ('/' or '\\').
QString FileNamePart(const std::string& cp932) {
  const QString path = sjis::ToUnicode(cp932);
  // The later of the two separators wins. Without any, cut is -1 and mid(0) returns the whole
  // name.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

// The work folder of a surface, where the images of its sheet live.
QString WorkFolder(int s) { return app::App.SurfaceWorkFolder[static_cast<size_t>(s)]; }

// Step 12: the clip of an image under the new figure's first point.
// Returns false when the clip failed and the element was taken back.
bool ClipImage(int s, int n, int k, int x1, int y1, int x2, int y2) {
  freedata::FreeDataElement& e = El(s, n);
  int found = 0;
  // The lowest matching row wins. Left and top edges count as inside, right and bottom do not, so
  // a point on the edge shared by two adjoining images belongs to one of them.
  for (int i = 1; i < n; ++i) {
    const freedata::FreeDataElement& im = El(s, i);
    if (im.State == 10 || im.Deleted() || im.Kind != 99) continue;
    if (x1 >= im.X1 && x1 < im.X2 && y1 >= im.Y1 && y1 < im.Y2) {
      found = i;
      break;
    }
  }
  // Later segments of a chain pass through unchanged; only the first vertex makes a copy of the
  // image.
  if (found && IsPlainChainKind(k) && freeinput::Free.ChainVertexNumber != 1) return true;
  bool ok = false;
  if (found) {
    // Remembered beyond this call, because CancelImageProcessing changes the state of this image
    // when the mode ends.
    Edit.ClipSourceImage = found;
    sheets::SurfaceDocument& d = sheets::Doc(s);
    // With all 100 slots in use, j stays -1 and the code falls through to the failure path.
    int j = -1;
    for (int slot = 0; slot < 100; ++slot)
      if (!d.ImageUsed[slot]) {
        j = slot;
        break;
      }
    const freedata::FreeDataElement& im = El(s, found);
    const int sourceSlot = im.Param4;
    if (j >= 0 && sourceSlot >= 0 && sourceSlot <= 100) {
      // A name from the document is used by its file name only, inside the work folder.
      const QString fileName = FileNamePart(d.ImageName[sourceSlot]);
      const QString source = WorkFolder(s) + QStringLiteral("/") + fileName;
      // The slot number goes in front of the name, so a.png in slot 3 is copied to 3a.png and
      // clips of one source in different slots get separate files.
      const QString target = WorkFolder(s) + QStringLiteral("/") + QString::number(j) + fileName;
      const int64_t iw = static_cast<int64_t>(im.X2) - im.X1, ih = static_cast<int64_t>(im.Y2) - im.Y1;
      // A zero width or height would be a divisor in the scale below, so it counts as a failure.
      if (!fileName.isEmpty() && iw != 0 && ih != 0 && QFileInfo(source).isFile()) {
        // QFile::copy refuses to overwrite, so a leftover file of that name has to go first.
        if (QFile::exists(target)) QFile::remove(target);
        const QSize size = QImageReader(source).size();  // from the header, nothing decoded
        if (QFile::copy(source, target) && size.isValid()) {
          // The scale is in thousandths of 30 world units per pixel: 600 pixels over a width of
          // 18000 give 600 * 30 / 18000 * 1000 = 1000.
          const int64_t kx = Nearest(size.width() * 30.0 / static_cast<double>(iw) * 1000.0);
          const int64_t ky = Nearest(size.height() * 30.0 / static_cast<double>(ih) * 1000.0);
          // Packs the offset inside the image and the scale into one word: offset 2500 with scale
          // 1000 gives 100002500. The sum is built in 64 bits and range-checked before it is
          // stored as 32.
          const int64_t w8 = (static_cast<int64_t>(x1) - im.X1) + kx * 100000;
          const int64_t w10 = (static_cast<int64_t>(y1) - im.Y1) + ky * 100000;
          if (w8 >= INT32_MIN && w8 <= INT32_MAX && w10 >= INT32_MIN && w10 <= INT32_MAX) {
            if (d.ImageCount < j) d.ImageCount += 1;
            d.ImageUsed[j] = 1;
            std::string stored;
            sjis::FromUnicode(target, stored);
            d.ImageName[j] = stored;
            e.Color = kWhite;
            e.Param3 = Edit.ImageClipMode + 15;
            e.Param4 = j;
            // For a clip, LineStyle and Param5 hold the packed x and y words, replacing the pen
            // style and the zero the commit put there.
            e.LineStyle = static_cast<int32_t>(w8);
            e.Param5 = static_cast<int32_t>(w10);
            ok = true;
          } else {
            QFile::remove(target);
          }
        }
      }
    }
  }
  if (ok) return true;
  FillWindowRectOfBox(s, x1, y1, x2, y2, 100);
  // The row is emptied before the redraw, so that the figure taken back is not painted from it.
  // CommitFreeElement then returns false without raising the count.
  for (int w = 0; w < 8; ++w) e.Word(w) = 0;
  e.Kind = 0;
  e.State = 0;
  block::RedrawSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
  if (Hooks.EndImageProcessingMode) Hooks.EndImageProcessingMode();
  Edit.ImageClipMode = 0;
  Edit.ClipSourceImage = 0;
  return false;
}

// Works in two passes. The first sets line colour and width for kinds below 100; the second, for
// kinds above 100 and solid fills, overwrites them and sets the fill word. The arguments k and w6
// are the values the caller passed in.
void LinkToBlockLines(int s, int n, int k, int w6) {
  freedata::FreeDataElement& e = El(s, n);
  const int mode = sheets::Ctl.LineKindMode;
  if (k < 100) {
    if (mode == 0) {
      e.Color = kColorMainLine;
      e.WidthIndex = static_cast<int8_t>(app::Live.MainLineWidth);
    } else if (mode == 1) {
      e.Color = kColorSubLine;
      e.WidthIndex = static_cast<int8_t>(app::Live.SubLineWidth);
    } else if (mode == 2) {
      if (e.WidthIndex > 20) e.WidthIndex = 20;
      // The width, capped at 20, is carried inside the colour: colour 3 with width 5 becomes 3 + 5
      // * kExplicitWidthUnit.
      e.Color = static_cast<int32_t>(static_cast<int64_t>(e.Color) + static_cast<int64_t>(e.WidthIndex) * kExplicitWidthUnit);
    }
  }
  if (!(k > 100 || FilledSolidForLink(e, w6))) return;
  int32_t* fill = LinkedFillWord(e);
  if (mode == 0) {
    e.Color = kColorMainLine;
    if (fill) *fill = app::Live.MainLineCode;
    e.WidthIndex = 1;
  } else if (mode == 1) {
    e.Color = kColorSubLine;
    // Sub lines are told from main lines by the negative sign of the code.
    if (fill) *fill = -app::Live.SubLineCode;
    e.WidthIndex = 1;
  } else if (mode == 2) {
    if (e.WidthIndex > 20) e.WidthIndex = 20;
    // The remainder strips a width that the first pass already added; without it a filled kind
    // below 100 would carry the width twice.
    e.Color = e.Color % kExplicitWidthUnit + e.WidthIndex * kExplicitWidthUnit;
    if (k == 5) {
      e.Color = e.Color % kExplicitWidthUnit + kExplicitWidthUnit;
    } else if (k == 43 || k == 44 || k == 46 || k == 47 || k == 49 || (k >= 66 && k <= 69) || k == 108) {
      // These kinds drop the packed width again: the outline takes the plain current colour and
      // LineStyle the fill colour.
      e.Color = app::Live.CurrentColor;
      e.LineStyle = app::Live.FillColor;
    }
  }
}

}  // namespace

// Returns true only when the element was stored and counted. Callers must pass a work surface, 1
// to 4, with the store allocated.
bool CommitFreeElement(int s, int k, int x1, int y1, int x2, int y2, int w4, int w5, int w6, int w7) {
  if (!WorkSurface(s) || !St().Allocated()) return false;
  // 1. Refusal.
  if (k == 50 && (x1 == x2 || y1 == y2)) return false;
  // Word 3 of a circle dimension is its value, not a coordinate.
  if (x1 > kCoordinateLimit || y1 > kCoordinateLimit || x2 > kCoordinateLimit || (k != 79 && y2 > kCoordinateLimit))
    return false;
  // 2. Corner order.
  if (IsOrderedBoxKind(k)) {
    // Each axis is ordered by itself: (500, 100) to (200, 400) becomes (200, 100) to (500, 400).
    // Other kinds keep the direction they were drawn in.
    if (x1 > x2) Swap(x1, x2);
    if (y1 > y2) Swap(y1, y2);
  }
  // 3.
  if (block::SheetPens.SheetPenStyleCode > 4) block::SheetPens.SheetPenStyleCode = 0;
  // The count is also the index of the first free row. It stays unchanged until the element is
  // complete, so n names the new row throughout.
  const int n = Count(s);
  const bool wall = k == 2 && w4 >= 1;
  // 4. Capacity (a closed-region head also writes the pattern into the next row).
  if (!RoomFor(s, k == 180 ? 2 : 1)) {
    // On a full sheet the image clip mode is ended too, unless the last stored element is a chain
    // segment.
    const int last = Count(s) - 1;
    if (last < 1 || !IsPlainChainKind(El(s, last).Kind)) CancelImageProcessing(s, 1);
    return false;
  }
  // A wall goes to the front of the drawing order: the whole surface is
  // recorded before and after, so undo puts every element back in its row.
  const bool recorded = wall ? undo::ReserveUndo(3) : undo::ReserveUndo(1);
  // Has to come before the first write to the rows, or the snapshot would already hold part of the
  // change.
  if (wall && recorded) RecordWholeSurfaceBefore(s);
  // 5. Base record.
  freedata::FreeDataElement& e = El(s, n);
  // Starting from a blank record keeps whatever a scratch copy left in this row out of the new
  // element.
  e = freedata::BlankElement();
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Param1 = w4;
  e.Param2 = w5;
  e.Param3 = w6;
  e.Param4 = w7;
  e.Kind = static_cast<uint8_t>(k);
  e.State = 1;
  e.Color = app::Live.CurrentColor;
  // Kinds from 130 up keep the blank's LineStyle here; several of them receive a fill or pattern
  // background in it below.
  if (k < 130) e.LineStyle = block::SheetPens.SheetPenStyleCode;
  // 6. Fill and pattern words.
  const int32_t fill = app::Live.FillColor;
  const freedims::PaintSettings& pat = freedims::Paint;
  const freepaint::PatternSettings& hatch = freepaint::Pattern;
  const int32_t patternCode = freepaint::PackPatternCode(hatch, false);
  switch (k) {
    case 45: if (w6 / 10 == 1) e.Param4 = fill; break;
    case 54: if (w6 == 1) e.Param4 = fill; break;
    case 103: e.Param1 = fill; break;
    case 104: case 110: case 120: e.Param3 = fill; break;
    case 8: case 9: case 109: case 113: if (w4 == 2) e.Param3 = fill; break;
    case 151: case 160: case 166: case 168: e.LineStyle = fill; break;
    case 43: case 44: case 46: case 47: case 49: if (w6 == 1) e.LineStyle = fill; break;
    case 180:
      e.Color = hatch.PatternColor;
      e.LineStyle = hatch.PatternBackColor;
      // The head has no word left for the pattern code, so it goes into the following row, which
      // is why this kind asks for room for two.
      El(s, n + 1).LineStyle = patternCode;
      if (hatch.PatternFrame == 0) e.Color = 7;
      break;
    default:
      if ((k >= 152 && k <= 159) || k == 170 || k == 171) {
        e.Color = hatch.PatternColor;
        e.LineStyle = hatch.PatternBackColor;
        e.Param3 = patternCode;
        if (hatch.PatternFrame == 0) e.Color = 7;
      } else if (k >= 32 && k <= 41) {
        e.LineStyle = 1;
      }
      break;
  }
  // 7.-8. Layer and width.
  e.Layer = static_cast<uint8_t>(std::clamp(sheets::Doc(s).WriteLayer, 1, 255));
  if (k >= 70 && k <= 79) {
    e.WidthIndex = static_cast<int8_t>(pat.DimensionLineWidth);
  } else {
    int width = app::Live.CurrentWidth;
    // The eight fixed pen colours bring their own widths; the offset from kFixedPenBase, 1 to 8,
    // is the index.
    if (e.Color >= kFixedPenBase + 1 && e.Color <= kFixedPenBase + 8) width = app::Live.FixedPenWidth[e.Color - kFixedPenBase];
    e.WidthIndex = static_cast<int8_t>(width);
  }
  // 9.
  e.GroupNo = 0;
  e.Param5 = 0;
  if (k == 76) {
    // Kind 76 stores the last rubber band point in Param5 and LineStyle, so its LineStyle is a
    // coordinate and not a pen style. This must follow the reset of Param5 above.
    e.Param5 = static_cast<int32_t>(std::clamp<int64_t>(pat.DimensionPointX, INT32_MIN, INT32_MAX));
    e.LineStyle = static_cast<int32_t>(std::clamp<int64_t>(pat.DimensionPointY, INT32_MIN, INT32_MAX));
  } else if (k == 32 || k == 37 || k == 38) {
    e.Param5 = 200 * 10000 + 1100;
  }
  // 10. Wall.
  int row = n;
  if (wall) {
    if (w4 == 2) e.Param3 = generators::Fittings.WallColor;
    e.Color += 1;
    // Drawn before the rows move, while the index still names the same element.
    if (Edit.LastPickedElement >= 1) Draw(s, Edit.LastPickedElement, 10, 1);
    // A copy is needed because e refers to row n, which the first pass of the loop overwrites.
    const freedata::FreeDataElement w = e;
    // Runs from the top down so that each row is copied before it is overwritten; row 1 ends up
    // free for the wall.
    for (int i = n - 1; i >= 1; --i) El(s, i + 1) = El(s, i);
    El(s, 1) = w;
    Edit.LastPickedElement = 1;
    row = 1;
  }
  // Taken anew, because after a wall e refers to a shifted older element and the new one is in row
  // 1.
  freedata::FreeDataElement& ne = El(s, row);
  // Old codes and joins are settled before the first drawing.
  freerender::NormaliseElement(s, row, n + 1);
  // 11. Picking and first drawing.
  if (freedata::IsVertexChainKind(k)) {
    if (freeinput::Free.ChainVertexNumber == 1) {
      // Only the first vertex sets the pick, so it keeps naming the start of the chain while
      // segments are added.
      Edit.LastPickedElement = n;
      if ((k == 8 && freeinput::Free.SplineFillPressed) || (k == 9 && freeinput::Free.CloudFillPressed)) ne.Param3 = 1;
    }
    freeinput::Free.SelectedCount = 1;
  } else if (k == 50) {
    if (text::Font.CharacterPaint == 1)
      ne.Param3 = (hatch.PatternNumber % 100) * 100 + freepaint::ClampSpacing(hatch.PatternSpacing) * 10000 +
                  freepaint::ClampLineWidth(hatch.PatternLineWidth) * 1000000;
    ne.Param5 = 0;
    ne.LineStyle = 0;
    ne.WidthIndex = 2;
  } else if (k == 51) {
    Edit.LastPickedElement = n;
  } else if (k == 85) {
    ne.Color = 7;
    ne.LineStyle = 0;
    ne.WidthIndex = 1;
  } else if (k != 180) {
    // A wall is left out because its previous pick was drawn before the rows moved.
    if (Edit.LastPickedElement >= 1 && !wall) {
      // The element picked before is drawn as picked no more (its marks
      // off), and so it is: a click that stores two (the cross of
      // auxiliary lines) leaves the last alone selected, as the count of
      // one says.
      const int was = Edit.LastPickedElement;
      Draw(s, was, 10, 1);
      if (was < n && El(s, was).State == 1 && freeinput::Free.SelectedCount == 1 &&
          !freedata::IsVertexChainKind(El(s, was).Kind))
        St().SetState(s, was, 0);
    }
    Edit.LastPickedElement = row;
    Draw(s, row, 10, 1);
    freeinput::Free.SelectedCount = 1;
  }
  // 12. Image clip.
  if (Edit.ImageClipMode == 1 || Edit.ImageClipMode == 2) {
    // A failed clip leaves here, before the count, the undo records and the toolbar are touched.
    if (!ClipImage(s, row, k, x1, y1, x2, y2)) return false;
  }
  // 13.-14. User-part making.
  if (sheets::Doc(s).PartMaking && n > 1) LinkToBlockLines(s, row, k, w6);
  // 18 (counting) before the records, so that a snapshot sees the new row.
  Current(s) = row;
  Count(s) += 1;
  // 15. Undo.
  if (recorded) {
    if (wall) {
      // Takes the second snapshot with the raised count, so the wall and every shifted row are in
      // it.
      RecordWholeSurfaceAfter(s, n);
      undo::EndUndoGroup();
    } else {
      PushUnselected(undo::OpElementAdded, s, n);
      // A single figure closes its own undo step; for the shared kinds the group stays open.
      if (!SharesUndoGroup(k)) undo::EndUndoGroup();
    }
    undo::TrimUndoHistory();
    undo::EnableUndoUi();
  }
  // 16. Overview.
  OverviewFollow(s);
  // Receives the values of the call, with corners already ordered, not the words of the row, which
  // the steps above may have rewritten.
  if (sheets::Ctl.OverviewShown && !freedata::IsVertexChainKind(k) && Hooks.DrawOverviewShape)
    Hooks.DrawOverviewShape(k, row, 1, x1, y1, x2, y2, w4, w5, w6, w7, 0);
  // 17. Toolbar.
  freeselect::ShowElementInToolbar(row, s);
  // 18. Bookkeeping and commands.
  sheets::Doc(s).Modified = true;
  sheets::Surfaces.CurrentSurface = s;
  freeinput::Free.DragMode = 0;
  if (Hooks.EnableEditCommands) Hooks.EnableEditCommands();
  if (Hooks.SetupValueInput) Hooks.SetupValueInput();
  // 19.
  if (!IsPlainChainKind(El(s, Count(s) - 1).Kind)) CancelImageProcessing(s, 1);
  return true;
}

void CancelImageProcessing(int s, int repaint) {
  // Outside clip modes 1 and 2 this does nothing, so the commit can call it without checking the
  // mode.
  if (Edit.ImageClipMode != 1 && Edit.ImageClipMode != 2) return;
  if (WorkSurface(s) && Edit.ClipSourceImage >= 1 && St().ValidIndex(Edit.ClipSourceImage))
    El(s, Edit.ClipSourceImage).State = -1;
  if (repaint == 1 && WorkSurface(s))
    block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
  if (Hooks.EndImageProcessingMode) Hooks.EndImageProcessingMode();
  // Cleared last, since the steps above still need the source index.
  Edit.ImageClipMode = 0;
  Edit.ClipSourceImage = 0;
}

}  // namespace freeedit
