// Finding the sound file of a word-list entry across the ordered sound directories.
#include "wordlists/sound_lookup.h"

#include <gtest/gtest.h>

#include "support/fake_audio_device.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::FakeAudioDevice;
using testing::TempDir;

TEST(SoundFileNameOfEntry, DerivesTheFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"[a]cake_c[a]ke.wav-", "cake.wav"},  // list item: between "_" and ".", marks removed
      {"x_c[a]ke.wav", "cake.wav"},
      {"c[a]ke.wav", "c[a]ke.wav"},  // no "_": marks stay
      {"cake", "cake.wav"},          // neither: ".wav" appended
      {"cake.wav", "cake.wav"},
      {"ice_cream", "ice_cream.wav"},         // "_" without ".": the text itself
      {"x_{sh}(o)@e$%#|s.wav", "shoes.wav"},  // every mark character removed
      {"a_b_c.wav", "b_c.wav"},               // the first "_" and the first "."
      {"the_end.", "end.wav"},
      {"", ".wav"},
  };
  for (const auto& [entry, name] : cases) EXPECT_EQ(SoundFileNameOfEntry(entry), name) << entry;
}

class SoundLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first_ = dir_ / "first";
    second_ = dir_ / "second";
    dir_.Write("first/cake.wav", "1");
    dir_.Write("second/cake.wav", "2");
    dir_.Write("second/Boat.WAV", "2");
    lookup_.SetSoundsDirectories({first_, second_});
  }
  TempDir dir_;
  std::string first_, second_;
  SoundLookup lookup_;
};

TEST_F(SoundLookupTest, FirstDirectoryInListOrderWins) {
  EXPECT_EQ(lookup_.GetSoundFileName("[a]cake_c[a]ke.wav-"), first_ + "/cake.wav");
  lookup_.SetSoundsDirectories({second_, first_});
  EXPECT_EQ(lookup_.GetSoundFileName("cake"), second_ + "/cake.wav");
  EXPECT_EQ(lookup_.GetSoundFileName("x_boat.wav"), second_ + "/Boat.WAV");  // case ignored
  EXPECT_EQ(lookup_.GetSoundFileName("c[a]ke.wav"), "");                     // marks kept: no such file
  EXPECT_EQ(lookup_.GetSoundFileName("missing"), "");
}

TEST_F(SoundLookupTest, PlayWordPlaysTheFirstFileAndReturnsItsSimilarWords) {
  FakeAudioDevice device;
  lookup_.SetSimilarWords("cake.wav", "bake,lake");
  EXPECT_EQ(lookup_.PlayWord("x_c[a]ke.wav", true), "bake,lake");
  EXPECT_EQ(lookup_.GetPlayedWordPath(), first_ + "/cake.wav");
  EXPECT_EQ(lookup_.PlayWord("boat", false), "");
  EXPECT_EQ(lookup_.GetPlayedWordPath(), second_ + "/Boat.WAV");
  EXPECT_EQ(device.Log(), (std::vector<std::string>{"SndPlaySound async " + first_ + "/cake.wav",
                                                    "SndPlaySound sync " + second_ + "/Boat.WAV"}));

  // Missing everywhere: nothing played, played path cleared.
  device.ClearLog();
  EXPECT_EQ(lookup_.PlayWord("ghost", true), "");
  EXPECT_EQ(lookup_.GetPlayedWordPath(), "");
  EXPECT_TRUE(device.Log().empty());
  // GetSoundFileName clears the played path too.
  lookup_.PlayWord("cake", true);
  lookup_.GetSoundFileName("cake");
  EXPECT_EQ(lookup_.GetPlayedWordPath(), "");
}

TEST_F(SoundLookupTest, ExistenceCheckRules) {
  lookup_.SetWordsList({"cake.wav", "boat.wav", "apple.wav"});
  // Check off: anything counts as present.
  EXPECT_TRUE(lookup_.IsFileExist("nowhere.wav"));
  lookup_.CheckFileExist(true);
  EXPECT_TRUE(lookup_.IsFileExist("cake.wav"));
  EXPECT_TRUE(lookup_.IsFileExist("apple.wav"));
  EXPECT_FALSE(lookup_.IsFileExist("nowhere.wav"));
  // After a directory listing every entry came from an existing file.
  lookup_.ClearDirectoryListingFlag();
  EXPECT_TRUE(lookup_.IsFileExist("nowhere.wav"));
  lookup_.CheckFileExist(false);
  lookup_.CheckFileExist(true);
  EXPECT_TRUE(lookup_.IsFileExist("nowhere.wav"));
}

}  // namespace
}  // namespace sonorith
