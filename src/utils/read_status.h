#pragma once
// How reading a file that the program also writes went. Only a missing file may
// be replaced by defaults; a file that exists but cannot be read (no permission,
// a folder in its place, a read error) is left alone, so no learner's data is
// overwritten because it could not be read once.
#include <string>

namespace sonorith {

enum class ReadStatus {
  kRead,        // read and parsed
  kMissing,     // nothing of that name exists
  kUnreadable,  // something exists but could not be read
};

// After a read of path failed: kMissing when nothing of that name exists (a
// dangling symbolic link is something), kUnreadable otherwise.
ReadStatus FailedReadStatus(const std::string& path);

}  // namespace sonorith
