// The DWG conversion through stand-in converters: one that writes a DXF,
// one that fails, one that outsleeps its time, one that writes nothing, one
// that cannot start, and one that records the arguments it was given.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "exchange/dwg/dwg_convert.h"
#include "support/test_env.h"

namespace {

// Writes an executable script and returns its path. The file is closed before anyone runs it,
// since Linux refuses to execute a file that is still open for writing. A failed open is reported
// with EXPECT because ASSERT cannot be used in a function that returns a value.
QString Script(const QString& dir, const QString& name, const QByteArray& body) {
  const QString path = dir + QLatin1Char('/') + name;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(body);
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

class DwgConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::ScratchDir(QStringLiteral("dwg"));
    // A drawing whose name would run commands in a shell.
    dwgPath = dir + QStringLiteral("/図面 'a' \"b\" $(touch pwned).dwg");
    testenv::WriteBytes(dwgPath, "AC1015 not really a drawing");
  }
  // Runs one conversion of dwgPath that is never aborted. The optional pointers receive the reason
  // and the folder of the output file.
  dwg::Outcome Run(const QString& command, int timeout = 20, QString* reason = nullptr, QString* folder = nullptr) {
    dwg::Conversion c;
    dwg::ConverterSetting s;
    s.command = command;
    s.timeoutSeconds = timeout;
    const dwg::Outcome o = c.Run(dwgPath, s, [] { return false; });
    if (reason) *reason = c.Reason();
    if (folder) *folder = QFileInfo(c.OutputPath()).absolutePath();
    // The bytes have to be read here: the output folder is removed with c when this method
    // returns. After any other outcome, output keeps its earlier content.
    if (o == dwg::Outcome::Converted) output = testenv::ReadBytes(c.OutputPath());
    return o;
  }
  QString dir, dwgPath;
  std::string output;
};

}  // namespace

TEST_F(DwgConversion, OutcomesOfTheConverter) {
  // The script writes to its second argument, which is {out} in the command used below.
  const QString writes = Script(dir, QStringLiteral("writes.sh"),
                                "#!/bin/sh\nprintf '  0\\nSECTION\\n  2\\nENTITIES\\n  0\\nENDSEC\\n  0\\nEOF\\n' > \"$2\"\n");
  const QString fails = Script(dir, QStringLiteral("fails.sh"), "#!/bin/sh\necho 'first' >&2\necho 'bad header' >&2\nexit 3\n");
  const QString sleeps = Script(dir, QStringLiteral("sleeps.sh"), "#!/bin/sh\nsleep 30\n");
  const QString nothing = Script(dir, QStringLiteral("nothing.sh"), "#!/bin/sh\nexit 0\n");
  // This one writes to its first argument, as its command passes {out} alone. The text is the mark
  // that opens a binary DXF, so a file does exist but must be refused.
  const QString binary = Script(dir, QStringLiteral("binary.sh"), "#!/bin/sh\nprintf 'AutoCAD Binary DXF\\r\\n' > \"$1\"\n");
  // The file exists and is executable, but its interpreter does not, so the start itself fails.
  // That must be told apart from a converter that is not found.
  const QString broken = Script(dir, QStringLiteral("broken.sh"), "#!/no/such/interpreter\n");

  QString reason, folder;
  EXPECT_EQ(Run(writes + QStringLiteral(" {in} {out}"), 20, &reason, &folder), dwg::Outcome::Converted);
  // Eleven characters: two spaces and the 0, the line break, and the seven letters of SECTION.
  EXPECT_EQ(output.substr(0, 11), "  0\nSECTION");
  // The private folder goes with the conversion.
  EXPECT_FALSE(QFileInfo::exists(folder));

  EXPECT_EQ(Run(fails + QStringLiteral(" {in} {out}"), 20, &reason), dwg::Outcome::Failed);
  EXPECT_TRUE(reason.contains(QStringLiteral("終了コードは3"))) << reason.toStdString();
  EXPECT_TRUE(reason.contains(QStringLiteral("bad header"))) << reason.toStdString();

  QElapsedTimer t;
  t.start();
  EXPECT_EQ(Run(sleeps, 1, &reason), dwg::Outcome::Failed);
  // The limit is 1 second and the script sleeps for 30, so staying under 10 seconds shows that the
  // converter was not waited for.
  EXPECT_LT(t.elapsed(), 10000);
  EXPECT_TRUE(reason.contains(QStringLiteral("1秒以内に終わりませんでした"))) << reason.toStdString();

  EXPECT_EQ(Run(nothing + QStringLiteral(" {in} {out}"), 20, &reason), dwg::Outcome::Failed);
  EXPECT_TRUE(reason.contains(QStringLiteral("DXFファイルが作成されませんでした")));
  EXPECT_EQ(Run(binary + QStringLiteral(" {out}"), 20, &reason), dwg::Outcome::Failed);
  EXPECT_TRUE(reason.contains(QStringLiteral("ASCII")));
  EXPECT_EQ(Run(broken), dwg::Outcome::NotStarted);
  // A bare name is looked up, while the next command gives a full path; both must end as NotFound.
  EXPECT_EQ(Run(QStringLiteral("no-such-converter-here {in}")), dwg::Outcome::NotFound);
  EXPECT_EQ(Run(dir + QStringLiteral("/missing.sh {in}")), dwg::Outcome::NotFound);
}

