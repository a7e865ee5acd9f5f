#pragma once
// The phonetic symbols of the vowels and consonants, kept as written in the
// program's phonetic symbol font (one byte per glyph), and their display text.
//
// The raw strings are what the tables, transcriptions and the transcript editor
// store; whatever is shown on screen goes through SymbolFontToUnicode, which turns
// each font glyph into Unicode (UTF-8). The glyph table is in phonetic_symbols.cpp.
#include <string>

#include "content/sound_inventory.h"

namespace sonorith {

// In vowel order and consonant order (sound_inventory.h).
extern const char* const kVowelIpaSymbols[kVowelCount];
extern const char* const kVowelApaSymbols[kVowelCount];
extern const char* const kConsonantIpaSymbols[kConsonantCount];
extern const char* const kConsonantApaSymbols[kConsonantCount];

enum class Notation { kIpa, kApa };

// Display text (UTF-8) of a symbol-font string read in the given notation. The
// notations share the font and differ only in a few letters ("y" is IPA j).
// Bytes the font does not redefine are shown as they are.
std::string SymbolFontToUnicode(const std::string& raw, Notation notation);

// Raw symbol of a vowel or consonant in a notation; "" out of range.
std::string VowelSymbol(int vowel, Notation notation);
std::string ConsonantSymbol(int consonant, Notation notation);
// The same, as display text.
std::string VowelSymbolText(int vowel, Notation notation);
std::string ConsonantSymbolText(int consonant, Notation notation);

}  // namespace sonorith
