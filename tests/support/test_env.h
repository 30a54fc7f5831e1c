#pragma once
// Shared helpers of the test programs.
#include <QString>
#include <atomic>
#include <locale.h>
#include <string>
#include <thread>

namespace testenv {

// A fresh empty folder below the process's scratch root.
QString ScratchDir(const QString& name);

// Pictures a test makes for a person to look at are kept when
// KORVAL2_KEEP_PICTURES names a folder (any other value: the system's
// temporary folder).
bool KeepingPictures();
// The folder for such pictures: <kept folder>/<name> when kept, else a
// scratch folder that goes with the test. Never the build tree.
QString PictureDir(const QString& name);

// The whole file as bytes.
std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);

// Path of a file in tests/fixtures.
QString Fixture(const QString& name);

// This thread in a decimal-comma locale (de_DE.UTF-8) while the guard
// lives, as the program runs for a user whose desktop speaks German: strtod
// and printf then read and write "6,6". Held() is false where the machine
// has no such locale (scripts/test.sh makes one).
class DecimalCommaLocale {
 public:
  DecimalCommaLocale();
  ~DecimalCommaLocale();
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
  bool Held() const { return locale_ != static_cast<locale_t>(nullptr); }

 private:
  locale_t locale_ = static_cast<locale_t>(nullptr);
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

// A FIFO at path while the guard lives, where a file is expected. A reader
// that waits on it (in its open or its first read) gets `bytes` from a
// writer that then closes it, so that a test of a program that would wait
// for good ends, and sees what such a program makes of the bytes.
class Fifo {
 public:
  explicit Fifo(const QString& path, std::string bytes = {});
  ~Fifo();
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;
  bool Made() const { return made_; }

 private:
  std::string path_, bytes_;
  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::thread feeder_;
};

}  // namespace testenv
