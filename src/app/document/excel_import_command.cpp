// The main window's Excel sheet command: the workbook and sheet chosen, the
// sheet read once off the GUI thread behind the progress window, then its
// outline placed with the mouse; the drop builds the table from what was
// read (exchange/xlsx/excel_import.h).
#include "app/document/excel_import_command.h"

#include "app/document/file_dialogs.h"
#include "exchange/xlsx/excel_import.h"
#include "exchange/xlsx/xlsx_reader.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "platform/worker.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <memory>

namespace app {

namespace {

// The sheet chooser: the workbook's sheets in order, the first selected.
class ExcelSheetChooser : public QDialog {
 public:
  // The layout starts from a 198 by 216 window and is pushed right by wide and down by tall, so a
  // new control needs the same two offsets to stay clear of the caption.
  ExcelSheetChooser(const QString& bookPath, const std::vector<QString>& names) {
    setObjectName(QStringLiteral("ExcelSheetChooser"));
    setWindowTitle(QString::fromUtf8("Excel Sheetの読込"));
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label4"));
    // The window is made wider and taller where the platform's font needs
    // more room for the caption's lines; a long book name is cut in the middle.
    const QFontMetrics fm(label->font());
    // The 400 pixel limit on the name also bounds how wide the window can grow because of it.
    const QString book = fm.elidedText(QFileInfo(bookPath).fileName(), Qt::ElideMiddle, 400);
    const QStringList lines = {QString::fromUtf8("Excel Book：") + book, QString::fromUtf8("には下記のSheetがあります"),
                               QString::fromUtf8("読み込むSheetを指定してください")};
    int need = 0;
    for (const QString& line : lines) need = std::max(need, fm.horizontalAdvance(line) + 2);
    // Growth is counted from a label of 184 by 40 and is never negative. A widest line of 250
    // pixels gives need 252 and wide 68; a line spacing of 16 gives 3 * 16 + 2 - 40 = 10 for tall.
    const int wide = std::max(0, need - 184), tall = std::max(0, 3 * fm.lineSpacing() + 2 - 40);
    setGeometry(240, 224, 198 + wide, 216 + tall);
    setFixedSize(198 + wide, 216 + tall);
    label->setText(lines.join(QLatin1Char('\n')));
    label->setGeometry(10, 7, 184 + wide, 40 + tall);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setGeometry(8, 48 + tall, 182 + wide, 105);
    for (const QString& n : names) list_->addItem(n);
    // With no sheets in the list this selects nothing, and Chosen() then gives -1.
    list_->setCurrentRow(0);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setGeometry(70 + wide, 161 + tall, 55, 25);
    auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("SpeedButton2"));
    cancel->setGeometry(127 + wide, 161 + tall, 65, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  }
  // Zero-based row in workbook order, or -1 when no row is current.
  int Chosen() const { return list_->currentRow(); }

