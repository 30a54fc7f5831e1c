#pragma once
// The continuous-print merge window: lists drawing files and writes all
// their sheets, in list order, as the sheets of one new drawing file.
#include <QWidget>

class QListWidget;
class QMenu;
class QToolButton;
class QAction;

namespace files {

class TConPrnForm : public QWidget {
  Q_OBJECT
 public:
  TConPrnForm();

  void FormShow();
  void AddFilesByDialog();
  void AddDroppedFiles(const QStringList& paths);
  void LoadKvcFile();
  // Deletes the selected entry after asking; fromKey picks the question's wording.
  void DeleteSelectedEntry(bool fromKey);
  // Merges the listed files into a file the save dialog names. True when a file was written.
  bool MergeListedFiles();

  QListWidget* ListBox1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // Cancel
  QToolButton* SpeedButton3 = nullptr;  // open an old settings file
  QToolButton* SpeedButton4 = nullptr;  // add files
  QToolButton* SpeedButton5 = nullptr;  // merge and save
  QToolButton* SpeedButton8 = nullptr;  // open the file manager
  QMenu* K1 = nullptr;                  // "ファイル"
  QMenu* Edit1 = nullptr;               // "編集"
  QAction* Open1 = nullptr;
  QAction* N5 = nullptr;
  QAction* K2 = nullptr;
  QAction* N3 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void RemoveNotice();
  void UpdateSaveEnabled();
  bool noticeShown_ = false;
};

// Creates the long-lived merge window (hidden).
TConPrnForm* CreateMergeWindow();

}  // namespace files
