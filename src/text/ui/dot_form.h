#pragma once
// The point-settings palette "点の設定" (TDotForm): one small window on top
// for several jobs, one at a time (text::DotFormMode): the point tool's
// shape and radius, the progress of long operations with its abort button,
// and text search and replace.
#include <QWidget>

#include <array>
#include <optional>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace textui {

class TDotForm : public QWidget {
  Q_OBJECT
 public:
  // The single border with only the close box; the table palettes drop it
  // for their own title strip and take it back when they close.
  static constexpr Qt::WindowFlags kSingleBorder = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                                                   Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  // Without a frame: the title and close hints would bring the frame back.
  static constexpr Qt::WindowFlags kBorderless = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint;
  TDotForm();

  // Mode 0: the point settings beside the drawing-tool palette.
  // Shows the point mode; with `frameAt`, its frame (title bar included)
  // stands there, however the window manager frames the window it maps.
  void ShowPointPalette(std::optional<QPoint> frameAt = std::nullopt);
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

  // The table editor's companions, hung below the table editor window:
  // mode 5 font colours, 6 paint colours, 7 border lines, 10 the formula keypad.
  void OpenFontColorPalette();
  void OpenPaintColorPalette();
  void OpenBorderPalette();
  void OpenFormulaKeypad();
  // The table editor moved: the open companion keeps its place below it.
  void FollowTableEditor();
  // The end of a table edit: the companions put away and the window closed
  // (not while a progress view runs).
  void CloseTablePalettes();
  // The text the keypad types into (the table editor's formula memo).
  void SetFormulaMemo(QPlainTextEdit* memo) { memo_ = memo; }
  void Image1MouseDown(int x, int y);
  void Image2MouseDown(int x, int y);
  void NoColourStripDown(int x, int y);
  void Image3MouseDown(int y);
  void SwatchTooltip(int picture, int x, int y);
  void ListBox1Click(int row);
  void InsertFormulaText(const QString& text);
  void FormulaBackspace();
  // The picture of a border choice 1 .. 16 (the table editor's border image).
  static QImage BorderPreview(int choice);

  // The replace question; tests answer it in place of the user.
  enum class Answer { Yes, No, Cancel, All };
  std::function<Answer(const QString& question, bool withAll)> AskReplace;

  // Point settings.
  QToolButton* ShapeButton[12] = {};  // by shape code
  QComboBox* ComboBox1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QPushButton* SpeedButton11 = nullptr;
  // Progress view: the file name and a note line in a frame, the bar below.
  QFrame* Bevel1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* SpeedButton36 = nullptr;
  // Search and replace.
  QLabel *Label5 = nullptr, *Label6 = nullptr;
  QComboBox *ComboBox2 = nullptr, *ComboBox3 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton *SpeedButton14 = nullptr, *SpeedButton16 = nullptr, *SpeedButton15 = nullptr;
  // Table palettes.
  QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
         *Label12 = nullptr, *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *NoColourStrip = nullptr;
  QToolButton *SpeedButton17 = nullptr, *SpeedButton20 = nullptr, *SpeedButton34 = nullptr;
  QWidget *Panel2 = nullptr, *Panel3 = nullptr;
  QToolButton* BorderButton[17] = {};  // by choice 1 .. 16
  QListWidget* ListBox1 = nullptr;
  QToolButton* KeyButton[18] = {};

 protected:
  void closeEvent(QCloseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void TakeKeyboard();
  void HideAllGroups();
  void BuildTablePalettes();
  void ShowTableGroup(int mode, const char* opener, QSize size);
  void PutTablePalettesAway();
  void SingleBorder();
  bool TablePictureEvent(QObject* o, QEvent* e);
  QPoint TableEditorPlace(const char* opener) const;
  QPlainTextEdit* Memo() const;
  QPlainTextEdit* memo_ = nullptr;
  QPoint lastSwatchPoint_{-1, -1};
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
