/*
 * Turns a DWG drawing into an ASCII DXF by running an outside command line program on a copy of
 * the drawing. The stored setting is read, resolved to an executable and an argument list, and
 * handed to a conversion that fills in the paths, starts the process and waits in a local event
 * loop. A polling timer in that loop enforces the time limit and the caller's wish to stop. The
 * result is checked before it counts as converted, and it must be read while the conversion object
 * lives, since its temporary folder goes with it.
 */
#include "exchange/dwg/dwg_convert.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "model/app_state.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

namespace dwg {
namespace {

constexpr const char* kKey = "\\Software\\KORVAL\\KORVAL2\\DWG";

plat::RegRoot Root() { return app::App.PerUserRegistry ? plat::RegRoot::CurrentUser : plat::RegRoot::LocalMachine; }

// The last few lines of what the converter wrote to its error stream.
QString LastLines(const QByteArray& bytes, int count) {
  // Trimming also removes carriage returns, and lines left empty by it are dropped before
  // counting, so blank output does not push real messages out.
  QStringList lines = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& l : lines) l = l.trimmed();
  lines.removeAll(QString());
  while (lines.size() > count) lines.removeFirst();
  return lines.join(QStringLiteral("\r\n"));
}

// An ASCII DXF begins with the group code 0 and SECTION (or a comment).
bool IsAsciiDxf(const QString& path) {
  QFile f(path);
  if (!textfile::OpenForReading(f)) return false;
  // The first two lines are enough, so a large drawing is not read whole. Trimming lets a padded
  // group code such as "  0" and CR LF line ends pass.
  const QByteArray head = f.read(256);
  if (head.startsWith("AutoCAD Binary DXF")) return false;
  const QList<QByteArray> lines = head.split('\n');
  if (lines.size() < 2) return false;
  const QByteArray code = lines[0].trimmed();
  return (code == "0" && lines[1].trimmed() == "SECTION") || code == "999";
}

}  // namespace

ConverterSetting ReadConverterSetting() {
  ConverterSetting s;
  plat::Registry r(Root());
  // Without the key the defaults stand: an empty command and 120 seconds. A stored time below 1 is
  // replaced by the default too.
  if (!r.OpenKey(kKey, false)) return s;
  s.command = sjis::ToUnicode(r.ReadString("Command"));
  s.timeoutSeconds = r.ReadInteger("Timeout", kDefaultTimeoutSeconds);
  if (s.timeoutSeconds < 1) s.timeoutSeconds = kDefaultTimeoutSeconds;
  return s;
}

void WriteConverterSetting(const ConverterSetting& setting) {
  plat::Registry r(Root());
  if (!r.OpenKey(kKey, true)) return;
  std::string cp;
  sjis::FromUnicode(setting.command, cp);
  r.WriteString("Command", cp);
  r.WriteInteger("Timeout", setting.timeoutSeconds > 0 ? setting.timeoutSeconds : kDefaultTimeoutSeconds);
  r.Flush();
}

bool ResolveConverter(const ConverterSetting& setting, ConverterCommand& out) {
  // splitCommand honours double quotes, so "/opt/my tools/conv" {in} gives the program /opt/my
  // tools/conv and one argument.
  QStringList parts = QProcess::splitCommand(setting.command.trimmed());
  if (parts.isEmpty()) {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("dwg2dxf"));
    if (found.isEmpty()) return false;
    out.program = found;
    out.arguments = {QStringLiteral("-y"), QStringLiteral("-o"), QStringLiteral("{out}"), QStringLiteral("{in}")};
    return true;
  }
  QString program = parts.takeFirst();
  // A bare name is searched on PATH; anything with a slash is taken as a path.
  if (!program.contains(QLatin1Char('/'))) program = QStandardPaths::findExecutable(program);
  const QFileInfo fi(program);
  if (program.isEmpty() || !fi.isFile() || !fi.isExecutable()) return false;
  // Made absolute because Run starts the program with the temporary folder as its working
  // directory, where a relative path would no longer lead to it.
  out.program = fi.absoluteFilePath();
  out.arguments = parts;
  return true;
}

bool ConverterAvailable() {
  ConverterCommand c;
  return ResolveConverter(ReadConverterSetting(), c);
}

Conversion::Conversion() : dir_(std::make_unique<QTemporaryDir>()) {}
Conversion::~Conversion() = default;  // the folder goes with dir_

QString Conversion::OutputPath() const { return dir_->filePath(QStringLiteral("0.dxf")); }
QString Conversion::Reason() const { return reason_; }

