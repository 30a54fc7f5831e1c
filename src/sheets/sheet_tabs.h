#pragma once
// The sheet tabs of a sheet window: every sheet of the drawing is a tab and
// has a work file in the window's work folder; only the current tab's sheet
// is in memory. Switching stores the current sheet ("changing") before the
// next is loaded ("change").
//
// The tab strip is built here: the four scroll buttons with their 300 ms
// repeat, the owner-drawn one-row tab control and the splitter that sizes
// it. A sheet window constructs one SheetTabBar, places it in its bottom
// panel and otherwise leaves the tabs to it.
#include <QFrame>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <string>

#include "sheets/sheet_tabs_state.h"

class QLineEdit;
class QMenu;
class QTimer;

namespace sheets {

class SheetSearchPanel;
class SheetSelectionPanel;

// --- Sheets and their work files -----------------------------------------

// The tabs of the drawing of window w (none while the window holds none).
int SheetTabCount(int w);
const std::string& SheetTabName(int w, int index);
// The work file of tab index of window w.
QString SheetWorkFile(int w, int index);

// Writes the sheet in memory to the work file of tab index (the current
// tab). False, after telling the user, when the file cannot be written.
bool StoreSheet(int w, int index);
// Makes the sheet of tab index the sheet in memory: clears the selection
// and the per-sheet state, ends the running operation (not the block region
// copy tool unless endAnyOperation), reads the work file and empties the
// undo history. False, after telling the user, when the work file cannot be
// read; with `error` the reason goes there instead, for a caller that
// tells it with its own.
bool LoadSheet(int w, int index, bool endAnyOperation = false, QString* error = nullptr);

// An output of every sheet of a window (a DXF or PDF file per sheet, the
// print of every sheet) reads each sheet through the window and then the
// current one back from its work file. The undo history is kept through
// it: the loads of the pass leave it alone, and the current sheet read
// back gets the rows its work file leaves out (deleted elements, and what
// redo puts back past the element count), so that the records find their
// elements where they were. Where the sheet read back is not the one the
// history was written against (a row that differs, a deleted table, text,
// image or linked object, whose data the file does not keep), the history
// is emptied, as any load empties it.
class OutputPass {
 public:
  // Taken after the current sheet was stored, before the first load.
  explicit OutputPass(int w);
  ~OutputPass();
  OutputPass(const OutputPass&) = delete;
  OutputPass& operator=(const OutputPass&) = delete;
  // Reads tab index back as the sheet in memory (LoadSheet) and keeps the
  // history where it can. False when the work file cannot be read.
  bool LoadBack(int index);

 private:
  struct Kept;
  int w_;
  Kept* kept_;
};

// Switches from code: stores the current sheet, makes index current and
// loads it. A store that fails leaves the current sheet in memory and
// returns false.
bool SwitchSheet(int w, int index);
// Before the user's switch stores the sheet: what runs on it ends, what is
// typed going into the sheet that is stored.
void EndOperationsForSheetSwitch(int w);
// Clears the print choice of sheets (positions shift when tabs change).
void ClearTabSelection();
// Whether sheet index of window w was chosen for printing.
bool PrintTabChosen(int w, int index);
// Repaints the tab strip of window w after its tabs changed.
void RefreshSheetTabs(int w);
// The rename editor of window w has the keyboard (the window's keys are
// then skipped).
bool SheetTabRenameActive(int w);
// Ends renaming in all four windows (the running operation is cancelled):
// the rename editors are hidden and the tab controls enabled.
void HideRenameEditors();

// --- Events of the tab strip (window w) ----------------------------------

// Before the current tab changes: stores the current sheet. False keeps the
// current tab (the sheet could not be stored).
bool TabControl1Changing(int w);
// After the current tab changed: loads the new current sheet.
void TabControl1Change(int w);
void TabControl1MouseDown(int w, Qt::MouseButton button, bool ctrl);
void TabControl1MouseMove(int w);  // also the bar panel and the label beside it
void TabControl1MouseUp(int w);    // also the status bar
enum class ScrollButton { First, Left, Right, Last };
void ScrollButtonMouseDown(int w, ScrollButton b, Qt::MouseButton button);
void ScrollButtonMouseUp(int w);
void Timer1Timer(int w);

// --- Widgets ---------------------------------------------------------------

// TabControl1: owner-drawn tabs in one row, showing the captions of
// Doc(w).SheetTabs with Doc(w).SheetTabIndex as the current tab. A press on
// another tab raises "changing" and then "change"; setting the index from
// code raises neither.
class SheetTabControl : public QWidget {
  Q_OBJECT
 public:
  SheetTabControl(int w, QWidget* parent);
  int Count() const;
  int TabIndex() const;
  void SetTabIndex(int index);  // from code: no events; the tab is scrolled into view
  // The first tab shown (the tabs may have changed since the last scroll).
  int FirstVisible() const;
  // Moves the first visible tab by n positions, stopping where the last tab
  // is in view or at the first tab; the current tab stays.
  void ScrollTabs(int n);
  // Rectangle of a tab in control pixels (left of 0 when scrolled away).
  QRect TabRect(int index) const;
  int IndexOfTabAt(const QPoint& p) const;  // -1 on no tab
  // The insertion bar of a tab drag (empty rectangle: none).
  void SetInsertionBar(const QRect& r);
  QRect InsertionBar() const { return bar_; }
  bool Dragging() const { return dragging_; }
  // Clamps the scroll position after the tabs changed and repaints.
  void TabsChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  int TabWidth(int index) const;
  // Ends a running drag: a copy drag still copies, a move drops nowhere.
  void EndDrag(const QPoint& pos, bool onControl);
  int LastFirst() const;  // highest first visible tab
  void EnsureVisible(int index);

