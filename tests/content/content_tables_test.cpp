// The built-in lesson content: every row a lesson list addresses holds a tip whose
// links and link row agree, and the rows quoted by the lesson design are kept word
// for word.
#include "content/content_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/rule_keys.h"
#include "content/sound_inventory.h"
#include "content/tip_markup.h"
#include "content/tip_words.h"
#include "utils/conversion.h"

namespace sonorith {
namespace {

// The name must start with a letter and then hold only letters and apostrophes: "don't" passes,
// while "'em" and "x1" fail.
bool IsPlainWord(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; });
}

// The word a link's text shows: punctuation around it removed, lower case.
std::string ShownWord(std::string text) {
  // Non-word characters are trimmed from both ends only, so "Able," becomes "able" and "\"car.\""
  // becomes "car".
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
  // Maps the quoted word of a vowel keyword to the stem of its inventory sound: "air" gives
  // "er_sound" and "ear" gives "ir_sound". A word not listed gives "".
  static const std::map<std::string, std::string> kVowelWords = {{"ar", "ar"}, {"air", "er"}, {"ear", "ir"},
                                                                 {"or", "or"}, {"ur", "ur"},  {"oor", "oor"},
                                                                 {"ow", "ow"}, {"oy", "oy"}};
  std::string text = keyword;
  // The closing quote is kept so that quoted() still finds its pair. For example, `alphabet letter
  // name "A".` loses only the '.'.
  while (!text.empty() && std::ispunct(static_cast<unsigned char>(text.back())) && text.back() != '"')
    text.pop_back();
  // Returns the text between the first two quotes at or after from, or "" when there is no closing
  // quote. When no opening quote exists, close is npos too.
  auto quoted = [&text](size_t from) {
    size_t open = text.find('"', from);
    size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    return close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
  };
  // Traces as follows: `long "a" sound` gives "long" + "_" + "a" + "_sound", which is
  // "long_a_sound".
  if (StartsWith(text, "long \"") || StartsWith(text, "short \""))
    return text.substr(0, text.find(' ')) + "_" + quoted(0) + "_sound";
  if (text == "\"schwa\" sound") return "schwa_sound";
  if (StartsWith(text, "vowel \"")) {
    auto it = kVowelWords.find(quoted(0));
    return it == kVowelWords.end() ? std::string() : it->second + "_sound";
  }
  // 10 is the length of "consonant " and 16 adds " sound". "consonant k sound" has 17 characters,
  // so substr(10, 1) is "k", giving "consonant_k_sound".
  if (StartsWith(text, "consonant ") && EndsWith(text, " sound"))
    return "consonant_" + text.substr(10, text.size() - 16) + "_sound";
  // 5 is the length of "Ref: " and 11 adds " sound". "Ref: P sound" gives "P", which is lowered to
  // "consonant_p_sound".
  if (StartsWith(text, "Ref: ") && EndsWith(text, " sound"))
    return "consonant_" + ToLower(text.substr(5, text.size() - 11)) + "_sound";
  if (StartsWith(text, "alphabet letter name \"")) return "alpha_" + ToLower(quoted(0)) + "_sound";
  return {};
}

// gtest builds a new fixture for each TEST_F, so every test reads freshly constructed tables.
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
    // Only fragments with a non-negative link index are links. Their order in the tip must match
    // the order of names in the row, because link k is checked against names[k].
    for (const TipFragment& f : ParseTip(tip))
      if (f.link >= 0) links.push_back(f);
    ASSERT_EQ(links.size(), names.size()) << tip;

    for (size_t k = 0; k < links.size(); ++k) {
      const std::string& name = names[k];
      SCOPED_TRACE("link " + IntToStr(static_cast<long long>(k)) + " \"" + links[k].text + "\" plays " +
                   name);
      EXPECT_TRUE(IsInventorySoundName(name) || IsPlainWord(name));
      EXPECT_EQ(name, ToLower(name)) << "names are written in lower case";
      // Sample-word links must play their own word. Other links that name an inventory sound must
      // describe it, and any remaining keyword must show the word it plays.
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
  // Comparing sets checks membership. The size check below then catches a row that FilledRows
  // reports twice, which the set would hide.
  std::set<RowAddress> expected(addressed.begin(), addressed.end());
  std::vector<RowAddress> filled = tables_.FilledRows();
  std::set<RowAddress> actual(filled.begin(), filled.end());
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(filled.size(), actual.size());
}

