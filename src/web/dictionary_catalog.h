#pragma once
// The offline dictionaries by language, as the word menu names them: English from
// WordNet, Spanish, French, German, Polish and Japanese from FreeDict. Chinese and
// Korean have no offline dictionary in Debian; they answer "not installed" with a
// message, as does a dictionary whose package is missing.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "web/dictionary.h"

namespace sonorith {

class DictionaryCatalog {
 public:
  DictionaryCatalog();  // the Debian folders
  DictionaryCatalog(std::string wordnet_folder, std::string dictd_folder);
  ~DictionaryCatalog();
  DictionaryCatalog(const DictionaryCatalog&) = delete;
  DictionaryCatalog& operator=(const DictionaryCatalog&) = delete;

  // Opens the language's dictionary on first use (again later while it is not
  // installed, so a package installed meanwhile is found). Thread-safe.
  LookupResult Lookup(const std::string& language, const std::string& word);
  std::vector<std::string> WordsStartingWith(const std::string& language, const std::string& prefix,
                                             size_t limit);

  // "English", then the bilingual languages of the word menu in its order.
  static const std::vector<std::string>& Languages();
  // The FreeDict database name of a language ("freedict-eng-spa"); empty for English
  // and for languages without one.
  static std::string FreedictName(const std::string& language);

 private:
  std::shared_ptr<const Dictionary> Open(const std::string& language, LookupResult* unavailable);

  std::string wordnet_folder_;
  std::string dictd_folder_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Dictionary>> ready_;
  std::map<std::string, LookupResult> unreadable_;
};

}  // namespace sonorith
