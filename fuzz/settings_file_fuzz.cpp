// Feeds arbitrary bytes to the import of the settings file korval2aux.kva:
// any input ends in the settings read or in a refusal that changes nothing.
#include <QDateTime>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/settings/settings_file.h"
#include "model/environment.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  app::EnvironmentSettings e;
  const app::EnvironmentSettings before = e;
  QString error;
  if (!app::ParseSettingsFile(textfile::SplitLines(bytes), e, &error)) {
    // A refused file leaves every setting as it was.
    if (app::SettingsFileBytes(e, QDateTime()) != app::SettingsFileBytes(before, QDateTime())) __builtin_trap();
  }
  return 0;
}
