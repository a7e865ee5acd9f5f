// The fixed sounds of the lesson pages: which file each names, found ignoring case,
// and how it is played.
#include "audio/lesson_sounds.h"

#include <gtest/gtest.h>

#include "support/fake_audio_device.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::FakeAudioDevice;
using testing::TempDir;

TEST(LessonSounds, PanelNamesGiveSoundNames) {
  // The "m_pl_" prefix is removed when present, so the prefix alone leaves an empty name.
  EXPECT_EQ(SoundNameOfPanel("m_pl_long_a_sound"), "long_a_sound");
  EXPECT_EQ(SoundNameOfPanel("m_pl_b_sound"), "b_sound");
  EXPECT_EQ(SoundNameOfPanel("long_a_sound"), "long_a_sound");
  EXPECT_EQ(SoundNameOfPanel("m_pl_"), "");
}

TEST(LessonSounds, PathsAreFoundIgnoringCase) {
  TempDir install;
  std::string alpha = install.Write("sounds/ALPHA_b_sound.wav", "x");
  std::string vowel = install.Write("sounds/Long_A_Sound.WAV", "x");
  std::string consonant = install.Write("sounds/consonant_B_sound.wav", "x");
  // Files are found in "sounds" whatever the case of the folder, prefix, letter or extension.
  EXPECT_EQ(AlphabetSoundPath(install.path(), "B"), alpha);
  EXPECT_EQ(VowelSoundPath(install.path(), "m_pl_long_a_sound"), vowel);
  EXPECT_EQ(VowelSoundPath(install.path(), "long_a_sound"), vowel);
  EXPECT_EQ(ConsonantSoundPath(install.path(), "m_pl_b_sound"), consonant);
  // Missing: the path as built, so the call is still made.
  EXPECT_EQ(AlphabetSoundPath(install.path(), "Q"), install.path() + "/Sounds/Alpha_Q_Sound.wav");
  EXPECT_EQ(VowelSoundPath(install.path(), "m_pl_schwa_sound"), install.path() + "/Sounds/schwa_sound.wav");
  EXPECT_EQ(ConsonantSoundPath(install.path(), "z_sound"), install.path() + "/Sounds/Consonant_z_sound.wav");
}

TEST(LessonSounds, PlayAsynchronouslyOnTheSystemChannel) {
  TempDir install;
  std::string vowel = install.Write("Sounds/long_a_sound.wav", "x");
  FakeAudioDevice device;
  PlayVowelSound(install.path(), "m_pl_long_a_sound");
  PlayConsonantSound(install.path(), "b_sound");  // missing: played anyway, silently
  PlayAlphabetSound(install.path(), "A");
  // The fake device logs each play request in call order, including the one for the file that does
  // not exist.
  EXPECT_EQ(device.Log(), (std::vector<std::string>{
                              "PlaySound " + vowel,
                              "PlaySound " + install.path() + "/Sounds/Consonant_b_sound.wav",
                              "PlaySound " + install.path() + "/Sounds/Alpha_A_Sound.wav",
                          }));
}

TEST(LessonSounds, NamesLeavingTheSoundsFolderPlayNothing) {
  TempDir install;
  install.Write("secret.wav", "x");
  FakeAudioDevice device;
  PlayVowelSound(install.path(), "../secret");
  PlayConsonantSound(install.path(), "a/../../secret");
  PlayAlphabetSound(install.path(), "");
  PlayAlphabetSound(install.path(), "..\\x");
  // Names that are empty, use "..", or contain either kind of slash produce no request at all.
  EXPECT_TRUE(device.Log().empty());
}

}  // namespace
}  // namespace sonorith
