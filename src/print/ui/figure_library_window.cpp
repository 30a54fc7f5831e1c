/*
 * Shows the figure files of one folder as thumbnails or as a list, and either places the chosen
 * one on the current sheet or saves the selected elements as a new file. One form serves both
 * modes: ShowFor sets the mode and lays out the controls before showing. Folder changes run
 * through SetFolder and Refresh, which reads entries_ again and redraws. The settings in
 * printfig::Library are shared by all steps and outlive a closing of the window. Hit tests rely on
 * the grid of the last drawing, and the menu commands find their file by the caption in NameEdit.
 */
#include "print/ui/figure_library_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>

#include "model/command_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"

namespace printui {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

constexpr int kPanelHeight = 70;
constexpr int kTreeWidth = 193;

// Counts the used elements in state 1 or 2; SaveClick refuses to save when there are none. Slot 0
// is skipped and ElementCount is one past the last slot visited. The surface is checked first
// because it indexes the store.
int SelectedCount(int s) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated()) return 0;
  const freedata::Store& st = freedata::FreeDataStore;
  int n = 0;
  for (int i = 1; i < st.ElementCount[static_cast<size_t>(s)]; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    n += e.Kind != 0 && (e.State == 1 || e.State == 2);
  }
  return n;
}

// A current surface outside 1 to 4 is replaced by sheet 1, so drawing, loading and saving get a
// number in that range.
int CurrentSheet() {
  const int s = sheets::CurrentSurface();
  return s >= 1 && s <= 4 ? s : 1;
}

}  // namespace

// The grid: a copy of the form's image, and the pointer on it.
class ThumbnailArea : public QWidget {
 public:
  explicit ThumbnailArea(TFigureLibraryForm* form) : QWidget(form), form_(form) {
    setObjectName(QStringLiteral("ThumbnailArea"));
    // Without tracking, Qt sends move events only while a button is held, and CellHover could not
    // follow the bare pointer.
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Painting only copies the finished picture; there is none before the first
    // DrawFigureThumbnails.
    if (form_->image_) p.drawImage(0, 0, form_->image_->Image());
  }
  void mouseMoveEvent(QMouseEvent* e) override { form_->CellHover(e->pos().x(), e->pos().y()); }
  void mousePressEvent(QMouseEvent* e) override {
    // Every button except the right one counts as a plain click.
    form_->CellClick(e->pos().x(), e->pos().y(), e->button() == Qt::RightButton);
  }
  void wheelEvent(QWheelEvent* e) override { form_->WheelRows(e->angleDelta().y()); }
  void resizeEvent(QResizeEvent*) override { form_->DrawFigureThumbnails(); }

 private:
  TFigureLibraryForm* form_;
};

TFigureLibraryForm::TFigureLibraryForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("PrnViewForm"));
  // Closing only hides the form. FigureLibrary hands out the same object again, so its state has
  // to be reset by closeEvent and LayoutForMode.
  setAttribute(Qt::WA_DeleteOnClose, false);
  BuildControls();
  BuildMenu();
}

TFigureLibraryForm::~TFigureLibraryForm() = default;

const QImage& TFigureLibraryForm::Picture() const {
  // The method returns a reference, so the empty picture handed out before the first drawing has
  // to outlive the call.
  static const QImage none;
  return image_ ? image_->Image() : none;
}

