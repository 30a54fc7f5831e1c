/*
 * Carries out the commands of the sheet tabs: inserting, renaming, deleting, moving or copying by
 * drag, and searching. A sheet is an entry in the window's tab list plus a work file named after
 * it, so the file work comes first and the list changes only once that has succeeded. The commands
 * that change the list also mark the drawing modified and refresh the tabs. The current sheet is
 * held in memory too, so it is stored before it is copied or left. What must last from one event
 * to the next, such as the popup position, the tab being renamed and the copy flag, sits in
 * Tabs.Bar[w].
 */
#include "sheets/sheet_tab_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>

#include "sheets/main_window_hooks.h"
#include "files/sheet_file.h"
#include "files/sheet_names.h"
#include "platform/font_substitution.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "sheets/sheet_tabs.h"

namespace sheets {

namespace {

QString Q(std::string_view cp932) { return sjis::ToUnicode(cp932); }

// Different sheet names can share one file base, for example when long names are cut short, so a
// check of the sheet name alone does not protect a work file.
QString FileBase(std::string_view sheetName) { return Q(files::SafeFileName(sheetName)); }

// Null stands for an invalid window, so a caller needs just one test before it uses the document.
SurfaceDocument* DocOf(int w) { return ValidSurface(w) ? &Doc(w) : nullptr; }

QFont PanelFont(int px) {
  QFont f(fonts::SubstituteFamily(sjis::FromUtf8("ＭＳ Ｐゴシック")));
  f.setPixelSize(px);
  return f;
}

const QString kAllSheetsMessage = QStringLiteral("全シートを削除することはできません。");
const QString kDeleteQuestion = QStringLiteral(
    "選択したシートを削除します。削除すると元に戻すことはできません。\r\n\r\n    削除する場合は [はい(Y)]ボタン\r\n    "
    "削除しない場合は [いいえ]ボタン");

}  // namespace

// --- Sheet names ---------------------------------------------------------------

bool SameSheetName(std::string_view a, std::string_view b) {
  // Compared as Unicode because the second byte of a CP932 character can look like an ASCII
  // letter. The bytes of ア are 0x83 0x41, and folding case byte by byte would make it equal to the
  // different character 0x83 0x61.
  return Q(a).compare(Q(b), Qt::CaseInsensitive) == 0;
}

bool SheetNameTaken(int w, std::string_view name, int except) {
  const int n = SheetTabCount(w);
  const QString file = FileBase(name);
  for (int i = 0; i < n; ++i) {
    if (i == except) continue;
    const std::string& tab = SheetTabName(w, i);
    // A name also counts as taken when only its file name collides, since the two sheets would
    // then write to the same work file. Both tests ignore case.
    if (SameSheetName(tab, name) || FileBase(tab).compare(file, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

std::string UniqueSheetName(int w, std::string_view base) {
  std::string b(base);
  for (;;) {
    // Numbering starts at 2: a copy of "Sheet1" becomes "Sheet1(2)", then "Sheet1(3)". More
    // numbers are tried than a full window has tabs, so running out means that the file names
    // coincide.
    for (int n = 2; n <= kMaxSheets + 2; ++n) {
      const std::string cand = b + "(" + std::to_string(n) + ")";
      if (!SheetNameTaken(w, cand)) return cand;
    }
    // Only a base so long that its file names are cut short gets here;
    // a shorter base gives names whose files differ.
    size_t cut = 0;
    while (cut < b.size() && cut + sjis::CharLength(b, cut) <= 100) cut += sjis::CharLength(b, cut);
    // The base is cut to at most 100 bytes in whole characters, so no two-byte character is split,
    // and the numbers are tried again. If nothing was left to cut, another round would give the
    // same result forever, so a number beyond those tried ends the search.
    if (cut >= b.size()) return b + "(" + std::to_string(kMaxSheets + 3) + ")";
    b.resize(cut);
  }
}

std::string NextNewSheetName(int w) {
  // Takes the lowest free number, so gaps are filled: with Sheet1 and Sheet3 present, the next
  // name is Sheet2. The tab list is finite, so the loop ends.
  for (int n = 1;; ++n) {
    const std::string cand = "Sheet" + std::to_string(n);
    if (!SheetNameTaken(w, cand)) return cand;
  }
}

bool IsSafeSheetName(std::string_view name) {
  // The name must pass through SafeFileName unchanged, so that sheet and file carry the same name.
  // Two dots in a row are refused anywhere in it, also in "a..b".
  return !name.empty() && files::SafeFileName(name) == name && name.find("..") == std::string_view::npos;
}

QString CleanSheetNameText(const QString& text) {
  QString s = text;
  // Full-width spaces are removed everywhere, also between words, while blanks and control
  // characters up to code 32 go only from the two ends. " A 1 " becomes "A 1", and text made of
  // blanks alone becomes empty.
  s.remove(QChar(0x3000));
  qsizetype a = 0, b = s.size();
  while (a < b && s[a].unicode() <= 32) ++a;
  while (b > a && s[b - 1].unicode() <= 32) --b;
  return s.mid(a, b - a);
}

bool IsSheetImageName(const QString& fileName, const QString& base) {
  static const QRegularExpression tail(QStringLiteral("^BMP[0-9]{2}\\.(bmp|BMP)$"));
  // The tail is exactly nine characters: BMP, two digits and the extension. For the base "Sheet1",
  // "Sheet1BMP05.bmp" has 6 + 9 characters and matches, while "Sheet10BMP05.bmp" is one too long.
  return fileName.size() == base.size() + 9 && fileName.startsWith(base, Qt::CaseSensitive) &&
         tail.match(fileName.mid(base.size())).hasMatch();
}

// --- Tab lists -----------------------------------------------------------------------

void AppendTab(int w, const std::string& name) {
  SurfaceDocument* d = DocOf(w);
  if (!d) return;
  d->SheetTabs.push_back(name);
  // SheetCount repeats the size of the list and has to be set with every change of it. Marking the
  // drawing modified and refreshing the strip are left to the caller.
  d->SheetCount = static_cast<int>(d->SheetTabs.size());
}

void MoveTab(int w, int from, int to) {
  SurfaceDocument* d = DocOf(w);
  const int n = SheetTabCount(w);
  if (!d || from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  // The name is taken out before the erase, and the target index counts in the list as it is after
  // the erase, so the tab ends up exactly at that index.
  std::string name = std::move(d->SheetTabs[static_cast<size_t>(from)]);
  d->SheetTabs.erase(d->SheetTabs.begin() + from);
  d->SheetTabs.insert(d->SheetTabs.begin() + to, std::move(name));
  // The index keeps following the same sheet. With A B C D and C current (2), moving A to 3 gives
  // B C D A and index 1; moving D to 0 gives D A B C and index 3.
  int& cur = d->SheetTabIndex;
  if (cur == from) {
    cur = to;
  } else {
    if (cur > from) --cur;
    if (cur >= to) ++cur;
  }
}

void RemoveTab(int w, int index) {
  SurfaceDocument* d = DocOf(w);
  if (!d || index < 0 || index >= SheetTabCount(w)) return;
  d->SheetTabs.erase(d->SheetTabs.begin() + index);
  d->SheetCount = static_cast<int>(d->SheetTabs.size());
  // A tab removed before the current one shifts it down by one. If the current tab was the last
  // and is removed, the clamp picks the new last one: index 2 of three becomes 1. An empty list
  // gives 0. The caller has to load the sheet that is current now.
  if (d->SheetTabIndex > index) --d->SheetTabIndex;
  d->SheetTabIndex = std::clamp(d->SheetTabIndex, 0, std::max(0, d->SheetCount - 1));
}

// --- Work files --------------------------------------------------------------------

bool CopyWholeFile(const QString& from, const QString& to, QString* error) {
  std::string bytes;
  if (!textfile::ReadAll(from, bytes, error) || !textfile::WriteAll(to, bytes, error)) return false;
  // The last argument is false here, where the source file stays; RenameSheetTo passes true, where
  // the source is gone.
  files::CarryOlderSheetFile(from, to, false);
  return true;
}

void ListDeletedSheetImages(int w, const std::string& sheetName) {
  SurfaceDocument* d = DocOf(w);
  if (!d) return;
  const QFileInfo drawing(Q(d->FileName));
  // The image folder lies beside the drawing, so without a full path to the drawing there is no
  // place to look.
  if (d->FileName.empty() || !drawing.isAbsolute()) return;
  const QString side = drawing.absolutePath() + QLatin1Char('/') + drawing.completeBaseName() + QStringLiteral("BMP");
  const QString list = side + QStringLiteral("/BMPText.txt");
  d->DeletedSheetImageList.clear();
  // The path of the list is recorded before the folder is checked, so it is set even when no image
  // is found.
  sjis::FromUnicode(list, d->DeletedSheetImageList);
  const QDir dir(side);
  if (!dir.exists()) return;
  const QStringList entries =
      dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  if (entries.isEmpty()) return;
  // Only this sheet's own images: a sheet whose name merely contains this
  // one ("Sheet10" for "Sheet1") keeps its images off the list.
  const QString base = FileBase(sheetName);
  std::string bytes;
  // Earlier entries are read first and the new ones appended, so sheets deleted before stay
  // listed. If there is no list yet, the text simply starts empty.
  textfile::ReadAll(list, bytes);
  for (const QString& e : entries) {
    if (!IsSheetImageName(e, base)) continue;
    std::string line;
    sjis::FromUnicode(side + QLatin1Char('/') + e, line);
    bytes += line + "\r\n";
  }
  textfile::WriteAll(list, bytes);
}

void ShowSheetLimitMessage() {
  // The number in the text is written out and not taken from kMaxSheets, so a change of the limit
  // has to be made here too.
  plat::MessageBox(QStringLiteral("Sheetを作成できません。\r\n\r\n１つのファイルのSheetの最大数は1000Sheetsです。"));
}

// --- Tab pop-up ----------------------------------------------------------------------

void TabControl1ContextPopup(int w, const QPoint& p) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  SheetTabBarState& st = Tabs.Bar[w];
  // Earlier picks are dropped even if the press hits no tab and no menu opens.
  st.PickedTabFlags.fill(0);
  const int t = bar->TabControl1->IndexOfTabAt(p);
  if (t < 0) return;
  // Remembers the press measured from the start of the scroll buttons; TabMenu4Click later places
  // the rename editor there.
  st.PopupX = bar->PanelC->width() + p.x();
  // A press on another tab switches to it first. If that fails, no menu appears, as its commands
  // would act on the wrong sheet.
  if (t != Doc(w).SheetTabIndex && !SwitchSheet(w, t)) return;
  // popup() returns at once, so the flag below is set while the menu is open and before an item
  // can be chosen.
  bar->PopupMenuForTab->popup(bar->TabControl1->mapToGlobal(p));
  // The command chosen from the pop-up works on the current tab.
  const int cur = Doc(w).SheetTabIndex;
  if (cur >= 0 && cur < kMaxSheets) st.PickedTabFlags[static_cast<size_t>(cur)] = 1;
}

// --- Insert ----------------------------------------------------------------------------

bool TabMenu1Click(int w) {
  SurfaceDocument* d = DocOf(w);
  if (!d) return false;
  if (SheetTabCount(w) >= kMaxSheets) {
    ShowSheetLimitMessage();
    return false;
  }
  const std::string name = NextNewSheetName(w);
  QString error;
  // The work file is created before the tab, so a failure leaves the tab list as it was. With no
  // hook installed, this step is skipped.
  if (MainHook.NewSheetFile && !MainHook.NewSheetFile(w, name, &error)) {
    plat::MessageBox(QFileInfo(files::SheetFilePath(w, name)).fileName() + QStringLiteral(" を保存できませんでした。\r\n") +
                     error);
    return false;
  }
  AppendTab(w, name);
  // The new tab moves from the end to the place after the current one: with four tabs and index 1,
  // it goes from 4 to 2. The current index stays at 1, so the new sheet is not opened.
  MoveTab(w, SheetTabCount(w) - 1, std::min(d->SheetTabIndex + 1, SheetTabCount(w) - 1));
  d->Modified = true;
  ClearTabSelection();
  RefreshSheetTabs(w);
  return true;
}

// --- Rename ------------------------------------------------------------------------------

namespace {

class RenameEdit : public QLineEdit {
 public:
  RenameEdit(int w, QWidget* parent) : QLineEdit(parent), w_(w) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Enter is handled here and kept from QLineEdit. Other keys edit the text as usual.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      EditRenameKeyDown(w_, 13);
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    // Losing the focus only clears the active flag; it neither applies the typed name nor hides
    // the editor.
    EditRenameExit(w_);
  }

 private:
  const int w_;
};

}  // namespace

QLineEdit* CreateRenameEditor(int w, QWidget* window) {
  auto* e = new RenameEdit(w, window);
  e->setObjectName(QStringLiteral("EditRename"));
  e->setFrame(false);
  e->setFont(PanelFont(12));
  e->resize(90, 20);
  e->hide();
  return e;
}

void TabMenu4Click(int w) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  SheetTabBarState& st = Tabs.Bar[w];
  QLineEdit* e = bar->EditRename;
  // The editor stands 5 pixels above the bar, at the x that the right press left in PopupX.
  e->move(st.PopupX, bar->BarTop() - e->height() - 5);
  e->show();
  e->raise();
  // The index is fixed when the editor opens, so the new name goes to this tab even if another one
  // becomes current meanwhile.
  st.RenameTabIndex = Doc(w).SheetTabIndex;
  e->setText(Q(SheetTabName(w, st.RenameTabIndex)));
  e->setFocus();
  st.RenameActive = true;
}

void EditRenameKeyDown(int w, int key) {
  SheetTabBar* bar = TabBar(w);
  if (!bar || key != 13) return;
  const QString text = CleanSheetNameText(bar->EditRename->text());
  // The cleaned text is written back because RenameSheet reads the name from the editor again. If
  // nothing is left of it, the editor stays open and no rename takes place.
  bar->EditRename->setText(text);
  if (text.isEmpty()) return;
  RenameSheet(w);
  Tabs.Bar[w].RenameActive = false;
}

void EditRenameExit(int w) {
  if (ValidSurface(w)) Tabs.Bar[w].RenameActive = false;
}

RenameResult RenameSheetTo(int w, int index, const QString& text) {
  // The name is checked for safety first and for duplicates second, and only then are files
  // touched, so a rejected name changes nothing.
  if (index < 0 || index >= SheetTabCount(w)) return RenameResult::Refused;
  std::string name;
  // A sheet name becomes the name of its work file: names that would leave
  // the work folder or that no file can carry are refused.
  if (!sjis::FromUnicode(text, name) || !IsSafeSheetName(name)) {
    plat::MessageBox(QStringLiteral(
        "この名称はSHEETの名称にできません。\r\n\r\n\\ / : * ? \" < > | などのファイル名に使えない文字、制御文字、"
        "\"..\" および先頭の \".\" は使えません。"));
    return RenameResult::Unsafe;
  }
  // The tab's own entry is skipped, so changing only the case, such as "sheet1" to "Sheet1", is
  // not reported as a duplicate.
  for (int i = 0; i < SheetTabCount(w); ++i)
    if (i != index && SameSheetName(SheetTabName(w, i), name)) {
      plat::MessageBox(QStringLiteral(
          "同じ名称のSHEETがあります。同一名称にはできません。\r\n\r\n大文字・小文字は同一視されます。名称前後の空白は無視されます。"));
      return RenameResult::Duplicate;
    }
  const std::string old = SheetTabName(w, index);
  const QString folder = files::WorkFolder(w);
  // QFile::rename does not overwrite an existing file, so another sheet's file survives a clash.
  // The tab keeps its old name then, and no message is shown.
  if (!QFile::rename(files::SheetFilePath(w, old), files::SheetFilePath(w, name))) return RenameResult::Refused;
  files::CarryOlderSheetFile(files::SheetFilePath(w, old), files::SheetFilePath(w, name), true);

  SurfaceDocument& d = Doc(w);
  d.SheetTabs[static_cast<size_t>(index)] = name;
  d.Modified = true;
  // The images follow: only the sheet-name prefix of their names changes.
  const QString oldBase = FileBase(old), newBase = FileBase(name);
  // The name filter ignores case by default, so files ending in .BMP are found as well.
  // IsSheetImageName then picks out those of this sheet.
  const QStringList images = QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files);
  for (const QString& f : images) {
    if (!IsSheetImageName(f, oldBase)) continue;
    const QString from = folder + QLatin1Char('/') + f;
    // The last nine characters are kept: when "Sheet1" becomes "Plan", "Sheet1BMP05.bmp" becomes
    // "PlanBMP05.bmp".
    const QString to = folder + QLatin1Char('/') + newBase + f.right(9);
    // An image that cannot be renamed is skipped together with its ImageName entries, so these
    // still point to the existing file.
    if (!QFile::rename(from, to)) continue;
    std::string fromName, toName;
    sjis::FromUnicode(from, fromName);
    sjis::FromUnicode(to, toName);
    // Entries are matched by their whole path, so one written in a different form, for instance
    // with other separators, is left alone.
    for (int n = 0; n <= 100; ++n)
      if (d.ImageName[n] == fromName) d.ImageName[n] = toName;
  }
  RefreshSheetTabs(w);
  return RenameResult::Renamed;
}

void RenameSheet(int w) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  const RenameResult r = RenameSheetTo(w, Tabs.Bar[w].RenameTabIndex, bar->EditRename->text());
  if (r == RenameResult::Duplicate || r == RenameResult::Unsafe) return;  // the editor stays for correction
  // Reached after a successful rename and also after Refused, where no correction of the text is
  // asked for.
  bar->EditRename->hide();
}

// --- Delete ------------------------------------------------------------------------------

void TabMenu3Click(int w) {
  SurfaceDocument* d = DocOf(w);
  if (!d || SheetTabCount(w) == 0) return;
  // One sheet must remain, so the last one is refused before the question is asked.
  if (SheetTabCount(w) == 1) {
    plat::MessageBox(kAllSheetsMessage);
    if (SheetTabBar* bar = TabBar(w)) bar->PanelA->hide();
    return;
  }
  if (plat::MessageBox(kDeleteQuestion, plat::MbButtons::YesNo) != plat::MbAnswer::Yes) return;
  const int i = d->SheetTabIndex;
  // Copied because the tab entry is erased below, while the image list still needs the name at the
  // end.
  const std::string name = SheetTabName(w, i);
  const QString file = SheetWorkFile(w, i);
  // A missing work file does not prevent the deletion, but one that exists and cannot be removed
  // stops it while the tab is still in place.
  if (QFileInfo::exists(file) && !QFile::remove(file)) return;
  files::ForgetOlderSheetFile(file);
  d->SheetTabs.erase(d->SheetTabs.begin() + i);
  d->SheetCount = SheetTabCount(w);
  // The left neighbour becomes current: deleting index 2 of three gives 1, and deleting the first
  // keeps 0. The deleted sheet is not stored before the load, as that would write its file again.
  d->SheetTabIndex = std::max(0, i - 1);
  RefreshSheetTabs(w);
  LoadSheet(w, d->SheetTabIndex);  // the deleted sheet's model is dropped
  d->Modified = true;
  ListDeletedSheetImages(w, name);
  ClearTabSelection();
}

// --- Dragging ----------------------------------------------------------------------------

void TabControl1DragOver(int w, const QPoint& p) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  SheetTabBarState& st = Tabs.Bar[w];
  SheetTabControl* tc = bar->TabControl1;
  // The copy flag is set by the first drag movement and not by the press, so a Ctrl click without
  // a drag copies nothing.
  if (st.CtrlAtPress) st.CopyDrag = true;
  const int c = tc->TabIndex();
  const int h = tc->IndexOfTabAt(p);
  // When the pointer reaches another tab, the old bar is removed before the new place is worked
  // out.
  if (h != st.DropHoverTab) {
    st.DropHoverTab = h;
    tc->SetInsertionBar({});
  }
  // A bar four pixels wide: at the right edge of a tab over its last three
  // columns and the one after, at the left edge from the column before it.
  auto rightEdge = [](const QRect& r) { return QRect(r.right() - 2, r.top(), 4, r.height()); };
  auto leftEdge = [](const QRect& r) { return QRect(r.left() - 1, r.top(), 4, r.height()); };
  QRect bar4;
  if (st.CopyDrag) {
    // A copy lands behind the hovered tab, so the bar marks the gap after it. With no tab under
    // the pointer h is -1, and the bar stands before tab 0, where the copy will go.
    bar4 = c <= h ? rightEdge(tc->TabRect(h)) : leftEdge(tc->TabRect(h + 1));
  } else if (h >= 0 && h != c) {
    // A moved tab takes the index of the hovered one, so it lands behind it when dragged to the
    // right and before it when dragged to the left. Over the dragged tab itself there is no bar.
    bar4 = c < h ? rightEdge(tc->TabRect(h)) : leftEdge(tc->TabRect(h));
  }
  tc->SetInsertionBar(bar4);
}

