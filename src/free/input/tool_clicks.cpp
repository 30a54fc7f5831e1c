/*
 * Turns the clicks of the drawing tools into stored elements, one click at a time. Free.InputStep
 * says which click comes next, and RunToolClick hands the pointer position to the handler of that
 * step. The handlers collect the points in P(1) to P(4); once a tool has enough of them, its case
 * in the switch over FreeToolCode commits the figure. The rubber band is shared by the steps and
 * is toggled, so each erasing call needs a matching drawing call. Point-list tools stay at the
 * second step and store one vertex per click, while auxiliary-line series keep several commits in
 * one undo group by adjusting the group number.
 */
#include "free/input/tool_clicks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/edit/edit_hooks.h"
#include "free/edit/element_kinds.h"
#include "free/edit/selection_clear.h"
#include "free/feedback/feedback_state.h"
#include "free/feedback/rubber_band.h"
#include "model/spline.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/paint/region_trace.h"
#include "model/fitting_settings.h"
#include "model/command_state.h"
#include "model/live_settings.h"
#include "platform/message_box.h"
#include "text/font_settings.h"
#include "free/text_edit/text_search.h"

namespace freeinput {
namespace {

using freeedit::Count;
using freeedit::Current;
using freeedit::El;

// Largest coordinate at which a repeated auxiliary line is still stored; a run ends at the first
// line beyond it.
constexpr int64_t kSeriesLimit = 21474836;

// Both parts of the scale are returned as stored and may be 0, so code that divides by them has to
// test them first, as HalfSpacing does.
int Num(int w) { return sheets::Doc(w).ScaleNumerator; }
int Den(int w) { return sheets::Doc(w).ScaleDenominator; }

// Half spacing of double lines; false when the drawing scale cannot give it.
bool HalfSpacing(int w, int64_t& d) {
  // With double lines off the result is true with d = 0, so false can only mean that a double line
  // was wanted and the scale has a zero part. Multiplying before dividing keeps small scales from
  // truncating to 0: scale 1/100 and width 10 give 1 * 12000 / 100 / 10 / 2 = 6.
  d = 0;
  if (Input.DoubleLineMode != 1) return true;
  if (Num(w) == 0 || Den(w) == 0) return false;
  d = ((static_cast<int64_t>(Num(w)) * (static_cast<int64_t>(Input.DoubleLineWidth) * 1200)) / Den(w) / 10) / 2;
  return true;
}

// True as soon as the box has no width or no height, so an exactly horizontal or vertical drag
// counts too. This is stricter than the same-point test in SecondClick.
bool Degenerate() { return P(2).x == P(1).x || P(2).y == P(1).y; }

void ClearSel(int w) { freeedit::ClearSelection(w); }

// Radius of the circle through P2 about P1; squared in 64 bits.
int64_t RadiusP1P2() {
  const double dx = static_cast<double>(P(2).x - P(1).x), dy = static_cast<double>(P(2).y - P(1).y);
  return Round(std::sqrt(dx * dx + dy * dy));
}

// Replaces centre and rim point by the corners of the square around the circle. The radius is
// taken first and P(2) is written before P(1), because both need the old centre: (100,100) and
// (130,140) give r = 50 and the box (50,50) to (150,150). Without keepCentre P(3) stays untouched,
// which tools 17 and 18 need because their P(3) already holds a result of the band.
void CircleBoxFromCentre(bool keepCentre) {
  const int64_t r = RadiusP1P2();
  if (keepCentre) P(3) = P(1);
  P(2) = {P(1).x + r, P(1).y + r};
  P(1) = {P(1).x - r, P(1).y - r};
}

// Packs two settings into one number: shape 2 with radius 30 gives 302. They can be told apart
// again only while the shape is a single digit.
int ArrowP2() { return Input.ArrowShape + 10 * Input.BalloonRadius; }

// The angle of P1 -> P2 in whole degrees, counter-clockwise, -180 .. 180.
int64_t AngleP1P2() {
  // The y difference is taken as P1 minus P2, so a second point with the smaller y gives a
  // positive angle: from (0,0) to (100,-100) is 45.
  const double a = std::atan2(static_cast<double>(P(1).y - P(2).y), static_cast<double>(P(2).x - P(1).x));
  return Round(a * 180.0 / M_PI);
}

void LowerGroup() { undo::UndoStore.UndoGroupId -= 1; }
void RaiseGroup() { undo::UndoStore.UndoGroupId += 1; }

// Takes back the group step after a successful commit, so that the next line of the series gets
// the same undo group. A refused commit leaves the number alone. Whoever ends the series has to
// call RaiseGroup once, or the next command would join it.
bool CommitAuxSeries(int w, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p3) {
  const bool ok = CommitAux(w, kind, x1, y1, x2, y2, p3);
  if (ok) LowerGroup();
  return ok;
}

// A series of auxiliary lines begun at one click and continued at the next
// is one undo step. Between the clicks its group is closed: a figure given
// up there leaves what it has as a step of its own, and no later command
// joins it. The next click opens it again while the history's newest
// records are still the series'.
void PauseSeries() {
  RaiseGroup();
  Input.SeriesPauseTop = undo::UndoStore.UndoTop;
}
void ResumeSeries() {
  const undo::History& h = undo::UndoStore;
  // The top must be where the pause left it, so nothing was recorded or undone in between, and the
  // newest record must belong to the group just closed. A series in group 7 is paused at 8; its
  // last record says 7 = 8 - 1, and the number goes back to 7. If a test fails, the coming lines
  // form an undo step of their own.
  if (Input.SeriesPauseTop > 1 && Input.SeriesPauseTop == h.UndoTop &&
      h.records[static_cast<size_t>(h.UndoTop - 1)].GroupId == h.UndoGroupId - 1)
    LowerGroup();
  // Cleared whether or not the group was reopened, so one pause can be resumed only once; 0 stands
  // for no pause.
  Input.SeriesPauseTop = 0;
}

// The commit's result is dropped here and in VLine, so one refused line does not end a series.
void HLine(int w, int64_t y) { CommitAuxSeries(w, 90, 0, y, 900000, y, 0); }
void VLine(int w, int64_t x) { CommitAuxSeries(w, 91, x, 0, x, 900000, 0); }

// --- First click ------------------------------------------------------

void PointListFirstClick(int w) {
  // The knot arrays are used from index 1, matching the vertex number. The vertex is only
  // remembered here; PointListClick commits it when the second click arrives.
  freedata::Spline.KnotX[1] = Narrow(P(1).x);
  freedata::Spline.KnotY[1] = Narrow(P(1).y);
  Input.FigureSurface = w;
  // 0 means that no vertex of the figure is stored yet. The finishing loop in PointListClick
  // relies on that to leave element 0 alone.
  Input.FigureFirst = 0;
  Input.FigureStored = 0;
  // The element count and the undo position are noted before the first commit, so they describe
  // the drawing without this figure.
  Input.FigureStartCount = Count(w);
  Input.FigureStartUndoTop = undo::UndoStore.UndoTop;
  Input.FigureStartUndoGroup = undo::UndoStore.UndoGroupId;
}

// Returns false for the tools that this one click completes or that hand over to the text editor,
// and true when the figure goes on.
bool FirstClick(int w, int x, int y) {
  Free.ChainVertexNumber = 1;
  Free.TextEntryOpen = 0;
  SourceSurface() = w;
  // Tool 51 takes the raw pointer position; the other tools start from the snapped one.
  P(1) = FreeToolCode == 51 ? Point64{freeedit::WorldX(w, x), freeedit::WorldY(w, y)} : SnappedWorld(w, x, y);
  Free.Feedback = {Narrow(P(1).x), Narrow(P(1).y), Narrow(P(1).x), Narrow(P(1).y)};
  // Set before the switch, so a tool that is done after one click has to put it back to 0 itself.
  // Otherwise RunToolClick draws a band and the next click goes to SecondClick.
  Free.InputStep = 1;
  block::ResetSheetCanvases();
  Free.SelectionState = 0;
  ClearSel(w);
  const int t = FreeToolCode;
  if (IsPointListTool(t)) {
    PointListFirstClick(w);
    return true;
  }
  switch (t) {
    case 14:
      P(2) = P(1);
      return true;
    case 51: {
      // Without the text editor there is nothing to type the text into.
      if (!InHooks.OpenNewTextEditor) {
        Free.InputStep = 0;
        return false;
      }
      block::SetSheetPenColor(3);
      // The count before the commit is the index the new element will get, so it has to be read
      // before Commit.
      freeedit::Edit.EditedTextElement = Count(w);
      Commit(w, 51, P(1).x, P(1).y, 0, 0, 0, 0, 0, 0);
      // The pointer position itself is the fallback when no hook converts it.
      int sx = x, sy = y;
      if (InHooks.ScreenPoint) InHooks.ScreenPoint(w, x, y, sx, sy);
      if (InHooks.OpenNewTextEditor) InHooks.OpenNewTextEditor(w, sx, sy);
      return false;
    }
    case 90: case 91: case 92:
      // Tool 92 makes both lines. They go through CommitAux directly, so no undo group is held
      // open for a further click.
      if (t == 91 || t == 92) CommitAux(w, 91, P(1).x, 0, P(1).x, 900000, 0);
      if (t == 90 || t == 92) CommitAux(w, 90, 0, P(1).y, 900000, P(1).y, 0);
      Free.InputStep = 0;
      if (ReturnToSelect()) BackToSelectTool();
      return false;
    case 94: case 95: case 96:
      // The first lines appear at this click already. The step stays at 1, and the second click
      // supplies the spacing for the rest of the series.
      if (t == 94 || t == 96) HLine(w, P(1).y);
      if (t == 95 || t == 96) VLine(w, P(1).x);
      PauseSeries();
      return true;
    case 180: {
      // Worked out again from the pointer because P(1) has been snapped, and the region tool needs
      // the place actually clicked.
      const int64_t wx = freeedit::WorldX(w, x), wy = freeedit::WorldY(w, y);
      if (Input.HoleHatchingMode) {
        // The step goes back to 0 below, so each point of this mode arrives as a first click and
        // the running count lives in Input. Point 0 is marked with a circle and points 1 to 63
        // with a cross; the point is stored and counted even when the sheet has no canvas to mark.
        const int n = Input.HolePointCount;
        if (n >= 0 && n < 64) {
          Input.RegionPointX[static_cast<size_t>(n)] = Narrow(wx);
          Input.RegionPointY[static_cast<size_t>(n)] = Narrow(wy);
          if (gdi::Canvas* c = block::SheetCanvas(w)) {
            c->SetPen(gdi::Pen{0x0000FF, 1, gdi::PenStyle::Solid});
            c->SetBrushStyle(gdi::BrushStyle::Clear);
            if (n == 0) {
              c->Ellipse(x - 5, y - 5, x + 5, y + 5);
            } else {
              c->MoveTo(x - 5, y - 5);
              c->LineTo(x + 5, y + 5);
              c->MoveTo(x + 5, y - 5);
              c->LineTo(x - 5, y + 5);
            }
          }
          if (n == 0) Input.RegionPointSurface = w;
          Input.HolePointCount += 1;
        }
        // The 65th and later points have no place and are refused.
      } else {
        Input.RegionPointX[0] = Narrow(wx);
        Input.RegionPointY[0] = Narrow(wy);
        freepaint::TraceClosedRegion(w);
        if (ReturnToSelect()) BackToSelectTool();
      }
      Free.InputStep = 0;
      return false;
    }
    default:
      return true;
  }
}

// --- Point lists --------------------------------------------------------

int LimitOf(int t) { return t == 8 || t == 158 ? 98 : 498; }

// Adds one vertex to the open figure. It runs for each click after the first, because the step
// stays at 1 until the chain is ended.
bool PointListClick(int w) {
  const int t = FreeToolCode;
  int& n = Free.ChainVertexNumber;  // the figure's point count
  auto& kx = freedata::Spline.KnotX;
  auto& ky = freedata::Spline.KnotY;
  // Keeps the last knot index within 1 to 499, so the new one is at most 500.
  if (n < 1 || n > 499) return true;
  // The band on the screen was drawn from the points before this one: it
  // goes before the point is added (a curve through one more point is
  // another curve) and comes back from the new points at the click.
  ToggleBandEverywhere();
  // Needed on each way out after the toggle above, including a refused first vertex; otherwise the
  // band would stay erased. It starts from P(2), which by then may have been moved onto an axis.
  const auto redrawBand = [] {
    Free.Feedback = {Narrow(P(2).x), Narrow(P(2).y), Narrow(P(2).x), Narrow(P(2).y)};
    ToggleBandEverywhere();
  };
  // Clicking the last vertex again adds nothing, but the band is still restored and the limits
  // below are still checked. The comparison uses the point before it is pulled onto an axis.
  const bool repeated = P(2).x == kx[static_cast<size_t>(n)] && P(2).y == ky[static_cast<size_t>(n)];
  if (!repeated) {
    if (n == 1) {
      // The first vertex is stored with the second click.
      const int before = Count(w);
      // On refusal the vertex number is still 1, so the next click tries to store the first vertex
      // again.
      if (!Commit(w, t, P(1).x, P(1).y, 0, 0, 1, 0, 0, 1)) {
        redrawBand();
        return true;
      }
      Input.FigureFirst = before;
      Input.FigureStored = 1;
      // The arrow settings have no element of their own: kind and packed shape go into the second
      // coordinate pair of vertex 1, length and angle into that of vertex 2.
      if (Input.ArrowKind > 0) {
        El(w, before).X2 = Input.ArrowKind;
        El(w, before).Y2 = ArrowP2();
      }
    }
    const int64_t xp = kx[static_cast<size_t>(n)], yp = ky[static_cast<size_t>(n)];
    const bool orthogonal = t == 6 || t == 109 || t == 170 || ((t == 7 || t == 113 || t == 157) && Free.ShiftAtFreeClick);
    Point64 p = P(2);
    if (orthogonal) {
      // The longer displacement decides and a tie goes to the horizontal. From (100,100), a click
      // at (130,180) has 80 against 30 and becomes (100,180).
      if (std::llabs(p.y - yp) > std::llabs(p.x - xp)) p.x = xp;
      else p.y = yp;
    }
    const int next = n + 1;
    const int before = Count(w);
    Free.ChainVertexNumber = next;  // the commit reads the vertex number
    if (Commit(w, t, p.x, p.y, 0, 0, next, 0, 0, 1)) {
      // Only an accepted vertex moves P(2) and enters the knot arrays, so the arrays stay in step
      // with what is stored.
      P(2) = p;
      kx[static_cast<size_t>(next)] = Narrow(p.x);
      ky[static_cast<size_t>(next)] = Narrow(p.y);
      Input.FigureStored += 1;
      if (next == 2 && Input.ArrowKind > 0) {
        El(w, before).X2 = Input.ArrowLength;
        El(w, before).Y2 = Input.ArrowAngle;
      }
    } else {
      // A vertex the store refused is not counted.
      Free.ChainVertexNumber = n;
    }
  }
  redrawBand();
  // The chain ends itself at 99 points for tools 8 and 158 and at 499 for the others, which keeps
  // the next index inside the guard at the top.
  if (Free.ChainVertexNumber > LimitOf(t)) {
    ToggleBandIn(w);
    const int first = Input.FigureFirst;
    // The final number of points is known only now and is written to each stored vertex. The loop
    // does not run when nothing was stored and never passes the end of the element list.
    for (int i = first; i > 0 && i < first + Free.ChainVertexNumber && i < Count(w); ++i)
      El(w, i).Param2 = Free.ChainVertexNumber;
    if (first > 0) freeedit::Draw(w, first, 10, 1);
    // The finished chain joins the overview too (by its last vertex).
    if (sheets::Ctl.OverviewShown && freeedit::Hooks.DrawOverviewShape)
      freeedit::Hooks.DrawOverviewShape(t, Count(w) - 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ClearSheetHint(w);
    sheets::Ctl.FinishByMenu = true;
    FinishPolyline(w);
    Free.GhostErased = true;
    Input.RubberBandState = {0, 0};
    Free.InputStep = 0;
    Free.ChainVertexNumber = 1;
    if (ReturnToSelect()) BackToSelectTool();
    return false;
  }
  // While a part is being made the chain is closed at nine points. The band comes off and the
  // figure is finished before the message is shown.
  if (sheets::Doc(w).PartMaking && Free.ChainVertexNumber == 9) {
    sheets::Ctl.FinishByMenu = true;
    ToggleBandEverywhere();
    FinishPolyline(w);
    plat::MessageBox(QString::fromUtf8("パーツメイクの場合のスプライン曲線の構成点は９個までです"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
  }
  return true;
}

// --- Second click -------------------------------------------------------

// The figures whose last points only the rubber band works out (triangle
// apex, cuboid depth, block arrow variant, cylinder orientation, quarter
// and half circle ends, three-point circles) cannot be completed without it.
bool NeedsBand(int t) {
  switch (t) {
    case 11: case 16: case 17: case 18: case 42: case 43: case 45: case 54: return true;
    default: return false;
  }
}
// An unset hook counts as no band, which makes the tools listed above refuse the click.
bool BandThere() { return InHooks.BandResultsAvailable && InHooks.BandResultsAvailable(); }
bool BandMissing(int t) { return NeedsBand(t) && !BandThere(); }

// The band's geometry for the pointer of the last move, without drawing,
// so that the click stores what the band showed.
void EvaluateBand(int w) {
  if (BandThere())
    freefeedback::EvaluateConstructionRubberBand(w, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
}

// Each case checks its input, takes the band off, commits and ends the figure, or moves to step 2
// when it needs more points. A refusal made before ToggleBandEverywhere leaves the band and the
// step as they were, so the user can simply click again.
bool SecondClick(int w, int x, int y) {
  const int t = FreeToolCode;
  if ((t == 17 || t == 18 || t == 43 || t == 45 || t == 54) && BandMissing(t)) return false;
  // These tools finish with this click and read P(3) or P(4) below, so the band's results must be
  // brought up to date first.
  if (t == 17 || t == 18 || t == 43 || t == 45 || t == 54) EvaluateBand(w);
  // With Shift held, the position the band worked out replaces the pointer, and only then is it
  // snapped.
  if (Free.ShiftAtFreeClick && BandThere()) {
    EvaluateBand(w);
    x = static_cast<int>(freefeedback::Fb.WorkX[2]);
    y = static_cast<int>(freefeedback::Fb.WorkY[2]);
  }
  P(2) = SnappedWorld(w, x, y);
  // Has to come before the same-point test, since a point list handles a repeated click in its own
  // way.
  if (IsPointListTool(t)) return PointListClick(w);
  if (P(2).x == P(1).x && P(2).y == P(1).y) return false;
  int64_t d = 0;
  const bool scaled = HalfSpacing(w, d);
  const bool dbl = Input.DoubleLineMode == 1;
  const int c = sheets::Ctl.CtrlHeld ? 1 : 0;
  auto finish = [] { FinishFigure(); };
  switch (t) {
    case 1: case 81: {
      // Pulls the line onto the nearer axis, a tie going to the horizontal: from (0,0), (50,20)
      // becomes (50,0). Once the first test has levelled y, the second cannot hold as well.
      if (std::llabs(P(2).x - P(1).x) >= std::llabs(P(2).y - P(1).y)) P(2).y = P(1).y;
      if (std::llabs(P(2).x - P(1).x) < std::llabs(P(2).y - P(1).y)) P(2).x = P(1).x;
      if (t == 1 && dbl && !scaled) return false;
      ToggleBandEverywhere();
      // With an arrow kind chosen the tool becomes the arrow line, from
      // this line on.
      if (Input.ArrowKind != 0) FreeToolCode = 81;
      // Tests FreeToolCode and not t, because the line above may just have turned tool 1 into 81.
      if (FreeToolCode == 1) {
        if (dbl) {
          // The pair is shifted across its direction: sideways for a vertical line, up and down
          // for a horizontal one.
          if (P(1).x == P(2).x) {
            Commit(w, 1, P(1).x - d, P(1).y, P(2).x - d, P(2).y, 0, 0, 0, 0);
            ClearSel(w);
            Commit(w, 1, P(1).x + d, P(1).y, P(2).x + d, P(2).y, 0, 0, 0, 0);
          } else {
            Commit(w, 1, P(1).x, P(1).y - d, P(2).x, P(2).y - d, 0, 0, 0, 0);
            ClearSel(w);
            Commit(w, 1, P(1).x, P(1).y + d, P(2).x, P(2).y + d, 0, 0, 0, 0);
          }
          ClearSel(w);
        } else {
          Commit(w, 1, P(1).x, P(1).y, P(2).x, P(2).y, 0, 0, 0, 0);
        }
      } else {
        Commit(w, 81, P(1).x, P(1).y, P(2).x, P(2).y, Input.ArrowKind, ArrowP2(), Input.ArrowLength, Input.ArrowAngle);
      }
      finish();
      return true;
    }
    case 2: case 3: case 20: case 33: case 82: case 103: case 105: case 120: case 122: case 153: case 156: {
      // Tools 2 and 82 draw slanted lines and may run along an axis; the rest of this group span a
      // box and need both extents.
      if (t != 2 && t != 82 && Degenerate()) return false;
      if (dbl && !scaled && (t == 2 || t == 3 || t == 20)) return false;
      ToggleBandEverywhere();
      if (t == 2) {
        if (generators::Fittings.WallToolMode == 1 || generators::Fittings.WallToolMode == 2) {
          // A wall: the palette's pen for this one commit, half the thickness in word 5.
          const generators::FittingSettings& fs = generators::Fittings;
          const std::optional<int32_t> thick = generators::MmToSheetUnits(fs.WallThickness, w);
          if (!thick) {
            plat::MessageBox(QStringLiteral("壁厚がこの縮尺の図面に収まりません。"), plat::MbButtons::Ok,
                             plat::MbIcon::Warning);
            return false;
          }
          // The live pen is swapped only around the commit and restored at once, so later figures
          // keep the user's colour and width.
          const int32_t savedColour = app::Live.CurrentColor;
          const int savedWidth = app::Live.CurrentWidth;
          app::Live.CurrentColor = fs.TateguLineColor;
          app::Live.CurrentWidth = fs.TateguLineWidth;
          // The end points go in reversed, P(2) first, unlike in the plain line below.
          Commit(w, 2, P(2).x, P(2).y, P(1).x, P(1).y, fs.WallToolMode, *thick / 2, 0, 0);
          app::Live.CurrentColor = savedColour;
          app::Live.CurrentWidth = savedWidth;
          block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
        } else if (dbl) {
          // Gives the offset at right angles to the line. For (0,0) to (30,40) and d = 10 the sine
          // is 0.8 and the cosine -0.6, so the offset is (8,-6), and 30 * 8 - 40 * 6 = 0.
          const double a = std::atan2(static_cast<double>(P(2).y - P(1).y), static_cast<double>(P(1).x - P(2).x));
          const int64_t dx = Round(std::sin(a) * static_cast<double>(d)), dy = Round(std::cos(a) * static_cast<double>(d));
          Commit(w, 2, P(1).x - dx, P(1).y - dy, P(2).x - dx, P(2).y - dy, 0, 0, 0, 0);
          ClearSel(w);
          Commit(w, 2, P(1).x + dx, P(1).y + dy, P(2).x + dx, P(2).y + dy, 0, 0, 0, 0);
          ClearSel(w);
        } else {
          Commit(w, 2, P(1).x, P(1).y, P(2).x, P(2).y, 0, 0, 0, 0);
        }
      } else if (t == 82) {
        Commit(w, 82, P(1).x, P(1).y, P(2).x, P(2).y, Input.ArrowKind, ArrowP2(), Input.ArrowLength, Input.ArrowAngle);
      } else if ((t == 3 || t == 20) && dbl) {
        Commit(w, t, P(1).x - d, P(1).y - d, P(2).x + d, P(2).y + d, 0, 0, 0, 0);
        ClearSel(w);
        Commit(w, t, P(1).x + d, P(1).y + d, P(2).x - d, P(2).y - d, 0, 0, 0, 0);
        ClearSel(w);
      } else if (t == 33) {
        Commit(w, 33, P(1).x, P(1).y, P(2).x, P(2).y, 0, 0, 1100, 200);
      } else {
        Commit(w, t, P(1).x, P(1).y, P(2).x, P(2).y, 0, 0, c, 0);
        if (t != 3 && t != 20) block::SetCanvasBrushStyle(7);
      }
      finish();
      return true;
    }
    case 4: case 36: case 104: case 106: case 154: {
      if (Degenerate()) return false;
      if (t == 4 && dbl && !scaled) return false;
      ToggleBandEverywhere();
      // The width alone sets both corner radii: a box 500 wide gets 100 in x and y, whatever its
      // height.
      const int64_t r = std::llabs(P(2).x - P(1).x) / 5;
      if (t == 4 && dbl) {
        Commit(w, 4, P(1).x - d, P(1).y - d, P(2).x + d, P(2).y + d, r, r, 0, 0);
        ClearSel(w);
        Commit(w, 4, P(1).x + d, P(1).y + d, P(2).x - d, P(2).y - d, r, r, 0, 0);
        ClearSel(w);
      } else if (t == 36) {
        Commit(w, 36, P(1).x, P(1).y, P(2).x, P(2).y, r, r, 1100, 200);
      } else {
        Commit(w, t, P(1).x, P(1).y, P(2).x, P(2).y, r, r, 0, 0);
      }
      if (t == 104 || t == 106 || t == 154) block::SetCanvasBrushStyle(7);
      finish();
      return true;
    }
    case 5: {
      // The point's size is worked out for the sheet's scale, so a scale with a zero part refuses
      // the click.
      if (Num(w) == 0 || Den(w) == 0) return false;
      // The cross comes off the windows it follows the pointer in: those of
      // the drawing the tool was taken in, until a click in another one.
      ToggleBandEverywhere();
      SourceSurface() = w;
      // Shape and radius are the point palette's.
      const int shape = text::PointShape;
      const int64_t s = text::PointSizeOf(text::PointRadius, w);
      if (Commit(w, 5, P(2).x, P(2).y, 0, 0, 0, 0, shape, s)) {
        const int e = Current(w);
        freeedit::Draw(w, e, 10, 1);
        freeedit::Draw(w, e, 1, 1);
        if (shape >= 6 && shape <= 10) El(w, e).WidthIndex = 1;
        freeedit::Draw(w, e, 10, 1);
      }
      // The step is left at 1, so the cross comes back and, unless the select tool takes over, the
      // next click sets another point.
      ToggleBandEverywhere();
      block::SetCanvasBrushStyle(7);
      if (ReturnToSelect()) BackToSelectTool();
      return true;
    }
    case 107: case 108:
      Free.InputStep = 2;
      ToggleBandEverywhere();
      return true;
    case 54:
      if (Degenerate()) return false;
      ToggleBandEverywhere();
      Commit(w, 54, P(1).x, P(1).y, P(2).x, P(2).y, 0, P(3).y, c, 0);
      finish();
      return true;
    case 45:
      if (Degenerate()) return false;
      ToggleBandEverywhere();
      // The band's value in P(4).x shares a word with the Ctrl flag: 3 becomes 13 with Ctrl held.
      Commit(w, 45, P(1).x, P(1).y, P(2).x, P(2).y, P(3).x, P(3).y, P(4).x + 10 * c, 0);
      finish();
      return true;
    case 42:
      Free.InputStep = 2;
      return true;
    case 43:
      if (Degenerate()) return false;
      ToggleBandEverywhere();
      Commit(w, 43, P(1).x, P(2).y, P(3).x, P(3).y, P(2).x, P(2).y, c, 0);
      finish();
      return true;
    case 44: {
      if (Degenerate()) return false;
      // The quarter keeps its sign, so the point at P(1).x + s lies within the box for a drag to
      // the left as well: a width of -400 gives -100.
      const int64_t s = (P(2).x - P(1).x) / 4;
      ToggleBandEverywhere();
      Commit(w, 44, P(1).x, P(2).y, P(1).x + s, P(1).y, P(2).x, P(1).y, c, 0);
      finish();
      return true;
    }
    case 46: {
      if (Degenerate()) return false;
      ClearSel(w);
      const int64_t r = RadiusP1P2();
      // The half width is the half height times √3/2, the proportion of a regular hexagon standing
      // on a corner. For r = 100 it is 87, and the third point lies at (87,-50) from the centre.
      const int64_t s = Round(std::sqrt(3.0) * static_cast<double>(r) * 0.5);
      ToggleBandEverywhere();
      Commit(w, 46, P(1).x - s, P(1).y - r, P(1).x + s, P(1).y + r, P(1).x + s, P(1).y - r / 2, c, 0);
      finish();
      return true;
    }
    case 47: {
      if (Degenerate()) return false;
      // P(1) is the centre here, so the opposite corner is mirrored through it: (100,100) and
      // (130,120) give the box (70,80) to (130,120).
      const int64_t dx = P(2).x - P(1).x, dy = P(2).y - P(1).y;
      ToggleBandEverywhere();
      Commit(w, 47, P(1).x - dx, P(1).y - dy, P(2).x, P(2).y, 0, 0, c, 0);
      finish();
      return true;
    }
    case 49: {
      if (Degenerate()) return false;
      const int64_t s = (P(2).x - P(1).x) / 4;
      ToggleBandEverywhere();
      Commit(w, 49, P(1).x, P(1).y, P(2).x, P(2).y, P(1).x + s, P(1).y, c, 0);
      finish();
      return true;
    }
    case 10: case 34: case 98: case 110: case 111: case 155: {
      if (t == 10 && dbl && !scaled) return false;
      CircleBoxFromCentre(true);
      // P(1) and P(2) are already the corners of the box, so half its width is the radius again.
      const int64_t r = (P(2).x - P(1).x) / 2;
      ToggleBandEverywhere();
      if (t == 98) {
        CommitAux(w, 98, P(3).x, P(3).y, 0, 0, r);
        ClearSel(w);
      } else if (t == 10 && dbl) {
        // The box always runs from its smaller to its larger corner, so the first circle is the
        // outer one and the second the inner: r = 50 and d = 6 give 56 and 44.
        Commit(w, 10, P(1).x - d, P(1).y - d, P(2).x + d, P(2).y + d, 0, 0, 0, 0);
        ClearSel(w);
        Commit(w, 10, P(1).x + d, P(1).y + d, P(2).x - d, P(2).y - d, 0, 0, 0, 0);
        ClearSel(w);
      } else if (t == 34) {
        Commit(w, 34, P(1).x, P(1).y, P(2).x, P(2).y, 0, 0, 1100, 200);
      } else {
        // A further concentric circle comes without a first click, which
        // would take the circle before out of the selection: it goes out
        // here, so that the new circle is picked alone (as the screen
        // shows the circle before: no longer picked).
        if (Input.ConcentricFlag) ClearSel(w);
        Commit(w, t, P(1).x, P(1).y, P(2).x, P(2).y, 0, 0, 0, 0);
      }
      if (Input.ConcentricFlag) {
        // The box has overwritten the centre, so it is restored from P(3). With the step back at
        // 1, the next click gives only a new radius around it.
        P(1) = P(3);
        Free.Feedback[2] = Narrow(P(1).x);
        Free.Feedback[3] = Narrow(P(1).y);
        ToggleBandIn(w);
        Free.InputStep = 1;
      } else {
        finish();
      }
      if (t == 110 || t == 111 || t == 155) block::SetCanvasBrushStyle(7);
      return true;
    }
    case 15: case 19: case 22: case 32: case 119: case 124: case 125: case 151: case 160:
    case 23: case 25: case 26: case 166: case 168: {
      const bool ellipse = t == 23 || t == 25 || t == 26 || t == 166 || t == 168;
      if (ellipse) {
        if (Degenerate()) return false;
        // Mirrors the rim corner through the centre: (100,100) with (150,130) gives (50,70) as the
        // other corner.
        P(1) = {2 * P(1).x - P(2).x, 2 * P(1).y - P(2).y};
      } else {
        CircleBoxFromCentre(false);
      }
      ToggleBandEverywhere();
      Free.InputStep = 2;
      // The outline is now fixed and the next two clicks choose the ends of the arc, so the band
      // starts again from the last point.
      P(3) = P(2);
      Free.Feedback = {Narrow(P(3).x), Narrow(P(3).y), Narrow(P(3).x), Narrow(P(3).y)};
      ToggleBandEverywhere();
      return true;
    }
    case 11: case 16:
      ToggleBandEverywhere();
      Free.InputStep = 2;
      return true;
    case 17: case 18: {
      if (dbl && !scaled) return false;
      CircleBoxFromCentre(false);
      ToggleBandEverywhere();
      if (dbl) {
        Commit(w, 15, P(1).x - d, P(1).y - d, P(2).x + d, P(2).y + d, P(3).x, P(3).y, P(4).x, P(4).y);
        ClearSel(w);
        Commit(w, 15, P(1).x + d, P(1).y + d, P(2).x - d, P(2).y - d, P(3).x, P(3).y, P(4).x, P(4).y);
        ClearSel(w);
        // The double arcs are the last two elements; both are drawn once more after the selection
        // has been cleared.
        freeedit::Draw(w, Count(w) - 2, 1, 1);
        freeedit::Draw(w, Count(w) - 1, 1, 1);
      } else {
        Commit(w, 15, P(1).x, P(1).y, P(2).x, P(2).y, P(3).x, P(3).y, P(4).x, P(4).y);
      }
      finish();
      return true;
    }
    case 21: case 35: case 121: case 123: case 152: {
      if (Degenerate()) return false;
      if (t == 21 && dbl && !scaled) return false;
      P(1) = {2 * P(1).x - P(2).x, 2 * P(1).y - P(2).y};
      ToggleBandEverywhere();
      if (t == 21 && dbl) {
        Commit(w, 21, P(1).x - d, P(1).y - d, P(2).x + d, P(2).y + d, 0, 0, 0, 0);
        ClearSel(w);
        Commit(w, 21, P(1).x + d, P(1).y + d, P(2).x - d, P(2).y - d, 0, 0, 0, 0);
        ClearSel(w);
      } else {
        // Tools 121, 123 and 152 differ from 120, 122 and 156 only in being drawn from the centre,
        // so they are stored as those kinds. Tools 21 and 35 keep their own code.
        const int kind = t == 121 ? 120 : t == 123 ? 122 : t == 152 ? 156 : t;
        Commit(w, kind, P(1).x, P(1).y, P(2).x, P(2).y, 0, 0, 0, 0);
      }
      finish();
      return true;
    }
    case 50: {
      const int s = text::Font.FixedSize;
      // With a chosen size the cell comes from the click alone; the first
      // point is the dragged box's only without one.
      if (s <= 0 && Degenerate()) return false;
      if (s > 1 && s < 1100) {
        // Sizes from 2 to 1099 give a square cell: 18 * 4000 / 72 = 1000 units a side.
        const int64_t side = (static_cast<int64_t>(s) * 400 * 10) / 72;
        P(1) = {P(2).x - side, P(2).y - side};
      } else if (s >= 1100) {
        // From 1100 on, the thousands divide the width and the hundreds the height: 2300 gives a =
        // 2 and b = 3, so half the pitch wide and a third high. A code such as 2000 has b = 0 and
        // is refused before the division.
        const int a = s / 1000, b = (s - 1000 * a) / 100;
        if (a == 0 || b == 0) return false;  // no cell height or width for this size code
        P(1) = {P(2).x - kBlockPitch / a, P(2).y - kBlockPitch / b};
      } else if (s == 1) {
        P(1) = {P(2).x - kBlockPitch / 5 + 20, P(2).y - kBlockPitch / 3 - 50};
      }
      if (freeedit::Hooks.ShowInPlaceTextEditor) freeedit::Hooks.ShowInPlaceTextEditor(w);
      Free.InputStep = 0;
      return true;
    }
    case 88:
      Free.InputStep = 2;
      if (InHooks.PlaceDivisionCountEdit)
        InHooks.PlaceDivisionCountEdit(w, static_cast<int>(freeedit::WinX(w, P(2).x)),
                                       static_cast<int>(freeedit::WinY(w, P(2).y)));
      return true;
    case 89: {
      if (P(2).x == P(1).x) return false;
      ToggleBandEverywhere();
      const int64_t a = AngleP1P2();
      if (a == 0) return false;
      // An angle of 50 gives n = 7 and eight lines at 0, 50 and so on to 350 degrees. They share
      // one undo group, which RaiseGroup closes after the loop. The test above keeps 0 out of this
      // division.
      const int64_t n = 360 / a;
      for (int64_t o = 0; n >= 0 && o <= n; ++o) CommitAuxSeries(w, 93, P(1).x, P(1).y, 0, 0, o * a);
      RaiseGroup();
      Free.InputStep = 0;
      ClearSel(w);
      if (ReturnToSelect()) BackToSelectTool();
      return true;
    }
    case 93:
      if (P(2).x == P(1).x) return false;
      ToggleBandEverywhere();
      CommitAux(w, 93, P(1).x, P(1).y, 0, 0, AngleP1P2());
      Free.InputStep = 0;
      ClearSel(w);
      if (ReturnToSelect()) BackToSelectTool();
      return true;
    case 94: case 95: case 96: {
      // Tool 96 takes the horizontal distance as the spacing of both directions. The sign does not
      // matter, since AuxLineRuns goes both ways from the base.
      const int64_t p = t == 94 ? P(2).y - P(1).y : P(2).x - P(1).x;
      if (p == 0) return false;  // a spacing of 0 would stack identical lines
      // Reopens the group of the first click, so that its lines and the ones below are undone
      // together.
      ResumeSeries();
      if (t == 94 || t == 96) AuxLineRuns(w, 90, P(1).y, p, 20, true);
      if (t == 95 || t == 96) AuxLineRuns(w, 91, P(1).x, p, 20, true);
      RaiseGroup();
      Free.InputStep = 0;
      ClearSel(w);
      if (ReturnToSelect()) BackToSelectTool();
      return true;
    }
    case 97: {
      if (P(2).x == P(1).x) return false;
      const int64_t a = AngleP1P2();
      if (a % 180 == 0) return false;  // a line along the x axis never meets the horizontal of the third click
      ToggleBandEverywhere();
      CommitAuxSeries(w, 93, P(1).x, P(1).y, 0, 0, a);
      PauseSeries();
      // The angle is kept for the third click, which draws the parallels with it.
      Input.ConstructionScratch[1] = a;
      Free.InputStep = 2;
      ClearSel(w);
      return true;
    }
    default:
      return true;
  }
}

// --- Third and fourth clicks ---------------------------------------------

void ProjectOntoOutline(Point64& q, double& theta) {
  // Moves q onto the ellipse that fills the box of P(1) and P(2), with a as half width and k * a
  // as half height. For the box (0,0) to (200,200), (400,100) has the angle 0 and becomes
  // (200,100).
  const double cx = static_cast<double>((P(1).x + P(2).x) / 2), cy = static_cast<double>((P(1).y + P(2).y) / 2);
  const double a = static_cast<double>(std::llabs(P(2).x - P(1).x) / 2);
  const double k = P(2).x != P(1).x ? std::fabs(static_cast<double>(P(2).y - P(1).y) / static_cast<double>(P(2).x - P(1).x)) : 1.0;
  const int64_t icx = (P(1).x + P(2).x) / 2, icy = (P(1).y + P(2).y) / 2;
  // Straight above or below the centre the angle is set directly. A point on the centre itself
  // leaves theta as the caller passed it.
  if (q.x == icx) {
    if (q.y > icy) theta = M_PI / 2;
    else if (q.y < icy) theta = -M_PI / 2;
  } else {
    theta = std::atan2(static_cast<double>(q.y) - cy, static_cast<double>(q.x) - cx);
  }
  q = {icx + Round(std::cos(theta) * a), icy + Round(std::sin(theta) * k * a)};
}

bool ThirdClick(int w, int x, int y) {
  P(3) = SnappedWorld(w, x, y);
  const int t = FreeToolCode;
  if (t == 97) {
    const int64_t a = Input.ConstructionScratch[1];
    const double q = 1.0 / std::tan(static_cast<double>(a) * M_PI / 180.0);
    // Finds where the line of the second click crosses the horizontal through P(3). With 45
    // degrees, P(1) = (0,100) and P(3) = (130,0), x0 is 100 and the spacing s is 30, so the
    // parallels cross it at 70, 40 and so on, and at 130, 160 and so on. The tangent cannot be 0,
    // because SecondClick refuses multiples of 180 degrees.
    const int64_t x0 = P(1).x + Round(q * static_cast<double>(P(1).y - P(3).y));
    const int64_t s = P(3).x - x0;
    ResumeSeries();
    if (s != 0) {
      for (int i = 1; i <= 20; ++i) {
        const int64_t lx = x0 - i * s;
        if (lx > kSeriesLimit) break;
        CommitAuxSeries(w, 93, lx, P(3).y, 0, 0, a);
      }
      for (int i = 1; i <= 20; ++i) {
        const int64_t lx = x0 + i * s;
        if (lx > kSeriesLimit) break;
        CommitAuxSeries(w, 93, lx, P(3).y, 0, 0, a);
      }
    }
    // Runs even when s is 0 and no parallel was added, because ResumeSeries may have reopened the
    // group.
    RaiseGroup();
    Free.InputStep = 0;
    ClearSel(w);
    if (ReturnToSelect()) BackToSelectTool();
    return true;
  }
  if (t == 108) {
    Free.InputStep = 3;
    ToggleBandEverywhere();
    return true;
  }
  if ((t == 11 || t == 16 || t == 42) && BandMissing(t)) return false;
  if (t == 11 || t == 16 || t == 42) EvaluateBand(w);
  if (t == 11 || t == 16) {
    // A third point on one of the first two gives no circle.
    if ((P(3).x == P(1).x && P(3).y == P(1).y) || (P(3).x == P(2).x && P(3).y == P(2).y)) return false;
    if (!freefeedback::Fb.ThreePointCircleValid) return false;  // collinear points span no circle
    ToggleBandEverywhere();
    ClearSel(w);
    const auto& s = freefeedback::Fb.ConstructionResult;
    // The band leaves the circle's box in entries 1 to 4 and the arc's two points in 5 to 8. The
    // results are stored as the ordinary kinds 10 and 15, like circles and arcs drawn in other
    // ways.
    if (t == 11) Commit(w, 10, s[1], s[2], s[3], s[4], 0, 0, 0, 0);
    else Commit(w, 15, s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    FinishFigure();
    return true;
  }
  if (t == 42) {
    ToggleBandEverywhere();
    ClearSel(w);
    const int o = freefeedback::Fb.CylinderEndSide;
    // For sides 0 and 1 the end follows the pointer in x and sits at half height; for 2 and 3 it
    // follows in y and sits at half width.
    if (o == 0 || o == 1) Commit(w, 42, P(1).x, P(1).y, P(2).x, P(2).y, P(3).x, (P(1).y + P(2).y) / 2, o, 0);
    else if (o == 2 || o == 3) Commit(w, 42, P(1).x, P(1).y, P(2).x, P(2).y, (P(1).x + P(2).x) / 2, P(3).y, o, 0);
    FinishFigure();
    return true;
  }
  if (IsArcFamilyTool(t)) {
    Free.Feedback = {Narrow(P(3).x), Narrow(P(3).y), Narrow(P(3).x), Narrow(P(3).y)};
    ToggleBandEverywhere();
    Free.InputStep = 3;
    return true;
  }
  return true;
}

bool FourthClick(int w, int x, int y) {
  P(4) = SnappedWorld(w, x, y);
  int t = FreeToolCode;
  if (t == 108) {
    ToggleBandEverywhere();
    ClearSel(w);
    Commit(w, 108, P(1).x, P(1).y, P(2).x, P(2).y, P(3).x, P(3).y, P(4).x, P(4).y);
    FinishFigure();
    RaiseGroup();
    return true;
  }
  if (!IsArcFamilyTool(t)) return true;
  // Equal end points are refused while the band is still up, so the fourth click can be repeated.
  if (P(4).x == P(3).x && P(4).y == P(3).y) return false;
  if (sheets::Ctl.CtrlHeld) {
    // With Ctrl the tool changes to its counterpart before the commit, since t is also the kind
    // stored. FreeToolCode follows, so the change outlasts this figure.
    if (t == 19) t = 151;
    else if (t == 22) t = 160;
    else if (t == 23) t = 168;
    else if (t == 26) t = 166;
    FreeToolCode = t;
  }
  ToggleBandEverywhere();
  ClearSel(w);
  double theta = 0;
  // Clicks need not hit the outline; both ends are moved onto it before anything is stored.
  ProjectOntoOutline(P(3), theta);
  ProjectOntoOutline(P(4), theta);
  int64_t d = 0;
  const bool scaled = HalfSpacing(w, d);
  // Where the scale gives no spacing, a single arc is stored, whereas SecondClick refuses the
  // click in that case.
  if (Input.DoubleLineMode == 1 && t >= 15 && t <= 32 && scaled) {
    Commit(w, t, P(1).x - d, P(1).y - d, P(2).x + d, P(2).y + d, P(3).x, P(3).y, P(4).x, P(4).y);
    ClearSel(w);
    Commit(w, t, P(1).x + d, P(1).y + d, P(2).x - d, P(2).y - d, P(3).x, P(3).y, P(4).x, P(4).y);
    ClearSel(w);
    freeedit::Draw(w, Count(w) - 2, 1, 1);
    freeedit::Draw(w, Count(w) - 1, 1, 1);
  } else {
    Commit(w, t, P(1).x, P(1).y, P(2).x, P(2).y, P(3).x, P(3).y, P(4).x, P(4).y);
  }
  FinishFigure();
  return true;
}

}  // namespace

// Repeats a line on both sides of base without drawing base itself. From 1000 with step 300 and a
// lower bound it gives 700, 400 and 100, then 1300 up to 7000 for a count of 20. The undo group is
// left open, so the caller has to raise it afterwards.
void AuxLineRuns(int w, int kind, int64_t base, int64_t step, int count, bool lowerBound) {
  if (step == 0) return;
  for (int dir : {-1, 1})
    for (int i = 1; i <= count; ++i) {
      const int64_t v = base + dir * i * step;
      // The break ends only the current direction; the other side still gets its lines.
      if ((lowerBound && v < 0) || v > kSeriesLimit) break;
      if (kind == 90) HLine(w, v);
      else if (kind == 91) VLine(w, v);
    }
}

// The handlers move InputStep on themselves. A click they refuse without changing it therefore
// goes to the same handler again next time.
bool RunToolClick(int w, int x, int y) {
  switch (Free.InputStep) {
    case 0: {
      const bool tail = FirstClick(w, x, y);
      // The band of the figure begun, both points at the click: every
      // later move and the finish erase it before they draw.
      if (Free.InputStep == 1) ToggleBandEverywhere();
      return tail;
    }
    case 1: return SecondClick(w, x, y);
    case 2: return ThirdClick(w, x, y);
    case 3: return FourthClick(w, x, y);
    default: return true;
  }
}

}  // namespace freeinput