// Builds the controls of both modes once. Some share a place, such as SaveButton and
// CloseAfterLoadCheck at (4, 4); LayoutForMode shows one set and hides the other.
void TFigureLibraryForm::BuildControls() {
  top_ = new QWidget(this);
  top_->setObjectName(QStringLiteral("Panel1"));
  auto check = [&](const char* name, const char* text, int x, int y, int w) {
    auto* c = new QCheckBox(Utf(text), top_);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 20);
    return c;
  };
  SaveButton = new QPushButton(Utf("保存"), top_);
  SaveButton->setObjectName(QStringLiteral("SaveButton"));
  SaveButton->setGeometry(4, 4, 45, 35);
  FolderCheck = check("FolderCheck", "フォルダ作成", 56, 4, 100);
  NameLabel = new QLabel(Utf("ファイル名"), top_);
  NameLabel->setGeometry(56, 26, 60, 18);
  NameEdit = new QLineEdit(top_);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  NameEdit->setGeometry(118, 24, 170, 22);
  ColumnsEdit = new QLineEdit(top_);
  ColumnsEdit->setObjectName(QStringLiteral("ColumnsEdit"));
  RowsEdit = new QLineEdit(top_);
  RowsEdit->setObjectName(QStringLiteral("RowsEdit"));
  auto* across = new QLabel(Utf("横"), top_);
  auto* down = new QLabel(Utf("縦"), top_);
  ColumnsEdit->setGeometry(300, 4, 30, 22);
  across->setGeometry(332, 6, 16, 18);
  RowsEdit->setGeometry(352, 4, 30, 22);
  down->setGeometry(384, 6, 16, 18);
  // Digits 1 to 9 only; the value is clamped to 2 .. 10.
  for (QLineEdit* e : {ColumnsEdit, RowsEdit})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]{0,2}")), e));
  ListCheck = check("ListCheck", "リスト表示", 300, 28, 100);
  CloseAfterLoadCheck = check("CloseAfterLoadCheck", "読込後閉じる", 4, 4, 110);
  GridSnapCheck = check("GridSnapCheck", "格子点スナップ", 4, 24, 110);
  GroupCheck = check("GroupCheck", "読込後グループ化する", 4, 44, 150);
  FileTypeBox = new QComboBox(top_);
  FileTypeBox->setObjectName(QStringLiteral("FileTypeBox"));
  // The position in this list is the number kept in Library.fileType, so the order must not change
  // on its own.
  FileTypeBox->addItems({QStringLiteral("KVD"), QStringLiteral("JWS"), QStringLiteral("DXF")});
  FileTypeBox->setGeometry(160, 4, 70, 22);
  SearchButton = new QPushButton(Utf("検索"), top_);
  SearchButton->setObjectName(QStringLiteral("SearchButton"));
  SearchButton->setGeometry(160, 47, 45, 22);
  SearchEdit = new QLineEdit(top_);
  SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
  SearchEdit->setGeometry(208, 47, 87, 22);
  StateLabel = new QLabel(top_);
  StateLabel->setObjectName(QStringLiteral("StateLabel"));
  StateLabel->setGeometry(56, 48, 240, 18);

  splitter_ = new QSplitter(this);
  model_ = new QFileSystemModel(this);
  // The tree lists folders only; the files appear in the grid or the list on the right.
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  Tree = new QTreeView(splitter_);
  Tree->setObjectName(QStringLiteral("ShellTreeView1"));
  Tree->setModel(model_);
  for (int c = 1; c < model_->columnCount(); ++c) Tree->hideColumn(c);
  Tree->header()->hide();
  auto* right = new QWidget(splitter_);
  Area = new ThumbnailArea(this);
  // The constructor makes the form the parent; the area belongs in the right pane, whose size
  // PlaceChildren reads through Area->parentWidget().
  Area->setParent(right);
  ScrollBar = new QScrollBar(Qt::Vertical, right);
  ScrollBar->setObjectName(QStringLiteral("ScrollBar1"));
  List = new QTreeWidget(right);
  List->setObjectName(QStringLiteral("ListView1"));
  List->setHeaderLabels({Utf("ファイル名"), Utf("サイズ"), Utf("更新日時")});
  List->setColumnWidth(0, 80);
  List->setColumnWidth(1, 60);
  List->setColumnWidth(2, 120);
  List->setRootIsDecorated(false);
  List->setContextMenuPolicy(Qt::CustomContextMenu);
  splitter_->addWidget(Tree);
  splitter_->addWidget(right);
  splitter_->setSizes({kTreeWidth, 300});
  splitter_->setStretchFactor(1, 1);

  // The tree fills in as the folders are read: keep the folder in view.
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
    // Fires for the shown folder and for the folders above it, as each one's contents arrive.
    if (folder_.startsWith(path)) ShowFolderInTree();
  });
  connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { SetFolder(model_->filePath(i)); });
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { PlaceChildren(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(FolderCheck, &QCheckBox::toggled, this, [this](bool on) {
    SaveButton->setText(on ? Utf("作成") : Utf("保存"));
    NameLabel->setText(on ? Utf("フォルダ名") : Utf("ファイル名"));
  });
  // textEdited reports typing only, so the setText calls in LayoutForMode do not come back here.
  connect(ColumnsEdit, &QLineEdit::textEdited, this, [this] { GridBoxChanged(ColumnsEdit, printfig::Library.columns); });
  connect(RowsEdit, &QLineEdit::textEdited, this, [this] { GridBoxChanged(RowsEdit, printfig::Library.rows); });
  // On leaving a box the number in force replaces the typed one: a 1 has been stored as 2 and now
  // shows as 2.
  for (QLineEdit* e : {ColumnsEdit, RowsEdit})
    connect(e, &QLineEdit::editingFinished, this,
            [this, e] { e->setText(QString::number(e == ColumnsEdit ? printfig::Library.columns : printfig::Library.rows)); });
  connect(ListCheck, &QCheckBox::toggled, this, [this](bool on) {
    printfig::Library.listView = on;
    PlaceChildren();
  });
  connect(CloseAfterLoadCheck, &QCheckBox::toggled, this, [](bool on) { printfig::Library.closeAfterLoad = on; });
  // clicked, not toggled: setting the tick in LayoutForMode must not realign the view. Either hook
  // may be unset.
  connect(GridSnapCheck, &QCheckBox::clicked, this, [](bool on) {
    printfig::Library.gridSnapOff = !on;
    if (LibraryHooks.SetGridSnap) LibraryHooks.SetGridSnap(on);
    if (on && LibraryHooks.AlignViewToBlocks) LibraryHooks.AlignViewToBlocks();
  });
  // activated comes from the user's choice only. The new type gives another list, so the view
  // starts again at its first file.
  connect(FileTypeBox, &QComboBox::activated, this, [this](int i) {
    printfig::Library.fileType = i;
    printfig::Library.firstIndex = 0;
    Refresh();
  });
  connect(SearchButton, &QPushButton::clicked, this, [this] { SearchClick(); });
  // Enter finishes a rename and does nothing otherwise; saving needs the button.
  connect(NameEdit, &QLineEdit::returnPressed, this, [this] {
    if (!renaming_.isEmpty()) EndRename(true);
  });
  connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
    // The bar counts rows and firstIndex counts files: with 4 columns, row 3 starts at file 12. An
    // unchanged start needs no new drawing.
    const int first = printfig::Library.columns * v;
    if (first == printfig::Library.firstIndex) return;
    printfig::Library.firstIndex = first;
    DrawFigureThumbnails();
  });
  connect(List, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (printfig::Library.registerMode) {
      NameEdit->setText(item->text(0));
      return;
    }
    // A list row has no quadrants to click in, so the corner is set to 3, the one the menu calls
    // 常に右下.
    printfig::Library.captureCorner = 3;
    Load(item->data(0, Qt::UserRole).toInt());
  });
  connect(List, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The menu commands look up their file by the caption in NameEdit, so the row under the
    // pointer has to be entered there first.
    if (QTreeWidgetItem* item = List->itemAt(p)) NameEdit->setText(item->text(0));
    if (printfig::Library.registerMode) OpenMenu(List->viewport()->mapToGlobal(p));
  });
  connect(List->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortList(c); });
}

