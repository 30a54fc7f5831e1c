// The spatial index of a sheet against a full scan of its rows, while the
// sheet is edited, undone and redone at random: after every step the index
// finds exactly the rows a scan finds, every row it leaves out of the view
// is one the frame culls, and the repaint draws what it draws from an
// index built afresh.
#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "block/target_canvases.h"
#include "model/free_edit_state.h"
#include "free/render/element_render.h"
#include "free/select/hit_test.h"
#include "free/select/select_hooks.h"
#include "free/select/window_select.h"
#include "block/sheet_pens.h"
#include "model/element_index.h"
#include "model/element_rows.h"
#include "model/free_mode_state.h"
#include "model/selection_state.h"
#include "model/sheet_reset.h"
#include "model/undo_store.h"
#include "model/vertex_chain.h"
#include "platform/recording_canvas.h"
#include "undo/undo_fixture.h"
#include "free/edit/selection_clear.h"
#include "free/edit/undo_replay.h"
#include "undo/undo_services.h"
#include "undo/undo_snapshot.h"

namespace {

using namespace undo;

bool Meets(const freedata::Reach& r, const freedata::SheetBox& b) {
  if (r.kind == freedata::Reach::Anywhere) return true;
  if (r.kind == freedata::Reach::None) return false;
  return r.box.maxX >= b.minX && r.box.minX <= b.maxX && r.box.maxY >= b.minY && r.box.minY <= b.maxY;
}

class ElementIndexTest : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    freedata::ResetElementIndex();
    Services = {};
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 10;
    v.OriginX = 20000;
    v.OriginY = 15000;
    v.ClientWidth = 300;
    v.ClientHeight = 200;
    block::TargetCanvases.Sheet[1] = &canvas;
  }
  void TearDown() override {
    Services = {};
    block::TargetCanvases = {};
    freedata::ResetElementIndex();
  }

  // The window of surface 1 in sheet units, as the repaint asks for it.
  static freedata::SheetBox ViewBox() {
    const sheets::SheetView& v = sheets::View(1);
    const int64_t z = v.ZoomDivisor;
    return {v.OriginX - 3 * z, v.OriginY - 3 * z, v.OriginX + (v.ClientWidth + 3) * z,
            v.OriginY + (v.ClientHeight + 3) * z};
  }
  static std::vector<int> Scan(const freedata::SheetBox& b, freedata::ReachRule reach = freedata::ElementReach) {
    std::vector<int> out;
    for (int i = 1; i < Count(1); ++i)
      if (Meets(reach(1, i, Count(1)), b)) out.push_back(i);
    return out;
  }
  static std::vector<int> Found(const freedata::SheetBox& b, freedata::ReachRule reach = freedata::ElementReach) {
    std::vector<int> got;
    if (reach == freedata::ElementReach)
      freedata::ElementsMeeting(1, b, got);
    else
      freedata::ElementsMeeting(1, b, got, reach);
    std::vector<int> out;
    for (int i : got)
      if (Meets(reach(1, i, Count(1)), b)) out.push_back(i);
    return out;
  }
  // The calls of one repaint onto a canvas of its own (a canvas logs its
  // state as it changes from what it had).
  std::vector<std::string> Repaint() {
    gdi::RecordingCanvas fresh(300, 200);
    block::TargetCanvases.Sheet[1] = &fresh;
    freerender::DrawFreeElements(1);
    block::TargetCanvases.Sheet[1] = &canvas;
    std::vector<std::string> out;
    for (const gdi::RecordedCall& c : fresh.Log().calls) out.push_back(c.Line());
    return out;
  }

  void Check(const std::string& step) {
    SCOPED_TRACE(step);
    std::vector<freedata::SheetBox> boxes = {ViewBox(), {-1000000, -1000000, 1000000, 1000000}};
    for (int k = 0; k < 3; ++k) {
      const int64_t x = Coord(), y = Coord();
      boxes.push_back({x, y, x + Size(), y + Size()});
    }
    for (const freedata::SheetBox& b : boxes) {
      ASSERT_EQ(Found(b), Scan(b)) << "box " << b.minX << "," << b.minY;
      ASSERT_EQ(Found(b, freeselect::ClickReach), Scan(b, freeselect::ClickReach)) << "click box " << b.minX;
    }
    // Near a view of 2,048 units a cell the tolerance counts; far, the rows
    // of many cells meet.
    for (const int zoom : {10, 100, 3}) {
      const int kept = sheets::View(1).ZoomDivisor;
      sheets::View(1).ZoomDivisor = zoom;
      CheckClicks();
      sheets::View(1).ZoomDivisor = kept;
      if (HasFatalFailure()) return;
    }
    const std::vector<std::string> kept = Repaint();
    freedata::ResetElementIndex();
    ASSERT_EQ(kept, Repaint());
    // What the index leaves out of the view, the frame does not draw.
    const freedata::SheetBox view = ViewBox();
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < Count(1); ++i) {
      if (st.Get(1, i).Deleted() || Meets(freedata::ElementReach(1, i, Count(1)), view)) continue;
      canvas.Clear();
      freerender::DrawFreeElement(1, i, 1, 1);
      ASSERT_TRUE(canvas.Log().calls.empty()) << "row " << i << " kind " << int{st.Get(1, i).Kind} << " was drawn";
    }
  }

  // What a click picks: its mode, the element and the picture and text
  // state it leaves.
  static std::string Picked(int mode) {
    const freeselect::SelectionResult& r = freeselect::Selection;
    return std::to_string(mode) + " row " + std::to_string(freedata::FreeDataStore.CurrentElement[1]) + " image " +
           std::to_string(r.ImageHit) + " text " + std::to_string(r.TextPicked);
  }
  // Clicks on points of elements, a little beside them and at random, with
  // the index and with the walk over every row.
  void CheckClicks() {
    const sheets::SheetView& v = sheets::View(1);
    const int64_t z = v.ZoomDivisor;
    std::vector<std::pair<int64_t, int64_t>> at;
    // Mostly rows in view: those are the ones a click can meet.
    const std::vector<int> inView = Scan(ViewBox());
    for (int k = 0; k < 6; ++k) {
      const int row = inView.empty() || k == 5
                          ? Pick()
                          : inView[std::uniform_int_distribution<std::size_t>(0, inView.size() - 1)(rng)];
      const freedata::FreeDataElement& e = freedata::FreeDataStore.Get(1, row);
      const int64_t off = std::uniform_int_distribution<int>(0, 2)(rng) * 7;
      at.push_back({(e.X1 - v.OriginX) / z + off, (e.Y1 - v.OriginY) / z - off});
      at.push_back({(e.X2 - v.OriginX) / z - off, (e.Y2 - v.OriginY) / z});
      // The right end of a box's middle: on circles, arcs and box edges.
      at.push_back({(e.X2 - v.OriginX) / z + off, ((e.Y1 + e.Y2) / 2 - v.OriginY) / z});
      at.push_back({(e.Param1 - v.OriginX) / z, (e.Param2 - v.OriginY) / z + off});
    }
    for (int k = 0; k < 4; ++k)
      at.push_back({std::uniform_int_distribution<int>(0, 300)(rng), std::uniform_int_distribution<int>(0, 200)(rng)});
    for (const auto& [x, y] : at) {
      const int cx = static_cast<int>(x), cy = static_cast<int>(y);
      freedata::FreeDataStore.CurrentElement[1] = 0;
      freeselect::Selection = {};
      const std::string walk = Picked(freeselect::HitTestEveryElement(1, cx, cy, 1, Count(1) - 1));
      freedata::FreeDataStore.CurrentElement[1] = 0;
      freeselect::Selection = {};
      ASSERT_EQ(Picked(freeselect::HitTestElements(1, cx, cy, 1, Count(1) - 1)), walk)
          << "click " << x << "," << y << " zoom " << z;
    }
  }

  int64_t Coord() { return std::uniform_int_distribution<int64_t>(-4000, 40000)(rng); }
  int64_t Size() { return std::uniform_int_distribution<int64_t>(0, 8000)(rng); }
  int Pick() { return std::uniform_int_distribution<int>(1, Count(1) - 1)(rng); }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // A new element of a kind from the mix, recorded as added.
  void Append() {
    const uint8_t kind = mix[static_cast<std::size_t>(Uniform(0, static_cast<int>(mix.size()) - 1))];
    const int64_t x = Coord(), y = Coord();
    if (freedata::IsVertexChainKind(kind)) {
      const int n = Uniform(2, wild ? 7 : 5);
      // Turned polylines, and curves closed (1) or ending in an arrow (2)
      // marked on their third vertex.
      const int turn = wild ? Uniform(0, 1) * 30 : 0, closing = wild ? Uniform(0, 2) : 0;
      ASSERT_TRUE(ReserveUndo(n));
      for (int v = 1; v <= n; ++v) {
        const int e = Add(1, kind, static_cast<int>(x + 700 * v), static_cast<int>(y + 300 * (v % 2)), 0, 0);
        El(1, e).Param1 = v;
        El(1, e).Param2 = n;
        if (wild) {
          // Each row's own pens, which the toolbar reads row by row.
          El(1, e).Color = Uniform(0, 5) ? 0 : 1;
          El(1, e).WidthIndex = static_cast<int8_t>(Uniform(0, 5) ? 4 : 2);
          El(1, e).Param3 = v == 3 ? closing : (turn ? 1 : 0);
          El(1, e).Param5 = turn;
          El(1, e).X2 = static_cast<int32_t>(Coord());
          El(1, e).Y2 = static_cast<int32_t>(Coord());
        }
        ASSERT_TRUE(PushElement(OpElementAdded, 1, e));
      }
    } else {
      ASSERT_TRUE(ReserveUndo(1));
      const int e = Add(1, kind, static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + Size()),
                        static_cast<int>(y + Size()));
      El(1, e).Param1 = static_cast<int32_t>(Coord());
      El(1, e).Param2 = static_cast<int32_t>(Coord());
      El(1, e).Param4 = static_cast<int32_t>(Size());
      // Turned boxes and texts.
      El(1, e).Param5 = std::uniform_int_distribution<int>(0, 1)(rng) * 30;
      if (kind == 51) El(1, e).LineStyle = std::uniform_int_distribution<int>(0, 1)(rng) * 45;
      if (wild) {
        // Forms and sides (word 6), radii and the region's point (words 6, 7),
        // and the pens the toolbar shows.
        El(1, e).Param3 = static_cast<int32_t>(Uniform(0, 1) ? Uniform(0, 3) : Coord());
        El(1, e).Param4 = static_cast<int32_t>(Uniform(0, 1) ? Size() : Coord());
        if (kind != 51) El(1, e).LineStyle = Uniform(0, 3) / 3;
        El(1, e).Color = std::array<int32_t, 4>{0, 0, 1, 0xFFFFFF}[static_cast<std::size_t>(Uniform(0, 3))];
        El(1, e).WidthIndex = static_cast<int8_t>(Uniform(0, 3) / 3 + 1);
      }
      ASSERT_TRUE(PushElement(OpElementAdded, 1, e));
    }
    EndUndoGroup();
    EnableUndoUi();
  }
  // A state written alone, as selecting does, or through the row, by turns.
  static void WriteState(int r, int state) {
    if (r % 2) freedata::FreeDataStore.SetState(1, r, static_cast<int8_t>(state));
    else El(1, r).State = static_cast<int8_t>(state);
  }
  // A change of some elements recorded as the editing commands record it.
  void Change(const std::vector<int>& rows, const std::function<void(freedata::FreeDataElement&)>& f) {
    ASSERT_TRUE(ReserveUndo(static_cast<int>(2 * rows.size())));
    const bool many = static_cast<int>(rows.size()) >= H().SnapshotThreshold;
    if (many) {
      for (int e = 1; e < Count(1); ++e) El(1, e).State = 0;
      for (int e : rows) El(1, e).State = 1;
      ASSERT_TRUE(PushUndo(1, OpSnapBefore));
    }
    for (int e : rows) {
      if (!many) {
        ASSERT_TRUE(PushElement(OpElementBefore, 1, e));
      }
      f(El(1, e));
      if (!many) {
        ASSERT_TRUE(PushElement(OpElementAfter, 1, e));
      }
    }
    if (many) {
      ASSERT_TRUE(PushUndo(1, OpSnapAfter));
    }
    EndUndoGroup();
    EnableUndoUi();
  }
  std::vector<int> Some(int n) {
    std::vector<int> rows;
    for (int k = 0; k < n; ++k) rows.push_back(Pick());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
  }

  // One random edit, undo, redo, scroll or write behind the index's back;
  // `op` tells which.
  void RandomStep(int step, int& op) {
    op = std::uniform_int_distribution<int>(0, 12)(rng);
    const int64_t dx = Coord() / 4, dy = Coord() / 4;
    switch (op) {
      case 0:  // append
        Append();
        break;
      case 1:  // move a few, or many through a snapshot pair
        Change(Some(std::uniform_int_distribution<int>(1, 14)(rng)), [&](freedata::FreeDataElement& e) {
          e.X1 += static_cast<int32_t>(dx), e.X2 += static_cast<int32_t>(dx);
          e.Y1 += static_cast<int32_t>(dy), e.Y2 += static_cast<int32_t>(dy);
        });
        break;
      case 2:  // delete
        Change(Some(2), [](freedata::FreeDataElement& e) { e.State = -1; });
        break;
      case 3:  // reshape: one end, or a vertex of a chain
        Change({Pick()}, [&](freedata::FreeDataElement& e) {
          e.X2 = static_cast<int32_t>(Coord());
          e.Y1 = static_cast<int32_t>(Coord());
        });
        break;
      case 4: {  // copy: appended copies of some rows
        const std::vector<int> rows = Some(3);
        ASSERT_TRUE(ReserveUndo(static_cast<int>(rows.size())));
        for (int r : rows) {
          const int e = Count(1);
          El(1, e) = El(1, r);
          El(1, e).X1 += 600;
          ++freedata::FreeDataStore.ElementCount[1];
          ASSERT_TRUE(PushElement(OpElementAdded, 1, e));
        }
        EndUndoGroup();
        EnableUndoUi();
        break;
      }
      case 5:  // group, or select: drawn wherever they are
        Change(Some(3), [&](freedata::FreeDataElement& e) { e.GroupNo = static_cast<int32_t>(step % 7); });
        for (int r : Some(2)) WriteState(r, freedata::FreeDataStore.Get(1, r).State == 1 ? 0 : 1);
        // Group members selected, and locked rows.
        if (wild)
          for (int r : Some(2)) WriteState(r, std::array<int, 3>{0, 2, 10}[static_cast<std::size_t>(Uniform(0, 2))]);
        break;
      case 6:  // a new kind (a chain vertex turned into a line breaks its chain)
        Change({Pick()}, [&](freedata::FreeDataElement& e) { e.Kind = static_cast<uint8_t>(step % 2 ? 1 : 5); });
        break;
      case 7:
      case 8:
        UndoStep();
        break;
      case 9:
        RedoStep();
        break;
      case 10: {  // a reference taken before a repaint and written after it
        freedata::FreeDataElement& e = El(1, Pick());
        Repaint();
        e.X1 = static_cast<int32_t>(Coord());
        e.Y2 = static_cast<int32_t>(Coord());
        break;
      }
      case 12: {  // rows filled, repaints, then counted, as a reader fills a sheet
        const int first = Count(1), n = std::uniform_int_distribution<int>(1, 3)(rng);
        const int64_t x = 20000 + Size() / 4, y = 15000 + Size() / 4;
        for (int v = 1; v <= n; ++v) {
          freedata::FreeDataElement& e = El(1, first + v - 1);
          e = freedata::BlankElement();
          e.Kind = n == 1 ? 1 : 7;
          e.X1 = static_cast<int32_t>(x + 300 * v);
          e.Y1 = static_cast<int32_t>(y);
          e.X2 = e.X1 + 200;
          e.Y2 = e.Y1;
          e.Param1 = n == 1 ? 0 : v;
          e.Param2 = n;
        }
        Repaint();
        Repaint();
        freedata::FreeDataStore.ElementCount[1] += n;
        break;
      }
      case 11:  // the view scrolls
        sheets::View(1).OriginX = static_cast<int32_t>(Coord());
        sheets::View(1).OriginY = static_cast<int32_t>(Coord());
        break;
    }
  }

  // The check after the start and after each of `steps` random steps,
  // until one fails.
  void RandomSteps(int steps, const std::function<void(const std::string&)>& check) {
    check("start");
    for (int step = 0; step < steps && !HasFailure(); ++step) {
      int op = 0;
      RandomStep(step, op);
      if (HasFatalFailure()) return;
      check(std::to_string(step) + " op " + std::to_string(op));
    }
  }

  // What a window selection left: every row's state, the counts, the
  // selection box, the lines it found, the pen and the calls it drew.
  std::string WindowSelectOnce(void (*select)(int, int), int mode) {
    gdi::RecordingCanvas fresh(300, 200);
    block::TargetCanvases.Sheet[1] = &fresh;
    // The toolbar, the status bar and the commands it shows the result in.
    std::string shown;
    auto show = [&shown](const std::string& what, int v) { shown += " " + what + std::to_string(v); };
    freeselect::SelectHooks& h = freeselect::Hooks;
    h.SetStatusText = [&](int surface, const std::string& text) { shown += " status" + std::to_string(surface) + text; };
    h.EnableEditCommands = [&](bool copy) { show("commands", copy); };
    h.SetColorComboIndex = [&](int v) { show("colour", v); };
    h.SetLineTypeComboIndex = [&](int v) { show("type", v); };
    h.SetWidthComboIndex = [&](int v) { show("width", v); };
    h.EnableWidthCombo = [&](bool on) { show("widths", on); };
    h.FocusSheet = [&](int surface) { show("focus", surface); };
    select(1, mode);
    h = {};
    block::TargetCanvases.Sheet[1] = &canvas;
    const freeselect::SelectionResult& r = freeselect::Selection;
    const freeinput::MeasureBox& b = freeedit::Edit.SelectionBox;
    std::string out = "count " + std::to_string(freeinput::Free.SelectedCount) + " box " + std::to_string(b.MinX) +
                      "," + std::to_string(b.MinY) + "," + std::to_string(b.MaxX) + "," + std::to_string(b.MaxY) +
                      " lines " + std::to_string(r.FirstVertical) + "," + std::to_string(r.SecondVertical) + "," +
                      std::to_string(r.FirstHorizontal) + "," + std::to_string(r.SecondHorizontal) + " crossing " +
                      std::to_string(r.CrossingAvailable) + " text " + std::to_string(r.TextPicked) + " picked " +
                      std::to_string(freeedit::Edit.LastPickedElement) + " pen " +
                      std::to_string(block::SheetPens.SheetPenColorIndex) + "/" +
                      std::to_string(block::SheetPens.SheetPenStyleCode) + "\nshown" + shown + "\nstates";
    for (int i = 1; i < Count(1); ++i) out += " " + std::to_string(freedata::FreeDataStore.Get(1, i).State);
    for (const gdi::RecordedCall& c : fresh.Log().calls) out += "\n" + c.Line();
    return out;
  }

  // Windows around, across and beside rows and at random, selecting and
  // deselecting, drawn left to right and right to left: the index's rows
  // give what the walk over every row gives. The index's result stays, so
  // the next windows meet selected rows.
  void CheckWindows(const std::string& step) {
    SCOPED_TRACE(step);
    const freedata::Store& st = freedata::FreeDataStore;
    for (int k = 0; k < 8; ++k) {
      // The box of a row's points; of a chain's vertices for a chain's row.
      int row = Pick();
      const freedata::FreeDataElement& e = st.Get(1, row);
      int64_t minX = std::min(e.X1, e.X2), maxX = std::max(e.X1, e.X2);
      int64_t minY = std::min(e.Y1, e.Y2), maxY = std::max(e.Y1, e.Y2);
      if (freedata::IsVertexChainKind(e.Kind) && e.Param1 >= 1 && e.Param1 <= row) {
        row -= e.Param1 - 1;
        minX = maxX = st.Get(1, row).X1;
        minY = maxY = st.Get(1, row).Y1;
        for (int v = 1; v < freedata::ChainRunLength(1, row, Count(1)); ++v) {
          minX = std::min<int64_t>(minX, st.Get(1, row + v).X1), maxX = std::max<int64_t>(maxX, st.Get(1, row + v).X1);
          minY = std::min<int64_t>(minY, st.Get(1, row + v).Y1), maxY = std::max<int64_t>(maxY, st.Get(1, row + v).Y1);
        }
      }
      const int64_t d = Size() / 8, mx = (minX + maxX) / 2;
      // Beside the box: what a figure has beyond its points (arcs, turned
      // shapes, curves, the auxiliary line's reach).
      const int64_t gaps[] = {0, 1, 3, 40, d}, depths[] = {2, 60, Size() / 8};
      const int64_t gap = gaps[Uniform(0, 4)], depth = depths[Uniform(0, 2)], across = Size() / 4;
      freeinput::Point64 a, b;
      switch (k % 4) {
        case 0:  // enclosing the row
          a = {minX - d, minY - d}, b = {maxX + d, maxY + d};
          break;
        case 1:  // a narrow window across its middle
          a = {mx - 3, minY - d}, b = {mx + 3, maxY + d};
          break;
        case 2:
          switch (Uniform(0, 3)) {
            case 0:
              a = {maxX + gap, minY - across}, b = {maxX + gap + depth, maxY + across};
              break;
            case 1:
              a = {minX - gap - depth, minY - across}, b = {minX - gap, maxY + across};
              break;
            case 2:
              a = {minX - across, maxY + gap}, b = {maxX + across, maxY + gap + depth};
              break;
            default:
              a = {minX - across, minY - gap - depth}, b = {maxX + across, minY - gap};
              break;
          }
          break;
        default:  // anywhere
          a = {Coord(), Coord()}, b = {a.x + Size(), a.y + Size()};
          break;
      }
      if (Uniform(0, 1)) std::swap(a, b);
      // Now and then a fresh selection, so that the toolbar has few pens to show.
      if (Uniform(0, 3) == 0)
        for (int i = 1; i < Count(1); ++i)
          if (st.Get(1, i).State == 1) WriteState(i, 0);
      const int mode = Uniform(0, 2) ? 1 : 0;
      const bool shift = Uniform(0, 1);
      CompareWindow(a, b, mode, shift);
      if (HasFailure()) return;
    }
  }

  // One window selection by the index and by the walk over every row, from
  // the same rows and state: the same result. The index's result stays.
  // Gives how many elements the walk selected.
  int CompareWindow(freeinput::Point64 a, freeinput::Point64 b, int mode, bool shift, std::string* byWalk = nullptr) {
    std::vector<freedata::FreeDataElement> rows;
    for (int i = 1; i < Count(1); ++i) rows.push_back(freedata::FreeDataStore.Get(1, i));
    const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
    const int selected = freeinput::Free.SelectedCount, picked = freeedit::Edit.LastPickedElement;
    auto prepare = [&] {
      for (int i = 1; i < Count(1); ++i)
        if (!(freedata::FreeDataStore.Get(1, i) == rows[static_cast<std::size_t>(i - 1)]))
          El(1, i) = rows[static_cast<std::size_t>(i - 1)];
      freeedit::Edit.SelectionBox = box;
      freeinput::Free.SelectedCount = selected;
      freeedit::Edit.LastPickedElement = picked;
      freeinput::Free.ShiftAtFreeClick = shift;
      freeinput::Free.FigurePoints[1] = a;
      freeinput::Free.FigurePoints[2] = b;
      freeselect::Selection = {};
      block::SheetPens = {};
    };
    prepare();
    const freedata::SheetBox reach{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    EXPECT_EQ(Found(reach, freeselect::WindowReach), Scan(reach, freeselect::WindowReach));
    const std::string walk = WindowSelectOnce(freeselect::WindowSelectEveryElement, mode);
    if (byWalk) *byWalk = walk;
    const int caught = freeinput::Free.SelectedCount;
    prepare();
    EXPECT_EQ(WindowSelectOnce(freeselect::WindowSelect, mode), walk)
        << "window " << a.x << "," << a.y << " " << b.x << "," << b.y << " mode " << mode;
    return caught;
  }

  std::mt19937 rng{61};
  gdi::RecordingCanvas canvas{300, 200};
  std::vector<uint8_t> mix = {1, 2, 3,  5,  10, 15, 37, 42, 50, 51, 70, 93, 180, 181, 7,
                              8, 4, 19, 22, 34, 63, 64, 6,  23, 98, 59, 12, 109};
  bool wild = false;  // random forms, radii, turns and closings beside the points
};

