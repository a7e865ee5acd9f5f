// WordList: finding words, reading items, the selection and the highlight.
#include "wordlists/word_list.h"

#include "utils/conversion.h"
#include "wordlists/word_entry.h"
#include "wordlists/word_pattern.h"

namespace sonorith {

// A linear scan that returns the first index whose plain word equals word, ignoring case, or -1;
// later duplicates are never reported.
int WordList::FindWord(const std::string& word) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < items_.size(); ++i)
    if (EqualsNoCase(PlainWordOfEntry(items_[i].text), word)) return static_cast<int>(i);
  return -1;
}

// Compares the basic-letter form of each entry's marked word, so an entry marked c[a]ke is found
// by "c*ke" and not by "cake"; the first match wins, and -1 means none.
int WordList::FindSimilarWord(const std::string& word) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < items_.size(); ++i) {
    std::string basic = MarkedWordOfEntry(items_[i].text);
    sonorith::KeepBasicLetters(basic);
    if (EqualsNoCase(basic, word)) return static_cast<int>(i);
  }
  return -1;
}

// ---- Items, selection, highlight -------------------------------------------------

WordList::Snapshot WordList::GetSnapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Built under one lock so the texts, selection, highlight and selected indexes all describe the
  // same moment.
  return {TextsOf(items_), selected_, highlight_, SelectedIndexesLocked()};
}

// The caller holds mutex_. Single-select mode reports only selected_, ignoring per-item flags, and
// an out-of-range selected_ gives an empty vector; multi-select mode reports only the flags.
std::vector<int> WordList::SelectedIndexesLocked() const {
  std::vector<int> indexes;
  if (!multi_select_) {
    if (selected_ >= 0 && selected_ < static_cast<int>(items_.size())) indexes.push_back(selected_);
    return indexes;
  }
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].selected) indexes.push_back(static_cast<int>(i));
  return indexes;
}

std::vector<std::string> WordList::Items() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return TextsOf(items_);
}

int WordList::ItemCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(items_.size());
}

std::string WordList::ItemText(int index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].text : std::string();
}

int WordList::SelectedIndex() const { return Locked(selected_); }

std::string WordList::SelectedText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return selected_ >= 0 && selected_ < static_cast<int>(items_.size()) ? items_[selected_].text
                                                                       : std::string();
}

// An out-of-range index clears the selection to -1, and every item's flag is rewritten so at most
// the new selection stays flagged: index 7 on five items leaves none flagged.
void WordList::SetSelectedIndex(int index, bool tell_view) {
  WordListView* view;
  int selected;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    for (size_t i = 0; i < items_.size(); ++i) items_[i].selected = static_cast<int>(i) == selected_;
    selected = selected_;
    view = view_;
  }
  // The view is called after the lock is released, since it may read the model from inside the
  // call.
  if (view && tell_view) view->SelectionChanged(selected);
}

void WordList::SetMultiSelect(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  multi_select_ = on;
}

bool WordList::GetMultiSelect() const { return Locked(multi_select_); }

bool WordList::IsItemSelected(int index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index < 0 || index >= static_cast<int>(items_.size())) return false;
  // Which record counts depends on the mode, just as in SelectedIndexesLocked.
  return multi_select_ ? items_[index].selected : index == selected_;
}

void WordList::SetItemSelected(int index, bool selected) {
  WordListView* view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    if (!multi_select_) {
      // One selected item: selecting moves the item index, unselecting clears it.
      if (selected)
        selected_ = index;
      else if (selected_ == index)
        selected_ = -1;
    }
    // In multi-select mode only this flag changes and selected_ keeps pointing where it was; the
    // view is only repainted, with no SelectionChanged.
    items_[index].selected = selected;
    view = view_;
  }
  if (view) view->Repaint();
}

void WordList::SetItemIndex(int index) {
  // Single-select delegates to SetSelectedIndex, which also rewrites the item flags; multi-select
  // moves only selected_ and leaves every flag as it was.
  if (!GetMultiSelect()) {
    SetSelectedIndex(index);
    return;
  }
  WordListView* view;
  int selected;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    selected = selected_;
    view = view_;
  }
  if (view) view->SelectionChanged(selected);
}

std::vector<int> WordList::SelectedIndexes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return SelectedIndexesLocked();
}

int WordList::GetHighlightIndex() const { return Locked(highlight_); }

void WordList::SetHighlightIndex(int index) {
  WordListView* view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored unchecked, so -1 or a value past the end reaches the view as given.
    highlight_ = index;
    view = view_;
  }
  if (view) view->HighlightChanged(index);
}

void WordList::Repaint() {
  WordListView* view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    view = view_;
  }
  if (view) view->Repaint();
}

std::vector<std::string> WordList::GetSetAsideEntries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return TextsOf(set_aside_);
}

std::vector<std::string> WordList::GetOtherLines() const { return Locked(other_lines_); }
}  // namespace sonorith
