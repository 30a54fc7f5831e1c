#pragma once
// The sheet window of one work surface. Four instances exist, with the
// surface numbers 1 to 4; the first also carries the floating tool panels.
// Every event is turned into a call of the sheet controller with the
// surface number. All drawing goes into the window's backing canvas; the
// paint event only copies it to the screen.
#include <QAction>
#include <QFrame>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolButton;
class QGroupBox;

namespace gdi {
class ImageCanvas;
}

namespace block {
struct PanelLayout;
}

namespace sheets {

class SheetTabBar;
class SheetTabControl;

// A panel inside a sheet window that the user moves by dragging it
// anywhere outside its buttons.
class FloatingPanel : public QFrame {
  Q_OBJECT
 public:
  FloatingPanel(QWidget* parent, const char* name, int left, int top, int width, int height);
  std::function<void()> OnMouseMove;  // the panel's own mouse-move handler

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool dragging_ = false;
  QPoint grab_;
};

// A radio group as the window library has it: a frame with one radio
// button per item and the index of the chosen item.
class RadioGroup : public QFrame {
  Q_OBJECT
 public:
  RadioGroup(QWidget* parent, const char* name, const QString& caption);
  void SetItems(const QStringList& items);
  int ItemIndex() const;
  // Runs OnClick when the index changes, as the window library does.
  void SetItemIndex(int i);
  void SetCaption(const QString& caption);
  void SetColumns(int columns);  // items fill the columns top to bottom
  QRadioButton* Button(int i) const;
  int Count() const { return static_cast<int>(buttons_.size()); }
  std::function<void()> OnClick;

 private:
  void PlaceButtons();
  QLabel* caption_;
  class QGridLayout* grid_ = nullptr;
  int columns_ = 1;
  std::vector<QRadioButton*> buttons_;
};

// Shrinks the font of a small button until its caption fits its width.
void FitCaption(QToolButton* b);

class TActForm : public QWidget {
  Q_OBJECT
 public:
  explicit TActForm(int surface, QWidget* parent = nullptr);
  ~TActForm() override;
  int Surface() const { return w_; }

  // The backing canvas (client size) and the number of the cursor shown.
  gdi::ImageCanvas& Canvas() { return *canvas_; }
  int CursorNumber() const { return cursor_; }
  void SetCursorNumber(int n);

  // Runs the paint of the window now over a part of it (erased first).
  void PaintRegionNow(const QRegion& region);
  // Runs the whole paint later, once, as an invalidated window does.
  void RequestPaint();

  // Scroll bars: 1 horizontal (ScrollBar1), 2 vertical (ScrollBar2).
  void SetScrollBarPosition(int bar, int position);
  int ScrollBarPosition(int bar) const;
  int VerticalScrollBarWidth() const;
  int HorizontalScrollBarHeight() const;
  int BottomPanelHeight() const;
  // Where the sheet is seen: below the window's top panel when it shows,
  // above the row of tabs and scroll bar, left of the vertical bar.
  QRect SheetArea() const;
  void HideMemo1();
  // Places and shows the in-place text editor below the box of the text
  // being entered (FigurePoints P1, P2): the one-line edit box, or in
  // multi-line mode the memo with its "確定" button.
  void ShowInPlaceTextEditor();