// The move and copy items each serve two steps. While pendingPath_ is empty they pick the source;
// once it is set the same item drops the file into the folder then shown.
void TFigureLibraryForm::BuildMenu() {
  Menu = new QMenu(this);
  Menu->setObjectName(QStringLiteral("PopupMenu1"));
  MoveItem = Menu->addAction(Utf("移動（元）"), this, [this] {
    if (pendingPath_.isEmpty()) MoveOrCopySource(true);
    else MoveOrCopyTarget();
  });
  CopyItem = Menu->addAction(Utf("コピー（元）"), this, [this] {
    if (pendingPath_.isEmpty()) MoveOrCopySource(false);
    else MoveOrCopyTarget();
  });
  DeleteItem = Menu->addAction(Utf("削除"), this, [this] { DeleteClick(); });
  RenameItem = Menu->addAction(Utf("名前の変更"), this, [this] { BeginRename(); });
  CancelItem = Menu->addAction(Utf("中止"), this, [this] { CancelPending(); });
  Menu->addSeparator();
  QMenu* colour = Menu->addMenu(Utf("ファイル名の色"));
  const char* colours[] = {"青色", "赤色", "黒色", "表示なし"};
  // The index is the value stored in captionColour, so the order of the texts matters.
  for (int i = 0; i < 4; ++i)
    colour->addAction(Utf(colours[i]), this, [this, i] {
      printfig::Library.captionColour = i;
      DrawFigureThumbnails();
    });
  QMenu* alpha = Menu->addMenu(Utf("半透明化"));
  const char* alphas[] = {"0%（不透明）", "10%", "20%", "30%", "40%", "50%"};
  // The first entry is fully opaque; the others step down by 25 of 255, so i = 1 gives 225 / 255,
  // about 0.88, and i = 5 gives 125 / 255, about 0.49.
  for (int i = 0; i < 6; ++i)
    alpha->addAction(Utf(alphas[i]), this, [this, i] { setWindowOpacity(i == 0 ? 1.0 : (250 - 25 * i) / 255.0); });
  CaptureMenu = Menu->addMenu(Utf("図形の捕捉点"));
  const char* corners[] = {"クリック位置による", "常に左上", "常に右上", "常に左下", "常に右下"};
  auto* group = new QActionGroup(this);
  for (int i = 0; i < 5; ++i) {
    QAction* a = CaptureMenu->addAction(Utf(corners[i]), this, [i] {
      // Mode 0 lets CellClick take the corner from the clicked quadrant. Mode 1 keeps the corner
      // chosen here, numbered from 0: entry 4 stores corner 3.
      printfig::Library.captureMode = i == 0 ? 0 : 1;
      if (i > 0) printfig::Library.captureCorner = i - 1;
    });
    a->setCheckable(true);
    a->setChecked(i == 0);
    group->addAction(a);
  }
}

