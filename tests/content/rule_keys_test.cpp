// Which content-table row each lesson list item addresses.
#include "content/rule_keys.h"

#include <gtest/gtest.h>

#include "content/sound_inventory.h"

namespace sonorith {
namespace {

// One list item: its index and text, and the two table indices it should address.
struct KeyCase {
  int item;
  std::string text;
  int first, second;
};

// A failed ASSERT returns only from this helper, so the calling test carries on with its other
// cases. The message names the row that was actually returned.
void ExpectRow(const std::optional<RowAddress>& row, TipTable table, int first, int second) {
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(*row, (RowAddress{table, first, second})) << DescribeRow(*row);
}

TEST(RuleKeysTest, SilentLetterItemsAddressTheirLetters) {
  // Indices are letter positions with A at 0, and the second index is 0 when the item names one
  // letter. "K" gives 10 and "GH" gives (6, 7). The item order does not follow the alphabet: K is
  // item 5.
  const KeyCase cases[] = {
      {0, "Silent....", 0, 0},        {1, "Silent ...B...", 1, 0},   {2, "Silent ...C...", 2, 0},
      {3, "Silent ...D...", 3, 0},    {4, "Silent ...E...", 4, 0},   {5, "Silent ...K...", 10, 0},
      {6, "Silent ...G...", 6, 0},    {7, "Silent ...GH...", 6, 7},  {8, "Silent ...H...", 7, 0},
      {9, "Silent ...L...", 11, 0},   {10, "Silent ...P...", 15, 0}, {11, "Silent ...N...", 13, 0},
      {12, "Silent ...S...", 18, 0},  {13, "Silent ...T...", 19, 0}, {14, "Silent ...U...", 20, 0},
      {15, "Silent ...UE...", 20, 4}, {16, "Silent ...W...", 22, 0},
  };
  ASSERT_EQ(SilentLetterItems().size(), std::size(cases));
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SilentLetterItems()[static_cast<size_t>(c.item)], c.text);
    ExpectRow(SilentLetterRow(c.item, c.text), TipTable::kSilentLetters, c.first, c.second);
  }
}

// In "Double ...BB...", "Double " and "..." take 10 characters, so the 11th is the first 'B', at
// row 1. SS is listed before RR, which is why the rows go 18 and then 17.
TEST(RuleKeysTest, DoubleConsonantItemsAddressTheirEleventhCharacter) {
  const char* letters[] = {"BB", "CC", "DD", "FF", "GG", "LL", "MM",
                           "NN", "PP", "SS", "RR", "TT", "VV", "ZZ"};
  const int rows[] = {1, 2, 3, 5, 6, 11, 12, 13, 15, 18, 17, 19, 21, 25};
  const auto& items = DoubleConsonantItems();
  ASSERT_EQ(items.size(), std::size(letters) + 1);
  // The heading's 11th character is "s": it must still address the introduction.
  ExpectRow(DoubleConsonantRow(0, items[0]), TipTable::kDoubleConsonants, 0, 0);
  for (size_t i = 0; i < std::size(letters); ++i) {
    std::string text = std::string("Double ...") + letters[i] + "...";
    SCOPED_TRACE(text);
    EXPECT_EQ(items[i + 1], text);
    ExpectRow(DoubleConsonantRow(static_cast<int>(i) + 1, text), TipTable::kDoubleConsonants, rows[i], 0);
  }
}

TEST(RuleKeysTest, TwoVowelItemsAddressTheirTwoLetters) {
  const auto& items = TwoVowelItems();
  // The heading plus 18 letter pairs.
  ASSERT_EQ(items.size(), 19u);
  ExpectRow(TwoVowelRow(0, items[0]), TipTable::kTwoVowels, 0, 0);
  ExpectRow(TwoVowelRow(1, "...AI..."), TipTable::kTwoVowels, 0, 8);
  ExpectRow(TwoVowelRow(16, "...UE..."), TipTable::kTwoVowels, 20, 4);
  ExpectRow(TwoVowelRow(18, "...UO..."), TipTable::kTwoVowels, 20, 14);
  for (size_t i = 1; i < items.size(); ++i) {
    SCOPED_TRACE(items[i]);
    auto row = TwoVowelRow(static_cast<int>(i), items[i]);
    ASSERT_TRUE(row.has_value());
    // Characters 3 and 4 of "...AI..." are 'A' and 'I', which gives (0, 8).
    EXPECT_EQ(row->first, items[i][3] - 'A');
    EXPECT_EQ(row->second, items[i][4] - 'A');
  }
}

TEST(RuleKeysTest, PositionalListsAddressTheirPosition) {
  ASSERT_EQ(EndingItems().size(), 7u);
  EXPECT_EQ(EndingItems()[4], "Ending with -S");
  ExpectRow(EndingRow(0), TipTable::kEndings, 0, 0);
  ExpectRow(EndingRow(6), TipTable::kEndings, 6, 0);
  // There are seven endings, so index 7 is past the list.
  EXPECT_FALSE(EndingRow(7).has_value());

  const auto& special = SpecialSoundItems();
  ASSERT_EQ(special.size(), 22u);
  EXPECT_EQ(special[2], "...QU...");
  EXPECT_EQ(special[3], "...SH...");
  EXPECT_EQ(special[21], "...X");
  ExpectRow(SpecialSoundRow(2), TipTable::kSpecialSounds, 2, 0);
  ExpectRow(SpecialSoundRow(21), TipTable::kSpecialSounds, 21, 0);
}