TEST_F(ElementIndexTest, FindsWhatAFullScanFindsThroughEditsUndoAndRedo) {
  for (int k = 0; k < 40; ++k) Append();
  RandomSteps(400, [this](const std::string& step) { Check(step); });
}

TEST_F(ElementIndexTest, WindowSelectsWhatTheWalkSelectsThroughEditsUndoAndRedo) {
  // Every kind a window can catch, the chains among them.
  mix = {1,   81,  90,  91,  255, 2,   82,  93,  5,   180, 3,   4,   33,  36,  59,  85,  99,  103, 104, 153,
         154, 50,  51,  70,  73,  76,  79,  12,  171, 6,   7,   109, 113, 157, 170, 107, 108, 8,   158, 9,
         159, 10,  20,  21,  34,  35,  98,  110, 111, 120, 121, 122, 123, 152, 155, 156, 27,  41,  165, 15,
         19,  23,  25,  26,  32,  119, 124, 151, 166, 168, 22,  125, 160, 24,  28,  29,  167, 169, 43,  44,
         45,  46,  47,  49,  39,  40,  63,  64,  105, 106, 163, 164, 42,  53,  54,  60,  61,  65,  66,  67,
         68,  69,  37,  181};
  wild = true;
  for (int k = 0; k < 300; ++k) Append();
  RandomSteps(300, [this](const std::string& step) { CheckWindows(step); });
}

