#pragma once
// Commands on the sheets of one sheet window from its tab bar: the tab
// pop-up, insert, rename in place, delete, reorder by dragging, copy by
// dragging with Ctrl, and the sheet search panel. Each works on the tab
// captions and on the work files of the window's work folder.
#include <QFrame>
#include <QListWidget>
#include <QPoint>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace sheets {

// --- Sheet names ---------------------------------------------------------------

// Two sheet names are the same when they are equal without regard to case.
bool SameSheetName(std::string_view a, std::string_view b);
// Whether a tab of window w other than tab `except` has this name, or a
// name whose work file would be the same file.
bool SheetNameTaken(int w, std::string_view name, int except = -1);
// base + "(n)" for the first n = 2, 3, ... that no tab of window w takes.
std::string UniqueSheetName(int w, std::string_view base);
// "Sheet" + n for the first n = 1, 2, ... that no tab of window w takes.
std::string NextNewSheetName(int w);
// A name that can be its own work file name: no path separator, "..",
// control character or character a file name cannot hold, no leading dot,
// not too long.
bool IsSafeSheetName(std::string_view name);
// The rename editor's cleaning: full-width spaces removed everywhere,
// blanks and control characters trimmed from both ends.
QString CleanSheetNameText(const QString& text);
// Whether fileName is an image of the sheet whose work file base name is
// sheetFileBase: that base followed by "BMP", two digits and ".bmp".
bool IsSheetImageName(const QString& fileName, const QString& sheetFileBase);

// --- Tab lists (the current tab follows its sheet) --------------------------------

void AppendTab(int w, const std::string& name);
void MoveTab(int w, int from, int to);
void RemoveTab(int w, int index);

// --- Work files -------------------------------------------------------------------

// Copies a file, replacing the target only when the copy is complete.
bool CopyWholeFile(const QString& from, const QString& to, QString* error = nullptr);
// Appends to the list file "BMPText.txt" of the drawing's side folder the
// side-folder images of a deleted sheet, and records the list file for
// removal when the drawing closes. A drawing never saved has no side folder.
void ListDeletedSheetImages(int w, const std::string& sheetName);
// The message of the sheet limit.
void ShowSheetLimitMessage();

// --- Commands ---------------------------------------------------------------------

// Right-click at p (tab control pixels): makes the tab under p current and
// opens the tab pop-up.
void TabControl1ContextPopup(int w, const QPoint& p);
// Insert: a new empty sheet right after the current tab. False when refused.
bool TabMenu1Click(int w);
// Delete the current sheet (after the question).
void TabMenu3Click(int w);
// Rename: opens the editor over the tab bar with the current name.
void TabMenu4Click(int w);
void EditRenameKeyDown(int w, int key);
void EditRenameExit(int w);

enum class RenameResult { Renamed, Duplicate, Unsafe, Refused };
// Renames tab index to name with its work file and images (the messages of
// a duplicate or unsafe name are shown here).
RenameResult RenameSheetTo(int w, int index, const QString& name);
// Applies the editor's text to tab RenameTabIndex.
void RenameSheet(int w);

// Tab drag: over the tabs, dropped on them, ended anywhere.
void TabControl1DragOver(int w, const QPoint& p);
void TabControl1DragDrop(int w, const QPoint& p);
void TabControl1EndDrag(int w, const QPoint& p, bool onControl);
// The copy of a Ctrl drag: a copy of the current sheet right after tab
// `after` (first for -1). False when refused.
bool CopyCurrentSheetAfter(int w, int after);

// Sheet search panel.
void ShowSheetSearch(int w);
void ListBoxBMouseDown(int w);
void SpeedButton115Click(int w);  // "次を検索"
void SpeedButton116Click(int w);  // "閉じる"

// --- Widgets ----------------------------------------------------------------------

// A raised panel inside a sheet window that the user drags to another place
// by pressing on its free area.
class MovablePanel : public QFrame {
  Q_OBJECT
 public:
  MovablePanel(QWidget* parent, const char* name, int width, int height);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool moving_ = false;
  QPoint grab_;
};

// A list whose press handler runs after the list updated its selection.
class PressList : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;
  std::function<void()> OnMouseDown;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

// PanelE: the sheet search panel.
class SheetSearchPanel : public MovablePanel {
  Q_OBJECT
 public:
  SheetSearchPanel(int w, QWidget* parent);
  QLabel* Label9 = nullptr;
  PressList* ListBoxB = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QToolButton* SpeedButton115 = nullptr;
  QToolButton* SpeedButton116 = nullptr;
};

// PanelA: the multiple-selection panel (sheet_selection.h).
class SheetSelectionPanel : public MovablePanel {
  Q_OBJECT
 public:
  SheetSelectionPanel(int w, QWidget* parent);
  QLabel* LabelA = nullptr;
  QComboBox* ComboBoxA = nullptr;
  QLabel* LabelB = nullptr;
  PressList* ListBoxA = nullptr;
  QCheckBox* CheckBoxA = nullptr;
  QToolButton* SpeedButtonA = nullptr;  // OK
  QToolButton* SpeedButtonB = nullptr;  // "キャンセル"

  // The chosen position: the selected item in single selection (-1 when
  // none), the focused item in multiple selection (0 until another is
  // clicked, also in an empty list).
  int ChosenPosition() const;
  bool MultipleSelection() const;
  void SetMultipleSelection(bool on);

 private:
  const int w_;
};

QLineEdit* CreateRenameEditor(int w, QWidget* window);

}  // namespace sheets