// Brings the controls in line with the mode and the stored settings, and drops what an earlier
// showing left in the name box, the folder tick and the state text.
void TFigureLibraryForm::LayoutForMode() {
  const bool reg = printfig::Library.registerMode;
  setWindowTitle(reg ? Utf("Ｆモード図形登録") : Utf("Ｆモード図形読込"));
  for (QWidget* w : std::initializer_list<QWidget*>{SaveButton, FolderCheck, ListCheck}) w->setVisible(reg);
  for (QWidget* w : std::initializer_list<QWidget*>{CloseAfterLoadCheck, GridSnapCheck, GroupCheck, FileTypeBox,
                                                    SearchButton, SearchEdit})
    w->setVisible(!reg);
  // Register mode: label and box beside "保存"; load mode: the box beside the ticks.
  NameLabel->setVisible(reg);
  NameEdit->setGeometry(reg ? QRect(118, 24, 170, 22) : QRect(160, 25, 135, 22));
  // In load mode the box only displays the caption of the figure under the pointer.
  NameEdit->setReadOnly(!reg);
  NameEdit->clear();
  NameEdit->setPlaceholderText(reg ? Utf("[,]コンマで改行") : QString());
  NameEdit->setToolTip(reg ? Utf("[,]コンマで改行") : QString());
  FolderCheck->setChecked(false);
  StateLabel->clear();
  CloseAfterLoadCheck->setChecked(printfig::Library.closeAfterLoad);
  GridSnapCheck->setChecked(!printfig::Library.gridSnapOff);
  // The tick is what the sheet snaps to while a figure is placed, from the
  // showing on: grid points, or no snap at all.
  if (!reg && LibraryHooks.SetGridSnap) LibraryHooks.SetGridSnap(GridSnapCheck->isChecked());
  GroupCheck->setChecked(true);
  FileTypeBox->setCurrentIndex(std::clamp(printfig::Library.fileType, 0, 2));
  // Figures are registered as .kvd files, so register mode lists type 0. The next load mode starts
  // from that type too.
  if (reg) printfig::Library.fileType = 0;
  ListCheck->setChecked(printfig::Library.listView);
  ColumnsEdit->setText(QString::number(printfig::Library.columns));
  RowsEdit->setText(QString::number(printfig::Library.rows));
  MoveItem->setEnabled(reg);
  CopyItem->setEnabled(reg);
  DeleteItem->setEnabled(reg);
  RenameItem->setEnabled(reg);
  CancelItem->setEnabled(false);
  CaptureMenu->setEnabled(!reg);
  sortDirections_[0] = sortDirections_[1] = sortDirections_[2] = 1;
}