// The Rules page reaches every list through RuleItems and RuleRow.
TEST(RuleKeysTest, EachRuleListUsesItsOwnItemsAndRows) {
  using RowOf = std::optional<RowAddress> (*)(int, const std::string&);
  // Ending and special-sound rows depend only on the position. The captureless lambdas drop the
  // text argument and convert to RowOf.
  const struct {
    RuleList list;
    const std::vector<std::string>& items;
    RowOf row;
    TipTable table;
  } lists[] = {
      {RuleList::kSilentLetters, SilentLetterItems(), SilentLetterRow, TipTable::kSilentLetters},
      {RuleList::kDoubleConsonants, DoubleConsonantItems(), DoubleConsonantRow, TipTable::kDoubleConsonants},
      {RuleList::kTwoVowels, TwoVowelItems(), TwoVowelRow, TipTable::kTwoVowels},
      {RuleList::kEndings, EndingItems(), [](int i, const std::string&) { return EndingRow(i); },
       TipTable::kEndings},
      {RuleList::kSpecialSounds, SpecialSoundItems(),
       [](int i, const std::string&) { return SpecialSoundRow(i); }, TipTable::kSpecialSounds},
  };
  for (const auto& l : lists) {
    // Comparing addresses proves that RuleItems hands back the list object itself, not a copy.
    EXPECT_EQ(&RuleItems(l.list), &l.items);
    // -1 stands for no selection and must give no row for every list.
    EXPECT_FALSE(RuleRow(l.list, -1, l.items[0]).has_value());
    for (int i = 0; i < static_cast<int>(l.items.size()); ++i) {
      SCOPED_TRACE(l.items[i]);
      auto row = RuleRow(l.list, i, l.items[i]);
      auto expected = l.row(i, l.items[i]);
      ASSERT_EQ(row.has_value(), expected.has_value());
      if (!row) continue;
      EXPECT_EQ(row->table, l.table);
      EXPECT_EQ(row->first, expected->first);
      EXPECT_EQ(row->second, expected->second);
    }
  }
}

TEST(RuleKeysTest, LessonPanelsAddressTheirRows) {
  ExpectRow(AlphabetRow('A'), TipTable::kAlphabet, 0, 0);
  ExpectRow(AlphabetRow('z'), TipTable::kAlphabet, 25, 0);
  ExpectRow(VowelRow(20), TipTable::kVowels, 20, 0);
  const struct {
    const char* apa;
    int first, second;
  } consonants[] = {{"b", 1, 0},  {"d", 3, 0},   {"f", 5, 0},   {"ch", 2, 7}, {"th", 19, 7},
                    {"dh", 3, 7}, {"ng", 13, 6}, {"sh", 18, 7}, {"zh", 25, 7}};
  for (const auto& c : consonants) {
    SCOPED_TRACE(c.apa);
    ExpectRow(ConsonantRow(c.apa), TipTable::kConsonants, c.first, c.second);
    ExpectRow(ConsonantRowOfIndex(ConsonantIndex(c.apa)), TipTable::kConsonants, c.first, c.second);
  }
}

TEST(RuleKeysTest, ItemsThatAddressNothingGiveNoRow) {
  // No selection, or text without the letters the key needs: no row, never a wrong one.
  EXPECT_FALSE(SilentLetterRow(-1, "Silent ...B...").has_value());
  // The letters are read at fixed positions, so text that is too short, holds a digit, or holds
  // three letters where one or two are expected gives no row.
  EXPECT_FALSE(SilentLetterRow(3, "Silent").has_value());
  EXPECT_FALSE(SilentLetterRow(3, "Silent ...1...").has_value());
  EXPECT_FALSE(SilentLetterRow(3, "Silent ...ABC...").has_value());
  EXPECT_FALSE(DoubleConsonantRow(-1, "Double ...BB...").has_value());
  EXPECT_FALSE(DoubleConsonantRow(2, "Double").has_value());
  EXPECT_FALSE(TwoVowelRow(-1, "...AI...").has_value());
  EXPECT_FALSE(TwoVowelRow(2, "...A").has_value());
  EXPECT_FALSE(EndingRow(-1).has_value());
  EXPECT_FALSE(SpecialSoundRow(-1).has_value());
  EXPECT_FALSE(SpecialSoundRow(25).has_value());
  EXPECT_FALSE(AlphabetRow('@').has_value());
  EXPECT_FALSE(VowelRow(21).has_value());
  EXPECT_FALSE(ConsonantRow("").has_value());
  EXPECT_FALSE(ConsonantRow("tch").has_value());
  // Alongside the end of the lists above, this and the previous cases cover past-the-end indices,
  // an empty name, and a three-letter name that matches no sound.
  EXPECT_FALSE(ConsonantRowOfIndex(24).has_value());
}

}  // namespace
}  // namespace sonorith
