// The per-user settings file, the pattern settings and the sound directory list.
#include <gtest/gtest.h>

#include "app/sound_directories.h"
#include "app/user_settings.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(UserSettingsFile, ReadsOnlyTheKeysPresent) {
  TempDir dir;
  std::string path = dir.Write("dorvo.data", "[COLOR SCHEMA]\r\nKeyWords = 255\r\n");
  UserSettings st;
  ASSERT_EQ(ReadUserSettings(path, st), ReadStatus::kRead);
  // Only the colour present in the file is set. Every other colour, display_tips and skin still
  // test false, so reading fills just the keys found.
  EXPECT_EQ(st.colours[kKeyWords], 255);
  for (int k = 0; k < kColourCount; ++k) {
    if (k == kKeyWords) continue;
    EXPECT_FALSE(st.colours[static_cast<size_t>(k)]) << ColourKeyName(ColourKey(k));
  }
  EXPECT_FALSE(st.display_tips);
  EXPECT_FALSE(st.skin);
  // A missing file reports kMissing, distinct from a read that found the file.
  EXPECT_EQ(ReadUserSettings(dir / "missing.data", st), ReadStatus::kMissing);
}

TEST(UserSettingsFile, RoundTripsEveryKeyInItsSection) {
  TempDir dir;
  UserSettings st;
  st.sound_1_dir = "/media/cd/BasicWords";
  st.sound_1_enabled = true;
  st.sound_2_dir = "/mnt/x";
  st.sound_2_enabled = false;
  st.selected_sounds = true;
  st.skin = "dark.skn";
  st.legend_x = 10;
  st.legend_y = 20;
  // Colour k gets 1000 + k, so a value read back shows its index: SelectedLetters at 1000 is index
  // 0 and KeyWords at 1004 is index 4.
  for (int k = 0; k < kColourCount; ++k) st.colours[static_cast<size_t>(k)] = 1000 + k;
  st.display_tips = false;
  st.lesson = 5;
  st.last_used = "2026-12-12";
  st.display_hidden_words = true;
  st.font_size = 12;
  st.num_sound_repeated = 2;
  st.num_word_repeated = 3;
  st.interval = 0;
  st.apa = true;
  st.show_assistant = false;
  st.tip_number = 7;
  std::string path = dir / "dorvo.data";
  ASSERT_TRUE(WriteUserSettings(path, st));
  std::string text = ReadFile(path);
  EXPECT_NE(text.find("[COLOR SCHEMA]\r\nSelectedLetters = 1000\r\n"), std::string::npos);
  EXPECT_NE(text.find("KeyWords = 1004\r\n"), std::string::npos);
  // Sections are written in a fixed order: DIRECTORY before APPEARANCE, and OTHER SETTINGS before
  // TIPS.
  EXPECT_LT(text.find("[DIRECTORY]"), text.find("[APPEARANCE]"));
  EXPECT_LT(text.find("[OTHER SETTINGS]"), text.find("[TIPS]"));

  UserSettings back;
  ASSERT_EQ(ReadUserSettings(path, back), ReadStatus::kRead);
  EXPECT_EQ(back.sound_1_dir, st.sound_1_dir);
  EXPECT_EQ(back.sound_2_enabled, st.sound_2_enabled);
  EXPECT_EQ(back.selected_sounds, st.selected_sounds);
  EXPECT_EQ(back.skin, st.skin);
  EXPECT_EQ(back.legend_x, 10);
  EXPECT_EQ(back.legend_y, 20);
  EXPECT_EQ(back.colours, st.colours);
  EXPECT_EQ(back.display_tips, st.display_tips);
  EXPECT_EQ(back.lesson, 5);
  EXPECT_EQ(back.last_used, st.last_used);
  EXPECT_EQ(back.display_hidden_words, st.display_hidden_words);
  EXPECT_EQ(back.font_size, 12);
  EXPECT_EQ(back.num_sound_repeated, 2);
  EXPECT_EQ(back.num_word_repeated, 3);
  EXPECT_EQ(back.interval, 0);
  EXPECT_EQ(back.apa, true);
  EXPECT_EQ(back.show_assistant, false);
  EXPECT_EQ(back.tip_number, 7);
}

