#pragma once
// The figure library window: a folder tree, the figure files of the folder
// as a grid of thumbnails or as a list, registering the selection of the
// current sheet as a figure, loading a figure for placement, and renaming,
// deleting, moving and copying figure files. Not modal; it stays above the
// sheet windows. The grid is drawn into the window's own image when the
// folder, the files, the grid or the size change; a repaint copies it.
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "print/figures/figure_library.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTreeView;
class QTreeWidget;

namespace gdi {
class ImageCanvas;
}

namespace printui {

// What the library asks of the program around it.
struct FigureLibraryHooks {
  std::function<void()> ResetFreeTool;        // the Free Mode tool becomes selection
  std::function<void(bool on)> SetGridSnap;   // the sheet snap to grid points (on) or off
  std::function<void()> AlignViewToBlocks;    // the sheet view origin on whole blocks, repainted
};
inline FigureLibraryHooks LibraryHooks;

class ThumbnailArea;

class TFigureLibraryForm : public QWidget {
 public:
  explicit TFigureLibraryForm(QWidget* parent = nullptr);
  ~TFigureLibraryForm() override;

  // Shows the window for registering (true) or loading.
  void ShowFor(bool registerMode);

  void FillFigureFileList();
  void DrawFigureThumbnails();  // into the window's image, then shown
  void DrawFigureList();
  const std::vector<printfig::FigureEntry>& Entries() const { return entries_; }
  const QImage& Picture() const;
  const printfig::ThumbnailGrid& Grid() const { return grid_; }
  QString Folder() const { return folder_; }
  void SetFolder(const QString& folder);
  int DrawCount() const { return draws_; }

  // Commands of the buttons and the shortcut menu.
  void SaveClick();
  void BeginRename();
  void EndRename(bool apply);
  void DeleteClick();
  void MoveOrCopySource(bool move);
  void MoveOrCopyTarget();
  void CancelPending();
  void SearchClick();
  void CellClick(int x, int y, bool right);
  void CellHover(int x, int y);
  void WheelRows(int delta);

  QPushButton* SaveButton = nullptr;       // 保存 / 作成
  QCheckBox* FolderCheck = nullptr;        // フォルダ作成
  QLabel* NameLabel = nullptr;             // ファイル名 / フォルダ名
  QLineEdit* NameEdit = nullptr;
  QLineEdit* ColumnsEdit = nullptr;        // 横
  QLineEdit* RowsEdit = nullptr;           // 縦
  QCheckBox* ListCheck = nullptr;          // リスト表示
  QCheckBox* CloseAfterLoadCheck = nullptr;  // 読込後閉じる
  QCheckBox* GridSnapCheck = nullptr;        // 格子点スナップ
  QCheckBox* GroupCheck = nullptr;           // 読込後グループ化する
  QComboBox* FileTypeBox = nullptr;          // KVD JWS DXF
  QPushButton* SearchButton = nullptr;       // 検索
  QLineEdit* SearchEdit = nullptr;
  QLabel* StateLabel = nullptr;              // ファイル名の変更中
  QTreeView* Tree = nullptr;
  QTreeWidget* List = nullptr;
  QScrollBar* ScrollBar = nullptr;
  QWidget* Area = nullptr;  // the grid
  QMenu* Menu = nullptr;
  QAction* MoveItem = nullptr;    // 移動（元） / 移動（先）
  QAction* CopyItem = nullptr;    // コピー（元） / コピー（先）
  QAction* DeleteItem = nullptr;  // 削除
  QAction* RenameItem = nullptr;  // 名前の変更
  QAction* CancelItem = nullptr;  // 中止
  QMenu* CaptureMenu = nullptr;   // 図形の捕捉点

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend class ThumbnailArea;
  void BuildControls();
  void BuildMenu();
  void LayoutForMode();
  void ShowFolderInTree();
  void PlaceChildren();
  void UpdateScrollBar();
  void GridBoxChanged(QLineEdit* box, int& value);
  void Load(int index);
  void Refresh();
  void SortList(int column);
  void OpenMenu(const QPoint& global);

  std::vector<printfig::FigureEntry> entries_;
  std::unique_ptr<gdi::ImageCanvas> image_;
  printfig::ThumbnailGrid grid_;
  QString folder_;
  QFileSystemModel* model_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* top_ = nullptr;
  QString renaming_;          // the path being renamed
  QString pendingPath_;       // the figure of a pending move or copy
  bool pendingMove_ = false;
  int sortDirections_[3] = {1, 1, 1};
  int draws_ = 0;
};

// The one library window (made on first use).
TFigureLibraryForm* FigureLibrary();
// The commands "図形登録" (register) and "図形読込" (load).
void FigureRegisterClick();
void FigureLoadClick();

}  // namespace printui
