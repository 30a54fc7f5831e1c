#pragma once
// The text-file conventions every file format of the system uses: CP932
// bytes, CR LF line ends on writing; on reading a line ends at LF or CR LF,
// a lone CR is dropped, byte 26 ends the input, and a last line without a
// line end is still a line.
#include <QFile>
#include <QString>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace textfile {

// Accumulates lines in memory; Save writes them in one go.
class LineWriter {
 public:
  void Line(std::string_view text) {
    buf_.append(text);
    buf_.append("\r\n");
  }
  void Line(const char* text) { Line(std::string_view(text)); }
  void Line(long long n) { Line(std::to_string(n)); }
  void Raw(std::string_view bytes) { buf_.append(bytes); }
  void Reserve(size_t bytes) { buf_.reserve(bytes); }
  void Clear() { buf_.clear(); }
  const std::string& Bytes() const { return buf_; }
  // Writes the lines to path, replacing it only when the whole file was
  // written (temporary file in the same folder, then rename). On failure
  // returns false with a message in *error, and the old file stays.
  bool Save(const QString& path, QString* error = nullptr) const;
  // Save for the scratch files of the work folders (WriteWorkFile).
  bool SaveWorkFile(const QString& path, QString* error = nullptr) const;

 private:
  std::string buf_;
};

// Splits bytes into lines by the reading rules above.
std::vector<std::string> SplitLines(std::string_view bytes);
// The lines of SplitLines as views into bytes (cut at a byte 26, and CRs
// inside a line taken out in place): no line is copied. The views stay
// valid while bytes is neither changed nor freed.
void SplitLineViews(std::string& bytes, std::vector<std::string_view>& lines);
// The same for the text of the file at path, read into bytes.
bool ReadLineViews(const QString& path, std::string& bytes, std::vector<std::string_view>& lines,
                   QString* error = nullptr);
// The lines of a file, read piece by piece: each piece of `piece` bytes is
// split as it is read, while it is still in the cache, and neither the whole
// file nor all its lines are held. The lines are those of SplitLines; a
// line that holds a CR other than that of its CR LF has the rest moved
// over it in the piece, so that no line is copied.
class LineStream {
 public:
  explicit LineStream(size_t piece = size_t{1} << 20) : piece_(std::max<size_t>(piece, 1)) {}
  // Lines keep a CR that is not that of their CR LF (a reader that takes
  // some lines as held text drops the others' CRs itself).
  void KeepLoneCarriageReturns() { keepLoneCr_ = true; }
  // False (with *error) when the file cannot be opened.
  bool Open(const QString& path, QString* error = nullptr);
  // The lines the next piece ends (the last line, without its line end, at
  // the end of the text); empty at the end or when the file cannot be read
  // on (Failed). The views stay valid until the next call.
  const std::vector<std::string_view>& NextLines();
  // About how many bytes are still to be split (0 when the size is not known).
  size_t BytesLeft() const;
  // Reads on to the end of the text: false (with *error) when a read failed
  // anywhere in the file.
  bool Finish(QString* error = nullptr);
  bool Failed() const { return failed_; }

 private:
  QFile file_;
  size_t piece_;
  size_t size_ = 0;  // the file's size when opened (0: not known)
  size_t read_ = 0;
  std::string buf_;
  size_t start_ = 0, filled_ = 0;  // the line not ended yet is [start_, filled_)
  bool ended_ = false;  // no more bytes: the end of the file or byte 26
  bool done_ = false;   // every line handed out
  bool failed_ = false;
  bool keepLoneCr_ = false;
  QString error_;
  std::vector<std::string_view> lines_;
};

// Opens the file named by f for reading, at once: what is not a regular
// file (a FIFO, a device, a folder) is refused before anything waits on it.
// False (with *error) when it cannot be opened or is no regular file;
// the program's resources (":/...") open as they are.
bool OpenForReading(QFile& f, QString* error = nullptr);
// The message for what OpenForReading refuses as no regular file.
QString NotARegularFileText();

// Reads a file into lines. False (with *error) when it cannot be read.
bool ReadLines(const QString& path, std::vector<std::string>& lines, QString* error = nullptr);

// Whole-file helpers.
bool ReadAll(const QString& path, std::string& bytes, QString* error = nullptr);
// WriteAll replaces path only with a complete file, through a temporary
// file beside it; on failure *error holds the system's reason and the old
// file stays.
bool WriteAll(const QString& path, std::string_view bytes, QString* error = nullptr);
// WriteAll for the scratch files of the work folders, which live only while
// the program runs: replaced the same way, but not flushed to the disk.
bool WriteWorkFile(const QString& path, std::string_view bytes, QString* error = nullptr);
// The temporary file a write of path goes through (".name.korval2-tmp"
// beside it). Every write makes its temporary in one place, which first
// clears the folder of the ones killed writes left behind, and holds it
// locked from its making to its rename or removal.
QString TemporaryPathFor(const QString& path);
// Removes from folder the temporaries no write holds any more: what writes
// killed before their rename left behind. A temporary a running write
// holds stays, and nothing but regular files of this user under a
// temporary's name is looked at.
void RemoveStaleTemporaries(const QString& folder);
// WriteAll for a file produced in pieces: Open creates the temporary file
// of path, Write appends to it, Commit flushes it to the disk (unless told
// not to) and renames it over path. A writer destroyed uncommitted removes
// its temporary file; every failure keeps the old file and the system's
// reason (Error).
class PieceWriter {
 public:
  explicit PieceWriter(const QString& path);
  ~PieceWriter();
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  bool Open();
  bool Write(std::string_view bytes);
  bool Commit(bool flush = true);
  // The open temporary, for a writer of its own (-1 when none is open).
  int Descriptor() const { return fd_; }
  const QString& Error() const { return error_; }
  // The system's error number of the first failure (0 when none).
  int ErrorNumber() const { return errno_; }

 private:
  bool Fail(int err);
  QString path_;
  int fd_ = -1;
  long long written_ = 0;
  QString error_;
  int errno_ = 0;
};
// Makes copy hold the bytes of the file at path, replacing an existing copy
// only when complete: a second name of the same file where the file system
// has them (it takes no space), else a written copy.
bool KeepCopy(const QString& path, const QString& copy, QString* error = nullptr);

// Sequential reader over lines, for parsers that read up to a closing line:
// Next returns false at the end, so such loops always stop.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool Next(std::string& line) {
    if (pos_ >= lines_.size()) return false;
    line = lines_[pos_++];
    return true;
  }
  bool AtEnd() const { return pos_ >= lines_.size(); }
  size_t LineNumber() const { return pos_; }  // 1-based number of the last line read
  size_t Count() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  size_t pos_ = 0;
};

}  // namespace textfile
