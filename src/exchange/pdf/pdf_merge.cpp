#include "exchange/pdf/pdf_merge.h"

// The smart pointers of libqpdf 11 are std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4

#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QTC.hh>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pdf {

namespace {

struct MergeInput {
  QString path;
  bool inMemory = false;
  QByteArray bytes;  // the file's bytes while parsed from memory; must outlive the document
  std::unique_ptr<QPDF> pdf;
  bool done = false;  // read (or failed) and ready for the joining thread
};

// The writer's output gathered into large writes to the file: the writer
// finishes its pipeline after every stream, and a file pipeline flushes
// on each finish, one system call per stream.
class FileSink : public Pipeline {
 public:
  explicit FileSink(std::FILE* file) : Pipeline("merged file", nullptr), file_(file) { buffer_.reserve(kChunk); }
  void write(unsigned char const* data, size_t len) override {
    if (buffer_.size() + len > kChunk) Flush();
    if (len >= kChunk)
      Put(data, len);
    else
      buffer_.append(reinterpret_cast<const char*>(data), len);
  }
  void finish() override {}
  void Flush() {
    Put(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  static constexpr size_t kChunk = size_t{1} << 20;
  void Put(const void* data, size_t len) {
    if (len > 0 && std::fwrite(data, 1, len, file_) != len) throw std::runtime_error(std::strerror(errno));
  }
  std::FILE* file_;
  std::string buffer_;
};

// Reads and parses one file, resolving every object (copying a page would
// otherwise resolve them again for each object it copies). A file held in
// memory has its streams' raw bytes taken into the document too: copying
// and writing them then need no further reads, which is most of their
// cost; the bytes and the filters stay as they are. Otherwise the lengths
// are made direct: the writer writes every length itself, so indirect
// length objects would only be copied to be dropped.
std::unique_ptr<QPDF> ReadInput(MergeInput& in) {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  QFile file(in.path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("not readable");
  const QByteArray name = QFile::encodeName(in.path);
  if (in.inMemory) {
    in.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw std::runtime_error("not readable");
    pdf->processMemoryFile(name.constData(), in.bytes.constData(), static_cast<size_t>(in.bytes.size()));
  } else {
    file.close();
    pdf->processFile(name.constData());
  }
  for (QPDFObjectHandle& o : pdf->getAllObjects()) {
    if (!o.isStream()) continue;
    QPDFObjectHandle dict = o.getDict();
    if (in.inMemory) {
      o.replaceStreamData(o.getRawStreamData(), dict.getKey("/Filter"), dict.getKey("/DecodeParms"));
    } else {
      QPDFObjectHandle length = dict.getKey("/Length");
      if (length.isIndirect() && length.isInteger())
        dict.replaceKey("/Length", QPDFObjectHandle::newInteger(length.getIntValue()));
    }
  }
  return pdf;
}

// Runs work(i) for i in [0, count) on up to `threads` threads, the calling
// one among them; returns when all are done.
template <typename Work>
void Spread(size_t count, size_t threads, Work work) {
  std::atomic<size_t> next{0};
  auto loop = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < std::min(threads, count); ++t) helpers.emplace_back(loop);
  loop();
  for (std::thread& t : helpers) t.join();
}

}  // namespace

bool CombinePDFEx(const QStringList& files, const QString& output, QString* error, int64_t inMemoryBytes) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (files.isEmpty()) return fail(QStringLiteral("結合するPDFファイルがありません。"));
  const size_t n = static_cast<size_t>(files.size());
  // Files are read whole into memory while they fit, in list order
  // (parsing from a file seeks and reads for every object); such a file is
  // held twice, as read and as its documents' streams.
  std::vector<MergeInput> inputs(n);
  int64_t held = 0;
  for (size_t i = 0; i < n; ++i) {
    inputs[i].path = files[static_cast<qsizetype>(i)];
    const int64_t size = 2 * QFileInfo(inputs[i].path).size();
    inputs[i].inMemory = held + size <= inMemoryBytes;
    if (inputs[i].inMemory) held += size;
  }
  // The processors this process may run on (the count follows an affinity
  // mask, where the standard library's counts the machine's).
  const size_t threads = std::clamp<size_t>(static_cast<size_t>(QThread::idealThreadCount()), 1, 8);

