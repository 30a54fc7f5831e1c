#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace plat {

SingleInstance::SingleInstance(const QString& name) : name_(name) {}
SingleInstance::~SingleInstance() { Release(); }

QString SingleInstance::LockPath() const {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir + "/" + name_ + ".lock";
}

bool SingleInstance::Acquire() {
  lock_ = std::make_unique<QLockFile>(LockPath());
  // A lock left by a crashed copy is taken over (its process is gone);
  // a live holder is never waited on.
  lock_->setStaleLockTime(0);
  cannotMake_ = false;
  if (lock_->tryLock(0)) return true;
  cannotMake_ = lock_->error() != QLockFile::LockFailedError;
  lock_.reset();
  return false;
}

void SingleInstance::Release() {
  if (lock_) lock_->unlock();
  lock_.reset();
}

}  // namespace plat
