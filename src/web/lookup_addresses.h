#pragma once
// Addresses of the word look-up: the dictionary and search pages of the word menu,
// and the page translation of the language box. All pages hang below SiteLinksBase.
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

// One item of the word menu that opens a page with the word.
struct LookupMenuItem {
  const char* item_name;  // "m_mi_define_in_Spanish"
  const char* page;       // "English_2_Spanish_demo.php?word="
  const char* language;   // "Spanish"; "" for the web search
};

// The nine dictionary and search items, in menu order.
const std::vector<LookupMenuItem>& LookupMenuItems();
// The page of a menu item ("English_2_Spanish_demo.php?word="); empty when unknown.
std::string LookupPageOfItem(std::string_view item_name);
// The language of a dictionary page name or address ("English_2_Spanish_demo.php?word=x"
// -> "Spanish"); empty when it is not a dictionary page.
std::string LanguageOfDictionaryPage(std::string_view page);

// The word with leading and trailing blanks, line breaks, control characters and
// no-break spaces removed.
std::string TrimWord(std::string_view word);

// links_base + page + the trimmed word, percent-encoded so that any word (quotes, "&",
// "#", non-ASCII letters) stays one query value.
std::string LookupAddress(std::string_view links_base, std::string_view page, std::string_view word);

// The address of a page seen through the translation page: the text from the last
// "http" (or the offline site's "sonorith://") up to the next "&" or the end; the text
// itself when it holds neither.
std::string OriginalPageAddress(std::string_view address_text);

// The address box after choosing a language: "English" recovers the page's own address
// (OriginalPageAddress); any other language shows the current address through
// links_base + "web_translate.php?language=" + language + "&url=" + address_text.
std::string TranslatedPageAddress(std::string_view address_text, std::string_view language,
                                  std::string_view links_base);

}  // namespace sonorith