TEST_F(DwgConversion, AStoppedConversionStopsWhatTheConverterStarted) {
  // A wrapper script whose converter runs as its child: the time limit and
  // the abort button end the child too, not only the script.
  const QString pidFile = dir + QStringLiteral("/child.pid");
  // The script stores the process number of its background sleep in the file named by its first
  // argument. The wait keeps the script itself alive, so both processes are running when the
  // conversion is stopped.
  const QString wrapper = Script(dir, QStringLiteral("wrapper.sh"),
                                 "#!/bin/sh\nsleep 30 &\necho $! > \"$1\"\nwait\n");
  // Polls up to 100 times, 20 ms apart, so about 2 seconds. The child would sleep for 30, so it
  // cannot have ended by itself in that time.
  auto childGone = [&] {
    const QByteArray pid = QByteArray::fromStdString(testenv::ReadBytes(pidFile)).trimmed();
    EXPECT_FALSE(pid.isEmpty());
    // Gone, or a zombie nobody has reaped yet.
    for (int k = 0; k < 100; ++k) {
      QFile stat(QStringLiteral("/proc/") + QString::fromLatin1(pid) + QStringLiteral("/stat"));
      // No stat file under /proc means that the process no longer exists.
      if (!stat.open(QIODevice::ReadOnly)) return true;
      const QByteArray s = stat.readAll();
      // The line reads like "123 (sleep) Z 1": the state letter stands two characters after the
      // bracket that closes the name. The last bracket is taken because a name may contain one
      // itself.
      const int close = s.lastIndexOf(')');
      if (close > 0 && s.mid(close + 2, 1) == "Z") return true;
      QThread::msleep(20);
    }
    return false;
  };
  for (bool byAbort : {false, true}) {
    // A file left from the first pass would trigger the abort before the new child exists and give
    // childGone the old process number.
    QFile::remove(pidFile);
    dwg::Conversion c;
    dwg::ConverterSetting s;
    s.command = wrapper + QStringLiteral(" ") + pidFile;
    // In the abort pass the limit is long enough for the abort to come first.
    s.timeoutSeconds = byAbort ? 20 : 1;
    // The abort comes once the child is there.
    EXPECT_EQ(c.Run(dwgPath, s, [&] { return byAbort && QFileInfo(pidFile).size() > 0; }), dwg::Outcome::Failed);
    EXPECT_TRUE(childGone()) << byAbort;
  }
}

TEST_F(DwgConversion, EveryArgumentArrivesWhole) {
  // The arguments go one per line into a file beside the script, since $0 is the script's own
  // path. It exits with 1, so the outcome of Run is of no interest here.
  const QString record = Script(dir, QStringLiteral("record.sh"),
                                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\nexit 1\n");
  Run(record + QStringLiteral(" {in} \"x y\" \"$(touch pwned2)\" --dir={dir} 日本語"));
  // Five arguments give six entries, the last one empty after the final line break.
  const QStringList lines = QString::fromUtf8(testenv::ReadBytes(record + QStringLiteral(".args"))).split('\n');
  ASSERT_GE(lines.size(), 5);
  // The converter gets the drawing under the plain name 0.dwg, so the quotes and blanks of the
  // real name do not reach it.
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("/0.dwg"))) << lines[0].toStdString();
  EXPECT_EQ(lines[1], QStringLiteral("x y"));
  EXPECT_EQ(lines[2], QStringLiteral("$(touch pwned2)"));
  // A placeholder is also replaced inside a longer argument, here by an absolute path.
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("--dir=/"))) << lines[3].toStdString();
  EXPECT_EQ(lines[4], QStringLiteral("日本語"));
  // Nothing was run by a shell: neither the file name nor the setting made a file.
  for (const QString& d : {dir, QDir::currentPath()}) {
    EXPECT_FALSE(QFileInfo::exists(d + QStringLiteral("/pwned")));
    EXPECT_FALSE(QFileInfo::exists(d + QStringLiteral("/pwned2")));
  }
}

TEST_F(DwgConversion, SettingIsKeptAndFallsBackToDwg2dxf) {
  dwg::ConverterSetting s;
  s.command = QStringLiteral("/opt/conv/dwg2dxf -o {out} {in}");
  s.timeoutSeconds = 30;
  dwg::WriteConverterSetting(s);
  const dwg::ConverterSetting back = dwg::ReadConverterSetting();
  EXPECT_EQ(back.command, s.command);
  EXPECT_EQ(back.timeoutSeconds, 30);
  // Empty: dwg2dxf from PATH with its own arguments, when there is one.
  const QString bin = testenv::ScratchDir(QStringLiteral("dwgbin"));
  Script(bin, QStringLiteral("dwg2dxf"), "#!/bin/sh\nexit 0\n");
  const QByteArray path = qgetenv("PATH");
  // The scratch folder goes in front, so its dwg2dxf is found before any other one on the PATH.
  qputenv("PATH", bin.toLocal8Bit() + ":" + path);
  dwg::ConverterCommand c;
  EXPECT_TRUE(dwg::ResolveConverter(dwg::ConverterSetting{}, c));
  EXPECT_EQ(c.program, bin + QStringLiteral("/dwg2dxf"));
  // The placeholders are still unfilled at this stage; resolving only picks the program and its
  // argument pattern.
  EXPECT_EQ(c.arguments, (QStringList{"-y", "-o", "{out}", "{in}"}));
  qputenv("PATH", path);
  // With the old PATH back there must be no converter, which presumes a machine without dwg2dxf on
  // its PATH.
  EXPECT_FALSE(dwg::ResolveConverter(dwg::ConverterSetting{}, c));
  // Leaves an empty setting behind, so that later tests do not pick up the command stored above.
  dwg::WriteConverterSetting(dwg::ConverterSetting{});
}
