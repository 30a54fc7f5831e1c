#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {
namespace {

// The number of LF bytes, for the lines' reserve.
size_t CountLineFeeds(std::string_view bytes) {
  // The library's search for a byte runs many bytes at a step; counting
  // them one by one took four times as long on a large file.
  size_t n = 0;
  for (const char *p = bytes.data(), *end = p + bytes.size(); p < end; ++p, ++n) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!p) break;
  }
  return n;
}

}  // namespace

QString NotARegularFileText() { return QStringLiteral("通常のファイルではありません。"); }

bool OpenForReading(QFile& f, QString* error) {
  const QString name = f.fileName();
  if (name.startsWith(u':') || name.startsWith(QStringLiteral("qrc:"))) {
    if (f.open(QIODevice::ReadOnly)) return true;
    if (error) *error = f.errorString();
    return false;
  }
  // Opened without waiting: a FIFO opened for reading waits for a writer,
  // and a read of one waits for its data, for good.
  const QByteArray native = QFile::encodeName(name);
  int fd;
  do {
    fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = NotARegularFileText();
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  // Byte 26 ends the input; LF ends a line; CR is dropped wherever it
  // stands (CR LF ends at the LF, and a lone CR is no line end); a last
  // line without LF counts when it holds anything but CRs. Each line is
  // made once at its size: a large file's lines are most of its reading.
  bytes = bytes.substr(0, std::min(bytes.find('\x1a'), bytes.size()));
  std::vector<std::string> lines;
  lines.reserve(CountLineFeeds(bytes) + 1);
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = bytes.size();
    const std::string_view piece = bytes.substr(at, end - at);
    size_t cr = piece.find('\r');
    if (cr == std::string_view::npos || cr + 1 == piece.size()) {
      // No CR, or only the one of a CR LF.
      const std::string_view line = piece.substr(0, cr);
      if (ended || !line.empty()) lines.emplace_back(line);
    } else {
      std::string line;
      line.reserve(piece.size());
      size_t from = 0;
      for (; cr != std::string_view::npos; cr = piece.find('\r', from)) {
        line.append(piece.substr(from, cr - from));
        from = cr + 1;
      }
      line.append(piece.substr(from));
      if (ended || !line.empty()) lines.push_back(std::move(line));
    }
    at = end + 1;
  }
  return lines;
}

namespace {

// The line of bytes [at, end) as a view, ended by an LF at end or not; a
// CR other than that of a CR LF is taken out (the rest moved up over it),
// unless keepLoneCr.
void AddLineView(char* b, size_t at, size_t end, bool ended, std::vector<std::string_view>& lines,
                 bool keepLoneCr = false) {
  size_t len = end - at;
  const char* cr = static_cast<const char*>(std::memchr(b + at, '\r', len));
  if (keepLoneCr) {
    if (ended && len > 0 && b[end - 1] == '\r') --len;  // the CR of CR LF
  } else if (cr && cr + 1 != b + end) {
    // CRs inside the line: the bytes after each are moved up over it.
    char* w = b + at;
    for (size_t r = at; r < end; ++r)
      if (b[r] != '\r') *w++ = b[r];
    len = static_cast<size_t>(w - (b + at));
  } else if (cr) {
    --len;  // the CR of CR LF
  }
  if (ended || len > 0) lines.emplace_back(b + at, len);
}

// The lines ended by an LF in [at, limit), added; gives where the first
// line not ended yet starts.
size_t AddEndedLines(char* b, size_t at, size_t limit, std::vector<std::string_view>& lines,
                     bool keepLoneCr = false) {
  while (at < limit) {
    const char* nl = static_cast<const char*>(std::memchr(b + at, '\n', limit - at));
    if (!nl) break;
    const size_t end = static_cast<size_t>(nl - b);
    AddLineView(b, at, end, true, lines, keepLoneCr);
    at = end + 1;
  }
  return at;
}

}  // namespace

bool LineStream::Open(const QString& path, QString* error) {
  file_.setFileName(path);
  if (!OpenForReading(file_, &error_)) {
    failed_ = ended_ = done_ = true;
    if (error) *error = error_;
    return false;
  }
  const qint64 size = file_.isSequential() ? 0 : file_.size();
  size_ = size > 0 ? static_cast<size_t>(size) : 0;
  return true;
}

size_t LineStream::BytesLeft() const { return (size_ > read_ ? size_ - read_ : 0) + (filled_ - start_); }

