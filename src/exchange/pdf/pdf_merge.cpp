#include "exchange/pdf/pdf_merge.h"

// The smart pointers of libqpdf 11 are std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4

#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QTC.hh>

#include <algorithm>
#include <atomic>
#include <map>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pdf {

namespace {

struct MergeInput {
  QString path;
  bool inMemory = false;
  QByteArray bytes;  // the file's bytes when parsed from memory; its streams' buffers point into them
  std::unique_ptr<QPDF> pdf;
  bool done = false;  // read (or failed) and ready for the joining thread
};

// The writer's output, written to the file in large pieces by a thread of
// its own: the writer finishes its pipeline after every stream (a file
// pipeline would flush each time), and the system's copying of the bytes
// runs beside the writer's work. One piece fills while the other is
// written.
class FileSink : public Pipeline {
 public:
  explicit FileSink(std::FILE* file) : Pipeline("merged file", nullptr), file_(file) {
    filling_.reserve(kPiece);
    writing_.reserve(kPiece);
    thread_ = std::thread([this] { Run(); });
  }
  ~FileSink() override { Stop(); }
  void write(unsigned char const* data, size_t len) override {
    filling_.append(reinterpret_cast<const char*>(data), len);
    if (filling_.size() >= kPiece) Hand();
  }
  void finish() override {}
  // Writes what is left and waits for it; throws the first failure.
  void Close() {
    Hand();
    Stop();
    if (error_ != 0) throw std::runtime_error(std::strerror(error_));
  }

 private:
  static constexpr size_t kPiece = size_t{1} << 20;
  void Hand() {
    std::unique_lock<std::mutex> lock(m_);
    changed_.wait(lock, [&] { return !pending_; });
    if (error_ != 0) throw std::runtime_error(std::strerror(error_));
    filling_.swap(writing_);
    pending_ = true;
    changed_.notify_all();
    lock.unlock();
    filling_.clear();
  }
  void Stop() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard<std::mutex> lock(m_);
      quit_ = true;
      changed_.notify_all();
    }
    thread_.join();
  }
  void Run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      changed_.wait(lock, [&] { return pending_ || quit_; });
      if (!pending_) return;
      lock.unlock();
      int error = 0;
      if (!writing_.empty() && std::fwrite(writing_.data(), 1, writing_.size(), file_) != writing_.size())
        error = errno != 0 ? errno : EIO;
      lock.lock();
      if (error_ == 0) error_ = error;
      pending_ = false;
      changed_.notify_all();
    }
  }
  std::FILE* file_;
  std::string filling_, writing_;  // writing_ belongs to the thread while pending_
  std::mutex m_;
  std::condition_variable changed_;
  bool pending_ = false, quit_ = false;
  int error_ = 0;
  std::thread thread_;
};

// PDF white space.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }

// Whether the raw bytes of a stream, len bytes at `at` of the file, are
// followed by its "endstream" token as the parser checks it: then they are
// the bytes it reads for the stream.
bool EndsStream(const QByteArray& bytes, qpdf_offset_t at, long long len) {
  if (at < 0 || len < 0 || len > bytes.size() - at) return false;
  qsizetype i = static_cast<qsizetype>(at + len);
  while (i < bytes.size() && Space(bytes[i])) ++i;
  if (bytes.size() - i < 9 || std::memcmp(bytes.constData() + i, "endstream", 9) != 0) return false;
  i += 9;
  return i == bytes.size() || Space(bytes[i]) || std::strchr("()<>[]{}/%", bytes[i]) != nullptr;
}

// A stream's bytes as the merge takes them: a piece of the file's bytes,
// or the parser's reading of a stream whose length it had to correct.
struct StreamBytes {
  const char* data = nullptr;
  size_t size = 0;
  std::shared_ptr<Buffer> held;  // when the parser read them
};

