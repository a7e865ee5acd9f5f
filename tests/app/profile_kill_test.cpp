// A writer killed at random moments during saves must never leave a truncated or
// mixed settings file behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "app/profile.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

// Version v of the file: a header item, v % 50 + 1 filler items and a closing item,
// so a partial write shows as a wrong count or a missing end.
void SaveVersion(const std::string& path, int v) {
  Profile profile;
  ProfileSection section("S");
  section.SetInt("version", v);
  for (int i = 0; i <= v % 50; ++i)
    section.AppendItem(ProfileItem("filler" + std::to_string(i), std::string(100, 'a' + i % 26)));
  section.SetInt("end", v);
  profile.AddSection(section);
  if (profile.CreateForWriting(path) == 0) profile.Save();
}

TEST(ProfileKill, KilledWritersNeverLeaveAPartialFile) {
  testing::TempDir dir;
  const std::string path = dir / "dorvo.data";
  SaveVersion(path, 0);
  std::mt19937 random(12345);

  for (int round = 0; round < 150; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int v = 1;; ++v) SaveVersion(path, v);
    }
    ::usleep(std::uniform_int_distribution<int>(0, 4000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Profile profile;
    ASSERT_EQ(profile.OpenForReading(path), 0) << "round " << round;
    ASSERT_EQ(profile.Load(), 0);
    ProfileSection section;
    ASSERT_EQ(profile.GetSection("S", section), 0) << "round " << round;
    ProfileItem version, end;
    ASSERT_EQ(section.GetItem("version", version), 0);
    ASSERT_EQ(section.GetItem("end", end), 0) << "truncated in round " << round;
    EXPECT_EQ(version.GetInt(), end.GetInt()) << "mixed in round " << round;
    int items = 0;
    ProfileItem item;
    for (int r = section.FirstItem(item); r == 0; r = section.NextItem(item)) ++items;
    EXPECT_EQ(items, version.GetInt() % 50 + 3) << "round " << round;
  }
  // Temporary files of killed writers may remain; the settings file itself is whole.
}

}  // namespace
}  // namespace sonorith
