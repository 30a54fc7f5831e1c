#pragma once
// The environment settings dialog "環境設定": every change takes effect at
// once (there is no OK or Cancel); only the element capacity waits for the
// next start. Seven tabs: general, files, Block Mode, Free Mode, print
// colours, memory, connection.
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>
#include <map>

class QButtonGroup;
class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeView;

namespace app {

// A small box filled with a colour; a click asks for another.
class ColorBox : public QLabel {
  Q_OBJECT
 public:
  explicit ColorBox(QWidget* parent, int width = 30, int height = 10);
  void SetColor(int32_t c);
  int32_t Color() const { return color_; }
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  int32_t color_ = 0;
};

// A label that reports a click (value labels and folder labels).
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

class TDataNumForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDataNumForm(QWidget* parent = nullptr);
  ~TDataNumForm() override;

  // Loads every control from the settings (on show and after an import).
  void LoadControls();
  // "閉じる".
  void CloseClick();

  // Memory tab.
  void FillMemoryTab();
  void CapacityChanged();
  void ValidateCapacity();
  // Connection tab.
  void SetProxyClick();
  // Folder tree for target 0 FRF, 1 FWF, 2 BAF, 3 KAS1, 4 KAS60.
  void ShowFolderTree(int target);
  void FolderChosen(const QString& path);
  void CloseFolderTree();
  // Repaints the box and width label that a picker of this mode edits.
  void PickerChanged(int mode);
  void FillPrintColourBoxes();

  // Controls by the setting they edit.
  QCheckBox* Check(const char* setting) const;
  ColorBox* Box(const char* setting) const;
  QLabel* Value(const char* setting) const;
  QRadioButton* Radio(const char* setting, int value) const;

  QTabWidget* PageControl1 = nullptr;
  std::array<QProgressBar*, 5> Gauges{};  // [1..4]
  std::array<QLabel*, 5> GaugeLabels{};
  QProgressBar* CustomPartGauge = nullptr;
  QProgressBar* UndoGauge = nullptr;
  QLabel* CurrentCapacity = nullptr;
  QLineEdit* CapacityEdit = nullptr;
  QCheckBox* UseProxy = nullptr;
  QCheckBox* BypassLocal = nullptr;
  QLineEdit* ProxyAddress = nullptr;
  QLineEdit* ProxyPort = nullptr;
  QSpinBox* SheetCount = nullptr;  // KA9
  QLineEdit* DwgConverter = nullptr;  // the DWG converter's command line
  QSpinBox* DwgTimeout = nullptr;     // its time limit, seconds
  QTreeView* FolderTree = nullptr;
  QPushButton* FolderTreeClose = nullptr;
  int FolderTreeTarget = 10;
  QLabel* PaperLabel = nullptr;
  QListWidget* PaperList = nullptr;
  int PaperIndex = 0;
  std::array<ColorBox*, 25> DisplayBoxes{};
  std::array<ColorBox*, 25> PrintBoxes{};
  std::array<QLabel*, 8> PrintWidthLabels{};
  QListWidget* ValueList = nullptr;  // the shared drop-down list of the value labels

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void ShowList(QListWidget* list, QPoint at, int width, int height);
  QCheckBox* AddCheck(QWidget* parent, const char* setting, const char* caption, int* value,
                      std::function<void(int)> changed = {}, bool workSurfaceOnly = false, bool onlyOneIsOn = false);
  ColorBox* AddColorBox(QWidget* parent, const char* setting, int32_t* value, std::function<void()> after = {},
                        bool workSurfaceOnly = false);
  ColorBox* AddInvertedColorBox(QWidget* parent, const char* setting, int32_t* value, std::function<void(int32_t)> after);
  ColorBox* AddPenColorBox(QWidget* parent, const char* setting, int mode);
  QLabel* AddValueLabel(QWidget* parent, const char* setting, std::function<QStringList()> choices,
                        std::function<QString()> shown, std::function<void(const QString&)> chosen, int listWidth = 60,
                        bool workSurfaceOnly = false);
  QLabel* AddFolderLabel(QWidget* parent, const char* setting, int target);
  void OpenPicker(int mode, ColorBox* box);
  QWidget* BuildGeneralTab();
  QWidget* BuildFileTab();
  QWidget* BuildBlockTab();
  QWidget* BuildFreeTab();
  QWidget* BuildPrintColourTab();
  QWidget* BuildMemoryTab();
  QWidget* BuildConnectionTab();
  void LeaveDialog();

  std::map<QString, QCheckBox*> checks_;
  std::map<QString, ColorBox*> boxes_;
  std::map<QString, QLabel*> values_;
  std::map<QString, std::map<int, QRadioButton*>> radios_;
  std::vector<std::function<void()>> loaders_;  // fill each control from its setting
  std::vector<QLabel*> folderLabels_;
  QFileSystemModel* folderModel_ = nullptr;
  bool closing_ = false;
};

// "環境・その他の設定": the dialog at (220, 200), modal, with EnvDialogOpen set meanwhile.
void RunEnvironmentDialog(QWidget* parent = nullptr);
// The dialog while it is open, or null.
TDataNumForm* EnvironmentDialog();
void ReloadEnvironmentDialog();
void EnvironmentDialogPickerChanged(int mode);

// The 12-character width label: "  1--0.05mm ", " 20--1.0mm  ".
QString WidthLabelText(int width);

// The capacity typed into the memory tab: the value used at the next start.
int CapacityForNextStart(const QString& text);

// Writes the chosen paper (index into the printer's list) and orientation
// (0 none, 1 portrait, 2 landscape) to the current surface's page.
void ApplyPaperToPrinter(int paperIndex, int orientation);
// The orientation last chosen in the dialog (0 until one is chosen), which
// New applies together with the paper.
inline int OrientationToApply = 0;
// The position of the settings' paper (KPS) in the printer's list, as the
// dialog shows it, or -1 when the printer does not have it.
int ChosenPaperIndex();

}  // namespace app
