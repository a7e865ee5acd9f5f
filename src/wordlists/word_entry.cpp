/*
 * Free functions that cut a display entry or index line at its first "_", its last "-" and its
 * first "." and count or strip the marks. No state is shared, so any of them may run on any
 * thread. PlainWordOfEntry and SoundNameOfLine drop marks through WithoutSymbols.
 */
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
  // With no "-" after the "_", everything after the "_" is the line. For "[a]cake_c[a]ke.wav-" the
  // underscore is at 7 and the dash at 18, so substr(8, 10) gives "c[a]ke.wav".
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
  // Counts the unmarked characters without building the unmarked text.
  int length = 0, up_to_dot = -1;
  bool first = true;
  for (char c : line) {
    if (IsMarkCharacter(c)) continue;
    if (first && c == '~') {
      first = false;
      continue;
    }
    first = false;
    // A "+" returns the count so far, even when a "." came first. So "ab.c+d" gives 4, while
    // "ab.cd" gives 2.
    if (c == '+') return length;
    if (c == '.' && up_to_dot < 0) up_to_dot = length;
    ++length;
  }
  return up_to_dot >= 0 ? up_to_dot : length;
}

std::string SoundNameOfLine(const std::string& line) {
  std::string word = line.substr(0, line.find('.'));
  if (!word.empty() && (word[0] == '~' || word[0] == '|')) word.erase(0, 1);
  return WithoutSymbols(word) + ".wav";
}

}  // namespace sonorith
