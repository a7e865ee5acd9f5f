/*
 * Takes an exclusive, non-blocking flock on one file per installation, so a second process on the
 * same installation gets kHeldByAnother. The file name is a hash of the canonical path, so
 * different spellings of one folder share a lock. The descriptor stays open for the object's
 * lifetime, and the destructor's close releases the lock.
 */
#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "utils/file_names.h"

namespace sonorith {
namespace {

// Falls back to the path as given when realpath fails, for instance on a missing folder; realpath
// allocates its result with malloc, hence free.
std::string CanonicalPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string canonical = resolved;
  std::free(resolved);
  return canonical;
}

// 64-bit FNV-1a: each byte is XORed in and then multiplied by the FNV prime, starting from the FNV
// offset basis.
std::uint64_t Fnv1a64(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string InstanceLock::LockFilePath(const std::string& runtime_dir, const std::string& exe_dir) {
  char hex[17];
  // Sixteen hex digits plus the terminator fill the 17-byte buffer exactly.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(CanonicalPath(exe_dir))));
  return JoinPath(runtime_dir, std::string("sonorith-") + hex + ".lock");
}

InstanceLock::InstanceLock(const std::string& runtime_dir, const std::string& exe_dir)
    : path_(LockFilePath(runtime_dir, exe_dir)) {
  // Never through a symbolic link: the folder may be a shared one such as /tmp.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::kAcquired;
    return;
  }
  error_ = errno;
  // EWOULDBLOCK means another process holds the lock, which is not an error, so error_ is cleared.
  // On any failure the descriptor is closed, leaving the destructor nothing to release.
  state_ = error_ == EWOULDBLOCK ? State::kHeldByAnother : State::kError;
  if (state_ == State::kHeldByAnother) error_ = 0;
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace sonorith
