/*
 * Maps an index file read-only and keeps one start offset for each kept line; Open builds these
 * offsets and every look-up goes through them. LowerBound binary-searches the keys through KeyAt,
 * and Find and FindPrefix then walk forward from that position. Each returned line is a view into
 * the mapping, so it is valid only until Close, another Open or destruction.
 */
#include "web/sorted_text_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace sonorith {
namespace {

// Index files of real dictionaries are a few megabytes; anything near the offset type's
// limit is not an index.
constexpr size_t kMaxIndexBytes = std::numeric_limits<uint32_t>::max() / 2;

}  // namespace

SortedTextIndex::~SortedTextIndex() { Close(); }

void SortedTextIndex::Close() {
  // data_ is stored as const char*, so the const is cast away for munmap.
  if (data_) ::munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  lines_.clear();
}

std::string_view SortedTextIndex::KeyOf(std::string_view line, char separator) {
  // Without the separator, find gives npos and the whole line is the key. With '\t', "cat\t12"
  // gives "cat".
  return line.substr(0, line.find(separator));
}

SortedTextIndex::OpenResult SortedTextIndex::Open(const std::string& path, char separator,
                                                  std::string_view skip_prefix) {
  // Releasing the old mapping first means a failed reopen leaves the index closed, never
  // half-filled.
  Close();
  separator_ = separator;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Only a missing file or path counts as kMissing; any other open failure is kUnreadable.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::kMissing : OpenResult::kUnreadable;
  struct stat st {};
  // An empty file is refused, as is one too large for the uint32_t offsets in lines_.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
      static_cast<uint64_t>(st.st_size) > kMaxIndexBytes) {
    ::close(fd);
    return OpenResult::kUnreadable;
  }
  size_t size = static_cast<size_t>(st.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return OpenResult::kUnreadable;
  data_ = static_cast<const char*>(map);
  size_ = size;

  std::string_view all(data_, size_);
  bool sorted = true;
  std::string_view previous_key;
  // Each line runs to the next '\n'. The last line may have none and then ends at size_.
  for (size_t start = 0; start < size_;) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = size_;
    std::string_view line = all.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool skip = line.find(separator) == std::string_view::npos ||
                (!skip_prefix.empty() && line.substr(0, skip_prefix.size()) == skip_prefix);
    if (!skip) {
      std::string_view key = KeyOf(line, separator);
      // A single key smaller than the one kept before it marks the file as unsorted and triggers
      // the sort below. Comparison is by byte value.
      if (!lines_.empty() && key < previous_key) sorted = false;
      previous_key = key;
      lines_.push_back(static_cast<uint32_t>(start));
    }
    start = end + 1;
  }
  // A stable sort keeps equal keys in file order, which Find promises.
  if (!sorted)
    std::stable_sort(lines_.begin(), lines_.end(), [this](uint32_t a, uint32_t b) {
      return KeyOf(LineFrom(a), separator_) < KeyOf(LineFrom(b), separator_);
    });
  return OpenResult::kOk;
}

// The line runs from the offset to the next '\n' or the end of the file, without a trailing '\r'.
std::string_view SortedTextIndex::LineFrom(size_t start) const {
  std::string_view rest(data_ + start, size_ - start);
  std::string_view line = rest.substr(0, rest.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string_view SortedTextIndex::LineAt(size_t index) const { return LineFrom(lines_[index]); }

// Gives the first position whose key is not less than key, or LineCount() when every key is less.
// With keys "ant", "bee", "cat", the key "b" gives 1.
size_t SortedTextIndex::LowerBound(std::string_view key) const {
  size_t low = 0, high = lines_.size();
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (KeyAt(mid) < key)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

std::vector<std::string_view> SortedTextIndex::Find(std::string_view key) const {
  std::vector<std::string_view> found;
  // Equal keys sit next to each other after sorting, so the run stops at the first different key.
  for (size_t i = LowerBound(key); i < lines_.size() && KeyAt(i) == key; ++i) found.push_back(LineAt(i));
  return found;
}

std::vector<std::string_view> SortedTextIndex::FindPrefix(std::string_view prefix, size_t limit) const {
  std::vector<std::string_view> found;
  for (size_t i = LowerBound(prefix); i < lines_.size() && found.size() < limit; ++i) {
    std::string_view key = KeyAt(i);
    // Keys that share a prefix are contiguous in sorted order, so the first key without the prefix
    // ends the search. A limit of 0 returns nothing.
    if (key.substr(0, prefix.size()) != prefix) break;
    found.push_back(LineAt(i));
  }
  return found;
}

}  // namespace sonorith
