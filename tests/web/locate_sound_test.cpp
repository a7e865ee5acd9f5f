// Which page and panel a command's sound name denotes.
#include <gtest/gtest.h>

#include "web/locate_sound.h"

namespace sonorith {
namespace {

LessonNames Names() {
  LessonNames names;
  names.vowel_panels = {"m_pl_long_a_sound", "m_pl_short_a_sound", "m_pl_ar_sound", "m_pl_schwa_sound"};
  names.consonant_panels = {"m_pl_b_sound", "m_pl_d_sound", "m_pl_r_sound", "m_pl_th_sound", "m_pl_t_sound"};
  names.double_items = {"Double Consonants", "Double ...BB...", "Double ...CC..."};
  names.two_vowel_items = {"Two Vowels", "...AI...", "...EA..."};
  names.ending_items = {"Ending with -ED", "T-sound", "D-sound", "ID-sound"};
  return names;
}

TEST(LocateSoundTest, Table) {
  struct Case {
    const char* name;
    LessonPage page;
    int index;
  } cases[] = {
      {"long_a_sound", LessonPage::kVowels, 0},
      {"short_a_sound", LessonPage::kVowels, 1},
      {"similar_vwords", LessonPage::kVowels, 0},
      {"SIMILAR_VWORDS", LessonPage::kVowels, 0},
      // Consonant names lose "consonant" and what follows it up to nine characters.
      {"consonant_b_sound", LessonPage::kConsonants, 0},
      {"Consonant_th_sound", LessonPage::kConsonants, 3},
      {"consonant_r_sound", LessonPage::kConsonants, 2},
      {"similar_cwords", LessonPage::kConsonants, 0},
      // A plain "r_sound" is found among the vowels first ("m_pl_ar_sound").
      {"r_sound", LessonPage::kVowels, 2},
      {"Silent ...B...", LessonPage::kRules, 0},
      {"Double ...CC...", LessonPage::kRules, 2},
      {"...EA...", LessonPage::kRules, 2},
      {"ID-sound", LessonPage::kRules, 3},
      {"nothing_like_it", LessonPage::kNone, -1},
      {"consonant", LessonPage::kConsonants, 0},  // the probe loses everything and "" is in every name
  };
  LessonNames names = Names();
  for (const auto& c : cases) {
    SoundLocation at = LocateSound(c.name, names);
    EXPECT_EQ(at.page, c.page) << c.name;
    EXPECT_EQ(at.index, c.index) << c.name;
  }
}

}  // namespace
}  // namespace sonorith
