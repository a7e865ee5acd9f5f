// The tip markup: which lines, styles, breaks and links a tip shows.
#include "content/tip_markup.h"

#include <gtest/gtest.h>

#include <random>

#include "content/rule_keys.h"

namespace sonorith {
namespace {

// One fragment per token: S:"text" for a line in style S (S#k for link k), "|" for a break.
std::string Describe(const std::vector<TipFragment>& fragments) {
  std::string out;
  for (const TipFragment& f : fragments) {
    if (!out.empty()) out += ' ';
    if (f.kind == TipFragment::Kind::kBreak) {
      out += '|';
      continue;
    }
    out += std::to_string(f.style);
    if (f.link >= 0) out += "#" + std::to_string(f.link);
    out += ":\"" + f.text + "\"";
  }
  return out;
}

TEST(TipMarkupTest, FragmentsFollowTheMarkup) {
  struct Case {
    const char* tip;
    const char* fragments;
  } cases[] = {
      // No "&": the whole text is one plain line.
      {"Listen and repeat.", R"(0:"Listen and repeat.")"},
      {"", R"(0:"")"},
      // The example of the markup: keyword without its brackets, an empty line between two sample words.
      {R"(sounds like&["k"]&as&cake,&&cold,&)",
       R"(0:"sounds like" 5#0:""k"" 0:"as" 4#1:"cake," 0:"" 4#2:"cold," 0:"")"},
      // A break shows no empty line of its own; the text before it is still a line.
      {"one.&|&two.", R"(0:"one." | 0:"two.")"},
      {"a&|&&|&b", R"(0:"a" | 0:"" | 0:"b")"},
      // A key term is not a link and loses its closing parenthesis.
      {"a&(voiced sound.)&&|&&[Ref: P sound]&",
       R"(0:"a" 3:"voiced sound." 0:"" | 0:"" 5#0:"Ref: P sound" 0:"")"},
      // "&#" and the character after it show nothing.
      {"a&#xb", R"(0:"a" 0:"b")"},
      {"a&#x&c&", R"(0:"a" 0:"" 4#0:"c" 0:"")"},
      // The text between "&[" and the next "&" loses its last character, whatever it is.
      {"&[&", R"(0:"" 5#0:"" 0:"")"},
      {"&[ab&", R"(0:"" 5#0:"a" 0:"")"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(ParseTip(c.tip)), c.fragments) << c.tip;
}

TEST(TipMarkupTest, AnUnclosedLastItemShowsTheRestAndEnds) {
  struct Case {
    const char* tip;
    const char* fragments;
  } cases[] = {
      {"as in&cake", R"(0:"as in" 4#0:"cake")"},
      {"the&[long a", R"(0:"the" 5#0:"long a")"},
      {"the&[long a]", R"(0:"the" 5#0:"long a")"},
      {"a&(term)", R"(0:"a" 3:"term")"},
      {"the&cake,&and&", R"(0:"the" 4#0:"cake," 0:"and")"},
      {"end&", R"(0:"end")"},
      {"end&[", R"(0:"end")"},
      {"end&|", R"(0:"end" | 0:"")"},
      {"end&#", R"(0:"end" 0:"")"},
      {"&", R"(0:"")"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(ParseTip(c.tip)), c.fragments) << c.tip;
}

TEST(TipMarkupTest, EveryCutOfEveryBuiltInTipParsesWithinItsText) {
  // Any prefix of a real tip is a tip whose last item may lack its "&": it must
  // parse to fragments made of its own text, with no more links than the whole tip.
  ContentTables tables;
  for (const RowAddress& row : tables.FilledRows()) {
    const std::string& tip = tables.Tip(row);
    int links = CountTipLinks(tip);
    for (size_t n = 0; n <= tip.size(); ++n) {
      std::string cut = tip.substr(0, n);
      size_t text = 0;
      for (const TipFragment& f : ParseTip(cut)) {
        ASSERT_NE(cut.find(f.text), std::string::npos) << cut;
        text += f.text.size();
      }
      ASSERT_LE(text, cut.size()) << cut;
      ASSERT_LE(CountTipLinks(cut), links) << cut;
    }
  }
}

TEST(TipMarkupTest, RandomMarkupNeverReadsPastTheText) {
  std::mt19937 random(20240611);
  const char alphabet[] = "&&&[]()|#ab ";
  for (int round = 0; round < 5000; ++round) {
    std::string tip;
    int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) tip += alphabet[random() % (sizeof(alphabet) - 1)];
    size_t text = 0;
    int next_link = 0;
    for (const TipFragment& f : ParseTip(tip)) {
      text += f.text.size();
      if (f.link >= 0) {
        ASSERT_EQ(f.link, next_link++) << tip;
      }
    }
    ASSERT_LE(text, tip.size()) << tip;
  }
}

TEST(TipMarkupTest, LinksPlayTheNamesOfTheirRowWhateverTheyShow) {
  ContentTables tables;
  auto a = AlphabetRow('A');
  // The third link of "the [long a] as in able, the [short a] ..." is index 2.
  auto fragments = ParseTip(tables.Tip(*a));
  ASSERT_GE(fragments.size(), 6u);
  EXPECT_EQ(fragments[5].text, "short \"a\" sound");
  EXPECT_EQ(fragments[5].link, 2);
  EXPECT_EQ(TipLinkName(tables, a, 2), "short_a_sound");
  // "apple," shows its comma and plays "apple".
  EXPECT_EQ(fragments[7].text, "apple,");
  EXPECT_EQ(TipLinkName(tables, a, fragments[7].link), "apple");
  // Beyond the row, or with no row (a rule list without selection): nothing to play.
  EXPECT_EQ(TipLinkName(tables, a, 10), "");
  EXPECT_EQ(TipLinkName(tables, std::nullopt, 0), "");
  EXPECT_EQ(TipLinkName(tables, SilentLetterRow(-1, ""), 0), "");
  // A rule row found from its list item.
  EXPECT_EQ(TipLinkName(tables, DoubleConsonantRow(0, "Double Consonants"), 1), "accent");
  EXPECT_EQ(TipLinkName(tables, SpecialSoundRow(2), 3), "liquid");
}

}  // namespace
}  // namespace sonorith
