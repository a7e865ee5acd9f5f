#pragma once
// A bilingual FreeDict dictionary in dictd format: "<name>.index" (one line a headword:
// key, tab, offset and length in dictd's base-64 digits) and "<name>.dict.dz" (the
// entry texts, dictzip-compressed). Debian installs them in /usr/share/dictd.
#include <memory>
#include <string>

#include "web/dictionary.h"
#include "web/dictzip_reader.h"
#include "web/sorted_text_index.h"

namespace sonorith {

inline constexpr const char* kDictdFolder = "/usr/share/dictd";

class FreedictDictionary : public Dictionary {
 public:
  // folder "/usr/share/dictd", name "freedict-eng-spa", language "Spanish".
  FreedictDictionary(std::string folder, std::string name, std::string language);

  // Opens both files. kNotInstalled when neither is there, kUnreadable when one is
  // missing or damaged; Lookup then answers with that status and a message.
  DictionaryState Open();

  LookupResult Lookup(const std::string& word) const override;
  std::vector<std::string> WordsStartingWith(const std::string& prefix, size_t limit) const override;
  std::string Title() const override { return title_; }

  // The Debian package that installs it ("dict-freedict-eng-spa").
  std::string PackageName() const { return "dict-" + name_; }

 private:
  LookupResult Failure(LookupStatus status, const std::string& word) const;
  LookupResult NotReady(const std::string& word) const;

  std::string folder_;
  std::string name_;
  std::string language_;
  std::string title_;
  DictionaryState state_ = DictionaryState::kNotInstalled;
  std::string damaged_file_;
  SortedTextIndex index_;
  DictzipReader data_;
};

// Decodes one number in dictd's base-64 digits ("A"-"Z", "a"-"z", "0"-"9", "+", "/");
// false for an empty, overlong or foreign text.
bool DecodeDictdNumber(std::string_view digits, uint64_t* value);

// An entry text as FreeDict writes it: the head line (headword, then pronunciation and
// part of speech), then one line per translation or note.
DictionaryEntry ParseFreedictEntry(std::string_view text);

}  // namespace sonorith
