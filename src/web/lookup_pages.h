#pragma once
// The look-up pages of the offline site: the word menu's dictionaries
// ("English_2_<Language>_demo.php?word="), its web search and the page translation of
// the language box (which offline say what they would need and offer the local
// dictionaries), and the online resources of the help window's list (dictionary,
// thesaurus, sentences, translation, pictures) for a word or a lesson item.
#include <string>
#include <string_view>

#include "web/site_content.h"
#include "web/site_html.h"

namespace sonorith {

class DictionaryCatalog;

// language: as the page name gives it ("Spanish"); word: the decoded query value.
SitePage DictionaryLookupPage(std::string_view language, std::string_view word, DictionaryCatalog& catalog);
SitePage WebSearchPage(std::string_view word);
// address: the page to translate, as the translation address carries it (it may be a
// translation address itself).
SitePage PageTranslationPage(std::string_view language, std::string_view address);

// resource: "dictionary", "thesaurus", "sentences", "translation" or "pictures".
bool IsResourcePage(std::string_view resource);
SitePage ResourcePage(std::string_view resource, std::string_view word, const SiteContent& content,
                      DictionaryCatalog& catalog);

}  // namespace sonorith
