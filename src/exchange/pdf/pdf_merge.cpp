#include "exchange/pdf/pdf_merge.h"

// The smart pointers of libqpdf 11 are std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4

#include "platform/text_file.h"
#include "platform/worker.h"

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
#include <cctype>
#include <condition_variable>
#include <deque>
#include <functional>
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

#include <unistd.h>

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
  if (!textfile::OpenForReading(file)) throw std::runtime_error("not readable");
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

// ---------------------------------------------------------------------------
// Merging by the files' bytes. A file written plainly (one cross-reference
// table, no update on top, not encrypted, every object where the table says,
// every stream's length meeting its "endstream") is copied object by object:
// each value's bytes as they stand with only its references renumbered, each
// stream's data untouched, the pages under one new pages node with what they
// inherit written into them. Nothing is parsed into objects, so a file costs
// little more than its bytes; any file written otherwise has the whole merge
// made by the parser instead.

// The tokens of PDF values in a file's bytes, with the references among them.
class ValueReader {
 public:
  struct Ref {
    qsizetype from, to;  // the bytes of "N G R"
    int num;
  };
  struct Entry {
    std::string key;     // the name as written, "/" and all
    qsizetype from, to;  // the value's bytes
  };
  ValueReader(const QByteArray& bytes, qsizetype at) : b_(bytes), i_(at) {}
  qsizetype At() const { return i_; }
  void Skip() {
    while (i_ < b_.size()) {
      if (Space(b_[i_])) {
        ++i_;
      } else if (b_[i_] == '%') {
        while (i_ < b_.size() && b_[i_] != '\n' && b_[i_] != '\r') ++i_;
      } else {
        return;
      }
    }
  }
  bool Number(long long& v) {
    Skip();
    const qsizetype from = i_;
    v = 0;
    while (i_ < b_.size() && IsDigit(b_[i_]) && i_ - from < 12) v = v * 10 + (b_[i_++] - '0');
    return i_ > from && !Regular(i_);
  }
  // The keyword `word`, ending where a token ends.
  bool Word(const char* word) {
    Skip();
    const auto n = static_cast<qsizetype>(std::strlen(word));
    if (b_.size() - i_ < n || std::memcmp(b_.constData() + i_, word, static_cast<size_t>(n)) != 0 || Regular(i_ + n))
      return false;
    i_ += n;
    return true;
  }
  // One value of any kind; its references go to refs.
  bool Value(std::vector<Ref>& refs, int depth = 0) {
    Skip();
    if (i_ >= b_.size() || depth > 64) return false;
    const char c = b_[i_];
    if (c == '(') return String();
    if (c == '<' && i_ + 1 < b_.size() && b_[i_ + 1] == '<') {
      std::vector<Entry> entries;
      return Dict(entries, refs, depth);
    }
    if (c == '<') {
      for (++i_; i_ < b_.size() && b_[i_] != '>'; ++i_)
        if (!Space(b_[i_]) && !std::isxdigit(static_cast<unsigned char>(b_[i_]))) return false;
      return i_++ < b_.size();
    }
    if (c == '[') {
      for (++i_;;) {
        Skip();
        if (i_ >= b_.size()) return false;
        if (b_[i_] == ']') return ++i_, true;
        if (!Value(refs, depth + 1)) return false;
      }
    }
    if (c == '/') return Name();
    if (IsDigit(c)) {
      const qsizetype from = i_;
      long long num = 0, gen = 0;
      if (Number(num)) {
        const qsizetype after = i_;
        if (Number(gen) && Word("R")) {
          if (num > INT32_MAX || gen != 0) return false;
          refs.push_back({from, i_, static_cast<int>(num)});
          return true;
        }
        i_ = after;
        if (i_ >= b_.size() || b_[i_] != '.') return true;
      }
      i_ = from;
    }
    if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
      const qsizetype from = i_++;
      while (i_ < b_.size() && (IsDigit(b_[i_]) || b_[i_] == '.')) ++i_;
      return !Regular(i_) && i_ - from < 40;
    }
    return Word("true") || Word("false") || Word("null");
  }
  // A dictionary: its entries in order, their references to refs.
  bool Dict(std::vector<Entry>& entries, std::vector<Ref>& refs, int depth = 0) {
    Skip();
    if (b_.size() - i_ < 2 || b_[i_] != '<' || b_[i_ + 1] != '<') return false;
    for (i_ += 2;;) {
      Skip();
      if (b_.size() - i_ >= 2 && b_[i_] == '>' && b_[i_ + 1] == '>') return i_ += 2, true;
      const qsizetype key = i_;
      if (!Name()) return false;
      Entry e{std::string(b_.constData() + key, static_cast<size_t>(i_ - key)), 0, 0};
      if (e.key.find('#') != std::string::npos) return false;  // a key spelt with escapes
      Skip();
      e.from = i_;
      if (!Value(refs, depth + 1)) return false;
      e.to = i_;
      entries.push_back(std::move(e));
    }
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  bool Regular(qsizetype k) const {
    return k < b_.size() && !Space(b_[k]) && std::strchr("()<>[]{}/%", b_[k]) == nullptr;
  }
  bool Name() {
    if (i_ >= b_.size() || b_[i_] != '/') return false;
    for (++i_; Regular(i_);) ++i_;
    return true;
  }
  bool String() {
    int open = 0;
    for (; i_ < b_.size(); ++i_) {
      if (b_[i_] == '\\') {
        ++i_;
      } else if (b_[i_] == '(') {
        ++open;
      } else if (b_[i_] == ')' && --open == 0) {
        ++i_;
        return true;
      }
    }
    return false;
  }
  const QByteArray& b_;
  qsizetype i_;
};