const std::vector<std::string_view>& LineStream::NextLines() {
  lines_.clear();
  while (lines_.empty() && !done_) {
    if (ended_) {
      if (start_ < filled_) AddLineView(buf_.data(), start_, filled_, false, lines_, keepLoneCr_);
      start_ = filled_;
      done_ = true;
      break;
    }
    // The line not ended yet moves to the front; the next piece follows it.
    const size_t carried = filled_ - start_;
    if (start_ > 0 && carried > 0) std::memmove(buf_.data(), buf_.data() + start_, carried);
    start_ = 0;
    filled_ = carried;
    if (buf_.size() < carried + piece_) buf_.resize(carried + piece_);
    const qint64 n = file_.read(buf_.data() + carried, static_cast<qint64>(piece_));
    if (n < 0 || file_.error() != QFileDevice::NoError) {
      error_ = file_.errorString();
      failed_ = ended_ = done_ = true;
      break;
    }
    if (n == 0) {
      ended_ = true;
      continue;
    }
    read_ += static_cast<size_t>(n);
    char* const b = buf_.data();
    const char* eof = static_cast<const char*>(std::memchr(b + carried, '\x1a', static_cast<size_t>(n)));
    ended_ = eof != nullptr;
    filled_ = eof ? static_cast<size_t>(eof - b) : carried + static_cast<size_t>(n);
    // The carried bytes hold no LF: the search starts after them.
    const char* nl = static_cast<const char*>(std::memchr(b + carried, '\n', filled_ - carried));
    if (!nl) continue;
    AddLineView(b, 0, static_cast<size_t>(nl - b), true, lines_, keepLoneCr_);
    start_ = AddEndedLines(b, static_cast<size_t>(nl - b) + 1, filled_, lines_, keepLoneCr_);
  }
  return lines_;
}

bool LineStream::Finish(QString* error) {
  while (!NextLines().empty()) {
  }
  if (failed_ && error) *error = error_;
  return !failed_;
}

bool ReadAll(const QString& path, std::string& bytes, QString* error) {
  QFile f(path);
  if (!OpenForReading(f, error)) return false;
  // Read straight into the string where the size is known: a large file
  // is not held twice.
  bytes.clear();
  const qint64 size = f.isSequential() ? 0 : f.size();
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    qint64 got = 0;
    while (got < size) {
      const qint64 n = f.read(bytes.data() + got, size - got);
      if (n <= 0) break;
      got += n;
    }
    bytes.resize(static_cast<size_t>(got));
  }
  // What the size did not tell (a file that grew, or one of no known size).
  const QByteArray rest = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    if (error) *error = f.errorString();
    return false;
  }
  bytes.append(rest.constData(), static_cast<size_t>(rest.size()));
  return true;
}

bool ReadLines(const QString& path, std::vector<std::string>& lines, QString* error) {
  std::string bytes;
  if (!ReadAll(path, bytes, error)) return false;
  lines = SplitLines(bytes);
  return true;
}

void SplitLineViews(std::string& bytes, std::vector<std::string_view>& lines) {
  lines.clear();
  bytes.resize(std::min(bytes.find('\x1a'), bytes.size()));
  lines.reserve(CountLineFeeds(bytes) + 1);
  const size_t rest = AddEndedLines(bytes.data(), 0, bytes.size(), lines);
  if (rest < bytes.size()) AddLineView(bytes.data(), rest, bytes.size(), false, lines);
}

bool ReadLineViews(const QString& path, std::string& bytes, std::vector<std::string_view>& lines, QString* error) {
  lines.clear();
  if (!ReadAll(path, bytes, error)) return false;
  SplitLineViews(bytes, lines);
  return true;
}

QString TemporaryPathFor(const QString& path) {
  const QFileInfo info(path);
  return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".korval2-tmp");
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes the lock that marks a temporary as held by a running write. A file
// system without such locks gives none, and then nothing there is stale.
bool Hold(int fd, int operation) {
  int rc;
  do rc = ::flock(fd, operation);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

QString Reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The one place a temporary is made: the folder's stale temporaries go
// first, then the temporary of `path` is made and held. With `sameAs` it
// is a second name of that file, for a copy that takes no space (-1 with
// err 0 where the file system has none, or the name is another write's);
// otherwise a file of its own, emptied, that keeps the permissions of an
// existing path. A write of the same file that still runs holds its
// temporary: this one waits for it to finish rather than write into it.
// The name a clean-up removed between the opening and the lock is made
// again.
int MakeTemporary(const QString& path, const QString* sameAs, int& err) {
  err = 0;
  RemoveStaleTemporaries(QFileInfo(path).absolutePath());
  const QByteArray name = QFile::encodeName(TemporaryPathFor(path));
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = sameAs ? ::open(QFile::encodeName(*sameAs).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
                          : ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return -1;
    }
    // The file is held before its second name exists, so that no clean-up
    // finds the name unheld.
    Hold(fd, LOCK_EX);
    if (sameAs && ::link(QFile::encodeName(*sameAs).constData(), name.constData()) != 0) {
      ::close(fd);
      return -1;
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && SameFile(held, named)) {
      if (sameAs) return fd;
      // A second name that a copy left: the file it names is never written
      // into. The name goes, and a file of its own is made.
      if (held.st_nlink > 1) {
        ::unlink(name.constData());
        ::close(fd);
        continue;
      }
      struct stat target {};
      if (::ftruncate(fd, 0) != 0) {
        err = errno;
        ::close(fd);
        ::unlink(name.constData());
        return -1;
      }
      if (::stat(QFile::encodeName(path).constData(), &target) == 0) ::fchmod(fd, target.st_mode & 07777);
      return fd;
    }
    // A second name that is not the file held: the file changed under it.
    if (sameAs) {
      ::unlink(name.constData());
      ::close(fd);
      return -1;
    }
    ::close(fd);
  }
  err = EAGAIN;
  return -1;
}

