#pragma once
// Folders of the user and of the program.
#include <QString>

namespace plat {

QString DocumentsFolder();      // the user's documents folder
QString AppDataFolder();        // the user's application-data folder
QString ExecutableFolder();     // the folder of the running program, without a trailing separator
QString ExecutablePath();       // the running program

// Creates a folder (and its parents) if missing. Hidden folders have no
// attribute on Linux; the work folders live under the data folder anyway.
bool MakeFolder(const QString& path);
bool FolderExists(const QString& path);
bool FileExists(const QString& path);

// Deletes a folder with everything in it; a missing folder is no error.
bool DeleteFolderTree(const QString& path);

}  // namespace plat