// Reads the tokens of one object's opening in the file's bytes: white
// space, unsigned numbers and keywords. Anything else (a comment, a
// signed or real number) stops it, and the parser then reads the object.
class Scan {
 public:
  Scan(const QByteArray& bytes, qpdf_offset_t at) : b_(bytes), i_(at >= 0 && at <= bytes.size() ? at : bytes.size()) {}
  void Skip() {
    while (i_ < b_.size() && Space(b_[i_])) ++i_;
  }
  bool Number(long long& v) {
    Skip();
    const qsizetype from = i_;
    v = 0;
    while (i_ < b_.size() && b_[i_] >= '0' && b_[i_] <= '9' && i_ - from < 12) v = v * 10 + (b_[i_++] - '0');
    return i_ > from && !Regular(i_);
  }
  // The token `word`, ending where a PDF token ends.
  bool Word(const char* word) {
    Skip();
    const auto n = static_cast<qsizetype>(std::strlen(word));
    if (b_.size() - i_ < n || std::memcmp(b_.constData() + i_, word, static_cast<size_t>(n)) != 0) return false;
    const bool delimited = word[0] == '<' || word[0] == '>';
    if (!delimited && Regular(i_ + n)) return false;
    i_ += n;
    return true;
  }
  // After "stream": its line end (LF or CR LF); the data follow.
  bool StreamStart(qpdf_offset_t& at) {
    if (i_ < b_.size() && b_[i_] == '\n') ++i_;
    else if (b_.size() - i_ >= 2 && b_[i_] == '\r' && b_[i_ + 1] == '\n') i_ += 2;
    else return false;
    at = i_;
    return true;
  }

 private:
  // Whether byte k continues a token (neither white space nor a delimiter).
  bool Regular(qsizetype k) const {
    return k < b_.size() && !Space(b_[k]) && std::strchr("()<>[]{}/%", b_[k]) == nullptr;
  }
  const QByteArray& b_;
  qsizetype i_;
};

// The data of the stream og as written in the file's bytes, read without
// the parser: "N G obj << /Length L >> stream" at its cross-reference
// offset, L a number or a reference to an object holding only a number,
// and "endstream" after the L bytes. False where the object is written in
// any other way (other keys, an object stream, a length that does not
// meet "endstream"): the parser then reads it.
bool PlainStreamInFile(const QByteArray& bytes, const std::map<QPDFObjGen, QPDFXRefEntry>& xref, QPDFObjGen og,
                       qpdf_offset_t& at, long long& len) {
  auto opening = [&](QPDFObjGen g) -> std::optional<Scan> {
    const auto it = xref.find(g);
    if (it == xref.end() || it->second.getType() != 1) return std::nullopt;
    Scan sc(bytes, it->second.getOffset());
    long long n = 0, gen = 0;
    if (!sc.Number(n) || !sc.Number(gen) || n != g.getObj() || gen != g.getGen() || !sc.Word("obj")) return std::nullopt;
    return sc;
  };
  std::optional<Scan> sc = opening(og);
  if (!sc || !sc->Word("<<") || !sc->Word("/Length") || !sc->Number(len)) return false;
  if (!sc->Word(">>")) {
    // A reference: "K G R" to an object "K G obj L endobj".
    long long gen = 0;
    if (!sc->Number(gen) || !sc->Word("R") || !sc->Word(">>") || len > INT32_MAX || gen > 65535) return false;
    std::optional<Scan> length = opening(QPDFObjGen(static_cast<int>(len), static_cast<int>(gen)));
    if (!length || !length->Number(len) || !length->Word("endobj")) return false;
  }
  return sc->Word("stream") && sc->StreamStart(at) && EndsStream(bytes, at, len);
}

