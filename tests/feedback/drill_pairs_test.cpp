// The pairs of a listening drill: the lessons' minimal pairs of one kind whose words
// both have a recording.
#include "feedback/drill_pairs.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

TEST(DrillPairs, OnlyPairsOfTheKindWithRecordingsOfBothWords) {
  TempDir install;
  install.Write("American_English/Vowels/short_i_sound.idx", "sh[i]p.wav=sheep,shop\nb[i]t.wav=beat\n");
  install.Write("American_English/Consonants/Consonant_th_sound.idx", "[th]in.wav=tin\n");
  for (const char* word : {"ship", "sheep", "bit", "thin", "tin"})
    install.Write(std::string("Sounds/Samples/") + word + ".wav", "RIFF");
  install.Write("Ann/Sounds/beat.wav", "RIFF");  // a recording in the learning folder counts too
  const SoundSearch where{"", "", install.path(), install / "Ann/Sounds"};

  const DrillPairs vowels = PlayableDrillPairs(install / "American_English", true, where);
  ASSERT_EQ(vowels.pairs.size(), 2u);
  EXPECT_EQ(vowels.pairs[0].second, "sheep");
  EXPECT_EQ(vowels.pairs[1].first, "bit");
  EXPECT_EQ(vowels.without_sound, 1u);  // ship/shop: no shop.wav
  EXPECT_EQ(vowels.sound_files.at("beat"), install / "Ann/Sounds/beat.wav");
  EXPECT_EQ(vowels.sound_files.count("shop"), 0u);

  const DrillPairs consonants = PlayableDrillPairs(install / "American_English", false, where);
  ASSERT_EQ(consonants.pairs.size(), 1u);
  EXPECT_EQ(consonants.pairs[0].sound, "th_sound");
  EXPECT_EQ(consonants.sound_files.at("tin"), install / "Sounds/Samples/tin.wav");

  EXPECT_TRUE(PlayableDrillPairs(install / "Nowhere", true, where).pairs.empty());
}

}  // namespace
}  // namespace sonorith
