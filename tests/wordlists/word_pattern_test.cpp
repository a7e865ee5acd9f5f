#include "wordlists/word_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordlists/pattern_list.h"

namespace sonorith {
namespace {

TEST(WordPattern, FindPatternTriesOnlyTheFirstOccurrenceAndQuestionMarksAreConsonants) {
  struct Case {
    const char* text;
    const char* pattern;
    int expected;
  };
  const Case cases[] = {
      {"night.wav", "gh", 2},
      {"night.wav", "?ht", 2},                // g is a consonant
      {"night.wav", "i?", 1},                 // g after i
      {"night.wav", "??t", 2},                // g and h before t
      {"booth.wav", "o?", kPatternNotFound},  // the first o is followed by another o
      {"boy.wav", "o?", kPatternNotFound},    // y is never a consonant
      {"yes.wav", "?es", kPatternNotFound},
      {"Night.wav", "n", kPatternNotFound},  // exact case
      {"cat.wav", "", 0},
      {"cat.wav", "x", kPatternNotFound},
      {"cat.wav", "?a?", 0},
      {"cat", "a??", kPatternNotFound},  // runs past the end of the text
      {"at", "?at", kPatternNotFound},   // runs before the start
      {"cat.wav", "??", kPatternNotFound},
      {"strength.wav", "???e", 0},
      {"STRENGTH.WAV", "E?", 3},  // consonants in either case
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindPattern(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

TEST(WordPattern, CharacterClasses) {
  for (char c : std::string("bcdfghjklmnpqrstvwxzBCDFGHJKLMNPQRSTVWXZ")) EXPECT_TRUE(IsConsonant(c)) << c;
  for (char c : std::string("aeiouyAEIOUY1?*[.- ")) EXPECT_FALSE(IsConsonant(c)) << c;

  EXPECT_TRUE(MatchBrackets('[', ']'));
  EXPECT_TRUE(MatchBrackets('(', ')'));
  EXPECT_TRUE(MatchBrackets('{', '}'));
  EXPECT_FALSE(MatchBrackets('$', '%'));
  EXPECT_FALSE(MatchBrackets('[', ')'));
  EXPECT_FALSE(MatchBrackets(']', '['));

  EXPECT_TRUE(IsSimpleExpression("*a?.wav"));
  EXPECT_TRUE(IsSimpleExpression(""));
  for (const char* marked : {"c[a]ke", "x)", "{@h}", "a@b", "c$a", "a%", "#a", "|cake"})
    EXPECT_FALSE(IsSimpleExpression(marked)) << marked;
}

TEST(WordPattern, KeepBasicLetters) {
  const std::pair<const char*, const char*> cases[] = {
      {"c[a]ke", "c*ke"},     {"n(igh)t", "n*t"},      {"mak{e}", "mak"}, {"{@h}our.wav", "our"},
      {"c$a%ke.wav", "cake"}, {"|b[a]t+s.wav", "b*t"}, {"#ago", "ago"},   {"p(ai)[a]n.wav", "p**n"},
      {"c[ake", "c*"},        {"s{il", "s"},           {"", ""},
  };
  for (const auto& [word, expected] : cases) {
    std::string w = word;
    KeepBasicLetters(w);
    EXPECT_EQ(w, expected) << word;
  }
}

TEST(WordPattern, MatchFormat) {
  struct Case {
    const char* format;
    const char* line;
    bool expected;
  };
  const Case cases[] = {
      // A whole mark group: the line carries it and no competing group.
      {"*[a]*.wav", "c[a]ke.wav", true},
      {"*[a]*.wav", "{@h}c[a]ke.wav", true},  // hidden groups are ignored
      {"*[a]*.wav", "C[A]KE.WAV", true},      // the line is compared in lower case
      {"*[a]*.wav", "c[a]k{e}.wav", false},
      {"*[a]*.wav", "p(ai)[a]n.wav", false},
      {"*[a]*.wav", "c$a%ke.wav", false},
      {"*[a]*.wav", "b[e]d.wav", false},
      {"*(igh)*.wav", "n(igh)t.wav", true},
      {"*(igh)*.wav", "n(igh)t{e}.wav", false},
      {"*(igh)*.wav", "n(igh)[t].wav", false},
      {"*{e}*.wav", "mak{e}.wav", true},
      {"*{e}*.wav", "c[a]k{e}.wav", false},
      // Pieces between stars, in order, none followed by a visible "{" group.
      {"*[a]*{e}*.wav", "c[a]k{e}.wav", true},
      {"*{e}*[a]*.wav", "c[a]k{e}.wav", false},
      {"*c[a]*.wav", "c[a]ke.wav", true},
      {"*c[a]*.wav", "c[a]{e}.wav", false},
      // Two groups of one kind are pieces in order too, not one group "[b]*[b]".
      {"*[b]*[b]*.wav", "[b]a[b]y.wav", true},
      {"*[b]*[b]*.wav", "|[b]ri[b]e.wav", true},
      {"*[ch]*[ch]*.wav", "[ch]ur[ch].wav", true},
      {"*[a]*[a]*.wav", "b[a]nan[a].wav", true},
      {"*[a]*[a]*[a]*.wav", "b[a]n[a]n[a].wav", true},
      {"*(o)*(o)*.wav", "t(o)m(o)rr(o)w.wav", true},
      {"*{e}*{e}*.wav", "m{e}t{e}r.wav", true},
      {"*[a]*[a]*.wav", "c[a]ke.wav", false},
      {"*[a]*[a]*.wav", "c[a]k[e].wav", false},
      {"*[b]*[b]*.wav", "[b]a[b]{e}.wav", false},  // a piece followed by a visible "{" group
      {"*[a][b]*.wav", "x[a][b]y(z).wav", true},   // two touching groups are no single group
      // Plain forms on the unmarked word.
      {"*gh*.wav", "night.wav", true},
      {"*gh*.wav", "n(igh)t.wav", true},
      {"*gh*.wav", "ghost.wav", false},  // at the start
      {"*gh*.wav", "thigh.wav", false},  // at the end
      {"*a.wav", "banana.wav", false},   // the first a is tested, not the last
      {"*a.wav", "pizza.wav", true},
      {"th*.wav", "thigh.wav", true},
      {"th*.wav", "nothing.wav", false},
      {"gh.wav", "night.wav", true},
      {"gh.wav", "cat.wav", false},
      {"*i??*.wav", "night.wav", true},
      {"*a?*.wav", "payment.wav", false},  // y never stands for "?"
      {"*a?*.wav", "paint.wav", false},
      {"*a?*.wav", "apple.wav", false},  // at the start
      {"*a?*.wav", "camp.wav", true},
      // Everything.
      {"*.wav", "anything", true},
      {"*.WAV", "c[a]ke.wav", true},
      {"", "c[a]ke.wav", true},
      {"", "", true},
      {"abc", "xyz.wav", true},
      {"*abc", "xyz.wav", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchFormat(c.line, c.format), c.expected) << c.format << " on " << c.line;
}

TEST(WordPattern, MatchFormatSurvivesDegenerateFormats) {
  for (const char* format :
       {"*", "**", "*]", "[*", "]*[", "*.", ".", "*[*", "*[a*.wav", "a.b*c", "??*.wav", "*?"}) {
    for (const char* line : {"", "c[a]ke.wav", "{@", "{@h", "[", "*", "."}) MatchFormat(line, format);
  }
}

TEST(WordPattern, GetPatternType) {
  const std::pair<const char*, const char*> cases[] = {
      {"*[a]*.wav", "[a]"}, {"*(ai)[a]*.wav", "[a]"}, {"*(igh)*.wav", "(igh)"}, {"*{e}*.wav", "{e}"},
      {"*.wav", ""},        {"*[a*.wav", ""},         {"*$a%*.wav", ""},        {"", ""},
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(GetPatternType(format), expected) << format;
}

TEST(PatternList, FormatOfALine) {
  const std::pair<const char*, const char*> cases[] = {
      {"c[a]ke.wav", "*[a]*.wav"},
      {"{@h}c[a]ke.wav", "*[a]*.wav"},
      {"p(ai)[a]n.wav", "*(ai)[a]*.wav"},
      {"c[A]ke.wav", "*[a]*.wav"},
      {"mak{e}.wav", "*{e}*.wav"},
      {"[a]pple.wav", "*[a]*.wav"},
      {"b[a]t+s[u].wav", "*[a]*.wav"},
      {"c$a%ke.wav", "*$a%*.wav"},
      {"l{@e}[a]d.wav", "*[a]*.wav"},
      {"n(igh)t{e}.wav", "*(igh)*{e}*.wav"},
      {"cake.wav", "*.wav"},
      {"c[ake", "*[ake*.wav"},
      {"b[a]nan[a].wav", "*[a]*[a]*.wav"},
      {"[j]u[dg]$e%.wav", "*[j]*[dg]$e%*.wav"},
      {"m[a]{@h}{e}.wav", "*[a]{e}*.wav"},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(PatternFormatOfLine(line), expected) << line;
    EXPECT_TRUE(MatchFormat(line, expected)) << line;  // a menu item lists the words it came from
  }
}

TEST(PatternList, SortsEachKindAndPutsSquareThenRoundThenCurly) {
  PatternList list;
  for (const char* line : {"mak{e}.wav", "n(igh)t.wav", "m[ai]l.wav", "c[a]ke.wav", "b[a]t.wav", "h(ea)d.wav",
                           "cake.wav", "c$a%ke.wav", "|p[e]t.wav", "f(ai)[a]n.wav"})
    list.AddPattern(line);
  // Sorted by group letters, then by the whole format ("(" sorts before "[").
  const std::vector<std::string> expected = {"*(ai)[a]*.wav", "*[a]*.wav",   "*[ai]*.wav", "*[e]*.wav",
                                             "*(ea)*.wav",    "*(igh)*.wav", "*{e}*.wav"};
  EXPECT_EQ(list.Patterns(), expected);
}

}  // namespace
}  // namespace sonorith
