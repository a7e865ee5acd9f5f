// The built-in lesson content: every row a lesson list addresses holds a tip whose
// links and link row agree, and the rows quoted by the lesson design are kept word
// for word.
#include "content/content_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "content/rule_keys.h"
#include "content/sound_inventory.h"
#include "content/tip_markup.h"
#include "content/tip_words.h"
#include "utils/conversion.h"

namespace sonorith {
namespace {

bool IsPlainWord(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; });
}

// The word a link's text shows: punctuation around it removed, lower case.
std::string ShownWord(std::string text) {
  auto is_word_char = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; };
  while (!text.empty() && !is_word_char(text.back())) text.pop_back();
  size_t first = 0;
  while (first < text.size() && !is_word_char(text[first])) ++first;
  return ToLower(text.substr(first));
}

// The sound a keyword's text describes, in the forms the tips use:
//   long "a" sound, "schwa" sound, consonant k sound, vowel "air" sound,
//   Ref: P sound, alphabet letter name "A".
// "" when the text is not one of these forms.
std::string DescribedSound(const std::string& keyword) {
  static const std::map<std::string, std::string> kVowelWords = {{"ar", "ar"}, {"air", "er"}, {"ear", "ir"},
                                                                 {"or", "or"}, {"ur", "ur"},  {"oor", "oor"},
                                                                 {"ow", "ow"}, {"oy", "oy"}};
  std::string text = keyword;
  while (!text.empty() && std::ispunct(static_cast<unsigned char>(text.back())) && text.back() != '"')
    text.pop_back();
  auto quoted = [&text](size_t from) {
    size_t open = text.find('"', from);
    size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    return close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
  };
  if (StartsWith(text, "long \"") || StartsWith(text, "short \""))
    return text.substr(0, text.find(' ')) + "_" + quoted(0) + "_sound";
  if (text == "\"schwa\" sound") return "schwa_sound";
  if (StartsWith(text, "vowel \"")) {
    auto it = kVowelWords.find(quoted(0));
    return it == kVowelWords.end() ? std::string() : it->second + "_sound";
  }
  if (StartsWith(text, "consonant ") && EndsWith(text, " sound"))
    return "consonant_" + text.substr(10, text.size() - 16) + "_sound";
  if (StartsWith(text, "Ref: ") && EndsWith(text, " sound"))
    return "consonant_" + ToLower(text.substr(5, text.size() - 11)) + "_sound";
  if (StartsWith(text, "alphabet letter name \"")) return "alpha_" + ToLower(quoted(0)) + "_sound";
  return {};
}

class ContentTablesTest : public ::testing::Test {
 protected:
  ContentTables tables_;
};

TEST_F(ContentTablesTest, EveryAddressedRowHasATipWhoseLinksMatchItsLinkRow) {
  for (const RowAddress& row : AddressedRows()) {
    SCOPED_TRACE(DescribeRow(row));
    const std::string& tip = tables_.Tip(row);
    ASSERT_FALSE(tip.empty());
    const std::vector<std::string>& names = tables_.Links(row);
    ASSERT_LE(names.size(), static_cast<size_t>(kMaxTipLinks));

    std::vector<TipFragment> links;
    for (const TipFragment& f : ParseTip(tip))
      if (f.link >= 0) links.push_back(f);
    ASSERT_EQ(links.size(), names.size()) << tip;

    for (size_t k = 0; k < links.size(); ++k) {
      const std::string& name = names[k];
      SCOPED_TRACE("link " + IntToStr(static_cast<long long>(k)) + " \"" + links[k].text + "\" plays " +
                   name);
      EXPECT_TRUE(IsInventorySoundName(name) || IsPlainWord(name));
      EXPECT_EQ(name, ToLower(name)) << "names are written in lower case";
      if (links[k].style == kSampleWordStyle) {
        EXPECT_EQ(name, ShownWord(links[k].text)) << "a sample word plays itself";
      } else if (IsInventorySoundName(name)) {
        EXPECT_EQ(name, DescribedSound(links[k].text)) << "a sound keyword plays the sound it names";
      } else {
        EXPECT_EQ(name, ShownWord(links[k].text)) << "a keyword that plays a word shows that word";
      }
    }
  }
}

TEST_F(ContentTablesTest, OnlyAddressedRowsHoldText) {
  // A tip keyed by a misspelt item would land nowhere or in a row no list shows.
  std::vector<RowAddress> addressed = AddressedRows();
  std::set<RowAddress> expected(addressed.begin(), addressed.end());
  std::vector<RowAddress> filled = tables_.FilledRows();
  std::set<RowAddress> actual(filled.begin(), filled.end());
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(filled.size(), actual.size());
}