// Puts the held temporary of path in its place: flushed to the disk first
// when asked, renamed, and let go only then, so that it is held until it
// has its name. False with the system's reason; the temporary is gone.
bool PutInPlace(int fd, const QString& path, bool flush, int& err) {
  const QByteArray tmpName = QFile::encodeName(TemporaryPathFor(path));
  err = 0;
  if (flush && ::fsync(fd) != 0) err = errno;
  if (err == 0 && ::rename(tmpName.constData(), QFile::encodeName(path).constData()) != 0) err = errno;
  // A rename onto another name of the same file does nothing and leaves
  // the temporary (a save killed between its backup and its rename can
  // leave a drawing and its backup as two names of one file); the target
  // already names what was to be put there, so the temporary goes.
  struct stat held {}, left {};
  if (err != 0 || (::fstat(fd, &held) == 0 && ::lstat(tmpName.constData(), &left) == 0 && SameFile(held, left)))
    ::unlink(tmpName.constData());
  if (::close(fd) != 0 && err == 0) err = errno;
  return err == 0;
}

// The temporary of path written whole and put in place.
bool WriteReplacing(const QString& path, std::string_view bytes, bool flush, QString* error) {
  int err = 0;
  const int fd = MakeTemporary(path, nullptr, err);
  if (fd < 0) {
    if (error) *error = Reason(err);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      ::unlink(QFile::encodeName(TemporaryPathFor(path)).constData());
      ::close(fd);
      if (error) *error = Reason(err);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (!PutInPlace(fd, path, flush, err)) {
    if (error) *error = Reason(err);
    return false;
  }
  return true;
}

}  // namespace

void RemoveStaleTemporaries(const QString& folder) {
  static const QString kTail = QStringLiteral(".korval2-tmp");
  const QDir dir(folder);
  const QStringList names =
      dir.entryList({QStringLiteral(".?*") + kTail}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  const uid_t me = ::geteuid();
  for (const QString& name : names) {
    const QByteArray path = QFile::encodeName(dir.absoluteFilePath(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // A write that still runs holds its lock; one that was killed holds
    // none. The name must still be the file locked.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == me && Hold(fd, LOCK_EX | LOCK_NB) &&
        ::lstat(path.constData(), &named) == 0 && SameFile(held, named))
      ::unlink(path.constData());
    ::close(fd);
  }
}

bool WriteAll(const QString& path, std::string_view bytes, QString* error) {
  // Written to the temporary file beside the target, flushed to the disk,
  // then renamed over it: the target is replaced only by a complete file.
  // Every failure reports the system's reason.
  return WriteReplacing(path, bytes, true, error);
}

bool WriteWorkFile(const QString& path, std::string_view bytes, QString* error) {
  return WriteReplacing(path, bytes, false, error);
}

bool KeepCopy(const QString& path, const QString& copy, QString* error) {
  int err = 0;
  const int fd = MakeTemporary(copy, &path, err);
  if (fd >= 0 && PutInPlace(fd, copy, false, err)) return true;
  std::string bytes;
  return ReadAll(path, bytes, error) && WriteAll(copy, bytes, error);
}

PieceWriter::PieceWriter(const QString& path) : path_(path) {}

PieceWriter::~PieceWriter() {
  if (fd_ < 0) return;
  ::unlink(QFile::encodeName(TemporaryPathFor(path_)).constData());
  ::close(fd_);
}

bool PieceWriter::Fail(int err) {
  if (error_.isEmpty()) {
    error_ = Reason(err);
    errno_ = err;
  }
  if (fd_ >= 0) {
    ::unlink(QFile::encodeName(TemporaryPathFor(path_)).constData());
    ::close(fd_);
    fd_ = -1;
  }
  return false;
}

bool PieceWriter::Open() {
  int err = 0;
  fd_ = MakeTemporary(path_, nullptr, err);
  return fd_ >= 0 || Fail(err);
}

bool PieceWriter::Write(std::string_view bytes) {
  if (fd_ < 0) return Fail(EBADF);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  // The piece starts on its way to the disk now, while the next one is
  // made: the flush of Commit then waits for the last pieces only.
  ::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
  written_ += static_cast<long long>(bytes.size());
  return true;
}

bool PieceWriter::Commit(bool flush) {
  if (fd_ < 0) return Fail(EBADF);
  // The file replaced is let go on a thread of its own: handing back the
  // cache and the disk space of a large file takes a good part of the time
  // of writing it, and nobody needs to wait for that.
  const int replaced = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  const int fd = fd_;
  fd_ = -1;
  int err = 0;
  const bool ok = PutInPlace(fd, path_, flush, err);
  if (replaced >= 0) {
    try {
      std::thread([replaced] { ::close(replaced); }).detach();
    } catch (const std::system_error&) {
      ::close(replaced);
    }
  }
  return ok || Fail(err);
}

bool LineWriter::Save(const QString& path, QString* error) const { return WriteAll(path, buf_, error); }

bool LineWriter::SaveWorkFile(const QString& path, QString* error) const { return WriteWorkFile(path, buf_, error); }

}  // namespace textfile
