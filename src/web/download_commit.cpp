/*
 * Checks a downloaded file's RIFF WAVE header, and commits a finished temporary download: its data
 * is flushed, it is renamed over the target, and then the target's folder is flushed so the rename
 * itself reaches disk. Any failure before the rename deletes the temporary file.
 */
#include "web/download_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "utils/file_names.h"

namespace sonorith {

bool LooksLikeWaveFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[12] = {};
  ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  // A read that fails (n of -1) or returns fewer than 12 bytes fails the size check, so an empty
  // or short file is never taken for a wave file.
  return n == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

bool CommitDownloadedFile(const std::string& temp, const std::string& target) {
  int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  std::string folder = FolderOfPath(target);
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace sonorith