  // The files are read side by side (each document is its own) by worker
  // threads and by this one, which adds their pages in list order as they
  // come and reads the next file not yet taken while it waits. A document
  // whose pages are added is no longer needed (the copies hold their own
  // objects and stream data): the workers free it once no file is left to
  // read, while this thread goes on adding and writing.
  std::mutex m;
  std::condition_variable ready;
  std::atomic<bool> stop{false};
  std::atomic<size_t> next{0};
  std::vector<size_t> added;  // documents to free, under m
  bool addingDone = false;    // under m
  auto readOne = [&]() -> bool {
    const size_t i = next++;
    if (stop || i >= n) return false;
    std::unique_ptr<QPDF> pdf;
    try {
      pdf = ReadInput(inputs[i]);
    } catch (...) {
      pdf.reset();
    }
    const std::lock_guard<std::mutex> lock(m);
    inputs[i].pdf = std::move(pdf);
    inputs[i].done = true;
    ready.notify_all();
    return true;
  };
  auto freeAdded = [&] {
    for (;;) {
      size_t i;
      {
        std::unique_lock<std::mutex> lock(m);
        ready.wait(lock, [&] { return !added.empty() || addingDone; });
        if (added.empty()) return;
        i = added.back();
        added.pop_back();
      }
      inputs[i].pdf.reset();
      inputs[i].bytes = QByteArray();
    }
  };
  // libqpdf fills a table behind its trace points on their first use; that
  // first use is made here, before any worker could race on it.
  QTC::TC("qpdf", "merge start");
  auto out = std::make_unique<QPDF>();
  out->emptyPDF();
  // Joined on every way out.
  struct Readers {
    std::mutex& m;
    std::condition_variable& ready;
    bool& addingDone;
    std::atomic<bool>& stop;
    std::vector<std::thread> threads;
    void Join() {
      stop = true;
      {
        const std::lock_guard<std::mutex> lock(m);
        addingDone = true;
        ready.notify_all();
      }
      for (std::thread& t : threads)
        if (t.joinable()) t.join();
    }
    ~Readers() { Join(); }
  } readers{m, ready, addingDone, stop, {}};
  for (size_t t = 1; t < std::min(threads, n); ++t)
    readers.threads.emplace_back([&] {
      while (readOne()) {
      }
      freeAdded();
    });
  const bool workersFree = !readers.threads.empty();

  // What the workers left is freed side by side once they are joined.
  auto release = [&] {
    readers.Join();
    out.reset();
    Spread(n, threads, [&](size_t i) { inputs[i].pdf.reset(); });
  };
  for (size_t i = 0; i < n; ++i) {
    for (;;) {
      {
        const std::lock_guard<std::mutex> lock(m);
        if (inputs[i].done) break;
      }
      if (readOne()) continue;
      std::unique_lock<std::mutex> lock(m);
      ready.wait(lock, [&] { return inputs[i].done; });
      break;
    }
    bool copied = false;
    if (inputs[i].pdf) {
      try {
        for (const QPDFObjectHandle& page : inputs[i].pdf->getAllPages()) out->addPage(page, false);
        copied = true;
      } catch (const std::exception&) {
      }
    }
    if (!copied) {
      release();
      return fail(QStringLiteral("PDFファイル %1 を読み込めませんでした。").arg(QFileInfo(inputs[i].path).fileName()));
    }
    if (workersFree) {
      const std::lock_guard<std::mutex> lock(m);
      added.push_back(i);
      ready.notify_all();
    } else {
      inputs[i].pdf.reset();
      inputs[i].bytes = QByteArray();
    }
  }
  // The workers go on freeing while the file is written.
  {
    const std::lock_guard<std::mutex> lock(m);
    addingDone = true;
    ready.notify_all();
  }
  const QString temp = textfile::TemporaryPathFor(output);
  std::FILE* file = std::fopen(QFile::encodeName(temp).constData(), "wb");
  try {
    if (!file) throw std::runtime_error(std::strerror(errno));
    // The sink gathers the bytes itself.
    std::setvbuf(file, nullptr, _IONBF, 0);
    FileSink sink(file);
    QPDFWriter w(*out);
    w.setOutputPipeline(&sink);
    // Streams as the sheets' files have them: none decoded, none compressed.
    w.setDecodeLevel(qpdf_dl_none);
    w.setCompressStreams(false);
    w.write();
    sink.Flush();
    std::FILE* done = file;
    file = nullptr;
    if (std::fclose(done) != 0) throw std::runtime_error(std::strerror(errno));
  } catch (const std::exception& e) {
    if (file) std::fclose(file);
    QFile::remove(temp);
    release();
    return fail(QStringLiteral("結合したPDFファイルを書き込めませんでした。(%1)").arg(QString::fromUtf8(e.what())));
  }
  release();
  // rename replaces the old file in one step.
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(output).constData()) != 0) {
    QFile::remove(temp);
    return fail(QStringLiteral("結合したPDFファイルを %1 に保存できませんでした。").arg(output));
  }
  return true;
}

}  // namespace pdf
