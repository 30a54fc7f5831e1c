// The probe that picks the tests run again under a decimal-comma locale
// sees every conversion that follows the locale and none of the others: a
// call it missed would leave its tests out of that run, one it counted
// wrongly (a call made in the C locale) would run them again for nothing.
#include "support/number_probe.h"

#include "platform/c_numbers.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <locale.h>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(NumberProbe, SeesTheConversionsThatFollowTheLocaleAndNoOthers) {
  char buf[64];
  double d = 0;
  int i = 0;
  // The rows differ in small ways on purpose. "%%f" prints a percent sign and an f, so that row
  // converts no real number. "%*.*G" takes its width 4 and precision 2 from the arguments, ahead
  // of the value. "%'d" converts an integer, yet follows the locale through its thousands
  // grouping.
  const struct {
    const char* what;
    std::function<void()> call;
    bool follows;
  } cases[] = {
      // The program's C-notation conversions hold the C locale for the call.
      {"CFormat %.3f", [] { static_cast<void>(plat::CFormat("%.3f", 1.5)); }, false},
      {"CFormat %d", [] { static_cast<void>(plat::CFormat("%d", 15)); }, false},
      {"ScanReal", [&] { static_cast<void>(plat::ScanReal("1.5", d)); }, false},
      {"ParseReal", [&] { static_cast<void>(plat::ParseReal("2.5", d)); }, false},
      {"strtod_l in the environment's locale", [&] {
         // An empty name takes the locale from the environment, and newlocale returns null if that
         // one is not installed. ASSERT_NE then leaves only this lambda, and the loop goes on to
         // the next row.
         const locale_t own = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
         ASSERT_NE(own, static_cast<locale_t>(nullptr));
         d = strtod_l("1.5", nullptr, own);
         freelocale(own);
       }, true},
      {"snprintf %f with the thread in the environment's locale", [&] {
         const locale_t own = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
         ASSERT_NE(own, static_cast<locale_t>(nullptr));
         // The thread's former locale must be back before own is freed, since a locale still in
         // use must not be freed, and the later rows would otherwise run under it.
         const locale_t before = uselocale(own);
         std::snprintf(buf, sizeof buf, "%f", 1.5);
         uselocale(before);
         freelocale(own);
       }, true},
      {"snprintf %f with the thread in the C locale", [&] {
         // Same format and value as the row before with the opposite answer, so the format alone
         // cannot decide: the thread's current locale counts too.
         const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
         const locale_t before = uselocale(c);
         std::snprintf(buf, sizeof buf, "%f", 1.5);
         uselocale(before);
       }, false},
      {"snprintf %5.2e", [&] { std::snprintf(buf, sizeof buf, "%5.2e", 1.5); }, true},
      {"snprintf %*.*G", [&] { std::snprintf(buf, sizeof buf, "%*.*G", 4, 2, 1.5); }, true},
      {"snprintf %'d", [&] { std::snprintf(buf, sizeof buf, "%'d", 1500); }, true},
      {"snprintf %s %d %%f", [&] { std::snprintf(buf, sizeof buf, "%s %d %%f", "x", 3); }, false},
      {"snprintf %lld %zu %x", [&] { std::snprintf(buf, sizeof buf, "%lld %zu %x", 1LL, size_t{2}, 3u); }, false},
      {"std::to_string of a double", [] { static_cast<void>(std::to_string(1.5)); }, true},
      {"std::to_string of an int", [] { static_cast<void>(std::to_string(15)); }, false},
      {"std::stod", [] { static_cast<void>(std::stod("1.5")); }, true},
      {"strtod", [&] { d = std::strtod("1.5", nullptr); }, true},
      {"atof", [&] { d = std::atof("1.5"); }, true},
      {"strtol", [&] { i = static_cast<int>(std::strtol("15", nullptr, 10)); }, false},
      {"sscanf %lf", [&] { static_cast<void>(std::sscanf("1.5", "%lf", &d)); }, true},
      {"sscanf %d", [&] { static_cast<void>(std::sscanf("15", "%d", &i)); }, false},
      {"strftime", [&] {
         const std::tm t{};
         // %x writes the date in the locale's own form; the text itself is not checked, so a
         // zeroed time will do.
         std::strftime(buf, sizeof buf, "%x", &t);
       }, true},
      {"QString::number", [] { static_cast<void>(QString::number(1.5)); }, false},
      {"QString::toDouble", [] { static_cast<void>(QStringLiteral("1.5").toDouble()); }, false},
  };
  for (const auto& c : cases) {
    // The count runs on from row to row, so only its change across this one call tells anything.
    const long before = testenv::NumberTextCalls();
    c.call();
    // Any change will do, so a call that raises the count by two still passes as one that follows
    // the locale.
    EXPECT_EQ(testenv::NumberTextCalls() != before, c.follows) << c.what;
  }
}

}  // namespace