// One file as the byte merge reads it.
struct PlainFile {
  QByteArray bytes;
  std::map<int, qsizetype> offsets;  // object number -> offset of "N 0 obj"
  struct Object {
    qsizetype from = 0, to = 0;  // the value
    std::vector<ValueReader::Ref> refs;
    std::vector<ValueReader::Entry> entries;  // when a dictionary
    bool stream = false;
    qsizetype data = 0;
    long long length = 0;
  };
  std::map<int, Object> objects;  // read so far
  int root = 0;
  std::string version;
  bool reading_ = false;

  // The object `num`, read at its offset; null where it is not written
  // plainly there.
  const Object* Get(int num, bool length = false) {
    const auto done = objects.find(num);
    if (done != objects.end()) return &done->second;
    const auto off = offsets.find(num);
    if (off == offsets.end()) return nullptr;
    ValueReader r(bytes, off->second);
    long long n = 0, gen = 0;
    if (!r.Number(n) || n != num || !r.Number(gen) || gen != 0 || !r.Word("obj")) return nullptr;
    Object o;
    // A length is read while its stream is: a length that is a stream
    // itself would have the reading go round.
    reading_ = length;
    struct Clear {
      bool& b;
      ~Clear() { b = false; }
    } clear{reading_};
    r.Skip();
    o.from = r.At();
    {
      ValueReader peek(bytes, o.from);
      std::vector<ValueReader::Ref> refs;
      if (peek.Dict(o.entries, refs)) {
        o.refs = std::move(refs);
        o.to = peek.At();
      } else {
        o.entries.clear();
        if (!r.Value(o.refs)) return nullptr;
        o.to = r.At();
      }
    }
    ValueReader r2(bytes, o.to);
    if (r2.Word("stream")) {
      const ValueReader::Entry* length = Find(o, "/Length");
      if (!length) return nullptr;
      ValueReader lr(bytes, length->from);
      std::vector<ValueReader::Ref> lrefs;
      if (!lr.Value(lrefs) || lr.At() != length->to) return nullptr;
      if (lrefs.size() == 1) {
        const Object* l = reading_ ? nullptr : Get(lrefs[0].num, true);
        if (!l || l->stream || !l->entries.empty()) return nullptr;
        ValueReader v(bytes, l->from);
        if (!v.Number(o.length) || v.At() != l->to) return nullptr;
      } else {
        ValueReader v(bytes, length->from);
        if (!v.Number(o.length) || v.At() != length->to) return nullptr;
      }
      qpdf_offset_t at = 0;
      Scan sc(bytes, r2.At());
      if (!sc.StreamStart(at) || !EndsStream(bytes, at, o.length)) return nullptr;
      o.stream = true;
      o.data = static_cast<qsizetype>(at);
      ValueReader end(bytes, o.data + static_cast<qsizetype>(o.length));
      if (!end.Word("endstream") || !end.Word("endobj")) return nullptr;
    } else if (!r2.Word("endobj")) {
      return nullptr;
    }
    return &objects.emplace(num, std::move(o)).first->second;
  }
  static const ValueReader::Entry* Find(const Object& o, const char* key) {
    for (const ValueReader::Entry& e : o.entries)
      if (e.key == key) return &e;
    return nullptr;
  }

