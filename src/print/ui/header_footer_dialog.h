#pragma once
// The header and footer editor: six frames for the slot texts, a preview
// of the header and the footer, the field buttons, the sheets to apply the
// settings to, and the text editor for the font.
#include <QDialog>
#include <array>

class QLabel;
class QTextEdit;
class QRadioButton;
class QFrame;
class QListWidget;
class QToolButton;

namespace printui {

class TPasswordDlg : public QDialog {
 public:
  explicit TPasswordDlg(QWidget* parent = nullptr);

  // The edit box changed (also called after a font change in the text editor).
  void Memo2Change();
  // Frames and previews from the current window's settings.
  void RefreshHeaderFooterPreview();
  // The frame of a slot was pressed at x (within the frame): it becomes the
  // current slot with the alignment of that third, and the edit box covers it.
  void PressFrame(int slot, int x);
  int CurrentSlot() const { return slot_; }

  std::array<QLabel*, 6> Frames{};    // Label10 .. Label60
  std::array<QLabel*, 6> Previews{};  // Label01 .. Label06
  // A rich text box holding plain text: it shows the lines in the slot's
  // alignment, which a plain text box cannot.
  QTextEdit* Memo2 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // 現在のシート
  QRadioButton* RadioButton2 = nullptr;  // すべてのシート
  QRadioButton* RadioButton3 = nullptr;  // シートを選択する
  QFrame* Panel1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QToolButton* SpeedButton4 = nullptr;  // OK
  QToolButton* SpeedButton3 = nullptr;  // キャンセル
  QToolButton* SpeedButton5 = nullptr;  // 文字設定

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Ok();
  QString PreviewText(int slot, const QString& raw) const;
  // The edit box's text and line alignment, set without running the change
  // handler.
  void SetMemoText(const QString& text);
  void SetMemoAlignment(int alignment);
  void FitMemoWidth();
  // The edit box over the frame of a slot, taking its keys there.
  void CoverFrame(int slot);
  void FillSheetList();
  int slot_ = 0;
  int memoAlignment_ = 0;
  bool filling_ = false;
  // The sheets chosen for "シートを選択する", by tab position; kept between
  // showings.
  std::array<bool, 1000> sheetChosen_{};
};

TPasswordDlg* HeaderFooterEditor();

}  // namespace printui
