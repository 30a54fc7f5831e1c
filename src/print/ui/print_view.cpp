/*
 * Runs a modal dialog that shows a picture rendered beforehand. Showing it calls Redraw, which
 * measures the printer, arranges the controls, sizes window and image and has DrawPrintResult
 * paint; painting then just copies the image. The buttons act through the shared printview::View:
 * a zoom changes the factor, asks for another showing and closes, so ShowPrintViewLoop runs the
 * dialog again and the next showing redraws. The overview's choices skip that round trip and
 * redraw in place through Choose.
 */
#include "print/ui/print_view.h"

#include <QApplication>

#include <algorithm>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include "model/command_state.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/sjis.h"
#include "print/view/print_result.h"
#include "print/view/print_view_state.h"

namespace printui {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

QToolButton* Button(QWidget* parent, const char* name, const char* text, const char* hint, int x, int w = 25) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(Utf(text));
  if (hint) b->setToolTip(Utf(hint));
  b->setGeometry(x, 2, w, 28);
  return b;
}

// Falls back to window 1 when the current surface is not a valid one, so that callers can index
// the documents with the result.
int Window() {
  const int s = sheets::CurrentSurface();
  return sheets::ValidSurface(s) ? s : 1;
}

// The QPointer turns null when the parent window deletes the dialog; PrintView then builds a new
// one instead of using a dangling pointer.
QPointer<TPrnViewForm>& Instance() {
  static QPointer<TPrnViewForm> form;
  return form;
}

}  // namespace

TPrnViewForm::TPrnViewForm(QWidget* parent) : QDialog(parent), image_(std::make_unique<gdi::ImageCanvas>(400, 300)) {
  setObjectName(QStringLiteral("PrnViewForm"));
  setModal(true);
  SpeedButton3 = Button(this, "SpeedButton3", "＋", "拡大", 2);
  SpeedButton4 = Button(this, "SpeedButton4", "－", "縮小", 27);
  SpeedButton2 = Button(this, "SpeedButton2", "印刷", nullptr, 52, 60);
  SpeedButton1 = Button(this, "SpeedButton1", "閉じる", nullptr, 118, 60);
  SpeedButton5 = Button(this, "SpeedButton5", "16", "16レイヤー表示", 183, 34);
  SpeedButton6 = Button(this, "SpeedButton6", "4", "4レイヤー表示、次の表示", 219, 34);
  RadioButton1 = new QRadioButton(Utf("フリーモードレイヤーの一括表示"), this);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton1->setGeometry(264, 15, 190, 16);
  RadioButton2 = new QRadioButton(Utf("ブロックモードBレイヤーの一括表示"), this);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton2->setGeometry(264, 0, 190, 16);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(456, 16, 120, 16);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(577, 16, 200, 16);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Rows count from 0 and groups from 1: row 4 of the list is group 5. The click handler below
  // adds the 1 back.
  for (int g = 1; g <= 15; ++g) ListBox1->addItem(Utf("レイヤーグループ") + QString::number(g));
  ListBox1->setGeometry(456, 34, 140, 200);
  ListBox1->hide();

  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    printview::View.Again = false;
    close();
  });
  // Printing is not started here: PrintNow is left set in View, and Again stays false so that the
  // loop ends.
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    printview::View.Again = false;
    printview::View.PrintNow = true;
    close();
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { Zoom(true); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { Zoom(false); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { Choose(5); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { Choose(6); });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { Choose(1); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { Choose(2); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    printview::View.Group = ListBox1->row(item) + 1;
    ListBox1->hide();
    Choose(0);
  });
  // A click on the group label opens the group list.
  connect(Label1, &QLabel::linkActivated, this, [this](const QString&) {
    ListBox1->show();
    ListBox1->raise();
  });
}

TPrnViewForm::~TPrnViewForm() = default;

const QImage& TPrnViewForm::Picture() const { return image_->Image(); }

// The labels belong to the Free Mode overview alone; in the other uses they are hidden and
// emptied. Called again after each choice, since that may switch the mode or the group.
void TPrnViewForm::ShowGroupLabels() {
  const printview::PrintViewState& v = printview::View;
  const bool on = v.OverviewActive && v.FreeModeLayers;
  Label1->setVisible(on);
  Label2->setVisible(on);
  if (!on) {
    Label1->clear();
    Label2->clear();
    return;
  }
  // The text is a link because a QLabel reports clicks through linkActivated, which opens the
  // group list.
  Label1->setText(QStringLiteral("<a href=\"g\">") + Utf("レイヤーグループ") + QString::number(v.Group) +
                  QStringLiteral("</a>"));
  Label2->setText(sjis::ToUnicode(sheets::Doc(Window()).LayerGroupName[std::clamp(v.Group, 0, 15)]));
}

// Sets the window's geometry for the overview only; the print result gets its size from the page
// in Redraw. It has to run before Redraw sizes the overview's image, which takes the window's
// width and height.
void TPrnViewForm::LayoutForUse() {
  printview::PrintViewState& v = printview::View;
  const bool overview = v.OverviewActive;
  setWindowTitle(overview ? Utf("レイヤーの一覧表示") : Utf("印刷結果の表示"));
  SpeedButton2->setVisible(!overview);
  SpeedButton3->setVisible(!overview);
  SpeedButton4->setVisible(!overview);
  for (QWidget* w : {static_cast<QWidget*>(SpeedButton5), static_cast<QWidget*>(SpeedButton6),
                     static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2)})
    w->setVisible(overview);
  // With the zoom and print buttons hidden, the close button takes their place at the left edge.
  SpeedButton1->move(overview ? 2 : 118, 2);
  SpeedButton5->setEnabled(v.FreeModeLayers);
  // setChecked does not emit clicked, so matching the buttons to the state does not run Choose.
  RadioButton1->setChecked(v.FreeModeLayers);
  RadioButton2->setChecked(!v.FreeModeLayers);
  ShowGroupLabels();
  if (overview) {
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    printview::View.ScreenHeight =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height() : 1024;
    // Fills the screen right of and below the fixed corner, but never under 400 x 300: an
    // available area of 1920 x 1040 gives 1729 x 880.
    setGeometry(191, 130, std::max(400, screen.width() - 191), std::max(300, screen.height() - 160));
  }
}