// Opens the form in the given mode, also when it is already open in the other one.
void TFigureLibraryForm::ShowFor(bool registerMode) {
  printfig::FigureLibrarySettings& L = printfig::Library;
  // Must come first: closeEvent stores the window's place, which is read below, and sets
  // PrintViewMode back to 0, which would undo the 2 set next.
  if (isVisible()) close();
  L.registerMode = registerMode;
  app::Commands.PrintViewMode = 2;
  int left = L.left;
  // A negative left counts as no stored place. The window then starts 505 pixels from the right
  // screen edge, at 1415 on a screen 1920 wide.
  if (left < 0) {
    const QScreen* sc = QGuiApplication::primaryScreen();
    left = (sc ? sc->geometry().width() : 1024) - 505;
  }
  setGeometry(left, L.top, std::max(200, L.width), std::max(150, L.height));
  LayoutForMode();
  QString folder = L.libraryFolder;
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  show();
  raise();
  SetFolder(folder);
  ShowFolderInTree();
  PlaceChildren();
}

// The model reads folders in the background, so the index may not be valid yet; the
// directoryLoaded handler calls this again as the levels arrive.
void TFigureLibraryForm::ShowFolderInTree() {
  const QModelIndex index = model_->index(folder_);
  if (!index.isValid()) return;
  for (QModelIndex i = index.parent(); i.isValid(); i = i.parent()) Tree->expand(i);
  // Changing the current index calls SetFolder through the selection signal. The test avoids a
  // needless second reading when the folder is already current.
  if (Tree->currentIndex() != index) Tree->setCurrentIndex(index);
  Tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// An empty path or one that is no folder is ignored and the present folder stays.
void TFigureLibraryForm::SetFolder(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  const QString canonical = QFileInfo(folder).absoluteFilePath();
  // Only a different folder scrolls back to the start; the same one is read again at the same
  // place.
  if (canonical != folder_) printfig::Library.firstIndex = 0;
  folder_ = canonical;
  Refresh();
}

void TFigureLibraryForm::Refresh() {
  FillFigureFileList();
  if (printfig::Library.listView) DrawFigureList();
  else DrawFigureThumbnails();
}

void TFigureLibraryForm::FillFigureFileList() {
  entries_ = printfig::FigureFileEntries(folder_, printfig::Library.fileType);
  if (!folder_.isEmpty()) {
    printfig::Library.libraryFolder = folder_;
    // This changes the working directory of the whole process, so relative paths used elsewhere
    // resolve against the shown folder from here on.
    QDir::setCurrent(folder_);
  }
  // After a deletion or a move the list can end before the old start. With 12 files left and
  // firstIndex 12 the page would be empty, so it returns to 0.
  if (printfig::Library.firstIndex >= static_cast<int>(entries_.size()))
    printfig::Library.firstIndex = 0;
}

void TFigureLibraryForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceChildren();
}

// Lays out the panel, the splitter and the right pane, shows either the list or the grid, and
// redraws whichever is visible. Runs on resizing, on splitter moves and on a change of view.
void TFigureLibraryForm::PlaceChildren() {
  top_->setGeometry(0, 0, width(), kPanelHeight);
  splitter_->setGeometry(0, kPanelHeight + 3, width(), std::max(10, height() - kPanelHeight - 3));
  QWidget* right = Area->parentWidget();
  const bool list = printfig::Library.listView;
  List->setVisible(list);
  Area->setVisible(!list);
  ScrollBar->setVisible(!list);
  ColumnsEdit->setEnabled(!list);
  RowsEdit->setEnabled(!list);
  const int w = right->width(), h = right->height();
  List->setGeometry(0, 0, w, h);
  ScrollBar->setGeometry(std::max(0, w - 17), 0, 17, h);
  const QRect area(0, 0, std::max(1, w - 17), std::max(1, h));
  if (Area->geometry() != area) Area->setGeometry(area);  // redrawn by its resize
  if (list) DrawFigureList();
  else DrawFigureThumbnails();
}

// Draws one page of thumbnails into image_, which paintEvent then copies. grid_ is renewed with it
// because CellHover and CellClick use it to turn a pointer position into a file index.
void TFigureLibraryForm::DrawFigureThumbnails() {
  if (!Area || printfig::Library.listView) return;
  const int w = std::max(1, Area->width()), h = std::max(1, Area->height());
  grid_ = printfig::ThumbnailGridOf(0, 0, w, h, printfig::Library.columns, printfig::Library.rows);
  if (!image_) image_ = std::make_unique<gdi::ImageCanvas>(w, h, 0xC0C0C0);
  else if (image_->Width() != w || image_->Height() != h) image_->Resize(w, h, 0xC0C0C0);
  printfig::DrawFigureThumbnails(*image_, grid_, entries_, printfig::Library.firstIndex,
                                 printfig::Library.captionColour, CurrentSheet());
  ++draws_;
  UpdateScrollBar();
  Area->update();
}

