/*
 * Gives tests their folders and files, a decimal-comma locale and a FIFO that feeds its reader.
 * The folders hang below KORVAL2_TEST_ROOT, which must be set before ScratchDir() is called. The
 * two guards undo their work in their destructors, and Fifo runs a thread of its own until then.
 */
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testenv {

QString ScratchDir(const QString& name) {
  QString root = qEnvironmentVariable("KORVAL2_TEST_ROOT");
  QDir dir(root + "/scratch/" + name);
  // A second call with the same name empties the folder the first one returned.
  dir.removeRecursively();
  QDir().mkpath(dir.path());
  return dir.path();
}

bool KeepingPictures() { return qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES"); }

QString PictureDir(const QString& name) {
  if (!KeepingPictures()) return ScratchDir("pictures/" + name);
  const QString named = qEnvironmentVariable("KORVAL2_KEEP_PICTURES");
  // A value that is no absolute path, such as "1", selects the temporary folder. Kept folders are
  // not emptied first, so older pictures stay.
  const QString dir = (QDir::isAbsolutePath(named) ? named : QDir::tempPath()) + "/" + name;
  QDir().mkpath(dir);
  return dir;
}

std::string ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray b = f.readAll();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QString Fixture(const QString& name) {
#ifdef KORVAL_FIXTURES
  return QString(KORVAL_FIXTURES) + "/" + name;
#else
  return name;
#endif
}

DecimalCommaLocale::DecimalCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
    locale_ = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale_) break;
  }
  // A locale whose decimal sign is not a comma is dropped, and Held() then says false.
  if (locale_ && std::strcmp(nl_langinfo_l(RADIXCHAR, locale_), ",") != 0) {
    freelocale(locale_);
    locale_ = static_cast<locale_t>(nullptr);
  }
  if (locale_) previous_ = uselocale(locale_);
}

DecimalCommaLocale::~DecimalCommaLocale() {
  if (!locale_) return;
  // The thread must leave the locale before it is freed, so the guard has to end on the thread
  // that made it.
  uselocale(previous_);
  freelocale(locale_);
}

Fifo::Fifo(const QString& path, std::string bytes)
    : path_(QFile::encodeName(path).toStdString()), bytes_(std::move(bytes)) {
  ::unlink(path_.c_str());
  made_ = ::mkfifo(path_.c_str(), 0600) == 0;
  if (!made_) return;
  feeder_ = std::thread([this] {
    // A reader that has already let go makes a write fail, not end the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // Blocks the signal for this thread alone; the write then fails with EPIPE and the loop below
    // ends.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stop_) {
      // Opening for writing without waiting succeeds only while a reader has it open.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        for (size_t done = 0; done < bytes_.size();) {
          const ssize_t n = ::write(fd, bytes_.data() + done, bytes_.size() - done);
          if (n > 0) done += static_cast<size_t>(n);
          else if (n < 0 && errno == EAGAIN) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          else break;
        }
        ::close(fd);
      }
      // The pause gives the reader time to see the end of the file; one that still has the FIFO
      // open afterwards is fed the bytes again.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
}

Fifo::~Fifo() {
  stop_ = true;
  // The thread uses this object's members, so it must end before they go.
  if (feeder_.joinable()) feeder_.join();
  if (made_) ::unlink(path_.c_str());
}

}  // namespace testenv
