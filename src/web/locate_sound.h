#pragma once
// Which lesson page and panel a sound name of a "list_words" command denotes.
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

enum class LessonPage { kNone, kVowels, kConsonants, kRules };

struct SoundLocation {
  LessonPage page = LessonPage::kNone;
  int index = -1;  // panel index on the Vowels and Consonants pages, item index on the Rules page
};

// The names the search looks through, in page order.
struct LessonNames {
  std::vector<std::string> vowel_panels;      // component names, "m_pl_long_a_sound" ...
  std::vector<std::string> consonant_panels;  // "m_pl_b_sound" ...
  std::vector<std::string> double_items;      // item texts of the double-letter box
  std::vector<std::string> two_vowel_items;
  std::vector<std::string> ending_items;
};

// Vowel panels whose name contains the name, then consonant panels (a name
// holding "consonant" or "Consonant" loses its first nine characters first), then
// the rules: "Silent" names, then the first double-letter, two-vowel and ending
// item containing the name. "similar_vwords" and "similar_cwords" (any case) are
// the Vowels and Consonants pages at index 0.
SoundLocation LocateSound(std::string_view name, const LessonNames& names);

}  // namespace sonorith
