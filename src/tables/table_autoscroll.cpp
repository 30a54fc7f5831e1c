#include "tables/table_autoscroll.h"

#include <QTimer>

#include "model/table_state.h"
#include "tables/table_edit.h"
#include "tables/table_mouse.h"

namespace tables {

namespace {

// Scroll codes of the sheet window.
constexpr int kRight = 11, kLeft = 12, kDown = 13, kUp = 14;

struct AutoScroll {
  QTimer* timer = nullptr;  // made at the first drag, kept for the run
  int surface = 0;
  int code = 0;         // the direction now scrolled, 0 none
  int x = 0, y = 0;     // the pointer at the last move
  bool stepping = false;
};
AutoScroll& A() {
  static AutoScroll a;
  return a;
}

bool Dragging(int state) { return state == 10 || state == 20 || state == 22; }

// The direction the pointer asks for: a selection only scrolls down; a
// move in all four directions, a later test winning. A running direction
// goes on while the pointer stays at or beyond its own edge.
int DirectionFor(int state, int x, int y, int width, int panelTop, int running) {
  if (state != 22) return y > panelTop ? kDown : 0;
  switch (running) {
    case kRight: return x >= width - 20 ? kRight : 0;
    case kLeft: return x <= 0 ? kLeft : 0;
    case kDown: return y >= panelTop ? kDown : 0;
    case kUp: return y <= 0 ? kUp : 0;
    default: break;
  }
  int code = 0;
  if (x > width - 20) code = kRight;
  if (x < 0) code = kLeft;
  if (y > panelTop) code = kDown;
  if (y < 0) code = kUp;
  return code;
}

// The selection dragged down grows by two rows while there are rows left.
void GrowDraggedRows(int s, int state) {
  const Table* t = EditedTable(s);
  if (!t) return;
  CellRange& d = Edit.DragRange;
  if (d.LastRow < t->RowCount - 2) d.LastRow += 2;
  if (state == 20) ExtendDragRangeOverMerges(*t);
  CellRange& r0 = Tables.Ranges[0];
  r0.LastRow = d.LastRow;
  if (state == 20) r0.FirstColumn = d.FirstColumn, r0.LastColumn = d.LastColumn;
  Tables.RangeCount = 1;
}

void Step() {
  AutoScroll& a = A();
  const int s = a.surface;
  const int state = Tables.TableMouseState;
  int width = 0, panelTop = 0;
  if (a.stepping) return;
  if (Tables.TableMode != 4 || !Dragging(state) || !Hook.SheetWindowEdges || !Hook.ScrollSheet ||
      !Hook.SheetWindowEdges(s, width, panelTop)) {
    StopTableAutoScroll();
    return;
  }
  a.code = DirectionFor(state, a.x, a.y, width, panelTop, a.code);
  if (a.code == 0) {
    StopTableAutoScroll();
    return;
  }
  a.stepping = true;
  Hook.ScrollSheet(s, a.code);
  if (state == 22) {
    // The frame follows the pointer over the view as it is now.
    TableMouseMove(s, a.x, a.y);
  } else {
    GrowDraggedRows(s, state);
    RepaintTableWindow(s);
  }
  a.stepping = false;
}

}  // namespace

void FollowPointerForAutoScroll(int s, int x, int y) {
  AutoScroll& a = A();
  const int state = Tables.TableMouseState;
  a.x = x, a.y = y;
  if (a.stepping) return;
  int width = 0, panelTop = 0;
  if (!Dragging(state) || !Hook.SheetWindowEdges || !Hook.SheetWindowEdges(s, width, panelTop)) {
    StopTableAutoScroll();
    return;
  }
  const bool running = a.timer && a.timer->isActive();
  if (running && a.surface == s) return;  // the next tick reads the pointer
  a.surface = s;
  a.code = 0;
  if (DirectionFor(state, x, y, width, panelTop, 0) == 0) {
    StopTableAutoScroll();
    return;
  }
  if (!a.timer) {
    a.timer = new QTimer;
    QObject::connect(a.timer, &QTimer::timeout, [] { Step(); });
  }
  a.timer->start(state == 22 ? 200 : 100);
  Step();  // the first step at once
}

void StopTableAutoScroll() {
  AutoScroll& a = A();
  if (a.timer) a.timer->stop();
  a.code = 0;
}

bool TableAutoScrollRunning() {
  const AutoScroll& a = A();
  return a.timer && a.timer->isActive();
}

}  // namespace tables