void TabControl1DragDrop(int w, const QPoint& p) {
  SheetTabBar* bar = TabBar(w);
  if (!bar || Tabs.Bar[w].CopyDrag) return;
  const int t = bar->TabControl1->IndexOfTabAt(p);
  const int c = Doc(w).SheetTabIndex;
  // Dropping a tab on itself or beside the tabs changes nothing, so the drawing is not marked
  // modified.
  if (t < 0 || t == c) return;
  // Dragging A onto C in A B C D gives B C A D. MoveTab keeps the index on the dragged sheet, so
  // nothing needs to be stored or loaded.
  MoveTab(w, c, t);  // the sheet in memory moves with its tab
  Doc(w).Modified = true;
  ClearTabSelection();
  RefreshSheetTabs(w);
}

void TabControl1EndDrag(int w, const QPoint& p, bool onControl) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  // The bar goes for moves and copies alike, before the copy can stop at a message box.
  bar->TabControl1->SetInsertionBar({});
  if (!Tabs.Bar[w].CopyDrag) return;
  // Without a tab under the pointer the value is -1, which CopyCurrentSheetAfter turns into the
  // first place.
  CopyCurrentSheetAfter(w, onControl ? bar->TabControl1->IndexOfTabAt(p) : -1);
}

bool CopyCurrentSheetAfter(int w, int after) {
  SurfaceDocument* d = DocOf(w);
  if (!d || SheetTabCount(w) == 0) return false;
  if (SheetTabCount(w) >= kMaxSheets) {
    ShowSheetLimitMessage();
    return false;
  }
  const int cur = d->SheetTabIndex;
  const std::string source = SheetTabName(w, cur);
  const std::string copy = UniqueSheetName(w, source);
  // The copy takes the latest state of the sheet in memory.
  if (!StoreSheet(w, cur)) return false;
  const QString from = files::SheetFilePath(w, source), to = files::SheetFilePath(w, copy);
  QString error;
  // The copied file still contains the name of its source, so that line is rewritten before the
  // tab is added.
  if (!CopyWholeFile(from, to, &error) || !files::ReplaceSheetNameLine(to, copy, &error)) {
    // A partly made file is removed so that it does not stay behind without a tab. The tab list
    // has not been touched yet.
    QFile::remove(to);
    plat::MessageBox(QFileInfo(to).fileName() + QStringLiteral(" を保存できませんでした。\r\n") + error);
    return false;
  }
  AppendTab(w, copy);
  // The copy is appended and then moved: with four tabs and after = 1, it goes from 4 to 2. The
  // source stays current, and MoveTab shifts its index if the copy lands before it.
  MoveTab(w, SheetTabCount(w) - 1, std::clamp(after + 1, 0, SheetTabCount(w) - 1));
  files::CopySheetBitmaps(files::WorkFolder(w), source, copy);
  d->Modified = true;
  ClearTabSelection();
  RefreshSheetTabs(w);
  return true;
}

