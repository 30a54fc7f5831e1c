#include "exchange/dxf_export/dxf_sheet.h"

#include "exchange/dxf_export/dxf_block.h"
#include "exchange/dxf_export/dxf_elements.h"
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_frame.h"
#include "exchange/dxf_export/dxf_text.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

#include <QFileInfo>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

namespace dxfout {
namespace {

// The right and bottom edge of the selection, 0 when nothing is selected;
// the selection measure of the editor is left as it was.
void SelectionEdges(int s, int64_t& maxX, int64_t& maxY) {
  freeedit::EditState& ed = freeedit::Edit;
  const freeinput::MeasureBox box = ed.SelectionBox;
  const int count = freeinput::Free.SelectedCount;
  const int current = freedata::FreeDataStore.CurrentElement[static_cast<size_t>(s)];
  freeedit::SelectionBounds(s, freeedit::kElementsOnly);
  const bool any = freeinput::Free.SelectedCount > 0;
  maxX = any ? ed.SelectionBox.MaxX : 0;
  maxY = any ? ed.SelectionBox.MaxY : 0;
  ed.SelectionBox = box;
  freeinput::Free.SelectedCount = count;
  freedata::FreeDataStore.CurrentElement[static_cast<size_t>(s)] = current;
}

}  // namespace

bool DxfElementSkipped(int i, int s) {
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(s, i);
  if (e.Kind == 0 || e.State < 0) return true;
  if (sheets::Doc(s).LayerVisible[e.Layer] == 0) return true;
  if (e.X1 < 0 && e.X2 < 0) return true;
  if (e.Y1 < 0 && e.Y2 < 0) return true;
  if (e.Kind == 50 && e.Param1 == 0 && e.Param2 > 127) return true;
  return !DxfKindWritten(DxfWrittenKind(e));
}

namespace {

// The whole pass over the sheet into Dxf.File (which the caller sets).
void BuildInto(int s) {
  if (!sheets::ValidSurface(s) || !freedata::FreeDataStore.Allocated())
    throw std::runtime_error("出力する編集面がありません。");
  int64_t maxX = 0, maxY = 0;
  SelectionEdges(s, maxX, maxY);
  const bool rulers = DxfRulersShown(s);
  if (rulers) {
    int64_t rx = 0, ry = 0;
    DxfPrintableExtent(s, rx, ry);
    maxX = std::max(maxX + 200, rx);
    maxY = std::max(maxY + 200, ry);
  }
  const std::string extX = std::to_string(std::max<int64_t>(maxX + 200, 24300)) + ".000000";
  const std::string extY = std::to_string(std::max<int64_t>(maxY + 300, 34400)) + ".000000";
  Dxf.FlipHeight = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(maxY, 34400), 0, INT32_MAX));

  const int end = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
  const int last = std::min(end, freedata::FreeDataStore.MaxFreeData + 1) - 1;
  int lastLayer = 1;
  for (int i = 1; i <= last; ++i)
    if (!DxfElementSkipped(i, s)) lastLayer = std::max(lastLayer, int{freedata::FreeDataStore.At(s, i).Layer} - 1);

  DxfWriteFrameHead(extX, extY, lastLayer);
  DxfWriteBlockGrid(s);
  if (rulers) DxfWriteRulers(s);

  DxfElementWriters writers(s);
  int run = 1;
  for (int i = 1; i <= last; ++i) {
    if (DxfElementSkipped(i, s)) continue;
    const freedata::FreeDataElement& e = freedata::FreeDataStore.At(s, i);
    if (e.Kind == 50) {
      // The run goes on into the next row only when that row is written
      // too: a run holds exactly its characters.
      if (i + 1 <= last && !DxfElementSkipped(i + 1, s)) {
        const freedata::FreeDataElement& n = freedata::FreeDataStore.At(s, i + 1);
        const int64_t w = int64_t{e.X2} - e.X1;
        if (n.Kind == 50 && int64_t{n.X2} - n.X1 == w && int64_t{n.Y2} - n.Y1 == int64_t{e.Y2} - e.Y1 &&
            n.Y2 == e.Y2 && e.X2 <= n.X1 && n.X1 < e.X2 + w) {
          ++run;
          continue;
        }
      }
      DxfCharacterText(i, run, s);
      run = 1;
      continue;
    }
    writers.Write(i, end);
  }
  DxfWriteFrameTail();
}

struct PieceWriteFailed : std::runtime_error {
  PieceWriteFailed() : std::runtime_error("write failed") {}
};

