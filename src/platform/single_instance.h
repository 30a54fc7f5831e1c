#pragma once
// Tells whether another copy of the program runs, by a lock file named
// after the system's mutex in the user's runtime folder.
#include <QString>
#include <memory>

class QLockFile;

namespace plat {

class SingleInstance {
 public:
  explicit SingleInstance(const QString& name = QStringLiteral("MutexObjectForApp"));
  ~SingleInstance();
  // True when this process is the only copy; it then holds the lock until
  // Release or destruction. Never waits.
  bool Acquire();
  // After a refused Acquire: true when the lock file could not be made at
  // all (its folder missing or not writable), false when another copy holds it.
  bool CannotMakeLock() const { return cannotMake_; }
  void Release();
  QString LockPath() const;

 private:
  QString name_;
  bool cannotMake_ = false;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace plat