  // The header, the cross-reference table and the trailer.
  bool Open() {
    if (bytes.size() < 16 || !bytes.startsWith("%PDF-1.")) return false;
    version = std::string(bytes.constData() + 5, 3);
    if (!std::isdigit(static_cast<unsigned char>(version[2]))) return false;
    const qsizetype tail = bytes.lastIndexOf("startxref");
    if (tail < 0 || bytes.size() - tail > 1024) return false;
    ValueReader s(bytes, tail + 9);
    long long xref = 0;
    if (!s.Number(xref) || xref >= bytes.size()) return false;
    ValueReader r(bytes, static_cast<qsizetype>(xref));
    if (!r.Word("xref")) return false;
    while (!r.Word("trailer")) {
      long long first = 0, count = 0;
      if (!r.Number(first) || !r.Number(count) || first + count > 10000000) return false;
      for (long long k = 0; k < count; ++k) {
        long long off = 0, gen = 0;
        if (!r.Number(off) || !r.Number(gen)) return false;
        if (r.Word("n")) {
          if (gen != 0 || off >= bytes.size()) return false;
          offsets[static_cast<int>(first + k)] = static_cast<qsizetype>(off);
        } else if (!r.Word("f")) {
          return false;
        }
      }
    }
    std::vector<ValueReader::Entry> trailer;
    std::vector<ValueReader::Ref> refs;
    if (!r.Dict(trailer, refs)) return false;
    for (const ValueReader::Entry& e : trailer) {
      if (e.key == "/Prev" || e.key == "/Encrypt" || e.key == "/XRefStm") return false;
      if (e.key == "/Root") {
        for (const ValueReader::Ref& ref : refs)
          if (ref.from == e.from && ref.to == e.to) root = ref.num;
      }
    }
    return root != 0;
  }
};

// The merged file, planned from the plain files before a byte is written:
// pieces of the files' bytes and text of its own, one after another.
class ByteMerge {
 public:
  // False where a file is not plain: the parser then makes the merge.
  bool Plan(std::vector<PlainFile>& files) {
    version_ = "1.0";
    // Objects 1 and 2 are the catalogue and the pages node.
    next_ = 3;
    std::vector<int> pages;
    for (size_t f = 0; f < files.size(); ++f) {
      PlainFile& file = files[f];
      if (!file.Open()) return false;
      version_ = std::max(version_, file.version);
      const PlainFile::Object* root = file.Get(file.root);
      const ValueReader::Entry* top = root ? PlainFile::Find(*root, "/Pages") : nullptr;
      if (!top) return false;
      // The page tree: nodes in order, each page with what it inherits.
      std::set<int> nodes{file.root};
      std::vector<Page> filePages;
      if (!Walk(file, *root, *top, {}, nodes, filePages, 0)) return false;
      numbers_.emplace_back();
      for (Page& p : filePages) {
        p.file = f;
        p.out = next_++;
        numbers_.back()[p.num] = p.out;
        pages.push_back(p.out);
      }
      for (int n : nodes) numbers_.back()[n] = -1;  // nothing else may refer to a node
      pages_.insert(pages_.end(), filePages.begin(), filePages.end());
    }
    for (Page& p : pages_)
      if (!PlanPage(files[p.file], p)) return false;
    // The objects the pages refer to, and those they refer to in turn.
    while (!queue_.empty()) {
      const auto [f, num] = queue_.back();
      queue_.pop_back();
      const PlainFile::Object* o = files[f].Get(num);
      if (!o) return false;
      Start(numbers_[f][num]);
      if (!Rewrite(files[f], f, o->from, o->to, o->refs)) return false;
      if (o->stream) {
        Text("\nstream\n");
        Bytes(files[f].bytes.constData() + o->data, static_cast<size_t>(o->length));
        Text("\nendstream");
      }
      Text("\nendobj\n");
    }
    Start(1);
    Text("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    Start(2);
    Text("<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [");
    for (int p : pages) Text(std::to_string(p) + " 0 R ");
    Text("] >>\nendobj\n");
    return true;
  }
  void Write(std::FILE* file) {
    const std::string head = "%PDF-" + version_ + "\n%\xBF\xF7\xA2\xFE\n";
    size_t at = head.size();
    std::vector<size_t> offsets(static_cast<size_t>(next_), 0);
    for (const Piece& p : pieces_) {
      if (p.object) offsets[static_cast<size_t>(p.object)] = at;
      at += p.size;
    }
    std::string xref = "xref\n0 " + std::to_string(next_) + "\n0000000000 65535 f \n";
    char line[32];
    for (int n = 1; n < next_; ++n) {
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[static_cast<size_t>(n)]);
      xref += line;
    }
    xref += "trailer\n<< /Size " + std::to_string(next_) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(at) +
            "\n%%EOF\n";
    auto put = [&](const char* data, size_t size) {
      if (size != 0 && std::fwrite(data, 1, size, file) != size) throw std::runtime_error(std::strerror(errno));
    };
    put(head.data(), head.size());
    for (const Piece& p : pieces_) put(p.data ? p.data : text_[p.text].data(), p.size);
    put(xref.data(), xref.size());
  }

