// Saves that cannot be written (a full disk, a file-size limit, a read-only folder) are
// reported as failures and leave the old file as it was, with no temporary behind,
// for every kind of file the program rewrites.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "reliability/child_process.h"
#include "reliability/saved_file_kinds.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith::reliability {
namespace {

class FullDiskTest : public ::testing::TestWithParam<SavedFileKind> {
 protected:
  // Saves version 0 to path and returns its bytes.
  std::string SaveOld(const std::string& path) {
    const SavedFileKind& kind = GetParam();
    if (kind.prepare) kind.prepare(path, 0);
    EXPECT_TRUE(kind.save(path, 0));
    return FileBytes(path);
  }
  // The bytes of the largest version, saved elsewhere.
  std::string LargeBytes(const std::string& folder) {
    const SavedFileKind& kind = GetParam();
    MakeDirectories(folder);
    const std::string path = JoinPath(folder, kind.file_name);
    if (kind.prepare) kind.prepare(path, kLargestVersion);
    EXPECT_TRUE(kind.save(path, kLargestVersion));
    return FileBytes(path);
  }
  // "" when a save of the largest version fails and leaves path holding old, else what went wrong.
  std::string ExpectRefusedSave(const std::string& path, const std::string& old, const char* why) {
    const SavedFileKind& kind = GetParam();
    if (kind.save(path, kLargestVersion)) return std::string(why) + ": the save reported success";
    if (FileBytes(path) != old) return std::string(why) + ": the old file changed";
    if (!TemporariesIn(FolderOfPath(path)).empty()) return std::string(why) + ": a temporary file was left";
    return "";
  }
};

TEST_P(FullDiskTest, ASaveOverTheFileSizeLimitFailsAndKeepsTheOldFile) {
  const SavedFileKind& kind = GetParam();
  testing::TempDir dir;
  const std::string path = dir / kind.file_name;
  const std::string old = SaveOld(path);
  const std::string large = LargeBytes(dir / "large");
  ASSERT_LT(old.size(), large.size());
  if (kind.prepare) kind.prepare(path, kLargestVersion);

  const rlim_t limit = old.size() + (large.size() - old.size()) / 2;
  EXPECT_EQ(RunInChild([&] {
              ::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
              const rlimit rl{limit, limit};
              if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) return std::string("setrlimit failed");
              return ExpectRefusedSave(path, old, "file size limit");
            }),
            "");
  EXPECT_EQ(FileBytes(path), old);
}

// A small memory file system of its own (a private mount namespace), filled up and then
// made read-only. Needs the right to mount, which the test runs as root have.
TEST_P(FullDiskTest, ASaveOnAFullOrReadOnlyDiskFailsAndKeepsTheOldFile) {
  const SavedFileKind& kind = GetParam();
  testing::TempDir dir;
  const std::string disk = dir / "disk";
  ASSERT_TRUE(MakeDirectories(disk));
  const std::string path = JoinPath(disk, kind.file_name);
  const std::string report = RunInChild([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("skip: no private mounts: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m") != 0)
      return std::string("skip: cannot mount a memory file system: ") + std::strerror(errno);
    const std::string old = SaveOld(path);
    if (old.empty()) return "the first save failed";
    if (kind.prepare) kind.prepare(path, kLargestVersion);

    // Fill the disk to its last byte.
    const std::string filler = JoinPath(disk, "filler");
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
    std::string problem = ExpectRefusedSave(path, old, "full disk");
    if (!problem.empty()) return problem;

    ::unlink(filler.c_str());
    if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return std::string("cannot remount read-only: ") + std::strerror(errno);
    return ExpectRefusedSave(path, old, "read-only disk");
  });
  if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
  EXPECT_EQ(report, "") << kind.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FullDiskTest, ::testing::ValuesIn(SavedFileKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sonorith::reliability
