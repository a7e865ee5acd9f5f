// The lesson items the tutorial follows and the words of the lesson lists: every item
// a lesson click names has a page with its tip, its list and its command sound, and a
// word is never taken for an item.
#include "web/lesson_items.h"

#include <gtest/gtest.h>

#include <set>

#include "content/content_tables.h"
#include "content/sound_inventory.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "web/lesson_words.h"
#include "web/locate_sound.h"
#include "web/site_links.h"

namespace sonorith {
namespace {

// The demo exercise's lists, found from the build's source folder, which the third test checks
// every item against.
const std::string kExercise = std::string(SONORITH_SOURCE_DIR) + "/data/American_English";

TEST(LessonItems, KeysOfLessonClicks) {
  // What the lesson pages put into the tutorial's address.
  const std::pair<const char*, const char*> cases[] = {
      {"B", "The letter B"},
      {"long_a_sound", "The long a sound"},
      {"schwa_sound", "The schwa sound"},
      {"ch_sound", "The consonant ch sound"},
      {"consonant_ch_sound", "The consonant ch sound"},
      {"SilentRule", "Silent letters"},
      {"Silent ...GH...", "Silent letters: GH"},
      {"DoubleConsonant", "Double consonants"},
      {"Double ...BB...", "Double consonants: BB"},
      {"TwoVowels", "Two vowels together"},
      {"...AI...", "Two vowels together: AI"},
      {"Ending-ED", "The ending -ed"},
      {"Ending-S", "The ending -s"},
      {"Ending with -S", "The ending -s"},
      {"T-sound", "The ending -ed said as /t/"},
      {"Special Sounds", "Special sounds"},
      {"...QU...", "Special sounds: QU"},
  };
  // Several spellings name one item ("ch_sound" and "consonant_ch_sound", "Ending-S" and "Ending
  // with -S"), while near misses such as "long_a" or "Silent" alone are no keys.
  for (const auto& [key, title] : cases) {
    const LessonItem* item = FindLessonItem(key);
    ASSERT_NE(item, nullptr) << key;
    EXPECT_EQ(item->title, title) << key;
  }
  // Words, help and junk are no items, even words that are names of sounds.
  for (const char* word : {"or", "ow", "a", "b", "cake", "long_a", "help/m_ed_word", "", "Silent", "...."})
    EXPECT_EQ(FindLessonItem(word), nullptr) << word;
}

// Builds the set of (table, first, second) triples of every item that has a row, and each
// addressed row must be among them; the family sizes are fixed at 26 letters, 21 vowels and 24
// consonants.
TEST(LessonItems, EveryAddressedRowHasAnItem) {
  std::set<std::pair<int, std::pair<int, int>>> rows;
  for (const LessonItem& item : AllLessonItems())
    if (item.row) rows.insert({static_cast<int>(item.row->table), {item.row->first, item.row->second}});
  for (const RowAddress& row : AddressedRows())
    EXPECT_TRUE(rows.count({static_cast<int>(row.table), {row.first, row.second}})) << DescribeRow(row);
  EXPECT_EQ(LessonItemsOf(LessonFamily::kLetter).size(), 26u);
  EXPECT_EQ(LessonItemsOf(LessonFamily::kVowel).size(), 21u);
  EXPECT_EQ(LessonItemsOf(LessonFamily::kConsonant).size(), 24u);
}

TEST(LessonItems, ListsOfTheDemoExerciseAreReachedByTheirCommandSound) {
  const LessonNames names = testing::SiteLessonNames();
  for (const LessonItem& item : AllLessonItems()) {
    // Only letters, headings and special sounds may lack a list sound; every other item needs its
    // list in the exercise.
    if (item.list_sound.empty()) {
      EXPECT_TRUE(item.family == LessonFamily::kLetter || item.heading ||
                  item.rule_list == RuleList::kSpecialSounds)
          << item.key;
      continue;
    }
    // The index file must exist regardless of case and lead back to this very item, and the list
    // sound must locate the vowel or consonant panel with the item's own index, or the rules page
    // for any other family.
    EXPECT_FALSE(ResolvePathNoCase(kExercise, item.index_file).empty()) << item.index_file;
    EXPECT_EQ(FindLessonItemOfIndexFile(item.index_file), &item) << item.index_file;
    const SoundLocation at = LocateSound(item.list_sound, names);
    switch (item.family) {
      case LessonFamily::kVowel:
        EXPECT_EQ(at.page, LessonPage::kVowels) << item.key;
        EXPECT_EQ(at.index, item.index) << item.key;
        break;
      case LessonFamily::kConsonant:
        EXPECT_EQ(at.page, LessonPage::kConsonants) << item.key;
        EXPECT_EQ(at.index, item.index) << item.key;
        break;
      default:
        EXPECT_EQ(at.page, LessonPage::kRules) << item.key;
    }
  }
}

TEST(LessonWords, ReadsTheListsOfAnExercise) {
  testing::TempDir exercise;
  // Markers in the sound file name are dropped to give the word ("c[a]k{e}.wav" is "cake",
  // "r(ea)d+past.wav" is "read+past"), comma-separated words after "=" are the similar ones, and a
  // leading "|" hides the line.
  exercise.Write("Vowels/long_a_sound.idx", "c[a]k{e}.wav=cat,cut\n|t[a]bl{e}.wav\nr(ea)d+past.wav\n");
  exercise.Write("Vowels/Short_A_Sound.idx", "c[a]t.wav=cake,*\nC[A]T.wav\n");
  exercise.Write("Consonants/Consonant_k_sound.idx", "[c]ak{e}.wav\n");
  // A file without a final line feed yields no words at all, the same as a file that does not
  // exist.
  exercise.Write("Vowels/broken.idx", "no line feed at the end");
  LessonWords words(exercise.path());

  const std::vector<LessonWord> long_a = words.WordsOf("Vowels/long_a_sound.idx");
  ASSERT_EQ(long_a.size(), 3u);
  EXPECT_EQ(long_a[0].word, "cake");
  EXPECT_EQ(long_a[0].similar, (std::vector<std::string>{"cat", "cut"}));
  EXPECT_TRUE(long_a[1].hidden);
  EXPECT_EQ(long_a[2].word, "read+past");
  // List names match without regard to case; hidden words are left out, and the second argument
  // leaves only "cake" here.
  EXPECT_EQ(words.ShownWords("vowels/LONG_A_SOUND.idx"), (std::vector<std::string>{"cake", "read+past"}));
  EXPECT_EQ(words.ShownWords("Vowels/long_a_sound.idx", 4), std::vector<std::string>{"cake"});
  EXPECT_TRUE(words.WordsOf("Vowels/broken.idx").empty());
  EXPECT_TRUE(words.WordsOf("Vowels/none.idx").empty());

  // The word matches without regard to case, and the expected order has the vowel list before the
  // consonant list.
  EXPECT_EQ(words.ListsShowing("CAKE"),
            (std::vector<std::string>{"Vowels/long_a_sound.idx", "Consonants/Consonant_k_sound.idx"}));
  EXPECT_TRUE(words.Shows("Vowels/short_a_sound.idx", "cat"));
  EXPECT_FALSE(words.Shows("Vowels/long_a_sound.idx", "table"));        // hidden
  EXPECT_EQ(words.SimilarTo("cat"), std::vector<std::string>{"cake"});  // "*" is no word
  EXPECT_EQ(words.SimilarTo("table"), std::vector<std::string>{});
}

}  // namespace
}  // namespace sonorith
