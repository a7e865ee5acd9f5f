/*
 * Checks how save temporaries left behind are told from other files and removed. The name test
 * fixes the pattern, and an open AtomicFile save ties it to the names that code makes. The removal
 * tests fix how deep RemoveLeftoverTemporaries reaches, what it leaves alone (plain folders, links
 * and what they lead to, names off the pattern) and which recent temporaries it spares when given
 * an age.
 */
#include "utils/leftover_temporaries.h"

#include <unistd.h>

#include <ctime>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

// By these cases a temporary is a non-empty base name followed by ".tmp-" in lower case and
// exactly six letters or digits, with nothing after it and no folder part.
TEST(LeftoverTemporaries, OnlyAtomicFileNamesAreTemporaries) {
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {
      {"dorvo.data.tmp-a1B2c3", true},
      {"w.tmp-ZZZZZZ", true},
      {".tmp-abcdef", false},
      {"dorvo.data.tmp-a1B2c", false},
      {"dorvo.data.tmp-a1B2c3d", false},
      {"notes.tmp-ab_def", false},
      {"notes.TMP-abcdef", false},
      {"notes.tmp", false},
      {"notes.tmp-abcdef.txt", false},
      {"dorvo.data", false},
      {"", false},
      {"a/b.tmp-abcdef", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAtomicFileTemporaryName(c.name), c.temporary) << c.name;
}

TEST(LeftoverTemporaries, TheTemporaryOfAnOpenSaveIsRecognised) {
  testing::TempDir dir;
  AtomicFile file(dir / "dorvo.data");
  ASSERT_TRUE(file.Open());
  const auto entries = ListDirectory(dir.path());
  // An open, uncommitted save leaves exactly one entry, its temporary, so that entry's name must
  // pass the check.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(IsAtomicFileTemporaryName(entries[0].name)) << entries[0].name;
}

TEST(LeftoverTemporaries, RemovesOnlyTemporariesDownToTheDepthGiven) {
  testing::TempDir dir;
  dir.Write("dorvo.data", "settings");
  dir.Write("dorvo.data.tmp-abc123", "half");
  dir.Write("notes.tmp-abc", "the learner's own file");
  dir.Write("learner/users.data.tmp-XYZ789", "half");
  dir.Write("learner/Sounds/word.wav.tmp-q1w2e3", "half");
  dir.Write("learner/Sounds/deep/word.wav.tmp-q1w2e3", "beyond the depth");
  ASSERT_TRUE(MakeDirectories(dir / "folder.tmp-abcdef"));  // a folder, never removed
  testing::TempDir other;
  const std::string outside = other.Write("x.tmp-abcdef", "behind a link");
  ASSERT_EQ(::symlink(other.path().c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(::symlink(outside.c_str(), (dir / "linked.tmp-abcdef").c_str()), 0);

  // Depth 0 reaches only the files directly in the folder given: learner/users.data.tmp-XYZ789
  // goes and the one under Sounds stays.
  EXPECT_EQ(RemoveLeftoverTemporaries(dir / "learner", 0), 1);
  EXPECT_FALSE(FileExists(dir / "learner/users.data.tmp-XYZ789"));
  EXPECT_TRUE(FileExists(dir / "learner/Sounds/word.wav.tmp-q1w2e3"));

  // From the top, depth 2 reaches learner/Sounds, so the top temporary and the Sounds one go (2 in
  // all, the learner one being gone already), while the one in deep, at depth 3, stays.
  EXPECT_EQ(RemoveLeftoverTemporaries(dir.path(), 2), 2);
  EXPECT_FALSE(FileExists(dir / "dorvo.data.tmp-abc123"));
  EXPECT_FALSE(FileExists(dir / "learner/Sounds/word.wav.tmp-q1w2e3"));
  EXPECT_TRUE(FileExists(dir / "learner/Sounds/deep/word.wav.tmp-q1w2e3"));
  EXPECT_TRUE(FileExists(dir / "dorvo.data"));
  EXPECT_TRUE(FileExists(dir / "notes.tmp-abc"));
  EXPECT_TRUE(DirectoryExists(dir / "folder.tmp-abcdef"));
  EXPECT_TRUE(FileExists(outside));
  EXPECT_TRUE(FileExists(dir / "linked.tmp-abcdef"));  // the link itself stays too
  EXPECT_EQ(RemoveLeftoverTemporaries(dir / "missing", 3), 0);
}

TEST(LeftoverTemporaries, InASharedFolderARecentTemporaryIsSpared) {
  testing::TempDir dir;
  const std::string old_one = dir.Write("registry.data.tmp-abc123", "killed an hour ago");
  const std::string recent = dir.Write("registry.data.tmp-def456", "another copy is saving");
  ASSERT_TRUE(SetFileModificationTime(old_one, std::time(nullptr) - 3600));

  // With 60 as the third argument, the file dated an hour back goes and the one just written
  // stays.
  EXPECT_EQ(RemoveLeftoverTemporaries(dir.path(), 0, 60), 1);
  EXPECT_FALSE(FileExists(old_one));
  EXPECT_TRUE(FileExists(recent));
}

}  // namespace
}  // namespace sonorith
