#include "utils/leftover_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <limits>

#include "utils/atomic_file.h"

namespace sonorith {
namespace {

// Works relative to an open folder so a folder renamed meanwhile is never mistaken for another.
int CleanFolderAt(int folder_fd, int depth, time_t modified_before) {
  DIR* dir = ::fdopendir(folder_fd);
  if (!dir) {
    ::close(folder_fd);
    return 0;
  }
  int removed = 0;
  while (dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && IsAtomicFileTemporaryName(name)) {
      if (st.st_mtime >= modified_before) continue;
      if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
    } else if (S_ISDIR(st.st_mode) && depth > 0) {
      const int sub = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) removed += CleanFolderAt(sub, depth - 1, modified_before);
    }
  }
  ::closedir(dir);  // closes folder_fd
  return removed;
}

}  // namespace

int RemoveLeftoverTemporaries(const std::string& folder, int depth, int older_than_seconds) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Without an age every temporary goes, even one stamped a little in the future.
  const time_t modified_before =
      older_than_seconds > 0 ? std::time(nullptr) - older_than_seconds : std::numeric_limits<time_t>::max();
  return fd < 0 ? 0 : CleanFolderAt(fd, depth, modified_before);
}

}  // namespace sonorith
