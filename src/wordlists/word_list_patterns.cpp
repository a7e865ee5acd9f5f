// WordList: grouping, stepping through the patterns of a file, the pattern list.
#include "wordlists/word_list.h"

#include <algorithm>
#include <iterator>

#include "utils/conversion.h"
#include "wordlists/pattern_list.h"
#include "wordlists/word_list_internal.h"
#include "wordlists/word_marks.h"

namespace sonorith {

// Relists the current file with an empty format and the given grouping, returning
// ListWordsLocked's result.
std::string WordList::GroupWords(bool grouped, bool play) {
  Effects fx;
  std::string selected;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    selected = ListWordsLocked(GetCurrentIdxFile(), "", play, grouped, fx);
  }
  Apply(fx);
  return selected;
}

// Moves forward in default-pattern order to the next format still present in the list's current
// patterns: with defaults a, b, c, current a and present a, c, it lists c. An empty current format
// takes the first present pattern, and an unknown one searches from the start; when nothing is
// found, nothing is listed and the result is empty.
std::string WordList::NxtGroup() {
  Effects fx;
  std::string listed;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    const std::vector<std::string> fresh = ListPatterns();
    const std::string current = GetCurrentFormat();
    const std::vector<std::string> defaults = GetDefaultPatterns();
    if (current.empty()) {
      if (!fresh.empty()) listed = fresh.front();
    } else {
      auto at = std::find(defaults.begin(), defaults.end(), current);
      for (auto it = at == defaults.end() ? defaults.begin() : at + 1; it != defaults.end(); ++it) {
        if (std::find(fresh.begin(), fresh.end(), *it) != fresh.end()) {
          listed = *it;
          break;
        }
      }
    }
    if (!listed.empty()) ListWordsLocked(GetCurrentIdxFile(), listed, true, GetGrouped(), fx);
  }
  Apply(fx);
  return listed;
}

std::string WordList::PreGroup() {
  Effects fx;
  std::string listed;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    const std::string current = GetCurrentFormat();
    if (current.empty()) return {};
    const std::vector<std::string> fresh = ListPatterns();
    const std::vector<std::string> defaults = GetDefaultPatterns();
    auto at = std::find(defaults.begin(), defaults.end(), current);
    if (at == defaults.end()) at = defaults.begin();  // unknown format: nothing before it
    // A reverse iterator made from at starts at the element before it; when at is begin the loop
    // never runs and listed stays empty, so the file is relisted with an empty format.
    for (auto it = std::make_reverse_iterator(at); it != defaults.rend(); ++it) {
      if (std::find(fresh.begin(), fresh.end(), *it) != fresh.end()) {
        listed = *it;
        break;
      }
    }
    ListWordsLocked(GetCurrentIdxFile(), listed, true, GetGrouped(), fx);
  }
  Apply(fx);
  return listed;
}

std::string WordList::ShowLastFormat() {
  Effects fx;
  std::string last;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    last = GetLastFormat();
    if (!last.empty()) ListWordsLocked(GetCurrentIdxFile(), last, true, GetGrouped(), fx);
  }
  Apply(fx);
  return last;
}

// Copies lines and settings under mutex_ and builds the PatternList outside it. Other lines hidden
// by a leading "|" are skipped unless hidden words are shown, and the ones kept are added without
// that mark.
std::vector<std::string> WordList::ListPatterns() const {
  std::vector<std::string> items, others;
  std::shared_ptr<const std::vector<std::string>> filter;
  bool display_hidden;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& item : items_) items.push_back(item.line);
    others = other_lines_;
    filter = filter_words_;
    display_hidden = display_hidden_;
  }
  PatternList patterns;
  for (const auto& line : items) patterns.AddPattern(line);
  for (const auto& line : others) {
    const bool hidden = !line.empty() && line[0] == '|';
    if (hidden && !display_hidden) continue;
    if (!filter->empty()) {
      // The key for the sorted filter: "|~c[a]ke+s.wav" is cut to "|~c[a]ke+s", loses its marks to
      // give "~cake+s", then drops the "~" and the "+" tail, giving "cake".
      std::string word = WithoutSymbols(line.substr(0, line.find('.')));
      if (!word.empty() && word[0] == '~') word.erase(0, 1);
      word = ToLower(word.substr(0, word.find('+')));
      if (!std::binary_search(filter->begin(), filter->end(), word)) continue;
    }
    patterns.AddPattern(hidden ? line.substr(1) : line);
  }
  return patterns.Patterns();
}

void WordList::SetDefaultPatterns() {
  // Computed before locking, since ListPatterns takes mutex_ itself and std::mutex is not
  // recursive.
  std::vector<std::string> patterns = ListPatterns();
  std::lock_guard<std::mutex> lock(mutex_);
  default_patterns_ = std::move(patterns);
}

std::vector<std::string> WordList::GetDefaultPatterns() const { return Locked(default_patterns_); }

// Reports whether no default patterns are stored, not whether the list has items.
bool WordList::IsEmpty() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return default_patterns_.empty();
}

}  // namespace sonorith
