/*
 * Finds the lesson page and panel for a sound name, trying the vowel panels, then the consonant
 * panels, then the rules lists, and returning the first match; a name nothing matches gives a
 * default SoundLocation.
 */
#include "web/locate_sound.h"

#include "utils/conversion.h"

namespace sonorith {
namespace {

int FirstContaining(const std::vector<std::string>& texts, std::string_view part) {
  for (size_t i = 0; i < texts.size(); ++i)
    if (Contains(texts[i], part)) return static_cast<int>(i);
  return -1;
}

}  // namespace

SoundLocation LocateSound(std::string_view name, const LessonNames& names) {
  if (!names.vowel_panels.empty() && EqualsNoCase(name, "similar_vwords")) return {LessonPage::kVowels, 0};
  if (int i = FirstContaining(names.vowel_panels, name); i >= 0) return {LessonPage::kVowels, i};

  std::string_view probe = name;
  // A name containing "Consonant" in either case loses its first nine bytes, the length of that
  // word, so "Consonant_ch" is searched as "_ch".
  if (Contains(name, "Consonant") || Contains(name, "consonant"))
    probe.remove_prefix(std::min<size_t>(9, probe.size()));
  if (!names.consonant_panels.empty() && EqualsNoCase(name, "similar_cwords"))
    return {LessonPage::kConsonants, 0};
  if (int i = FirstContaining(names.consonant_panels, probe); i >= 0) return {LessonPage::kConsonants, i};

  // Every silent-letters name goes to panel 0 of the rules page; the other lists give the matching
  // item's position.
  if (Contains(name, "Silent")) return {LessonPage::kRules, 0};
  for (const auto* items : {&names.double_items, &names.two_vowel_items, &names.ending_items})
    if (int i = FirstContaining(*items, name); i >= 0) return {LessonPage::kRules, i};
  return {};
}

}  // namespace sonorith
