#pragma once
// The English dictionary: Princeton WordNet's database files as Debian's wordnet-base
// installs them ("index.noun", "data.noun", "noun.exc", ... in /usr/share/wordnet),
// read directly. A word is found in its base form by WordNet's morphology: the
// exception lists first ("ran" -> "run"), then the rules of detachment ("dogs" -> "dog").
#include <array>
#include <string>
#include <vector>

#include "web/dictionary.h"
#include "web/sorted_text_index.h"

namespace sonorith {

inline constexpr const char* kWordNetFolder = "/usr/share/wordnet";

class WordNetDictionary : public Dictionary {
 public:
  explicit WordNetDictionary(std::string folder = kWordNetFolder);
  ~WordNetDictionary() override;

  DictionaryState Open();

  LookupResult Lookup(const std::string& word) const override;
  std::vector<std::string> WordsStartingWith(const std::string& prefix, size_t limit) const override;
  std::string Title() const override { return title_; }

  // The lemmas (index keys) that a key may be an inflection of in one part of speech
  // ("noun", "verb", "adj", "adv"), the key itself first when it is one; only lemmas the
  // index holds.
  std::vector<std::string> BaseForms(const std::string& key, const std::string& part) const;
  // The base forms of a word as a learner writes it, over all parts of speech, other
  // than the word itself ("Houses" -> "house"; "ran" -> "run"), with blanks for "_".
  std::vector<std::string> BaseFormsOfWord(const std::string& word) const;

 private:
  struct Part {
    const char* file;  // "noun": index.noun, data.noun, noun.exc
    const char* name;  // "noun", shown with each sense
    bool present = false;
    SortedTextIndex index;
    SortedTextIndex exceptions;
    int data_fd = -1;
  };

  const Part* FindPart(const std::string& file) const;
  bool IsLemma(const std::string& key) const;
  std::vector<std::string> BaseForms(const std::string& key, const Part& part) const;
  // Adds the senses of one lemma; false when the data file does not hold what the index says.
  bool AddSenses(const Part& part, const std::string& lemma, DictionaryEntry* entry) const;
  LookupResult Result(LookupStatus status, const std::string& word) const;

  std::string folder_;
  std::string title_ = "WordNet";
  DictionaryState state_ = DictionaryState::kNotInstalled;
  std::string damaged_file_;
  std::array<Part, 4> parts_;
};

// One synset line of a data file: its words (marks and "_" removed) and its gloss
// split into definition and quoted examples. False when the line is not a synset line
// at that offset.
bool ParseWordNetSynset(std::string_view line, uint64_t offset, DictionarySense* sense);

}  // namespace sonorith