// Rows whose state alone is written (selecting, clearing) are seen by
// every set of reaches: when they stay changed, are written back, are
// deleted, or are also written whole before or after.
TEST_F(ElementIndexTest, StateWrittenAloneIsSeenByEveryReach) {
  for (int k = 0; k < 60; ++k) Append();
  freedata::Store& st = freedata::FreeDataStore;
  auto agree = [&](const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<freedata::SheetBox> boxes = {
        ViewBox(), {-1000000, -1000000, 1000000, 1000000}, {0, 0, 5000, 5000}, {30000, 20000, 90000, 60000}};
    for (const freedata::SheetBox& b : boxes)
      for (const freedata::ReachRule rule : {freedata::ElementReach, freeselect::ClickReach, freeselect::WindowReach})
        ASSERT_EQ(Found(b, rule), Scan(b, rule)) << "box " << b.minX << "," << b.minY;
  };
  agree("built");
  freedata::FreeDataElement* held = nullptr;
  const std::vector<std::pair<std::string, std::function<void(int)>>> cases = {
      {"selected", [&](int i) { st.SetState(1, i, 1); }},
      {"selected and cleared", [&](int i) { st.SetState(1, i, 1), st.SetState(1, i, 0); }},
      {"group-selected", [&](int i) { st.SetState(1, i, 2); }},
      {"locked", [&](int i) { st.SetState(1, i, 10); }},
      {"deleted", [&](int i) { st.SetState(1, i, -1); }},
      {"selected, then moved", [&](int i) { st.SetState(1, i, 1), El(1, i).X1 += 70000; }},
      {"moved, then selected", [&](int i) { El(1, i).Y1 += 50000, st.SetState(1, i, 1); }},
      {"selected, then moved through a reference held across a query",
       [&](int i) {
         if (held) held->X1 -= 70000;
         st.SetState(1, i, 1);
       }},
  };
  for (const auto& [what, write] : cases) {
    if (what.find("held") != std::string::npos) {
      // The reference is taken before the query that follows, and written after it.
      held = &El(1, 9);
      agree(what + ": before");
    }
    for (int i = 2; i < Count(1); i += 7) write(i);
    agree(what);
    for (int i = 2; i < Count(1); i += 7) st.SetState(1, i, 0);
    agree(what + ", and back to normal");
  }
  // A window selection over every row and the clearing of it hand out no
  // row writable (reading a chain's length included), so the index
  // compares none of them whole.
  sheets::Doc(1).FileOpen = true;
  std::vector<int> taken;
  st.TakeTouchedRows(1, taken);
  freeinput::Free.ShiftAtFreeClick = false;
  freeinput::Free.FigurePoints[1] = {-1000000, -1000000};
  freeinput::Free.FigurePoints[2] = {1000000, 1000000};
  WindowSelectOnce(freeselect::WindowSelect, 1);
  EXPECT_GT(freeinput::Free.SelectedCount, 10);
  EXPECT_EQ(st.TouchedRows(1), std::vector<int>{});
  agree("selected by a window");
  freeedit::ClearSelection(1);
  EXPECT_EQ(st.TouchedRows(1), std::vector<int>{});
  agree("cleared");
}

