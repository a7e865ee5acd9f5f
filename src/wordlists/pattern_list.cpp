/*
 * Turns a word line into a wildcard file format built from its bracketed marks, and collects
 * distinct formats per bracket kind. PatternFormatOfLine produces a format; AddPattern files it
 * under the first of "[", "(", "{" it contains completely; Patterns returns them kind by kind,
 * each kind sorted case-insensitively.
 */
#include "wordlists/pattern_list.h"

#include <algorithm>

#include "utils/conversion.h"

namespace sonorith {
namespace {

constexpr auto npos = std::string::npos;

// '#' only stops a star from being added before it; the scan never copies it into a format.
bool OpensMark(char c) { return c == '[' || c == '(' || c == '{' || c == '$' || c == '#'; }

char ClosingOf(char open) {
  switch (open) {
    case '[':
      return ']';
    case '(':
      return ')';
    case '{':
      return '}';
    default:
      return '%';
  }
}

}  // namespace

// Example: "b[a]t" gives "*", then "*[a]", then "*[a]*" since 't' opens no mark, and finally
// "*[a]*.wav"; "[a](b)" gives "*[a](b)*.wav" with no star between touching marks. Only the text
// before the first '+' is read.
std::string PatternFormatOfLine(const std::string& line) {
  const std::string w = line.substr(0, line.find('+'));
  std::string format = "*";
  auto gap_unless_touching = [&](size_t next) {
    if (!(next < w.size() && OpensMark(w[next])) && format.back() != '*') format += '*';
  };
  size_t i = 0;
  while (i < w.size()) {
    const char c = w[i];
    // A "{@…}" block is dropped, leaving only a gap; without its closing brace the scan stops
    // there.
    if (c == '{' && i + 1 < w.size() && w[i + 1] == '@') {
      size_t close = w.find('}', i + 2);
      if (close == npos) break;
      gap_unless_touching(close + 1);
      i = close + 1;
    } else if (c == '[' || c == '(' || c == '{' || c == '$') {
      size_t close = w.find(ClosingOf(c), i + 1);
      // An unclosed mark runs to the end of the word; '$' closes at '%'.
      if (close == npos) close = w.size() - 1;
      format += ToLower(w.substr(i, close - i + 1));
      gap_unless_touching(close + 1);
      i = close + 1;
    } else {
      ++i;
    }
  }
  if (format.back() != '*') format += '*';
  return format + ".wav";
}

void PatternList::AddPattern(const std::string& line) {
  const std::string format = PatternFormatOfLine(line);
  const char kinds[3][2] = {{'[', ']'}, {'(', ')'}, {'{', '}'}};
  for (int k = 0; k < 3; ++k) {
    size_t open = format.find(kinds[k][0]);
    if (open == npos) continue;
    size_t close = format.find(kinds[k][1], open + 1);
    if (close == npos) continue;
    std::string key = format.substr(open + 1, close - open - 1) + "-" + format;
    // The key is the bracket's inner text, "-", then the format, e.g. "a-*[a]*.wav"; a repeated
    // key is ignored, and a format with no complete bracket is not added.
    if (seen_.insert(key).second) kinds_[k].emplace_back(std::move(key), format);
    return;
  }
}

std::vector<std::string> PatternList::Patterns() const {
  std::vector<std::string> out;
  for (const auto& kind : kinds_) {
    // Sorted on a copy since the method is const; sorting by key orders by inner text first.
    auto sorted = kind;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return LessNoCase(a.first, b.first); });
    for (const auto& entry : sorted) out.push_back(entry.second);
  }
  return out;
}

}  // namespace sonorith
