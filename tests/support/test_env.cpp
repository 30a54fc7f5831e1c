#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace testenv {

QString ScratchDir(const QString& name) {
  QString root = qEnvironmentVariable("KORVAL2_TEST_ROOT");
  QDir dir(root + "/scratch/" + name);
  dir.removeRecursively();
  QDir().mkpath(dir.path());
  return dir.path();
}

bool KeepingPictures() { return qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES"); }

QString PictureDir(const QString& name) {
  if (!KeepingPictures()) return ScratchDir("pictures/" + name);
  const QString named = qEnvironmentVariable("KORVAL2_KEEP_PICTURES");
  const QString dir = (QDir::isAbsolutePath(named) ? named : QDir::tempPath()) + "/" + name;
  QDir().mkpath(dir);
  return dir;
}

std::string ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray b = f.readAll();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QString Fixture(const QString& name) {
#ifdef KORVAL_FIXTURES
  return QString(KORVAL_FIXTURES) + "/" + name;
#else
  return name;
#endif
}

}  // namespace testenv