// The toolbar shows the pens of every row a window leaves selected: those
// it selects, those selected or locked before wherever they lie, and the
// vertices a chain caught further on brings with it.
TEST_F(ElementIndexTest, WindowReadoutShowsThePensOfEveryRowLeftSelected) {
  constexpr int32_t red = 0xFF0000, blue = 0x0000FF;
  struct Row {
    uint8_t kind;
    int x1, y1, x2, y2;
    int32_t colour;
    int8_t state;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;  // kind 7 rows make one polyline, in order
    int mode;
    bool shift;
    const char* colour;  // the colour entry shown
  };
  const std::vector<Case> cases = {
      {"two red lines", {{1, 2000, 2000, 3000, 2000, red, 0}, {1, 2000, 4000, 3000, 4000, red, 0}}, 1, false,
       "colour1 "},
      {"and a blue line locked elsewhere",
       {{1, 2000, 2000, 3000, 2000, red, 0}, {1, 9000, 9000, 9500, 9000, blue, 10}}, 1, false, "colour25 "},
      {"and a blue line selected before, with Shift",
       {{1, 9000, 9000, 9500, 9000, blue, 1}, {1, 2000, 2000, 3000, 2000, red, 0}}, 1, true, "colour25 "},
      {"a polyline caught past its blue first vertex",
       {{1, 2000, 2000, 3000, 2000, red, 0},
        {7, 9000, 3000, 0, 0, blue, 0},
        {7, 7000, 3000, 0, 0, red, 0},
        {7, 3000, 3000, 0, 0, red, 0}},
       1, false, "colour25 "},
      {"and a blue line locked inside, which the window passes over",
       {{1, 2000, 2000, 3000, 2000, red, 0}, {1, 2000, 3000, 3000, 3000, blue, 10}}, 1, false, "colour25 "},
  };
  sheets::Doc(1).FileOpen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int chain = static_cast<int>(std::count_if(c.rows.begin(), c.rows.end(), [](const Row& r) { return r.kind == 7; }));
    int vertex = 0, selected = 0;
    for (const Row& r : c.rows) {
      const int e = Add(1, r.kind, r.x1, r.y1, r.x2, r.y2);
      El(1, e).Color = r.colour;
      El(1, e).State = r.state;
      if (r.kind == 7) El(1, e).Param1 = ++vertex, El(1, e).Param2 = chain;
      selected += r.state == 1;
    }
    freeinput::Free.SelectedCount = selected;
    std::string walk;
    CompareWindow({1000, 1000}, {5000, 5000}, c.mode, c.shift, &walk);
    EXPECT_NE((walk + " ").find(c.colour), std::string::npos) << walk.substr(0, walk.find("\nstates"));
  }
}

