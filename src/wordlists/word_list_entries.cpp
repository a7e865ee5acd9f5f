// WordList: building the display entry of a line and placing it.
#include "wordlists/word_list.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "utils/conversion.h"
#include "wordlists/item_order.h"
#include "wordlists/word_list_internal.h"
#include "wordlists/word_marks.h"

namespace sonorith {

// Duplicate rule: an entry placed as kListUnlessPresent is dropped when an earlier kept item has
// the same text, while kList entries stay even when repeated. The sorted and unsorted branches
// keep the same entries; only the order differs.
void WordList::Buffer::Finish(bool sorted) {
  std::vector<Entry> kept;
  kept.reserve(items.size());
  if (sorted) {
    // The first bytes of each text, lower-cased, decide most comparisons
    // without leaving the array; identical texts end up side by side in the
    // order they were placed.
    struct Key {
      uint64_t prefix;
      size_t index;
    };
    std::vector<Key> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = {ItemSortPrefix(items[i].text), i};
    std::sort(order.begin(), order.end(), [&](const Key& a, const Key& b) {
      if (a.prefix != b.prefix) return a.prefix < b.prefix;
      int c = CompareItemTexts(items[a.index].text, items[b.index].text);
      // The index tie-break keeps the comparison a strict ordering and puts equal texts in
      // placement order.
      return c < 0 || (c == 0 && a.index < b.index);
    });
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t i = order[k].index;
      // Equal texts are adjacent after the sort, so comparing with kept.back() finds any earlier
      // kept copy. For two "cat" placements, kList first and then unless-present, the first is
      // kept and the second skipped.
      if (unless_present[i] && !kept.empty() && kept.back().text == items[i].text) continue;
      kept.push_back(std::move(items[i]));
    }
  } else {
    std::unordered_set<std::string_view> seen;
    seen.reserve(items.size());
    std::vector<size_t> keep;
    for (size_t i = 0; i < items.size(); ++i)
      if (seen.insert(items[i].text).second || !unless_present[i]) keep.push_back(i);
    for (size_t i : keep) kept.push_back(std::move(items[i]));
  }
  items = std::move(kept);
}

bool WordList::ItemLess(const Entry& a, const Entry& b) { return ItemTextLess(a.text, b.text); }

WordList::AddSettings WordList::CurrentAddSettings() const {
  AddSettings s;
  // Only the shared pointer is copied, so a listing keeps the filter list it started with even if
  // SetWords replaces it meanwhile.
  s.filter_words = filter_words_;
  s.match_sound = match_sound_;
  s.display_hidden = display_hidden_;
  return s;
}

