#pragma once
// One Sonorith per installation: two copies on the same installation would
// overwrite each other's settings, users file and word lists. The lock is an
// advisory lock (flock) on a file named after the installation's whole canonical
// path; the system releases it when the process ends, however it ends.
#include <string>

namespace sonorith {

class InstanceLock {
 public:
  enum class State {
    kAcquired,       // this process holds the lock
    kHeldByAnother,  // another Sonorith runs on this installation
    kError,          // the lock file could not be used (see Error())
  };

  // Locks the installation in exe_dir with a file in runtime_dir.
  InstanceLock(const std::string& runtime_dir, const std::string& exe_dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State GetState() const { return state_; }
  int Error() const { return error_; }  // errno of a kError
  const std::string& Path() const { return path_; }

  // runtime_dir + "/sonorith-" + 16 hex digits of a 64-bit FNV-1a hash of the
  // canonical installation path (the path as given when it cannot be resolved).
  static std::string LockFilePath(const std::string& runtime_dir, const std::string& exe_dir);

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::kError;
  int error_ = 0;
};

}  // namespace sonorith
