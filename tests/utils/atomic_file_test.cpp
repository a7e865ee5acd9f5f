/*
 * Tests that SaveFileAtomically replaces a file's contents and that an AtomicFile dropped before
 * commit leaves the old file as it was. Each test works in a fresh TempDir, so one directory entry
 * afterwards means no temporary file was left behind. A path that cannot be written returns false
 * and keeps the old contents, and the replaced file keeps its mode.
 */
#include "utils/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFiles) {
  TempDir dir;
  std::string path = dir.Write("settings.data", "old");
  ASSERT_TRUE(SaveFileAtomically(path, "new content"));
  EXPECT_EQ(ReadFile(path), "new content");
  EXPECT_EQ(ListDirectory(dir.path()).size(), 1u);
}

TEST(AtomicFile, AnUncommittedWriteLeavesTheOldFile) {
  TempDir dir;
  std::string path = dir.Write("settings.data", "old");
  {
    // Opened and written but destroyed without a commit, so "half" must never reach the path.
    AtomicFile file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("half"));
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(ListDirectory(dir.path()).size(), 1u);
}

TEST(AtomicFile, FailsCleanlyWhereNoFileCanBeWritten) {
  TempDir dir;
  EXPECT_FALSE(SaveFileAtomically(dir / "missing/settings.data", "x"));
  EXPECT_FALSE(SaveFileAtomically("", "x"));
  // Skipped for root, whose writes a 0555 folder would not stop, so the failure could not be seen.
  if (::geteuid() != 0) {  // root ignores folder permissions
    std::string path = dir.Write("ro/settings.data", "old");
    ::chmod((dir / "ro").c_str(), 0555);
    EXPECT_FALSE(SaveFileAtomically(path, "new"));
    EXPECT_EQ(ReadFile(path), "old");
  }
}

TEST(AtomicFile, KeepsThePermissionsOfTheReplacedFile) {
  TempDir dir;
  std::string path = dir.Write("notes.txt", "a");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(SaveFileAtomically(path, "b"));
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Masked with 0777 to compare only the permission bits, since st_mode also carries the file
  // type.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace sonorith
