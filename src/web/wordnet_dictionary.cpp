/*
 * Looks up English words in a WordNet folder. Each of four parts of speech has a sorted index
 * file, a data file read by byte offset, and an optional exceptions file. Open must run first: it
 * sets state_, opens the files, and reads the title from the noun data file's header lines, while
 * each lookup checks state_ before touching any file. Lookup turns the word into a key and reduces
 * it, part by part, to base forms through the exceptions and the detachment rules, keeping only
 * forms the index holds. It then reads each form's synset offsets from its index line, fetches
 * each synset line with pread and parses it into a sense. When nothing is found, it suggests index
 * keys sharing the longest prefix of at least two bytes.
 */
#include "web/wordnet_dictionary.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "web/dictionary_keys.h"
#include "web/lookup_addresses.h"

namespace sonorith {
namespace {

// One rule for the part whose file name is part: a key ending in suffix loses it and gains ending.
struct Detachment {
  const char* part;
  const char* suffix;
  const char* ending;
};

// WordNet's rules of detachment; adverbs have none.
constexpr Detachment kDetachments[] = {
    {"noun", "s", ""},      {"noun", "ses", "s"},   {"noun", "xes", "x"},   {"noun", "zes", "z"},
    {"noun", "ches", "ch"}, {"noun", "shes", "sh"}, {"noun", "men", "man"}, {"noun", "ies", "y"},
    {"verb", "s", ""},      {"verb", "ies", "y"},   {"verb", "es", "e"},    {"verb", "es", ""},
    {"verb", "ed", "e"},    {"verb", "ed", ""},     {"verb", "ing", "e"},   {"verb", "ing", ""},
    {"adj", "er", ""},      {"adj", "est", ""},     {"adj", "er", "e"},     {"adj", "est", "e"},
};

// Synset lines are at most a few kilobytes; this bounds a damaged offset's read.
constexpr size_t kFirstRead = 16 * 1024;
// The reads try 16 KiB, 64 KiB, 256 KiB and then 1 MiB; the next size, 4 MiB, exceeds this bound
// and ends the loop.
constexpr size_t kMaxSynsetLine = 1 << 20;
constexpr size_t kSuggestions = 12;
// The suggestion search stops shrinking the prefix below 2 bytes.
constexpr size_t kMinSuggestionPrefixBytes = 2;

// The strict > means a suffix equal to the whole key does not match, so "s" or "ing" alone never
// detaches to an empty stem.
bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::char_traits<char>::length(suffix);
  return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// WordNet joins collocations with underscores, so "ice_cream" is shown as "ice cream".
std::string Display(std::string_view lemma) {
  std::string text(lemma);
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// The line at offset of a data file, without its line break.
bool ReadLineAt(int fd, uint64_t offset, std::string* line) {
  // Each pass reads up to want bytes from offset. EINTR retries, and a zero or failing read ends
  // the pass short. A newline ends the line there. A short pass with no newline means the file
  // ended, so its bytes are the line, and none means offset was at or past the end. If 1 MiB holds
  // no newline, the result is false.
  line->clear();
  std::string buffer;
  for (size_t want = kFirstRead; want <= kMaxSynsetLine; want *= 4) {
    buffer.resize(want);
    size_t done = 0;
    while (done < want) {
      ssize_t n = ::pread(fd, buffer.data() + done, want - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    buffer.resize(done);
    size_t end = buffer.find('\n');
    if (end != std::string::npos) {
      *line = buffer.substr(0, end);
      return true;
    }
    if (done < want) {  // the last line of the file
      *line = buffer;
      return !buffer.empty();
    }
  }
  return false;
}

// Key without the punctuation around it (lemmas end in letters, digits or ".").
std::string StripOuterPunctuation(const std::string& key) {
  // Only lowercase ASCII letters, digits and bytes of 0x80 and above count as word bytes, so the
  // key is expected to be lowercased already. "(dog)," gives "dog", and an all-punctuation key
  // gives "".
  auto is_word_byte = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
  };
  size_t begin = 0, end = key.size();
  while (begin < end && !is_word_byte(key[begin])) ++begin;
  while (end > begin && !is_word_byte(key[end - 1])) --end;
  return key.substr(begin, end - begin);
}

// Splits on single spaces; runs of spaces produce no empty tokens, and the views point into text,
// which must outlive them.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t space = text.find(' ', pos);
    if (space == std::string_view::npos) space = text.size();
    if (space > pos) tokens.push_back(text.substr(pos, space - pos));
    pos = space + 1;
  }
  return tokens;
}

// Splits the gloss at semicolons outside double quotes. Quoted parts become examples without their
// outer quotes, and the others are joined with "; " into the definition. `a dog; "the dog barked"`
// gives the definition "a dog" and the example "the dog barked".
void SplitGloss(std::string_view gloss, DictionarySense* sense) {
  std::vector<std::string> definitions;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i <= gloss.size(); ++i) {
    if (i < gloss.size() && gloss[i] == '"') quoted = !quoted;
    bool end = i == gloss.size() || (!quoted && gloss[i] == ';');
    if (!end) continue;
    std::string part = TrimWord(gloss.substr(start, i - start));
    start = i + 1;
    if (part.empty()) continue;
    if (part.front() == '"') {
      part.erase(0, 1);
      if (!part.empty() && part.back() == '"') part.pop_back();
      sense->examples.push_back(TrimWord(part));
    } else {
      definitions.push_back(part);
    }
  }
  for (const std::string& d : definitions) sense->definition += (sense->definition.empty() ? "" : "; ") + d;
}

}  // namespace