 private:
  struct Page {
    int num = 0;
    size_t file = 0;
    int out = 0;
    const PlainFile::Object* object = nullptr;
    std::map<std::string, std::pair<ValueReader::Entry, const PlainFile::Object*>> inherited;  // from the nearest node that has it
  };
  struct Piece {
    const char* data;  // into a file's bytes, or null for text_[text]
    size_t text;
    size_t size;
    int object;  // the object this piece begins, or 0
  };
  static constexpr const char* kInherited[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};

  bool Walk(PlainFile& file, const PlainFile::Object& parent, const ValueReader::Entry& kid,
            std::map<std::string, std::pair<ValueReader::Entry, const PlainFile::Object*>> inherited, std::set<int>& nodes, std::vector<Page>& out,
            int depth) {
    int num = 0;
    for (const ValueReader::Ref& r : parent.refs)
      if (r.from == kid.from && r.to == kid.to) num = r.num;
    const PlainFile::Object* o = num && depth < 32 ? file.Get(num) : nullptr;
    if (!o || o->stream || o->entries.empty()) return false;
    const ValueReader::Entry* type = PlainFile::Find(*o, "/Type");
    const std::string typeName =
        type ? std::string(file.bytes.constData() + type->from, static_cast<size_t>(type->to - type->from)) : "";
    if (typeName == "/Page") {
      for (const Page& p : out)
        if (p.num == num) return false;  // a page listed twice
      out.push_back({num, 0, 0, o, std::move(inherited)});
      return true;
    }
    if (typeName != "/Pages" || !nodes.insert(num).second) return false;
    for (const char* key : kInherited)
      if (const ValueReader::Entry* e = PlainFile::Find(*o, key)) inherited[key] = {*e, o};
    const ValueReader::Entry* kids = PlainFile::Find(*o, "/Kids");
    if (!kids) return false;
    for (const ValueReader::Ref& r : o->refs) {
      if (r.from < kids->from || r.to > kids->to) continue;
      if (!Walk(file, *o, {"", r.from, r.to}, inherited, nodes, out, depth + 1)) return false;
    }
    return true;
  }