// --- Sheet search ------------------------------------------------------------------------

void ShowSheetSearch(int w) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  SheetSearchPanel* p = bar->PanelE;
  p->move(10, bar->BarTop() - p->height() - 5);
  p->show();
  p->raise();
  p->ListBoxB->clear();
  // Row numbers equal tab indices, which the list and the search both rely on. The list is filled
  // when the panel opens, not when tabs change later.
  for (const std::string& name : Doc(w).SheetTabs) p->ListBoxB->addItem(Q(name));
  // Marking the row in code does not switch sheets, as the list's handler runs only on a mouse
  // press.
  p->ListBoxB->setCurrentRow(Doc(w).SheetTabIndex);
  p->Edit5->clear();
  Tabs.Bar[w].SearchPosition = 0;
}

void ListBoxBMouseDown(int w) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  const int cur = Doc(w).SheetTabIndex;
  int i = bar->PanelE->ListBoxB->currentRow();
  // The tabs can have changed since the list was filled. A row without a tab falls back to the
  // current sheet, which is then stored and loaded again.
  if (i < 0 || i >= SheetTabCount(w)) i = cur;
  EndOperationsForSheetSwitch(w);
  // If storing fails, the panel stays open and the current tab stays as it is.
  if (!StoreSheet(w, cur)) return;
  bar->PanelE->hide();
  bar->TabControl1->SetTabIndex(i);
  LoadSheet(w, i);
}