// Only the fields before " | " are tokenised. Token 0 must be the 8-digit decimal offset of the
// line itself, which checks that the index's offset pointed at the start of a synset. Token 2 is
// the type, where "s" (satellite) also maps to adjective, and token 3 is the word count in hex
// ("0a" is 10).
bool ParseWordNetSynset(std::string_view line, uint64_t offset, DictionarySense* sense) {
  *sense = DictionarySense();
  size_t bar = line.find(" | ");
  std::string_view fields = line.substr(0, bar);
  std::vector<std::string_view> tokens = Tokens(fields);
  if (tokens.size() < 4 || tokens[0].size() != 8) return false;
  char offset_text[16];
  // "%08llu" pads to 8 digits; an offset needing more digits can never equal an 8-byte token.
  std::snprintf(offset_text, sizeof offset_text, "%08llu", static_cast<unsigned long long>(offset));
  if (tokens[0] != offset_text) return false;
  if (tokens[2] == "n")
    sense->part_of_speech = "noun";
  else if (tokens[2] == "v")
    sense->part_of_speech = "verb";
  else if (tokens[2] == "a" || tokens[2] == "s")
    sense->part_of_speech = "adjective";
  else if (tokens[2] == "r")
    sense->part_of_speech = "adverb";
  else
    return false;
  char* end = nullptr;
  std::string count_text(tokens[3]);
  unsigned long count = std::strtoul(count_text.c_str(), &end, 16);
  // A non-hex tail, zero, or more words than tokens is rejected. count is checked against
  // tokens.size() before 4 + 2 * count, so the product cannot overflow. Words sit at tokens 4, 6,
  // 8 and so on, each followed by a lex_id that is skipped.
  if (*end != '\0' || count == 0 || count > tokens.size() || tokens.size() < 4 + 2 * count) return false;
  for (unsigned long i = 0; i < count; ++i) {
    std::string_view word = tokens[4 + 2 * i];
    // Adjectives may carry a syntactic marker: "galore(ip)".
    if (!word.empty() && word.back() == ')') word = word.substr(0, word.rfind('('));
    sense->words.push_back(Display(word));
  }
  if (bar != std::string_view::npos) SplitGloss(line.substr(bar + 3), sense);
  return true;
}

