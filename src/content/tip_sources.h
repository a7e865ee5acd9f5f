#pragma once
// The built-in tip data, one file per table (tips_alphabet.cpp, tips_vowels.cpp, ...),
// read once by ContentTables. Each entry names its row by the key a learner sees:
//
//   table                  key
//   alphabet               the capital letter, "A"
//   vowels, consonants     the member, "long_a", "ch"
//   the five rule lists    the list item's text, "Silent ...GH...", "T-sound"
//
// tip is in the tip markup (tip_markup.h); links holds the names its links play,
// in link order, separated by single spaces.
#include <vector>

namespace sonorith {

struct TipSource {
  const char* key;
  const char* tip;
  const char* links;
};

const std::vector<TipSource>& AlphabetTipSources();
const std::vector<TipSource>& VowelTipSources();
const std::vector<TipSource>& ConsonantTipSources();
const std::vector<TipSource>& SilentLetterTipSources();
const std::vector<TipSource>& DoubleConsonantTipSources();
const std::vector<TipSource>& TwoVowelTipSources();
const std::vector<TipSource>& EndingTipSources();
const std::vector<TipSource>& SpecialSoundTipSources();

}  // namespace sonorith