  // A page: its own entries but /Parent, what it inherits and lacks, and
  // its runs of plain content streams joined into one.
  bool PlanPage(PlainFile& file, Page& p) {
    const PlainFile::Object& o = *p.object;
    std::vector<std::pair<int, std::vector<int>>> joins;  // new stream, the streams it joins
    Start(p.out);
    Text("<< /Parent 2 0 R");
    for (const ValueReader::Entry& e : o.entries) {
      if (e.key == "/Parent") continue;
      Text("\n" + e.key + " ");
      if (e.key == "/Contents" && file.bytes[e.from] == '[') {
        // Joined only where the array holds nothing but references.
        std::vector<int> items;
        bool onlyRefs = true;
        for (ValueReader a(file.bytes, e.from + 1);;) {
          a.Skip();
          if (a.At() >= e.to - 1) break;
          long long n = 0, g = 0;
          if (!a.Number(n) || !a.Number(g) || !a.Word("R") || g != 0 || n > INT32_MAX) {
            onlyRefs = false;
            break;
          }
          items.push_back(static_cast<int>(n));
        }
        if (onlyRefs) {
          Text("[");
          for (size_t i = 0; i < items.size();) {
            size_t j = i;
            while (j < items.size() && Plain(file, items[j])) ++j;
            if (j - i >= 2) {
              joins.push_back({next_, std::vector<int>(items.begin() + static_cast<long>(i), items.begin() + static_cast<long>(j))});
              Text(std::to_string(next_++) + " 0 R ");
              i = j;
            } else {
              const int n = Number(p.file, items[i++]);
              if (n < 0) return false;
              Text(std::to_string(n) + " 0 R ");
            }
          }
          Text("]");
          continue;
        }
      }
      if (!Rewrite(file, p.file, e.from, e.to, o.refs)) return false;
    }
    for (const auto& [key, value] : p.inherited) {
      const auto& [e, from] = value;
      if (PlainFile::Find(o, key.c_str())) continue;
      Text("\n" + key + " ");
      if (!Rewrite(file, p.file, e.from, e.to, from->refs)) return false;
    }
    Text("\n>>\nendobj\n");
    for (const auto& [num, streams] : joins) {
      std::vector<std::pair<const char*, size_t>> parts;
      size_t size = 0;
      bool space = true;  // whether the joined bytes so far end in white space
      for (int s : streams) {
        const PlainFile::Object* st = file.Get(s);
        if (!space) {
          parts.push_back({"\n", 1});
          ++size;
        }
        parts.push_back({file.bytes.constData() + st->data, static_cast<size_t>(st->length)});
        size += static_cast<size_t>(st->length);
        if (st->length > 0) space = Space(file.bytes[st->data + static_cast<qsizetype>(st->length) - 1]);
      }
      Start(num);
      Text("<< /Length " + std::to_string(size) + " >>\nstream\n");
      for (const auto& [data, n] : parts) Bytes(data, n);
      Text("\nendstream\nendobj\n");
    }
    return true;
  }
  // A content stream whose dictionary holds its length only.
  bool Plain(PlainFile& file, int num) {
    const PlainFile::Object* o = file.Get(num);
    return o && o->stream && o->entries.size() == 1 && o->entries[0].key == "/Length";
  }
  // The new number of object num of file f, queued to be copied on its
  // first use; -1 for a pages node or the catalogue, or a missing object.
  int Number(size_t f, int num) {
    auto [it, fresh] = numbers_[f].try_emplace(num, 0);
    if (fresh) {
      it->second = next_++;
      queue_.push_back({f, num});
    }
    return it->second;
  }
  bool Rewrite(PlainFile& file, size_t f, qsizetype from, qsizetype to, const std::vector<ValueReader::Ref>& refs) {
    qsizetype at = from;
    for (const ValueReader::Ref& r : refs) {
      if (r.from < from || r.to > to) continue;
      if (!file.offsets.count(r.num)) return false;
      const int n = Number(f, r.num);
      if (n < 0) return false;
      Bytes(file.bytes.constData() + at, static_cast<size_t>(r.from - at));
      Text(std::to_string(n) + " 0 R");
      at = r.to;
    }
    Bytes(file.bytes.constData() + at, static_cast<size_t>(to - at));
    return true;
  }
  void Start(int object) { starting_ = object; }
  void Text(const std::string& s) {
    if (!starting_ && !pieces_.empty() && !pieces_.back().data && text_.back().size() < 4096) {
      text_.back() += s;
      pieces_.back().size += s.size();
      return;
    }
    text_.push_back(starting_ ? std::to_string(starting_) + " 0 obj\n" + s : s);
    pieces_.push_back({nullptr, text_.size() - 1, text_.back().size(), starting_});
    starting_ = 0;
  }
  void Bytes(const char* data, size_t size) {
    if (size == 0) return;
    if (starting_) Text("");
    pieces_.push_back({data, 0, size, 0});
  }
  std::string version_;
  int next_ = 3;
  int starting_ = 0;
  std::vector<std::map<int, int>> numbers_;  // per file: old number -> new
  std::vector<std::pair<size_t, int>> queue_;
  std::vector<Page> pages_;
  std::vector<Piece> pieces_;
  std::deque<std::string> text_;
};

