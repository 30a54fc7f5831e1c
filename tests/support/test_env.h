#pragma once
// Shared helpers of the test programs.
#include <QString>
#include <locale.h>
#include <string>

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

}  // namespace testenv
