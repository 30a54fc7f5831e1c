#pragma once
// The sheet window of one work surface. Four instances exist, with the
// surface numbers 1 to 4.
#include <QWidget>

namespace sheets {

class TActForm : public QWidget {
  Q_OBJECT
 public:
  explicit TActForm(int surface, QWidget* parent = nullptr);
  int Surface() const { return surface_; }

  // Close query: asks the document; false when the close is refused.
  bool FormCloseQuery();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  int surface_;
};

}  // namespace sheets
