// Putting a finished download in place.
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "web/download_commit.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// The explicit length of 16 keeps the embedded zero bytes, which the char-pointer constructor
// alone would stop at; the tests append a few body bytes to this wave header opening.
const std::string kWave = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);

TEST(DownloadCommitTest, RecognisesWaveFiles) {
  TempDir dir;
  EXPECT_TRUE(LooksLikeWaveFile(dir.Write("a.part", kWave + "data")));
  EXPECT_FALSE(LooksLikeWaveFile(dir.Write("b.part", "<html>not a sound</html>")));
  // Four bytes of the magic alone do not count as a wave file, and a file that does not exist
  // gives false rather than an error.
  EXPECT_FALSE(LooksLikeWaveFile(dir.Write("c.part", "RIFF")));
  EXPECT_FALSE(LooksLikeWaveFile(dir / "missing.part"));
}

TEST(DownloadCommitTest, ReplacesTheTargetInOneStep) {
  TempDir dir;
  std::string target = dir.Write("cake.wav", "old");
  std::string temp = dir.Write(".download-1.part", kWave + "new");
  ASSERT_TRUE(CommitDownloadedFile(temp, target));
  EXPECT_EQ(ReadFile(target), kWave + "new");
  EXPECT_FALSE(FileExists(temp));
}

TEST(DownloadCommitTest, AFailedCommitLeavesTheTarget) {
  TempDir dir;
  std::string target = dir.Write("cake.wav", "old");
  // A missing source fails before the target is touched, so "old" is still there afterwards.
  EXPECT_FALSE(CommitDownloadedFile(dir / "missing.part", target));
  EXPECT_EQ(ReadFile(target), "old");
  // A target in a folder that does not exist: the temporary file goes.
  std::string temp = dir.Write(".download-2.part", kWave);
  EXPECT_FALSE(CommitDownloadedFile(temp, dir / "no/such/folder/cake.wav"));
  EXPECT_FALSE(FileExists(temp));
}

}  // namespace
}  // namespace sonorith
