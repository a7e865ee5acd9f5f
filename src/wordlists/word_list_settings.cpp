// WordList: the settings of a list, each read and written under the state lock.
#include "wordlists/word_list.h"

#include <algorithm>

#include "utils/conversion.h"
#include "wordlists/word_list_internal.h"

namespace sonorith {

// Lowercased and sorted outside the lock, since ListPatterns binary-searches this list; a fresh
// shared_ptr to const replaces the old one, so a reader that copied the previous pointer keeps an
// unchanged vector.
void WordList::SetWords(std::vector<std::string> words) {
  for (auto& w : words) w = ToLower(w);
  std::sort(words.begin(), words.end());
  std::lock_guard<std::mutex> lock(mutex_);
  filter_words_ = std::make_shared<const std::vector<std::string>>(std::move(words));
}

// The maximum comes first in the arguments. Both values are stored as given; WithinLengthLimits
// reads both being 0, or a minimum above the maximum, as no limit.
void WordList::SetWordMaxMinLength(int max_length, int min_length) {
  std::lock_guard<std::mutex> lock(mutex_);
  max_length_ = max_length;
  min_length_ = min_length;
}

void WordList::SetMatchSound(bool value) { StoreLocked(match_sound_, value); }

bool WordList::GetMatchSound() const { return Locked(match_sound_); }

void WordList::SetDisplayHiddenWords(bool value) { StoreLocked(display_hidden_, value); }

bool WordList::GetDisplayHiddenWords() const { return Locked(display_hidden_); }

void WordList::SetVowelConsonantSound(const std::string& value) {
  StoreLocked(vowel_consonant_sound_, value);
}

std::string WordList::GetVowelConsonantSound() const { return Locked(vowel_consonant_sound_); }

void WordList::SetTypeListBox(const std::string& value) { StoreLocked(type_list_box_, value); }

std::string WordList::GetTypeListBox() const { return Locked(type_list_box_); }

void WordList::SetUserPathInfo(const std::string& value) { StoreLocked(user_path_, value); }

std::string WordList::GetUserPathInfo() const { return Locked(user_path_); }

void WordList::SetHighlightSearchPattern(bool value) { StoreLocked(highlight_search_pattern_, value); }

bool WordList::GetHighlightSearchPattern() const { return Locked(highlight_search_pattern_); }

void WordList::SetDisplayPatterns(bool value) { StoreLocked(display_patterns_, value); }

bool WordList::GetDisplayPatterns() const { return Locked(display_patterns_); }

void WordList::SetListByType(int value) { StoreLocked(list_by_type_, value); }

int WordList::GetListByType() const { return Locked(list_by_type_); }

// Sorts only on the switch from unsorted to sorted; turning sorting off keeps the current order,
// and setting it again while already sorted does nothing.
void WordList::SetSorted(bool sorted) {
  Effects fx;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sorted && !sorted_) {
      std::sort(items_.begin(), items_.end(), ItemLess);
      // After sorting, indexes no longer point to the same entries, so the selection is cleared
      // and both changes are reported.
      selected_ = -1;
      fx.items_changed = fx.selection_changed = true;
    }
    sorted_ = sorted;
  }
  // Runs after mutex_ is released; fx keeps its defaults when nothing was sorted.
  Apply(fx);
}

bool WordList::IsSorted() const { return Locked(sorted_); }

// Both fields are written under a single lock, so a reader under mutex_ never sees one of them
// updated without the other; SetDates does the same for the two dates.
void WordList::SetUserInformation(const std::string& first, const std::string& second) {
  std::lock_guard<std::mutex> lock(mutex_);
  user_info_first_ = first;
  user_info_second_ = second;
}

std::pair<std::string, std::string> WordList::GetUserInformation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {user_info_first_, user_info_second_};
}

void WordList::SetDates(DateTime start, DateTime end) {
  std::lock_guard<std::mutex> lock(mutex_);
  start_date_ = start;
  end_date_ = end;
}

DateTime WordList::GetStartDate() const { return Locked(start_date_); }

DateTime WordList::GetEndDate() const { return Locked(end_date_); }

bool WordList::GetGrouped() const { return Locked(grouped_); }

std::string WordList::GetCurrentFormat() const { return Locked(current_format_); }

std::string WordList::GetLastFormat() const { return Locked(last_format_); }

std::string WordList::GetCurrentIdxFile() const { return Locked(current_file_); }

std::string WordList::GetLastIdxFile() const { return Locked(last_file_); }

std::string WordList::GetSearchMask() const { return Locked(search_mask_); }
}  // namespace sonorith
