#pragma once
// The lesson lists and the rows of the content tables they address. A rule list's
// item 0 is its heading and addresses the table's introduction; the other items
// address their row from the item's letters or position. Each function returns
// no row when the item addresses none, such as no
// selection (index -1) or text without the letters it needs.
#include <optional>
#include <string>
#include <vector>

#include "content/content_tables.h"

namespace sonorith {

// The items of the rule combo boxes, heading first, as the lists show them.
const std::vector<std::string>& SilentLetterItems();     // "Silent....", "Silent ...B...", ...
const std::vector<std::string>& DoubleConsonantItems();  // "Double Consonants", "Double ...BB...", ...
const std::vector<std::string>& TwoVowelItems();         // "Two Vowels", "...AI...", ...
const std::vector<std::string>& EndingItems();           // "Ending with -ED", "T-sound", ...
const std::vector<std::string>& SpecialSoundItems();     // "Special Sounds", "...DR...", ..., "...X"

// Alphabet: the letter 'A'..'Z' (either case) -> [letter - 'A'].
std::optional<RowAddress> AlphabetRow(char letter);
// Vowels: position in vowel order.
std::optional<RowAddress> VowelRow(int vowel);
// Consonants: [first][second letter or 0] of the APA name ("ch" -> [2][7], "b" -> [1][0]).
std::optional<RowAddress> ConsonantRow(const std::string& apa_name);
std::optional<RowAddress> ConsonantRowOfIndex(int consonant);  // position in consonant order
// Silent letters: item 0 -> [0][0]; else the text from its 8th character, every "."
// removed, in lower case: one letter [l][0], two letters [l1][l2] ("Silent ...GH..." -> [6][7]).
std::optional<RowAddress> SilentLetterRow(int item, const std::string& text);
// Double consonants: item 0 -> 0; else the item's 11th character ("Double ...BB..." -> 1).
std::optional<RowAddress> DoubleConsonantRow(int item, const std::string& text);
// Two vowels: item 0 -> [0][0]; else the first two characters left once every "." is
// removed ("...AI..." -> [0][8]).
std::optional<RowAddress> TwoVowelRow(int item, const std::string& text);
// Special sounds and endings: by position. Special-sounds row k serves list item k
// (0 introduction, 1 DR, 2 QU, 3 SH, 4 TR, 5 AIR, ... 21 X).
std::optional<RowAddress> SpecialSoundRow(int item);
std::optional<RowAddress> EndingRow(int item);

// The five rule lists of the Rules page, and the row an item of each addresses
// (by the list's own function above); no row for no selection.
enum class RuleList { kSilentLetters, kDoubleConsonants, kTwoVowels, kEndings, kSpecialSounds };
const std::vector<std::string>& RuleItems(RuleList list);
std::optional<RowAddress> RuleRow(RuleList list, int item, const std::string& text);

// Every row a lesson page or rule list addresses: 26 letters, 21 vowels, 24
// consonants and every item of the five rule lists (headings included).
std::vector<RowAddress> AddressedRows();

}  // namespace sonorith
