/*
 * Maps each lesson page and rule-list item to the content-table row that holds its tip. Letter
 * lists read the row from the item's letters: LetterIndex gives 0..25 in either case, and PairRow
 * builds [first][second] from them. Vowels, endings and special sounds use their position instead,
 * and IsValidAddress checks it. RuleItems and RuleRow dispatch on a RuleList. AddressedRows runs
 * the alphabet, every vowel and consonant position and every built-in list item through these same
 * functions, so it yields the rows those lookups reach.
 */
#include "content/rule_keys.h"

#include "content/sound_inventory.h"
#include "utils/conversion.h"

namespace sonorith {

namespace {

// Returns 0..25 for 'A'..'Z' or 'a'..'z' and -1 for anything else, which callers treat as no row.
int LetterIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  return -1;
}

// [first][second] from one or two letters (one letter: [first][0]).
std::optional<RowAddress> PairRow(TipTable table, const std::string& letters) {
  // Only one or two letters can address a row, and a missing second letter becomes index 0; for
  // example "sh" gives [18][7].
  if (letters.empty() || letters.size() > 2) return std::nullopt;
  int first = LetterIndex(letters[0]);
  int second = letters.size() == 2 ? LetterIndex(letters[1]) : 0;
  // A non-letter in either place, such as a space or a digit, rejects the whole key.
  if (first < 0 || second < 0) return std::nullopt;
  return RowAddress{table, first, second};
}

// Strips the dot padding of list items, so "...GH..." becomes "GH".
std::string WithoutDots(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '.') out += c;
  return out;
}

// Positional tables return row [item][0] only when IsValidAddress accepts it, so the table itself
// decides how many positions exist.
std::optional<RowAddress> PositionRow(TipTable table, int item) {
  RowAddress row{table, item, 0};
  if (!IsValidAddress(row)) return std::nullopt;
  return row;
}

}  // namespace

// Every text after the heading keeps the fixed "Silent " prefix, which SilentLetterRow skips as
// its first seven characters.
const std::vector<std::string>& SilentLetterItems() {
  static const std::vector<std::string> items = {
      "Silent....",      "Silent ...B...", "Silent ...C...",  "Silent ...D...", "Silent ...E...",
      "Silent ...K...",  "Silent ...G...", "Silent ...GH...", "Silent ...H...", "Silent ...L...",
      "Silent ...P...",  "Silent ...N...", "Silent ...S...",  "Silent ...T...", "Silent ...U...",
      "Silent ...UE...", "Silent ...W..."};
  return items;
}

// Every text after the heading has its first doubled letter at index 10, after the ten characters
// of "Double ...", which is where DoubleConsonantRow reads it.
const std::vector<std::string>& DoubleConsonantItems() {
  static const std::vector<std::string> items = {
      "Double Consonants", "Double ...BB...", "Double ...CC...", "Double ...DD...", "Double ...FF...",
      "Double ...GG...",   "Double ...LL...", "Double ...MM...", "Double ...NN...", "Double ...PP...",
      "Double ...SS...",   "Double ...RR...", "Double ...TT...", "Double ...VV...", "Double ...ZZ..."};
  return items;
}

// Only the letters left after the dots are removed count; the heading has no dots and is handled
// as item 0.
const std::vector<std::string>& TwoVowelItems() {
  static const std::vector<std::string> items = {"Two Vowels", "...AI...", "...AU...", "...EA...", "...EE...",
                                                 "...EI...",   "...EO...", "...EU...", "...IA...", "...IE...",
                                                 "...OA...",   "...OE...", "...OI...", "...OO...", "...OU...",
                                                 "...UA...",   "...UE...", "...UI...", "...UO..."};
  return items;
}

// These items are addressed by position, so their order must match the rows of the endings table;
// for example "T-sound" is item 1 and reads row [1][0].
const std::vector<std::string>& EndingItems() {
  static const std::vector<std::string> items = {"Ending with -ED", "T-sound", "D-sound", "ID-sound",
                                                 "Ending with -S",  "S-sound", "Z-sound"};
  return items;
}

// Position k reads row [k][0], so "...SH..." is item 3 and reads [3][0].
const std::vector<std::string>& SpecialSoundItems() {
  static const std::vector<std::string> items = {
      "Special Sounds", "...DR...",    "...QU...",    "...SH...",  "...TR...",  "...AIR...",
      "...AGE...",      "...CIENT...", "...CIOUS...", "...DGE...", "...EAR...", "...EW...",
      "...FUL...",      "...ING...",   "...ISM...",   "...IST...", "...IVE...", "...TRUE...",
      "...TION...",     "...OW...",    "...OY...",    "...X"};
  return items;
}

// Either case works: 'c' and 'C' both give [2][0].
std::optional<RowAddress> AlphabetRow(char letter) {
  int index = LetterIndex(letter);
  if (index < 0) return std::nullopt;
  return RowAddress{TipTable::kAlphabet, index, 0};
}