// Writes the merged file through `body` into a held temporary beside
// `output`, which then takes output's place in one step; `written` runs
// once body has written every byte. Empty, or what went wrong.
QString WriteReplacing(const QString& output, const std::function<void(std::FILE*)>& body,
                       const std::function<void()>& written) {
  textfile::PieceWriter out(output);
  QString failure;
  std::FILE* file = nullptr;
  try {
    if (!out.Open()) throw std::runtime_error(out.Error().toStdString());
    // A stream of its own over the held temporary, which stays held when
    // the stream is closed.
    const int fd = ::dup(out.Descriptor());
    if (fd >= 0) file = ::fdopen(fd, "wb");
    if (!file) {
      const int err = errno;
      if (fd >= 0) ::close(fd);
      throw std::runtime_error(std::strerror(err));
    }
    body(file);
    if (written) written();
    std::FILE* done = file;
    file = nullptr;
    if (std::fclose(done) != 0) throw std::runtime_error(std::strerror(errno));
    // The rename replaces the old file in one step.
    if (!out.Commit(false)) failure = QStringLiteral("結合したPDFファイルを %1 に保存できませんでした。").arg(output);
  } catch (const std::exception& e) {
    if (file) std::fclose(file);
    failure = QStringLiteral("結合したPDFファイルを書き込めませんでした。(%1)").arg(QString::fromUtf8(e.what()));
  }
  return failure;
}

// Merges files all held in memory by their bytes; nullopt where one of
// them is not written plainly (or cannot be read), for the parser to merge
// them instead.
std::optional<QString> MergeByBytes(const QStringList& files, const QString& output) {
  std::vector<PlainFile> plain(static_cast<size_t>(files.size()));
  for (size_t i = 0; i < plain.size(); ++i) {
    QFile in(files[static_cast<qsizetype>(i)]);
    if (!textfile::OpenForReading(in)) return std::nullopt;
    plain[i].bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return std::nullopt;
  }
  ByteMerge merge;
  if (!merge.Plan(plain)) return std::nullopt;
  return WriteReplacing(
      output,
      [&](std::FILE* file) {
        std::setvbuf(file, nullptr, _IOFBF, size_t{1} << 20);
        merge.Write(file);
      },
      {});
}

// Runs work(i) for i in [0, count) on up to `threads` threads, the calling
// one among them; returns when all are done.
template <typename Work>
void Spread(size_t count, size_t threads, Work work) {
  std::atomic<size_t> next{0};
  auto loop = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  std::vector<plat::Worker> helpers;
  helpers.reserve(threads);
  for (size_t t = 1; t < std::min(threads, count); ++t) helpers.emplace_back(loop);
  loop();
  for (plat::Worker& t : helpers) t.Join();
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
  // (parsing from a file seeks and reads for every object).
  std::vector<MergeInput> inputs(n);
  int64_t held = 0;
  for (size_t i = 0; i < n; ++i) {
    inputs[i].path = files[static_cast<qsizetype>(i)];
    const int64_t size = QFileInfo(inputs[i].path).size();
    inputs[i].inMemory = held + size <= inMemoryBytes;
    if (inputs[i].inMemory) held += size;
  }
  if (std::all_of(inputs.begin(), inputs.end(), [](const MergeInput& in) { return in.inMemory; })) {
    if (const std::optional<QString> failure = MergeByBytes(files, output)) {
      if (!failure->isEmpty()) return fail(*failure);
      return true;
    }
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
  // Once written, the merged document is freed beside closing and renaming
  // the file, which take about as long.
  std::thread freer;
  const QString failure = WriteReplacing(
      output,
      [&](std::FILE* file) {
        // The sink gathers the bytes itself.
        std::setvbuf(file, nullptr, _IONBF, 0);
        FileSink sink(file);
        QPDFWriter w(*out);
        w.setOutputPipeline(&sink);
        // Streams as the sheets' files have them: none decoded, none compressed.
        w.setDecodeLevel(qpdf_dl_none);
        w.setCompressStreams(false);
        w.write();
        sink.Close();
      },
      [&] {
        {
          const std::lock_guard<std::mutex> lock(m);
          written = true;
          freeable.notify_all();
        }
        freer = std::thread([&] { out.reset(); });
      });
  if (freer.joinable()) freer.join();
  release();
  if (!failure.isEmpty()) return fail(failure);
  return true;
}

}  // namespace pdf
