// The probe that picks the tests run again under a decimal-comma locale
// sees every conversion that follows the locale and none of the others: a
// call it missed would leave its tests out of that run.
#include "support/number_probe.h"

#include "platform/c_numbers.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(NumberProbe, SeesTheConversionsThatFollowTheLocaleAndNoOthers) {
  char buf[64];
  double d = 0;
  int i = 0;
  const struct {
    const char* what;
    std::function<void()> call;
    bool follows;
  } cases[] = {
      {"CFormat %.3f", [] { static_cast<void>(plat::CFormat("%.3f", 1.5)); }, true},
      {"CFormat %d", [] { static_cast<void>(plat::CFormat("%d", 15)); }, false},
      {"ScanReal", [&] { static_cast<void>(plat::ScanReal("1.5", d)); }, true},
      {"ParseReal", [&] { static_cast<void>(plat::ParseReal("2.5", d)); }, true},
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
         std::strftime(buf, sizeof buf, "%x", &t);
       }, true},
      {"QString::number", [] { static_cast<void>(QString::number(1.5)); }, false},
      {"QString::toDouble", [] { static_cast<void>(QStringLiteral("1.5").toDouble()); }, false},
  };
  for (const auto& c : cases) {
    const long before = testenv::NumberTextCalls();
    c.call();
    EXPECT_EQ(testenv::NumberTextCalls() != before, c.follows) << c.what;
  }
}

}  // namespace
