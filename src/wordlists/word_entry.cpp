#include "wordlists/word_entry.h"

#include "wordlists/word_marks.h"

namespace sonorith {
namespace {
constexpr auto npos = std::string::npos;
}

bool HasGroupKey(const std::string& entry) { return entry.find('_') != npos; }

std::string LineOfEntry(const std::string& entry) {
  size_t underscore = entry.find('_');
  if (underscore == npos) return entry;
  size_t dash = entry.rfind('-');
  if (dash == npos || dash <= underscore) return entry.substr(underscore + 1);
  return entry.substr(underscore + 1, dash - underscore - 1);
}

std::string MarkedWordOfEntry(const std::string& entry) {
  size_t underscore = entry.find('_');
  size_t start = underscore == npos ? 0 : underscore + 1;
  size_t dot = entry.find('.', start);
  return entry.substr(start, dot == npos ? npos : dot - start);
}

std::string PlainWordOfEntry(const std::string& entry) { return WithoutSymbols(MarkedWordOfEntry(entry)); }

int WordLengthOfLine(const std::string& line) {
  std::string t = WithoutSymbols(line);
  if (!t.empty() && t[0] == '~') t.erase(0, 1);
  size_t end = t.find('+');
  if (end == npos) end = t.find('.');
  return static_cast<int>(end == npos ? t.size() : end);
}

std::string SoundNameOfLine(const std::string& line) {
  std::string word = line.substr(0, line.find('.'));
  if (!word.empty() && (word[0] == '~' || word[0] == '|')) word.erase(0, 1);
  return WithoutSymbols(word) + ".wav";
}

}  // namespace sonorith
