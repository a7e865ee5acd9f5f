#include "content/phonetic_symbols.h"

namespace sonorith {

const char* const kVowelIpaSymbols[kVowelCount] = {"eI", "A",  "B:", "i:", "e",  "eE",  "aI",
                                                   "I",  "IE", "EJ", "B",  "C:", "ju:", "Q",
                                                   "Y:", "u",  "J",  "Jr", "aJ", "CI",  "E"};
const char* const kVowelApaSymbols[kVowelCount] = {"(",  ")",  ",|", "-",   ".",  "/|", "1",
                                                   "4",  "6|", "8",  ",",   "9",  "5",  "7",
                                                   ";|", "<=", "?@", "?@|", "ow", "oy", "E"};
const char* const kConsonantIpaSymbols[kConsonantCount] = {"b", "d", "f",  "g", "h", "dV", "k", "l",
                                                           "m", "n", "p",  "r", "s", "t",  "v", "w",
                                                           "y", "z", "tF", "W", "T", "N",  "F", "V"};
const char* const kConsonantApaSymbols[kConsonantCount] = {"b", "d", "f",  "g",  "h",  "j",  "k",  "l",
                                                           "m", "n", "p",  "r",  "s",  "t",  "v",  "w",
                                                           "y", "z", "ch", "th", "dh", "ng", "sh", "zh"};

namespace {

// The glyphs of the phonetic symbol font that differ from plain letters. IPA
// strings use the capitals and ":"; APA strings use the punctuation and digits,
// the dictionary letters with diacritics of American respelling (the vowel of
// "car" is a-umlaut, as short o, and "|" is the r of r-coloured vowels). The
// pairs "<=" and "?@" are one wide glyph each: the first byte carries the whole
// "oo" and the second adds nothing.
struct Glyph {
  char font;
  const char* ipa;
  const char* apa;
};

constexpr Glyph kGlyphs[] = {
    {'A', "\xC3\xA6", "\xC3\xA6"},        // æ   short a
    {'B', "\xC9\x91", "\xC9\x91"},        // ɑ   short o, ar
    {'C', "\xC9\x94", "\xC9\x94"},        // ɔ   or, oy
    {'E', "\xC9\x99", "\xC9\x99"},        // ə   schwa
    {'F', "\xCA\x83", "\xCA\x83"},        // ʃ   sh
    {'I', "\xC9\xAA", "\xC9\xAA"},        // ɪ   short i
    {'J', "\xCA\x8A", "\xCA\x8A"},        // ʊ   short oo
    {'N', "\xC5\x8B", "\xC5\x8B"},        // ŋ   ng
    {'Q', "\xCA\x8C", "\xCA\x8C"},        // ʌ   short u
    {'T', "\xC3\xB0", "\xC3\xB0"},        // ð   dh
    {'V', "\xCA\x92", "\xCA\x92"},        // ʒ   zh
    {'W', "\xCE\xB8", "\xCE\xB8"},        // θ   th
    {'Y', "\xC9\x9C", "\xC9\x9C"},        // ɜ   ur
    {':', "\xCB\x90", "\xCB\x90"},        // ː   length mark
    {'g', "\xC9\xA1", "g"},               // ɡ   IPA script g
    {'y', "j", "y"},                      // IPA writes the y sound as j
    {'(', "\xC4\x81", "\xC4\x81"},        // ā   long a
    {')', "\xC4\x83", "\xC4\x83"},        // ă   short a
    {',', "\xC3\xA4", "\xC3\xA4"},        // ä   short o, ar
    {'-', "\xC4\x93", "\xC4\x93"},        // ē   long e
    {'.', "\xC4\x95", "\xC4\x95"},        // ĕ   short e
    {'/', "\xC3\xA2", "\xC3\xA2"},        // â   er (care)
    {'1', "\xC4\xAB", "\xC4\xAB"},        // ī   long i
    {'4', "\xC4\xAD", "\xC4\xAD"},        // ĭ   short i
    {'5', "yo\xCD\x9Eo", "yo\xCD\x9Eo"},  // yo͞o long u
    {'6', "\xC3\xAE", "\xC3\xAE"},        // î   ir (near)
    {'7', "\xC5\xAD", "\xC5\xAD"},        // ŭ   short u
    {'8', "\xC5\x8D", "\xC5\x8D"},        // ō   long o
    {'9', "\xC3\xB4", "\xC3\xB4"},        // ô   or
    {';', "\xC3\xBB", "\xC3\xBB"},        // û   ur
    {'<', "o\xCD\x9Eo", "o\xCD\x9Eo"},    // o͞o  long oo (with "=")
    {'=', "", ""},                        //     second half of "<="
    {'?', "o\xCD\x9Do", "o\xCD\x9Do"},    // o͝o  short oo (with "@")
    {'@', "", ""},                        //     second half of "?@"
    {'|', "r", "r"},                      // r   of r-coloured vowels
};

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.font == c) return &g;
  return nullptr;
}

std::string SymbolAt(const char* const* table, int count, int index) {
  return index >= 0 && index < count ? std::string(table[index]) : std::string();
}

}  // namespace

std::string SymbolFontToUnicode(const std::string& raw, Notation notation) {
  std::string out;
  out.reserve(raw.size() * 2);
  for (char c : raw) {
    if (const Glyph* g = FindGlyph(c))
      out += notation == Notation::kIpa ? g->ipa : g->apa;
    else
      out += c;
  }
  return out;
}

std::string VowelSymbol(int vowel, Notation notation) {
  return SymbolAt(notation == Notation::kIpa ? kVowelIpaSymbols : kVowelApaSymbols, kVowelCount, vowel);
}

std::string ConsonantSymbol(int consonant, Notation notation) {
  return SymbolAt(notation == Notation::kIpa ? kConsonantIpaSymbols : kConsonantApaSymbols, kConsonantCount,
                  consonant);
}

std::string VowelSymbolText(int vowel, Notation notation) {
  return SymbolFontToUnicode(VowelSymbol(vowel, notation), notation);
}

std::string ConsonantSymbolText(int consonant, Notation notation) {
  return SymbolFontToUnicode(ConsonantSymbol(consonant, notation), notation);
}

}  // namespace sonorith