std::optional<RowAddress> VowelRow(int vowel) { return PositionRow(TipTable::kVowels, vowel); }

std::optional<RowAddress> ConsonantRow(const std::string& apa_name) {
  return PairRow(TipTable::kConsonants, apa_name);
}

// Out-of-range positions are rejected before kConsonantMembers is indexed; position 18, for
// example, names "ch".
std::optional<RowAddress> ConsonantRowOfIndex(int consonant) {
  if (consonant < 0 || consonant >= kConsonantCount) return std::nullopt;
  return ConsonantRow(kConsonantMembers[consonant]);
}

std::optional<RowAddress> SilentLetterRow(int item, const std::string& text) {
  // A negative item means no selection and gives no row. Item 0 is the heading and reads the
  // introduction at [0][0] without looking at text.
  if (item < 0) return std::nullopt;
  if (item == 0) return RowAddress{TipTable::kSilentLetters, 0, 0};
  // Skips the seven characters of "Silent ": "Silent ...UE..." becomes "...UE..." and then "UE",
  // giving [20][4]. A text of seven characters or fewer leaves an empty key and gives no row.
  return PairRow(TipTable::kSilentLetters, WithoutDots(text.size() > 7 ? text.substr(7) : std::string()));
}

std::optional<RowAddress> DoubleConsonantRow(int item, const std::string& text) {
  if (item < 0) return std::nullopt;
  if (item == 0) return RowAddress{TipTable::kDoubleConsonants, 0, 0};
  // "Double ...SS..." gives 'S' and so [18][0]; a shorter text, or a non-letter at index 10, gives
  // no row.
  int letter = text.size() > 10 ? LetterIndex(text[10]) : -1;
  if (letter < 0) return std::nullopt;
  return RowAddress{TipTable::kDoubleConsonants, letter, 0};
}

std::optional<RowAddress> TwoVowelRow(int item, const std::string& text) {
  if (item < 0) return std::nullopt;
  if (item == 0) return RowAddress{TipTable::kTwoVowels, 0, 0};
  // Removing the dots leaves the vowel pair first: "...OU..." becomes "OU" and gives [14][20].
  // Fewer than two non-dot characters gives no row.
  std::string letters = WithoutDots(text);
  if (letters.size() < 2) return std::nullopt;
  return PairRow(TipTable::kTwoVowels, letters.substr(0, 2));
}

std::optional<RowAddress> SpecialSoundRow(int item) { return PositionRow(TipTable::kSpecialSounds, item); }

std::optional<RowAddress> EndingRow(int item) { return PositionRow(TipTable::kEndings, item); }

// kSpecialSounds breaks out to the shared return, so any value left unmatched also gets the
// special-sounds list.
const std::vector<std::string>& RuleItems(RuleList list) {
  switch (list) {
    case RuleList::kSilentLetters:
      return SilentLetterItems();
    case RuleList::kDoubleConsonants:
      return DoubleConsonantItems();
    case RuleList::kTwoVowels:
      return TwoVowelItems();
    case RuleList::kEndings:
      return EndingItems();
    case RuleList::kSpecialSounds:
      break;
  }
  return SpecialSoundItems();
}

// The same fall-through applies here: an unmatched value is addressed as a special-sounds item.
std::optional<RowAddress> RuleRow(RuleList list, int item, const std::string& text) {
  switch (list) {
    case RuleList::kSilentLetters:
      return SilentLetterRow(item, text);
    case RuleList::kDoubleConsonants:
      return DoubleConsonantRow(item, text);
    case RuleList::kTwoVowels:
      return TwoVowelRow(item, text);
    case RuleList::kEndings:
      return EndingRow(item);
    case RuleList::kSpecialSounds:
      break;
  }
  return SpecialSoundRow(item);
}

// Rows come in this order: alphabet, vowels, consonants, then the five lists. Items that address
// no row are left out, and repeated rows are kept as they come.
std::vector<RowAddress> AddressedRows() {
  std::vector<RowAddress> rows;
  auto add = [&rows](const std::optional<RowAddress>& row) {
    if (row) rows.push_back(*row);
  };
  for (char c = 'A'; c <= 'Z'; ++c) add(AlphabetRow(c));
  for (int i = 0; i < kVowelCount; ++i) add(VowelRow(i));
  for (int i = 0; i < kConsonantCount; ++i) add(ConsonantRowOfIndex(i));
  for (RuleList list : {RuleList::kSilentLetters, RuleList::kDoubleConsonants, RuleList::kTwoVowels,
                        RuleList::kEndings, RuleList::kSpecialSounds}) {
    const auto& items = RuleItems(list);
    // Each item is paired with its own text, as a list selection would pass it, so the result
    // covers every row the Rules page can select.
    for (int i = 0; i < static_cast<int>(items.size()); ++i) add(RuleRow(list, i, items[i]));
  }
  return rows;
}

}  // namespace sonorith