void SpeedButton115Click(int w) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  const QString text = bar->PanelE->Edit5->text();
  if (text.isEmpty()) return;
  SheetTabBarState& st = Tabs.Bar[w];
  // Each click goes on after the last hit and does not start over at the end. For "sheet1" in
  // Sheet1, Plan, Sheet10 the first click finds 0, the second finds 2, and a third finds nothing.
  // Reopening the panel starts from the first tab again.
  for (int i = std::max(0, st.SearchPosition); i < SheetTabCount(w); ++i) {
    if (!Q(SheetTabName(w, i)).contains(text, Qt::CaseInsensitive)) continue;
    if (i < bar->PanelE->ListBoxB->count()) bar->PanelE->ListBoxB->setCurrentRow(i);
    if (!SwitchSheet(w, i)) return;
    // The position advances only after the switch has worked, so after a failure the next click
    // tries the same sheet again.
    st.SearchPosition = i + 1;
    return;
  }
}

void SpeedButton116Click(int w) {
  if (SheetTabBar* bar = TabBar(w)) bar->PanelE->hide();
}

// --- Widgets -----------------------------------------------------------------------------

MovablePanel::MovablePanel(QWidget* parent, const char* name, int width, int height) : QFrame(parent) {
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  resize(width, height);
  // Panels start hidden, so building them with the window shows nothing.
  hide();
}