// Writes the pieces of the text on a thread of its own while the next piece
// is made: two buffers change hands, so the writer never waits for the
// disk unless the disk is a whole piece behind.
class PieceThread {
 public:
  explicit PieceThread(textfile::PieceWriter& out) : out_(out), thread_([this] { Run(); }) {}
  ~PieceThread() { Finish(); }
  PieceThread(const PieceThread&) = delete;
  PieceThread& operator=(const PieceThread&) = delete;

  // Takes the first used bytes of text and leaves the other buffer there;
  // throws when an earlier piece could not be written.
  void Hand(std::string& text, size_t used) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failed_) throw PieceWriteFailed();
    text.swap(piece_);
    used_ = used;
    busy_ = true;
    changed_.notify_all();
  }
  // Waits for the last piece; false when any piece failed.
  bool Finish() {
    std::unique_lock lock(mutex_);
    if (thread_.joinable()) {
      changed_.wait(lock, [this] { return !busy_; });
      stop_ = true;
      changed_.notify_all();
      lock.unlock();
      thread_.join();
      lock.lock();
    }
    return !failed_;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return busy_ || stop_; });
      if (!busy_) return;
      bool ok = !failed_;
      if (ok) {
        lock.unlock();
        // A failure of any kind is a failed write: the writer reports it.
        try {
          ok = out_.Write(std::string_view(piece_.data(), used_));
        } catch (...) {
          ok = false;
        }
        lock.lock();
      }
      if (!ok) failed_ = true;
      busy_ = false;
      changed_.notify_all();
    }
  }

  textfile::PieceWriter& out_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string piece_;
  size_t used_ = 0;
  bool busy_ = false, stop_ = false, failed_ = false;
  std::thread thread_;  // last: starts once the rest is set up
};

void HandPiece(std::string& text, size_t used, void* context) { static_cast<PieceThread*>(context)->Hand(text, used); }

QString FileError(const QString& path, const QString& why) {
  QString text = QFileInfo::exists(path) || QFileInfo(QFileInfo(path).absolutePath()).isWritable()
                     ? QStringLiteral("I/Oエラーです。残り容量の不足やその他の原因が考えられ\r\n"
                                      "ますので、floppy disketteを交換して再度実施して下さい。")
                     : QStringLiteral("ファイルを作成できません。");
  text += QStringLiteral("\r\n") + path;
  if (!why.isEmpty()) text += QStringLiteral("\r\n(") + why + QStringLiteral(")");
  return text;
}

}  // namespace

std::string DxfBuildSheet(int s) {
  std::string file;
  {
    DxfTextScope scope(file);
    BuildInto(s);
  }
  return file;
}

DxfWriteResult DxfWriteSheetFile(int s, const QString& path) {
  DxfWriteResult r;
  textfile::PieceWriter out(path);
  if (!out.Open()) {
    r.error = FileError(path, out.Error());
    return r;
  }
  // The text goes to the file in pieces as it grows: a large sheet never
  // lies in memory whole, and the piece being filled stays in the cache.
  std::string text;
  try {
    PieceThread pieces(out);
    {
      DxfTextScope scope(text, &HandPiece, &pieces);
      BuildInto(s);
    }
    if (!pieces.Finish()) throw PieceWriteFailed();
  } catch (const PieceWriteFailed&) {
    r.error = FileError(path, out.Error());
    return r;
  } catch (const std::bad_alloc&) {
    r.error = QStringLiteral("メモリが不足しています。");
    return r;
  } catch (const std::exception& e) {
    r.error = QStringLiteral("DXFファイルを作成できませんでした。(") + QString::fromUtf8(e.what()) + QStringLiteral(")");
    return r;
  }
  if (!out.Write(text) || !out.Commit()) {
    r.error = FileError(path, out.Error());
    return r;
  }
  r.written = true;
  return r;
}

std::string DxfProgressText(int index, int count, const QString& path) {
  std::string t = sjis::FromUtf8("現在DXFファイル作成のための変換処理中です(");
  t += std::to_string(index) + "/" + std::to_string(count) + ")" + "\n\r\n\r";
  std::string name;
  sjis::FromUnicode(QFileInfo(path).completeBaseName(), name);
  t += name + sjis::FromUtf8("を変換中です") + "\n\r\n\r" + sjis::FromUtf8("変換中の編集面は一時的に退避しています");
  return t;
}

QString DxfNameWithExtension(QString path) {
  const QString tail = path.right(4);
  if (tail == QStringLiteral(".DXF") || tail == QStringLiteral(".dxf")) path.chop(4);
  return path + QStringLiteral(".dxf");
}

}  // namespace dxfout
