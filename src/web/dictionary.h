#pragma once
// What every offline dictionary answers: the entries found for a word, or why there
// are none. Look-ups never throw; a missing or damaged dictionary is a result.
#include <cstddef>
#include <string>
#include <vector>

namespace sonorith {

struct DictionarySense {
  std::string part_of_speech;      // "noun", "verb", ... (WordNet); empty for FreeDict lines
  std::vector<std::string> words;  // other words of the same meaning (WordNet synonyms)
  std::string definition;          // the gloss, or one line of a bilingual entry
  std::vector<std::string> examples;
};

struct DictionaryEntry {
  std::string headword;    // as the dictionary writes it ("dog", "a few")
  std::string annotation;  // FreeDict: the rest of the head line ("/dɒg/ <n>")
  std::vector<DictionarySense> senses;
  bool numbered = false;  // senses are a numbered list (WordNet), else lines as written
};

enum class LookupStatus {
  kFound,
  kNotFound,      // the dictionary has no entry; suggestions may help
  kNoWord,        // nothing to look up (empty or blank word)
  kNotInstalled,  // no dictionary for this language on this computer
  kUnreadable,    // the dictionary files are there but damaged
};

struct LookupResult {
  LookupStatus status = LookupStatus::kNotFound;
  std::string word;                      // the word asked for, trimmed
  std::string language;                  // "English", "Spanish", ...
  std::string dictionary_title;          // e.g. "WordNet", "English-Spanish FreeDict Dictionary ver. 0.3.1"
  std::vector<DictionaryEntry> entries;  // kFound: at least one
  std::string base_form;                 // kFound for an inflected word: the form found ("houses" -> "house")
  std::vector<std::string> suggestions;  // kNotFound: headwords close to the word
  std::string message;                   // kNotInstalled / kUnreadable: a plain sentence for the learner
};

// Whether a dictionary opened.
enum class DictionaryState { kReady, kNotInstalled, kUnreadable };

// Longer words are not looked up (no headword is that long); the page still says so.
constexpr size_t kMaxLookupWordBytes = 256;

class Dictionary {
 public:
  virtual ~Dictionary() = default;
  // Thread-safe. The word may be in any case, with blanks around it.
  virtual LookupResult Lookup(const std::string& word) const = 0;
  // Headwords (as the index spells them) starting with prefix, in index order, at most limit.
  virtual std::vector<std::string> WordsStartingWith(const std::string& prefix, size_t limit) const = 0;
  virtual std::string Title() const = 0;
};

}  // namespace sonorith
