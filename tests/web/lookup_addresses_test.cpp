// The addresses of the word look-up: dictionary pages with the trimmed, encoded word,
// and the page translation of the language box with its way back to English.
#include "web/lookup_addresses.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

// Base of the online lesson site; the tests only join text to it.
const char kBase[] = "http://www.example.com/Links/";

TEST(LookupAddresses, DictionaryPageWithTheTrimmedEncodedWord) {
  struct Case {
    const char* item;
    const char* word;
    std::string address;
  };
  // Each word is trimmed of ASCII blanks, line breaks and UTF-8 no-break spaces, then
  // percent-encoded byte by byte: the blank is %20, "&" %26, "<" %3C and the two bytes of "é"
  // %C3%A9; an empty or all-blank word leaves "word=" empty.
  for (const Case& c : std::vector<Case>{
           {"m_mi_define_in_Spanish", "  dog \t", std::string(kBase) + "English_2_Spanish_demo.php?word=dog"},
           {"m_mi_define_in_English", "\r\ndog\n",
            std::string(kBase) + "English_2_English_demo.php?word=dog"},
           {"m_mi_define_in_French",
            "\xC2\xA0"
            "a few\xC2\xA0",
            std::string(kBase) + "English_2_French_demo.php?word=a%20few"},
           {"m_mi_define_in_German", "rock & roll",
            std::string(kBase) + "English_2_German_demo.php?word=rock%20%26%20roll"},
           {"m_mi_define_in_Polish", "<b>\"x\"",
            std::string(kBase) + "English_2_Polish_demo.php?word=%3Cb%3E%22x%22"},
           {"m_mi_define_in_Japanese", "café",
            std::string(kBase) + "English_2_Japanese_demo.php?word=caf%C3%A9"},
           {"m_mi_define_in_Chinese", "", std::string(kBase) + "English_2_Chinese_demo.php?word="},
           {"m_mi_define_in_Korean", "   ", std::string(kBase) + "English_2_Korean_demo.php?word="},
           {"m_mi_search_web", "#1 hit?", std::string(kBase) + "google_search.php?word=%231%20hit%3F"},
       }) {
    EXPECT_EQ(LookupAddress(kBase, LookupPageOfItem(c.item), c.word), c.address) << c.item;
  }
  // An item that is no lookup gives no page, and the menu has nine items, as many as the cases.
  EXPECT_EQ(LookupPageOfItem("Sayit1"), "");
  EXPECT_EQ(LookupMenuItems().size(), 9u);
}

TEST(LookupAddresses, LanguageOfADictionaryPage) {
  struct Case {
    const char* page;
    const char* language;
  };
  // The language is the text between "English_2_" and "_demo.php"; an empty gap, a missing "_demo"
  // or another page gives "".
  for (const Case& c :
       {Case{"English_2_Spanish_demo.php?word=dog", "Spanish"},
        Case{"sonorith://site/Links/English_2_English_demo.php", "English"},
        Case{"English_2_Korean_demo.php?word=", "Korean"}, Case{"English_2__demo.php", ""},
        Case{"google_search.php?word=x", ""}, Case{"English_2_Spanish.php", ""}, Case{"", ""}}) {
    EXPECT_EQ(LanguageOfDictionaryPage(c.page), c.language) << c.page;
  }
}

TEST(LookupAddresses, PageTranslationAndBack) {
  const std::string page = "http://www.example.com/lessons/page.php";
  // A translation address carries the page unencoded after "url=", and wrapping again embeds the
  // whole inner address, its own "&" included.
  const std::string spanish = TranslatedPageAddress(page, "Spanish", kBase);
  EXPECT_EQ(spanish, std::string(kBase) + "web_translate.php?language=Spanish&url=" + page);

  // French over a translation address embeds that address as it is.
  const std::string french = TranslatedPageAddress(spanish, "French", kBase);
  EXPECT_EQ(french, std::string(kBase) + "web_translate.php?language=French&url=" + spanish);

  struct Case {
    std::string address;
    std::string english;
  };
  for (const Case& c : std::vector<Case>{
           {spanish, page},
           {french, page},  // the last "http" up to the next "&"
           {page, page},    // a page's own address stays
           {"http://a/x.php?day=3&x=1", "http://a/x.php?day=3"},
           {"no address at all", "no address at all"},  // no "http": unchanged
           {"", ""},
           {"sonorith://site/Links/web_translate.php?language=French&url=sonorith://site/start_page.html",
            "sonorith://site/start_page.html"},  // the offline site's own pages
           {"sonorith://site/Links/web_translate.php?language=French&url=https://b/y.html",
            "https://b/y.html"},
       }) {
    // Asking for English and asking for the original address must agree; offline-site addresses
    // come back even with no "http" in them.
    EXPECT_EQ(TranslatedPageAddress(c.address, "English", kBase), c.english) << c.address;
    EXPECT_EQ(OriginalPageAddress(c.address), c.english) << c.address;
  }
}

TEST(LookupAddresses, TrimWord) {
  // Trimming removes ASCII blanks, line breaks, DEL and no-break spaces at both ends only, keeping
  // inner blanks and letters beyond ASCII.
  EXPECT_EQ(TrimWord(" \t\r\n dog \x7f"), "dog");
  EXPECT_EQ(TrimWord("\xC2\xA0\xC2\xA0 a b \xC2\xA0"), "a b");
  EXPECT_EQ(TrimWord("café"), "café");
  EXPECT_EQ(TrimWord(""), "");
}

}  // namespace
}  // namespace sonorith