// Sets reason_ for Failed alone; NotFound and NotStarted have message functions of their own. An
// empty aborted function means that the caller cannot stop the run.
Outcome Conversion::Run(const QString& dwgPath, const ConverterSetting& setting,
                        const std::function<bool()>& aborted) {
  ConverterCommand cmd;
  if (!ResolveConverter(setting, cmd)) return Outcome::NotFound;
  if (!dir_->isValid()) {
    reason_ = QStringLiteral("作業用の一時フォルダを作成できませんでした。");
    return Outcome::Failed;
  }
  const QString in = dir_->filePath(QStringLiteral("0.dwg"));
  const QString out = OutputPath();
  // QFile::copy does not overwrite, so a second Run on the same object fails here: each conversion
  // needs a new object.
  if (!QFile::copy(dwgPath, in)) {
    reason_ = QStringLiteral("DWGファイルを一時フォルダにコピーできませんでした。");
    return Outcome::Failed;
  }
  // Placeholders are replaced inside each argument: a path is one argument
  // whatever it holds.
  arguments_.clear();
  for (QString a : cmd.arguments) {
    a.replace(QStringLiteral("{in}"), in);
    a.replace(QStringLiteral("{out}"), out);
    a.replace(QStringLiteral("{dir}"), dir_->path());
    arguments_ << a;
  }
  QProcess p;
  p.setWorkingDirectory(dir_->path());
  p.setProcessChannelMode(QProcess::SeparateChannels);
  // A converter that asks a question reads end of file instead of waiting for an answer.
  p.setStandardInputFile(QProcess::nullDevice());
  // The converter leads a process group of its own, so that stopping it
  // stops what it started too (a converter behind a wrapper script).
  p.setChildProcessModifier([] { ::setpgid(0, 0); });
  auto stop = [&p] {
    const qint64 pid = p.processId();
    // The negative pid addresses the whole process group that the child modifier set up. The plain
    // kill after it covers the converter itself.
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    p.kill();
  };
  p.start(cmd.program, arguments_);
  if (!p.waitForStarted(10000)) return Outcome::NotStarted;
  QEventLoop loop;
  bool timedOut = false, stopped = false;
  QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  // In milliseconds: a setting of 120 gives 120000.
  const qint64 limit = static_cast<qint64>(setting.timeoutSeconds > 0 ? setting.timeoutSeconds : kDefaultTimeoutSeconds) * 1000;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (clock.elapsed() >= limit) timedOut = true;
    else if (aborted && aborted()) stopped = true;
    else return;
    stop();
    loop.quit();
  });
  poll.start(50);
  // The program may have ended during waitForStarted, before finished was connected. Entering the
  // loop then would hold the caller until the time limit.
  if (p.state() != QProcess::NotRunning) loop.exec();
  poll.stop();
  if (p.state() != QProcess::NotRunning) {
    stop();
    p.waitForFinished(5000);
  }
  // Read after the process has ended, so that the last lines are the final ones. The failures
  // below append them to their own reason.
  const QString errors = LastLines(p.readAllStandardError(), 5);
  auto fail = [&](const QString& why) {
    reason_ = errors.isEmpty() ? why : why + QStringLiteral("\r\n") + errors;
    return Outcome::Failed;
  };
  if (timedOut) return fail(QStringLiteral("変換が%1秒以内に終わりませんでした。").arg(limit / 1000));
  if (stopped) return fail(QStringLiteral("変換を中止しました。"));
  if (p.exitStatus() != QProcess::NormalExit) return fail(QStringLiteral("変換プログラムが異常終了しました。"));
  if (p.exitCode() != 0) return fail(QStringLiteral("変換プログラムの終了コードは%1です。").arg(p.exitCode()));
  if (!QFileInfo(out).isFile()) return fail(QStringLiteral("DXFファイルが作成されませんでした。"));
  if (!IsAsciiDxf(out)) return fail(QStringLiteral("作成されたファイルはASCII形式のDXFではありません。"));
  return Outcome::Converted;
}

QString NotFoundMessage() {
  return QStringLiteral(
      "DWG変換プログラムが見つかりませんので、DWGファイルを開けることができません。\r\n"
      "環境設定の「DWG変換プログラム」で指定してください。");
}
QString NotStartedMessage() { return QStringLiteral("コマンドを起動できませんでした"); }
QString FailedMessage(const QString& reason) {
  return QStringLiteral("DWGファイルをDXFに変換できませんでした。") + QStringLiteral("\r\n") + reason;
}

}  // namespace dwg
