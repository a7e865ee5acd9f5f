// How an item is laid out for drawing: background, coloured letters, the note.
#include <gtest/gtest.h>

#include "wordlists/words_list_drawing.h"

namespace sonorith {
namespace {

using Runs = std::vector<TextRun>;

TextRun Plain(const std::string& t) { return {t, kNormalTextSlot, false, false}; }
TextRun Bold(const std::string& t) { return {t, kNormalTextSlot, true, false}; }
TextRun Marked(const std::string& t, int slot) { return {t, slot, true, true}; }

std::string Describe(const Runs& runs) {
  std::string s;
  for (const auto& r : runs)
    s +=
        "[" + r.text + " " + std::to_string(r.color) + (r.bold ? " b" : "") + (r.underline ? " u" : "") + "]";
  return s;
}

TEST(WordsListDrawing, ItemsInNormalMode) {
  struct Case {
    std::string item;
    bool marked;
    int background;
    Runs runs;
    std::string note;
  };
  const std::vector<Case> cases = {
      // The hidden grouped item: the line's own "|" and the trailing "-" go.
      {"|[a]cake_|c[a]ke.wav-",
       false,
       kHiddenSlot,
       {Plain("c"), Marked("a", kPatternLettersSlot), Bold("ke")},
       ""},
      {"|[a]cake_|c[a]ke.wav-",
       true,
       kHiddenSlot,
       {Plain("c"), Marked("a", kPatternLettersSlot), Bold("ke")},
       ""},
      {"[a]cake_c[a]ke.wav-",
       true,
       kHighlightSlot,
       {Plain("c"), Marked("a", kPatternLettersSlot), Bold("ke")},
       ""},
      {"(igh)night_n(igh)t.wav-",
       false,
       kWhiteBackground,
       {Plain("n"), Marked("igh", kExceptLettersSlot), Bold("t")},
       ""},
      {"^hour_{@h}our.wav-", false, kWhiteBackground, {Marked("h", kSilentLettersSlot), Bold("our")}, ""},
      {"{e}make_mak{e}.wav-", false, kWhiteBackground, {Plain("mak"), Marked("e", kSilentLettersSlot)}, ""},
      {"$a%ago_$a%go.wav-", false, kWhiteBackground, {Marked("a", kHintLettersSlot), Bold("go")}, ""},
      {"^about_#about.wav-", false, kWhiteBackground, {Marked("about", kSchwaLettersSlot)}, ""},
      // The note after "+" is drawn apart; nothing of the word after it.
      {"[a]cake+n_c[a]ke+n.wav-",
       false,
       kWhiteBackground,
       {Plain("c"), Marked("a", kPatternLettersSlot), Bold("ke")},
       "n"},
      {"cake.wav", false, kWhiteBackground, {Plain("cake")}, ""},
      {"|plain.wav", false, kWhiteBackground, {Plain("|plain")}, ""},  // no group key: not drawn as hidden
      {"[a]cake_c[a]ke.wav-/home/ann/Sounds",
       false,
       kWhiteBackground,
       {Plain("c"), Marked("a", kPatternLettersSlot), Bold("ke")},
       ""},
      {"_", false, kWhiteBackground, {}, ""},
      {"|_", false, kHiddenSlot, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ItemLayout layout = LayoutItem(c.item, c.marked, "", true);
    EXPECT_EQ(layout.background, c.background);
    EXPECT_EQ(Describe(layout.runs), Describe(c.runs));
    EXPECT_EQ(layout.note, c.note);
  }
}

TEST(WordsListDrawing, SearchHighlightMode) {
  struct Case {
    std::string item, mask;
    bool on;
    Runs runs;
  };
  const std::vector<Case> cases = {
      {"banana.wav",
       "*A*.wav",
       true,
       {Bold("b"), Marked("a", 3), Bold("n"), Marked("a", 3), Bold("n"), Marked("a", 3)}},
      {"Apple.wav", "*A*.wav", true, {Bold("Apple")}},  // only the lower-case letter is picked out
      {"banana.wav", "*.wav", true, {Bold("banana")}},  // no second character: all bold
      {"banana.wav", "*A*.wav", false, {Plain("banana")}},
      {"banana.wav", ".wav", true, {Plain("banana")}},  // the mask cut at "." is empty
      {"bat+v.wav", "*a*.wav", true, {Bold("b"), Marked("a", 3), Bold("t")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item + " " + c.mask);
    EXPECT_EQ(Describe(LayoutItem(c.item, false, c.mask, c.on).runs), Describe(c.runs));
  }
  EXPECT_EQ(LayoutItem("bat+v.wav", false, "*a*.wav", true).note, "v");
}

TEST(WordsListDrawing, PatternCaptions) {
  EXPECT_EQ(Describe(StyleMarkedText("*[a]*.wav")),
            Describe({Plain("*"), Marked("a", kPatternLettersSlot), Bold("*.wav")}));
  // A "+" is an ordinary letter unless asked to end the word.
  EXPECT_EQ(Describe(StyleMarkedText("a+b")), Describe({Plain("a+b")}));
}

}  // namespace
}  // namespace sonorith
