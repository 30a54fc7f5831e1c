#pragma once
// DWG drawings through an outside converter of the user's choice: the
// setting (a command line with the placeholders {in}, {out} and {dir}, and
// a time limit), and one conversion run in a private temporary folder. The
// program is started directly with an argument list, never through a
// shell, so a file name can never become a command.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace dwg {

constexpr int kDefaultTimeoutSeconds = 120;

struct ConverterSetting {
  QString command;  // empty: dwg2dxf from PATH when there is one
  int timeoutSeconds = kDefaultTimeoutSeconds;
};

// Kept in the settings store (key "\Software\KORVAL\KORVAL2\DWG").
ConverterSetting ReadConverterSetting();
void WriteConverterSetting(const ConverterSetting& setting);

struct ConverterCommand {
  QString program;  // as found on PATH or given with its folder
  QStringList arguments;  // placeholders not yet replaced
};

// The program and arguments of the setting; false when none is set and
// none found, or the named program does not exist.
bool ResolveConverter(const ConverterSetting& setting, ConverterCommand& out);
bool ConverterAvailable();

enum class Outcome { Converted, NotFound, NotStarted, Failed };

// One conversion. The temporary folder and everything in it go with the
// object.
class Conversion {
 public:
  Conversion();
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // Copies the DWG in as 0.dwg, runs the converter and waits, letting
  // events run; aborted() is asked now and then and ends the run (the
  // program is killed) when true. The DXF is accepted only after exit code
  // 0 and when it is an ASCII DXF.
  Outcome Run(const QString& dwgPath, const ConverterSetting& setting, const std::function<bool()>& aborted);
  QString OutputPath() const;   // the DXF, valid after Converted
  QString Reason() const;       // why it failed, with the converter's last error lines
  QStringList LastArguments() const { return arguments_; }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString reason_;
  QStringList arguments_;
};

// The messages of the DWG command.
QString NotFoundMessage();
QString NotStartedMessage();
QString FailedMessage(const QString& reason);

}  // namespace dwg