 private:
  QListWidget* list_ = nullptr;
};

void Warn(const QString& text) { plat::MessageBox(text, plat::MbButtons::Ok, plat::MbIcon::Warning); }

// Takes back the table mode set before the sheet chooser. Every exit between that point and the
// hand-over of the outline has to pass through here.
void EndChoice() { tables::Tables.TableMode = 0; }

}  // namespace

void ImportExcelSheet() {
  // The dialogs and the wait loop below run nested event loops, from which the command could be
  // started again; the flag turns such a second call away.
  static bool running = false;
  if (running) return;
  const int s = sheets::Surfaces.CurrentSurface;
  // A sheet window with a document to place the table on.
  if (s < 1 || s > 4 || !sheets::Doc(s).FileOpen) return;
  running = true;
  // Lowers the flag on every return and also when an exception leaves the function.
  struct Reset {
    ~Reset() { running = false; }
  } reset;
  freeedit::ClearSelection(s);
  freeinput::BackToSelectTool();

  files::FileDialogRequest request;
  request.title = QString::fromUtf8("ファイルを開く");
  request.filter = QStringLiteral("Microsoft Excel(*.xls*)|*.xls*");
  const files::FileDialogResult picked = files::RunFileDialog(request);
  if (!picked.accepted || picked.files.isEmpty()) return;
  const QString path = picked.files.front();

  QFile file(path);
  if (!textfile::OpenForReading(file)) {
    Warn(QString::fromUtf8("ファイルを開けませんでした。\r\n") + QFileInfo(path).fileName());
    return;
  }
  // Shared, because the worker's function keeps its own reference to the book.
  auto book = std::make_shared<xlsx::Book>();
  const xlsx::BookError opened = book->Open(file.readAll());
  file.close();
  if (opened != xlsx::BookError::None) {
    Warn(xlsx::BookErrorMessage(opened));
    return;
  }
  // Set only once the book has opened, so a failed open leaves the previous path in place.
  xlsx::ExcelImport.BookPath = path;

  textui::TDotForm* dot = textui::CreateDotForm();
  if (dot->isVisible()) dot->close();
  // From here on a plain return would leave the mode at 7.
  tables::Tables.TableMode = 7;
  int chosen = -1;
  {
    ExcelSheetChooser chooser(path, book->SheetNames());
    const int result = chooser.exec();
    chosen = chooser.Chosen();
    if (result != QDialog::Accepted || chosen < 0) return EndChoice();
  }
  // The stored index is 1-based while the list, SheetNames and ReadSheet count from 0: the third
  // sheet has chosen 2 and SheetIndex 3.
  xlsx::ExcelImport.SheetIndex = chosen + 1;
  xlsx::ExcelImport.SheetName = book->SheetNames()[static_cast<size_t>(chosen)];

  // The read runs on a worker; the progress window keeps the GUI thread
  // turning and passes its abort button on.
  auto model = std::make_shared<xlsx::SheetModel>();
  // The meeting point of the two threads: the GUI side sets abort, and the worker's progress comes
  // back through phase and percent.
  xlsx::ReadControl control;
  xlsx::SheetError error = xlsx::SheetError::None;
  dot->BeginProgress(QString::fromUtf8("Excel Sheetの読込中"),
                     xlsx::PhaseText(path, xlsx::ExcelImport.SheetName, "を読込中です"), true);
  dot->SetProgressRange(100);
  const int extraColumns = xlsx::ExcelImport.ExtraColumns, extraRows = xlsx::ExcelImport.ExtraRows;
  // error, control and the counts are captured by reference, so this function must not leave their
  // scope before the worker is joined. error is read only after Join.
  plat::Worker worker([&, book, model] { error = book->ReadSheet(chosen, extraColumns, extraRows, *model, &control); });
  {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    int shownPhase = 0;
    // Runs on the GUI thread every 20 ms. The label is rewritten only when the phase changes, the
    // percentage on each tick, and the loop ends once the worker reports it has finished, also
    // after an abort.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (text::AbortRequested) control.abort = true;
      if (const int phase = control.phase.load(); phase != shownPhase) {
        static const char* kPhases[] = {"を読込中です", "セルの結合を調査中です", "の図形を読込中です"};
        shownPhase = phase;
        // The clamp keeps an unexpected phase inside the three captions; a phase of 5 would show
        // the last one.
        dot->Label1->setText(xlsx::PhaseText(path, xlsx::ExcelImport.SheetName, kPhases[std::clamp(phase, 0, 2)]));
      }
      dot->StepProgress(control.percent.load());
      if (worker.Finished()) loop.quit();
    });
    poll.start();
    loop.exec();
  }
  // An exception from the join is held back until the progress window is gone, then shown.
  std::exception_ptr failed;
  try {
    worker.Join();
  } catch (...) {
    failed = std::current_exception();
  }
  dot->EndProgress();
  if (dot->isVisible()) dot->close();
  if (failed) {
    plat::ShowFailure(failed);
    return EndChoice();
  }
  // An abort was the user's own choice, so it ends without a message.
  if (error == xlsx::SheetError::Aborted) return EndChoice();
  if (error != xlsx::SheetError::None) {
    Warn(xlsx::SheetErrorMessage(error));
    return EndChoice();
  }
  // Whether the table fits can only be asked once the sheet's contents are known; an empty message
  // means it does.
  const QString room = xlsx::RoomMessage(s, *model);
  if (!room.isEmpty()) {
    Warn(room);
    return EndChoice();
  }
  QApplication::processEvents();
  // The table mode stays at 7 on this path, since placing the outline goes on after the function
  // returns.
  xlsx::HandOutlineToPasteBuffer(s, std::move(model));
}

}  // namespace app
