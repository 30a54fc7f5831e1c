#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstring>
#include <langinfo.h>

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

DecimalCommaLocale::DecimalCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
    locale_ = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale_) break;
  }
  if (locale_ && std::strcmp(nl_langinfo_l(RADIXCHAR, locale_), ",") != 0) {
    freelocale(locale_);
    locale_ = static_cast<locale_t>(nullptr);
  }
  if (locale_) previous_ = uselocale(locale_);
}

DecimalCommaLocale::~DecimalCommaLocale() {
  if (!locale_) return;
  uselocale(previous_);
  freelocale(locale_);
}

}  // namespace testenv