// Runs of two or more plain content streams of a page (a sheet's image
// placement and pattern fill streams: one per image and hatched shape)
// become one stream of their bytes one after another. A page's content is
// its streams read as one, so the page draws the same; but every object
// costs the parser, the copy and the writer far more than the few bytes
// of such a stream. A line feed goes between two pieces where the first
// does not end in white space, lest their tokens run together. Runs only
// on a file held in memory, before anything else of it is read: a stream
// written plainly is taken from the file's bytes, so the streams joined
// and their lengths never reach the parser (only a stream written in
// another way is parsed, and taken if it is plain). With `reuse` the
// run's first stream takes the bytes (a new object would have the
// document read all of its objects first, to number it); the streams
// that did are returned.
std::set<QPDFObjGen> JoinPlainContents(QPDF& pdf, const QByteArray& file, bool reuse) {
  std::set<QPDFObjGen> taken;
  const std::map<QPDFObjGen, QPDFXRefEntry> xref = pdf.getXRefTable();
  auto plain = [&](QPDFObjectHandle o, StreamBytes& out) {
    qpdf_offset_t at = 0;
    long long len = 0;
    if (o.isIndirect() && PlainStreamInFile(file, xref, o.getObjGen(), at, len)) {
      out = {file.constData() + at, static_cast<size_t>(len), nullptr};
      return true;
    }
    if (!o.isStream()) return false;
    QPDFObjectHandle dict = o.getDict();
    for (const std::string& key : dict.getKeys())
      if (key != "/Length") return false;
    at = o.getParsedOffset();
    QPDFObjectHandle length = dict.getKey("/Length");
    len = length.isInteger() ? length.getIntValue() : -1;
    if (EndsStream(file, at, len)) {
      out = {file.constData() + at, static_cast<size_t>(len), nullptr};
    } else {
      out.held = o.getRawStreamData();
      out = {reinterpret_cast<const char*>(out.held->getBuffer()), out.held->getSize(), out.held};
    }
    return true;
  };
  for (QPDFObjectHandle page : pdf.getAllPages()) {
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (!contents.isArray()) continue;
    const std::vector<QPDFObjectHandle> items = contents.getArrayAsVector();
    std::vector<QPDFObjectHandle> joined;
    std::vector<StreamBytes> run;
    bool changed = false;
    for (size_t i = 0; i < items.size();) {
      run.clear();
      for (size_t j = i; j < items.size(); ++j) {
        StreamBytes b;
        if (!plain(items[j], b)) break;
        run.push_back(std::move(b));
      }
      if (run.size() < 2) {
        joined.push_back(items[i++]);
        continue;
      }
      size_t size = 0;
      for (const StreamBytes& b : run) size += b.size + 1;
      std::string bytes;
      bytes.reserve(size);
      for (const StreamBytes& b : run) {
        if (!bytes.empty() && !Space(bytes.back())) bytes += '\n';
        bytes.append(b.data, b.size);
      }
      QPDFObjectHandle one;
      if (reuse) {
        one = items[i];
        one.replaceStreamData(bytes, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        taken.insert(one.getObjGen());
      } else {
        one = pdf.newStream(bytes);
      }
      one.getDict().removeKey("/Length");  // written from the bytes, as every length
      joined.push_back(one);
      i += run.size();
      changed = true;
    }
    if (changed) page.replaceKey("/Contents", QPDFObjectHandle::newArray(joined));
  }
  return taken;
}

// The streams reachable from the trailer, each read by the parser on the
// way (copying a page would otherwise read the objects it copies, in the
// thread that adds the pages). Objects nothing refers to any more (the
// content streams joined) are not read. False when one of the streams
// `taken` is referred to more than once: the bytes it took are then not
// what each of its users reads.
bool ReadReachable(QPDF& pdf, const std::set<QPDFObjGen>& taken, std::vector<QPDFObjectHandle>& streams) {
  streams.clear();
  std::set<QPDFObjGen> seen;
  std::vector<QPDFObjectHandle> todo{pdf.getTrailer()};
  while (!todo.empty()) {
    QPDFObjectHandle o = std::move(todo.back());
    todo.pop_back();
    if (o.isIndirect() && !seen.insert(o.getObjGen()).second) {
      if (taken.count(o.getObjGen())) return false;
      continue;
    }
    if (o.isStream()) {
      streams.push_back(o);
      todo.push_back(o.getDict());
    } else if (o.isDictionary()) {
      for (auto item : o.ditems()) todo.push_back(item.second);
    } else if (o.isArray()) {
      for (auto item : o.aitems()) todo.push_back(item);
    }
  }
  return true;
}

// Moves the boxes a pages node gives its kids as direct arrays of numbers
// (a sheet's /MediaBox) down to the kids that have none of their own, as
// copying a page does before it copies. Copying would make each such
// array an object of its own, and numbering a new object has the document
// read all of its objects first; pushed down here, the array stays direct
// in each page.
void PushBoxesToPages(QPDF& pdf) {
  std::vector<QPDFObjectHandle> nodes{pdf.getRoot().getKey("/Pages")};
  std::set<QPDFObjGen> seen;
  while (!nodes.empty()) {
    QPDFObjectHandle node = nodes.back();
    nodes.pop_back();
    if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second)) continue;
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!kids.isArray()) continue;
    for (const char* key : {"/MediaBox", "/CropBox"}) {
      QPDFObjectHandle box = node.getKey(key);
      if (box.isIndirect() || !box.isArray()) continue;
      bool numbers = true;
      for (auto item : box.aitems()) numbers = numbers && !item.isIndirect() && item.isNumber();
      if (!numbers) continue;
      for (auto kid : kids.aitems())
        if (kid.isDictionary() && !kid.hasKey(key)) kid.replaceKey(key, box.shallowCopy());
      node.removeKey(key);
    }
    for (auto kid : kids.aitems())
      if (kid.isDictionary() && kid.getKey("/Type").isNameAndEquals("/Pages")) nodes.push_back(kid);
  }
}