// The printer settings come first, because they may set the preview factor and the page size from
// which the window and the image are sized.
void TPrnViewForm::Redraw() {
  const int s = Window();
  printview::ApplyPrinterSettingsToPreview(s);
  LayoutForUse();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!printview::View.OverviewActive) {
    const gdi::Size size = printview::PrintResultSize(s);
    resize(size.cx, size.cy);
    move(115, 112);
    image_->Resize(size.cx, size.cy, 0xF0F0F0);
  } else {
    image_->Resize(std::max(1, width()), std::max(1, height()), 0xF0F0F0);
  }
  printview::DrawPrintResult(s, *image_);
  QApplication::restoreOverrideCursor();
  // A smaller factor is a larger picture, so zooming in ends at 1.0 and zooming out at 3.0, the
  // limits of ZoomIn and ZoomOut.
  SpeedButton3->setEnabled(printview::View.PreviewFactor > 1.0);
  SpeedButton4->setEnabled(printview::View.PreviewFactor < 3.0);
  update();
}

void TPrnViewForm::Zoom(bool in) {
  printview::PrintViewState& v = printview::View;
  v.PreviewFactor = in ? printview::ZoomIn(v.PreviewFactor) : printview::ZoomOut(v.PreviewFactor);
  v.Again = true;
  // Without this mark ApplyPrinterSettingsToPreview would replace the new factor with the initial
  // one at the next showing.
  v.ZoomState = 1;
  close();
}

// Takes the number of the control used; 0 keeps the settings and just draws again, as after a
// change of group. The printer is not measured anew: the values of the last Redraw still hold.
void TPrnViewForm::Choose(int what) {
  printview::PrintViewState& v = printview::View;
  switch (what) {
    // Page -1 stands for no page, so the next press of the 4 layer button begins at page 0.
    case 5: v.PanelCount = 16; v.Page = -1; break;
    case 6:
      v.PanelCount = 4;
      // Pages 0 to 3 show the group's 16 layers four at a time; after 3 comes 0 again.
      v.Page = v.Page >= 3 || v.Page < 0 ? 0 : v.Page + 1;
      break;
    case 1: v.FreeModeLayers = true; v.PanelCount = 16; v.Page = -1; break;
    case 2: v.FreeModeLayers = false; v.PanelCount = 4; v.Page = 0; break;
    default: break;
  }
  ShowGroupLabels();
  SpeedButton5->setEnabled(v.FreeModeLayers);
  image_->Resize(std::max(1, width()), std::max(1, height()), 0xF0F0F0);
  printview::DrawPrintResult(Window(), *image_);
  update();
}

void TPrnViewForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Redraw();
}

void TPrnViewForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The picture starts at the window's corner; its page begins at y 35, below the buttons, which
  // end at y 30.
  p.drawImage(0, 0, image_->Image());
}

void TPrnViewForm::closeEvent(QCloseEvent* e) {
  parts::PrintMapping.PreviewOffsetX = 10;
  parts::PrintMapping.PreviewOffsetY = 35;
  QDialog::closeEvent(e);
}

TPrnViewForm* PrintView() {
  // The parent is the window active at the first call, and later calls return the same dialog.
  if (!Instance()) Instance() = new TPrnViewForm(QApplication::activeWindow());
  return Instance();
}

void ShowPrintViewLoop() {
  TPrnViewForm* f = PrintView();
  do {
    // Cleared before each showing, so that another round follows only if something asked for it
    // meanwhile, as Zoom does. Closing the dialog any other way ends the loop.
    printview::View.Again = false;
    f->exec();
  } while (printview::View.Again);
  parts::PrintMapping.PreviewOffsetX = 10;
  parts::PrintMapping.PreviewOffsetY = 35;
}

}  // namespace printui