  // A menu item or a control of the window by its name ("K13", "Panel3").
  QAction* Item(const QString& name) const;
  QWidget* Control(const QString& name) const;
  QToolButton* Button(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  // Shows a pop-up menu of the window at a client point.
  void PopupAt(QMenu* menu, int x, int y);
  QMenu* LastPopup() const { return lastPopup_; }

  // --- window events (Part names) ---
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormDeactivate();
  void FormResize();
  void FormPaint();
  bool FormCloseQuery();
  void FormClose();
  void FormMouseDown(int button, uint8_t shift, int x, int y);
  void FormMouseMove(uint8_t shift, int x, int y);
  void FormMouseUp(int button, uint8_t shift, int x, int y);
  void FormDblClick();
  void FormMouseWheel(bool down, uint8_t shift, QPoint screenPoint);
  void FormKeyDown(int key, uint8_t shift, bool fromEditor);
  void FormKeyUp(int key, uint8_t shift);
  void FormKeyPress(char c);
  void PanelDClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton4Click();
  void Edit1KeyPress(char c);
  void SpeedButton3Click();
  void ComboBox1Change();
  // A middle-button pan running ends as the button's release ends it.
  void EndPanning();
  // Window 1 shows its edit and parts panels while it holds a document, at
  // the places stored in the settings (KA25, KA26) or at the top right.
  void ShowDocumentPanels();
  // Stores the panels' places in KA25 and KA26 (window 1 only).
  void RememberDocumentPanels() const;
  // The waste bin of window 1: deletes the selection and the block region.
  void WasteBin();
  // Maximised size and place for a work area and monitor (screen pixels).
  struct MaxInfo {
    int width, height, left, top;
  };
  MaxInfo MaximisedGeometry(const QRect& workArea, const QRect& monitor) const;
  int MaxWidth = 0, MaxHeight = 0, MaxLeft = 0, MaxTop = 0;

  // --- components ---
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  FloatingPanel* Panel1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  std::array<QWidget*, 6> OleContainer{};  // [1..5]
  QScrollBar* ScrollBar1 = nullptr;
  QScrollBar* ScrollBar2 = nullptr;
  QFrame* PanelB = nullptr;
  QFrame* PanelC = nullptr;
  QFrame* PanelD = nullptr;
  SheetTabBar* SheetTabs = nullptr;  // the tab bar and its commands
  SheetTabControl* TabControl1 = nullptr;
  QFrame* Splitter1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QFrame* PanelA = nullptr;
  QFrame* PanelE = nullptr;
  QLineEdit* EditRename = nullptr;
  QMenu* PopupMenuForTab = nullptr;
  QTimer* Timer1 = nullptr;
  FloatingPanel* Panel11 = nullptr;
  FloatingPanel* PanelOCR = nullptr;
  FloatingPanel* Panel9 = nullptr;
  FloatingPanel* Panel2 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QCalendarWidget* MonthCalendar1 = nullptr;
  QGroupBox* RadioGroup7 = nullptr;
  RadioGroup* RadioGroup8 = nullptr;
  std::array<RadioGroup*, 11> Panel11Groups{};  // RadioGroup1 .. RadioGroup10 of the detail panel
  QListWidget* CheckListBox1 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit6 = nullptr;
  std::array<QRadioButton*, 3> LineKindButtons{};  // RadioButton22 .. RadioButton24
  std::array<QRadioButton*, 5> SnapRadio{};        // the items of RadioGroup8
  std::array<QMenu*, 24> PopupMenu{};              // [1..23] as the window has them
  QMenu* FlipMenu = nullptr;                       // PopupMenu19 in window 1, PopupMenu7 in the others
  // Window 1 only.
  FloatingPanel *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr, *Panel6 = nullptr, *Panel7 = nullptr,
                *Panel8 = nullptr;
  QComboBox* ComboBoxEx1 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 public:
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // Block text being composed by the input method, shown over the caret
  // until it is committed (the sheet's image is not touched).
  QLabel* BlockPreedit = nullptr;

  // While a composition runs on the window, the cell's editor is shown
  // without the keyboard.
  bool ComposingHere() const { return composingHere_; }
  // The composition running on the window, committed into the cell's
  // editor (before a press ends the edit).
  void CommitComposition();

 private:
  void BuildComponents();
  void BuildMenus();       // drawing and Block Mode menus
  void BuildSelectionMenus();  // selection, image and table menus
  void BuildPanels();      // floating panels of window 1
  void BuildSidePanels();  // line-kind, memo, chart and detail panels
 public:
  // The detail panel of block::DeviceKind beside the part just placed, the
  // cable panel (window 1), and the panel's OK (SpeedButton78).
  void OpenDetailPanel();
  void ShowCablePanel();
  void DetailPanelOk();
  // The panel's "×": closes it without writing; the placed symbol stays.
  void CloseDetailPanel();
  // Escape with the panel open: closes it as "×" does and redraws the
  // sheet; false when no panel was open.
  bool EscapeDetailPanel();

 private:
  void ApplyPanelLayout(const block::PanelLayout& layout);
  // Widens and heightens the shown groups of the detail panel to what our
  // fonts need; returns the panel's size for the layout's size.
  QSize FitPanelToFonts(int width, int height);
  void LayoutChrome();
  void StartPan();
  void EndPan(int x, int y);
  void TypedText(const QString& text);
  void KeyEvent(QKeyEvent* e, bool fromEditor);
  void TableInputMethod(QInputMethodEvent* e);
  bool BlockTextTyping() const;
  void ShowBlockPreedit(const QString& preedit);
  bool FromChild() const;
  // After a press on the sheet: an in-place editor still open keeps the keyboard.
  void KeepKeyboardWithOpenEditor();
  // Records a change of the left or right Alt key (native key codes; both
  // up when the window loses the keyboard). The move ghost reads them, so
  // the ghost on the screen is erased before and drawn again after; true
  // when the key belongs to a running move and goes no further.
  bool AltKeyEvent(QKeyEvent* e, bool down);
  void AltKeysChange(bool (*change)(int side, bool down), int side, bool down);
  void ShowSurfaceValues();

  // A menu item with its handler; with a command test the item is
  // disabled while that command is not part of the program.
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, std::function<void()> handler = {},
                   std::function<bool()> available = {});
  QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
  QMenu* NewPopup(const char* name);
  QToolButton* AddButton(QWidget* parent, const char* name, const char* caption, const char* hint, int left, int top,
                         int width, int height, std::function<void()> handler = {},
                         std::function<bool()> available = {});
  void RefreshAvailability(QObject* root);
  QString Hint(const char* hint) const;

