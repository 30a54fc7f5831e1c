/*
 * Decides whether a folder chosen for an export may be used, and lists the folders that exports
 * must keep out of. JudgeExportFolder looks at the typed name, the chosen folder and the reserved
 * folders before it looks at what the folder holds, and the first check that settles the matter
 * returns. Paths are compared in canonical form, so a link into a work folder counts as that
 * folder.
 */
#include "print/figures/export_folder.h"

#include "model/app_state.h"

#include <QDir>
#include <QFileInfo>

namespace printfig {
namespace {

// The canonical form of a path that may not exist yet: its nearest existing
// ancestor made canonical, the rest appended.
QString Canonical(const QString& path) {
  QString p = QDir::cleanPath(QDir(path).absolutePath());
  QStringList rest;
  // canonicalFilePath is empty for a path that does not exist, so missing parts are peeled off and
  // put back later. With only /data there, /data/a/b leaves rest = {a, b}.
  while (!p.isEmpty() && !QFileInfo::exists(p)) {
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) break;
    rest.prepend(p.mid(slash + 1));
    p = p.left(slash);
  }
  QString c = QFileInfo(p).canonicalFilePath();
  if (c.isEmpty()) c = p;
  for (const QString& r : rest) c += QLatin1Char('/') + r;
  return c;
}

bool Inside(const QString& path, const QString& folder) {
  // An empty path would otherwise resolve to the current directory.
  if (folder.isEmpty()) return false;
  const QString f = Canonical(folder);
  // The slash is part of the prefix, so /work2 is not taken for a folder inside /work.
  return path == f || path.startsWith(f + QLatin1Char('/'));
}

}  // namespace

FolderChoice JudgeExportFolder(const QString& selected, const QString& name, const QString& kind,
                               const std::vector<QString>& reserved) {
  FolderChoice c;
  const QString n = name.trimmed();
  if (!n.isEmpty() && (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n == QStringLiteral(".") ||
                       n == QStringLiteral(".."))) {
    c.verdict = FolderVerdict::BadName;
    return c;
  }
  // Only a folder the chooser names: no sub-folder of nothing (the root).
  if (selected.isEmpty() || QDir::isRelativePath(selected)) {
    c.verdict = FolderVerdict::BadName;
    return c;
  }
  c.path = n.isEmpty() ? selected : QDir(selected).filePath(n);
  const QString canon = Canonical(c.path);
  for (const QString& r : reserved)
    if (Inside(canon, r)) {
      c.verdict = FolderVerdict::WorkFolder;
      return c;
    }
  const QFileInfo fi(c.path);
  if (!fi.exists()) {
    c.verdict = FolderVerdict::Create;
    return c;
  }
  const QStringList files =
      QDir(c.path).entryList({QStringLiteral("*.") + kind.toLower(), QStringLiteral("*.") + kind.toUpper()}, QDir::Files);
  c.verdict = files.isEmpty() ? FolderVerdict::Use : FolderVerdict::AskOverwrite;
  return c;
}

std::vector<QString> ReservedFolders() {
  std::vector<QString> v;
  const app::AppState& a = app::App;
  for (const QString& f : {a.AppDataFolder, a.PartsFolder, a.UndoWorkFolder, a.ImageWorkFolder})
    if (!f.isEmpty()) v.push_back(f);
  for (int s = 1; s <= 4; ++s)
    if (!a.SurfaceWorkFolder[static_cast<size_t>(s)].isEmpty()) v.push_back(a.SurfaceWorkFolder[static_cast<size_t>(s)]);
  return v;
}

}  // namespace printfig
