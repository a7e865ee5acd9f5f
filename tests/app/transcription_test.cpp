// The transcription tables as the transcription editor changes them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/transcription_map.h"
#include "content/phonetic_symbols.h"
#include "content/sound_inventory.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(Transcription, StoresWhatTheFileGivesBackAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::string word, text;
    bool stored;
    TranscriptionMap after;
  } cases[] = {
      {"new word", "tea", "tiː", true, {{"cake", "keɪk"}, {"tea", "tiː"}}},
      {"replaced", "cake", "ˈkeɪk", true, {{"cake", "ˈkeɪk"}}},
      {"blanks at the ends go", "cake", "  keɪk \t", true, {{"cake", "keɪk"}}},
      {"empty removes", "cake", " ", true, {}},
      {"tilde in the transcription is fine", "cake", "k~k", true, {{"cake", "k~k"}}},
      {"empty word", "", "x", false, {{"cake", "keɪk"}}},
      {"tilde in the word", "ca~ke", "x", false, {{"cake", "keɪk"}}},
      {"line break in the word", "ca\nke", "x", false, {{"cake", "keɪk"}}},
      {"line break in the transcription", "cake", "keɪk\ncat~kæt", false, {{"cake", "keɪk"}}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    // Every case starts from a map holding only "cake"; the return value says whether the change
    // was accepted.
    TranscriptionMap map{{"cake", "keɪk"}};
    // Blanks are trimmed at both ends, and a transcription that is empty after trimming removes
    // the word. A tilde is allowed only in the transcription, since loading splits at the first
    // '~'. A tilde in the word, an empty word, or a line break in either is refused, and the map
    // stays unchanged.
    EXPECT_EQ(StoreTranscription(map, c.word, c.text), c.stored) << c.what;
    EXPECT_EQ(map, c.after) << c.what;
    // What is stored reads back the same.
    ASSERT_TRUE(SaveTranscriptionMap(dir / "IPA.data", map)) << c.what;
    TranscriptionMap back;
    ASSERT_EQ(LoadTranscriptionMap(dir / "IPA.data", back), ReadStatus::kRead) << c.what;
    EXPECT_EQ(back, map) << c.what;
  }
}

TEST(Transcription, AFileThatCannotBeReadIsToldFromAMissingOne) {
  TempDir dir;
  // A folder where the file should be counts as unreadable, which differs from missing; both
  // results clear the map.
  std::filesystem::create_directory(dir / "folder.data");
  TranscriptionMap map{{"x", "y"}};
  EXPECT_EQ(LoadTranscriptionMap(dir / "folder.data", map), ReadStatus::kUnreadable);
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(LoadTranscriptionMap(dir / "missing.data", map), ReadStatus::kMissing);
}

TEST(Transcription, EditorKeysAreTheSoundInventoryInEachNotation) {
  for (Notation n : {Notation::kIpa, Notation::kApa}) {
    auto keys = TranscriptionKeys(n);
    // There is one key per vowel and consonant, vowels first, so consonant "ch" sits at
    // kVowelCount plus its consonant index.
    ASSERT_EQ(keys.size(), size_t(kVowelCount + kConsonantCount));
    EXPECT_EQ(keys[0].sound, "long_a_sound");
    EXPECT_TRUE(keys[0].vowel);
    EXPECT_EQ(keys[0].symbol, VowelSymbolText(0, n));
    const auto& ch = keys[size_t(kVowelCount + ConsonantIndex("ch"))];
    EXPECT_FALSE(ch.vowel);
    EXPECT_EQ(ch.sound, "ch_sound");
    EXPECT_EQ(ch.symbol, ConsonantSymbolText(ConsonantIndex("ch"), n));
    for (const auto& key : keys) EXPECT_FALSE(key.symbol.empty()) << key.sound;
  }
  // In IPA the first vowel, "long_a_sound", shows as "eɪ".
  EXPECT_EQ(TranscriptionKeys(Notation::kIpa)[0].symbol, "eɪ");
}

}  // namespace
}  // namespace sonorith
