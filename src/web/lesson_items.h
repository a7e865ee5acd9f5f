#pragma once
// The lesson items the tutorial follows: the 26 letters, 21 vowels, 24 consonants and
// every item of the Rules page's lists, by the key a lesson click puts into the
// tutorial's address ("Profession/demo4.php?word=" + key): a capital letter ("B"), a
// vowel or consonant sound as its panel names it ("long_a_sound", "ch_sound"), a rule
// item as its list shows it ("Silent ...B...", "T-sound") or a rule heading
// ("SilentRule", "DoubleConsonant", "TwoVowels", "Ending-ED", "Ending-S").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_tables.h"
#include "content/rule_keys.h"

namespace sonorith {

enum class LessonFamily { kLetter, kVowel, kConsonant, kRule };

struct LessonItem {
  LessonFamily family = LessonFamily::kLetter;
  std::string key;                // the canonical key ("A", "long_a_sound", "b_sound", "Silent ...B...")
  std::string title;              // "The letter A", "The long a sound", ...
  std::string name;               // short caption for lists ("A", "long a", "b", "Silent B")
  std::string ipa;                // the sound's IPA symbol (UTF-8), vowels and consonants only
  std::optional<RowAddress> row;  // the tip
  int index = 0;                  // letter, vowel or consonant position; item index of a rule list
  RuleList rule_list = RuleList::kSilentLetters;  // rules only
  // The sound a "list_words" command names to show this item's list: the vowel's sound
  // name, the consonant's "consonant_" name, the rule item's text. Empty when no list
  // shows the item (letters, headings, special sounds).
  std::string list_sound;
  // The index file of the item's list, relative to the exercise folder; empty when none.
  std::string index_file;
  bool heading = false;  // a rule list's heading: its rule in general
};

// Every item, in page order: letters, vowels, consonants, then the rule lists in the
// Rules page's order (silent letters, double consonants, two vowels, endings, special
// sounds), each heading first.
const std::vector<LessonItem>& AllLessonItems();

// The item a key names; none for any other text (a word, a control's help).
const LessonItem* FindLessonItem(std::string_view key);

// The item whose list reads the index file (relative path, compared ignoring case).
const LessonItem* FindLessonItemOfIndexFile(std::string_view relative_path);

// The items of one family, or of one rule list (headings included), in order.
std::vector<const LessonItem*> LessonItemsOf(LessonFamily family);
std::vector<const LessonItem*> RuleListItems(RuleList list);

// The Profession page that lists the family's items ("Profession/vowels_page.php").
const char* LessonIndexPage(LessonFamily family);

}  // namespace sonorith