WordList::Placement WordList::BuildEntry(const std::string& line, const std::string& suffix, bool unfiltered,
                                         bool grouped, const AddSettings& settings) {
  // Only the text before the first "." is scanned. A leading "~" or "|" is set aside as x.
  std::string marked = line.substr(0, line.find('.'));
  char x = 0;
  if (!marked.empty() && (marked[0] == '~' || marked[0] == '|')) {
    x = marked[0];
    marked.erase(0, 1);
  }

  // Remove the marks, collecting the marked letters as the pattern text.
  std::string word, pattern;
  int openings = 0, closings = 0;
  bool copying = false;
  for (size_t i = 0; i < marked.size(); ++i) {
    const char c = marked[i];
    switch (c) {
      // "[", "(" and "$" open a copied group and join the pattern. "#" opens without copying. "{"
      // copies unless an "@" follows, which is skipped.
      case '[':
      case '(':
      case '$':
        ++openings;
        pattern += c;
        copying = true;
        break;
      case '#':
        ++openings;
        break;
      case '{':
        ++openings;
        if (i + 1 < marked.size() && marked[i + 1] == '@') {
          ++i;
          copying = false;
        } else {
          copying = true;
        }
        break;
      case ']':
      case ')':
      case '}':
      // Every closer is counted and ends copying; it joins the pattern only when its group was
      // copied. For "c[a]ke" the word is "cake" and the pattern "[a]".
      case '%':
        ++closings;
        if (copying) pattern += c;
        copying = false;
        break;
      default:
        if (IsMarkCharacter(c)) break;  // a stray "@" or "|"
        word += c;
        if (copying) pattern += c;
    }
  }

  Placement placement;
  // The filter is checked before balance, so a filtered-out line with bad marks returns the
  // default placement and is never reported.
  if (const auto& filter = *settings.filter_words; !filter.empty() && !unfiltered) {
    std::string plain = ToLower(word.substr(0, word.find('+')));
    if (!std::binary_search(filter.begin(), filter.end(), plain)) return placement;
  }
  if (openings != closings) {
    placement.kind = Placement::kUnbalanced;
    return placement;
  }

  // With match_sound off, every word counts as having a sound.
  const bool has_sound = !settings.match_sound || sound_.IsFileExist(word + ".wav");
  std::string full = line;
  // A "~" line whose sound now exists loses its mark in the line written back.
  if (has_sound && x == '~') full.erase(0, 1);
  if (size_t eq = full.find('='); eq != std::string::npos)
    sound_.SetSimilarWords(WithoutSymbols(full.substr(0, eq)), full.substr(eq + 1));
  // A plain line with no sound gains a "~". A "|" line keeps its "|" even without a sound.
  if (!has_sound && x == 0) {
    x = '~';
    full.insert(0, 1, '~');
  }

  Entry& entry = placement.entry;
  entry.has_pattern = !pattern.empty();
  entry.text = x ? std::string(1, x) : std::string();
  if (entry.has_pattern) {
    // For line "c[a]ke.wav" with an empty suffix, grouped gives "[a]cake_c[a]ke.wav-" and
    // ungrouped gives "^cake_c[a]ke.wav-".
    entry.text += (grouped ? pattern : std::string("^")) + word + "_" + full + "-" + suffix;
  } else {
    // Without a pattern, the text is the line with its leading mark replaced by x, or with no mark
    // when x is 0.
    entry.text += (!line.empty() && (line[0] == '|' || line[0] == '~')) ? line.substr(1) : line;
  }

  // A "~" word with a sound is listed without its mark; without a sound it is set aside. A "|"
  // word is listed only when it has a sound and hidden words are displayed. Unmarked words are
  // listed unless the same text is already there.
  if (x == '~') {
    if (has_sound) {
      placement.kind = Placement::kList;
      entry.text.erase(0, 1);
    } else {
      placement.kind = Placement::kSetAside;
    }
  } else if (x == '|') {
    placement.kind = has_sound && settings.display_hidden ? Placement::kList : Placement::kSetAside;
  } else {
    placement.kind = Placement::kListUnlessPresent;
  }
  // Written back as loaded: the line with its hidden or missing-sound mark.
  entry.line = entry.has_pattern ? full : entry.text;
  return placement;
}

// Applies Buffer::Finish's duplicate rule against the live items. Unbalanced and filtered
// placements add nothing.
void WordList::PlaceInItems(const Placement& p) {
  if (p.kind == Placement::kSetAside) {
    set_aside_.push_back(p.entry);
    return;
  }
  if (p.kind != Placement::kList && p.kind != Placement::kListUnlessPresent) return;
  if (sorted_) {
    // A sorted list inserts at lower_bound so that it stays ordered without a full sort.
    auto at = std::lower_bound(items_.begin(), items_.end(), p.entry, ItemLess);
    if (p.kind == Placement::kListUnlessPresent && at != items_.end() && at->text == p.entry.text) return;
    items_.insert(at, p.entry);
  } else {
    auto same = [&](const Entry& e) { return e.text == p.entry.text; };
    if (p.kind == Placement::kListUnlessPresent &&
        std::find_if(items_.begin(), items_.end(), same) != items_.end())
      return;
    items_.push_back(p.entry);
  }
}

bool WordList::AddWord(const std::string& line, const std::string& suffix, bool unfiltered, bool grouped) {
  Effects fx;
  bool balanced;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    AddSettings settings;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      settings = CurrentAddSettings();
    }
    Placement p = BuildEntry(line, suffix, unfiltered, grouped, settings);
    // True for a filtered-out word as well; only unbalanced marks give false.
    balanced = p.kind != Placement::kUnbalanced;
    std::lock_guard<std::mutex> lock(mutex_);
    PlaceInItems(p);
    // A set-aside entry does not change the shown items, so the view is not told. The selection is
    // never reported as changed here.
    fx.items_changed = p.kind == Placement::kList || p.kind == Placement::kListUnlessPresent;
  }
  Apply(fx);
  return balanced;
}

}  // namespace sonorith