// A query meeting thousands of rows puts them in order another way than a
// small one: it must still give each row once, in order, with the rows of
// any place, both while every entry is current and after rows have moved
// to other cells (their old entries left behind).
// A count that falls and rises again (an addition undone and redone, a
// trace taken back, rows filled before they are counted) leaves the rows
// past it in the index. Whatever is written there meanwhile, and whichever
// set of reaches is asked for first, a query finds what a full scan finds
// and nothing past the count.
TEST_F(ElementIndexTest, RowsPastAFallingAndRisingCountAreFoundAsAScanFindsThem) {
  wild = true;
  for (int k = 0; k < 200; ++k) Append();
  const int filled = Count(1);
  Repaint();
  auto agree = [&](const std::string& step) {
    SCOPED_TRACE(step);
    std::vector<freedata::SheetBox> boxes = {ViewBox(), {-1000000, -1000000, 1000000, 1000000}};
    for (int k = 0; k < 3; ++k) {
      const int64_t x = Coord(), y = Coord();
      boxes.push_back({x, y, x + Size(), y + Size()});
    }
    for (const freedata::SheetBox& b : boxes)
      for (const freedata::ReachRule rule : {freedata::ElementReach, freeselect::ClickReach, freeselect::WindowReach}) {
        std::vector<int> got;
        freedata::ElementsMeeting(1, b, got, rule);
        ASSERT_TRUE(got.empty() || got.back() < Count(1)) << "row " << got.back() << " past the count";
        ASSERT_EQ(Found(b, rule), Scan(b, rule)) << "box " << b.minX << "," << b.minY;
      }
  };
  // The click's reaches are first asked for before the count falls, the
  // window's as it falls.
  std::vector<int> first;
  freedata::ElementsMeeting(1, ViewBox(), first, freeselect::ClickReach);
  freedata::FreeDataStore.ElementCount[1] = filled / 2;
  freedata::ElementsMeeting(1, ViewBox(), first, freeselect::WindowReach);
  agree("fallen");
  for (int step = 0; step < 300 && !HasFailure(); ++step) {
    switch (Uniform(0, 3)) {
      case 0: {  // the count falls or rises, mostly back to where it was before
        const int levels[] = {filled, filled, filled / 2, filled / 2 + 1, filled / 3, Uniform(1, filled)};
        freedata::FreeDataStore.ElementCount[1] = levels[Uniform(0, 5)];
        break;
      }
      case 1:  // rows past the count written: moved, reshaped, or of another kind
        for (int k = 0; k < 3 && Count(1) < filled; ++k) {
          freedata::FreeDataElement& e = El(1, Uniform(Count(1), filled - 1));
          const int32_t dx = static_cast<int32_t>(Coord() / 3), dy = static_cast<int32_t>(Coord() / 3);
          e.X1 += dx, e.X2 += dx, e.Y1 += dy, e.Y2 += dy;
          if (Uniform(0, 4) == 0) e.Kind = mix[static_cast<std::size_t>(Uniform(0, static_cast<int>(mix.size()) - 1))];
        }
        break;
      case 2:
        Repaint();
        break;
      default:
        agree("step " + std::to_string(step));
        break;
    }
  }
}