TEST(PatternSettingsFile, KeepsPairsInOrder) {
  TempDir dir;
  PatternSettings in{{"*[a]*.wav", "true"}, {"*(ai)*.wav", "false"}, {"*[a]*.wav", "again"}};
  ASSERT_TRUE(WritePatternSettings(dir / "Beginner.lstdorvo.data", in));
  PatternSettings out;
  ASSERT_EQ(ReadPatternSettings(dir / "Beginner.lstdorvo.data", out), ReadStatus::kRead);
  // The repeated key "*[a]*.wav" comes back as two separate pairs in written order, so the
  // settings behave as a sequence, not a map.
  EXPECT_EQ(out, in);
}

TEST(SoundDirectories, OrderSkipsAndKnownSounds) {
  TempDir dir;
  dir.Write("cd1/cake.wav", "");
  dir.Write("cd2/boat.wav", "");
  dir.Write("install/Sounds/Samples/cake.wav", "");
  dir.Write("install/Sounds/Samples/Apple.wav", "");
  dir.Write("install/Sounds/long_a_sound.wav", "");
  dir.Write("install/Ann/Sounds/tea.wav", "");
  dir.Write("install/Sounds/Samples/notes.txt", "");

  auto requests =
      SoundDirectoryRequests(dir / "cd1", true, dir / "cd2", false, true, dir / "install/Ann/Sounds");
  // The unticked second disc is kept as its path plus "-false", and the user's Sounds folder comes
  // last.
  EXPECT_EQ(requests, (std::vector<std::string>{dir / "cd1", dir / "cd2-false", dir / "install/Ann/Sounds"}));
  requests.push_back(dir / "vanished");

  auto list = BuildSoundDirectories(requests, dir / "install", true, {});
  // The "-false" entry and the vanished folder are dropped, and the installation's Sounds/Samples
  // and Sounds follow the requests. Known sounds hold only .wav names, sorted byte-wise so "Apple"
  // precedes "cake", with cake.wav listed once per folder holding it.
  EXPECT_EQ(list.directories,
            (std::vector<std::string>{dir / "cd1", dir / "install/Ann/Sounds", dir / "install/Sounds/Samples",
                                      dir / "install/Sounds"}));
  EXPECT_EQ(list.known_sounds,
            (std::vector<std::string>{"Apple.wav", "cake.wav", "cake.wav", "long_a_sound.wav", "tea.wav"}));
}

TEST(SoundDirectories, DiscsAreFoundOnlyForAnEmptyListAtFirstDetection) {
  TempDir dir;
  dir.Write("media/usb/BasicWords/DetectX1.wav", "");
  dir.Write("media/usb/BasicWords/cake.wav", "");
  dir.Write("media/dvd/advancedwords/detectx2.wav", "");
  dir.Write("media/other/BasicWords/cake.wav", "");  // no marker file
  std::vector<std::string> mounts{dir / "media/other", dir / "media/usb", dir / "media/dvd"};

  // With no requests and first detection set, mounts are searched. A folder counts only when it
  // holds its marker file, matched ignoring case as detectx2.wav shows, so media/other is skipped;
  // the basic disc heads the list.
  auto list = BuildSoundDirectories({}, dir / "install", true, mounts);
  EXPECT_EQ(list.found.basic, dir / "media/usb/BasicWords");
  EXPECT_EQ(list.found.advanced, dir / "media/dvd/advancedwords");
  EXPECT_EQ(list.directories.front(), dir / "media/usb/BasicWords");
  EXPECT_EQ(list.directories.size(), 4u);

  // Without first detection, or when a request already names a folder, no disc is looked for and
  // found.basic stays empty.
  EXPECT_TRUE(BuildSoundDirectories({}, dir / "install", false, mounts).found.basic.empty());
  EXPECT_TRUE(
      BuildSoundDirectories({dir / "media/other"}, dir / "install", true, mounts).found.basic.empty());
}

}  // namespace
}  // namespace sonorith
