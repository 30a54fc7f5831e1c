#pragma once
// The settings store: registry-like keys ("\Software\KORVAL\KORVAL2\STATE")
// with typed values, kept in one INI file under the user's configuration
// folder, in a form a person can read and edit:
//   [HKEY_CURRENT_USER\Software\KORVAL\KORVAL2\STATE]
//   PK=dword:3
//   OpenDlgDir="/home/user/図面"
// A value that is missing, or of another type, reads as the caller's default.
#include <QString>
#include <string>

namespace plat {

enum class RegRoot { CurrentUser, LocalMachine };

class Registry {
 public:
  explicit Registry(RegRoot root = RegRoot::CurrentUser);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Opens a key such as "\Software\KORVAL\KORVAL2\HISTORY". Without
  // canCreate a key that does not exist is not opened (false).
  bool OpenKey(const std::string& path, bool canCreate);
  bool KeyExists(const std::string& path) const;
  void CloseKey();

  bool ValueExists(const std::string& name) const;
  int ReadInteger(const std::string& name, int def) const;
  bool ReadBool(const std::string& name, bool def) const;  // any non-zero integer is true
  std::string ReadString(const std::string& name) const;   // CP932; empty when missing

  void WriteInteger(const std::string& name, int value);
  void WriteBool(const std::string& name, bool value);
  void WriteString(const std::string& name, const std::string& cp932);

  // Writes pending values to disk. False with *error when that failed.
  bool Flush(QString* error = nullptr);

  // The INI file behind the store.
  static QString FilePath();
  // Forgets what was loaded; the next access reads the file again.
  static void Reload();

 private:
  std::string Section(const std::string& path) const;
  RegRoot root_;
  std::string key_;  // open key section, empty when none
};

}  // namespace plat