// A sheet read into the store's spare column becomes the surface's column
// whole. The index must find in it what a scan finds, and every row past
// the read ones must hold what writing the rows in would have left there,
// though the spare holds an older sheet's rows.
TEST_F(ElementIndexTest, ASheetTakenFromTheSpareColumnIsFoundAsAScanFindsIt) {
  wild = true;
  for (int k = 0; k < 300; ++k) Append();
  const int filled = Count(1);
  Repaint();
  std::vector<int> asked;
  freedata::ElementsMeeting(1, ViewBox(), asked, freeselect::ClickReach);
  freedata::ElementsMeeting(1, ViewBox(), asked, freeselect::WindowReach);
  freedata::Store& st = freedata::FreeDataStore;
  const int span = filled + 120;  // the rows compared, past every count here
  // Falling; falling below the last read (the spare holds the first
  // sheet's rows there); falling far, where writing the rows in copies less
  // than taking the spare; rising past every count before.
  const struct Case {
    int rows;
    bool taken;
  } cases[] = {{filled * 4 / 5, true}, {filled * 3 / 5, true}, {filled * 3 / 10, false}, {filled + 60, true}};
  for (const auto& [n, taken] : cases) {
    SCOPED_TRACE("rows read " + std::to_string(n));
    std::vector<freedata::FreeDataElement> want;
    for (int i = 0; i < span; ++i) want.push_back(st.Get(1, i));
    const int32_t dx = static_cast<int32_t>(Coord() / 4), dy = static_cast<int32_t>(Coord() / 4);
    {
      freedata::ElementRows rows;
      rows.ReadIntoStoreSpare();
      ASSERT_TRUE(rows.InStoreSpare());
      for (int i = 1; i <= n; ++i) {
        freedata::FreeDataElement e = st.Get(1, (i - 1) % (filled - 1) + 1);
        e.X1 += dx, e.X2 += dx, e.Y1 += dy, e.Y2 += dy;
        rows.push_back(e);
        want[static_cast<std::size_t>(i)] = e;
      }
      const freedata::FreeDataElement* before = &st.Get(1, 1);
      // As a sheet is stored.
      ASSERT_EQ(st.AdoptRows(1, rows), taken);
      if (!taken) st.WriteRows(1, 1, rows.data(), n);
      EXPECT_EQ(&st.Get(1, 1) != before, taken);
      EXPECT_EQ(rows.empty(), taken);
      st.ElementCount[1] = n + 1;
    }
    for (int i = 0; i < span; ++i) ASSERT_EQ(st.Get(1, i), want[static_cast<std::size_t>(i)]) << "row " << i;
    for (const freedata::ReachRule rule : {freedata::ElementReach, freeselect::ClickReach, freeselect::WindowReach})
      for (const freedata::SheetBox& b : {ViewBox(), freedata::SheetBox{-1000000, -1000000, 1000000, 1000000}})
        ASSERT_EQ(Found(b, rule), Scan(b, rule)) << "box " << b.minX;
    const std::vector<std::string> kept = Repaint();
    freedata::ResetElementIndex();
    ASSERT_EQ(kept, Repaint());
  }
}

