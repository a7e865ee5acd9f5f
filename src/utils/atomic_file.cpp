/*
 * Replaces a file through a temporary beside it. Open creates the temporary with mkostemp, Write
 * fills it, and Commit fsyncs it, renames it over the target and fsyncs the folder, in that order.
 * Discard, which the destructor also calls, removes a temporary that was never committed. failed_
 * records a write error so that later writes and Commit refuse.
 */
#include "utils/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace sonorith {
namespace {

// A temporary file is named target + ".tmp-" + six characters mkostemp picks.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporaryUniqueLength = 6;

// Gives the folder for the directory sync: "a/b" gives "a", "/b" gives "/", and a bare name gives
// the current folder.
std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

mode_t ModeForNewFile(const std::string& target) {
  struct stat st {};
  // A replaced file keeps its permission bits, and a new one gets 0666 less the umask; the umask
  // can only be read by setting it, so it is set back at once.
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open() {
  Discard();
  if (target_.empty()) return false;
  std::string pattern = target_ + std::string(kTemporaryInfix) + "XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkostemp fills in the X's in place, so it needs a writable copy; it creates the file with mode
  // 0600, hence the fchmod.
  int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::fchmod(fd, ModeForNewFile(target_));
  fd_ = fd;
  temp_ = buf.data();
  failed_ = false;
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  bool ok = !failed_ && ::fsync(fd_) == 0;
  // The descriptor is closed even after a failed write or sync, and a failing close also fails the
  // commit.
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  // The rename runs only after a clean sync and close; on any failure the temporary is removed and
  // the target stays as it was.
  if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
    SyncFolder(FolderOf(target_));
    return true;
  }
  ::unlink(temp_.c_str());
  temp_.clear();
  return false;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

bool IsAtomicFileTemporaryName(std::string_view name) {
  const size_t suffix = kTemporaryInfix.size() + kTemporaryUniqueLength;
  // The name must be longer than the suffix, so a name made of the suffix alone does not count.
  if (name.size() <= suffix || name.find('/') != std::string_view::npos) return false;
  const std::string_view tail = name.substr(name.size() - suffix);
  if (tail.substr(0, kTemporaryInfix.size()) != kTemporaryInfix) return false;
  for (char c : tail.substr(kTemporaryInfix.size())) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

bool SaveFileAtomically(const std::string& path, std::string_view content) {
  AtomicFile file(path);
  return file.Open() && file.Write(content) && file.Commit();
}

}  // namespace sonorith
