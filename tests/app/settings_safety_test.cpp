// What the settings files must never do: read a learner's file from the wrong
// place, replace a file they could not read, or save what reads back differently.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/user_info.h"
#include "app/user_registry.h"
#include "app/user_settings.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(PatternSettingsPath, StaysInTheUserFolderAndIgnoresCase) {
  TempDir dir;
  dir.Write("Ann/TRAVEL.LSTDORVO.DATA", "");
  struct Case {
    const char* word_list;
    std::string path;
  } cases[] = {
      {"Beginner.lst", dir / "Ann/Beginner.lstdorvo.data"},
      {"All", dir / "Ann/Alldorvo.data"},
      {"travel.lst", dir / "Ann/TRAVEL.LSTDORVO.DATA"},  // the existing file, whatever its case
      {"", ""},
      {"/home/ann/Beginner.lst", ""},
      {"../Bob/Beginner.lst", ""},
      {"Lists/Beginner.lst", ""},
      {"Lists\\Beginner.lst", ""},
      {"..", ""},
      {".", ""},
      {"a\nb.lst", ""},
  };
  // A bare list name gains "dorvo.data" inside the user folder. An existing file differing only in
  // case is reused, and the path is empty for an empty name, a separator of either kind, "." or
  // "..", or a control character.
  for (const auto& c : cases) EXPECT_EQ(PatternSettingsPath(dir / "Ann", c.word_list), c.path) << c.word_list;
  // SettingsFilePath likewise picks the existing "Ann" for "ann", and keeps the given name when
  // nothing matches.
  EXPECT_EQ(SettingsFilePath(dir.path(), "ann"), dir / "Ann");
  EXPECT_EQ(SettingsFilePath(dir.path(), "missing.data"), dir / "missing.data");
}

TEST(PatternSettings, KeepIndexFilesRelativeToTheUserFolder) {
  const std::string user = "/inst/Ann";
  FormatsByIndexFile formats{{"/inst/Ann/American_English/Vowels/long_a_sound.idx", "*[a]*e.wav"},
                             {"/elsewhere/x.idx", "*[b]*.wav"},
                             {"/inst/Annie/y.idx", ""}};
  // Only paths inside "/inst/Ann/" become relative; "/inst/Annie" merely shares the string prefix
  // and stays absolute. The pairs follow the order of the formats' keys.
  PatternSettings settings = PatternSettingsOfFormats(formats, user);
  EXPECT_EQ(settings, (PatternSettings{{"/elsewhere/x.idx", "*[b]*.wav"},
                                       {"American_English/Vowels/long_a_sound.idx", "*[a]*e.wav"},
                                       {"/inst/Annie/y.idx", ""}}));
  EXPECT_EQ(FormatsOfPatternSettings(settings, user), formats);
  // Moved installation: the same file names the new place.
  EXPECT_EQ(FormatsOfPatternSettings(settings, "/moved/Ann")
                .count("/moved/Ann/American_English/Vowels/long_a_sound.idx"),
            1u);
  // Later pairs win; a pair without an index file is dropped.
  EXPECT_EQ(FormatsOfPatternSettings({{"a.idx", "1"}, {"", "x"}, {"a.idx", "2"}}, user),
            (FormatsByIndexFile{{"/inst/Ann/a.idx", "2"}}));
}

// Values that cannot read back the same are left out while the rest is still written. The injected
// "[TIPS]" line is never read, so tip_number comes back as 4.
TEST(SettingsFiles, LeaveOutValuesTheFormatCannotHold) {
  TempDir dir;
  UserSettings st;
  st.sound_1_dir = "/media/disc\n[TIPS]\nTipNumber = 99";  // would inject lines
  st.sound_2_dir = "/mnt/" + std::string(300, 'x');        // longer than a line
  st.skin = "dark.skn";
  st.tip_number = 4;
  std::string path = dir / "dorvo.data";
  ASSERT_TRUE(WriteUserSettings(path, st));
  UserSettings back;
  ASSERT_EQ(ReadUserSettings(path, back), ReadStatus::kRead);
  EXPECT_FALSE(back.sound_1_dir);
  EXPECT_FALSE(back.sound_2_dir);
  EXPECT_EQ(back.skin, "dark.skn");
  EXPECT_EQ(back.tip_number, 4);

  PatternSettings pairs{{"a.idx", "*[a]*.wav"}, {"b.idx", "x\r[S]\rk = v"}, {"c.idx", "*[c]*.wav"}};
  ASSERT_TRUE(WritePatternSettings(dir / "p.data", pairs));
  PatternSettings read;
  ASSERT_EQ(ReadPatternSettings(dir / "p.data", read), ReadStatus::kRead);
  // Only the pair whose value holds carriage returns is dropped; its neighbours keep their order.
  EXPECT_EQ(read, (PatternSettings{{"a.idx", "*[a]*.wav"}, {"c.idx", "*[c]*.wav"}}));

  UserInfo info;
  info.login = "Ann";
  info.word_list = "list\n.lst";
  ASSERT_TRUE(SaveUserInfo(dir / "info.data", info));
  UserInfo info_back;
  // Presetting word_list shows the value was left out of the file, not written empty: reading
  // keeps "kept".
  info_back.word_list = "kept";
  ASSERT_EQ(LoadUserInfo(dir / "info.data", info_back), ReadStatus::kRead);
  EXPECT_EQ(info_back.login, "Ann");
  EXPECT_EQ(info_back.word_list, "kept");
}

TEST(SettingsFiles, UnreadableFilesAreToldFromMissingOnesAndLeftAlone) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.data");
  std::filesystem::create_symlink("/proc/self/mem", dir / "read_error.data");  // reading fails
  // A folder and a file that fails mid-read both count as unreadable, and each reader leaves its
  // output as it was instead of resetting it.
  for (const std::string name : {"folder.data", "read_error.data"}) {
    UserSettings st;
    st.tip_number = 5;
    EXPECT_EQ(ReadUserSettings(dir / name, st), ReadStatus::kUnreadable) << name;
    EXPECT_EQ(st.tip_number, 5) << name;
    PatternSettings pairs{{"a", "b"}};
    EXPECT_EQ(ReadPatternSettings(dir / name, pairs), ReadStatus::kUnreadable) << name;
    EXPECT_EQ(pairs.size(), 1u) << name;
    UserInfo info;
    info.login = "kept";
    EXPECT_EQ(LoadUserInfo(dir / name, info), ReadStatus::kUnreadable) << name;
    EXPECT_EQ(info.login, "kept") << name;
  }
  PatternSettings none;
  EXPECT_EQ(ReadPatternSettings(dir / "missing.data", none), ReadStatus::kMissing);

  // The login name is not written over a registry file that cannot be read.
  UserRegistry registry(dir.path());
  std::filesystem::create_directories(dir / "Sonorith");
  std::filesystem::create_symlink("/proc/self/mem", registry.SettingsPath());
  // The registry file exists but cannot be read, so writing the login is refused and the link is
  // not replaced by a new file.
  EXPECT_FALSE(registry.WriteLoginName("Ann"));
  EXPECT_TRUE(std::filesystem::is_symlink(registry.SettingsPath()));
}

}  // namespace
}  // namespace sonorith