// The index reaches as far as the rows in use, not the capacity: a sheet
// reset under it (its rows past the first read blank without being written
// one by one), a second sheet written where the first lay (some rows as
// they were), the sheet growing far past the rows the index reached, and a
// count raised over rows never written. After each, a query finds what a
// scan finds, and the repaint is that of an index built afresh.
TEST_F(ElementIndexTest, ASheetResetReadAgainAndGrownIsFoundAsAScanFindsIt) {
  wild = true;
  freedata::Store& st = freedata::FreeDataStore;
  auto agree = [&](const std::string& step) {
    SCOPED_TRACE(step);
    for (const freedata::ReachRule rule : {freedata::ElementReach, freeselect::ClickReach, freeselect::WindowReach})
      for (const freedata::SheetBox& b : {ViewBox(), freedata::SheetBox{-1000000, -1000000, 1000000, 1000000}}) {
        std::vector<int> got;
        freedata::ElementsMeeting(1, b, got, rule);
        ASSERT_TRUE(got.empty() || got.back() < Count(1)) << "row " << got.back() << " past the count";
        ASSERT_EQ(Found(b, rule), Scan(b, rule)) << "box " << b.minX;
      }
    const std::vector<std::string> kept = Repaint();
    freedata::ResetElementIndex();
    ASSERT_EQ(kept, Repaint());
  };
  for (int k = 0; k < 400; ++k) Append();
  std::vector<freedata::FreeDataElement> first;
  for (int i = 1; i < Count(1); ++i) first.push_back(El(1, i));
  agree("first sheet");

  sheets::ResetSheetState(1);
  for (int i = 2; i <= st.MaxFreeData; i += 997) ASSERT_EQ(st.Get(1, i), freedata::BlankElement()) << "row " << i;
  agree("reset");
  // Every third row as the first sheet had it, the others moved.
  for (std::size_t k = 0; k < first.size() * 2 / 3; ++k) {
    freedata::FreeDataElement e = first[k];
    if (k % 3) e.X1 += 700, e.X2 += 700;
    st.At(1, static_cast<int>(k) + 1) = e;
  }
  st.ElementCount[1] = static_cast<int>(first.size() * 2 / 3) + 1;
  agree("second sheet");
  // Far past the rows in use so far, in steps the repaint sees.
  for (int round = 0; round < 4 && !HasFailure(); ++round) {
    for (int k = 0; k < 3000; ++k) Append();
    agree("grown " + std::to_string(round));
  }
  // Counted rows that were never written read blank.
  st.ElementCount[1] += 50;
  agree("counted blank rows");
}

TEST_F(ElementIndexTest, ManyRowsComeInOrderOnceEach) {
  std::mt19937 dice(7);
  auto at = [&](int hi) { return std::uniform_int_distribution<int>(0, hi)(dice); };
  for (int k = 0; k < 6000; ++k) {
    const int x = at(120000), y = at(120000);
    // Boxes over two to four cells, lines, and auxiliary lines (of any place for the repaint).
    const uint8_t kind = k % 50 == 0 ? 93 : k % 3 == 0 ? 1 : 3;
    Add(1, kind, x, y, x + 1500 + at(3000), y + 1500 + at(3000));
  }
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = 5; i < Count(1); i += 97) st.SetState(1, i, 1);  // of any place for the window
  const std::vector<freedata::SheetBox> boxes = {
      {-1000000, -1000000, 1000000, 1000000}, {0, 0, 60000, 130000}, {30000, 30000, 90000, 50000}, {0, 0, 10, 10}};
  auto agree = [&](const std::string& what) {
    SCOPED_TRACE(what);
    for (const freedata::SheetBox& b : boxes)
      for (const freedata::ReachRule rule : {freedata::ElementReach, freeselect::ClickReach, freeselect::WindowReach}) {
        ASSERT_EQ(Found(b, rule), Scan(b, rule)) << "box " << b.minX << "," << b.minY << " " << b.maxX;
        // Each entry carries its row's box: those beside the box, in the
        // cells it covers in part, are not offered either.
        std::vector<int> offered;
        freedata::ElementsMeeting(1, b, offered, rule);
        ASSERT_EQ(offered, Scan(b, rule)) << "box " << b.minX << "," << b.minY << " " << b.maxX;
      }
  };
  agree("built");
  for (int i = 1; i < Count(1); i += 3) {
    El(1, i).X1 += 40000;
    El(1, i).X2 += 40000;
  }
  for (int i = 2; i < Count(1); i += 11) st.SetState(1, i, -1);
  agree("moved and deleted");
  agree("once more, the old entries dropped");
}

// A capacity lowered for one open and set back (as a test of a full store
// does) leaves an index built for the smaller store: the rows beyond it
// are found all the same, for every reach.
TEST_F(ElementIndexTest, RowsBeyondACapacityTheIndexWasBuiltForAreFound) {
  freedata::Store& st = freedata::FreeDataStore;
  const int capacity = st.MaxFreeData;
  for (int k = 0; k < 3; ++k) Add(1, 3, 1000 * k, 1000, 1000 * k + 500, 1500);
  st.MaxFreeData = 5;
  const freedata::SheetBox all{-1000000, -1000000, 1000000, 1000000};
  ASSERT_EQ(Found(all), Scan(all));
  st.MaxFreeData = capacity;
  for (int k = 0; k < 40; ++k) Add(1, 3, 2000 * k, 3000, 2000 * k + 800, 3800);
  for (int i = 1; i < Count(1); i += 5) El(1, i).X2 += 100;
  for (const freedata::ReachRule rule : {freedata::ElementReach, freeselect::ClickReach, freeselect::WindowReach})
    for (const freedata::SheetBox& b : {all, freedata::SheetBox{0, 0, 30000, 4000}}) ASSERT_EQ(Found(b, rule), Scan(b, rule));
}