TEST_F(ContentTablesTest, QuotedRowsAreKeptWordForWord) {
  struct Case {
    RowAddress row;
    const char* tip;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {{TipTable::kAlphabet, 0, 0},
       "The letter \"a\" in a word can stand for several different sounds: the&[long \"a\" sound]&as "
       "in&able,&the&"
       "[short \"a\" sound]&as in&apple,&the&[\"schwa\" sound]&as in&about,&the&[short \"e\" "
       "sound]&in&air,&and "
       "the&[short \"o\" sound]&in&car.&",
       {"long_a_sound", "able", "short_a_sound", "apple", "schwa_sound", "about", "short_e_sound", "air",
        "short_o_sound", "car"}},
      {{TipTable::kConsonants, 1, 0},
       "To make this sound, close your lips and press them firmly together; then open them to produce "
       "a&(voiced "
       "sound.)&&|&&[Ref: P sound]&",
       {"consonant_p_sound"}},
      {{TipTable::kVowels, 0, 0},
       "This vowel is the&[long \"a\" sound]&and it has the same sound as the&[alphabet letter name "
       "\"A\".]&&|&Try "
       "to practice simple words such as:&late,&&eight,&and&hate.&&|&Remember that you have to open your "
       "mouth "
       "wide for this sound.",
       {"long_a_sound", "alpha_a_sound", "late", "eight", "hate"}},
      {{TipTable::kSpecialSounds, 2, 0},
       "When the letter \"q\" and the letter \"u\" together, the letter \"qu\" pronounce the&[consonant k "
       "sound]&+&[consonant w sound]&as in the words&quick&and&liquid.&",
       {"consonant_k_sound", "consonant_w_sound", "quick", "liquid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DescribeRow(c.row));
    EXPECT_EQ(tables_.Tip(c.row), c.tip);
    EXPECT_EQ(tables_.Links(c.row), c.links);
  }
}

TEST_F(ContentTablesTest, IntroductionsFollowTheirDescription) {
  // The silent-letters introduction has no link; the double-consonants one plays two words.
  EXPECT_EQ(CountTipLinks(tables_.Tip({TipTable::kSilentLetters, 0, 0})), 0);
  EXPECT_TRUE(tables_.Links({TipTable::kSilentLetters, 0, 0}).empty());
  EXPECT_EQ(tables_.Links({TipTable::kDoubleConsonants, 0, 0}),
            (std::vector<std::string>{"bubble", "accent"}));
  // Special sounds: row k serves list item k, so TR and AIR follow SH.
  EXPECT_NE(tables_.Tip({TipTable::kSpecialSounds, 3, 0}).find("\"sh\""), std::string::npos);
  EXPECT_NE(tables_.Tip({TipTable::kSpecialSounds, 4, 0}).find("\"tr\""), std::string::npos);
  EXPECT_NE(tables_.Tip({TipTable::kSpecialSounds, 5, 0}).find("\"air\""), std::string::npos);
}

TEST_F(ContentTablesTest, UnfilledAndOutOfRangeElementsAreEmpty) {
  const RowAddress cases[] = {
      {TipTable::kTwoVowels, 0, 4},          // explicitly empty
      {TipTable::kConsonants, 0, 0},         // no consonant is named "a"
      {TipTable::kAlphabet, 26, 0},          // past the table
      {TipTable::kAlphabet, -1, 0},          //
      {TipTable::kSilentLetters, 6, 26},     // second index past 25
      {TipTable::kDoubleConsonants, 27, 0},  //
      {TipTable::kEndings, 7, 0},            //
      {TipTable::kVowels, 0, 1},             // one-dimensional table with a second index
  };
  for (const RowAddress& row : cases) {
    SCOPED_TRACE(DescribeRow(row));
    EXPECT_EQ(tables_.Tip(row), "");
    EXPECT_TRUE(tables_.Links(row).empty());
    EXPECT_EQ(tables_.Link(row, 0), "");
  }
  const RowAddress a{TipTable::kAlphabet, 0, 0};
  EXPECT_EQ(tables_.Link(a, 9), "car");
  EXPECT_EQ(tables_.Link(a, 10), "");
  EXPECT_EQ(tables_.Link(a, -1), "");
  EXPECT_EQ(tables_.Link(a, kMaxTipLinks), "");
}

TEST(TableShapeTest, ShapesAreThoseOfTheLessonTables) {
  struct Case {
    TipTable table;
    int rows, columns;
  } cases[] = {{TipTable::kAlphabet, 26, 1},      {TipTable::kVowels, 21, 1},
               {TipTable::kConsonants, 26, 26},   {TipTable::kSilentLetters, 26, 26},
               {TipTable::kTwoVowels, 26, 26},    {TipTable::kDoubleConsonants, 27, 1},
               {TipTable::kSpecialSounds, 25, 1}, {TipTable::kEndings, 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(TableName(c.table));
    EXPECT_EQ(ShapeOf(c.table).rows, c.rows);
    EXPECT_EQ(ShapeOf(c.table).columns, c.columns);
  }
}

TEST_F(ContentTablesTest, TipWordsAreTheLinkedWordsWithoutInventorySounds) {
  std::vector<std::string> words = TipWords(tables_);
  ASSERT_FALSE(words.empty());
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
  for (const std::string& w : words) {
    EXPECT_FALSE(IsInventorySoundName(w)) << w;
    EXPECT_TRUE(IsPlainWord(w)) << w;
  }
  for (const char* expected : {"able", "bubble", "accent", "quick", "liquid", "late", "june"})
    EXPECT_TRUE(std::binary_search(words.begin(), words.end(), expected)) << expected;
}

}  // namespace
}  // namespace sonorith