void TFigureLibraryForm::UpdateScrollBar() {
  const int c = std::max(1, printfig::Library.columns), r = std::max(1, printfig::Library.rows);
  // Setting the range and value would otherwise emit valueChanged, whose handler changes
  // firstIndex and draws again.
  const QSignalBlocker block(ScrollBar);
  // The range is counted in rows by whole pages: 25 files in a 4 by 3 grid give (25 / 12 + 1) * 3
  // = 9.
  ScrollBar->setMaximum((static_cast<int>(entries_.size()) / (c * r) + 1) * r);
  ScrollBar->setPageStep(r);
  ScrollBar->setSingleStep(1);
  ScrollBar->setValue(printfig::Library.firstIndex / c);
}

void TFigureLibraryForm::DrawFigureList() {
  List->clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const printfig::FigureEntry& e = entries_[i];
    auto* item = new QTreeWidgetItem(List, {e.caption, e.sizeText, e.dateText});
    // The row carries its index in entries_, so a click still loads the right file after SortList
    // has moved the rows.
    item->setData(0, Qt::UserRole, static_cast<int>(i));
  }
}

// Sorts by the displayed text, ignoring case, and flips the column's direction for the next click.
// Each column remembers its own direction until the form is shown again.
void TFigureLibraryForm::SortList(int column) {
  if (column < 0 || column > 2) return;
  int& dir = sortDirections_[column];
  // Names ascending for direction 1; size and date texts descending for 1.
  const bool ascending = column == 0 ? dir == 1 : dir != 1;
  // Taking a row out hands its ownership over, so each one collected here must be added to the
  // list again below.
  std::vector<QTreeWidgetItem*> items;
  while (List->topLevelItemCount() > 0) items.push_back(List->takeTopLevelItem(0));
  // A stable sort keeps rows with equal text in the order a previous sort gave them.
  std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    const int c = QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
    return ascending ? c < 0 : c > 0;
  });
  for (QTreeWidgetItem* i : items) List->addTopLevelItem(i);
  dir = -dir;
}

// value refers to Library.columns or Library.rows. An emptied box does not convert and leaves it
// as it was; a typed 55 becomes 10.
void TFigureLibraryForm::GridBoxChanged(QLineEdit* box, int& value) {
  bool ok = false;
  const int v = box->text().toInt(&ok);
  if (!ok) return;
  const int clamped = std::clamp(v, 2, 10);
  if (clamped == value) return;
  value = clamped;
  DrawFigureThumbnails();
}

void TFigureLibraryForm::CellHover(int x, int y) {
  // In register mode the box holds the name the user is typing, and hovering must not overwrite
  // it.
  if (printfig::Library.registerMode || !renaming_.isEmpty()) return;
  const printfig::GridHit h = printfig::HitThumbnail(grid_, printfig::Library.firstIndex, x, y);
  if (h.index >= 0 && h.index < static_cast<int>(entries_.size()))
    NameEdit->setText(entries_[static_cast<size_t>(h.index)].caption);
}

void TFigureLibraryForm::CellClick(int x, int y, bool right) {
  const printfig::GridHit h = printfig::HitThumbnail(grid_, printfig::Library.firstIndex, x, y);
  // Has to precede Load, which passes captureCorner on. With a fixed corner chosen in the menu the
  // clicked quadrant is ignored.
  if (printfig::Library.captureMode == 0) printfig::Library.captureCorner = h.quadrant;
  const bool inside = h.index >= 0 && h.index < static_cast<int>(entries_.size());
  if (!inside) {
    NameEdit->clear();
  } else if (!printfig::Library.registerMode) {
    NameEdit->setText(entries_[static_cast<size_t>(h.index)].caption);
    // A right click names the figure for the menu without loading it.
    if (!right) Load(h.index);
  } else if (!FolderCheck->isChecked()) {
    NameEdit->setText(entries_[static_cast<size_t>(h.index)].caption);
  }
  if (right) OpenMenu(Area->mapToGlobal(QPoint(x + 20, y + 40)));
}

void TFigureLibraryForm::OpenMenu(const QPoint& global) { Menu->popup(global); }

