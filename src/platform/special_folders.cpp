/*
 * Thin wrappers over Qt that locate the user's and the program's folders and test, create and
 * delete paths; none keeps state.
 */
#include "platform/special_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plat {

QString DocumentsFolder() {
  QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt returns an empty string when it can determine no such location.
  if (d.isEmpty()) d = QDir::homePath();
  return QDir::cleanPath(d);
}

QString AppDataFolder() {
  return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString ExecutableFolder() { return QDir::cleanPath(QCoreApplication::applicationDirPath()); }
QString ExecutablePath() { return QCoreApplication::applicationFilePath(); }

bool MakeFolder(const QString& path) { return QDir().mkpath(path); }
bool FolderExists(const QString& path) { return QFileInfo(path).isDir(); }
bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool DeleteFolderTree(const QString& path) {
  QDir d(path);
  if (!d.exists()) return true;
  // False when some entry could not be removed; the others may already be gone.
  return d.removeRecursively();
}

}  // namespace plat
