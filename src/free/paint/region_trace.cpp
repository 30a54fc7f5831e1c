#include "free/paint/region_trace.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/edit/element_commit.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"

namespace freepaint {

namespace {

struct Pixel {
  int64_t x = 0, y = 0;
  bool operator==(const Pixel&) const = default;
};

// Steps by direction code: the outline walks with table A, the holes with
// table B (the same with every dy negated).
constexpr std::array<std::array<int, 2>, 8> kStepA{{{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};

class Tracer {
 public:
  explicit Tracer(int w) : c_(block::SheetCanvas(w)) {
    const sheets::SheetView& v = sheets::View(w);
    z_ = std::max(1, v.ZoomDivisor);
    ox_ = v.OriginX;
    oy_ = v.OriginY;
    bg_ = static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor) & 0xFFFFFFu;
  }

  Pixel ToPixel(int64_t x, int64_t y) const { return {(x - ox_) / z_, (y - oy_) / z_}; }
  int32_t SheetX(int64_t px) const { return Narrow(px * z_ + ox_); }
  int32_t SheetY(int64_t py) const { return Narrow(py * z_ + oy_); }

  // The window's image is read row by row from here on, until anything is
  // drawn into it again (a write may move its pixels). Other canvases are
  // asked pixel by pixel.
  void Look() {
    rows_ = nullptr;
    const auto* image = dynamic_cast<const gdi::ImageCanvas*>(c_);
    if (!image) return;
    const QImage& img = image->Image();
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32) return;
    rows_ = reinterpret_cast<const uint32_t*>(img.constBits());
    stride_ = img.bytesPerLine() / 4;
    width_ = img.width(), height_ = img.height();
    bgRgb_ = gdi::ToQRgb(bg_) & 0xFFFFFFu;
    for (size_t cd = 0; cd < 8; ++cd) {
      offsets_[0][cd] = kStepA[cd][0] + kStepA[cd][1] * stride_;
      offsets_[1][cd] = kStepA[cd][0] - kStepA[cd][1] * stride_;
    }
  }
  void Forget() { rows_ = nullptr; }

  // Everything but exactly the paper colour bounds a region; a pixel that
  // cannot be read does too, so the window's edges close a region.
  bool Boundary(int64_t x, int64_t y) const {
    if (rows_) {
      if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
      return (rows_[y * stride_ + x] & 0xFFFFFFu) != bgRgb_;
    }
    if (!c_ || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return true;
    const gdi::ColorRef p = c_->GetPixel(static_cast<int>(x), static_cast<int>(y));
    return p == gdi::kInvalidColor || (p & 0xFFFFFFu) != bg_;
  }
  // The first boundary pixel at or left of p, within the search length.
  bool StartLeftOf(Pixel p, Pixel& found) const {
    for (int j = 0; j < kTraceSteps; ++j)
      if (Boundary(p.x - j, p.y)) {
        found = {p.x - j, p.y};
        return true;
      }
    return false;
  }
  // Initial direction from the row below (outline) or above (hole).
  int FirstDirection(Pixel p, int dy) const {
    if (Boundary(p.x, p.y + dy)) return 0;
    if (Boundary(p.x + 1, p.y + dy)) return 1;
    if (Boundary(p.x - 1, p.y + dy)) return 7;
    return 0;
  }
  // The pixel and its eight neighbours lie in the rows read.
  bool Inside(Pixel p) const { return rows_ && p.x >= 1 && p.y >= 1 && p.x + 1 < width_ && p.y + 1 < height_; }
  // One step of the walk; the pixel and direction stay when no neighbour bounds.
  void Step(Pixel& p, int& d, int flip) const {
    // Along an edge the walk mostly goes on as it came: the three
    // neighbours asked before direction d are paper and the one at d
    // bounds. Inside the image that is read straight from the rows, so
    // the steps of a straight run follow one another without waiting on
    // the choice of each.
    if (Inside(p)) {
      const uint32_t* at = rows_ + p.y * stride_ + p.x;
      const std::array<int64_t, 8>& off = offsets_[flip > 0 ? 0 : 1];
      auto paper = [&](int code) { return (at[off[static_cast<size_t>(code)]] & 0xFFFFFFu) == bgRgb_; };
      if (paper((d + 5) % 8) && paper((d + 6) % 8) && paper((d + 7) % 8) && !paper(d)) {
        p = {p.x + kStepA[static_cast<size_t>(d)][0], p.y + flip * kStepA[static_cast<size_t>(d)][1]};
        return;
      }
    }
    for (int i = 0; i < 8; ++i) {
      const int cd = (d + 5 + i) % 8;
      const int64_t nx = p.x + kStepA[static_cast<size_t>(cd)][0], ny = p.y + flip * kStepA[static_cast<size_t>(cd)][1];
      if (Boundary(nx, ny)) {
        p = {nx, ny};
        d = cd;
        return;
      }
    }
  }

  // The steps Step takes next while the walk goes on as it came (the fast
  // case above, inside the rows read), at most `most` of them; each new
  // pixel is handed to `next`, which may stop the run by returning false.
  template <class Next>
  void Straight(Pixel& p, int d, int flip, int most, Next&& next) const {
    if (!Inside(p)) return;
    const int64_t sx = kStepA[static_cast<size_t>(d)][0], sy = flip * kStepA[static_cast<size_t>(d)][1];
    const std::array<int64_t, 8>& off = offsets_[flip > 0 ? 0 : 1];
    const int64_t o5 = off[static_cast<size_t>((d + 5) % 8)], o6 = off[static_cast<size_t>((d + 6) % 8)],
                  o7 = off[static_cast<size_t>((d + 7) % 8)], ahead = off[static_cast<size_t>(d)];
    const uint32_t* at = rows_ + p.y * stride_ + p.x;
    for (int taken = 0; taken < most && Inside(p); ++taken, at += ahead) {
      const uint32_t besides = (at[o5] ^ bgRgb_) | (at[o6] ^ bgRgb_) | (at[o7] ^ bgRgb_);
      if ((besides & 0xFFFFFFu) != 0 || ((at[ahead] ^ bgRgb_) & 0xFFFFFFu) == 0) break;
      p = {p.x + sx, p.y + sy};
      if (!next(p)) return;
    }
  }
  // How many steps from p in direction d stay short of q: the run before
  // the walk would reach q, `most` when q is not ahead on the line.
  static int ShortOf(Pixel p, int d, int flip, Pixel q, int most) {
    const int64_t sx = kStepA[static_cast<size_t>(d)][0], sy = flip * kStepA[static_cast<size_t>(d)][1];
    // The steps to q along each axis; kAny where that axis stays on q's line.
    constexpr int64_t kAny = INT64_MAX;
    auto along = [](int64_t from, int64_t step, int64_t to) {
      return step == 0 ? (to == from ? kAny : 0) : (to - from) * step;
    };
    const int64_t jx = along(p.x, sx, q.x), jy = along(p.y, sy, q.y);
    const int64_t j = jx == kAny ? jy : jy == kAny ? jx : (jx == jy ? jx : 0);
    if (j < 1 || j == kAny) return most;
    return static_cast<int>(std::min<int64_t>(most, j - 1));
  }

  static int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

 private:
  gdi::Canvas* c_;
  int64_t z_ = 1, ox_ = 0, oy_ = 0;
  gdi::ColorRef bg_ = 0xFFFFFF;
  const uint32_t* rows_ = nullptr;
  int64_t stride_ = 0, width_ = 0, height_ = 0;
  uint32_t bgRgb_ = 0;
  std::array<std::array<int64_t, 8>, 2> offsets_{};  // per flip (1, -1): each step code's move within the rows
};

freedata::FreeDataElement& El(int w, int i) { return freedata::FreeDataStore.At(w, i); }
int& Count(int w) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(w)]; }
int Capacity() { return freedata::FreeDataStore.MaxFreeData; }

// The run's element i may be written: it lies inside the store.
bool Writable(int i) { return i >= 1 && i < Capacity(); }

// Stores point k of a point run starting at `first`; false when the store
// has no row for it. `row` is the record being filled: it is taken
// writable (noted for the index) once, at its first point.
[[gnu::always_inline]] inline bool StorePoint(int w, int first, int k, int kind, int32_t x, int32_t y, int& highest,
                freedata::FreeDataElement*& row) {
  // k counts up from 0: its quarter and remainder as unsigned shifts.
  const unsigned slot = static_cast<unsigned>(k) % 4;
  const int i = first + static_cast<int>(static_cast<unsigned>(k) / 4);
  if (!Writable(i)) return false;
  if (slot == 0 || !row) row = &El(w, i);
  freedata::FreeDataElement& e = *row;
  if (slot == 0) {
    // The first point element keeps the pattern word the commit wrote, and
    // nothing else of what its row held before (an element undone there).
    const int32_t pattern = e.LineStyle;
    e = freedata::BlankElement();
    if (kind == 181 && k == 0) e.LineStyle = pattern;
    e.Kind = static_cast<uint8_t>(kind);
    e.X2 = e.Y2 = e.Param1 = e.Param2 = e.Param3 = e.Param4 = 0;
  }
  switch (slot) {
    case 0: e.X1 = x, e.Y1 = y; break;
    case 1: e.X2 = x, e.Y2 = y; break;
    case 2: e.Param1 = x, e.Param2 = y; break;
    default: e.Param3 = x, e.Param4 = y; break;
  }
  highest = std::max(highest, i);
  return true;
}

bool StoreEnd(int w, int i, int kind, int& highest) {
  if (!Writable(i)) return false;
  freedata::FreeDataElement& e = El(w, i);
  e = freedata::BlankElement();
  e.Kind = static_cast<uint8_t>(kind);
  highest = std::max(highest, i);
  return true;
}

// The undo row the header's record takes, as it was before: a failed trace
// puts it back, so no other record is lost and redo still reaches as far.
struct UndoMark {
  int top = 0, redo = 0;
  bool saved = false;
  undo::UndoRecord record;
  freedata::FreeDataElement copy;
};

UndoMark SaveUndo() {
  UndoMark m;
  undo::History& u = undo::UndoStore;
  if (u.records.empty() || !undo::ReserveUndo(1)) return m;
  m.top = u.UndoTop;
  m.redo = u.RedoLimit;
  if (m.top >= 1 && m.top <= u.Capacity()) {
    m.record = u.Record(m.top);
    m.copy = undo::UndoCopy(m.top);
    m.saved = true;
  }
  return m;
}

void RestoreUndo(const UndoMark& m, int w, int header) {
  undo::History& u = undo::UndoStore;
  if (!m.saved || u.UndoTop != m.top + 1) return;
  const undo::UndoRecord& r = u.Record(m.top);
  // Only the header's own record is taken back.
  if (r.Subject != static_cast<uint32_t>(header) || r.Op != undo::OpElementAdded || r.Surface != w) return;
  u.Record(m.top) = m.record;
  undo::UndoCopy(m.top) = m.copy;
  u.UndoTop = m.top;
  u.RedoLimit = m.redo;
}

// The window as the trace reads it: no grid, no paper outline, one-pixel
// lines. Put back by Restore.
struct PlainView {
  int w;
  int grid = 0;
  bool zoomedWidth = false;
  explicit PlainView(int surface) : w(surface) {
    grid = app::Live.BlockSeparatorStyle;
    zoomedWidth = app::Live.ZoomedLineWidth;
    app::Live.BlockSeparatorStyle = 0;
    app::Live.ZoomedLineWidth = false;
    block::BlockMode.OutlineSuppressed = true;
    // The window was painted a moment ago: the paper is laid again only
    // where anything was drawn since, which leaves the same picture.
    RepaintAgain();
    block::BlockMode.OutlineSuppressed = false;
  }
  void Repaint() const { block::RepaintSheet(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth); }
  void RepaintAgain() const {
    block::RepaintSheetAgain(w, sheets::View(w).ClientHeight, sheets::View(w).ClientWidth);
  }
  void Restore() const {
    app::Live.BlockSeparatorStyle = grid;
    app::Live.ZoomedLineWidth = zoomedWidth;
  }
};

void NoRegion() {
  plat::MessageBox(QStringLiteral("     閉領域がありません     "), plat::MbButtons::Ok, plat::MbIcon::Warning);
}

void NoRoom() {
  plat::MessageBox(QStringLiteral("図形の数が上限に近いため、閉領域を作成できません"), plat::MbButtons::Ok,
                   plat::MbIcon::Warning);
}

}  // namespace

