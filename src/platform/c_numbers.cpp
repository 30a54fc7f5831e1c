#include "platform/c_numbers.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace plat {

namespace {

// The C locale as an object of its own, for the calls that take one and
// for switching this thread alone; the process's locale is left as Qt set it.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

size_t ScanReal(std::string_view text, double& value) {
  const std::string z(text);  // strtod reads up to a NUL
  char* end = nullptr;
  value = strtod_l(z.c_str(), &end, CLocale());
  return static_cast<size_t>(end - z.c_str());
}

bool ParseReal(std::string_view text, double& value) {
  return !text.empty() && ScanReal(text, value) == text.size();
}

std::string CFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // The thread's own locale for the call only: other threads keep theirs.
  const locale_t previous = uselocale(CLocale());
  char small[160];
  const int n = std::vsnprintf(small, sizeof small, format, args);
  std::string out;
  if (n > 0 && static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else if (n > 0) {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, format, again);
  }
  uselocale(previous);
  va_end(again);
  va_end(args);
  return out;
}

}  // namespace plat
