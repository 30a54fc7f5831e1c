/*
 * Loads a DXF file into the current surface, turns what the reader reports into message boxes,
 * then stores and repaints the result. DxfReadFile reads the whole file into memory, hands the
 * buffer to the DXF reader and goes through the flags of its result one by one. The capacity flag
 * travels through the shared import state instead of the result. The message functions hold no
 * state, so other readers can call them on their own.
 */
#include "files/foreign_drawing.h"

#include <QFile>
#include <QStringList>

#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "exchange/dxf/dxf_reader.h"
#include "exchange/import_state.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "free/edit/groups.h"
#include "model/app_state.h"
#include "model/environment.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

namespace files {

void ShowCannotOpenDrawing() {
  plat::MessageBox(QStringLiteral(
                       "ファイルを開くことができません\r\nこのファイルが開かれた状態になっている可能性もあります\r\n"
                       "ファイルを閉じて再度実施してください"),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

void ShowElementCapacityReached() {
  plat::MessageBox(QStringLiteral("読み込みDATAの数がFREE DATAの最大設定数より多いため\r\n全て読み込めません。"
                                  "環境設定でFREE DATAの最大設定数\r\nを増やし、再起動して読み直して下さい。"),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

void ShowTextSlotsExhausted() {
  plat::MessageBox(QStringLiteral("文字の数が上限(5000)を超えたため、一部の文字は読み込めませんでした。"),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

void ShowFileEndedEarly() {
  plat::MessageBox(QStringLiteral("ファイルが途中で終わっているため、途中までしか読み込めませんでした。"),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

// Names arrive in CP932 and are converted for display. An empty name gets a placeholder, so it
// still shows as an entry in the list.
QString MissingBlocksMessage(const std::vector<std::string>& names) {
  constexpr size_t kNamed = 10;
  QStringList shown;
  for (size_t k = 0; k < names.size() && k < kNamed; ++k) {
    const QString name = sjis::ToUnicode(names[k]);
    shown << (name.isEmpty() ? QStringLiteral("(名前なし)") : QStringLiteral("「%1」").arg(name));
  }
  QString text = QStringLiteral("次の名前のブロックは定義がないため、その参照は描かれていません。\r\n") +
                 shown.join(QStringLiteral("、"));
  // With 12 names the first 10 are listed and the rest appear as a count of 2, which keeps the box
  // to a readable size.
  if (names.size() > kNamed) text += QStringLiteral(" ほか%1個").arg(names.size() - kNamed);
  return text;
}

dxf::DxfReadResult DxfReadFile(const QString& path, int firstIndex, int stateMode) {
  // Fixed once here, so the store and repaint after the message boxes go to the surface that was
  // read into, even if the current one changes meanwhile.
  const int s = sheets::Surfaces.CurrentSurface;
  exchange::ImportState& imp = exchange::Import;
  QFile f(path);
  dxf::DxfReadResult r;
  // Cleared before the read, so a flag left by an earlier import cannot raise the capacity message
  // for this one.
  imp.DxfTooManyFlag = 0;
  if (!textfile::OpenForReading(f)) {
    r.readError = true;
  } else {
    Files.HistoryOpenRequest = false;
    // The reader gets a view into this buffer, so bytes must stay alive and unchanged until
    // DxfReadBuffer returns.
    const QByteArray bytes = f.readAll();
    f.close();
    dxf::DxfReadOptions o;
    o.utf8 = app::Environment.KA[4] != 0;
    o.blockCapacity = app::App.DxfBlockCapacity;
    o.entityCapacity = app::App.DxfEntityCapacity;
    r = dxf::DxfReadBuffer(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), s, firstIndex,
                           stateMode, o);
  }
  // The flags are independent: one read can show several of these boxes, one after the other.
  if (r.readError) ShowCannotOpenDrawing();
  if (r.truncated) ShowFileEndedEarly();
  if (r.textsDropped) ShowTextSlotsExhausted();
  if (r.groupsFull)
    plat::MessageBox(QStringLiteral("グループ化は%1個までです").arg(freeedit::kHighestGroup), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
  if (r.blockTableFull)
    plat::MessageBox(QStringLiteral("ブロック定義の数が上限(%1)を超えたため、一部のブロックは読み込めませんでした。")
                         .arg(app::App.DxfBlockCapacity),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
  if (r.blockEntitiesFull)
    plat::MessageBox(
        QStringLiteral("ブロック内の図形の数が上限(%1)を超えたため、一部のブロックの図形は読み込めませんでした。")
            .arg(app::App.DxfEntityCapacity),
        plat::MbButtons::Ok, plat::MbIcon::Warning);
  if (!r.missingBlocks.empty())
    plat::MessageBox(MissingBlocksMessage(r.missingBlocks), plat::MbButtons::Ok, plat::MbIcon::Warning);
  if (imp.DxfTooManyFlag) {
    ShowElementCapacityReached();
    imp.DxfTooManyFlag = 0;
  }
  if (imp.SkipFinalRepaint || !sheets::ValidSurface(s)) return r;
  // This also replaces the surface's tab list by the single tab Sheet1. The repaint that follows
  // draws from the model in memory.
  StoreModelAsSheet1(s);
  const sheets::SheetView& v = sheets::View(s);
  block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  if (block::Hook.RedrawOverview) block::Hook.RedrawOverview();
  block::DrawPaperOutline(s, 1);
  return r;
}

}  // namespace files