void TraceClosedRegion(int w) {
  if (!sheets::ValidSurface(w) || !freedata::FreeDataStore.Allocated()) return;
  freeinput::InputState& in = freeinput::Input;
  Tracer t(w);
  // 1.
  const Pixel seed = t.ToPixel(in.RegionPointX[0], in.RegionPointY[0]);
  if (seed.x == 0 && seed.y == 0) return;
  // 2.
  const PlainView view(w);
  t.Look();
  auto giveUp = [&](void (*message)()) {
    freeinput::ClearRegionSeeds();
    view.Restore();
    view.Repaint();
    message();
  };
  // 3.
  Pixel S;
  if (!t.StartLeftOf(seed, S) || S.x < 1) return giveUp(NoRegion);
  // Room for the longest outline, checked before anything is written.
  if (Count(w) + kLongestTraceRun > Capacity()) return giveUp(NoRoom);
  // 4.
  int d = t.FirstDirection(S, 1);
  // 5.
  const int F = Count(w);
  const UndoMark mark = SaveUndo();
  if (!freeedit::CommitFreeElement(w, 180, t.SheetX(S.x), t.SheetY(S.y), 0, 0, 0, 0, 0, 0) || Count(w) != F + 1 ||
      El(w, F).Kind != 180)
    return giveUp(NoRoom);
  int highest = F;
  t.Look();
  auto failB = [&] {
    for (int i = F; i <= highest; ++i) El(w, i).Kind = 0;
    Count(w) = F;
    freedata::FreeDataStore.CurrentElement[static_cast<size_t>(w)] = 1;
    RestoreUndo(mark, w, F);
    giveUp(NoRegion);
  };
  // 6.
  int64_t minX = 100000000, minY = 100000000, maxX = 0, maxY = 0;
  Pixel cur = S, P1;
  bool closed = false;
  freedata::FreeDataElement* row = nullptr;
  for (int k = 0; k < kTraceSteps; ++k) {
    t.Step(cur, d, 1);
    if (k == 0) P1 = cur;
    minX = std::min(minX, cur.x), minY = std::min(minY, cur.y);
    maxX = std::max(maxX, cur.x), maxY = std::max(maxY, cur.y);
    if (!StorePoint(w, F + 1, k, 181, t.SheetX(cur.x), t.SheetY(cur.y), highest, row)) return failB();
    if (k >= 1 && cur == P1) return failB();
    if (cur == S) {
      if (!StoreEnd(w, F + 2 + k / 4, 182, highest)) return failB();
      freedata::FreeDataElement& h = El(w, F);
      h.X2 = t.SheetX(minX), h.Y2 = t.SheetY(minY);
      h.Param1 = t.SheetX(maxX), h.Param2 = t.SheetY(maxY);
      h.Param3 = t.SheetX(seed.x), h.Param4 = t.SheetY(seed.y);
      h.Param5 = k / 4 + 3;
      h.State = 1;
      if (seed.y == maxY || seed.x > maxX || k >= 10000) return failB();
      Count(w) = F + 3 + k / 4;
      closed = true;
      break;
    }
    // The straight steps that follow, short of the start, of the first
    // step's pixel and of the last step: none of them can end the walk, and
    // the box takes their last pixel alone (a straight run's extremes are
    // its ends).
    const int most = Tracer::ShortOf(cur, d, 1, S, Tracer::ShortOf(cur, d, 1, P1, kTraceSteps - 1 - k));
    bool stored = true;
    t.Straight(cur, d, 1, most, [&](Pixel p) {
      ++k;
      return stored = StorePoint(w, F + 1, k, 181, t.SheetX(p.x), t.SheetY(p.y), highest, row);
    });
    if (!stored) return failB();
    minX = std::min(minX, cur.x), minY = std::min(minY, cur.y);
    maxX = std::max(maxX, cur.x), maxY = std::max(maxY, cur.y);
  }
  if (!closed) return failB();
  // 7. Holes. A hole without a start pixel, without room or that does not
  // come back to its start is left out whole, so the run stays well formed.
  for (int i = 1; i <= kMaxHoles; ++i) {
    if (in.RegionPointX[static_cast<size_t>(i)] <= 0 || in.RegionPointY[static_cast<size_t>(i)] <= 0) break;
    t.Look();
    Pixel H;
    if (!t.StartLeftOf(t.ToPixel(in.RegionPointX[static_cast<size_t>(i)], in.RegionPointY[static_cast<size_t>(i)]), H))
      continue;
    const int G = Count(w);
    if (G + kLongestTraceRun > Capacity()) continue;
    int hd = t.FirstDirection(H, -1);
    int written = G;
    StoreEnd(w, G, 183, written);
    El(w, G).X1 = t.SheetX(H.x), El(w, G).Y1 = t.SheetY(H.y);
    Pixel p = H;
    bool done = false;
    freedata::FreeDataElement* holeRow = nullptr;
    for (int k = 0; k < kTraceSteps && !done; ++k) {
      t.Step(p, hd, -1);
      if (!StorePoint(w, G + 1, k, 184, t.SheetX(p.x), t.SheetY(p.y), written, holeRow)) break;
      if (p == H) {
        if (!StoreEnd(w, G + 2 + k / 4, 185, written)) break;
        El(w, F).Param5 += k / 4 + 3;
        Count(w) = G + 3 + k / 4;
        done = true;
        break;
      }
      // As on the outline: the straight steps short of the start and of the last step.
      bool stored = true;
      t.Straight(p, hd, -1, Tracer::ShortOf(p, hd, -1, H, kTraceSteps - 1 - k), [&](Pixel q) {
        ++k;
        return stored = StorePoint(w, G + 1, k, 184, t.SheetX(q.x), t.SheetY(q.y), written, holeRow);
      });
      if (!stored) break;
    }
    if (!done)
      for (int j = G; j <= written; ++j) El(w, j).Kind = 0;
  }
  // 8.
  t.Forget();
  freeinput::ClearRegionSeeds();
  freeedit::Edit.LastPickedElement = F;
  int header = F;
  if (!freeinput::Free.ShiftHeld) {
    freeinput::SendToBack(w);
    header = 1;
  }
  view.Restore();
  if (freeinput::FreeToolCode == 180) freeinput::FinishPolyline(w);
  else undo::EndUndoGroup();
  El(w, header).State = 1;
  freeedit::Edit.LastPickedElement = header;
  freedata::FreeDataStore.CurrentElement[static_cast<size_t>(w)] = header;
  freeinput::Free.SelectedCount = 1;
  view.RepaintAgain();
}

}  // namespace freepaint
