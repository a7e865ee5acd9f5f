// WordList: listing sound files found in the sound directories.
#include "wordlists/word_list.h"

#include <ctime>

#include "utils/conversion.h"
#include "utils/file_names.h"
#include "wordlists/word_list_internal.h"

namespace sonorith {
namespace {

constexpr auto npos = std::string::npos;

bool IsMarkerFile(const std::string& name) { return name == "detectx1.wav" || name == "detectx2.wav"; }

// Days between a file's date and today that make it due for review.
bool DueForReview(long age_in_days) {
  // The age is today's day minus the file's day: a file written yesterday is 1 and due, one
  // written 3 days ago is not.
  switch (age_in_days) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 15:
    case 30:
    case 60:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Directory items are not the index file's, so items_from_file_ is cleared. The settings are read
// under the same lock the caller holds.
WordList::AddSettings WordList::StartDirectoryListing(const std::string& mask) {
  ClearItems();
  items_from_file_ = false;
  search_mask_ = mask;
  return CurrentAddSettings();
}

// The items are replaced, but the buffer's set-aside entries are appended. Set-aside entries
// therefore pile up across directory listings until a ListWords replaces them.
void WordList::TakeListing(Buffer& buffer, Effects& fx) {
  buffer.Finish(sorted_);
  items_ = std::move(buffer.items);
  set_aside_.insert(set_aside_.end(), buffer.set_aside.begin(), buffer.set_aside.end());
  fx.items_changed = fx.selection_changed = true;
}

void WordList::ListWordsByAlphabet(const std::string& letter, bool /*play*/, bool grouped) {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    const std::string mask = "*" + letter + "*.wav";
    AddSettings settings;
    int min_length, max_length;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      settings = StartDirectoryListing(mask);
      min_length = min_length_;
      max_length = max_length_;
    }
    const std::string upper_letter = ToUpper(letter);
    std::vector<std::string> directories = sound_.GetSoundsDirectories();
    Buffer buffer;
    // "d + 1 < size" skips the last directory, and with no directories it loops zero times instead
    // of wrapping around.
    for (size_t d = 0; d + 1 < directories.size(); ++d) {
      for (const auto& name : ListFiles(directories[d], mask)) {
        // The length counts the characters before the first "+", else before the first ".":
        // "thing+s.wav" gives 5.
        size_t end = name.find('+');
        if (end == npos) end = name.find('.');
        const int length = static_cast<int>(end == npos ? name.size() : end);
        if (!WithinLengthLimits(length, min_length, max_length) || IsMarkerFile(name)) continue;
        // A letter found only after the "+" does not count, and the comparison ignores case. With
        // letter "s", "thing+s.wav" is dropped while "sat.wav" is kept.
        if (size_t plus = name.find('+'); plus != npos && ToUpper(name).find(upper_letter) > plus) continue;
        // unfiltered is false here, so the filter words apply; the directory becomes the entry's
        // suffix.
        buffer.Place(BuildEntry(name, directories[d], false, grouped, settings));
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    TakeListing(buffer, fx);
  }
  Apply(fx);
}

std::vector<WordList::DirectoryFiles> WordList::ReadListedDirectories(
    const std::vector<std::string>& sound_directories, const std::string& mask, bool with_times) {
  std::vector<DirectoryFiles> listings;
  for (size_t d = 0; d + 1 < sound_directories.size(); ++d) {
    DirectoryFiles listing{sound_directories[d], {}};
    if (with_times) {
      listing.files = ListFilesWithTimes(sound_directories[d], mask);
    } else {
      // Without times each file gets time 0, which only list-by types 1 and 2 would read.
      for (auto& name : ListFiles(sound_directories[d], mask)) listing.files.push_back({std::move(name), 0});
    }
    listings.push_back(std::move(listing));
  }
  return listings;
}

void WordList::ListDirectoryWords(const std::string& mask, bool /*play*/, bool grouped) {
  // List-by type 0 never looks at dates, so the directories are read without times.
  const bool by_date = Locked(list_by_type_) != 0;
  ListDirectoryWordsFrom(mask, ReadListedDirectories(sound_.GetSoundsDirectories(), mask, by_date), grouped);
}

void WordList::ListDirectoryWordsFrom(const std::string& mask, const std::vector<DirectoryFiles>& listings,
                                      bool grouped) {
  Effects fx;
  {
    std::lock_guard<std::mutex> op(op_mutex_);
    AddSettings settings;
    int list_by;
    long start_day, end_day;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      settings = StartDirectoryListing(mask);
      list_by = list_by_type_;
      start_day = WholeDays(start_date_);
      end_day = WholeDays(end_date_);
    }
    sound_.ClearDirectoryListingFlag();
    const long today = WholeDays(TodayDateTime());
    Buffer buffer;
    for (const DirectoryFiles& listing : listings) {
      for (const FileTime& file : listing.files) {
        if (IsMarkerFile(file.name) || !MatchesMask(file.name, mask)) continue;
        // Type 1 keeps files whose day lies between the start and end days, both included. Type 2
        // keeps files whose age is a review day.
        if (list_by == 1 || list_by == 2) {
          // The whole-day number of the file's last-write time, in local time.
          const long day = WholeDays(DateTimeFromTime(file.modified));
          if (list_by == 1 && !(start_day <= day && day <= end_day)) continue;
          if (list_by == 2 && !DueForReview(today - day)) continue;
        }
        // unfiltered is true: a directory listing ignores the filter words.
        buffer.Place(BuildEntry(file.name, listing.directory, true, grouped, settings));
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // mutex_ stays held through TakeListing, so readers see the old items or the new ones, never a
    // mix.
    TakeListing(buffer, fx);
  }
  Apply(fx);
}

}  // namespace sonorith
