/*
 * Looks up words in a FreeDict dictionary in dictd format. Open opens the sorted index and the
 * dictzip data file and sets a state that every later call checks; on success it also takes the
 * title from the 00databaseshort entry. Lookup turns a word into a dictd key, reads each matching
 * index line's offset and length, fetches the entry texts, drops repeated ones and parses the
 * rest. A word with no entry gets suggestions from WordsStartingWith, tried with ever shorter
 * prefixes.
 */
#include "web/freedict_dictionary.h"

#include <algorithm>

#include "web/dictionary_keys.h"
#include "web/lookup_addresses.h"

namespace sonorith {
namespace {

// Keys of dictd's own information entries; they are not words.
constexpr std::string_view kInfoKeyPrefix = "00database";
// No FreeDict entry comes near this; a larger length is a damaged index line.
constexpr uint64_t kMaxEntryBytes = 1 << 20;
constexpr size_t kSuggestions = 12;
// Prefixes shorter than this give no suggestions, so the shortening loop in Lookup stops before a
// single-byte prefix that would match a whole letter of the index.
constexpr size_t kMinSuggestionPrefixBytes = 2;

// substr clamps at the key's end, so a key shorter than the prefix compares unequal instead of
// throwing.
bool IsInfoKey(std::string_view key) { return key.substr(0, kInfoKeyPrefix.size()) == kInfoKeyPrefix; }

// Trailing spaces, tabs and carriage returns are stripped, so files with CRLF line ends parse like
// ones with LF ends.
std::string_view TrimRightView(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Fields of one index line: key, offset, length.
bool ParseIndexLine(std::string_view line, uint64_t* offset, uint64_t* length) {
  // Example: for "cat<tab>Bc<tab>J" the offset "Bc" decodes to 1*64+28 = 92 and the length "J" to
  // 9.
  size_t first = line.find('\t');
  if (first == std::string_view::npos) return false;
  size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos) return false;
  std::string_view length_digits = line.substr(second + 1);
  // Cuts at a third tab when one follows, so any columns after the length are ignored.
  length_digits = length_digits.substr(0, length_digits.find('\t'));
  return DecodeDictdNumber(line.substr(first + 1, second - first - 1), offset) &&
         DecodeDictdNumber(length_digits, length);
}

// Drops the last UTF-8 character of a key.
void DropLastCharacter(std::string& key) {
  while (!key.empty() && (static_cast<unsigned char>(key.back()) & 0xC0) == 0x80) key.pop_back();
  if (!key.empty()) key.pop_back();
}

}  // namespace

bool DecodeDictdNumber(std::string_view digits, uint64_t* value) {
  // At most ten digits are accepted: ten base-64 digits hold 60 bits, so the result cannot
  // overflow uint64_t.
  if (digits.empty() || digits.size() > 10) return false;
  uint64_t result = 0;
  for (char c : digits) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else
      return false;
    // Each digit is worth 64 times the one after it: "BA" gives 1*64 + 0 = 64.
    result = result * 64 + static_cast<uint64_t>(v);
  }
  *value = result;
  return true;
}

DictionaryEntry ParseFreedictEntry(std::string_view text) {
  DictionaryEntry entry;
  size_t line_end = text.find('\n');
  std::string_view head = TrimRightView(text.substr(0, line_end));
  // find returns npos, the largest size_t, when a mark is missing, so min picks whichever mark
  // comes first; with neither, marks stays npos and the whole head line is the headword. Example:
  // "cat /kat/ <n>" gives headword "cat" and an annotation made from "/kat/ <n>".
  size_t marks = std::min(head.find(" /"), head.find(" <"));
  entry.headword = std::string(TrimRightView(head.substr(0, marks)));
  if (marks != std::string_view::npos) entry.annotation = TrimWord(head.substr(marks));
  // Each later non-empty line becomes one sense; blank lines are skipped, and a text without a
  // newline has no senses.
  while (line_end != std::string_view::npos) {
    size_t start = line_end + 1;
    line_end = text.find('\n', start);
    std::string_view line = TrimRightView(
        text.substr(start, line_end == std::string_view::npos ? std::string_view::npos : line_end - start));
    if (line.empty()) continue;
    DictionarySense sense;
    sense.definition = std::string(line);
    entry.senses.push_back(std::move(sense));
  }
  return entry;
}

FreedictDictionary::FreedictDictionary(std::string folder, std::string name, std::string language)
    : folder_(std::move(folder)), name_(std::move(name)), language_(std::move(language)) {
  // Default title, kept unless Open reads the database's own short name.
  title_ = "English-" + language_ + " FreeDict dictionary";
}