// file is the suffix of the index., data. and .exc file names; name is the part of speech as
// shown.
WordNetDictionary::WordNetDictionary(std::string folder) : folder_(std::move(folder)) {
  parts_[0].file = "noun";
  parts_[0].name = "noun";
  parts_[1].file = "verb";
  parts_[1].name = "verb";
  parts_[2].file = "adj";
  parts_[2].name = "adjective";
  parts_[3].file = "adv";
  parts_[3].name = "adverb";
}

WordNetDictionary::~WordNetDictionary() {
  for (Part& part : parts_)
    if (part.data_fd >= 0) ::close(part.data_fd);
}

// A part with both its index and data missing is skipped. A part with one missing or unreadable
// makes the state kUnreadable, records the failing file in damaged_file_, and stops, leaving later
// parts unopened. The result is kNotInstalled only when every part is wholly missing.
DictionaryState WordNetDictionary::Open() {
  state_ = DictionaryState::kNotInstalled;
  for (Part& part : parts_) {
    const std::string index_path = folder_ + "/index." + part.file;
    const std::string data_path = folder_ + "/data." + part.file;
    SortedTextIndex::OpenResult index = part.index.Open(index_path, ' ', "  ");
    // Closing an earlier descriptor lets Open run again without leaking it.
    if (part.data_fd >= 0) ::close(part.data_fd);
    part.data_fd = ::open(data_path.c_str(), O_RDONLY | O_CLOEXEC);
    part.present = index == SortedTextIndex::OpenResult::kOk && part.data_fd >= 0;
    if (index == SortedTextIndex::OpenResult::kMissing && part.data_fd < 0) continue;
    if (!part.present) {
      damaged_file_ = index == SortedTextIndex::OpenResult::kOk ? data_path : index_path;
      state_ = DictionaryState::kUnreadable;
      return state_;
    }
    // The exceptions file is optional, so its result is not checked.
    part.exceptions.Open(folder_ + "/" + part.file + ".exc", ' ');  // optional
    state_ = DictionaryState::kReady;
  }
  // Header lines begin with two spaces. Lines are read from offset 0 while they do, looking for
  // "WordNet " followed by a digit. title_ runs from "WordNet" to the next space, or to the end of
  // the line. at advances by the line plus its newline.
  if (state_ == DictionaryState::kReady && parts_[0].present) {
    // The version from the licence lines at the top of the data file.
    std::string first;
    for (uint64_t at = 0; ReadLineAt(parts_[0].data_fd, at, &first) && first.compare(0, 2, "  ") == 0;) {
      size_t found = first.find("WordNet ");
      if (found != std::string::npos && found + 8 < first.size() && first[found + 8] >= '0' &&
          first[found + 8] <= '9') {
        title_ = first.substr(found, first.find(' ', found + 8) - found);
        break;
      }
      at += first.size() + 1;
    }
  }
  return state_;
}

const WordNetDictionary::Part* WordNetDictionary::FindPart(const std::string& file) const {
  for (const Part& part : parts_)
    if (file == part.file) return &part;
  return nullptr;
}

// An unknown or absent part gives no forms.
std::vector<std::string> WordNetDictionary::BaseForms(const std::string& key, const std::string& part) const {
  const Part* p = FindPart(part);
  return p && p->present ? BaseForms(key, *p) : std::vector<std::string>();
}

// Candidates come in this order: the key itself, the forms on its exception lines (tokens after
// the first), then detachments in table order. Duplicates and forms missing from this part's index
// are dropped. For the verb "tries" the candidates are "trie", "try" and "tri", and only those in
// the index are kept.
std::vector<std::string> WordNetDictionary::BaseForms(const std::string& key, const Part& part) const {
  std::vector<std::string> forms;
  auto add = [&](const std::string& lemma) {
    if (lemma.empty() || std::find(forms.begin(), forms.end(), lemma) != forms.end()) return;
    if (!part.index.Find(lemma).empty()) forms.push_back(lemma);
  };
  add(key);
  for (std::string_view line : part.exceptions.Find(key)) {
    std::vector<std::string_view> tokens = Tokens(line);
    for (size_t i = 1; i < tokens.size(); ++i) add(std::string(tokens[i]));
  }
  for (const Detachment& rule : kDetachments) {
    if (std::string_view(rule.part) != part.file || !EndsWith(key, rule.suffix)) continue;
    add(key.substr(0, key.size() - std::char_traits<char>::length(rule.suffix)) + rule.ending);
  }
  return forms;
}