void TFigureLibraryForm::WheelRows(int delta) {
  printfig::FigureLibrarySettings& L = printfig::Library;
  if (delta < 0) {
    // Scrolls on only while the files reach at least the end of the page: a 4 by 3 grid at 0 stays
    // put with 11 files and moves to 4 with 12.
    if (L.columns * L.rows + L.firstIndex > static_cast<int>(entries_.size())) return;
    L.firstIndex += L.columns;
  } else if (delta > 0) {
    L.firstIndex = std::max(0, L.firstIndex - L.columns);
  } else {
    // A wheel event without vertical movement gives 0 here and needs no drawing.
    return;
  }
  DrawFigureThumbnails();
}

// Places one figure on the current sheet. The free tool is reset before the file is read, and the
// window closes only after a successful load, if that option is set.
void TFigureLibraryForm::Load(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  if (LibraryHooks.ResetFreeTool) LibraryHooks.ResetFreeTool();
  QString error;
  const bool ok = printfig::LoadFigureFile(CurrentSheet(), entries_[static_cast<size_t>(index)].path,
                                           printfig::Library.captureCorner, GroupCheck->isChecked(), &error);
  if (!ok) {
    // A failure without a text ends silently.
    if (!error.isEmpty()) plat::MessageBox(error, plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  if (printfig::Library.closeAfterLoad) close();
}

void TFigureLibraryForm::SearchClick() {
  const QString text = SearchEdit->text();
  if (text.isEmpty()) return;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].path.contains(text, Qt::CaseInsensitive)) {
      printfig::Library.captureCorner = 3;
      Load(static_cast<int>(i));
      return;
    }
}

// Creates a folder or writes the selected elements to a file, depending on FolderCheck. Each
// refusal returns before anything is written.
void TFigureLibraryForm::SaveClick() {
  if (!printfig::Library.registerMode) return;
  const bool makeFolder = FolderCheck->isChecked();
  const int s = CurrentSheet();
  if (!makeFolder && SelectedCount(s) == 0) {
    plat::MessageBox(Utf("登録するための選択された図形がありません"));
    return;
  }
  const QString name = NameEdit->text().trimmed();
  // A separator or ".." could lead out of the shown folder, so such names are refused for files
  // and folders alike.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QLatin1String(".."))) {
    plat::MessageBox(Utf("ファイル名が無効です"));
    return;
  }
  if (makeFolder) {
    const QString path = QDir(folder_).filePath(name);
    if (QFileInfo::exists(path)) {
      // OK keeps the tick and the text so that the name can be changed; Cancel gives up the folder
      // and clears both.
      if (plat::MessageBox(Utf("同じ名前のフォルダが存在します、\r\nフォルダ名を変更してください"),
                           plat::MbButtons::OkCancel) != plat::MbAnswer::Ok) {
        FolderCheck->setChecked(false);
        NameEdit->clear();
      }
      return;
    }
    if (!QDir(folder_).mkdir(name)) {
      plat::MessageBox(Utf("フォルダを作成できません"));
      return;
    }
    FolderCheck->setChecked(false);
    NameEdit->clear();
    return;  // the tree shows the new folder by itself
  }
  const QString path = QDir(folder_).filePath(name + QStringLiteral(".kvd"));
  if (QFileInfo::exists(path) &&
      plat::MessageBox(Utf("同名のファイルが存在します\r\n上書き保存してよろしいですか？"), plat::MbButtons::OkCancel) !=
          plat::MbAnswer::Ok)
    return;
  QString error;
  // On failure the name stays in the box, ready for another attempt.
  if (!printfig::WriteFigureFile(s, path, &error)) {
    plat::MessageBox(Utf("図形を登録できません。\r\n") + error);
    return;
  }
  Refresh();
  NameEdit->clear();
}

void TFigureLibraryForm::BeginRename() {
  if (NameEdit->text().isEmpty()) return;
  QString path;
  for (const printfig::FigureEntry& e : entries_)
    if (e.caption == NameEdit->text()) path = e.path;
  if (path.isEmpty()) return;
  // The old path is held here because the box that named the file is now edited to hold the new
  // name. Enter applies it; CancelPending drops it.
  renaming_ = path;
  SaveButton->setEnabled(false);
  FolderCheck->setEnabled(false);
  StateLabel->setText(Utf("ファイル名の変更中"));
  CancelItem->setEnabled(true);
  NameEdit->setFocus();
}

