#pragma once
// The overview window: the whole sheet of the current surface at 600 sheet
// units per pixel, every occupied block cell and visible element in black,
// the view of the sheet window as a green XOR rectangle. A press or drag in
// it moves the sheet window's view.
#include "platform/canvas.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace freedata {
struct FreeDataElement;
}

namespace sheets {

constexpr int kOverviewUnits = 600;  // sheet units per overview pixel
constexpr gdi::ColorRef kOverviewBackground = 0xE1FFFF;  // tooltip background (BGR of #FFFFE1)
constexpr gdi::ColorRef kOverviewViewColor = 0x008000;   // green

// What the overview asks of the sheet window above it: while a drag in the
// overview pans sheet 1, that window's floating panels (3 and 5) are hidden
// and shown again after. Filled at start-up (app/window/window_hooks.cpp).
struct OverviewHooks {
  std::function<void(bool shown)> ShowPanningPanels;
};

inline OverviewHooks OverviewHook;

class TViewer : public QWidget {
  Q_OBJECT
 public:
  explicit TViewer(QWidget* parent = nullptr);
  ~TViewer() override;

  gdi::ImageCanvas& Canvas() { return *canvas_; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  void FormShow();
  void FormClose();
  void FormResize();
  void FormPaint();
  void FormKeyDown(int key);
  void FormMouseDown(int button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp(int button, int x, int y);
  bool Dragging() const { return dragging_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void MoveViewTo(int s, int x, int y, bool clamp);
  std::unique_ptr<gdi::ImageCanvas> canvas_;
  int clientWidth_ = 0, clientHeight_ = 0;
  bool dragging_ = false;
};

// The overview window, or null when none was created.
TViewer* Viewer();

// True when the overview may be drawn: it was shown once and is visible.
bool OverviewDrawable();

// Drawing routines; each does nothing unless CurrentSurface is 1 to 4 and
// the overview is drawable.
void RedrawOverview();
void ClearOverview();
void DrawOverviewCell(int column, int row, int mode);  // mode 0 erase, 1 black
void DrawOverviewShape(int kind, int element, int mode, int x1, int y1, int x2, int y2, int w4, int w5, int w6,
                       int w7, int w10);
void DrawOverviewViewRect(int clientHeight, int clientWidth, int surface);

// The same figures on any canvas (the overview's own, or a test's).
void DrawViewRectOn(gdi::Canvas& c, int clientHeight, int clientWidth, int surface);
void DrawOverviewCellOn(gdi::Canvas& c, int column, int row, int mode);
void DrawOverviewShapeOn(gdi::Canvas& c, int surface, int kind, int element, int mode, int x1, int y1, int x2, int y2,
                         int w4, int w5, int w6, int w7, int w10);
void RedrawOverviewOn(gdi::Canvas& c, int surface, int clientWidth, int clientHeight);

}  // namespace sheets