  // Panel and menu commands shared by several items.
  void SnapChoice(int k);
  void FinishPolylineByMenu(int which);
  void SetCornerRadiusItem(const QString& text, QAction* item);
  void SetKeepAspect(bool on);
  void RegisterSettingMarks();
  void ShapeProperties();
  void ShapePropertiesButton();
  void OpenCompanionPanel(QWidget* panel, int leftWhenRight, int dy);
  void ApplyCrossPointShape(int shape);
  void ChoosePart(int part);
  void ToggleKeyboard();
  void ToggleFontCombo();
  void ForAllSurfaces(const std::function<void(int)>& command);

  const int w_;
  std::unique_ptr<gdi::ImageCanvas> canvas_;
  int cursor_ = 0;
  bool paintPending_ = false;
  bool creating_ = true;
  // A composition begun on the window over a selected cell: the cell's
  // editor shows it, and takes the keyboard once it is committed (moving
  // the keyboard while it runs makes the input method drop what it holds).
  bool composingHere_ = false;
  QMenu* lastPopup_ = nullptr;
  std::vector<std::pair<QObject*, std::function<bool()>>> availability_;
};

// The sheet window of surface s (1..4), or null.
TActForm* SheetForm(int s);
// ShowInPlaceTextEditor of the sheet window of surface s (1 .. 4).
void ShowInPlaceTextEditor(int s);
// Registers the sheet windows' operations with the operation keeper.
void RegisterOperations();


// Puts a panel of a sheet window at `at` (the window's coordinates), or,
// when another of the program's windows (a palette, the parts box) lies over
// that place, at the place nearest it inside the sheet window where none
// does, so that the panel shows whole.
void PlacePanelInView(TActForm* sheet, QWidget* panel, QPoint at);
// Shows the memo pad of a sheet window with the memo text of its sheet:
// left, top, width (-1 keeps it) and colour (COLORREF).
void ShowMemoPanel(int surface, int left, int top, int width, uint32_t colour);
// While the memo box of a surface's window is open, what it shows is the
// sheet's memo: taken into the model (before the sheet is written).
void TakeShownMemo(int surface);

// The on-screen keyboard items of the four windows, after the keyboard
// closed by itself.
void ResetKeyboardItems();

}  // namespace sheets

namespace parts {
struct CustomPartRecord;
}

// ----- part making (sheet_part_making.cpp): a figure drawn on a spare
// sheet window registered as the user's own part 7201..8000 with its shape
// records.
namespace block {

// The part name typed on each part-making sheet (CP932), read and emptied
// by the registration.
inline std::array<std::string, 5> PartNameBox;

// Starts part making on the first work surface without a drawing.
void StartPartMaking();
// A custom part placed on the part-making sheet becomes the part being
// edited: the registration then offers to overwrite it, and the sheet's
// name box shows its name.
void EditUserPart(int surface, int part);
// Registers the part drawn on the part-making sheet of the surface; false
// when it is refused or the user cancels it (the message says why).
bool RegisterUserPart(int surface);
void EndPartMaking(int surface);
// Builds the records of part p from the elements of the surface (index 2
// upward) and writes the records file.
bool WritePartsData(int part, int surface, bool newPart);

// The record of one element of a part-making sheet; element index e of
// surface s (a spline reads the vertices after it).
parts::CustomPartRecord ElementRecord(int surface, int element);

}  // namespace block
