#pragma once
// A read-only text file of one record a line, found by the key at the start of each
// line (up to a separator), as the dictd and WordNet indexes are. The file is mapped
// into memory; lines are searched by binary search over their byte-ordered keys. A
// file that is not in byte order still works: its lines are sorted once on opening.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

class SortedTextIndex {
 public:
  enum class OpenResult { kOk, kMissing, kUnreadable };

  SortedTextIndex() = default;
  ~SortedTextIndex();
  SortedTextIndex(const SortedTextIndex&) = delete;
  SortedTextIndex& operator=(const SortedTextIndex&) = delete;

  // Lines without the separator, and lines starting with skip_prefix when it is not
  // empty (WordNet's licence lines start with two blanks), are left out.
  OpenResult Open(const std::string& path, char separator, std::string_view skip_prefix = {});
  bool IsOpen() const { return data_ != nullptr; }
  size_t LineCount() const { return lines_.size(); }

  // Every line (without its line break) whose key equals key, in file order.
  std::vector<std::string_view> Find(std::string_view key) const;
  // Lines whose key starts with prefix, in key order, at most limit.
  std::vector<std::string_view> FindPrefix(std::string_view prefix, size_t limit) const;

  static std::string_view KeyOf(std::string_view line, char separator);

 private:
  std::string_view LineFrom(size_t start) const;
  std::string_view LineAt(size_t index) const;
  std::string_view KeyAt(size_t index) const { return KeyOf(LineAt(index), separator_); }
  size_t LowerBound(std::string_view key) const;
  void Close();

  const char* data_ = nullptr;
  size_t size_ = 0;
  char separator_ = '\t';
  std::vector<uint32_t> lines_;  // start offsets, in key order
};

}  // namespace sonorith