DictionaryState FreedictDictionary::Open() {
  const std::string index_path = folder_ + "/" + name_ + ".index";
  const std::string data_path = folder_ + "/" + name_ + ".dict.dz";
  SortedTextIndex::OpenResult index = index_.Open(index_path, '\t');
  DictzipReader::Status data = data_.Open(data_path);
  // Neither file present means not installed; otherwise the index is checked first, so when both
  // files are bad damaged_file_ names the index.
  if (index == SortedTextIndex::OpenResult::kMissing && data == DictzipReader::Status::kMissing) {
    state_ = DictionaryState::kNotInstalled;
  } else if (index != SortedTextIndex::OpenResult::kOk) {
    state_ = DictionaryState::kUnreadable;
    damaged_file_ = index_path;
  } else if (data != DictzipReader::Status::kOk) {
    state_ = DictionaryState::kUnreadable;
    damaged_file_ = data_path;
  } else {
    state_ = DictionaryState::kReady;
    // The database's own short name, when it reads.
    for (std::string_view line : index_.Find("00databaseshort")) {
      uint64_t offset = 0, length = 0;
      std::string text;
      if (ParseIndexLine(line, &offset, &length) && length < 1024 &&
          data_.Read(offset, length, &text) == DictzipReader::Status::kOk) {
        std::string title = TrimWord(std::string_view(text).substr(0, text.find('\n')));
        if (!title.empty()) title_ = title;
      }
    }
  }
  return state_;
}

LookupResult FreedictDictionary::NotReady(const std::string& word) const {
  return Failure(
      state_ == DictionaryState::kNotInstalled ? LookupStatus::kNotInstalled : LookupStatus::kUnreadable,
      word);
}

LookupResult FreedictDictionary::Failure(LookupStatus status, const std::string& word) const {
  LookupResult result;
  result.status = status;
  result.word = word;
  result.language = language_;
  result.dictionary_title = title_;
  // Other statuses leave message empty; Lookup reports them through status, entries and
  // suggestions.
  if (status == LookupStatus::kNotInstalled)
    result.message = "The English-" + language_ +
                     " dictionary is not installed on this computer (Debian package " + PackageName() + ").";
  else if (status == LookupStatus::kUnreadable)
    result.message = "The English-" + language_ + " dictionary cannot be read: the file " + damaged_file_ +
                     " is damaged or incomplete.";
  return result;
}

LookupResult FreedictDictionary::Lookup(const std::string& word) const {
  const std::string trimmed = TrimWord(word);
  // State is checked before the empty-word test, so a missing or damaged dictionary reports itself
  // even when no word is given.
  if (state_ != DictionaryState::kReady) return NotReady(trimmed);
  // Starts as kNotFound with word, language and title filled in, so every early return below
  // carries them.
  LookupResult result = Failure(LookupStatus::kNotFound, trimmed);
  if (trimmed.empty()) {
    result.status = LookupStatus::kNoWord;
    return result;
  }
  // Overlong words, and keys that come out empty or name an information entry, end as not found
  // without reading either file.
  if (trimmed.size() > kMaxLookupWordBytes) return result;
  const std::string key = DictdKey(trimmed);
  if (key.empty() || IsInfoKey(key)) return result;

  std::vector<std::string> texts;
  for (std::string_view line : index_.Find(key)) {
    uint64_t offset = 0, length = 0;
    std::string text;
    // One bad index line or entry fails the whole lookup as unreadable rather than showing only
    // some entries; kMaxEntryBytes keeps a damaged length from requesting a huge read.
    if (!ParseIndexLine(line, &offset, &length) || length > kMaxEntryBytes ||
        data_.Read(offset, length, &text) != DictzipReader::Status::kOk) {
      LookupResult damaged = Failure(LookupStatus::kUnreadable, trimmed);
      damaged.message = "The English-" + language_ + " dictionary cannot be read: the entry for \"" +
                        trimmed + "\" in " + folder_ + "/" + name_ + " is damaged.";
      return damaged;
    }
    // Several index lines can point at the same text; identical texts are kept once, in index
    // order.
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
  }
  for (const std::string& text : texts) result.entries.push_back(ParseFreedictEntry(text));
  if (!result.entries.empty()) {
    result.status = LookupStatus::kFound;
    return result;
  }
  // Headwords sharing the longest possible beginning with the word.
  for (std::string prefix = key; prefix.size() >= kMinSuggestionPrefixBytes; DropLastCharacter(prefix)) {
    result.suggestions = WordsStartingWith(prefix, kSuggestions);
    if (!result.suggestions.empty()) break;
  }
  return result;
}

std::vector<std::string> FreedictDictionary::WordsStartingWith(const std::string& prefix,
                                                               size_t limit) const {
  std::vector<std::string> words;
  const std::string key = DictdKey(prefix);
  // A dictionary that is not ready, an empty key or a zero limit gives no words.
  if (state_ != DictionaryState::kReady || key.empty() || limit == 0) return words;
  // Several lines may share a key: ask for more lines until enough distinct keys came.
  for (size_t lines_wanted = limit * 4 + 8;; lines_wanted *= 4) {
    std::vector<std::string_view> lines = index_.FindPrefix(key, lines_wanted);
    words.clear();
    for (std::string_view line : lines) {
      std::string_view headword = SortedTextIndex::KeyOf(line, '\t');
      // Only the previous word kept is compared, so repeats are dropped when lines of one key come
      // one after another.
      if (IsInfoKey(headword) || (!words.empty() && words.back() == headword)) continue;
      words.emplace_back(headword);
      if (words.size() == limit) return words;
    }
    // Fewer lines than asked means the prefix's range is exhausted and a retry would find nothing
    // new; otherwise the scan restarts with four times as many lines.
    if (lines.size() < lines_wanted) return words;
  }
}

}  // namespace sonorith