// Ends the rename state whether the new name is applied, rejected or dropped. The folder is read
// again only when the path has really changed.
void TFigureLibraryForm::EndRename(bool apply) {
  if (renaming_.isEmpty()) return;
  const QString path = renaming_;
  if (apply) {
    QString error, newPath;
    if (!printfig::RenameFigure(path, NameEdit->text(), &newPath, &error)) {
      plat::MessageBox(error);
    } else if (newPath != path) {
      Refresh();
    }
  }
  renaming_.clear();
  SaveButton->setEnabled(true);
  FolderCheck->setEnabled(true);
  StateLabel->clear();
  // A move or copy may still be waiting for its target, and then the cancel item must stay usable.
  CancelItem->setEnabled(!pendingPath_.isEmpty());
}

void TFigureLibraryForm::DeleteClick() {
  if (!printfig::Library.registerMode) return;
  for (const printfig::FigureEntry& e : entries_)
    if (e.caption == NameEdit->text()) {
      QString error;
      if (!printfig::DeleteFigure(e.path, &error)) plat::MessageBox(error);
      NameEdit->clear();
      // Refresh replaces entries_ while the loop is walking it, so e is no longer usable and the
      // return must follow directly.
      Refresh();
      return;
    }
}

void TFigureLibraryForm::MoveOrCopySource(bool move) {
  for (const printfig::FigureEntry& e : entries_)
    if (e.caption == NameEdit->text()) {
      // Keeps the path, not an index: entries_ is filled anew as soon as the user opens the target
      // folder.
      pendingPath_ = e.path;
      pendingMove_ = move;
      (move ? MoveItem : CopyItem)->setText(move ? Utf("移動（先）") : Utf("コピー（先）"));
      (move ? CopyItem : MoveItem)->setEnabled(false);
      CancelItem->setEnabled(true);
      StateLabel->setText(move ? Utf("移動先のフォルダを選んでください") : Utf("コピー先のフォルダを選んでください"));
      return;
    }
}

// The target is the folder shown at this moment. The pending state is dropped even when the copy
// fails, so another try starts from the source.
void TFigureLibraryForm::MoveOrCopyTarget() {
  if (pendingPath_.isEmpty()) return;
  QString error, made;
  if (!printfig::CopyFigure(pendingPath_, folder_, pendingMove_, &made, &error)) plat::MessageBox(error);
  CancelPending();
  Refresh();
}

void TFigureLibraryForm::CancelPending() {
  // EndRename sets the cancel item from pendingPath_, so it runs before the lines below settle the
  // final state of the menu.
  if (!renaming_.isEmpty()) EndRename(false);
  pendingPath_.clear();
  MoveItem->setText(Utf("移動（元）"));
  CopyItem->setText(Utf("コピー（元）"));
  MoveItem->setEnabled(printfig::Library.registerMode);
  CopyItem->setEnabled(printfig::Library.registerMode);
  CancelItem->setEnabled(false);
  StateLabel->clear();
}

void TFigureLibraryForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Escape first drops a pending rename, move or copy; with nothing pending
    // it leaves the window, which has no button of its own to close it.
    if (!renaming_.isEmpty() || !pendingPath_.isEmpty())
      CancelPending();
    else
      close();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Stores the place and size for the next ShowFor and drops unfinished work, since the form object
// lives on.
void TFigureLibraryForm::closeEvent(QCloseEvent* e) {
  printfig::Library.left = x();
  printfig::Library.top = y();
  printfig::Library.width = width();
  printfig::Library.height = height();
  CancelPending();
  // Cleared only if it still holds this form's value, so a mode set by someone else in the
  // meantime survives.
  if (app::Commands.PrintViewMode == 2) app::Commands.PrintViewMode = 0;
  QWidget::closeEvent(e);
}

TFigureLibraryForm* FigureLibrary() {
  // A QPointer turns null when the parent window deletes the form, and the next call then builds a
  // new one instead of using a dangling pointer.
  static QPointer<TFigureLibraryForm> form;
  if (!form) form = new TFigureLibraryForm(QApplication::activeWindow());
  return form;
}

void FigureRegisterClick() { FigureLibrary()->ShowFor(true); }

void FigureLoadClick() {
  // The tool is reset before the form opens, because ShowFor then sets the grid snap for placing
  // figures.
  if (LibraryHooks.ResetFreeTool) LibraryHooks.ResetFreeTool();
  FigureLibrary()->ShowFor(false);
}

}  // namespace printui