  const int w_;
  int first_ = 0;
  QRect bar_;
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint pressPos_;
};

// One of the four picture buttons left of the tabs.
class TabScrollButton : public QToolButton {
  Q_OBJECT
 public:
  TabScrollButton(int w, ScrollButton which, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  const int w_;
  const ScrollButton which_;
};

// Splitter1: dragging it changes the width of the tab area.
class SheetTabSplitter : public QFrame {
  Q_OBJECT
 public:
  SheetTabSplitter(int w, QWidget* parent);
  std::function<void()> OnMoved;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  const int w_;
  bool dragging_ = false;
  int grabX_ = 0, startWidth_ = 0;
};

// The tab bar of one sheet window and the controls of its commands.
class SheetTabBar : public QObject {
  Q_OBJECT
 public:
  // window: the sheet window (the panels and the rename editor are placed
  // in it); barPanel: the panel along its bottom edge that holds the strip.
  SheetTabBar(int w, QWidget* window, QWidget* barPanel);
  ~SheetTabBar() override;
  int Window() const { return w_; }

  // Places the scroll buttons, the tabs and the splitter from x = left in
  // the bar panel; returns the x right of the splitter.
  int PlaceInBar(int left, int height);
  // The top of the bar panel in window pixels (the panels stand above it).
  int BarTop() const;
  QWidget* Host() const { return window_; }

  // Mouse moves over this widget enable the tab control; releases stop
  // the scroll repeat.
  void EnableTabsOnMouseMove(QWidget* widget);
  void StopRepeatOnRelease(QWidget* widget);

  QFrame* PanelC = nullptr;
  TabScrollButton* FirstButton = nullptr;
  TabScrollButton* LeftButton = nullptr;
  TabScrollButton* RightButton = nullptr;
  TabScrollButton* LastButton = nullptr;
  SheetTabControl* TabControl1 = nullptr;
  SheetTabSplitter* Splitter1 = nullptr;
  QTimer* Timer1 = nullptr;
  QLineEdit* EditRename = nullptr;
  QMenu* PopupMenuForTab = nullptr;
  SheetSearchPanel* PanelE = nullptr;
  SheetSelectionPanel* PanelA = nullptr;

  // Set by the window: hides its memo panel when another sheet is loaded,
  // and lays out the bottom panel again after the splitter moved.
  std::function<void()> HideMemoPanel;
  std::function<void()> OnLayoutChanged;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const int w_;
  QPointer<QWidget> window_;
  QPointer<QWidget> barPanel_;
};

// The tab bar of window w, or null while the window has none.
SheetTabBar* TabBar(int w);

// The pop-up of a tab: insert, move or copy, delete, rename and the
// multiple selections.
QMenu* CreateTabPopup(int w, QWidget* window);

}  // namespace sheets