// The rows the lesson design quotes, read from a fixture that holds their words as
// quoted: three lines per row ("row <table> <i> <j>", "tip <text>", "links <names>").
struct QuotedRow {
  RowAddress row;
  std::string tip;
  std::vector<std::string> links;
};

// Lines with none of the three prefixes are ignored, as are tip and links lines that come before
// any row line. An unknown table name is reported as a failure and that row is not added.
std::vector<QuotedRow> ReadQuotedRows(const std::string& path) {
  static const std::map<std::string, TipTable> kTables = {{"alphabet", TipTable::kAlphabet},
                                                          {"vowels", TipTable::kVowels},
                                                          {"consonants", TipTable::kConsonants},
                                                          {"silent_letters", TipTable::kSilentLetters},
                                                          {"two_vowels", TipTable::kTwoVowels},
                                                          {"double_consonants", TipTable::kDoubleConsonants},
                                                          {"special_sounds", TipTable::kSpecialSounds},
                                                          {"endings", TipTable::kEndings}};
  std::vector<QuotedRow> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (StartsWith(line, "row ")) {
      // The text after "row " holds the table name and then two integers. QuotedRow is
      // value-initialised, so any index left unread is 0.
      std::istringstream fields(line.substr(4));
      std::string table;
      QuotedRow row{};
      fields >> table >> row.row.first >> row.row.second;
      auto it = kTables.find(table);
      if (it == kTables.end()) {
        ADD_FAILURE() << "unknown table in " << line;
        continue;
      }
      row.row.table = it->second;
      rows.push_back(row);
    } else if (StartsWith(line, "tip ") && !rows.empty()) {
      // The rest of the line is kept exactly, spaces included, so the tip is compared character
      // for character. Link names are split on whitespace.
      rows.back().tip = line.substr(4);
    } else if (StartsWith(line, "links ") && !rows.empty()) {
      std::istringstream names(line.substr(6));
      for (std::string name; names >> name;) rows.back().links.push_back(name);
    }
  }
  return rows;
}

TEST_F(ContentTablesTest, QuotedRowsAreKeptWordForWord) {
  const std::vector<QuotedRow> rows =
      ReadQuotedRows(SONORITH_SOURCE_DIR "/tests/content/fixtures/quoted_rows.txt");
  // An unopened fixture yields no rows and the loop below would pass without checking anything, so
  // the count is asserted first.
  ASSERT_EQ(rows.size(), 4u) << "the fixture holds the alphabet A, consonant b, vowel long_a and QU rows";
  for (const QuotedRow& quoted : rows) {
    SCOPED_TRACE(DescribeRow(quoted.row));
    EXPECT_EQ(tables_.Tip(quoted.row), quoted.tip);
    EXPECT_EQ(tables_.Links(quoted.row), quoted.links);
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
  // For each case, Tip, Links and Link(row, 0) must all come back empty rather than failing.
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
  // The alphabet "A" row has ten links, so index 9 is the last one. Index 10, -1 and kMaxTipLinks
  // fall outside it and give "".
  EXPECT_EQ(tables_.Link(a, 9), "car");
  EXPECT_EQ(tables_.Link(a, 10), "");
  EXPECT_EQ(tables_.Link(a, -1), "");
  EXPECT_EQ(tables_.Link(a, kMaxTipLinks), "");
}

// Consonants, silent letters and two vowels are square 26 by 26 tables addressed by two letters.
// The other tables have one column.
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
  // Sorted order with no equal neighbours means every word appears once.
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
  for (const std::string& w : words) {
    EXPECT_FALSE(IsInventorySoundName(w)) << w;
    EXPECT_TRUE(IsPlainWord(w)) << w;
  }
  // binary_search gives a meaningful answer only because the list was checked as sorted above.
  for (const char* expected : {"able", "bubble", "accent", "quick", "liquid", "late", "june"})
    EXPECT_TRUE(std::binary_search(words.begin(), words.end(), expected)) << expected;
}

}  // namespace
}  // namespace sonorith
