#pragma once
// Shared helpers of the test programs.
#include <QString>
#include <locale.h>
#include <string>

namespace testenv {

// A fresh empty folder below the process's scratch root.
QString ScratchDir(const QString& name);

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
