#pragma once
// The settings text file korval2aux.kva: the environment settings carried
// from one installation or user to another. CP932 text, CR LF, 175 lines:
// five header lines, the values in their stored order, "EOF". It lies in
// the folder held by the setting BAF.
#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

namespace app {

struct EnvironmentSettings;

constexpr int kSettingsFileLines = 175;

// The path of the file: BAF + "/korval2aux.kva".
QString SettingsFilePath();

// The file's bytes for the stored values, stamped with the given time.
std::string SettingsFileBytes(const EnvironmentSettings& settings, const QDateTime& stamp);

// Checks a whole file and reads its values into out. False, with the reason
// in *error, when the header, the line count, the end line or any value is
// wrong; out is then left as it was.
bool ParseSettingsFile(const std::vector<std::string>& lines, EnvironmentSettings& out, QString* error);

// The dialog's buttons "保存する" and "読み込む". Export reports a failed
// write. Import refuses a missing or malformed file with a message and then
// changes nothing; otherwise it applies the values at once and repaints
// every sheet. Both return whether they did their work.
bool ExportSettingsFile();
bool ImportSettingsFile();

// Applies imported values to the live state and the check marks.
void ApplyImportedSettings();

}  // namespace app
