#pragma once
// The working parts of WordList shared by its source files: what a listing
// reads of the list's settings, where an entry goes, the entries a listing
// builds before they replace the list's own, and what to tell the view, the
// observers and the learner once the locks are released.
#include <memory>
#include <string>
#include <vector>

#include "wordlists/word_list.h"

namespace sonorith {

// What AddWord reads of the list's settings.
struct WordList::AddSettings {
  std::shared_ptr<const std::vector<std::string>> filter_words;  // lower case, sorted
  bool match_sound = true;
  bool display_hidden = false;
};

// Where AddWord puts an entry.
struct WordList::Placement {
  enum Kind { kFiltered, kUnbalanced, kList, kListUnlessPresent, kSetAside } kind = kFiltered;
  Entry entry;
};

// Entries a listing builds before they replace the list's own. Placing is
// cheap; Finish sorts once and drops the repeated entries, so loading stays
// n log n however many lines a file has.
struct WordList::Buffer {
  std::vector<Entry> items;
  std::vector<bool> unless_present;  // per item: dropped when an identical one came before
  std::vector<Entry> set_aside;

  void Place(Placement p) {
    switch (p.kind) {
      case Placement::kList:
      case Placement::kListUnlessPresent:
        items.push_back(std::move(p.entry));
        unless_present.push_back(p.kind == Placement::kListUnlessPresent);
        break;
      case Placement::kSetAside:
        set_aside.push_back(std::move(p.entry));
        break;
      default:
        break;
    }
  }

  // Sorts once (when the list is sorted) and drops the entries placed "unless
  // present" that repeat one before them.
  void Finish(bool sorted);
};

// What to tell the world once the locks are released.
struct WordList::Effects {
  bool listed = false;
  std::string listed_file, listed_format;
  bool items_changed = false;
  bool selection_changed = false;
  int selection = -1;
  std::vector<std::string> bad_lines;
  std::string play_entry;
};

// Word length limits: none when both are 0 or the minimum exceeds the maximum.
inline bool WithinLengthLimits(int length, int min_length, int max_length) {
  if (min_length == 0 && max_length == 0) return true;
  if (min_length > max_length) return true;
  return min_length <= length && length <= max_length;
}

}  // namespace sonorith
