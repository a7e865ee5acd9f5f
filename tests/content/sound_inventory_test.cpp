// Sound names, file names, panel names and phonetic symbols of the inventory.
#include "content/sound_inventory.h"

#include <gtest/gtest.h>

#include <cctype>

#include "content/phonetic_symbols.h"

namespace sonorith {
namespace {

// Alphabet file names capitalise every part ("Alpha_A_Sound.wav"), vowel files stay lower case,
// and consonant files capitalise only "Consonant". Panel names put "m_pl_" before the sound name,
// and consonant panel sound names drop the "consonant_" part.
TEST(SoundInventoryTest, NamesFollowTheFamilyPatterns) {
  EXPECT_EQ(AlphabetSoundName(0), "alpha_a_sound");
  EXPECT_EQ(AlphabetSoundFile(0), "Alpha_A_Sound.wav");
  EXPECT_EQ(AlphabetSoundName(25), "alpha_z_sound");
  EXPECT_EQ(VowelSoundName(0), "long_a_sound");
  EXPECT_EQ(VowelSoundFile(15), "long_oo_sound.wav");
  EXPECT_EQ(VowelPanelName(20), "m_pl_schwa_sound");
  EXPECT_EQ(ConsonantSoundName(18), "consonant_ch_sound");
  EXPECT_EQ(ConsonantSoundFile(18), "Consonant_ch_sound.wav");
  EXPECT_EQ(ConsonantPanelName(18), "m_pl_ch_sound");
  EXPECT_EQ(ConsonantPanelSoundName(0), "b_sound");
  EXPECT_EQ(std::string(kConsonantMembers[23]), "zh");
  // -1 is below every family's range and 26 is one past the last letter, so each name function
  // must give an empty string rather than index out of its table.
  for (int bad : {-1, 26}) {
    EXPECT_EQ(AlphabetSoundName(bad), "");
    EXPECT_EQ(VowelSoundName(bad), "");
    EXPECT_EQ(ConsonantSoundFile(bad), "");
  }
}

// The index lookups go back from every form a name takes. A vowel is found from its bare member,
// its sound name or its panel name. A consonant is also found from its panel sound name, such as
// "b_sound".
TEST(SoundInventoryTest, IndexesComeBackFromEveryFormOfTheName) {
  for (int v = 0; v < kVowelCount; ++v) {
    EXPECT_EQ(VowelIndex(kVowelMembers[v]), v);
    EXPECT_EQ(VowelIndex(VowelSoundName(v)), v);
    EXPECT_EQ(VowelIndex(VowelPanelName(v)), v);
  }
  for (int c = 0; c < kConsonantCount; ++c) {
    EXPECT_EQ(ConsonantIndex(kConsonantMembers[c]), c);
    EXPECT_EQ(ConsonantIndex(ConsonantSoundName(c)), c);
    EXPECT_EQ(ConsonantIndex(ConsonantPanelName(c)), c);
    EXPECT_EQ(ConsonantIndex(ConsonantPanelSoundName(c)), c);
  }
  // A name from the other family must not match: "b_sound" is a consonant panel sound name and
  // "long_a_sound" is a vowel name, so each gives -1, as does the empty string.
  EXPECT_EQ(VowelIndex("b_sound"), -1);
  EXPECT_EQ(ConsonantIndex("long_a_sound"), -1);
  EXPECT_EQ(ConsonantIndex(""), -1);
}

// Alphabet names are accepted in either case ("Alpha_Q_Sound"). Plain words, bare panel sound
// names ("zh_sound"), consonant names with a member that does not exist ("x"), an alphabet name
// with no letter, and the empty name are all rejected.
TEST(SoundInventoryTest, InventorySoundNamesAreRecognised) {
  for (const char* name :
       {"alpha_a_sound", "Alpha_Q_Sound", "schwa_sound", "consonant_zh_sound", "oor_sound"})
    EXPECT_TRUE(IsInventorySoundName(name)) << name;
  for (const char* name : {"cake", "zh_sound", "consonant_x_sound", "alpha_sound", ""})
    EXPECT_FALSE(IsInventorySoundName(name)) << name;
}

// What Space plays for the sound a list holds: the consonant lists carry the
// inventory's sound names, which already name their files.
TEST(SoundInventoryTest, ListSoundFileAddsTheConsonantPrefixOnce) {
  // consonant_list says whether the name comes from a consonant list, which decides whether
  // "consonant_" may be added in front of it.
  struct Case {
    std::string name;
    bool consonant_list;
    const char* file;
  } cases[] = {
      {VowelSoundName(0), false, "long_a_sound.wav"},
      {ConsonantSoundName(0), true, "consonant_b_sound.wav"},
      {"Consonant_ch_sound", true, "Consonant_ch_sound.wav"},  // a similar list's name, from its index file
      {ConsonantPanelSoundName(18), true, "consonant_ch_sound.wav"},
      {"long_a_sound", true, "consonant_long_a_sound.wav"},
      {"", true, ""},
  };
  // Outside consonant lists ".wav" is simply appended. In a consonant list a name that already
  // starts with "consonant_", in either case, only gains ".wav". Any other name gains the prefix
  // too, so "ch_sound" becomes "consonant_ch_sound.wav" and even "long_a_sound" becomes
  // "consonant_long_a_sound.wav". An empty name gives an empty file name.
  for (const auto& c : cases) EXPECT_EQ(ListSoundFile(c.name, c.consonant_list), c.file) << c.name;
}

// The expected strings are the raw glyph codes of the symbol font and are compared byte for byte.
// For consonants the APA form is the member name itself. Index 21 lies past the vowel table and
// gives "".
TEST(PhoneticSymbolsTest, RawSymbolsAreThoseOfTheSymbolFont) {
  const char* vowel_ipa[] = {"eI", "A",   "B:", "i:", "e", "eE", "aI", "I",  "IE", "EJ", "B",
                             "C:", "ju:", "Q",  "Y:", "u", "J",  "Jr", "aJ", "CI", "E"};
  const char* vowel_apa[] = {"(", ")", ",|", "-",  ".",  "/|", "1",   "4",  "6|", "8", ",",
                             "9", "5", "7",  ";|", "<=", "?@", "?@|", "ow", "oy", "E"};
  for (int v = 0; v < kVowelCount; ++v) {
    EXPECT_EQ(VowelSymbol(v, Notation::kIpa), vowel_ipa[v]) << kVowelMembers[v];
    EXPECT_EQ(VowelSymbol(v, Notation::kApa), vowel_apa[v]) << kVowelMembers[v];
  }
  const char* consonant_ipa[] = {"b", "d", "f", "g", "h", "dV", "k",  "l", "m", "n", "p", "r",
                                 "s", "t", "v", "w", "y", "z",  "tF", "W", "T", "N", "F", "V"};
  for (int c = 0; c < kConsonantCount; ++c) {
    EXPECT_EQ(ConsonantSymbol(c, Notation::kIpa), consonant_ipa[c]) << kConsonantMembers[c];
    EXPECT_EQ(ConsonantSymbol(c, Notation::kApa), kConsonantMembers[c]);
  }
  EXPECT_EQ(VowelSymbol(21, Notation::kIpa), "");
}

// The shown text replaces the font glyphs with Unicode phonetic characters. Several entries are
// more than one code point, a letter followed by a modifier or combining mark.
TEST(PhoneticSymbolsTest, DisplayTextIsUnicodePhonetics) {
  struct Case {
    bool vowel;
    const char* member;
    Notation notation;
    const char* shown;
  } cases[] = {
      {true, "long_a", Notation::kIpa, "e\u026A"},
      {true, "long_a", Notation::kApa, "\u0101"},
      {true, "short_a", Notation::kIpa, "\u00E6"},
      {true, "ar", Notation::kIpa, "\u0251\u02D0"},
      {true, "ar", Notation::kApa, "\u00E4r"},
      {true, "er", Notation::kApa, "\u00E2r"},
      {true, "long_o", Notation::kIpa, "\u0259\u028A"},
      {true, "long_u", Notation::kIpa, "ju\u02D0"},
      {true, "long_oo", Notation::kApa, "o\u035Eo"},
      {true, "oor", Notation::kApa, "o\u035Dor"},
      {true, "schwa", Notation::kApa, "\u0259"},
      {true, "ow", Notation::kApa, "ow"},
      {false, "j", Notation::kIpa, "d\u0292"},
      {false, "ch", Notation::kIpa, "t\u0283"},
      {false, "th", Notation::kIpa, "\u03B8"},
      {false, "dh", Notation::kIpa, "\u00F0"},
      {false, "ng", Notation::kIpa, "\u014B"},
      {false, "y", Notation::kIpa, "j"},
      {false, "y", Notation::kApa, "y"},
      {false, "g", Notation::kIpa, "\u0261"},
      {false, "sh", Notation::kApa, "sh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    // Members are turned into indexes first, so this test relies on VowelIndex and ConsonantIndex
    // finding every member used here.
    std::string shown = c.vowel ? VowelSymbolText(VowelIndex(c.member), c.notation)
                                : ConsonantSymbolText(ConsonantIndex(c.member), c.notation);
    EXPECT_EQ(shown, c.shown);
  }
}

// Each symbol is checked in both notations. Its raw glyph string is printed beside the shown text
// when it fails.
TEST(PhoneticSymbolsTest, NoFontGlyphIsShownRaw) {
  // Every symbol must come out as phonetic letters: no capital, digit or
  // punctuation of the font may reach the screen.
  auto check = [](const std::string& shown, const std::string& raw) {
    // The check runs over bytes. With the default C locale, UTF-8 bytes of phonetic letters are
    // 0x80 or above and count as none of the three classes, so only ASCII capitals, digits and
    // punctuation fail.
    for (char c : shown) {
      // The cast to unsigned char is needed because the <cctype> functions are undefined for
      // negative values other than EOF, which plain char bytes of UTF-8 would be.
      unsigned char u = static_cast<unsigned char>(c);
      EXPECT_FALSE(std::isupper(u) || std::isdigit(u) || std::ispunct(u)) << raw << " shows as " << shown;
    }
  };
  for (int v = 0; v < kVowelCount; ++v)
    for (Notation n : {Notation::kIpa, Notation::kApa}) check(VowelSymbolText(v, n), VowelSymbol(v, n));
  for (int c = 0; c < kConsonantCount; ++c)
    for (Notation n : {Notation::kIpa, Notation::kApa})
      check(ConsonantSymbolText(c, n), ConsonantSymbol(c, n));
}

}  // namespace
}  // namespace sonorith
