// Word-list items as a screen reader says them: the word, its coloured letters named
// and spelt, the note, hidden words.
#include <gtest/gtest.h>

#include "wordlists/spoken_item.h"

namespace sonorith {
namespace {

TEST(SpokenItem, NamesTheColouredLettersInWords) {
  struct Case {
    std::string item;
    std::string mask;
    std::string spoken;
  } cases[] = {
      {"[ea]beach_b[ea]ch.wav-", "", "beach, pattern letters e a"},
      {"b[ea]ch.wav", "", "beach, pattern letters e a"},  // a line of an ungrouped list
      {"[a]cake_c[a]k{e}.wav-", "", "cake, pattern letters a, silent letters e"},
      {"|[a]cake_|c[a]ke.wav-", "", "cake, pattern letters a, hidden"},
      {"(igh)night_n(igh)t.wav-", "", "night, exception letters i g h"},
      {"^hour_{@h}our.wav-", "", "hour, silent letters h"},
      {"$e%cell_[c]$e%ll.wav-", "", "cell, pattern letters c, hint letters e"},
      {"^paper_p[a]p#e%r.wav-", "", "paper, pattern letters a, schwa letters e"},
      {"[a]x_[a]b[a].wav-", "", "aba, pattern letters a and a"},
      {"[ea]read+past_r[ea]d+past.wav-", "", "read, pattern letters e a, past"},
      {"plain_plain.wav-", "", "plain"},
      {"caf\xC3\xA9_caf[\xC3\xA9].wav-", "", "caf\xC3\xA9, pattern letters \xC3\xA9"},
      // A letter listing picks out the searched letter instead of the marks.
      {"apple.wav", "*a*.wav", "apple, searched letters a"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpokenItemText(c.item, c.mask, true), c.spoken) << c.item;
  // With the search highlight off the marks speak again.
  EXPECT_EQ(SpokenItemText("[a]pple.wav", "*a*.wav", false), "apple, pattern letters a");
}

}  // namespace
}  // namespace sonorith
