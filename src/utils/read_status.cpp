/*
 * Classifies a failed read: an empty path, or lstat reporting ENOENT, means missing; anything else
 * means unreadable.
 */
#include "utils/read_status.h"

#include <sys/stat.h>

#include <cerrno>

namespace sonorith {

ReadStatus FailedReadStatus(const std::string& path) {
  struct stat st {};
  if (path.empty()) return ReadStatus::kMissing;
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return ReadStatus::kMissing;
  return ReadStatus::kUnreadable;
}

}  // namespace sonorith