// The index line layout is lemma, pos, synset_cnt, p_cnt, p_cnt pointer symbols, sense_cnt,
// tagsense_cnt, then the offsets. So the first offset is at 4 + p_cnt + 2. For "dog n 2 3 @ ~ #m 2
// 1 X Y" that is 4 + 3 + 2 = 9, and 9 + 2 equals the 11 tokens.
bool WordNetDictionary::AddSenses(const Part& part, const std::string& lemma, DictionaryEntry* entry) const {
  for (std::string_view line : part.index.Find(lemma)) {
    std::vector<std::string_view> tokens = Tokens(line);
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    if (tokens.size() < 4) return false;
    const size_t synsets = std::strtoul(std::string(tokens[2]).c_str(), nullptr, 10);
    const size_t pointers = std::strtoul(std::string(tokens[3]).c_str(), nullptr, 10);
    if (synsets == 0 || synsets > tokens.size() || pointers > tokens.size()) return false;
    const size_t first_offset = 4 + pointers + 2;
    // The exact token count, a bad offset, an unreadable line or a failed parse each return false,
    // which Lookup reports as a damaged entry.
    if (first_offset + synsets != tokens.size()) return false;
    for (size_t i = first_offset; i < tokens.size(); ++i) {
      std::string offset_text(tokens[i]);
      char* end = nullptr;
      const uint64_t offset = std::strtoull(offset_text.c_str(), &end, 10);
      std::string synset;
      DictionarySense sense;
      if (*end != '\0' || !ReadLineAt(part.data_fd, offset, &synset) ||
          !ParseWordNetSynset(synset, offset, &sense))
        return false;
      // The other words of the synset are the synonyms.
      const std::string headword = LowerUtf8(entry->headword);
      // Words equal to the headword without regard to case are removed, so a sense keeps only the
      // synonyms.
      sense.words.erase(std::remove_if(sense.words.begin(), sense.words.end(),
                                       [&](const std::string& w) { return LowerUtf8(w) == headword; }),
                        sense.words.end());
      entry->senses.push_back(std::move(sense));
    }
  }
  return true;
}

// Fills the fields shared by every outcome; a message is set only for the not-installed and
// unreadable states.
LookupResult WordNetDictionary::Result(LookupStatus status, const std::string& word) const {
  LookupResult result;
  result.status = status;
  result.word = word;
  result.language = "English";
  result.dictionary_title = title_;
  if (status == LookupStatus::kNotInstalled)
    result.message =
        "The English dictionary (WordNet) is not installed on this computer (Debian package wordnet-base).";
  else if (status == LookupStatus::kUnreadable)
    result.message = "The English dictionary (WordNet) cannot be read: the file " + damaged_file_ +
                     " is damaged or incomplete.";
  return result;
}

// Returns the base forms other than the key itself, across every present part, shown with spaces
// and without repeats. Unlike Lookup, it strips outer punctuation unconditionally, and it returns
// nothing when the dictionary is not ready or the word is too long.
std::vector<std::string> WordNetDictionary::BaseFormsOfWord(const std::string& word) const {
  std::vector<std::string> forms;
  const std::string trimmed = TrimWord(word);
  if (state_ != DictionaryState::kReady || trimmed.size() > kMaxLookupWordBytes) return forms;
  const std::string key = StripOuterPunctuation(WordNetKey(trimmed));
  for (const Part& part : parts_) {
    if (!part.present) continue;
    for (const std::string& lemma : BaseForms(key, part))
      if (lemma != key && std::find(forms.begin(), forms.end(), Display(lemma)) == forms.end())
        forms.push_back(Display(lemma));
  }
  return forms;
}