// Reads and parses one file, resolving every object the pages reach. A
// file held in memory has its pages' plain content streams joined, and
// its streams' raw bytes taken into the document: copying and writing
// them then need no further reads, which is most of their cost; the
// document's buffers point into the file's bytes (copying them would only
// add one more allocation and copy per stream), which therefore live
// until the merged file is written. The bytes and the filters stay as
// they are. The lengths are dropped: the writer writes every length
// itself from the bytes, so a length would only be copied to be dropped.
// A file whose joined runs start with a stream something else refers to
// as well is read again, every object first, the runs joined into new
// streams.
std::unique_ptr<QPDF> ReadInput(MergeInput& in, bool reuse = true) {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  QFile file(in.path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("not readable");
  const QByteArray name = QFile::encodeName(in.path);
  std::set<QPDFObjGen> joined;
  if (in.inMemory) {
    if (reuse) in.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw std::runtime_error("not readable");
    pdf->processMemoryFile(name.constData(), in.bytes.constData(), static_cast<size_t>(in.bytes.size()));
    if (!reuse) pdf->getAllObjects();
    joined = JoinPlainContents(*pdf, in.bytes, reuse);
  } else {
    file.close();
    pdf->processFile(name.constData());
  }
  PushBoxesToPages(*pdf);
  std::vector<QPDFObjectHandle> streams;
  if (!ReadReachable(*pdf, joined, streams)) return ReadInput(in, false);
  auto* data = reinterpret_cast<unsigned char*>(in.bytes.data());
  for (QPDFObjectHandle& o : streams) {
    QPDFObjectHandle dict = o.getDict();
    if (in.inMemory && !joined.count(o.getObjGen()) && o.getParsedOffset() > 0) {
      // For a stream the parsed offset is that of its data. A length the
      // parser had to correct is not the dictionary's: such a stream is
      // read as the parser has it.
      const qpdf_offset_t at = o.getParsedOffset();
      QPDFObjectHandle length = dict.getKey("/Length");
      const long long len = length.isInteger() ? length.getIntValue() : -1;
      std::shared_ptr<Buffer> raw = EndsStream(in.bytes, at, len)
                                        ? std::make_shared<Buffer>(data + at, static_cast<size_t>(len))
                                        : o.getRawStreamData();
      o.replaceStreamData(raw, dict.getKey("/Filter"), dict.getKey("/DecodeParms"));
    }
    dict.removeKey("/Length");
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
  // What an export into this folder left when it was killed goes first.
  textfile::RemoveStaleTemporaries(QFileInfo(output).absolutePath(), QStringLiteral(".pdf"));
  const size_t n = static_cast<size_t>(files.size());
  // Files are read whole into memory while they fit, in list order
  // (parsing from a file seeks and reads for every object).
  std::vector<MergeInput> inputs(n);
  int64_t held = 0;
  for (size_t i = 0; i < n; ++i) {
    inputs[i].path = files[static_cast<qsizetype>(i)];
    const int64_t size = QFileInfo(inputs[i].path).size();
    inputs[i].inMemory = held + size <= inMemoryBytes;
    if (inputs[i].inMemory) held += size;
  }
  // The processors this process may run on (the count follows an affinity
  // mask, where the standard library's counts the machine's).
  const size_t threads = std::clamp<size_t>(static_cast<size_t>(QThread::idealThreadCount()), 1, 8);

  // The files are read side by side (each document is its own) by worker
  // threads; this one adds their pages in list order as they come, which
  // no other can share, and so reads a file only when no worker has taken
  // the one it waits for. With a single worker, though, reading takes about
  // as long as adding: this thread then also reads the next file nobody
  // has taken while it waits, lest it wait on every file. A document
  // whose pages are added is no longer needed (the copies hold objects of
  // their own; their stream data are the file's bytes as read, or are read
  // through the file's own input source): the workers free it once no file
  // is left to read, while this thread goes on adding and writing.
  std::mutex m;
  std::condition_variable ready;     // a file is read: for this thread
  std::condition_variable freeable;  // a document may be freed: for one worker
  std::atomic<bool> stop{false};
  std::atomic<size_t> next{0};
  std::vector<size_t> added;  // documents to free, under m
  bool addingDone = false;    // under m
  bool written = false;       // under m: the merged file is written
  std::atomic<size_t> nextBytes{0};
  auto read = [&](size_t i) {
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
  };
  auto freeAdded = [&] {
    for (;;) {
      size_t i;
      {
        std::unique_lock<std::mutex> lock(m);
        freeable.wait(lock, [&] { return !added.empty() || addingDone; });
        if (added.empty()) return;
        i = added.back();
        added.pop_back();
      }
      inputs[i].pdf.reset();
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
    std::condition_variable& freeable;
    bool& addingDone;
    std::atomic<bool>& stop;
    std::vector<std::thread> threads;
    void Join() {
      stop = true;
      {
        const std::lock_guard<std::mutex> lock(m);
        addingDone = true;
        freeable.notify_all();
      }
      for (std::thread& t : threads)
        if (t.joinable()) t.join();
    }
    ~Readers() { Join(); }
  } readers{m, freeable, addingDone, stop, {}};
  // The first file is this thread's own: its pages are the first to add,
  // and the workers read the next ones meanwhile.
  next = 1;
  for (size_t t = 1; t < std::min(threads, n); ++t)
    readers.threads.emplace_back([&] {
      for (size_t i; !stop && (i = next++) < n;) read(i);
      freeAdded();
      // Once the file is written nothing reads the streams' data: the
      // files' bytes go side by side while the document is freed. (Freeing
      // a large block makes the allocator merge the small ones freed before
      // in its pool, the pool of the thread that read the file.)
      {
        std::unique_lock<std::mutex> lock(m);
        freeable.wait(lock, [&] { return written || stop; });
        if (!written) return;
      }
      for (size_t i; (i = nextBytes++) < n;) inputs[i].bytes = QByteArray();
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
      size_t untaken = i;
      if (i == 0 || next.compare_exchange_strong(untaken, i + 1)) {
        read(i);
        break;
      }
      std::unique_lock<std::mutex> lock(m);
      if (inputs[i].done) break;
      if (readers.threads.size() == 1 && untaken < n) {
        lock.unlock();
        if (next.compare_exchange_strong(untaken, untaken + 1)) read(untaken);
        continue;
      }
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
      freeable.notify_one();
    } else {
      inputs[i].pdf.reset();
    }
  }
  // The workers go on freeing while the file is written.
  {
    const std::lock_guard<std::mutex> lock(m);
    addingDone = true;
    freeable.notify_all();
  }
  const QString temp = textfile::TemporaryPathFor(output);
  // Once written, the merged document is freed beside closing and renaming
  // the file, which take about as long.
  std::thread freer;
  QString failure;
  bool renamed = false;
  std::FILE* file = std::fopen(QFile::encodeName(temp).constData(), "wb");
  try {
    if (!file) throw std::runtime_error(std::strerror(errno));
    // Held while it is written: a merge killed midway leaves it unheld, and
    // the next export into the folder removes it.
    textfile::LockTemporary(fileno(file));
    // The sink gathers the bytes itself.
    std::setvbuf(file, nullptr, _IONBF, 0);
    {
      FileSink sink(file);
      QPDFWriter w(*out);
      w.setOutputPipeline(&sink);
      // Streams as the sheets' files have them: none decoded, none compressed.
      w.setDecodeLevel(qpdf_dl_none);
      w.setCompressStreams(false);
      w.write();
      sink.Close();
    }
    {
      const std::lock_guard<std::mutex> lock(m);
      written = true;
      freeable.notify_all();
    }
    freer = std::thread([&] { out.reset(); });
    std::FILE* done = file;
    file = nullptr;
    if (std::fclose(done) != 0) throw std::runtime_error(std::strerror(errno));
    // rename replaces the old file in one step.
    renamed = std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(output).constData()) == 0;
    if (!renamed) failure = QStringLiteral("結合したPDFファイルを %1 に保存できませんでした。").arg(output);
  } catch (const std::exception& e) {
    if (file) std::fclose(file);
    failure = QStringLiteral("結合したPDFファイルを書き込めませんでした。(%1)").arg(QString::fromUtf8(e.what()));
  }
  if (freer.joinable()) freer.join();
  release();
  if (!renamed) {
    QFile::remove(temp);
    return fail(failure);
  }
  return true;
}

}  // namespace pdf