// Windows that catch a figure only where it reaches beyond its stored
// points: the index must offer the row all the same.
TEST_F(ElementIndexTest, WindowSelectCatchesFiguresBeyondTheirPoints) {
  struct Vertex {
    int x, y, mark = 0, x2 = 0, y2 = 0;
  };
  struct Case {
    const char* what;
    uint8_t kind;
    std::vector<Vertex> rows;  // one row, or a chain's vertices
    int angle;                 // word 10
    freeinput::Point64 a, b;
  };
  const std::vector<Case> cases = {
      // The closing curve of a closed Bézier chain bulges below its vertices
      // (into the cells below theirs, 2,048 units a cell).
      {"closed Bezier", 12, {{10000, 10300}, {10000, 12300}, {14000, 12300, 1}, {14000, 10300}}, 0, {11500, 8700},
       {12500, 8900}},
      // An open chain of five: the mirror of its third vertex in its fourth.
      {"Bezier mirror", 12, {{20000, 20000}, {20000, 21000}, {21000, 21000}, {22000, 21000}, {22500, 20000}}, 0,
       {22900, 20900}, {23100, 21100}},
      {"spline arrow tip", 8, {{30000, 30000}, {31000, 30500}, {32000, 30000, 2, 40000, 40000}}, 0, {39900, 39900},
       {40100, 40100}},
      {"auxiliary line's far end", 93, {{30000, 5000}}, 0, {30900, 4990}, {30950, 5010}},
      // A box turned by 45 degrees: its corner lies beyond the stored box.
      {"turned box corner", 63, {{5000, 30000, 0, 7000, 31000}}, 45, {4930, 30840}, {4950, 30870}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freedata::FreeDataStore.ElementCount[1] = 1;
    Add(1, 1, 60000, 60000, 61000, 60000);  // something elsewhere
    const int n = static_cast<int>(c.rows.size());
    for (int v = 1; v <= n; ++v) {
      const Vertex& p = c.rows[static_cast<std::size_t>(v - 1)];
      const int e = Add(1, c.kind, p.x, p.y, p.x2, p.y2);
      if (n > 1) El(1, e).Param1 = v, El(1, e).Param2 = n;
      El(1, e).Param3 = p.mark;
      El(1, e).Param5 = c.angle;
    }
    // Selected, then deselected: the walk catches it, and the index gives the same.
    for (const int mode : {1, 0}) {
      CompareWindow(c.a, c.b, mode, false);
      EXPECT_EQ(freedata::FreeDataStore.Get(1, 2).State, mode) << "mode " << mode;
    }
  }
}

// The rows left out of a repaint still turn the pen as they would: a
// selected line in view, an unselected one out of view, then the last
// selected element, drawn with the pen the row before it left (black).
// A query offers the rows whose box meets it, ends included, and passes
// over the rows of its edge cells that lie beside it, also after a row
// moved within its cells.
TEST_F(ElementIndexTest, AQueryOffersTheRowsWhoseBoxMeetsItAndNoOthers) {
  const freedata::SheetBox q{50000, 40000, 60000, 46000};
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    bool meets;
  };
  const std::vector<Case> cases = {
      {"ending on the left edge", 49000, 42000, 50000, 42000, true},
      {"ending a unit left of it", 49000, 42500, 49999, 42500, false},
      {"starting on the right edge", 60000, 42000, 61000, 42000, true},
      {"starting a unit right of it", 60001, 42500, 61000, 42500, false},
      {"ending on the top edge", 55000, 39000, 55000, 40000, true},
      {"ending a unit above it", 55500, 39000, 55500, 39999, false},
      {"starting on the bottom edge", 55000, 46000, 55000, 47000, true},
      {"starting a unit below it", 55500, 46001, 55500, 47000, false},
      {"across it", 45000, 43000, 65000, 43000, true},
      {"at its corner, diagonally beside it", 60001, 46001, 61000, 47000, false},
      {"inside it", 51000, 41000, 52000, 42000, true},
  };
  std::vector<int> rows, meeting;
  for (const Case& c : cases) {
    rows.push_back(Add(1, 1, c.x1, c.y1, c.x2, c.y2));
    if (c.meets) meeting.push_back(rows.back());
  }
  auto offered = [&] {
    std::vector<int> got;
    freedata::ElementsMeeting(1, q, got);
    return got;
  };
  EXPECT_EQ(offered(), meeting);
  // A unit to the right, still in the same cells: now it meets, and back.
  El(1, rows[1]).X2 = 50000;
  std::vector<int> moved = meeting;
  moved.insert(std::lower_bound(moved.begin(), moved.end(), rows[1]), rows[1]);
  EXPECT_EQ(offered(), moved);
  El(1, rows[1]).X2 = 49999;
  EXPECT_EQ(offered(), meeting);
  // Beyond 32 bits a side: a point whose size reaches past the largest
  // coordinate meets a query lying wholly past it.
  const int far = Add(1, 5, 2147483000, 42000, 2147483000, 42000);
  El(1, far).Param4 = 1000;
  std::vector<int> got;
  freedata::ElementsMeeting(1, {int64_t{2147483000} + 900, 41000, int64_t{2147483000} + 5000, 43000}, got);
  EXPECT_EQ(got, std::vector<int>{far});
}

TEST_F(ElementIndexTest, RowsOutOfViewTurnThePenAsTheWalkWould) {
  const int red = Add(1, 1, 20500, 15500, 21500, 15500);
  Add(1, 1, 900000, 900000, 900100, 900000);
  const int last = Add(1, 1, 20500, 16000, 21500, 16000);
  El(1, red).State = 1;
  El(1, last).State = 1;
  freeinput::Free.SelectedCount = 2;
  freeedit::Edit.LastPickedElement = last;
  std::vector<std::string> pens;
  std::string pen;
  canvas.Clear();
  freerender::DrawFreeElements(1);
  for (const gdi::RecordedCall& c : canvas.Log().calls) {
    if (c.name == "Pen") pen = c.Line().substr(4, 8);
    // The lines' own strokes end at x 151 (handle marks lie elsewhere).
    if (c.name == "LineTo" && c.args[0] == 151) pens.push_back(pen);
  }
  std::string all;
  for (const gdi::RecordedCall& c : canvas.Log().calls) all += c.Line() + "\n";
  EXPECT_EQ(pens, (std::vector<std::string>{"0x0000FF", "0x000000"})) << all;
  freeinput::Free.SelectedCount = 0;
  freeedit::Edit.LastPickedElement = 0;
}

}  // namespace
