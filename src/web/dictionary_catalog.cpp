/*
 * Maps a language name to an opened dictionary and routes look-ups through it. Open checks two
 * caches under one mutex: dictionaries that opened ready are kept and shared, and damaged ones
 * keep their failure result so they are not opened again. A missing one is tried afresh on each
 * call. Lookup and WordsStartingWith both go through Open, and Lookup also retries a bilingual
 * miss with the base forms that the English WordNet dictionary gives.
 */
#include "web/dictionary_catalog.h"

#include "web/freedict_dictionary.h"
#include "web/lookup_addresses.h"
#include "web/wordnet_dictionary.h"

namespace sonorith {
namespace {

struct LanguageDictionary {
  const char* language;
  const char* freedict;  // "" for English (WordNet) and for none
};

// This order is the order Languages returns. A language other than English with an empty freedict
// name makes Open answer kNotInstalled with its own message.
constexpr LanguageDictionary kLanguages[] = {
    {"English", ""},
    {"Chinese", ""},
    {"Japanese", "freedict-eng-jpn"},
    {"Korean", ""},
    {"Spanish", "freedict-eng-spa"},
    {"French", "freedict-eng-fra"},
    {"German", "freedict-eng-deu"},
    {"Polish", "freedict-eng-pol"},
};

}  // namespace

DictionaryCatalog::DictionaryCatalog() : DictionaryCatalog(kWordNetFolder, kDictdFolder) {}

DictionaryCatalog::DictionaryCatalog(std::string wordnet_folder, std::string dictd_folder)
    : wordnet_folder_(std::move(wordnet_folder)), dictd_folder_(std::move(dictd_folder)) {}

DictionaryCatalog::~DictionaryCatalog() = default;

const std::vector<std::string>& DictionaryCatalog::Languages() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const LanguageDictionary& l : kLanguages) names.emplace_back(l.language);
    return names;
  }();
  return kNames;
}

std::string DictionaryCatalog::FreedictName(const std::string& language) {
  for (const LanguageDictionary& l : kLanguages)
    if (language == l.language) return l.freedict;
  return std::string();
}

std::shared_ptr<const Dictionary> DictionaryCatalog::Open(const std::string& language,
                                                          LookupResult* unavailable) {
  // The lock covers both cache checks and the opening itself, so two threads asking for the same
  // language open it only once.
  std::lock_guard<std::mutex> lock(mutex_);
  auto ready = ready_.find(language);
  if (ready != ready_.end()) return ready->second;
  auto broken = unreadable_.find(language);
  if (broken != unreadable_.end()) {
    *unavailable = broken->second;
    return nullptr;
  }

  std::shared_ptr<Dictionary> dictionary;
  DictionaryState state = DictionaryState::kNotInstalled;
  const std::string freedict = FreedictName(language);
  if (language == "English") {
    auto wordnet = std::make_shared<WordNetDictionary>(wordnet_folder_);
    state = wordnet->Open();
    dictionary = wordnet;
  } else if (!freedict.empty()) {
    auto bilingual = std::make_shared<FreedictDictionary>(dictd_folder_, freedict, language);
    state = bilingual->Open();
    dictionary = bilingual;
  } else {
    unavailable->status = LookupStatus::kNotInstalled;
    unavailable->language = language;
    unavailable->message = "There is no English-" + language +
                           " dictionary for offline use. Looking words up in " + language +
                           " needs the lesson site on the network.";
    return nullptr;
  }
  if (state == DictionaryState::kReady) {
    ready_[language] = dictionary;
    return dictionary;
  }
  // The dictionary explains itself; a damaged one is not opened again.
  *unavailable = dictionary->Lookup(std::string());
  if (state == DictionaryState::kUnreadable) unreadable_[language] = *unavailable;
  return nullptr;
}

LookupResult DictionaryCatalog::Lookup(const std::string& language, const std::string& word) {
  LookupResult unavailable;
  std::shared_ptr<const Dictionary> dictionary = Open(language, &unavailable);
  if (!dictionary) {
    // The word is filled in here because Open's result came from an empty look-up or from the
    // no-dictionary branch, and neither knows the word.
    unavailable.word = TrimWord(word);
    return unavailable;
  }
  LookupResult result = dictionary->Lookup(word);
  // English misses are returned as they are; only bilingual misses get the base-form retry.
  if (result.status != LookupStatus::kNotFound || language == "English") return result;
  // Bilingual dictionaries list base forms only: "houses" is found as "house", with the
  // English morphology of WordNet when it is installed.
  LookupResult no_english;
  // If English is unavailable, or opens as another Dictionary type, the cast yields null,
  // no_english is discarded and the bilingual miss stands.
  auto english = std::dynamic_pointer_cast<const WordNetDictionary>(Open("English", &no_english));
  if (!english) return result;
  for (const std::string& base : english->BaseFormsOfWord(word)) {
    LookupResult found = dictionary->Lookup(base);
    if (found.status != LookupStatus::kFound) continue;
    // The first base form that is found wins, e.g. "houses" tried as "house". The asked word is
    // kept for the heading, and base_form tells the page which form is shown.
    found.word = result.word;
    found.base_form = base;
    return found;
  }
  return result;
}

std::vector<std::string> DictionaryCatalog::WordsStartingWith(const std::string& language,
                                                              const std::string& prefix, size_t limit) {
  LookupResult unavailable;
  std::shared_ptr<const Dictionary> dictionary = Open(language, &unavailable);
  // An unavailable dictionary gives an empty list rather than an error.
  return dictionary ? dictionary->WordsStartingWith(prefix, limit) : std::vector<std::string>();
}

}  // namespace sonorith
