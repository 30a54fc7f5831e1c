#pragma once
// The point-settings palette "点の設定" (TDotForm): one small window on top
// for several jobs, one at a time (text::DotFormMode): the point tool's
// shape and radius, the progress of long operations with its abort button,
// and text search and replace.
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace textui {

class TDotForm : public QWidget {
  Q_OBJECT
 public:
  TDotForm();

  // Mode 0: the point settings beside the drawing-tool palette.
  void ShowPointPalette();
  // Modes 2 and 3; nothing unless a sheet window holds a file.
  void OpenSearchPalette();
  void OpenReplacePalette();
  // The progress view of a long operation. While it runs only this window
  // takes input (its abort button, when offered); the close box is greyed.
  void BeginProgress(const QString& caption, const QString& message, bool offerAbort);
  void SetProgressNote(const QString& text);
  void SetProgressRange(int maximum);
  void StepProgress(int position);  // lets pending events run once
  void EndProgress();
  bool ProgressRunning() const { return progress_; }
  void EnableDotFormClose(int flag);
  bool CloseEnabled() const { return closeEnabled_; }

  void SelectPointShape(int code);
  void RadiusChanged();
  void SearchNextText(int s);
  void SearchEnter();
  void ReplaceEnter();
  void CloseSearch();

  // The replace question; tests answer it in place of the user.
  enum class Answer { Yes, No, Cancel, All };
  std::function<Answer(const QString& question, bool withAll)> AskReplace;

  // Point settings.
  QToolButton* ShapeButton[12] = {};  // by shape code
  QComboBox* ComboBox1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QPushButton* SpeedButton11 = nullptr;
  // Progress view.
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* SpeedButton36 = nullptr;
  // Search and replace.
  QLabel *Label5 = nullptr, *Label6 = nullptr;
  QComboBox *ComboBox2 = nullptr, *ComboBox3 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton *SpeedButton14 = nullptr, *SpeedButton16 = nullptr, *SpeedButton15 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void HideAllGroups();
  void FormCloseQuery();
  void FillHistory(QComboBox* box, const std::array<std::string, 10>& h);
  QWidget* point_ = nullptr;
  QButtonGroup* shapes_ = nullptr;
  bool closeEnabled_ = true;
  bool progress_ = false;
};

TDotForm* DotForm();
TDotForm* CreateDotForm();

}  // namespace textui