void MovablePanel::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  moving_ = true;
  grab_ = e->position().toPoint();
}

void MovablePanel::mouseMoveEvent(QMouseEvent* e) {
  if (!moving_) return;
  // Keeps the grabbed point under the pointer: grabbed at x 10 with the pointer now at 14, the
  // panel moves 4 to the right. The position is then measured from the moved panel, so the steps
  // do not add up twice.
  move(pos() + e->position().toPoint() - grab_);
}

void MovablePanel::mouseReleaseEvent(QMouseEvent*) { moving_ = false; }

void PressList::mousePressEvent(QMouseEvent* e) {
  // The base class runs first, so the pressed row is already the current one when the callback
  // reads it.
  QListWidget::mousePressEvent(e);
  if (OnMouseDown) OnMouseDown();
}

SheetSearchPanel::SheetSearchPanel(int w, QWidget* parent) : MovablePanel(parent, "PanelE", 160, 226) {
  const QFont f = PanelFont(12);
  Label9 = new QLabel(QStringLiteral("作業Sheetの指定"), this);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label9->setGeometry(8, 4, 144, 14);
  ListBoxB = new PressList(this);
  ListBoxB->setObjectName(QStringLiteral("ListBoxB"));
  ListBoxB->setGeometry(8, 20, 144, 132);
  ListBoxB->setUniformItemSizes(true);
  ListBoxB->OnMouseDown = [w] { ListBoxBMouseDown(w); };
  Label8 = new QLabel(QStringLiteral("Sheet検索（部分文字列可)"), this);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label8->setGeometry(8, 156, 144, 14);
  Edit5 = new QLineEdit(this);
  Edit5->setObjectName(QStringLiteral("Edit5"));
  Edit5->setGeometry(8, 172, 144, 20);
  SpeedButton115 = new QToolButton(this);
  SpeedButton115->setObjectName(QStringLiteral("SpeedButton115"));
  SpeedButton115->setText(QStringLiteral("次を検索"));
  SpeedButton115->setGeometry(8, 198, 70, 22);
  QObject::connect(SpeedButton115, &QToolButton::clicked, this, [w] { SpeedButton115Click(w); });
  SpeedButton116 = new QToolButton(this);
  SpeedButton116->setObjectName(QStringLiteral("SpeedButton116"));
  SpeedButton116->setText(QStringLiteral("閉じる"));
  SpeedButton116->setGeometry(82, 198, 70, 22);
  QObject::connect(SpeedButton116, &QToolButton::clicked, this, [w] { SpeedButton116Click(w); });
  // The font is set once at the end for all children found, so a widget created after this line
  // would keep the inherited font.
  for (QWidget* c : findChildren<QWidget*>()) c->setFont(f);
}

}  // namespace sheets