// True when some present part's index holds the key itself or one of its base forms.
bool WordNetDictionary::IsLemma(const std::string& key) const {
  for (const Part& part : parts_)
    if (part.present && !BaseForms(key, part).empty()) return true;
  return false;
}

LookupResult WordNetDictionary::Lookup(const std::string& word) const {
  const std::string trimmed = TrimWord(word);
  // The install state is tested before the empty-word check, so a missing dictionary is reported
  // even for empty input.
  if (state_ == DictionaryState::kNotInstalled) return Result(LookupStatus::kNotInstalled, trimmed);
  if (state_ == DictionaryState::kUnreadable) return Result(LookupStatus::kUnreadable, trimmed);
  if (trimmed.empty()) return Result(LookupStatus::kNoWord, trimmed);
  LookupResult result = Result(LookupStatus::kNotFound, trimmed);
  if (trimmed.size() > kMaxLookupWordBytes) return result;
  std::string key = WordNetKey(trimmed);
  if (key.empty()) return result;
  // A word selected in running text may bring its punctuation: "dog," or "(dog)".
  if (!IsLemma(key)) {
    std::string bare = StripOuterPunctuation(key);
    if (!bare.empty() && IsLemma(bare)) key = bare;
  }

  for (const Part& part : parts_) {
    if (!part.present) continue;
    for (const std::string& lemma : BaseForms(key, part)) {
      const std::string headword = Display(lemma);
      // Entries are matched by displayed headword, so a lemma found as both noun and verb gathers
      // its senses in one entry, in noun, verb, adjective, adverb order.
      auto entry = std::find_if(result.entries.begin(), result.entries.end(),
                                [&](const DictionaryEntry& e) { return e.headword == headword; });
      if (entry == result.entries.end()) {
        result.entries.emplace_back();
        entry = result.entries.end() - 1;
        entry->headword = headword;
        entry->numbered = true;
      }
      // One damaged synset aborts the whole lookup with a message naming the data file.
      if (!AddSenses(part, lemma, &*entry)) {
        LookupResult damaged = Result(LookupStatus::kUnreadable, trimmed);
        damaged.message = "The English dictionary (WordNet) cannot be read: the entry for \"" + trimmed +
                          "\" in " + folder_ + "/data." + part.file + " is damaged.";
        return damaged;
      }
    }
  }
  if (!result.entries.empty()) {
    result.status = LookupStatus::kFound;
    return result;
  }
  // If "dogx" finds nothing, "dogx", then "dog", then "do" are tried as prefixes until one yields
  // suggestions; prefixes under 2 bytes are never tried.
  for (std::string prefix = key; prefix.size() >= kMinSuggestionPrefixBytes; prefix.pop_back()) {
    result.suggestions = WordsStartingWith(prefix, kSuggestions);
    if (!result.suggestions.empty()) break;
  }
  return result;
}

// Each present part contributes up to limit index keys. The merged keys are sorted, deduplicated
// and cut to limit before their underscores become spaces, so the order is that of the raw keys.
std::vector<std::string> WordNetDictionary::WordsStartingWith(const std::string& prefix, size_t limit) const {
  std::vector<std::string> keys;
  const std::string key = WordNetKey(prefix);
  if (state_ != DictionaryState::kReady || key.empty() || limit == 0) return keys;
  for (const Part& part : parts_) {
    if (!part.present) continue;
    for (std::string_view line : part.index.FindPrefix(key, limit))
      keys.emplace_back(SortedTextIndex::KeyOf(line, ' '));
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys.size() > limit) keys.resize(limit);
  for (std::string& k : keys) k = Display(k);
  return keys;
}

}  // namespace sonorith
